#pragma once
// The checks of the three in-year wizards (a leaver's P45 part 1, a starter's P45 part 3 and P46) and
// the build that ends each of them: the message made, its copy kept, ready for the Gateway.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "efiling/Checks.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/InYearMovements.h"
#include "efiling/MessageBuilder.h"
#include "platform/Prompter.h"
#include "store/Session.h"

namespace efiling {

// "No data to send" when the leaver has no totals in use in tax months 1 to 12.
std::optional<Finding> NoPayThisYear(const store::DataSet& data, int employeeNumber);

// The practice's and the employee's checks for the kind, each showing its own box; true when both pass.
bool PracticeAndEmployeePass(const store::Session& session, SubmissionKind kind, const common::Date& today,
                             const std::string& helplineTelephone, platform::Prompter& prompter);

// "Data is correct" with OK and Cancel for a P45 part 1 or a P46; true for OK.
bool ConfirmTransmission(const std::string& formName, const std::string& employeeFullName,
                         platform::Prompter& prompter);

// The number at the start of a text: digits, a point and a leading sign; 0 for none.
double Val(std::string_view text);

// The entry page of the P45 part 3 as typed; Week1Month1 is the list's choice (0 or 1).
struct P45Part3Entries {
    std::string TaxOffice, Reference, LeavingDate, TaxCode;
    int Week1Month1 = 0;
    std::string Week, Month, Pay, Tax, JobTitle;
};
// The boxes of the entry page, numbered as the page numbers them.
enum class P45Part3Box {
    None = -1,
    TaxOffice,
    Reference,
    LeavingDate,
    TaxCode,
    Week,
    Month,
    Pay,
    Tax,
    JobTitle
};

struct EntryCheck {
    bool Passed = false;
    P45Part3Box Focus = P45Part3Box::None; // where the focus goes after a refusal
};

// HMRC's Employer Helpline, for a P45 part 3 without the last entry of the previous employment (the
// program's own helpline, in the program's settings, answers questions about the program only).
inline constexpr const char* EmployerHelplineTelephone = "08457 143 143";

// The P45 part 3 entries checked against each other and the employee record, in order, each refusal
// shown; the warnings ask and let the operator go on. `details` receives what has been checked.
EntryCheck CheckP45Part3Entries(const P45Part3Entries& entries, const store::EmployeeRecord& employee,
                                const std::string& helplineTelephone, P45Part3Details& details,
                                platform::Prompter& prompter);

// The P45 part 3 leaving date's box as it is left, told the text trimmed: empty or a date is taken; any other
// text is refused with its message and stays in the box to be corrected.
bool LeaveP45LeavingDate(const std::string& typed, platform::Prompter& prompter);

// The job title as sent: trimmed and cut to 28 characters; the "Faulty character." box when a
// character is not one HMRC takes.
struct JobTitleCheck {
    std::string Title;
    std::optional<Finding> Fault;
};
JobTitleCheck CheckJobTitle(std::string_view typed);

// The P46 page: option 0 none, 1..3 A..C. Fills `details` (class 3 when none was chosen); false when
// the operator answers No to sending without a statement or the job title is refused.
EntryCheck CheckP46Entries(int option, bool studentLoanTicked, const std::string& jobTitle,
                           P46Details& details, platform::Prompter& prompter);

// The send step's build: the kind's message for the current employee from the session (the test
// service's values in place of the practice's in that mode), its copy written to the data folder.
struct InYearBuild {
    std::optional<Refusal> Refused;
    SubmissionMessage Message;
    std::filesystem::path Copy;
};
InYearBuild BuildInYearSubmission(const store::Session& session, const EfilingConfig& config,
                                  const MessageRequest& request);

} // namespace efiling
