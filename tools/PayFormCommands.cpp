// The pay-detail forms' rules, headless.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ToolCommands.h"
#include "common/NumberText.h"
#include "paydetails/PayArithmetic.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

double FormAmount(const std::string& s) {
    const auto v = common::NumberOf(s);
    if (!v) throw std::runtime_error("not an amount: " + s);
    return *v;
}

// "post-line hours|rate|salary|overtime HOURS RATE SALARY [--held RATE] [--awaiting]": a line of the
// several-posts form left from the named box, its boxes holding HOURS, RATE and SALARY and its held rate
// RATE (the rate box's, unless given), at the practice's salary formula; --awaiting: its salary was
// refused for want of hours and waits for them.
int RunPostLine(store::Session& session, const std::vector<std::string>& args) {
    std::vector<std::string> given = args;
    const auto awaitingFlag = std::find(given.begin(), given.end(), "--awaiting");
    const bool awaiting = awaitingFlag != given.end();
    if (awaiting) given.erase(awaitingFlag);
    if (given.size() != 5 && !(given.size() == 7 && given[5] == "--held"))
        throw std::runtime_error(
            "usage: post-line hours|rate|salary|overtime HOURS RATE SALARY [--held RATE] [--awaiting]");
    const std::string names[] = {"hours", "rate", "salary", "overtime"};
    int box = 0;
    while (box < 4 && names[box] != given[1])
        ++box;
    if (box == 4) throw std::runtime_error("the box left is hours, rate, salary or overtime, not " + given[1]);
    const paydetails::PostLineBoxes boxes{FormAmount(given[2]), FormAmount(given[3]), FormAmount(given[4])};
    const auto held = static_cast<float>(given.size() == 7 ? FormAmount(given[6]) : boxes.Rate);
    const int formula = tools::ReadPractice(session).MonthlySalaryFormula;
    const paydetails::PostLineLeft left =
        paydetails::LeavePostLineBox(formula, static_cast<paydetails::PostLineBox>(box), boxes, held, awaiting);
    nlohmann::json out{
        {"refused", left.HoursMissing}, {"salaryAwaitsHours", left.SalaryAwaitsHours}, {"heldRate", left.Rate}};
    out["salaryShown"] =
        left.Salary ? nlohmann::json(common::FormatAmountText(*left.Salary)) : nlohmann::json();
    out["rateShown"] =
        left.RateShown ? nlohmann::json(common::FormatAmountText(*left.RateShown)) : nlohmann::json();
    std::cout << out.dump(2) << "\n";
    return 0;
}

const RegisteredCommand postLine(
    "", "post-line", &RunPostLine,
    "  post-line hours|rate|salary|overtime HOURS RATE SALARY [--held RATE] [--awaiting]\n"
    "                        a line of the several-posts pay form left from the named box: refused (a\n"
    "                        salary without hours), whether its salary waits for hours (--awaiting: it\n"
    "                        did), the rate held, and the salary or rate it shows\n");

} // namespace

} // namespace tools
