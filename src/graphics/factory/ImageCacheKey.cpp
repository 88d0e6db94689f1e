#include "graphics/factory/ImageCacheKey.h"

uint qHash(const sImageCacheKey& key, uint seed)
{
    // The painter in the high bits, where the small sizes leave the most room.
    return qHash(key.mName, 0) ^ uint(key.mSize.width()) ^ uint(key.mSize.height()) ^ (uint(key.mPainter) << 24)
        ^ seed;
}
