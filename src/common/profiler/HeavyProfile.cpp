/*
 * Keeps the profiler singleton and its per-section entries. Instance() uses double-checked
 * locking: an acquire load serves the common case, the static mutex guards creation, and a release
 * store publishes the finished object. Each entry keeps a start time and a nesting count per
 * thread. Start() and End() must be called in pairs on the same thread, and End() turns the time
 * between them into last, minimum, maximum and total. Both duration formatters share one routine
 * that peels off units from the largest to the smallest.
 */
#include "common/profiler/HeavyProfile.h"

#include "kernel/Locks.h"
#include "kernel/Log.h"

#include <QDateTime>
#include <QLatin1String>
#include <QThread>

#include <atomic>
#include <initializer_list>

namespace {

QMutex& InstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Made before main, so two threads can never race on constructing it.
[[maybe_unused]] const bool gInstanceMutexReady = (InstanceMutex(), true);

// Written under InstanceMutex(); read without it on the fast path, so the
// release/acquire pair publishes a whole singleton.
std::atomic<cHeavyProfile*> gHeavyProfile{nullptr};

struct sDurationUnit {
    qint64 size;
    const char* format;
};

// Each unit that is reached takes its whole multiples and leaves the remainder for the next; a
// unit not reached is left out. For example, 60000 ms gives "1min ", then 0 is below 1000 so no
// seconds appear, and the text ends "0ms": "1min 0ms".
QString FormatDuration(qint64 value, std::initializer_list<sDurationUnit> units, const char* lastFormat)
{
    QString text;
    for (const sDurationUnit& unit : units) {
        if (value >= unit.size) {
            text += QString(QLatin1String(unit.format)).arg(value / unit.size);
            value %= unit.size;
        }
    }
    return text + QString(QLatin1String(lastFormat)).arg(value);
}

} // namespace

cHeavyProfile* cHeavyProfile::Instance()
{
    cHeavyProfile* profile = gHeavyProfile.load(std::memory_order_acquire);
    if (profile != nullptr) {
        return profile;
    }
    cMutexLocker lock(InstanceMutex());
    // The value is read again under the lock because another thread may have made the instance
    // between the first load and taking the mutex. Relaxed order suffices here because the mutex
    // orders it.
    profile = gHeavyProfile.load(std::memory_order_relaxed);
    if (profile == nullptr) {
        profile = new cHeavyProfile();
        gHeavyProfile.store(profile, std::memory_order_release);
    }
    return profile;
}

void cHeavyProfile::DeleteInstance()
{
    // The instance is taken out under the lock but destroyed only when profile leaves scope, after
    // the lock is released; a later Instance() call makes a new one.
    std::unique_ptr<cHeavyProfile> profile;
    {
        cMutexLocker lock(InstanceMutex());
        profile.reset(gHeavyProfile.exchange(nullptr, std::memory_order_acq_rel));
    }
}

cHeavyProfile::cHeavyProfileEntry* cHeavyProfile::Entry(const QString& name)
{
    cMutexLocker lock(mMutex);
    std::unique_ptr<cHeavyProfileEntry>& entry = mEntries[name];
    if (!entry) {
        entry = std::make_unique<cHeavyProfileEntry>();
    }
    return entry.get();
}

qint64 cHeavyProfile::CurrentTimeMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool cHeavyProfile::cHeavyProfileEntry::Start(qint64 nowMs)
{
    QThread* thread = QThread::currentThread();
    cMutexLocker lock(mMutex);
    // Nothing lowers this count, so Nesting() reports every entry this thread has made.
    ++mNestingPerThread[thread];
    ++mCount;
    const bool firstInside = mThreadsInside.isEmpty();
    if (!firstInside) {
        ++mNestedCount;
    }
    mThreadsInside.append(thread);
    // insert replaces any open start of this thread, so a second Start() before End() measures
    // from the later time. The list, though, holds the thread twice.
    mStartTimePerThread.insert(thread, nowMs);
    return firstInside;
}

void cHeavyProfile::cHeavyProfileEntry::End(qint64 nowMs)
{
    QThread* thread = QThread::currentThread();
    cMutexLocker lock(mMutex);
    const auto start = mStartTimePerThread.constFind(thread);
    if (start == mStartTimePerThread.constEnd()) {
        LOG_ERROR("End called before start");
        return;
    }
    const int duration = PassDuration(start.value(), nowMs);
    mLast = duration;
    mMinimum = qMin(mMinimum, duration);
    mMaximum = qMax(mMaximum, duration);
    mTotal += duration;
    // removeAll drops every copy of this thread, so one End() leaves the section for all of its
    // open starts.
    mThreadsInside.removeAll(thread);
    mStartTimePerThread.erase(start);
}

int cHeavyProfile::cHeavyProfileEntry::PassDuration(qint64 startMs, qint64 endMs)
{
    return int(qBound(qint64(0), endMs - startMs, qint64(INT_MAX)));
}

sHeavyProfileStatistics cHeavyProfile::cHeavyProfileEntry::Statistics() const
{
    cMutexLocker lock(mMutex);
    return {mNestedCount, mCount, mMinimum, mMaximum, mTotal, mLast};
}

int cHeavyProfile::cHeavyProfileEntry::Nesting(QThread* thread) const
{
    cMutexLocker lock(mMutex);
    return mNestingPerThread.value(thread);
}

QString FormatDurationMs(int ms)
{
    return FormatDuration(ms,
                          {{604800000, "%1weeks "}, {86400000, "%1days "}, {3600000, "%1hours "}, {60000, "%1min "},
                           {1000, "%1sec "}},
                          "%1ms");
}

QString FormatDurationNs(qint64 ns)
{
    return FormatDuration(ns, {{60000000000, "%1min "}, {1000000000, "%1sec "}, {1000000, "%1ms "}, {1000, "%1us "}},
                          "%1ns");
}
