#pragma once

#include "kernel/Types.h"

/// The equaliser graph's figures computed here from their definitions, with
/// complex arithmetic, to check the graph against (default geometry: 649
/// pixels for 20 Hz to 20 kHz, codes 10699 to 56622).

/// The frequency code of pixel column `column`.
UWORD ReferenceColumnCode(int column);
/// The angular frequency (rad/s) of pixel column `column`.
double ReferenceColumnOmega(int column);
/// 20·log10|H(jw)| of a parametric band of type `type` (an
/// nPEQ::eParametricEQType) at frequency code `frequency`, gain `gain` (1/256
/// dB) and quality `q`; -80 where |H| is 0.
double ReferenceBandDb(int type, UWORD frequency, GAIN gain, double q, double omega);
/// The same for a high-pass band of slope `slope` (an nPEQ::eHighPassType).
double ReferenceHighPassDb(int slope, UWORD frequency, double omega);
