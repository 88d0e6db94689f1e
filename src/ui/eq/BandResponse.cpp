#include "ui/eq/BandResponse.h"

#include "kernel/Log.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace {

constexpr double kSilenceDb = -80.0;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kDbPerLn = 4.3429448190325182;        // 10 / ln 10: dB of a power ratio
constexpr double kDbPerOctaveOfPower = 3.0102999566398120; // 10·log10(2)
constexpr std::uint64_t kMantissaBits = 0x000FFFFFFFFFFFFFull;
constexpr std::uint64_t kExponentOfOne = 0x3FF0000000000000ull;
constexpr std::uint64_t kTwoTo52Bits = 0x4330000000000000ull;
constexpr double kTwoTo52 = 4503599627370496.0;

/// |numerator|² and |denominator|² of a section as (r0 - r2·u)² + r1sq·u in u = w²:
/// both terms are never negative, so nothing cancels.
struct sSquaredSection {
    double a0, a2, a1sq, b0, b2, b1sq;
};

sSquaredSection Squared(const sAnalogueSection& s)
{
    return {s.a0, s.a2, s.a1 * s.a1, s.b0, s.b2, s.b1 * s.b1};
}

/// dB of `tWidth` points: reads omegaSquared[0..tWidth), writes
/// db[0..tWidth). Inlined into one function per instruction set; vector
/// casts reinterpret bits (GCC and Clang alike).
template <int tWidth>
__attribute__((always_inline)) inline void ResponseBlock(const sSquaredSection* sections, int sectionCount,
                                                         const double* omegaSquared, double* db)
{
    typedef double tVector __attribute__((vector_size(8 * tWidth)));
    typedef std::uint64_t tBits __attribute__((vector_size(8 * tWidth)));
    typedef std::int64_t tMask __attribute__((vector_size(8 * tWidth)));
    const tVector one = tVector {} + 1.0;
    tVector u;
    __builtin_memcpy(&u, omegaSquared, sizeof u);
    tVector n = one;
    tVector d = one;
    for (int s = 0; s < sectionCount; ++s) {
        const sSquaredSection& c = sections[s];
        const tVector nr = c.a0 - c.a2 * u;
        const tVector dr = c.b0 - c.b2 * u;
        n *= nr * nr + c.a1sq * u;
        d *= dr * dr + c.b1sq * u;
    }
    // ln(n/d) = (en - ed)·ln 2 + ln(mn/md), mantissas in [1, 2), their ratio
    // moved into [1/√2, √2) so that the series converges fast.
    const tBits nBits = (tBits)n;
    const tBits dBits = (tBits)d;
    tVector octaves =
        ((tVector)((nBits >> 52) | kTwoTo52Bits) - kTwoTo52) - ((tVector)((dBits >> 52) | kTwoTo52Bits) - kTwoTo52);
    tVector mn = (tVector)((nBits & kMantissaBits) | kExponentOfOne);
    tVector md = (tVector)((dBits & kMantissaBits) | kExponentOfOne);
    const tVector high = (tVector)((tBits)(tMask)(mn >= kSqrt2 * md) & (tBits)one);
    const tVector low = (tVector)((tBits)(tMask)(md > kSqrt2 * mn) & (tBits)one);
    md += md * high;
    mn += mn * low;
    octaves += high - low;
    const tVector t = (mn - md) / (mn + md);
    const tVector t2 = t * t;
    // 2·atanh(t) = ln(mn/md); |t| <= 0.1716, so the first omitted term is below 1e-10.
    const tVector lnRatio =
        t * (2.0 + t2 * (2.0 / 3.0 + t2 * (2.0 / 5.0 + t2 * (2.0 / 7.0 + t2 * (2.0 / 9.0 + t2 * (2.0 / 11.0))))));
    const tVector result = lnRatio * kDbPerLn + octaves * kDbPerOctaveOfPower;
    // Zero, or a rounding below it, is silence; so is anything too small for
    // the exponent to carry.
    const tBits audible = (tBits)(tMask)(n >= DBL_MIN);
    const tVector out = (tVector)(((tBits)result & audible) | ((tBits)(tVector {} + kSilenceDb) & ~audible));
    __builtin_memcpy(db, &out, sizeof out);
}

/// Every point, whole blocks in place and the rest through a padded block.
template <int tWidth>
__attribute__((always_inline)) inline void ResponseKernel(const sSquaredSection* sections, int sectionCount,
                                                          const double* omegaSquared, int count, double* db)
{
    int i = 0;
    for (; i + tWidth <= count; i += tWidth) {
        ResponseBlock<tWidth>(sections, sectionCount, omegaSquared + i, db + i);
    }
    if (i < count) {
        double in[tWidth];
        double out[tWidth];
        std::fill(in, in + tWidth, 1.0);
        std::copy(omegaSquared + i, omegaSquared + count, in);
        ResponseBlock<tWidth>(sections, sectionCount, in, out);
        std::copy(out, out + (count - i), db + i);
    }
}

void ResponseBaseline(const sSquaredSection* sections, int sectionCount, const double* omegaSquared, int count,
                      double* db)
{
    ResponseKernel<2>(sections, sectionCount, omegaSquared, count, db);
}

__attribute__((target("avx2,fma"))) void ResponseAvx2(const sSquaredSection* sections, int sectionCount,
                                                      const double* omegaSquared, int count, double* db)
{
    ResponseKernel<4>(sections, sectionCount, omegaSquared, count, db);
}

using tResponseKernel = void (*)(const sSquaredSection*, int, const double*, int, double*);

tResponseKernel SelectKernel()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? ResponseAvx2 : ResponseBaseline;
}

} // namespace

void MagnitudeResponseDb(const sAnalogueSection* sections, int sectionCount, const double* omegaSquared, int count,
                         double* db)
{
    if (sectionCount < 1 || sectionCount > MAX_BAND_SECTIONS) {
        LOG_ERROR("A band of %d sections has no response", sectionCount);
        std::fill(db, db + std::max(count, 0), kSilenceDb);
        return;
    }
    sSquaredSection squared[MAX_BAND_SECTIONS];
    std::transform(sections, sections + sectionCount, squared, Squared);
    static const tResponseKernel kernel = SelectKernel();
    kernel(squared, sectionCount, omegaSquared, count, db);
}
