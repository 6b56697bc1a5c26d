/*
 * Judges whether typed salaries depart from the standing snapshot, decides whether the pension
 * question must be put, and stores the answer. Amounts are compared in pence, but the tolerance
 * differs between the questions. The answer goes into the adjustment record as a flag, from which
 * RecalculatePension then works out the pensionable pay.
 */
#include "payrun/ReplacementSalary.h"

#include <cmath>

#include "common/Rounding.h"
#include "payrun/OvertimeAdjustment.h"

namespace payrun {

namespace {
double Pence(double amount) {
    return std::round(amount * 100) / 100;
}
} // namespace

bool IsSpecialAmount(double amount, double standard) {
    return common::PenceApart(amount, standard) > 1;
}

bool SalaryDialogShowsPost(const store::EmployeeRecord& employee, std::size_t post, bool severalPosts) {
    // The one-post dialog shows the first post even when its record is not marked in use.
    if (!severalPosts) return post == 0;
    // The range test must come first, because it guards the index into Posts.
    return post < employee.Posts.size() && store::InUse(employee.Posts[post].InUse);
}

SpecialSalaryMarks MarkSpecialSalaries(const CashAmounts& typed, const StandingPaySnapshot& snapshot,
                                       const std::array<bool, 5>& shown) {
    SpecialSalaryMarks marks;
    for (size_t p = 0; p < 5; ++p) {
        // A hidden post adds nothing to the total and stays unmarked, even if its typed amount
        // differs.
        if (!shown[p]) continue;
        marks.Total += typed[p];
        marks.Special[p] = IsSpecialAmount(typed[p], snapshot.StandardPayAmounts[p]);
        marks.AnySpecial = marks.AnySpecial || marks.Special[p];
    }
    return marks;
}

bool AsksSpecialSalaryPensionQuestion(const store::EmployeeRecord& employee,
                                      const StandingPaySnapshot& snapshot, const CashAmounts& amounts,
                                      bool onePost, bool reinstated) {
    if (employee.PensionScheme != 1) return false;
    // Reinstated amounts equal the standing ones, so the comparisons below would find nothing and
    // the question would be missed.
    if (reinstated) return true;
    // To pence first, then to whole pounds half to even: exactly 50 pence rounds to nothing.
    if (onePost) return std::nearbyint(Pence(amounts[0] - snapshot.StandardPayAmounts[0])) != 0;
    // Unlike the one-post test, a difference of 2 pence in a single post is enough here.
    for (size_t p = 0; p < 5; ++p)
        if (store::InUse(employee.Posts[p].InUse) &&
            IsSpecialAmount(amounts[p], snapshot.StandardPayAmounts[p]))
            return true;
    return false;
}

bool AsksAssistantSalaryPensionQuestion(const store::EmployeeRecord& employee,
                                        const StandingPaySnapshot& snapshot, double salary) {
    // One penny is enough: 1,500.01 against 1,500.00 asks, although IsSpecialAmount would not call
    // it special.
    return employee.PensionScheme == 1 && Pence(salary - snapshot.StandardPayAmounts[0]) != 0;
}

bool Assistant2IsSpecial(const StandingPaySnapshot& snapshot, double salary, double pension) {
    return IsSpecialAmount(salary, snapshot.StandardPayAmounts[0]) ||
           IsSpecialAmount(pension, snapshot.StandardAssistantPension);
}

void StoreAssistant2Salary(const StandingPaySnapshot& snapshot, double salary, double pension,
                           store::TempAdjustmentRecord& a) {
    a.PostSalary[0] = static_cast<float>(salary);
    a.FixedPensionAdjustment = static_cast<float>(pension - snapshot.StandardAssistantPension);
    a.EmployeePensionablePay = 0;
    a.EmployerPensionablePay = 0;
}

bool AnswerSpecialSalaryPensionQuestion(const PensionRecalculationInput& in, bool include,
                                        store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    const bool statutory = StatutoryPayPresent(a);
    // Leaves before the flag is touched, so an earlier answer and its pensionable pay stay as they
    // were.
    if (!include && statutory) return true;
    // The warning comes before any write, so cancelling leaves the record unchanged.
    if (include && statutory &&
        !ConfirmPensionWithStatutoryPay(
            "If you continue to include this specal salary in pensionable pay you "
            "must recheck the pensionable pays.",
            prompter))
        return false;
    // The flag must be set before the recalculation, which works from the record's flags.
    a.SalaryPensionable = static_cast<std::int16_t>(include ? 1 : 0);
    RecalculatePension(in, a, prompter);
    return true;
}

} // namespace payrun
