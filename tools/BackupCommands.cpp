/*
 * Runs the backup, restore, emergency restore and helpline copy operations from the command line.
 * The words after the command pick one operation, which works through a shared description of the
 * data folder, program version, date and prompter. Questions are agreed to by the prompter, while
 * the access check compares a password from standard input with the stored practice manager's
 * line. The outcome and the messages shown are printed as JSON, with code 0 for done and 3 for
 * cancelled or failed.
 */
#include "BackupCommands.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <stdexcept>

#include "AgreeingPrompter.h"
#include "ToolCommands.h"
#include "store/DataSetLock.h"
#include "backup/BackupRestore.h"
#include "backup/DataSetRestore.h"
#include "store/PasswordFile.h"
#include "store/Tables.h"

namespace tools {

namespace {

// Goes to standard error, so standard output carries nothing but JSON, and returns 2 to set a
// mistyped command apart from an operation that did not finish.
int BackupUsage() {
    std::cerr
        << "usage: payroll-tool [--data DIR] backup floppy|site SITE\n"
           "       payroll-tool [--data DIR] restore floppy|site SITE   (password on standard input)\n"
           "       payroll-tool [--data DIR] emergency-restore MONTH|latest   (password on standard input)\n"
           "       payroll-tool [--data DIR] helpline-copy\n";
    return 2;
}

} // namespace

int RunBackupCommand(store::Session& session, const std::vector<std::string>& args,
                     const std::string& today) {
    const std::string& cmd = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());

    AgreeingPrompter prompter;
    backup::Operation op{session.DataFolder(), store::ProgramVersion, today, prompter};
    // The password is read only when an operation calls this, so nothing waits on standard input
    // before then. The captures are references, so the session and prompter must outlive op's use.
    // A wrong password leaves a message in the JSON.
    op.ConfirmAccess = [&] {
        if (store::VerifyPassword(ReadPassword(), store::ReadPasswordFile(session.Data).PracticeManagerLine))
            return true;
        prompter.Tell("WRONG PASSWORD",
                      "A restore needs the practice manager's password (on standard input).",
                      platform::Icon::Error);
        return false;
    };

    backup::Outcome outcome;
    // The word count is part of the test: "site" needs exactly one name after it and "floppy"
    // none, so an extra word leads to the usage.
    const bool site = !rest.empty() && rest[0] == "site" && rest.size() == 2;
    const bool floppy = rest.size() == 1 && rest[0] == "floppy";
    if (cmd == "backup" && (floppy || site)) {
        outcome = site ? backup::BackupToSite(op, rest[1]) : backup::BackupToFloppy(op);
    } else if (cmd == "restore" && (floppy || site)) {
        outcome = site ? backup::RestoreFromSite(op, rest[1]) : backup::RestoreFromFloppy(op);
    } else if (cmd == "emergency-restore" && rest.size() == 1) {
        if (rest[0] == "latest") {
            outcome = backup::EmergencyRestoreLatest(op);
        } else {
            char* end = nullptr;
            const long month = std::strtol(rest[0].c_str(), &end, 10);
            // The end pointer catches text without a number and anything left after it: "3x" stops
            // at the x and is refused.
            if (end == rest[0].c_str() || *end || month < 1 || month > 12)
                throw std::runtime_error("the tax month must be 1..12 or latest");
            outcome = backup::EmergencyRestoreMonth(op, {static_cast<int>(month)});
        }
    } else if (cmd == "helpline-copy" && rest.empty()) {
        outcome = backup::CopyArchivesForHelpline(op);
    } else {
        return BackupUsage();
    }
    // Indexed by the outcome's numeric value, so the order must match the enum's: 0 cancelled, 1
    // failed, 2 done. A new outcome needs its name here too.
    const char* names[] = {"cancelled", "failed", "done"};
    nlohmann::json out = {{"outcome", names[static_cast<int>(outcome)]}, {"messages", prompter.shown}};
    if (cmd == "backup" || cmd == "helpline-copy")
        out["floppyDrive"] = backup::FloppyDriveFolder(session.Data.Path()).string();
    std::cout << out.dump(2) << "\n";
    return outcome == backup::Outcome::Done ? 0 : 3;
}

} // namespace tools
