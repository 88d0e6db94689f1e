#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

/// The whole device link through the real serial port against the simulated
/// device program on a pseudo-terminal, the tick pumped by the test.
class cSerialLinkIntegrationTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void link_connectsSendsAndDisconnects_data();
    void link_connectsSendsAndDisconnects();

private:
    QString startSimulator(const QStringList& arguments);
    QStringList simulatorLines(int count);

    std::unique_ptr<QProcess> mSimulator;
    QByteArray mOutput;
};
