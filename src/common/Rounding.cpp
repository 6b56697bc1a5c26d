#include "common/Rounding.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace common {

namespace {

enum class PenceRounding { HalfAwayFromZero, Up, TowardZero };

constexpr std::uint64_t PowersOfTen[] = {1ULL,
                                         10ULL,
                                         100ULL,
                                         1000ULL,
                                         10000ULL,
                                         100000ULL,
                                         1000000ULL,
                                         10000000ULL,
                                         100000000ULL,
                                         1000000000ULL,
                                         10000000000ULL,
                                         100000000000ULL,
                                         1000000000000ULL,
                                         10000000000000ULL,
                                         100000000000000ULL,
                                         1000000000000000ULL,
                                         10000000000000000ULL,
                                         100000000000000000ULL};

// The decades 10^-3 .. 10^13. Each double is at or above its decimal power, so `a >= Decades[i]`
// decides exactly whether a reaches the power.
constexpr double Decades[] = {1e-3, 1e-2, 1e-1, 1,   1e1,  1e2,  1e3,  1e4, 1e5,
                              1e6,  1e7,  1e8,  1e9, 1e10, 1e11, 1e12, 1e13};
constexpr int FirstDecade = -3;

// The worked range: below it every amount is under a tenth of a penny; above it no amount reaches, and a
// double holds no pence worth rounding.
constexpr double SmallestWorked = 1e-3;
constexpr double LargestWorked = 1e13;

// The amount taken as its 15-significant-digit decimal (the digits "%.15g" prints), then brought to
// whole pence by `mode`; worked in integers so that no binary noise or text formatting is involved.
double DecimalToPence(double x, PenceRounding mode) {
    const double a = std::fabs(x);
    const bool negative = std::signbit(x);
    if (!(a < LargestWorked)) return x; // also infinities and NaN
    if (a < SmallestWorked) {
        // Under a tenth of a penny: only a positive amount rounded up reaches a penny.
        if (mode == PenceRounding::Up && a != 0 && !negative) return 0.01;
        return std::copysign(0.0, x);
    }

    // a = m × 2^-shift exactly.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);

    // The decimal exponent e with 10^e <= a < 10^(e+1), from below: 1233 / 4096 is just under log10(2).
    int e = std::max(FirstDecade, ((52 - shift) * 1233) >> 12);
    while (e + 1 - FirstDecade < static_cast<int>(std::size(Decades)) && a >= Decades[e + 1 - FirstDecade])
        ++e;

    // The 15 significant digits: a × 10^(14 - e) to the nearest whole number, a tie to the even one.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * PowersOfTen[14 - e];
    auto digits = static_cast<std::uint64_t>(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(digits) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;

    // digits × 10^(e - 14) pounds is digits × 10^(e - 12) pence.
    std::uint64_t pence = digits;
    if (e >= 12) {
        pence = digits * PowersOfTen[e - 12];
    } else {
        const std::uint64_t divisor = PowersOfTen[12 - e];
        pence = digits / divisor;
        const std::uint64_t fraction = digits - pence * divisor;
        bool away = false;
        switch (mode) {
        case PenceRounding::HalfAwayFromZero:
            away = fraction >= divisor - fraction;
            break;
        case PenceRounding::Up:
            away = fraction != 0 && !negative;
            break;
        case PenceRounding::TowardZero:
            break;
        }
        if (away) ++pence;
    }
    return std::copysign(static_cast<double>(pence) / 100.0, x);
}

} // namespace

double FormatRound2(double x) {
    return DecimalToPence(x, PenceRounding::HalfAwayFromZero);
}

double RoundToPence(double x) {
    return FormatRound2(x + 0.0001);
}

float RoundToPenceSingle(float x) {
    return static_cast<float>(FormatRound2(static_cast<double>(x) + 0.0001));
}

double RoundUpToPence(double x) {
    double pence = (x + 0.0099) * 100.0;
    // Guard the cut against a product held a hair below a whole penny (101.99999999 for 102).
    return std::floor(pence + 1e-9) / 100.0;
}

double RoundUpToNextPenny(double x) {
    return DecimalToPence(x, PenceRounding::Up);
}

double TruncateToPence(double x) {
    return DecimalToPence(x, PenceRounding::TowardZero);
}

double RoundNICToPence(double x) {
    double pence = x * 100.0;
    double whole = std::floor(pence);
    double frac = pence - whole;
    // A fraction within binary noise of one half is the exact half penny, which is disregarded.
    double tolerance = std::max(1e-7, std::fabs(pence) * 1e-12);
    if (frac > 0.5 + tolerance) whole += 1.0;
    return whole / 100.0;
}

double DecimalOf(float x) {
    // The float's shortest decimal, read back as a double; both ends locale-free.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    double value = 0;
    std::from_chars(buf, r.ptr, value);
    return value;
}

long long WholePence(double amount) {
    return std::llround(RoundToPence(amount) * 100.0);
}

long long PenceApart(double a, double b) {
    const long long pa = WholePence(a);
    const long long pb = WholePence(b);
    return pa > pb ? pa - pb : pb - pa;
}

float RoundHalfDownToPenceSingle(float x) {
    // On the decimal the amount stands for, so 12.346 gives 12.35 and 12.345 gives 12.34.
    return static_cast<float>(RoundNICToPence(DecimalOf(x)));
}

} // namespace common
