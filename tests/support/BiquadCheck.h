#pragma once

#include "device/dsp/CoefficientRecord.h"
#include "device/dsp/FilterDesign.h"

#include <vector>

/// Independent checks of designed sections: complex evaluation and the
/// stability triangle, on the doubles or on the fixed-point record the
/// device gets. Threading: pure functions.

/// One section with its true (unscaled) coefficients:
/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct sTrueSection {
    double mB0 = 0.0;
    double mB1 = 0.0;
    double mB2 = 0.0;
    double mA1 = 0.0;
    double mA2 = 0.0;
};

sTrueSection FromDesign(const sBiquadCoeffs& coeffs);
/// What the device computes with: integer x scale / 2^31 (exact in double).
sTrueSection FromDesignOrderRecord(const tCoefficientRecord& record, double scale);
/// The same from a record in the order a frame carries it: b0, -a1, b1, -a2, b2.
sTrueSection FromDeviceRecord(const tCoefficientRecord& record, double scale);

/// |H| in dB of a cascade at frequencyHz, by complex division.
double CascadeDb(const std::vector<sTrueSection>& sections, double frequencyHz,
                 double sampleRate = DEVICE_SAMPLE_RATE);
double SectionDb(const sTrueSection& section, double frequencyHz, double sampleRate = DEVICE_SAMPLE_RATE);

/// Both poles strictly inside the unit circle (|a2| < 1, |a1| < 1 + a2).
bool IsStable(const sTrueSection& section);
bool IsFinite(const sBiquadCoeffs& coeffs);

/// Hz of a frequency code: 4 Hz doubling every 4608 codes.
double FrequencyOfCode(int code);

/// Magnitude in dB of the textbook analogue prototypes, normalised so that
/// the corner is at x = 1 (x = frequency / corner).
double ButterworthLowPassDb(int order, double x);
double BesselThirdOrderLowPassDb(double x);
