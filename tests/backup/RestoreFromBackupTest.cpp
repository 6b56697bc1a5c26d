// Restoring a floppy or site backup: the stamp, the questions, damaged archives and interruptions.
#include "BackupRestoreChecks.h"
#include "ReadFailure.h"

// Checks that a restore either replaces the data set whole or leaves it as it was. Most tests make
// a real backup with BackupToFloppy, change the data set or damage the floppy, then run
// RestoreFromFloppy and compare DataSet() before and after. The last two work on the steps
// underneath: staging an archive, completing a journal, and making the folders. The prompter is
// shared state: answers are queued before the call in the order the questions come, and its
// history is cleared after the backup so that the titles checked belong to the restore alone.
TEST(Restore, StampChecksAndQuestions) {
    struct Case {
        std::string Stamp; // empty: no 90dates.p07, only last year's
        std::vector<Answer> Answers;
        std::vector<std::string> Titles;
        Outcome Result;
    };
    // Titles is compared as a complete list, so an extra or missing message fails the case.
    // Answers holds one entry for each question: in the 2007.1 case Ok passes the opening message
    // and No stops at "Old backup disc". The last case cancels at the opening message, so nothing
    // about the stamp is shown.
    const std::vector<Case> cases = {
        {"",
         {},
         {"Restoring a previous Payroll Backup Disc.", "Error in Restoring Payroll Data"},
         Outcome::Failed},
        {"2007.1\r\n01/04/2007\r\n",
         {Answer::Ok, Answer::No},
         {"Restoring a previous Payroll Backup Disc.", "Old backup disc"},
         Outcome::Cancelled},
        {"2008.1\r\n01/04/2007\r\n",
         {Answer::Ok, Answer::No},
         {"Restoring a previous Payroll Backup Disc.", "Check if Correct Backup"},
         Outcome::Cancelled},
        {"2007.3\r\n01/04/2007\r\n",
         {Answer::Cancel},
         {"Restoring a previous Payroll Backup Disc."},
         Outcome::Cancelled},
    };
    for (const auto& c : cases) {
        BackupFolders f;
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        // Any stamp left by the backup goes first; otherwise the empty case would still find this
        // year's file beside last year's 90dates.p06.
        fs::remove(f.Floppy / "90dates.p07");
        if (c.Stamp.empty())
            std::ofstream(f.Floppy / "90dates.p06") << "2006.1\r\n01/01/2007\r\n";
        else
            std::ofstream(f.Floppy / "90dates.p07") << c.Stamp;
        // Makes the data set differ from the backup, so that a restore which went ahead despite
        // the answers would show in the comparison below.
        f.Write("Employee.p07", "changed");
        const auto before = f.DataSet();
        f.Prompter.Clear();
        for (Answer a : c.Answers)
            f.Prompter.QueueAnswer(a);
        EXPECT_EQ(RestoreFromFloppy(f.Op()), c.Result) << c.Stamp;
        EXPECT_EQ(f.Titles(), c.Titles) << c.Stamp;
        EXPECT_EQ(f.DataSet(), before);
        // These outcomes are settled before the practice manager's password is asked for.
        EXPECT_EQ(f.AccessAsked, 0);
    }
}

// The same backup is restored three times: refused access, then No to the password question, then
// carried through. The first two must leave the changed data set exactly as it is.
TEST(Restore, NeedsThePracticeManagerAndAsksAboutOtherPasswords) {
    BackupFolders f;
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    // Written after the backup, so the passwords on the floppy and those in use differ, which is
    // what brings up "Different passwords".
    store::WritePasswordFile(OpenDataSet(f.Data), store::MakePasswordFile("new", "newer"));
    f.Write("Employee.p07", "changed");
    const auto changed = f.DataSet();

    f.AccessGiven = false;
    f.Prompter.Clear();
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Cancelled);
    EXPECT_EQ(f.DataSet(), changed);

    f.AccessGiven = true;
    f.Prompter.Clear();
    f.Prompter.QueueAnswer(Answer::Ok);
    f.Prompter.QueueAnswer(Answer::Yes);
    // The third answer is the one that meets "Different passwords"; the two before it only carry
    // the restore that far.
    f.Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Cancelled);
    EXPECT_EQ(f.Titles().back(), "Different passwords");
    EXPECT_EQ(f.DataSet(), changed);
    // Refusing at this late question must also clear away the staging folder.
    EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));

    f.Prompter.Clear();
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Done);
    // "moke" belongs to the password file in the backup, not to the "new" and "newer" pair written
    // since, so this proves that the password file was restored with the rest.
    EXPECT_TRUE(
        store::VerifyPassword("moke", store::ReadPasswordFile(OpenDataSet(f.Data)).PracticeManagerLine));
}

// Another practice's backup: the question names both practices, defaults to No, and the restore
// stays the operator's choice.
TEST(Restore, AnotherPracticesBackupIsNamedBeforeItReplacesTheData) {
    BackupFolders f;
    auto practice = store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings;
    practice.PracticeName = "Riverside Surgery";
    store::WritePracticeSettings(OpenDataSet(f.Data), practice);
    // The backup is taken between the two settings writes: the floppy holds Riverside Surgery
    // while the data set goes on to become Hilltop Medical Centre.
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    practice.PracticeName = "Hilltop Medical Centre";
    store::WritePracticeSettings(OpenDataSet(f.Data), practice);
    const auto hilltop = f.DataSet();

    f.Prompter.Clear();
    // No answer is queued, so the restore stops at the question's default button, No.
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Cancelled);
    EXPECT_EQ(f.Titles().back(), "Another practice's data");
    const auto& asked = f.Prompter.History().back();
    EXPECT_EQ(asked.DefaultButton, Answer::No);
    EXPECT_NE(asked.Text.find("\"Riverside Surgery\", not of \"Hilltop Medical Centre\""), std::string::npos)
        << asked.Text;
    EXPECT_EQ(f.DataSet(), hilltop);
    EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));

    f.Prompter.Clear();
    // Ok and Yes pass the earlier questions; the last Yes accepts the other practice's data.
    for (Answer a : {Answer::Ok, Answer::Yes, Answer::Yes})
        f.Prompter.QueueAnswer(a);
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Done);
    EXPECT_EQ(store::Trim(store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings.PracticeName),
              "Riverside Surgery");
}

// Crafted archives: nothing is restored, nothing is written outside, and the message names the entries.
TEST(Restore, ForeignEntriesRestoreNothing) {
    struct Case {
        std::string Name;
        std::vector<CraftedEntry> Extra;
        std::string Named; // in the message
    };
    // Each crafted entry is added to an otherwise complete backup, so it alone can be the cause of
    // the refusal. The link has the name form of a real letter, like let/L0001.doc, and must be
    // refused for being a link; its content is the link's target. "PASS.DAT" counts as a repeat
    // only if names are matched without regard to case.
    const std::vector<Case> cases = {
        {"climbs out", {{"../outside.txt", "x"}}, "\"../outside.txt\""},
        {"climbs out of the letters", {{"let/../../outside.doc", "x"}}, "let/../../outside.doc"},
        {"absolute", {{"/tmp/payroll-absolute.txt", "x"}}, "/tmp/payroll-absolute.txt"},
        {"drive letter", {{"C:/Pass.dat", "x"}}, "C:/Pass.dat"},
        {"backslashes", {{"..\\outside.txt", "x"}}, "..\\outside.txt"},
        {"symbolic link", {{"let/L0002.doc", "/etc/passwd", true}}, "let/L0002.doc"},
        {"unknown name", {{"notes.txt", "x"}}, "notes.txt"},
        {"letter not ours", {{"let/notes.doc", "x"}}, "let/notes.doc"},
        {"photograph not numbered", {{"photographs/photoabc.jpg", "x"}}, "photographs/photoabc.jpg"},
        {"folder entry", {{"let/", ""}}, "let/"},
        {"same file twice", {{"PASS.DAT", "x"}}, "PASS.DAT"},
    };
    for (const auto& c : cases) {
        BackupFolders f;
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        // The real backup's entries, then the crafted one.
        std::vector<CraftedEntry> entries;
        // All entries are read into memory before MakeArchive writes to the same path.
        for (const auto& name : ZipEntryNames(f.Floppy / "Payroll.zip"))
            entries.push_back({name, ZipEntry(f.Floppy / "Payroll.zip", name)});
        entries.insert(entries.end(), c.Extra.begin(), c.Extra.end());
        MakeArchive(f.Floppy / "Payroll.zip", entries);
        f.Write("Employee.p07", "changed");
        const auto before = f.DataSet();
        // Taken after the archive and Employee.p07 have been changed, so any difference later is
        // the restore's doing. It covers the whole root, not just the data set, to catch a file
        // that lands beside it.
        const auto outside = BackupFolders::Snapshot(f.Root.Path);
        f.Prompter.Clear();
        EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Failed) << c.Name;
        EXPECT_EQ(f.Titles().back(), "Fault in restoring data.") << c.Name;
        EXPECT_NE(f.TextOf("Fault in restoring data.").find(c.Named), std::string::npos)
            << c.Name << ": " << f.TextOf("Fault in restoring data.");
        EXPECT_EQ(f.DataSet(), before) << c.Name;
        EXPECT_EQ(BackupFolders::Snapshot(f.Root.Path), outside) << c.Name;
        // This path lies outside the root, so the snapshot comparison would not notice it.
        EXPECT_FALSE(fs::exists("/tmp/payroll-absolute.txt"));
    }
}

// Archivers that store only the permission bits still store plain files.
TEST(Restore, EntriesWithOnlyPermissionBitsAreFiles) {
    BackupFolders f;
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    const auto before = f.DataSet();
    std::vector<CraftedEntry> entries;
    for (const auto& name : ZipEntryNames(f.Floppy / "Payroll.zip"))
        entries.push_back({name, ZipEntry(f.Floppy / "Payroll.zip", name), false, 0600});
    MakeArchive(f.Floppy / "Payroll.zip", entries);
    f.Write("Employee.p07", "changed");
    EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_EQ(f.DataSet(), before);
}

TEST(Restore, DamagedOrIncompleteArchiveRestoresNothing) {
    struct Case {
        std::string Name;
        std::function<void(const fs::path& archive)> Damage;
        std::string Title;
    };
    // The title shows how far the restore got. An archive that is missing, is not a zip or fails
    // its checksum gives "Error in Restoring"; one that unpacks but does not hold a usable backup
    // gives "Fault in restoring data."
    const std::vector<Case> cases = {
        {"not a zip", [](const fs::path& a) { std::ofstream(a) << "garbage"; }, "Error in Restoring"},
        {"missing", [](const fs::path& a) { fs::remove(a); }, "Error in Restoring"},
        {"checksum",
         [](const fs::path& a) {
             // A data byte flipped inside the first stored entry.
             std::fstream io(a, std::ios::in | std::ios::out | std::ios::binary);
             // A zip local header takes 30 bytes plus the name and any extra field. For a
             // 12-letter name such as Employee.p07 with no extra field, data starts at offset 42,
             // so offset 60 is past the header.
             io.seekp(60);
             char c;
             io.seekg(60);
             io.get(c);
             // Reading the byte moved the file position on to 61, and a file stream needs a seek
             // between a read and a write.
             io.seekp(60);
             // The exclusive or with a value other than zero changes the byte whatever it was.
             io.put(static_cast<char>(c ^ 0x55));
         },
         "Error in Restoring"},
        {"no password file",
         [](const fs::path& a) {
             MakeArchive(a, {{"Employee.p07", ""}, {"Tax.p07", "x"}, {"Pract07.dat", "y"}});
         },
         "Fault in restoring data."},
        {"damaged settings",
         [](const fs::path& a) {
             // Everything but Tax.p07 is carried over unchanged, so the refusal can only come from
             // the settings. The entries are collected first because MakeArchive replaces the
             // archive they are read from.
             std::vector<CraftedEntry> entries;
             for (const auto& name : ZipEntryNames(a))
                 entries.push_back({name, name == "Tax.p07" ? "rubbish" : ZipEntry(a, name)});
             MakeArchive(a, entries);
         },
         "Fault in restoring data."},
    };
    for (const auto& c : cases) {
        BackupFolders f;
        f.Write("Monthly.p07", std::string(1000, 'x')); // stored so the checksum case hits data
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        c.Damage(f.Floppy / "Payroll.zip");
        f.Write("Employee.p07", "changed");
        const auto before = f.DataSet();
        f.Prompter.Clear();
        EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Failed) << c.Name;
        EXPECT_EQ(f.Titles().back(), c.Title) << c.Name;
        EXPECT_EQ(f.DataSet(), before) << c.Name;
        EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName)) << c.Name;
    }
}

// A backup whose record files are not records (a PDF printed over the employee file, a record
// overwritten) is refused naming the file, and the data set stays as it was.
TEST(Restore, ABackupWhoseRecordFilesAreDamagedRestoresNothing) {
    const std::string pdf = "%PDF-1.4\n" + std::string(27285 - 9, 'p'); // 27,285 bytes: no whole record
    // Exactly two records long, so the length gives nothing away and only the content of record 2
    // can be refused.
    std::string overwritten(store::EmployeeRecordLength * 2, '\0');
    overwritten[store::EmployeeRecordLength] = '%'; // record 2 neither in use nor free
    // The two contents fail in different ways: the first by its length, the second by a record's
    // first byte.
    for (const std::string& employees : {pdf, overwritten}) {
        BackupFolders f;
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        const fs::path archive = f.Floppy / "Payroll.zip";
        std::vector<CraftedEntry> entries;
        for (const auto& name : ZipEntryNames(archive))
            entries.push_back({name, name == "Employee.p07" ? employees : ZipEntry(archive, name)});
        MakeArchive(archive, entries);
        f.Write("Employee.p07", "changed");
        const auto before = f.DataSet();
        f.Prompter.Clear();
        EXPECT_EQ(RestoreFromFloppy(f.Op()), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), "Fault in restoring data.");
        // The operator has to learn which file is damaged, not merely that the restore failed.
        EXPECT_NE(f.Prompter.History().back().Text.find("Employee.p07"), std::string::npos)
            << f.Prompter.History().back().Text;
        EXPECT_EQ(f.DataSet(), before);
    }
}

namespace {

// Not derived from std::exception, so handlers for file errors or standard exceptions in the
// restore let it pass, and the rollback that follows a reported failure does not run for it.
struct Killed {}; // stands for the program being stopped at a write
} // namespace

// A restore stopped at each of its writes, by a failure or by the program being killed, leaves either
// the old or the new data set whole (the killed one once the next start has completed it).
TEST(Restore, InterruptedAtEveryWriteLeavesOneWholeDataSet) {
    NoFlush quick;
    // The backup is made once and copied into each round's folders, so every round starts from the
    // same state.
    BackupFolders base;
    ASSERT_EQ(BackupToFloppy(base.Op()), Outcome::Done);
    for (bool kill : {false, true}) {
        // There is no upper limit here because the number of writes is not known beforehand. If a
        // restore makes N writes, rounds 0 to N-1 each stop one of them; in round N the hook never
        // throws, the restore ends with Done and the loop breaks.
        for (int failAt = 0;; ++failAt) {
            BackupFolders f;
            f.CopyFrom(base);
            const auto backedUp = f.DataSet();
            // The data set differs from the backup in three ways: a changed file, an added one and
            // a missing one. A rollback must therefore also take away the letter that the restore
            // brought back.
            f.Write("Employee.p07", "changed");
            f.Write("photographs/photo009.jpg", "a later photograph");
            fs::remove(f.Data / "let/L0001.doc");
            const auto current = f.DataSet();
            f.Prompter.Clear();
            int writes = 0;
            platform::SetWriteHook([&](const fs::path& p) {
                // Writes are counted from nought and only the one numbered failAt throws. Later
                // writes go through, which lets the restore put the old files back after a
                // failure.
                if (writes++ != failAt) return;
                if (kill) throw Killed{};
                throw platform::FileError("failed at " + p.string());
            });
            Outcome outcome = Outcome::Failed;
            bool killed = false;
            try {
                outcome = RestoreFromFloppy(f.Op());
            } catch (const Killed&) {
                killed = true;
            }
            // Cleared before the completion below and the next round's setup, which write files
            // too. The hook also holds references to this round's locals and must not outlive
            // them.
            platform::SetWriteHook({});
            if (killed) {
                // Plays the part of the next program start: depending on where the kill fell, it
                // finishes the swap or throws the staged files away.
                ASSERT_NO_THROW(CompleteInterruptedRestore(platform::Folder::OpenOwn(f.Data)));
            }
            auto now = f.DataSet();
            // The later photograph is not in the backup, so a restore leaves it as it was.
            auto restored = backedUp;
            restored["photographs/photo009.jpg"] = "a later photograph";
            if (!killed && outcome == Outcome::Done) {
                EXPECT_EQ(now, restored);
                // Without this, a hook that was never called would let round 0 end with Done and
                // the test would pass having interrupted nothing.
                EXPECT_GT(failAt, 10);
                break;
            }
            EXPECT_TRUE(now == current || now == restored) << "kill " << kill << " at write " << failAt;
            if (!killed) {
                EXPECT_EQ(now, current) << failAt; // a reported failure puts the old files back
                EXPECT_EQ(f.Titles().back(), "Fault in restoring data.");
            }
            // Whichever data set won, the journal, the staged files and the set-aside old files
            // must all be gone.
            EXPECT_FALSE(fs::exists(f.Data / RestoreJournalName));
            EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));
            EXPECT_FALSE(fs::exists(f.Data / RestorePreviousName));
            // Bounds the open loop, should a restore never reach Done.
            ASSERT_LT(failAt, 60);
        }
    }
}

// The data set's end-of-year files stay only if its count is strictly higher: 1 then 3 keeps them,
// while 3 then 1, 2 then 2, and no count at all take the backup's.
TEST(Restore, EndOfYearFilesGoWithTheSideWithMoreSubmissions) {
    struct Case {
        std::string Then, Now; // submission counts; empty: no file
        bool Kept;             // the data set's end-of-year files stay
    };
    for (const Case& c :
         std::vector<Case>{{"1", "3", true}, {"3", "1", false}, {"2", "2", false}, {"1", "", false}}) {
        BackupFolders f;
        f.Write("EOYNumberofSubmissions.p07", c.Then + "\r\n");
        f.Write("EOYData.p07", "backed up answers");
        f.Write("EOYP38AData.P07", "backed up P38A");
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        const auto backedUp = f.DataSet();
        if (c.Now.empty()) {
            fs::remove(f.Data / "EOYNumberofSubmissions.p07");
            fs::remove(f.Data / "EOYData.p07");
        } else {
            f.Write("EOYNumberofSubmissions.p07", c.Now + "\r\n");
            f.Write("EOYData.p07", "answers now");
        }
        f.Write("EOYP14sSuccessfullSubmission.p07", "accepted now"); // not in the backup
        f.Write("Employee.p07", "changed");
        const auto current = f.DataSet();
        f.Prompter.Clear();
        ASSERT_EQ(RestoreFromFloppy(f.Op()), Outcome::Done);
        const auto now = f.DataSet();
        for (const std::string& eoy : EndOfYearFiles()) {
            // A file the backup does not hold stays as it is even when the backup's side wins.
            // With 3 then 1, EOYData.p07 goes back to "backed up answers" while
            // EOYP14sSuccessfullSubmission.p07 keeps "accepted now".
            const auto expected = c.Kept || !backedUp.count(eoy) ? current : backedUp;
            EXPECT_EQ(now.count(eoy), expected.count(eoy)) << eoy;
            if (expected.count(eoy)) {
                EXPECT_EQ(now.at(eoy), expected.at(eoy)) << eoy << " then " << c.Then;
            }
        }
        // The choice covers the end-of-year files only; the other files are restored either way.
        EXPECT_EQ(now.at("Employee.p07"), backedUp.at("Employee.p07"));
    }
}

// The count of submissions in use that cannot be read says nothing of which side is newer: taken as
// nought, it would put the backup's end-of-year files over later ones. Nothing is restored, and why is said.
TEST(Restore, AnUnreadableSubmissionCountInUseStopsTheRestoreNamingIt) {
    BackupFolders f;
    f.Write("EOYNumberofSubmissions.p07", "1\r\n");
    f.Write("EOYData.p07", "backed up answers");
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    // The data set is ahead, 3 against 1. Read as nought, the count would lose to the backup's 1
    // and "answers now" would be overwritten.
    f.Write("EOYNumberofSubmissions.p07", "3\r\n");
    f.Write("EOYData.p07", "answers now");
    f.Write("Employee.p07", "changed");
    const auto current = f.DataSet();
    f.Prompter.Clear();
    Outcome outcome;
    {
        // The failure lasts only for this block, because DataSet() below has to read the same file
        // again.
        ReadFailure failing(f.Data / "EOYNumberofSubmissions.p07");
        outcome = RestoreFromFloppy(f.Op());
    }
    EXPECT_NE(outcome, Outcome::Done);
    EXPECT_EQ(f.DataSet(), current);
    ASSERT_FALSE(f.Prompter.History().empty());
    const std::string said = f.Prompter.History().back().Text;
    EXPECT_NE(
        said.find("The file EOYNumberofSubmissions.p07 (the count of end-of-year submissions) could not "
                  "be read (Input/output error)"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("nothing has been restored"), std::string::npos) << said;
    // The backup is sound here, so the message must not put the blame on it.
    EXPECT_EQ(said.find("damaged or corrupt"), std::string::npos) << said;
}

TEST(Restore, InterruptedSwapIsCompletedAtTheNextStart) {
    BackupFolders f;
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    const std::string backedUp = f.DataSet().at("Employee.p07");
    f.Write("Employee.p07", "changed");
    // Staging is called directly, without the swap, to leave the folders as a restore stopped
    // between the two would.
    auto staged = StageArchive(platform::Folder::OpenOwn(f.Data), platform::Folder::OpenChosen(f.Floppy),
                               "Payroll.zip");
    ASSERT_TRUE(std::holds_alternative<StagedRestore>(staged));
    // A damaged journal naming a file outside the data set moves nothing.
    f.Write(RestoreJournalName, "../../etc/passwd\r\n");
    // The refusal must come before any file is moved, and it must leave the staged files in place,
    // since the next step completes the swap from them.
    EXPECT_THROW(CompleteInterruptedRestore(platform::Folder::OpenOwn(f.Data)), platform::FileError);
    EXPECT_EQ(f.DataSet().at("Employee.p07"), "changed");

    // A journal left behind is completed before another restore stages its archive over it.
    std::string journal;
    // The journal holds one "rename" line for each staged file and is closed by "end".
    for (const auto& name : std::get<StagedRestore>(staged).Files)
        journal += "rename " + name + "\n";
    f.Write(RestoreJournalName, journal + "end\n");
    ASSERT_TRUE(std::holds_alternative<StagedRestore>(StageArchive(
        platform::Folder::OpenOwn(f.Data), platform::Folder::OpenChosen(f.Floppy), "Payroll.zip")));
    // The second archive has only been staged, so the backed-up content can only have come from
    // completing the first swap.
    EXPECT_EQ(f.DataSet().at("Employee.p07"), backedUp);
    EXPECT_FALSE(fs::exists(f.Data / RestoreJournalName));

    // Without a journal, a staging folder is what a stopped extraction left: thrown away.
    f.Write("Employee.p07", "changed");
    // The staging folder is now the one from the second StageArchive call. False reports that no
    // swap was completed, and Employee.p07 stays "changed".
    EXPECT_FALSE(CompleteInterruptedRestore(platform::Folder::OpenOwn(f.Data)));
    EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));
    EXPECT_EQ(f.DataSet().at("Employee.p07"), "changed");
}

// A floppy or site restore makes the letters' and photographs' folders first, even when it goes no further.
TEST(Restore, LetterAndPhotographFoldersAreMadeFirst) {
    for (const bool site : {false, true}) {
        SCOPED_TRACE(site ? "site" : "floppy");
        BackupFolders f;
        fs::remove_all(f.Data / "let");
        fs::remove_all(f.Data / "photographs");
        // Cancelling the first question ends the restore at once, so the folders must have been
        // made before anything was asked.
        f.Prompter.QueueAnswer(Answer::Cancel);
        EXPECT_EQ(site ? RestoreFromSite(f.Op(), f.Site.string()) : RestoreFromFloppy(f.Op()), Outcome::Cancelled);
        // symlink_status does not follow links, so a link to a folder would not pass for the
        // folder itself.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(f.Data / "let")));
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(f.Data / "photographs")));
    }
}
