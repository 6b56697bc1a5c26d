// The month's adjustment dialogs of the payrun grid, headless.
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "HeadlessPayrun.h"
#include "ToolCommands.h"
#include "common/NumberText.h"
#include "payrun/PensionOfMonth.h"
#include "payrun/ReplacementSalary.h"
#include "platform/TextEncoding.h"

namespace tools {

namespace {

// std::stoi stops at the first character that does not fit, so the count of characters used is
// compared with the length: "12a" uses 2 of 3 and is refused. Text with no number at all, or one
// too large for an int, makes stoi itself throw.
int WholeNumber(const std::string& s) {
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size()) throw std::runtime_error("not a whole number: " + s);
    return v;
}

// "salary-of-month N M [--several-posts] [--amount P:X]...": the special salary dialog of employee N in
// tax month M with post P's box holding X (the standing salary where none is given).
int RunSalaryOfMonth(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 3)
        throw std::runtime_error("usage: salary-of-month N M [--several-posts] [--amount P:X]...");
    PayrunOfOneEmployee run(session, WholeNumber(args[1]), WholeNumber(args[2]));
    bool severalPosts = false;
    payrun::CashAmounts typed{};
    // Every post starts at its standing salary, so a post without an --amount is compared with its
    // own standing amount.
    for (size_t p = 0; p < 5; ++p)
        typed[p] = run.Standing().StandardPayAmounts[p];
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--several-posts") {
            // Only the flag is set here; which posts are shown is worked out after all options are
            // read, so its place among them does not matter.
            severalPosts = true;
        } else if (args[i] == "--amount" && i + 1 < args.size()) {
            const std::string& given = args[++i];
            const auto colon = given.find(':');
            if (colon == std::string::npos)
                throw std::runtime_error("--amount wants POST:AMOUNT, not " + given);
            // For "2:150.50" the colon is at 1, so the post is 2 and the text after the colon goes
            // to typed[1]. Posts count from 1 on the command line and from 0 in the arrays.
            const int post = WholeNumber(given.substr(0, colon));
            if (post < 1 || post > 5) throw std::runtime_error("the post must be 1..5");
            // Read as the dialog's amount box reads what is typed.
            typed[static_cast<size_t>(post - 1)] = common::LeadingValue(given.substr(colon + 1));
        } else {
            // Also reached by an --amount that comes last, because the branch above needs a word
            // after it.
            throw std::runtime_error("unknown option " + args[i]);
        }
    }
    std::array<bool, 5> shown{};
    for (size_t p = 0; p < 5; ++p)
        shown[p] = payrun::SalaryDialogShowsPost(run.Session.CurrentEmployee, p, severalPosts);
    // The marks are worked out from the typed amounts, the standing record and the shown flags
    // together, so shown must be filled first.
    const payrun::SpecialSalaryMarks marks = payrun::MarkSpecialSalaries(typed, run.Standing(), shown);
    nlohmann::json posts = nlohmann::json::array();
    for (size_t p = 0; p < 5; ++p) {
        // A post the dialog would not show is left out of the list, even if an --amount was given
        // for it.
        if (!shown[p]) continue;
        posts.push_back({{"post", p + 1},
                         {"standing", common::FormatAmountText(run.Standing().StandardPayAmounts[p])},
                         {"typed", common::FormatAmountText(typed[p])},
                         {"special", marks.Special[p]}});
    }
    const nlohmann::json out{
        {"posts", posts},
        {"total", common::FormatAmountText(marks.Total)},
        {"reinstateOffered", marks.AnySpecial},
        {"normalSalaryNote", platform::Cp1252ToUtf8(payrun::NormalSalaryNote(run.Standing()))}};
    std::cout << out.dump(2) << "\n";
    return 0;
}

// The first argument is the command's group. It is empty here, so the command word is args[0] and
// the handler finds N and M in args[1] and args[2].
const RegisteredCommand salaryOfMonth(
    "", "salary-of-month", &RunSalaryOfMonth,
    "  salary-of-month N M [--several-posts] [--amount P:X]...\n"
    "                        the special salary dialog of employee N in tax month M's payrun, post P's\n"
    "                        box holding X: each post shown marked special or not, the total, whether\n"
    "                        Reinstate is offered, and the pension dialog's normal salary note\n");

} // namespace

} // namespace tools
