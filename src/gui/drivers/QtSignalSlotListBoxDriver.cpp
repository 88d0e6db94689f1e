#include "gui/drivers/QtSignalSlotListBoxDriver.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFractionUnits = 256;
// The 8.8 position holds indices up to 255.
constexpr int kLastPositionIndex = 255;
constexpr int kMaxMultiplier = 256;

// Whole-list sweeps take about 85 encoder steps for lists of 2 to 86 entries;
// longer lists move one entry per step.
int DeltaMultiplier(int entries)
{
    return entries == 1 ? 1 : std::min(3 * (entries - 1), kMaxMultiplier);
}

} // namespace

cQtSignalSlotListBoxDriver::cQtSignalSlotListBoxDriver(QObject* parent, const char* netObjectName,
                                                       const QList<UBYTE>& values, UBYTE readSignalDivider)
    : cQtSwitchDriverBase(parent, readSignalDivider)
    , mTable(values.begin(), values.end())
{
    SetCurrentIndex(0);
    if (netObjectName) {
        setNetObjectName(QString::fromLocal8Bit(netObjectName));
    }
}

cQtSignalSlotListBoxDriver::~cQtSignalSlotListBoxDriver()
{
    // Before the base destructors: the delivery thread may be calling this
    // driver's overrides until the object is gone.
    DeleteNetObject();
}

int cQtSignalSlotListBoxDriver::GetNumberOfValues() const
{
    cMutexLocker lock(mTableLock);
    return int(mTable.size());
}

void cQtSignalSlotListBoxDriver::ClearValueList()
{
    cMutexLocker lock(mTableLock);
    mTable.clear();
}

void cQtSignalSlotListBoxDriver::AppendValue(UBYTE code)
{
    cMutexLocker lock(mTableLock);
    mTable.push_back(code);
}

int cQtSignalSlotListBoxDriver::IndexOf(UBYTE code) const
{
    cMutexLocker lock(mTableLock);
    const auto found = std::find(mTable.begin(), mTable.end(), code);
    return found == mTable.end() ? -1 : int(found - mTable.begin());
}

UBYTE cQtSignalSlotListBoxDriver::CodeAt(int index) const
{
    cMutexLocker lock(mTableLock);
    return index >= 0 && std::size_t(index) < mTable.size() ? mTable[std::size_t(index)] : UBYTE(0);
}

void cQtSignalSlotListBoxDriver::Select(UBYTE code)
{
    SetValueByte(code);
    // In 16 bits: a code in no entry (index -1) puts the position at 0xFF00,
    // past the end, so the next delta of either sign selects the last entry.
    mPosition.store(UWORD(IndexOf(code) * kFractionUnits), std::memory_order_relaxed);
}

void cQtSignalSlotListBoxDriver::SwitchValueFromNetwork(UBYTE value)
{
    Select(value);
    emit ValueChanged(value);
    emit CurrentIndexChanged();
}

void cQtSignalSlotListBoxDriver::SwitchDeltaFromNetwork(SWORD delta)
{
    const int entries = GetNumberOfValues();
    if (entries == 0) {
        return;
    }
    // In int: a fast turn on a long list overflows 16 bits and would turn
    // round; the sum is clamped to the list instead.
    const int lastIndex = std::min(entries - 1, kLastPositionIndex);
    const int last = lastIndex * kFractionUnits;
    const int sum = GetPosition() + delta * DeltaMultiplier(entries);
    if (sum > last) {
        mPosition.store(UWORD(last), std::memory_order_relaxed);
        SetCurrentIndex(lastIndex);
    } else if (sum < 0) {
        mPosition.store(0, std::memory_order_relaxed);
        SetCurrentIndex(0);
    } else {
        mPosition.store(UWORD(sum), std::memory_order_relaxed);
        SetCurrentIndex(int(std::round(float(sum) / kFractionUnits)));
    }
}

void cQtSignalSlotListBoxDriver::SetCurrentIndex(int Index)
{
    const UBYTE code = CodeAt(Index);
    if (code != GetValueByte()) {
        Select(code);
        emit CurrentIndexChanged();
    }
}

void cQtSignalSlotListBoxDriver::SetValue(UBYTE arg)
{
    if (arg != GetValueByte() && IndexOf(arg) >= 0) {
        Select(arg);
        emit ValueChanged(arg);
    }
}
