/*
 * Bridges QML file actions and the saves manager: the constructor queues bidirectional links for
 * the save, recall and sync methods, the QML calls send a path or an empty sync through
 * InformListeners, and EntrypointMessage turns the manager's one-byte replies into resultSignal.
 * That signal is queued, so applyResult updates operationSuccess on the GUI thread.
 */
#include "ui/SavesDialogBackend.h"

#include "kernel/Convert.h"
#include "kernel/Log.h"
#include "kernel/Message.h"
#include "ui/BackendMessaging.h"

namespace {

// A reply needs at least this one byte to count as an answer.
constexpr ZV_NET_DATA_SCALE kResultBytes = 1;

} // namespace

cSavesDialogBackend::cSavesDialogBackend(QObject* parent)
    : QObject(parent)
    , cNetObject(kName, kParameters, false, false)
{
    // Queued, so applyResult runs on this object's thread even though EntrypointMessage emits from
    // the delivery thread.
    connect(this, &cSavesDialogBackend::resultSignal, this, &cSavesDialogBackend::applyResult, Qt::QueuedConnection);
    LinkToSavesManager();
}

cSavesDialogBackend::~cSavesDialogBackend()
{
    RemoveFromNetwork();
}

void cSavesDialogBackend::DisconnectNetObject()
{
    RemoveFromNetwork();
}

void cSavesDialogBackend::LinkToSavesManager()
{
    for (const ZV_NET_DATA_SCALE method : {kSaveMethod, kRecallMethod, kSyncMethod}) {
        // No sync: the manager is not asked for its current value when the link is made.
        QueueBidirectLink(kName, kManagerName, method, false);
    }
}

void cSavesDialogBackend::saveConfig(const QUrl& url)
{
    SendPath(kSaveMethod, url);
}

void cSavesDialogBackend::recallConfig(const QUrl& url)
{
    SendPath(kRecallMethod, url);
}

void cSavesDialogBackend::syncDevice()
{
    InformListeners(*this, kSyncMethod);
}

void cSavesDialogBackend::SendPath(ZV_NET_DATA_SCALE method, const QUrl& url)
{
    // UTF-8, as the saves manager reads it: any path, not only an ASCII one,
    // names the same file at both ends.
    QByteArray path = url.toLocalFile().toUtf8();
    if (path.contains('\0')) {
        // Cut at its NUL, the path would name another file; "" fails to open.
        LOG_ERROR("File path with a NUL refused: %s", qPrintable(url.toString()));
        path.clear();
    }
    // The terminator is always sent, so even a refused or non-local path carries one byte.
    path.append('\0');
    InformListeners(*this, method, path);
}

void cSavesDialogBackend::setButtonSave(bool state)
{
    // The signal fires only on a real change, so QML bindings do not loop.
    if (state != mButtonSave) {
        mButtonSave = state;
        emit buttonSaveChanged();
    }
}

void cSavesDialogBackend::setButtonRecall(bool state)
{
    if (state != mButtonRecall) {
        mButtonRecall = state;
        emit buttonRecallChanged();
    }
}

void cSavesDialogBackend::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case kSaveMethod:
    case kRecallMethod:
    case kSyncMethod:
        // A reply on one of these methods with no byte is dropped and leaves operationSuccess as
        // it was.
        if (HasPayload(message, kResultBytes)) {
            emit resultSignal(UBYTEToBool(message.GetUBYTE(0)));
        }
        break;
    default:
        // Any other method is left to the base net object.
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSavesDialogBackend::applyResult(bool success)
{
    mOperationSuccess = success;
    emit operationSuccessChanged();
}
