/*
 * Turns a kind of period and its number into the tax months a report covers, and into the words
 * that describe them. The pension card and the other cards number their kinds differently, so
 * PensionPeriod and StatementPeriod each fill their own type field, and each wording function must
 * get a period made by its own side. The cards' path is FindPeriodChoiceGap first, then
 * StatementPeriodOf once nothing is lacking. The wording goes by kind and number; only
 * ChosenMonthsLine reads the month flags. Tax month 1 is April, so months 10 to 12 take the later
 * calendar year.
 */
#include "pensions/ReportPeriod.h"

#include <algorithm>
#include <ctime>

#include "common/PrintPrimitives.h"
#include "pensions/PrintStyle.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace pensions {

namespace {

const std::string Start = store::TaxYearStartYear;
const std::string EndYear = store::TaxYearEndYear;

std::string QuarterMonths(int quarter) {
    switch (quarter) {
    case 1:
        return "April, May and June " + Start;
    case 2:
        return "July, August and September " + Start;
    case 3:
        return "October, November and December " + Start;
    case 4:
        return "January, February and March " + EndYear;
    default:
        return "";
    }
}

// A half other than 1 is worded as the second half.
std::string HalfYear(int half) {
    return half == 1 ? "April to September (incl) " + Start
                     : "October " + Start + " to March " + EndYear + " (incl)";
}

std::string WholeYearSentence() {
    return " Figures are for the whole year, April " + Start + " to March " + EndYear + " (incl)";
}

} // namespace

// Quarter 3 gives 3*3-2 = 7 to 9, October to December; half 2 gives 6*2-5 = 7 to 12. A type
// outside 1 to 3 gives the whole year, whatever the number.
std::array<int, 2> PensionPeriodMonths(int type, int number) {
    switch (type) {
    case 1:
        return {number, number};
    case 2:
        return {3 * number - 2, 3 * number};
    case 3:
        return {6 * number - 5, 6 * number};
    default:
        return {1, 12};
    }
}

// ReportPeriodType keeps its default here, so the result does not suit StatementHeading. For the
// whole year the number stays at 1.
ReportPeriod PensionPeriod(int type, int number) {
    ReportPeriod p;
    p.PensionReportPeriodType = type;
    if (type != 4) p.ReportPeriodNumber = number;
    const auto [first, last] = PensionPeriodMonths(type, number);
    // The limits keep a wrong number from writing outside the array: month 13 gives a loop from 13
    // to 12, which flags nothing.
    for (int m = std::max(first, 1); m <= std::min(last, 12); ++m)
        p.ReportMonthsSelected[m] = 1;
    return p;
}

// The year and chosen months keep number 1. The number is only compared with m and never used as
// an index, so one out of range simply covers no months.
ReportPeriod StatementPeriod(int type, int number, const std::array<bool, 13>& chosen) {
    ReportPeriod p;
    p.ReportPeriodType = type;
    if (type <= 2) p.ReportPeriodNumber = number;
    int first = 1, last = 12;
    if (type == 0) first = 3 * number - 2, last = 3 * number;
    if (type == 1) first = last = number;
    if (type == 2) first = 6 * number - 5, last = 6 * number;
    for (int m = 1; m <= 12; ++m) {
        const bool covered = type == 4 ? chosen[m] : (m >= first && m <= last);
        p.ReportMonthsSelected[m] = covered ? -1 : 0;
    }
    return p;
}

// An entry's position plus one is the period number, so the order here must follow the tax year.
std::vector<std::string> PeriodListEntries(int option) {
    switch (option) {
    case 0:
        return {"April-June", "July- Sept", "Oct- Dec", "Jan-March"};
    case 1:
        // Element 0 of the month names is skipped, so that position 0 is tax month 1.
        return {store::MonthNames().begin() + 1, store::MonthNames().end()};
    case 2:
        return {"April-Sept", "Oct-March"};
    default:
        return {};
    }
}

// The option is tested first because it decides which list the entry is measured against. The year
// and chosen months have an empty list, so their entry is ignored.
PeriodChoiceGap FindPeriodChoiceGap(const StatementPeriodChoice& c) {
    if (c.Option < 0 || c.Option > 4) return PeriodChoiceGap::NoOption;
    const int entries = static_cast<int>(PeriodListEntries(c.Option).size());
    if (entries > 0 && (c.Entry < 0 || c.Entry >= entries)) return PeriodChoiceGap::NoEntry;
    if (c.Option == 4 &&
        std::none_of(c.ChosenMonths.begin() + 1, c.ChosenMonths.end(), [](bool b) { return b; }))
        return PeriodChoiceGap::NoMonths;
    return PeriodChoiceGap::None;
}

// Entry 2 of the quarters becomes quarter 3, months 7 to 9. Call it only when FindPeriodChoiceGap
// gives None: with option -1 no case in StatementPeriod applies and all twelve months would be
// covered.
ReportPeriod StatementPeriodOf(const StatementPeriodChoice& c) {
    return StatementPeriod(c.Option, c.Option <= 2 ? c.Entry + 1 : 1, c.ChosenMonths);
}

std::string NoMonthsChosenText(const std::string& made) {
    return "You have opted to choose the months for the " + made +
           " but you have not selected any months.\n\nClick on the 'Choose Months' button and select the "
           "months.";
}

std::string CalendarYearOfMonth(int month) {
    return month >= 10 ? EndYear : Start;
}

std::string MonthName(int month) {
    if (month < 0 || month > 12) return "";
    std::string name = store::MonthNames()[month];
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The C library counts months from 0 and years from 1900, hence the two additions.
PrintStamp StampNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return employees::PrintStampOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour,
                                   local.tm_min);
}

std::string PrintedOn(const PrintStamp& stamp, bool withDash) {
    return std::string(withDash ? "Printed on - " : "Printed on ") + stamp.Date + " (" + stamp.Time + ")";
}

// A quarter outside 1 to 4 gives the heading without its month. The heading for chosen months ends
// in ":-" because ChosenMonthsLine is printed beneath it.
std::string StatementHeading(const ReportPeriod& p) {
    switch (p.ReportPeriodType) {
    case 0: {
        std::string h = "Statement of staff pay for the quarter ended  ";
        switch (p.ReportPeriodNumber) {
        case 1:
            return h + "June " + Start;
        case 2:
            return h + "September " + Start;
        case 3:
            return h + "December " + Start;
        case 4:
            return h + "March  " + EndYear;
        default:
            return h;
        }
    }
    case 1:
        return "Statement of staff pay for the month  " + MonthName(p.ReportPeriodNumber) + "    " +
               CalendarYearOfMonth(p.ReportPeriodNumber);
    case 2:
        return p.ReportPeriodNumber == 1 ? "Statement of staff pay for 6 month period to September " + Start
                                         : "Statement of staff pay for 6 month period to March " + EndYear;
    case 3:
        return "Statement of staff pay for year April " + Start + " to March " + EndYear;
    case 4:
        return "Statement of staff pay for the months (" + Start + "-" + EndYear + "):-";
    default:
        return "";
    }
}

std::string ChosenMonthsLine(const ReportPeriod& p) {
    std::string line;
    for (int m = 1; m <= 12; ++m)
        if (p.Covers(m)) line += MonthName(m) + "    ";
    // Trimming removes the gap left after the last month, which would otherwise shift the centred
    // line.
    return store::Trim(line);
}

void PrintPeriodStatementHeading(common::PrintJob& job, const ReportPeriod& period, const PrintStamp& stamp) {
    // The caller's size is read before any font change, so the heading and the months line both
    // follow it, while the time stamp is set at 10.
    const double size = job.Canvas().Font().Size;
    UseFont(job, size, true);
    job.PrintTextAt(3, 4, StatementHeading(period));
    if (period.ReportPeriodType == 4) {
        UseFont(job, size);
        job.PrintTextCentred(3, 10, 190, ChosenMonthsLine(period));
    }
    UseFont(job, 10);
    job.PrintTextRightAligned(195, 4, PrintedOn(stamp));
    UseFont(job, 10, true);
}

std::string PensionPeriodSentence(const ReportPeriod& p, bool agencyPayments) {
    switch (p.PensionReportPeriodType) {
    case 1: {
        std::string name = MonthName(p.ReportPeriodNumber);
        if (agencyPayments) {
            // The name is filled out to 12 characters, so "May" gains nine blanks; the maximum
            // keeps a longer name from being cut.
            name.resize(std::max<std::size_t>(name.size(), 12), ' ');
            return "Figures are for a single month - " + name;
        }
        return "Figures are for a single month - " + name + " " + CalendarYearOfMonth(p.ReportPeriodNumber);
    }
    case 2:
        return "Figures are for the quarter " + QuarterMonths(p.ReportPeriodNumber);
    case 3:
        return p.ReportPeriodNumber == 1
                   ? "Figures are for the 6 month period, April to September (incl) " + Start
                   : "Figures are for the 6 month period, October " + Start + " to March " + EndYear +
                         " (incl)";
    case 4:
        return WholeYearSentence();
    default:
        return "";
    }
}

// For the whole year the sentence itself is the label and the value is empty, so a caller must
// allow for printing a label alone.
PeriodLabel PensionPeriodLabel(const ReportPeriod& p, bool monthAlone) {
    switch (p.PensionReportPeriodType) {
    case 1:
        return {"Month", monthAlone ? MonthName(p.ReportPeriodNumber)
                                    : MonthName(p.ReportPeriodNumber) + " " +
                                          CalendarYearOfMonth(p.ReportPeriodNumber)};
    case 2:
        return {"Quarter ", QuarterMonths(p.ReportPeriodNumber)};
    case 3:
        return {"Six month period", HalfYear(p.ReportPeriodNumber)};
    case 4:
        return {WholeYearSentence(), ""};
    default:
        return {};
    }
}

} // namespace pensions
