#pragma once
// The named rounding rules of payroll. Money is worked in double and rounded with these at the steps
// that call for them; never round inline.

namespace common {

// Nearest penny, an amount held just below a half penny counting as the half (adds 0.0001 first).
double RoundToPence(double x);
float RoundToPenceSingle(float x);
// A single-precision amount (as record fields hold them) rounded so, widened for the sums that follow.
inline double PenceOfSingle(float x) {
    return RoundToPenceSingle(x);
}

// Statutory payments: any fraction of a penny rounds up (adds 0.0099, then cuts to pence).
double RoundUpToPence(double x);

// Any fraction of a penny, however small, rounds up (towards plus infinity), on the amount's
// 15-digit decimal.
double RoundUpToNextPenny(double x);

// Cut to the penny towards nought, on the amount's 15-digit decimal (38.16 / 2 is 19.08, not 19.07).
double TruncateToPence(double x);

// NIC: nearest penny, where an exact half penny or less is disregarded (rounds down).
double RoundNICToPence(double x);

// The stored registrar superannuation: pence, an exact half penny rounding down.
float RoundHalfDownToPenceSingle(float x);

// The decimal a 4-byte amount stands for (12.346f is 12.346, not 12.3459997...): the shortest
// decimal that reads back to the same float.
double DecimalOf(float x);

// Rounds to 2 decimals as a "0.00" format does: the amount is taken as its 15-significant-digit decimal
// (so 0.13499999999999998 is 0.135), then rounded half away from zero.
double FormatRound2(double x);

// Penny comparisons. An amount held a hair off a penny (0.01 in single precision is 0.00999999978; a
// sum of doubles carries noise in its last bits) is that penny. The margin is far above such noise and
// far below half a penny.
inline constexpr double PennyNoise = 1e-6;
// amount >= 0.01, with a penny held a hair below counting as the penny.
inline bool AtLeastAPenny(double amount) {
    return amount >= 0.01 - PennyNoise;
}
// amount > 0.01, with a penny held a hair above still only the penny.
inline bool OverAPenny(double amount) {
    return amount > 0.01 + PennyNoise;
}
// The amount's size is under a penny: 0.004 and -0.009 are, 0.01 and -0.01 are not.
inline bool UnderAPenny(double amount) {
    return !AtLeastAPenny(amount < 0 ? -amount : amount);
}
// The amount in whole pence, taken to the nearest penny (RoundToPence) first: a difference of single-
// precision amounts (243.01f - 243 is 0.0100098) is the penny it stands for.
long long WholePence(double amount);
// How many whole pence lie between two amounts, each taken to the nearest penny (RoundToPence) first,
// so that two amounts held with different noise compare penny for penny.
long long PenceApart(double a, double b);

} // namespace common
