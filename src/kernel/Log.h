#pragma once

/// Process-wide log routines: one line each on standard output, the caller's
/// file and line appended as a clickable "file:///" reference.
/// Threading: any thread; lines never interleave (one recursive log mutex).

void LogError(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogNotification(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
/// Formats and discards: high-rate tracing costs only the formatting.
void LogTrace(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
/// The text and file reference without a prefix.
void LogPlain(const char* file, int line, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define LOG_ERROR(...) LogError(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_NOTIFICATION(...) LogNotification(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_TRACE(...) LogTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
