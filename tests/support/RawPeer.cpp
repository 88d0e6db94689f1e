/*
 * Speaks the node's wire protocol with plain Qt sockets: a TCP link carries frames, and a UDP
 * socket bound at construction receives datagrams. Incoming TCP bytes collect in mRest until whole
 * frames can be split off; those frames wait in mFrames, which NextFrame, NextMessage, FindHandle
 * and WaitForClose all drain in order. Connect must come before Handshake or any frame exchange,
 * and a frame skipped by one call is gone for the others.
 */
#include "support/RawPeer.h"

#include "support/KernelFixture.h"
#include "support/NetworkTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkDatagram>

namespace {

// Big-endian 16-bit word starting at `offset`; bytes 0x12 0x34 give 0x1234.
UWORD WordAt(const QByteArray& bytes, int offset)
{
    return UWORD((quint8(bytes.at(offset)) << 8) | quint8(bytes.at(offset + 1)));
}

} // namespace

UWORD MethodOf(const QByteArray& frame)
{
    // Only a frame of at least 12 bytes whose first byte is 0xF0 has its method read, at offset 7;
    // anything else gives 0xFFFF.
    return frame.size() >= 12 && quint8(frame.at(0)) == 0xF0 ? WordAt(frame, 7) : 0xFFFF;
}

UWORD DestinationOf(const QByteArray& frame)
{
    // Same checks as MethodOf; the destination is the word at offset 3.
    return frame.size() >= 12 && quint8(frame.at(0)) == 0xF0 ? WordAt(frame, 3) : 0xFFFF;
}

cRawPeer::cRawPeer()
{
    // Port 0 lets the system pick a free port, which UdpPort then reports and Handshake announces.
    mUdp.bind(QHostAddress::LocalHost, 0);
}

bool cRawPeer::Connect(quint16 port)
{
    mTcp.connectToHost(QHostAddress::LocalHost, port);
    return mTcp.waitForConnected(kNetworkWaitMs);
}

quint16 cRawPeer::Handshake()
{
    Send(nTestFrames::Hello(1, 3, UdpPort()));
    const QByteArray ack = NextFrame();
    const QByteArray payload = nTestFrames::PayloadOf(ack);
    // The reply counts only with a 4-byte payload whose first two bytes are 2 and 3; the node's
    // UDP port is the word at offset 2.
    if (payload.size() != 4 || payload.at(0) != 2 || payload.at(1) != 3) {
        return 0;
    }
    return quint16(WordAt(payload, 2));
}

void cRawPeer::Send(const QByteArray& bytes)
{
    mTcp.write(bytes);
    // Pushes the bytes out now rather than on a later turn of the event loop.
    mTcp.flush();
}

void cRawPeer::SendDatagram(const QByteArray& bytes, quint16 port)
{
    mUdp.writeDatagram(bytes, QHostAddress::LocalHost, port);
}

QByteArray cRawPeer::NextFrame()
{
    if (mFrames.isEmpty()) {
        // One read can bring several frames, so the queue is refilled only once it is empty, and
        // mRest keeps a partial frame for the next read.
        mFrames = ReadFrames(mTcp, 1, mRest);
    }
    return mFrames.isEmpty() ? QByteArray() : mFrames.takeFirst();
}

QByteArray cRawPeer::NextMessage(UWORD method)
{
    // Stops at the first frame with `method`; an empty frame (timeout or closed link) ends the
    // search with an empty result.
    for (QByteArray frame = NextFrame(); !frame.isEmpty(); frame = NextFrame()) {
        if (MethodOf(frame) == method) {
            return frame;
        }
    }
    return {};
}

UWORD cRawPeer::FindHandle(const QByteArray& name, UWORD asker)
{
    // The name goes out NUL-terminated.
    Send(nTestFrames::V1(0, REGISTRY_HANDLE, asker, M_REG_FIND_OBJECT, name + '\0'));
    for (QByteArray frame = NextFrame(); !frame.isEmpty(); frame = NextFrame()) {
        if (MethodOf(frame) == M_REPLY_OK) {
            const QByteArray payload = nTestFrames::PayloadOf(frame);
            // A success reply counts only with a payload of exactly 2 bytes, the handle; any other
            // size gives 0xFFFF.
            return payload.size() == 2 ? WordAt(payload, 0) : 0xFFFF;
        }
        if (MethodOf(frame) == M_REPLY_FAIL) {
            return 0xFFFF;
        }
    }
    return 0xFFFF;
}

void cRawPeer::Listen(UWORD handle, UWORD asker, UWORD parameter)
{
    // Fire and forget: no reply is awaited, so a refusal shows up only in later frames.
    Send(nTestFrames::V1(0, handle, asker, M_OBJECT_ADD_TO_INFORM_LIST, Words({0, asker, parameter, parameter, 0})));
}

QList<QByteArray> cRawPeer::WaitForClose()
{
    // Frames already queued are returned first so that none read earlier are lost.
    QList<QByteArray> frames = mFrames;
    mFrames.clear();
    while (mTcp.state() == QAbstractSocket::ConnectedState) {
        // A failed wait ends the loop; the bytes read so far are still split below.
        if (!WaitForSocket(mTcp)) {
            break;
        }
        mRest += mTcp.readAll();
        frames += nTestFrames::Split(mRest);
    }
    // Bytes that arrive together with the close are read and split after the loop.
    mRest += mTcp.readAll();
    frames += nTestFrames::Split(mRest);
    return frames;
}

QByteArray cRawPeer::NextDatagram(quint16* senderPort)
{
    const QDeadlineTimer deadline(kNetworkWaitMs);
    // Runs the event loop in 20 ms slices so the UDP socket can receive while waiting, until a
    // datagram is pending or kNetworkWaitMs pass.
    while (!mUdp.hasPendingDatagrams() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    if (!mUdp.hasPendingDatagrams()) {
        return {};
    }
    const QNetworkDatagram datagram = mUdp.receiveDatagram();
    if (senderPort != nullptr) {
        *senderPort = quint16(datagram.senderPort());
    }
    return datagram.data();
}
