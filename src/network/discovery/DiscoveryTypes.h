#pragma once

#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QNetworkAddressEntry>
#include <QString>

#include <functional>

/// Constants and records shared by the three sides of unit discovery: the
/// unit that announces itself (cFindMe), the finder of one find name
/// (cUnitFinder) and the finder that collects every unit seen
/// (cMultiUnitFinder). A find name names a family of units, a unit name one unit.

/// Announcements: cFindMe sends to this port, cMultiUnitFinder listens on it.
constexpr quint16 UNIT_FINDER_ANNOUNCE_PORT = 51319;
/// Find requests: cUnitFinder sends to this port, cFindMe listens on it.
constexpr quint16 UNIT_FINDER_REQUEST_PORT = 51320;
/// Announcements, requests and time-to-live ticks come once per period.
constexpr int UNIT_FINDER_TICK_MS = 1000;
/// Ticks a unit stays listed after it was last seen.
constexpr int UNIT_FINDER_TIME_TO_LIVE = 5;
/// Units the finder keeps at once; more are ignored until one expires.
constexpr int UNIT_FINDER_MAX_SEEN = 256;

/// First field of every announcement.
extern const QString gUnitFinderAnnouncementTag;
/// Ends the find request of every find name that is not a listed one.
extern const QString gUnitFinderV2RequestTag;

/// A unit seen on the network. Two records are the same unit when address,
/// unit name and find name match; extra is free text the unit announces.
struct sUnit {
    QHostAddress address;
    QString unitName;
    QString findName;
    QString extra;

    bool IsSameUnit(const sUnit& other) const;
};
Q_DECLARE_METATYPE(sUnit)

/// The IPv4 address entries of every valid interface, the local host
/// address left out: requests are sent from them, announcements to their
/// broadcast addresses.
QList<QNetworkAddressEntry> LocalIPv4AddressEntries();

/// Where discovery listens and sends. The product keeps the defaults; tests
/// move everything onto loopback and free ports, so nothing leaves the
/// machine and parallel runs never meet.
struct sDiscoverySettings {
    /// 0 binds the listener to any free port (cMultiUnitFinder::GetDiscoveryPort tells which).
    quint16 announcePort = UNIT_FINDER_ANNOUNCE_PORT;
    /// 0 binds the listener to any free port (cFindMe::GetListenPort tells which).
    quint16 requestPort = UNIT_FINDER_REQUEST_PORT;
    /// Where find requests go.
    QHostAddress requestTarget = QHostAddress(QHostAddress::Broadcast);
    /// The address both listeners bind to.
    QHostAddress listenAddress = QHostAddress(QHostAddress::Any);
    std::function<QList<QNetworkAddressEntry>()> localAddressEntries = LocalIPv4AddressEntries;
    /// Period of the announce, request and time-to-live timers; 0 leaves them
    /// stopped and ticks come only from TimerFired calls.
    int tickMs = UNIT_FINDER_TICK_MS;
};

/// Reads the NUL-terminated Latin-1 text that starts at index into text and
/// moves index past its NUL. False, with index and text unchanged, when
/// index is at or beyond the end or no NUL follows within the datagram: a
/// field cut short is not a field.
bool ReadNextString(const QByteArray& datagram, int& index, QString& text);
