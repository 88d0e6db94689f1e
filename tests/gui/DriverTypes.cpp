/*
 * Registers the framework's integer types and GAIN with Qt's meta type system, and the four driver
 * classes as QML types of ZVDrivers 1.0, once per process.
 */
#include "gui/DriverTypes.h"

#include "gui/drivers/QtBooleanSwitchDriver.h"
#include "gui/drivers/QtIntegerSwitchDriver.h"
#include "gui/drivers/QtSignalSlotContinuousControllerDriver.h"
#include "gui/drivers/QtSignalSlotMeterDriver.h"

#include <QtQml>

void RegisterDriverTypes()
{
    // C++ runs a function-local static's initializer only once, so every later call skips the
    // registrations.
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<UWORD>("UWORD");
        qRegisterMetaType<SWORD>("SWORD");
        qRegisterMetaType<GAIN>("GAIN");
        qmlRegisterType<cQtBooleanSwitchDriver>("ZVDrivers", 1, 0, "QtBooleanSwitchDriver");
        qmlRegisterType<cQtIntegerSwitchDriver>("ZVDrivers", 1, 0, "QtIntegerSwitchDriver");
        qmlRegisterType<cQtSignalSlotMeterDriver>("ZVDrivers", 1, 0, "QtSignalSlotMeterDriver");
        qmlRegisterType<cQtSignalSlotContinuousControllerDriver>("ZVDrivers", 1, 0,
                                                                 "QtSignalSlotContinuousControllerDriver");
        return true;
    }();
    (void)registered;
}
