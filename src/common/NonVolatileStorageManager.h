#pragma once

#include "kernel/Types.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <memory>

class QFile;

/// A fixed-size file mapped into memory, standing in for a device's
/// battery-backed SRAM: device units take their parameter blocks from it at
/// construction and frame each block with guard words of their own.
/// Threading: not guarded. Create it, allocate, check guards and clear on one
/// thread (the one that builds the device model); each block handed out then
/// belongs to its unit.
class cNonVolatileStorageManager {
public:
    /// Maps `size` bytes of the file at `path`, creating its folder and the
    /// file as needed. A new or too small file is grown and zeroed; an existing
    /// one keeps its bytes unless `clearOnOpen`. With `align8` every block
    /// starts on a multiple of 8 bytes. Failures are logged; the store then
    /// hands out nothing.
    cNonVolatileStorageManager(const QString& path, qint64 size, bool clearOnOpen, bool align8);
    virtual ~cNonVolatileStorageManager();
    cNonVolatileStorageManager(const cNonVolatileStorageManager&) = delete;
    cNonVolatileStorageManager& operator=(const cNonVolatileStorageManager&) = delete;

    /// The next `size` bytes of the mapping, never freed; null when there is
    /// no mapping or the block would pass its end (logged), in which case the
    /// caller keeps its data elsewhere.
    void* AllocateBBSRAM(size_t size);
    /// True when both guard words hold their values; otherwise zeroes every
    /// byte from the head guard up to, not including, the tail guard and
    /// returns false. Guards that do not lie in order inside the mapping are
    /// left alone: false, nothing written.
    bool CheckGuards(UWORD* head, UWORD headValue, UWORD* tail, UWORD tailValue);
    /// Zeroes the whole mapping.
    void Clear();

private:
    bool GrowAndReopen();
    bool Map();
    bool LiesInMapping(const void* first, size_t bytes) const;

    qint64 mSizeOfSRAM = 0;
    uchar* mStartAddress = nullptr;
    uchar* mNextFreeAddress = nullptr;
    std::unique_ptr<QFile> mSRAMFile;
    bool mAlignTo8Bytes = false;
};
