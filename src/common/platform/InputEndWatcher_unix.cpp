#include "common/platform/InputEndWatcher.h"

#include <QSocketNotifier>

#include <cerrno>

#include <unistd.h>

cInputEndWatcher::cInputEndWatcher(QObject* parent)
    : QObject(parent)
    , mNotifier(std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read))
{
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &cInputEndWatcher::onReadable);
}

cInputEndWatcher::~cInputEndWatcher() = default;

void cInputEndWatcher::onReadable()
{
    char discard[256];
    const ssize_t count = ::read(STDIN_FILENO, discard, sizeof discard);
    if (count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN))) {
        return;
    }
    // End of input, or input that can never be read again: either way it is
    // over, and a notifier left on would fire for ever.
    mNotifier->setEnabled(false);
    emit ended();
}
