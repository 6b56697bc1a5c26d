// The emergency screen: the month's payrun archive and the helpline copy.
#include "BackupRestoreChecks.h"

TEST(Emergency, ChoosingTheMonth) {
    BackupFolders f;
    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {}), Outcome::Failed);
    EXPECT_EQ(f.Prompter.History().back().IconShown, platform::Icon::Error);
    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {2, 3}), Outcome::Failed);
    EXPECT_EQ(f.Prompter.History().back().IconShown, platform::Icon::Warning);
    EXPECT_EQ(f.Prompter.History().back().Text,
              "You can only select one month when restoring emergency data.");
    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {4}), Outcome::Failed);
    EXPECT_NE(
        f.Prompter.History().back().Text.find("There is no emergency payroll backup file for this month."),
        std::string::npos);
    EXPECT_EQ(f.AccessAsked, 0);
}

TEST(Emergency, DamagedMonthlyFileComesBackFromThePayrunArchive) {
    BackupFolders f;
    const std::string monthly = f.DataSet().at("Monthly.p07");
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 7);
    f.Write("Monthly.p07", "damaged");
    f.Write("EOYP14sSuccessfullSubmission.p07", "sent"); // not in a payrun archive: left as it is
    const auto before = f.DataSet();

    f.Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {7}), Outcome::Cancelled);
    EXPECT_EQ(f.DataSet(), before);
    EXPECT_NE(f.Prompter.History().back().Text.find("emergency backup file from October."),
              std::string::npos);

    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {7}), Outcome::Done);
    EXPECT_EQ(f.Titles().back(), "Success");
    EXPECT_EQ(f.DataSet().at("Monthly.p07"), monthly);
    EXPECT_EQ(f.DataSet().at("EOYP14sSuccessfullSubmission.p07"), "sent");
    EXPECT_EQ(f.AccessAsked, 1);
}

// An archive made before the payrun archives were compressed at the fast level, each file on its own,
// still brings the month back.
TEST(Emergency, PayrunArchiveMadeAtTheBestLevelRestores) {
    BackupFolders f;
    const std::string monthly = f.DataSet().at("Monthly.p07");
    fs::create_directories(f.Data / "Payzip");
    const auto data = platform::Folder::OpenOwn(f.Data);
    platform::ZipArchive::Create(
        data.Sub("Payzip"), payrun::PayrollArchiveName(6), data,
        store::SplitBackupFileList(store::BuildBackupFileList(OpenDataSet(f.Data), "WithoutEOY")),
        TestFileBound);
    f.Write("Monthly.p07", "damaged");
    EXPECT_EQ(EmergencyRestoreMonth(f.Op(), {6}), Outcome::Done);
    EXPECT_EQ(f.Titles().back(), "Success");
    EXPECT_EQ(f.DataSet().at("Monthly.p07"), monthly);
}

TEST(Emergency, LatestMonthIsTheOnlyOneTried) {
    BackupFolders f;
    for (int m = 1; m <= 5; ++m)
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), m);
    std::ofstream(f.Data / "Payzip" / "PayrollMonth75.zip") << "damaged";
    EXPECT_EQ(EmergencyRestoreLatest(f.Op()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Error");
    EXPECT_NE(f.Prompter.History().back().Text.find("(for tax month 5."), std::string::npos);

    fs::remove(f.Data / "Payzip" / "PayrollMonth75.zip");
    f.Prompter.Clear();
    EXPECT_EQ(EmergencyRestoreLatest(f.Op()), Outcome::Done);
    EXPECT_NE(f.TextOf("Success").find("from the backup of July payrun."), std::string::npos);

    fs::remove_all(f.Data / "Payzip");
    f.Prompter.Clear();
    EXPECT_EQ(EmergencyRestoreLatest(f.Op()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "No payroll backup");
}

TEST(Emergency, HelplineCopyTakesEveryMonthsSmallerArchive) {
    BackupFolders f;
    EXPECT_EQ(CopyArchivesForHelpline(f.Op()), Outcome::Done);
    EXPECT_EQ(f.Titles().back(), "No files");
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 2);
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 9);
    f.Prompter.Clear();
    EXPECT_EQ(CopyArchivesForHelpline(f.Op()), Outcome::Done);
    EXPECT_EQ(f.Titles().back(), "Remove the disc.");
    const auto floppy = BackupFolders::Snapshot(f.Floppy);
    EXPECT_EQ(floppy.size(), 2u);
    // Under the names the payrun gave them, as the routine backup copies them: one name for one file.
    EXPECT_TRUE(floppy.count("Month72.zip") && floppy.count("Month79.zip"));

    fs::remove_all(f.Floppy);
    f.Prompter.Clear();
    EXPECT_EQ(CopyArchivesForHelpline(f.Op()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Possible error");
}

// The helpline copy is written under a name of its own and renamed: a link at the drive under the
// archive's name is replaced, never written through; one under the name its temporary once had is
// someone else's and is left.
TEST(Emergency, HelplineCopyNeverWritesThroughALink) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 1);
    const fs::path outside = f.Root / "outside.txt";
    std::ofstream(outside) << "the user's";
    fs::create_symlink(outside, f.Floppy / "month71.zip");
    fs::create_symlink(outside, f.Floppy / "month71.zip.writing");
    EXPECT_EQ(CopyArchivesForHelpline(f.Op()), Outcome::Done);
    EXPECT_EQ(f.Titles().back(), "Remove the disc.");
    EXPECT_TRUE(platform::ReadWholeFile(outside, TestFileBound) ==
                "the user's"); // not dumped when it holds an archive
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.Floppy / "month71.zip")));
    EXPECT_EQ(fs::read_symlink(f.Floppy / "month71.zip.writing"), outside);
    EXPECT_EQ(
        platform::ReadWholeFile(f.Floppy / "month71.zip", TestFileBound),
        OpenDataSet(f.Data).Handle().Read(OpenDataSet(f.Data).Name("Payzip/month71.zip"), TestFileBound));
}

// The emergency screen's options show the hourglass while they extract or copy, and the normal pointer
// again before each message: every file is written under the hourglass, no message is shown under it.
TEST(Emergency, HourglassWhileFilesAreWorkedOnAndNeverUnderAMessage) {
    const auto archives = [](BackupFolders& f) {
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 2);
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 5);
    };
    const std::vector<PointerCase> cases = {
        {"chosen month",
         archives,
         [](const Operation& op) { return EmergencyRestoreMonth(op, {2}); },
         {"Warning", "password", "hourglass", "pointer", "Success"}},
        {"latest month",
         archives,
         [](const Operation& op) { return EmergencyRestoreLatest(op); },
         {"Warning", "password", "hourglass", "pointer", "Success"}},
        {"damaged archive",
         [&](BackupFolders& f) {
             archives(f);
             std::ofstream(f.Data / "Payzip" / "PayrollMonth75.zip") << "damaged";
         },
         [](const Operation& op) { return EmergencyRestoreMonth(op, {5}); },
         {"Warning", "password", "hourglass", "pointer", "Error"}},
        {"no month chosen",
         archives,
         [](const Operation& op) { return EmergencyRestoreMonth(op, {}); },
         {"Error"}},
        {"helpline copy",
         archives,
         [](const Operation& op) { return CopyArchivesForHelpline(op); },
         {"Insert floppy", "hourglass", "pointer", "Remove the disc."}},
        {"helpline copy without a disc",
         [&](BackupFolders& f) {
             archives(f);
             fs::remove_all(f.Floppy);
         },
         [](const Operation& op) { return CopyArchivesForHelpline(op); },
         {"Insert floppy", "hourglass", "pointer", "Possible error"}},
        {"helpline copy of nothing",
         [](BackupFolders&) {},
         [](const Operation& op) { return CopyArchivesForHelpline(op); },
         {"Insert floppy", "hourglass", "pointer", "No files"}},
    };
    ExpectPointerFollows(cases);
}

// The disc is read without regard to case: a month's archive already there under another case is
// replaced, not doubled.
TEST(Emergency, HelplineCopyReplacesTheMonthWhateverTheCaseOnTheDisc) {
    BackupFolders f;
    payrun::MakePayrunArchives(platform::Folder::OpenOwn(f.Data), 4);
    std::ofstream(f.Floppy / "Month74.zip") << "an older copy";
    EXPECT_EQ(CopyArchivesForHelpline(f.Op()), Outcome::Done);
    const auto floppy = BackupFolders::Snapshot(f.Floppy);
    ASSERT_EQ(floppy.size(), 1u);
    EXPECT_EQ(floppy.begin()->second, OpenDataSet(f.Data).Handle().Read(
                                          OpenDataSet(f.Data).Name("Payzip/month74.zip"), TestFileBound));
}

// After a real payrun of April, a damaged Monthly.p07 comes back from the month's payrun archive.
TEST(Emergency, PayrunArchiveBringsBackTheMonthAfterDamage) {
    payrun_test::SmallPractice practice;
    platform::ScriptedPrompter prompter;
    payrun::PayrunState state;
    payrun::PayrunChoice choice;
    choice.MonthEntry = 0;
    ASSERT_TRUE(payrun::RunPayrunSetup(practice.Session, state, choice, prompter).Opened);
    ASSERT_TRUE(payrun::CommitPayrun(practice.Session, state, "30/04/2007", prompter).Committed);
    const auto folder = practice.Folder.Path;
    const std::string monthly = practice.Folder.Read("Monthly.p07");
    ASSERT_GT(monthly.size(), store::MonthlyRecordLength);
    practice.Folder.Write("Monthly.p07", monthly.substr(0, 100));

    prompter.Clear();
    Operation op{practice.Session.DataFolder(), "2007.3", "01/05/2007", prompter};
    EXPECT_EQ(EmergencyRestoreMonth(op, {1}), Outcome::Done);
    EXPECT_EQ(prompter.History().back().Title, "Success");
    EXPECT_EQ(practice.Folder.Read("Monthly.p07"), monthly);
    EXPECT_TRUE(store::InUse(practice.Session.Data.ReadMonthlyRecord(1, 1).InUse));
}
