/*
 * Tests cImageIdentifier, which reads the parts of an image identifier that painters branch on.
 * These are words and prefixes, numeric fields set off by double asterisks, an option block
 * between bars and dashes, a custom colour name, and colour names. Each test is data-driven: its
 * _data slot lists identifiers with the values the reader must return, including rows where text
 * is missing, malformed or out of range.
 */
#include "graphics/ImageIdentifierTest.h"

#include "graphics/painters/ImageIdentifier.h"

#include <QColor>
#include <QTest>
#include <QVariant>

namespace {

// An option that is not set reads as a null QVariant; a set colour as a
// QColor, which may be invalid.
QVariant OptionValue(const std::optional<QColor>& option)
{
    // Wrapping both cases in a QVariant lets one QCOMPARE tell unset from set-but-invalid, which
    // the unreadable-colour row depends on.
    return option ? QVariant(*option) : QVariant();
}

QVariant OptionValue(const std::optional<QString>& option)
{
    // The same for the pattern option, whose set value is a name string.
    return option ? QVariant(*option) : QVariant();
}

} // namespace

// Has matches substrings rather than whole words, as ACTIVE inside INACTIVE and RED inside CREDIT
// show; StartsWith is true only when the word opens the identifier, as PAN does in PANEL MAIN.
void cImageIdentifierTest::words_areFoundCaseSensitivelyAnywhere_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("has");
    QTest::addColumn<bool>("startsWith");

    QTest::newRow("ACTIVE inside INACTIVE") << "TAB INACTIVE" << "ACTIVE" << true << false;
    QTest::newRow("RED inside another word") << "VALUE CREDIT" << "RED" << true << false;
    QTest::newRow("TOP inside TOP_EDGE") << "TAB TOP_EDGE" << "TOP" << true << false;
    QTest::newRow("lower case is another word") << "meter_style_default" << "METER" << false << false;
    QTest::newRow("star-marked word") << "ROTARY GREEN*ON*" << "*ON*" << true << false;
    // Blanks in the searched word are literal, so the search fails when RIGHT ends the identifier
    // with no blank after it.
    QTest::newRow("blank-framed word needs its blanks") << "METER RIGHT" << " RIGHT " << false << false;
    QTest::newRow("prefix") << "PANEL MAIN" << "PAN" << true << true;
}

void cImageIdentifierTest::words_areFoundCaseSensitivelyAnywhere()
{
    QFETCH(QString, identifier);
    QFETCH(QString, word);
    QFETCH(bool, has);
    QFETCH(bool, startsWith);
    const cImageIdentifier reader(identifier);
    // Has and StartsWith take a C string, so the word is converted to Latin-1 and kept in latin
    // while the calls run.
    const QByteArray latin = word.toLatin1();
    QCOMPARE(reader.Has(latin.constData()), has);
    QCOMPARE(reader.StartsWith(latin.constData()), startsWith);
}

void cImageIdentifierTest::firstFound_decidesByTheListsOrder_data()
{
    // FirstFound returns the list index of the first listed word that is present, so list order
    // decides, not position in the identifier: the row holding all three words gives 0, and -1
    // means none was found.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("found");

    // Tested as painters test them: "INACTIVE" first, since it contains "ACTIVE".
    QTest::newRow("inactive") << "TAB TOP_EDGE INACTIVE" << 0;
    QTest::newRow("active") << "TAB TOP_EDGE ACTIVE" << 1;
    QTest::newRow("both: the first in the list wins") << "TAB ACTIVE DISABLED INACTIVE" << 0;
    QTest::newRow("disabled") << "PAN DISABLED" << 2;
    QTest::newRow("none") << "TAB TOP_EDGE" << -1;
}

void cImageIdentifierTest::firstFound_decidesByTheListsOrder()
{
    QFETCH(QString, identifier);
    QFETCH(int, found);
    QCOMPARE(cImageIdentifier(identifier).FirstFound({"INACTIVE", "ACTIVE", "DISABLED"}), found);
}

void cImageIdentifierTest::firstPrefix_testsOnlyTheBeginning_data()
{
    // FirstPrefix checks only the start of the identifier and is case-sensitive, so a style name
    // later in the text or in lower case gives -1.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("found");

    QTest::newRow("grey button") << "BASIC_GREY_RECT_BUTTON*DOWN*" << 0;
    QTest::newRow("red button") << "BASIC_RED_RECT_BUTTON" << 1;
    QTest::newRow("style later in the text") << "X BASIC_RED_RECT_BUTTON" << -1;
    QTest::newRow("lower case") << "basic_red_rect_button" << -1;
}

void cImageIdentifierTest::firstPrefix_testsOnlyTheBeginning()
{
    QFETCH(QString, identifier);
    QFETCH(int, found);
    QCOMPARE(cImageIdentifier(identifier).FirstPrefix({"BASIC_GREY_RECT_BUTTON", "BASIC_RED_RECT_BUTTON"}), found);
}

void cImageIdentifierTest::levelFields_readFieldsOneAndThree_data()
{
    // Field 1 is the minimum and field 3 the maximum. A missing or non-numeric field reads as 0,
    // and a value keeps only its low 16 bits as a signed number.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("-60 dB to +10 dB") << "METER_STYLE_DEFAULT**-15360**0**2560" << -15360 << 2560;
    QTest::newRow("no fields") << "METER_STYLE_DEFAULT" << 0 << 0;
    QTest::newRow("field that is not a number") << "METER_STYLE_DEFAULT**low**0**2560" << 0 << 2560;
    // 70000 - 65536 = 4464; -70000 + 65536 = -4464.
    QTest::newRow("low 16 bits") << "METER_STYLE_DEFAULT**70000**0**-70000" << 4464 << -4464;
    // A field must be a number with nothing after it: the blank and TINY_METER make field 3
    // unreadable, so the maximum falls back to 0.
    QTest::newRow("text after the maximum without a separator")
        << "METER_STYLE_DEFAULT**-15360**0**2560 TINY_METER" << -15360 << 0;
    QTest::newRow("text after the maximum set off by **")
        << "METER_STYLE_DEFAULT**-15360**0**2560**TINY_METER" << -15360 << 2560;
    // The empty text between the first two separators still counts as field 1, reading 0, so 512
    // lands in field 3.
    QTest::newRow("empty field 1 counts as a field") << "METER_STYLE_DEFAULT****0**512" << 0 << 512;
    QTest::newRow("no maximum") << "METER_STYLE_DEFAULT**-100**0" << -100 << 0;
}

void cImageIdentifierTest::levelFields_readFieldsOneAndThree()
{
    QFETCH(QString, identifier);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    // The middle field is never read, so its 0 in each row does not affect the result.
    const sLevelRange range = cImageIdentifier(identifier).LevelFields();
    QCOMPARE(int(range.mMinimum), minimum);
    QCOMPARE(int(range.mMaximum), maximum);
}

void cImageIdentifierTest::decimalFields_readFractions_data()
{
    // DecimalFields reads fields 1 and 3 as floats; anything that is not a finite number that fits
    // a float reads as 0, whether text, nan, inf or 1e300.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<float>("field1");
    QTest::addColumn<float>("field3");

    QTest::newRow("factor 1, margin 20") << "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**1.0**0**20" << 1.0f << 20.0f;
    QTest::newRow("fractions") << "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE**0.5**x**7.5" << 0.5f << 7.5f;
    QTest::newRow("no fields") << "FADER_STYLE_EDITOR_FADER_BACKGROUND SCALE" << 0.0f << 0.0f;
    QTest::newRow("not numbers") << "FADER**one**0**two" << 0.0f << 0.0f;
    QTest::newRow("nan and inf") << "FADER**nan**0**inf" << 0.0f << 0.0f;
    QTest::newRow("beyond a float") << "FADER**1e300**0**-1e300" << 0.0f << 0.0f;
}

void cImageIdentifierTest::decimalFields_readFractions()
{
    QFETCH(QString, identifier);
    QFETCH(float, field1);
    QFETCH(float, field3);
    const sDecimalFields fields = cImageIdentifier(identifier).DecimalFields();
    QCOMPARE(fields.mField1, field1);
    QCOMPARE(fields.mField3, field3);
}

void cImageIdentifierTest::options_readTheBlockMatchAfterMatch_data()
{
    // Options sit in a block opened by a bar and a dash, each written as -NAME:value-, and are
    // matched one after another. A dash used up by one option therefore cannot open the next, and
    // a later option of the same name overrides an earlier one.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<QVariant>("foreground");
    QTest::addColumn<QVariant>("pattern");

    const QVariant unset;
    const QVariant dark(QColor(0x20, 0x20, 0x20));
    const QVariant blue(QColor(0x4c, 0x6c, 0xb3));
    QTest::newRow("two dashes between options set both")
        << "PANEL|-BGCOLOUR:#202020--FGCOLOUR:#4c6cb3-|MAIN" << dark << blue << unset;
    // The background's closing dash is consumed; the foreground has no opening one.
    QTest::newRow("one dash between options sets the first only")
        << "PANEL|-BGCOLOUR:#202020-FGCOLOUR:#4c6cb3-|MAIN" << dark << unset << unset;
    QTest::newRow("colour without # sets nothing") << "PANEL|-BGCOLOUR:202020-|" << unset << unset << unset;
    // With a blank inside, the block ends before its closing bar, so no options are read at all.
    QTest::newRow("a blank ends the block before its bar")
        << "PANEL |-BGCOLOUR:#202020- -FGCOLOUR:#4c6cb3-|" << unset << unset << unset;
    // Here the block runs from the first bar to the last bar before the blank, taking in both
    // options across the middle bars.
    QTest::newRow("the block reaches the last bar before a blank")
        << "PANEL |-BGCOLOUR:#202020-|-FGCOLOUR:#4c6cb3-| MAIN" << dark << blue << unset;
    QTest::newRow("a later option overrides") << "PANEL|-BGCOLOUR:#111111--BGCOLOUR:#202020-|" << dark << unset
                                              << unset;
    QTest::newRow("pattern name") << "PANEL|-BGPATTERN:CARBON-|" << unset << unset << QVariant(QStringLiteral("CARBON"));
    QTest::newRow("alpha in the colour") << "PANEL|-FGCOLOUR:#80ff0000-|" << unset
                                         << QVariant(QColor(255, 0, 0, 128)) << unset;
    // A # followed by unreadable text still sets the option, though to an invalid QColor; without
    // the #, as in the colour-without-# row, nothing is set.
    QTest::newRow("unreadable colour is set but invalid") << "PANEL|-BGCOLOUR:#zz-|" << QVariant(QColor()) << unset
                                                          << unset;
    // Without bars there is no block, so dashed options in plain text are ignored.
    QTest::newRow("no block") << "PANEL MAIN -BGCOLOUR:#202020-" << unset << unset << unset;
}

void cImageIdentifierTest::options_readTheBlockMatchAfterMatch()
{
    QFETCH(QString, identifier);
    QFETCH(QVariant, background);
    QFETCH(QVariant, foreground);
    QFETCH(QVariant, pattern);
    const sImageOptions options = cImageIdentifier(identifier).Options();
    QCOMPARE(OptionValue(options.mBackground), background);
    QCOMPARE(OptionValue(options.mForeground), foreground);
    QCOMPARE(OptionValue(options.mPattern), pattern);
}

void cImageIdentifierTest::titleStrip_readsOnlyItsForeground_data()
{
    // Unlike Options, this reader finds the foreground even when only one dash separates it from
    // the background, yet it still looks only inside a barred block.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QVariant>("foreground");

    const QVariant blue(QColor(0x4c, 0x6c, 0xb3));
    QTest::newRow("after a background option") << "PANEL TITLE|-BGCOLOUR:#202020--FGCOLOUR:#4c6cb3-|" << blue;
    // Its own expression never consumes the background's closing dash.
    QTest::newRow("after a single dash") << "PANEL TITLE|-BGCOLOUR:#202020-FGCOLOUR:#4c6cb3-|" << blue;
    QTest::newRow("background only") << "PANEL TITLE|-BGCOLOUR:#202020-|" << QVariant();
    QTest::newRow("outside a block") << "PANEL TITLE -FGCOLOUR:#4c6cb3-" << QVariant();
}

void cImageIdentifierTest::titleStrip_readsOnlyItsForeground()
{
    QFETCH(QString, identifier);
    QFETCH(QVariant, foreground);
    QCOMPARE(OptionValue(cImageIdentifier(identifier).TitleStripForeground()), foreground);
}

void cImageIdentifierTest::customColourName_isTheRestAfterTheFirstMarker_data()
{
    // CustomColourName returns everything after the first CUSTOM_ marker, blanks and later markers
    // included; CUSTOM without the underscore gives an empty name.
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("name");

    QTest::newRow("hexadecimal") << "VALUE LABEL CUSTOM_#ff8000" << "#ff8000";
    QTest::newRow("keyword") << "VALUE CUSTOM_DarkRed" << "DarkRed";
    QTest::newRow("everything after the first marker") << "VALUE CUSTOM_red CUSTOM_blue" << "red CUSTOM_blue";
    QTest::newRow("marker without underscore") << "VALUE CUSTOM" << "";
}

void cImageIdentifierTest::customColourName_isTheRestAfterTheFirstMarker()
{
    QFETCH(QString, identifier);
    QFETCH(QString, name);
    QCOMPARE(cImageIdentifier(identifier).CustomColourName(), name);
}

void cImageIdentifierTest::colourNames_areReadAsQColorReadsThem_data()
{
    // ReadColourName must agree with QColor's parsing: hex forms of 3, 6, 8, 9 or 12 digits and
    // SVG keywords in any case; empty, unknown or five-digit text gives an invalid QColor.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("#RGB") << "#f80" << QColor(255, 136, 0);
    QTest::newRow("#RRGGBB") << "#ff8000" << QColor(255, 128, 0);
    QTest::newRow("#AARRGGBB") << "#80ff0000" << QColor(255, 0, 0, 128);
    QTest::newRow("#RRRGGGBBB") << "#fff000000" << QColor(255, 0, 0);
    QTest::newRow("#RRRRGGGGBBBB") << "#ffff00000000" << QColor(255, 0, 0);
    QTest::newRow("SVG keyword") << "darkred" << QColor(139, 0, 0);
    QTest::newRow("SVG keyword in mixed case") << "DarkRed" << QColor(139, 0, 0);
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("unknown word") << "reddish" << QColor();
    QTest::newRow("five digits") << "#12345" << QColor();
}

void cImageIdentifierTest::colourNames_areReadAsQColorReadsThem()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QCOMPARE(cImageIdentifier::ReadColourName(name), colour);
}
