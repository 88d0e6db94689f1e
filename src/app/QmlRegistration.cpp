#include "app/QmlRegistration.h"

#include "common/values/ZVCCFormat.h"
#include "device/dsp/PEQTypes.h"
#include "device/link/SerialProtocol.h"
#include "graphics/fonts/FontStyles.h"
#include "gui/ProgramSingleton.h"
#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"
#include "gui/scaling/UISettings.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/Types.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"
#include "ui/eq/HPFQmlBand2.h"
#include "ui/eq/PEQBlockBackend.h"
#include "ui/eq/PEQDriver.h"
#include "ui/eq/PEQQmlBackEnd2.h"
#include "ui/eq/PEQQmlBand2.h"
#include "ui/eq/PEQScaleText.h"
#include "ui/eq/QuickPathPainterPath.h"
#include "ui/editor/FaderControlStripBackend.h"
#include "ui/editor/InOutFaderPanelBackend.h"
#include "ui/editor/LowMidHighPanelBackend.h"
#include "ui/listbox/QtListBoxBackend.h"
#include "ui/values/ProjectCCFormat.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QMetaType>
#include <QPainterPath>
#include <QString>
#include <QtQml>

namespace {

constexpr const char* kNarloModule = "Narlo";
constexpr const char* kZVQmlModule = "ZVQml";
constexpr const char* kDriversModule = "ZVDrivers";

/// A program-owned global (tSingleton::Instance()) as a QML singleton in a
/// module of its own. C++ ownership: neither the end of an engine nor a
/// second engine may delete it.
template <typename tSingleton>
void RegisterSingleton(const char* module, const char* qmlName)
{
    qmlRegisterSingletonType<tSingleton>(module, 1, 0, qmlName, &ProvideProgramSingleton<tSingleton>);
}

/// In registration order.
void RegisterSingletons()
{
    RegisterSingleton<cFontStyles>("FontStyles", "Fonts");
    RegisterSingleton<cThemeColours>("ThemeColours", "Theme");
    RegisterSingleton<cUISettings>("UISettingsSingleton", "UISettings");
    RegisterSingleton<cQmlValueInterpreterSingleton>("ValueInterpreter", "Interpreter");
}

/// The framework's integers under their own names, so signals and properties
/// may name them. Each name stands for the type it is in kernel/Types.h.
void RegisterFrameworkMetaTypes()
{
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<SBYTE>("SBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<SWORD>("SWORD");
    qRegisterMetaType<ULONG>("ULONG");
    qRegisterMetaType<SLONG>("SLONG");
    qRegisterMetaType<GAIN>("GAIN");
}

/// The value formats: the common one QML may create, the project's it may not.
void RegisterValueFormats()
{
    qRegisterMetaType<cZVCCFormat::eZVCCType>("cZVCCFormat::eZVCCType");
    qRegisterMetaType<cZVCCFormat::eZVCCTypeDecimalPlaces>("cZVCCFormat::eZVCCTypeDecimalPlaces");
    qmlRegisterType<cZVCCFormat>(kZVQmlModule, 2, 0, "ZVCCFormat");
    qRegisterMetaType<cProjectCCFormat::eProjectCCType>("cProjectCCFormat::eProjectCCType");
    qmlRegisterUncreatableType<cProjectCCFormat>(
        kNarloModule, 1, 0, "ProjectCCFormat",
        QStringLiteral("Import ValueInterpreter and use Interpreter.<function> instead of instantiating instances of "
                       "ProjectCCFormat"));
}

/// A type QML may create, under `module` 1.0.
template <typename tType>
void RegisterCreatable(const char* module, const char* qmlName, const char* pointerName)
{
    qRegisterMetaType<tType*>(pointerName);
    qmlRegisterType<tType>(module, 1, 0, qmlName);
}

/// A driver QML may create, under module "ZVDrivers" 1.0.
template <typename tDriver>
void RegisterDriver(const char* qmlName, const char* pointerName)
{
    RegisterCreatable<tDriver>(kDriversModule, qmlName, pointerName);
}

/// A back end QML may hold and call but never create, under `module` 1.0:
/// creating one fails with `reason`.
template <typename tBackend>
void RegisterUncreatable(const char* module, const char* qmlName, const char* pointerName, const char* reason)
{
    qRegisterMetaType<tBackend*>(pointerName);
    qmlRegisterUncreatableType<tBackend>(module, 1, 0, qmlName, QString::fromLatin1(reason));
}

/// The same with the QML name as the reason.
template <typename tBackend>
void RegisterBackend(const char* qmlName, const char* pointerName, const char* module = kNarloModule)
{
    RegisterUncreatable<tBackend>(module, qmlName, pointerName, qmlName);
}

/// The editor's fader strip and panel back ends.
void RegisterEditorBackends()
{
    RegisterCreatable<cFaderControlStripBackend>(kNarloModule, "FaderControlStripBackend",
                                                 "cFaderControlStripBackend*");
    RegisterUncreatable<cInOutFaderPanelBackend>(kNarloModule, "InOutFaderBackend", "cInOutFaderPanelBackend*",
                                                 "cInOutFaderPanelBackend");
    // Known by this shorter name too; the class name comes with the QML type.
    RegisterUncreatable<cLowMidHighPanelBackend>(kNarloModule, "LowMidHighBackend", "cLowMidHighBackend*",
                                                 "LowMidHighBackend");
}

/// The parametric-EQ graph: its path element, driver, back end, labels and bands.
void RegisterEQGraphTypes()
{
    qRegisterMetaType<QPainterPath>("QPainterPath");
    qRegisterMetaType<QPainterPathWrapper*>("QPainterPathWrapper*");
    qmlRegisterType<QQuickPathPainterPath>(kNarloModule, 1, 0, "PathPainterPath");
    qRegisterMetaType<cPEQDriverInterface*>("cPEQDriverInterface*");
    qmlRegisterUncreatableType<cPEQDriverInterface>(kDriversModule, 1, 0, "PEQDriverInterface",
                                                    QStringLiteral("Cannot instantiate this abstract interface"));
    qmlRegisterType<cPEQQmlBackEnd2>(kZVQmlModule, 2, 0, "PEQQmlBackEnd");
    qmlRegisterUncreatableType<cPEQScaleText>(kZVQmlModule, 2, 0, "PEQScaleText",
                                              QStringLiteral("This type should not be used directly in qml"));
    qmlRegisterUncreatableType<cPEQQmlBandBase2>(kZVQmlModule, 2, 0, "PEQQmlBandBase",
                                                 QStringLiteral("Cannot instantiate base class"));
    qmlRegisterType<cPEQQmlBand2>(kZVQmlModule, 2, 0, "PEQQmlBand");
    qmlRegisterType<cHPFQmlBand2>(kZVQmlModule, 2, 0, "HPFQmlBand");
    qRegisterMetaType<cPEQDriver*>("cPEQDriver*");
    qmlRegisterUncreatableType<cPEQDriver>(kNarloModule, 1, 0, "PEQDriver", QStringLiteral("Can't instantiate this driver"));
}

/// The parametric-EQ block of the editor's panels and its band drivers.
void RegisterEQBlockTypes()
{
    qRegisterMetaType<QQmlObjectListModel<cPEQBandDrivers>*>("QQmlObjectListModel<cPEQBandDrivers>*");
    RegisterBackend<cPEQBandDrivers>("PEQBandDrivers", "cPEQBandDrivers*");
    qRegisterMetaType<cPEQBlockBackend::eBandPos>("cPEQBlockBackend::eBandPos");
    qRegisterMetaType<cPEQBlockBackend::eNumOfBands>("cPEQBlockBackend::eNumOfBands");
    RegisterBackend<cPEQBlockBackend>("PEQBlockBackend", "cPEQBlockBackend*");
}

} // namespace

void RegisterQmlTypes()
{
    RegisterSingletons();
    RegisterFrameworkMetaTypes();
    RegisterDriver<cQtBooleanSwitchDriver>("QtBooleanSwitchDriver", "cQtBooleanSwitchDriver*");
    RegisterDriver<cQtIntegerSwitchDriver>("QtIntegerSwitchDriver", "cQtIntegerSwitchDriver*");
    RegisterDriver<cQtSignalSlotMeterDriver>("QtSignalSlotMeterDriver", "cQtSignalSlotMeterDriver*");
    RegisterDriver<cQtSignalSlotContinuousControllerDriver>("QtSignalSlotContinuousControllerDriver",
                                                           "cQtSignalSlotContinuousControllerDriver*");
    RegisterBackend<cQtListBoxBackend>("QtListBoxBackend", "cQtListBoxBackend*", kDriversModule);
    // In registration order; the equaliser types and editor back ends take
    // their places among these as they are built.
    RegisterValueFormats();
    RegisterEQGraphTypes();
    qmlRegisterUncreatableMetaObject(nPEQ::staticMetaObject, kNarloModule, 1, 0, "PEQTypes",
                                     QStringLiteral("PEQ Enum definitions only"));
    RegisterBackend<cSerialConnectionBackend>("SerialConnectionBackend", "cSerialConnectionBackend*");
    RegisterEditorBackends();
    RegisterEQBlockTypes();
    RegisterBackend<cSavesDialogBackend>("SavesDialogBackend", "cSavesDialogBackend*");
    qRegisterMetaType<eConnectionState>("eConnectionState");
    // The link states by name, for the windows' comparisons.
    qmlRegisterUncreatableMetaObject(nSerialLink::staticMetaObject, kNarloModule, 1, 0, "ConnectionState",
                                     QStringLiteral("Link state definitions only"));
}
