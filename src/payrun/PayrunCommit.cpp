/*
 * Calculates the month of each employee who takes part and then writes it. CommitPayrun checks the
 * settings and files, calculates everyone in memory, and only then writes, between a mark that
 * says the run has begun and its removal at the end. CalculateEmployeeMonth is the calculation
 * alone: it works on its own copies and writes no file, so it can be run for a trial. Its steps
 * share one CalculationState over the result's records, each building on what the earlier ones
 * left there, so their order matters.
 */
#include "payrun/PayrunCommit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"
#include "payrun/CalculationState.h"
#include "payrun/EmployeesWithAdjustments.h"
#include "payrun/NIablePay.h"
#include "payrun/NationalInsurance.h"
#include "payrun/PAYE.h"
#include "payrun/PayElements.h"
#include "payrun/PensionContributions.h"
#include "payrun/StatutoryPay.h"
#include "payrun/StudentLoan.h"
#include "payrun/TaxablePay.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "platform/ZipArchive.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/FileGate.h"
#include "store/KeptOpenRecords.h"
#include "store/PayrunMark.h"
#include "store/RecordChecks.h"
#include "store/Tables.h"

namespace payrun {

using common::RoundToPence;
using platform::Answer;
using platform::Icon;
using store::TempAdjustmentRecord;

namespace {

constexpr int ReliefCategory = 3;

float Rounded(double x) {
    return static_cast<float>(RoundToPence(x));
}

// Compares the size, so a correction of -20 counts as much as +20. The limit keeps the noise of a
// float field, or a fraction of a penny, from passing as an amount.
bool Above(double x, double limit) {
    return std::fabs(x) > limit;
}

// Relief staff are paid only in a month that gives them something to pay.
bool ReliefHasWork(const TempAdjustmentRecord& a) {
    // Only the first post is looked at. An amount of exactly zero in every test here leaves the
    // person out of the month altogether, through TakesPartInPayrun.
    if (Above(a.PostSalary[0], 0.005) || Above(a.PostCashAdjustment[0], 0.005) ||
        Above(a.PostReliefPayment[0], 0.005))
        return true;
    if (Above(a.PostApprovedOvertimeHours[0], 0.1) || Above(a.PostUnapprovedOvertimeHours[0], 0.1))
        return true;
    if (Above(a.SSPDays, 0.1) || Above(a.SMPHigherRateWeeks, 0.1) || Above(a.SMPLowerRateWeeks, 0.1) ||
        Above(a.SAPWeeks, 0.1) || Above(a.SPPWeeks, 0.1))
        return true;
    for (int k = 0; k < 3; ++k)
        if (Above(a.ExtraPaymentAmount[k], 0.005) || Above(a.DeductionAmount[k], 0.005)) return true;
    return false;
}

void SetPayslipDate(store::MonthlyRecord& m, const std::string& payslipDate) {
    m.PayslipDate.Set(store::Trim(payslipDate));
}

std::string NoHourlyRateText(const std::string& name) {
    return "In the payroll calculations the program has found that an employee (" + name +
           ") has a rate per hour of zero.  The program requires that all part-time employees in the pension "
           "scheme "
           "have a proper hourly rate entered in their main file.  Return and add a correct hourly rate and "
           "then "
           "rerun this payrun.";
}

std::string ZeroRateWarningText(const std::string& name, const std::string& budget) {
    return "In the payroll calculations the program has found that an employee (" + name +
           ") has a rate per hour of zero (in the \"" + budget +
           "\" section of pay).  This makes it difficult for the program to calculate the pensionable hours "
           "for "
           "the month.  The computer's calculation of pensionable hours will be shown in the Pensionable Pay "
           "window "
           "of the temporary adjustment screen.  Because of the zero rate per hour you may have to adjust "
           "the "
           "computers estimate of pensionable hours.\n\nThe best solution is to go back to the employee's "
           "main "
           "data screen and put in the rate per hour which will be used to calculate the number of hours "
           "worked "
           "for pension purposes.\n\nClick on OK to ignore this warning or click on CANCEL to go back to "
           "change "
           "the employee main file or adjust the computer's calculation of pensionable hours this month.";
}

// An amount that is not a number, or far beyond any pay, is never paid or carried into later months.
template <class R>
bool RefuseImpossible(const R& record, const std::string& name, const std::string& where,
                      platform::Prompter& prompter) {
    // True means the operator has already been told, so the caller has only to stop.
    const auto found = store::FindImpossibleValue(record);
    if (!found) return false;
    prompter.Tell("Error", ImpossibleValueText(name, where, *found), Icon::Warning);
    return true;
}

void WorkStatutoryPay(CalculationState& s, const TempAdjustmentRecord& a) {
    store::MonthlyRecord& m = s.CurrentMonthly;
    store::TotalsRecord& t = s.CurrentTotals;
    CalculateSSP(s, a.SSPAverageMonthlyPay, a.SSPDays, m.SSPPaid, true);
    // Scheme 1 brings the month's SMP and SAP as finished amounts, so they are copied and added to
    // the totals here. Under any other value SMP is worked out from the weeks.
    if (a.StatutoryPayScheme == 1) {
        m.SMPPaid = a.SMPNewScheme;
        m.SAPPaid = a.SAPNewScheme;
        AddToTotal(t.SMPToDate, RoundToPence(a.SMPNewScheme));
        AddToTotal(t.SAPToDate, RoundToPence(a.SAPNewScheme));
    } else {
        CalculateStatutoryPay(s, a.SMPHigherRateWeeks, a.SMPLowerRateWeeks, a.StatutoryPayAverageMonthlyPay,
                              true, StatutoryPayKind::SMP);
    }
    // Added on top of whatever the scheme above put into SMPPaid, so it has to come after it: 400
    // and a backdated 50 make 450. The total to date is raised here by the 50 alone.
    if (Above(a.BackdatedSMP, 0.001)) {
        m.SMPPaid = Rounded(RoundToPence(m.SMPPaid) + RoundToPence(a.BackdatedSMP));
        AddToTotal(t.SMPToDate, RoundToPence(a.BackdatedSMP));
    }
    CalculateStatutoryPay(s, 0, a.SPPWeeks, a.StatutoryPayAverageMonthlyPay, true, StatutoryPayKind::SPP);
    // Under scheme 1 the SAP amount is already in place, and working the weeks as well would count
    // it a second time or replace it.
    if (a.StatutoryPayScheme == 2)
        CalculateStatutoryPay(s, 0, a.SAPWeeks, a.StatutoryPayAverageMonthlyPay, true, StatutoryPayKind::SAP);
}

} // namespace

std::string ImpossibleValueText(const std::string& name, const std::string& where,
                                const store::ImpossibleValue& found) {
    return "The payroll cannot be calculated for " + name + ": " + where +
           " holds an impossible value in the field " + found.Field + " (" + found.Value +
           ").\n\nNothing has been written.  Correct the employee's details (or restore the payroll data "
           "from a backup) and then rerun this payrun.";
}

// The 7 is a fixed part of the name, so period 3 gives Month73.zip and period 12 gives
// Month712.zip. IsArchiveTemporary builds its names from the same two functions, so a change here
// also changes which leftovers are swept.
std::string MonthArchiveName(int period) {
    return "Month7" + std::to_string(period) + ".zip";
}
std::string PayrollArchiveName(int period) {
    return "PayrollMonth7" + std::to_string(period) + ".zip";
}

// A list number of 0 leaves anyone out. Skip is not looked at for a partner, who takes part
// whenever listed; for the others it leaves the month out, and relief staff must also have
// something to pay.
bool TakesPartInPayrun(const PayrunState& state, const TempAdjustmentRecord& a, int e) {
    if (state.EmployeePayCategory[e] == PartnerCategory) return state.EmployeeListNumbers[e] != 0;
    if (state.EmployeeListNumbers[e] == 0 || a.Skip == 1) return false;
    return state.EmployeePayCategory[e] != ReliefCategory || ReliefHasWork(a);
}

// Copies what is known before any calculation into a blank record. Tax, NIC, statutory pay and the
// like stay blank for the steps of CalculateEmployeeMonth, which also sets PayCategory and the
// in-use flag.
store::MonthlyRecord BuildMonthlyRecord(const store::EmployeeRecord& emp, const TempAdjustmentRecord& adj,
                                        const store::PracticeSettings& practice,
                                        const std::string& payslipDate) {
    store::MonthlyRecord m = store::BlankMonthly();
    m.CarAllowanceTaxOption = practice.CarAllowanceTaxOption;
    m.CarAllowanceNICOption = practice.CarAllowanceNICOption;
    for (size_t p = 0; p < 5; ++p) {
        // The post's details are copied into the month, so the record still describes the month as
        // it was paid when the employee's file changes later.
        const store::EmployeePost& post = emp.Posts[p];
        m.PostInUse[p] = post.InUse;
        m.PostBudgetHead[p] = post.BudgetHead;
        m.PostTitle[p] = post.Title;
        m.PostHoursPerWeek[p] = post.HoursPerWeek;
        m.PostRatePerHour[p] = post.RatePerHour;
        m.PostSalaryBudgetPercent[p] = post.BudgetSalaryPercent;
        m.PostNICBudgetPercent[p] = post.BudgetEmployerNICPercent;
        m.PostPensionBudgetPercent[p] = post.BudgetEmployerPensionPercent;
        // The salary is taken from the adjustments alone: PostSalary there is the month's whole
        // amount, not a change to a standing figure.
        m.PostSalary[p] = Rounded(adj.PostSalary[p]);
        m.PostCashAdjustment[p] = Rounded(adj.PostCashAdjustment[p]);
        m.PostReliefPayment[p] = Rounded(adj.PostReliefPayment[p]);
        m.PostApprovedOvertimeHours[p] = adj.PostApprovedOvertimeHours[p];
        m.PostUnapprovedOvertimeHours[p] = adj.PostUnapprovedOvertimeHours[p];
        // The reverse of StoreOvertime: a standing rate of 10 and a stored change of 2.50 give
        // back 12.50.
        m.PostApprovedOvertimeRate[p] = post.OvertimeRate + adj.PostApprovedOvertimeRateAdjustment[p];
        m.PostUnapprovedOvertimeRate[p] = post.OvertimeRate + adj.PostUnapprovedOvertimeRateAdjustment[p];
        // Each kind is rounded before the two are added, so the total agrees with its parts. At a
        // rate of 10.25, 2.25 approved hours give 23.06 and 1.25 unapproved hours 12.81, together
        // 35.87; rounding the bare sum of 35.875 would give 35.88.
        const double approved =
            RoundToPence(double(m.PostApprovedOvertimeHours[p]) * m.PostApprovedOvertimeRate[p]);
        const double unapproved =
            RoundToPence(double(m.PostUnapprovedOvertimeHours[p]) * m.PostUnapprovedOvertimeRate[p]);
        m.PostApprovedOvertimePay[p] = static_cast<float>(approved);
        m.PostUnapprovedOvertimePay[p] = static_cast<float>(unapproved);
        m.PostOvertimePay[p] = Rounded(approved + unapproved);
    }
    m.ExtraPaymentAmount = adj.ExtraPaymentAmount;
    m.ExtraPaymentText = adj.ExtraPaymentText;
    m.ExtraPaymentTaxable = adj.ExtraPaymentTaxable;
    m.ExtraPaymentNIable = adj.ExtraPaymentNIable;
    m.ExtraPaymentPensionable = adj.ExtraPaymentPensionable;
    m.DeductionAmount = adj.DeductionAmount;
    m.DeductionText = adj.DeductionText;
    m.DeductionBeforeTax = adj.DeductionBeforeTax;
    m.DeductionBeforeNIC = adj.DeductionBeforeNIC;
    m.DeductionReducesPensionablePay = adj.DeductionReducesPensionablePay;
    // Here the adjustment is a change to the standing figure, unlike the salary: an allowance of
    // 200 with an adjustment of -50 gives 150. The fixed pension below works the same way, from
    // two standing figures.
    m.CarAllowance = Rounded(double(emp.RegistrarCarAllowance) + adj.CarAllowanceAdjustment);
    m.CarExpenses = adj.CarExpenses;
    m.FixedPensionContribution = Rounded(double(emp.AssistantMonthlyPension) +
                                         emp.RegistrarMonthlySuperannuation + adj.FixedPensionAdjustment);
    m.SSPAverageMonthlyPay = adj.SSPAverageMonthlyPay;
    m.StatutoryPayAverageMonthlyPay = adj.StatutoryPayAverageMonthlyPay;
    m.SSPDays = adj.SSPDays;
    m.SMPHigherRateWeeks = adj.SMPHigherRateWeeks;
    m.SMPLowerRateWeeks = adj.SMPLowerRateWeeks;
    m.SPPWeeks = adj.SPPWeeks;
    m.SAPWeeks = adj.SAPWeeks;
    m.TaxCode = emp.TaxCode;
    m.Month1Basis = emp.Week1Month1;
    m.NITableLetter = emp.NICategory;
    SetPayslipDate(m, payslipDate);
    m.PreviousEmploymentPay = emp.PreviousEmploymentPay;
    m.PreviousEmploymentTax = emp.PreviousEmploymentTax;
    m.ChildcareVouchers = emp.ChildcareVoucherAmount;
    m.VouchersReducePensionablePay = emp.VoucherReducesPensionablePay;
    m.ItemisePostsOnPayslip = emp.ShowPostsSeparately;
    return m;
}

namespace {

// CalculateEmployee through the Employee.p07 and Totals.p07 the commit holds open.
std::optional<EmployeeResult> CalculateThrough(const store::Session& session, const PayrunState& state, int e,
                                               store::RecordFile& employeeFile, store::RecordFile& totalsFile,
                                               const std::string& payslipDate, platform::Prompter& prompter,
                                               bool* stoppedAtHourlyRate = nullptr) {
    // Filled by position, so the values must stay in the order of EmployeeMonthInput's fields.
    const EmployeeMonthInput in{e,
                                state.EmployeePayCategory[static_cast<size_t>(e)],
                                state.CurrentTaxPeriod,
                                session.PayrunAdjustments[static_cast<size_t>(e)],
                                session.Tax,
                                session.Practice,
                                payslipDate};
    // A partner's month needs neither the employee file nor the totals, so neither is read. The
    // hourly rate flag is not passed on either, because the partner's path ends before the rate
    // check.
    if (in.PayCategory == PartnerCategory)
        return CalculateEmployeeMonth(in, {}, {}, store::BlankTotals(), prompter);
    store::TaxCodeFlags flags;
    store::EmployeeRecord employee = session.Data.ReadEmployeeRecord(employeeFile, e, &flags);
    // The totals are read as the month before left them, while CommitPayrun writes under the month
    // itself. Running a month again therefore starts from the same figures and does not count the
    // month twice. Period 1 asks for period 0.
    return CalculateEmployeeMonth(in, std::move(employee), flags,
                                  store::ReadEmployeeTotals(totalsFile, e, state.CurrentTaxPeriod - 1),
                                  prompter, stoppedAtHourlyRate);
}

} // namespace

std::optional<EmployeeResult> CalculateEmployee(const store::Session& session, const PayrunState& state,
                                                int e, store::RecordFile& employeeFile,
                                                const std::string& payslipDate,
                                                platform::Prompter& prompter) {
    // Opens the totals for this one call; the commit shares one open file among all employees
    // through CalculateThrough instead. A stop at the hourly rate cannot be told here from any
    // other empty result.
    store::RecordFile totalsFile = store::OpenTotalsFile(session.Data);
    return CalculateThrough(session, state, e, employeeFile, totalsFile, payslipDate, prompter);
}

std::optional<EmployeeResult>
CalculateEmployeeMonth(const EmployeeMonthInput& in, store::EmployeeRecord employee,
                       const store::TaxCodeFlags& taxCode, store::TotalsRecord previousTotals,
                       platform::Prompter& prompter, bool* stoppedAtHourlyRate) {
    const TempAdjustmentRecord& adj = in.Adjustment;
    EmployeeResult r;
    r.Employee = in.Employee;
    // Used in the messages; a record not in use is named by its number instead.
    const std::string who = store::InUse(employee.InUse) ? store::EmployeeFullName(employee)
                                                         : "employee number " + std::to_string(in.Employee);
    // The adjustments are checked for partners too, as their drawings come from there. The
    // employee and totals records are checked only for the others, since a partner is passed blank
    // ones.
    if (RefuseImpossible(adj, who, "the month's adjustments", prompter)) return std::nullopt;
    if (in.PayCategory != PartnerCategory &&
        (RefuseImpossible(employee, who, "the employee file Employee.p07", prompter) ||
         RefuseImpossible(previousTotals, who, "the totals file Totals.p07", prompter)))
        return std::nullopt;
    // A partner's month is the drawings and nothing else: no tax, NIC or pension is worked. Record
    // and Totals are left unfilled, and CommitPayrun skips writing them when Partner is set.
    if (in.PayCategory == PartnerCategory) {
        r.Partner = true;
        r.Monthly.PayCategory = PartnerCategory;
        r.Monthly.PartnerDrawings = adj.PartnerDrawings;
        SetPayslipDate(r.Monthly, in.PayslipDate);
        store::SetInUse(r.Monthly.InUse, true);
        return r;
    }
    r.Record = std::move(employee);
    r.Totals = std::move(previousTotals);
    r.Monthly = BuildMonthlyRecord(r.Record, adj, in.Practice, in.PayslipDate);

    // The state works on the records inside r, so whatever the steps below write lands in the
    // result. r must stay in place while s is in use.
    CalculationState s(r.Record, r.Monthly, r.Totals, adj, in.Tax, in.Practice);
    s.TaxCode = taxCode;
    s.CurrentTaxPeriod = in.Period;

    // Comes first because it can end the month, either by itself or by the operator's answer,
    // before any other figure is worked.
    const PensionRateCheck check = CalculatePensionContributions(s);
    const std::string name = store::EmployeeFullName(r.Record);
    if (check.Result == PensionRateCheck::StopNoHourlyRate) {
        prompter.Tell("Error", NoHourlyRateText(name), Icon::Warning);
        if (stoppedAtHourlyRate) *stoppedAtHourlyRate = true;
        return std::nullopt;
    }
    if (check.Result == PensionRateCheck::WarnNoHourlyRate) {
        // Post counts from 1, hence the subtraction. A budget head outside 0 to 10 gives an empty
        // name instead of an index past the names.
        const int head = r.Record.Posts[static_cast<size_t>(check.Post - 1)].BudgetHead;
        const std::string budget =
            head >= 0 && head <= 10 ? store::Trim(in.Practice.BudgetNames[static_cast<size_t>(head)]) : "";
        // Cancelling counts as a stop at the hourly rate as well, so that CommitPayrun keeps the
        // adjustments typed on the grid. With OK the calculation goes on with the estimated hours.
        if (prompter.Ask("WARNING", ZeroRateWarningText(name, budget), Icon::Warning,
                         platform::Buttons::OkCancel, Answer::Ok) != Answer::Ok) {
            if (stoppedAtHourlyRate) *stoppedAtHourlyRate = true;
            return std::nullopt;
        }
    }
    // The recorded category comes from the employee's record; the one passed in only chose the
    // partner's path above.
    r.Monthly.PayCategory = r.Record.EmployeeType;

    // Goes into the month before NIable and taxable pay are worked out, so that those steps see
    // the month with its statutory pay.
    WorkStatutoryPay(s, adj);

    CalculateNIablePay(s);
    CalculateNIC(s, true);
    CalculateStudentLoan(s);
    CalculateTaxablePay(s);
    r.Totals.NIablePayToDate += Pence(r.Monthly.NIablePay);
    r.Totals.GrossPayToDate += RoundToPence(CalculateGrossPay(r.Monthly));
    // Taken after the NIable and gross totals have been raised and before tax changes anything.
    // Putting it back therefore undoes the additions of tax and orders alone. Without it, 10000
    // brought forward and a month of 1000 would come to 12000 taxable to date after the second
    // pass, not 11000.
    const store::TotalsRecord beforeTax = r.Totals;
    CalculatePAYE(s);
    CalculateAttachmentDeductions(s);
    if (CheckStakeholderAffordability(s)) {
        // The tax and the orders were worked with a contribution that is not taken: no relief is due
        // for it, so the month is worked again without it.
        r.Totals = beforeTax;
        // CalculatePAYE reads the taxable pay of the month from the state, so that has to be
        // worked again before the tax.
        CalculateTaxablePay(s);
        CalculatePAYE(s);
        CalculateAttachmentDeductions(s);
    }

    if (r.Monthly.ChildcareVouchers > 0.005)
        AddToTotal(r.Totals.ChildcareVouchersToDate, Pence(r.Monthly.ChildcareVouchers));
    // Left until the affordability check has settled whether the contribution is taken, so that
    // the totals follow the final figure.
    AddPensionTotals(s);

    r.Monthly.SSPWorkPattern = r.Record.WorkPattern;
    r.Monthly.SSPAbsences = adj.SSPAbsences;
    // Searched from the last slot back, and the first one found in use wins: with slots 0 and 2 in
    // use, slot 2 supplies the end date and waiting days. Only this sets WriteEmployee, so without
    // an absence CommitPayrun leaves the employee's record unwritten.
    for (int slot = 5; slot >= 0; --slot) {
        const store::SSPAbsenceSlot& a = adj.SSPAbsences[static_cast<size_t>(slot)];
        if (!store::InUse(a.InUse)) continue;
        r.Record.LastPIWEndDate = a.EndDate;
        r.Record.LastPIWWaitingDaysLeft = a.WaitingDaysLeft;
        r.WriteEmployee = true;
        break;
    }
    store::SetInUse(r.Totals.InUse, true);
    store::SetInUse(r.Monthly.InUse, true);
    // Tested again on the results, because figures that pass one by one can still combine into an
    // impossible one. A refusal here still comes before anything is written.
    if (RefuseImpossible(r.Monthly, who, "the month's calculation", prompter) ||
        RefuseImpossible(r.Totals, who, "the month's totals to date", prompter))
        return std::nullopt;
    return r;
}

namespace {

// SaveMonthAdjustments through the Tempadj.p07 the commit holds open.
void SaveAdjustmentsThrough(const store::DataSet& data, store::RecordFile& file, PayrunState& state,
                            const std::array<TempAdjustmentRecord, store::MaxEmployees + 1>& adjustments) {
    const int period = state.CurrentTaxPeriod;
    // Returns a copy with the marker set, leaving the session's adjustments alone. The marker is
    // read from the state when called, so FindEmployeesWithAdjustments must have run first.
    auto withMarker = [&](int e) {
        TempAdjustmentRecord r = adjustments[static_cast<size_t>(e)];
        store::SetInUse(r.HasAdjustments, state.EmployeeHasAdjustments[static_cast<size_t>(e)] != 0);
        return r;
    };
    if (state.SingleEmployeePayrun == 0) {
        FindEmployeesWithAdjustments(state, adjustments, 0);
        // With no adjustments for anyone, clearing the month's flag is enough; the month's records
        // in the file are left as they are.
        if (state.AnyAdjustmentsPresent == 0) {
            store::SetMonthAdjustmentFlag(file, period, false);
            return;
        }
        store::SetMonthAdjustmentFlag(file, period, true);
        // Employees without adjustments are written too, so that an entry from an earlier save is
        // replaced and its marker cleared.
        for (int e = 1; e <= store::MaxEmployees; ++e)
            store::WriteTempAdjustment(file, e, period, withMarker(e));
        return;
    }
    const int single = state.SingleEmployeeNumber;
    // Passing a number looks at that employee, where the full run above passes 0. The others'
    // adjustments are neither looked at for the flag nor written.
    FindEmployeesWithAdjustments(state, adjustments, single);
    // A single-employee payrun may set the month's flag but never clears it.
    if (state.EmployeeHasAdjustments[static_cast<size_t>(single)] != 0 && !data.MonthAdjustmentsSaved(period))
        store::SetMonthAdjustmentFlag(file, period, true);
    // Written even when the employee has no adjustments left, which clears the marker of an
    // earlier save.
    store::WriteTempAdjustment(file, single, period, withMarker(single));
}

} // namespace

void SaveMonthAdjustments(const store::DataSet& data, PayrunState& state,
                          const std::array<TempAdjustmentRecord, store::MaxEmployees + 1>& adjustments) {
    // Opens the file for this one save. Besides writing, the save refreshes the marks in the state
    // that say who has adjustments.
    store::RecordFile file = store::OpenTempAdjustmentFile(data);
    SaveAdjustmentsThrough(data, file, state, adjustments);
}

namespace {

// "Month7<n>.zip" or "PayrollMonth7<n>.zip" under a temporary name it is written under: the fixed one
// earlier versions gave it, or one the archive's folder gives it.
bool IsArchiveTemporary(const std::string& lower) {
    // All twelve periods are tried, so leftovers of another month's run are recognised too.
    for (int period = 1; period <= 12; ++period)
        for (const std::string& archive : {MonthArchiveName(period), PayrollArchiveName(period)})
            if (platform::IsTemporaryBeside(lower, archive, platform::TemporarySuffix,
                                            platform::TemporarySpelling::OrEarlierFixed))
                return true;
    return false;
}

} // namespace

namespace {

// Removes each file (or a link in its place, as a link) of `folder` whose name in lower case `ours`
// accepts; a folder of the user's under such a name is left.
void RemoveOwnFiles(const platform::Folder& folder, const std::function<bool(const std::string&)>& ours) {
    for (const std::string& entry : folder.List()) {
        struct stat st {};
        // The name is tested first, so files that are not the program's own are not even looked
        // up.
        if (ours(platform::AsciiLower(entry)) && folder.Stat(entry, st) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            folder.Unlink(entry);
    }
}

} // namespace

// Clears what an interrupted run left under temporary names. It has to run before new files are
// being written under such names, which is why CommitPayrun calls it ahead of its writes.
void RemoveLeftoverTemporaries(const platform::Folder& data) {
    std::vector<std::string> ours;
    for (int i = 1; i <= store::DataFileCount; ++i)
        ours.push_back(platform::AsciiLower(store::DataFileNames()[static_cast<size_t>(i)]) +
                       platform::TemporarySuffix);
    ours.push_back(platform::AsciiLower(store::PayrunMarkFileName) + platform::TemporarySuffix);
    RemoveOwnFiles(data, [&](const std::string& name) {
        return std::find(ours.begin(), ours.end(), name) != ours.end();
    });
    // Swept only where it is a folder of the data set's own, never through a link.
    const std::string payzip = data.Find("Payzip");
    struct stat st {};
    if (data.Stat(payzip, st) == 0 && S_ISDIR(st.st_mode)) {
        // Sweeping Payzip is only tidying, so a file error there does not hold up the payrun. An
        // error while sweeping the data folder above is not caught and reaches the caller.
        try {
            RemoveOwnFiles(data.Sub(payzip), IsArchiveTemporary);
        } catch (const platform::FileError&) {
        }
    }
}

// An archive that fails is reported in the returned list and does not throw, because the month's
// records are already written by then. Names go into `written`, when given, only for archives that
// were made.
std::vector<std::string> MakePayrunArchives(const platform::Folder& data, int period,
                                            std::vector<std::string>* written, int taxPeriodToStore) {
    std::vector<std::string> problems;
    // What stands when an archive is missing: the month itself is written.
    const std::string stands =
        " The month's payrun has been saved all the same: only this copy of its files, "
        "kept for an emergency restore, is missing.";
    // Payzip is reached from the data folder's descriptor, made there when missing; a link or anything
    // but a folder there is refused, so the archives go nowhere else whatever becomes of the names above.
    std::optional<platform::Folder> payzip;
    try {
        payzip.emplace(data.MakeSub(data.Find("Payzip")));
    } catch (const std::exception& e) {
        problems.push_back(std::string("The payrun archives could not be made: ") + e.what() + stands);
        return problems;
    }
    std::vector<std::string> mainFiles;
    for (int i = 1; i <= store::MainDataFileCount; ++i) {
        const std::string& name = store::DataFileNames()[static_cast<size_t>(i)];
        // A link under a data file's name is listed, to be refused by name rather than left out unsaid.
        struct stat st {};
        // A data file that does not exist is left out without a message.
        if (data.Stat(data.Find(name), st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            mainFiles.push_back(name);
    }
    // TaxPer.p07 moves on only after the archives are made, yet they hold the month as finished.
    std::map<std::string, std::string> replaced;
    // A negative period, as CommitPayrun passes when the run does not move the tax period on,
    // archives TaxPer.p07 as it stands on the disk.
    if (taxPeriodToStore >= 0) replaced["TaxPer.p07"] = store::TaxPeriodFileContents(taxPeriodToStore);
    // The payroll archive's list reads the employee file for letters and photographs; a failure there
    // is that archive's failure, reported like any other.
    const std::vector<std::pair<std::string, std::function<std::vector<std::string>()>>> archives = {
        {MonthArchiveName(period), [&] { return mainFiles; }},
        {PayrollArchiveName(period),
         [&] {
             return store::SplitBackupFileList(
                 store::BuildBackupFileList(store::DataSet(data), "WithoutEOY"));
         }},
    };
    platform::ZipArchive::Options options;
    options.Replaced = replaced;
    options.Fast = true;
    options.FlushFolder = false;
    const std::string payzipName = payzip->Path().filename().string();
    bool made = false;
    for (const auto& [name, files] : archives) {
        try {
            // Each archive is tried on its own. CopyFrom is set only after a success, so if the
            // first one fails the second reads and compresses all its files itself.
            platform::ZipArchive::Create(*payzip, name, data, files(), store::LargestDataSetFile, options);
            made = true;
            if (written) written->push_back(payzipName + "/" + name);
            // The second archive holds the first's files again: copied as they are, not compressed twice.
            options.CopyFrom = name;
        } catch (const std::exception& ex) {
            problems.push_back("The payrun archive " + name + " could not be made: " + ex.what() + stands);
        }
    }
    // One flush of Payzip for both archives.
    if (made) {
        try {
            payzip->Sync();
        } catch (const std::exception& ex) {
            problems.push_back(std::string("The payrun archives could not be flushed to the disk: ") +
                               ex.what() + stands);
        }
    }
    return problems;
}

// Committed is set only once everything has been written. On each earlier return Error holds the
// reason, and Told says that the operator has already seen a message or answered a question about
// it. Warnings concern the archives alone and do not undo a commit.
CommitResult CommitPayrun(store::Session& session, PayrunState& state, const std::string& payslipDate,
                          platform::Prompter& prompter) {
    CommitResult result;
    const store::DataSet& data = session.Data;
    const int period = state.CurrentTaxPeriod;
    // Set before the checks, so it holds this period even when the run is then stopped.
    session.CurrentTaxPeriod = period;

    // The month's records and the settings (its payslip messages) go together: settings that cannot be
    // saved stop the payrun before anything is written.
    if (auto unsaveable = store::PracticeSettingsUnsaveable(session.Practice)) {
        prompter.Tell("Error", *unsaveable, Icon::Error);
        result.Error = "The payrun was stopped; nothing was written.";
        result.Told = true;
        return result;
    }

    try {
        if (auto damaged = store::CheckRecordFiles(data, session.LastPayrunPeriod)) {
            prompter.Tell("Error", *damaged, Icon::Warning);
            result.Error = "The payrun was stopped; nothing was written.";
            result.Told = true;
            return result;
        }
    } catch (const std::exception& ex) {
        // No prompt has been shown on this path, unlike the stops above, so Told is not set and
        // the caller has the text in Error to show.
        result.Error =
            std::string("The payrun could not be calculated and nothing was written: ") + ex.what();
        return result;
    }

    // Every employee first, in memory: a check that stops the payrun finds nothing half-written.
    std::vector<EmployeeResult> results;
    results.reserve(store::MaxEmployees); // each result holds a 15 KB employee record: no regrowth
    try {
        // Both files are opened once for the whole loop and held only within this block; the
        // writing part opens its own.
        store::RecordFile employeeFile = data.OpenEmployeeFile();
        store::RecordFile totalsFile = store::OpenTotalsFile(data);
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            // Someone left out gets no result, so the loop that writes totals and monthly records
            // does not touch theirs.
            if (!TakesPartInPayrun(state, session.PayrunAdjustments[static_cast<size_t>(e)], e)) continue;
            bool hourlyRate = false;
            auto r = CalculateThrough(session, state, e, employeeFile, totalsFile, payslipDate, prompter,
                                      &hourlyRate);
            if (!r && hourlyRate) {
                // The operator goes to put the rate right and runs the month again: what was typed on
                // the grid is kept for that run.
                SaveMonthAdjustments(data, state, session.PayrunAdjustments);
                result.StoppedAtHourlyRate = true;
                result.Told = true;
                result.Error = "The payrun was stopped; the month's adjustments were saved and no "
                               "employee's month was written.";
                return result;
            }
            // The reason was already shown while calculating. Results gathered so far are dropped
            // with the vector, and unlike the stop above, the adjustments are not saved.
            if (!r) {
                result.Error = "The payrun was stopped; nothing was written.";
                result.Told = true;
                return result;
            }
            results.push_back(std::move(*r));
        }
    } catch (const std::exception& ex) {
        result.Error =
            std::string("The payrun could not be calculated and nothing was written: ") + ex.what();
        return result;
    }

    // Employee number 0 in the mark stands for a run of all employees.
    const store::UnfinishedPayrun run{period,
                                      state.SingleEmployeePayrun != 0 ? state.SingleEmployeeNumber : 0};
    // Only a full run of a later month moves the tax period on. With period 4 as the last, a full
    // run of 5 advances; running 4 again, or 5 for a single employee, does not.
    const bool advances = state.SingleEmployeePayrun == 0 && session.LastPayrunPeriod < period;
    // The employee being written, for the error message; 0 means the failure came before or after
    // the loop over the employees.
    int writing = 0;
    try {
        // The data folder's handle is had before the first write: everything after goes through it.
        const platform::Folder& folder = session.DataFolder();
        // The mark goes first and stays until the end, so a crash anywhere in between is told.
        store::MarkPayrunBegun(data, run);
        RemoveLeftoverTemporaries(folder);
        {
            platform::SyncBatch batch;
            // Each file opened once for the month's writes; the batch flushes each once.
            store::RecordFile tempAdjustmentFile = store::OpenTempAdjustmentFile(data);
            store::RecordFile employeeFile = data.OpenEmployeeFile();
            store::RecordFile totalsFile = store::OpenTotalsFile(data);
            store::RecordFile monthlyFile = data.OpenMonthlyFile();
            // Saved ahead of the calculated records, with the file the batch already holds open.
            SaveAdjustmentsThrough(data, tempAdjustmentFile, state, session.PayrunAdjustments);
            for (EmployeeResult& r : results) {
                writing = r.Employee;
                session.CurrentEmployeeNumber = r.Employee;
                if (!r.Partner) {
                    // Most of the calculation leaves the employee's file alone, so the record is
                    // written only when an absence changed it. Totals go under this period,
                    // leaving the month before as the starting point for a later run.
                    if (r.WriteEmployee) store::WriteEmployeeRecord(employeeFile, r.Employee, r.Record);
                    store::WriteEmployeeTotals(totalsFile, r.Employee, period, r.Totals);
                }
                // The write is given a copy, so r.Monthly stays as calculated for the session at
                // the end.
                store::MonthlyRecord kept = r.Monthly;
                store::WriteMonthlyRecord(monthlyFile, r.Employee, period, kept);
                result.Calculated.push_back(r.Employee);
            }
            writing = 0;
            // Finished before the settings, archives and tax period are touched, so that those
            // follow records already flushed to the disk.
            batch.Finish();
        }
        // Both arrays are used from 1 to 12. The session takes the new messages only now, after
        // the month's records have been written.
        for (int m = 1; m <= 12; ++m)
            session.Practice.PayslipMessages[m] = state.PayrunPayslipMessages[m];
        store::WritePracticeSettings(data, session.Practice);
        // Made after the records and settings, so the copies hold the finished month. Failures
        // come back as warnings and the commit goes on.
        result.Warnings = MakePayrunArchives(folder, period, &result.Archives, advances ? period : -1);
        if (advances) {
            // The file goes first: if that write throws, the session still holds the old period
            // and agrees with the disk.
            data.WriteCurrentTaxPeriod(period);
            session.LastPayrunPeriod = period;
            result.TaxPeriodAdvanced = true;
        }
        // An exception anywhere above skips this line, so the mark stays and the month is still
        // known as unfinished.
        store::MarkPayrunFinished(data, run);
    } catch (const std::exception& ex) {
        // Part of the month may be on the disk by now, and Calculated may already name some
        // employees, so the message asks for the whole run again.
        result.Error = "WARNING! The payrun could not be written" +
                       (writing ? " (at employee " + std::to_string(writing) + ")" : std::string()) + ": " +
                       ex.what() +
                       "\n\nThe month is incomplete. Correct the problem and run this month's payrun again.";
        return result;
    }
    result.Committed = true;
    if (!results.empty()) {
        // The session is left at the last employee calculated. For a partner CurrentEmployee keeps
        // its former record, as no employee record was read. A run in which nobody took part still
        // counts as committed and leaves these fields alone.
        const EmployeeResult& last = results.back();
        session.CurrentEmployeeNumber = last.Employee;
        if (!last.Partner) session.CurrentEmployee = last.Record;
        session.CurrentTotals = last.Totals;
        session.CurrentMonthly = last.Monthly;
    }
    return result;
}

} // namespace payrun
