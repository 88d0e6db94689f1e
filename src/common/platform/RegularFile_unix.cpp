#include "common/platform/RegularFile.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsRegular(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

} // namespace

// Checked by name first, so nothing else is ever opened, and again on the
// open descriptor, in case the name was swapped in between. O_NONBLOCK keeps
// even that second open from waiting; on a regular file it changes nothing.
bool OpenRegularFileForReading(QFile& file, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !IsRegular(info)) {
        return false;
    }
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    if (::fstat(descriptor, &info) != 0 || !IsRegular(info) ||
        !file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}
