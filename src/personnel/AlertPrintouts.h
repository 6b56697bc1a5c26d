#pragma once
// The practice and employee alert printouts: landscape A4, 20 alerts a page, all alerts or those
// dated on or before a date.
#include <optional>
#include <string>

#include "common/DateText.h"
#include "common/PrintPrimitives.h"
#include "personnel/ContractAlerts.h"
#include "personnel/PersonnelLists.h"

namespace personnel {

// When the printout is made ("Printed on ..." at the top of each page) and the screens' background
// colour, which shades the title box.
struct AlertPrintStamp {
    common::Date Today;
    int Hour = 0;
    int Minute = 0;
    platform::PrintColour FormBackColour{192, 192, 192};
};

// AlertPrintMode: 1 every alert, 2 the alerts dated on or before `date`.
constexpr int PrintAllAlerts = 1;
constexpr int PrintAlertsUntil = 2;

// Each prints a whole document (printer set-up to its end); false, after the "Nothing to print"
// message, when there is nothing to print, or when the printer refused the set-up.
bool PrintPracticeAlerts(common::PrintJob& job, const store::PracticeSettings& practice, int AlertPrintMode,
                         const std::string& date, const AlertPrintStamp& stamp);
bool PrintEmployeeAlerts(common::PrintJob& job, const store::DataSet& data, int AlertPrintMode,
                         const std::string& date, const AlertPrintStamp& stamp);

// The print options screen's message for a date that is no date, as its box is left and at OK.
common::ScreenMessage AlertPrintDateMessage();
// The print options screen's OK with a dated choice: the date as dd/mm/yyyy, or nothing after the
// missing or invalid date message.
std::optional<std::string> AlertPrintDate(const std::string& text, platform::Prompter& prompter);

// "Monday 02 July 2007" (long month) or "Monday 02 Jul 2007".
std::string LongDateText(const common::Date& d, bool fullMonth);

} // namespace personnel
