/*
 * Checks, through short QML snippets compiled by throwaway engines, that the program's QML
 * registration exposes its types, enumerations and singletons under the expected names and with
 * the expected creatability. RegisterQmlTypes runs once for the whole case. Each test then builds
 * a fresh QQmlEngine, loads a snippet under a qrc URL and reads either the created object's
 * properties or the component's errors. Singletons come from process globals that a test points at
 * its own objects, and cleanup nulls every one of them after each test. Create collects both
 * compile errors and runtime warnings, so a test can require that there are none.
 */
#include "app/QmlRegistrationTest.h"

#include "app/QmlRegistration.h"
#include "graphics/fonts/FontStyles.h"
#include "graphics/fonts/ProjectFontManager.h"
#include "gui/scaling/UISettings.h"
#include "gui/theme/ThemeColours.h"
#include "support/KernelFixture.h"
#include "support/LogCapture.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/QuickPathPainterPath.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QColor>
#include <QCoreApplication>
#include <QMetaType>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

/// A QML snippet's one object, created in `engine`; every warning on the way
/// lands in `warnings`.
std::unique_ptr<QObject> Create(QQmlEngine& engine, const QByteArray& qml, QList<QQmlError>& warnings)
{
    // Runtime warnings, such as a failed binding, arrive through the engine's signal rather than
    // the component. The connection must therefore exist before create() evaluates any binding, or
    // those warnings would be lost.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings += more; });
    QQmlComponent component(&engine);
    // The URL only names the snippet in error text. setData compiles the bytes at once, so
    // errors() is already complete on the next line.
    component.setData(qml, QUrl(QStringLiteral("qrc:/Probe.qml")));
    // On a compile error create() returns null, and these errors become the first entries that a
    // caller prints to explain the null.
    warnings += component.errors();
    // The caller owns the created object. Every test declares its engine before the probe, so the
    // unique_ptr deletes the object while the engine is still alive.
    return std::unique_ptr<QObject>(component.create());
}

// Reads two settings and two interpreter results through three imported modules, so one compile
// exercises both singletons and the ZVCCFormat enumerations. Both singleton tests share this
// snippet and expect the same gain text.
const QByteArray kSingletonProbe = QByteArrayLiteral(
    "import QtQml 2.15\n"
    "import UISettingsSingleton 1.0\n"
    "import ValueInterpreter 1.0\n"
    "import ZVQml 2.0\n"
    "QtObject {\n"
    "    property bool connected: UISettings.enableDisplayAsConnected\n"
    "    property color colour: UISettings.listboxBackGroundColour\n"
    "    property string gain: Interpreter.interpretValueAndUnits(0x8100, ZVCCFormat.GAIN_OFFSET_DB,\n"
    "                                                             ZVCCFormat.ONE_DECIMAL_PLACE, ' ')\n"
    "    property string width: Interpreter.interpretValue(0x0D00, 31, ZVCCFormat.NO_DECIMAL_PLACES)\n"
    "}\n");

} // namespace

void cQmlRegistrationTest::initTestCase()
{
    // Registrations are process-wide, so doing this once lets every engine created later resolve
    // the imported modules.
    RegisterQmlTypes();
}

// QTest calls this after each test function, failed ones included, so singletons a test created on
// its stack or heap never stay reachable from the globals. unsetSingleton_isUnavailableInQml
// relies on the interpreter global being null here.
void cQmlRegistrationTest::cleanup()
{
    gUISettings = nullptr;
    gQmlValueInterpreterSingleton = nullptr;
    gFontStyles = nullptr;
    gThemeColours = nullptr;
    // Undoes cProjectFontManager::Init from the theme-and-font test. It also runs after tests that
    // never called Init.
    cProjectFontManager::DeleteInstance();
}

// Each row pairs a registered type name with its expected QMetaType id. An id of -1 only asks that
// the name be known, for types whose ids are handed out at registration.
void cQmlRegistrationTest::frameworkTypes_areKnownUnderTheirNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");

    QTest::newRow("UBYTE") << QByteArray("UBYTE") << int(QMetaType::UChar);
    QTest::newRow("SBYTE") << QByteArray("SBYTE") << int(QMetaType::SChar);
    QTest::newRow("UWORD") << QByteArray("UWORD") << int(QMetaType::UShort);
    // Signed, as the type it names: a negative SWORD must not read as unsigned.
    QTest::newRow("SWORD") << QByteArray("SWORD") << int(QMetaType::Short);
    QTest::newRow("ULONG") << QByteArray("ULONG") << int(QMetaType::UInt);
    QTest::newRow("SLONG") << QByteArray("SLONG") << int(QMetaType::Int);
    // GAIN shares the signed 16-bit id with SWORD, so negative gains keep their sign.
    QTest::newRow("GAIN") << QByteArray("GAIN") << int(QMetaType::Short);
    // Enumerations and pointer types get dynamic ids, so from here on only their presence is
    // checked.
    QTest::newRow("link state") << QByteArray("eConnectionState") << -1;
    QTest::newRow("serial connection back end") << QByteArray("cSerialConnectionBackend*") << -1;
    QTest::newRow("saves dialog back end") << QByteArray("cSavesDialogBackend*") << -1;
    QTest::newRow("value format type") << QByteArray("cZVCCFormat::eZVCCType") << -1;
    QTest::newRow("value format places") << QByteArray("cZVCCFormat::eZVCCTypeDecimalPlaces") << -1;
    QTest::newRow("project format type") << QByteArray("cProjectCCFormat::eProjectCCType") << -1;
    QTest::newRow("settings singleton") << QByteArray("cUISettings*") << -1;
    QTest::newRow("interpreter singleton") << QByteArray("cQmlValueInterpreterSingleton*") << -1;
    QTest::newRow("text styles singleton") << QByteArray("cFontStyles*") << -1;
    QTest::newRow("theme singleton") << QByteArray("cThemeColours*") << -1;
    QTest::newRow("boolean switch driver") << QByteArray("cQtBooleanSwitchDriver*") << -1;
    QTest::newRow("integer switch driver") << QByteArray("cQtIntegerSwitchDriver*") << -1;
    QTest::newRow("meter driver") << QByteArray("cQtSignalSlotMeterDriver*") << -1;
    QTest::newRow("controller driver") << QByteArray("cQtSignalSlotContinuousControllerDriver*") << -1;
    QTest::newRow("list-box back end") << QByteArray("cQtListBoxBackend*") << -1;
    QTest::newRow("painter path") << QByteArray("QPainterPath") << -1;
    QTest::newRow("painter path wrapper") << QByteArray("QPainterPathWrapper*") << -1;
    QTest::newRow("EQ driver interface") << QByteArray("cPEQDriverInterface*") << -1;
    QTest::newRow("EQ driver") << QByteArray("cPEQDriver*") << -1;
    QTest::newRow("EQ band drivers") << QByteArray("cPEQBandDrivers*") << -1;
    QTest::newRow("EQ band list") << QByteArray("QQmlObjectListModel<cPEQBandDrivers>*") << -1;
    QTest::newRow("EQ block") << QByteArray("cPEQBlockBackend*") << -1;
    QTest::newRow("EQ block band positions") << QByteArray("cPEQBlockBackend::eBandPos") << -1;
    QTest::newRow("EQ block sizes") << QByteArray("cPEQBlockBackend::eNumOfBands") << -1;
    QTest::newRow("fader strip back end") << QByteArray("cFaderControlStripBackend*") << -1;
    QTest::newRow("in/out fader panel back end") << QByteArray("cInOutFaderPanelBackend*") << -1;
    QTest::newRow("LOW/MID/HIGH panel back end") << QByteArray("cLowMidHighBackend*") << -1;
}

void cQmlRegistrationTest::frameworkTypes_areKnownUnderTheirNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    // A name that was never registered yields QMetaType::UnknownType.
    const int id = QMetaType::type(name.constData());
    QVERIFY2(id != QMetaType::UnknownType, name.constData());
    // Skipped for -1 rows, whose ids vary from run to run.
    if (type >= 0) {
        QCOMPARE(id, type);
    }
}

// Each row gives the module to import, the QML type name and the exact first error text the engine
// reports when the type is instantiated. In several rows that text is just the type name, and the
// in/out panel row expects a name that differs from its QML name.
void cQmlRegistrationTest::backEnds_cannotBeCreatedInQml_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");

    // Most of these back ends come from this module; the list box comes from ZVDrivers.
    const QString narlo = QStringLiteral("Narlo 1.0");
    QTest::newRow("serial connection") << narlo << QStringLiteral("SerialConnectionBackend")
                                       << QStringLiteral("SerialConnectionBackend");
    QTest::newRow("saves dialog") << narlo << QStringLiteral("SavesDialogBackend")
                                  << QStringLiteral("SavesDialogBackend");
    QTest::newRow("project value format")
        << narlo << QStringLiteral("ProjectCCFormat")
        << QStringLiteral("Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances "
                          "of ProjectCCFormat");
    QTest::newRow("equaliser types") << narlo << QStringLiteral("PEQTypes")
                                     << QStringLiteral("PEQ Enum definitions only");
    QTest::newRow("list box") << QStringLiteral("ZVDrivers 1.0") << QStringLiteral("QtListBoxBackend")
                              << QStringLiteral("QtListBoxBackend");
    QTest::newRow("in/out fader panel") << narlo << QStringLiteral("InOutFaderBackend")
                                        << QStringLiteral("cInOutFaderPanelBackend");
    QTest::newRow("LOW/MID/HIGH panel") << narlo << QStringLiteral("LowMidHighBackend")
                                        << QStringLiteral("LowMidHighBackend");
}

void cQmlRegistrationTest::backEnds_cannotBeCreatedInQml()
{
    QFETCH(QString, module);
    QFETCH(QString, type);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // For the list box row this builds "import ZVDrivers 1.0\nQtListBoxBackend {}\n". The empty
    // object declaration is enough to trigger the refusal.
    component.setData(QStringLiteral("import %1\n%2 {}\n").arg(module, type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Probe.qml")));
    // No create() call is needed, because the refusal is a compile error of the snippet.
    QVERIFY(component.isError());
    // value(0) yields an empty error when the list is empty, so a missing error fails the
    // comparison instead of reading out of range.
    QCOMPARE(component.errors().value(0).description(), reason);
}

// Rows cover both ends and a middle value of the equaliser enumerations, plus every connection
// state.
void cQmlRegistrationTest::enumerations_areReadByName_data()
{
    // The values C++ uses, whatever QML calls them.
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    QTest::newRow("first band type") << QStringLiteral("PEQTypes") << QStringLiteral("BELL") << 0;
    QTest::newRow("notch") << QStringLiteral("PEQTypes") << QStringLiteral("NOTCH") << 5;
    QTest::newRow("last band type") << QStringLiteral("PEQTypes") << QStringLiteral("HIGH_CONTOUR") << 7;
    QTest::newRow("first slope") << QStringLiteral("PEQTypes") << QStringLiteral("HPF_BUTTERWORTH_12_DB") << 0;
    QTest::newRow("last slope") << QStringLiteral("PEQTypes") << QStringLiteral("HPF_BESSEL_18_DB") << 3;
    // Keep this list in declaration order: each state's expected value is its position, so
    // NOT_CONNECTED is 0 and DISCONNECTING is 6.
    const char* const states[] = {"NOT_CONNECTED", "PORT_OPEN", "CONNECTED", "GETTING_SYNC",
                                  "SYNCING",       "NO_REPLY",  "DISCONNECTING"};
    int value = 0;
    for (const char* state : states) {
        // addRow with %s names each row after its state.
        QTest::addRow("%s", state) << QStringLiteral("ConnectionState") << QString::fromLatin1(state) << value++;
    }
}

void cQmlRegistrationTest::enumerations_areReadByName()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, name);
    QFETCH(int, value);
    QQmlEngine engine;
    // An unknown name would read as undefined, warn, and leave the value 0.
    QList<QQmlError> warnings;
    // For the notch row the snippet reads PEQTypes.NOTCH into an int property, which is expected
    // to hold 5.
    const std::unique_ptr<QObject> probe = Create(
        engine,
        QStringLiteral("import QtQml 2.15\nimport Narlo 1.0\nQtObject { readonly property int value: %1.%2 }\n")
            .arg(enumeration, name)
            .toUtf8(),
        warnings);
    // Compile errors land in warnings too, so the first one explains a null probe. On an empty
    // list, value(0) prints an empty message.
    QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
    // Requiring no warnings tells a real 0 apart from an unknown name that also leaves 0.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    QCOMPARE(probe->property("value").toInt(), value);
}

// The globals are set before the engine exists, so the singleton providers find them on first use.
// Cleanup nulls the globals after the test.
void cQmlRegistrationTest::singletons_areReadThroughQml()
{
    cUISettings settings;
    cQmlValueInterpreterSingleton interpreter;
    gUISettings = &settings;
    gQmlValueInterpreterSingleton = &interpreter;
    QQmlEngine engine;
    QList<QQmlError> warnings;
    const std::unique_ptr<QObject> probe = Create(engine, kSingletonProbe, warnings);
    QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    // These are the values a freshly built cUISettings and interpreter yield for the probe's
    // bindings and arguments.
    QCOMPARE(probe->property("connected").toBool(), true);
    QCOMPARE(probe->property("colour").value<QColor>().rgba(), QColor(Qt::black).rgba());
    QCOMPARE(probe->property("gain").toString(), QStringLiteral("1.0 dB"));
    QCOMPARE(probe->property("width").toString(), QStringLiteral("1.7"));
}

// Both singletons live on the heap and are watched by QPointer. If an engine took ownership and
// deleted one on destruction, its pointer would turn null and the second engine would find no
// singleton.
void cQmlRegistrationTest::singletons_outliveEveryEngine()
{
    QPointer<cUISettings> settings = new cUISettings;
    QPointer<cQmlValueInterpreterSingleton> interpreter = new cQmlValueInterpreterSingleton;
    gUISettings = settings;
    gQmlValueInterpreterSingleton = interpreter;
    // Two engines are used in turn, each destroyed at the end of its pass. The second pass only
    // succeeds if the first engine left the singletons alive.
    for (int engines = 0; engines < 2; ++engines) {
        QQmlEngine engine;
        QList<QQmlError> warnings;
        const std::unique_ptr<QObject> probe = Create(engine, kSingletonProbe, warnings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
        QCOMPARE(probe->property("gain").toString(), QStringLiteral("1.0 dB"));
    }
    QVERIFY(settings);
    QVERIFY(interpreter);
    // CppOwnership is what keeps an engine from deleting the interpreter it was handed.
    QCOMPARE(QQmlEngine::objectOwnership(interpreter), QQmlEngine::CppOwnership);
    // Deleted here because cleanup only resets the globals and never frees them.
    delete settings;
    delete interpreter;
}

// Runs the same two-engine check as the singleton test, this time for the theme and text-style
// singletons, which live in unique_ptrs owned by the test.
void cQmlRegistrationTest::themeAndFonts_areReadThroughQmlAndOutliveEveryEngine()
{
    // As the start-up makes them: the theme, then the font tables; the text
    // styles, which the program leaves unbuilt, for this test only. QtQuick
    // brings the font value type that a style's font is read through.
    const auto theme = std::make_unique<cThemeColours>();
    gThemeColours = theme.get();
    // Cleanup calls DeleteInstance for this Init after the test.
    cProjectFontManager::Init(1.0f);
    const auto fonts = std::make_unique<cFontStyles>(1.0);
    gFontStyles = fonts.get();
    // A QPointer<QObject> turns null if its object is deleted, which would show an engine
    // destroying a singleton it only borrowed.
    const QPointer<QObject> watchedTheme(theme.get());
    const QPointer<QObject> watchedFonts(fonts.get());
    for (int engines = 0; engines < 2; ++engines) {
        QQmlEngine engine;
        QList<QQmlError> warnings;
        const std::unique_ptr<QObject> probe = Create(engine,
                                                      "import QtQuick 2.15\n"
                                                      "import FontStyles 1.0\n"
                                                      "import ThemeColours 1.0\n"
                                                      "QtObject {\n"
                                                      "    property real gap: Theme.panelGap\n"
                                                      "    property string family: Fonts.defaultFontFamily\n"
                                                      "    property int title: Fonts.title.font.pixelSize\n"
                                                      "}\n",
                                                      warnings);
        QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
        // These are the values expected for the scale of 1.0 passed to both Init and cFontStyles.
        QCOMPARE(probe->property("gap").toDouble(), 12.0);
        QCOMPARE(probe->property("family").toString(), QStringLiteral("Arial"));
        QCOMPARE(probe->property("title").toInt(), 26);
    }
    // Both objects are still alive after both engines are gone. The unique_ptrs delete them on
    // return, before cleanup nulls the globals.
    QVERIFY(watchedTheme);
    QVERIFY(watchedFonts);
}

// Cleanup has left gQmlValueInterpreterSingleton null, so the singleton's provider has nothing to
// hand to the engine.
void cQmlRegistrationTest::unsetSingleton_isUnavailableInQml()
{
    const QRegularExpression unavailable(
        QStringLiteral("\"Interpreter\" is not available because the callback function returns a null pointer"));
    // Qt also prints this as a critical message. ignoreMessage silences it and also fails the test
    // if the message never comes.
    QTest::ignoreMessage(QtCriticalMsg, unavailable);
    QQmlEngine engine;
    QList<QQmlError> warnings;
    cLogCapture log;
    const std::unique_ptr<QObject> probe =
        Create(engine,
               "import QtQml 2.15\n"
               "import ValueInterpreter 1.0\n"
               "QtObject { property bool callable: typeof Interpreter.interpretValue === 'function' }\n",
               warnings);
    QVERIFY(probe);
    // The binding still evaluates, to false, and the unavailability notice is the only warning.
    QCOMPARE(probe->property("callable").toBool(), false);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.at(0).description().contains(unavailable));
    // The program's own log records the null global exactly once for this engine.
    QCOMPARE(log.Count(QStringLiteral("ERROR: gQmlValueInterpreterSingleton is null")), 1);
}

// Unlike the back ends, ZVCCFormat is instantiated directly, and its methods are called as the
// object's own functions inside the binding.
void cQmlRegistrationTest::valueFormat_isCreatableInQml()
{
    QQmlEngine engine;
    QList<QQmlError> warnings;
    const std::unique_ptr<QObject> probe = Create(engine,
                                                  "import ZVQml 2.0\n"
                                                  "ZVCCFormat {\n"
                                                  "    zvCCType: ZVCCFormat.FREQ_HZ\n"
                                                  "    compressUnits: true\n"
                                                  "    property string text: interpretValue(10699) + interpretUnits(10699)\n"
                                                  "                          + interpretUnits(0, 1.0, ZVCCFormat.GAIN_OFFSET_DB)\n"
                                                  "}\n",
                                                  warnings);
    QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    // The three calls' results are joined with no separator, so any added space or changed unit
    // text alters this string.
    QCOMPARE(probe->property("text").toString(), QStringLiteral("20.0HzdB"));
}

// Each row pairs the QML type name with the C++ class that the created object must inherit.
void cQmlRegistrationTest::drivers_canBeCreatedInQml_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("className");

    QTest::newRow("boolean switch") << QStringLiteral("QtBooleanSwitchDriver") << QByteArray("cQtBooleanSwitchDriver");
    QTest::newRow("integer switch") << QStringLiteral("QtIntegerSwitchDriver") << QByteArray("cQtIntegerSwitchDriver");
    QTest::newRow("meter") << QStringLiteral("QtSignalSlotMeterDriver") << QByteArray("cQtSignalSlotMeterDriver");
    QTest::newRow("controller") << QStringLiteral("QtSignalSlotContinuousControllerDriver")
                                << QByteArray("cQtSignalSlotContinuousControllerDriver");
}

void cQmlRegistrationTest::drivers_canBeCreatedInQml()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, className);
    QQmlEngine engine;
    QList<QQmlError> warnings;
    const std::unique_ptr<QObject> driver =
        Create(engine, QStringLiteral("import ZVDrivers 1.0\n%1 {}\n").arg(type).toUtf8(), warnings);
    QVERIFY2(driver, qPrintable(warnings.value(0).toString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    // inherits walks the meta-object chain by class name, so a subclass of the named class would
    // also pass.
    QVERIFY(driver->inherits(className.constData()));
    // Unbound: created from QML without a name.
    QCOMPARE(driver->property("netObjectName").toString(), QString());
}

// Applies the same refusal check as for the back ends, here to the equaliser graph's internal
// types; the expected text differs per registration.
void cQmlRegistrationTest::eqGraphTypes_cannotBeCreatedInQml_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");

    QTest::newRow("driver interface") << QStringLiteral("ZVDrivers 1.0") << QStringLiteral("PEQDriverInterface")
                                      << QStringLiteral("Cannot instantiate this abstract interface");
    QTest::newRow("scale text") << QStringLiteral("ZVQml 2.0") << QStringLiteral("PEQScaleText")
                                << QStringLiteral("This type should not be used directly in qml");
    QTest::newRow("band base") << QStringLiteral("ZVQml 2.0") << QStringLiteral("PEQQmlBandBase")
                               << QStringLiteral("Cannot instantiate base class");
    QTest::newRow("EQ driver") << QStringLiteral("Narlo 1.0") << QStringLiteral("PEQDriver")
                               << QStringLiteral("Can't instantiate this driver");
    QTest::newRow("EQ band drivers") << QStringLiteral("Narlo 1.0") << QStringLiteral("PEQBandDrivers")
                                     << QStringLiteral("PEQBandDrivers");
    QTest::newRow("EQ block") << QStringLiteral("Narlo 1.0") << QStringLiteral("PEQBlockBackend")
                              << QStringLiteral("PEQBlockBackend");
}

// Follows the same steps as backEnds_cannotBeCreatedInQml; only the rows differ.
void cQmlRegistrationTest::eqGraphTypes_cannotBeCreatedInQml()
{
    QFETCH(QString, module);
    QFETCH(QString, type);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import %1\n%2 {}\n").arg(module, type).toUtf8(), QUrl(QStringLiteral("qrc:/Probe.qml")));
    QVERIFY(component.isError());
    QCOMPARE(component.errors().value(0).description(), reason);
}

// Builds a graph from one bell band and one high-pass band, binds its combined line into a Shapes
// path, and then checks the C++ objects behind the aliases.
void cQmlRegistrationTest::eqGraph_isBuiltAndDrawnFromQml()
{
    QQmlEngine engine;
    QList<QQmlError> warnings;
    const std::unique_ptr<QObject> probe = Create(engine,
                                                  "import QtQuick 2.15\n"
                                                  "import QtQuick.Shapes 1.15\n"
                                                  "import Narlo 1.0\n"
                                                  "import ZVQml 2.0\n"
                                                  "Item {\n"
                                                  "    property alias backEnd: graph\n"
                                                  "    property alias painter: line\n"
                                                  "    property int bands: graph.bandList.length\n"
                                                  "    property string firstLabel: graph.scaleTextList[0].scaleText\n"
                                                  "    PEQQmlBackEnd { id: graph; bandList: [bell, highPass] }\n"
                                                  "    PEQQmlBand { id: bell; bandColour: \"#ff00ff\" }\n"
                                                  "    HPFQmlBand { id: highPass }\n"
                                                  "    Shape { ShapePath { PathPainterPath { id: line; path: graph.combinedPathLine } } }\n"
                                                  "}\n",
                                                  warnings);
    // Only creation is checked before the events run. Warnings are checked after, so any raised by
    // the timed update count as well.
    QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
    QCoreApplication::processEvents(); // the graph's zero-interval update timer
    QCoreApplication::processEvents();

    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    QCOMPARE(probe->property("bands").toInt(), 2);
    QCOMPARE(probe->property("firstLabel").toString(), QStringLiteral("50"));
    // The aliases hand back the objects themselves. value<T*>() gives null if an object is of
    // another type, which the next check catches.
    const auto* graph = probe->property("backEnd").value<cPEQQmlBackEnd2*>();
    const auto* line = probe->property("painter").value<QQuickPathPainterPath*>();
    QVERIFY(graph && line);
    // The painter item holds the very path object the graph exposes, and the painter path built
    // from it is not empty.
    QCOMPARE(line->GetPath(), graph->GetCombinedPathLine());
    QVERIFY(!line->GetPainterPath().isEmpty());
}

// A kernel fixture stays live for the whole test, and the log capture counts the error lines
// produced while the two strips are built.
void cQmlRegistrationTest::faderStrips_createdInQmlTakeTheDefaultsAndNeverShareANetObject()
{
    cKernelFixture kernel;
    QQmlEngine engine;
    QList<QQmlError> warnings;
    cLogCapture log;
    const std::unique_ptr<QObject> probe =
        Create(engine,
               "import QtQml 2.15\n"
               "import Narlo 1.0\n"
               "QtObject {\n"
               "    property QtObject first: FaderControlStripBackend {}\n"
               "    property QtObject second: FaderControlStripBackend {}\n"
               "    property int max: first.faderDriver.max\n"
               "    property bool input: first.inputFader\n"
               "    property var mutes: [first.mute.netObjectName, second.mute.netObjectName]\n"
               "    property var meters: [first.meterDriver.netObjectName, second.meterDriver.netObjectName]\n"
               "}\n",
               warnings);
    QVERIFY2(probe, qPrintable(warnings.value(0).toString()));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
    // These are the defaults a strip made in QML takes: this maximum, and an output rather than an
    // input fader.
    QCOMPARE(probe->property("max").toInt(), 0x8C00);
    QCOMPARE(probe->property("input").toBool(), false);
    // Whichever strip QML makes first takes the names; the other's drivers
    // stay unbound.
    QStringList mutes = probe->property("mutes").toStringList();
    QStringList meters = probe->property("meters").toStringList();
    // Sorted because the order in which QML creates the two strips is not fixed. After sorting,
    // the empty, unbound name comes first.
    mutes.sort();
    meters.sort();
    QCOMPARE(mutes, (QStringList {QString(), QStringLiteral(" Mute Switch")}));
    QCOMPARE(meters, (QStringList {QString(), QStringLiteral(" Meter Widget")}));
    // Exactly four errors of this text are expected from building the two strips.
    QCOMPARE(log.Count(QStringLiteral("ERROR: Net object name is not unique,  ")), 4);
}

// qMetaTypeId returns the id of the full pointer name. Both spellings must map to that same id, so
// the short name is an alias rather than a second type.
void cQmlRegistrationTest::lowMidHighPanel_isKnownUnderItsShortPointerName()
{
    const int pointer = qMetaTypeId<cLowMidHighPanelBackend*>();

    QCOMPARE(QMetaType::type("cLowMidHighBackend*"), pointer);
    QCOMPARE(QMetaType::type("cLowMidHighPanelBackend*"), pointer);
}
