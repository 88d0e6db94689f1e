#pragma once

#include <QThread>

#include <climits>
#include <functional>

/// Makes everything `thread` does before it ends visible, to
/// ThreadSanitizer, as done before JoinThread returns: QThread::wait
/// synchronises through Qt's own primitives, which the sanitizer cannot see,
/// so it would take the caller's later use of the thread's data (or of the
/// stack the thread read) for a race. Call before the thread starts.
void AnnounceThreadEnd(QThread& thread);
/// QThread::wait, then the acquire that pairs with AnnounceThreadEnd.
bool JoinThread(QThread& thread, unsigned long timeoutMs = ULONG_MAX);

/// A thread that runs one function, for tests that need a second QThread.
/// Use it instead of QThread::create: that thread's run() lives in Qt's
/// library, and ThreadSanitizer, told to skip Qt's own modules, then misses
/// every race of the function it runs. Join it with Join (it joins itself
/// when destroyed).
/// Threading: start and join from the creating thread.
class cFunctionThread : public QThread {
public:
    explicit cFunctionThread(std::function<void()> function);
    ~cFunctionThread() override;

    /// Waits (bounded) for the function to return; false on time-out.
    bool Join(unsigned long timeoutMs = ULONG_MAX) { return JoinThread(*this, timeoutMs); }

protected:
    void run() override;

private:
    std::function<void()> mFunction;
};
