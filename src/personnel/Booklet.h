#pragma once
// The employee details booklet of the print menu: for each chosen employee a page of basic details
// (address, employment and pay, and as chosen emergency contacts, NHS pension, bank details and personal
// notes), then as chosen the training courses, previous pay scales and record of absence.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "personnel/PersonnelPrintouts.h"
#include "store/PracticeSettings.h"

namespace personnel {

// A note's text in lines of at most 60 characters, broken after the last blank that fits, at most 100
// lines; a line break (CR LF, or LF alone) starts a new paragraph and an empty paragraph is an empty
// line. An empty note has no lines.
std::vector<std::string> WrapNoteText(std::string_view note);

// The include options of the booklet, numbered as the card's boxes.
enum BookletOption {
    BasicDetails = 0,
    EmergencyContacts = 1,
    NHSPensionDetails = 2,
    BankDetails = 3,
    Photograph = 4,
    PersonalMemos = 5,
    TrainingCourses = 6,
    PreviousPay = 7,
    AbsenceDetails = 8
};
constexpr int BookletOptionCount = 9;
using BookletIncludes = std::array<bool, BookletOptionCount>;

// Which options can be ticked: the personnel options need practice-manager access, bank details the
// practice's direct bank payments, and options 1 to 5 the basic details.
BookletIncludes EnabledBookletOptions(bool practiceManager, bool directBankPayments, bool basicTicked);

// The employees chosen: 0 all but registrars and assistants (types 1, 2, 3), 1 one employee, 2
// registrars and assistants (types 4, 5, 6). Partners are never printed.
enum class BookletChoice { AllEmployees = 0, SingleEmployee = 1, RegistrarsAndAssistants = 2 };

struct BookletRequest {
    BookletChoice Choice = BookletChoice::AllEmployees;
    int Employee = 0; // the single employee, 1..120; 0 when none was chosen
    BookletIncludes Include{};
    bool InColour = false;
    bool PracticeManager = false;
};

// Prints the booklet as one whole document: each employee's basic pages, training courses, pay scales
// and absence record follow one another, each part from a new page. False when nothing was printed
// (after "You have not selected an employee." or a printer refusal) or the run was cancelled.
bool PrintEmployeeBooklet(common::PrintJob& job, const store::DataSet& data,
                          const store::PracticeSettings& practice, const BookletRequest& request,
                          const AlertPrintStamp& stamp, const PhotoPrinter& photo = {});

} // namespace personnel
