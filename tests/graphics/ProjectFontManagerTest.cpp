/*
 * Tests the project font table singleton. cProjectFontManager::Init(scale) builds the Arial table
 * in cFontManager first and then its own table, whose text styles point into that table and into
 * the theme's colours. init installs a fresh theme in gThemeColours before each test. cleanup
 * deletes both tables and clears the global pointer before freeing the theme, so each test starts
 * with nothing built.
 */
#include "graphics/ProjectFontManagerTest.h"

#include "graphics/fonts/ProjectFontManager.h"
#include "gui/fonts/FontManager.h"
#include "gui/theme/ThemeColours.h"
#include "support/LogCapture.h"

#include <QTest>

// Defaulted here rather than inline, so the std::unique_ptr member is destroyed where
// cThemeColours is a complete type.
cProjectFontManagerTest::cProjectFontManagerTest() = default;
cProjectFontManagerTest::~cProjectFontManagerTest() = default;

void cProjectFontManagerTest::init()
{
    // The theme is owned by the fixture and published through the global pointer, because the
    // project table reads colours from it during Init.
    mTheme = std::make_unique<cThemeColours>();
    gThemeColours = mTheme.get();
}

void cProjectFontManagerTest::cleanup()
{
    // Both deletes run, so that the Arial table goes even in tests where the project table was
    // never built because the theme was missing.
    cProjectFontManager::DeleteInstance();
    cFontManager::DeleteInstance();
    gThemeColours = nullptr;
    mTheme.reset();
}

void cProjectFontManagerTest::init_buildsTheArialTableFirstAndLogsNothing()
{
    cLogCapture log;
    cProjectFontManager::Init(1.0f);
    QVERIFY(cProjectFontManager::TryInstance() != nullptr);
    QCOMPARE(&cProjectFontManager::Instance()->FontManager(), cFontManager::TryInstance());
    // Every style found its font: none fell back with an error line.
    QCOMPARE(log.Lines(), QStringList());
}

void cProjectFontManagerTest::init_withoutTheTheme_isLoggedAndBuildsNoProjectTable()
{
    // Only the global pointer is cleared, to take the missing-theme path; mTheme still owns the
    // object, and cleanup frees it.
    gThemeColours = nullptr;
    cLogCapture log;
    cProjectFontManager::Init(1.0f);
    QCOMPARE(cProjectFontManager::TryInstance(), nullptr);
    QVERIFY(log.Contains(QStringLiteral("gThemeColours is NULL")));
    QVERIFY(log.Contains(QStringLiteral("the project font table is not built")));
    // The painters' Arial table does not depend on the theme.
    QVERIFY(cFontManager::TryInstance() != nullptr);
}

void cProjectFontManagerTest::init_secondCallKeepsTheFirstTable()
{
    cProjectFontManager::Init(1.0f);
    const cProjectFontManager* first = cProjectFontManager::Instance();
    // This call is ignored: at 0.5 scale, font 0 would become 4 pt, but it stays at the 7 pt from
    // the first call.
    cProjectFontManager::Init(0.5f);
    QCOMPARE(cProjectFontManager::Instance(), first);
    QCOMPARE(first->ScaledFont(0).mFont.pointSize(), 7);
}

void cProjectFontManagerTest::scaledFonts_truncateAndStopAtFourPoints_data()
{
    // Each row expects the base size times the scale, dropping any fraction, and lifted to at
    // least 4 pt. For example, 7 pt at 1.25 gives 8.75, which becomes 8; 7 pt at 0.5 gives 3.5,
    // which falls under 4 and is raised to 4.
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("points");

    QTest::newRow("scale 1 keeps Arial Narrow 7") << 1.0f << 0 << 7;
    QTest::newRow("scale 1 keeps Digital-7 Mono 36") << 1.0f << 40 << 36;
    QTest::newRow("half of 7 pt is 3.5, raised to 4") << 0.5f << 0 << 4;
    QTest::newRow("half of 9 pt is 4.5, truncated to 4") << 0.5f << 6 << 4;
    QTest::newRow("half of 10 pt is 5") << 0.5f << 2 << 5;
    QTest::newRow("1.25 x 7 pt truncates 8.75") << 1.25f << 0 << 8;
}

void cProjectFontManagerTest::scaledFonts_truncateAndStopAtFourPoints()
{
    QFETCH(float, scale);
    QFETCH(int, index);
    QFETCH(int, points);
    cProjectFontManager::Init(scale);
    QCOMPARE(cProjectFontManager::Instance()->ScaledFont(index).mFont.pointSize(), points);
}

void cProjectFontManagerTest::scaledFonts_keepWeightAndItalic()
{
    cProjectFontManager::Init(1.0f);
    const cProjectFontManager& table = *cProjectFontManager::Instance();
    const QFont& lightItalic = table.ScaledFont(16).mFont;
    QCOMPARE(lightItalic.family(), QStringLiteral("Swis721 LtCn BT"));
    QCOMPARE(lightItalic.pointSize(), 20);
    QCOMPARE(lightItalic.weight(), int(QFont::Light));
    QVERIFY(lightItalic.italic());
    // Checks every entry: only index 16 is italic, and none has valid metrics straight after Init.
    for (int i = 0; i < cProjectFontManager::kFontCount; ++i) {
        QVERIFY2(table.ScaledFont(i).mFont.italic() == (i == 16), qPrintable(QString::number(i)));
        QVERIFY(!table.ScaledFont(i).mMetricsValid);
    }
}

void cProjectFontManagerTest::scaledFonts_endWithExo2DemiBold12_13_10()
{
    cProjectFontManager::Init(1.0f);
    const cProjectFontManager& table = *cProjectFontManager::Instance();
    // Scaled fonts 51 to 53 run 12, 13, 10, while base font 51 is 10, so the scaled and base
    // tables are not in the same order past this point.
    const int points[] = {12, 13, 10};
    for (int i = 0; i < 3; ++i) {
        const QFont& font = table.ScaledFont(51 + i).mFont;
        QCOMPARE(font.family(), QStringLiteral("Exo 2"));
        QCOMPARE(font.weight(), int(QFont::DemiBold));
        QCOMPARE(font.pointSize(), points[i]);
    }
    // The base fonts stay in their own order.
    QCOMPARE(table.BaseFont(51).pointSize(), 10);
}

void cProjectFontManagerTest::textStyles_haveTheirFontsAndColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("colour");

    // Short names keep the rows readable; weights go in as int because the column is int and
    // QFont::weight() is compared as an int.
    const QString arial = QStringLiteral("Arial");
    const int normal = QFont::Normal;
    const int bold = QFont::Bold;
    QTest::newRow("0, the first") << 0 << arial << 10 << normal << QColor(29, 29, 29);
    QTest::newRow("24, Arial 10 bold") << 24 << arial << 10 << bold << QColor(255, 255, 255);
    QTest::newRow("29, the highlight widget's") << 29 << arial << 14 << normal << QColor(255, 255, 255);
    QTest::newRow("76, Arial 16 bold black") << 76 << arial << 16 << bold << QColor(0, 0, 0);
    QTest::newRow("93, Arial Narrow") << 93 << "Arial Narrow" << 7 << bold << QColor(255, 255, 255);
    QTest::newRow("99, Arial Rounded") << 99 << "Arial Rounded MT Bold" << 7 << normal << QColor(29, 29, 29);
    QTest::newRow("110, momentary button off") << 110 << arial << 16 << normal << QColor(255, 255, 255);
    QTest::newRow("112, momentary button disabled") << 112 << arial << 16 << normal << QColor(153, 153, 153);
    QTest::newRow("132, Bradley Hand") << 132 << "Bradley Hand ITC TT" << 18 << bold << QColor(29, 29, 29);
    QTest::newRow("144, Exo 2 10 DemiBold") << 144 << "Exo 2" << 10 << int(QFont::DemiBold)
                                            << QColor(182, 214, 194);
    QTest::newRow("145, Digital-7 Mono") << 145 << "Digital-7 Mono" << 36 << normal << QColor(0, 204, 255);
    QTest::newRow("154, Swis721 light") << 154 << "Swis721 LtCn BT" << 20 << int(QFont::Light)
                                        << QColor(230, 230, 230);
    QTest::newRow("155, the last") << 155 << "Swis721 LtCn BT" << 20 << normal << QColor(48, 247, 2);
}

void cProjectFontManagerTest::textStyles_haveTheirFontsAndColours()
{
    QFETCH(int, style);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(int, weight);
    QFETCH(QColor, colour);
    cProjectFontManager::Init(1.0f);
    const sFontColourPair& pair = cProjectFontManager::Instance()->TextStyle(style);
    QCOMPARE(pair.mFont->mFont.family(), family);
    QCOMPARE(pair.mFont->mFont.pointSize(), points);
    QCOMPARE(pair.mFont->mFont.weight(), weight);
    QCOMPARE(*pair.mColour, colour);
}

void cProjectFontManagerTest::textStyles_inArialPointIntoTheArialTable_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("arialFont");

    // Each row maps a text style to the Arial table entry it must share.
    QTest::newRow("21, Arial 8") << 21 << 4;
    // Where the Arial table holds two equal fonts, the later one.
    QTest::newRow("102, Arial 8 bold") << 102 << 7;
    QTest::newRow("24, Arial 10 bold") << 24 << 12;
    QTest::newRow("110, Arial 16") << 110 << 22;
    QTest::newRow("34, Arial 24") << 34 << 28;
}

void cProjectFontManagerTest::textStyles_inArialPointIntoTheArialTable()
{
    QFETCH(int, style);
    QFETCH(int, arialFont);
    cProjectFontManager::Init(1.0f);
    // Compared as pointers: the style must use the Arial table's own font object, so rescaling
    // that table reaches these styles too.
    QCOMPARE(cProjectFontManager::Instance()->TextStyle(style).mFont, &cFontManager::Instance()->ScaledFont(arialFont));
}

void cProjectFontManagerTest::textStyle92_readsTheThemesColour()
{
    cProjectFontManager::Init(1.0f);
    const sFontColourPair& pair = cProjectFontManager::Instance()->TextStyle(92);
    // The colour is the theme's own object, compared by address, so this style follows the theme
    // rather than a colour copied at Init.
    QCOMPARE(pair.mColour, &mTheme->VirtualSoundCheckColour());
    QCOMPARE(*pair.mColour, QColor(0xFF, 0x5A, 0x00));
    QCOMPARE(pair.mFont->mFont.pointSize(), 12);
}

void cProjectFontManagerTest::deleteInstance_removesBothTables()
{
    // Deleting when nothing is built must be harmless; deleting after Init must also remove the
    // Arial table built with it.
    cProjectFontManager::DeleteInstance();
    cProjectFontManager::Init(1.0f);
    cProjectFontManager::DeleteInstance();
    QCOMPARE(cProjectFontManager::TryInstance(), nullptr);
    QCOMPARE(cFontManager::TryInstance(), nullptr);
}
