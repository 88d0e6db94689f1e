#pragma once

#include <QThread>

#include <functional>
#include <utility>

/// A thread that runs one function, for tests that need a second QThread.
/// Use it instead of QThread::create: that thread's run() lives in Qt's
/// library, and ThreadSanitizer, told to skip Qt's own modules, then misses
/// every race of the function it runs.
/// Threading: start and wait from the creating thread.
class cFunctionThread : public QThread {
public:
    explicit cFunctionThread(std::function<void()> function) : mFunction(std::move(function)) {}

protected:
    void run() override { mFunction(); }

private:
    std::function<void()> mFunction;
};
