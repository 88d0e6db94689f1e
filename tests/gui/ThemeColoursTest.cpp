/*
 * Tests the theme singleton that QML reads through the module ThemeColours 1.0 under the name
 * Theme. ReadInQml() compiles a small QML object in a fresh engine and collects every warning, so
 * tests check both the values read and that the reads were clean. AllProperties() walks the
 * theme's meta-object and the gadgets of its groups, so checks on alpha, writability and counts
 * cover every property. The global gThemeColours is set by the tests that need it and deleted in
 * cleanup(), so each test starts with no theme.
 */
#include "gui/ThemeColoursTest.h"

#include "gui/ProgramSingleton.h"
#include "gui/theme/ThemeColours.h"
#include "support/LogCapture.h"

#include <QColor>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Evaluates `expression` as a property of a QML object; any QML warning or
// error fails the read.
QVariant ReadInQml(const QString& expression, QString* failure)
{
    // A new engine per call means the singleton provider is asked again for each engine, and the
    // engine is destroyed when the function returns.
    QQmlEngine engine;
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings << error.toString();
        }
    });
    // The URL only names the source in error messages. The import resolves only after
    // initTestCase() has registered the module.
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport ThemeColours 1.0\n"
                                     "QtObject { property var value: %1 }\n")
                          .arg(expression)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/ThemeProbe.qml")));
    // The object is declared after the engine, so it is destroyed before the engine.
    std::unique_ptr<QObject> object(component.create());
    for (const QQmlError& error : component.errors()) {
        warnings << error.toString();
    }
    *failure = warnings.join(QLatin1Char('\n'));
    // If creation failed, the result is an invalid QVariant and failure holds the reasons.
    return object ? object->property("value") : QVariant();
}

// The name is "group.field" for fields inside a group.
struct sProperty {
    QString name;
    QVariant value;
};

// Every property of the theme, the colour groups' ones as "group.field".
QList<sProperty> AllProperties(const cThemeColours& theme)
{
    QList<sProperty> properties;
    const QMetaObject& meta = cThemeColours::staticMetaObject;
    // Starting at propertyOffset() skips QObject's own properties, such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant value = property.read(&theme);
        // This is null for types with no meta-object, so the inner loop reads fields only from
        // gadget groups, through the copy held in value.
        const QMetaObject* group = QMetaType::metaObjectForType(property.userType());
        properties.append({QString::fromLatin1(property.name()), value});
        for (int g = 0; group != nullptr && g < group->propertyCount(); ++g) {
            const QMetaProperty field = group->property(g);
            properties.append({QStringLiteral("%1.%2").arg(QString::fromLatin1(property.name()),
                                                          QString::fromLatin1(field.name())),
                               field.readOnGadget(value.constData())});
        }
    }
    return properties;
}

} // namespace

void cThemeColoursTest::initTestCase()
{
    // The URI, version and name match the imports that ReadInQml() writes.
    qmlRegisterSingletonType<cThemeColours>("ThemeColours", 1, 0, "Theme", &ProvideProgramSingleton<cThemeColours>);
}

void cThemeColoursTest::cleanup()
{
    // Later tests rely on the global being null when they start.
    delete gThemeColours;
    gThemeColours = nullptr;
}

void cThemeColoursTest::instance_beforeTheApplicationSetsIt_logsAndIsNull()
{
    cLogCapture log;
    // Each call logs again, so two calls give a count of two.
    QCOMPARE(cThemeColours::Instance(), nullptr);
    QCOMPARE(cThemeColours::Instance(), nullptr);
    QCOMPARE(log.Count(QStringLiteral("gThemeColours is NULL")), 2);
}

void cThemeColoursTest::qml_readsTheDefaults_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    const auto colour = [](int r, int g, int b) { return QVariant(QColor(r, g, b)); };
    QTest::newRow("bypassed EQ overview") << "Theme.peqGraphBypassed.overviewColour" << colour(0x7F, 0x7F, 0x7F);
    QTest::newRow("active EQ high-pass band") << "Theme.peqGraphActive.hpfBandColour" << colour(0, 0xFF, 0);
    QTest::newRow("active EQ side-chain band") << "Theme.peqGraphActive.sideChainLPFBandColour" << colour(0xFF, 0, 0);
    QTest::newRow("GR graph line width") << "Theme.grGraphActive.mainLineWidth" << QVariant(2.0);
    QTest::newRow("bypassed GR fill bottom") << "Theme.grGraphBypassed.fillColourBottom" << colour(0xE1, 0xE1, 0xE1);
    QTest::newRow("active GR fill bottom") << "Theme.grGraphActive.fillColourBottom" << colour(0, 0, 0);
    QTest::newRow("major scale line") << "Theme.graphLine.scaleMajor" << colour(0x3F, 0x3F, 0x3F);
    QTest::newRow("rotary arc") << "Theme.rotaryColours.arcColour" << colour(0xFF, 0, 0);
    QTest::newRow("cyan LED") << "Theme.ledColours.cyan" << colour(0, 0xFF, 0xFF);
    QTest::newRow("list hold") << "Theme.listItem.holdColour" << colour(0x0A, 0x5A, 0x78);
    // Pure red darker by 130: its value 255 divided by 1.3.
    QTest::newRow("list overwrite") << "Theme.listItem.overwriteColour" << colour(196, 0, 0);
    QTest::newRow("bank strip border") << "Theme.bankViewColours.stripBorder" << colour(0x7F, 0x7F, 0x7F);
    QTest::newRow("fourth AMM colour") << "Theme.ammColours.amm4" << colour(0x7F, 0x7F, 0x7F);
    QTest::newRow("TFT active") << "Theme.tftActiveColour" << colour(0xF7, 0xAD, 0x34);
    QTest::newRow("blocking layer") << "Theme.blockingLayerColour" << QVariant(QColor(0, 0, 0, 128));
    QTest::newRow("form background") << "Theme.formBackgroundColour" << colour(0x82, 0x82, 0x82);
    QTest::newRow("scale factor") << "Theme.scaleFactor" << QVariant(1.0);
    QTest::newRow("product name") << "Theme.productName" << QVariant(QString());
    QTest::newRow("major spacing") << "Theme.majorSpacing" << QVariant(25.0);
    QTest::newRow("panel gap") << "Theme.panelGap" << QVariant(12.0);
    QTest::newRow("routing bar width") << "Theme.maxRoutingBarWidth" << QVariant(16.0);
    QTest::newRow("I/O cell size") << "Theme.ioCellSize" << QVariant(0);
    QTest::newRow("editor scale factor") << "Theme.editorScaleFactor" << QVariant(1.0);
}

void cThemeColoursTest::qml_readsTheDefaults()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    // A new theme for each row. cleanup() deletes it after the row.
    gThemeColours = new cThemeColours;
    QString failure;
    const QVariant value = ReadInQml(expression, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (expected.userType() == QMetaType::QColor) {
        // By value: a colour made darker is held in HSV, and QColor's
        // equality compares the colour model too.
        QCOMPARE(value.value<QColor>().rgba(), expected.value<QColor>().rgba());
    } else {
        // Comparing as strings makes the check independent of the numeric type the value arrives
        // in.
        QCOMPARE(value.toString(), expected.toString());
    }
}

void cThemeColoursTest::colours_areOpaqueExceptTheBlockingLayer()
{
    const cThemeColours theme;
    int colours = 0;
    for (const sProperty& property : AllProperties(theme)) {
        if (property.value.userType() != QMetaType::QColor) {
            continue;
        }
        ++colours;
        // Only the top-level name matches, so a group field with the same name would still need to
        // be opaque.
        const int expectedAlpha = property.name == QLatin1String("blockingLayerColour") ? 128 : 255;
        QVERIFY2(property.value.value<QColor>().alpha() == expectedAlpha, qPrintable(property.name));
    }
    // 13 colours of the theme itself and 46 in its groups (GR graph 3 each,
    // EQ graph 8 each, 2 + 2 + 8 + 13 + 5 + 4 in the others).
    QCOMPARE(colours, 13 + 2 * 3 + 2 * 8 + 2 + 2 + 8 + 13 + 5 + 4);
}

void cThemeColoursTest::properties_areReadOnlyExceptScaleFactor()
{
    const cThemeColours theme;
    const QMetaObject& meta = cThemeColours::staticMetaObject;
    // The theme declares 31 properties of its own.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 31);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const bool scaleFactor = QLatin1String(property.name()) == QLatin1String("scaleFactor");
        QVERIFY2(property.isWritable() == scaleFactor, property.name());
        // Every property except scaleFactor must be constant.
        QVERIFY2(property.isConstant() != scaleFactor, property.name());
        const QMetaObject* group = QMetaType::metaObjectForType(property.userType());
        for (int g = 0; group != nullptr && g < group->propertyCount(); ++g) {
            QVERIFY2(!group->property(g).isWritable(), group->property(g).name());
        }
    }
}

void cThemeColoursTest::scaleFactor_signalsOnlyAChange()
{
    cThemeColours theme;
    QSignalSpy changed(&theme, &cThemeColours::scaleFactorChanged);
    QVERIFY(changed.isValid());
    // setProperty() returns true even when the value is unchanged; only a change emits.
    QVERIFY(theme.setProperty("scaleFactor", 1.0));
    QCOMPARE(changed.count(), 0);
    QVERIFY(theme.setProperty("scaleFactor", 1.5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(theme.property("scaleFactor").toDouble(), 1.5);
    // NaN never equals the stored value, not even NaN.
    QVERIFY(theme.setProperty("scaleFactor", std::nan("")));
    QVERIFY(theme.setProperty("scaleFactor", std::nan("")));
    QCOMPARE(changed.count(), 3);
}

void cThemeColoursTest::singleton_outlivesEveryEngine()
{
    gThemeColours = new cThemeColours;
    // The QPointer turns null if anything deletes the theme, which the check after the loop
    // detects.
    const QPointer<cThemeColours> theme(gThemeColours);
    for (int engine = 0; engine < 2; ++engine) {
        QString failure;
        QCOMPARE(ReadInQml(QStringLiteral("Theme.panelGap"), &failure).toDouble(), 12.0);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QVERIFY(!theme.isNull());
    // C++ ownership keeps every engine from deleting the global. cleanup() deletes it instead.
    QCOMPARE(QQmlEngine::objectOwnership(theme.data()), QQmlEngine::CppOwnership);
}

void cThemeColoursTest::singleton_isNullWithoutTheGlobal()
{
    cLogCapture log;
    QString failure;
    // The engine refuses a null singleton with a warning; its values read as
    // undefined.
    QCOMPARE(ReadInQml(QStringLiteral("Theme.panelGap === undefined"), &failure).toBool(), true);
    QVERIFY2(failure.contains(QStringLiteral("\"Theme\" is not available")), qPrintable(failure));
    QVERIFY(log.Contains(QStringLiteral("gThemeColours is NULL")));
}
