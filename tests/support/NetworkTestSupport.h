#pragma once

#include "kernel/Types.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>

/// Frames written out byte by byte, independently of the product's packing,
/// so a packing fault cannot hide on both ends of a test.
namespace nTestFrames {

QByteArray Utility(const QByteArray& payload);
QByteArray Hello(UBYTE type, UBYTE version, quint16 port);
/// A V1 frame around payload.
QByteArray V1(UWORD connection, UWORD destination, UWORD source, UWORD method, const QByteArray& payload);
QByteArray Bye();

/// Splits a byte stream into whole frames (V1, V2 or utility); bytes of an
/// unfinished frame stay in rest.
QList<QByteArray> Split(QByteArray& rest);
/// Payload of a utility frame, or of a V1/V2 frame.
QByteArray PayloadOf(const QByteArray& frame);

} // namespace nTestFrames

/// Failure bound for every wait on a socket or a thread, never a pace.
constexpr int kNetworkWaitMs = 5000;

/// Two connected TCP sockets on loopback, both living on the test thread.
/// Threading: test thread.
struct sSocketPair {
    /// False when loopback could not be set up.
    bool Open();
    QTcpServer server;
    QTcpSocket client;
    std::unique_ptr<QTcpSocket> accepted;
};

/// Runs the event loop until socket has bytes to read or closed; false at
/// the failure bound.
bool WaitForSocket(QTcpSocket& socket);

/// Reads from socket (bounded waits, running the event loop) until count whole frames arrived or the
/// socket closed; whole frames only.
QList<QByteArray> ReadFrames(QTcpSocket& socket, int count, QByteArray& rest);

/// A TCP port on a loopback address whose connections never complete: it
/// listens with no room for a waiting connection and fills that room itself,
/// so the system drops every further connection request unanswered.
/// Threading: test thread.
class cUnansweredPort {
public:
    cUnansweredPort() = default;
    ~cUnansweredPort();
    cUnansweredPort(const cUnansweredPort&) = delete;
    cUnansweredPort& operator=(const cUnansweredPort&) = delete;

    /// False when the port could not be set up on address.
    bool Open(const QHostAddress& address);
    quint16 Port() const { return mPort; }

private:
    int mListener = -1;
    quint16 mPort = 0;
    QTcpSocket mFiller;
};

/// A run of UDP ports in which a node binds base + connection id (ids 1 to
/// span), held while the object lives. Runs start at multiples of 32 below
/// the system's ephemeral range, where no port is handed out for port 0, and
/// the base itself, which no link binds, stays bound as the run's claim: a
/// parallel test finds it taken and picks another run.
/// Threading: test thread.
class cUdpPortRun {
public:
    explicit cUdpPortRun(int span);
    /// The run's base; 0 when no run could be claimed.
    quint16 Base() const { return mBase; }

private:
    QUdpSocket mClaim;
    quint16 mBase = 0;
};

/// A TCP port on loopback that refuses connections, held while the socket
/// lives: bound, never listening.
bool BindRefusingPort(QTcpSocket& socket);
