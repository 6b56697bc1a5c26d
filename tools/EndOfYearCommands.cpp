// payroll-tool eoy transfer: the end-of-year transfer through the facilities screen's routine.
#include <nlohmann/json.hpp>

#include <iostream>

#include "ShownText.h"
#include "ToolCommands.h"
#include "endofyear/YearTransfer.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// Answers as the command line says: OK and Yes to the copy and the two confirmations once --confirm is
// given, the later leavers' question by its own option, the copy's new name from --copy-name.
class CommandLinePrompter : public platform::Prompter {
  public:
    // RunTransfer gives up before the transfer starts unless this is set, so during a run it is
    // true and Ask agrees to each question that has no option of its own.
    bool Confirmed = false;
    bool LaterLeaversLeave = false;
    std::optional<std::string> CopyName;
    // Tell, Ask and Input append here in the order the transfer calls them, so the printed
    // "messages" read as a transcript, each question with the answer it got.
    nlohmann::json Shown = nlohmann::json::array();

    void Tell(const std::string& title, const std::string& text, platform::Icon) override {
        Shown.push_back(ShownMessage(title, text));
    }
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon, platform::Buttons,
                         platform::Answer) override {
        bool yes = Confirmed;
        // Questions are recognised by title alone. The empty list is passed only to get a question
        // to take the Title from, so this match holds as long as the title does not depend on the
        // leavers named.
        if (title == endofyear::QuestionableLeaversQuestion({}).Title) yes = LaterLeaversLeave;
        // A data set that was already transferred needs --again on top of --confirm; with
        // --confirm alone this question is answered No and the transfer decides what follows.
        if (title == endofyear::AlreadyTransferredQuestion("").Title) yes = Confirmed && RunAgain;
        // The copy question takes Ok where the others take Yes. The buttons offered are not looked
        // at here, so a new question that expects Ok must be added by its title.
        const auto answer = !yes ? platform::Answer::No
                                 : (title == endofyear::CreateCopyQuestion().Title ? platform::Answer::Ok
                                                                                   : platform::Answer::Yes);
        auto said = ShownMessage(title, text);
        // Ok is also recorded as "Yes"; the transcript shows whether the question was agreed to,
        // not which button was used.
        said["answer"] = yes ? "Yes" : "No";
        Shown.push_back(said);
        return answer;
    }
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string&) override {
        auto said = ShownMessage(title, prompt);
        said["answer"] = CopyName ? *CopyName : ""; // typed on the command line, UTF-8
        Shown.push_back(said);
        // Without --copy-name this is an empty optional, not an empty string, though the
        // transcript shows "" for both.
        return CopyName;
    }
    bool RunAgain = false;
};

int EndOfYearUsage() {
    std::cerr << "usage: payroll-tool [--data DIR] eoy transfer --confirm [--later-leavers-leave]\n"
                 "         [--copy-name NAME] [--again] [--program FILE] [--help-folder DIR]\n"
                 "         (the practice manager's password on standard input)\n";
    return 2;
}

// Exit codes: 2 for a usage error or a missing --confirm, 0 when the transfer is done, 3 when it
// ended in any other way. Options start at index 2, after the words "eoy" and "transfer".
int RunTransfer(store::Session& session, const std::vector<std::string>& args) {
    CommandLinePrompter prompter;
    endofyear::ProgramFiles program;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last fails its own test and falls through to the
        // usage message.
        const bool hasValue = i + 1 < args.size();
        if (a == "--confirm") {
            prompter.Confirmed = true;
        } else if (a == "--later-leavers-leave") {
            prompter.LaterLeaversLeave = true;
        } else if (a == "--again") {
            prompter.RunAgain = true;
        } else if (a == "--copy-name" && hasValue) {
            prompter.CopyName = args[++i];
        } else if (a == "--program" && hasValue) {
            program.Program = args[++i];
        } else if (a == "--help-folder" && hasValue) {
            program.HelpFolder = args[++i];
        } else {
            return EndOfYearUsage();
        }
    }
    if (!prompter.Confirmed) {
        std::cerr << "eoy transfer changes the whole data set: give --confirm to run it\n";
        return EndOfYearUsage();
    }
    // The tax parameters and practice settings are loaded into the session before the run is built
    // around it, so the transfer starts from what is stored now.
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = tools::ReadPractice(session);
    session.PracticeManagerAccess = -1;
    endofyear::TransferRun run{session, prompter};
    // The password is read from standard input only when the transfer calls this, not at start-up.
    // The lambda refers to the local prompter and session, so the run must not outlive this
    // function. A wrong password is told through the prompter and so appears among the printed
    // messages.
    run.ConfirmAccess = [&] {
        if (store::VerifyPassword(ReadPassword(), store::ReadPasswordFile(session.Data).PracticeManagerLine))
            return true;
        prompter.Tell("WRONG PASSWORD",
                      "The transfer needs the practice manager's password (on standard input).",
                      platform::Icon::Error);
        return false;
    };
    run.Program = program;
    run.Today = Today();
    const auto result = endofyear::RunYearTransfer(run);
    // Indexed by the numeric value of the outcome, so the order must match the enumeration: a
    // value of 2 prints "done". An added outcome needs its name here too.
    const char* outcomes[] = {"cancelled", "stopped", "done"};
    nlohmann::json out = {{"outcome", outcomes[static_cast<int>(result.Outcome)]},
                          {"leavers", result.Leavers},
                          {"deleted", result.DeletedFiles},
                          {"kept", result.KeptFiles},
                          {"messages", prompter.Shown}};
    // "copy" is left out of the output when the run made no copy, and "failure" appears only for
    // an incomplete one, so a reader of the JSON must test for both keys.
    if (result.Copy) {
        out["copy"] = {{"folder", result.Copy->FolderName},
                       {"complete", result.Copy->Complete},
                       {"files", result.Copy->Files.size()},
                       {"notCopied", result.Copy->NotCopied}};
        if (!result.Copy->Complete) out["copy"]["failure"] = result.Copy->Failure;
    }
    std::cout << out.dump(2) << "\n";
    return result.Outcome == endofyear::TransferOutcome::Done ? 0 : 3;
}

const RegisteredCommand
    transfer("eoy", "transfer", &RunTransfer,
             "  eoy transfer --confirm [--later-leavers-leave] [--copy-name NAME] [--again]\n"
             "      [--program FILE] [--help-folder DIR]   (the practice manager's password on stdin)\n");

} // namespace

} // namespace tools
