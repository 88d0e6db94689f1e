#pragma once

#include "kernel/Message.h"
#include "kernel/MessageHook.h"

#include <vector>

/// Installs itself as the message hook while it lives and records every
/// message offered to PostZVNetMessage; consumes them when asked to.
/// Threading: test thread.
class cRecordingMessageHook : public cMessageHook {
public:
    explicit cRecordingMessageHook(bool consume = false);
    ~cRecordingMessageHook() override;

    bool InterceptMessage(cZVNetMessage& message) override;
    int Count(ZV_NET_DATA_SCALE method) const;

    std::vector<cZVNetMessage> mMessages;
    bool mConsume = false;
};
