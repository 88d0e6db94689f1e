/*
 * Runs several platform test classes in one executable: QCoreApplication is created first, then
 * RunTestClasses receives the arguments and the four listed classes.
 */
#include "platform/PseudoTerminalTest.h"
#include "platform/QtSerialPortTest.h"
#include "platform/SerialPortEnumeratorTest.h"
#include "platform/SimSerialPortTest.h"
#include "support/TestMain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return RunTestClasses(argc, argv,
                          {TestClass<cSerialPortEnumeratorTest>(), TestClass<cSimSerialPortTest>(),
                           TestClass<cQtSerialPortTest>(), TestClass<cPseudoTerminalTest>()});
}
