/*
 * Lets one child controller read its value through the parent's encoder and stores values from the
 * network limited to the range. The encoder step is recomputed whenever the range changes.
 */
#include "kernel/MultiCCDriverChild.h"

#include "kernel/MultiContinuousControllerDriverBase.h"

#include <algorithm>

namespace {

constexpr UWORD kMaxStep = 256;

} // namespace

cMultiCCDriverChild::cMultiCCDriverChild(cMultiContinuousControllerDriverBase* parent, UBYTE index, const char* name)
    : cContinuousControllerDriver(name, 0, 0xFFFF, false, true)
    , mParent(parent)
    , mIndex(index)
    , mStep(StepForRange(GetRange()))
{
}

cMultiCCDriverChild::~cMultiCCDriverChild()
{
    DeleteAudioObject();
}

UWORD cMultiCCDriverChild::ReadControllerValue()
{
    return mParent->ReadChildValue(mIndex);
}

void cMultiCCDriverChild::ControllerValueFromNetwork(UWORD value)
{
    mValue = LimitToRange(value);
}

void cMultiCCDriverChild::SetRange(UWORD min, UWORD max, bool LevelType)
{
    cContinuousControllerDriver::SetRange(min, max, LevelType);
    mStep = StepForRange(GetRange());
}

UWORD cMultiCCDriverChild::StepForRange(UWORD range)
{
    // Range 1000 gives 11.7 + 0.5, so 12. Range 10 rounds to 0 and becomes 1. The full range
    // 0xFFFF gives 768, which is capped at 256.
    const int step = int(range / 256.0 * 3 + 0.5);
    return step == 0 ? UWORD(1) : UWORD(std::min(step, int(kMaxStep)));
}
