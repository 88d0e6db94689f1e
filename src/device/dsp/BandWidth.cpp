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

const char* const gBandWidthText[NUMBER_OF_WIDTH_VALUES] = {
    "3",   "2.9", "2.8",  "2.7",  "2.6", "2.5",  "2.4", "2.3",  "2.2",  "2.1", "2",    "1.9",
    "1.8", "1.7", "1.6",  "1.5",  "1.4", "1.3",  "1.2", "1.1",  "1",    "0.95", "0.9", "0.85",
    "0.8", "3/4", "0.7",  "2/3",  "0.6", "0.55", "0.5", "0.45", "0.4",  "1/3",  "0.3", "1/4",
    "0.2", "1/6", "0.13", "1/9",  "0.09", "1/12", "1/16", "1/20", "1/24"};

double WidthCodeToQ(UWORD widthCode)
{
    const int index = std::min(widthCode >> 8, NUMBER_OF_WIDTH_VALUES - 1);
    return gBandWidthQ[index];
}
