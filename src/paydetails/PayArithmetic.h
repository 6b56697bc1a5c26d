#pragma once
// The arithmetic behind the pay-detail forms: a monthly salary from hours and a rate per hour, the rate
// a typed salary implies, and the registrar's superannuation from a pensionable salary.
#include <optional>

namespace paydetails {

// PracticeSettings.MonthlySalaryFormula: 2 counts 52 weeks a year, anything else 365 days.
inline constexpr int FiftyTwoWeekFormula = 2;

double SalaryFromHoursAndRate(int formula, double hours, double rate);

// The rate per hour that gives the salary for the hours, in single precision; none for 0 hours.
std::optional<float> RateFromSalary(int formula, double salary, double hours);

// The held full-precision rate after a box of its line is left: a typed rate replaces it only when it
// differs by more than half a penny from the held rate, which the box shows to the penny.
float RateAfterRateBox(float heldRate, double rateBox);

// Leaving the salary box. A salary without hours is refused (the box goes back to 0); a salary that
// is not the one hours and rate give leaves the rate that would give it.
struct SalaryBoxResult {
    bool HoursMissing = false;
    float Rate = 0;
};
SalaryBoxResult LeaveSalaryBox(int formula, double salary, double hours, float heldRate);

// The salary box after the hours or the rate box is left: hours and held rate, to the penny.
double ShownSalary(int formula, double hours, float heldRate);

// The monthly superannuation a pensionable annual salary gives (an exact half penny rounding down),
// and back.
double SuperannuationFromPensionable(double pensionableAnnual);
double PensionableFromSuperannuation(double monthlySuperannuation);

// Leaving one of the registrar's two superannuation boxes sets the other. The pensionable salary always
// gives the deduction; a deduction sets the pensionable salary only when it is more than a penny from
// the one last derived or taken (kept, 0 when the form opens), so a deduction worked out and shown to
// the penny leaves the pensionable salary it came from as typed.
enum class SuperannuationBox { Pensionable, Monthly };
struct SuperannuationLeft {
    double Kept = 0;             // the deduction kept from now on
    std::optional<double> Other; // what the other box shows, when it changes
};
SuperannuationLeft LeaveSuperannuationBox(SuperannuationBox left, double value, double kept);

} // namespace paydetails
