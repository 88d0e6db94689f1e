#include "network/discovery/MultiUnitFinder.h"

#include "kernel/Locks.h"
#include "network/NetworkTypes.h"
#include "network/discovery/UnitFinder.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <utility>

namespace {

QMutex& InstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Made before main, so two threads can never race on constructing it.
[[maybe_unused]] const bool gInstanceMutexReady = (InstanceMutex(), true);

cMultiUnitFinder* gMultiUnitFinder = nullptr; // owned; guarded by InstanceMutex()

/// Installs finder; the one it replaces is the caller's to delete, outside the lock.
std::unique_ptr<cMultiUnitFinder> SwapInstance(std::unique_ptr<cMultiUnitFinder> finder)
{
    cMutexLocker lock(InstanceMutex());
    return std::unique_ptr<cMultiUnitFinder>(std::exchange(gMultiUnitFinder, finder.release()));
}

} // namespace

cMultiUnitFinder::cMultiUnitFinder(QObject* parent, sDiscoverySettings settings)
    : QObject(parent)
    , mSettings(std::move(settings))
{
    RegisterNetworkMetaTypes();
    mDiscoverySocket = new QUdpSocket(this);
    BindDiscoverySocket();
    connect(mDiscoverySocket, &QUdpSocket::readyRead, this, &cMultiUnitFinder::DiscoveryPortUDPRead);
    mTimer = new QTimer(this);
    connect(mTimer, &QTimer::timeout, this, &cMultiUnitFinder::TimerFired);
    if (mSettings.tickMs > 0) {
        mTimer->start(mSettings.tickMs);
    }
}

// A finder deleted directly must not stay behind as the process-wide one.
cMultiUnitFinder::~cMultiUnitFinder()
{
    cMutexLocker lock(InstanceMutex());
    if (gMultiUnitFinder == this) {
        gMultiUnitFinder = nullptr;
    }
}

// Shared: every finder on the machine (and every instance of this program)
// hears the same broadcast announcements.
void cMultiUnitFinder::BindDiscoverySocket()
{
    mDiscoverySocket->bind(mSettings.listenAddress, mSettings.announcePort,
                           QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

quint16 cMultiUnitFinder::GetDiscoveryPort() const
{
    return mDiscoverySocket->localPort();
}

void cMultiUnitFinder::AddFinder(const QString& findName, bool createUnitFinder)
{
    if (createUnitFinder) {
        AddUnitFinder(findName);
    }
    cMutexLocker lock(mNameMutex);
    mFindNames.insert(findName);
}

void cMultiUnitFinder::AddUnitFinder(const QString& findName)
{
    cMutexLocker lock(mUnitMutex);
    const bool exists = std::any_of(mFinders.begin(), mFinders.end(),
                                    [&findName](const cUnitFinder* finder) { return finder->GetFindName() == findName; });
    if (exists) {
        return;
    }
    auto* finder = new cUnitFinder(findName, this, mSettings);
    connect(finder, &cUnitFinder::UnitSeen, this, &cMultiUnitFinder::UnitSeen);
    mFinders.push_back(finder);
}

// The unit finder may be the caller's caller (a slot reacting to a unit it
// reported), so it is deleted from the event loop, cut off from this finder
// first so that it reports nothing more.
void cMultiUnitFinder::RemoveFinder(const QString& findName)
{
    cUnitFinder* finder = nullptr;
    std::vector<sUnit> lost;
    {
        cMutexLocker lock(mUnitMutex);
        const auto found = std::find_if(mFinders.begin(), mFinders.end(),
                                        [&findName](const cUnitFinder* each) { return each->GetFindName() == findName; });
        if (found != mFinders.end()) {
            finder = *found;
            mFinders.erase(found);
        }
        for (auto it = mUnits.begin(); it != mUnits.end();) {
            if (it->findName == findName) {
                lost.push_back(*it);
                it = mUnits.erase(it);
            } else {
                ++it;
            }
        }
    }
    {
        cMutexLocker lock(mNameMutex);
        mFindNames.remove(findName);
        mSeen.erase(std::remove_if(mSeen.begin(), mSeen.end(),
                                   [&findName](const sSeenEntry& entry) { return entry.unit.findName == findName; }),
                    mSeen.end());
    }
    if (finder != nullptr) {
        finder->disconnect(this);
        finder->deleteLater();
    }
    ReportLost(lost);
}

// The names registered now: a slot that registers another one while these
// go does not keep the loop going.
void cMultiUnitFinder::RemoveAllFinders()
{
    QSet<QString> names;
    {
        cMutexLocker lock(mNameMutex);
        names = mFindNames;
    }
    for (const QString& name : qAsConst(names)) {
        RemoveFinder(name);
    }
}

QList<sUnit> cMultiUnitFinder::GetUnits() const
{
    cMutexLocker lock(mUnitMutex);
    return mUnits;
}

QList<sUnit> cMultiUnitFinder::GetUnitsOfType(const QString& findName) const
{
    QList<sUnit> units;
    cMutexLocker lock(mUnitMutex);
    for (const sUnit& unit : mUnits) {
        if (unit.findName == findName) {
            units << unit;
        }
    }
    return units;
}

QHostAddress cMultiUnitFinder::GetUnitAddress(const QString& unitName, const QString& findName) const
{
    cMutexLocker lock(mUnitMutex);
    for (const sUnit& unit : mUnits) {
        if (unit.unitName == unitName && unit.findName == findName) {
            return unit.address;
        }
    }
    return {};
}

// A finder listening on every address hears IPv4 senders in their mapped
// IPv6 form; links are opened over IPv4.
QHostAddress cMultiUnitFinder::GetIPv4AddressOfUnit(const QString& unitName) const
{
    cMutexLocker lock(mUnitMutex);
    for (const sUnit& unit : mUnits) {
        bool isIPv4 = false;
        const quint32 address = unit.address.toIPv4Address(&isIPv4);
        if (unit.unitName == unitName && isIPv4) {
            return QHostAddress(address);
        }
    }
    return {};
}

std::optional<sUnit> cMultiUnitFinder::ParseAnnouncement(const QByteArray& datagram, const QHostAddress& sender) const
{
    int index = 0;
    QString tag;
    sUnit unit{sender, QString(), QString(), QString()};
    const bool complete = ReadNextString(datagram, index, tag) && tag == gUnitFinderAnnouncementTag
        && ReadNextString(datagram, index, unit.findName) && ReadNextString(datagram, index, unit.unitName)
        && ReadNextString(datagram, index, unit.extra);
    if (!complete || unit.unitName.isEmpty() || !IsFindNameRegistered(unit.findName)) {
        return std::nullopt;
    }
    return unit;
}

bool cMultiUnitFinder::IsFindNameRegistered(const QString& findName) const
{
    cMutexLocker lock(mNameMutex);
    return mFindNames.contains(findName);
}

void cMultiUnitFinder::UnitSeen(const sUnit& Unit)
{
    if (!RefreshOrAddSeen(Unit)) {
        return;
    }
    {
        cMutexLocker lock(mUnitMutex);
        mUnits << Unit;
    }
    emit UnitFound(Unit);
}

bool cMultiUnitFinder::RefreshOrAddSeen(const sUnit& unit)
{
    cMutexLocker lock(mNameMutex);
    const auto found = std::find_if(mSeen.begin(), mSeen.end(),
                                    [&unit](const sSeenEntry& entry) { return entry.unit.IsSameUnit(unit); });
    if (found != mSeen.end()) {
        found->timeToLive = UNIT_FINDER_TIME_TO_LIVE;
        return false;
    }
    if (int(mSeen.size()) >= UNIT_FINDER_MAX_SEEN) {
        return false;
    }
    mSeen.push_back({unit, UNIT_FINDER_TIME_TO_LIVE});
    return true;
}

void cMultiUnitFinder::DiscoveryPortUDPRead()
{
    while (mDiscoverySocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mDiscoverySocket->receiveDatagram();
        if (!datagram.isValid()) {
            break;
        }
        if (const std::optional<sUnit> unit = ParseAnnouncement(datagram.data(), datagram.senderAddress())) {
            UnitSeen(*unit);
        }
    }
}

// The finders are asked from a copy of the list: a slot reacting to a reply
// may add or remove finders meanwhile.
void cMultiUnitFinder::TimerFired()
{
    if (mDiscoverySocket->state() != QAbstractSocket::BoundState) {
        qDebug().noquote() << QStringLiteral("cMultiUnitFinder - TimerFired, not bound. attempting to bind socket... ")
                                  + mDiscoverySocket->errorString();
        BindDiscoverySocket();
    }
    QList<QPointer<cUnitFinder>> finders;
    {
        cMutexLocker lock(mUnitMutex);
        for (cUnitFinder* finder : mFinders) {
            finders << finder;
        }
    }
    for (const QPointer<cUnitFinder>& finder : qAsConst(finders)) {
        if (finder) {
            finder->SendFindRequest();
        }
    }
    const std::vector<sUnit> expired = AgeSeenEntries();
    RemoveUnits(expired);
    ReportLost(expired);
}

std::vector<sUnit> cMultiUnitFinder::AgeSeenEntries()
{
    std::vector<sUnit> expired;
    cMutexLocker lock(mNameMutex);
    for (auto it = mSeen.begin(); it != mSeen.end();) {
        if (--it->timeToLive <= 0) {
            expired.push_back(it->unit);
            it = mSeen.erase(it);
        } else {
            ++it;
        }
    }
    return expired;
}

void cMultiUnitFinder::RemoveUnits(const std::vector<sUnit>& units)
{
    cMutexLocker lock(mUnitMutex);
    for (const sUnit& gone : units) {
        const auto found =
            std::find_if(mUnits.begin(), mUnits.end(), [&gone](const sUnit& unit) { return unit.IsSameUnit(gone); });
        if (found != mUnits.end()) {
            mUnits.erase(found);
        }
    }
}

void cMultiUnitFinder::ReportLost(const std::vector<sUnit>& units)
{
    for (const sUnit& unit : units) {
        emit UnitLost(unit);
    }
}

void cMultiUnitFinder::InstallInstance(std::unique_ptr<cMultiUnitFinder> finder)
{
    SwapInstance(std::move(finder));
}

// Cleared under the lock, deleted outside it: a link thread resolving a name
// finishes first, and none starts on the finder once it is cleared.
void cMultiUnitFinder::DeleteInstance()
{
    SwapInstance(nullptr);
}

std::optional<QHostAddress> cMultiUnitFinder::ResolveUnitName(const QString& unitName)
{
    cMutexLocker lock(InstanceMutex());
    if (gMultiUnitFinder == nullptr) {
        return std::nullopt;
    }
    const QHostAddress address = gMultiUnitFinder->GetIPv4AddressOfUnit(unitName);
    return address.isNull() ? std::nullopt : std::optional<QHostAddress>(address);
}
