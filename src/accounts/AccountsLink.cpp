/*
 * Ties the payroll's data set to the accounts program's payroll folder. The program folder is read
 * from a setting in the data folder, followed through the program's own INI file to the payroll
 * folder, and the identifiers found there are compared with those in the payroll's link file. A
 * mismatch leads to a question and, if the clerk agrees, to a cleared link file. The setup card's
 * OK writes that same link file: it stores the identifiers that later checks compare, along with
 * the PAYE entries, and it writes nothing until every choice has passed.
 */
#include "accounts/AccountsLink.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sys/stat.h>

#include "common/Validation.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/ProfileFile.h"

namespace accounts {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The limit, 65536 bytes, passed to both profile reads: the payroll's own link setting and the
// accounts program's INI file.
constexpr std::uintmax_t MaxSettingBytes = 64 * 1024;

// Takes off one separator at most and leaves a lone one alone, as that is the root: "/data/"
// becomes "/data", but "/" stays "/".
std::string DropTrailingSeparator(std::string s) {
    if (!s.empty() && (s.back() == '\\' || s.back() == '/') && s.size() > 1) s.pop_back();
    return s;
}

// A folder of the accounts program, opened as the practice chose it; none when it cannot be opened.
std::optional<platform::Folder> OpenAccountsFolder(const std::filesystem::path& folder) {
    // Turns a failed opening into an empty result, so the search below can treat a missing or
    // unreadable folder as "not found" without handling exceptions itself.
    try {
        return platform::Folder::OpenChosen(folder);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

std::string AccountsProgramFolderOf(const store::DataSet& data) {
    try {
        // ReadAccountsProgramFolder catches errors from reading the file only; this outer catch
        // also covers getting the handle and looking for the file. Either way the caller sees an
        // empty folder name.
        return ReadAccountsProgramFolder(data.Handle());
    } catch (const platform::FileError&) {
        return {};
    }
}

} // namespace

// An empty text stands for a missing file, an unreadable one and an absent key alike.
// FindAccountsPayrollFolder takes it to mean that there is no accounts program.
std::string ReadAccountsProgramFolder(const platform::Folder& dataFolder) {
    const std::string name = dataFolder.Find(AccountsLinkSettingFileName);
    if (!dataFolder.HasFile(name)) return {};
    try {
        const auto profile = platform::ProfileFile::Parse(dataFolder.Read(name, MaxSettingBytes));
        return profile.Get("Accounts", "ProgramFolder", "");
    } catch (const platform::FileError&) {
        return {};
    }
}

void WriteAccountsProgramFolder(const platform::Folder& dataFolder, const std::string& programFolder) {
    std::string clean;
    // A line break inside the value would end it early and let the rest be read as further lines
    // of the profile.
    for (char c : programFolder)
        if (c != '\r' && c != '\n') clean += c; // one line, whatever the picker gave
    // The text is composed afresh with this one section and key; nothing is merged from an earlier
    // setting file.
    dataFolder.WriteWhole(dataFolder.Find(AccountsLinkSettingFileName),
                          "[Accounts]\nProgramFolder=" + clean + "\n");
}

// Without a held folder the code file is parsed from no bytes at all, so callers get a result in
// the usual form instead of a special case. With one, the file is read through the held folder and
// not by looking up its path again.
AccountsCodeFile ReadAccountsCodes(const AccountsPayrollFolder& found) {
    if (!found.Held) return ReadAccountsCodeBytes({});
    return ReadAccountsCodeFile(*found.Held, found.Held->Find(AccountsCodeFileName));
}

namespace {

// The payroll folder `name` below `above`, held where it stands; told why where it stands but will not
// open (a link there is never followed).
AccountsPayrollFolder PayrollFolderIn(const platform::Folder& above, const std::string& name) {
    AccountsPayrollFolder found{above.Path() / name, std::nullopt, {}};
    struct stat st {};
    // Links pass this test on purpose, so that opening one is tried and its refusal recorded in
    // Unopened. A missing name or a plain file returns at once with Held empty and no reason
    // given.
    if (above.Stat(name, st) != 0 || !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))) return found;
    try {
        found.Held.emplace(above.Sub(name));
    } catch (const platform::FileError& e) {
        found.Unopened = e.what();
    }
    return found;
}

} // namespace

// No result means that the program or its payroll folder was not found. A result may still have an
// empty Held, but only when the INI file gives no Home; callers must allow for that, as
// ReadAccountsCodes does.
std::optional<AccountsPayrollFolder> FindAccountsPayrollFolder(const std::string& programFolder) {
    const std::string typed = DropTrailingSeparator(store::Trim(programFolder));
    if (typed.empty()) return std::nullopt;
    // Absolute, as the temporaries made in the folder are recorded.
    const std::filesystem::path program = platform::AbsolutePath(typed).lexically_normal();
    const auto programAt = OpenAccountsFolder(program);
    if (!programAt) return std::nullopt;
    const std::string ini = programAt->Find("ZEVOV.INI");
    // The INI file is the sign that this folder holds the accounts program; a folder without it
    // counts as not found.
    if (!programAt->HasFile(ini)) return std::nullopt;
    std::string home;
    try {
        home = platform::ProfileFile::Parse(programAt->Read(ini, MaxSettingBytes)).Get("Paths", "Home", "");
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    home = store::Trim(home);
    // With Home blank the folder is taken to be Home/payroll below the program. It is returned
    // even if it could not be opened, so the reason in Unopened reaches the caller.
    if (home.empty()) return PayrollFolderIn(*programAt, programAt->Find("Home/payroll"));
    home = DropTrailingSeparator(home);
    // Backslashes are not separators on this platform, so they are turned before the path is
    // built. With the program in /opt/acc, a Home of "..\Shared\" loses its last separator,
    // becomes "../Shared", is joined to the program folder and normalised to /opt/Shared.
    std::replace(home.begin(), home.end(), '\\', '/');
    std::filesystem::path homePath(home);
    // A relative Home is counted from the program folder, not from the payroll's working
    // directory.
    if (homePath.is_relative()) homePath = program / homePath;
    const auto homeAt = OpenAccountsFolder(homePath.lexically_normal());
    // A Home that was named outright must already hold the code file in its payroll folder; unlike
    // the blank case, a folder without it is not returned.
    if (!homeAt || !homeAt->HasFile(homeAt->Find(std::string("payroll/") + AccountsCodeFileName)))
        return std::nullopt;
    AccountsPayrollFolder found = PayrollFolderIn(*homeAt, homeAt->Find("payroll"));
    if (!found.Held) return std::nullopt; // gone since its codes were seen
    return found;
}

std::optional<AccountsPayrollFolder> FindAccountsPayrollFolder(const store::Session& session) {
    return FindAccountsPayrollFolder(ReadAccountsProgramFolder(session.DataFolder()));
}

// Builds an empty file and writes it over the link without reading the old one first, so the
// headers, the PAYE records and the other entries all go. Switching off through RunLinkCardOK is
// milder.
void ClearAccountsLink(const store::DataSet& data) {
    AccountsLinkFile file;
    for (auto& h : file.Headers)
        h = store::AccountsLinkHeader{};
    file.Entries.fill(store::BlankAccountsLink());
    WriteAccountsLinkFile(data, file);
}

// Put as a question by CheckLinkIn, not just told: the clearing its last paragraph speaks of
// happens only on the answer OK.
LinkMessage FaultyLinkMessage() {
    return {"Faulty Accounts link",
            common::Paragraphs(
                {"There is a problem!",
                 "Something has changed in the accounts software and the link from payroll to "
                 "accounts is now corrupt.",
                 "The most likely cause is that the particular account to receive the payroll data "
                 "has been changed and the link will have to be re-established to that account.",
                 "Click on the OK button to clear the corrupt link and then return to the Accounts "
                 "Setup screen to setup a new link."}),
            Icon::Error};
}

LinkMessage LinkCorruptedMessage() {
    return {"Faulty accounts link",
            common::Paragraphs(
                {"There is a problem!", "The link to the accounts package seems to have been corrupted.",
                 "Click on the OK button and return to examine the Accounts Setup screen.  You may "
                 "have to re-establish the link to the accounts software."}),
            Icon::Error};
}

// Told by AccountsTransferChecks once CheckLinkIn has failed, so on a mismatch the clerk sees it
// after the faulty link question, whichever answer was given.
LinkMessage LinkChangedMessage() {
    return {"Faulty accounts link",
            common::Paragraphs(
                {"There is a problem!",
                 "The link to the accounts package seems to have been changed at the accounts end.",
                 "A new account has been chosen for transfer of payroll data.  This means that the "
                 "present link is faulty and the link will have to be re-established.",
                 "Click on the OK button and return to examine the Accounts Setup screen.  You will "
                 "have to re-establish the link to the accounts software."}),
            Icon::Error};
}

LinkMessage NoAccountsSoftwareMessage() {
    return {
        "No Accounts Software Available",
        "It is impossible to switch on the direct accounts transfer as the program cannot find a copy of the "
        "Tormachan GP accounts program on the computer.",
        Icon::Error};
}

LinkMessage LinkCardFaultyMessage() {
    return {
        "Accounts link is faulty",
        common::Paragraphs(
            {"There is a problem with the Payroll to Windows Accounts link.",
             "This has happened because one or other of the programs has been moved, or perhaps the account "
             "which was designated in the accounts package to receive payroll data has been change.",
             "Because the link is now corrupt it is impossible to enter the Setup screen for the accounts "
             "link "
             "without first clearing the information about the corrupt link.  This will remove all data "
             "about "
             "the accounts link, including the data about each employees accounts entries.",
             "Click on the OK button below to clear the corrupt accounts link and then re-enter the accounts "
             "setup screen and re-establish a link."}),
        Icon::Error};
}

LinkMessage LinkDisconnectedMessage() {
    return {"Link has been disconnected",
            common::Paragraphs(
                {"The corrupt payroll / accounts link has been deleted.",
                 "You must re-establish the accounts link and then reset the link details for each "
                 "employee. (using the 'Change Employee Details' button on the main option screen)"}),
            Icon::Warning};
}

LinkMessage AccountsNotFoundAtTransferMessage() {
    return {"ERROR",
            common::Paragraphs(
                {"The payroll program has been unable to find the GP accounts program.",
                 "This must mean that either the payroll programs or the accounts programs have been "
                 "moved since the payroll / accounts link was set up.",
                 "Transfer of payroll data to the accounts package is not possible at the moment.",
                 "Contact the Caldmoor GP Software Helpline to discuss how this has arisen and how it "
                 "can be fixed."}),
            Icon::Warning};
}

namespace {

// CheckAccountsLink against the accounts program's payroll folder `folder`.
bool CheckLinkIn(const store::DataSet& data, const std::optional<AccountsPayrollFolder>& found,
                 platform::Prompter& prompter, bool* cleared) {
    // Nothing is shown here when the folder is missing; telling the clerk is left to the caller.
    if (!found) return false;
    const auto codes = ReadAccountsCodes(*found);
    const auto link = ReadAccountsLinkFile(data);
    // Headers[1] holds the identifiers that RunLinkCardOK stored when the link was set up. If the
    // accounts side now carries others, the link no longer points at the same account.
    if (LinkIdentifiersMatch(link.Headers[1], codes.Header.IdentifierA, codes.Header.IdentifierB))
        return true;
    const auto m = FaultyLinkMessage();
    // The result is false even after clearing, because a cleared link still has to be set up again
    // before it can be used.
    if (m.Ask(prompter, Buttons::OkCancel, Answer::Cancel) == Answer::Ok) {
        ClearAccountsLink(data);
        // Set only when the link was really cleared and never reset to false, so the caller must
        // start it at false. Null is accepted from callers that do not need to know.
        if (cleared) *cleared = true;
    }
    return false;
}

} // namespace

bool CheckAccountsLink(const store::Session& session, platform::Prompter& prompter, bool* cleared) {
    return CheckLinkIn(session.Data, FindAccountsPayrollFolder(session), prompter, cleared);
}

// Runs its checks in order and stops at the first that fails, after telling the clerk why. True
// means that the folder was found and the identifiers matched.
bool AccountsTransferChecks(const store::DataSet& data, platform::Prompter& prompter) {
    if (!FindAccountsPayrollFolder(AccountsProgramFolderOf(data))) {
        LinkMessage{
            "Faulty Accounts Link",
            common::Paragraphs(
                {"There is a problem!",
                 "The program has detected that a link to the Windows accounts has been set up, but the "
                 "Windows accounts program does not now seem to be in the position to which the link was "
                 "first established.",
                 "This can happen if the machine has been re-loaded or the position of either the payroll "
                 "or accounts software has been moved.",
                 "Click on the OK button below and use the 8th section of the SETUP screen to examine the "
                 "accounts link.",
                 "It will probably be necessary to re-establish the payroll / accounts link on that screen"}),
            Icon::Warning}
            .Tell(prompter);
        return false;
    }
    if (!FindAccountsPayrollFolder(AccountsProgramFolderOf(data))) {
        LinkCorruptedMessage().Tell(prompter);
        return false;
    }
    if (!CheckLinkIn(data, FindAccountsPayrollFolder(AccountsProgramFolderOf(data)), prompter, nullptr)) {
        LinkChangedMessage().Tell(prompter);
        return false;
    }
    return true;
}

// Gives the texts stored in the link file, tax before NIC and staff before registrar, in the same
// order as the card's rows. Places not used are empty, and a count other than 1, 2 or 4 gives four
// empty texts.
std::array<std::string, 4> PayeEntryTexts(int entries) {
    switch (entries) {
    case 1:
        return {"Payment to PAYE", "", "", ""};
    case 2:
        return {"Payment to PAYE (TAX)", "Payment to PAYE (NIC)", "", ""};
    case 4:
        return {"Staff PAYE (TAX)", "Staff PAYE (NIC)", "Registrar PAYE (TAX)", "Registrar PAYE (NIC)"};
    default:
        return {};
    }
}

// Row for row the same order as PayeEntryTexts but worded separately, so a change to a caption
// here does not alter what is stored in the link file.
std::array<std::string, 4> PayeRowCaptions(int entries) {
    switch (entries) {
    case 1:
        return {"Payment to PAYE", "", "", ""};
    case 2:
        return {"Payment to PAYE (Tax)", "Payment PAYE (NIC)", "", ""};
    case 4:
        return {"Staff PAYE (Tax)", "Staff PAYE (NIC)", "Registrar PAYE (Tax)", "Registrar PAYE (NIC)"};
    default:
        return {};
    }
}

// Options 0, 1 and 2 stand for 1, 2 and 4 entries. Any other option gives 0, which RunLinkCardOK
// refuses as no choice made.
int PayeEntriesOfOption(int option) {
    return option == 0 ? 1 : option == 1 ? 2 : option == 2 ? 4 : 0;
}

// The way back from a stored count to an option. A count of 0, as in a cleared file, falls to the
// first option, while 3 or anything above 4 gives -1, no option.
int OptionOfPayeEntries(int entries) {
    return entries <= 1 ? 0 : entries == 2 ? 1 : entries == 4 ? 2 : -1;
}

// Takes the code at its full 32 bits so the test comes before any narrowing: 32767 fits, while
// 40000 does not and would turn negative in two bytes.
bool CodeFitsLinkFile(std::int32_t code) {
    return code >= std::numeric_limits<std::int16_t>::min() &&
           code <= std::numeric_limits<std::int16_t>::max();
}

LinkMessage CodeTooLargeMessage(std::int32_t code) {
    return {"ERROR",
            "The expenditure code number " + std::to_string(code) +
                " is too large for the payroll's accounts link.  Choose another code or subcode.",
            Icon::Warning};
}

// Works on a copy of the link file in memory and writes it once at the end, so each early return
// leaves the stored link as it was. Those returns carry a name such as "CodeCombo1" to show which
// choice was at fault, or an empty one when the clerk backed out of switching off.
LinkCardResult RunLinkCardOK(const store::DataSet& data, platform::Prompter& prompter,
                             const LinkCardChoice& choice, int linkState) {
    // Asked only when a link is set up and the tick has been taken away; with linkState below 1
    // there is nothing to lose, so the card goes straight on.
    if (linkState >= 1 && !choice.Ticked &&
        prompter.Ask(
            "Are you sure?",
            "You have opted to switch off the facility to transfer payroll details to the accounts package.  "
            "The PAYE expenditure codes will be cleared; each employee's ledger entries are kept.  Do you "
            "still "
            "want to switch off the transfer?",
            Icon::Question, Buttons::YesNo, Answer::No) == Answer::No)
        return {false, true, ""};
    AccountsLinkFile file = ReadAccountsLinkFile(data);
    if (choice.Ticked) {
        const int entries = PayeEntriesOfOption(choice.Option);
        if (entries == 0) {
            prompter.Tell(
                "ERROR",
                "You have failed to choose the number of entries for PAYE in the expenditure ledger.",
                Icon::Warning);
            return {false, true, "AccountsOption0"};
        }
        // Every main code in use is checked before any question about subcodes, and the later
        // steps rely on it when they read Code without testing it. Rows beyond the chosen count
        // are ignored.
        for (int i = 0; i < entries; ++i)
            if (!choice.Rows[static_cast<std::size_t>(i)].Code) {
                prompter.Tell("ERROR", "You have entered an expenditure code incorrectly.", Icon::Warning);
                return {false, true, "CodeCombo0"};
            }
        for (int i = 0; i < entries; ++i) {
            const auto& row = choice.Rows[static_cast<std::size_t>(i)];
            if (row.SubcodeEnabled && !row.Subcode) {
                if (prompter.Ask("WARNING - BLANK SUBCODE",
                                 common::Paragraphs(
                                     {"WARNING  -  You have left a subcode entry blank.  This will have "
                                      "the effect of allocating the Main code only to that entry.",
                                      "Are you happy to leave the subcode blank?  Yes or No?"}),
                                 Icon::Information, Buttons::YesNo, Answer::Yes) == Answer::No)
                    return {false, true, "CodeCombo0"};
                // One Yes covers all the blank subcodes, so the clerk is asked at most once
                // however many rows lack one.
                break;
            }
        }
        // Codes are held in 2 bytes in the link file: one that does not fit is refused, never cut.
        for (int i = 0; i < entries; ++i) {
            const auto& row = choice.Rows[static_cast<std::size_t>(i)];
            // A blank or disabled subcode takes the main code's value: code 410 without a subcode
            // is stored as 410 and 410. The same rule is applied again when the entry is filled in
            // below.
            const std::int32_t subcode = row.SubcodeEnabled && row.Subcode ? *row.Subcode : *row.Code;
            for (std::int32_t c : {*row.Code, subcode})
                if (!CodeFitsLinkFile(c)) {
                    CodeTooLargeMessage(c).Tell(prompter);
                    return {false, true, "CodeCombo" + std::to_string(i)};
                }
        }
        // The first change to the file's contents, made only after all the checks. The first
        // header marks the link as on, the second holds the identifiers and the third the number
        // of PAYE entries.
        file.Headers[0].Value1 = LinkOn;
        StoreLinkIdentifiers(file.Headers[1], choice.IdentifierA, choice.IdentifierB);
        file.Headers[2].Value1 = static_cast<std::int16_t>(entries);
        const auto texts = PayeEntryTexts(entries);
        for (int i = 0; i < entries; ++i) {
            const auto& row = choice.Rows[static_cast<std::size_t>(i)];
            // Rows 0 to 3 go to records 4 to 7, the same four that switching off blanks.
            auto& entry = file.Record(4 + i);
            // Only the four-entry choice reaches rows 2 and 3, whose texts are the registrar's, so
            // they get a mark of their own.
            entry.InUse[0] = i < 2 ? EntryDefined : RegistrarEntryDefined;
            entry.Text.Set(texts[static_cast<std::size_t>(i)]);
            entry.Code = static_cast<std::int16_t>(*row.Code);
            entry.Subcode =
                static_cast<std::int16_t>(row.SubcodeEnabled && row.Subcode ? *row.Subcode : *row.Code);
        }
    } else {
        // Zeroes just Value1, which takes away the on mark and the entry count; the headers' other
        // fields keep what was read.
        for (auto& h : file.Headers)
            h.Value1 = 0;
        // Stops at the PAYE records: the entries kept for employees stay in the file, as the
        // question above promised.
        for (int n = 4; n <= 7; ++n) {
            auto& entry = file.Record(n);
            // Blanking has to come first, since it overwrites the whole record and would wipe out
            // the switched-off mark.
            entry = store::BlankAccountsLink();
            entry.InUse[0] = EntrySwitchedOff;
        }
    }
    WriteAccountsLinkFile(data, file);
    return {true, false, ""};
}

} // namespace accounts
