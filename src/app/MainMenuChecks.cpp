#include "app/MainMenuChecks.h"

#include "store/FixedText.h"
#include "store/RecordFile.h"

namespace app {

int FirstFreeEmployeeSlot(const store::DataSet& data) {
    store::RecordFile f = data.OpenEmployeeFile();
    int slot = 1;
    while (slot <= store::MaxEmployees && store::InUse(data.ReadEmployeeRecord(f, slot).InUse))
        ++slot;
    return slot;
}

Message PayrollFullMessage() {
    return {"Payroll is full",
            "You already have 120 employees on the payroll.  This is the maximum number.  Inform Caldmoor GP "
            "Software that you have reached the maximum number, but at the moment you cannot add a new "
            "employee."};
}

Message NoEmployeesMessage(bool forLeaver) {
    return {forLeaver ? "No employees present" : "No employees to change",
            "There are no employee files on the system at present"};
}

bool HoldsOldTaxParameters(const store::TaxParameters& tax) {
    return tax.StartingRateBand == 2150;
}

Message OldTaxParametersQuestion() {
    return {"Old tax parameters.", "WARNING!\n\nThe tax parameters are set to the pre-May 2007 "
                                   "levels.\n\nThis could have happened because "
                                   "you have restored a backup disc taken before the May upgrade, or you may "
                                   "have reset them to allow you "
                                   "to recalculate payslips in April.\n\nIf you intend to calculated a "
                                   "payrun in May or later you should "
                                   "use Setup/Options screen 12 to set the tax parameters to the post-May "
                                   "2007 levels.\n\nDo you want to "
                                   "continue?"};
}

OfferedMonth OfferedPayrunMonth(int lastPayrunPeriod) {
    if (lastPayrunPeriod >= 12) return {11, true};
    return {lastPayrunPeriod < 0 ? 0 : lastPayrunPeriod, false};
}

Message MarchDoneMessage() {
    return {"Warning", "You have already calculated the payrun for the last month of the tax year (March)."};
}

Message AccessDeniedMessage() {
    return {
        "Access Denied",
        "This button is only active when the program has been entered using the PRACTICE MANAGER PASSWORD."
        "\n\nExit the program and enter again using the practice manager password.\n\nThe payroll and "
        "practice manager passwords are set in the Setup/Options screen number 2."};
}

bool GatewayDetailsMissing(const store::PracticeSettings& practice) {
    return store::Trim(practice.GatewayUserID).empty() || store::Trim(practice.GatewayPassword).empty();
}

Message NoGatewayDetailsMessage() {
    return {
        "No Password/UserID",
        "You have not entered a Password and UserID into the PAYE section of the Setup/Options screen "
        "(screen "
        "number 3).\n\nWhen  you register for electronic communication with HMRC/Gateway you are supplied "
        "with "
        "the password and userID - the payroll program must know both to be able to link to your mailbox."
        "\n\nReturn to Setup/Options screen 3 and enter your Gateway password and UserID.\n\nIf you have not "
        "yet registered for e-filing you will find details of how to register in the HELP screen associated "
        "with Setup/Options screen 3."};
}

std::optional<Message> UnreadGatewayDetailsMessage(const store::PracticeSettings& practice) {
    const auto text =
        store::PracticeSettingsUnreadText(practice, "the Gateway password and UserID are not known");
    if (!text) return std::nullopt;
    return Message{"Practice settings not read", *text};
}

Message AccountsLinkNotSetUpMessage() {
    return {
        "Accounts link not established",
        "You cannot transfer data to the accounts package as the facility has not yet been initialised.\n\n"
        "You must use the Accounts folder of the Setup screen to inform the payroll program of the accounts "
        "package."};
}

Message QuitQuestion(bool backupTaken) {
    if (backupTaken) return {"Quit", "Are you happy to quit the payroll software?"};
    return {
        "Exit without backup",
        "You have opted to leave the payroll software.\n\nYou have not taken a backup disc on this occasion."
        "\n\nIt is recommended that a backup disc is taken at the completion of a month's payroll "
        "calculations"
        "\n\nDo you want to exit the payroll software without taking a backup?"};
}

Message SchedulerOpenCloseMessage() {
    return {
        "Error",
        "This action would exit from the payroll software package and may fail to store some data in the "
        "Scheduler. Click on OK and exit from the Scheduler screen with the CANCEL button before leaving the "
        "package by the normal route."};
}

} // namespace app
