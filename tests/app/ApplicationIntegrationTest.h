#pragma once

#include <QObject>

#include <memory>

class cApplication;
class cDeviceSimProcess;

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
    std::unique_ptr<cDeviceSimProcess> mSimulator;
    std::unique_ptr<cApplication> mApplication;
};
