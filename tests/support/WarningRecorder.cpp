/*
 * Collects every Qt message above debug and info into a process-wide list under a mutex, and still
 * hands each message to the previously installed handler. The constructor empties the list and
 * installs Record; the destructor restores the previous handler.
 */
#include "support/WarningRecorder.h"

#include "kernel/Locks.h"

#include <QMutex>

namespace {

QtMessageHandler gPrevious = nullptr;
QMutex gLock;
QStringList gWarnings; // guarded by gLock

} // namespace

cWarningRecorder::cWarningRecorder()
{
    {
        cMutexLocker lock(gLock);
        gWarnings.clear();
    }
    gPrevious = qInstallMessageHandler(&Record);
}

cWarningRecorder::~cWarningRecorder()
{
    qInstallMessageHandler(gPrevious);
}

QStringList cWarningRecorder::Warnings() const
{
    cMutexLocker lock(gLock);
    return gWarnings;
}

void cWarningRecorder::Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        cMutexLocker lock(gLock);
        gWarnings.append(message);
    }
    gPrevious(type, context, message);
}
