/*
 * Takes the payroll from the tax year just ended into the next one, through a run of questions, a
 * copy of the year and a rewrite of the data files. RunYearTransfer drives it: it settles which
 * copy stands, turns the leaving dates into a list of employee numbers, and hands both to
 * RollOver. RollOver works on staged files and changes the session in memory only through the
 * callback it gives to Commit. The copy has to come first, because a leaver's letter or photograph
 * is deleted only after its SHA-256 has been compared with the one in the copy.
 */
#include "endofyear/YearTransfer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <system_error>

#include "common/Dates.h"
#include "common/Validation.h"
#include "correction/RecordEdits.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/FixedText.h"
#include "store/Photographs.h"
#include "store/Tables.h"

namespace endofyear {

namespace fs = std::filesystem;
using common::Paragraphs;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

std::string FirstYear() {
    return store::TaxYearStartYear;
}
std::string SecondYear() {
    return store::TaxYearEndYear;
}
// The end year must be text that std::stoi can read, or it throws. An end year of 2008 gives 2009
// here, and so "2008-2009" from NewYear.
std::string ThirdYear() {
    return std::to_string(std::stoi(store::TaxYearEndYear) + 1);
}
std::string OldYear() {
    return FirstYear() + "-" + SecondYear();
}
std::string NewYear() {
    return SecondYear() + "-" + ThirdYear();
}
// The last day of the year just ended.
std::string YearEndDate() {
    return "05/04/" + SecondYear();
}

// Numbering starts at 2, the unnumbered folder counting as the first. With 2007Payroll and
// 2007Payroll-2 both present the answer is 2007Payroll-3. It is only a suggestion for the input
// box; RunYearTransfer checks whatever name comes back.
std::string NextFreeName(const platform::Folder& data) {
    for (int n = 2;; ++n) {
        const std::string name = OldYearFolderName() + "-" + std::to_string(n);
        struct stat st {};
        if (data.Stat(name, st) != 0) return name;
    }
}

// Line feeds go between entries only, so the result can stand inside a paragraph without leaving
// an empty line after it.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += (text.empty() ? "" : "\n") + l;
    return text;
}

// A leaver's photograph, deleted only when it is a plain file of the data set's photographs folder
// (reached from the data folder's handle: no link on the way or at the name is gone through).
std::optional<std::string> PhotographInsideDataSet(const platform::Folder& data, int employee) {
    // The name Find gives is the one returned, because the same string later looks up the SHA-256
    // in the copy and names the file to delete.
    const std::string stored = data.Find(store::PhotoPath(employee));
    if (!data.HasFile(stored)) return std::nullopt;
    return stored;
}

} // namespace

std::string TransferMarkerFileName() {
    return store::YearTransferMarkerFileName;
}

// The kind has to be the one StageAndCommitRollOver stages under, so that this picks up that
// journal and no other.
bool CompleteUnfinishedYearTransfer(const platform::Folder& data) {
    return store::StagedTransaction::Complete(data, store::StagedKind::YearTransfer);
}

// Every employee number is looked at in rising order, passing over free slots and blank leaving
// dates. The year's last day itself still counts as left: for a year ending 05/04/2008, a date of
// 05/04/2008 goes to Leavers and 06/04/2008 to Questionable. Text that is no date also goes to
// Questionable, with a note on its line. Questionable and QuestionableLines are filled together,
// so equal positions belong to the same employee.
LeaverReview ReviewLeavers(const store::DataSet& data) {
    LeaverReview review;
    const int yearEnd = *common::SerialOf(YearEndDate());
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto record = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(record.InUse)) continue;
        const std::string leaving = record.LeavingDate.Trimmed();
        if (leaving.empty()) continue;
        const auto serial = common::SerialOf(leaving);
        if (serial && *serial <= yearEnd) {
            review.Leavers.push_back(e);
        } else {
            review.Questionable.push_back(e);
            review.QuestionableLines.push_back(store::EmployeeFullName(record) + " - " + leaving +
                                               (serial ? "" : " (not a date)"));
        }
    }
    return review;
}

Message AlreadyTransferredQuestion(const std::string& markerText) {
    return {"Transfer already made",
            Paragraphs({"This payroll has already been transferred into the new tax year:\n" + markerText,
                        "Running the transfer again would blank every payslip and total held now.",
                        "Do you want to run the transfer again?"}),
            Icon::Warning};
}

Message CreateCopyQuestion() {
    return {"Create a copy",
            Paragraphs(
                {"Before the employee details are organised for the new tax year the program will create a "
                 "copy of the " +
                     OldYear() + " system on a separate part of the hard disc.",
                 "You will be able to enter this copy of the " + OldYear() +
                     " system from the Setup/Options screen of the new " + NewYear() + " payroll system."}),
            Icon::Information};
}

Message CopyExistsPrompt(const std::string& existing) {
    return {"Copy already made",
            Paragraphs({"A completed copy of the " + OldYear() + " payroll is already in the folder " +
                            existing + ".  It will not be overwritten.",
                        "Enter the name of a new folder for this copy:"}),
            Icon::Question};
}

Message CopyNameRefused(const std::string& name) {
    return {"Folder name not accepted",
            Paragraphs(
                {"The folder name " + name +
                     " cannot be used: it must be the name of a new folder, without the characters / and \\.",
                 "Nothing has been copied or changed."}),
            Icon::Error};
}

Message CopyFailedMessage(const std::string& reason) {
    return {"Error in copying",
            Paragraphs({"The file copying process failed.  It is not possible to produce a copy of the " +
                            OldYear() + " payroll.  You can always create a copy from the " + NewYear() +
                            " upgrade CD.  Ensure you have a good payroll data backup.",
                        reason}),
            Icon::Error};
}

Message CopyWarningsMessage(const YearCopy& copy) {
    return {
        "Copy made",
        Paragraphs({"The copy of the " + OldYear() + " payroll in the folder " + copy.FolderName +
                        " is complete and checked, but these files could not be copied:\n" +
                        Lines(copy.NotCopied),
                    "Letters and photographs of employees who have left are deleted only when their copy has "
                    "been made."}),
        Icon::Warning};
}

Message QuestionableLeaversQuestion(const LeaverReview& review) {
    return {
        "Leaving dates",
        Paragraphs({"These employees have a leaving date after " + YearEndDate() +
                        ", or a leaving date that is not a valid date:\n" + Lines(review.QuestionableLines),
                    "Unless you choose Yes they stay on the payroll in the new tax year with their leaving "
                    "date as it is.",
                    "Have these employees left (their records, letters and photographs will be removed)?"}),
        Icon::Question};
}

Message TransferQuestion() {
    return {"Transfer to new tax year",
            Paragraphs(
                {"You are now ready to transfer the employees into the new tax year.",
                 "This will transfer the main details about employees into the new tax year, but will lose "
                 "all details of payslips in the present tax year.",
                 "Make sure that you have completed all print-outs for the present tax year including "
                 "end-of-year pension statements and deduction working sheets (P11s) for all employees.",
                 "Are you sure that you want to continue to transfer employees into the new tax year?"}),
            Icon::Question};
}

Message CheckAgainQuestion() {
    return {
        "Check again!",
        Paragraphs({"Before converting the payroll to the next tax year it is worth checking that you have "
                    "taken a floppy disc (or CD) backup of the payroll data.  If not choose the <CANCEL> "
                    "button and produce a floppy (or CD) backup.",
                    "Are you sure that you want to convert the payroll data into the new tax year?"}),
        Icon::Question};
}

Message CompletedMessage(const std::vector<std::string>& keptFiles) {
    std::string text = Paragraphs(
        {"The transfer to the new tax year has been completed.",
         "Before you start the new year you should read the upgrade disc which will be supplied by CALDMOOR "
         "GP "
         "SOFTWARE.  This upgrade disc will add the new tax rates, tax bands, NIC rates, SSP rates and SMP "
         "rates.  It will also adjust the program to take account of any changes introduced by the "
         "Chancellor.",
         "Remember that most employees will have changes to their tax codes.  Some will be set automatically "
         "by "
         "the April upgrade CD.  Others will have tax code changes intimated by HMRC on a P9 form."});
    // The heading is added only when something was kept, so a transfer with no such documents ends
    // at the tax code paragraph.
    if (!keptFiles.empty())
        text += "\n\nThese documents of employees who have left have been kept where they are:\n" +
                Lines(keptFiles);
    return {"End of year transfer.", text, Icon::Warning};
}

namespace {

// First decides which leavers' files may go, then stages the data files, rewrites the staged ones
// and commits. The session is not altered before Commit, so an exception on the way there leaves
// its values in memory as they were.
TransferResult StageAndCommitRollOver(store::Session& session, const std::vector<int>& leavers,
                                      const std::optional<YearCopy>& copy, const std::string& today) {
    TransferResult r;
    r.Leavers = leavers;
    const platform::Folder& data = session.DataFolder();
    store::StagedTransaction staging(data, store::StagedKind::YearTransfer);

    // A leaver's file goes only when the checked copy holds it as it is now.
    auto deleteWhenCopied = [&](const std::string& relative, const std::string& shown) {
        // Empty when there is no copy or the copy lists no such file; the comparison below is then
        // skipped and the file is kept.
        const auto sha = copy ? copy->CopiedSha(relative) : std::nullopt;
        bool same = false;
        // A file that cannot be read, or is too large to be hashed, throws here. Swallowing that
        // leaves same false, so one bad document is kept and reported instead of stopping the
        // whole transfer.
        try {
            same = sha && FileSha256(data, relative) == *sha;
        } catch (const platform::FileError&) {
        }
        if (!same) {
            r.KeptFiles.push_back(shown + " (not in the copy of the year)");
            return;
        }
        // Two leavers' records, or two links in one record, can lead to the same file; it must be
        // put on the delete list only once.
        if (std::find(r.DeletedFiles.begin(), r.DeletedFiles.end(), relative) == r.DeletedFiles.end()) {
            r.DeletedFiles.push_back(relative);
            staging.DeleteOnCommit(relative);
        }
    };
    for (int e : leavers) {
        const auto record = session.Data.ReadEmployeeRecordRaw(e);
        if (auto photo = PhotographInsideDataSet(data, e)) deleteWhenCopied(*photo, *photo);
        correction::ForEachLinkedDocument(record, [&](const store::FixedText<100>& path) {
            // The path found inside the data folder is used for the comparison and the delete,
            // while the path as the record spells it is what the user is shown.
            if (auto relative = correction::LetterInsideDataSet(data, path.Str()))
                deleteWhenCopied(*relative, path.Trimmed());
            else
                r.KeptFiles.push_back(path.Trimmed() + " (not in the payroll's letters folder)");
        });
    }

    // These are the data files the roll-over works on. Letters and photographs are not staged;
    // they only go on the delete list above.
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Tempadj.p07", "TaxPer.p07",
                             "Pract07.dat", "payacc.dat", "Sched07.dat"})
        staging.Stage(name);
    // Staged along with the data, so that the marker is put in place by the same commit as the new
    // year's files.
    staging.Stage(TransferMarkerFileName());
    // From here on changes go to the staged set; writing through the session's own data set would
    // alter the old year before the commit.
    const store::DataSet& staged = staging.Staged();

    // A copy is edited because the session must keep the old messages until the commit. Only the
    // payslip messages are blanked; the other settings carry over.
    store::PracticeSettings practice = session.Practice;
    for (auto& month : practice.PayslipMessages)
        for (auto& message : month)
            message.clear();
    store::WritePracticeSettings(staged, practice);
    {
        // All the records are read through one open file before any is written back. Employee e
        // sits at index e - 1, so employee 1 is records[0].
        auto employees = staged.OpenEmployeeFile();
        std::vector<store::EmployeeRecord> records;
        for (int e = 1; e <= store::MaxEmployees; ++e)
            records.push_back(staged.ReadEmployeeRecord(employees, e));
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            auto& record = records[static_cast<size_t>(e - 1)];
            // Free slots are neither changed nor written back.
            if (!store::InUse(record.InUse)) continue;
            if (std::find(leavers.begin(), leavers.end(), e) == leavers.end()) {
                // Pay and tax from an earlier job count towards the year that has ended, so those
                // who stay start again from nil. A Week1Month1 of 1 goes back to 0; other values
                // are left alone.
                record.PreviousEmploymentPay = 0;
                record.PreviousEmploymentTax = 0;
                if (record.Week1Month1 == 1) record.Week1Month1 = 0;
            } else {
                // A leaver's slot is freed by clearing these flags. The remaining fields stay in
                // the record, so code reading it must test InUse first.
                store::SetInUse(record.StandardWeekDefined, false);
                store::SetInUse(record.BankDetailsPresent, false);
                store::SetInUse(record.InUse, false);
            }
            staged.WriteEmployeeRecord(e, record);
        }
    }
    // This file need not exist; without it there are no slots to free.
    if (staged.Handle().HasFile(staged.Name("payacc.dat"))) {
        store::RecordFile link = staged.Records("payacc.dat", store::AccountsLinkRecordLength);
        for (int e : leavers)
            correction::FreeSlot(link, e + 7);
    }
    if (staged.Handle().HasFile(staged.Name("Sched07.dat"))) {
        store::RecordFile bookings = staged.Records("Sched07.dat", store::ScheduleBreakRecordLength);
        for (int e : leavers) {
            // Each employee has a run of 50 records: employee 3 has 101 to 150. This run ends at
            // 6000 for employee 120, so a higher number would reach into the block that starts at
            // 6001.
            for (int k = 1; k <= 50; ++k)
                correction::Overwrite(bookings, (e - 1) * 50 + k, store::BlankScheduleBreak());
            // The second block gives each employee 20 records after the first 6000: employee 3 has
            // 6041 to 6060.
            for (int k = 1; k <= 20; ++k)
                correction::Overwrite(bookings, 6000 + (e - 1) * 20 + k, store::BlankScheduleBreak());
        }
    }
    // These three files are blanked for everybody, not just for leavers, since they hold figures
    // of the old year. The number of records follows MaxEmployees: 100 employees would make 1300
    // here, 1200 in Monthly.p07 and 1201 in Tempadj.p07.
    correction::WriteWhole(staging, "Totals.p07", store::TotalsRecordLength, 13 * store::MaxEmployees,
                           store::BlankTotals());
    correction::WriteWhole(staging, "Monthly.p07", store::MonthlyRecordLength, 12 * store::MaxEmployees,
                           store::BlankMonthly());
    correction::WriteWhole(staging, "Tempadj.p07", store::TempAdjustmentRecordLength,
                           12 * store::MaxEmployees + 1, store::BlankAdjustment());
    staged.WriteCurrentTaxPeriod(0);
    // RunYearTransfer quotes this text in its warning when a transfer is started again. It reads
    // at most 4096 bytes, so the text has to stay short.
    staged.Handle().WriteWhole(TransferMarkerFileName(),
                               "Copy of the " + OldYear() + " payroll: " +
                                   (copy ? copy->FolderName : std::string("none (the copy failed)")) +
                                   "\nTransferred on " + today + "\n");
    // The callback brings the values held in memory into line with the files: period 0, blank
    // totals, and no current employee, whose slot may just have been freed. It moves practice
    // away, so practice must not be used after this.
    staging.Commit([&] {
        session.Practice = std::move(practice);
        session.LastPayrunPeriod = 0;
        session.CurrentTaxPeriod = 0;
        session.CurrentTotals = store::BlankTotals();
        store::ClearEmployeeRecord(session.CurrentEmployee);
    });
    // Reached only when Commit has returned; if it throws, the caller gets the exception and no
    // result.
    r.Outcome = TransferOutcome::Done;
    r.Copy = copy;
    return r;
}

} // namespace

// Turns failures into errors that also tell the user how the data set stands. Handlers are tried
// in order, so the particular types must stay ahead of std::exception, which would otherwise take
// those derived from it and add a second account of the outcome.
TransferResult RollOver(store::Session& session, const std::vector<int>& leavers,
                        const std::optional<YearCopy>& copy, const std::string& today) {
    try {
        return StageAndCommitRollOver(session, leavers, copy, today);
    } catch (const store::StagedChangeFailed&) {
        throw; // says itself whether the change stands, waits for the next start or changed nothing
    } catch (const store::StagedChangePending&) {
        throw;
    } catch (const platform::DiskFullError& e) {
        // Everything before the journal is written in the staging folder only.
        throw platform::FileError(std::string(e.what()) +
                                  " The disc is full: make room on it and run the transfer again. Nothing "
                                  "has been changed.");
    } catch (const std::exception& e) {
        // What became of the change depends on how far it had got, so the closing sentence is
        // worked out from the data folder after the failure.
        throw platform::FileError(
            std::string(e.what()) + " " +
            store::StagedTransaction::OutcomeAfter(session.DataFolder(), store::StagedKind::YearTransfer));
    }
}

// The result starts as Cancelled, and the early returns hand it back like that. Questions that
// lead to a change of the data default to No, so pressing Enter by habit does not start the
// transfer.
TransferResult RunYearTransfer(const TransferRun& run) {
    TransferResult r;
    auto& prompter = run.Prompter;
    auto ask = [&](const Message& m, Buttons buttons, Answer defaultButton) {
        return prompter.Ask(m.Title, m.Text, m.Icon, buttons, defaultButton);
    };
    auto tell = [&](const Message& m) { prompter.Tell(m.Title, m.Text, m.Icon); };
    auto events = [&] {
        if (run.LetEventsRun) run.LetEventsRun();
    };
    auto busy = [&](bool on) {
        if (run.ShowBusy) run.ShowBusy(on);
    };

    const platform::Folder& data = run.Session.DataFolder();
    const std::string marker = data.Find(TransferMarkerFileName());
    struct stat st {};
    if (data.Stat(marker, st) == 0) {
        std::string text;
        // A marker that cannot be read still counts as an earlier transfer: the text stays empty
        // and the question is asked all the same.
        try {
            text = data.Read(marker, 4096);
        } catch (const platform::FileError&) {
        }
        // The marker ends with a line feed; left in, it would add a second empty line to the question.
        while (!text.empty() &&
               (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\0'))
            text.pop_back();
        text = store::Trim(text);
        if (ask(AlreadyTransferredQuestion(text), Buttons::YesNo, Answer::No) != Answer::Yes) return r;
    }
    if (ask(CreateCopyQuestion(), Buttons::OkCancel, Answer::Ok) != Answer::Ok) return r;
    // A missing callback counts as a refusal; calling an empty std::function would throw.
    if (!run.ConfirmAccess || !run.ConfirmAccess()) return r;

    std::string name = OldYearFolderName();
    if (data.Stat(name, st) == 0) {
        // A completed copy of the data set as it is now stands; any other folder of the name is kept.
        auto existing = ReadYearCopy(data, name);
        // Being complete is not enough: a copy made before later changes to the payroll would not
        // hold the year as it ended. When both tests pass, r.Copy is set and the copying below is
        // skipped.
        if (existing && CopyMatchesDataSet(data, *existing)) {
            r.Copy = existing;
        } else {
            const Message m = CopyExistsPrompt(name);
            const auto typed = prompter.Input(m.Title, m.Text, NextFreeName(data));
            if (!typed) return r;
            name = store::Trim(*typed);
            // The typed name gets one try. If it is not a plain name, or is already taken, the run
            // ends here still marked Cancelled and has to be started again.
            if (!PlainFolderName(name) || data.Stat(name, st) == 0) {
                tell(CopyNameRefused(name));
                return r;
            }
        }
    }
    if (!r.Copy) {
        events();
        busy(true);
        YearCopy made = MakeYearCopy(data, name, run.Session.Practice, run.Program);
        busy(false);
        if (!made.Complete && !made.Unread)
            tell(CopyFailedMessage(made.Failure));
        else if (!made.NotCopied.empty())
            tell(CopyWarningsMessage(made));
        // Kept even when the copy failed, so that the caller can see the reason. Such a failure
        // does not end the run unless a file of the year was unreadable.
        r.Copy = made;
        // A file of the year the disc will not give back would be kept by no copy: the year is not
        // closed over it. The data set is left as it is.
        if (made.Unread) {
            tell({"End of year transfer.",
                  Paragraphs({"The new tax year has not been started: a file of the " + OldYear() +
                                  " payroll could not be read, so no copy of the year could be made.",
                              made.Failure, "Nothing has been changed."}),
                  Icon::Error});
            r.Outcome = TransferOutcome::Stopped;
            return r;
        }
    }

    LeaverReview review = ReviewLeavers(run.Session.Data);
    std::vector<int> leavers = review.Leavers;
    if (!review.Questionable.empty() &&
        ask(QuestionableLeaversQuestion(review), Buttons::YesNo, Answer::No) == Answer::Yes) {
        leavers.insert(leavers.end(), review.Questionable.begin(), review.Questionable.end());
        // The questionable employees were added at the end, so 2, 9 and then 5 becomes 2, 5, 9.
        // Documents are handled and reported in this order.
        std::sort(leavers.begin(), leavers.end());
    }

    // Set before the last two questions, so that a refusal of either returns Stopped together with
    // the copy already made.
    r.Outcome = TransferOutcome::Stopped;
    if (ask(TransferQuestion(), Buttons::YesNo, Answer::No) != Answer::Yes) return r;
    events();
    if (ask(CheckAgainQuestion(), Buttons::YesNoCancel, Answer::No) != Answer::Yes) return r;
    events();
    busy(true);
    TransferResult done;
    try {
        // A failed copy is still held in r.Copy, so Complete must be tested before it is passed on
        // as proof for deleting files.
        done = RollOver(run.Session, leavers, r.Copy && r.Copy->Complete ? r.Copy : std::nullopt, run.Today);
    } catch (...) {
        // The hourglass has to go off before the exception reaches the screen that reports it.
        busy(false);
        throw;
    }
    busy(false);
    tell(CompletedMessage(done.KeptFiles));
    // RollOver was given no copy if the copying had failed; putting r.Copy back lets the caller
    // see the failed one too.
    done.Copy = r.Copy;
    return done;
}

} // namespace endofyear
