/*
 * Redirects std::cout into an in-memory stream while the object lives, then restores the previous
 * buffer on destruction. Lines, Count and Clear all read or reset that stream.
 */
#include "support/LogCapture.h"

#include <iostream>

cLogCapture::cLogCapture()
    : mPrevious(std::cout.rdbuf(mBuffer.rdbuf()))
{
}

cLogCapture::~cLogCapture()
{
    std::cout.rdbuf(mPrevious);
}

QStringList cLogCapture::Lines() const
{
    QStringList lines = QString::fromStdString(mBuffer.str()).split(QLatin1Char('\n'));
    // Output that ends in '\n' would otherwise produce a trailing empty line.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

int cLogCapture::Count(const QString& text) const
{
    int count = 0;
    for (const QString& line : Lines()) {
        count += line.contains(text) ? 1 : 0;
    }
    return count;
}

void cLogCapture::Clear()
{
    mBuffer.str(std::string());
    // str() empties the text; clear() resets the stream's state flags so later writes are
    // accepted.
    mBuffer.clear();
}
