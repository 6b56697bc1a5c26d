#pragma once
// The checks made before a message is built: the characters HMRC accepts, the postcode, the practice's
// PAYE and Gateway details, and each employee's details for the kind of message. Each stops at the first
// fault and shows it in its own box.
#include <optional>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "efiling/Identity.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace efiling {

// The character sets of the checks (letters are A..Z and a..z).
extern const std::string NameLetters;
extern const std::string ForenameCharacters;    // letters, apostrophe and hyphen
extern const std::string SurnameCharacters;     // letters, digits and " ,.()\&-'"
extern const std::string EfilingTextCharacters; // letters, digits, " ~!@#$%&'()*+,-./:;=?[\]^_{}£" and '"'

// True when every character of the text is in the set; otherwise `invalid` receives the first that is
// not ("<space>" for a blank). An empty text passes.
bool CheckCharactersAllowed(std::string_view allowed, std::string_view text, std::string* invalid = nullptr);

struct PostCodeCheck {
    bool Valid = true;
    std::string Reason;
};
PostCodeCheck CheckPostCode(std::string_view postcode);

// A fault found by a check: its box, and the rule it broke (numbered in the order the rules run).
struct Finding {
    int Rule = 0;
    std::string Title;
    std::string Text;
    platform::Icon Icon = platform::Icon::Error;
    bool Question = false; // asked with Yes and No rather than told
};

// The first of the practice's details that HMRC would not take (rule 23, no e-mail address, is a question).
std::optional<Finding> FirstPracticeFault(const store::PracticeSettings& practice);
// −1 after a fault's box (or No to the e-mail question); 0 when the details are acceptable.
int CheckPracticeDataForEfiling(const store::PracticeSettings& practice, platform::Prompter& prompter);

struct EmployeeCheckInputs {
    const store::EmployeeRecord& Employee;
    const store::TotalsRecord& YearTotals; // the latest totals at or before tax month 12
    SubmissionKind Kind = SubmissionKind::EndOfYear;
    common::Date Today;
    std::string HelplineTelephone;
};
// The first fault of an employee; with `postcodeAccepted` the postcode question (rule 12) is passed.
std::optional<Finding> FirstEmployeeFault(const EmployeeCheckInputs& in, bool postcodeAccepted);
// True when a fault was found and shown (No to the postcode question is a fault).
bool CheckEmployeeDataForEfiling(const EmployeeCheckInputs& in, platform::Prompter& prompter);

// The boxes of the whole end-of-year check when there is no employee (or only partners, who have no
// P14), and when every employee passed.
Finding NoEmployeesFinding(bool partnersOnly = false);
// The data set's employee records in use, and among them those who are not partners.
struct EmployeeCount {
    int InUse = 0;
    int WithP14 = 0;
};
EmployeeCount CountEmployeeRecords(const store::DataSet& data);
Finding NoErrorsFinding();

// The end-of-year check step: refused with no employee but partners; then the practice, then every employee
// in use but partners in employee-number order, stopping at the first fault; "No errors" when all pass. True
// when a fault stopped it.
bool CheckEndOfYearData(const store::DataSet& data, const store::PracticeSettings& practice,
                        SubmissionKind kind, const common::Date& today, const std::string& helplineTelephone,
                        platform::Prompter& prompter);

// The tax code at leaving from a P45 (part 3) when it differs from the employee's: HMRC refuses codes
// ending in A, H or J, beginning with S, with a leading zero (but 0T), K0, or a K code with letters.
std::optional<Finding> TaxCodeAtLeavingFault(const std::string& trimmedCode);

} // namespace efiling
