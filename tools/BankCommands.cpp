/*
 * Writes a month's bank payment file, reads such a file back, and shows how the summary sheet's
 * maximum box takes a text. Writing loads the settings into the session and leaves the work to the
 * bank card routine, with a scripted prompter standing in for the operator. Reading needs only a
 * path and a format number, not a session. Each command prints one JSON object; writing and
 * reading return 0 on success and 3 when the file was not written or not read. Wrong arguments
 * throw before any of that work starts.
 */
#include "BankCommands.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ToolCommands.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "store/Session.h"
#include "store/TaxParameters.h"
#include "views/BankCard.h"
#include "views/BankFileReader.h"

namespace tools {

namespace {

// The range is tested before the conversion to int, and the number must turn back into the same
// text: "3" passes, while "03" and "3.5" are refused. The result is never 0, which lets the caller
// use 0 for a format not given.
int FormatNumber(const std::string& s) {
    const double v = common::LeadingValue(s);
    if (v < 1 || v > 17 || std::to_string(static_cast<int>(v)) != s)
        throw std::runtime_error("the bank format must be 1..17");
    return static_cast<int>(v);
}

// Joins the caller's date to the system clock's time of day. A date that does not parse becomes a
// default Date instead of an error.
views::BankCardClock Now(const std::string& today) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const auto date = common::ParseDate(today);
    return {date.value_or(common::Date{}), local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace

int RunBankFileCommand(store::Session& session, const std::vector<std::string>& args,
                       const std::string& today) {
    if (args.size() < 2)
        throw std::runtime_error("usage: bankfile M --format N --out FILE [--date DD/MM/YYYY]");
    views::BankCardChoice choice;
    // The bank card counts months from 0, so tax month 1 becomes index 0 and month 12 index 11;
    // the JSON adds the 1 back.
    choice.MonthIndex = static_cast<int>(common::LeadingValue(args[1])) - 1;
    if (choice.MonthIndex < 0 || choice.MonthIndex > 11)
        throw std::runtime_error("the tax month must be 1..12");
    // Today's text is the default, and --date replaces it. Neither is parsed here; the text goes
    // to the bank card as typed into its date box.
    choice.PaymentDateBox = today;
    int format = 0;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--format")
            format = FormatNumber(args[i + 1]);
        else if (args[i] == "--out")
            choice.TransferBox = platform::AbsolutePath(args[i + 1]).string();
        else if (args[i] == "--date")
            choice.PaymentDateBox = args[i + 1];
        else
            throw std::runtime_error("unknown option " + args[i]);
    }
    // An odd count means an option was left without its value. A format of 0 or an empty path
    // means that option was never given.
    if (args.size() % 2 != 0 || format == 0 || choice.TransferBox.empty())
        throw std::runtime_error("bankfile needs --format N and --out FILE");

    // Loaded before the bank card runs, because the session is the only way these settings reach
    // it.
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = store::ReadPracticeSettings(session.Data).Settings;
    platform::ScriptedPrompter prompter;
    prompter.QueueAnswer(platform::Answer::Yes); // the file was named on the command line: replace it
    // The card gets the clock built from today, not from --date, so the payment date and the time
    // of writing stay separate.
    const auto result = views::RunBankCard(session, format, choice, prompter, Now(today));

    nlohmann::json messages = nlohmann::json::array();
    for (const auto& m : prompter.History())
        messages.push_back({{"title", platform::Cp1252ToUtf8(m.Title)}, {"text", platform::Cp1252ToUtf8(m.Text)}});
    nlohmann::json out = {{"month", choice.MonthIndex + 1},
                          {"format", format},
                          {"written", result.Written},
                          {"file", result.BankFilePath},
                          {"payments", result.Payments},
                          {"total", result.Total},
                          {"messages", messages}};
    std::cout << out.dump(2) << "\n";
    // A run that wrote nothing still prints the whole object, so the messages can explain code 3.
    return result.Written ? 0 : 3;
}

int RunBankReadCommand(const std::vector<std::string>& args) {
    // The order is fixed: the file, then --format, then its number.
    if (args.size() != 4 || args[2] != "--format")
        throw std::runtime_error("usage: bankread FILE --format N");
    const auto read = views::ReadBankFile(args[1], FormatNumber(args[3]));
    // Starts as the success text, so the Read case below only has to break.
    const char* status = "read";
    switch (read.Status) {
    case views::BankReadStatus::NoFile:
        status = "no file";
        break;
    case views::BankReadStatus::FaultyFile:
        status = "faulty file";
        break;
    case views::BankReadStatus::MissingOpening:
        status = "opening record missing";
        break;
    case views::BankReadStatus::TooLarge:
        status = "too large";
        break;
    case views::BankReadStatus::Read:
        break;
    }
    nlohmann::json entries = nlohmann::json::array();
    // The amount passes through its printed form and back to a number, so the JSON holds the value
    // as the amount text shows it.
    for (const auto& e : read.Entries)
        entries.push_back({{"accountName", platform::Cp1252ToUtf8(e.AccountName)},
                           {"accountNumber", platform::Cp1252ToUtf8(e.AccountNumber)},
                           {"sortCode", platform::Cp1252ToUtf8(e.SortCode)},
                           {"amount", common::LeadingValue(common::FormatAmountText(e.Amount))}});
    nlohmann::json out{{"status", status}, {"entries", entries}};
    // The key is present only when the reader gave a reason, so callers should test for it.
    if (!read.Refusal.empty()) out["message"] = platform::Cp1252ToUtf8(read.Refusal);
    std::cout << out.dump(2) << "\n";
    return read.Status == views::BankReadStatus::Read ? 0 : 3;
}

namespace {

// "bank-maximum TEXT": what the summary sheet's maximum box makes of TEXT.
int RunBankMaximumCommand(store::Session&, const std::vector<std::string>& args) {
    if (args.size() != 2) throw std::runtime_error("usage: bank-maximum TEXT");
    // The argument is converted to Windows-1252 first, the encoding the box's text is kept in.
    const views::SheetMaximum read = views::ReadSheetMaximum(platform::Utf8ToCp1252(args[1]));
    // Only two verdicts are tested by name; whatever else the enum holds is reported as "taken",
    // so a new verdict needs its own branch.
    const char* verdict = read.Verdict == views::SheetMaximumVerdict::NotSet     ? "not set"
                          : read.Verdict == views::SheetMaximumVerdict::OverMost ? "over the most"
                                                                                 : "taken";
    const nlohmann::json out{{"verdict", verdict}, {"entries", read.Entries}};
    std::cout << out.dump(2) << "\n";
    return 0;
}

// Registered commands share one handler signature, which is why this handler accepts a session it
// leaves unnamed.
const RegisteredCommand
    bankMaximum("", "bank-maximum", &RunBankMaximumCommand,
                "  bank-maximum TEXT     the bank summary sheet's maximum box holding TEXT: "
                "not set,\n"
                "                        taken, or over the most (40, printed once agreed)\n");

} // namespace

} // namespace tools
