#pragma once

/// Receives the 20 ms tick on the action-tick thread, before M_REG_TICK is posted.
/// Threading: ActionTick runs on "ActionTickThread".
class cActionTickParent {
public:
    virtual ~cActionTickParent() = default;
    virtual void ActionTick() = 0;
};
