#pragma once
// The weekly (old) scheme of SMP, SPP and SAP: the amount of the weeks, the payment of the month by its
// option, the two-payments check, Remove, the weeks of earlier months and backdated SMP.
#include <array>
#include <optional>
#include <string>

#include "statutory/MonthPayment.h"
#include "statutory/SSPDiary.h"
#include "store/TaxParameters.h"

namespace statutory {

// The statutory amount of the weeks, priced by the payrun's own routine (kind 0 SMP, 1 SPP, 2 SAP).
double WeeklySchemeAmount(int kind, int higherWeeks, int lowerWeeks, double averageMonthlyPay,
                          const store::TaxParameters& tax, int payCategory);

// When a weeks page prices the weeks typed (else its amount box is emptied): on a keystroke, on leaving a
// weeks box, or after the backdated SMP was worked out (which takes this month's SMP as 0 beyond it).
enum class WeeksPricing { Keystroke, Leaving, Backdated };
bool WeeksPriced(int kind, int higherWeeks, int lowerWeeks, WeeksPricing when);

// "Cannot allocate two statutory payments." sentence, or nothing. The month's new-scheme amounts count
// as SMP and SAP too.
std::optional<std::string> TwoPaymentsMessage(const store::TempAdjustmentRecord& adjustment);

// The payment box for options 0 only statutory, 1 full salary, 2 half salary plus statutory, 3 other
// amount (typed), 4 statutory plus the non-statutory period.
double OldSchemePaymentForOption(int option, double statutory, double extra, double typedTotal,
                                 double normal);

// The payment box as an option is chosen: the adjustment's stored figures stand for what the option
// lets be typed (the payment above the statutory pay, the payment for the days at work).
double OldSchemeProposedPayment(int option, double statutory, const store::TempAdjustmentRecord& stored,
                                double normal);

// SMP's salary-change adjustment: an amount typed over the weeks' own on the weeks page. A typed amount
// more than a penny from the weeks' own with the standing adjustment is kept, the difference to the
// pence, as the new adjustment; otherwise the standing one stays.
double SalaryChangeAdjustment(double typedAmount, double weeksAmount, double standing);
// Whether SMP's weeks carry a salary-change adjustment (shown beside them), and the weeks page's amount:
// the weeks' own with that adjustment added.
bool HasSalaryChangeAdjustment(int kind, double adjustment);
double WeeksPageAmount(int kind, double weeksAmount, double adjustment);

struct OldSchemeOutcome {
    int NotePosts = 0;
    bool PensionPage = false;
    bool PensionSettingsMessage = false;
    double EmployeePensionablePay = 0;
    double EmployerPensionablePay = 0;
};
// Step 4's Next: option fields of the kind, the posts' salaries and the pension; `option` −1 keeps the
// stored option.
OldSchemeOutcome ApplyOldSchemePayment(store::TempAdjustmentRecord& adjustment, int option, double statutory,
                                       double extra, double payment, const PayrunEmployee& who);

// Remove: standing salaries and pension back, every statutory entry of the month cleared, the new-scheme
// amounts and the scheme included.
void RemoveStatutoryPay(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who);

// Weeks recorded in earlier months (high, low; for SAP low = SAP weeks), by tax month 1..12.
struct PreviousWeeks {
    std::array<int, 13> High{};
    std::array<int, 13> Low{};
    int TotalHigh = 0;
    int TotalLow = 0;
};
PreviousWeeks ReadPreviousWeeks(int kind, const MonthlyReader& readMonthly);

// The SPP page's Examine: the weeks of SPP recorded in tax months 1 to `period`, month by month.
WizardMessage PreviousSPPWeeksMessage(int period, const MonthlyReader& readMonthly);

// The old SMP page's backdated SMP: the months before `period` back to the first without SMP weeks,
// repriced with the new average, less what they paid.
double OldSchemeBackdatedSMP(int period, double averageMonthlyPay, const store::TaxParameters& tax,
                             int payCategory, const MonthlyReader& readMonthly);

} // namespace statutory
