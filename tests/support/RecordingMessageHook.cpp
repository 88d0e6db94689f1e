/*
 * Records each message posted through the kernel's hook and tells the kernel whether to consume
 * it.
 */
#include "support/RecordingMessageHook.h"

#include "kernel/Syscall.h"

#include <algorithm>

cRecordingMessageHook::cRecordingMessageHook(bool consume)
    : mConsume(consume)
{
    // Registers for this object's whole lifetime.
    SetMessageHook(this);
}

cRecordingMessageHook::~cRecordingMessageHook()
{
    SetMessageHook(nullptr);
}

bool cRecordingMessageHook::InterceptMessage(cZVNetMessage& message)
{
    mMessages.push_back(message);
    // True tells the poster the message was consumed.
    return mConsume;
}

int cRecordingMessageHook::Count(ZV_NET_DATA_SCALE method) const
{
    return int(std::count_if(mMessages.begin(), mMessages.end(),
                             [method](const cZVNetMessage& message) { return message.mMethod == method; }));
}
