/*
 * Opens a month's payrun: it questions the operator about the chosen month and employees, then
 * builds the working state and the adjustments that the payrun starts from. RunPayrunSetup drives
 * the order: PayrunSetupMessages gathers the checks, SavedAdjustmentsQuestion settles whether
 * saved adjustments return, and BuildPayrun fills PayrunState and session.PayrunAdjustments from
 * the employee records. A refused message ends the set-up before BuildPayrun resets either of
 * them. For each employee, the adjustment holds the pay proposed for the month, while the snapshot
 * keeps the standing pay from the employee record. Periods count from April, so 1 is April and 12
 * is March.
 */
#include "payrun/PayrunSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/PayElements.h"
#include "payrun/PayrunCommit.h"
#include "store/KeptOpenRecords.h"
#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "store/RecordChecks.h"
#include "store/Tables.h"

namespace payrun {

using common::Paragraphs;
using common::RoundToPence;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using store::EmployeeRecord;
using store::InUse;
using store::TempAdjustmentRecord;

namespace {

// The period indexes the table directly and is not checked here. The out-of-sequence warning calls
// this with a last period of at least 1 and a next period of at most 11, because last + 1 must be
// below the chosen period.
std::string MonthName(int period) {
    return store::Trim(store::MonthNames()[static_cast<size_t>(period)]);
}

// The range is half-open: the first day of the month counts and the first day of the next does
// not, so a date falls in exactly one tax month.
bool InMonth(int serial, int start, int next) {
    return serial >= start && serial < next;
}

// The date `years` after `d`; 29 February falls back to the 28th in a year without it.
int YearsAfter(const common::Date& d, int years) {
    // The added years can give a day that does not exist, such as 29/02/1944 plus 65 years, which
    // is 29/02/2009. Such a date does not come back unchanged from its serial, so the loop below
    // steps the day down until it does, here to 28/02/2009.
    common::Date later{d.Day, d.Month, d.Year + years};
    while (common::FormatDate(common::DateFromSerial(common::DateSerial(later))) != common::FormatDate(later))
        --later.Day;
    return common::DateSerial(later);
}

// Both conditions are needed: the part-time mark counts for nothing outside the NHS scheme.
// PensionableHoursFromStandingPay gives 0 hours to everyone else.
bool IsNHSPartTime(const EmployeeRecord& e) {
    return e.PensionScheme == NHSScheme && e.NHSPartTime == 1;
}

// A saved record can exist for an employee without holding adjustments; its own flag decides.
// SavedAdjustmentsQuestion and BuildPayrun share this test, so a single employee is asked about
// saved adjustments on the same condition that lets them be reused.
bool IsReusable(const TempAdjustmentRecord& r) {
    return InUse(r.HasAdjustments);
}

// Hours of the month that count for the pension, from salaries and rates per hour. A rate of zero
// with no other rate to fall back on gives 0 hours. `onePostPay` is the pay divided for a one-post
// employee, `zeroRatePay` the pay divided when a post in use has no rate.
double PensionableHoursFromStandingPay(const EmployeeRecord& e, double onePostPay, double zeroRatePay) {
    if (!IsNHSPartTime(e)) return 0;
    // One post: pay of 1000.00 at 10.00 an hour gives 100 hours. The rate is rounded before the
    // test, so a rate of 0.004 becomes 0 and gives 0 hours instead of a division by almost
    // nothing.
    if (e.EmployeeType == 1) {
        const double rate = RoundToPence(e.Posts[0].RatePerHour);
        return rate > 0 ? RoundToPence(onePostPay / rate) : 0;
    }
    // Types other than 1 and 2 get no hours from standing pay.
    if (e.EmployeeType != 2) return 0;
    bool zeroRate = false;
    // A single post in use with a rate under a penny changes the method for the whole employee,
    // because that post's salary cannot be turned into hours by its own rate.
    for (const auto& p : e.Posts)
        if (InUse(p.InUse) && !common::AtLeastAPenny(p.RatePerHour)) zeroRate = true;
    // The whole pay is then divided by the rate of the first post in use that pays more than 4 an
    // hour. With pay of 1500 and rates of 0 and 12 the result is 1500 / 12 = 125 hours, left
    // unrounded. If no post qualifies the result is 0.
    if (zeroRate) {
        for (const auto& p : e.Posts)
            if (InUse(p.InUse) && p.RatePerHour > 4) return zeroRatePay / p.RatePerHour;
        return 0;
    }
    // With a rate on each post in use, the hours are worked out and rounded post by post before
    // they are added: 1200 at 12 and 300 at 10 give 100 + 30 = 130. Rounding the total instead
    // could change the last digit.
    double hours = 0;
    for (const auto& p : e.Posts) {
        if (!InUse(p.InUse)) continue;
        const double rate = RoundToPence(p.RatePerHour);
        if (rate > 0) hours += RoundToPence(p.MonthlySalary / rate);
    }
    return hours;
}

// Each salary is rounded before it is added, so the sum agrees with the rounded post amounts. With
// postsInUseOnly false, a salary still standing on a post that is not in use counts too.
double SumOfPostSalaries(const EmployeeRecord& e, bool postsInUseOnly) {
    double sum = 0;
    for (const auto& p : e.Posts)
        if (!postsInUseOnly || InUse(p.InUse)) sum += RoundToPence(p.MonthlySalary);
    return sum;
}

// The list of answers that go on is left empty, so a message made here ends the set-up whatever
// button is pressed. The last value is the employee number, 0 when the message concerns no
// particular employee.
SetupMessage Stop(SetupMessageKind kind, std::string title, std::string text) {
    return {kind, std::move(title), std::move(text), Icon::Warning, Buttons::Ok, Answer::Ok, {}, 0};
}

// "employee number 7 (Ann Nurse)", the name without any control character a damaged record holds.
std::string NumberAndName(int e, const EmployeeRecord& r) {
    std::string name;
    // The cast matters where char is signed: a character such as the pound sign, 0xA3, would
    // otherwise compare as negative and be dropped as a control character.
    for (char c : store::EmployeeFullName(r))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
    name = store::Trim(name);
    return "employee number " + std::to_string(e) + (name.empty() ? "" : " (" + name + ")");
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid. PayrunSetupMessages joins the entries with blank lines between them.
const std::vector<std::string>& AprilRerunTexts() {
    static const std::vector<std::string> texts = {
        "Warning!",
        "You are attempting to calculate the April payroll with the 2007/2008 version of the software.",
        "This would be very unusual - it suggests that you have not added the upgrade CD to bring your "
        "payroll "
        "system into the 2008/2009 version.",
        "If you continue you MUST realise that the payroll calculations will be based on the tax and NIC "
        "parameters which were applicable in April 2007. ",
        "If you are intending a calculation for April 2008 then the employee's tax and NIC will be wrong.",
        "If you have not received your upgrade CD for the 2008/2009 tax year then contact the helpline.",
    };
    return texts;
}

// Adds in double, so the float amounts gather no further rounding error on the way. All the posts
// in the snapshot count, whether or not the post is in use.
double NormalSalary(const StandingPaySnapshot& standing) {
    double sum = 0;
    for (float amount : standing.StandardPayAmounts)
        sum += amount;
    return sum;
}

std::string TaxMonthStart(int period) {
    // Periods 1 to 9 are April to December of the first year, and later periods fall in the
    // second: period 9 gives month 12, period 10 gives month 1. Period 13 is valid too and gives 1
    // April of the second year, which callers need as the end of March when they ask for period +
    // 1.
    const int month = period <= 9 ? period + 3 : period - 9;
    const char* year = period <= 9 ? store::TaxYearStartYear : store::TaxYearEndYear;
    char text[32];
    std::snprintf(text, sizeof text, "01/%02d/%s", month, year);
    return text;
}

std::vector<SetupMessage> PayrunSetupMessages(const store::DataSet& data, const PayrunChoice& choice,
                                              int lastPayrunPeriod) {
    // The messages are returned in the order they are to be shown. The first three checks return
    // at once, because the later ones need a valid month, a chosen employee and readable files.
    std::vector<SetupMessage> out;
    // MonthEntry is the zero-based place in the list of months, so 0 is April and becomes period 1
    // below. A value outside 0 to 11 means nothing was chosen.
    if (choice.MonthEntry < 0 || choice.MonthEntry > 11) {
        out.push_back(Stop(SetupMessageKind::NoMonthChosen, "ERROR", "You have not chosen a tax period."));
        return out;
    }
    const int period = choice.MonthEntry + 1;
    if (choice.SingleEmployee && choice.SingleEmployeeNumber < 1) {
        out.push_back(
            Stop(SetupMessageKind::NoEmployeeChosen, "ERROR",
                 "You have chosen to run a payroll for a single employee, but have failed to select an "
                 "employee."));
        return out;
    }
    std::optional<std::string> damaged;
    // A failure to read the files becomes a message like any damage found, so the operator is told
    // and the set-up stops in the ordinary way instead of the exception leaving this function.
    try {
        damaged = store::CheckRecordFiles(data, lastPayrunPeriod);
    } catch (const std::exception& e) {
        damaged = std::string("The payroll records cannot be read: ") + e.what();
    }
    if (damaged) {
        out.push_back(Stop(SetupMessageKind::DamagedRecordFiles, "Error", *damaged));
        return out;
    }
    // An unfinished payrun is reported but does not block: its one button is also an answer that
    // goes on, so the operator can run the month again.
    if (auto unfinished = store::UnfinishedPayrunWarning(data))
        out.push_back({SetupMessageKind::UnfinishedPayrun,
                       unfinished->Title,
                       unfinished->Text,
                       Icon::Warning,
                       Buttons::Ok,
                       Answer::Ok,
                       {Answer::Ok},
                       0});
    // A last period of 0 means no payrun has been calculated, so there is no sequence to break.
    // After period 3, choosing 4 passes without a word, while choosing 5 warns because 3 + 1 is
    // below 5.
    if (lastPayrunPeriod != 0 && lastPayrunPeriod + 1 < period) {
        out.push_back(
            {SetupMessageKind::OutOfSequence,
             "Warning!  Check the tax period",
             Paragraphs(
                 {"You have chosen a Tax Period which seems to be out of sequence.",
                  "The last full calculation of a payrun was in " + MonthName(lastPayrunPeriod) + ".",
                  "The next tax period should be " + MonthName(lastPayrunPeriod + 1) +
                      " otherwise there could be a gap in the cumulative totals.",
                  "This warning may appear if you calculated last month's payrun as a collection of single "
                  "employee calculations.  In that case you can ignore this warning (but it is wise to view "
                  "last month's monthly summary - if the calculation figures are present in the summary you "
                  "can ignore this warning and continue with this month's payrun.)",
                  "Do you want to continue with this tax period?"}),
             Icon::Information,
             Buttons::YesNo,
             Answer::Yes,
             {Answer::Yes},
             0});
    }
    // This covers earlier months as well as the last one: with 5 as the last period, choosing 5 or
    // 3 both count as recalculation. It cannot appear together with the out-of-sequence warning.
    if (lastPayrunPeriod >= period) {
        out.push_back(
            {SetupMessageKind::Recalculation,
             "Warning!  Check the Tax Period",
             Paragraphs({"You have chosen a Tax Period for which the payroll has already been calculated.  "
                         "If you continue you will recalculate the payroll for this tax period.",
                         "Do you want to continue to recalculate the payroll for this tax period?"}),
             Icon::Question,
             Buttons::YesNo,
             Answer::Yes,
             {Answer::Yes},
             0});
    }
    // April with no payrun yet calculated is the one case where the data may belong to the year
    // before. Once any month has been calculated, choosing April gives the recalculation question
    // instead.
    if (lastPayrunPeriod == 0 && period == 1) {
        std::string text;
        for (const auto& t : AprilRerunTexts())
            text += (text.empty() ? "" : "\n\n") + t;
        out.push_back({SetupMessageKind::AprilRerun,
                       "Possibly wrong tax year.",
                       text,
                       Icon::Warning,
                       Buttons::OkCancel,
                       Answer::Ok,
                       {Answer::Ok},
                       0});
    }

    // The results are used unchecked because TaxMonthStart builds the text itself, always as day,
    // month and year. A change to its format must stay readable by SerialOf.
    const int start = *common::SerialOf(TaxMonthStart(period));
    const int next = *common::SerialOf(TaxMonthStart(period + 1));
    const int first = choice.SingleEmployee ? choice.SingleEmployeeNumber : 1;
    const int last = choice.SingleEmployee ? choice.SingleEmployeeNumber : store::MaxEmployees;
    std::vector<EmployeeRecord> employees;
    employees.reserve(static_cast<size_t>(last - first + 1));
    // Records are added in employee order and reading ends at the first failure, so the list has
    // no gaps. That keeps first + i the right employee number in the scans below, even when the
    // list is cut short.
    try {
        auto file = data.OpenEmployeeFile();
        for (int e = first; e <= last; ++e)
            employees.push_back(data.ReadEmployeeRecord(file, e));
    } catch (const std::exception&) {
        // The scans run under their own trap: what was read is scanned, the set-up goes on.
    }
    for (size_t i = 0; i < employees.size(); ++i) {
        const EmployeeRecord& r = employees[i];
        if (!InUse(r.InUse) || r.DateOfBirth.IsBlank()) continue;
        const auto birth = common::ParseDate(r.DateOfBirth.Trimmed());
        // Without a readable date of birth and a sex of 1 or 2 no pension age can be worked out,
        // so the employee is passed over without a message.
        if (!birth || (r.Sex != 1 && r.Sex != 2)) continue;
        const bool man = r.Sex == 1;
        // The birthday itself is tested, not the present age. A man born on 15/06/1942 reaches 65
        // on 15/06/2007, so in the tax year starting in 2007 he is named in period 3 and in no
        // other. An employee already on table C is not named.
        const int pensionAge = YearsAfter(*birth, man ? 65 : 60);
        if (!InMonth(pensionAge, start, next) || store::NITableLetter(r.NICategory) == 'C') continue;
        const std::string name = store::EmployeeFullName(r);
        out.push_back(
            {SetupMessageKind::AgeNICode,
             "Possible NI code change.",
             Paragraphs(
                 {"WARNING!",
                  "The employee " + name +
                      (man ? " reaches the age of 65 this month.  He should be given a "
                           : " reaches the age of 60 this month.  She should be given a ") +
                      Quoted("C") +
                      " National Insurance code before running this month's payroll.  Employees can have a "
                      "C code for the full month of their birthday month.  Employees with a C code no longer "
                      "pay the employee's National Insurance contribution but the employer's contribution "
                      "continues.",
                  "If you are confident that the employee's date of birth is correct (eg passport/birth "
                  "certificate) you are allowed to change the employee's code now, but the employee should "
                  "also apply to HMRC for the official exemption certificate (CF384).",
                  "Click on OK to ignore this warning, or click on Cancel and change the employees NI "
                  "code."}),
             Icon::Information,
             Buttons::OkCancel,
             Answer::Ok,
             {Answer::Ok},
             first + static_cast<int>(i)});
    }
    for (size_t i = 0; i < employees.size(); ++i) {
        const EmployeeRecord& r = employees[i];
        if (!InUse(r.InUse) || r.DateStarted.IsBlank()) continue;
        const auto started = common::SerialOf(r.DateStarted.Trimmed());
        // A start on the first day is a full month, so that day is left out here, unlike in
        // InMonth. For June, a start on the 1st gives no message and one on the 2nd does.
        if (!started || *started <= start || *started >= next) continue;
        out.push_back(
            {SetupMessageKind::ShortMonth,
             "Remember to adjust salary for a short month",
             Paragraphs(
                 {"WARNING!",
                  "The employee " + store::EmployeeFullName(r) + " has a start date this month. (" +
                      r.DateStarted.Trimmed() + ")",
                  "At the next screen, the " + Quoted("Temporary Adjustment Screen") +
                      ", the computer will default to paying the full month's salary.",
                  "If you wish to pay a lesser amount for the short month you must calculate manually what "
                  "he/she is due for the short month and enter that as a " +
                      Quoted("Special Salary") + ", overriding the " + Quoted("Basic Salary") +
                      " for the month. (entered in the " + Quoted("Basic/Special Salary (\xA3)") +
                      " column.)"}),
             Icon::Information,
             Buttons::Ok,
             Answer::Ok,
             {Answer::Ok},
             first + static_cast<int>(i)});
    }
    for (size_t i = 0; i < employees.size(); ++i) {
        const EmployeeRecord& r = employees[i];
        // BuildPayrun leaves these employees out silently, so this message is where the operator
        // learns of it. Employees with a leaving date are left out as well, but need no warning.
        if (!InUse(r.InUse) || !r.LeavingDate.IsBlank() || HasPayCategory(r.EmployeeType)) continue;
        out.push_back(
            {SetupMessageKind::NoEmployeeType,
             "No type of employee",
             Paragraphs({"WARNING!",
                         "The employee " + store::EmployeeFullName(r) +
                             " has no employee type, so the program cannot tell how this employee is paid.  "
                             "The employee is left out of this payrun.",
                         "Choose the " + Quoted("Type of Employee") +
                             " and enter the pay details on the employee's details screen, then run this "
                             "month's payroll for the employee."}),
             Icon::Warning,
             Buttons::Ok,
             Answer::Ok,
             {Answer::Ok},
             first + static_cast<int>(i)});
    }
    return out;
}

// Returns nothing when there is no choice to make. For a whole payrun the month's flag is enough;
// for a single employee that employee's own record must also be reusable. Yes and No both go on
// and differ in what BuildPayrun loads, while Cancel ends the set-up. The month must have been
// checked already.
std::optional<SetupMessage> SavedAdjustmentsQuestion(const store::DataSet& data, const PayrunChoice& choice) {
    const int period = choice.MonthEntry + 1;
    if (!data.MonthAdjustmentsSaved(period)) return std::nullopt;
    if (choice.SingleEmployee && !IsReusable(data.ReadTempAdjustment(choice.SingleEmployeeNumber, period)))
        return std::nullopt;
    const std::string who = choice.SingleEmployee ? "this employee" : "some employees";
    return SetupMessage{
        SetupMessageKind::SavedAdjustments,
        "Temporary Adjustments exist for this month.",
        Paragraphs({"You have already entered temporary adjustments for " + who + " this month.",
                    "You can opt to load these previous adjustments, or start again with the adjustments set "
                    "to zero.",
                    "Do you want to use the previous temporary adjustments for this month?"}),
        Icon::Question,
        Buttons::YesNoCancel,
        Answer::Yes,
        {Answer::Yes, Answer::No},
        choice.SingleEmployeeNumber};
}

// Proposes the month's pay from the employee record as it stands. A partner gets drawings and
// nothing else, so the early return leaves the other fields blank. An employee without several
// posts is paid through the first post alone, whose in-use flag is not consulted.
TempAdjustmentRecord FreshAdjustment(const EmployeeRecord& e) {
    TempAdjustmentRecord a = store::BlankAdjustment();
    if (e.EmployeeType == PartnerCategory) {
        a.PartnerDrawings = e.PartnerMonthlyDrawings;
        return a;
    }
    if (e.EmployeeType == SeveralPostsCategory) {
        for (int p = 0; p < 5; ++p)
            a.PostSalary[p] =
                InUse(e.Posts[p].InUse) ? static_cast<float>(RoundToPence(e.Posts[p].MonthlySalary)) : 0;
    } else {
        a.PostSalary[0] = static_cast<float>(RoundToPence(e.Posts[0].MonthlySalary));
    }
    // The payslip text and the tax, NIC and pension marks are copied along with the amount, so the
    // month's entry can be changed without altering the standing one.
    for (int k = 0; k < 3; ++k) {
        const auto& x = e.ExtraPayments[k];
        a.ExtraPaymentAmount[k] = x.Amount;
        a.ExtraPaymentTaxable[k] = x.BeforeTax;
        a.ExtraPaymentNIable[k] = x.BeforeNIC;
        a.ExtraPaymentPensionable[k] = x.Pensionable;
        a.ExtraPaymentText[k] = x.PayslipText;
        const auto& d = e.ExtraDeductions[k];
        a.DeductionAmount[k] = d.Amount;
        a.DeductionBeforeTax[k] = d.BeforeTax;
        a.DeductionBeforeNIC[k] = d.BeforeNIC;
        a.DeductionReducesPensionablePay[k] = d.BeforePension;
        a.DeductionText[k] = d.PayslipText;
    }
    if (e.PensionScheme == NHSScheme) {
        // Pensionable pay is the salaries plus pensionable extras, less deductions taken before
        // pension: 1500 with an extra of 100 and a deduction of 40 gives 1560. The employee and
        // employer figures start out equal.
        double pay = SumOfPostSalaries(e, false);
        for (int k = 0; k < 3; ++k) {
            if (e.ExtraPayments[k].Amount != 0 && e.ExtraPayments[k].Pensionable == 1)
                pay += e.ExtraPayments[k].Amount;
            if (e.ExtraDeductions[k].Amount != 0 && e.ExtraDeductions[k].BeforePension == 1)
                pay -= e.ExtraDeductions[k].Amount;
        }
        a.EmployeePensionablePay = static_cast<float>(pay);
        a.EmployerPensionablePay = static_cast<float>(pay);
        a.SalaryPensionable = a.ApprovedOvertimePensionable = a.UnapprovedOvertimePensionable = -1;
        a.CashAdjustmentPensionable = a.ReliefPaymentPensionable = -1;
        // The month's hours follow the month's pensionable pay, so every post's salary counts.
        a.PensionableHours =
            static_cast<float>(PensionableHoursFromStandingPay(e, SumOfPostSalaries(e, false), pay));
    }
    return a;
}

// Fills in an average only where it is under a penny, so a figure kept in a reused adjustment
// survives. For statutory pay, the average on the employee record comes before the salaries; SSP
// does not look at it. Where several posts are added up, those not in use are left out, unlike in
// the pensionable pay.
void DefaultAveragePays(const EmployeeRecord& e, TempAdjustmentRecord& a) {
    if (e.EmployeeType == PartnerCategory) return;
    if (common::UnderAPenny(a.SSPAverageMonthlyPay))
        a.SSPAverageMonthlyPay = e.EmployeeType == SeveralPostsCategory
                                     ? static_cast<float>(SumOfPostSalaries(e, true))
                                     : e.Posts[0].MonthlySalary;
    if (common::UnderAPenny(a.StatutoryPayAverageMonthlyPay)) {
        if (e.StatutoryPayAverageSalary > 0.001)
            a.StatutoryPayAverageMonthlyPay = e.StatutoryPayAverageSalary;
        else if (e.EmployeeType == SeveralPostsCategory)
            a.StatutoryPayAverageMonthlyPay = static_cast<float>(SumOfPostSalaries(e, true));
        else
            a.StatutoryPayAverageMonthlyPay = static_cast<float>(RoundToPence(e.Posts[0].MonthlySalary));
    }
}

// Keeps the standing pay beside the month's adjustment so the two can be compared. It reads the
// employee record even when saved adjustments are reused. Unlike FreshAdjustment, it copies the
// salary of each post whether or not the post is in use. For a partner only the drawings are set.
StandingPaySnapshot TakeSnapshot(const EmployeeRecord& e) {
    StandingPaySnapshot s;
    if (e.EmployeeType == PartnerCategory) {
        s.StandardPartnerDrawings = e.PartnerMonthlyDrawings;
        return s;
    }
    for (int p = 0; p < 5; ++p) {
        s.StandardPayAmounts[p] = static_cast<float>(RoundToPence(e.Posts[p].MonthlySalary));
        s.StandardRatesPerHour[p] = e.Posts[p].RatePerHour;
        s.StandardOvertimeRates[p] = e.Posts[p].OvertimeRate;
    }
    s.StandardExtraPayments = e.ExtraPayments;
    s.StandardExtraDeductions = e.ExtraDeductions;
    s.StandardPensionScheme = e.PensionScheme;
    s.StandardNHSPartTime = e.NHSPartTime;
    s.StandardWholeTimeHours = e.WholeTimeHours;
    s.StandardRegistrarSuperannuation = e.RegistrarMonthlySuperannuation;
    s.StandardAssistantPension = e.AssistantMonthlyPension;
    s.StandardCarAllowance = e.RegistrarCarAllowance;
    // The standing hours divide the first post's salary as it stands, not rounded to pence first.
    s.StandardPensionableHours = static_cast<float>(
        PensionableHoursFromStandingPay(e, e.Posts[0].MonthlySalary, SumOfPostSalaries(e, false)));
    return s;
}

// Returns nothing on success and the stopping message otherwise. The state and the session's
// adjustments are cleared at the start and filled as the loop goes, so after a stop they are
// incomplete and must not be used. File errors are not caught here and reach the caller.
std::optional<SetupMessage> BuildPayrun(store::Session& session, PayrunState& state,
                                        const PayrunChoice& choice, bool reuseSaved) {
    const int period = choice.MonthEntry + 1;
    const store::DataSet& data = session.Data;
    state = PayrunState{};
    state.CurrentTaxPeriod = period;
    session.CurrentTaxPeriod = period;
    state.SingleEmployeePayrun = choice.SingleEmployee ? -1 : 0;
    state.SingleEmployeeNumber = choice.SingleEmployee ? choice.SingleEmployeeNumber : 0;
    state.MonthStart = TaxMonthStart(period);
    state.NextMonthStart = TaxMonthStart(period + 1);
    for (int m = 1; m <= 12; ++m)
        state.PayrunPayslipMessages[m] = session.Practice.PayslipMessages[m];
    // Clears the adjustments of all employees, including those outside a single-employee payrun,
    // so nothing from a payrun opened earlier in the session is carried into this one.
    for (auto& a : session.PayrunAdjustments)
        a = store::BlankAdjustment();

    const int first = choice.SingleEmployee ? choice.SingleEmployeeNumber : 1;
    const int last = choice.SingleEmployee ? choice.SingleEmployeeNumber : store::MaxEmployees;
    // Runs before the employee loop, which looks at SavedAdjustmentsReused to decide who gets
    // fresh adjustments. The month's flag is tested again, so asking for reuse in a month with
    // nothing saved simply gives fresh ones.
    if (reuseSaved && data.MonthAdjustmentsSaved(period)) {
        auto saves = store::OpenTempAdjustmentFile(data);
        for (int e = first; e <= last; ++e) {
            TempAdjustmentRecord saved = store::ReadTempAdjustment(saves, e, period);
            // In a whole payrun this is set for each employee number, before the test of whether
            // the saved record is reusable. SavedAdjustmentsReused is the one that tells whose
            // record was really loaded.
            if (!choice.SingleEmployee) state.EmployeeHasAdjustments[e] = 1;
            if (!IsReusable(saved)) continue;
            session.PayrunAdjustments[e] = saved;
            state.SavedAdjustmentsReused[e] = -1;
        }
    }

    const int start = *common::SerialOf(state.MonthStart);
    const int next = *common::SerialOf(state.NextMonthStart);
    auto file = data.OpenEmployeeFile();
    for (int e = first; e <= last; ++e) {
        const EmployeeRecord r = file.Read<EmployeeRecord>(store::EmployeeRecordNumber(e));
        // An unused record is skipped before the damage check, so odd values in an empty place do
        // not stop the payrun.
        if (!InUse(r.InUse)) continue;
        // A damaged text could pass for a leaving date and drop the employee from the payrun unsaid.
        if (auto found = store::FindImpossibleValue(r))
            return Stop(SetupMessageKind::DamagedEmployee, "Error",
                        ImpossibleValueText(NumberAndName(e, r), "the employee file Employee.p07", *found));
        if (!r.LeavingDate.IsBlank() || !HasPayCategory(r.EmployeeType)) continue;
        const std::string name = store::EmployeeFullName(r);
        // The count goes up first, so PayrunEmployeeNumbers is packed from 1, while the list names
        // and numbers are indexed by employee number. With employees 1 and 4 present,
        // PayrunEmployeeNumbers[2] is 4 and EmployeeListNumbers[4] is 4.
        ++state.EmployeeListCount;
        state.EmployeeListNumbers[e] = e;
        state.EmployeeListNames[e] = name;
        state.PayrunEmployeeNumbers[state.EmployeeListCount] = e;
        state.EmployeePayCategory[e] = r.EmployeeType;
        TempAdjustmentRecord& a = session.PayrunAdjustments[e];
        const bool fresh = !state.SavedAdjustmentsReused[e];
        // A reference into the session is filled here, so a reused record stays as loaded above
        // and a fresh one replaces the blank.
        if (fresh) a = FreshAdjustment(r);
        state.Snapshot[e] = TakeSnapshot(r);
        if (r.EmployeeType == PartnerCategory) continue;
        DefaultAveragePays(r, a);
        const auto increment = common::SerialOf(r.IncrementDate.Trimmed());
        if (!r.IncrementDate.IsBlank() && increment && InMonth(*increment, start, next)) {
            ++state.IncrementDueCount;
            // Right-aligns the name in 20 characters: one of 9 gets 11 spaces in front, and one of
            // 25 loses its first 5.
            const std::string padded = std::string(20, ' ') + name;
            state.IncrementDueNames.push_back(padded.substr(padded.size() - 20));
        }
    }
    // A single-employee payrun ends here too when that employee has left, has no pay category or
    // has an unused record.
    if (state.EmployeeListCount == 0)
        return Stop(SetupMessageKind::NoEmployees, "No employees", "There are no employees present.");
    return std::nullopt;
}

// Returns with Opened still false as soon as an answer does not go on or BuildPayrun stops. A
// caller that passes an answer in `saved` other than Ask is not asked about saved adjustments. The
// state is ready for use only when Opened is true.
SetupOutcome RunPayrunSetup(store::Session& session, PayrunState& state, const PayrunChoice& choice,
                            platform::Prompter& prompter, SavedAdjustmentsAnswer saved,
                            const OwnSetupScreen& ownScreen) {
    SetupOutcome outcome;
    auto put = [&](const SetupMessage& m) {
        // Recorded before the answer is known, so the message that ended the set-up is the last
        // one in Shown.
        outcome.Shown.push_back(m);
        // The caller's own screen has the first chance to answer; when it returns nothing, the
        // message falls through to the prompter.
        if (ownScreen)
            if (const auto answer = ownScreen(m)) return *answer;
        if (m.ButtonsShown == Buttons::Ok) {
            prompter.Tell(m.Title, m.Text, m.IconShown);
            return Answer::Ok;
        }
        return prompter.Ask(m.Title, m.Text, m.IconShown, m.ButtonsShown, m.DefaultButton);
    };
    auto goesOn = [](const SetupMessage& m, Answer a) {
        return std::find(m.GoOn.begin(), m.GoOn.end(), a) != m.GoOn.end();
    };
    // The whole list is worked out before the first message appears, so an answer does not change
    // which messages follow; it only decides whether they are reached.
    for (const SetupMessage& m : PayrunSetupMessages(session.Data, choice, session.LastPayrunPeriod))
        if (!goesOn(m, put(m))) return outcome;
    // The month's payslip messages are saved with the settings: a month that could not be saved is not
    // opened for typing into.
    if (auto why = store::PracticeSettingsUnsaveable(session.Practice)) {
        SetupMessage stop = Stop(SetupMessageKind::UnsaveableSettings, "Error", *why);
        stop.IconShown = Icon::Error;
        put(stop);
        return outcome;
    }

    bool reuse = false;
    if (auto question = SavedAdjustmentsQuestion(session.Data, choice)) {
        if (saved == SavedAdjustmentsAnswer::Ask) {
            const Answer a = put(*question);
            if (!goesOn(*question, a)) return outcome;
            reuse = a == Answer::Yes;
        } else {
            reuse = saved == SavedAdjustmentsAnswer::Reuse;
        }
    }
    if (auto stop = BuildPayrun(session, state, choice, reuse)) {
        put(*stop);
        return outcome;
    }
    outcome.Opened = true;
    return outcome;
}

} // namespace payrun
