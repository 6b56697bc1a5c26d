#pragma once
// The print menu's P45/P46 card: which form, for which employee, and the checks of the employee record
// and the practice's Gateway details before the card hands over to the screen that produces the form.
#include <optional>
#include <string>

#include "platform/Prompter.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace printing {

// The card's four options, as one group.
enum class P45P46Option { None = -1, PrintP45 = 0, TransmitP45 = 1, TransmitP46 = 2, TransmitP45Part3 = 3 };

// The screens the card hands over to.
enum class P45P46Screen { None, PrintOutput_P45Frm, Wizard_P45Part1_1, Wizard_P46_1, Wizard_P45Part3_1 };

struct CardMessage {
    std::string Title;
    std::string Text;
    platform::Icon Icon = platform::Icon::Error;
};

struct P45P46Decision {
    std::optional<CardMessage> Message; // a refusal; nothing is opened
    P45P46Screen Screen = P45P46Screen::None;
    // The P46 wizard starts with no statement and no student loan chosen.
    bool ClearP46Answers = false;
    // The chosen employee becomes the current one: every form but "Print a P45." checks the Gateway
    // details first and reads no employee without them.
    bool ReadsEmployee = false;
};

// The label over the employee list once an option of the leavers' or the joiners' pair is chosen.
std::string ChooseEmployeeCaption(P45P46Option option);

// OK on the card: `employee` is null when no employee is chosen in the list.
P45P46Decision CheckP45P46(P45P46Option option, const store::EmployeeRecord* employee,
                           const store::PracticeSettings& practice);

} // namespace printing
