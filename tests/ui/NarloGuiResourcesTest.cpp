/*
 * Checks the GUI's compiled-in resources: that Styles values are reachable from a QML file at the
 * resource root without an import, that images load at their qrc paths, that each picture's
 * natural aspect matches the size the windows show it at and still draws visible pixels there, and
 * that the window font resolves. Each _data slot feeds rows to the test of the same stem through
 * QFETCH. The anonymous namespace holds the shown sizes and the pixel probe that the image tests
 * share.
 */
#include "ui/NarloGuiResourcesTest.h"

#include "ui/WindowFont.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <cmath>
#include <memory>

// Each row pairs a Styles property path with the text it must give; the probe joins the value onto
// an empty string, so colours and numbers are compared as their QML string forms.
void cNarloGuiResourcesTest::styles_reachedWithoutAnImport_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    QTest::newRow("margin") << QStringLiteral("margin") << QStringLiteral("10");
    QTest::newRow("spacing") << QStringLiteral("spacing") << QStringLiteral("10");
    QTest::newRow("radius") << QStringLiteral("radius") << QStringLiteral("5");
    QTest::newRow("background") << QStringLiteral("colorBG") << QStringLiteral("#1a1a1a");
    QTest::newRow("foreground") << QStringLiteral("colorFG") << QStringLiteral("#2a2a2a");
    QTest::newRow("highlight") << QStringLiteral("colorHighlight") << QStringLiteral("#000a14");
    QTest::newRow("second highlight") << QStringLiteral("colorHighlight2") << QStringLiteral("#00ffff");
    QTest::newRow("text") << QStringLiteral("colorText") << QStringLiteral("#ffffff");
    QTest::newRow("highlighted text") << QStringLiteral("colorTextHighlight") << QStringLiteral("#ffffff");
    QTest::newRow("font text") << QStringLiteral("fonts.colorText") << QStringLiteral("#ffffff");
    QTest::newRow("font alternative text") << QStringLiteral("fonts.colorTextAlt") << QStringLiteral("#000000");
    QTest::newRow("font highlighted text") << QStringLiteral("fonts.colorTextHighlight") << QStringLiteral("#000a14");
    QTest::newRow("font selected tab") << QStringLiteral("fonts.colorTabSelected") << QStringLiteral("#00ffff");
    QTest::newRow("font family") << QStringLiteral("fonts.family") << QStringLiteral("Spartan");
    QTest::newRow("font size") << QStringLiteral("fonts.ptsize") << QStringLiteral("12");
    QTest::newRow("big font size") << QStringLiteral("fonts.ptsizeBig") << QStringLiteral("14");
    QTest::newRow("bigger font size") << QStringLiteral("fonts.ptsizeBigger") << QStringLiteral("16");
}

void cNarloGuiResourcesTest::styles_reachedWithoutAnImport()
{
    QFETCH(QString, property);
    QFETCH(QString, expected);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A file at the resource root: the folder's module, and with it Styles,
    // is imported implicitly. Its other entries have no files yet, which
    // must not matter while nothing uses them.
    const QString source = QStringLiteral("import QtQml 2.0\nQtObject { property string value: \"\" + Styles.%1 }")
                               .arg(property);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/StylesProbe.qml")));
    // create() gives null when the QML fails to compile or resolve, and errorString then says why;
    // the unique_ptr deletes the probe when the test ends.
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    // The value is read back by name through the Qt property system, as text.
    QCOMPARE(probe->property("value").toString(), expected);
}

// Each row holds a qrc path and the exact pixel size the image must load at, with no scaling asked
// for.
void cNarloGuiResourcesTest::images_loadAtTheirPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("logo") << QStringLiteral(":/NarloLogo.png") << QSize(256, 256);
    QTest::newRow("connect") << QStringLiteral(":/Connect.svg") << QSize(64, 56);
    QTest::newRow("connected") << QStringLiteral(":/Connected.svg") << QSize(64, 56);
    QTest::newRow("load config") << QStringLiteral(":/LoadConfig.svg") << QSize(64, 56);
}

void cNarloGuiResourcesTest::images_loadAtTheirPaths()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A failed load leaves a null image, so the path itself is printed as the failure message.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

namespace {

// Sizes at which the windows show each picture: buttons and icons keep 64 x 56,
// value backgrounds 75 x 37; the fader knob is 0.8 of a 69 wide track and 2.13
// times as high, its cap picture 92/59 x 138/126 of the knob and the shadow 0.9 x
// 0.93 of the cap; the fader block's panel is 339 wide at 441/283 of that high.
const QSizeF gButton(64, 56);
const QSizeF gValueBackground(75, 37);
// Worked: the knob is 0.8 * 69 = 55.2 wide, so the cap is 55.2 * 92 / 59, about 86.07 wide, and
// 2.13 * 55.2 * 138 / 126, about 128.77 high.
const QSizeF gFaderCap(0.8 * 69 * 92 / 59, 2.13 * 0.8 * 69 * 138 / 126);
// 339 * 441 / 283 is about 528.27, which toSize() later rounds to 528.
const QSizeF gFaderBlock(339, 339.0 * 441 / 283);

// Converts to ARGB32 first so qAlpha reads a real alpha channel whatever the source format; it
// returns at the first pixel with any alpha above zero, and a zero-sized image gives false.
bool HasVisiblePixel(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void cNarloGuiResourcesTest::images_drawnForTheSizeTheWindowsShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("shown");

    // The row's test name and its name column come from the same string.
    const auto row = [](const char* name, QSizeF shown) { QTest::newRow(name) << QString::fromLatin1(name) << shown; };
    for (const char* name : {"Connect.svg", "Connected.svg", "LoadConfig.svg", "SaveConfig.svg", "HighPass.svg",
                             "LowPass.svg", "BellLow.svg", "BellHigh.svg", "ShelfLow.svg", "ShelfHigh.svg",
                             "MuteOn.svg", "MuteOff.svg", "MuteOn-V2.svg", "MuteOff-V2.svg", "PolarityOn.svg",
                             "PolarityOff.svg", "PolarityOn-V2.svg", "PolarityOff-V2.svg", "ToggleOn.svg",
                             "ToggleOff.svg"}) {
        row(name, gButton);
    }
    for (const char* name : {"ValueBGPass.svg", "ValueBGDelay.svg", "ValueBGPink.svg", "ValueBGPurple.svg",
                             "ValueBGGreen.svg", "ValueBGBlue.svg", "ValueBGRed.svg", "ValueBGOrange.svg"}) {
        row(name, gValueBackground);
    }
    row("NarloLogo.png", QSizeF(256, 256));
    row("NarloLogo.svg", QSizeF(256, 256));
    row("FaderCap.svg", gFaderCap);
    // Worked: 0.9 * 86.07 and 0.93 * 128.77 give about 77.5 x 119.8, which is read at 77 x 120
    // after rounding.
    row("FaderCapShadow.png", QSizeF(0.9 * gFaderCap.width(), 0.93 * gFaderCap.height()));
    row("FaderBlockInput.svg", gFaderBlock);
    row("FaderBlockOutput.svg", gFaderBlock);
    row("Meter.svg", QSizeF(12, 356));
    row("PopupIndicator.png", QSizeF(12, 12));
}

void cNarloGuiResourcesTest::images_drawnForTheSizeTheWindowsShow()
{
    QFETCH(QString, name);
    QFETCH(QSizeF, shown);
    QImageReader reader(QStringLiteral(":/") + name);
    // canRead fails when the file is missing or its format is not recognised; the reader's error
    // text then becomes the message.
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    // Stretched to the shown size, a picture drawn at another aspect would look squashed.
    const QSize natural = reader.size();
    // Worked: Connect.svg drawn at 64 x 56 and shown at 64 x 56 has a ratio of exactly 1; a
    // picture must stay within 1.5% of the shown aspect to pass.
    const double aspect = double(natural.width()) / natural.height();
    const double shownAspect = shown.width() / shown.height();
    QVERIFY2(std::abs(aspect / shownAspect - 1.0) < 0.015, qPrintable(QStringLiteral("aspect %1, shown at %2")
                                                                           .arg(aspect)
                                                                           .arg(shownAspect)));
    // toSize() rounds each side, so the fader cap is asked for at 86 x 129; SVGs are rendered at
    // that size and raster images are scaled to it.
    reader.setScaledSize(shown.toSize());
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), shown.toSize());
    // A picture that renders fully transparent would still pass the size checks, so at least one
    // pixel must have alpha.
    QVERIFY(HasVisiblePixel(image));
}

void cNarloGuiResourcesTest::windowFont_answersToTheFamilyTheWindowsUse()
{
    // The bold request for the short family name must resolve to the installed League Spartan
    // family and stay bold.
    QFont asked(QStringLiteral("Spartan"));
    asked.setBold(true);
    // QFontInfo resolves when it is built, so the font is added before either QFontInfo is made,
    // even though asked was set up earlier.
    QVERIFY(AddWindowFont());
    QCOMPARE(QFontInfo(asked).family(), QStringLiteral("League Spartan"));
    QVERIFY(QFontInfo(asked).bold());
}
