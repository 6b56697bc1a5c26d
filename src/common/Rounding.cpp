#include "common/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {

double FormatRound2(double x) {
    // As a "0.00" format does: the amount is taken as its 15-digit decimal (so 0.13499999999999998 is
    // 0.135), then rounded half away from zero.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    const long double scaled = std::fabs(std::strtold(buf, nullptr) * 100.0L);
    long double whole = std::floor(scaled);
    if (scaled - whole >= 0.5L - 1e-12L) whole += 1.0L;
    return static_cast<double>(std::copysign(whole, static_cast<long double>(x)) / 100.0L);
}

double RoundToPence(double x) { return FormatRound2(x + 0.0001); }

float RoundToPenceSingle(float x) { return static_cast<float>(FormatRound2(static_cast<double>(x) + 0.0001)); }

double RoundUpToPence(double x) {
    double pence = (x + 0.0099) * 100.0;
    // Guard the cut against a product held a hair below a whole penny (101.99999999 for 102).
    return std::floor(pence + 1e-9) / 100.0;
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
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, x);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

float RoundHalfDownToPenceSingle(float x) {
    // On the decimal the amount stands for, so 12.346 gives 12.35 and 12.345 gives 12.34.
    return static_cast<float>(RoundNICToPence(DecimalOf(x)));
}

} // namespace common
