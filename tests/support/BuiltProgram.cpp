/*
 * Refuses to start a program whose file is not executable. It then waits a bounded time for the
 * start and logs a critical message naming the program and the reason whenever either step fails.
 */
#include "support/BuiltProgram.h"

#include <QFileInfo>
#include <QProcess>

bool StartBuiltProgram(QProcess& process, const QString& program, const QStringList& arguments, int waitMs)
{
    if (!QFileInfo(program).isExecutable()) {
        qCritical("%s is not built: build every target of the tree first (scripts/test.sh does)",
                  qUtf8Printable(program));
        return false;
    }
    process.start(program, arguments);
    if (!process.waitForStarted(waitMs)) {
        qCritical("%s did not start: %s", qUtf8Printable(program), qUtf8Printable(process.errorString()));
        return false;
    }
    return true;
}
