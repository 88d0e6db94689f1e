#include "kernel/ConnectionBaseTest.h"
#include "kernel/ConvertTest.h"
#include "kernel/LogTest.h"
#include "kernel/MessageTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv, {TestClass<cLogTest>(), TestClass<cMessageTest>(), TestClass<cConvertTest>(), TestClass<cConnectionBaseTest>()});
}
