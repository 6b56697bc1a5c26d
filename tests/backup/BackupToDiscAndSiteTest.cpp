// The date stamp, the backup sites and the floppy and site backups.
#include "BackupRestoreChecks.h"
#include "ReadFailure.h"

TEST(DateStamp, TwoLinesWithCarriageReturnsReadBack) {
    TempFolder t;
    EXPECT_EQ(EncodeDateStamp({" 2007.3 ", "14/12/2007"}), "2007.3\r\n14/12/2007\r\n");
    t.Write("a", "2007.1\r\n01/05/2007\r\n");
    const auto folder = platform::Folder::OpenChosen(t.Path);
    const auto stamp = ReadDateStamp(folder, "a");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->Version, "2007.1");
    EXPECT_EQ(stamp->Date, "01/05/2007");
    t.Write("b", "2007.3\r\n");
    EXPECT_FALSE(ReadDateStamp(folder, "b"));
    EXPECT_FALSE(ReadDateStamp(folder, "missing"));
}

// "The same hard disc" is the same file system: /proc is never the disc the data lies on, while a folder
// beside the data folder is, however it is written and whether it exists yet.
TEST(Sites, ChecksInOrderWithTheBoxAtFault) {
    TempFolder t;
    const fs::path data = t / "data";
    fs::create_directories(data);
    const std::string beside = (t / "backup1").string();
    struct Case {
        std::array<std::string, 3> Sites;
        std::string Title; // empty: accepted
        int Box;
    };
    const std::vector<Case> cases = {
        {{"/proc/backup", "A:", "a:\\saved"}, "", 0}, // the floppy stand-in is removable
        {{"/proc/a", "/proc/b", "  "}, "Blank field is not acceptable.", 2},
        {{"G", "", "/proc/a"}, "Blank field is not acceptable.", 1}, // blanks are looked for first
        {{"/proc/a", "H", "/proc/b"}, "Single letter not allowed.", 1},
        {{"/proc/a", beside, "/proc/b"}, "Not current hard disc.", 1},
        {{"/proc/a", "/proc/b", "../backup1"}, "Not current hard disc.", 2},
        {{"/proc/a", "/proc/b", "G:"}, "Not current hard disc.", 2}, // a folder inside the data folder
    };
    for (const auto& c : cases) {
        const auto failure = CheckBackupSites(c.Sites, data.string());
        if (c.Title.empty()) {
            EXPECT_FALSE(failure) << c.Sites[0] << " " << c.Sites[1] << " " << c.Sites[2];
            continue;
        }
        ASSERT_TRUE(failure) << c.Title;
        EXPECT_EQ(failure->Shown.Title, c.Title);
        EXPECT_EQ(failure->Box, c.Box);
    }
    const auto same = CheckBackupSites({beside, "/proc/b", "/proc/c"}, data.string());
    ASSERT_TRUE(same);
    EXPECT_NE(same->Shown.Text.find("(" + beside + " is on the same disc as " + data.string() + ")"),
              std::string::npos)
        << same->Shown.Text;
    EXPECT_EQ(same->Shown.Text.find("drive"), std::string::npos);
}

TEST(Sites, SameFileSystemIsJudgedByTheNearestExistingFolder) {
    TempFolder t;
    EXPECT_TRUE(platform::OnSameFileSystem(t / "not" / "yet" / "made", t.Path));
    EXPECT_TRUE(platform::OnSameFileSystem("relative-folder", fs::current_path()));
    EXPECT_FALSE(platform::OnSameFileSystem("/proc/not-there", t.Path));
    // A tmpfs, where the machine has one apart from the temporary folder.
    if (fs::is_directory("/dev/shm") && !platform::OnSameFileSystem("/dev/shm", t.Path)) {
        EXPECT_FALSE(platform::OnSameFileSystem("/dev/shm/backups", t / "data"));
    }
}

TEST(Sites, TargetGetsOneSeparatorAndADriveLetterAIsTheFloppy) {
    EXPECT_EQ(SiteTargetText("G:"), "G:\\");
    EXPECT_EQ(SiteTargetText("G:\\backups\\"), "G:\\backups\\");
    EXPECT_EQ(SiteTargetText(" /media/usb "), "/media/usb/");
    EXPECT_EQ(SiteTargetText("/media/usb/"), "/media/usb/");
    BackupFolders f;
    EXPECT_EQ(SiteTarget("/media/usb", f.Data).Folder, fs::path("/media/usb/") / SiteFolderName);
    EXPECT_EQ(SiteTarget("a:", f.Data).Folder, f.Floppy / SiteFolderName);
}

TEST(Backup, FloppyRoundTripBringsBackTheDataSetByteForByte) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 3);
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 11);
    f.Write("Payzip/Month75.zip.keep", "not ours");
    std::ofstream(f.Floppy / "Month73.zip") << "an older copy";
    std::ofstream(f.Floppy / "holiday.zip") << "someone else's";
    std::ofstream(f.Floppy / "90dates.p06") << "2006.1\r\n01/01/2007\r\n";
    const auto before = f.DataSet();

    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Payroll Data Backup", "Backup is complete"}));
    const auto floppy = BackupFolders::Snapshot(f.Floppy);
    EXPECT_EQ(floppy.at("90dates.p07"), "2007.3\r\n14/12/2007\r\n");
    EXPECT_TRUE(floppy.count("Month711.zip")); // only the newest payrun archive
    EXPECT_FALSE(floppy.count("Month73.zip"));
    EXPECT_FALSE(floppy.count("90dates.p06"));
    EXPECT_TRUE(floppy.count("holiday.zip")); // only the names the program writes are removed
    EXPECT_EQ(floppy.at("Payroll.zip"), BackupFolders::Snapshot(f.Data).at("Payroll.zip"));
    auto entries = ZipEntryNames(f.Floppy / "Payroll.zip");
    EXPECT_NE(std::find(entries.begin(), entries.end(), "let/L0001.doc"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "let/Lsmith.doc"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "photographs/photo002.jpg"), entries.end());

    // The data changes, a file goes, then the backup comes back.
    f.Write("Employee.p07", "damaged");
    f.Write("let/L0001.doc", "rewritten");
    fs::remove(f.Data / "let/Lsmith.doc");
    fs::remove(f.Data / "Tax.p07");
    f.Prompter.Clear();
    ASSERT_EQ(RestoreFromFloppy(f.Op()), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_EQ(f.Titles(),
              (std::vector<std::string>{"Restoring a previous Payroll Backup Disc.",
                                        "Check if Correct Backup", "Restoring of disc is complete"}));
    EXPECT_NE(f.TextOf("Check if Correct Backup").find("          14/12/2007"), std::string::npos);
    EXPECT_EQ(f.AccessAsked, 1);
    EXPECT_EQ(f.DataSet(), before);
    EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));
    EXPECT_FALSE(fs::exists(f.Data / RestoreJournalName));
}

// The payrun copies the backup writes are "Month7" and the month 1 to 12, in any case; everything else
// at the target is someone else's and stays.
TEST(Backup, OnlyItsOwnMonthCopiesAreRemovedAtTheTarget) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 11);
    const std::vector<std::string> ours = {"Month71.zip", "month72.zip", "MONTH79.ZIP", "Month710.zip",
                                           "Month712.zip"};
    const std::vector<std::string> theirs = {"Month70.zip", "Month713.zip",    "Month701.zip", "Month7.zip",
                                             "Month7a.zip", "Month71.zip.bak", "xMonth71.zip", "Month81.zip",
                                             "Month71.doc", "Month7 1.zip"};
    for (const auto& name : ours)
        std::ofstream(f.Floppy / name) << "an older copy";
    for (const auto& name : theirs)
        std::ofstream(f.Floppy / name) << "someone else's";
    ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
    const auto floppy = BackupFolders::Snapshot(f.Floppy);
    for (const auto& name : ours)
        EXPECT_FALSE(floppy.count(name)) << name;
    for (const auto& name : theirs)
        EXPECT_EQ(floppy.count(name) ? floppy.at(name) : "", "someone else's") << name;
    EXPECT_TRUE(floppy.count("Month711.zip"));
}

// The meter follows the archiver while the data set's archive is made (60 + 0.9 x its percentage), and
// never goes back.
TEST(Backup, TheMeterFollowsTheArchiver) {
    const std::pair<int, int> rule[] = {{0, 60}, {1, 60}, {50, 105}, {99, 149}, {100, 150}};
    for (const auto& [percent, meter] : rule)
        EXPECT_EQ(ArchiveMeter(percent), meter) << percent;

    BackupFolders f;
    for (int i = 0; i < 12; ++i)
        f.Write("let/L00" + std::to_string(10 + i) + ".doc", std::string(40000, static_cast<char>('a' + i)));
    std::vector<int> meter;
    auto op = f.Op();
    op.Meter = [&](int value) { meter.push_back(value); };
    ASSERT_EQ(BackupToFloppy(op), Outcome::Done);
    EXPECT_TRUE(std::is_sorted(meter.begin(), meter.end()));
    EXPECT_GT(std::count_if(meter.begin(), meter.end(), [](int v) { return v > 60 && v < 150; }), 0);
    EXPECT_EQ(meter.back(), 160);
}

TEST(Backup, SiteBackupGoesInItsOwnFolderAndRestores) {
    BackupFolders f;
    std::ofstream(f.Site / "Payroll.zip") << "the practice's own file";
    const auto before = f.DataSet();
    const std::string site = f.Site.string();
    ASSERT_EQ(BackupToSite(f.Op(), site), Outcome::Done);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Ready for backup", "Backup is complete"}));
    EXPECT_NE(f.Prompter.History()[0].Text.find("The backup will be placed in " + site + "/" +
                                                SiteFolderName + "."),
              std::string::npos)
        << f.Prompter.History()[0].Text;
    EXPECT_EQ(BackupFolders::Snapshot(f.Site).at("Payroll.zip"), "the practice's own file");
    EXPECT_TRUE(fs::exists(f.Site / SiteFolderName / "90dates.p07"));

    // A second backup asks before replacing the first.
    f.Prompter.Clear();
    ASSERT_EQ(BackupToSite(f.Op(), site), Outcome::Done);
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Ready for backup", "Warning", "Backup is complete"}));

    f.Write("Pract07.dat", "garbage");
    f.Prompter.Clear();
    ASSERT_EQ(RestoreFromSite(f.Op(), site), Outcome::Done);
    EXPECT_EQ(f.Titles().front(), "Restoring a previous Payroll Backup. ");
    EXPECT_NE(f.TextOf("Restoring a previous Payroll Backup. ")
                  .find("The backup will be restored from " + site + "/" + SiteFolderName + "."),
              std::string::npos);
    EXPECT_EQ(f.DataSet(), before);

    // A backup set copied straight into the site is found there and restored.
    const fs::path elsewhere = f.Site / "copied";
    fs::create_directories(elsewhere);
    for (const char* name : {"90dates.p07", "Payroll.zip"})
        fs::copy_file(f.Site / SiteFolderName / name, elsewhere / name);
    f.Write("Pract07.dat", "garbage");
    f.Prompter.Clear();
    ASSERT_EQ(RestoreFromSite(f.Op(), elsewhere.string()), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_NE(f.TextOf("Restoring a previous Payroll Backup. ")
                  .find("The backup will be restored from " + elsewhere.string() + "/."),
              std::string::npos);
    EXPECT_EQ(f.DataSet(), before);
}

TEST(Backup, NoDiscOrNoSiteStopsBeforeAnythingIsWritten) {
    BackupFolders f;
    fs::remove_all(f.Floppy);
    EXPECT_EQ(BackupToFloppy(f.Op()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Error in Backup");
    EXPECT_NE(f.TextOf("Error in Backup").find("There is no disc present in the drive"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.Floppy));
    EXPECT_FALSE(fs::exists(f.Data / "Payroll.zip"));

    f.Prompter.Clear();
    EXPECT_EQ(BackupToSite(f.Op(), (f.Root / "nowhere").string()), Outcome::Failed);
    EXPECT_NE(f.TextOf("Error in Backup").find("unable to identify the site"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.Root / "nowhere"));
}

TEST(Backup, CancelAtAnyQuestionWritesNothing) {
    for (int question = 0; question < 2; ++question) {
        BackupFolders f;
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        const auto floppy = BackupFolders::Snapshot(f.Floppy);
        f.Write("Employee.p07", "changed");
        f.Prompter.Clear();
        for (int i = 0; i < question; ++i)
            f.Prompter.QueueAnswer(Answer::Ok);
        f.Prompter.QueueAnswer(Answer::Cancel);
        EXPECT_EQ(BackupToFloppy(f.Op()), Outcome::Cancelled);
        EXPECT_EQ(BackupFolders::Snapshot(f.Floppy), floppy) << question;
    }
}

TEST(Backup, TooLargeForOneFloppyStopsBeforeTheDisc) {
    BackupFolders f;
    std::string noise(FloppyCapacity, '\0');
    uint32_t x = 1;
    for (char& c : noise)
        c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    f.Write("Payzip/Month712.zip", noise);
    EXPECT_EQ(BackupToFloppy(f.Op()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "More than one backup disc.");
    EXPECT_TRUE(BackupFolders::Snapshot(f.Floppy).empty());
    // A site has no size limit.
    f.Prompter.Clear();
    EXPECT_EQ(BackupToSite(f.Op(), f.Site.string()), Outcome::Done);
    EXPECT_TRUE(fs::exists(f.Site / SiteFolderName / "Month712.zip"));
}

// A backup failing at any of its writes keeps the previous backup whole and says so.
TEST(Backup, FailureAtEveryWriteKeepsThePreviousBackup) {
    NoFlush quick;
    for (bool diskFull : {false, true}) {
        for (int failAt = 0;; ++failAt) {
            BackupFolders f;
            payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
            ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
            const auto previous = BackupFolders::Snapshot(f.Floppy);
            f.Write("Monthly.p07", "newer data");
            payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 5);
            f.Prompter.Clear();
            int writes = 0;
            fs::path failed;
            platform::SetWriteHook([&](const fs::path& p) {
                if (writes++ != failAt) return;
                failed = p;
                if (diskFull) throw platform::DiskFullError("disc full at " + p.string());
                throw platform::FileError("failed at " + p.string());
            });
            const Outcome outcome = BackupToFloppy(f.Op());
            platform::SetWriteHook({});
            if (outcome == Outcome::Done && failed.empty()) {
                EXPECT_GT(failAt, 4);
                break;
            }
            // A write the backup does not depend on (an old archive's removal, the journal of temporary
            // files struck off) is left for later when it fails.
            if (outcome == Outcome::Done) {
                EXPECT_NO_THROW(ZipEntryNames(f.Floppy / "Payroll.zip")) << failed;
                continue;
            }
            ASSERT_EQ(outcome, Outcome::Failed);
            const auto now = BackupFolders::Snapshot(f.Floppy);
            // Until the new archive is renamed in, the floppy holds the previous backup exactly; after,
            // a whole new archive with the previous stamp.
            if (now.at("Payroll.zip") == previous.at("Payroll.zip")) {
                EXPECT_EQ(Names(now), Names(previous)) << failAt;
                EXPECT_TRUE(now == previous) << failAt;
            } else {
                EXPECT_EQ(now.at("90dates.p07"), previous.at("90dates.p07"));
                EXPECT_NO_THROW(ZipEntryNames(f.Floppy / "Payroll.zip"));
            }
            for (const auto& [name, bytes] : now)
                EXPECT_EQ(name.find(".writing"), std::string::npos) << name;
            // A full disc is said to be full wherever it fills; the message says what was changed.
            EXPECT_EQ(f.Titles().back(), diskFull ? "Backup has failed" : "Error in Backup") << failed;
            const std::string text = f.Prompter.History().back().Text;
            const bool noDisc = text.find("There is no disc present") != std::string::npos;
            EXPECT_NE(text.find(noDisc ? "Correct the error" : "payroll data have not been changed"),
                      std::string::npos)
                << text;
            if (now.at("Payroll.zip") != previous.at("Payroll.zip")) {
                EXPECT_NE(text.find("is not complete: take the backup again"), std::string::npos) << text;
            }
            ASSERT_LT(failAt, 40);
        }
    }
}

// A stored photograph that is a link to a file outside the data set is never read into the backup: the
// backup is refused naming it, and no archive (in the data folder or on the disc) holds the other file.
TEST(Backup, APhotographThatIsALinkIsRefusedNamedAndNeverStored) {
    BackupFolders f;
    const fs::path outside = f.Root / "private.txt";
    std::ofstream(outside) << "someone else's private file";
    fs::remove(f.Data / "photographs/photo002.jpg");
    fs::create_symlink(outside, f.Data / "photographs/photo002.jpg");

    EXPECT_EQ(BackupToFloppy(f.Op()), Outcome::Failed);
    EXPECT_NE(f.Prompter.History().back().Text.find("photographs/photo002.jpg"), std::string::npos)
        << f.Prompter.History().back().Text;
    for (const fs::path& archive : {f.Data / "Payroll.zip", f.Floppy / "Payroll.zip"}) {
        if (!fs::exists(archive)) continue;
        for (const auto& name : ZipEntryNames(archive))
            EXPECT_NE(ZipEntry(archive, name), "someone else's private file") << name;
    }
    EXPECT_EQ(platform::ReadWholeFile(outside, TestFileBound), "someone else's private file");
}

// A data file that cannot be read (a failing disc under the payroll folder) fails the backup with that
// reason, the file named, and no advice to try another floppy: the floppy is not at fault.
TEST(Backup, ADataFileThatCannotBeReadIsTheReasonGiven) {
    for (const char* file : {"Employee.p07", "photographs/photo002.jpg"}) {
        SCOPED_TRACE(file);
        BackupFolders f;
        const auto before = f.DataSet();
        Outcome outcome;
        {
            ReadFailure failing(f.Data / file);
            outcome = BackupToFloppy(f.Op());
        }
        EXPECT_EQ(outcome, Outcome::Failed);
        const std::string said = f.Prompter.History().back().Text;
        EXPECT_NE(said.find("a payroll data file could not be read"), std::string::npos) << said;
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
        EXPECT_EQ(said.find("floppy disc which has no other data"), std::string::npos) << said;
        EXPECT_EQ(f.DataSet(), before);
        EXPECT_FALSE(fs::exists(f.Floppy / "Payroll.zip"));
    }
}

// Links planted under the names the backup writes at the floppy or the site, or under names its
// temporaries once had, are never written through: the file they point to keeps its bytes, the backup's
// files are its own plain files, and a link or folder of someone else's is never in its way or taken.
// A folder under a name the backup itself takes is left, and the backup says it failed.
TEST(Backup, NothingAtTheDiscIsWrittenThroughALink) {
    for (const bool floppy : {true, false}) {
        SCOPED_TRACE(floppy ? "floppy" : "site");
        BackupFolders f;
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
        const fs::path at = floppy ? f.Floppy : f.Site / SiteFolderName;
        fs::create_directories(at);
        const fs::path outside = f.Root / "outside.txt";
        std::ofstream(outside) << "the user's";
        for (const char* name : {"Payroll.zip.writing", "Month74.zip.writing", "90dates.p07.tmp",
                                 "Payroll.zip.probe", "Payroll.zip.probe.tmp"})
            fs::create_symlink(outside, at / name);
        auto backup = [&] { return floppy ? BackupToFloppy(f.Op()) : BackupToSite(f.Op(), f.Site.string()); };
        ASSERT_EQ(backup(), Outcome::Done) << f.Prompter.History().back().Text;
        EXPECT_EQ(f.Titles().back(), "Backup is complete");
        EXPECT_TRUE(platform::ReadWholeFile(outside, TestFileBound) ==
                    "the user's"); // not dumped when it holds an archive
        for (const char* name : {"Payroll.zip", "Month74.zip", "90dates.p07"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at / name))) << name;
        EXPECT_NO_THROW(ZipEntryNames(at / "Payroll.zip"));
        int links = 0;
        for (const auto& e : fs::directory_iterator(at))
            if (e.is_symlink()) {
                ++links;
                EXPECT_EQ(fs::read_symlink(e.path()), outside) << e.path();
            }
        EXPECT_EQ(links, 5);

        fs::remove(at / "Payroll.zip.writing");
        fs::create_directories(at / "Payroll.zip.writing");
        std::ofstream(at / "Payroll.zip.writing/mine.txt") << "mine";
        f.Prompter.Clear();
        ASSERT_EQ(backup(), Outcome::Done) << f.Prompter.History().back().Text;
        EXPECT_EQ(platform::ReadWholeFile(at / "Payroll.zip.writing/mine.txt", TestFileBound), "mine");

        const auto previous = BackupFolders::Snapshot(at);
        fs::remove(at / "90dates.p07");
        fs::create_directories(at / "90dates.p07");
        std::ofstream(at / "90dates.p07/mine.txt") << "mine";
        f.Prompter.Clear();
        EXPECT_EQ(backup(), Outcome::Failed);
        EXPECT_FALSE(f.Shown("Backup is complete"));
        auto now = BackupFolders::Snapshot(at);
        EXPECT_EQ(now.at("90dates.p07/mine.txt"), "mine");
        for (const auto& [name, bytes] : previous) {
            if (name != "90dates.p07") {
                EXPECT_TRUE(now.count(name)) << name;
            }
        }
        EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
    }
}

// A site's PayrollBackup that is a link is refused, for a backup and for a restore, naming it; the folder
// it leads to (a user's, holding files named as the backup's) is left as it was.
TEST(Backup, APayrollBackupThatIsALinkIsRefusedAndWhatItLeadsToIsLeft) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
    const fs::path theirs = f.Root / "theirs";
    fs::create_directories(theirs);
    // A whole backup set of this practice's, so a restore through the link would find one.
    fs::create_directories(f.Root / "other");
    ASSERT_EQ(BackupToSite(f.Op(), (f.Root / "other").string()), Outcome::Done);
    for (const auto& e : fs::directory_iterator(f.Root / "other" / SiteFolderName))
        fs::copy_file(e.path(), theirs / e.path().filename());
    std::ofstream(theirs / "Month71.zip") << "the user's";
    std::ofstream(theirs / "90dates.p04") << "the user's";
    fs::create_directory_symlink(theirs, f.Site / SiteFolderName);
    const auto before = BackupFolders::Snapshot(theirs);
    const auto data = f.DataSet();
    f.Prompter.Clear();
    EXPECT_EQ(BackupToSite(f.Op(), f.Site.string()), Outcome::Failed);
    EXPECT_FALSE(f.Shown("Backup is complete"));
    ASSERT_FALSE(f.Prompter.History().empty());
    EXPECT_NE(f.Prompter.History().back().Text.find((f.Site / SiteFolderName).string()), std::string::npos)
        << f.Prompter.History().back().Text;
    EXPECT_NE(f.Prompter.History().back().Text.find("link"), std::string::npos);
    f.Prompter.Clear();
    EXPECT_EQ(RestoreFromSite(f.Op(), f.Site.string()), Outcome::Failed);
    EXPECT_EQ(BackupFolders::Snapshot(theirs), before);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.Site / SiteFolderName)));
    EXPECT_EQ(f.DataSet(), data);
}

// The site's folder swapped for a link to a user's folder while the backup runs (at its first write
// there, after the question and the checks): everything goes on in the folder opened, nothing reaches
// the folder the link leads to.
TEST(Backup, ASiteFolderSwappedForALinkMidwayWritesNothingThroughIt) {
    for (const bool floppy : {true, false}) {
        SCOPED_TRACE(floppy ? "floppy" : "site");
        BackupFolders f;
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
        const fs::path theirs = f.Root / "theirs";
        fs::create_directories(theirs);
        std::ofstream(theirs / "Month71.zip") << "the user's";
        std::ofstream(theirs / "Payroll.zip") << "the user's";
        std::ofstream(theirs / "90dates.p07") << "the user's";
        const auto before = BackupFolders::Snapshot(theirs);
        const fs::path at = floppy ? f.Floppy : f.Site / SiteFolderName;
        fs::create_directories(at);
        bool swapped = false;
        platform::SetWriteHook([&](const fs::path& path) {
            if (swapped || path.parent_path() != at) return;
            fs::rename(at, f.Root / "kept");
            fs::create_directory_symlink(theirs, at);
            swapped = true;
        });
        const Outcome outcome = floppy ? BackupToFloppy(f.Op()) : BackupToSite(f.Op(), f.Site.string());
        platform::SetWriteHook({});
        EXPECT_TRUE(swapped);
        EXPECT_EQ(outcome, Outcome::Done) << f.Prompter.History().back().Text;
        EXPECT_EQ(BackupFolders::Snapshot(theirs), before);
        EXPECT_TRUE(fs::is_regular_file(f.Root / "kept" / "90dates.p07"));
        EXPECT_NO_THROW(ZipEntryNames(f.Root / "kept" / "Payroll.zip"));
    }
}

// The floppy and site backups and restores show the hourglass while they work on files, and the normal
// pointer again before each message and question.
TEST(Backup, HourglassWhileTheDataSetIsWorkedOnAndNeverUnderAMessage) {
    const auto backupTaken = [](BackupFolders& f) {
        ASSERT_EQ(BackupToFloppy(f.Op()), Outcome::Done);
        ASSERT_EQ(BackupToSite(f.Op(), f.Site.string()), Outcome::Done);
        f.Write("Employee.p07", "changed");
    };
    const std::vector<PointerCase> cases = {
        {"floppy backup",
         [](BackupFolders&) {},
         [](const Operation& op) { return BackupToFloppy(op); },
         {"Payroll Data Backup", "hourglass", "pointer", "Backup is complete"}},
        {"site backup",
         [](BackupFolders&) {},
         [](const Operation& op) { return BackupToSite(op, (op.Data.Path().parent_path() / "site").string()); },
         {"Ready for backup", "hourglass", "pointer", "Backup is complete"}},
        {"floppy backup without a disc",
         [](BackupFolders& f) { fs::remove_all(f.Floppy); },
         [](const Operation& op) { return BackupToFloppy(op); },
         {"Payroll Data Backup", "hourglass", "pointer", "Error in Backup"}},
        {"floppy restore",
         backupTaken,
         [](const Operation& op) { return RestoreFromFloppy(op); },
         {"Restoring a previous Payroll Backup Disc.", "hourglass", "pointer", "Check if Correct Backup",
          "password", "hourglass", "pointer", "Restoring of disc is complete"}},
        {"site restore",
         backupTaken,
         [](const Operation& op) { return RestoreFromSite(op, (op.Data.Path().parent_path() / "site").string()); },
         {"Restoring a previous Payroll Backup. ", "hourglass", "pointer", "Check if Correct Backup", "password",
          "hourglass", "pointer", "Restoring of disc is complete"}},
        {"floppy restore without a backup",
         [](BackupFolders&) {},
         [](const Operation& op) { return RestoreFromFloppy(op); },
         {"Restoring a previous Payroll Backup Disc.", "hourglass", "pointer", "Error in Restoring Payroll Data"}},
    };
    ExpectPointerFollows(cases);
}

namespace backup_folder_test {

// A floppy or backup site that is the data folder, lies in it or reaches it through a link is refused
// with the folder named, before anything is written or cleared there: the month archives stay.
TEST(Backup, AFloppyOrSiteInTheDataFolderIsRefused) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
    fs::create_directory_symlink(f.Data / "Payzip", f.Root / "to-payzip");
    const auto before = BackupFolders::Snapshot(f.Data);
    struct Case {
        const char* Name;
        std::function<Outcome()> Run;
    };
    const Case cases[] = {
        {"floppy in Payzip",
         [&] {
             ::setenv("PAYROLL_FLOPPY_DRIVE", (f.Data / "Payzip").c_str(), 1);
             return BackupToFloppy(f.Op());
         }},
        {"floppy through a link",
         [&] {
             ::setenv("PAYROLL_FLOPPY_DRIVE", (f.Root / "to-payzip").c_str(), 1);
             return BackupToFloppy(f.Op());
         }},
        {"helpline copy to a floppy in Payzip",
         [&] {
             ::setenv("PAYROLL_FLOPPY_DRIVE", (f.Data / "Payzip").c_str(), 1);
             return CopyArchivesForHelpline(f.Op());
         }},
        {"site in the data folder", [&] { return BackupToSite(f.Op(), f.Data.string()); }},
        {"site through a link", [&] { return BackupToSite(f.Op(), (f.Root / "to-payzip").string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        f.Prompter.Clear();
        EXPECT_EQ(c.Run(), Outcome::Failed);
        EXPECT_FALSE(f.Shown("Backup is complete"));
        EXPECT_EQ(BackupFolders::Snapshot(f.Data), before);
    }
    ::setenv("PAYROLL_FLOPPY_DRIVE", f.Floppy.c_str(), 1);
    for (int i : {0, 3}) { // the floppy's and the site's messages name the folder
        f.Prompter.Clear();
        cases[i].Run();
        ::setenv("PAYROLL_FLOPPY_DRIVE", f.Floppy.c_str(), 1);
        ASSERT_FALSE(f.Prompter.History().empty());
        EXPECT_NE(f.Prompter.History().back().Text.find("payroll data folder"), std::string::npos)
            << f.Prompter.History().back().Text;
    }
}

} // namespace backup_folder_test
