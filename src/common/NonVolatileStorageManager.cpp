#include "common/NonVolatileStorageManager.h"

#include "common/platform/FileHole.h"
#include "kernel/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr size_t kBlockAlignment = 8;

UWORD ReadWord(const UWORD* word)
{
    // Blocks are packed back to back, so a guard may sit at an odd address.
    UWORD value = 0;
    std::memcpy(&value, word, sizeof value);
    return value;
}

} // namespace

cNonVolatileStorageManager::cNonVolatileStorageManager(const QString& path, qint64 size, bool clearOnOpen, bool align8)
    : mSizeOfSRAM(size)
    , mSRAMFile(std::make_unique<QFile>(path))
    , mAlignTo8Bytes(align8)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!mSRAMFile->open(QIODevice::ReadWrite)) {
        LOG_ERROR("Could not create SRAM File: %s\n%s", qPrintable(mSRAMFile->errorString()), qPrintable(path));
        return;
    }
    const qint64 existing = mSRAMFile->size();
    if (existing != 0 && existing >= mSizeOfSRAM) {
        if (Map() && clearOnOpen) {
            Clear();
        }
        return;
    }
    // A new or short file holds nothing worth keeping: grow it and start from zero.
    if (GrowAndReopen() && Map()) {
        Clear();
    }
}

cNonVolatileStorageManager::~cNonVolatileStorageManager()
{
    if (!mSRAMFile->isOpen()) {
        return;
    }
    if (!mSRAMFile->flush()) {
        LOG_ERROR("Failed to flush NonVolatileStorage! Err: %d, - %s - %s", int(mSRAMFile->error()),
                  qPrintable(mSRAMFile->errorString()), qPrintable(mSRAMFile->fileName()));
    }
    if (mStartAddress) {
        mSRAMFile->unmap(mStartAddress);
    }
    mSRAMFile->close();
}

void* cNonVolatileStorageManager::AllocateBBSRAM(size_t size)
{
    if (!mStartAddress) {
        // The failed open or map has been logged once; every unit would repeat it.
        return nullptr;
    }
    size_t offset = size_t(mNextFreeAddress - mStartAddress);
    if (mAlignTo8Bytes) {
        // The mapping starts on a page boundary, so an aligned offset is an aligned address.
        offset = (offset + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    }
    const size_t capacity = size_t(mSizeOfSRAM);
    if (offset > capacity || size > capacity - offset) {
        LOG_ERROR("Alloccation out of range. Size = %zu", size);
        LOG_ERROR("mNextFreeAddress = %llX, mStartAddress = %llX, mSizeOfSRAM = %llX",
                  static_cast<unsigned long long>(quintptr(mStartAddress) + offset + size),
                  static_cast<unsigned long long>(quintptr(mStartAddress)),
                  static_cast<unsigned long long>(mSizeOfSRAM));
        return nullptr;
    }
    mNextFreeAddress = mStartAddress + offset + size;
    return mStartAddress + offset;
}

bool cNonVolatileStorageManager::CheckGuards(UWORD* head, UWORD headValue, UWORD* tail, UWORD tailValue)
{
    if (!mStartAddress) {
        return false;
    }
    const quintptr headAt = quintptr(head);
    const quintptr tailAt = quintptr(tail);
    if (!head || !tail || tailAt < headAt || !LiesInMapping(head, tailAt - headAt + sizeof(UWORD))) {
        LOG_ERROR("Guard words lie outside the SRAM File %s", qPrintable(mSRAMFile->fileName()));
        return false;
    }
    if (ReadWord(head) == headValue && ReadWord(tail) == tailValue) {
        return true;
    }
    std::memset(head, 0, tailAt - headAt);
    return false;
}

void cNonVolatileStorageManager::Clear()
{
    if (!mStartAddress) {
        return;
    }
    // A hole reads as zero without a page being touched: the store costs
    // memory only where units write their blocks.
    if (!PunchFileHole(*mSRAMFile, 0, mSizeOfSRAM)) {
        std::memset(mStartAddress, 0, size_t(mSizeOfSRAM));
    }
}

bool cNonVolatileStorageManager::GrowAndReopen()
{
    // Mapping past the end of a file that failed to grow would fault on first touch.
    if (!mSRAMFile->resize(mSizeOfSRAM)) {
        LOG_ERROR("Could not resize SRAM File: %s\n%s", qPrintable(mSRAMFile->errorString()),
                  qPrintable(mSRAMFile->fileName()));
        return false;
    }
    mSRAMFile->close();
    if (!mSRAMFile->open(QIODevice::ReadWrite)) {
        LOG_ERROR("Could not re-open file %s", qPrintable(mSRAMFile->fileName()));
        return false;
    }
    return true;
}

bool cNonVolatileStorageManager::Map()
{
    mStartAddress = mSRAMFile->map(0, mSizeOfSRAM);
    if (!mStartAddress) {
        LOG_ERROR("SRAM Mapping Failed");
        return false;
    }
    mNextFreeAddress = mStartAddress;
    return true;
}

bool cNonVolatileStorageManager::LiesInMapping(const void* first, size_t bytes) const
{
    const quintptr start = quintptr(mStartAddress);
    const quintptr at = quintptr(first);
    return at >= start && at - start <= size_t(mSizeOfSRAM) && bytes <= size_t(mSizeOfSRAM) - (at - start);
}
