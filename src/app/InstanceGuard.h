#pragma once

#include <QSharedMemory>
#include <QString>

/// Allows one running instance per user: a 1-byte shared-memory segment under
/// the application name followed by "Running", held for the whole run.
/// Threading: GUI thread (start-up only).
class cInstanceGuard {
public:
    explicit cInstanceGuard(const QString& applicationName);

    /// True when another instance holds the segment (or ours cannot be made).
    /// A segment left behind by a crashed instance is released first.
    bool IsAnotherInstanceRunning();
    void Release() { mSegment.detach(); }

private:
    QSharedMemory mSegment;
};
