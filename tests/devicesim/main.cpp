/*
 * Runs the three device simulator test classes in one executable, under a QCoreApplication created
 * before any test starts.
 */
#include "devicesim/DeviceSimProgramTest.h"
#include "devicesim/DeviceSimTest.h"
#include "devicesim/SimFrameTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv,
                          {TestClass<cSimFrameTest>(), TestClass<cDeviceSimTest>(), TestClass<cDeviceSimProgramTest>()});
}
