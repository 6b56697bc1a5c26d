#pragma once
// What the maternity, paternity and adoption pay wizard says and works out beside its pages, without a
// screen: the kind's short name, the leave page's long dates, the contract page's band ends, the weekly
// scheme's hints, its "Cannot change." text and its question about many weeks, the pension settings note.
#include <array>
#include <optional>
#include <string>

#include "platform/Prompter.h"
#include "statutory/MonthPayment.h"
#include "statutory/NewScheme.h"

namespace store {
struct Session;
}

namespace statutory {

// "SMP", "SPP" or "SAP" (SMP for any other kind).
std::string KindShortName(int kind);

// "05 Apr 2007": the dates worked out from the first day of leave.
std::string LongDateText(int serial);

// The contract page: each band's last day (empty once a band before it, or itself, has no weeks, or
// without a first day) and the weeks of all bands. Weeks below 1 count as none.
struct ContractBandDays {
    std::array<std::string, 5> LastDays;
    int TotalWeeks = 0;
};
ContractBandDays ContractBandLastDays(std::optional<int> firstDay, const std::array<int, 5>& weeks);

// The weekly scheme's weeks page: the hint for SPP and SAP as the page opens (empty for SMP), and SMP's
// hint for the box with the focus. The standard weekly rate is shown in pounds ("\xA3" in the text).
enum class WeeksBox { High, Low, Amount };
std::string WeeksPageHint(int kind, double standardRate);
std::string SMPWeeksBoxHint(WeeksBox box, double standardRate);

// The weekly scheme's payment options: 0 pay only the statutory pay, 1 full salary, 2 half salary plus the
// statutory pay, 3 some other amount (typed), 4 a payment added for the days at work. The "Cannot change."
// text when the payment box is touched under an option that fills it; none for option 3 or no option.
std::optional<std::string> CannotChangePaymentText(int option, int kind);

// The question before more weeks than a month normally holds (2 for SPP, 5 otherwise); none below that.
std::optional<std::string> TooManyWeeksQuestion(int kind, int weeks);

// The leave page's Next with its two dates as typed: each missing, wrong or out of order date refused
// with its message (wrong characters emptied by their own check), the clerk sent back to that date.
enum class LeaveDateBox { None, FirstDay, Return };
struct LeaveDatesEntry {
    bool Taken = false;
    LeaveDateBox Back = LeaveDateBox::None; // where the clerk goes back to (None: stays where they are)
    bool Emptied = false;                   // that box is emptied
    int FirstDay = 0;
    int Return = 0;
};
LeaveDatesEntry CheckLeaveDates(const std::string& firstDay, const std::string& returnDate,
                                platform::Prompter& prompter);
// The refusal of a return to work before the first day of leave, as the leave page gives it.
std::string ReturnBeforeLeaveText();

// The calculation page's Calculate with the return date as typed, for the employee of the session: a
// missing, wrong or too early date is refused and nothing is kept; any other date is kept in the record
// and the record written, and stays even when the month is then refused (leave not reached yet, or
// returned to work before the month). The refusal comes with its message.
struct CalculationReturnDate {
    MonthRefusal Refusal = MonthRefusal::None;
    std::optional<WizardMessage> Message;
};
CalculationReturnDate TakeCalculationReturnDate(store::Session& session, int employee,
                                                const std::string& returnDate);

// The note when a member's pay this month equals the normal salary, so the pension settings stay.
std::string PensionSettingsText();

} // namespace statutory
