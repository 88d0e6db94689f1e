/*
 * Runs the kernel test classes in one process. It builds a Qt core application first and then
 * hands the command line and a list of test classes to RunTestClasses. What that call returns
 * becomes the process exit status.
 */
#include "kernel/ActionTickDriverTest.h"
#include "kernel/ApplicationBaseTest.h"
#include "kernel/AudioDriverTest.h"
#include "kernel/AudioObjectTest.h"
#include "kernel/DynamicZVNetMessPoolTest.h"
#include "kernel/LogTest.h"
#include "kernel/MessageTest.h"
#include "kernel/MessageRingTest.h"
#include "kernel/NameCacheTest.h"
#include "kernel/NetObjectTest.h"
#include "kernel/NetObjectHashMapTest.h"
#include "kernel/RegistryRouterTest.h"
#include "kernel/SeekObjectTest.h"
#include "kernel/StaticZVNetMessPoolTest.h"
#include "kernel/SyscallTest.h"
#include "kernel/SyscallThreadTest.h"
#include "kernel/SystemBuilderTest.h"
#include "kernel/ZVNetMessagePoolTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The application object is created before any test class runs, so tests that use the Qt event
    // loop, timers or queued signals have an application. It stays alive until RunTestClasses
    // returns.
    QCoreApplication app(argc, argv);
    // Each TestClass entry names one QtTest class to run. A class missing from this list is never
    // run, even if its header is included.
    return RunTestClasses(argc, argv,
                          {TestClass<cLogTest>(),
                           TestClass<cMessageTest>(),
                           TestClass<cStaticZVNetMessPoolTest>(),
                           TestClass<cDynamicZVNetMessPoolTest>(),
                           TestClass<cZVNetMessagePoolTest>(),
                           TestClass<cNetObjectTest>(),
                           TestClass<cAudioObjectTest>(),
                           TestClass<cAudioDriverTest>(),
                           TestClass<cNetObjectHashMapTest>(),
                           TestClass<cMessageRingTest>(),
                           TestClass<cRegistryRouterTest>(),
                           TestClass<cSyscallTest>(),
                           TestClass<cNameCacheTest>(),
                           TestClass<cSeekObjectTest>(),
                           TestClass<cSystemBuilderTest>(),
                           TestClass<cSyscallThreadTest>(),
                           TestClass<cActionTickDriverTest>(),
                           TestClass<cApplicationBaseTest>()});
}
