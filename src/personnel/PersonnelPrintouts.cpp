/*
 * Draws two kinds of printout from the personnel records: one employee's table for a section, and
 * all-staff lists with one row per employee showing the latest entry. Both take column edges,
 * titles and headings from fixed layouts, and every position is worked out from those edges. The
 * document functions check that there is something to print or prepare the printer, show progress,
 * and hand over to the drawing functions. Drawing depends on order: shading goes down before lines
 * and text, and the font set last stays in force for what follows. Blank cells are left empty.
 */
#include "personnel/PersonnelPrintouts.h"

#include <cmath>
#include <cstdio>

#include "common/Dates.h"
#include "common/NumberText.h"

namespace personnel {

using platform::PrintColour;

namespace {

// Hours are on the 24-hour clock. Both 0 and 12 leave no remainder by 12 and must show as 12, so
// 0:05 becomes "12:05 AM", 12:05 becomes "12:05 PM" and 13:05 becomes "1:05 PM".
std::string TimeText(const AlertPrintStamp& stamp) {
    char time[16];
    const int h12 = stamp.Hour % 12 == 0 ? 12 : stamp.Hour % 12;
    std::snprintf(time, sizeof time, "%d:%02d %s", h12, stamp.Minute, stamp.Hour < 12 ? "AM" : "PM");
    return time;
}

// ---- One employee's table ----

struct Heading {
    // A null Line2 marks a one-line heading, which the drawing code places midway down the heading
    // band instead of at its top.
    const char* Line1;
    const char* Line2 = nullptr;
};

// Column c, counted from 1, lies between Edges[c-1] and Edges[c], so Edges must hold one element
// more than Headings. The CPR table has 5 edges for 4 headings. Adding a column means changing
// both, and also the column numbers used in PrintEntry.
struct TableLayout {
    const char* Title;
    bool Landscape;
    std::vector<double> Edges;
    // The height given to one entry. It also limits how many lines a wrapped note can take: the
    // appraisals table has 12, where the others have 6.
    double RowHeight;
    // Extra space below the last entry, before the table's bottom line.
    double BodyMargin;
    std::vector<Heading> Headings;
};

// The layouts are function-local statics, so the returned reference stays valid after the call and
// TablePrinter can keep it.
const TableLayout& LayoutOf(Section s) {
    static const TableLayout cpr{
        "Summary of CPR training courses attended.",
        false,
        {10, 44, 94, 144, 178},
        6,
        4,
        {{"Date of", "CPR Course"}, {"Location"}, {"Trainer"}, {"Proposed date", "of Next Course"}}};
    static const TableLayout appraisals{
        "Summary of Employee Appraisals.",
        false,
        {10, 30, 70, 150, 180},
        12,
        4,
        {{"Date of", "Appraisal"}, {"Appraised by -"}, {"Notes"}, {"Proposed date of", "next Appraisal"}}};
    static const TableLayout training{"Summary of training courses attended.",
                                      false,
                                      {10, 30, 44, 82, 120, 158, 175, 192},
                                      6,
                                      4,
                                      {{"Date of", "Course"},
                                       {"Duration", "in Days"},
                                       {"Location"},
                                       {"Title/Subject"},
                                       {"Provider"},
                                       {"Cost of", "Course"},
                                       {"Cost", "Reimb'sed"}}};
    static const TableLayout payScales{"Summary of previous pay scales.",
                                       true,
                                       {10, 30, 72, 92, 112, 132, 152, 172, 192, 252},
                                       6,
                                       8,
                                       {{"Date of", "Change"},
                                        {"Salary Scale Used"},
                                        {"Scale", "Point"},
                                        {"Increment", "Number"},
                                        {"Rate per", "Hour"},
                                        {"Hours per", "Week"},
                                        {"Monthly", "Salary"},
                                        {"Annual", "Salary"},
                                        {"Comment"}}};
    switch (s) {
    case Section::CPR:
        return cpr;
    case Section::Appraisals:
        return appraisals;
    case Section::Training:
        return training;
    // Any section without a layout of its own ends up here with the pay scale table, so a caller
    // has to rule those sections out first, as PrintEmployeeTableDocument does with
    // HasTablePrintout.
    default:
        return payScales;
    }
}

// The words of a text in lines no wider than `width` mm in the current font; a word wider than a line
// is cut where it must be.
std::vector<std::string> WrapToWidth(common::PrintJob& job, const std::string& text, double width) {
    // Lines are filled greedily: a word joins the current line while the joined text still fits,
    // otherwise the line is closed and the word starts the next. Widths are measured in the
    // canvas's font, so the font used for printing must be set before the call. An empty or
    // all-space text gives no lines at all.
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        // Skipping the whole run of spaces means that several spaces between words come out as
        // one.
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end;
        // An empty word means that only trailing spaces were left, so the text is finished.
        if (word.empty()) break;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (job.Canvas().TextWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // Cuts the longest piece that fits off the front until the rest fits. Each piece has at
        // least one character, even if that character is wider than the column, so the loop always
        // ends. The remainder becomes the start of the next line and can still take further words.
        while (job.Canvas().TextWidth(word) > width && word.size() > 1) {
            std::size_t n = word.size() - 1;
            while (n > 1 && job.Canvas().TextWidth(word.substr(0, n)) > width)
                --n;
            lines.push_back(word.substr(0, n));
            word = word.substr(n);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Prints cells by column number, counted from 1. It keeps references to the job and the layout, so
// both must outlive it.
class TablePrinter {
  public:
    TablePrinter(common::PrintJob& job, const TableLayout& layout) : job_(job), l_(layout) {}

    // The text is centred between the column's two edges, and one that is blank after trimming
    // prints nothing.
    void Centre(int column, double y, const std::string& text) {
        const double left = Edge(column - 1);
        if (const std::string t = store::Trim(text); !t.empty())
            job_.PrintTextCentred(left, y, Edge(column) - left, t);
    }
    // Figures are placed from the column's right edge, with the gap passed on to the print job,
    // whereas Centre works from the left edge.
    void Amount(int column, double y, float amount, double gap) {
        job_.PrintAmountRightIfNonZero(Edge(column), y, amount, gap);
    }
    // Takes a double so that the figure is not narrowed to float on the way, as it would be
    // through Amount.
    void DoubleAmount(int column, double y, double amount, double gap) {
        job_.PrintDoubleAmountRightIfNonZero(Edge(column), y, amount, gap);
    }
    // A note too wide for its column is wrapped inside it, the lines centred in the row.
    void Note(int column, double rowTop, const std::string& text) {
        const double left = Edge(column - 1), width = Edge(column) - left;
        // Wrapping to 2 mm less than the column keeps about 1 mm clear on either side once a line
        // is centred.
        auto lines = WrapToWidth(job_, store::Trim(text), width - 2);
        // A note that fits on one line goes 4 below the row's top, level with the other cells that
        // PrintEntry prints.
        if (lines.size() <= 1) {
            Centre(column, rowTop + 4, text);
            return;
        }
        // Four lines at a spacing of 2.9 take 11.6, which fits the appraisals row of 12; a fifth
        // would bring it to 14.5.
        constexpr std::size_t MaxLines = 4;
        constexpr double Spacing = 2.9;
        // Lines from the fifth on are joined to the fourth rather than dropped, so the whole note
        // is still passed to the printer while the block stays at four lines.
        if (lines.size() > MaxLines) {
            for (std::size_t k = MaxLines; k < lines.size(); ++k)
                lines[MaxLines - 1] += " " + lines[k];
            lines.resize(MaxLines);
        }
        // Centres the block in the row by sharing out the height left over. With a row of 12, two
        // lines take 5.8 and start 3.1 below the top; four lines start 0.2 below it.
        const double top = rowTop + (l_.RowHeight - Spacing * static_cast<double>(lines.size())) / 2;
        for (std::size_t k = 0; k < lines.size(); ++k)
            job_.PrintTextCentred(left, top + Spacing * static_cast<double>(k), width, lines[k]);
    }
    // Edge 0 is the table's left side, so Edge(column) is a column's right edge and Edge(column -
    // 1) its left one. The index is not checked.
    double Edge(int k) const { return l_.Edges[static_cast<std::size_t>(k)]; }

  private:
    common::PrintJob& job_;
    const TableLayout& l_;
};

// Prints one entry's cells across its row. The column numbers must follow the order of the
// headings in LayoutOf. The slot counts from 1 while the record's arrays count from 0.
void PrintEntry(TablePrinter& t, Section s, const store::EmployeeRecord& r, int slot, double rowTop) {
    const auto i = static_cast<std::size_t>(slot - 1);
    const double y = rowTop + 4;
    switch (s) {
    case Section::CPR: {
        const auto& c = r.CPRCourses[i];
        t.Centre(1, y, c.Date.Trimmed());
        t.Centre(2, y, c.Location.Trimmed());
        t.Centre(3, y, c.Trainer.Trimmed());
        t.Centre(4, y, c.NextCourseDate.Trimmed());
        break;
    }
    // Notes get the row's top instead of the text height y, because a wrapped note works out its
    // own starting height.
    case Section::Appraisals: {
        const auto& a = r.Appraisals[i];
        t.Centre(1, y, a.Date.Trimmed());
        t.Centre(2, y, a.AppraisedBy.Trimmed());
        t.Note(3, rowTop, a.Notes.Trimmed());
        t.Centre(4, y, a.NextAppraisalDate.Trimmed());
        break;
    }
    case Section::Training: {
        const auto& c = r.TrainingCourses[i];
        t.Centre(1, y, c.Date.Trimmed());
        t.Centre(2, y, common::NumberText(c.DurationDays));
        t.Centre(3, y, c.Location.Trimmed());
        t.Centre(4, y, c.Title.Trimmed());
        t.Centre(5, y, c.Provider.Trimmed());
        t.Amount(6, y, c.Cost, 3);
        t.Amount(7, y, c.Reimbursed, 3);
        break;
    }
    // Column 9, the comment, is not printed here: PrintEmployeeTable adds it afterwards, starting
    // at a fixed left position instead of centred.
    default: {
        const auto& p = r.PayHistory[i];
        t.Centre(1, y, p.DateChanged.Trimmed());
        t.Centre(2, y, p.SalaryScale.Trimmed());
        t.Centre(3, y, p.ScalePoint.Trimmed());
        // The cast lets the increment number go through the same right-aligned float printing as
        // the pay figures beside it.
        t.Amount(4, y, static_cast<float>(p.IncrementNumber), 4);
        t.Amount(5, y, p.RatePerHour, 4);
        t.Amount(6, y, p.HoursPerWeek, 4);
        t.Amount(7, y, p.MonthlySalary, 4);
        t.DoubleAmount(8, y, p.AnnualSalary, 4);
        break;
    }
    }
}

// The heading band is 10 high from y1. Two-line headings start at 1 and 5.5 below its top, single
// ones at 3.5, which puts them about level with the middle. Reading Edges[c + 1] relies on there
// being one more edge than headings.
void PrintTableHeadings(common::PrintJob& job, const TableLayout& l, double y1) {
    for (std::size_t c = 0; c < l.Headings.size(); ++c) {
        const double left = l.Edges[c], width = l.Edges[c + 1] - left;
        const Heading& h = l.Headings[c];
        if (h.Line2) {
            job.PrintTextCentred(left, y1 + 1, width, h.Line1);
            job.PrintTextCentred(left, y1 + 5.5, width, h.Line2);
        } else {
            job.PrintTextCentred(left, y1 + 3.5, width, h.Line1);
        }
    }
}

// ---- All-staff lists ----

struct ListLayout {
    // The all-staff counterpart of TableLayout. Column 1 is the employee's name, and the cells
    // from ListCells fill column 2 onwards, so their order must match Edges and Headings.
    const char* Title;
    // Width of the shaded title box, measured from the first edge, so the appraisals box runs from
    // 15 to 108.
    double TitleWidth;
    std::vector<double> Edges;
    // The right-hand end of the "Printed on" text, set separately from the last column edge; in
    // the CPR list it is 190 against 185.
    double StampEnd;
    // Rows are 5 apart from 53 and the frame ends at 260. Row 40 is printed at 248 and row 41 at
    // 253, while a 42nd would fall at 258, almost on the bottom line.
    int RowsPerPage;
    // Printed across the row in place of cells when an employee without entries is included.
    const char* NoEntries;
    std::vector<Heading> Headings; // columns 1..n; empty for the hepatitis list's own headings
};

const ListLayout& ListLayoutOf(StaffList list) {
    static const ListLayout appraisals{"Latest Employee Appraisals",
                                       93,
                                       {15, 60, 85, 160, 185},
                                       185,
                                       40,
                                       "This employee has had no appraisal details entered.",
                                       {{"Employee"},
                                        {"Date of last", "appraisal"},
                                        {"Appraised by"},
                                        {"Proposed date of", "next appraisal"}}};
    static const ListLayout cpr{"Latest Employee CPR Courses",
                                98,
                                {5, 35, 55, 110, 165, 185},
                                190,
                                41,
                                "This employee has no CPR training courses entered.",
                                {{"Employee"},
                                 {"Date of", "last course"},
                                 {"Location"},
                                 {"Trainer"},
                                 {"Proposed date", "of next course"}}};
    static const ListLayout training{"Latest Employee Training Courses",
                                     114,
                                     {5, 40, 57, 70, 108, 142, 176, 196},
                                     196,
                                     41,
                                     "This employee has no training courses entered.",
                                     {{"Employee"},
                                      {"Date of", "last course"},
                                      {"Duration", "in days"},
                                      {"Location"},
                                      {"Provider"},
                                      {"Title"},
                                      {"Cost"}}};
    static const ListLayout hepatitis{"Employee Hepatitis Status",
                                      90,
                                      {5, 40, 72, 93, 114, 163, 193},
                                      193,
                                      40,
                                      "This employee has had no Hepatitis details entered.",
                                      {}};
    switch (list) {
    case StaffList::Appraisals:
        return appraisals;
    case StaffList::CPR:
        return cpr;
    case StaffList::Training:
        return training;
    default:
        return hepatitis;
    }
}

bool AnyInUse(const store::EmployeeRecord& r, Section s) {
    return EntriesInUse(r, s) > 0;
}

// Decides whether an employee gets cells, or else the no-entries text or no row at all. CPR
// entries count only while monitoring is on, so courses still held for an unmonitored employee are
// ignored. For hepatitis the monitoring flag alone decides, so a monitored employee without dates
// gets a row with empty cells.
bool HasListEntries(const store::EmployeeRecord& r, StaffList list) {
    switch (list) {
    case StaffList::Appraisals:
        return AnyInUse(r, Section::Appraisals);
    case StaffList::CPR:
        return r.CPRMonitored == 1 && AnyInUse(r, Section::CPR);
    case StaffList::Training:
        return AnyInUse(r, Section::Training);
    default:
        return r.HepatitisMonitored == 1;
    }
}

// The latest valid date of a series, the later one in the series' order on equal dates; -1 when none.
template <class DateOf> int LatestOf(int count, DateOf dateOf) {
    // Testing best < 0 accepts the first valid date whatever its serial number, so the starting
    // value of bestSerial has no effect. The >= lets a later equal date win: for serials 100, 120,
    // none, 120 the result is index 3.
    int best = -1, bestSerial = 0;
    for (int k = 0; k < count; ++k) {
        const auto serial = common::SerialOf(store::Trim(dateOf(k)));
        if (serial && (best < 0 || *serial >= bestSerial)) {
            best = k;
            bestSerial = *serial;
        }
    }
    return best;
}

// The texts of columns 2..n of an employee with entries.
std::vector<std::string> ListCells(const store::EmployeeRecord& r, StaffList list) {
    // Hepatitis details are fixed fields of the record, not slots of a section, so they are
    // handled before a section is chosen. The five cells are the latest immunisation or booster,
    // its date, the latest check's date, its result and the reminder date.
    if (list == StaffList::Hepatitis) {
        static const char* names[8] = {"First immunisation",  "Second immunisation", "Third immunisation",
                                       "Fourth immunisation", "First booster",       "Second booster",
                                       "Third booster",       "Fourth booster"};
        std::vector<std::string> cells(5);
        // Treats the four immunisations and four boosters as one series in the order of the names
        // above. Index 5 is HepatitisBoosterDates[1], the "Second booster". On equal dates a
        // booster therefore wins over an immunisation.
        const auto dateOf = [&](int k) {
            return k < 4 ? r.HepatitisImmunisationDates[static_cast<std::size_t>(k)].Trimmed()
                         : r.HepatitisBoosterDates[static_cast<std::size_t>(k - 4)].Trimmed();
        };
        if (const int k = LatestOf(8, dateOf); k >= 0) {
            cells[0] = names[k];
            cells[1] = dateOf(k);
        }
        const int c =
            LatestOf(3, [&](int k) { return r.HepatitisChecks[static_cast<std::size_t>(k)].Date.Trimmed(); });
        if (c >= 0) {
            cells[2] = r.HepatitisChecks[static_cast<std::size_t>(c)].Date.Trimmed();
            cells[3] = r.HepatitisChecks[static_cast<std::size_t>(c)].Result.Trimmed();
        }
        cells[4] = r.HepatitisReminderDate.Trimmed();
        return cells;
    }
    // Hepatitis has already returned, so the last branch can only be training.
    const Section s = list == StaffList::Appraisals ? Section::Appraisals
                      : list == StaffList::CPR      ? Section::CPR
                                                    : Section::Training;
    const int slot = LatestDatedEntry(r, s);
    // Entries can be in use without one valid date among them. No cells are returned then, and the
    // row shows just the employee's name.
    if (slot == 0) return {};
    const auto i = static_cast<std::size_t>(slot - 1);
    switch (list) {
    case StaffList::Appraisals: {
        const auto& a = r.Appraisals[i];
        return {a.Date.Trimmed(), a.AppraisedBy.Trimmed(), a.NextAppraisalDate.Trimmed()};
    }
    case StaffList::CPR: {
        const auto& c = r.CPRCourses[i];
        return {c.Date.Trimmed(), c.Location.Trimmed(), c.Trainer.Trimmed(), c.NextCourseDate.Trimmed()};
    }
    // Provider comes before title here, the reverse of the single employee's table, to match this
    // list's headings. The duration is rounded to whole days with halves going away from zero, so
    // 2.5 prints as 3.
    default: {
        const auto& c = r.TrainingCourses[i];
        return {
            c.Date.Trimmed(),     common::FormatWholeText(std::lround(static_cast<double>(c.DurationDays))),
            c.Location.Trimmed(), c.Provider.Trimmed(),
            c.Title.Trimmed(),    common::FormatAmountText(c.Cost)};
    }
    }
}

// The upper headings span several columns: 40 to 93 over the immunisation's name and date, 93 to
// 163 over the check's date and result. These positions repeat the hepatitis edges in ListLayoutOf
// as plain numbers, so both must be changed together.
void HepatitisHeadings(common::PrintJob& job) {
    job.PrintTextCentred(40, 37.5, 53, "Last immunisation or booster");
    job.PrintTextCentred(93, 37.5, 70, "Last status check");
    job.PrintTextCentred(5, 41, 35, "Employee");
    job.PrintTextCentred(40, 45, 32, "Immunisation/booster");
    job.PrintTextCentred(72, 45, 21, "Date");
    job.PrintTextCentred(93, 45, 21, "Date");
    job.PrintTextCentred(114, 45, 49, "Result");
    job.PrintTextCentred(163, 37, 30, "Reminder date");
    job.PrintTextCentred(163, 41, 30, "for next status");
    job.PrintTextCentred(163, 45, 30, "check / booster.");
}

// Draws everything on a list page except the rows, so it must run again after each NewPage. The
// frame always reaches down to 260, however few rows follow.
void ListPageHeader(common::PrintJob& job, StaffList list, const AlertPrintStamp& stamp) {
    const ListLayout& l = ListLayoutOf(list);
    const double x1 = l.Edges.front(), xn = l.Edges.back();
    const double titleRight = x1 + l.TitleWidth;
    job.SetPortrait();
    // Shading comes first so that the lines and text are drawn on top of it. Without colour the
    // body stays unshaded and the title box takes the form's colour from the stamp.
    if (job.PrintInColour == 1) {
        job.ShadeBox(x1, 35, xn, 50, PrintColour{218, 218, 255});
        job.ShadeBox(x1, 50, xn, 260, PrintColour{245, 245, 255});
        job.ShadeBox(x1, 5, titleRight, 17, PrintColour{192, 192, 255});
    } else {
        job.ShadeBox(x1, 35, xn, 50, PrintColour{224, 224, 224});
        job.ShadeBox(x1, 5, titleRight, 17, stamp.FormBackColour);
    }
    job.DrawHorizontalLine(x1, titleRight, 5);
    job.DrawHorizontalLine(x1, titleRight, 17);
    job.DrawVerticalLine(x1, 5, 17);
    job.DrawVerticalLine(titleRight, 5, 17);
    UseFont(job, 18, true);
    job.PrintTextCentred(x1, 7.5, l.TitleWidth, l.Title);
    UseFont(job, list == StaffList::Hepatitis ? 10 : 8);
    job.PrintTextRightAligned(l.StampEnd, 8.5, "Printed on " + LongStampText(stamp));

    job.Canvas().SetLineWidth(1);
    for (double y : {35.0, 50.0, 260.0})
        job.DrawHorizontalLine(x1, xn, y);
    if (list == StaffList::Hepatitis) {
        for (double x : {5.0, 40.0, 93.0, 163.0, 193.0})
            job.DrawVerticalLine(x, 35, 260);
        // The dividers at 72 and 114 start at 42.5, under the horizontal lines drawn below, so
        // that they do not cut through the headings that span two columns.
        for (double x : {72.0, 114.0})
            job.DrawVerticalLine(x, 42.5, 260);
        job.DrawHorizontalLine(40, 93, 42.5);
        job.DrawHorizontalLine(93, 163, 42.5);
    } else {
        for (double x : l.Edges)
            job.DrawVerticalLine(x, 35, 260);
    }
    // The outer frame is drawn a second time with a heavier line, then the width is put back so
    // that later lines are thin again.
    job.Canvas().SetLineWidth(5);
    job.DrawHorizontalLine(x1, xn, 35);
    job.DrawHorizontalLine(x1, xn, 260);
    job.DrawVerticalLine(x1, 35, 260);
    job.DrawVerticalLine(xn, 35, 260);
    job.Canvas().SetLineWidth(1);

    UseFont(job, 8);
    if (list == StaffList::Hepatitis) {
        HepatitisHeadings(job);
    } else {
        for (std::size_t c = 0; c < l.Headings.size(); ++c) {
            const double left = l.Edges[c], width = l.Edges[c + 1] - left;
            const Heading& h = l.Headings[c];
            if (h.Line2) {
                job.PrintTextCentred(left, 39, width, h.Line1);
                job.PrintTextCentred(left, 43, width, h.Line2);
            } else {
                job.PrintTextCentred(left, 41, width, h.Line1);
            }
        }
    }
    // Leaves the font for the rows in force. PrintStaffList sets none itself and relies on this.
    UseFont(job, 7);
}

// Prints the rows in employee number order. IncludeAllEmployees is -1 to show employees without
// entries too; any other value leaves them out. The header is drawn before any record is read, so
// a list without rows still gives a page with headings. Setting up the printer and ending the
// document are left to the caller.
void PrintStaffList(common::PrintJob& job, const store::DataSet& data, StaffList list,
                    int IncludeAllEmployees, const AlertPrintStamp& stamp) {
    const ListLayout& l = ListLayoutOf(list);
    ListPageHeader(job, list, stamp);
    int rowsOnPage = 0;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(r.InUse)) continue;
        const bool entries = HasListEntries(r, list);
        if (!entries && IncludeAllEmployees != -1) continue;
        // Testing just before a row is printed means that a last page which is exactly full is not
        // followed by an empty one.
        if (rowsOnPage == l.RowsPerPage) {
            job.Canvas().NewPage();
            ListPageHeader(job, list, stamp);
            rowsOnPage = 0;
        }
        ++rowsOnPage;
        // The count has already been raised for this row, so the first row is at 53, the second at
        // 58 and the fortieth at 248.
        const double y = 53 + 5.0 * (rowsOnPage - 1);
        job.PrintTextCentred(l.Edges[0], y, l.Edges[1] - l.Edges[0], store::EmployeeFullName(r));
        if (!entries) {
            job.PrintTextAt(l.Edges[1] + 7, y, l.NoEntries);
            continue;
        }
        const auto cells = ListCells(r, list);
        // A column whose source is blank stays empty.
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Cell 0 belongs to column 2, between Edges[1] and Edges[2]. The layout therefore
            // needs two more edges than there are cells: training has 6 cells and 8 edges.
            const double left = l.Edges[c + 1];
            if (const std::string t = store::Trim(cells[c]); !t.empty())
                job.PrintTextCentred(left, y, l.Edges[c + 2] - left, t);
        }
    }
}

} // namespace

std::string StampText(const AlertPrintStamp& stamp) {
    return common::FormatDate(stamp.Today) + " (" + TimeText(stamp) + ")";
}

std::string LongStampText(const AlertPrintStamp& stamp) {
    return LongDateText(stamp.Today, true) + " (" + TimeText(stamp) + ")";
}

// Fixes the employee number in advance, so that the table printer need only pass the record and
// position. An empty photo printer gives an empty result, because PrintEmployeeTable tests for
// that before calling; a wrapper around nothing would pass the test. The printer is captured by
// copy, so the result does not depend on the argument's lifetime.
RecordPhoto PhotoOf(const PhotoPrinter& photo, int employee) {
    if (!photo) return {};
    return [photo, employee](common::PrintJob& job, const store::EmployeeRecord& record, double x, double y) {
        photo(job, employee, record, x, y);
    };
}

// Must agree with LayoutOf and PrintEntry, which treat any section they do not name as pay
// history.
bool HasTablePrintout(Section section) {
    return section == Section::CPR || section == Section::Appraisals || section == Section::Training ||
           section == Section::PayHistory;
}

// Goes through all slots and does not stop at the first free one, as PrintEmployeeTable does when
// it collects its rows. Each slot in use adds 1.
int EntriesInUse(const store::EmployeeRecord& record, Section section) {
    int n = 0;
    for (int slot = 1; slot <= SlotCount(section); ++slot)
        n += SlotInUse(record, section, slot);
    return n;
}

// With CPR monitoring off the count is 0 even if courses are still held, which leads to the
// "Nothing to print." message.
int EntriesToPrint(const store::EmployeeRecord& record, Section section) {
    if (section == Section::CPR && record.CPRMonitored != 1) return 0;
    return EntriesInUse(record, section);
}

std::string NothingToPrintText(Section section) {
    switch (section) {
    case Section::PayHistory:
        return "No previous pay scales have been entered for this employee.";
    case Section::Appraisals:
        return "No record of appraisals has been entered for this employee.";
    // Training and CPR share this wording.
    default:
        return "No training courses have been entered for this employee.";
    }
}

// Prints the table as a complete document, from printer setup to EndDocument. EntryCount is an
// upper limit, so a smaller count prints the first entries in slot order and a larger one adds no
// blank rows. False means that the printer setup failed, in which case nothing has been drawn.
bool PrintEmployeeTable(common::PrintJob& job, Section section, const store::EmployeeRecord& record,
                        int EntryCount, const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    const TableLayout& l = LayoutOf(section);
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    l.Landscape ? job.SetLandscape() : job.SetPortrait();
    if (photo) photo(job, record, 155, 10);
    UseFont(job, 18, true);
    job.PrintTextAt(10, 5, store::EmployeeFullName(record));
    UseFont(job, 12, true);
    job.PrintTextAt(10, 18, l.Title);
    UseFont(job, 10);
    job.PrintTextAt(10, 28, "Printed on   " + StampText(stamp));
    UseFont(job, 8);

    // The entries in use, in slot order, at most EntryCount of them.
    std::vector<int> slots;
    for (int slot = 1; slot <= SlotCount(section) && static_cast<int>(slots.size()) < EntryCount; ++slot)
        if (SlotInUse(record, section, slot)) slots.push_back(slot);

    const double x1 = l.Edges.front(), xn = l.Edges.back();
    const double y1 = 43, y2 = 53;
    // The bottom line follows the number of entries: three CPR courses give 53 + 18 + 4 = 75, two
    // appraisals 53 + 24 + 4 = 81.
    const double y3 = y2 + static_cast<double>(slots.size()) * l.RowHeight + l.BodyMargin;
    if (job.PrintInColour == 1) {
        job.ShadeBox(x1, y1, xn, y2, PrintColour{218, 218, 255});
        job.ShadeBox(x1, y2, xn, y3, PrintColour{245, 245, 255});
    } else {
        job.ShadeBox(x1, y1, xn, y2, PrintColour{224, 224, 224});
    }
    for (double y : {y1, y2, y3})
        job.DrawHorizontalLine(x1, xn, y);
    for (double x : l.Edges)
        job.DrawVerticalLine(x, y1, y3);
    PrintTableHeadings(job, l, y1);

    TablePrinter table(job, l);
    for (std::size_t k = 0; k < slots.size(); ++k)
        PrintEntry(table, section, record, slots[k], y2 + l.RowHeight * static_cast<double>(k));
    // The comment column starts at 192, so 195 leaves a gap of 3 at its left. The height repeats
    // the rowTop + 4 of PrintEntry to keep the comment level with its entry.
    if (section == Section::PayHistory)
        for (std::size_t k = 0; k < slots.size(); ++k)
            if (const auto& comment = record.PayHistory[static_cast<std::size_t>(slots[k] - 1)].Comment;
                !comment.IsBlank())
                job.PrintTextAt(195, y2 + 4 + l.RowHeight * static_cast<double>(k), comment.Trimmed());

    job.Canvas().EndDocument();
    // Puts the job back to portrait after the landscape pay scales, so that the next printout does
    // not inherit the orientation.
    job.SetPortrait();
    return true;
}

bool PrintCPRCourses(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                     const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    return PrintEmployeeTable(job, Section::CPR, record, EntryCount, stamp, photo);
}
bool PrintAppraisals(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                     const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    return PrintEmployeeTable(job, Section::Appraisals, record, EntryCount, stamp, photo);
}
bool PrintTrainingCourses(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                          const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    return PrintEmployeeTable(job, Section::Training, record, EntryCount, stamp, photo);
}
bool PrintPayScaleHistory(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                          const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    return PrintEmployeeTable(job, Section::PayHistory, record, EntryCount, stamp, photo);
}

// The checks come before the progress window is shown, so a refusal leaves no window behind. The
// window is closed whether or not the table was printed. The count passed on covers all entries in
// use, so none is held back by the limit.
bool PrintEmployeeTableDocument(common::PrintJob& job, Section section, const store::EmployeeRecord& record,
                                bool inColour, const AlertPrintStamp& stamp, const RecordPhoto& photo) {
    if (!HasTablePrintout(section)) return false;
    const int count = EntriesToPrint(record, section);
    if (count == 0) {
        job.Prompter().Tell("Nothing to print.", NothingToPrintText(section), platform::Icon::Warning);
        return false;
    }
    job.PrintInColour = inColour ? 1 : 0;
    job.ShowPrintProgress("Printing employee details", "employee details");
    const bool printed = PrintEmployeeTable(job, section, record, count, stamp, photo);
    job.CloseProgressWindow();
    return printed;
}

// An unknown key returns false and leaves list as it was.
bool StaffListByKey(const std::string& key, StaffList& list) {
    if (key == "hepatitis")
        list = StaffList::Hepatitis;
    else if (key == "appraisal")
        list = StaffList::Appraisals;
    else if (key == "training")
        list = StaffList::Training;
    else if (key == "cpr")
        list = StaffList::CPR;
    else
        return false;
    return true;
}

// Returns a slot counted from 1, or 0 when no slot in use has a valid date, since LatestOf then
// gives -1. A free slot hands over an empty text without being read. The entry's first box is
// taken as its date, so the date must stay the first field of each section used here.
int LatestDatedEntry(const store::EmployeeRecord& record, Section section) {
    const int k = LatestOf(SlotCount(section), [&](int k) -> std::string {
        if (!SlotInUse(record, section, k + 1)) return {};
        return ReadEntry(record, section, k + 1).at(0);
    });
    return k + 1;
}

// This and the three functions after it just draw the list. Unlike the single-employee functions
// above, they neither set up the printer nor end the document, so the caller has to do both.
void PrintLatestAppraisals(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                           const AlertPrintStamp& stamp) {
    PrintStaffList(job, data, StaffList::Appraisals, IncludeAllEmployees, stamp);
}
void PrintLatestCPRCourses(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                           const AlertPrintStamp& stamp) {
    PrintStaffList(job, data, StaffList::CPR, IncludeAllEmployees, stamp);
}
void PrintLatestTrainingCourses(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                                const AlertPrintStamp& stamp) {
    PrintStaffList(job, data, StaffList::Training, IncludeAllEmployees, stamp);
}
void PrintHepatitisStatus(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                          const AlertPrintStamp& stamp) {
    PrintStaffList(job, data, StaffList::Hepatitis, IncludeAllEmployees, stamp);
}

// Wraps the drawing done by body in the steps of a whole document. The printer is set up before
// the progress window appears, so a failed setup returns with no window opened. Cancelling is
// looked at once, after body has returned, and gives false.
bool PrintListDocument(common::PrintJob& job, bool inColour, bool landscape, const std::string& caption,
                       const std::string& text, const std::function<void()>& body) {
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    landscape ? job.SetLandscape() : job.SetPortrait();
    job.ShowPrintProgress(caption, text);
    body();
    if (job.PrintCancelled == -1) return false;
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    job.SetPortrait();
    return true;
}

bool PrintStaffListDocument(common::PrintJob& job, const store::DataSet& data, StaffList list,
                            bool allEmployees, bool inColour, const AlertPrintStamp& stamp) {
    // Rows are picked by the numeric value of the StaffList enum, so their order must follow it:
    // hepatitis, appraisals, training, CPR.
    static const char* captions[4][2] = {{"Printing hepatitis details", "hepatitis details"},
                                         {"Printing appraisal details", "appraisal details"},
                                         {"Printing training details", "training details"},
                                         {"Printing CPR training details", "CPR details"}};
    const auto* c = captions[static_cast<int>(list)];
    // Capturing by reference is sound here because PrintListDocument calls the body before it
    // returns. The flag becomes -1 or 0, as PrintStaffList compares it with -1.
    return PrintListDocument(job, inColour, false, c[0], c[1],
                             [&] { PrintStaffList(job, data, list, allEmployees ? -1 : 0, stamp); });
}

} // namespace personnel
