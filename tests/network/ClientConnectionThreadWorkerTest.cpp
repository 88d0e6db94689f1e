#include "network/ClientConnectionThreadWorkerTest.h"

#include "network/ClientConnectionThreadController.h"
#include "network/ClientConnectionThreadWorker.h"

#include <QTest>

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

    QCOMPARE(resolved.has_value(), !address.isEmpty());
    if (resolved) {
        QCOMPARE(resolved->toString(), address);
    }
}

void cClientConnectionThreadWorkerTest::attempt_toUnresolvedHost_endsAtOnce()
{
    cClientConnectionThreadController controller(3, "unit-name", 1);

    controller.Start();
    controller.WaitForConnectionAttempt();

    QVERIFY(!controller.IsConnected());
    QVERIFY(!controller.IsResolved());
    QCOMPARE(controller.GetErrorCode(), cClientConnectionThreadWorker::NO_SOCKET_ERROR);
}
