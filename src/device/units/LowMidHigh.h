#pragma once

#include "device/units/PanelType.h"
#include "kernel/Types.h"

#include <memory>

class cDelayDriver;
class cHPFDriver;
class cLPFDriver;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cParametricEQGangDriver;
class cSavesManager;
class cSerialInterface;

/// One crossover panel of the device: owns its high-pass filter, low-pass
/// filter, left and right delay, left and right parametric equaliser and the
/// equaliser gang, built in this order under the names the editor links to.
/// The order is also that of their store blocks and file records.
///
/// Filter slots per side: 0 high-pass section 0; 1 the low-pass section (LOW,
/// MID) or high-pass section 1 (HIGH); 2 on the equaliser bands. The left side
/// has address byte 0, 2 or 4, the right side the next.
/// Threading: built and destroyed on the main thread while no message is
/// delivered; the units then live on the delivery thread.
class cLowMidHigh {
public:
    /// A type other than LOW, MID or HIGH is logged and built as HIGH, its
    /// units named with the number given.
    cLowMidHigh(ePanelType panelType, cNonVolatileStorageManager& store, cSerialInterface* serial,
                cSavesManager* saves);
    /// Deletes the units in the order they were built.
    ~cLowMidHigh();
    cLowMidHigh(const cLowMidHigh&) = delete;
    cLowMidHigh& operator=(const cLowMidHigh&) = delete;

    UBYTE GetEQBands() const { return mEQBands; }
    UBYTE GetHPFSections() const { return mHPFSections; }
    UBYTE GetLPFSections() const { return mLPFSections; }
    cHPFDriver* GetHPF() const { return mHPF.get(); }
    cLPFDriver* GetLPF() const { return mLPF.get(); }
    cDelayDriver* GetDelay() const { return mDelay.get(); }
    cParametricEQDriver* GetLeftEQ() const { return mLeftEQ.get(); }
    cParametricEQDriver* GetRightEQ() const { return mRightEQ.get(); }
    cParametricEQGangDriver* GetGang() const { return mGang.get(); }

private:
    UBYTE mEQBands = 0;
    UBYTE mHPFSections = 0;
    UBYTE mLPFSections = 0;
    std::unique_ptr<cHPFDriver> mHPF;
    std::unique_ptr<cLPFDriver> mLPF;
    std::unique_ptr<cDelayDriver> mDelay;
    std::unique_ptr<cParametricEQDriver> mLeftEQ;
    std::unique_ptr<cParametricEQDriver> mRightEQ;
    std::unique_ptr<cParametricEQGangDriver> mGang;
};
