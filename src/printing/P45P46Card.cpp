/*
 * Decides what happens once a P45 or P46 option and an employee have been chosen: either a message
 * to show or the next screen to open. CheckP45P46 runs its checks in a fixed order and the first
 * that fails supplies the message, so the user is told of one obstacle at a time. Nothing is
 * printed or sent here; the caller acts on the returned decision.
 */
#include "printing/P45P46Card.h"

#include "store/DataSet.h"

namespace printing {

namespace {

// Text made up only of spaces counts as missing too.
bool Blank(const std::string& s) {
    return store::Trim(s).empty();
}

// The forms text is the plural put into the sentence, such as "P45s"; the rest of the message is
// the same for every form.
CardMessage GatewayMessage(const char* forms) {
    return {
        "Password and/or User ID not present",
        std::string("You must register with the Government Gateway before you can submit ") + forms +
            " electronically.  You will be given a Gateway User ID and password which must be entered into "
            "the third page of the setup screen.\n\nIf you have a Gateway password and User ID return to "
            "the setup screen and enter them into the PAYE screen.\n\nIf you have not yet registered you "
            "will find instruction on how to register in the HELP screen associated with the PAYE screen of "
            "Setup / Options.",
        platform::Icon::Error};
}

// One missing detail is enough: a user ID without a password still stops a transmission.
bool GatewayDetailsMissing(const store::PracticeSettings& practice) {
    return Blank(practice.GatewayPassword) || Blank(practice.GatewayUserID);
}

} // namespace

std::string ChooseEmployeeCaption(P45P46Option option) {
    switch (option) {
    case P45P46Option::PrintP45:
    case P45P46Option::TransmitP45:
        return "Choose employee - the employee must have a leaving date.";
    case P45P46Option::TransmitP46:
    case P45P46Option::TransmitP45Part3:
        return "Choose employee - the employee must have a start date.";
    default:
        return "Choose employee:-";
    }
}

// The employee may be null, which is answered with a message. A missing option is reported before
// a missing employee, so with neither chosen only the option message appears.
P45P46Decision CheckP45P46(P45P46Option option, const store::EmployeeRecord* employee,
                           const store::PracticeSettings& practice) {
    P45P46Decision d;
    if (option == P45P46Option::None) {
        d.Message = CardMessage{"Error", "You have failed to select an option.", platform::Icon::Error};
        return d;
    }
    if (!employee) {
        d.Message = CardMessage{"Error", "You have failed to select an employee", platform::Icon::Warning};
        return d;
    }
    // True for a printed P45 whatever the Gateway details, and for the other options only when
    // both details are present. It is settled before the date and address checks, so it can be
    // true in a decision that carries a message: a P45 to print without a leaving date is one
    // case.
    d.ReadsEmployee = option == P45P46Option::PrintP45 || !GatewayDetailsMissing(practice);
    const bool noLeavingDate = employee->LeavingDate.IsBlank();
    switch (option) {
    // Paper needs no Gateway details, so the leaving date is the only condition.
    case P45P46Option::PrintP45:
        if (noLeavingDate)
            d.Message =
                CardMessage{"Error - no leaving date",
                            "You are trying to print or transmit a P45 for an employee who does not have a "
                            "leaving date.\n\nThe leaving date must be printed on the P45, therefore it "
                            "must be added to the employee file before a P45 can be printed",
                            platform::Icon::Warning};
        else
            d.Screen = P45P46Screen::PrintOutput_P45Frm;
        break;
    // The Gateway details come before the leaving date: when both are missing, the user first
    // hears about the registration.
    case P45P46Option::TransmitP45:
        if (GatewayDetailsMissing(practice))
            d.Message = GatewayMessage("P45s");
        else if (noLeavingDate)
            d.Message =
                CardMessage{"Error - no leaving date",
                            "You are trying to transmit and print a P45 for an employee who does not have "
                            "a leaving date.\n\nThe leaving date must be transmitted with the P45 and "
                            "printed on the paper copies, therefore it must be added to the employee file "
                            "before a P45 can be produced.",
                            platform::Icon::Warning};
        else
            d.Screen = P45P46Screen::Wizard_P45Part1_1;
        break;
    // The braces are needed because name is initialised inside this case, and C++ does not allow a
    // jump to a later case past that. The checks run Gateway details, address, date of birth, and
    // only the first address line is looked at.
    case P45P46Option::TransmitP46: {
        const std::string name = store::EmployeeFullName(*employee);
        if (GatewayDetailsMissing(practice)) {
            d.Message = GatewayMessage("P46s");
        } else if (employee->Address1.IsBlank()) {
            d.Message =
                CardMessage{"No employee address.",
                            "You have not entered an address for " + name +
                                ".\n\nIf you want to transmit the P46 electronically HMRC insist that you "
                                "include at least one line of address.\n\nReturn to the employee's main "
                                "details screen and add a line of address,",
                            platform::Icon::Error};
        } else if (employee->DateOfBirth.IsBlank()) {
            d.Message =
                CardMessage{"No employee date of birth.",
                            "You have not entered a date of birth for " + name +
                                ".\n\nIf you want to transmit the P46 electronically HMRC insist that you "
                                "include the employee's date of birth.\n\nIf it is impossible to obtain "
                                "the date of birth the P46 will have to be submitted on paper.",
                            platform::Icon::Error};
        } else {
            d.Screen = P45P46Screen::Wizard_P46_1;
            // Set only together with the first P46 screen; a P46 stopped by one of the checks
            // above leaves the flag at its default.
            d.ClearP46Answers = true;
        }
        break;
    }
    case P45P46Option::TransmitP45Part3:
        if (GatewayDetailsMissing(practice))
            d.Message = GatewayMessage("P45s");
        else
            d.Screen = P45P46Screen::Wizard_P45Part3_1;
        break;
    // An option without a case of its own returns with neither a message nor a screen set here.
    default:
        break;
    }
    return d;
}

} // namespace printing
