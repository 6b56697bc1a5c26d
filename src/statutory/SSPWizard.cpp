/*
 * Works out the figures, questions and refusals of the SSP wizard and writes its result into the
 * month's adjustment record. The amount comes from the payrun's own SSP calculation; the chosen
 * option then turns it into a payment, which ApplySSPPayment stores and passes on to the shared
 * month payment and pension steps. The diary's slots and day count live in the same adjustment
 * record, so a disagreement with the typed days is settled by clearing them there. RemoveSSP
 * undoes the whole entry.
 */
#include "statutory/SSPWizard.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/StatutoryPay.h"
#include "statutory/SSPDiary.h"
#include "store/PracticeSettings.h"

namespace statutory {

using common::RoundToPence;

// Runs the payrun's calculation on a copy of the employee and on blank monthly and totals records,
// so only the arguments given here shape the amount and the caller's employee stays unchanged.
double SSPAmount(const store::EmployeeRecord& employee, const store::TaxParameters& tax, int payCategory,
                 double averageMonthlyPay, int days) {
    store::EmployeeRecord copy = employee;
    store::MonthlyRecord monthly = store::BlankMonthly();
    monthly.PayCategory = static_cast<std::int16_t>(payCategory);
    store::TotalsRecord totals = store::BlankTotals();
    store::TempAdjustmentRecord adjustment;
    store::PracticeSettings practice;
    payrun::CalculationState state(copy, monthly, totals, adjustment, tax, practice);
    float result = 0;
    payrun::CalculateSSP(state, averageMonthlyPay, days, result, false);
    // The calculation hands back a float, which may sit slightly off a value such as 63.20;
    // rounding here gives the pages exact pence.
    return RoundToPence(result);
}

std::optional<double> SSPAmountAsTyped(const store::EmployeeRecord& employee, const store::TaxParameters& tax,
                                       int payCategory, double averageMonthlyPay, int days) {
    // No value means the amount is not worked out at all, which callers must keep apart from an
    // amount of 0.
    if (days >= FewestDaysLeftUnpriced) return std::nullopt;
    return SSPAmount(employee, tax, payCategory, averageMonthlyPay, days);
}

// Either figure below the lower earnings limit is enough, while a figure equal to it is not below.
// With a limit of 400, a normal salary of 350 and an average of 420 the page is in use, but
// OpensAtAverageSalaryPage is false because it looks at the average alone.
bool AverageSalaryPageInUse(const store::TaxParameters& tax, double normalSalary, double average) {
    return tax.LowerEarningsLimit > normalSalary || tax.LowerEarningsLimit > average;
}

bool OpensAtAverageSalaryPage(const store::TaxParameters& tax, double average) {
    return tax.LowerEarningsLimit > average;
}

// A diary with no paid days never conflicts. With 5 days in the diary, 4 typed days conflict; with
// 0 in the diary they don't.
bool DiaryConflict(int diaryDays, int days) {
    return diaryDays > 0 && days != diaryDays;
}

WizardMessage DiaryConflictQuestion(int diaryDays, int days) {
    return {
        "Conflict with the SSP diary",
        common::Paragraphs(
            {"The SSP diary now has a different value for the number of SSP days this month than has "
             "been entered here.",
             "The diary has " + std::to_string(diaryDays) + " days and this screen has " +
                 std::to_string(days) + " days.",
             "The program will not let you continue until this conflict is corrected.",
             "You can either remove the entry in the diary or return and change the value on this screen.",
             "Do you want to remove the entries in the SSP diary this month (for this employee)?"})};
}

// With the day count at 0, DiaryConflict no longer holds. The typed SSP days and the payment
// fields are left as they are.
void ClearDiaryMonth(store::TempAdjustmentRecord& adjustment) {
    FreeSlots(adjustment.SSPAbsences);
    adjustment.SSPDiaryDays = 0;
}

int WholeWeeksOfSSP(double amount, const store::TaxParameters& tax) {
    // A missing rate would divide by zero; it counts as no weeks, so VeryHighSSPQuestion stays
    // silent.
    if (tax.SSPWeeklyRate <= 0) return 0;
    return static_cast<int>(std::floor(amount / tax.SSPWeeklyRate));
}

std::optional<WizardMessage> VeryHighSSPQuestion(double amount, const store::TaxParameters& tax,
                                                 int qualifyingDays) {
    const int weeks = WholeWeeksOfSSP(amount, tax);
    // Part weeks are dropped before the test, so the question starts at seven full weeks. At a
    // weekly rate of 70, an amount of 489.99 gives 6 and passes, while 490 gives 7 and asks.
    if (weeks <= 6) return std::nullopt;
    // Each string piece ends straight after \xA3, because a hex escape would also swallow any hex
    // digits that followed it.
    const std::string text = common::Paragraphs(
        {"WARNING!",
         "The amount of SSP seems to be excessive. (\xA3" + common::FormatAmountText(amount) + ")",
         "The weekly rate of SSP is \xA3" + common::FormatAmountText(tax.SSPWeeklyRate) +
             ".  It looks as if you are trying to pay more than " + std::to_string(weeks) +
             " weeks SSP in the one month.",
         "The commonest cause of this error is that the employee's SSP Qualifying Days (in the employee's "
         "main "
         "details screen) are wrong.",
         "The SSP Qualifying Days have been set to " + std::to_string(qualifyingDays) +
             ".  If this is wrong return to the employee's main screen and change the number of ssp "
             "qualifying "
             "days per week.",
         "When counting the number of SSP days in an absence you should only count the days in the week "
         "which "
         "have been deemed qualifying days.",
         "Do you want to continue?"});
    return WizardMessage{"Very high SSP payment.", text};
}

// The wording differs by option, but each text sends the clerk to the third option, the one whose
// payment can be typed. That option gets no text.
std::optional<std::string> SSPCannotChangePaymentText(SSPOption option) {
    using common::Paragraphs;
    const std::string intro =
        "You cannot adjust the actual payment in the month when you have chosen the option to \"";
    const std::string other = "If you want to pay a different amount choose one of the other options - the "
                              "third option will allow you to enter any payment into this field, the "
                              "employee will be paid that payment which will include any SSP element";
    switch (option) {
    case SSPOption::OnlySSP:
        return Paragraphs({intro + "pay only SSP this month.\"",
                           "Choose one of the other options - the third option will allow you to enter any "
                           "payment into this field, the employee will be paid that payment which will "
                           "include any SSP element"});
    case SSPOption::FullSalary:
        return Paragraphs(
            {intro + "pay FULL salary this month.\"", "The full salary has been set automatically.", other});
    case SSPOption::AddNonSSPPayment:
        return Paragraphs(
            {intro + "add a payment for the non-SSP period in the month.\"",
             "The payment will be constructed from the SSP payment and the amount you enter for "
             "the non-ssp period of the month.",
             other});
    case SSPOption::OtherAmount:
        break;
    }
    return std::nullopt;
}

double SSPPaymentForOption(SSPOption option, double ssp, double extraPayment, double typedTotal,
                           double normalSalary) {
    switch (option) {
    case SSPOption::OnlySSP:
        return ssp;
    case SSPOption::FullSalary:
        return normalSalary;
    case SSPOption::OtherAmount:
        return typedTotal;
    case SSPOption::AddNonSSPPayment:
        // Each part is rounded before adding, so the total matches the two amounts in pence: 63.20
        // and 200.00 give 263.20.
        return RoundToPence(ssp) + RoundToPence(extraPayment);
    }
    return ssp;
}

// The typed total is rebuilt from the stored difference, so the part above SSP survives a change
// in the SSP. With 136.80 stored, an SSP of 63.20 proposes 200.00, and one of 80.00 proposes
// 216.80.
double SSPProposedPayment(SSPOption option, double ssp, const store::TempAdjustmentRecord& stored,
                          double normalSalary) {
    return SSPPaymentForOption(option, ssp, stored.SSPNonSSPPeriodPayment, ssp + stored.SSPPaymentAboveSSP,
                               normalSalary);
}

// The payment is taken as given and not worked out again from the option, so the caller must pass
// the one that belongs to it.
SSPPaymentOutcome ApplySSPPayment(store::TempAdjustmentRecord& adjustment, SSPOption option, double ssp,
                                  double extraPayment, double payment, const PayrunEmployee& who) {
    SSPPaymentOutcome out;
    out.Payment = payment;
    // Both extras are cleared first and only the chosen option's is set again, so nothing from an
    // earlier choice comes back through SSPProposedPayment.
    adjustment.SSPNonSSPPeriodPayment = 0;
    adjustment.SSPPaymentAboveSSP = 0;
    adjustment.SSPPaymentOption = static_cast<std::int16_t>(option);
    // Stores the difference from the SSP, not the total. It is negative when less than the SSP was
    // typed: 50.00 against 63.20 stores -13.20.
    if (option == SSPOption::OtherAmount)
        adjustment.SSPPaymentAboveSSP =
            static_cast<float>(RoundToPence(RoundToPence(payment) - RoundToPence(ssp)));
    if (option == SSPOption::AddNonSSPPayment)
        adjustment.SSPNonSSPPeriodPayment = static_cast<float>(extraPayment);
    out.NotePosts = PlaceMonthPayment(adjustment, payment, option == SSPOption::FullSalary, who);
    // Uses the adjustment as PlaceMonthPayment leaves it, so keep this order.
    const PensionProposal pension = ProposePension(adjustment, payment, who);
    out.PensionPage = pension.Page;
    out.PensionSettingsMessage = pension.SettingsMessage;
    out.EmployeePensionablePay = pension.EmployeePensionablePay;
    out.EmployerPensionablePay = pension.EmployerPensionablePay;
    return out;
}

// Puts the standing pay back and resets every SSP field, including the diary's slots and days. The
// average monthly pay returns to the normal salary instead of 0.
void RemoveSSP(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who) {
    RestoreStandingPay(adjustment, who);
    adjustment.SSPAverageMonthlyPay = static_cast<float>(NormalSalary(who.Standing));
    adjustment.SSPDays = 0;
    adjustment.SSPPaymentAboveSSP = 0;
    adjustment.SSPNonSSPPeriodPayment = 0;
    adjustment.SSPPaymentOption = 0;
    adjustment.SSPDiaryDays = 0;
    FreeSlots(adjustment.SSPAbsences);
}

} // namespace statutory
