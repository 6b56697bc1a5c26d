/*
 * Rebuilds the month's pensionable pay from the posts, the switches and the adjustments, then
 * derives the hours that pay stands for. RecalculatePension writes its results to the adjustment
 * record and calls RecalculateEffectivePensionHours, which reads the pay back from that record, so
 * the pay must be stored first. Part-time members whose pay or hours pass the full-time equivalent
 * bring up a question or a warning. The hours step can also be run alone, after the pay has been
 * changed by other means.
 */
#include "payrun/PensionRecalculation.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;
using platform::Answer;
using platform::Icon;
using store::InUse;
using store::TempAdjustmentRecord;

namespace {

constexpr double FullTimeWeeksPerMonth = 4.3452;

bool PartTimeMember(const store::EmployeeRecord& e) {
    return e.PensionScheme == NHSScheme && e.NHSPartTime == 1;
}

const char* LimitQuestion = "The pensionable salary is now greater than the full-time equivalent monthly "
                            "salary.  Normally the maximum "
                            "pensionable salary should be limited to the full-time equivalent monthly "
                            "salary.  When paying backdated pay "
                            "rises the pensionable salary will be more than the usual monthly full-time "
                            "salary.\n\nDo you want to limit "
                            "the Pensionable salary to the monthly salary <YES>, or do you want to accept a "
                            "higher pensionable salary <NO>?";

// Only a Yes limits the pay; any other answer keeps the higher figure.
bool AskToLimit(platform::Prompter& prompter) {
    return prompter.Ask("WARNING", LimitQuestion, Icon::Information, platform::Buttons::YesNo, Answer::Yes) ==
           Answer::Yes;
}

// The month's adjustment changes the hourly rate, not the amount: 4 hours at a standard 10.00 with
// an adjustment of 2.50 give 4 x 12.50 = 50.00.
double OvertimePay(const StandingPaySnapshot& s, const TempAdjustmentRecord& a, size_t p, bool approved) {
    return approved ? double(a.PostApprovedOvertimeHours[p]) *
                          (double(s.StandardOvertimeRates[p]) + a.PostApprovedOvertimeRateAdjustment[p])
                    : double(a.PostUnapprovedOvertimeHours[p]) *
                          (double(s.StandardOvertimeRates[p]) + a.PostUnapprovedOvertimeRateAdjustment[p]);
}

} // namespace

// Weeks in a month: formula 2 gives 52/12, about 4.3333, and any other value gives 365/84, about
// 4.3452.
double MonthlyFactor(int formula) {
    return formula == 2 ? 52.0 / 12.0 : 365.0 / 84.0;
}

PensionBoxesShown RecalculatePension(const PensionRecalculationInput& in, TempAdjustmentRecord& a,
                                     platform::Prompter& prompter) {
    const store::EmployeeRecord& e = in.Employee;
    const StandingPaySnapshot& s = in.Snapshot;
    const int type = e.EmployeeType;
    // Nothing is pensionable for these types or without a scheme. Both pays are zeroed, but
    // PensionableHours is left as it stands.
    if (type == 3 || type == RegistrarCategory || type == 6 || e.PensionScheme == 0) {
        a.EmployeePensionablePay = 0;
        a.EmployerPensionablePay = 0;
        return {};
    }
    const double factor = MonthlyFactor(in.MonthlySalaryFormula);
    const bool partTime = PartTimeMember(e);
    double pay = 0;
    for (size_t p = 0; p < 5; ++p) {
        if (!InUse(e.Posts[p].InUse)) continue;
        // The switch chooses between two salaries and does not drop the salary: at 1 the month's
        // own figure counts, otherwise the standing pay.
        pay += a.SalaryPensionable == 1 ? a.PostSalary[p] : s.StandardPayAmounts[p];
        if (a.CashAdjustmentPensionable == 1) pay += a.PostCashAdjustment[p];
        // Overtime and relief count only for part-time members, which matches PensionSwitchTicks
        // showing those switches unticked for the others.
        if (!partTime) continue;
        if (a.ApprovedOvertimePensionable == 1) pay += OvertimePay(s, a, p, true);
        if (a.UnapprovedOvertimePensionable == 1) pay += OvertimePay(s, a, p, false);
        if (a.ReliefPaymentPensionable == 1) pay += a.PostReliefPayment[p];
    }
    // With a single post the full-time pay is known: 37.5 hours at 10.00 with formula 2 give
    // 1625.00. The comparison comes before the extra payments and deductions, so an extra payment
    // can lift the pay above this limit without a question.
    if (partTime && type == 1) {
        const double fullTime =
            RoundToPence(double(s.StandardWholeTimeHours) * s.StandardRatesPerHour[0] * factor);
        if (pay > fullTime && AskToLimit(prompter)) pay = fullTime;
    }
    for (size_t k = 0; k < 3; ++k) {
        if (a.ExtraPaymentAmount[k] > 0.005 && a.ExtraPaymentPensionable[k] == 1)
            pay += a.ExtraPaymentAmount[k];
        if (a.DeductionAmount[k] > 0.005 && a.DeductionReducesPensionablePay[k] == 1)
            pay -= a.DeductionAmount[k];
    }
    // Deductions larger than the pay leave zero, not a negative pensionable pay: 100 less 150 is
    // stored as 0.
    if (pay < 0.001) pay = 0;
    a.EmployeePensionablePay = static_cast<float>(pay);
    a.EmployerPensionablePay = static_cast<float>(pay);
    PensionBoxesShown shown{true, false};
    // Needs the pays stored just above, and sets the PensionableHours that the full-time test
    // below compares.
    shown.Hours = RecalculateEffectivePensionHours(in, a).Hours;

    // The threshold uses the fixed weeks per month whichever salary formula is set: 37.5 weekly
    // hours allow 162.945 in the month.
    const double fullTimeHours = FullTimeWeeksPerMonth * e.WholeTimeHours;
    if (!(partTime && type == SeveralPostsCategory && a.PensionableHours > fullTimeHours)) return shown;
    std::array<double, 5> rates{};
    for (size_t p = 0; p < 5; ++p)
        rates[p] = InUse(e.Posts[p].InUse) ? e.Posts[p].RatePerHour : 0;
    // The first rate found is the yardstick for the others, and posts without a rate are passed
    // over. Rates of 10, 0 and 10 count as one rate; 10 and 12 count as mixed.
    double first = 0;
    for (double r : rates)
        if (r != 0) {
            first = r;
            break;
        }
    bool mixedRates = false;
    for (double r : rates)
        if (r != 0 && r != first) mixedRates = true;
    // With mixed rates no single full-time pay exists, so the operator is only told; the pay and
    // hours already stored stay as they are.
    if (mixedRates) {
        const std::string hours = common::FixedText(common::FormatRound2(fullTimeHours), 2);
        prompter.Tell(
            "WARNING",
            std::string("The program has spotted that the effective hours for pension purposes are now "
                        "higher than the full-time equivalent for this employee.\n\nWhen employees have "
                        "salaries paid for different posts and the rates of pay are different for each post "
                        "the computer cannot set what the maximum pensionable pay will be for the full-time "
                        "equivalent job as the computer cannot tell how the full-time equivalent hours will "
                        "be made up - how many hours of the full-time equivalent would be paid from one "
                        "post, and how many hours from the other post?.  The maximum pensionable hours will "
                        "be ") +
                hours +
                " in the month.\n\nYou must open the pensionable pay window, set the pensionable pay to the "
                "maximum possible and set the effective hours to the figure above.",
            Icon::Warning);
        return shown;
    }
    if (!AskToLimit(prompter)) return shown;
    // All posts share one rate here, so the limit can be worked out as for a single post. Hours
    // are set from the same factor as the pay to keep the two in step: with formula 2, 37.5 hours
    // at 10.00 give 1625.00 and 162.5 hours.
    const double limited = double(s.StandardWholeTimeHours) * first * factor;
    a.EmployeePensionablePay = static_cast<float>(limited);
    a.EmployerPensionablePay = static_cast<float>(limited);
    a.PensionableHours = static_cast<float>(double(s.StandardWholeTimeHours) * factor);
    return {true, true};
}

// Works backwards from the employer's pensionable pay to hours, by a route that depends on the
// employee type and on whether the posts in use have rates.
PensionBoxesShown RecalculateEffectivePensionHours(const PensionRecalculationInput& in,
                                                   TempAdjustmentRecord& a) {
    const StandingPaySnapshot& s = in.Snapshot;
    const store::EmployeeRecord& e = in.Employee;
    // The part-time flag comes from the snapshot here, not from the employee record; at zero the
    // hours are cleared.
    if (s.StandardNHSPartTime == 0) {
        a.PensionableHours = 0;
        return {};
    }
    // The hours follow the pay as the dialog shows it, to pence.
    double q = common::FormatRound2(a.EmployerPensionablePay);
    // Back to the pay of the posts: the extra payments came on top of it and the deductions off it.
    for (size_t k = 0; k < 3; ++k) {
        // Reverses the signs used when the pay was built: 1000 plus an extra of 50 less a
        // deduction of 20 was stored as 1030, and 1030 - 50 + 20 gives back 1000.
        if (a.ExtraPaymentPensionable[k] == 1) q -= a.ExtraPaymentAmount[k];
        if (a.DeductionReducesPensionablePay[k] == 1) q += a.DeductionAmount[k];
    }
    const int type = e.EmployeeType;
    double hours = 0;
    // One rate covers the whole pay: 650.00 at 10.00 an hour gives 65.00 hours.
    if (type == 1 || type == 3) {
        if (q < 0.001) q = 0;
        // No rate per hour: no hours can be worked out.
        hours = e.Posts[0].RatePerHour != 0 ? RoundToPence(q / e.Posts[0].RatePerHour) : 0;
    } else if (type == SeveralPostsCategory) {
        bool zeroRate = false;
        // One post in use with a rate under a penny is enough to rule out the post-by-post
        // division further down, which would divide by that rate.
        for (const auto& p : e.Posts)
            if (InUse(p.InUse) && !common::AtLeastAPenny(p.RatePerHour)) zeroRate = true;
        double standard = 0;
        for (float amount : s.StandardPayAmounts)
            standard += amount;
        if (zeroRate) {
            // The whole pay is divided by the first usable rate above 4; if no post has one, the
            // hours stay zero.
            for (const auto& p : e.Posts)
                if (InUse(p.InUse) && p.RatePerHour > 4) {
                    hours = q / p.RatePerHour;
                    break;
                }
        } else if (common::PenceApart(q, standard) <= 1) {
            // The pay is within a penny of the standing pay, so each post's standing amount is
            // divided by its own rate: 400 at 10 and 300 at 12 give 40 + 25 = 65 hours.
            for (size_t p = 0; p < 5; ++p)
                if (InUse(e.Posts[p].InUse)) hours += s.StandardPayAmounts[p] / e.Posts[p].RatePerHour;
        } else {
            // The month's pay differs from the standing pay, so each post's amount is built again
            // by the same switches as in RecalculatePension and divided by that post's rate. A
            // change to what counts as pensionable there is needed here too.
            for (size_t p = 0; p < 5; ++p) {
                if (!InUse(e.Posts[p].InUse)) continue;
                double amount = a.SalaryPensionable == 1 ? a.PostSalary[p] : s.StandardPayAmounts[p];
                if (a.CashAdjustmentPensionable == 1) amount += a.PostCashAdjustment[p];
                if (a.ApprovedOvertimePensionable == 1) amount += OvertimePay(s, a, p, true);
                if (a.UnapprovedOvertimePensionable == 1) amount += OvertimePay(s, a, p, false);
                if (a.ReliefPaymentPensionable == 1) amount += a.PostReliefPayment[p];
                hours += amount / e.Posts[p].RatePerHour;
            }
        }
    } else {
        // The remaining employee types keep whatever PensionableHours already holds.
        return {};
    }
    a.PensionableHours = static_cast<float>(hours);
    return {false, true};
}

} // namespace payrun
