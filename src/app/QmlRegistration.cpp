#include "app/QmlRegistration.h"

#include "common/values/ZVCCFormat.h"
#include "device/dsp/PEQTypes.h"
#include "device/link/SerialProtocol.h"
#include "graphics/fonts/FontStyles.h"
#include "gui/ProgramSingleton.h"
#include "gui/scaling/UISettings.h"
#include "gui/theme/ThemeColours.h"
#include "kernel/Types.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"
#include "ui/values/ProjectCCFormat.h"
#include "ui/values/QmlValueInterpreterSingleton.h"

#include <QMetaType>
#include <QString>
#include <QtQml>

namespace {

constexpr const char* kNarloModule = "Narlo";
constexpr const char* kZVQmlModule = "ZVQml";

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

/// A back end QML may hold and call but never create.
template <typename tBackend>
void RegisterBackend(const char* qmlName, const char* pointerName)
{
    qRegisterMetaType<tBackend*>(pointerName);
    qmlRegisterUncreatableType<tBackend>(kNarloModule, 1, 0, qmlName, QString::fromLatin1(qmlName));
}

} // namespace

void RegisterQmlTypes()
{
    RegisterSingletons();
    RegisterFrameworkMetaTypes();
    // In registration order; the drivers and editor back ends take their
    // places among these as they are built.
    RegisterValueFormats();
    qmlRegisterUncreatableMetaObject(nPEQ::staticMetaObject, kNarloModule, 1, 0, "PEQTypes",
                                     QStringLiteral("PEQ Enum definitions only"));
    RegisterBackend<cSerialConnectionBackend>("SerialConnectionBackend", "cSerialConnectionBackend*");
    RegisterBackend<cSavesDialogBackend>("SavesDialogBackend", "cSavesDialogBackend*");
    qRegisterMetaType<eConnectionState>("eConnectionState");
}
