/*
 * Tests the cache that maps an object path to a connection and handle. A zero-sized cache stores
 * nothing, a full cache overwrites its oldest entry, entries can be cleared for one connection or
 * for all, and over-long paths are not stored.
 */
#include "kernel/NameCacheTest.h"

#include "kernel/NameCache.h"

#include <QTest>

#include <string>

void cNameCacheTest::find_emptyOrZeroSizedCacheFindsNothing()
{
    UWORD connection = 0;
    ZV_NET_DATA_SCALE handle = 0;
    cNameCache none(0);
    none.Add("Gain", 0, 5);
    QVERIFY(!none.Find("Gain", &connection, &handle));
    cNameCache empty(3);
    QVERIFY(!empty.Find("", &connection, &handle));
}

void cNameCacheTest::add_overwritesOldestWhenFull()
{
    cNameCache cache(2);
    cache.Add("A", 0, 1);
    cache.Add("B", 3, 2);
    // With room for 2, adding C overwrites A, the oldest entry, while B keeps its connection 3 and
    // handle 2.
    cache.Add("C", 0, 3);
    UWORD connection = 0;
    ZV_NET_DATA_SCALE handle = 0;
    QVERIFY(!cache.Find("A", &connection, &handle));
    QVERIFY(cache.Find("B", &connection, &handle));
    QCOMPARE(connection, UWORD(3));
    QCOMPARE(handle, ZV_NET_DATA_SCALE(2));
    QVERIFY(cache.Find("C", &connection, &handle));
    QCOMPARE(handle, ZV_NET_DATA_SCALE(3));
}

void cNameCacheTest::clear_forgetsOneConnectionOrAll()
{
    cNameCache cache(4);
    cache.Add("host/A", 4, 1);
    cache.Add("B", 0, 2);
    UWORD connection = 0;
    ZV_NET_DATA_SCALE handle = 0;
    cache.Clear(4);
    QVERIFY(!cache.Find("host/A", &connection, &handle));
    QVERIFY(cache.Find("B", &connection, &handle));
    // INVALID_CONNECTION_ID clears every entry, whatever its connection.
    cache.Clear(INVALID_CONNECTION_ID);
    QVERIFY(!cache.Find("B", &connection, &handle));
}

void cNameCacheTest::add_pathTooLongIsNotCached()
{
    cNameCache cache(2);
    // A 128-character path is refused. Its 127-character prefix is not found either, so the path
    // is not stored in a shortened form.
    const std::string path(128, 'p');
    cache.Add(path.c_str(), 0, 1);
    UWORD connection = 0;
    ZV_NET_DATA_SCALE handle = 0;
    QVERIFY(!cache.Find(path.c_str(), &connection, &handle));
    QVERIFY(!cache.Find(path.substr(0, 127).c_str(), &connection, &handle));
}
