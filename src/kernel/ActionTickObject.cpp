/*
 * Runs the tick timer for the driver and forwards each expiry to the driver's Tick.
 */
#include "kernel/ActionTickObject.h"

#include "kernel/ActionTickDriver.h"

#include <QTimerEvent>

cActionTickObject::cActionTickObject(QObject* driver)
    : QObject(driver)
    , mDriver(driver)
    , mTimerId(startTimer(cActionTickDriver::kTickIntervalMs, Qt::PreciseTimer))
{
}

cActionTickObject::~cActionTickObject()
{
    // startTimer gives 0 when no timer was started, so there is nothing to kill then.
    if (mTimerId != 0) {
        killTimer(mTimerId);
    }
}

void cActionTickObject::timerEvent(QTimerEvent*)
{
    // qobject_cast gives null for any other object, and then the expiry is ignored.
    if (auto* driver = qobject_cast<cActionTickDriver*>(mDriver)) {
        driver->Tick();
    }
}
