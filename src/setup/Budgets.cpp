/*
 * Keeps a budget's twelve months and annual total in step to the penny, and stores names and
 * amounts. The arithmetic functions work on plain arrays, April at 0 and March at 11, and touch no
 * settings. The two OK functions fill a copy of the settings and hand it to SavePracticeSettings,
 * so a refusal leaves the session unchanged.
 */
#include "setup/Budgets.h"

#include <cmath>

#include "common/Rounding.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace setup {

BudgetNameLeft LeaveBudgetName(const std::string& text) {
    BudgetNameLeft r{store::Trim(text), false};
    if (r.Text.size() > BudgetNameWidth) {
        r.Text.resize(BudgetNameWidth);
        r.Cut = true;
    }
    return r;
}

void TellBudgetNameCut(platform::Prompter& prompter) {
    prompter.Tell("Too many letters",
                  "The headings for the sources of pay can only have 20 characters.\n\nIt will be truncated",
                  platform::Icon::Warning);
}

CardResult OkBudgetNames(const std::array<std::string, 10>& names, store::Session& session,
                         platform::Prompter& prompter) {
    store::PracticeSettings p = session.Practice;
    for (size_t b = 1; b <= 10; ++b)
        p.BudgetNames[b] = FitText(names[b - 1], BudgetNameWidth);
    return SavePracticeSettings(session, p, prompter) ? CardResult{CardOutcome::Saved} : Refused();
}

std::array<double, 12> SplitAnnualBudget(double annual) {
    const double a = common::RoundToPence(annual);
    double m = common::RoundToPence(a / 12);
    // 200 gives 16.67 a month, twelve of which make 200.04, so the part drops to 16.66 and March
    // becomes 200 - 183.26 = 16.74; 100 gives 8.33 without overshoot and March 8.37.
    if (common::RoundToPence(12 * m) - a > 0.001) m = common::RoundToPence(m - 0.01);
    std::array<double, 12> months{};
    months.fill(m);
    months[11] = common::RoundToPence(a - common::RoundToPence(11 * m));
    return months;
}

double SumOfMonths(const std::array<double, 12>& months) {
    double sum = 0;
    for (double m : months)
        sum += m;
    return common::RoundToPence(sum);
}

bool TotalDiffersFromMonths(const std::array<double, 12>& months, double annual) {
    // The small allowance lets a true penny count even when binary subtraction brings it out just
    // under 0.01.
    return std::fabs(common::RoundToPence(annual) - SumOfMonths(months)) >= 0.01 - 1e-9;
}

double MarchForTotal(const std::array<double, 12>& months, double annual) {
    double aprilToFebruary = 0;
    for (size_t i = 0; i < 11; ++i)
        aprilToFebruary += months[i];
    // Negative when the first eleven months exceed the total: eleven of 10 against 100 give -10,
    // an amount OkBudgetAmounts refuses.
    return common::RoundToPence(common::RoundToPence(annual) - common::RoundToPence(aprilToFebruary));
}

CardResult OkBudgetAmounts(int budget, const std::array<std::string, 13>& boxes, store::Session& session,
                           platform::Prompter& prompter) {
    std::array<double, 13> values{};
    for (size_t i = 0; i < 13; ++i) {
        const auto v = ReadFigure(boxes[i]);
        // A blank box reads as 0 and passes.
        if (!v || *v < 0 || *v > 100'000'000) {
            const std::string what = i == 12 ? std::string("The Annual Total")
                                             : "The budget for " + store::Trim(store::MonthNames()[i + 1]);
            prompter.Tell("Error", what + " must be an amount of pounds from 0.00 up to 100000000.00.",
                          platform::Icon::Warning);
            return Refused(static_cast<int>(i));
        }
        values[i] = common::RoundToPence(*v);
    }
    store::PracticeSettings p = session.Practice;
    // Boxes count from 0, stored months from 1; budget is used as an index as it comes, so the
    // caller must pass a valid one.
    for (size_t m = 1; m <= 12; ++m)
        p.MonthlyBudget[m][static_cast<size_t>(budget)] = values[m - 1];
    p.AnnualBudget[static_cast<size_t>(budget)] = values[12];
    return SavePracticeSettings(session, p, prompter) ? CardResult{CardOutcome::Saved} : Refused();
}

} // namespace setup
