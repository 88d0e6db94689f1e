#pragma once

#include "kernel/ContinuousControllerDriver.h"

class cMultiContinuousControllerDriverBase;

/// One controller of a multi-controller: its own controller object whose
/// value the parent's encoder moves, by a step that grows with the range.
/// Threading: delivery thread under the registry mutex.
class cMultiCCDriverChild : public cContinuousControllerDriver {
public:
    /// Range 0 to 0xFFFF without LevelType, with its own controller `name`.
    cMultiCCDriverChild(cMultiContinuousControllerDriverBase* parent, UBYTE index, const char* name);
    ~cMultiCCDriverChild() override;

    UBYTE ReadTouched() override { return 0; }
    UWORD ReadControllerValue() override;
    void ControllerValueFromNetwork(UWORD value) override;
    /// The base's range, then a new step.
    void SetRange(UWORD min, UWORD max, bool LevelType) override;

    UWORD GetValue() const { return mValue; }
    void SetValue(UWORD value) { mValue = value; }
    UWORD GetStep() const { return mStep; }
    /// Value units per encoder step for a range: about 3/256 of it, rounded,
    /// at least 1 and at most 256.
    static UWORD StepForRange(UWORD range);

private:
    cMultiContinuousControllerDriverBase* mParent = nullptr;
    UBYTE mIndex = 0;
    UWORD mValue = 0;
    UWORD mStep = 1;
};
