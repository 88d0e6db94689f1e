#pragma once

#include "device/dsp/FilterDesign.h"
#include "kernel/Types.h"

/// Which design each high-pass and low-pass slope and each equaliser band
/// type gets: what the filter and equaliser units call to turn their stored
/// values (codes already converted to Hz, dB and Q) into a section.
///
/// A slope, section or band type without a design logs and gives the
/// pass-through section, never leftover values, so the device always gets a
/// defined record.
/// Threading: pure functions; any thread (they may log).

/// Section `section` of a high-pass filter cornered at frequencyHz, scaled by
/// PASS_FILTER_SCALE. `slope` is an nPEQ::eHighPassType value; sections 0 and
/// 1 exist for every slope (section 1 of the 12 dB slope is flat), so a
/// one-section filter gets its slope's section 0 only.
sBiquadCoeffs DesignHighPassSection(int slope, UBYTE section, double frequencyHz,
                                    double samplePeriod, double sampleRate);
/// The low-pass twin of DesignHighPassSection.
sBiquadCoeffs DesignLowPassSection(int slope, UBYTE section, double frequencyHz,
                                   double samplePeriod, double sampleRate);

/// An equaliser band in use, scaled by EQ_BAND_SCALE. `type` is an
/// nPEQ::eParametricEQType value; `option` 0 selects the ordinary bell, any
/// other the constant-Q bell. LPASS is designed at 40 Hz at least; LPASS and
/// HPASS ignore gain and Q, the contours ignore the gain (-9 dB).
sBiquadCoeffs DesignEQBand(int type, UBYTE option, double gainDb, double frequencyHz, double q,
                           double samplePeriod, double sampleRate);
/// The flat section of the same order that a bypassed band sends: a 0 dB
/// bell with the band's Q, a 0 dB shelf, or a 0 dB bell of Q 2.41 for the
/// other types.
sBiquadCoeffs DesignFlatEQBand(int type, double frequencyHz, double q, double samplePeriod);

/// b0 = 1 and nothing else, at the given scale. Packed through
/// COEFFICIENT_MULTIPLIER its b0 lands one step below the exact 1.0 of
/// PassThroughRecord (0x3FFFFFFF for Q2.30): flat to within 1e-8 dB.
sBiquadCoeffs PassThroughSection(double scale);

/// |H| of a section at frequencyHz (linear). Real arithmetic only: called
/// for every point of a response sweep.
double SectionMagnitude(const sBiquadCoeffs& coeffs, double frequencyHz, double samplePeriod);
