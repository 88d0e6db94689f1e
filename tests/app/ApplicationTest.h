#pragma once

#include "common/platform/SerialPort.h"

#include <QObject>

#include <memory>

class cApplication;
class cCountLatch;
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

    void construction_createsFoldersAndZeroedStore_data();
    void construction_createsFoldersAndZeroedStore();
    void storeCannotBeCreated_isLoggedAndRunGoesOn();
    void construction_publishesThemeAndDrawingUtilityOnce();
    void valueInterpreter_isPublishedWhileTheApplicationLives();
    void connectRequest_opensPortOnNextTick();
    void shutDown_stopsTickBeforeSerialLinkGoes();
    void shutDown_deletesTheInstalledUnitFinderBeforeTheKernelGoes();

private:
    tSerialPortFactory Factory();

    std::shared_ptr<cManualSerialPortEnumerator> mPorts;
    cSimSerialPort* mPort = nullptr; // owned by the serial link
    std::unique_ptr<cApplication> mApplication;
    std::unique_ptr<cNetObject> mTicked;
    std::unique_ptr<cCountLatch> mWritten; ///< counts the port's first write
};
