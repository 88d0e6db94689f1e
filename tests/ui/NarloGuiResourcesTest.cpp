#include "ui/NarloGuiResourcesTest.h"

#include "ui/WindowFont.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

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
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    QCOMPARE(probe->property("value").toString(), expected);
}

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
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void cNarloGuiResourcesTest::windowFont_answersToTheFamilyTheWindowsUse()
{
    QFont asked(QStringLiteral("Spartan"));
    asked.setBold(true);
    QVERIFY(AddWindowFont());
    QCOMPARE(QFontInfo(asked).family(), QStringLiteral("League Spartan"));
    QVERIFY(QFontInfo(asked).bold());
}
