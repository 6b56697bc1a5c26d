/*
 * Prints the payroll views as JSON on standard output: payslips, the monthly summary, the P11
 * sheet, the P32 and the budget analysis. RunViewCommand loads the tax parameters and practice
 * settings, picks a branch by the view's name and argument count, and has the views code build the
 * figures. The small helpers above it parse numbers and turn slip lines and cell texts into JSON.
 * Each branch fills one result that is written at the very end, so bad arguments or an exception
 * leave standard output empty.
 */
#include "ViewCommands.h"
#include "ShownText.h"
#include "ToolCommands.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "platform/TextEncoding.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"
#include "views/BudgetView.h"
#include "views/MonthlySummary.h"
#include "views/P11View.h"
#include "views/P32View.h"
#include "views/PayslipView.h"

namespace tools {

namespace {

// The whole text must be one decimal number: "12" passes, while "12x" and "" throw, the first for
// its leftover character and the second because strtol consumed nothing. A sign is accepted, so
// "-1" passes and any range check belongs to the caller.
int ViewNumber(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end) throw std::runtime_error("not a number: " + s);
    return static_cast<int>(v);
}

int Month(const std::string& s) {
    const int m = ViewNumber(s);
    if (m < 1 || m > 12) throw std::runtime_error("the tax month must be 1..12");
    return m;
}

// Labels are converted to UTF-8 because the JSON library throws on invalid UTF-8 when it dumps.
// The keys includedInSalary and shown are present only on lines that need them, so a reader must
// test for the key and not expect false or an empty text.
nlohmann::json Lines(const std::vector<payrun::SlipLine>& lines) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& l : lines) {
        nlohmann::json j = {{"label", platform::Cp1252ToUtf8(l.Label)},
                            {"amount", common::RoundToPence(l.Amount)}};
        if (l.Informative) j["includedInSalary"] = true;
        if (l.NoLeadingZero) j["shown"] = payrun::SlipAmountText(l);
        out.push_back(j);
    }
    return out;
}

// Leaves out the first `from` cells. Headings and rows that belong together must be cut by the
// same amount to stay aligned, as the p11 branch does with 1 for both; a `from` at or past the end
// gives an empty array.
template <class Cells> nlohmann::json Texts(const Cells& cells, std::size_t from = 0) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = from; i < cells.size(); ++i)
        out.push_back(platform::Cp1252ToUtf8(cells[i]));
    return out;
}

nlohmann::json Payslip(const views::PayslipView& v) {
    nlohmann::json heading = nlohmann::json::object();
    // Headings and Values are parallel, so Values must hold at least as many items as Headings.
    // The heading text is the JSON key, so a repeated heading would keep only its last value.
    for (std::size_t i = 0; i < v.Headings.size(); ++i)
        heading[v.Headings[i]] = platform::Cp1252ToUtf8(v.Values[i]);
    return {{"employee", v.Employee},
            {"month", v.Period},
            {"heading", heading},
            {"additions", Lines(v.Figures.Additions)},
            {"deductions", Lines(v.Figures.Deductions)},
            {"totalAdditions", v.Figures.AdditionsTotal},
            {"totalDeductions", v.Figures.DeductionsTotal},
            {"netPay", v.Figures.NetPay},
            {"yearToDate", Lines(v.YearToDate)},
            {"extra", Lines(v.Extra)}};
}

int ViewUsage() {
    std::cerr
        << "usage: payroll-tool [--data DIR] view payslip MONTH [--employee N] | summary MONTH | p11 N | "
           "p32 | budget [--budget N | --all] [--as-if]\n";
    return 2;
}

} // namespace

int RunViewCommand(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 2) return ViewUsage();
    const store::DataSet data = session.Data;
    const store::TaxParameters tax = store::ReadTaxParameters(session.Data);
    // Settings are read before the view's name is looked at, so settings that could not be read
    // stop every view, even one that makes no use of them.
    const store::PracticeSettings practice = tools::ReadPractice(session);
    const std::string& what = args[1];
    nlohmann::json out;
    // The count includes "view" itself: "view payslip 3" has 3 arguments and "view payslip 3
    // --employee 7" has 5. With the number left off there are 4, which matches no branch and ends
    // in the usage text.
    if (what == "payslip" && (args.size() == 3 || (args.size() == 5 && args[3] == "--employee"))) {
        const int month = Month(args[2]);
        std::vector<int> employees;
        if (args.size() == 5) {
            // For a single employee the recovery is apportioned here, before the slip is built;
            // the other path hands the same percentage to the browser.
            payrun::ApportionSSPRecovery(data, month, tax.SSPRecoveryPercent);
            employees.push_back(ViewNumber(args[4]));
        } else {
            views::PayslipBrowser browser(data, tax.SSPRecoveryPercent);
            // A result from Open that tests true leaves the list empty, and the command then
            // prints an empty array.
            if (!browser.Open(month)) employees = browser.Payslips();
        }
        out = nlohmann::json::array();
        // An employee without a payslip for the month is skipped. The result is an array even with
        // --employee, holding one slip or none, and the exit code is 0 either way.
        for (int e : employees)
            if (auto v = views::BuildPayslipView(data, tax, e, month)) out.push_back(Payslip(*v));
    } else if (what == "summary" && args.size() == 3) {
        const auto s = views::BuildMonthlySummary(data, tax, practice, Month(args[2]));
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& r : s.Rows)
            rows.push_back({{"employee", r.Employee}, {"cells", Texts(r.Cells)}});
        out = {{"caption", s.Caption},
               {"headings", Texts(views::SummaryHeadings())},
               {"rows", rows},
               {"totals", Texts(s.Totals)}};
        if (s.Rows.empty()) out["message"] = PrintedText(views::NoSummaryMessage(s.Period).Text);
    } else if (what == "p11" && args.size() == 3) {
        const auto sheet = views::BuildP11Sheet(data, tax, ViewNumber(args[2]));
        nlohmann::json months = nlohmann::json::array();
        for (const auto& row : sheet.Months)
            months.push_back(Texts(row, 1));
        nlohmann::json letters = nlohmann::json::array();
        for (const auto& l : sheet.Letters)
            letters.push_back(Texts(l));
        out = {{"caption", platform::Cp1252ToUtf8(sheet.Caption)},
               {"headings", Texts(views::P11Headings(), 1)},
               {"months", months},
               {"letters", letters},
               {"statutoryTotals", Texts(sheet.StatutoryTotals)},
               {"previousEmployment", {{"pay", sheet.PreviousPay}, {"tax", sheet.PreviousTax}}},
               {"thisEmployment", {{"pay", sheet.ThisPay}, {"tax", sheet.ThisTax}}}};
    } else if (what == "p32" && args.size() == 2) {
        const auto year = views::BuildP32(data, practice, tax);
        nlohmann::json months = nlohmann::json::array();
        for (std::size_t m = 0; m < 12; ++m) {
            nlohmann::json cells = nlohmann::json::array();
            // Walks the column constants as integers, so those from IncomeTax to TotalDue must
            // stay consecutive; the totals below use the same range and so line up with each
            // month's cells.
            for (int c = views::IncomeTax; c <= views::TotalDue; ++c)
                cells.push_back(views::P32Cell(year.Months[m], c));
            months.push_back({{"month", m + 1}, {"cells", cells}, {"incentive", year.Months[m].Incentive}});
        }
        nlohmann::json totals = nlohmann::json::array();
        for (int c = views::IncomeTax; c <= views::TotalDue; ++c)
            totals.push_back(views::P32TotalCell(year, c));
        out = {{"headings", Texts(views::P32Headings(), 2)}, {"months", months}, {"totals", totals}};
        if (year.IncentiveMonth) out["incentiveNote"] = platform::Cp1252ToUtf8(year.StarText);
    } else if (what == "budget") {
        views::BudgetSelection selection;
        for (std::size_t i = 2; i < args.size(); ++i) {
            // Taking the value advances i past it. A --budget that comes last has no value, fails
            // this test and falls through to the usage text.
            if (args[i] == "--budget" && i + 1 < args.size()) {
                selection.Head = ViewNumber(args[++i]);
                // Head later indexes the list of budget choices, so the range is checked before
                // anything is built.
                if (selection.Head < 0 || selection.Head > 10)
                    throw std::runtime_error("the budget must be 0..10");
            } else if (args[i] == "--all") {
                selection.All = true;
            } else if (args[i] == "--as-if") {
                selection.AsIf = true;
            } else {
                return ViewUsage();
            }
        }
        const auto a = views::BuildBudgetAnalysis(data, practice, tax, selection);
        // These keys follow the order of the sums and are indexed up to BudgetSumCount, so a new
        // sum needs its name added here at the same position.
        const char* names[] = {"salaries",    "approvedOvertime", "cashAdjustments", "reliefPayments",
                               "employerNIC", "employerPension",  "recovered",       "netStaffCosts"};
        nlohmann::json months = nlohmann::json::array();
        for (std::size_t m = 0; m < 12; ++m) {
            const auto& row = a.Months[m];
            nlohmann::json j = {{"month", m + 1}, {"shown", row.Shown}};
            // Figures a month lacks are left out, not written as zero. The sums depend on HasData
            // and the balances on Shown, so a month may carry one set without the other.
            if (row.Budget) j["budget"] = *row.Budget;
            if (row.HasData)
                for (int k = 0; k < views::BudgetSumCount; ++k)
                    j[names[k]] = common::RoundToPence(row.Sums[static_cast<std::size_t>(k)]);
            if (row.HasData) j["cells"] = views::BudgetMonthCells(row.Sums);
            if (row.Shown) {
                j["balance"] = common::RoundToPence(row.Balance);
                j["balanceToDate"] = common::RoundToPence(row.BalanceToDate);
                if (row.Variance) j["variance"] = views::VarianceText(*row.Variance);
                j["varianceShown"] = views::BudgetVarianceCell(row.Variance);
            }
            months.push_back(j);
        }
        nlohmann::json totals;
        for (int k = 0; k < views::BudgetSumCount; ++k)
            totals[names[k]] = common::RoundToPence(a.YearTotals[static_cast<std::size_t>(k)]);
        // With --all the caption is fixed and Head is not used as an index.
        out = {{"budget", selection.All ? std::string("All Budgets")
                                        : platform::Cp1252ToUtf8(views::BudgetChoices(
                                              practice)[static_cast<std::size_t>(selection.Head)])},
               {"months", months},
               {"yearTotals", totals},
               {"totalCells", views::BudgetTotalCells(a.YearTotals)}};
        if (a.AnnualBudget) out["annualBudget"] = *a.AnnualBudget;
    } else {
        return ViewUsage();
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

} // namespace tools
