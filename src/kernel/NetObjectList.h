#pragma once

#include <cstddef>
#include <vector>

class cNetObject;

/// An ordered list of net objects (the registry's tick and tock lists) that
/// may change while it is walked: a tick handler can create or delete net
/// objects. Objects added during a walk are visited in the same walk; objects
/// removed during it are not visited any more.
/// Threading: not locked; the registry uses it under its registry mutex.
class cNetObjectList {
public:
    void Append(cNetObject* object) { mObjects.push_back(object); }
    /// Removes the first occurrence.
    void Remove(cNetObject* object);
    std::size_t Size() const;

    template <typename tVisit>
    void ForEach(tVisit visit)
    {
        ++mWalkDepth;
        // By index and re-reading the size: the vector may grow during the walk.
        for (std::size_t i = 0; i < mObjects.size(); ++i) {
            if (cNetObject* object = mObjects[i]) {
                visit(object);
            }
        }
        --mWalkDepth;
        if (mWalkDepth == 0) {
            Compact();
        }
    }

private:
    void Compact();

    std::vector<cNetObject*> mObjects;
    int mWalkDepth = 0;
    bool mHasHoles = false;
};
