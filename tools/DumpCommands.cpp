// The user-defined summaries headless: the data dump of a layout to a file and its printed summary to a
// PDF, through the routines of the data-dump and reimbursement cards.
#include <iostream>
#include <nlohmann/json.hpp>

#include "PrintSupport.h"
#include "StatementPeriodArg.h"
#include "ToolCommands.h"
#include "pensions/UserSummaryCards.h"
#include "platform/FileSystem.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// The choices both commands take.
struct SummaryArgs {
    pensions::DataDumpChoice Choice;
    // 0 means no employee was named; the option takes 1 to 120, so 0 cannot be typed.
    int Employee = 0;
    bool Declaration = false;
    bool Colour = false;
    std::string Pdf;
};

// Reads the options of both commands. from is where they begin: 1 after "dump", 2 after "print
// user-summary". dump decides which options are known, so --headings is an unknown argument when
// printing and --pdf is one when dumping. An option that needs a value but stands last fails its
// own test and also ends as an unknown argument.
SummaryArgs ParseSummaryArgs(const std::vector<std::string>& args, std::size_t from, bool dump) {
    SummaryArgs a;
    auto& c = a.Choice;
    // The budget has a default, all of them, but the layout and period do not: the checks after
    // the loop find them missing by their being below zero.
    c.BudgetEntry = 0;
    for (std::size_t i = from; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        const std::string& arg = args[i];
        if (arg == "--layout" && more) {
            // Typed from 1 but kept from 0, as a list entry: --layout 3 is stored as 2.
            c.LayoutEntry = ToInt(args[++i], 1, 8, "the layout") - 1;
        } else if (arg == "--period" && more) {
            // A period can take more than one word, so the reader is given i itself and must leave
            // it on the last word it used, or the loop would meet the rest as unknown arguments.
            const auto p = ReadStatementPeriodArg(args, i);
            c.PeriodOption = p.Option;
            c.PeriodEntry = p.Number - 1;
            c.ChosenMonths = p.Months;
        } else if (arg == "--budget" && more) {
            const std::string b = args[++i];
            // Entry 0 is "all", which moves each budget up by one: budget 0 is entry 1 and budget
            // 10 is entry 11.
            c.BudgetEntry = b == "all" ? 0 : ToInt(b, 0, 10, "the budget") + 1;
        } else if (dump && arg == "--out" && more) {
            c.FileText = platform::AbsolutePath(args[++i]).string();
        } else if (dump && arg == "--headings") {
            c.Headings = true;
        } else if (dump && arg == "--names") {
            c.Names = true;
        } else if (dump && arg == "--totals") {
            c.TotalsRow = true;
        } else if (dump && arg == "--totals-only") {
            c.TotalsOnly = true;
        } else if (dump && arg == "--comma") {
            c.Tab = false;
        } else if (!dump && arg == "--pdf" && more) {
            a.Pdf = args[++i];
        } else if (!dump && arg == "--employee" && more) {
            a.Employee = ToInt(args[++i], 1, 120, "the employee");
        } else if (!dump && arg == "--declaration") {
            a.Declaration = true;
        } else if (!dump && arg == "--colour") {
            a.Colour = true;
        } else {
            throw std::runtime_error("unknown argument " + arg);
        }
    }
    if (c.LayoutEntry < 0) throw std::runtime_error("--layout K is needed");
    if (c.PeriodOption < 0) throw std::runtime_error("--period ... is needed");
    if (dump && c.FileText.empty()) throw std::runtime_error("--out FILE is needed");
    if (!dump && a.Pdf.empty()) throw std::runtime_error("--pdf FILE is needed");
    return a;
}

// Fills the session's tax parameters and practice settings, which the printing below reads
// straight from the session. Both commands call it after their arguments are parsed, so a mistyped
// line fails before these are read.
void ReadSettings(store::Session& session) {
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = tools::ReadPractice(session);
}

int RunDump(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseSummaryArgs(args, 1, true);
    ReadSettings(session);
    platform::ScriptedPrompter prompter;
    const auto result = pensions::RunDataDumpCard(session, a.Choice, prompter);
    nlohmann::json out = {{"written", result.Written},
                          {"file", result.Path},
                          {"rows", result.Rows},
                          {"messages", ShownMessages(prompter)}};
    std::cout << out.dump(2) << "\n";
    // A dump that was not written still prints its JSON, with the messages shown on the way, and
    // is told apart by exit code 3.
    return result.Written ? 0 : 3;
}

int RunPrintUserSummary(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseSummaryArgs(args, 2, false);
    ReadSettings(session);
    const auto& c = a.Choice;
    pensions::UserSummaryRequest request;
    // The layout goes back to counting from 1, undoing the step taken in parsing.
    request.Layout = c.LayoutEntry + 1;
    // For options up to 2 the entry is turned back into a number from 1, so entry 3 becomes 4. For
    // the others the number is fixed at 1 and the entry is left unread.
    request.Scope.Period = pensions::StatementPeriod(
        c.PeriodOption, c.PeriodOption <= 2 ? c.PeriodEntry + 1 : 1, c.ChosenMonths);
    // Undoes the shift made in parsing: --budget 5 was kept as 6 and becomes 5 again, while 0
    // becomes AllBudgets.
    request.Scope.BudgetHead = c.BudgetEntry == 0 ? pensions::AllBudgets : c.BudgetEntry - 1;
    request.Scope.Tax = session.Tax;
    request.OnlyEmployee = a.Employee;
    platform::ScriptedPrompter prompter;
    // Taken once outside the callback, so the document carries the same time however often the
    // callback runs.
    const auto stamp = Now();
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // Set before the document is drawn, since the drawing is done through this job.
        job.PrintShading = session.Practice.PrintShading;
        return pensions::PrintUserSummaryDocument(job, session.Data, session.Practice, request, a.Declaration,
                                                  a.Colour, stamp);
    });
    return ReportPrint({{"document", "user-summary"}, {"pdf", a.Pdf}}, printed, prompter);
}

const RegisteredCommand dump("", "dump", &RunDump,
                             "  dump --layout K --period month M|quarter Q|half H|year|months M1,M2,... "
                             "[--budget N|all] [--headings] [--names] [--totals] [--totals-only] [--comma] "
                             "--out FILE   the data dump of a user-defined summary\n");
const RegisteredCommand
    userSummary("print", "user-summary", &RunPrintUserSummary,
                "print user-summary --layout K --period month M|quarter Q|half H|year|months "
                "M1,M2,... [--budget N|all] [--employee N] [--declaration] [--colour] "
                "--pdf FILE\n");

} // namespace

} // namespace tools
