#pragma once

#include <cstddef>
#include <vector>

class cZVNetMessage;

/// The registry's double-ended queue of buffered messages: a ring of pointers
/// that grows by doubling and never shrinks, so queuing and delivering do not
/// allocate once the ring is large enough for the usual backlog.
/// Threading: not locked; the registry uses it under its buffer mutex.
class cMessageRing {
public:
    /// The capacity is rounded up to a power of two (at least 1).
    explicit cMessageRing(std::size_t initialCapacity = 1024);

    void PushBack(cZVNetMessage* message);
    void PushFront(cZVNetMessage* message);
    /// The oldest message; null when empty.
    cZVNetMessage* PopFront();
    /// The message at position i from the front (0 is the oldest).
    cZVNetMessage* At(std::size_t i) const { return mSlots[(mHead + i) & mMask]; }
    std::size_t Size() const { return mCount; }
    bool Empty() const { return mCount == 0; }

private:
    void GrowWhenFull();

    std::vector<cZVNetMessage*> mSlots;
    std::size_t mMask = 0;
    std::size_t mHead = 0;
    std::size_t mCount = 0;
};
