// The year-end stationery printouts to PDF through the same routines as their screens: the P60 on
// blank paper and on HMRC's single-sheet stationery, the P14/P60 on three-part laser stationery, and a
// leaver's P45 sheets.
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "platform/Prompter.h"
#include "printing/P14Laser.h"
#include "printing/P45Laser.h"
#include "printing/P45P46Card.h"
#include "printing/P60.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

// What the command line asked for. The defaults double as "not given": Employee 0 means that no
// single employee was chosen, and Shading and Sheet at -1 can't be mistaken for a typed 0, which
// is a valid value for both.
struct StationeryOptions {
    std::string Pdf;
    int Employee = 0;
    int Shading = -1;
    bool Test = false;
    int Sheet = -1; // the P45's sheet 1 or 2, 0 the alignment page
    printing::LaserSheetLayout Layout = printing::LaserSheetLayout::Portrait;
    // Position corrections in mm, negative up or left; unset keeps the practice's.
    std::optional<float> Vertical, Horizontal;
};

// A correction's size as typed in its box: 0 to 99.9 mm.
float Millimetres(const std::string& text) {
    const auto value = common::NumberOf(text);
    // Only the size is typed; the direction is in the option's name, so --up 2.5 ends as -2.5 in
    // Vertical and --down 2.5 as 2.5. A negative size is refused here, and the test is written as
    // a negated range so that a NaN would fail it too.
    if (!value || !(*value >= 0 && *value < 100))
        throw std::runtime_error("a position correction must be 0..99.9 mm");
    return static_cast<float>(*value);
}

// The options a command takes besides --pdf and --employee.
struct Accepts {
    bool Corrections = false;
    bool Shading = false;
    bool Sheets = false;
    bool Layout = false;
};

StationeryOptions ParseStationery(const std::vector<std::string>& args, const char* usage, Accepts accepts) {
    // The names are bound by position, so they must stay in the order of the fields of Accepts;
    // all four are bool, and the compiler would not notice a swap.
    const auto [corrections, shading, sheets, layout] = accepts;
    StationeryOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto& a = args[i];
        const bool value = i + 1 < args.size();
        // An option outside what the command accepts, or one missing its value at the end of the
        // line, matches no branch and falls to the usage error. A repeated option keeps its last
        // value.
        if (a == "--pdf" && value)
            o.Pdf = args[++i];
        else if (a == "--employee" && value)
            o.Employee = ToInt(args[++i], 1, 120, "the employee");
        else if (shading && a == "--shading" && value)
            o.Shading = ToInt(args[++i], 0, 1, "the shading");
        else if (sheets && a == "--sheet" && value)
            o.Sheet = args[++i] == "align" ? 0 : ToInt(args[i], 1, 2, "the sheet");
        else if (layout && a == "--layout" && value &&
                 (args[i + 1] == "portrait" || args[i + 1] == "landscape"))
            o.Layout = args[++i] == "landscape" ? printing::LaserSheetLayout::Landscape
                                                : printing::LaserSheetLayout::Portrait;
        else if (!sheets && corrections && a == "--test")
            o.Test = true;
        else if (corrections && (a == "--up" || a == "--down") && value)
            o.Vertical = (a == "--up" ? -1.0f : 1.0f) * Millimetres(args[++i]);
        else if (corrections && (a == "--left" || a == "--right") && value)
            o.Horizontal = (a == "--left" ? -1.0f : 1.0f) * Millimetres(args[++i]);
        else
            throw std::runtime_error(usage);
    }
    // The alignment page is printed without an employee's figures, so --test and --employee
    // exclude each other.
    if (o.Pdf.empty() || (o.Test && o.Employee)) throw std::runtime_error(usage);
    // The P45 has no default sheet and no run over all employees. Even --sheet align needs
    // --employee, because RunP45 checks that employee before it prints anything.
    if (sheets && (o.Sheet < 0 || !o.Employee)) throw std::runtime_error(usage);
    return o;
}

// Corrections given are stored as the practice's, as the stationery screens store theirs at every print.
void StoreCorrections(store::Session& session, store::PracticeSettings& practice,
                      const StationeryOptions& o) {
    // Each direction is stored on its own: with --up alone the practice's horizontal offset stays
    // as it was. Without a correction nothing is written. The record is changed in place, so the
    // print that follows uses the new offsets.
    if (!o.Vertical && !o.Horizontal) return;
    if (o.Vertical) practice.FormVerticalOffset = *o.Vertical;
    if (o.Horizontal) practice.FormHorizontalOffset = *o.Horizontal;
    store::WritePracticeSettings(session.Data, practice);
}

int ReportStationery(const char* document, const StationeryOptions& o, bool printed, int count,
           const platform::ScriptedPrompter& prompter) {
    nlohmann::json out = {{"document", document}, {"pdf", o.Pdf}};
    // A P45 run is the only one with a sheet and reports that; other runs report how many
    // certificates came out, except the alignment page, which has none to count.
    if (o.Sheet >= 0)
        out["sheet"] = o.Sheet;
    else if (!o.Test)
        out["certificates"] = count;
    if (o.Employee) out["employee"] = o.Employee;
    return ReportPrint(out, printed, prompter);
}

constexpr const char* SingleUsage =
    "print p60-single --pdf FILE [--employee N | --test] [--up|--down MM] [--left|--right MM]\n"
    "                 (single-sheet stationery; corrections given are stored as the practice's)\n";
constexpr const char* BlankUsage = "print p60-blank --pdf FILE [--employee N] [--shading 0|1]\n";

// A stationery run with corrections: the alignment page with --test, else the forms of every employee
// or of one.
using AlignmentPage = std::function<bool(common::PrintJob&, const store::PracticeSettings&)>;
using FormRun =
    std::function<int(common::PrintJob&, const store::DataSet&, const store::PracticeSettings&, int)>;

int RunCorrected(const char* document, store::Session& session, const StationeryOptions& o,
                 const AlignmentPage& alignment, const FormRun& forms) {
    const store::DataSet data = session.Data;
    auto practice = tools::ReadPractice(session);
    // Stored before the print starts, so the corrections remain the practice's even if no form
    // comes out.
    StoreCorrections(session, practice, o);
    platform::ScriptedPrompter prompter;
    int count = 0;
    const bool printed = PrintSeriesToPdf(session, o.Pdf, prompter, [&](common::PrintJob& job) {
        if (o.Test) return alignment(job, practice);
        count = forms(job, data, practice, o.Employee);
        // A run that finds no forms counts as not printed. The callback sets count and the report
        // reads it afterwards; it stays 0 for the alignment page, where ReportStationery leaves it
        // out.
        return count > 0;
    });
    return ReportStationery(document, o, printed, count, prompter);
}

int RunSingleSheet(store::Session& session, const std::vector<std::string>& args) {
    return RunCorrected(
        "p60-single", session, ParseStationery(args, SingleUsage, {.Corrections = true}),
        [](common::PrintJob& job, const store::PracticeSettings& practice) {
            // The alignment page takes the same arguments as a real certificate, so a default
            // employee record and blank totals fill the places.
            return printing::PrintP60OnStationery(job,
                                                  static_cast<int>(printing::StationeryMode::AlignmentTest),
                                                  practice, store::EmployeeRecord{}, store::BlankTotals());
        },
        [](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
           int employee) { return printing::PrintP60Run(job, data, practice, true, 0, employee); });
}

// Accepts no corrections and so stores nothing. Without --shading a stored PrintShading of 1 gives
// 1, and another stored value counts as 0.
int RunBlankPaper(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseStationery(args, BlankUsage, {.Shading = true});
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    // The screen's default is the practice's shading; a choice holds for this run only.
    const int shading = o.Shading >= 0 ? o.Shading : (practice.PrintShading == 1 ? 1 : 0);
    platform::ScriptedPrompter prompter;
    int count = 0;
    const bool printed = PrintSeriesToPdf(session, o.Pdf, prompter, [&](common::PrintJob& job) {
        job.PrintInColour = 0;
        count = printing::PrintP60Run(job, data, practice, false, shading, o.Employee);
        return count > 0;
    });
    return ReportStationery("p60-blank", o, printed, count, prompter);
}

constexpr const char* P45Usage =
    "print p45 --employee N --sheet 1|2|align --pdf FILE [--up|--down MM] [--left|--right MM]\n"
    "          (a leaver's P45 on laser stationery; corrections given are stored as the practice's)\n";

int RunP45(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseStationery(args, P45Usage, {.Corrections = true, .Sheets = true});
    const store::DataSet data = session.Data;
    auto practice = tools::ReadPractice(session);
    const store::EmployeeRecord employee = data.ReadEmployeeRecord(o.Employee);
    platform::ScriptedPrompter prompter;
    // The print menu's checks: an employee on the payroll who has left.
    const auto decision = printing::CheckP45P46(printing::P45P46Option::PrintP45, &employee, practice);
    // A refusal is told through the prompter and reported as not printed. Returning here also
    // keeps the corrections from being stored and the PDF from being started.
    if (decision.Message) {
        prompter.Tell(decision.Message->Title, decision.Message->Text, decision.Message->Icon);
        return ReportStationery("p45", o, false, 0, prompter);
    }
    StoreCorrections(session, practice, o);
    const printing::P45LastEntries last = printing::ReadP45LastEntries(data, o.Employee);
    const std::string today = printing::DateText(printing::Now());
    const bool printed = PrintSeriesToPdf(session, o.Pdf, prompter, [&](common::PrintJob& job) {
        // Sheet is 0, 1 or 2 by now, since ParseStationery refuses -1, and goes straight into
        // P45Page; the enum's numbers must keep matching the option's.
        return printing::PrintP45Page(job, static_cast<printing::P45Page>(o.Sheet), practice, employee, last,
                                      today);
    });
    return ReportStationery("p45", o, printed, printed ? 1 : 0, prompter);
}

constexpr const char* LaserUsage =
    "print p14-laser --pdf FILE [--layout portrait|landscape] [--employee N | --test]\n"
    "                [--up|--down MM] [--left|--right MM]\n"
    "                (three-part P14/P60 laser stationery; corrections given are stored as the practice's)\n";

int RunLaser(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseStationery(args, LaserUsage, {.Corrections = true, .Layout = true});
    // RunCorrected does not pass the layout on, so both callbacks capture o to reach it. They hold
    // it by reference, which is why the parsed options are kept in a local here, unlike in
    // RunSingleSheet.
    return RunCorrected(
        "p14-laser", session, o,
        [&o](common::PrintJob& job, const store::PracticeSettings& practice) {
            return printing::PrintLaserAlignmentPage(job, o.Layout, practice);
        },
        [&o](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
             int employee) {
            return printing::PrintLaserSummaryRun(job, data, practice, store::ReadTaxParameters(data),
                                                  o.Layout, employee);
        });
}

const RegisteredCommand p45("print", "p45", &RunP45, P45Usage);
const RegisteredCommand laser("print", "p14-laser", &RunLaser, LaserUsage);
const RegisteredCommand single("print", "p60-single", &RunSingleSheet, SingleUsage);
const RegisteredCommand blank("print", "p60-blank", &RunBlankPaper, BlankUsage);

} // namespace

} // namespace tools
