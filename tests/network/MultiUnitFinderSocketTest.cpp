/*
 * Feeds a cMultiUnitFinder with real announcements and replies sent over loopback sockets by
 * cFindMe units. A spy on UnitFound records each report, and Reported turns them into comparable
 * text. Each test waits with WaitUntil for the first report and then checks the whole list. That
 * shows the finder drops announcements of unregistered names and reports a re-announced unit only
 * once. It also shows the finder learns a unit from its reply to a request, and keeps retrying to
 * bind its discovery port on each tick until the port is free.
 */
#include "network/MultiUnitFinderSocketTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/ManagerEvents.h"
#include "network/discovery/FindMe.h"
#include "network/discovery/MultiUnitFinder.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

QStringList Reported(const QSignalSpy& spy)
{
    // Each entry is the first signal argument of one emission, described in emission order.
    QStringList texts;
    for (const QList<QVariant>& arguments : spy) {
        texts << Describe(arguments.at(0).value<sUnit>());
    }
    return texts;
}

} // namespace

// The unit of an unregistered find name announces first: had it been listed,
// it would have been reported ahead of the other.
void cMultiUnitFinderSocketTest::announcements_listTheUnitsOfRegisteredNames()
{
    cMultiUnitFinder finder(nullptr, LoopbackDiscovery());
    QVERIFY(finder.GetDiscoveryPort() != 0);
    finder.AddFinder(QStringLiteral("NarloFind"), false);
    QSignalSpy found(&finder, &cMultiUnitFinder::UnitFound);
    QVERIFY(found.isValid());
    // The announcers send to the finder's discovery port, which it bound on a free port when it
    // was constructed.
    const sDiscoverySettings announce = LoopbackDiscovery(finder.GetDiscoveryPort());
    cFindMe stranger(QStringLiteral("OtherFind"), QStringLiteral("Elsewhere"), QString(), nullptr, false, announce);
    cFindMe unit(QStringLiteral("NarloFind"), QStringLiteral("Loader 1"), QStringLiteral("V1.00"), nullptr, false, announce);

    stranger.TimerFired();
    unit.TimerFired();
    // The unit announces twice but is expected to be reported once, since a re-sighting is not a
    // new unit.
    unit.TimerFired();

    QVERIFY(WaitUntil([&found] { return found.count() >= 1; }));
    // Reading the port by hand takes in any datagram still pending, so the comparison also covers
    // the unit's second announcement.
    finder.DiscoveryPortUDPRead();
    QCOMPARE(Reported(found), QStringList{QStringLiteral("127.0.0.1 Loader 1 NarloFind V1.00")});
}

void cMultiUnitFinderSocketTest::unitFinder_findsAListeningUnit()
{
    cFindMe unit(QStringLiteral("DZ200Find"), QStringLiteral("Rack 3"), QStringLiteral("unused"), nullptr, true,
                 LoopbackDiscovery());
    QVERIFY(unit.GetListenPort() != 0);
    // The finder's request port is set to the unit's listen port, so the finder's tick reaches
    // this unit.
    cMultiUnitFinder finder(nullptr, LoopbackDiscovery(0, unit.GetListenPort()));
    finder.AddFinder(QStringLiteral("DZ200Find"), true);
    QSignalSpy found(&finder, &cMultiUnitFinder::UnitFound);
    QVERIFY(found.isValid());

    finder.TimerFired();

    QVERIFY(WaitUntil([&found] { return found.count() >= 1; }));
    // The reply carries only the unit name, so the unit is listed with an empty extra even though
    // the unit was given "unused".
    QCOMPARE(Reported(found), QStringList{QStringLiteral("127.0.0.1 Rack 3 DZ200Find ")});
    QCOMPARE(finder.GetUnitAddress(QStringLiteral("Rack 3"), QStringLiteral("DZ200Find")), QHostAddress(QHostAddress::LocalHost));
}

void cMultiUnitFinderSocketTest::timerFired_bindsTheListenerOnceThePortIsFree()
{
    QUdpSocket holder;
    // DontShareAddress keeps the port held, so the finder cannot bind it, and a discovery port of
    // 0 shows it is unbound.
    QVERIFY(holder.bind(QHostAddress(QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress));
    const quint16 port = holder.localPort();
    cMultiUnitFinder finder(nullptr, LoopbackDiscovery(port));
    finder.AddFinder(QStringLiteral("NarloFind"), false);
    QCOMPARE(finder.GetDiscoveryPort(), quint16(0));
    const QRegularExpression notBound(QStringLiteral("^cMultiUnitFinder - TimerFired, not bound\\. attempting to bind socket\\.\\.\\. .+"));

    // Each tick while unbound logs this debug line and tries to bind again. Declaring the message
    // both hides it and fails the test if it is not logged.
    QTest::ignoreMessage(QtDebugMsg, notBound);
    finder.TimerFired();
    QCOMPARE(finder.GetDiscoveryPort(), quint16(0));
    holder.close();
    QTest::ignoreMessage(QtDebugMsg, notBound);
    finder.TimerFired();
    // Once the holder releases the port, the next tick binds exactly the configured port.
    QCOMPARE(finder.GetDiscoveryPort(), port);

    QSignalSpy found(&finder, &cMultiUnitFinder::UnitFound);
    QVERIFY(found.isValid());
    cFindMe unit(QStringLiteral("NarloFind"), QStringLiteral("Loader 1"), QString(), nullptr, false, LoopbackDiscovery(port));
    // A real announcement to that port is received, showing the listener bound on the retry
    // actually works.
    unit.TimerFired();
    QVERIFY(WaitUntil([&found] { return found.count() >= 1; }));
}
