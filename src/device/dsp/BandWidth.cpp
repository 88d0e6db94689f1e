#include "device/dsp/BandWidth.h"

#include <algorithm>

// Close to sqrt(2^N) / (2^N - 1) for N octaves; these rounded values are the
// ones the device has always been given, so they stay as they are.
const double gBandWidthQ[NUMBER_OF_WIDTH_VALUES] = {
    0.404, 0.422, 0.442, 0.464, 0.486, 0.511, 0.537, 0.565, 0.596, 0.63,
    0.667, 0.707, 0.752, 0.801, 0.857, 0.92,  0.991, 1.073, 1.169, 1.281,
    1.415, 1.492, 1.578, 1.673, 1.781, 1.903, 2.041, 2.145, 2.388, 2.608,
    2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.981,
    16.027, 17.31, 23.081, 28.852, 34.623};

double WidthCodeToQ(UWORD widthCode)
{
    const int index = std::min(widthCode >> 8, NUMBER_OF_WIDTH_VALUES - 1);
    return gBandWidthQ[index];
}
