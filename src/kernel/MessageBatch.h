#pragma once

#include "kernel/Message.h"

#include <cstddef>
#include <vector>

/// Messages received together from one link, copied out of the parser's
/// reused message and handed to the registry in one go: one wake of the
/// delivery thread for the lot instead of one per message.
/// The copies keep their buffers from batch to batch, so steady traffic of
/// small messages allocates nothing; a buffer larger than kKeptCapacity, or
/// one past kKeptBytes kept in all, is let go when the batch is cleared, so a
/// peer cannot make the batch hoard memory.
/// Threading: one thread (the link's).
class cMessageBatch {
public:
    /// A full batch is handed over before it takes more. Each hand-over may
    /// have to wake the delivery thread, which costs the link more than
    /// parsing a few hundred small frames.
    static constexpr std::size_t kMaxMessages = 1024;
    static constexpr ZV_NET_DATA_SCALE kKeptCapacity = 1280;
    static constexpr std::size_t kKeptBytes = 256 * std::size_t(kKeptCapacity);

    /// Moves message to the end of the batch without copying its bytes;
    /// message is left holding the buffer the slot had, for the caller to
    /// reuse. False (message untouched) when the batch is full.
    bool Take(cZVNetMessage& message);
    std::size_t Size() const { return mCount; }
    bool Empty() const { return mCount == 0; }
    bool Full() const { return mCount == kMaxMessages; }
    /// Message i, oldest first (i below Size()).
    const cZVNetMessage& At(std::size_t i) const { return mMessages[i]; }
    void Clear();

private:
    void LetGo(cZVNetMessage& slot);

    std::vector<cZVNetMessage> mMessages;
    std::size_t mCount = 0;
    std::size_t mHeldBytes = 0; // the slots' buffer capacities together
};
