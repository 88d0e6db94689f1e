#pragma once

#include <QObject>
#include <QProcess>

#include <memory>

class cDeviceSimProgramTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void versionRequest_isAnsweredThroughTheRealPort();
    void simulatedPortAlias_reachesTheSimulator();
    void framesWritten_areLoggedAsTheyArrived();
    void splitMode_deliversOneReplyInTwoReads();
    void invalidOption_exitsWithUsageError();

private:
    /// Starts the simulator with `arguments`; its terminal path, or empty.
    QString startSimulator(const QStringList& arguments);
    /// Waits (bounded) until the simulator has printed `count` lines after the path.
    QStringList simulatorLines(int count);

    std::unique_ptr<QProcess> mSimulator;
    QByteArray mOutput;
};
