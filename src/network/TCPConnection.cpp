#include "network/TCPConnection.h"

#include "common/platform/SocketSend.h"
#include "kernel/Locks.h"
#include "kernel/Log.h"
#include "network/NetworkTypes.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <cstring>

namespace {

// Large reads: a burst of small frames is parsed and handed to the registry
// a read at a time.
constexpr qint64 kReadChunkBytes = 64 * 1024;
// Type and version, then a 16-bit value.
constexpr UWORD kHandshakeLength = 4;

bool IsBye(const UBYTE* data, UWORD length)
{
    return length == 3 && std::memcmp(data, "BYE", 3) == 0;
}

} // namespace

cTCPConnection::cTCPConnection(QTcpSocket* socket, UWORD connectionId)
    : cConnectionBaseQt(connectionId)
    , mSocket(socket)
    , mPeerAddress(socket->peerAddress())
    , mReadChunk(std::make_unique<UBYTE[]>(kReadChunkBytes))
{
    connect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    connect(mSocket, &QTcpSocket::disconnected, this, &cTCPConnection::TCPConnectionDisconnected);
    connect(mSocket, &QTcpSocket::bytesWritten, this, &cTCPConnection::SocketBytesWritten);
    // Direct, on this thread: the shared descriptor goes before the socket's
    // own is closed, so it never holds a connection open.
    connect(mSocket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::ConnectedState) {
            CloseSharedDescriptor();
        }
    });
    connect(mSocket, &QTcpSocket::errorOccurred, this, &cTCPConnection::CloseSharedDescriptor);
    if (mSocket->state() == QAbstractSocket::ConnectedState) {
        mSharedDescriptor = DuplicateDescriptor(mSocket->socketDescriptor());
    }
}

cTCPConnection::~cTCPConnection()
{
    LeaveWakeRelay();
    CloseSharedDescriptor();
}

void cTCPConnection::SetStopTransmit()
{
    mStopTransmit = true;
    CloseSharedDescriptor();
}

ULONG cTCPConnection::GetWrittenBuffers() const
{
    cMutexLocker lock(mWriteMutex);
    return mWrittenBuffers;
}

void cTCPConnection::CloseSharedDescriptor()
{
    cMutexLocker lock(mWriteMutex);
    CloseDescriptor(mSharedDescriptor);
    mSharedDescriptor = -1;
}

void cTCPConnection::SendMessage(const cZVNetMessage* message)
{
    if (!mClosing.load(std::memory_order_relaxed)) {
        cConnectionBaseQt::SendMessage(message, IsV2());
    }
}

void cTCPConnection::SendUtilMessage(const UBYTE* data, int length)
{
    if (!mClosing.load(std::memory_order_relaxed)) {
        cConnectionBaseQt::SendUtilMessage(data, length);
    }
}

void cTCPConnection::SendHello(quint16 udpPort)
{
    SendHandshake(UTIL_HELLO, udpPort);
}

void cTCPConnection::SendHelloAck(quint16 udpPort)
{
    SendHandshake(UTIL_HELLO_ACK, udpPort);
}

void cTCPConnection::SendUseV2()
{
    SendHandshake(UTIL_USE_V2, 0);
}

void cTCPConnection::SendReserved()
{
    SendHandshake(UTIL_RESERVED, 0);
}

void cTCPConnection::SendHandshake(eUtilMessageType type, quint16 value)
{
    const UBYTE payload[kHandshakeLength] = {type, ZVNET_PROTOCOL_VERSION, UBYTE(value >> 8), UBYTE(value)};
    SendUtilMessage(payload, kHandshakeLength);
}

void cTCPConnection::Disconnect(bool immediate)
{
    if (mDisconnectStarted) {
        return;
    }
    mDisconnectStarted = true;
    // Nothing is queued from here on; in a polite close what was queued
    // still reaches the peer ahead of "BYE".
    mClosing = true;
    CloseSharedDescriptor();
    // Nothing more is read: waiting for "BYE" to be written must not parse
    // frames into a link that is going away. The end is reported once, below.
    disconnect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
    disconnect(mSocket, &QTcpSocket::disconnected, this, &cTCPConnection::TCPConnectionDisconnected);
    if (immediate) {
        if (mSocket->isOpen()) {
            mSocket->abort();
        }
    } else {
        mByeSent = true;
        if (mSocket->state() == QAbstractSocket::ConnectedState) {
            Transmit();
            mSocket->write(MakeByeFrame());
            WaitUntilWritten(BYE_WRITE_TIMEOUT_MS);
        }
    }
    mClosed = true;
    emit TCPConnectionDisconnected();
}

// One waitForBytesWritten returns after the first chunk: the socket is
// destroyed right after the close, and would drop whatever is still buffered.
void cTCPConnection::WaitUntilWritten(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (mSocket->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!mSocket->waitForBytesWritten(int(deadline.remainingTime()))) {
            return;
        }
    }
}

void cTCPConnection::Receive()
{
    while (!mByeReceived) {
        const qint64 count = mSocket->read(reinterpret_cast<char*>(mReadChunk.get()), kReadChunkBytes);
        if (count <= 0) {
            return;
        }
        ReceiveBytes(mReadChunk.get(), ULONG(count));
    }
}

// All queued frames go to the socket in one write, which it sends at once.
// A write error keeps the unwritten bytes queued and stops writing. What the socket buffers
// counts in the backlog until it is written.
void cTCPConnection::Transmit()
{
    if (mClosed || mStopTransmit || !mSocket->isOpen()) {
        return;
    }
    cMutexLocker lock(mWriteMutex);
    TakeTransmitQueue(mWriting);
    const ULONG written = WriteTaken();
    if (written < mWriting.bytes.size()) {
        RequeueUnwritten(mWriting, written, mSocket->bytesToWrite());
        return;
    }
    mWrittenBuffers += ULONG(mWriting.frameSizes.size());
    mSocket->flush();
    TransmitDone(written, mSocket->bytesToWrite());
}

// One write straight to the shared descriptor. Bytes the system does not
// take at once go back to the front of the queue for the link's own thread,
// which writes them through the socket.
bool cTCPConnection::TransmitFromOtherThread()
{
    cMutexLocker lock(mWriteMutex);
    if (mSharedDescriptor < 0 || !TakeTransmitQueue(mWriting, true)) {
        return false;
    }
    const qint64 size = qint64(mWriting.bytes.size());
    const qint64 written = SendWithoutBlocking(mSharedDescriptor, reinterpret_cast<const char*>(mWriting.bytes.data()), size);
    if (written < size) {
        RequeueUnwritten(mWriting, ULONG(written), 0);
        return false;
    }
    mWrittenBuffers += ULONG(mWriting.frameSizes.size());
    TransmitDone(written, 0);
    return true;
}

void cTCPConnection::SocketBytesWritten()
{
    SetUnsentBytes(mSocket->bytesToWrite());
}

ULONG cTCPConnection::WriteTaken()
{
    const char* bytes = reinterpret_cast<const char*>(mWriting.bytes.data());
    const qint64 size = qint64(mWriting.bytes.size());
    qint64 written = WriteToDescriptor(bytes, size);
    while (written < size) {
        const qint64 count = mSocket->write(bytes + written, size - written);
        if (count < 0) {
            break;
        }
        written += count;
    }
    return ULONG(written);
}

// While the socket holds nothing of its own, the bytes go straight to its
// descriptor: one system call, where the socket's buffer would also switch
// its write notifier on and off. Whatever the kernel does not take at once
// (a full buffer, an error) goes through the socket after them, which writes
// it when it can or reports the error, so the order on the wire holds.
qint64 cTCPConnection::WriteToDescriptor(const char* bytes, qint64 size)
{
    if (mSocket->bytesToWrite() > 0 || mSocket->state() != QAbstractSocket::ConnectedState) {
        return 0;
    }
    return SendWithoutBlocking(mSocket->socketDescriptor(), bytes, size);
}

// Bytes after "BYE" are not read; a chunk may still hold frames behind it.
void cTCPConnection::ZVNetMessageReceived(cZVNetMessage& message)
{
    if (!mByeReceived) {
        cConnectionBaseQt::ZVNetMessageReceived(message);
    }
}

void cTCPConnection::UtilFrameReceived(UBYTE* data, UWORD length)
{
    if (mByeReceived || IsDetached()) {
        return;
    }
    if (IsBye(data, length)) {
        // What arrived before "BYE" is delivered before the close waits.
        FlushReceived();
        mByeReceived = true;
        if (!IsByeSent()) {
            Disconnect(false);
        }
        return;
    }
    UtilMessageReceived(data, length);
}

void cTCPConnection::UtilMessageReceived(const UBYTE* data, UWORD length)
{
    if (length == 0) {
        return;
    }
    switch (data[0]) {
    case UTIL_HELLO:
    case UTIL_HELLO_ACK:
        ReceiveHandshake(data, length);
        break;
    case UTIL_USE_V2:
        mV2 = true;
        break;
    default:
        // Heartbeats travel over UDP; the reserved type and unknown bytes mean nothing here.
        break;
    }
}

void cTCPConnection::ReceiveHandshake(const UBYTE* data, UWORD length)
{
    if (length < kHandshakeLength) {
        LOG_ERROR("Handshake message %d of %d bytes ignored on connection %d", int(data[0]), int(length), int(mConnectionId));
        return;
    }
    emit PeerHandshakeReceived();
    const UBYTE version = data[1];
    const ushort port = ushort((data[2] << 8) | data[3]);
    if (data[0] == UTIL_HELLO) {
        if (version == ZVNET_PROTOCOL_VERSION) {
            emit HelloReceived(port);
        } else {
            LOG_TRACE("Connection attempted from unit using protocol version %d, no UDP connection established", int(version));
        }
    } else if (version == ZVNET_PROTOCOL_VERSION) {
        emit HelloAckReceived(port);
    } else {
        LOG_ERROR("CONNECTION HELLO received with version: %d", int(version));
    }
}
