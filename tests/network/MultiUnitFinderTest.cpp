/*
 * Tests cMultiUnitFinder's in-memory unit list without sockets. Sightings are fed either through
 * UnitSeen or by parsing announcement bytes. The list is aged by calling TimerFired, and the
 * finder's signals are checked as text. A fresh finder is built for each test with kFind
 * registered, and Quiet settings keep its ticks from sending anything. The tests cover
 * announcement parsing, expiry after five silent ticks, a capacity of 256 units, removing find
 * names, lookups, callbacks into the finder from its own signals, and the process-wide instance
 * used to resolve unit names. Cleanup destroys both the test's finder and any installed instance.
 */
#include "network/MultiUnitFinderTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/discovery/FindMe.h"
#include "network/discovery/MultiUnitFinder.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kFind = QStringLiteral("NarloFind");

QStringList Described(const QList<sUnit>& units)
{
    QStringList texts;
    for (const sUnit& unit : units) {
        // Described formats a list of units; Reported below formats the units carried by signal
        // emissions.
        texts << Describe(unit);
    }
    return texts;
}

QStringList Reported(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy) {
        texts << Describe(arguments.at(0).value<sUnit>());
    }
    return texts;
}

void Tick(cMultiUnitFinder& finder, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        finder.TimerFired();
    }
}

// Unit number index at an address of its own.
sUnit NumberedUnit(int index)
{
    // The quint32 constructor gives each index its own IPv4 address, so every index is a separate
    // unit with its own name.
    return sUnit{QHostAddress(quint32(0x0A000000 + index)), QStringLiteral("Unit %1").arg(index), kFind, QString()};
}

// No local addresses: the unit finders made here send nothing when ticked.
sDiscoverySettings Quiet()
{
    // With an empty list of address entries, ticks only age the unit list and send nothing.
    sDiscoverySettings settings = LoopbackDiscovery();
    settings.localAddressEntries = [] { return QList<QNetworkAddressEntry>(); };
    return settings;
}

} // namespace

// Defined here, where cMultiUnitFinder is a complete type, as the destructor of the
// std::unique_ptr member requires.
cMultiUnitFinderTest::cMultiUnitFinderTest() = default;
cMultiUnitFinderTest::~cMultiUnitFinderTest() = default;

void cMultiUnitFinderTest::init()
{
    // Runs before every test function and data row, so each starts with an empty list and only
    // kFind registered.
    mFinder = std::make_unique<cMultiUnitFinder>(nullptr, Quiet());
    mFinder->AddFinder(kFind, false);
}

void cMultiUnitFinderTest::cleanup()
{
    // Our own finder is reset first; after the install test has moved it into the instance it is
    // already empty.
    mFinder.reset();
    cMultiUnitFinder::DeleteInstance();
}

void cMultiUnitFinderTest::parseAnnouncement_acceptsOnlyWholeAnnouncementsOfRegisteredNames_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("unit"); // empty: dropped
    const QString loader = QStringLiteral("192.168.1.9 Loader 1 NarloFind V1.00");
    // Accepted rows: a whole announcement, an empty extra, bytes after the extra's NUL (ignored),
    // and a Latin-1 name. Rejected rows: a tag or find name that differs, even only in case, a
    // missing field or final NUL, an empty unit name, and an empty datagram.
    QTest::newRow("whole") << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0V1.00\0", 33) << loader;
    QTest::newRow("empty extra") << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0\0", 28)
                                 << QStringLiteral("192.168.1.9 Loader 1 NarloFind ");
    QTest::newRow("bytes after the extra") << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0V1.00\0more", 37) << loader;
    QTest::newRow("Latin-1 unit name") << QByteArray("ZV_UFV2\0NarloFind\0Salle \xe9\0\0", 27)
                                       << QStringLiteral("192.168.1.9 Salle \u00e9 NarloFind ");
    QTest::newRow("wrong tag") << QByteArray("ZV_UFV1\0NarloFind\0Loader 1\0V1.00\0", 33) << QString();
    QTest::newRow("tag in other case") << QByteArray("zv_ufv2\0NarloFind\0Loader 1\0V1.00\0", 33) << QString();
    QTest::newRow("unknown find name") << QByteArray("ZV_UFV2\0OtherFind\0Loader 1\0V1.00\0", 33) << QString();
    QTest::newRow("find name in other case") << QByteArray("ZV_UFV2\0narlofind\0Loader 1\0V1.00\0", 33) << QString();
    QTest::newRow("no extra") << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0", 27) << QString();
    QTest::newRow("no unit name") << QByteArray("ZV_UFV2\0NarloFind\0", 18) << QString();
    QTest::newRow("tag only") << QByteArray("ZV_UFV2\0", 8) << QString();
    QTest::newRow("no final NUL") << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0V1.00", 32) << QString();
    QTest::newRow("empty unit name") << QByteArray("ZV_UFV2\0NarloFind\0\0V1.00\0", 25) << QString();
    QTest::newRow("empty datagram") << QByteArray() << QString();
}

void cMultiUnitFinderTest::parseAnnouncement_acceptsOnlyWholeAnnouncementsOfRegisteredNames()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, unit);

    const std::optional<sUnit> parsed = mFinder->ParseAnnouncement(datagram, QHostAddress(QStringLiteral("192.168.1.9")));

    // The address passed in becomes the unit's address, so it appears first in the described text.
    QCOMPARE(parsed ? Describe(*parsed) : QString(), unit);
}

void cMultiUnitFinderTest::announcement_writtenByFindMe_readsBackTheSameNames()
{
    const QString unitName = QStringLiteral("B\u00fchne \u00e0 Z\u00fcrich");
    const cFindMe findMe(kFind, unitName, QStringLiteral("\u00a9 2024"), nullptr, false, LoopbackDiscovery());

    // The non-ASCII characters all lie in the Latin-1 range, so writing them and parsing them back
    // must give the same text.
    const std::optional<sUnit> parsed = mFinder->ParseAnnouncement(findMe.GetAnnouncement(), QHostAddress::LocalHost);

    QVERIFY(parsed);
    QCOMPARE(parsed->unitName, unitName);
    QCOMPARE(parsed->findName, kFind);
    QCOMPARE(parsed->extra, QStringLiteral("\u00a9 2024"));
}

void cMultiUnitFinderTest::unitSeen_isFoundOnceAndLostOnTheFifthTickAfterTheLastSighting()
{
    QSignalSpy found(mFinder.get(), &cMultiUnitFinder::UnitFound);
    QSignalSpy lost(mFinder.get(), &cMultiUnitFinder::UnitLost);
    QVERIFY(found.isValid() && lost.isValid());
    const sUnit unit = MakeUnit(QStringLiteral("10.0.0.5"), QStringLiteral("Loader 1"), kFind, QStringLiteral("V1.00"));

    mFinder->UnitSeen(unit);
    // Seen, three ticks, seen again, four ticks: the unit is still listed, and it was reported
    // found only once.
    Tick(*mFinder, 3);
    mFinder->UnitSeen(unit); // the last sighting
    Tick(*mFinder, 4);

    QCOMPARE(Reported(found), QStringList{Describe(unit)});
    QCOMPARE(lost.count(), 0);
    QCOMPARE(Described(mFinder->GetUnits()), QStringList{Describe(unit)});

    // This is the fifth tick after the last sighting, and it loses the unit. Five further ticks
    // report nothing more.
    Tick(*mFinder, 1);

    QCOMPARE(Reported(lost), QStringList{Describe(unit)});
    QVERIFY(mFinder->GetUnits().isEmpty());
    Tick(*mFinder, 5);
    QCOMPARE(lost.count(), 1);
}

// Extra is not part of a unit's identity: a changed extra refreshes it.
void cMultiUnitFinderTest::unitsAtTwoAddresses_areTwoUnits()
{
    QSignalSpy found(mFinder.get(), &cMultiUnitFinder::UnitFound);
    QVERIFY(found.isValid());

    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.1"), QStringLiteral("Stage"), kFind));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.2"), QStringLiteral("Stage"), kFind));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.2"), QStringLiteral("Stage"), kFind, QStringLiteral("new extra")));

    QCOMPARE(Reported(found), (QStringList{QStringLiteral("10.0.0.1 Stage NarloFind "), QStringLiteral("10.0.0.2 Stage NarloFind ")}));
    QCOMPARE(mFinder->GetUnits().size(), 2);
}

void cMultiUnitFinderTest::seenList_holds256UnitsUntilOneExpires()
{
    QSignalSpy found(mFinder.get(), &cMultiUnitFinder::UnitFound);
    QVERIFY(found.isValid());
    // The list fills with units 0 to 255; the 257th unit is then dropped, neither reported nor
    // listed.
    for (int index = 0; index < 256; ++index) {
        mFinder->UnitSeen(NumberedUnit(index));
    }
    const sUnit late = NumberedUnit(256);

    mFinder->UnitSeen(late);

    QCOMPARE(found.count(), 256);
    QCOMPARE(mFinder->GetUnits().size(), 256);
    // Every unit but the first keeps answering; the first expires on the fifth tick.
    for (int tick = 0; tick < 5; ++tick) {
        // Each round refreshes units 1 to 255 and offers the late unit again. While the list is
        // full that offer is dropped rather than held, so the found count stays at 256.
        for (int index = 1; index < 256; ++index) {
            mFinder->UnitSeen(NumberedUnit(index));
        }
        mFinder->UnitSeen(late);
        QCOMPARE(found.count(), 256);
        mFinder->TimerFired();
    }
    // Unit 0's slot is free now, so the late unit is accepted and reported, and the list stays at
    // 256.
    mFinder->UnitSeen(late);

    QCOMPARE(found.count(), 257);
    QCOMPARE(Describe(found.last().at(0).value<sUnit>()), Describe(late));
    QCOMPARE(mFinder->GetUnits().size(), 256);
}

void cMultiUnitFinderTest::removeFinder_reportsItsUnitsLostAndForgetsTheName()
{
    const QString other = QStringLiteral("OtherFind");
    mFinder->AddFinder(other, true);
    const sUnit first = MakeUnit(QStringLiteral("10.0.0.1"), QStringLiteral("A"), kFind);
    const sUnit second = MakeUnit(QStringLiteral("10.0.0.2"), QStringLiteral("B"), kFind);
    const sUnit kept = MakeUnit(QStringLiteral("10.0.0.3"), QStringLiteral("C"), other);
    // The units are seen as first, kept, second, so the losses reported below come in that seen
    // order with kept skipped.
    for (const sUnit& unit : {first, kept, second}) {
        mFinder->UnitSeen(unit);
    }
    QSignalSpy lost(mFinder.get(), &cMultiUnitFinder::UnitLost);
    QVERIFY(lost.isValid());

    mFinder->RemoveFinder(kFind);

    // Removing a find name reports only its own units as lost and leaves the others listed.
    QCOMPARE(Reported(lost), (QStringList{Describe(first), Describe(second)}));
    QCOMPARE(Described(mFinder->GetUnits()), QStringList{Describe(kept)});
    // The removed find name is no longer registered, so its announcements are dropped.
    QVERIFY(!mFinder->ParseAnnouncement(QByteArray("ZV_UFV2\0NarloFind\0A\0\0", 21), QHostAddress::LocalHost));
    // Kept has had no sighting since it was seen, so five ticks lose it as well.
    Tick(*mFinder, 5);
    QCOMPARE(Reported(lost), (QStringList{Describe(first), Describe(second), Describe(kept)}));

    mFinder->UnitSeen(kept);
    // Kept was found again by its fresh sighting. Removing all finders reports it lost, which
    // makes four losses in all, and empties the list.
    mFinder->RemoveAllFinders();
    QCOMPARE(lost.count(), 4);
    QVERIFY(mFinder->GetUnits().isEmpty());
}

// The finder signals with no lock held: receivers on its thread may call any
// of its operations (a lock held across the signal would deadlock here).
void cMultiUnitFinderTest::slots_mayCallBackIntoTheFinder()
{
    const QString late = QStringLiteral("LateFind");
    int unitsWhenFound = -1;
    // The count taken inside the handler is 1, so the unit is already listed when UnitFound is
    // emitted. The handler registers LateFind, and the parse that follows accepts it at once.
    connect(mFinder.get(), &cMultiUnitFinder::UnitFound, this, [&](const sUnit&) {
        mFinder->AddFinder(late, true);
        unitsWhenFound = mFinder->GetUnits().size();
    });
    connect(mFinder.get(), &cMultiUnitFinder::UnitLost, this, [&](const sUnit& unit) {
        // When a unit is lost its handler removes that unit's find name. After five ticks both
        // units are gone, and LateFind announcements are dropped again.
        mFinder->RemoveFinder(unit.findName);
    });

    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.1"), QStringLiteral("A"), kFind));
    QCOMPARE(unitsWhenFound, 1);
    QVERIFY(mFinder->ParseAnnouncement(QByteArray("ZV_UFV2\0LateFind\0B\0\0", 20), QHostAddress::LocalHost));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.2"), QStringLiteral("B"), late));
    Tick(*mFinder, 5);

    QVERIFY(mFinder->GetUnits().isEmpty());
    QVERIFY(!mFinder->ParseAnnouncement(QByteArray("ZV_UFV2\0LateFind\0B\0\0", 20), QHostAddress::LocalHost));
}

void cMultiUnitFinderTest::lookups_findUnitsByName()
{
    const QString other = QStringLiteral("OtherFind");
    mFinder->AddFinder(other, false);
    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.1"), QStringLiteral("Stage"), other));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("::ffff:10.0.0.2"), QStringLiteral("Stage"), kFind));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("10.0.0.3"), QStringLiteral("Stage"), kFind));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("fe80::1"), QStringLiteral("Booth"), kFind));

    // Of the two "Stage" units under kFind, the first one seen wins, and its address comes back in
    // the mapped form it was seen in.
    QCOMPARE(mFinder->GetUnitAddress(QStringLiteral("Stage"), kFind), QHostAddress(QStringLiteral("::ffff:10.0.0.2")));
    QCOMPARE(mFinder->GetUnitAddress(QStringLiteral("Stage"), QStringLiteral("NoFind")), QHostAddress());
    QCOMPARE(mFinder->GetUnitAddress(QStringLiteral("Nobody"), kFind), QHostAddress());
    QCOMPARE(Described(mFinder->GetUnitsOfType(kFind)),
             (QStringList{QStringLiteral("::ffff:10.0.0.2 Stage NarloFind "), QStringLiteral("10.0.0.3 Stage NarloFind "),
                          QStringLiteral("fe80::1 Booth NarloFind ")}));
    // This lookup is by unit name alone, across find names; it gives the "Stage" seen first, under
    // OtherFind. "Booth" has only an IPv6 address, so it gives a null address.
    QCOMPARE(mFinder->GetIPv4AddressOfUnit(QStringLiteral("Stage")), QHostAddress(QStringLiteral("10.0.0.1")));
    QCOMPARE(mFinder->GetIPv4AddressOfUnit(QStringLiteral("Booth")), QHostAddress());
}

void cMultiUnitFinderTest::installedFinder_resolvesUnitNamesUntilDeleted()
{
    // With no instance installed, a unit name resolves to nothing.
    QVERIFY(!cMultiUnitFinder::ResolveUnitName(QStringLiteral("Stage")));
    mFinder->UnitSeen(MakeUnit(QStringLiteral("::ffff:10.0.0.2"), QStringLiteral("Stage"), kFind));
    QPointer<cMultiUnitFinder> installed = mFinder.get();

    cMultiUnitFinder::InstallInstance(std::move(mFinder));

    // Through the installed instance, the mapped address the unit was seen at resolves to its
    // plain IPv4 form.
    QCOMPARE(cMultiUnitFinder::ResolveUnitName(QStringLiteral("Stage")), QHostAddress(QStringLiteral("10.0.0.2")));
    QVERIFY(!cMultiUnitFinder::ResolveUnitName(QStringLiteral("Booth")));
    cMultiUnitFinder::DeleteInstance();
    // The guarded pointer going null shows that DeleteInstance destroyed the installed finder.
    QVERIFY(installed.isNull());
    QVERIFY(!cMultiUnitFinder::ResolveUnitName(QStringLiteral("Stage")));

    auto replaced = std::make_unique<cMultiUnitFinder>(nullptr, Quiet());
    installed = replaced.get();
    cMultiUnitFinder::InstallInstance(std::move(replaced));
    // Installing over an existing instance destroys the previous one; cleanup then deletes the
    // last one installed.
    cMultiUnitFinder::InstallInstance(std::make_unique<cMultiUnitFinder>(nullptr, Quiet()));
    QVERIFY(installed.isNull());
}
