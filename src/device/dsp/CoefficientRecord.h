#pragma once

#include "device/dsp/FilterDesign.h"
#include "kernel/Types.h"

#include <array>

/// Five signed 32-bit coefficients of one section: what a unit keeps in its
/// non-volatile block (design order b0, b1, b2, -a1, -a2) and what a
/// coefficient frame carries (device order b0, -a1, b1, -a2, b2).
/// Threading: values and pure functions; any thread.
constexpr int COEFFICIENTS_PER_RECORD = 5;
using tCoefficientRecord = std::array<SLONG, COEFFICIENTS_PER_RECORD>;

/// Multiplier from a scaled coefficient to its fixed-point integer: with
/// PASS_FILTER_SCALE the integers are Q2.30, with EQ_BAND_SCALE Q4.28.
constexpr double COEFFICIENT_MULTIPLIER = 2147483647.0;

/// trunc(coefficient x COEFFICIENT_MULTIPLIER), truncating toward zero;
/// beyond the 32-bit range it saturates, NaN gives 0.
SLONG CoefficientToFixed(double coefficient);

/// The section's five coefficients as integers, in the design order.
tCoefficientRecord ToDesignOrderRecord(const sBiquadCoeffs& coeffs);

/// Reorders a design-order record for the device: b0, -a1, b1, -a2, b2.
tCoefficientRecord ToDeviceOrder(const tCoefficientRecord& designOrder);

/// What a bypassed filter sends: b0 = exactly 1.0 in the format of `scale`
/// (0x40000000 for PASS_FILTER_SCALE, 0x10000000 for EQ_BAND_SCALE), then
/// four zeros. Same in either order.
tCoefficientRecord PassThroughRecord(double scale);
