/*
 * Builds the device test program: it creates a Qt core application and hands every device test
 * class listed here to RunTestClasses, whose result becomes the exit code. Only the classes in
 * this list run; a test class has to be added here to take part.
 */
#include "device/ConfigCipherTest.h"
#include "device/DataPathsTest.h"
#include "device/InstanceGuardTest.h"
#include "device/SerialInterfaceTest.h"
#include "device/SerialLinkIntegrationTest.h"
#include "device/SerialPortManagerTest.h"
#include "device/SerialReplyFuzzTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The application object exists before any test runs, so Qt objects that need one can be used
    // during every test.
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv, {
        TestClass<cConfigCipherTest>(),
        TestClass<cDataPathsTest>(),
        TestClass<cInstanceGuardTest>(),
        TestClass<cSerialPortManagerTest>(),
        TestClass<cSerialInterfaceTest>(),
        TestClass<cSerialReplyFuzzTest>(),
        TestClass<cSerialLinkIntegrationTest>(),
    });
}
