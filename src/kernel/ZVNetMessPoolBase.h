#pragma once

class cZVNetMessage;

/// Common face of the message pools: every pooled message goes back through
/// ReturnZVNetMessage.
/// Threading: not locked; the registry uses its pools only under its buffer mutex.
class cZVNetMessPoolBase {
public:
    virtual ~cZVNetMessPoolBase() = default;
    /// Takes the message back; the pool owns it again.
    virtual void ReturnZVNetMessage(cZVNetMessage* message) = 0;
};
