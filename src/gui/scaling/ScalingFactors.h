#pragma once

/// Process-wide factors by which layouts, painted images and fonts grow on
/// dense screens, and the pixel arithmetic built on them. All factors start
/// at 1.0.
/// Threading: set the factors before the user interface starts; after that
/// any thread may read them (the GUI and the image-loading thread do). The
/// arithmetic is pure.

double GetScreenScalingFactor();
double GetFontScalingFactor();
/// Sets the screen and the font factor to the same value.
void SetScalingFactors(double factor);
double GetExtraScalingFactor();
void SetExtraScalingFactor(double factor);
/// Always 1.0.
double GetDefaultScalingFactor();

/// Pixels from the start of a bar `length` pixels long at which `value` lies
/// in min..max, rounded half away from zero. An empty range (min == max) is
/// logged and gives 0; results beyond an int are held to its limits.
int ScaleIntoRange(int value, int min, int max, int length);
/// (value - origin) * scale.
float ScaledOffset(int value, float scale, int origin);
/// floor(scale * (value - origin)), held to the limits of an int.
int ScaledOffsetFloor(int value, float scale, int origin);
/// trunc(limitResult) above max, 0 below min, else (value - min) * scale.
float ScaledOffsetInRange(int value, float scale, int min, int max, float limitResult);
/// offset + ceil(a / b) cut to an int and held to its limits (b == 0 gives
/// the limit on a's side, 0 / 0 gives offset).
int CeilingQuotientPlus(float a, float b, int offset);
