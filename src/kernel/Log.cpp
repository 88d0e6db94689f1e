/*
 * Formats each log call into a fixed stack buffer and writes it as one line on standard output
 * under a process-wide recursive mutex. The three writing entry points differ only in prefix.
 * LogTrace formats its text the same way but writes nothing.
 */
#include "kernel/Log.h"

#include "kernel/Locks.h"

#include <QMutex>

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

// vsnprintf cuts longer text to 511 characters plus the terminator.
constexpr int kLogBufferSize = 512;

QRecursiveMutex& LogMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// A static initialiser makes the mutex exist before main, so the first two
// threads to log can never race on constructing it.
[[maybe_unused]] const bool gLogMutexReady = (LogMutex(), true);

void WriteLine(const char* prefix, const char* text, const char* file, int line)
{
    std::ostringstream stream;
    // The reference is opened even without a file; only the path and line are then left out.
    stream << prefix << text << "\t(file:///";
    if (file) {
        stream << file << ":" << line << ":)";
    }
    // The line is built before locking, so the lock covers only the write. Because the mutex is
    // recursive, a thread that already holds it can take it again.
    cRecursiveLocker lock(LogMutex());
    // std::endl flushes after every line.
    std::cout << stream.str() << std::endl;
}

// Marks argument 4 as a printf format whose values arrive as a va_list, so format checks follow it
// here.
__attribute__((format(printf, 4, 0)))
void FormatAndWrite(const char* prefix, const char* file, int line, const char* format, va_list args)
{
    char text[kLogBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    WriteLine(prefix, text, file, line);
}

} // namespace

void LogError(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndWrite("ERROR: ", file, line, format, args);
    va_end(args);
}

void LogNotification(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndWrite("Notification: ", file, line, format, args);
    va_end(args);
}

void LogPlain(const char* file, int line, const char*, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatAndWrite("", file, line, format, args);
    va_end(args);
}

void LogTrace(const char*, int, const char*, const char* format, ...)
{
    char text[kLogBufferSize];
    va_list args;
    va_start(args, format);
    // The text is formatted into the buffer and then dropped.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}
