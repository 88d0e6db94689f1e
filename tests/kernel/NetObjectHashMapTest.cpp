/*
 * Tests the hash map from object names to net objects. The tests cover its string hash over signed
 * characters, refusal of a duplicate name, removal of a single name, and the table growing from
 * 800 buckets once its threshold of 600 entries is passed, with every entry kept.
 */
#include "kernel/NetObjectHashMapTest.h"

#include "kernel/NetObjectHashMap.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Each n gives a distinct address, 16 bytes apart from the next.
cNetObject* Fake(std::size_t n)
{
    // The map never dereferences its objects; distinct addresses suffice.
    return reinterpret_cast<cNetObject*>(std::uintptr_t(0x1000 + 16 * n));
}

} // namespace

void cNetObjectHashMapTest::hash_usesSignedCharacters_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("hash");
    QTest::newRow("empty") << QByteArray("") << quint32(0);
    QTest::newRow("one letter") << QByteArray("a") << quint32(97);
    // The hash is h * 31 + c over the characters: 97 * 31 + 98 = 3105.
    QTest::newRow("two letters") << QByteArray("ab") << quint32(97 * 31 + 98);
    // 0xE9 read as a signed char is -23, and -23 as an unsigned 32-bit value is 0xFFFFFFE9.
    QTest::newRow("high byte counts negative") << QByteArray("\xE9") << quint32(0xFFFFFFE9u);
}

void cNetObjectHashMapTest::hash_usesSignedCharacters()
{
    QFETCH(QByteArray, name);
    QFETCH(quint32, hash);
    QCOMPARE(cNetObjectHashMap::Hash(name.constData()), hash);
}

void cNetObjectHashMapTest::insert_duplicateNameRefused()
{
    cNetObjectHashMap map;
    // Two separate strings with equal text, so the map must compare names by content and not by
    // pointer.
    const std::string first = "Gain";
    const std::string second = "Gain";
    QVERIFY(map.Insert(first.c_str(), Fake(1)));
    QVERIFY(!map.Insert(second.c_str(), Fake(2)));
    QCOMPARE(map.Find("Gain"), Fake(1));
    QCOMPARE(map.GetEntryCount(), ULONG(1));
}

void cNetObjectHashMapTest::remove_forgetsOnlyThatName()
{
    cNetObjectHashMap map;
    QVERIFY(map.Insert("Left", Fake(1)));
    QVERIFY(map.Insert("Right", Fake(2)));
    QVERIFY(map.Remove("Left"));
    QVERIFY(!map.Remove("Left"));
    QVERIFY(map.Find("Left") == nullptr);
    QCOMPARE(map.Find("Right"), Fake(2));
    QCOMPARE(map.GetEntryCount(), ULONG(1));
}

void cNetObjectHashMapTest::insert_601stNameGrowsTo1601BucketsKeepingAll()
{
    cNetObjectHashMap map;
    std::vector<std::string> names;
    for (int i = 0; i < 601; ++i) {
        names.push_back("Object " + std::to_string(i));
    }
    for (std::size_t i = 0; i < 600; ++i) {
        QVERIFY(map.Insert(names[i].c_str(), Fake(i)));
    }
    // 600 entries fit in 800 buckets at a threshold of 600. The 601st exceeds the threshold and
    // grows the table to 1601 buckets (twice 800 plus one), with a threshold of 1200.
    QCOMPARE(map.GetBucketCount(), ULONG(800));
    QCOMPARE(map.GetThreshold(), ULONG(600));
    QVERIFY(map.Insert(names[600].c_str(), Fake(600)));
    QCOMPARE(map.GetBucketCount(), ULONG(1601));
    QCOMPARE(map.GetThreshold(), ULONG(1200));
    // Every name, old and new, must still be found after the entries are spread over the larger
    // table.
    for (std::size_t i = 0; i < names.size(); ++i) {
        QCOMPARE(map.Find(names[i].c_str()), Fake(i));
    }
}
