#include "kernel/DynamicZVNetMessPoolTest.h"
#include "kernel/LogTest.h"
#include "kernel/MessageTest.h"
#include "kernel/StaticZVNetMessPoolTest.h"
#include "kernel/ZVNetMessagePoolTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv,
                          {TestClass<cLogTest>(), TestClass<cMessageTest>(), TestClass<cStaticZVNetMessPoolTest>(),
                           TestClass<cDynamicZVNetMessPoolTest>(), TestClass<cZVNetMessagePoolTest>()});
}
