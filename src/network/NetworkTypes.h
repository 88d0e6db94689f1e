#pragma once

#include "kernel/Types.h"

#include <QtGlobal>

/// Constants and small types shared by the links, the heartbeat, the
/// connection manager and the TCP server.

/// Native handle of a socket accepted by the TCP server.
using socket_descriptor = qintptr;

/// The TCP port every node listens on and connects to.
constexpr quint16 ZVNET_TCP_PORT = 51321;
/// The accepting side binds a link's UDP half to this port + the connection id.
constexpr quint16 ZVNET_UDP_BASE_PORT = 51324;
/// Second byte of every handshake utility message.
constexpr UBYTE ZVNET_PROTOCOL_VERSION = 3;

/// Links this node can hold at once; connection ids run from 1 to this.
constexpr UWORD MAX_NETWORK_CONNECTIONS = 20;

/// Heartbeat: one tick per period; a link silent for LOST_COMMS_TTL ticks is
/// lost, and one silent for LOST_COMMS_TTL - LOST_COMMS_LOW_TTL ticks is warned of.
constexpr int LOST_COMMS_TICK_MS = 1000;
constexpr UBYTE LOST_COMMS_TTL = 30;
constexpr UBYTE LOST_COMMS_LOW_TTL = 25;

/// First byte of a utility message.
enum eUtilMessageType : UBYTE {
    UTIL_HELLO = 1,
    UTIL_HELLO_ACK = 2,
    UTIL_HEARTBEAT = 3,
    /// Carried on the wire and ignored on receipt; kept for peers that send it.
    UTIL_RESERVED = 4,
    UTIL_USE_V2 = 5
};

/// Ports a node uses; the product keeps the defaults, tests move them so that
/// parallel runs never collide.
struct sNetworkPorts {
    quint16 tcpPort = ZVNET_TCP_PORT;
    quint16 udpBasePort = ZVNET_UDP_BASE_PORT;
};

/// Time and size limits of a link; the product keeps the defaults, tests
/// shorten them.
struct sNetworkLimits {
    /// An outgoing connection attempt that has not connected by then fails.
    int connectAttemptMs = 5000;
    /// A link whose peer has not sent HELLO (accepted) or HELLO ACK (opened)
    /// by then is closed: silent sockets must not hold the link slots.
    int handshakeMs = 5000;
    /// Bytes a link may have waiting to be sent (queued frames and what the
    /// socket has not written yet); a link that needs more is closed, as its
    /// peer is not reading.
    qint64 sendBacklogBytes = 16 * 1024 * 1024;
};

/// Whether id names a link (1 to MAX_NETWORK_CONNECTIONS).
constexpr bool IsLinkConnectionId(UWORD id)
{
    return id >= 1 && id <= MAX_NETWORK_CONNECTIONS;
}

/// Closes an accepted socket that no link adopts, rather than leaving it open
/// and unread.
void CloseSocketDescriptor(socket_descriptor descriptor);

/// Registers every type that network signals carry across threads. Called by
/// the connection manager's constructor; safe to call again.
void RegisterNetworkMetaTypes();
