/*
 * Converts between overtime as the adjustment record keeps it, hours plus a change of rate, and as
 * the dialogs edit it, hours plus the full rate. OvertimeShown and StoreOvertime mirror each other
 * around the employee's standing rate. The answer to the pension question goes into the same
 * record, and the pensionable pay is recalculated from there at once.
 */
#include "payrun/OvertimeAdjustment.h"

#include "common/Validation.h"

namespace payrun {

OvertimeLines OvertimeShown(const store::EmployeeRecord& employee, const store::TempAdjustmentRecord& a) {
    OvertimeLines lines;
    for (size_t p = 0; p < 5; ++p) {
        const double rate = employee.Posts[p].OvertimeRate;
        lines[p] = {a.PostApprovedOvertimeHours[p], a.PostUnapprovedOvertimeHours[p],
                    rate + a.PostApprovedOvertimeRateAdjustment[p],
                    rate + a.PostUnapprovedOvertimeRateAdjustment[p]};
    }
    return lines;
}

int FirstPostWithoutOvertimeRate(const store::EmployeeRecord& employee, const OvertimeLines& lines,
                                 bool onePost) {
    for (size_t p = 0; p < (onePost ? 1u : 5u); ++p) {
        if (!onePost && !store::InUse(employee.Posts[p].InUse)) continue;
        const OvertimeLine& l = lines[p];
        // Hours above zero need a rate other than exactly zero. Approved and unapproved are tested
        // apart, so a rate on one does not excuse the other.
        if ((l.ApprovedRate == 0 && l.ApprovedHours > 0) || (l.UnapprovedRate == 0 && l.UnapprovedHours > 0))
            return static_cast<int>(p) + 1;
    }
    return 0;
}

void StoreOvertime(const store::EmployeeRecord& employee, const OvertimeLines& lines, bool onePost,
                   store::TempAdjustmentRecord& a) {
    for (size_t p = 0; p < (onePost ? 1u : 5u); ++p) {
        OvertimeLine l = lines[p];
        const double rate = employee.Posts[p].OvertimeRate;
        // With the standing rate as the typed rate, the differences below come to 0, so the post
        // keeps neither hours nor a change of rate.
        if (!onePost && !store::InUse(employee.Posts[p].InUse)) l = {0, 0, rate, rate};
        a.PostApprovedOvertimeHours[p] = static_cast<float>(l.ApprovedHours);
        a.PostUnapprovedOvertimeHours[p] = static_cast<float>(l.UnapprovedHours);
        // Only the difference is kept: a standing rate of 10 and a typed 12.50 store 2.50, which
        // OvertimeShown adds back to 12.50. If the standing rate later becomes 11, the same record
        // shows 13.50.
        a.PostApprovedOvertimeRateAdjustment[p] = static_cast<float>(l.ApprovedRate - rate);
        a.PostUnapprovedOvertimeRateAdjustment[p] = static_cast<float>(l.UnapprovedRate - rate);
    }
}

bool AsksOvertimePensionQuestion(const store::EmployeeRecord& employee, const OvertimeLines& lines,
                                 bool onePost) {
    if (employee.PensionScheme != 1 || employee.NHSPartTime != 1) return false;
    double hours = 0;
    for (size_t p = 0; p < (onePost ? 1u : 5u); ++p)
        hours += lines[p].ApprovedHours + lines[p].UnapprovedHours;
    return hours > 0;
}

OvertimePensionTicks PresetOvertimePensionTicks(const store::TempAdjustmentRecord& a) {
    const int approved = a.ApprovedOvertimePensionable, unapproved = a.UnapprovedOvertimePensionable;
    OvertimePensionTicks ticks;
    // Both -1 or both 0 tick Neither. A mixed pair such as 0 and -1 falls through and leaves all
    // three boxes unticked.
    if ((approved == -1 && unapproved == -1) || (approved == 0 && unapproved == 0)) {
        ticks.Neither = true;
        return ticks;
    }
    ticks.Approved = approved == 1;
    ticks.Unapproved = unapproved == 1;
    return ticks;
}

bool StatutoryPayPresent(const store::TempAdjustmentRecord& a) {
    // The new scheme pays by the day and fills no weeks: its month's amounts count as well.
    return a.SSPDays > 0 || a.SMPHigherRateWeeks > 0 || a.SMPLowerRateWeeks > 0 || a.SPPWeeks > 0 ||
           a.SAPWeeks > 0 || a.SMPNewScheme > 0 || a.SAPNewScheme > 0;
}

bool ConfirmPensionWithStatutoryPay(const std::string& lastParagraph, platform::Prompter& prompter) {
    const std::string text = common::Paragraphs(
        {"This action will re-adjust the employee and employer pensionable pay this month.",
         "You have already noted SSP and/or SMP.",
         "You will have to open the \"Pensionable Pay\" box and ensure that the pension settings are still "
         "correct.",
         "When there is SSP or SMP the employee pensionable pay must equal the actual payment to the "
         "employee, and "
         "the employer pensionable pay must be set at the normal monthly salary.",
         lastParagraph});
    return prompter.Ask("WARNING", text, platform::Icon::Warning, platform::Buttons::OkCancel,
                        platform::Answer::Ok) == platform::Answer::Ok;
}

bool AnswerOvertimePensionQuestion(const PensionRecalculationInput& in, const OvertimePensionTicks& ticks,
                                   store::TempAdjustmentRecord& a, platform::Prompter& prompter) {
    const bool neither = ticks.Neither;
    // True although nothing is stored: the operator has not cancelled, so the caller may go on.
    if (neither && StatutoryPayPresent(a)) return true;
    // Asked before the first store, so a cancel leaves the record as it was.
    if ((ticks.Approved || ticks.Unapproved) && StatutoryPayPresent(a) &&
        !ConfirmPensionWithStatutoryPay("If you continue to include overtime in pensionable pay you must "
                                        "recheck the pensionable pays.",
                                        prompter))
        return false;
    // Neither overrules the other two ticks. No tick at all also stores 0 and 0, which
    // PresetOvertimePensionTicks shows as Neither next time.
    a.ApprovedOvertimePensionable = static_cast<std::int16_t>(!neither && ticks.Approved ? 1 : 0);
    a.UnapprovedOvertimePensionable = static_cast<std::int16_t>(!neither && ticks.Unapproved ? 1 : 0);
    // Must follow the two stores, since it is handed the record that carries the new answer.
    RecalculatePension(in, a, prompter);
    return true;
}

} // namespace payrun
