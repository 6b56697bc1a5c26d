/*
 * Checks the work done when the program starts: the date format, screen and colour settings,
 * reading the data set, and making linked documents writable. Most tests put a folder into a
 * particular state, call ReadStartupSettings and look at what it returned, threw or left on disk.
 * A StoreError stops the start; notices in Practice.Notice, UnfinishedPayrun or Recovered come
 * back with a start that goes on. The call may also change the folder, by finishing a correction,
 * recreating settings or setting a file aside, so a second call can give a different answer from
 * the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AppTestData.h"
#include "CommandRun.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "WriteHook.h"
#include "app/Startup.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/PayrunMark.h"
#include "store/Records.h"
#include "store/ShippedDataSet.h"

namespace {

// The argument is the date 31 December 1998 as the computer writes it. Day 31 cannot be taken for
// a month, so the order is certain; the separator and a two-digit year do not matter.
TEST(Startup, DayFirstDatesOnly) {
    EXPECT_TRUE(app::FormatsDayFirst("31/12/1998"));
    EXPECT_TRUE(app::FormatsDayFirst("31.12.98"));
    EXPECT_FALSE(app::FormatsDayFirst("12/31/98"));
    EXPECT_FALSE(app::FormatsDayFirst("1998-12-31"));
    EXPECT_FALSE(app::FormatsDayFirst(""));
}

TEST(Startup, DateErrorMessageNamesTheSettingsToChange) {
    const std::string text = app::DateErrorMessage();
    EXPECT_EQ(text.rfind("The program has recognized that your computer", 0), 0u);
    EXPECT_NE(
        text.find("UK format.  \n\nYou must reset the date format in the computer before using the program ."
                  "\n\nThis is done by clicking on \"My Computer\", then on \"Control Panel\", then on "
                  "\"Regional Settings.\" Choose the \"Date Tab\" and type dd/mm/yyyy into the short-date "
                  "field.\n\n"),
        std::string::npos);
}

struct ZoomCase {
    int Width;
    int Zoom;
};
class ZoomLevel : public testing::TestWithParam<ZoomCase> {};
// Each limit belongs to the lower level: 10000 gives 1 and 10001 gives 2, and 13000 and 16000 work
// the same way.
TEST_P(ZoomLevel, ByScreenWidth) {
    EXPECT_EQ(app::ZoomLevelFor(GetParam().Width), GetParam().Zoom);
}
INSTANTIATE_TEST_SUITE_P(Widths, ZoomLevel,
                         testing::Values(ZoomCase{9600, 1}, ZoomCase{10000, 1}, ZoomCase{10001, 2},
                                         ZoomCase{13000, 2}, ZoomCase{13001, 3}, ZoomCase{16000, 3},
                                         ZoomCase{16001, 4}, ZoomCase{28800, 4}));

TEST(Startup, TitleBarAllowanceOnlyAbove400Twips) {
    // The difference between the two sizes is a threshold, not the amount: 400 gives nothing,
    // while 401 gives the fixed 56.
    EXPECT_EQ(app::TitleBarAllowanceFor(1400, 1000), 0);
    EXPECT_EQ(app::TitleBarAllowanceFor(1401, 1000), 56);
    EXPECT_EQ(app::TitleBarAllowanceFor(1000, 1000), 0);
}

TEST(Startup, ScreenSizeSetsCentreAndZoom) {
    common::ScreenGeometry screen;
    // Both sizes are odd, so the halves end in .5. Across, 7680.5 less 100 is 7580.5, kept as
    // 7580. Down, 11521 / 2 is 5760.5, and the expected 5310 lies 450 above that. A width of 15361
    // falls between 13001 and 16000, hence zoom level 3.
    app::SetScreenSize(screen, 15361, 11521);
    EXPECT_EQ(screen.ZoomLevel, 3);
    EXPECT_EQ(screen.ScreenCentreX, 7580); // 7680.5 − 100, whole twips
    EXPECT_EQ(screen.ScreenCentreY, 5310);
}

TEST(Startup, ColourSchemeChoosesFormColour) {
    common::ScreenGeometry screen;
    store::PracticeSettings practice;
    practice.LightGreyColourScheme = 1;
    practice.ButtonDesign = 2;
    // The colour passed in is used only when the light grey scheme is off; with it on, the form is
    // 192 grey whatever was passed.
    app::SetColourScheme(screen, practice, {240, 240, 240});
    EXPECT_EQ(screen.FormBackColour, (common::Rgb{192, 192, 192}));
    EXPECT_EQ(screen.ActiveButtonDesign, 2);
    practice.LightGreyColourScheme = 0;
    app::SetColourScheme(screen, practice, {240, 240, 240});
    EXPECT_EQ(screen.FormBackColour, (common::Rgb{240, 240, 240}));
}

TEST(Startup, CaptionCarriesTheTrimmedVersion) {
    EXPECT_EQ(app::MainWindowCaption(" 2007.3  "),
              "DE Vuriroz    -     CALDMOOR GP SOFTWARE       Version  2007.3");
}

TEST(Startup, MissingTaxParametersIsAStoreError) {
    ShippedFolder shipped;
    // There is no default for the statutory rates, so the start must fail here, unlike with
    // missing practice settings, which are made anew.
    std::filesystem::remove(shipped.Folder / "Tax.p07");
    EXPECT_THROW(app::ReadStartupSettings(shipped.Folder.Path), store::StoreError);
}

// Numbers that damage shrank to almost nothing would read as zero rates and limits: refused, naming
// the file, before anything is calculated with them.
TEST(Startup, ATaxParametersFileOfTinyNumbersIsRefused) {
    ShippedFolder shipped;
    std::string text;
    int line = 0;
    // The first two lines are kept and every later one is replaced, so item 3 is the first bad one
    // and the one the message must name. 1e-320 is below the smallest normal double, about
    // 2.2e-308, yet is not zero, so a test for zero alone would let it through.
    for (const auto& item : SplitLines(shipped.Folder.Read("Tax.p07")))
        text += (++line <= 2 ? item : " 1e-320 ") + "\r\n";
    shipped.Folder.Write("Tax.p07", text);
    try {
        app::ReadStartupSettings(shipped.Folder.Path);
        ADD_FAILURE() << "started";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "The statutory rates file Tax.p07 is damaged: item 3 (\"1e-320\")", 0),
                  0u)
            << e.what();
    }
}

TEST(Startup, DamagedOrMissingPracticeSettingsComeBackWithANotice) {
    ShippedFolder shipped;
    // A data set in order gives no notice, so those that follow come from the damage done here.
    EXPECT_FALSE(app::ReadStartupSettings(shipped.Folder.Path).Practice.Notice);
    shipped.Folder.Write("Pract07.dat", "rubbish\r\n");
    EXPECT_TRUE(app::ReadStartupSettings(shipped.Folder.Path).Practice.Notice.has_value());
    std::filesystem::remove(shipped.Folder / "Pract07.dat");
    const auto notice = app::ReadStartupSettings(shipped.Folder.Path).Practice.Notice;
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->rfind("The practice settings file Pract07.dat was missing.", 0), 0u) << *notice;
    // Reading put the missing file back, which is why the next start has nothing to report.
    EXPECT_TRUE(std::filesystem::exists(shipped.Folder / "Pract07.dat"));
    EXPECT_FALSE(app::ReadStartupSettings(shipped.Folder.Path).Practice.Notice); // said once
}

TEST(Startup, AnInterruptedInstallSaysToRunTheInstallAgain) {
    TempFolder dir;
    int writes = 0;
    // Stopped once the first file is moved in: the rest wait in the working folder.
    platform::SetWriteHook([&](const std::filesystem::path& path) {
        // The counter goes up only when both path tests match, so the hook throws at the first
        // write of this file in the data folder and lets all other writes pass.
        if (path.parent_path() == dir / "data" && path.filename() == "EOYData.p07" && ++writes == 1)
            throw platform::FileError("stopped");
    });
    EXPECT_THROW(InstallDataSet(dir / "data", "moke"), platform::FileError);
    // The hook refers to local variables of this test and would act on later writes too, so it has
    // to be cleared before the start is tried and before the test ends.
    platform::SetWriteHook({});
    try {
        // A half-installed folder must not open as a data set; the message has to tell the user
        // how to finish it.
        app::ReadStartupSettings(dir / "data");
        ADD_FAILURE() << "started";
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("Run payroll-install on this folder again"), std::string::npos);
    }
}

// An install mark beside a data set in use is said and removed, never taken for an install to finish:
// payroll-install refuses the folder and the data set opens as it stands.
TEST(Startup, AnInstallMarkBesideADataSetInUseIsSaidAndTheDataSetOpens) {
    ShippedFolder shipped;
    shipped.AddEmployee(1, "Ann", "Able");
    shipped.Folder.Write(store::InstallMarkFileName, "installing\r\n");
    // Both files are read before anything runs, to be compared at the end.
    const std::string employees = shipped.Folder.Read("Employee.p07");
    const std::string passwords = shipped.Folder.Read("pass.dat");

    // Runs the real payroll-install program. The quotes keep paths with blanks in one piece.
    const CommandRun install = RunIn(shipped.Folder.Path, std::string("'") + PAYROLL_INSTALL + "' '" +
                                                              shipped.Folder.Path.string() + "'");
    EXPECT_EQ(install.Exit, 1) << install.Output;
    EXPECT_NE(install.Output.find("already holds a payroll data set beside the file InstallUnderWay.dat"),
              std::string::npos)
        << install.Output;

    const auto started = app::ReadStartupSettings(shipped.Folder.Path);
    // Exactly one notice: the mark is reported once and nothing else is found amiss.
    ASSERT_EQ(started.Recovered.size(), 1u);
    EXPECT_EQ(started.Recovered[0].Title, "Install mark found");
    EXPECT_NE(started.Recovered[0].Text.find("it has been opened as it stands"), std::string::npos)
        << started.Recovered[0].Text;
    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / store::InstallMarkFileName));
    // Equal contents show that neither the refused install nor the start touched the employees or
    // the passwords.
    EXPECT_EQ(shipped.Folder.Read("Employee.p07"), employees);
    EXPECT_EQ(shipped.Folder.Read("pass.dat"), passwords);
}

TEST(Startup, AnInterruptedPayrunIsToldWithItsMonth) {
    ShippedFolder shipped;
    EXPECT_FALSE(app::ReadStartupSettings(shipped.Folder.Path).UnfinishedPayrun);
    // Month 5 of the tax year is August, as April is month 1, and employee 0 stands for all
    // employees. The message below spells out both.
    store::MarkPayrunBegun(OpenDataSet(shipped.Folder.Path), {5, 0});
    const auto notice = app::ReadStartupSettings(shipped.Folder.Path).UnfinishedPayrun;
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Title, "Payrun not finished");
    EXPECT_EQ(
        notice->Text,
        "WARNING!\n\nA payroll calculation was interrupted before it had finished (the program or the "
        "computer stopped while the records were being written), so the records of the month may be only "
        "partly written:\nAugust, all employees\n\nYou must run the payroll for this month again before "
        "printing payslips, making payments or running a later month.");
}

TEST(Startup, LinkedFilesAreMadeWritableUpToTheDocumentCounter) {
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.Write("let/L0001.doc", "a");
    folder.Write("let/L0002.doc", "b");
    folder.Write("photographs/photo007.jpg", "c");
    // The write permission is taken away first, so a file found writable later was changed by the
    // call.
    for (const char* f : {"let/L0001.doc", "let/L0002.doc", "photographs/photo007.jpg"})
        fs::permissions(folder / f, fs::perms::owner_write, fs::perm_options::remove);
    // The counter 1 covers L0001 but not L0002. It does not limit the photographs: photo007 is
    // made writable all the same.
    app::MakeLinkedFilesWritable(platform::Folder::OpenOwn(folder.Path), 1);
    auto writable = [&](const char* f) {
        return (fs::status(folder / f).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    EXPECT_TRUE(writable("let/L0001.doc"));
    EXPECT_FALSE(writable("let/L0002.doc")); // beyond the counter
    EXPECT_TRUE(writable("photographs/photo007.jpg"));
    // With the counter at 0 no letters are covered, so L0002 stays read-only.
    app::MakeLinkedFilesWritable(platform::Folder::OpenOwn(folder.Path), 0);
    EXPECT_FALSE(writable("let/L0002.doc"));
}

// A link standing for a letter, or for the photographs folder, is left as it is: what it points at may
// be anyone's file. The plain letters beside it are still made writable.
TEST(Startup, LinksAmongTheLinkedFilesAreNeverFollowed) {
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.Write("elsewhere/secret.txt", "s");
    folder.Write("elsewhere/photo001.jpg", "p");
    folder.Write("data/let/L0002.doc", "b");
    fs::create_symlink(folder / "elsewhere/secret.txt", folder / "data/let/L0001.doc");
    fs::create_directory_symlink(folder / "elsewhere", folder / "data/photographs");
    // The link targets are made read-only themselves. Changing permissions through a link acts on
    // its target, so a followed link would show up as a writable file in the elsewhere folder.
    for (const char* f : {"elsewhere/secret.txt", "elsewhere/photo001.jpg", "data/let/L0002.doc"})
        fs::permissions(folder / f, fs::perms::owner_write, fs::perm_options::remove);
    // The counter 2 takes in L0001 as well, so that letter is passed over for being a link and not
    // for being out of range.
    app::MakeLinkedFilesWritable(platform::Folder::OpenOwn(folder / "data"), 2);
    auto writable = [&](const char* f) {
        return (fs::status(folder / f).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    EXPECT_FALSE(writable("elsewhere/secret.txt"));
    EXPECT_FALSE(writable("elsewhere/photo001.jpg"));
    EXPECT_TRUE(writable("data/let/L0002.doc"));
}

} // namespace

TEST(Startup, AnInterruptedCorrectionIsCompletedBeforeTheDataIsRead) {
    ShippedFolder shipped;
    // The staged file holds period 0 and the live one is set to 5 below. Reading 0 after the start
    // proves that the staged file has replaced the live one.
    shipped.Folder.Write("CorrectionStaging/TaxPer.p07", " 0 \r\n");
    // The journal lists the renames still to be made, and its closing line shows that the list is
    // complete.
    shipped.Folder.Write("CorrectionUnderWay.dat", "rename TaxPer.p07\nend\n");
    shipped.Data.WriteCurrentTaxPeriod(5);
    app::ReadStartupSettings(shipped.Folder.Path);
    EXPECT_EQ(shipped.Data.ReadCurrentTaxPeriod(), 0);
    // Journal and staging folder must both be gone, or a later start would find the correction
    // still under way.
    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / "CorrectionUnderWay.dat"));
    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / "CorrectionStaging"));

    // One without its closing line is none the program wrote: set aside, and the start goes on.
    shipped.Folder.Write("CorrectionUnderWay.dat", "damaged\n");
    EXPECT_EQ(app::ReadStartupSettings(shipped.Folder.Path).Recovered.size(), 1u);
    // The file is renamed with its contents kept, so nothing is lost by setting it aside.
    EXPECT_EQ(shipped.Folder.Read("CorrectionUnderWay.dat.not-used"), "damaged\n");
    EXPECT_EQ(shipped.Data.ReadCurrentTaxPeriod(), 0);
}

// A record file that is not records (a PDF printed over the employees, a record overwritten, a file
// cut short) is named at the start with the advice to restore a backup; the start goes on, so the
// restore can be made. The shipped data set starts without a word.
TEST(Startup, ARecordFileThatIsNotWholeRecordsIsNamedAndTheStartGoesOn) {
    std::string overwritten(store::MonthlyRecordLength * 2, ' ');
    // The file is exactly two records long and only the first byte of the second is wrong, so a
    // check of the length alone would miss it.
    overwritten[store::MonthlyRecordLength] = '%';
    struct Case {
        const char* File;
        std::string Contents;
    };
    // The first row, without a file name, is the undamaged data set and must give no such notice.
    // The PDF heading is 9 characters, so with 27276 letters the employee file is 27285 bytes
    // long. The totals file is one byte longer than a whole record, so its length gives it away.
    const Case cases[] = {
        {nullptr, {}},
        {"Employee.p07", "%PDF-1.4\n" + std::string(27285 - 9, 'p')},
        {"Monthly.p07", overwritten},
        {"Totals.p07", std::string(store::TotalsRecordLength + 1, '\0')},
    };
    for (const Case& c : cases) {
        // Names the row in any failure, since the same checks run for all of them.
        SCOPED_TRACE(c.File ? c.File : "shipped");
        // A new data set for each row, so damage from one cannot cause the notice in the next.
        ShippedFolder shipped;
        if (c.File) shipped.Folder.Write(c.File, c.Contents);
        const auto started = app::ReadStartupSettings(shipped.Folder.Path);
        // Found by title, so the check does not depend on where in the list the notice stands.
        const auto told = std::find_if(started.Recovered.begin(), started.Recovered.end(),
                                       [](const auto& r) { return r.Title == "Damaged payroll records"; });
        if (!c.File) {
            EXPECT_EQ(told, started.Recovered.end()) << told->Text;
            continue;
        }
        ASSERT_NE(told, started.Recovered.end());
        EXPECT_NE(told->Text.find(std::string("the file ") + c.File), std::string::npos) << told->Text;
        EXPECT_NE(told->Text.find("Restore the payroll data from your latest backup"), std::string::npos)
            << told->Text;
        EXPECT_EQ(shipped.Folder.Read(c.File), c.Contents); // read, never changed
    }
}

// An empty restore journal, as a file written through a link into the payroll folder leaves, is no journal
// the program wrote: the start goes on and says where it was put.
TEST(Startup, AnEmptyRestoreJournalIsSetAsideAndTheStartGoesOn) {
    ShippedFolder shipped;
    // The file exists but has no contents, which must not be taken for a restore to finish nor
    // stop the start.
    shipped.Folder.Write("RestoreUnderWay.dat", "");
    const auto started = app::ReadStartupSettings(shipped.Folder.Path);
    // One notice only; it has to give the new name, so the user can find the file.
    ASSERT_EQ(started.Recovered.size(), 1u);
    EXPECT_EQ(started.Recovered[0].Title, "Unused file set aside");
    EXPECT_NE(started.Recovered[0].Text.find("renamed RestoreUnderWay.dat.not-used"), std::string::npos)
        << started.Recovered[0].Text;
    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / "RestoreUnderWay.dat"));
}
