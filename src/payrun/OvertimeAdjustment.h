#pragma once
// The month's overtime of one employee as the overtime dialogs show and store it, and the question
// whether it counts as pensionable pay for a part-time NHS member.
#include <array>

#include "payrun/PensionRecalculation.h"
#include "store/Records.h"

namespace payrun {

// One post's overtime as typed: hours of each kind and the rate that applies to each.
struct OvertimeLine {
    double ApprovedHours = 0;
    double UnapprovedHours = 0;
    double ApprovedRate = 0;
    double UnapprovedRate = 0;
};
using OvertimeLines = std::array<OvertimeLine, 5>;

// What the dialog shows: the month's hours, and the standing overtime rate plus the month's change.
OvertimeLines OvertimeShown(const store::EmployeeRecord& employee,
                            const store::TempAdjustmentRecord& adjustment);

// The first post (1..5) with hours but no rate for them; 0 when every post is sound. The one-post
// dialog checks post 1 only, the several-posts dialog every post in use.
int FirstPostWithoutOvertimeRate(const store::EmployeeRecord& employee, const OvertimeLines& lines,
                                 bool onePost);

// Stores the lines as the month's hours and rate changes. The one-post dialog leaves posts 2 to 5 as they
// were; the several-posts dialog clears the posts not in use.
void StoreOvertime(const store::EmployeeRecord& employee, const OvertimeLines& lines, bool onePost,
                   store::TempAdjustmentRecord& adjustment);

// A part-time NHS member with overtime hours is asked whether the overtime is pensionable.
bool AsksOvertimePensionQuestion(const store::EmployeeRecord& employee, const OvertimeLines& lines,
                                 bool onePost);

// The three ticks of the overtime pension question.
struct OvertimePensionTicks {
    bool Approved = false;
    bool Unapproved = false;
    bool Neither = false;
};
OvertimePensionTicks PresetOvertimePensionTicks(const store::TempAdjustmentRecord& adjustment);

// SSP, SMP, SPP or SAP noted for the month, of either maternity and adoption scheme.
bool StatutoryPayPresent(const store::TempAdjustmentRecord& adjustment);

// The warning before an element is included in pensionable pay while statutory pay is noted; the last
// paragraph names the element. True when the operator goes on.
bool ConfirmPensionWithStatutoryPay(const std::string& lastParagraph, platform::Prompter& prompter);

// Stores the answer of the overtime question and recalculates the pensionable pay. Neither ticked with
// statutory pay noted changes nothing; including overtime then is warned about first, and false means
// the operator cancelled at the warning (nothing stored).
bool AnswerOvertimePensionQuestion(const PensionRecalculationInput& in, const OvertimePensionTicks& ticks,
                                   store::TempAdjustmentRecord& adjustment, platform::Prompter& prompter);

} // namespace payrun
