/*
 * Works out one tax month of day-based maternity or adoption pay and puts it into the employee's
 * pay adjustment. CalculateNewSchemeMonth counts the month's days by rate and by contract band.
 * PayBoxesFrom turns its result into the amounts that FixTotalPay adds up and TotalPayExplanation
 * describes, and StoreNewSchemeResult then places the total and works out the pension proposal.
 * Dates are handled as whole day numbers: end dates are the last day included, while the return
 * date is the first day back at work. The remaining functions set or clear the leave dates, check
 * the contract bands, work out backdated pay and check and store the KIT days.
 */
#include "statutory/NewScheme.h"

#include <algorithm>
#include <cmath>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/SSPRecovery.h"
#include "payrun/StatutoryPay.h"
#include "statutory/TaxMonthDates.h"
#include "store/FixedText.h"

namespace statutory {

using common::RoundToPenceSingle;
using common::RoundUpToPence;

namespace {

// Blank text and text that cannot be read as a date both come back as no value, so callers cannot
// tell the two apart.
std::optional<int> Serial(const store::FixedText<10>& text) {
    if (text.IsBlank()) return std::nullopt;
    return common::SerialOf(text.Trimmed());
}

// Narrows to single precision before rounding to pence. Amounts that are compared or added as
// boxes go through here, so that a difference smaller than a penny cannot decide which one is
// larger.
double R(double x) {
    return RoundToPenceSingle(static_cast<float>(x));
}

// Pay for one day at the higher and at the standard rate. Both stay 0 when the earnings do not
// qualify.
struct Rates {
    double High = 0;
    double Low = 0;
};

// The daily rates of an average monthly salary: the weekly 90 % rate (the payrun's one rule) over seven
// days, and the standard rate capped at it; SAP pays every day at the lower of the two. Earnings below the
// lower earnings limit are paid nothing.
Rates DailyRates(double averageMonthlyPay, const store::TaxParameters& tax, int kind) {
    Rates r;
    if (payrun::BelowLowerEarningsLimit(averageMonthlyPay, tax)) return r;
    r.High = static_cast<float>(payrun::StatutoryPayHigherRate(averageMonthlyPay) / 7.0);
    // The cap needs the 90 % rate, so this must come before SAP overwrites High. With a 90 % week
    // of 210 and a standard week of 140, High is 30 and Low is 20; SAP then gets 20 for both.
    r.Low = static_cast<float>(std::min<double>(tax.SMPStandardRate / 7.0, r.High));
    if (kind == KindSAP) r.High = r.Low;
    return r;
}

// Gives the contract band, 1 to 5, that a day falls in, or 0 for none. An end of 0 marks a band
// that is not in use, so the search stops there. A day after the fourth end counts as band 5.
int BandOfDay(int day, int firstDay, const std::array<int, 5>& ends) {
    if (day < firstDay) return 0;
    for (int b = 0; b < 4; ++b) {
        if (ends[static_cast<size_t>(b)] == 0) return 0;
        if (day <= ends[static_cast<size_t>(b)]) return b + 1;
    }
    return 5;
}

// The days of leave as the month's calculation sees them: a blank first day means no leave, a blank
// return none yet.
struct LeaveSpan {
    int First = 0;
    int Back = 0;
    // Both ends are the last day paid at that rate, whereas Back is already a working day.
    int HighEnd = 0;
    int PaidEnd = 0;
    // `noDate` must lie after every day the caller will ask about. Used as the first day it puts
    // all those days before the leave; used as the return it keeps the employee on leave
    // throughout. A blank rate end becomes the day before the leave, so no day is paid at that
    // rate.
    LeaveSpan(const store::EmployeeRecord& employee, int noDate) {
        First = Serial(employee.MaternityStartDate).value_or(noDate);
        Back = Serial(employee.ReturnToWorkDate).value_or(noDate);
        HighEnd = Serial(employee.HighRatePayEndDate).value_or(First - 1);
        PaidEnd = Serial(employee.PaidPeriodEndDate).value_or(First - 1);
    }
    bool OnLeave(int day) const { return day >= First && day < Back; }
};

} // namespace

// Each end is the last day of its week count, hence the -1. A leave starting on day 1000 has ends
// at 1041 (6 weeks), 1181 (26), 1272 (39) and 1363 (52).
LeaveDates LeaveDatesFrom(int firstDay) {
    return {firstDay, firstDay + 6 * 7 - 1, firstDay + 26 * 7 - 1, firstDay + 39 * 7 - 1,
            firstDay + 52 * 7 - 1};
}

// Writes the start and the ends that follow from it, overwriting what the record held. The return
// day is stored as given and is not checked against the start here; the 26-week end is not
// written.
void SetLeaveDates(store::EmployeeRecord& employee, int firstDay, int returnDay) {
    const LeaveDates d = LeaveDatesFrom(firstDay);
    employee.MaternityStartDate.Set(DateText(d.First));
    employee.HighRatePayEndDate.Set(DateText(d.HighRateEnd));
    employee.PaidPeriodEndDate.Set(DateText(d.PaidEnd));
    employee.LeavePeriodEndDate.Set(DateText(d.LeaveEnd));
    employee.ReturnToWorkDate.Set(DateText(returnDay));
}

// Lays the contract bands end to end from the first day of leave. Weeks of 8, 18, 13 and 13 from
// day 1000 end on 1055, 1181, 1272 and 1363, and the unused fifth band stays 0.
std::array<int, 5> BandEndDates(const store::EmployeeRecord& employee, int firstDay) {
    std::array<int, 5> ends{};
    double weeks = 0;
    for (size_t b = 0; b < 5; ++b) {
        const float w = employee.ContractualMaternityBands[b].Weeks;
        // The first band without weeks ends the list, so later bands keep 0 even if they have
        // weeks. BandOfDay relies on these zeros.
        if (!(w > 0)) break;
        // Weeks are rounded to whole numbers band by band, as CheckContractBands does, so both see
        // the same total.
        weeks += std::round(w);
        ends[b] = firstDay + static_cast<int>(weeks) * 7 - 1;
    }
    return ends;
}

// Tests the return date passed in, not the one in the employee record. The order of the tests
// decides which refusal is given when several apply.
MonthRefusal CheckNewSchemeMonth(const store::EmployeeRecord& employee, const std::string& returnDate,
                                 int period) {
    if (store::Trim(returnDate).empty()) return MonthRefusal::NoReturnDate;
    auto back = common::SerialOf(returnDate);
    if (!back) return MonthRefusal::BadReturnDate;
    auto first = Serial(employee.MaternityStartDate);
    // A return on the very first day of leave is accepted; the month is then normal work
    // throughout.
    if (first && *back < *first) return MonthRefusal::ReturnBeforeStart;
    // A missing start date is reported in the same way as a leave that begins after this month.
    if (!first || *first >= FirstDayOfTaxMonth(period + 1)) return MonthRefusal::NotReachedYet;
    // A return on the first day of the month still passes, and CalculateNewSchemeMonth handles it
    // as a month without leave days.
    if (*back < FirstDayOfTaxMonth(period)) return MonthRefusal::ReturnedToWork;
    return MonthRefusal::None;
}

// Fills in the statutory figures first, then the contractual ones if there is a contract, and the
// KIT pay last because it depends on both amounts. The average pay and the kind of payment come
// from the adjustment, the dates and bands from the employee record.
NewSchemeMonth CalculateNewSchemeMonth(const store::EmployeeRecord& employee,
                                       const store::TempAdjustmentRecord& adjustment,
                                       const store::TaxParameters& tax, int period) {
    NewSchemeMonth m;
    const Rates rates =
        DailyRates(adjustment.StatutoryPayAverageMonthlyPay, tax, adjustment.StatutoryPayKind);
    m.HighRateDaily = rates.High;
    m.LowRateDaily = rates.Low;
    for (const auto& post : employee.Posts)
        m.MonthlySalary += post.MonthlySalary;
    m.MonthlySalary = static_cast<float>(m.MonthlySalary);
    // A day's salary is a 365th of the year's: 3650 a month gives 120 a day. Thirty such days make
    // 3600 and thirty-one make 3720, which is why whole months need separate treatment below.
    m.DailySalary = static_cast<float>(m.MonthlySalary * 12.0 / 365.0);

    const int monthStart = FirstDayOfTaxMonth(period);
    const int next = FirstDayOfTaxMonth(period + 1);
    const int length = next - monthStart;
    const LeaveSpan leave(employee, next);
    const int first = leave.First;
    const int back = leave.Back;

    // Every day of the month lands in exactly one of the four counts, so together they add up to
    // the month's length.
    for (int d = monthStart; d < next; ++d) {
        if (!leave.OnLeave(d))
            ++m.OutsideLeaveDays;
        else if (d <= leave.HighEnd)
            ++m.HighRateDays;
        else if (d <= leave.PaidEnd)
            ++m.LowRateDays;
        else
            ++m.UnpaidDays;
    }
    m.HasUnpaidDays = m.UnpaidDays > 0;
    // Rounded up once on the sum, not for each day. Ten high days at 30 and twenty low days at 20
    // give 700.
    m.StatutoryAmount = RoundUpToPence(m.HighRateDays * m.HighRateDaily + m.LowRateDays * m.LowRateDaily);
    // A month of normal work throughout is the month's salary, not 12/365 of the year for each day.
    m.NormalPay =
        m.OutsideLeaveDays == length ? m.MonthlySalary : RoundUpToPence(m.OutsideLeaveDays * m.DailySalary);

    m.HasContract = employee.HasContractualMaternityPay == 1;
    if (m.HasContract) {
        const auto& bands = employee.ContractualMaternityBands;
        for (size_t b = 0; b < 5; ++b) {
            switch (bands[b].PayBasis) {
            case 1:
                m.BandDailyRate[b] = m.DailySalary;
                break;
            case 2:
                // Half pay plus the standard rate may not exceed full pay. With a standard rate of
                // 20, a daily salary of 120 gives 80, while a daily salary of 30 would give 35 and
                // is held at 30.
                m.BandDailyRate[b] = std::min(m.DailySalary / 2 + m.LowRateDaily, m.DailySalary);
                break;
            case 3:
                m.BandDailyRate[b] = m.LowRateDaily;
                break;
            default:
                m.BandDailyRate[b] = 0;
                break;
            }
        }
        const std::array<int, 5> ends = BandEndDates(employee, first);
        // Counts the days from `from` up to but not including `to`. Band numbers start at 1 and
        // the arrays at 0; days in no band are not counted and so earn nothing.
        auto countBands = [&](int from, int to) {
            for (int d = from; d < to; ++d)
                if (int b = BandOfDay(d, first, ends)) ++m.BandDays[static_cast<size_t>(b - 1)];
        };
        auto bandPay = [&] {
            double sum = 0;
            for (size_t b = 0; b < 5; ++b)
                sum += m.BandDays[b] * m.BandDailyRate[b];
            return RoundUpToPence(sum);
        };
        // The number of counted days in bands on full pay, wherever those bands stand in the list.
        // It is only meaningful after countBands has run.
        auto fullSalaryDays = [&] {
            int days = 0;
            for (size_t b = 0; b < 5; ++b)
                if (bands[b].PayBasis == 1) days += m.BandDays[b];
            return days;
        };
        if (first >= monthStart && first < next) {
            m.ContractCase = 'A';
            // The first month: the days before the leave, and after a return within the month, are
            // normal work; each leave day is paid at its own band.
            const int leaveEnd = std::clamp(back, first, next);
            // Keeps the return between the first day of leave and the end of the month. In a
            // 30-day month with leave from the 11th day and a return on the 21st, 10 days before
            // and 10 after make 20 normal days.
            m.ContractNormalDays = (first - monthStart) + (next - leaveEnd);
            countBands(first, leaveEnd);
            m.ContractNormalPay = RoundUpToPence(m.ContractNormalDays * m.DailySalary);
            // When all the leave days are on full pay, the contractual part is what the normal
            // days leave of the salary, so the two add up to it exactly. With a salary of 3650 and
            // 10 normal days at 120 in a 30-day month, it is 2450, not 20 times 120.
            if (fullSalaryDays() == leaveEnd - first) {
                m.ContractualAmount = m.MonthlySalary - m.ContractNormalPay;
                m.ContractFullSalary = true;
            } else {
                m.ContractualAmount = bandPay();
            }
        } else if (back >= monthStart && back < next) {
            // The leave began before this month and ends in it: leave days up to the return,
            // normal work from then on.
            m.ContractCase = 'B';
            m.ContractNormalDays = next - back;
            countBands(monthStart, back);
            m.ContractualAmount = bandPay();
            m.ContractNormalPay = RoundUpToPence(m.ContractNormalDays * m.DailySalary);
        } else {
            // The whole month is counted against the bands without looking at the return date, so
            // this relies on the leave not having ended before the month. CheckNewSchemeMonth
            // refuses such a month.
            m.ContractCase = 'C';
            countBands(monthStart, next);
            // A month entirely on full pay, in the first band or across the first two, is paid as
            // the salary itself; adding up daily rates would give 3600 or 3720 for a salary of
            // 3650.
            if ((bands[0].PayBasis == 1 && m.BandDays[0] == length) ||
                (bands[0].PayBasis == 1 && bands[1].PayBasis == 1 &&
                 m.BandDays[0] + m.BandDays[1] == length)) {
                m.ContractualAmount = m.MonthlySalary;
                m.ContractFullSalary = true;
            } else {
                m.ContractualAmount = bandPay();
            }
        }
        // Leave pay and normal pay together may not exceed the salary. In a 31-day month at 120 a
        // day, 21 full-pay days (2520) and 10 normal days (1200) make 3720, so the contractual
        // part is cut to 2450 for a salary of 3650.
        if (R(m.ContractualAmount) + R(m.ContractNormalPay) > R(m.MonthlySalary))
            m.ContractualAmount = R(m.MonthlySalary) - R(m.ContractNormalPay);
        // Happens when the return falls on the first day of the month or of the leave. It must
        // follow the cap: 31 normal days at 120 exceed a salary of 3650, and the cap would leave a
        // contractual amount of -70, which is replaced by 0 here.
        if (m.ContractNormalDays == length) {
            m.ContractNormalPay = m.MonthlySalary;
            m.ContractualAmount = 0;
        }
    }
    m.KITExtraPay = CountStatutoryPayDaysInMonth(employee, period, m.StatutoryAmount, m.ContractualAmount);
    return m;
}

// Tells whether a leave day earns anything. Up to the end of the paid period it does, contract or
// not; after that only a contract band with pay basis 1, 2 or 3 pays it.
bool LeavePaysDay(const store::EmployeeRecord& employee, int day) {
    // The day after the one asked about stands in for blank dates: no start means not on leave, no
    // return means still on leave.
    const LeaveSpan leave(employee, day + 1);
    if (!leave.OnLeave(day)) return false;
    if (day <= leave.PaidEnd) return true;
    if (employee.HasContractualMaternityPay != 1) return false;
    const int band = BandOfDay(day, leave.First, BandEndDates(employee, leave.First));
    if (band == 0) return false;
    const int basis = employee.ContractualMaternityBands[static_cast<size_t>(band - 1)].PayBasis;
    return basis >= 1 && basis <= 3;
}

// Returns an amount, not a count: the KIT pay due on top of the month's leave pay. Each KIT day's
// payment is reduced by what the leave already pays for that day, and only a positive remainder is
// added. With 600 over 30 paid days the share is 20, so a KIT payment of 100 adds 80 and one of 15
// adds nothing.
double CountStatutoryPayDaysInMonth(const store::EmployeeRecord& employee, int period, double statutoryAmount,
                                    double contractualAmount) {
    if (period < 1 || period > 12) return 0;
    const int monthStart = FirstDayOfTaxMonth(period);
    const int next = FirstDayOfTaxMonth(period + 1);
    int paidDays = 0;
    for (int d = monthStart; d < next; ++d)
        if (LeavePaysDay(employee, d)) ++paidDays;
    // The larger amount is the one FixTotalPay pays, so it is the one shared out. A month without
    // paid days has no share, which also avoids dividing by zero.
    const double share = paidDays > 0 ? std::max(statutoryAmount, contractualAmount) / paidDays : 0;
    double extra = 0;
    for (const store::KITDay& kit : employee.KITDays) {
        auto date = Serial(kit.Date);
        // Empty KIT entries and those of other months are passed over; `next` is already the
        // following month.
        if (!date || *date < monthStart || *date >= next) continue;
        // A day the leave does not pay has no share to set against the day's payment.
        const double payment = R(kit.Payment) - (LeavePaysDay(employee, *date) ? share : 0);
        if (payment > 0) extra += payment;
    }
    return extra;
}

// Normal work comes from the contract calculation when there is one, because that figure was
// balanced against the contractual amount to stay within the salary.
PayBoxes PayBoxesFrom(const NewSchemeMonth& month, double backdated) {
    PayBoxes b;
    b.Statutory = month.StatutoryAmount;
    b.Contractual = month.HasContract ? month.ContractualAmount : 0;
    b.NormalWork = month.HasContract ? month.ContractNormalPay : month.NormalPay;
    b.KIT = month.KITExtraPay;
    b.Backdated = backdated;
    return b;
}

// Pays the larger of the statutory and contractual amounts, never both, plus normal work and KIT
// pay. With boxes of 600, 900, 200, 80 and 50 backdated, a contract gives 1180; without one the
// contractual 900 is ignored and the backdated 50 is added, giving 930.
double FixTotalPay(const PayBoxes& boxes, bool hasContract) {
    const double s = R(boxes.Statutory), c = R(boxes.Contractual);
    const double base = hasContract && s < c ? c : s;
    double total = base + R(boxes.NormalWork) + R(boxes.KIT);
    if (!hasContract) total += R(boxes.Backdated);
    return common::RoundToPence(total);
}

// Picks up to three lines of text that match how FixTotalPay reaches the total; unused lines are
// empty strings. A negative statutory amount has no explanation.
std::optional<std::array<std::string, 3>> TotalPayExplanation(const PayBoxes& boxes, bool hasContract) {
    const double s = R(boxes.Statutory), c = R(boxes.Contractual);
    // Any amount other than zero counts, so a negative backdated figure is mentioned as well.
    const bool n = R(boxes.NormalWork) != 0, k = R(boxes.KIT) != 0, d = R(boxes.Backdated) != 0;
    if (s < 0) return std::nullopt;
    if (!hasContract) {
        if (s > 0) {
            const std::string only = "The employee is paid only the standard SMP payment this month.";
            if (n) {
                std::string third = "work in the month.";
                if (k && d)
                    third += "  There are additions for KIT days and a backdated SMP.";
                else if (k)
                    third += "  There is an addition for a KIT day.";
                else if (d)
                    third += "  There is an addition for backdated SMP.";
                return std::array<std::string, 3>{"The employee is paid a combination of the standard SMP "
                                                  "payment this month for the period ",
                                                  "of the maternity leave this month PLUS a payment of "
                                                  "normal salary for the period of normal",
                                                  third};
            }
            if (k && d)
                return std::array<std::string, 3>{
                    only,
                    "There is an additional payment for KIT days and also an additional payment because of ",
                    "backdated SMP."};
            if (k)
                return std::array<std::string, 3>{only, "There is an additional payment for KIT days.", ""};
            if (d)
                return std::array<std::string, 3>{
                    only, "There is an additional payment for backdated SMP payments.", ""};
            return std::array<std::string, 3>{"", only, ""};
        }
        const std::string zero = "The employee SMP is zero because she is on unpaid leave. ";
        std::string extras = k && d ? "There are additions for KIT days and backdated SMP."
                             : k    ? "There is an addition for KIT days."
                             : d    ? "There is an addition for backdated SMP."
                                    : "";
        if (n)
            return std::array<std::string, 3>{zero, "There is a payment for normal work done in the month.",
                                              extras};
        if (extras.empty())
            return std::array<std::string, 3>{
                zero, "See the help screen for explanation of pension if she is in the pension scheme.", ""};
        return std::array<std::string, 3>{zero, extras, ""};
    }
    // Must come before the comparison below, where two zero amounts would pass as contractual pay.
    if (s == 0 && c == 0) {
        std::string third = k && d ? "There is a payment for KIT days and backdated SMP."
                            : k    ? "There is a payment for KIT days."
                            : d    ? "There is a payment backdated SMP."
                                   : "";
        return std::array<std::string, 3>{
            "The employee has no SMP or Contractual MP this month (unpaid leave).",
            n ? "There is a payment for normal work this month. " : " ", third};
    }
    // Equal amounts are described as contractual pay; the total is the same either way.
    if (s <= c) {
        const std::string p =
            "The employee is paid only the local contract maternity payment (Contractual) this month.";
        const std::string a = "There is an addition payment for a normal work period in the month.";
        if (d && !n)
            return std::array<std::string, 3>{
                p, "The backdated SMP is not paid to the employee as she is paid contractual maternity pay.",
                "The backdated SMP will be used when calculating the practices SMP recovery this month (on "
                "P32)."};
        // The combinations go from the most specific to the least. Testing normal work alone any
        // earlier would hide the lines about KIT days and backdated pay.
        if (n && k && d)
            return std::array<std::string, 3>{
                p, "There is an addition payment for a normal work period in the month and KIT days.",
                "See HELP screen about the backdated SMP."};
        if (n && d) return std::array<std::string, 3>{p, a, "See HELP screen about the backdated SMP."};
        if (n && k) return std::array<std::string, 3>{p, a, "There is an addition payment for KIT days"};
        if (n) return std::array<std::string, 3>{p, a, ""};
        if (k) return std::array<std::string, 3>{p, "There is an addition payment for KIT days", ""};
        return std::array<std::string, 3>{p,
                                          "The figure for Statutory Maternity is used in the calculation of "
                                          "the practice's recovery of SMP ",
                                          "from PAYE, it does not influence the payment to the employee."};
    }
    // Under a contract backdated SMP is not paid, only recovered.
    std::string third = k ? "There is an addition for KIT days." : "";
    if (d)
        third =
            "The backdated SMP will be used when calculating the practices SMP recovery this month (on P32).";
    return std::array<std::string, 3>{
        "The SMP payment is greater than the contractual payment - the employee is paid the SMP amount.",
        n ? "There is a payment added for normal work in the month." : "", third};
}

// SAP has a single rate, so its paid days are given as one figure. For other kinds only the counts
// above zero appear, as in "(10 high days + 20 low days)".
std::string DayCountText(const NewSchemeMonth& month, int kind) {
    if (kind == KindSAP) return "(" + std::to_string(month.HighRateDays + month.LowRateDays) + " days.)";
    std::string parts;
    auto add = [&](int n, const char* what) {
        if (n <= 0) return;
        if (!parts.empty()) parts += " + ";
        parts += std::to_string(n) + what;
    };
    add(month.HighRateDays, " high days");
    add(month.LowRateDays, " low days");
    add(month.UnpaidDays, " unpaid days");
    return parts.empty() ? "" : "(" + parts + ")";
}

std::string BandDaysText(const NewSchemeMonth& month, const store::EmployeeRecord& employee, int kind) {
    if (!month.HasContract) return "";
    // Both lists are indexed by pay basis, 1 to 4. The empty first entry only keeps the positions
    // in line, and the range test below keeps other values from reading outside the lists.
    static const char* smp[] = {"", " full pay days", " half pay days with SMP", " low rate days SMP only",
                                " days unpaid maternity leave"};
    static const char* sap[] = {"", " full pay days", " half pay plus SAP", "SAP only",
                                "days unpaid adoption leave"};
    std::string text;
    for (size_t b = 0; b < 5; ++b) {
        const int basis = employee.ContractualMaternityBands[b].PayBasis;
        if (month.BandDays[b] <= 0 || basis < 1 || basis > 4) continue;
        text += std::to_string(month.BandDays[b]) + (kind == KindSAP ? sap : smp)[basis] + " +";
    }
    if (text.empty()) return "";
    // Each part ends in " +", so the last two characters are dropped before the bracket is closed.
    return "(" + text.substr(0, text.size() - 2) + ")";
}

std::string NormalDaysText(const NewSchemeMonth& month) {
    const int n = month.HasContract ? month.ContractNormalDays : month.OutsideLeaveDays;
    return n > 0 ? "(" + std::to_string(n) + " normal working days)" : "";
}

// Changes the adjustment and reports back what the wizard should show next. A pension member gets
// either the pension page with proposed figures, or the normal pensionable pay set at once when
// the total equals the normal salary. For anyone else the work ends once the payment is stored.
NewSchemeOutcome StoreNewSchemeResult(store::TempAdjustmentRecord& adjustment, const NewSchemeMonth& month,
                                      double total, const PayBoxes& boxes, const PayrunEmployee& who,
                                      const store::TaxParameters& tax) {
    NewSchemeOutcome out;
    // Keeping-in-touch pay is on top of a full salary, so it must reach the posts too.
    out.NotePosts = PlaceMonthPayment(adjustment, total, month.ContractFullSalary, who, R(boxes.KIT));
    // Both amounts are cleared before one is set, so switching between SMP and SAP leaves no
    // amount behind under the other kind. What is stored is the statutory box, not the total paid.
    adjustment.SMPNewScheme = 0;
    adjustment.SAPNewScheme = 0;
    (adjustment.StatutoryPayKind == KindSAP ? adjustment.SAPNewScheme : adjustment.SMPNewScheme) =
        static_cast<float>(boxes.Statutory);
    adjustment.StatutoryPayScheme = 1;
    if (who.Employee.PensionScheme != 1) return out;
    const double normal = NormalSalary(who.Standing);
    double employeePay = total;
    // Tested before the comparison with the normal salary, so a month with any unpaid day always
    // leads to the pension page. The employee's figure is then four weeks at the standard rate
    // instead of the total; the employer's stays at the normal salary.
    if (month.HasUnpaidDays) {
        out.UnpaidLeaveMessage = true;
        employeePay = 4 * static_cast<double>(tax.SMPStandardRate);
    } else if (common::PenceApart(total, normal) == 0) {
        out.PensionSettingsMessage = true;
        SetNormalPensionablePay(adjustment, who);
        return out;
    }
    out.PensionPage = true;
    out.EmployeePensionablePay = employeePay;
    out.EmployerPensionablePay = normal;
    return out;
}

// Returns the first problem found, or nothing when the bands can be used. Missing entries are
// looked for before the totals, so the operator is told of the incomplete band and not just of a
// wrong sum.
std::optional<ContractCheck> CheckContractBands(const std::array<store::ContractualMaternityBand, 5>& bands) {
    const std::string q = "\"";
    for (const auto& b : bands)
        if (b.Weeks > 0 && b.PayBasis == 0)
            return ContractCheck{
                "Payment setting is missing",
                "You have entered a " + q + "Number of Weeks" + q +
                    " in the contractual scheme, but you have not defined the payment for that "
                    "period.\n\nReturn and select a payment from the drop-down menu."};
    for (const auto& b : bands)
        if (b.PayBasis != 0 && b.Weeks < 0.1)
            return ContractCheck{
                "Number of weeks is missing",
                "You have entered a " + q + "Pay definition" + q +
                    " but you have failed to enter the number of weeks in which this definition "
                    "applies.\n\nReturn and enter the number of weeks."};
    double total = 0, unpaid = 0;
    for (const auto& b : bands) {
        total += std::round(b.Weeks);
        if (b.PayBasis == 4) unpaid += std::round(b.Weeks);
    }
    // The sum consists of rounded weeks and is therefore a whole number, so this accepts exactly
    // 52. Bands of 8, 18, 13 and 13 pass.
    if (std::fabs(total - 52) > 0.5)
        return ContractCheck{"Need to define 52 weeks", "You have not entered 52 weeks in the Contractual "
                                                        "Scheme definition.\n\nWhen you define a Contractual "
                                                        "Scheme you must define what payments would be made "
                                                        "if the employee took the full 52 weeks.  This will "
                                                        "mean entering a sufficient number of weeks at " +
                                                            q + "Unpaid Maternity Leave" + q +
                                                            " to bring the number up to 52.\n\nThe emplyee "
                                                            "will probbably not be absent for 52 weeks.  The "
                                                            "maternity payments will stop at the " +
                                                            q + "Date of Return to Normal Work" + q +
                                                            " - but at this point you must define what would "
                                                            "be the contractual arrangements for the full 52 "
                                                            "weeks."};
    // 52 weeks less the 39 paid ones leave 13, so exactly 13 unpaid weeks are still accepted.
    if (unpaid > 13)
        return ContractCheck{
            "Too manny unpaid weeks",
            "There are too many weeks on unpaid leave.\n\nA employee is due low rate maternity pay "
            "for 39 weeks before going onto unpaid leave.\n\nThe maximum number of unpaid weeks can "
            "therefore only be 13.  You have entered more.\n\nReturn and adjust the setup - make "
            "sure that low rate maternity is paid to 39 weeks"};
    return std::nullopt;
}

// Counts the paid leave days before this month. The paid period's end is its last day and needs
// the +1, while the return date is already the day after the leave. Leave from day 1000 with the
// month starting on 1100 gives 100 days, or 60 with a return on 1060. Leave that starts in this
// month or later gives 0.
int BackdatedSMPDays(const store::EmployeeRecord& employee, int period) {
    auto first = Serial(employee.MaternityStartDate);
    if (!first) return 0;
    int end = FirstDayOfTaxMonth(period);
    if (auto paidEnd = Serial(employee.PaidPeriodEndDate)) end = std::min(end, *paidEnd + 1);
    if (auto back = Serial(employee.ReturnToWorkDate)) end = std::min(end, *back);
    return std::max(0, end - *first);
}

// The difference between the new and old daily rates over the days already passed, both taken from
// the same tax parameters. It is negative when the new average lowers the rates.
double BackdatedSMP(const store::EmployeeRecord& employee, int kind, double oldAverage, double newAverage,
                    const store::TaxParameters& tax, int period) {
    const int days = BackdatedSMPDays(employee, period);
    // SMP is asked for even when the kind is SAP, which keeps the 90 % rate separate; the SAP case
    // is dealt with below by using the standard difference for all days. An average below the
    // lower earnings limit has rates of 0, so the whole of the other rate becomes the difference.
    const Rates newRates = DailyRates(newAverage, tax, KindSMP);
    const Rates oldRates = DailyRates(oldAverage, tax, KindSMP);
    const double stdDiff = newRates.Low - oldRates.Low;
    const double firstWeeksDiff = kind == KindSAP ? stdDiff : newRates.High - oldRates.High;
    // The first 42 days are the six weeks at the higher rate. If that rate rises from 30 to 33 and
    // the standard one stays at 20, 60 days give 42 times 3, which is 126; the other 18 add
    // nothing.
    const double amount = days > 42 ? 42 * firstWeeksDiff + (days - 42) * stdDiff : days * firstWeeksDiff;
    return common::RoundToPence(amount);
}

// Clears the contract and the KIT days along with the dates, so a later leave does not start with
// old bands or payments. Only the employee record changes; a payment already placed in an
// adjustment is left alone.
void RemoveLeaveSetup(store::EmployeeRecord& employee) {
    employee.MaternityStartDate.Blank();
    employee.HighRatePayEndDate.Blank();
    employee.PaidPeriodEndDate.Blank();
    employee.LeavePeriodEndDate.Blank();
    employee.ReturnToWorkDate.Blank();
    employee.HasContractualMaternityPay = 0;
    for (auto& band : employee.ContractualMaternityBands)
        band = {};
    for (auto& day : employee.KITDays) {
        day.Date.Blank();
        day.Payment = 0;
    }
}

std::optional<WizardMessage> BackdatedSMPMissingAverage(double oldAverage, double newAverage) {
    // Anything under half a penny counts as not entered. The original average is asked for first.
    if (std::fabs(oldAverage) < 0.005)
        return WizardMessage{"Data is missing",
                             "You have failed to enter the original Average Salary per Month."};
    if (std::fabs(newAverage) < 0.005)
        return WizardMessage{"Data is missing", "You have failed to enter the new Average Salary per Month."};
    return std::nullopt;
}

// Equal averages raise no question. A lower one may still be accepted, and BackdatedSMP then gives
// a negative amount where the rates fall.
std::optional<WizardMessage> BackdatedSMPLowerAverageQuestion(double oldAverage, double newAverage) {
    if (newAverage >= oldAverage) return std::nullopt;
    return WizardMessage{
        "Old salary greater than new.",
        common::Paragraphs(
            {"The original average monthly salary is HIGHER than the new average monthly salary.  This would "
             "be very odd - check your entry.",
             "This screen will readjust the SMP if the average SMP is reduced (to allow the operator to "
             "correct for an earlier mistaken entry) - but it is not the normal mode of operation.  The "
             "figure for backdated SMP will then be negative.",
             "Click on OK to continue or Cancel if you have entered the figures wrongly."})};
}

WizardMessage BackdatedSMPCalculated(double amount) {
    // The pound sign is written as the single byte A3, as in Latin-1 and Windows-1252; in UTF-8
    // text that byte on its own would be invalid.
    return {"Calculation completed.",
            "The amount of backdated SMP is \xA3" + common::FormatAmountText(amount) + "."};
}

// Reports the first date that is not valid, counting rows from 1 as the operator sees them. Blank
// rows are allowed.
std::optional<WizardMessage> KITDaysRefusal(const std::vector<EnteredKITDay>& days) {
    for (size_t r = 0; r < days.size(); ++r) {
        const std::string date = store::Trim(days[r].Date);
        if (!date.empty() && !common::IsValidDate(date))
            return WizardMessage{"Error in date", "The date in KIT date number  " + std::to_string(r + 1) +
                                                      " is not in the correct format.\n\nDates must be "
                                                      "entered as dd/mm/yyyy or dd/mm/yy."};
    }
    return std::nullopt;
}

// Only rows with a date are looked at, and one question covers them all. Accepting it is harmless
// to the total, since CountStatutoryPayDaysInMonth adds nothing for a day without payment.
std::optional<WizardMessage> KITDayWithoutPayQuestion(const std::vector<EnteredKITDay>& days) {
    for (const EnteredKITDay& day : days)
        if (!store::Trim(day.Date).empty() && day.Payment < 0.005)
            return WizardMessage{
                "No pay entered",
                common::Paragraphs(
                    {"WARNING!",
                     "You have entered a KIT date but you have not entered an amount for pay for the KIT "
                     "day.",
                     "In this case the program will only pay what was due for maternity or adoption pay for "
                     "that day.",
                     "Are you happy to continue with no pay entered for the KIT day?"})};
    return std::nullopt;
}

// Replaces all the KIT days in the record. Rows without a readable date are left out and the rest
// move up, so a date, a blank row and another date fill the first two places. Rows beyond the
// record's capacity are not stored.
void StoreKITDays(store::EmployeeRecord& employee, const std::vector<EnteredKITDay>& days) {
    size_t n = 0;
    for (const EnteredKITDay& day : days) {
        const auto serial = common::SerialOf(store::Trim(day.Date));
        if (!serial || n == employee.KITDays.size()) continue;
        employee.KITDays[n].Date.Set(DateText(*serial));
        employee.KITDays[n].Payment = static_cast<float>(day.Payment);
        ++n;
    }
    // Blanks the places left over, so days from a longer earlier list do not remain and get paid.
    for (; n < employee.KITDays.size(); ++n) {
        employee.KITDays[n].Date.Blank();
        employee.KITDays[n].Payment = 0;
    }
}

} // namespace statutory
