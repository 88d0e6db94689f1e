/*
 * Builds and parses wire frames byte by byte and sets up loopback sockets and ports for network
 * tests. Builders write a start byte, big-endian header words, the payload and an end byte. Split
 * and PayloadOf use the same header sizes to cut a received stream back into frames, and
 * ReadFrames runs the event loop through WaitForSocket until enough frames arrive. The socket and
 * port types give a test an endpoint with one fixed behaviour: connected, never answered,
 * refusing, or a claimed run of UDP ports.
 */
#include "support/NetworkTestSupport.h"

#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nTestFrames {

namespace {

void AppendWord(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

quint32 ReadBigEndian(const QByteArray& bytes, int offset, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i) {
        // Reads width bytes most significant first. For example, bytes 00 03 read as 3.
        value = (value << 8) | quint8(bytes.at(offset + i));
    }
    return value;
}

// Total frame size when bytes start with a whole header, else 0.
int FrameSize(const QByteArray& bytes)
{
    switch (quint8(bytes.at(0))) {
    // A utility frame has a 3-byte head (start byte and a length word) and 1 end byte. For
    // example, Bye() is E0 00 03 'B' 'Y' 'E' E7, which gives 3 + 4 = 7.
    case 0xE0: return bytes.size() >= 3 ? int(ReadBigEndian(bytes, 1, 2)) + 4 : 0;
    // A V1 frame has an 11-byte head whose last word, at offset 9, is the payload length, plus 1
    // end byte, giving length + 12.
    case 0xF0: return bytes.size() >= 11 ? int(ReadBigEndian(bytes, 9, 2)) + 12 : 0;
    // A V2 frame has a 19-byte head with a 4-byte length at offset 15, plus 1 end byte, giving
    // length + 20.
    case 0xF1: return bytes.size() >= 19 ? int(ReadBigEndian(bytes, 15, 4)) + 20 : 0;
    // An unknown leading byte is cut off as a one-byte frame, so Split keeps moving through stray
    // bytes instead of stalling.
    default: return 1;
    }
}

} // namespace

QByteArray Utility(const QByteArray& payload)
{
    QByteArray frame(1, char(0xE0));
    AppendWord(frame, quint16(payload.size()));
    frame += payload;
    frame.append(char(0xE7));
    return frame;
}

QByteArray Hello(UBYTE type, UBYTE version, quint16 port)
{
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(version));
    AppendWord(payload, port);
    return Utility(payload);
}

QByteArray V1(UWORD connection, UWORD destination, UWORD source, UWORD method, const QByteArray& payload)
{
    QByteArray frame(1, char(0xF0));
    for (quint16 field : {connection, destination, source, method, quint16(payload.size())}) {
        AppendWord(frame, field);
    }
    frame += payload;
    frame.append(char(0xF7));
    return frame;
}

QByteArray Bye()
{
    return Utility(QByteArrayLiteral("BYE"));
}

QList<QByteArray> Split(QByteArray& rest)
{
    QList<QByteArray> frames;
    while (!rest.isEmpty()) {
        const int size = FrameSize(rest);
        // Stops at a header that is still incomplete or a body that has not fully arrived. Those
        // bytes stay in rest for the next call.
        if (size == 0 || size > rest.size()) {
            break;
        }
        frames << rest.left(size);
        rest.remove(0, size);
    }
    return frames;
}

QByteArray PayloadOf(const QByteArray& frame)
{
    switch (quint8(frame.at(0))) {
    // Drops the head and the end byte. The length passed to mid is the frame size minus head and
    // end.
    case 0xE0: return frame.mid(3, frame.size() - 4);
    case 0xF0: return frame.mid(11, frame.size() - 12);
    case 0xF1: return frame.mid(19, frame.size() - 20);
    default: return {};
    }
}

} // namespace nTestFrames

bool sSocketPair::Open()
{
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        return false;
    }
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    // Both waits are bounded, so a loopback that cannot connect fails the test instead of hanging
    // it.
    if (!client.waitForConnected(kNetworkWaitMs) || !server.waitForNewConnection(kNetworkWaitMs)) {
        return false;
    }
    accepted.reset(server.nextPendingConnection());
    if (accepted) {
        // The server parents the connections it hands out. Detaching the socket leaves the
        // unique_ptr as its only owner.
        accepted->setParent(nullptr);
    }
    return accepted != nullptr;
}

bool WaitForSocket(QTcpSocket& socket)
{
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    QObject::connect(&socket, &QIODevice::readyRead, &loop, [&loop] { loop.exit(0); });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, [&loop] { loop.exit(0); });
    bound.start(kNetworkWaitMs);
    // The timer exits with 1 and both socket signals exit with 0, so true means bytes arrived or
    // the peer closed.
    return loop.exec() == 0;
}

QList<QByteArray> ReadFrames(QTcpSocket& socket, int count, QByteArray& rest)
{
    QList<QByteArray> frames;
    while (true) {
        // rest carries over any unfinished frame from earlier calls. More than count frames can
        // come back if they arrived together.
        rest += socket.readAll();
        frames += nTestFrames::Split(rest);
        // A closed socket ends the loop even when fewer than count frames were read.
        if (frames.size() >= count || socket.state() != QAbstractSocket::ConnectedState) {
            return frames;
        }
        if (!WaitForSocket(socket)) {
            return frames;
        }
    }
}

cUnansweredPort::~cUnansweredPort()
{
    mFiller.abort();
    // Also closes a listener that Open created but then failed to set up.
    if (mListener >= 0) {
        ::close(mListener);
    }
}

// Qt listens with a long queue of waiting connections; a queue of none needs
// the socket interface itself.
bool cUnansweredPort::Open(const QHostAddress& address)
{
    // If socket() fails, the check below returns before bind is tried.
    mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address.toIPv4Address());
    socklen_t size = sizeof local;
    if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr*>(&local), size) != 0 || ::listen(mListener, 0) != 0 ||
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        return false;
    }
    mPort = ntohs(local.sin_port);
    // This connection takes the only waiting place and is never accepted, so later connection
    // requests get no answer.
    mFiller.connectToHost(address, mPort);
    return mFiller.waitForConnected(kNetworkWaitMs);
}

namespace {

constexpr int kRunStride = 32;
constexpr int kLowestRunBase = 10240;
constexpr int kRunAttempts = 200;

/// First port the system hands out for port 0.
int EphemeralLow()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    const int low = range.open(QIODevice::ReadOnly) ? QString::fromLatin1(range.readAll()).section(QLatin1Char('\t'), 0, 0).toInt() : 0;
    // Without a readable range, or with a range too low to fit one run, the result falls back to
    // 32768.
    return low > kLowestRunBase + kRunStride ? low : 32768;
}

bool IsUdpPortFree(quint16 port)
{
    QUdpSocket probe;
    // The probe socket closes when it goes out of scope, so the port is only tested, not held.
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

} // namespace

cUdpPortRun::cUdpPortRun(int span)
{
    // Counts the runs that fit below the ephemeral range. With low 32768 this gives (32768 -
    // 10240) / 32 - 1 = 703 runs, whose highest base is 32704.
    const int runs = (EphemeralLow() - kLowestRunBase) / kRunStride - 1;
    // A random first run spreads parallel tests over different runs.
    const int first = int(QRandomGenerator::global()->bounded(runs));
    // The loop runs only while span is below 32. A span of 32 or more never tries a run, and Base
    // stays 0.
    for (int attempt = 0; attempt < kRunAttempts && span < kRunStride; ++attempt) {
        const auto base = quint16(kLowestRunBase + ((first + attempt) % runs) * kRunStride);
        // Binding the base without sharing is the claim itself. A base already taken means another
        // test holds this run, so the next run is tried.
        if (!mClaim.bind(QHostAddress::AnyIPv4, base, QAbstractSocket::DontShareAddress)) {
            continue;
        }
        bool free = true;
        for (int offset = 1; offset <= span && free; ++offset) {
            free = IsUdpPortFree(quint16(base + offset));
        }
        // Every port from base + 1 to base + span was free at probe time. The claim socket keeps
        // the base bound while the object lives.
        if (free) {
            mBase = base;
            return;
        }
        // A partly taken run gives up its claim so another test can use it.
        mClaim.close();
    }
    qCritical("No free run of %d UDP ports below the ephemeral range", span);
}

bool BindRefusingPort(QTcpSocket& socket)
{
    // Port 0 lets the system pick a free port. Since the socket never listens, connections to it
    // are refused.
    return socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}
