/*
 * Removal during a ForEach walk only nulls the slot and marks a hole. Compact drops the holes once
 * the outermost walk ends.
 */
#include "kernel/NetObjectList.h"

#include <algorithm>

void cNetObjectList::Remove(cNetObject* object)
{
    const auto found = std::find(mObjects.begin(), mObjects.end(), object);
    if (found == mObjects.end()) {
        return;
    }
    if (mWalkDepth > 0) {
        // Erasing would shift the entries under the walk's index.
        *found = nullptr;
        mHasHoles = true;
    } else {
        mObjects.erase(found);
    }
}

std::size_t cNetObjectList::Size() const
{
    // Counts only live entries, because holes left during a walk are still in the vector.
    return std::size_t(std::count_if(mObjects.begin(), mObjects.end(), [](const cNetObject* o) { return o != nullptr; }));
}

void cNetObjectList::Compact()
{
    if (mHasHoles) {
        // Erases every null slot in one pass and keeps the order of the remaining entries.
        mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), nullptr), mObjects.end());
        mHasHoles = false;
    }
}
