#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <climits>
#include <map>
#include <memory>

class QThread;

/// What one profiled section has measured so far; durations in milliseconds.
struct sHeavyProfileStatistics {
    /// Starts made while another pass (of any thread) was inside.
    int nestedCount = 0;
    int count = 0;
    int minimum = INT_MAX;
    int maximum = 0;
    qint64 total = 0;
    int last = 0;
};

/// Wall-clock profiler of named code sections: a process-wide singleton that
/// keeps one entry per section name; an entry counts how often its section
/// is entered, by how many threads at once, and how long each pass takes.
/// Threading: any thread; the singleton is made and deleted under a static
/// mutex, each entry works under its own.
class cHeavyProfile {
public:
    class cHeavyProfileEntry {
    public:
        /// Enters the section on the calling thread at nowMs (milliseconds
        /// since the epoch); true when no thread was inside.
        bool Start(qint64 nowMs = CurrentTimeMs());
        /// Leaves the section on the calling thread at nowMs and records the
        /// pass; logs when this thread has no pass open.
        void End(qint64 nowMs = CurrentTimeMs());

        sHeavyProfileStatistics Statistics() const;
        /// How often thread has entered the section.
        int Nesting(QThread* thread) const;

    private:
        /// The time since start, in the int the statistics hold: a clock set
        /// back counts 0, a pass beyond INT_MAX ms counts INT_MAX.
        static int PassDuration(qint64 startMs, qint64 endMs);

        int mNestedCount = 0;                         // guarded by mMutex
        int mCount = 0;                               // guarded by mMutex
        QHash<QThread*, int> mNestingPerThread;       // guarded by mMutex
        QHash<QThread*, qint64> mStartTimePerThread;  // guarded by mMutex
        QList<QThread*> mThreadsInside;               // guarded by mMutex
        int mMinimum = INT_MAX;                       // guarded by mMutex
        int mMaximum = 0;                             // guarded by mMutex
        qint64 mTotal = 0;                            // guarded by mMutex
        int mLast = 0;                                // guarded by mMutex
        mutable QMutex mMutex;
    };

    static cHeavyProfile* Instance();
    /// Deletes the singleton and its entries.
    static void DeleteInstance();

    /// The entry of the section name, made on first use; it lives as long as
    /// the singleton.
    cHeavyProfileEntry* Entry(const QString& name);

    /// Milliseconds since the epoch.
    static qint64 CurrentTimeMs();

private:
    cHeavyProfile() = default;

    QMutex mMutex;
    std::map<QString, std::unique_ptr<cHeavyProfileEntry>> mEntries; // guarded by mMutex
};

/// A duration as text from weeks down to milliseconds, the larger units only
/// when reached: 90061001 gives "1days 1hours 1min 1sec 1ms".
QString FormatDurationMs(int ms);
/// A duration as text from minutes down to nanoseconds: 1500 gives "1us 500ns".
QString FormatDurationNs(qint64 ns);
