#include "app/QmlRegistration.h"

#include "device/link/SerialProtocol.h"
#include "kernel/Types.h"
#include "ui/SavesDialogBackend.h"
#include "ui/SerialConnectionBackend.h"

#include <QMetaType>
#include <QString>
#include <QtQml>

namespace {

constexpr const char* kNarloModule = "Narlo";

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
    RegisterFrameworkMetaTypes();
    // In registration order; the drivers, value formats, equaliser types and
    // editor back ends take their places among these as they are built.
    RegisterBackend<cSerialConnectionBackend>("SerialConnectionBackend", "cSerialConnectionBackend*");
    RegisterBackend<cSavesDialogBackend>("SavesDialogBackend", "cSavesDialogBackend*");
    qRegisterMetaType<eConnectionState>("eConnectionState");
}
