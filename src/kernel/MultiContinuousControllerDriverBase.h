#pragma once

#include "kernel/NetObject.h"
#include "kernel/Types.h"

#include <memory>
#include <vector>

class cMultiCCDriverChild;

/// One encoder driving several controllers, one selected at a time: the
/// selected index follows parameter 0x1000 of a source object, and the
/// encoder's steps move the selected child's value by the child's step.
/// Threading: delivery thread under the registry mutex (as cNetObject).
class cMultiContinuousControllerDriverBase : public cNetObject {
public:
    static constexpr ZV_NET_DATA_SCALE kNumberOfParameters = 1;
    static constexpr ZV_NET_DATA_SCALE kSelectMethod = PARAMETER_BASE + 0;

    /// Room for `count` children (none created yet), every one disabled; the
    /// selected index is linked, with sync, from `sourcePath`.
    cMultiContinuousControllerDriverBase(const char* name, UBYTE count, const char* sourcePath);
    ~cMultiContinuousControllerDriverBase() override;

    void EntrypointMessage(cZVNetMessage& message) override;

    /// Encoder steps since the last call.
    virtual SBYTE ReadSteps() = 0;

    /// Creates child `index` with its own controller object `name`; an index
    /// outside the count or already taken is logged and ignored.
    void AddChild(UBYTE index, const char* name);
    cMultiCCDriverChild* GetChild(UBYTE index) const;
    void SetChildRange(UBYTE index, UWORD min, UWORD max, bool LevelType);
    void SetChildEnabled(UBYTE index, UBYTE enabled);
    UBYTE GetSelectedIndex() const { return mSelectedIndex; }
    /// The network form of child `index`'s value; for the selected child the
    /// encoder's steps are applied first. 0 for a missing child.
    UWORD ReadChildValue(UBYTE index);

private:
    std::vector<std::unique_ptr<cMultiCCDriverChild>> mChildren;
    std::vector<UBYTE> mEnabled;
    UBYTE mSelectedIndex = 0;
};
