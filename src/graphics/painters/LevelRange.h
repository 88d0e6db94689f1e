#pragma once

#include "kernel/Types.h"

/// The levels the meter painters mark, in 1/256 dB (the framework's GAIN).
constexpr GAIN kLevelPlus14Db = 3584; ///< yellow zone ends, red begins
constexpr GAIN kLevelPlus10Db = 2560;
constexpr GAIN kLevelPlus3Db = 768; ///< green zone ends, yellow begins
constexpr GAIN kLevelZeroDb = 0;
constexpr GAIN kLevelMinus10Db = -2560;
constexpr GAIN kLevelMinus20Db = -5120;
constexpr GAIN kLevelMinus40Db = -10240;
constexpr GAIN kLevelMinus60Db = -15360;

/// The level range of a meter or scale identifier (its level fields 1 and 3)
/// and the mapping of a level onto a bar of pixels. A range whose maximum
/// equals its minimum maps nothing: check IsEmpty first (see
/// nPaintRules::RequireLevelRange).
/// Threading: a value; any thread.
struct sLevelRange {
    GAIN mMinimum = 0;
    GAIN mMaximum = 0;

    bool IsEmpty() const { return mMinimum == mMaximum; }
    /// The offset of `level` from the bottom of a bar `length` pixels long:
    /// ScaleIntoRange(level, minimum, maximum, length).
    int Offset(int level, int length) const;
    /// The row of `level` from the top: length minus its offset.
    int Row(int level, int length) const;
    /// The bounds in dB, divided in single precision.
    float MinimumDb() const { return float(mMinimum) / 256.0f; }
    float MaximumDb() const { return float(mMaximum) / 256.0f; }
};
