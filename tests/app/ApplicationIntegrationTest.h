#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>

#include <memory>

class cApplication;

/// The application object on the real serial port, against the simulated
/// device program, in the private home folder that ctest gives this class.
class cApplicationIntegrationTest : public QObject {
    Q_OBJECT
public:
    cApplicationIntegrationTest();
    ~cApplicationIntegrationTest() override;

private slots:
    void initTestCase();
    void cleanup();

    void shutDown_withPortOpenOnTickThread_isQuiet();

private:
    [[nodiscard]] QString StartSimulator();
    [[nodiscard]] bool WaitForSimulatorLine(const QByteArray& line);

    std::unique_ptr<QProcess> mSimulator;
    QByteArray mSimulatorOutput;
    std::unique_ptr<cApplication> mApplication;
};
