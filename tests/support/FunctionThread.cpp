#include "support/FunctionThread.h"

#include "kernel/Locks.h"

#include <utility>

void AnnounceThreadEnd(QThread& thread)
{
    // Direct: runs on the ending thread itself, after everything it ran.
    QObject::connect(
        &thread, &QThread::finished, &thread, [&thread] { nLocks::AnnounceRelease(&thread); },
        Qt::DirectConnection);
}

bool JoinThread(QThread& thread, unsigned long timeoutMs)
{
    const bool ended = thread.wait(timeoutMs);
    if (ended) {
        nLocks::AnnounceAcquire(&thread);
    }
    return ended;
}

cFunctionThread::cFunctionThread(std::function<void()> function) : mFunction(std::move(function))
{
    AnnounceThreadEnd(*this);
}

cFunctionThread::~cFunctionThread()
{
    // Bounded: a function that never returns fails the test loudly (Qt stops
    // at a QThread destroyed while running) instead of hanging it.
    constexpr unsigned long kJoinMs = 60000;
    Join(kJoinMs);
}

void cFunctionThread::run()
{
    mFunction();
}
