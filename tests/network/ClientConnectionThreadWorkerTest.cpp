/*
 * Tests the connection worker's static host resolution and an attempt to a host that does not
 * resolve. The resolution tests are data-driven: each row pairs a host with the address expected,
 * and an empty expected address means no result. The second resolution test installs a
 * process-wide unit finder, seeded by hand with sightings, and checks how names are looked up
 * through it. The cleanup deletes that installed finder after every row, so later rows and
 * functions start with none installed.
 */
#include "network/ClientConnectionThreadWorkerTest.h"

#include "network/ClientConnectionThreadController.h"
#include "network/ClientConnectionThreadWorker.h"
#include "network/discovery/MultiUnitFinder.h"

#include <QTest>

void cClientConnectionThreadWorkerTest::cleanup()
{
    // QtTest calls cleanup after every data row as well as after every function. Deleting the
    // instance here means the dotted-IPv4 rows and the attempt test see no unit names.
    cMultiUnitFinder::DeleteInstance();
}

void cClientConnectionThreadWorkerTest::resolveHost_acceptsOnlyDottedIPv4_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");
    QTest::newRow("dotted address") << QStringLiteral("192.168.1.20") << QStringLiteral("192.168.1.20");
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << QStringLiteral("127.0.0.1");
    QTest::newRow("two dots") << QStringLiteral("10.0.1") << QString();
    QTest::newRow("four dots") << QStringLiteral("10.0.0.1.") << QString();
    QTest::newRow("first number 300") << QStringLiteral("300.0.0.1") << QString();
    QTest::newRow("name") << QStringLiteral("localhost") << QString();
    QTest::newRow("name with three dots") << QStringLiteral("a.b.c.d") << QString();
    QTest::newRow("mapped ipv6") << QStringLiteral("::ffff:10.0.0.1") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void cClientConnectionThreadWorkerTest::resolveHost_acceptsOnlyDottedIPv4()
{
    QFETCH(QString, host);
    QFETCH(QString, address);

    const std::optional<QHostAddress> resolved = cClientConnectionThreadWorker::ResolveHost(host.toStdString());

    // A single comparison covers both kinds of row: a result must exist exactly when an address is
    // expected. Its text is compared only when there is a result.
    QCOMPARE(resolved.has_value(), !address.isEmpty());
    if (resolved) {
        QCOMPARE(resolved->toString(), address);
    }
}

void cClientConnectionThreadWorkerTest::resolveHost_namesGoThroughTheInstalledUnitFinder_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");
    QTest::newRow("unit name") << QStringLiteral("Stage Left") << QStringLiteral("192.168.5.7");
    QTest::newRow("unit heard in mapped form") << QStringLiteral("Booth") << QStringLiteral("192.168.5.8");
    QTest::newRow("unit name with three dots") << QStringLiteral("a.b.c.d") << QStringLiteral("192.168.5.9");
    QTest::newRow("dotted address named like a unit") << QStringLiteral("10.0.0.1") << QStringLiteral("10.0.0.1");
    QTest::newRow("unit name in other case") << QStringLiteral("stage left") << QString();
    QTest::newRow("unknown unit") << QStringLiteral("Nobody") << QString();
}

// Names are looked up only among the units the finder has seen.
void cClientConnectionThreadWorkerTest::resolveHost_namesGoThroughTheInstalledUnitFinder()
{
    QFETCH(QString, host);
    QFETCH(QString, address);
    // A loopback listener on port 0 takes any free port, so parallel runs never meet. With tickMs
    // 0 there are no timers, and nothing is sent unless the finder is ticked.
    sDiscoverySettings quiet;
    quiet.listenAddress = QHostAddress(QHostAddress::LocalHost);
    quiet.announcePort = 0;
    quiet.tickMs = 0;
    auto finder = std::make_unique<cMultiUnitFinder>(nullptr, quiet);
    const QString find = QStringLiteral("NarloFind");
    // Once the find name is registered, UnitSeen records units directly, without any datagram. The
    // fields are the address, the unit name, the find name and the extra.
    finder->AddFinder(find, false);
    finder->UnitSeen({QHostAddress(QStringLiteral("192.168.5.7")), QStringLiteral("Stage Left"), find, QString()});
    finder->UnitSeen({QHostAddress(QStringLiteral("::ffff:192.168.5.8")), QStringLiteral("Booth"), find, QString()});
    finder->UnitSeen({QHostAddress(QStringLiteral("192.168.5.9")), QStringLiteral("a.b.c.d"), find, QString()});
    finder->UnitSeen({QHostAddress(QStringLiteral("192.168.5.10")), QStringLiteral("10.0.0.1"), find, QString()});
    // Ownership passes to the process-wide instance, which the static ResolveHost consults for
    // names. Cleanup deletes it.
    cMultiUnitFinder::InstallInstance(std::move(finder));

    const std::optional<QHostAddress> resolved = cClientConnectionThreadWorker::ResolveHost(host.toStdString());

    QCOMPARE(resolved.has_value(), !address.isEmpty());
    if (resolved) {
        QCOMPARE(resolved->toString(), address);
    }
}

void cClientConnectionThreadWorkerTest::attempt_toUnresolvedHost_endsAtOnce()
{
    // No finder is installed at this point and "unit-name" is not dotted IPv4, so the host cannot
    // resolve.
    cClientConnectionThreadController controller(3, "unit-name", 1);

    controller.Start();
    controller.WaitForConnectionAttempt();

    // Because the attempt ended before any socket was opened, it is expected to report not
    // resolved, not connected and no socket error.
    QVERIFY(!controller.IsConnected());
    QVERIFY(!controller.IsResolved());
    QCOMPARE(controller.GetErrorCode(), cClientConnectionThreadWorker::NO_SOCKET_ERROR);
}
