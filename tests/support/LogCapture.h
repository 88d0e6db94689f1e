#pragma once

#include <QStringList>

#include <iosfwd>
#include <memory>
#include <sstream>

/// Captures the program's log lines (standard output) while it lives.
/// Threading: create and read on the test thread; logging threads may write.
class cLogCapture {
public:
    cLogCapture();
    ~cLogCapture();
    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    QStringList Lines() const;
    /// Lines containing `text`.
    int Count(const QString& text) const;
    bool Contains(const QString& text) const { return Count(text) > 0; }
    void Clear();

private:
    std::stringstream mBuffer;
    std::streambuf* mPrevious = nullptr;
};
