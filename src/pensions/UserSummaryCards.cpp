/*
 * Joins the drive, folder and name held in the practice settings into one dump path, and carries
 * out the data-dump card's OK from its checks to the finished file. The choices are tested one
 * after another, and the first that fails shows a message and ends the run. Once they pass, the
 * file's place goes into the session's practice settings and is saved before any row is written,
 * so it is kept even when the dump is then cancelled. The folder is opened once, ahead of that
 * save, and the dump is written through the same handle.
 */
#include "pensions/UserSummaryCards.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "pensions/ReportPeriod.h"
#include "platform/AsciiText.h"
#include "platform/Prompter.h"
#include "store/OutputFile.h"
#include "store/Session.h"
#include "store/Tables.h"

namespace pensions {

namespace fs = std::filesystem;

namespace {

// The empty test must come first, since back() on an empty string is undefined.
bool EndsWithSeparator(const std::string& s) {
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

} // namespace

std::string DumpPathOf(const store::PracticeSettings& practice) {
    std::string folder = practice.DumpDrive + practice.DumpFolder;
    std::string name = practice.DumpFileName;
    // A name kept with the separator in front of it (as older settings hold it) joins the folder once.
    while (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        name.erase(name.begin());
    // With no folder the name is returned bare; adding a separator would turn a.txt into /a.txt, a
    // file in the root.
    if (folder.empty()) return name;
    if (!EndsWithSeparator(folder)) folder += "/";
    return folder + name;
}

std::string DumpPathOffered(const store::PracticeSettings& practice, const platform::Folder& data) {
    const fs::path path = DumpPathOf(practice);
    std::error_code ec;
    const fs::path folder = platform::AbsolutePath(path, ec).lexically_normal().parent_path();
    const fs::path offered = store::OutputFolderOffered(data, folder);
    // An unchanged folder gives the path back as stored, not in its normalised form; otherwise
    // only the file name is kept, so with the data folder /srv/data a stored /srv/data/a.txt is
    // offered as /srv/a.txt.
    return offered == folder ? path.string() : (offered / path.filename()).string();
}

DataDumpResult RunDataDumpCard(store::Session& session, const DataDumpChoice& c,
                               platform::Prompter& prompter) {
    using platform::Icon;
    DataDumpResult result;
    // Works on result by reference, so a refusal returns it with Written still false; the calls
    // all come before Written is set.
    auto refuse = [&](const std::string& title, const std::string& text, Icon icon, const char* focus = "") {
        prompter.Tell(title, text, icon);
        result.Focus = focus;
        return result;
    };
    if (c.BudgetEntry < 0 || c.BudgetEntry > 11)
        return refuse("Error", "You have failed to choose a budget. (or opted for all employees).",
                      Icon::Error);
    // Entry 0 stands for all budgets, which shifts the others by one: entry 3 is budget 2.
    const int budget = c.BudgetEntry == 0 ? AllBudgets : c.BudgetEntry - 1;
    const StatementPeriodChoice chosen{c.PeriodOption, c.PeriodEntry, c.ChosenMonths};
    switch (FindPeriodChoiceGap(chosen)) {
    case PeriodChoiceGap::NoOption:
        return refuse("Error", "You have failed to select the period - Quarterly or Monthly etc.",
                      Icon::Warning);
    case PeriodChoiceGap::NoEntry:
        return refuse("Error", "You have failed to select a period - a month, a quarter or a half-year.",
                      Icon::Warning, "ExcelPeriodCombo");
    case PeriodChoiceGap::NoMonths:
        return refuse("Error", NoMonthsChosenText("excel dump"), Icon::Warning, "ChooseMonths1");
    case PeriodChoiceGap::None:
        break;
    }
    const ReportPeriod period = StatementPeriodOf(chosen);
    const int layout = c.LayoutEntry + 1;
    // The sign test runs first, so entry -1 never asks for layout 0. The loaded layout is only
    // tested for presence, as the dump request carries just its number.
    if (c.LayoutEntry < 0 || !LoadUserSummaryLayout(session.Data, layout))
        return refuse("Selection Error",
                      "You have not selected a user-defined layout.  If there are no user-definable layouts "
                      "available then you have not created any.  You create user-defined layouts on the card "
                      "\"9 - Design User-definable Summaries\" of the Setup screen.",
                      Icon::Warning);
    const std::string text = store::Trim(c.FileText);
    if (text.empty())
        return refuse("Error", "You have failed to enter a file name.", Icon::Warning, "DumpBox");
    // The length test guards the subtraction: for a three-character name size() - 4 would wrap
    // round and substr would throw. Case is ignored, so pay.txt passes.
    if (text.size() < 4 || platform::AsciiUpper(text.substr(text.size() - 4)) != ".TXT")
        return refuse(
            "Error",
            "The file name must have a .TXT extension to be loaded by Excel (and other spreadsheets).",
            Icon::Warning, "DumpBox");
    // A name without a folder is taken in the data folder, the program's working folder.
    fs::path path(text);
    if (path.is_relative()) path = session.Data.Path() / path;
    path = platform::AbsolutePath(path).lexically_normal();
    std::string folder = path.parent_path().string();
    if (!EndsWithSeparator(folder)) folder += "/";
    // The file's folder is opened once: it is looked at, judged and written in through that descriptor.
    std::optional<platform::Folder> opened;
    std::string unopened; // why a folder that stands would not open, told where the write would have been
    try {
        opened.emplace(store::OpenFolderOfOutput(path));
    } catch (const platform::ChosenFolderError& e) {
        // These two faults are refused before the settings change; any other leaves opened empty
        // and is told after the settings are saved.
        if (e.Why == platform::ChosenFolderFault::Missing || e.Why == platform::ChosenFolderFault::NotAFolder)
            return refuse("Directory does not exist.",
                          "The directory " + folder +
                              " does not exist.  You must dump the file to an existing directory.",
                          Icon::Warning, "DumpBox");
        unopened = e.what();
    }

    // DumpPathOf puts the drive in front of the folder, so an old one left here would spoil the
    // absolute folder stored next.
    session.Practice.DumpDrive.clear(); // no drive letters here
    session.Practice.DumpFolder = folder;
    session.Practice.DumpFileName = path.filename().string();
    try {
        store::WritePracticeSettings(session.Data, session.Practice);
    } catch (const std::exception& e) {
        return refuse("Error", e.what(), Icon::Error);
    }

    UserSummaryRequest request;
    request.Layout = layout;
    request.Scope.Period = period;
    request.Scope.BudgetHead = budget;
    request.Scope.Tax = session.Tax;
    DumpOptions options;
    options.Delimiter = c.Tab ? '\t' : ',';
    // Totals only stands alone: no headings, names or formulas with it.
    options.TotalsOnly = c.TotalsOnly;
    options.Headings = c.Headings && !c.TotalsOnly;
    options.Names = c.Names && !c.TotalsOnly;
    options.TotalsRow = c.TotalsRow && !c.TotalsOnly;
    // Must stand before the dump, which dereferences opened.
    if (!opened) return refuse("Error", unopened, Icon::Error);
    const auto rows = WriteUserSummaryDump(session.Data, session.Practice, request, options, *opened,
                                           path.filename().string(), prompter);
    // No count means the operator chose Cancel: Written stays false and no further message is
    // shown.
    if (!rows) return result;
    result.Written = true;
    result.Path = path.string();
    result.Rows = *rows;
    prompter.Tell(
        "Success",
        "The data has been transferred to the file " + result.Path +
            "\n\nOpen Excel and load this file.\n\nFollow the instruction in the Excel wizard to place "
            "the data on an Excel worksheet.\n\nThe data can then be copied and pasted onto any other "
            "Excel worksheet",
        Icon::Warning);
    return result;
}

} // namespace pensions
