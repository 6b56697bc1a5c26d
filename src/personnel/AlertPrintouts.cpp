/*
 * Prints the practice's or the employees' alerts, either all of them or those due by a given date,
 * and checks the date typed for that. PrintPracticeAlerts and PrintEmployeeAlerts gather their
 * rows first and stop with a message when there are none, so the printer is set up only when there
 * is something to print. Both then go through Print, which opens and closes the job, and
 * PrintPages, which draws the form and places the cells. A date that cannot be read never counts
 * as due.
 */
#include "personnel/AlertPrintouts.h"

#include <cstdio>

#include "common/DateText.h"
#include "common/Validation.h"

namespace personnel {

using platform::Icon;
using platform::PrintColour;

namespace {

constexpr int RowsPerPage = 20;

// The two callers fill the cells differently: employee rows hold name, date and text and leave the
// last blank, while practice rows leave the first blank and then hold last completion, text and
// alert date.
struct Row {
    std::string Cells[4];
};

bool OnOrBefore(const std::string& date, int limit) {
    const auto serial = common::SerialOf(store::Trim(date));
    return serial && *serial <= limit;
}

// The pages of either printout: frame, headings, rows.
void PrintPages(common::PrintJob& job, bool employee, const std::vector<Row>& rows, int mode,
                const std::string& date, const AlertPrintStamp& stamp) {
    // Rounds up: 41 rows give (41 + 19) / 20 = 3 pages. An empty list would give none, which the
    // callers rule out beforehand.
    const int pages = static_cast<int>((rows.size() + RowsPerPage - 1) / RowsPerPage);
    const std::vector<double> edges =
        employee ? std::vector<double>{5, 70, 105, 260} : std::vector<double>{5, 25, 60, 225, 260};
    const auto until = common::ParseDate(date);
    char time[16];
    // Hours 0 and 12 both show as 12, told apart by AM and PM: 0:05 prints as 12:05 AM and 13:05
    // as 1:05 PM.
    const int h12 = stamp.Hour % 12 == 0 ? 12 : stamp.Hour % 12;
    std::snprintf(time, sizeof time, "%d:%02d %s", h12, stamp.Minute, stamp.Hour < 12 ? "AM" : "PM");
    for (int page = 1; page <= pages; ++page) {
        for (double y : {5.0, 17.0})
            job.DrawHorizontalLine(5, 95, y);
        for (double x : {5.0, 95.0})
            job.DrawVerticalLine(x, 5, 17);
        job.ShadeBox(5, 5, 95, 17, stamp.FormBackColour);
        job.ShadeBox(5, 35, 260, 50, PrintColour{224, 224, 224});
        for (double y : {35.0, 50.0, 190.0})
            job.DrawHorizontalLine(5, 260, y);
        for (double x : edges)
            job.DrawVerticalLine(x, 35, 190);
        UseFont(job, 18, true);
        if (employee)
            job.PrintTextCentred(5, 7.5, 90, "Employee Alerts");
        else
            job.PrintTextAt(15, 7.5, "Practice Alerts");
        UseFont(job, 14, true);
        const std::string what = employee ? "Employee" : "Practice";
        if (mode == PrintAllAlerts)
            job.PrintTextCentred(5, 22.5, 255, "List of all " + what + " Alerts");
        else
            job.PrintTextCentred(5, 22.5, employee || pages == 1 ? 205 : 255,
                                 what + " Alerts which are active on or before " +
                                     (until ? LongDateText(*until, false) : store::Trim(date)));
        if (pages > 1)
            job.PrintTextRightAligned(260, 22.5,
                                      "Page " + std::to_string(page) + " (of " + std::to_string(pages) + ")");
        UseFont(job, 10, false);
        job.PrintTextRightAligned(
            260, 8.5, "Printed on " + LongDateText(stamp.Today, true) + " (" + std::string(time) + ")");
        if (employee) {
            job.PrintTextCentred(5, 40.5, 65, "Employee");
            job.PrintTextCentred(70, 40.5, 35, "Date of Alert");
            job.PrintTextCentred(105, 40.5, 155, "Text of Alert");
        } else {
            job.PrintTextCentred(5, 40.5, 20, "Number");
            job.PrintTextCentred(25, 38, 35, "Date of last");
            job.PrintTextCentred(25, 43, 35, "completion of task");
            job.PrintTextCentred(60, 40.5, 165, "Text of Alert");
            job.PrintTextCentred(225, 40.5, 35, "Date of Alert");
        }
        for (int r = 1; r <= RowsPerPage; ++r) {
            // Counts from 0 through all pages: row 1 of page 2 is (2 - 1) * 20 + 1 - 1 = 20. The
            // last page may run out early, hence the break.
            const std::size_t i = static_cast<std::size_t>((page - 1) * RowsPerPage + r - 1);
            if (i >= rows.size()) break;
            // Row 20 lands at 53 + 6.8 * 19 = 182.2, still above the bottom line at 190; more rows
            // or wider spacing must be checked against that line.
            const double y = 53 + 6.8 * (r - 1);
            const Row& row = rows[i];
            if (employee) {
                job.PrintTextCentred(5, y, 65, row.Cells[0]);
                job.PrintTextCentred(70, y, 35, row.Cells[1]);
                job.PrintTextCentred(105, y, 155, row.Cells[2]);
            } else {
                job.PrintTextCentred(5, y, 20, std::to_string(i + 1));
                job.PrintTextCentred(25, y, 35, row.Cells[1]);
                job.PrintTextAt(65, y, row.Cells[2]);
                job.PrintTextCentred(225, y, 35, row.Cells[3]);
            }
        }
        if (page < pages) job.Canvas().NewPage();
    }
}

bool Print(common::PrintJob& job, bool employee, const std::vector<Row>& rows, int mode,
           const std::string& date, const AlertPrintStamp& stamp) {
    job.SetupPrinter();
    // Leaves before the switch to landscape, so there is no orientation to put back; past this
    // point the steps run through to SetPortrait.
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    job.ShowPrintProgress("Printing Alert summary", "alert summary");
    job.Canvas().SetLineWidth(1);
    job.SetTransparentPrinting();
    PrintPages(job, employee, rows, mode, date, stamp);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    job.SetPortrait();
    return true;
}

} // namespace

std::string LongDateText(const common::Date& d, bool fullMonth) {
    static const char* days[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
    static const char* months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
    // A serial that leaves 1 when divided by 7 is a Sunday: (1 + 6) % 7 = 0 picks the first name,
    // and a remainder of 2 gives 1, Monday.
    const int weekday = (common::DateSerial(d) + 6) % 7;
    char day[4];
    std::snprintf(day, sizeof day, "%02d", d.Day);
    const std::string month = months[d.Month - 1];
    return std::string(days[weekday]) + " " + day + " " + (fullMonth ? month : month.substr(0, 3)) + " " +
           std::to_string(d.Year);
}

bool PrintPracticeAlerts(common::PrintJob& job, const store::PracticeSettings& practice, int AlertPrintMode,
                         const std::string& date, const AlertPrintStamp& stamp) {
    const auto limit = common::SerialOf(store::Trim(date));
    std::vector<Row> rows;
    // Slots are used from 1, entry 0 being passed over, and at most 50 are read whatever the
    // stored count says.
    for (int n = 1; n <= std::min<int>(practice.PracticeAlertCount, 50); ++n) {
        const auto& a = practice.PracticeAlerts[static_cast<std::size_t>(n)];
        if (AlertPrintMode == PrintAlertsUntil && !(limit && OnOrBefore(a.NextAlertDate, *limit))) continue;
        rows.push_back(
            {{"", store::Trim(a.LastDoneDate), store::Trim(a.Reason), store::Trim(a.NextAlertDate)}});
    }
    if (rows.empty()) {
        job.Prompter().Tell("Nothing to print",
                            AlertPrintMode == PrintAllAlerts
                                ? "There are no practice alerts."
                                : "There were no practice alerts which were active at "
                                  "this date.",
                            Icon::Information);
        return false;
    }
    return Print(job, false, rows, AlertPrintMode, date, stamp);
}

bool PrintEmployeeAlerts(common::PrintJob& job, const store::DataSet& data, int AlertPrintMode,
                         const std::string& date, const AlertPrintStamp& stamp) {
    const auto limit = common::SerialOf(store::Trim(date));
    std::vector<Row> rows;
    store::RecordFile file = data.OpenEmployeeFile();
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const store::EmployeeRecord r = data.ReadEmployeeRecord(file, n);
        if (AlertPrintMode == PrintAllAlerts && !store::InUse(r.InUse)) continue;
        // The date test for both modes: in a full list the date need only be readable, otherwise
        // it must fall on or before the limit.
        auto keep = [&](const std::string& d) {
            if (AlertPrintMode == PrintAllAlerts) return common::SerialOf(store::Trim(d)).has_value();
            return limit && OnOrBefore(d, *limit);
        };
        // The kind tells EmployeeAlertLine which source to read: 1 to 5 are the employee's own
        // alerts, 6 is hepatitis, appraisals follow from 7 and CPR courses from 12. Appraisal
        // entry 2 becomes 6 + 2 = 8, and CPR entry 3 becomes 11 + 3 = 14.
        std::vector<int> kinds;
        for (int k = 1; k <= 5; ++k) {
            const auto& a = r.EmployeeAlerts[static_cast<std::size_t>(k - 1)];
            // In a full list an own alert in use is kept even without a readable date; the other
            // kinds need one in both modes.
            if (store::InUse(a.InUse) && (AlertPrintMode == PrintAllAlerts || keep(a.NextAlertDate.Str())))
                kinds.push_back(k);
        }
        if (r.HepatitisMonitored == 1 && keep(r.HepatitisReminderDate.Str())) kinds.push_back(6);
        // Entries count from 1, so a > 0 must be tested before a - 1 is used as an index. Only
        // this one appraisal is considered for the employee.
        if (const int a = LatestNextDateEntry(r, false);
            a > 0 && keep(r.Appraisals[static_cast<std::size_t>(a - 1)].NextAppraisalDate.Str()))
            kinds.push_back(6 + a);
        if (r.CPRMonitored == 1)
            if (const int c = LatestNextDateEntry(r, true);
                c > 0 && keep(r.CPRCourses[static_cast<std::size_t>(c - 1)].NextCourseDate.Str()))
                kinds.push_back(11 + c);
        for (int kind : kinds) {
            const AlertLine line = EmployeeAlertLine(r, kind);
            rows.push_back({{store::EmployeeFullName(r), line.Date, line.Text, ""}});
        }
    }
    if (rows.empty()) {
        job.Prompter().Tell("Nothing to print",
                            AlertPrintMode == PrintAllAlerts
                                ? "There were no employee alerts found."
                                : "There were no employee alerts which were active at "
                                  "this date.",
                            Icon::Information);
        return false;
    }
    return Print(job, true, rows, AlertPrintMode, date, stamp);
}

namespace {
constexpr const char* NotADate = "This is not a valid date.  Return and correct the date.";
} // namespace

common::ScreenMessage AlertPrintDateMessage() {
    return {"Error", NotADate, platform::Icon::Information};
}

// Spaces alone count as a missing date. A date that parses comes back in FormatDate's form, not as
// typed, and an empty result means that a message has already been shown, so the caller need not
// add one.
std::optional<std::string> AlertPrintDate(const std::string& text, platform::Prompter& prompter) {
    const std::string t = store::Trim(text);
    if (t.empty()) {
        prompter.Tell("Error", "You have failed to enter a date.", platform::Icon::Error);
        return std::nullopt;
    }
    if (auto d = common::ParseDate(t)) return common::FormatDate(*d);
    common::Tell(prompter, AlertPrintDateMessage());
    return std::nullopt;
}

} // namespace personnel
