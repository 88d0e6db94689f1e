/*
 * Declares the Qt Test slots that run the simulator as a separate program through
 * cDeviceSimProcess, which cleanup() resets after every test.
 */
#pragma once

#include "support/DeviceSimProcess.h"

#include <QObject>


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
    cDeviceSimProcess mSimulator;
};
