// The transfer into the next tax year: the copy of the old year, the roll-over, the leavers' files,
// the questions that stop it, and a second run.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "YearFixture.h"
#include "endofyear/YearCopy.h"
#include "store/PracticeSettings.h"

using endofyear_test::AgreeToAll;
using endofyear_test::Titles;
using endofyear_test::Year;
using platform::Answer;
using platform::ScriptedPrompter;
namespace fs = std::filesystem;

namespace {

bool Exists(const Year& y, const std::string& relative) {
    return fs::exists(y.P.Folder / relative);
}

// A write hook for the length of a block.
struct FailingWrite {
    explicit FailingWrite(platform::WriteHook hook) { platform::SetWriteHook(std::move(hook)); }
    ~FailingWrite() { platform::SetWriteHook({}); }
};

struct YearTransfer : ::testing::Test {
    YearTransfer() { platform::SetFlushToDisk(false); }
    ~YearTransfer() override { platform::SetFlushToDisk(true); }
};

} // namespace

TEST_F(YearTransfer, AfterAYearOfPayrunsTheOldYearIsKeptAndTheNewOneStartsBlank) {
    Year y(12);
    const auto before = y.Files();
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto r = y.Transfer(prompter);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    EXPECT_EQ(Titles(prompter), (std::vector<std::string>{"Create a copy", "Transfer to new tax year",
                                                          "Check again!", "End of year transfer."}));

    // The copy: every file of the old year as it was, the settings showing the clouds.
    ASSERT_TRUE(r.Copy && r.Copy->Complete);
    EXPECT_EQ(r.Copy->FolderName, "2007Payroll");
    EXPECT_TRUE(r.Copy->NotCopied.empty()) << r.Copy->NotCopied.front();
    const auto copied = y.Files(true);
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Tempadj.p07", "TaxPer.p07",
                             "Tax.p07", "Sched07.dat", "PayAcc.dat", "pass.dat"})
        EXPECT_EQ(copied.at(std::string("2007Payroll/") + name), before.at(name)) << name;
    for (const auto& [from, to] :
         std::map<std::string, std::string>{{"let/L1500.doc", "Let/L1500.doc"},
                                            {"let/L0002.doc", "Let/L0002.doc"},
                                            {"let/DoNotDelete.doc", "Let/DoNotDelete.doc"},
                                            {"photographs/photo002.jpg", "photographs/photo002.jpg"},
                                            {"NewBmp.bmp", "clouds.bmp"}})
        EXPECT_EQ(copied.at("2007Payroll/" + to), before.at(from)) << from;
    EXPECT_EQ(copied.at("2007Payroll/Payzip/PayrollMonth712.zip").size(),
              fs::file_size(y.P.Folder / "Payzip/PayrollMonth712.zip"));
    EXPECT_FALSE(copied.count("2007Payroll/Payzip/Month712.zip"));
    EXPECT_TRUE(copied.count("2007Payroll/payroll") &&
                copied.count("2007Payroll/help/EndofYear_MainFrm.html"));
    EXPECT_FALSE(copied.count("2007Payroll/help/cmake_install.cmake"));
    const auto oldSettings = store::ReadPracticeSettings(OpenDataSet(y.P.Folder / "2007Payroll")).Settings;
    EXPECT_EQ(oldSettings.BackgroundOption, 1);
    EXPECT_EQ(oldSettings.PayslipMessages[1][1], "Happy new year");
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(y.P.Folder.Path)).Settings.BackgroundOption, 3);

    // The new year: no payslip, total, adjustment or message; April is next.
    EXPECT_EQ(y.Data.ReadCurrentTaxPeriod(), 0);
    for (int e = 1; e <= store::MaxEmployees; e += 1) {
        EXPECT_FALSE(store::InUse(y.RawMonthly(e, 12).InUse));
        EXPECT_FALSE(store::InUse(y.RawTotals(e, 12).InUse));
    }
    EXPECT_EQ(fs::file_size((y.Data.Path() / y.Data.Name("Tempadj.p07"))),
              1441u * store::TempAdjustmentRecordLength);
    EXPECT_EQ(fs::file_size((y.Data.Path() / y.Data.Name("Totals.p07"))), 1560u * store::TotalsRecordLength);
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(y.Data.MonthAdjustmentsSaved(m));
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(y.P.Folder.Path)).Settings.PayslipMessages[1][1], "");
    EXPECT_EQ(y.Session.Practice.PayslipMessages[1][1], "");

    // Stayers keep their standing details; the previous employment and week 1 basis go.
    const auto nurse = y.Data.ReadEmployeeRecordRaw(1);
    EXPECT_TRUE(store::InUse(nurse.InUse));
    EXPECT_EQ(nurse.Posts[0].MonthlySalary, 1500);
    EXPECT_EQ(nurse.PreviousEmploymentPay, 0);
    EXPECT_EQ(nurse.PreviousEmploymentTax, 0);
    EXPECT_EQ(nurse.Week1Month1, 0);
    EXPECT_EQ(y.Data.ReadEmployeeRecordRaw(4).Week1Month1, 2);
    EXPECT_TRUE(Exists(y, "photographs/photo001.jpg") && Exists(y, "let/L0001.doc"));
    EXPECT_TRUE(store::InUse(y.Data.ReadScheduleBreak(1).InUse));
    EXPECT_TRUE(y.Data.ReadAccountsLinkRecord(8).InUse[0] == static_cast<char>(100));

    // The leaver is freed with the files of the letters and photographs folders.
    EXPECT_EQ(r.Leavers, std::vector<int>{2});
    EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));
    EXPECT_FALSE(Exists(y, "photographs/photo002.jpg") || Exists(y, "let/L0002.doc") ||
                 Exists(y, "let/L1500.doc"));
    EXPECT_TRUE(Exists(y, "let/DoNotDelete.doc"));
    EXPECT_FALSE(store::InUse(y.Data.ReadScheduleBreak(51).InUse) ||
                 store::InUse(y.Data.ReadScheduleBreak(6021).InUse));
    EXPECT_EQ(y.Data.ReadAccountsLinkRecord(9).InUse[0], store::FreeMarker);
    EXPECT_TRUE(Exists(y, endofyear::TransferMarkerFileName()));
}

TEST_F(YearTransfer, MissingPicturesAndProgramAreNotedAndTheCopyStillCompletes) {
    Year y;
    fs::remove(y.P.Folder / "giro.bmp");
    for (const char* name : {"let/DoNotDelete.doc", "let/DoNotdelete.doc"}) // as written, and as shipped
        fs::remove(y.P.Folder / name);
    y.Program = {};
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto r = y.Transfer(prompter);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    ASSERT_TRUE(r.Copy && r.Copy->Complete);
    EXPECT_EQ(r.Copy->NotCopied.size(), 2u);
    EXPECT_EQ(prompter.History()[1].Title, "Copy made");
    for (const char* missing : {"payroll program", "DoNotDelete.doc"})
        EXPECT_NE(prompter.History()[1].Text.find(missing), std::string::npos) << missing;
    // A background picture is the practice's own: copied when there, never named when not.
    EXPECT_EQ(prompter.History()[1].Text.find("giro.bmp"), std::string::npos);
    EXPECT_EQ(prompter.History()[1].Text.find("help"), std::string::npos); // the program's, not missed
    EXPECT_FALSE(Exists(y, "let/L0002.doc")); // the copy is complete: the leaver's letters go
}

// The old year's settings show the clouds: without a "NewBmp.bmp" the copy takes the data set's own
// clouds picture, and the grey one beside it.
TEST_F(YearTransfer, TheOldYearShowsTheDataSetsCloudsWhereNoOtherPictureIsKept) {
    Year y;
    fs::remove(y.P.Folder / "NewBmp.bmp");
    y.P.Folder.Write("clouds.bmp", "the installed clouds");
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto r = y.Transfer(prompter);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    ASSERT_TRUE(r.Copy && r.Copy->Complete);
    const auto copied = y.Files(true);
    ASSERT_TRUE(copied.count("2007Payroll/clouds.bmp"));
    EXPECT_EQ(copied.at("2007Payroll/clouds.bmp"), "the installed clouds");
    EXPECT_EQ(copied.at("2007Payroll/gyclouds.bmp"), "picture gyclouds.bmp");
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(y.P.Folder / "2007Payroll")).Settings.BackgroundOption,
              1);
}

// The copy of the program is made runnable by its owner alone, and when that fails it is not passed off
// as copied. Every file and folder of the copy is its user's alone, whatever the modes of the files it
// was copied from and the umask.
TEST_F(YearTransfer, AProgramCopyThatCannotBeMadeRunnableIsNotedAsNotCopied) {
    Year y;
    fs::permissions(y.Program.Program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(y.P.Folder / "photographs/photo001.jpg", fs::perms::owner_read | fs::perms::owner_write |
                                                                 fs::perms::group_read |
                                                                 fs::perms::others_read);
    const mode_t umaskWas = ::umask(022);
    auto copy = endofyear::MakeYearCopy(platform::Folder::OpenOwn(y.P.Folder.Path), "2007Payroll",
                                        y.Session.Practice, y.Program);
    ::umask(umaskWas);
    ASSERT_TRUE(copy.Complete);
    EXPECT_EQ(fs::status(y.P.Folder / "2007Payroll/payroll").permissions(), fs::perms::owner_all);
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(y.P.Folder / "2007Payroll").permissions() & others, fs::perms::none);
    for (const auto& e : fs::recursive_directory_iterator(y.P.Folder / "2007Payroll"))
        EXPECT_EQ(e.symlink_status().permissions() & others, fs::perms::none) << e.path();

    Year z;
    int programWrites = 0;
    endofyear::YearCopy failed;
    {
        // The second write to the program's copy is the one that makes it runnable.
        FailingWrite refused([&](const fs::path& p) {
            if (p.filename() == "payroll" && ++programWrites == 2)
                throw platform::FileError(
                    "The file payroll could not be made runnable: Operation not permitted");
        });
        failed = endofyear::MakeYearCopy(platform::Folder::OpenOwn(z.P.Folder.Path), "2007Payroll",
                                         z.Session.Practice, z.Program);
    }
    ASSERT_TRUE(failed.Complete);
    ASSERT_EQ(failed.NotCopied.size(), 1u);
    EXPECT_NE(failed.NotCopied[0].find("could not be made runnable"), std::string::npos)
        << failed.NotCopied[0];
    EXPECT_FALSE(fs::exists(z.P.Folder / "2007Payroll/payroll"));
}

// The folder the copy is made in before it is checked: "2007Payroll.<16 random hex digits>.partial".
bool PartialCopy(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.size() == std::string("2007Payroll..partial").size() + 16 &&
           name.starts_with("2007Payroll.") && name.ends_with(".partial");
}

// A link put at the partial copy's name as it is made, while its files are written, or just before it
// is put in place: nothing is written through it, it is neither followed nor removed, and no folder of
// the old year's name is a link. One standing at the name drawn is passed by for another name.
TEST_F(YearTransfer, ALinkAtThePartialCopyIsNeverFollowedRemovedOrPutInPlace) {
    enum class When { AtTheMaking, WhileWritten, AtTheRename };
    for (const When when : {When::AtTheMaking, When::WhileWritten, When::AtTheRename}) {
        SCOPED_TRACE(static_cast<int>(when));
        Year y;
        TempFolder outside;
        fs::path partial;
        const fs::path final = y.P.Folder / "2007Payroll";
        auto plant = [&] {
            if (fs::exists(fs::symlink_status(partial))) fs::rename(partial, y.P.Folder / "moved-away");
            fs::create_directory_symlink(outside.Path, partial);
        };
        bool planted = false;
        endofyear::YearCopy copy;
        {
            FailingWrite swap([&](const fs::path& p) {
                if (planted) return;
                if (PartialCopy(p)) partial = p;
                if ((when == When::AtTheMaking && p == partial) ||
                    (when == When::WhileWritten && p.parent_path() == partial) ||
                    (when == When::AtTheRename && p == final)) {
                    planted = true;
                    plant();
                }
            });
            copy = endofyear::MakeYearCopy(platform::Folder::OpenOwn(y.P.Folder.Path), "2007Payroll",
                                           y.Session.Practice, y.Program);
        }
        ASSERT_TRUE(planted);
        EXPECT_TRUE(fs::is_empty(outside.Path));
        EXPECT_FALSE(fs::is_symlink(final));
        if (when == When::AtTheMaking) {
            EXPECT_TRUE(copy.Complete) << copy.Failure;
            EXPECT_TRUE(endofyear::ReadYearCopy(platform::Folder::OpenOwn(y.P.Folder.Path), "2007Payroll"));
        } else {
            EXPECT_FALSE(copy.Complete);
            EXPECT_FALSE(fs::exists(fs::symlink_status(final)));
        }
        ASSERT_TRUE(fs::is_symlink(partial));
        EXPECT_EQ(fs::read_symlink(partial), outside.Path);
    }
}

// The data folder moved away and another put under its name once the copy has begun: the copy is of
// the data set it began with, made and put in place there, and nothing is read from or written into
// the folder now under the name.
TEST_F(YearTransfer, TheCopyIsOfTheDataFolderOpenedWhateverComesToStandUnderItsName) {
    Year y;
    const fs::path home = y.P.Folder.Path;
    const fs::path moved = home.string() + ".moved";
    const std::string employees = y.P.Folder.Read("Employee.p07");
    bool swapped = false;
    endofyear::YearCopy copy;
    {
        const platform::Folder data = platform::Folder::OpenOwn(home);
        FailingWrite swap([&](const fs::path& p) {
            if (swapped || !PartialCopy(p)) return;
            swapped = true;
            fs::rename(home, moved);
            fs::create_directory(home);
            std::ofstream(home / "Employee.p07") << "another data set";
        });
        copy = endofyear::MakeYearCopy(data, "2007Payroll", y.Session.Practice, y.Program);
    }
    ASSERT_TRUE(swapped);
    bool copiedThere = false;
    for (const auto& e : fs::directory_iterator(home))
        copiedThere = copiedThere || e.path().filename().string().starts_with("2007Payroll");
    std::ifstream in(home / "Employee.p07");
    const std::string there((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove_all(home);
    fs::rename(moved, home);
    ASSERT_TRUE(copy.Complete) << copy.Failure;
    EXPECT_FALSE(copiedThere);
    EXPECT_EQ(there, "another data set");
    EXPECT_EQ(y.P.Folder.Read("2007Payroll/Employee.p07"), employees);
    EXPECT_TRUE(endofyear::ReadYearCopy(platform::Folder::OpenOwn(home), "2007Payroll"));
}

TEST_F(YearTransfer, ALetterThatCannotBeCopiedIsKeptEvenForALeaver) {
    Year y;
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    endofyear::TransferResult r;
    {
        // Writing its copy fails, as reading a locked file would.
        FailingWrite locked([](const fs::path& p) {
            if (p.filename() == "L0002.doc" && p.parent_path().filename() == "Let")
                throw platform::FileError("The file L0002.doc is locked.");
        });
        r = y.Transfer(prompter);
    }
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    ASSERT_TRUE(r.Copy->Complete);
    ASSERT_EQ(r.Copy->NotCopied.size(), 1u);
    EXPECT_NE(r.Copy->NotCopied[0].find("Let/L0002.doc"), std::string::npos);
    EXPECT_TRUE(Exists(y, "let/L0002.doc"));
    EXPECT_FALSE(Exists(y, "let/L1500.doc") || Exists(y, "photographs/photo002.jpg"));
    EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));
    EXPECT_NE(prompter.History().back().Text.find(".\\let\\L0002.doc (not in the copy of the year)"),
              std::string::npos);
}

// A file of the year that stands but cannot be read (a failing disc) leaves no copy called complete: the
// copy fails naming the file, the leaver's files stay, and the file itself is left as it was.
TEST_F(YearTransfer, AFileOfTheYearThatCannotBeReadFailsTheCopyNamingIt) {
    for (const char* file : {"userdef.dat", "photographs/photo002.jpg"}) {
        SCOPED_TRACE(file);
        Year y;
        const std::string held = y.P.Folder.Read(file);
        ScriptedPrompter prompter;
        AgreeToAll(prompter);
        endofyear::TransferResult r;
        {
            ReadFailure failing(y.P.Folder / file);
            r = y.Transfer(prompter);
        }
        ASSERT_TRUE(r.Copy);
        EXPECT_FALSE(r.Copy->Complete);
        EXPECT_NE(r.Copy->Failure.find(fs::path(file).filename().string()), std::string::npos)
            << r.Copy->Failure;
        EXPECT_NE(r.Copy->Failure.find("could not be read"), std::string::npos) << r.Copy->Failure;
        EXPECT_FALSE(fs::exists(y.P.Folder / "2007Payroll"));
        bool told = false;
        for (const auto& m : prompter.History())
            told = told || (m.Title == "Error in copying" &&
                            m.Text.find(fs::path(file).filename().string()) != std::string::npos);
        EXPECT_TRUE(told);
        EXPECT_EQ(y.P.Folder.Read(file), held);
        EXPECT_TRUE(Exists(y, "photographs/photo002.jpg") && Exists(y, "let/L0002.doc"));
    }
}

TEST_F(YearTransfer, ALeaversDocumentsOutsideTheLettersFolderAreLeftAlone) {
    Year y;
    TempFolder elsewhere;
    elsewhere.Write("LET/L0007.doc", "kept elsewhere");
    elsewhere.Write("target.doc", "linked to");
    fs::create_symlink(elsewhere / "target.doc", y.P.Folder / "let/L0008.doc");
    auto clerk = y.Data.ReadEmployeeRecordRaw(2);
    for (int k : {1, 2, 3})
        store::SetInUse(clerk.AttachedDocuments[static_cast<size_t>(k)].InUse, true);
    clerk.AttachedDocuments[1].Path.Set((elsewhere / "LET/L0007.doc").string());
    clerk.AttachedDocuments[2].Path.Set(".\\let\\L0008.doc");          // a link leading out
    clerk.AttachedDocuments[3].Path.Set(".\\let\\..\\let\\notes.txt"); // not a letter
    y.WriteRaw(2, clerk);
    y.P.Folder.Write("let/notes.txt", "notes");
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto r = y.Transfer(prompter);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    EXPECT_EQ(elsewhere.Read("LET/L0007.doc"), "kept elsewhere");
    EXPECT_EQ(elsewhere.Read("target.doc"), "linked to");
    EXPECT_TRUE(fs::is_symlink(y.P.Folder / "let/L0008.doc"));
    EXPECT_TRUE(Exists(y, "let/notes.txt"));
    EXPECT_FALSE(Exists(y, "let/L0002.doc"));
    EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));
    EXPECT_EQ(r.KeptFiles.size(), 3u);
    // The link is not copied as a letter either: only the letters folder's own files are.
    EXPECT_FALSE(fs::exists(y.P.Folder / "2007Payroll/Let/L0008.doc"));
}

TEST_F(YearTransfer, LeavingDatesAfterTheYearOrNotDatesStayUnlessConfirmed) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "confirmed" : "not confirmed");
        Year y;
        auto relief = y.Data.ReadEmployeeRecordRaw(3);
        relief.LeavingDate.Set("10/04/2008");
        y.WriteRaw(3, relief);
        auto registrar = y.Data.ReadEmployeeRecordRaw(4);
        registrar.LeavingDate.Set("soon");
        y.WriteRaw(4, registrar);
        ScriptedPrompter prompter;
        prompter.QueueAnswer(Answer::Ok);
        prompter.QueueAnswer(answer);
        prompter.QueueAnswer(Answer::Yes);
        prompter.QueueAnswer(Answer::Yes);
        const auto r = y.Transfer(prompter);
        ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
        const auto& question = prompter.History()[1];
        EXPECT_EQ(question.Title, "Leaving dates");
        EXPECT_EQ(question.DefaultButton, Answer::No);
        EXPECT_NE(question.Text.find("Cat Relief - 10/04/2008"), std::string::npos);
        EXPECT_NE(question.Text.find("Dan Registrar - soon (not a date)"), std::string::npos);
        EXPECT_EQ(store::InUse(y.Data.ReadEmployeeRecordRaw(3).InUse), answer == Answer::No);
        EXPECT_EQ(store::InUse(y.Data.ReadEmployeeRecordRaw(4).InUse), answer == Answer::No);
        if (answer == Answer::No) {
            EXPECT_EQ(y.Data.ReadEmployeeRecordRaw(3).LeavingDate.Trimmed(), "10/04/2008");
        }
        EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));
    }
}

TEST_F(YearTransfer, EachRefusalStopsWithTheDataSetUnchanged) {
    struct Case {
        const char* Name;
        std::vector<Answer> Answers;
        bool Access;
        endofyear::TransferOutcome Outcome;
        bool CopyMade;
    };
    const std::vector<Case> cases = {
        {"copy question cancelled", {Answer::Cancel}, true, endofyear::TransferOutcome::Cancelled, false},
        {"password refused", {Answer::Ok}, false, endofyear::TransferOutcome::Cancelled, false},
        {"first confirmation", {Answer::Ok, Answer::No}, true, endofyear::TransferOutcome::Stopped, true},
        {"second confirmation",
         {Answer::Ok, Answer::Yes, Answer::Cancel},
         true,
         endofyear::TransferOutcome::Stopped,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Year y;
        const auto before = y.Files();
        ScriptedPrompter prompter;
        for (Answer a : c.Answers)
            prompter.QueueAnswer(a);
        EXPECT_EQ(y.Transfer(prompter, c.Access).Outcome, c.Outcome);
        EXPECT_EQ(correction_test::Differences(y.Files(), before), correction_test::Names{});
        EXPECT_EQ(
            endofyear::ReadYearCopy(platform::Folder::OpenOwn(y.P.Folder.Path), "2007Payroll").has_value(),
            c.CopyMade);
    }
}

TEST_F(YearTransfer, AFailedCopyIsReportedAndDeletesNoLeaversFile) {
    Year y;
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    endofyear::TransferResult r;
    {
        FailingWrite full([](const fs::path& p) {
            if (p.filename() == "Monthly.p07" && PartialCopy(p.parent_path()))
                throw platform::FileError("The disc is full.");
        });
        r = y.Transfer(prompter);
    }
    ASSERT_TRUE(r.Copy && !r.Copy->Complete);
    EXPECT_EQ(prompter.History()[1].Title, "Error in copying");
    EXPECT_NE(prompter.History()[1].Text.find("The disc is full."), std::string::npos);
    EXPECT_FALSE(fs::exists(y.P.Folder / "2007Payroll"));
    for (const auto& entry : fs::directory_iterator(y.P.Folder.Path))
        EXPECT_FALSE(PartialCopy(entry.path())) << entry.path();
    // The roll-over is still offered; the leaver is freed but nothing of theirs is deleted.
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    EXPECT_FALSE(store::InUse(y.Data.ReadEmployeeRecordRaw(2).InUse));
    EXPECT_TRUE(Exists(y, "let/L0002.doc") && Exists(y, "let/L1500.doc") &&
                Exists(y, "photographs/photo002.jpg"));
}

// A full disc while the new year is staged stops the roll-over, saying so and that nothing was changed.
TEST_F(YearTransfer, AFullDiscDuringTheRollOverSaysNothingWasChanged) {
    Year y;
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto before = y.Files();
    try {
        FailingWrite full([](const fs::path& p) {
            if (p.filename() == "Monthly.p07" && p.parent_path().filename() == "YearTransferStaging")
                throw platform::DiskFullError(
                    "The file Monthly.p07 could not be written: No space left on device");
        });
        y.Transfer(prompter);
        ADD_FAILURE() << "transferred";
    } catch (const platform::FileError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("The disc is full"), std::string::npos) << said;
        EXPECT_NE(said.find("Nothing has been changed."), std::string::npos) << said;
    }
    EXPECT_EQ(correction_test::Differences(y.Files(), before), correction_test::Names{});
    EXPECT_FALSE(fs::exists(y.P.Folder / "YearTransferStaging"));
    EXPECT_FALSE(fs::exists(y.P.Folder / "YearTransferUnderWay.dat"));
}

TEST_F(YearTransfer, ASecondRunNeverOverwritesTheCompletedCopy) {
    Year y;
    ScriptedPrompter first;
    AgreeToAll(first);
    ASSERT_EQ(y.Transfer(first).Outcome, endofyear::TransferOutcome::Done);
    const auto copyBefore = y.Files(true);
    const auto newYear = y.Files();

    // Asked whether to run again; the default stops it.
    ScriptedPrompter declined;
    EXPECT_EQ(y.Transfer(declined).Outcome, endofyear::TransferOutcome::Cancelled);
    ASSERT_EQ(declined.History().size(), 1u);
    EXPECT_EQ(declined.History()[0].Title, "Transfer already made");
    EXPECT_NE(declined.History()[0].Text.find("2007Payroll"), std::string::npos);
    // One empty line between paragraphs, as in every other message.
    EXPECT_EQ(declined.History()[0].Text.find("\n\n\n"), std::string::npos) << declined.History()[0].Text;

    // Run again: the copy goes to a new folder the practice manager names.
    ScriptedPrompter again;
    again.QueueAnswer(Answer::Yes);
    AgreeToAll(again);
    const auto r = y.Transfer(again);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    EXPECT_EQ(again.History()[2].Kind, "input");
    EXPECT_EQ(r.Copy->FolderName, "2007Payroll-2");
    for (const auto& [name, bytes] : copyBefore)
        EXPECT_EQ(y.P.Folder.Read(name), bytes) << name;
    EXPECT_EQ(y.P.Folder.Read("2007Payroll-2/Employee.p07"), newYear.at("Employee.p07"));

    // A name that leaves the folder, or one in use, is refused before anything is copied.
    for (const char* name : {"../outside", "2007Payroll", ""}) {
        ScriptedPrompter refused;
        refused.QueueAnswer(Answer::Yes);
        refused.QueueAnswer(Answer::Ok);
        refused.QueueInput(std::string(name));
        EXPECT_EQ(y.Transfer(refused).Outcome, endofyear::TransferOutcome::Cancelled) << name;
        EXPECT_EQ(refused.History().back().Title, "Folder name not accepted");
    }
    EXPECT_FALSE(fs::exists(y.P.Folder.Path.parent_path() / "outside"));
}

TEST_F(YearTransfer, ACompleteCopyOfTheDataSetAsItIsIsUsedAgain) {
    Year y;
    auto copy = endofyear::MakeYearCopy(platform::Folder::OpenOwn(y.P.Folder.Path), "2007Payroll",
                                        y.Session.Practice, y.Program);
    ASSERT_TRUE(copy.Complete);
    const auto copied = y.Files(true);
    ScriptedPrompter prompter;
    AgreeToAll(prompter);
    const auto r = y.Transfer(prompter);
    ASSERT_EQ(r.Outcome, endofyear::TransferOutcome::Done);
    EXPECT_EQ(r.Copy->FolderName, "2007Payroll");
    EXPECT_EQ(y.Files(true), copied);
    EXPECT_FALSE(Exists(y, "let/L0002.doc"));

    // A copy changed since is no longer the year's copy: a new one is asked for.
    Year z;
    ASSERT_TRUE(endofyear::MakeYearCopy(platform::Folder::OpenOwn(z.P.Folder.Path), "2007Payroll",
                                        z.Session.Practice, z.Program)
                    .Complete);
    z.P.Folder.Write("2007Payroll/Monthly.p07", "damaged");
    EXPECT_FALSE(endofyear::ReadYearCopy(platform::Folder::OpenOwn(z.P.Folder.Path), "2007Payroll"));
    ScriptedPrompter asked;
    asked.QueueAnswer(Answer::Ok);
    asked.QueueInput(std::nullopt);
    EXPECT_EQ(z.Transfer(asked).Outcome, endofyear::TransferOutcome::Cancelled);
    EXPECT_EQ(asked.History().back().Title, "Copy already made");
}
