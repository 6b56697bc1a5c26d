#pragma once
// The SSP wizard's rules: the SSP of the days entered, the month's payment by its option, the pension
// proposals and Remove.
#include <optional>
#include <string>

#include "statutory/MonthPayment.h"
#include "store/TaxParameters.h"

namespace statutory {

// SSP of `days` for the average monthly pay, priced by the payrun's own routine.
double SSPAmount(const store::EmployeeRecord& employee, const store::TaxParameters& tax, int payCategory,
                 double averageMonthlyPay, int days);

// The amount box as the days are typed: their SSP while fewer than 100 days, blank from 100 on (the
// days box's own check weighs those when it is left).
inline constexpr int FewestDaysLeftUnpriced = 100;
std::optional<double> SSPAmountAsTyped(const store::EmployeeRecord& employee, const store::TaxParameters& tax,
                                       int payCategory, double averageMonthlyPay, int days);

// The average-salary page belongs to the run when the monthly limit is above the normal salary or the
// average; the wizard opens on it when the limit is above the average.
bool AverageSalaryPageInUse(const store::TaxParameters& tax, double normalSalary, double average);
bool OpensAtAverageSalaryPage(const store::TaxParameters& tax, double average);

// The days typed differ from the days the diary counted (a diary that was not used counts none): the
// days page may not go on until the diary is cleared or the days agree.
bool DiaryConflict(int diaryDays, int days);
// The question on leaving the days box in such a conflict ("##0" days); Yes clears the diary's month.
WizardMessage DiaryConflictQuestion(int diaryDays, int days);
// Yes to that question: the month's six absence periods freed and the diary's days back to none.
void ClearDiaryMonth(store::TempAdjustmentRecord& adjustment);

// Whole weeks of SSP in an amount (the days page questions more than 6).
int WholeWeeksOfSSP(double amount, const store::TaxParameters& tax);
// The days page's "Very high SSP payment." question for an amount of more than 6 whole weeks.
std::optional<WizardMessage> VeryHighSSPQuestion(double amount, const store::TaxParameters& tax,
                                                 int qualifyingDays);

enum class SSPOption { OnlySSP = 0, FullSalary = 1, OtherAmount = 2, AddNonSSPPayment = 3 };

// The payment box of the payment page for an option.
double SSPPaymentForOption(SSPOption option, double ssp, double extraPayment, double typedTotal,
                           double normalSalary);
// The "Cannot change." text when the payment box is touched under an option that fills it; none under
// "some other amount", the one option that takes a typed payment.
std::optional<std::string> SSPCannotChangePaymentText(SSPOption option);
// The payment box as an option is chosen: the adjustment's stored figures stand for what the option
// lets be typed (the payment above the SSP, the payment for the days at work).
double SSPProposedPayment(SSPOption option, double ssp, const store::TempAdjustmentRecord& stored,
                          double normalSalary);

struct SSPPaymentOutcome {
    double Payment = 0;
    int NotePosts = 0;        // > 0: tell the operator the payment went into the first of this many posts
    bool PensionPage = false; // an NHS member paid other than the normal salary
    bool PensionSettingsMessage = false;
    double EmployeePensionablePay = 0; // the pension page's proposals
    double EmployerPensionablePay = 0;
};

// The payment page's Next: fields of the option, the posts' salaries, and the pension settings when no
// pension page follows.
SSPPaymentOutcome ApplySSPPayment(store::TempAdjustmentRecord& adjustment, SSPOption option, double ssp,
                                  double extraPayment, double payment, const PayrunEmployee& who);

// Remove: standing salaries back, pension at the normal salary, every SSP field and slot cleared.
void RemoveSSP(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who);

} // namespace statutory
