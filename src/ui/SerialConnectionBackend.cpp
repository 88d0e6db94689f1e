#include "ui/SerialConnectionBackend.h"

#include "kernel/Log.h"
#include "kernel/Message.h"
#include "ui/BackendMessaging.h"

#include <cstring>
#include <optional>

namespace {

constexpr ZV_NET_DATA_SCALE kLinkStateBytes = 1;
constexpr ZV_NET_DATA_SCALE kStatusBytes = 2;
constexpr ZV_NET_DATA_SCALE kPortCountBytes = 1;

/// The name in slot `index` of a port list. None, and logged, when the slot
/// holds no NUL or the name is not valid UTF-8: decoded with replacement
/// characters it would name a port that does not exist.
std::optional<QString> ReadSlot(const UBYTE* slot, int index)
{
    const void* nul = std::memchr(slot, 0, cSerialConnectionBackend::kPortNameSlotBytes);
    if (!nul) {
        LOG_ERROR("Port list dropped: name %d has no NUL in its %d-byte slot", index,
                  cSerialConnectionBackend::kPortNameSlotBytes);
        return std::nullopt;
    }
    const QByteArray utf8(reinterpret_cast<const char*>(slot), int(static_cast<const UBYTE*>(nul) - slot));
    QString name = QString::fromUtf8(utf8);
    // Decoding replaces every invalid sequence, so only valid UTF-8 comes back unchanged.
    if (name.toUtf8() != utf8) {
        LOG_ERROR("Port list dropped: name %d is not valid UTF-8", index);
        return std::nullopt;
    }
    return name;
}

/// Whether `state` is one of the link states; anything else is not stored.
bool IsLinkState(UBYTE state, const cZVNetMessage& message)
{
    if (state <= DISCONNECTING) {
        return true;
    }
    LOG_ERROR("Link state %u outside the defined states dropped; Source: 0x%X, ConnId: %d", unsigned(state),
              unsigned(message.mSource), int(message.mConnectionId));
    return false;
}

} // namespace

cSerialConnectionBackend::cSerialConnectionBackend(QObject* parent)
    : QObject(parent)
    , cNetObject(kName, kParameters, true, false)
{
    // Connected before the links are queued: the driver answers a new link at
    // once, on the delivery thread.
    connect(this, &cSerialConnectionBackend::updatePortNamesSignal, this, &cSerialConnectionBackend::updatePortNames,
            Qt::QueuedConnection);
    connect(this, &cSerialConnectionBackend::linkStateSignal, this, &cSerialConnectionBackend::applyLinkState,
            Qt::QueuedConnection);
    connect(this, &cSerialConnectionBackend::statusSignal, this, &cSerialConnectionBackend::applyStatus,
            Qt::QueuedConnection);
    connect(this, &cSerialConnectionBackend::versionSignal, this, &cSerialConnectionBackend::applyVersion,
            Qt::QueuedConnection);
    LinkToSerialConnectDriver();
}

cSerialConnectionBackend::~cSerialConnectionBackend()
{
    RemoveFromNetwork();
}

void cSerialConnectionBackend::DisconnectNetObject()
{
    RemoveFromNetwork();
}

void cSerialConnectionBackend::LinkToSerialConnectDriver()
{
    // The driver's answers, each synced so the window starts from its values.
    for (const ZV_NET_DATA_SCALE method : {kConnectMethod, kPortListMethod, kVersionMethod, kStateAndErrorMethod}) {
        QueueBidirectLink(kDriverName, kName, method, true);
    }
    QueueBidirectLink(kName, kDriverName, kSyncDoneMethod, false);
}

void cSerialConnectionBackend::connectToUnit()
{
    if (!mPortNames.isEmpty() && !mConnect) {
        SendConnect(mPortNames.first());
    }
}

void cSerialConnectionBackend::connectToNamedUnit(const QString& name)
{
    if (!mConnect) {
        SendConnect(name);
    }
}

void cSerialConnectionBackend::SendConnect(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // A shortened name could open another port, so the request is refused.
    if (utf8.size() >= kPortNameSlotBytes || utf8.contains('\0')) {
        LOG_ERROR("Port name \"%s\" does not fit the %d-byte name field of a connect request; not connecting",
                  utf8.constData(), kPortNameSlotBytes);
        emit errorEvent(ERROR_EVENT_DEVICE_NOT_FOUND);
        return;
    }
    mConnect = true;
    SendConnectRequest(true, utf8);
    emit connectChanged();
    mPending = true;
}

void cSerialConnectionBackend::disconnectFromUnit()
{
    if (!mConnect) {
        return;
    }
    mConnect = false;
    SendConnectRequest(false, QByteArray());
    emit connectChanged();
    mPending = true;
}

void cSerialConnectionBackend::SendConnectRequest(bool connect, const QByteArray& name)
{
    QByteArray payload(kConnectRequestBytes, '\0');
    payload[0] = connect ? char(1) : char(0);
    payload.replace(1, name.size(), name);
    InformListeners(*this, kConnectMethod, payload);
}

void cSerialConnectionBackend::setSyncDone()
{
    InformListeners(*this, kSyncDoneMethod);
}

void cSerialConnectionBackend::RequestPortNames()
{
    InformListeners(*this, kPortListMethod);
}

void cSerialConnectionBackend::RequestVersion()
{
    InformListeners(*this, kVersionMethod);
}

void cSerialConnectionBackend::RequestStatus()
{
    InformListeners(*this, kStateAndErrorMethod);
}

void cSerialConnectionBackend::updatePortNames(const QStringList& names)
{
    // Signalled for every list, changed or not: each reply re-evaluates the
    // window's status line.
    mPortNames = names;
    emit portNamesChanged();
}

void cSerialConnectionBackend::ActionTick()
{
    const bool pending = mPending.load();
    const UBYTE target = pending ? kStatusPollTicks : kPortListPollTicks;
    const UBYTE counter = mTickCounter.load();
    if (counter != target) {
        // One byte on purpose: above the target it runs on and wraps to 0.
        mTickCounter.store(UBYTE(counter + 1));
        return;
    }
    mTickCounter.store(0);
    if (pending) {
        RequestStatus();
    } else {
        RequestPortNames();
    }
}

void cSerialConnectionBackend::EntrypointMessage(cZVNetMessage& message)
{
    switch (message.mMethod) {
    case kConnectMethod:
        ReadLinkState(message);
        break;
    case kPortListMethod:
        ReadPortList(message);
        break;
    case kVersionMethod:
        ReadVersion(message);
        break;
    case kStateAndErrorMethod:
        ReadStatus(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSerialConnectionBackend::ReadLinkState(const cZVNetMessage& message)
{
    if (HasPayload(message, kLinkStateBytes) && IsLinkState(message.GetUBYTE(0), message)) {
        emit linkStateSignal(message.GetUBYTE(0));
    }
}

void cSerialConnectionBackend::ReadPortList(const cZVNetMessage& message)
{
    if (!HasPayload(message, kPortCountBytes)) {
        return;
    }
    const int count = message.GetUBYTE(0);
    const int needed = kPortCountBytes + count * kPortNameSlotBytes;
    if (message.GetLength() < needed) {
        LOG_ERROR("Port list dropped: %d names need %d bytes, the reply has %d", count, needed, message.GetLength());
        return;
    }
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> name = ReadSlot(message.GetData() + kPortCountBytes + i * kPortNameSlotBytes, i);
        if (!name) {
            return;
        }
        names.append(*name);
    }
    emit updatePortNamesSignal(names);
}

void cSerialConnectionBackend::ReadVersion(const cZVNetMessage& message)
{
    if (!message.HasString(0)) {
        LOG_ERROR("Version reply of %d bytes without a NUL-terminated text dropped", message.GetLength());
        return;
    }
    emit versionSignal(QString::fromUtf8(message.GetString(0)));
}

void cSerialConnectionBackend::ReadStatus(const cZVNetMessage& message)
{
    // A reply with a state that is none of ours is garbage, its error event too.
    if (HasPayload(message, kStatusBytes) && IsLinkState(message.GetUBYTE(0), message)) {
        emit statusSignal(message.GetUBYTE(0), message.GetUBYTE(1));
    }
}

void cSerialConnectionBackend::applyLinkState(int state)
{
    mState = eConnectionState(state);
    mConnect = state != NOT_CONNECTED;
    emit connectChanged();
    emit stateChanged();
}

void cSerialConnectionBackend::applyStatus(int state, int error)
{
    if (error != ERROR_EVENT_NONE) {
        emit errorEvent(error);
    }
    const bool changed = state != mState;
    if (changed && state == CONNECTED) {
        RequestVersion();
    }
    // The request is over when the link is closed: after a change of state,
    // when the connect failed (an error came with it), or when no connection is
    // wanted. Only an early reply to a connect still in hand keeps it going.
    if (state == NOT_CONNECTED && IsPending() && (changed || error != ERROR_EVENT_NONE || !mConnect)) {
        EndRequest();
    }
    if (changed) {
        mState = eConnectionState(state);
        emit stateChanged();
    }
    SetConnect(mState != NOT_CONNECTED);
}

void cSerialConnectionBackend::applyVersion(const QString& version)
{
    mVersion = version;
    emit versionChanged();
}

void cSerialConnectionBackend::EndRequest()
{
    mPending = false;
    mTickCounter = 0;
}

void cSerialConnectionBackend::SetConnect(bool connect)
{
    if (connect != mConnect) {
        mConnect = connect;
        emit connectChanged();
    }
}
