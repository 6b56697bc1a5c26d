// The group cost summary and the two budget analyses, headless, through the routines the cards call.
#include <iostream>
#include <nlohmann/json.hpp>

#include "PrintSupport.h"
#include "StatementPeriodArg.h"
#include "ToolCommands.h"
#include "pensions/BudgetAnalysis.h"
#include "pensions/EmployeeBudgetCosts.h"
#include "pensions/GroupCostSummary.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// What the three budget printouts take from the command line. The defaults stand for options not
// given, and each printout checks for itself those it cannot do without.
struct BudgetArgs {
    std::string Pdf;
    // Period holds a usable value from the start, so this flag is the only way to tell a period
    // that was asked for from the default.
    bool HasPeriod = false;
    pensions::ReportPeriod Period = pensions::StatementPeriod(3, 1);
    // One budget head from 0 to 10, which counts only while All is false.
    int Budget = 1;
    bool All = false;
    bool AsIf = false;
    bool Colour = false;
    // 0 means no heading was given; the parser accepts only 1 to 7.
    int Group = 0;
};

// "--period month M|quarter Q|half H|year|months M,M,...", "--budget N|all", "--as-if", "--group G",
// "--colour", "--pdf FILE".
BudgetArgs ParseBudgetArgs(const std::vector<std::string>& args) {
    BudgetArgs a;
    // Starts after "print" and the document's name, which sit in args[0] and args[1].
    for (size_t i = 2; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--pdf" && more) {
            a.Pdf = args[++i];
        } else if (args[i] == "--period" && more) {
            // There is no ++i here, unlike the other options: the reader gets the index and has to
            // leave it on the period's last word, since a leftover word such as "quarter" would be
            // refused as unknown on the next turn.
            const auto p = ReadStatementPeriodArg(args, i);
            a.HasPeriod = true;
            a.Period = pensions::StatementPeriod(p.Option, p.Number, p.Months);
        } else if (args[i] == "--budget" && more) {
            const std::string b = args[++i];
            // "all" is no number, so it must be recognised before ToInt sees it. The last --budget
            // wins: "all" followed by 3 sets All back to false and Budget to 3.
            a.All = b == "all";
            if (!a.All) a.Budget = ToInt(b, 0, 10, "the budget");
        } else if (args[i] == "--group" && more) {
            a.Group = ToInt(args[++i], 1, 7, "the group heading");
        } else if (args[i] == "--as-if") {
            a.AsIf = true;
        } else if (args[i] == "--colour") {
            a.Colour = true;
        } else {
            throw std::runtime_error("unknown argument " + args[i]);
        }
    }
    if (a.Pdf.empty()) throw std::runtime_error("--pdf FILE is needed");
    return a;
}

// The steps common to the three printouts. Print is called with the job, the data, both sets of
// settings, the arguments and the stamp, and its result is passed back as the job's. Arguments and
// settings are read before the PDF is begun, so a mistyped option stops the command with no
// printing started.
template <class Print>
int RunBudgetPrint(store::Session& session, const std::vector<std::string>& args, Print print) {
    const auto a = ParseBudgetArgs(args);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto tax = store::ReadTaxParameters(session.Data);
    platform::ScriptedPrompter prompter;
    // Taken once outside the lambda, so everything printed in this run bears the same time.
    const auto stamp = Now();
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // The shading choice comes from the practice settings and must be on the job before the
        // printout draws anything.
        job.PrintShading = practice.PrintShading;
        return print(job, data, practice, tax, a, stamp);
    });
    // args[1] is the document's name as typed, for instance "group-costs", so the report names the
    // right printout without being told by the caller.
    return ReportPrint({{"document", args[1]}, {"pdf", a.Pdf}}, printed, prompter);
}

// Prints the cost summary of one group heading. Without --period it uses the default period, and
// without --budget it uses budget 1.
int RunGroupCosts(store::Session& session, const std::vector<std::string>& args) {
    return RunBudgetPrint(session, args,
                          [](common::PrintJob& job, const store::DataSet& data,
                             const store::PracticeSettings& practice, const store::TaxParameters& tax,
                             const BudgetArgs& a, const pensions::PrintStamp& stamp) {
                              // Tested inside the print step because the shared parser leaves
                              // --group optional for the other two printouts.
                              if (a.Group == 0) throw std::runtime_error("--group G is needed");
                              pensions::ClaimSettings claim;
                              claim.Period = a.Period;
                              // AllBudgets takes the place of a budget number in the claim
                              // settings, so there is no separate flag for it as there is in a
                              // BudgetSelection.
                              claim.BudgetHead = a.All ? pensions::AllBudgets : a.Budget;
                              claim.Tax = tax;
                              return pensions::PrintGroupCostSummaryDocument(job, data, practice, claim,
                                                                             a.Group, a.Colour, stamp);
                          });
}

// Prints the budget analysis for one budget or for all of them. The selection carries no period,
// so --period has no effect on what it passes on.
int RunBudgetAnalysis(store::Session& session, const std::vector<std::string>& args) {
    return RunBudgetPrint(session, args,
                          [](common::PrintJob& job, const store::DataSet& data,
                             const store::PracticeSettings& practice, const store::TaxParameters& tax,
                             const BudgetArgs& a, const pensions::PrintStamp& stamp) {
                              // With all budgets the number is set to 1, whatever was parsed
                              // before: "--budget 4 --budget all" leaves Budget at 4 but gives a
                              // selection of 1 with the all flag set.
                              const views::BudgetSelection selection{a.All ? 1 : a.Budget, a.All, a.AsIf};
                              return pensions::PrintBudgetAnalysisDocument(job, data, practice, tax,
                                                                           selection, a.Colour, stamp);
                          });
}

// Prints the costs employee by employee for a single budget over a period, and is the strictest of
// the three about its arguments.
int RunBudgetEmployees(store::Session& session, const std::vector<std::string>& args) {
    return RunBudgetPrint(
        session, args,
        [](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
           const store::TaxParameters& tax, const BudgetArgs& a, const pensions::PrintStamp& stamp) {
            // The parser accepts "all" for the sake of the other printouts, so it has to be
            // refused here.
            if (a.All) throw std::runtime_error("the employee costs are for one budget 0..10");
            // The flag is tested, not Period itself, since Period would otherwise quietly supply
            // its default.
            if (!a.HasPeriod) throw std::runtime_error("--period ... is needed");
            // The all flag can be a plain false because of the refusal above.
            const views::BudgetSelection selection{a.Budget, false, a.AsIf};
            return pensions::PrintEmployeeBudgetCostsDocument(job, data, practice, tax, a.Period, selection,
                                                              a.Colour, stamp);
        });
}

// The "print" group puts the document's word in args[1], which both the parser's starting index
// and the report's name rely on.
const RegisteredCommand
    groupCosts("print", "group-costs", &RunGroupCosts,
               "print group-costs --group G --period month M|quarter Q|half H|year|months "
               "M,M,... [--budget N|all] --pdf FILE [--colour]\n");
const RegisteredCommand
    budgetAnalysis("print", "budget-analysis", &RunBudgetAnalysis,
                   "print budget-analysis [--budget N|all] [--as-if] --pdf FILE [--colour]\n");
// The help text shows --budget and --period without brackets; of these only a missing --period is
// refused, since a missing --budget means budget 1.
const RegisteredCommand budgetEmployees("print", "budget-employees", &RunBudgetEmployees,
                                        "print budget-employees --budget N --period ... [--as-if] --pdf FILE "
                                        "[--colour]\n");

} // namespace

} // namespace tools
