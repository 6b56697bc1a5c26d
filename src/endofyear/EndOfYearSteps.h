#pragma once
// The end-of-year facilities screen's steps before the transfer: which step the options choose, the
// checks of the e-filing and paper steps, and who gets a P11 or a pension statement.
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace endofyear {

struct Message {
    std::string Title;
    std::string Text;
    platform::Icon Icon = platform::Icon::Information;
};

enum class Step { EFiling = 0, Paper = 1, P11s = 2, PensionStatements = 3, Transfer = 4 };

// OK without a chosen option.
Message NoOptionChosenMessage();

// The e-filing step's refusal when the Gateway user ID or password is empty (blanks count as given).
std::optional<Message> GatewayDetailsMissing(const store::PracticeSettings& practice);

// The paper step's tests of the practice's PAYE details; the first that fails.
std::optional<Message> PaperReturnDetailsFault(const store::PracticeSettings& practice);

// Employees 1..120 whose P11 the P11 step prints: every record in use but partners, leavers included.
std::vector<int> P11Employees(const store::DataSet& data);

// Members of the NHS pension scheme (in use, not partners) whose statement the pension step prints.
std::vector<int> PensionStatementEmployees(const store::DataSet& data);
Message NoPensionMembersMessage();

// The print progress window's caption and document name of the two print steps.
inline constexpr const char* P11ProgressCaption = "Printing P11s";
inline constexpr const char* P11DocumentName = "P11s";
inline constexpr const char* PensionProgressCaption = "Printing Pension Summaries";
inline constexpr const char* PensionDocumentName = "Pension Summaries";

} // namespace endofyear
