/*
 * Checks, row by row, the request bytes that cUnitFinder builds from a find name; the local
 * address entries are emptied so that only the name decides the result.
 */
#include "network/UnitFinderTest.h"

#include "network/DiscoveryTestSupport.h"
#include "network/discovery/UnitFinder.h"

#include <QTest>

void cUnitFinderTest::request_formFollowsFindName_data()
{
    QTest::addColumn<QString>("findName");
    QTest::addColumn<QByteArray>("request");
    // Only the exact names DZ200Find and DZ840Find give the bare name; the same name in another
    // case, a longer name and NarloFind all get a zero byte, V2 and another zero byte appended.
    QTest::newRow("earlier family") << QStringLiteral("DZ200Find") << QByteArray("DZ200Find");
    QTest::newRow("last earlier family") << QStringLiteral("DZ840Find") << QByteArray("DZ840Find");
    QTest::newRow("earlier family in other case") << QStringLiteral("dz200find") << QByteArray("dz200find\0V2\0", 13);
    QTest::newRow("earlier family with suffix") << QStringLiteral("DZ200Finder") << QByteArray("DZ200Finder\0V2\0", 15);
    QTest::newRow("current family") << QStringLiteral("NarloFind") << QByteArray("NarloFind\0V2\0", 13);
}

void cUnitFinderTest::request_formFollowsFindName()
{
    QFETCH(QString, findName);
    QFETCH(QByteArray, request);
    sDiscoverySettings settings = LoopbackDiscovery();
    settings.localAddressEntries = [] { return QList<QNetworkAddressEntry>(); };

    const cUnitFinder finder(findName, nullptr, settings);

    QCOMPARE(finder.GetRequest(), request);
}
