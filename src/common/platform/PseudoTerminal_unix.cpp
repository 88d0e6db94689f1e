/*
 * Opens a pseudo-terminal pair with POSIX calls, puts the slave side in raw mode and makes the
 * master non-blocking, so reads and writes never stall the event loop. A read notifier forwards
 * readiness as readyRead. write() appends to mPending, and drainPending pushes as much as the
 * master takes, arming a write notifier only while bytes remain. A failing step in open() records
 * the step and errno through fail(), which closes everything, so a half-built pair never survives.
 */
#include "common/platform/PseudoTerminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr size_t kPathLength = 128;
constexpr size_t kReadChunk = 4096;

} // namespace

cPseudoTerminal::cPseudoTerminal(QObject* parent)
    : QObject(parent)
{
}

cPseudoTerminal::~cPseudoTerminal()
{
    close();
}

bool cPseudoTerminal::open()
{
    if (isOpen()) {
        mErrorString = QStringLiteral("Pseudo-terminal is already open");
        return false;
    }
    // O_NOCTTY stops the terminal from becoming this process's controlling terminal.
    mMasterFd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (mMasterFd < 0) {
        return fail("posix_openpt");
    }
    char path[kPathLength] = {};
    if (::grantpt(mMasterFd) != 0 || ::unlockpt(mMasterFd) != 0 || ::ptsname_r(mMasterFd, path, sizeof path) != 0) {
        return fail("grantpt/unlockpt/ptsname_r");
    }
    mSlaveFd = ::open(path, O_RDWR | O_NOCTTY);
    if (mSlaveFd < 0) {
        return fail("open slave");
    }
    // Raw: no echo, no line editing, no CR/LF translation; frames are binary.
    termios mode {};
    if (::tcgetattr(mSlaveFd, &mode) != 0) {
        return fail("tcgetattr");
    }
    ::cfmakeraw(&mode);
    if (::tcsetattr(mSlaveFd, TCSANOW, &mode) != 0) {
        return fail("tcsetattr");
    }
    const int flags = ::fcntl(mMasterFd, F_GETFL);
    // Non-blocking master: readAll stops at EAGAIN instead of waiting for more, and drainPending
    // breaks out when the terminal's buffer is full.
    if (flags < 0 || ::fcntl(mMasterFd, F_SETFL, flags | O_NONBLOCK) != 0) {
        return fail("fcntl");
    }
    mSlavePath = QString::fromLocal8Bit(path);
    mReadNotifier = std::make_unique<QSocketNotifier>(mMasterFd, QSocketNotifier::Read);
    connect(mReadNotifier.get(), &QSocketNotifier::activated, this, &cPseudoTerminal::readyRead);
    mWriteNotifier = std::make_unique<QSocketNotifier>(mMasterFd, QSocketNotifier::Write);
    mWriteNotifier->setEnabled(false);
    connect(mWriteNotifier.get(), &QSocketNotifier::activated, this, [this] { drainPending(); });
    return true;
}

void cPseudoTerminal::close()
{
    mReadNotifier.reset();
    mWriteNotifier.reset();
    if (mSlaveFd >= 0) {
        ::close(mSlaveFd);
        mSlaveFd = -1;
    }
    if (mMasterFd >= 0) {
        ::close(mMasterFd);
        mMasterFd = -1;
    }
    mSlavePath.clear();
    mPending.clear();
}

bool cPseudoTerminal::isOpen() const
{
    // The fd alone is not enough: during open() the master exists before the read notifier does,
    // so readAll and write refuse a half-built pair.
    return mMasterFd >= 0 && mReadNotifier != nullptr;
}

QString cPseudoTerminal::slavePath() const
{
    return mSlavePath;
}

QString cPseudoTerminal::errorString() const
{
    return mErrorString;
}

QByteArray cPseudoTerminal::readAll()
{
    QByteArray bytes;
    if (!isOpen()) {
        return bytes;
    }
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t count = ::read(mMasterFd, chunk, sizeof chunk);
        if (count > 0) {
            // The cast to int cannot overflow, because count is at most kReadChunk (4096).
            bytes.append(chunk, int(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // EAGAIN: all read. Any other error leaves the bytes read so far.
        return bytes;
    }
}

bool cPseudoTerminal::write(const QByteArray& bytes)
{
    if (!isOpen()) {
        mErrorString = QStringLiteral("Pseudo-terminal is not open");
        return false;
    }
    mPending.append(bytes);
    return drainPending();
}

qint64 cPseudoTerminal::bytesToWrite() const
{
    return mPending.size();
}

bool cPseudoTerminal::drainPending()
{
    while (!mPending.isEmpty()) {
        // A partial write removes only what the terminal took: with 10 bytes queued and 6 written,
        // 4 remain and the loop tries again.
        const ssize_t count = ::write(mMasterFd, mPending.constData(), size_t(mPending.size()));
        if (count > 0) {
            mPending.remove(0, int(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of zero, or EAGAIN, falls through to the break and waits for the write notifier.
        if (count < 0 && errno != EAGAIN) {
            mErrorString = QString::fromLocal8Bit(std::strerror(errno));
            mPending.clear();
            mWriteNotifier->setEnabled(false);
            return false;
        }
        break;
    }
    // The terminal's buffer is full: finish when it has room again.
    mWriteNotifier->setEnabled(!mPending.isEmpty());
    return true;
}

bool cPseudoTerminal::fail(const char* step)
{
    // Gives text such as "tcgetattr: " followed by errno's message, so the failing step can be
    // told apart.
    mErrorString = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
    close();
    return false;
}
