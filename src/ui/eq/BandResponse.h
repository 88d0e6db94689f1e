#pragma once

/// One second-order analogue section of an equaliser band:
/// H(jw) = (a0 - a2·w² + j·a1·w) / (b0 - b2·w² + j·b1·w).
struct sAnalogueSection {
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
};

/// Sections of the steepest band (a 24 dB/octave high-pass).
constexpr int MAX_BAND_SECTIONS = 2;

/// Magnitude in dB, 20·log10|H(jw)|, of the product of `sectionCount`
/// sections (1 to MAX_BAND_SECTIONS) at each of `count` angular frequencies
/// given by their squares, into `db`; -80 where |H| is 0. The work per point
/// is shared between the sections: |H|² is a ratio of polynomials in w², so
/// there is no complex division and one logarithm per point, taken from the
/// floating-point exponent and a short series (error below 1e-9 dB). Points
/// run four or two at a time (AVX2 where the processor has it).
/// Threading: any thread (a pure function).
void MagnitudeResponseDb(const sAnalogueSection* sections, int sectionCount, const double* omegaSquared, int count,
                         double* db);
