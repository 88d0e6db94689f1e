#pragma once

#include "network/discovery/DiscoveryTypes.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QUdpSocket;
class cUnitFinder;

/// Collects the units seen on the network: listens for announcements of the
/// registered find names, owns one cUnitFinder per find name that asked for
/// one, and keeps every unit seen with a time to live, reporting units that
/// appear (UnitFound) and disappear (UnitLost, five ticks after the last
/// sighting).
///
/// Every operation takes each of its locks once and signals only after
/// releasing them, so slots may call back into the finder. Lock order: the
/// process-wide instance mutex, then mNameMutex or mUnitMutex (never both).
/// Threading: owner thread (its parent's), through that thread's event loop;
/// GetUnits, GetUnitsOfType, GetUnitAddress, GetIPv4AddressOfUnit and
/// ResolveUnitName on any thread.
class cMultiUnitFinder : public QObject {
    Q_OBJECT
public:
    explicit cMultiUnitFinder(QObject* parent, sDiscoverySettings settings = {});
    ~cMultiUnitFinder() override;

    /// Registers findName (once); with createUnitFinder also sends find
    /// requests for it, unless a finder of that name already does.
    void AddFinder(const QString& findName, bool createUnitFinder);
    /// Unregisters findName, stops its requests and reports its units lost.
    void RemoveFinder(const QString& findName);
    void RemoveAllFinders();

    QList<sUnit> GetUnits() const;
    QList<sUnit> GetUnitsOfType(const QString& findName) const;
    /// Address of the first unit with both names; null when there is none.
    QHostAddress GetUnitAddress(const QString& unitName, const QString& findName) const;
    /// IPv4 address of the first unit named unitName (any find name) that
    /// has one; null when there is none.
    QHostAddress GetIPv4AddressOfUnit(const QString& unitName) const;

    /// The unit an announcement from sender describes, when it carries the
    /// announcement tag, a registered find name, a unit name and an extra,
    /// each NUL-terminated.
    std::optional<sUnit> ParseAnnouncement(const QByteArray& datagram, const QHostAddress& sender) const;
    /// The port announcements are taken on; 0 while unbound.
    quint16 GetDiscoveryPort() const;

    /// Makes finder the process-wide one that link threads resolve unit names
    /// through, deleting any earlier one. Call on the finder's thread.
    static void InstallInstance(std::unique_ptr<cMultiUnitFinder> finder);
    /// Deletes the process-wide finder, if any. Call on the finder's thread.
    static void DeleteInstance();
    /// The IPv4 address of the unit named unitName as the process-wide finder
    /// knows it; none without a finder or such a unit. Any thread.
    static std::optional<QHostAddress> ResolveUnitName(const QString& unitName);

signals:
    void UnitFound(sUnit Unit);
    void UnitLost(sUnit Unit);

public slots:
    /// Refreshes a known unit's time to live, or lists a new one.
    void UnitSeen(const sUnit& Unit);
    void DiscoveryPortUDPRead();
    /// One tick: rebinds a lost listener, sends every finder's request and
    /// ages the units seen.
    void TimerFired();

private:
    struct sSeenEntry {
        sUnit unit;
        int timeToLive;
    };

    void BindDiscoverySocket();
    void AddUnitFinder(const QString& findName);
    bool IsFindNameRegistered(const QString& findName) const;
    /// True when unit was not listed and now is.
    bool RefreshOrAddSeen(const sUnit& unit);
    /// Counts every seen entry down; the units whose time ran out.
    std::vector<sUnit> AgeSeenEntries();
    void RemoveUnits(const std::vector<sUnit>& units);
    void ReportLost(const std::vector<sUnit>& units);

    const sDiscoverySettings mSettings;
    std::vector<cUnitFinder*> mFinders; // children; guarded by mUnitMutex
    QList<sUnit> mUnits;                // guarded by mUnitMutex
    mutable QMutex mUnitMutex;
    mutable QMutex mNameMutex;
    QUdpSocket* mDiscoverySocket = nullptr;
    std::vector<sSeenEntry> mSeen; // guarded by mNameMutex
    QTimer* mTimer = nullptr;
    QSet<QString> mFindNames; // guarded by mNameMutex
};
