/*
 * Checks the bytes a cFindMe builds, without using sockets. An announcement is a tag followed by
 * the find name, the unit name and the extra, each ended by a NUL. A reply is the unit name
 * followed by one NUL. Names are encoded one byte per character in Latin-1, and SetUnitName
 * rebuilds both datagrams.
 */
#include "network/FindMeTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/discovery/FindMe.h"

#include <QTest>

void cFindMeTest::announcement_isTagAndNamesEachTerminated_data()
{
    QTest::addColumn<QString>("findName");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("names and extra") << QStringLiteral("NarloFind") << QStringLiteral("Loader 1") << QStringLiteral("V1.00")
                                     << QByteArray("ZV_UFV2\0NarloFind\0Loader 1\0V1.00\0", 33);
    // An empty extra still gets its own NUL, so the datagram ends with two NULs: 8 + 10 + 5 + 1 =
    // 24 bytes.
    QTest::newRow("empty extra") << QStringLiteral("NarloFind") << QStringLiteral("Rack") << QString()
                                 << QByteArray("ZV_UFV2\0NarloFind\0Rack\0\0", 24);
    // Each accented character is a single byte rather than a UTF-8 pair: 8 + 10 + 10 + 2 = 30
    // bytes.
    QTest::newRow("Latin-1 unit name") << QStringLiteral("NarloFind") << QStringLiteral("Salle \u00e9t\u00e9")
                                       << QStringLiteral("\u00b5")
                                       << QByteArray("ZV_UFV2\0NarloFind\0Salle \xe9t\xe9\0\xb5\0", 30);
}

void cFindMeTest::announcement_isTagAndNamesEachTerminated()
{
    QFETCH(QString, findName);
    QFETCH(QString, unitName);
    QFETCH(QString, extra);
    QFETCH(QByteArray, bytes);

    const cFindMe findMe(findName, unitName, extra, nullptr, false, LoopbackDiscovery());

    QCOMPARE(findMe.GetAnnouncement(), bytes);
}

void cFindMeTest::reply_isUnitNameInLatin1AndNul_data()
{
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QStringLiteral("Loader 1") << QByteArray("Loader 1\0", 9);
    // "Salle é" is seven characters, so with its NUL the reply is 8 bytes.
    QTest::newRow("Latin-1") << QStringLiteral("Salle \u00e9") << QByteArray("Salle \xe9\0", 8);
}

void cFindMeTest::reply_isUnitNameInLatin1AndNul()
{
    QFETCH(QString, unitName);
    QFETCH(QByteArray, bytes);

    const cFindMe findMe(QStringLiteral("NarloFind"), unitName, QString(), nullptr, false, LoopbackDiscovery());

    QCOMPARE(findMe.GetReply(), bytes);
}

void cFindMeTest::setUnitName_rebuildsReplyAndAnnouncement()
{
    cFindMe findMe(QStringLiteral("NarloFind"), QStringLiteral("Old"), QStringLiteral("x"), nullptr, false,
                   LoopbackDiscovery());

    findMe.SetUnitName(QStringLiteral("New"));

    QCOMPARE(findMe.GetReply(), QByteArray("New\0", 4));
    // Only the unit name changes; the find name and the extra "x" are kept, giving 8 + 10 + 4 + 2
    // = 24 bytes.
    QCOMPARE(findMe.GetAnnouncement(), QByteArray("ZV_UFV2\0NarloFind\0New\0x\0", 24));
}
