/*
 * Registers the GAIN, UWORD and UBYTE types with Qt's meta-type system. It also runs a graph back
 * end's pending update passes while its update timer is running, stopping after ten passes, and
 * returns the number of passes made.
 */
#include "ui/GraphTestSupport.h"

#include "kernel/Types.h"

#include <QMetaType>

void RegisterEQSignalTypes()
{
    qRegisterMetaType<GAIN>("GAIN");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
}

int SettleGraph(cPEQQmlBackEnd2& backEnd)
{
    int passes = 0;
    while (backEnd.IsUpdateTimerRunning() && passes < 10) {
        backEnd.ProcessUpdate();
        ++passes;
    }
    return passes;
}
