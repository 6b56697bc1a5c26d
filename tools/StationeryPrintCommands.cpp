// The year-end stationery printouts to PDF through the same routines as their screens: the P60 on
// blank paper and on HMRC's single-sheet stationery, and a leaver's P45 sheets.
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "common/Rounding.h"
#include "platform/Prompter.h"
#include "printing/P45Laser.h"
#include "printing/P45P46Card.h"
#include "printing/P60.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

struct StationeryOptions {
    std::string Pdf;
    int Employee = 0;
    int Shading = -1;
    bool Test = false;
    int Sheet = -1; // the P45's sheet 1 or 2, 0 the alignment page
    // Position corrections in mm, negative up or left; unset keeps the practice's.
    std::optional<float> Vertical, Horizontal;
};

// A correction's size as typed in its box: 0 to 99.9 mm.
float Millimetres(const std::string& text) {
    std::size_t used = 0;
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !(value >= 0 && value < 100))
        throw std::runtime_error("a position correction must be 0..99.9 mm");
    return static_cast<float>(value);
}

StationeryOptions ParseOptions(const std::vector<std::string>& args, const char* usage, bool corrections,
                               bool shading, bool sheets = false) {
    StationeryOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto& a = args[i];
        const bool value = i + 1 < args.size();
        if (a == "--pdf" && value)
            o.Pdf = args[++i];
        else if (a == "--employee" && value)
            o.Employee = ToInt(args[++i], 1, 120, "the employee");
        else if (shading && a == "--shading" && value)
            o.Shading = ToInt(args[++i], 0, 1, "the shading");
        else if (sheets && a == "--sheet" && value)
            o.Sheet = args[++i] == "align" ? 0 : ToInt(args[i], 1, 2, "the sheet");
        else if (!sheets && corrections && a == "--test")
            o.Test = true;
        else if (corrections && (a == "--up" || a == "--down") && value)
            o.Vertical = (a == "--up" ? -1.0f : 1.0f) * Millimetres(args[++i]);
        else if (corrections && (a == "--left" || a == "--right") && value)
            o.Horizontal = (a == "--left" ? -1.0f : 1.0f) * Millimetres(args[++i]);
        else
            throw std::runtime_error(usage);
    }
    if (o.Pdf.empty() || (o.Test && o.Employee)) throw std::runtime_error(usage);
    if (sheets && (o.Sheet < 0 || !o.Employee)) throw std::runtime_error(usage);
    return o;
}

int Report(const char* document, const StationeryOptions& o, bool printed, int count,
           const platform::ScriptedPrompter& prompter) {
    nlohmann::json out = {{"document", document}, {"pdf", o.Pdf}, {"printed", printed}};
    if (o.Sheet >= 0)
        out["sheet"] = o.Sheet;
    else if (!o.Test)
        out["certificates"] = count;
    if (o.Employee) out["employee"] = o.Employee;
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& shown : prompter.History())
        messages.push_back({{"title", shown.Title}, {"text", shown.Text}});
    if (!messages.empty()) out["messages"] = messages;
    std::cout << out.dump(2) << "\n";
    return printed ? 0 : 3;
}

constexpr const char* SingleUsage =
    "print p60-single --pdf FILE [--employee N | --test] [--up|--down MM] [--left|--right MM]\n"
    "                 (single-sheet stationery; corrections for this print only)\n";
constexpr const char* BlankUsage = "print p60-blank --pdf FILE [--employee N] [--shading 0|1]\n";

int RunSingleSheet(const std::string& folder, const std::vector<std::string>& args) {
    const auto o = ParseOptions(args, SingleUsage, true, false);
    const store::DataSet data(folder);
    auto practice = store::ReadPracticeSettings(folder).Settings;
    // The corrections hold for this print only, as on the screen; the settings file is not written.
    if (o.Vertical) practice.FormVerticalOffset = *o.Vertical;
    if (o.Horizontal) practice.FormHorizontalOffset = *o.Horizontal;
    platform::ScriptedPrompter prompter;
    int count = 0;
    const bool printed = PrintSeriesToPdf(o.Pdf, prompter, [&](common::PrintJob& job) {
        job.PrintShading = 0;
        job.PrintInColour = 0;
        if (o.Test)
            return printing::PrintP60OnStationery(job,
                                                  static_cast<int>(printing::StationeryMode::AlignmentTest),
                                                  practice, store::EmployeeRecord{}, store::BlankTotals());
        count = printing::PrintP60Run(job, data, practice, true, 0, o.Employee);
        return count > 0;
    });
    return Report("p60-single", o, printed, count, prompter);
}

int RunBlankPaper(const std::string& folder, const std::vector<std::string>& args) {
    const auto o = ParseOptions(args, BlankUsage, false, true);
    const store::DataSet data(folder);
    const auto practice = store::ReadPracticeSettings(folder).Settings;
    // The screen's default is the practice's shading; a choice holds for this run only.
    const int shading = o.Shading >= 0 ? o.Shading : (practice.PrintShading == 1 ? 1 : 0);
    platform::ScriptedPrompter prompter;
    int count = 0;
    const bool printed = PrintSeriesToPdf(o.Pdf, prompter, [&](common::PrintJob& job) {
        job.PrintInColour = 0;
        count = printing::PrintP60Run(job, data, practice, false, shading, o.Employee);
        return count > 0;
    });
    return Report("p60-blank", o, printed, count, prompter);
}

constexpr const char* P45Usage =
    "print p45 --employee N --sheet 1|2|align --pdf FILE [--up|--down MM] [--left|--right MM]\n"
    "          (a leaver's P45 on laser stationery; corrections given are stored as the practice's)\n";

int RunP45(const std::string& folder, const std::vector<std::string>& args) {
    const auto o = ParseOptions(args, P45Usage, true, false, true);
    const store::DataSet data(folder);
    auto practice = store::ReadPracticeSettings(folder).Settings;
    const store::EmployeeRecord employee = data.ReadEmployeeRecord(o.Employee);
    platform::ScriptedPrompter prompter;
    // The print menu's checks: an employee on the payroll who has left.
    const auto decision = printing::CheckP45P46(printing::P45P46Option::PrintP45, &employee, practice);
    if (decision.Message) {
        prompter.Tell(decision.Message->Title, decision.Message->Text, decision.Message->Icon);
        return Report("p45", o, false, 0, prompter);
    }
    // The screen stores the corrections before every print.
    if (o.Vertical || o.Horizontal) {
        if (o.Vertical) practice.FormVerticalOffset = *o.Vertical;
        if (o.Horizontal) practice.FormHorizontalOffset = *o.Horizontal;
        store::WritePracticeSettings(folder, practice);
    }
    const printing::P45LastEntries last = printing::ReadP45LastEntries(data, o.Employee);
    const std::string today = printing::DateText(printing::Now());
    const bool printed = PrintSeriesToPdf(o.Pdf, prompter, [&](common::PrintJob& job) {
        return printing::PrintP45Page(job, static_cast<printing::P45Page>(o.Sheet), practice, employee, last,
                                      today);
    });
    return Report("p45", o, printed, printed ? 1 : 0, prompter);
}

const RegisteredCommand p45("print", "p45", &RunP45, P45Usage);
const RegisteredCommand single("print", "p60-single", &RunSingleSheet, SingleUsage);
const RegisteredCommand blank("print", "p60-blank", &RunBlankPaper, BlankUsage);

} // namespace

} // namespace tools
