/*
 * Tests the two guards in nPaintRules that painters call before drawing. RequireLevelRange reads
 * the level fields of an image identifier and refuses when they give no usable range. RequireFonts
 * returns the font table only once cFontManager has been built. Each refusal must write exactly
 * one log line that names both the calling painter and the identifier.
 */
#include "graphics/PaintRulesTest.h"

#include "graphics/painters/ImageIdentifier.h"
#include "graphics/painters/PaintRules.h"
#include "gui/fonts/FontManager.h"
#include "support/LogCapture.h"

#include <QTest>

void cPaintRulesTest::cleanup()
{
    // The font table is a process-wide singleton, so deleting it after each test keeps the
    // not-built case from seeing a table left by an earlier test.
    cFontManager::DeleteInstance();
}

void cPaintRulesTest::levelRange_empty_isLoggedAndRefused_data()
{
    QTest::addColumn<QString>("identifier");

    QTest::newRow("no level fields") << "METER_STYLE_DEFAULT";
    QTest::newRow("equal bounds") << "METER_STYLE_DEFAULT**2560**0**2560";
    QTest::newRow("bounds that are not numbers") << "METER_STYLE_DEFAULT**min**0**max";
    // 70000 cut to 16 bits keeps 70000 - 65536 = 4464, which equals the maximum of 4464, so the
    // range is empty.
    QTest::newRow("bounds equal in their low 16 bits") << "METER_STYLE_DEFAULT**70000**0**4464";
}

void cPaintRulesTest::levelRange_empty_isLoggedAndRefused()
{
    QFETCH(QString, identifier);
    cLogCapture log;
    QVERIFY(!nPaintRules::RequireLevelRange(cImageIdentifier(identifier), "GetMeterScale"));
    // Exactly one line: a refusal must not log twice or add unrelated noise.
    QCOMPARE(log.Lines().size(), 1);
    QVERIFY(log.Contains(QStringLiteral("GetMeterScale: empty level range")));
    QVERIFY(log.Contains(identifier));
}

void cPaintRulesTest::levelRange_withDistinctBounds_isGiven()
{
    cLogCapture log;
    const auto range =
        nPaintRules::RequireLevelRange(cImageIdentifier(QStringLiteral("METER_STYLE_DEFAULT**-15360**0**2560")), "GetMeter");
    QVERIFY(range);
    // The first and third '**' fields are the bounds, here -15360 and 2560; the range keeps them
    // as given.
    QCOMPARE(int(range->mMinimum), -15360);
    QCOMPARE(int(range->mMaximum), 2560);
    QVERIFY(log.Lines().isEmpty());
}

void cPaintRulesTest::fonts_beforeTheTables_areLoggedAndRefused()
{
    cLogCapture log;
    const cImageIdentifier identifier(QStringLiteral("METER_SCALE LEFT"));
    QCOMPARE(nPaintRules::RequireFonts(identifier, "GetMeterScaleLabels"), nullptr);
    QCOMPARE(log.Count(QStringLiteral("GetMeterScaleLabels: the font tables are not built: METER_SCALE LEFT")), 1);
}

void cPaintRulesTest::fonts_onceBuilt_areGiven()
{
    cFontManager::Init(1.0f);
    cLogCapture log;
    const cFontManager* fonts = nPaintRules::RequireFonts(cImageIdentifier(QStringLiteral("PAN")), "GetPan");
    QCOMPARE(fonts, cFontManager::Instance());
    // Compared by address: the side-label style must point at scaled font 15 in this same table,
    // not at a copy.
    QCOMPARE(fonts->TextStyle(nPaintRules::kSideLabelTextStyle).mFont, &fonts->ScaledFont(15));
    QVERIFY(log.Lines().isEmpty());
}
