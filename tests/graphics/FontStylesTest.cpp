/*
 * Tests the named text styles that QML binds to. init installs a fresh cThemeColours as the global
 * gThemeColours and starts the project font manager at factor 1.0, and cleanup undoes both, so
 * every test sees its own theme and font table. Styles are looked up by name through Qt's property
 * system. Inline styles are compared with fixed pixel sizes, weights and colours, and project
 * styles with the font manager's own table entries.
 */
#include "graphics/FontStylesTest.h"

#include "graphics/fonts/FontStyles.h"
#include "graphics/fonts/ProjectFontManager.h"
#include "gui/fonts/FontManager.h"
#include "gui/fonts/TextStyle.h"
#include "gui/theme/ThemeColours.h"
#include "support/LogCapture.h"

#include <QTest>

cFontStylesTest::cFontStylesTest() = default;
cFontStylesTest::~cFontStylesTest() = default;

void cFontStylesTest::init()
{
    // mTheme owns the theme so that it outlives every read made through the raw global pointer set
    // next.
    mTheme = std::make_unique<cThemeColours>();
    gThemeColours = mTheme.get();
    cProjectFontManager::Init(1.0f);
}

void cFontStylesTest::cleanup()
{
    // Runs in reverse order of init, and clears the global before resetting mTheme so that
    // gThemeColours never points at a freed theme between tests.
    cProjectFontManager::DeleteInstance();
    gThemeColours = nullptr;
    mTheme.reset();
}

void cFontStylesTest::instance_withoutStyles_logsAndIsNull()
{
    // No cFontStyles is built in this test, so Instance has nothing to return; the capture counts
    // the log line, which must appear exactly once.
    cLogCapture log;
    QCOMPARE(cFontStyles::Instance(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("gFontStyles is NULL")), 1);
}

// Expected pixel sizes are the base sizes scaled by 1.25 and cut toward zero, so the title row
// expects 32 where the scaled size is 32.5.
void cFontStylesTest::inlineStyles_truncateTheirScaledPixelSizes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("colour");

    // At scale 1.25.
    QTest::newRow("title: 32.5 truncated") << "title" << 32 << int(QFont::DemiBold) << QColor(255, 255, 255);
    QTest::newRow("subtitle") << "subtitle" << 30 << int(QFont::Normal) << QColor(0x82, 0x82, 0x82);
    QTest::newRow("inactive tab") << "tabInactive" << 25 << int(QFont::Bold) << QColor(0xE1, 0xE1, 0xE1);
    QTest::newRow("touched list item") << "listItemTouched" << 25 << int(QFont::Normal) << QColor(0, 0, 0);
    QTest::newRow("alternative key") << "altKeyboardKey" << 20 << int(QFont::Normal) << QColor(0xE1, 0xE1, 0xE1);
}

void cFontStylesTest::inlineStyles_truncateTheirScaledPixelSizes()
{
    QFETCH(QString, style);
    QFETCH(int, pixels);
    QFETCH(int, weight);
    QFETCH(QColor, colour);
    const cFontStyles styles(1.25);
    // If the property is missing or holds another type, value<cTextStyle*> yields null and the
    // QVERIFY below fails instead of dereferencing it.
    const auto* text = styles.property(style.toLatin1().constData()).value<cTextStyle*>();
    QVERIFY(text != nullptr);
    QCOMPARE(text->font().family(), QStringLiteral("Arial"));
    QCOMPARE(text->font().pixelSize(), pixels);
    QCOMPARE(text->font().weight(), weight);
    QCOMPARE(text->colour(), colour);
}

// Each row pairs a style name with the index of the project font table entry whose font and colour
// the style must carry.
void cFontStylesTest::projectStyles_copyTheProjectTable_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("projectStyle");

    QTest::newRow("momentary off") << "momentaryButtonOff" << 110;
    QTest::newRow("momentary disabled") << "momentaryButtonDisabled" << 112;
    QTest::newRow("latching on") << "latchingButtonOn" << 114;
    QTest::newRow("latching disabled") << "latchingButtonDisabled" << 115;
    QTest::newRow("highlight") << "highlightWidget" << 29;
}

void cFontStylesTest::projectStyles_copyTheProjectTable()
{
    QFETCH(QString, style);
    QFETCH(int, projectStyle);
    const cFontStyles styles(1.0);
    const auto* text = styles.property(style.toLatin1().constData()).value<cTextStyle*>();
    QVERIFY(text != nullptr);
    // Compared with the table that init built at factor 1.0, the same factor the styles are built
    // with here.
    const sFontColourPair& pair = cProjectFontManager::Instance()->TextStyle(projectStyle);
    QCOMPARE(text->font(), pair.mFont->mFont);
    QCOMPARE(text->colour(), *pair.mColour);
}

void cFontStylesTest::styles_areChildrenWithTheDefaultFamily()
{
    const cFontStyles styles(1.0);
    QCOMPARE(styles.defaultFontFamily(), QStringLiteral("Arial"));
    // findChildren searches recursively; exactly 20 cTextStyle children must exist, so adding or
    // removing a style changes this count.
    QCOMPARE(styles.findChildren<cTextStyle*>().size(), 20);
}
