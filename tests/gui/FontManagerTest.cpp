/*
 * Tests the font table singleton. Init builds it at a scale, Instance and TryInstance reach it,
 * and cleanup deletes it after each test so the next Init starts from nothing. Base fonts are
 * checked at several positions. Scaled fonts are checked for truncation and a 4 point floor,
 * records for metrics filled only on request, text styles for their shared font and colours, and
 * bad positions for logging.
 */
#include "gui/FontManagerTest.h"

#include "gui/fonts/FontManager.h"
#include "support/LogCapture.h"

#include <QFontMetrics>
#include <QTest>

void cFontManagerTest::cleanup()
{
    // Init keeps a table that already exists, so without this a later test's scale would be
    // ignored.
    cFontManager::DeleteInstance();
}

void cFontManagerTest::baseFonts_areArialAtTheirPositions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("weight");

    QTest::newRow("first, 6 pt") << 0 << 6 << int(QFont::Normal);
    // 63, 75 and 87 are QFont's DemiBold, Bold and Black on Qt's 0 to 99 weight scale.
    QTest::newRow("8 pt DemiBold") << 6 << 8 << 63;
    QTest::newRow("second 8 pt bold") << 7 << 8 << 75;
    QTest::newRow("10 pt Black") << 13 << 10 << 87;
    QTest::newRow("12 pt, the text styles' font") << 15 << 12 << int(QFont::Normal);
    QTest::newRow("24 pt bold") << 27 << 24 << 75;
    QTest::newRow("last, 24 pt") << 28 << 24 << int(QFont::Normal);
}

void cFontManagerTest::baseFonts_areArialAtTheirPositions()
{
    QFETCH(int, index);
    QFETCH(int, points);
    QFETCH(int, weight);
    cFontManager::Init(1.0f);
    const QFont& font = cFontManager::Instance()->BaseFont(index);
    // The family asked for, whatever font the system substitutes.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.italic(), false);
}

void cFontManagerTest::scaledFonts_truncateAndStopAtFourPoints_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("points");

    QTest::newRow("scale 1 keeps 6 pt") << 1.0f << 0 << 6;
    QTest::newRow("scale 1 keeps 24 pt") << 1.0f << 28 << 24;
    // Sizes are truncated first and then raised to the 4 point floor, so 3 becomes 4.
    QTest::newRow("half of 6 pt is 3, raised to 4") << 0.5f << 0 << 4;
    QTest::newRow("half of 10 pt is 5") << 0.5f << 10 << 5;
    QTest::newRow("half of 24 pt is 12") << 0.5f << 28 << 12;
    QTest::newRow("1.25 x 7 pt truncates 8.75") << 1.25f << 2 << 8;
}

void cFontManagerTest::scaledFonts_truncateAndStopAtFourPoints()
{
    QFETCH(float, scale);
    QFETCH(int, index);
    QFETCH(int, points);
    cFontManager::Init(scale);
    const cFontManager& table = *cFontManager::Instance();
    QCOMPARE(table.ScaledFont(index).mFont.pointSize(), points);
    // Scaling changes only the size: weight and family come from the base font at the same
    // position.
    QCOMPARE(table.ScaledFont(index).mFont.weight(), table.BaseFont(index).weight());
    QCOMPARE(table.ScaledFont(index).mFont.family(), QStringLiteral("Arial"));
}

void cFontManagerTest::scaledFonts_haveNoMetricsUntilACopyAsks()
{
    cFontManager::Init(1.0f);
    const sScaledFont& record = cFontManager::Instance()->ScaledFont(7);
    // The table's record starts with metrics unset and a height of 0.
    QVERIFY(!record.mMetricsValid);
    QCOMPARE(record.mHeight, 0);

    // WithMetrics fills a copy; the record in the table stays unset, as the last check shows.
    const sScaledFont copy = record.WithMetrics();
    const QFontMetrics metrics(record.mFont);
    QVERIFY(copy.mMetricsValid);
    QCOMPARE(copy.mAscent, metrics.ascent());
    QCOMPARE(copy.mDescent, metrics.descent());
    // Height is ascent plus descent plus one pixel.
    QCOMPARE(copy.mHeight, metrics.ascent() + metrics.descent() + 1);
    QVERIFY(!record.mMetricsValid);
}

void cFontManagerTest::textStyles_areScaledFont15InThreeColours()
{
    cFontManager::Init(1.0f);
    const cFontManager& table = *cFontManager::Instance();
    const QColor colours[] = {QColor(255, 255, 255), QColor(0x82, 0x82, 0x82), QColor(0, 0, 0)};
    for (int style = 0; style < cFontManager::kTextStyleCount; ++style) {
        // Every style points at the one scaled font 15 object, compared by address, so styles
        // change size with the table.
        QCOMPARE(table.TextStyle(style).mFont, &table.ScaledFont(15));
        // White, grey 0x82 and black, in style order.
        QCOMPARE(*table.TextStyle(style).mColour, colours[style]);
    }
}

void cFontManagerTest::init_secondCallKeepsTheFirstTable()
{
    cFontManager::Init(1.0f);
    const cFontManager* first = cFontManager::Instance();
    // The second call is ignored: position 28 stays 24 pt, not the 12 that a scale of 0.5 gives.
    cFontManager::Init(0.5f);
    QCOMPARE(cFontManager::Instance(), first);
    QCOMPARE(first->ScaledFont(28).mFont.pointSize(), 24);
}

void cFontManagerTest::deleteInstance_withoutTable_doesNothing()
{
    // cleanup has already deleted the table, so this call finds none and must do nothing.
    cFontManager::DeleteInstance();
    QCOMPARE(cFontManager::TryInstance(), nullptr);
    cFontManager::Init(1.0f);
    QVERIFY(cFontManager::TryInstance() != nullptr);
    cFontManager::DeleteInstance();
    QCOMPARE(cFontManager::TryInstance(), nullptr);
}

void cFontManagerTest::wrongPosition_isLoggedAndGivesTheFirst()
{
    cFontManager::Init(1.0f);
    const cFontManager& table = *cFontManager::Instance();
    cLogCapture log;
    // Position 29 is one past the last, 28, and -1 is before the first; both give position 0 and
    // log once each.
    QCOMPARE(&table.ScaledFont(29), &table.ScaledFont(0));
    QCOMPARE(&table.TextStyle(-1), &table.TextStyle(0));
    QCOMPARE(log.Count(QStringLiteral("has no entry")), 2);
}
