#pragma once

#include <QObject>

/// The equaliser band types and the high-pass/low-pass slopes. Their values
/// are stored in configuration files, the non-volatile store and the device's
/// filter frames, and QML reads them by name, so they never change.
/// Threading: constants; any thread.
namespace nPEQ {
Q_NAMESPACE

enum eParametricEQType {
    BELL = 0,
    LFSHELF = 1,
    HFSHELF = 2,
    LPASS = 3,
    HPASS = 4,
    NOTCH = 5,
    LOW_CONTOUR = 6,
    HIGH_CONTOUR = 7
};
Q_ENUM_NS(eParametricEQType)

/// Slopes of the high-pass and of the low-pass filters alike.
enum eHighPassType {
    HPF_BUTTERWORTH_12_DB = 0,
    HPF_BUTTERWORTH_18_DB = 1,
    HPF_BUTTERWORTH_24_DB = 2,
    HPF_BESSEL_18_DB = 3
};
Q_ENUM_NS(eHighPassType)

} // namespace nPEQ
