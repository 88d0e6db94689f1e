#pragma once

#include "kernel/Types.h"

/// Blowfish's starting P-array and S-boxes, before any key schedule.
/// Threading: read-only data; any thread.

constexpr int BLOWFISH_P_ENTRIES = 18;
constexpr int BLOWFISH_S_BOXES = 4;
constexpr int BLOWFISH_S_ENTRIES = 256;

extern const ULONG gBlowfishInitialP[BLOWFISH_P_ENTRIES];
extern const ULONG gBlowfishInitialS[BLOWFISH_S_BOXES][BLOWFISH_S_ENTRIES];
