/*
 * Runs the accounts transfer for one tax month without a screen and reports the result as JSON.
 * The arguments are checked first, and a mistake there throws before anything is stored. The tax
 * and practice settings are then loaded into the session, the folder is stored, and the link's
 * state and the transfer checks must both pass before a request is built and run. One scripted
 * prompter serves the checks and the transfer, so its history holds the messages of both. The exit
 * code is 0 when the file was written and 3 when the link, the checks or the transfer stopped it.
 */
#include "AccountsCommand.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ToolCommands.h"
#include "accounts/AccountsLink.h"
#include "accounts/AccountsTransfer.h"
#include "accounts/ChequeNumbers.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// Titles and texts are Windows-1252, while the JSON library's dump throws on bytes that are not
// valid UTF-8, so both are converted here.
nlohmann::json Messages(const platform::ScriptedPrompter& prompter) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& m : prompter.History())
        out.push_back({{"title", platform::Cp1252ToUtf8(m.Title)}, {"text", platform::Cp1252ToUtf8(m.Text)}});
    return out;
}

} // namespace

int RunAccountsTransferCommand(store::Session& session, const std::vector<std::string>& args,
                               const std::string& today) {
    if (args.size() < 2)
        throw std::runtime_error("usage: accounts-transfer M --folder DIR [--date DD/MM/YYYY]");
    const int month = static_cast<int>(common::LeadingValue(args[1]));
    // Turning the number back into text and comparing refuses loose spellings: "06" and "6x"
    // differ from "6" and are rejected.
    if (month < 1 || month > 12 || std::to_string(month) != args[1])
        throw std::runtime_error("the tax month must be 1..12");
    std::string programFolder;
    std::string date;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--folder")
            programFolder = platform::AbsolutePath(args[i + 1]).string();
        else if (args[i] == "--date")
            date = args[i + 1];
        else
            throw std::runtime_error("unknown option " + args[i]);
    }
    // With the command word and the month, complete option pairs make an even count. Five
    // arguments mean an option without its value, which the loop above stops short of and only
    // this test catches.
    if (args.size() % 2 != 0 || programFolder.empty())
        throw std::runtime_error("accounts-transfer needs --folder DIR");
    // The proposed date depends on the month and on today; 1 January 2008 stands in when today's
    // text does not parse.
    if (date.empty()) {
        const auto now = common::ParseDate(today).value_or(common::Date{1, 1, 2008});
        date = common::FormatDate(accounts::ProposedTransferDate(month, now));
    } else {
        const auto typed = common::ParseDate(date);
        if (!typed) throw std::runtime_error("--date must be a date dd/mm/yyyy");
        date = common::FormatDate(*typed);
    }

    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = tools::ReadPractice(session);
    // Stored before the link is looked at, so the folder is kept even when the command ends with
    // code 3.
    accounts::WriteAccountsProgramFolder(session.DataFolder(), programFolder);

    platform::ScriptedPrompter prompter;
    nlohmann::json out = {{"month", month}, {"written", false}};
    // Both captures are by reference, so the messages are collected when a path ends, not here.
    // "written" stays false unless the last step sets it.
    auto finish = [&](int code) {
        out["messages"] = Messages(prompter);
        std::cout << out.dump(2) << "\n";
        return code;
    };
    const auto link = accounts::ReadAccountsLinkFile(session.Data);
    if (link.LinkState() != accounts::LinkOn) {
        out["error"] = "the accounts link is not switched on";
        return finish(3);
    }
    // A link that no longer matches is reported, never cleared from here.
    prompter.QueueAnswer(platform::Answer::Cancel);
    if (!accounts::AccountsTransferChecks(session.Data, prompter)) return finish(3);

    accounts::TransferRequest request;
    request.Month = month;
    request.ExpenditureDate = date;
    request.PayeDate = date;
    // As if the cheque numbers screen were opened and closed with OK: the month's stored numbers.
    std::vector<int> employees;
    // The same employee list picks the cheque numbers and is reported as "employees" after a
    // successful write.
    for (const auto& entry : accounts::BuildTransferList(session.Data, link, month))
        employees.push_back(entry.Employee);
    request.ChequeNumbers =
        accounts::StoredChequeNumbers(accounts::ReadChequeFile(session.Data), month, employees);
    const auto result = accounts::RunAccountsTransfer(session, prompter, request);
    // Reported before the outcome is tested, so the names appear even when no file was written.
    if (!result.MissingNames.empty()) {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& n : result.MissingNames)
            names.push_back(platform::Cp1252ToUtf8(store::Trim(n)));
        out["withoutAccountsEntry"] = names;
    }
    if (result.Outcome != accounts::TransferOutcome::Written) return finish(3);
    out["written"] = true;
    out["file"] = result.File.string();
    out["employees"] = employees;
    return finish(0);
}

} // namespace tools
