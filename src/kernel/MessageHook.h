#pragma once

class cZVNetMessage;

/// Offered every message passed to PostZVNetMessage before it is routed; a
/// true result consumes the message. Installed with SetMessageHook.
/// Threading: called on whatever thread posts, so it must be safe there.
class cMessageHook {
public:
    virtual ~cMessageHook() = default;
    virtual bool InterceptMessage(cZVNetMessage&) { return false; }
};
