#pragma once

#include "device/units/PanelType.h"

/// The one of `low`, `mid` and `high` that `panelType` names; `high` for any
/// other type, as the device model lays such a panel out.
/// Threading: any thread.
template <typename tPanel>
tPanel& ChoosePanel(ePanelType panelType, tPanel& low, tPanel& mid, tPanel& high)
{
    switch (panelType) {
    case LOW:
        return low;
    case MID:
        return mid;
    case HIGH:
        break;
    }
    return high;
}
