/*
 * Owns a fixed number of child slots and one enabled flag per slot, and keeps the selection sent
 * to the select parameter. A child reads its value through ReadChildValue. For the selected,
 * enabled child, that method first adds the encoder steps times the child's step, limited to the
 * child's range, and then converts to network form. Slots stay empty until AddChild fills them,
 * and an empty slot reads as 0.
 */
#include "kernel/MultiContinuousControllerDriverBase.h"

#include "kernel/Log.h"
#include "kernel/MultiCCDriverChild.h"
#include "kernel/ParameterLinkingCommand.h"

cMultiContinuousControllerDriverBase::cMultiContinuousControllerDriverBase(const char* name, UBYTE count,
                                                                           const char* sourcePath)
    : cNetObject(name, kNumberOfParameters, false, false)
    , mChildren(count)
    , mEnabled(count, 0)
{
    // Queues a link from the source object's select parameter to this object's own select
    // parameter.
    QueueParameterLink({sourcePath, kSelectMethod}, {GetName(), kSelectMethod}, false, true, false);
}

cMultiContinuousControllerDriverBase::~cMultiContinuousControllerDriverBase()
{
    // Leaves the network before the children are destroyed; their reads call back into this object
    // through ReadChildValue.
    RemoveFromNetwork();
    mChildren.clear();
}

void cMultiContinuousControllerDriverBase::EntrypointMessage(cZVNetMessage& message)
{
    if (message.mMethod != kSelectMethod) {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!HasPayload(message, 1)) {
        return;
    }
    const UBYTE index = message.GetUBYTE(0);
    // An index past the count is logged and the old selection is kept. An index of an empty slot
    // is accepted.
    if (index >= mChildren.size()) {
        LOG_ERROR("Selected controller %d out of range (%d controllers) in \"%s\"", index, int(mChildren.size()),
                  LogName());
        return;
    }
    mSelectedIndex = index;
}

void cMultiContinuousControllerDriverBase::AddChild(UBYTE index, const char* name)
{
    if (index >= mChildren.size() || mChildren[index]) {
        LOG_ERROR("No room for controller %d (%d controllers) in \"%s\"", index, int(mChildren.size()), LogName());
        return;
    }
    mChildren[index] = std::make_unique<cMultiCCDriverChild>(this, index, name);
}

cMultiCCDriverChild* cMultiContinuousControllerDriverBase::GetChild(UBYTE index) const
{
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

void cMultiContinuousControllerDriverBase::SetChildRange(UBYTE index, UWORD min, UWORD max, bool LevelType)
{
    if (cMultiCCDriverChild* child = GetChild(index)) {
        child->SetRange(min, max, LevelType);
    }
}

void cMultiContinuousControllerDriverBase::SetChildEnabled(UBYTE index, UBYTE enabled)
{
    // An index outside the count is ignored without a log.
    if (index < mEnabled.size()) {
        mEnabled[index] = enabled;
    }
}

UWORD cMultiContinuousControllerDriverBase::ReadChildValue(UBYTE index)
{
    cMultiCCDriverChild* child = GetChild(index);
    if (!child) {
        return 0;
    }
    if (index == mSelectedIndex) {
        // ReadSteps runs only when the selected child is read, so the steps go to whichever child
        // is selected then. For a disabled child they are read and discarded.
        const SBYTE steps = ReadSteps();
        if (mEnabled[index] != 0 && steps != 0) {
            // Example: 3 steps of 12 on value 1000 give 1036 before the range limit; a negative
            // step count lowers the value. The product and sum are computed in int.
            child->SetValue(child->LimitToRange(steps * child->GetStep() + child->GetValue()));
        }
    }
    return child->ToNetworkValue(child->GetValue());
}
