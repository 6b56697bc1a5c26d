/*
 * Turns the choices on the bank card into a bank payment file or a printout. RunBankCard and
 * RunBankCardPrint take the choices through checks that stop at the first refusal, gather the
 * payments or rows from the session's data, and hand them to the bank file writer or the print
 * job. Both share the small helpers for period, group and single employee, and the period and
 * employee chosen are also left in the session. The folder helpers keep the practice's export
 * folder usable and propose a file name from it. In both runs the SSP recovery is apportioned
 * after the choices are checked and before payments are collected.
 */
#include "views/BankCard.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sys/stat.h>
#include <system_error>

#include "common/NumberText.h"
#include "payrun/SSPRecovery.h"
#include "platform/FileSystem.h"
#include "store/FileGate.h"
#include "store/FixedText.h"
#include "store/OutputFile.h"
#include "store/PracticeSettings.h"
#include "store/Tables.h"
#include "views/BankFile.h"

namespace views {

namespace fs = std::filesystem;

namespace {

// A plain pointer, so it cannot be added directly to a string literal. Where a message joins
// nothing but literals around it, one side must first be made a std::string, hence the
// std::string(Paragraph) further down.
constexpr const char* Paragraph = "\n\n";

// The length test matters as much as the digits: std::all_of is true for an empty string, so
// without it a blank number would pass. Comparing with '0' and '9' keeps the test independent of
// the locale.
bool AllDigits(const std::string& s, std::size_t length) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The empty test must come first, since back() on an empty string is undefined.
bool EndsWithSeparator(const std::string& s) {
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

// The formats whose file carries the practice's sort code.
bool UsesPracticeSortCode(int format) {
    // Formats in this list make RunBankCard refuse the run when the practice's own sort code is
    // not six digits. A format left out is written without that check, so a new format that
    // carries the code has to be added here.
    return format == 1 || format == 2 || format == 4 || format == 8 || format == 10 || format == 11 ||
           format == 13 || format == 16;
}

// Whether the gate refuses `path` as lying in the data folder or reaching it (by identity, not spelling).
bool InDataFolder(const fs::path& path, const platform::Folder& data) {
    try {
        // Any platform::FileError from the gate counts as lying inside, so a folder it cannot
        // judge is refused rather than let through.
        store::CheckOutputFolder(data, path);
        return false;
    } catch (const platform::FileError&) {
        return true;
    }
}

// Maps the card's option to the payment code: 0 gives 1, 1 gives 2, 2 gives 3. An option outside
// that range falls back to 1, everyone. The result is never 0, which RunBankCard uses for a single
// employee.
int GroupCode(int groupOption) {
    return groupOption == 1 ? 2 : groupOption == 2 ? 3 : 1;
}

// The month chosen (1..12), or 0 after the message when none is.
int ChosenPeriod(store::Session& session, int monthIndex, platform::Prompter& prompter) {
    if (monthIndex < 0 || monthIndex > 11) {
        prompter.Tell("Error", "You have failed to select a tax period", platform::Icon::Warning);
        return 0;
    }
    // The list counts from 0 and tax periods from 1, so April at index 0 becomes period 1 and
    // index 11 becomes period 12. The session keeps the period even if a later check refuses the
    // run.
    session.CurrentTaxPeriod = monthIndex + 1;
    return session.CurrentTaxPeriod;
}

// One employee chosen, with a payslip this month and paid by bank; otherwise the message and false.
bool SingleEmployeeAccepted(store::Session& session, int period, int employee, const std::string& noneChosen,
                            platform::Prompter& prompter) {
    using platform::Icon;
    // Tested before the records are read, so an employee number outside 1 to MaxEmployees never
    // reaches the data files. It also catches 0, the card's value for no choice.
    if (employee < 1 || employee > store::MaxEmployees) {
        prompter.Tell("Error", noneChosen, Icon::Warning);
        return false;
    }
    // Set before the payslip and bank checks, so the session stays on this employee even when one
    // of them refuses.
    session.CurrentEmployeeNumber = employee;
    const auto r = session.Data.ReadEmployeeRecord(employee);
    const auto m = session.Data.ReadMonthlyRecord(employee, period);
    if (!store::InUse(m.InUse)) {
        prompter.Tell("Error", "This single employee did not have a payment in the chosen tax period.",
                      Icon::Warning);
        return false;
    }
    if (!store::InUse(r.BankDetailsPresent)) {
        prompter.Tell("Error", "The single employee chosen is not paid by direct bank transfer",
                      Icon::Warning);
        return false;
    }
    return true;
}

} // namespace

// Spaces around the number are forgiven, anything inside it is not: "1234 5678" is nine characters
// and fails.
bool ValidAccountNumber(const std::string& account) {
    return AllDigits(store::Trim(account), 8);
}
// A code typed with dashes fails: "12-34-56" is eight characters, not six.
bool ValidSortCode(const std::string& sortCode) {
    return AllDigits(store::Trim(sortCode), 6);
}

BankMessage AccountNumberMessage(const std::string& employeeName) {
    return {
        "Error in bank account number",
        "The bank account number for " + employeeName + " is incorrect." + Paragraph +
            "Account names should have 8 numbers.  Electronic transfer requires a correct account number.  "
            "When paying an employee salary to a building society the building society account number should "
            "be used, not the roll number (which can be a collection of numbers and characters)." +
            Paragraph +
            "You must return to the employee's main file and correct the account number before electronic "
            "payment is possible."};
}

BankMessage SortCodeMessage(const std::string& employeeName) {
    return {
        "Error in bank sort code",
        "The bank sort code for " + employeeName + " is incorrect." + Paragraph +
            "Sort codes should have 6 numbers.  Electronic transfer requires a correct sort code." +
            Paragraph +
            "You must return to the employee's main file and correct the sort code before electronic payment "
            "is possible."};
}

std::optional<BankMessage> UnreadBankFormatMessage(const store::PracticeSettings& practice) {
    const auto text = store::PracticeSettingsUnreadText(
        practice, "the format of the bank payment file is not known and no bank file can be written");
    if (!text) return std::nullopt;
    return BankMessage{"Practice settings not read", *text};
}

BankMessage PracticeSortCodeMessage() {
    return {
        "Error in bank sort code",
        std::string("The practice's bank sort code is incorrect.") + Paragraph +
            "Sort codes should have 6 numbers.  Electronic transfer requires a correct sort code." +
            Paragraph +
            "You must return to the practice's bank details in the setup screen and correct the sort code "
            "before electronic payment is possible."};
}

bool EnsureBankExportFolder(store::PracticeSettings& practice, const platform::Folder& data) {
    const std::string stored = practice.BankExportDrive + practice.BankExportFolder;
    // Drive and folder are joined before the test because together they make one path. A blank or
    // vanished folder starts from the data folder itself, and OutputFolderOffered then turns that
    // into one fit for output.
    const fs::path folder =
        stored.empty() || !platform::FolderStands(stored) ? data.Path() : fs::path(stored);
    const fs::path offered = store::OutputFolderOffered(data, folder);
    // Compared as paths, by spelling: the settings are left alone only when the folder offered is
    // exactly the one stored.
    if (!stored.empty() && offered == fs::path(stored)) return false; // a usable folder stays
    std::string p = offered.string();
    // One trailing separator is dropped, as DefaultBankFilePath puts it back. The size test keeps
    // a bare root "/" from becoming an empty string.
    if (p.size() > 1 && EndsWithSeparator(p)) p.pop_back();
    // The whole path now goes in the folder field. Since readers join drive and folder, a drive
    // left here would be put in front of a path that is already complete.
    practice.BankExportDrive.clear();
    practice.BankExportFolder = p;
    return true;
}

std::string DefaultBankFilePath(const store::PracticeSettings& practice, int format, int period,
                                bool onMonthChange) {
    std::string folder = practice.BankExportDrive + practice.BankExportFolder;
    if (!EndsWithSeparator(folder)) folder += "/";
    if (!onMonthChange && (format == 2 || format == 11 || format == 13)) return folder + "Salaries.txt";
    // The period indexes the names directly, without the minus one a list from 0 would need, and
    // it is not range-checked here, so callers must pass 1 to 12. A name of "April" gives
    // "SalariesAPR" followed by the format's extension.
    const std::string month =
        UpperText(store::Trim(store::MonthNames()[static_cast<std::size_t>(period)]).substr(0, 3));
    return folder + "Salaries" + month + store::BankFileExtension(format);
}

// The order of the steps is part of the behaviour. The target folder is judged before a probe is
// made in it, the probe comes before the question about replacing a file, and every employee's
// bank details are checked before anything is written. The export folder is saved part-way, so a
// refusal over the date, a sort code or missing payments still leaves the new folder in the
// settings.
BankCardResult RunBankCard(store::Session& session, int format, const BankCardChoice& choice,
                           platform::Prompter& prompter, const BankCardClock& clock) {
    using platform::Icon;
    BankCardResult result;
    // Returns a copy of the shared result with Written still false. Refusals after the path has
    // been accepted therefore carry BankFilePath too, so a caller must go by Written and not by
    // the path.
    auto refuse = [&](const std::string& title, const std::string& text, Icon icon, const char* focus = "") {
        prompter.Tell(title, text, icon);
        result.FocusControl = focus;
        return result;
    };
    int group = GroupCode(choice.GroupOption);
    const int period = ChosenPeriod(session, choice.MonthIndex, prompter);
    if (!period) {
        result.FocusControl = "BankCombo";
        return result;
    }
    const store::DataSet& data = session.Data;

    // Zero stands for no single employee, both in the checking loop and in CollectBankPayments.
    int single = 0;
    if (choice.SingleEmployee) {
        if (!SingleEmployeeAccepted(session, period, choice.SingleEmployeeNumber,
                                    "You have failed to choose a single employee.", prompter)) {
            // The focus moves only when nobody was chosen. An employee without a payslip or bank
            // details gets the message alone.
            if (choice.SingleEmployeeNumber == 0) result.FocusControl = "BankEmployeeCombo";
            return result;
        }
        single = choice.SingleEmployeeNumber;
        group = 0;
    }

    const std::string text = store::Trim(choice.TransferBox);
    if (text.empty()) return refuse("Error", "You have failed to enter a proper file and path.", Icon::Error);

    // A relative name is taken in the data folder, which the check below refuses.
    fs::path path = fs::path(text);
    if (path.is_relative()) path = data.Path() / path;
    // Dots are resolved in the text before the path is split, so "/x/a/../b/pay.txt" gives folder
    // "/x/b" and name "pay.txt". A path ending in a separator gives an empty name, which is
    // refused further down as not proper.
    path = platform::AbsolutePath(path).lexically_normal();
    const std::string folder = path.parent_path().string();
    const std::string fileName = path.filename().string();

    // The file's folder is opened once; what stands under the name is looked at through it, as it stands
    // (a link is replaced by the file, never written through).
    std::optional<platform::Folder> at;
    try {
        // A missing folder, or something that is not a folder, is refused at once. Any other
        // ChosenFolderError leaves `at` empty and goes on: the data folder test then works from
        // the path, and if that passes, the empty `at` makes the name unwritable.
        at.emplace(platform::Folder::OpenChosen(path.parent_path()));
    } catch (const platform::ChosenFolderError& e) {
        if (e.Why == platform::ChosenFolderFault::Missing || e.Why == platform::ChosenFolderFault::NotAFolder)
            return refuse("Directory does not exist.",
                          "The directory " + folder +
                              " does not exist.  You must dump the file to an existing directory.",
                          Icon::Warning, "TransferBox");
    }
    struct stat standing {};
    // The tests short-circuit in this order so that `at` is not used while empty. `standing` holds
    // meaning only when this is true, and a failed Stat counts as nothing standing there.
    const bool stands = at && !fileName.empty() && at->Stat(fileName, standing) == 0;
    // Must stay ahead of the probe, which makes a temporary in the target folder and so must not
    // run inside the data folder. With the folder open, both the folder and a link under the
    // chosen name are judged through its handle; without it, only the path can be.
    if (at ? store::ReachesDataFolder(data.Handle(), *at) ||
                 (stands && S_ISLNK(standing.st_mode) &&
                  store::LinkReachesDataFolder(data.Handle(), *at, fileName))
           : InDataFolder(path.parent_path(), data.Handle()))
        return refuse("Error",
                      "The bank file cannot be written into the payroll data folder." +
                          std::string(Paragraph) + "Return and select a file in another folder",
                      Icon::Error, "TransferBox");
    bool writable = at && !fileName.empty() && !(stands && S_ISDIR(standing.st_mode));
    if (writable) {
        // Tried as the file is written: a temporary beside it, removed at once.
        try {
            const store::OutputFile probe(data.Handle(), *at, fileName);
        } catch (const platform::FileError&) {
            writable = false;
        }
    }
    if (!writable)
        return refuse("Error",
                      "You have not entered a proper file name." + std::string(Paragraph) +
                          "Return and select another file name",
                      Icon::Error, "TransferBox");
    // Asked only once the name is known to be writable. No is the default, and any answer but Yes
    // leaves the file and the practice settings untouched.
    if (stands && prompter.Ask("File exists",
                               "The file " + path.string() + " already exists." + Paragraph +
                                   "Do you want to replace it with this month's payments?",
                               Icon::Question, platform::Buttons::YesNo,
                               platform::Answer::No) != platform::Answer::Yes) {
        result.FocusControl = "TransferBox";
        return result;
    }

    result.BankFilePath = path.string();
    // Cleared for the same reason as in EnsureBankExportFolder: `folder` is already a complete
    // path.
    session.Practice.BankExportDrive.clear(); // no drive letters here
    session.Practice.BankExportFolder = folder;
    try {
        store::WritePracticeSettings(data, session.Practice);
    } catch (const std::exception& e) {
        return refuse("Error", e.what(), Icon::Error);
    }

    // Today stands as the payment date for formats that carry none, and the date box is then not
    // read at all.
    common::Date paymentDate = clock.Today;
    if (BankFormatHasPaymentDate(format)) {
        const auto date = common::ParseDate(store::Trim(choice.PaymentDateBox));
        if (!date) return refuse("Error", "There is not a valid date in the payment date box.", Icon::Error);
        paymentDate = *date;
    }

    const bool practiceSortCodeUsed = UsesPracticeSortCode(format);
    if (practiceSortCodeUsed && !ValidSortCode(session.Practice.BankSortCode)) {
        const auto m = PracticeSortCodeMessage();
        return refuse(m.Title, m.Text, Icon::Error);
    }
    {
        // The two files are opened once for the whole scan, and the block ends the life of both
        // objects before the SSP recovery is apportioned on the same data.
        auto employees = data.OpenEmployeeFile();
        auto monthly = data.OpenMonthlyFile();
        // Starts at the single employee or at 1, and the break at the foot ends a single run after
        // one pass. Only employees with a payslip, bank details and a matching group are checked,
        // so a wrong number on someone who is not being paid does not block the file.
        for (int e = single ? single : 1; e <= store::MaxEmployees; ++e) {
            const auto r = data.ReadEmployeeRecord(employees, e);
            const auto m = data.ReadMonthlyRecord(monthly, e, period);
            if (store::InUse(r.InUse) && store::InUse(m.InUse) && store::InUse(r.BankDetailsPresent) &&
                GroupAdmits(group, m.PayCategory)) {
                // The account number is judged first, so an employee with both numbers wrong is
                // told of the sort code only on the next attempt. The first faulty employee stops
                // the run.
                const auto message = !ValidAccountNumber(r.AccountNumber.Str())
                                         ? std::optional(AccountNumberMessage(store::EmployeeFullName(r)))
                                     : !ValidSortCode(r.SortCode.Str())
                                         ? std::optional(SortCodeMessage(store::EmployeeFullName(r)))
                                         : std::nullopt;
                if (message) return refuse(message->Title, message->Text, Icon::Error);
            }
            if (single) break;
        }
    }

    payrun::ApportionSSPRecovery(data, period, session.Tax.SSPRecoveryPercent);
    const auto payments = CollectBankPayments(data, period, group, single);
    // An empty list stops here, so a file without payments is never written over an earlier one.
    if (payments.empty())
        return refuse("No employees",
                      "There are no employee payments to be paid to the bank this month." +
                          std::string(Paragraph) +
                          "Have you carried out the payroll calculations for this month?",
                      Icon::Error);

    const BankFileStamp stamp{fileName, paymentDate, clock.Today, clock.Hour, clock.Minute, clock.Second};
    // Written in the folder opened and judged above, never by its name again.
    const auto written =
        WriteBankFile(data.Handle(), *at, fileName, format, payments,
                      BankFileText(format, payments, BankPracticeOf(session.Practice), stamp));
    if (!written.Written) {
        // A file that was written but did not read back correctly gets its own message; other
        // failures show the writer's error text.
        if (written.ReadBackFailed)
            return refuse(
                "Error in file",
                "The file which has been created to pass payment details to the bank seems to be faulty." +
                    std::string(Paragraph) +
                    "Try to create the file again.  If it continues to be faulty you will have to contact "
                    "the payroll helpline.",
                Icon::Error);
        return refuse("Bank file not written",
                      "The bank file could not be written." + std::string(Paragraph) + written.Error +
                          Paragraph + "Any earlier file of that name has been left as it was.",
                      Icon::Error);
    }
    // The one place Written becomes true. The count and total come from the same list that was
    // written, so they describe the file itself.
    result.Written = true;
    result.Payments = static_cast<int>(payments.size());
    result.Total = BankTotal(payments);
    // The clamp keeps the lookup within entries 0 to 17 and affects only the name shown in the
    // message.
    const auto& name = store::BankFileFormats()[static_cast<std::size_t>(std::clamp(format, 0, 17))];
    prompter.Tell(
        "Successful file creation",
        "A file containing employee details has been created." + std::string(Paragraph) +
            "It is formatted for " + store::Trim(name) + Paragraph + "The file name and position is:-" +
            Paragraph + result.BankFilePath + Paragraph +
            "Your banking program can read this file to complete the transfer of salaries to your staff." +
            Paragraph +
            "You should now print a summary of the information in the file by clicking on 'Print a "
            "summary .. ' button.",
        Icon::Information);
    return result;
}

SheetMaximum ReadSheetMaximum(std::string_view box) {
    // Over the most is judged as typed (40.4 is over it); the rest is rounded to a whole number, and
    // anything under one (an empty box, 0, a negative number) is no maximum set.
    const double typed = common::LeadingValue(store::Trim(std::string(box)));
    // Testing the upper limit first also bounds the value before the cast to int, so a huge number
    // typed in the box cannot overflow it.
    if (typed > MostEntriesPerSheet) return {SheetMaximumVerdict::OverMost, MostEntriesPerSheet};
    // Rounding comes before the test for under one, and halves go away from zero: 12.5 gives 13,
    // 0.5 gives 1 and is taken, 0.4 gives 0 and counts as not set.
    const double value = std::round(typed);
    if (value < 1) return {};
    return {SheetMaximumVerdict::Taken, static_cast<int>(value)};
}

// With "55" in the box it becomes "40", which ReadSheetMaximum then returns as Taken, so calling
// this again changes nothing. It asks nothing itself, so it belongs after the clerk has agreed.
void KeepAgreedMaximum(BankCardPrintChoice& choice) {
    if (choice.SetMaximum && ReadSheetMaximum(choice.Maxbox).Verdict == SheetMaximumVerdict::OverMost)
        choice.Maxbox = std::to_string(MostEntriesPerSheet);
}

// RunBankCardPrint returns a bare false for every refusal; this repeats its test so the caller can
// tell this one apart. It does not know which printout was asked for, and the maximum applies to
// the summary sheet alone.
bool MaximumMissing(const BankCardPrintChoice& choice) {
    return choice.SetMaximum && ReadSheetMaximum(choice.Maxbox).Verdict == SheetMaximumVerdict::NotSet;
}

// All the choices are settled before the printer is set up, so a refusal leaves the job untouched.
// Unlike the file run, it does not check account numbers or sort codes here.
bool RunBankCardPrint(store::Session& session, BankCardPrintout kind, const BankCardPrintChoice& choice,
                      common::PrintJob& job, platform::Prompter& prompter, const BankPrintStamp& stamp) {
    using platform::Icon;
    const int group = GroupCode(choice.GroupOption);
    const int period = ChosenPeriod(session, choice.MonthIndex, prompter);
    if (!period) return false;
    int single = 0;
    // The single choice counts for giro slips only; a summary sheet ignores it and covers the
    // whole group.
    if (kind == BankCardPrintout::GiroSlips && choice.SingleGiroSlip) {
        if (!SingleEmployeeAccepted(session, period, choice.GiroEmployeeNumber,
                                    "You have failed to choose an employee for a single giro slip", prompter))
            return false;
        single = choice.GiroEmployeeNumber;
    }
    // Stays 0, no maximum set, for giro slips and for a summary without the option.
    int maximum = 0;
    if (kind == BankCardPrintout::SummarySheet && choice.SetMaximum) {
        const SheetMaximum read = ReadSheetMaximum(choice.Maxbox);
        if (read.Verdict == SheetMaximumVerdict::NotSet) {
            prompter.Tell(
                "Error",
                "You have opted to set a maximum number of employees per bank sheet but you have not set "
                "the maximum number." +
                    std::string(Paragraph) + "Return and set a maximum number.",
                Icon::Warning);
            return false;
        }
        // On Ok the run goes on with read.Entries, which is already 40 for this verdict; any other
        // answer stops it.
        if (read.Verdict == SheetMaximumVerdict::OverMost &&
            prompter.Ask("Too many.", "The maximum number of entries on one sheet is 40.", Icon::Warning,
                         platform::Buttons::OkCancel, platform::Answer::Ok) != platform::Answer::Ok)
            return false;
        maximum = read.Entries;
    }

    job.PrintShading = session.Practice.PrintShading;
    job.PrintInColour = kind == BankCardPrintout::SummarySheet && choice.InColour ? 1 : 0;
    job.SetupPrinter();
    // SetupPrinter reports through this flag, so it has to be tested before anything is drawn.
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    payrun::ApportionSSPRecovery(session.Data, period, session.Tax.SSPRecoveryPercent);
    if (kind == BankCardPrintout::GiroSlips) {
        job.ShowPrintProgress("Printing Giro Slips", "giro slips");
        // The group goes along with the single employee here, whereas RunBankCard sets it to 0 for
        // a single payment.
        PrintBankGiroCredits(job, GiroSlipRows(session.Data, period, group, single), session.Practice,
                             choice.GiroDateBox);
    } else {
        job.ShowPrintProgress("Printing Bank Summary", "a bank summary");
        PrintBankPaymentSchedule(job, ScheduleRows(session.Data, period, group), maximum, session.Practice,
                                 stamp);
    }
    // A cancelled print returns before EndDocument, so true means that the document was brought to
    // its end.
    if (job.PrintCancelled == -1) return false;
    job.Canvas().EndDocument();
    return true;
}

} // namespace views
