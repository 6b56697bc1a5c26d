#pragma once
// The period a report covers, as the print menu's cards set it, the words the reports describe it in,
// and the statement heading of the staff-pay statements.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "employees/EmployeeLists.h"

namespace common {
class PrintJob;
}

namespace pensions {

using employees::PrintStamp;

struct ReportPeriod {
    // Pension card: 1 single month, 2 quarter, 3 half year, 4 whole year.
    int PensionReportPeriodType = 1;
    // Reimbursement and budget cards: 0 quarter, 1 month, 2 half year, 3 whole year, 4 chosen months.
    int ReportPeriodType = 1;
    // Quarter 1..4, tax month 1..12 or half 1..2.
    int ReportPeriodNumber = 1;
    // Tax months 1..12; non-zero = covered (the pension card writes 1, the other cards -1).
    std::array<int, 13> ReportMonthsSelected{};

    bool Covers(int month) const { return month >= 1 && month <= 12 && ReportMonthsSelected[month] != 0; }
};

// The first and last tax months of a pension-card period kind (1..4) and number.
std::array<int, 2> PensionPeriodMonths(int type, int number);
// The period the pension card sets: covered months flagged 1.
ReportPeriod PensionPeriod(int type, int number);
// The period the reimbursement, budget and data-dump cards set: covered months flagged -1; chosen[m]
// gives the months of kind 4.
ReportPeriod StatementPeriod(int type, int number, const std::array<bool, 13>& chosen = {});

// A card's choice of statement period (the reimbursement, budget and data-dump cards).
struct StatementPeriodChoice {
    int Option = -1;                     // 0 quarter, 1 month, 2 half year, 3 year, 4 chosen months; -1 none
    int Entry = -1;                      // position in the option's period list; -1 none
    std::array<bool, 13> ChosenMonths{}; // tax months 1..12 ticked for option 4
};
// The period list of an option: the quarters, the months or the halves; empty for the year, chosen
// months or no option.
std::vector<std::string> PeriodListEntries(int option);
// What a choice still lacks, in the order the cards ask: an option, an entry of the option's list, a
// month ticked for chosen months.
enum class PeriodChoiceGap { None, NoOption, NoEntry, NoMonths };
PeriodChoiceGap FindPeriodChoiceGap(const StatementPeriodChoice& choice);
// The period of a choice that lacks nothing.
ReportPeriod StatementPeriodOf(const StatementPeriodChoice& choice);
// The refusal of chosen months with none ticked; `made` names what the card makes ("budget statement").
std::string NoMonthsChosenText(const std::string& made);

// "2007" for tax months 1..9, "2008" for 10..12.
std::string CalendarYearOfMonth(int month);
// The month's name without its trailing blanks.
std::string MonthName(int month);

// The computer's date and time now, as the time stamp prints them.
PrintStamp StampNow();
// Where a statement's pages get their time stamp: the cards read the computer's clock afresh for each
// page, so the pages of a long print can show different minutes; a fixed stamp gives every page the
// same one.
class StampClock {
  public:
    StampClock() = default;
    StampClock(PrintStamp fixed) : fixed_(std::move(fixed)) {} // NOLINT: a fixed stamp serves as a clock
    explicit StampClock(std::function<PrintStamp()> read) : read_(std::move(read)) {}
    PrintStamp Now() const { return read_ ? read_() : fixed_; }

  private:
    PrintStamp fixed_;
    std::function<PrintStamp()> read_;
};

// "Printed on dd/mm/yyyy (h:mm AM)"; the two budget analyses begin it "Printed on - ".
std::string PrintedOn(const PrintStamp& stamp, bool withDash = false);

// The heading of the staff-pay statements and, for chosen months, the line of the months.
std::string StatementHeading(const ReportPeriod& period);
std::string ChosenMonthsLine(const ReportPeriod& period);
// Prints both at the top of the page, with the time stamp; leaves the printer in bold.
void PrintPeriodStatementHeading(common::PrintJob& job, const ReportPeriod& period, const PrintStamp& stamp);

// The period sentence of the reimbursement summary and (agencyPayments) the agency payments summary.
std::string PensionPeriodSentence(const ReportPeriod& period, bool agencyPayments = false);

// The label and bold value of the payment and AVC schedules; monthAlone leaves out the year.
struct PeriodLabel {
    std::string Label;
    std::string Value;
};
PeriodLabel PensionPeriodLabel(const ReportPeriod& period, bool monthAlone = false);

} // namespace pensions
