#pragma once
// What the main menu's buttons check before they open their screens, and the menu's messages.
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace app {

struct Message {
    std::string Title;
    std::string Text;
};

// The first employee slot not in use; MaxEmployees + 1 when every slot is taken.
int FirstFreeEmployeeSlot(const store::DataSet& data);
Message PayrollFullMessage();
// "There are no employee files ..." with the title of the change or the leaver button.
Message NoEmployeesMessage(bool forLeaver);

// The rates in force before May 2007 are still loaded (starting-rate band 2150).
bool HoldsOldTaxParameters(const store::TaxParameters& tax);
Message OldTaxParametersQuestion();

// The month the calculation screen offers: list position 0 = April .. 11 = March.
struct OfferedMonth {
    int ListPosition = 0;
    bool MarchAlreadyDone = false;
};
OfferedMonth OfferedPayrunMonth(int lastPayrunPeriod);
Message MarchDoneMessage();

Message AccessDeniedMessage();

// Both the Gateway user ID and password are needed before HMRC's messages can be fetched.
bool GatewayDetailsMissing(const store::PracticeSettings& practice);
Message NoGatewayDetailsMessage();
// With the practice settings standing in for a Pract07.dat that could not be read, the Gateway details
// are not known: the reason, never "not entered".
std::optional<Message> UnreadGatewayDetailsMessage(const store::PracticeSettings& practice);

// Accounts link state 0: the transfer has not been set up.
Message AccountsLinkNotSetUpMessage();

// The quit question: whether to leave without a backup, or just whether to quit.
Message QuitQuestion(bool backupTakenThisSession);

// The close box of the main window while the holiday scheduler is open.
Message SchedulerOpenCloseMessage();

} // namespace app
