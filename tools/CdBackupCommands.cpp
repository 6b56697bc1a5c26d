// The CD backup and restore headless: "backup cd" writes the disc image, "restore cd" puts a disc (a
// mounted one, a folder or an image) back, answering the questions as the operator who asked would.
#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>

#include "AgreeingPrompter.h"
#include "ToolCommands.h"
#include "store/DataSetLock.h"
#include "backup/CDBackup.h"
#include "store/DataSet.h"
#include "platform/FileSystem.h"
#include "store/PasswordFile.h"
#include "store/Tables.h"

namespace {

using tools::AgreeingPrompter;

// Takes "--name VALUE" out of the arguments.
std::optional<std::string> TakeOption(std::vector<std::string>& args, const std::string& name) {
    // The bound i + 1 < size leaves a name given as the last word, with no value after it, in the
    // arguments. The same goes for a second use of the option, since only the first is taken. A
    // caller that then finds words left over can answer with its usage.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) {
            std::string value = args[i + 1];
            // The value is copied out first, because the erase removes both words and moves the
            // later ones down.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return value;
        }
    return std::nullopt;
}

// The names are picked by the number of the outcome, so their order has to follow backup::Outcome:
// 0 cancelled, 1 failed, 2 done. A null `out` becomes an object at the first key set. Only Done
// exits with 0; a cancelled or failed run exits with 3, which keeps it apart from the 2 of a usage
// error.
int ReportCdBackup(const AgreeingPrompter& prompter, backup::Outcome outcome, nlohmann::json out) {
    const char* names[] = {"cancelled", "failed", "done"};
    out["outcome"] = names[static_cast<int>(outcome)];
    out["messages"] = prompter.shown;
    std::cout << out.dump(2) << "\n";
    return outcome == backup::Outcome::Done ? 0 : 3;
}

int RunCdBackup(store::Session& session, const std::vector<std::string>& args) {
    std::vector<std::string> rest(args.begin() + 2, args.end());
    const std::string today = tools::Today();
    // The default name is worked out even when --image is given. It uses the same `today` as the
    // operation below, so the two cannot differ when the run passes midnight.
    const std::string image =
        TakeOption(rest, "--image").value_or(backup::DefaultCDImage(session.Data.Path(), today).string());
    if (!rest.empty()) {
        std::cerr << "usage: payroll-tool backup cd [--image FILE]\n";
        return 2;
    }
    // The operation and the report share this prompter: what it was told during the backup becomes
    // "messages" in the JSON.
    AgreeingPrompter prompter;
    backup::Operation op{session.DataFolder(), store::ProgramVersion, today, prompter};
    platform::XorrisoDiscWriter writer;
    // Checked before the backup starts. Without the writer the setup message goes through the
    // prompter, so the caller still gets JSON, with outcome "failed" and exit code 3.
    if (!writer.Available()) {
        const backup::Message m = backup::CDSetupError();
        prompter.Tell(m.Title, m.Text, m.Icon);
        return ReportCdBackup(prompter, backup::Outcome::Failed, {});
    }
    const backup::Outcome outcome = backup::BackupToCD(op, writer, image);
    return ReportCdBackup(prompter, outcome, {{"image", image}});
}

int RunCdRestore(store::Session& session, const std::vector<std::string>& args) {
    std::vector<std::string> rest(args.begin() + 2, args.end());
    if (rest.size() != 1) {
        std::cerr
            << "usage: payroll-tool restore cd FROM   (the practice manager's password on standard input)\n";
        return 2;
    }
    AgreeingPrompter prompter;
    backup::Operation op{session.DataFolder(), store::ProgramVersion, tools::Today(), prompter};
    // The lambda holds references to `session` and `prompter`, so both must outlive `op`. It
    // answers true to allow the restore and false to refuse it, having told the prompter why.
    op.ConfirmAccess = [&] {
        // An emptied data folder has no practice manager to ask: there is no data set to protect.
        const store::DataSet data = session.Data;
        // Returns before standard input is read, so no password need be supplied in this case.
        if (!data.Has("pass.dat")) return true;
        try {
            // Both reads are inside the try, so an exception from either one becomes a message and
            // a refusal instead of ending the command.
            if (store::VerifyPassword(tools::ReadPassword(), store::ReadPasswordFile(data).PracticeManagerLine))
                return true;
        } catch (const std::exception& e) {
            // A password file that cannot be read confirms no one, and is the reason given.
            prompter.Tell("Error", e.what(), platform::Icon::Error);
            return false;
        }
        // Reached only when both reads worked and the password did not match.
        prompter.Tell("WRONG PASSWORD",
                      "A restore needs the practice manager's password (on standard input).",
                      platform::Icon::Error);
        return false;
    };
    platform::XorrisoDiscWriter writer;
    // The restore runs while the arguments are being evaluated. ReportCdBackup reads the
    // prompter's messages in its body, by which time they are complete.
    return ReportCdBackup(prompter, backup::RestoreFromCD(op, writer, rest[0]), {{"from", rest[0]}});
}

const tools::RegisteredCommand backupCd(
    "backup", "cd", &RunCdBackup,
    "  backup cd [--image FILE]\n"
    "                        writes the CD backup set as a disc image (default PayrollBackup-DD-MM-YYYY.iso\n"
    "                        beside the data folder) for the desktop's tools to burn; an image already\n"
    "                        there is a recorded disc and is refused\n");
const tools::RegisteredCommand restoreCd(
    "restore", "cd", &RunCdRestore,
    "  restore cd FROM\n"
    "                        puts a CD backup back from a mounted disc, a folder or a disc image (only\n"
    "                        the files of the backup set), answering Yes and OK; reads the practice\n"
    "                        manager's password from stdin\n");

} // namespace
