#include "app/InstanceGuard.h"

cInstanceGuard::cInstanceGuard(const QString& applicationName)
    : mSegment(applicationName + QStringLiteral("Running"))
{
}

bool cInstanceGuard::IsAnotherInstanceRunning()
{
    // Attaching and detaching destroys a segment nobody else is attached to,
    // which is what a crashed instance leaves behind on Linux.
    if (mSegment.attach(QSharedMemory::ReadOnly)) {
        mSegment.detach();
    }
    if (mSegment.attach(QSharedMemory::ReadOnly)) {
        return true;
    }
    return !mSegment.create(1, QSharedMemory::ReadWrite);
}
