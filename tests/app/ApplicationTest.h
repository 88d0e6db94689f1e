#pragma once

#include "common/platform/SerialPort.h"

#include <QObject>

#include <memory>

class cApplication;
class cManualSerialPortEnumerator;
class cNetObject;
class cSimSerialPort;

/// The application object on simulated ports, in the private home folder
/// that ctest gives this class.
class cApplicationTest : public QObject {
    Q_OBJECT
public:
    cApplicationTest();
    ~cApplicationTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction_leavesZeroedStoreUnderHome_data();
    void construction_leavesZeroedStoreUnderHome();
    void storeCannotBeCreated_isLoggedAndRunGoesOn();
    void tick_runsSerialLink();
    void shutDown_stopsTickBeforeSerialLinkGoes();

private:
    tSerialPortFactory Factory();

    std::shared_ptr<cManualSerialPortEnumerator> mPorts;
    cSimSerialPort* mPort = nullptr; // owned by the serial link
    std::unique_ptr<cApplication> mApplication;
    std::unique_ptr<cNetObject> mTicked;
};
