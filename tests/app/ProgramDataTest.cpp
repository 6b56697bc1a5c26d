/*
 * Checks how a session is filled from the data set at the start of the program, and the rules used
 * on the way: holiday view dates, public holidays, bank file extension, accounts link entries and
 * the HMRC service mode. The Initialise fixture follows one path: a test changes files in a fresh
 * data set, Run reads the practice settings and calls InitialiseProgramData, and the test looks at
 * the session and the shell state. The date and mode rules are also tested directly, without that
 * fixture. Failures that must stop the start are expected as exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppTestData.h"
#include "LockedFolder.h"
#include "ReadFailure.h"
#include "app/ProgramData.h"
#include "app/ServiceMode.h"
#include "platform/FileSystem.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"

namespace {

// Fixed, so results that fall back to today do not depend on the computer's clock.
const common::Date Today{15, 6, 2007};

struct ViewDateCase {
    const char* View;
    const char* Expected;
};
class ThisYearViewDate : public testing::TestWithParam<ViewDateCase> {};
// The accepted range is one day wider than the holiday period at both ends: for 01/04/2007 to
// 31/03/2008 it runs from 31/03/2007 to 01/04/2008. Anything else, including text that is no date,
// becomes today.
TEST_P(ThisYearViewDate, CheckedAgainstTheHolidayPeriod) {
    EXPECT_EQ(app::CheckedThisYearViewDate(GetParam().View, "01/04/2007", "31/03/2008", Today),
              GetParam().Expected);
}
INSTANTIATE_TEST_SUITE_P(
    Dates, ThisYearViewDate,
    testing::Values(ViewDateCase{"31/03/2007", "31/03/2007"}, // one day before the start stays
                    ViewDateCase{"30/03/2007", "15/06/2007"}, // two days before: today
                    ViewDateCase{"01/04/2008", "01/04/2008"}, // one day after the end stays
                    ViewDateCase{"02/04/2008", "15/06/2007"}, ViewDateCase{"not a date", "15/06/2007"},
                    ViewDateCase{"", "15/06/2007"}));

TEST(ThisYearViewDate, TodayOutsideThePeriodGivesTheStart) {
    // In the first case today is the start day itself, so both answers agree. In the second,
    // 01/01/2009 lies past the end and cannot be used, so the start of the period is taken.
    EXPECT_EQ(app::CheckedThisYearViewDate("", "01/04/2007", "31/03/2008", {1, 4, 2007}), "01/04/2007");
    EXPECT_EQ(app::CheckedThisYearViewDate("", "01/04/2007", "31/03/2008", {1, 1, 2009}), "01/04/2007");
}

class NextYearViewDate : public testing::TestWithParam<ViewDateCase> {};
// There are two fallbacks, one day apart: text that is no date gives 01/04/2008, a real date out
// of range gives 31/03/2008. The end has no extra day here, unlike this year's check: 31/03/2009
// is kept and 01/04/2009 is not.
TEST_P(NextYearViewDate, CheckedAgainstNextYearsPeriod) {
    EXPECT_EQ(app::CheckedNextYearViewDate(GetParam().View, "01/04/2007", "31/03/2008"), GetParam().Expected);
}
INSTANTIATE_TEST_SUITE_P(
    Dates, NextYearViewDate,
    testing::Values(ViewDateCase{"rubbish", "01/04/2008"},    // start + 366 (2008 is a leap year)
                    ViewDateCase{"15/06/2007", "31/03/2008"}, // start + 365
                    ViewDateCase{"15/06/2008", "15/06/2008"}, ViewDateCase{"31/03/2009", "31/03/2009"},
                    ViewDateCase{"01/04/2009", "31/03/2008"}));

TEST(PublicHolidays, CountStopsAtTheFirstFreeMarker) {
    store::PracticeSettings practice;
    // The markers are single characters but InUse is a string, so each is made into a string of
    // length one.
    const std::string used(1, store::InUseMarker), free(1, store::FreeMarker);
    practice.PublicHolidays[1].InUse = used;
    practice.PublicHolidays[2].InUse = used;
    // Holidays are numbered from 1. The free third entry ends the count at 2 although the fourth
    // is in use, so a holiday stored after a gap is not counted.
    practice.PublicHolidays[3].InUse = free;
    practice.PublicHolidays[4].InUse = used;
    EXPECT_EQ(app::CountPublicHolidays(practice), 2);
    // An empty marker ends the count just as the free marker does.
    practice.PublicHolidays[1].InUse = "";
    EXPECT_EQ(app::CountPublicHolidays(practice), 0);
}

class Initialise : public testing::Test {
  protected:
    ShippedFolder shipped;
    // Opens the folder that shipped creates, so shipped must stay declared above it: members are
    // built in the order of declaration.
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;

    void Run() {
        // InitialiseProgramData works on the settings already in the session, so they must be
        // loaded first. Reading them from disk here picks up whatever the test has just written,
        // and overwrites anything it set in session.Practice.
        session.Practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        app::InitialiseProgramData(session, state, Today);
    }
};

TEST_F(Initialise, FillsTheSessionFromTheDataSet) {
    shipped.Data.WriteCurrentTaxPeriod(4);
    // Starts at a value other than 0, so the check below proves that the start resets it.
    session.BackupTakenThisSession = -1;
    Run();
    EXPECT_EQ(session.CurrentTaxPeriod, 4);
    EXPECT_EQ(session.BackupTakenThisSession, 0);
    EXPECT_FALSE(session.Passwords.PayrollLine.empty());
    // A freshly made data set has the same line for both levels.
    EXPECT_EQ(session.Passwords.PayrollLine, session.Passwords.PracticeManagerLine);
    EXPECT_EQ(state.DPSRemindersStylesheet, "./DPSExtras/reminders_dps_2006.xsl");
    EXPECT_EQ(session.ServiceMode, 0);
}

struct BankCase {
    int Format;
    const char* Extension;
};
// Initialise is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class BankExtension : public Initialise, public testing::WithParamInterface<BankCase> {};
TEST_P(BankExtension, FollowsTheChosenFormat) {
    auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
    practice.BankExportFormat = static_cast<std::int16_t>(GetParam().Format);
    // The format has to go to disk, because Run reads the settings again.
    store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
    Run();
    EXPECT_EQ(state.BankFileExtension, GetParam().Extension);
}
INSTANTIATE_TEST_SUITE_P(Formats, BankExtension,
                         testing::Values(BankCase{0, ""}, BankCase{6, ".TXT"}, BankCase{12, ".CSV"},
                                         BankCase{15, ""}, BankCase{16, ".TXT"}));

TEST_F(Initialise, NoPayeEntriesStillReadsOne) {
    // Records 1 and 3 of this file are headers and the PAYE entries begin at record 4. The first
    // header's Value1 tells whether the link is set up, the third's how many entries there are.
    // Here that count is 0, yet the entry in record 4 must still be read.
    store::RecordFile f = shipped.Data.Records("PayAcc.dat", store::AccountsLinkRecordLength);
    store::AccountsLinkHeader header;
    header.Value1 = 2; // link set up
    f.Write(1, header);
    header.Value1 = 0;
    f.Write(3, header);
    store::AccountsLinkRecord entry = store::BlankAccountsLink();
    entry.Text.Set("PAYE");
    f.Write(4, entry);
    Run();
    ASSERT_EQ(state.AccountsLinkEntries.size(), 1u);
    EXPECT_EQ(state.AccountsLinkEntries[0].Text.Trimmed(), "PAYE");
    EXPECT_EQ(state.AccountsLinkHeader3.Value1, 0); // the link is on, so the count is kept
}

TEST_F(Initialise, NoLinkCountsOnePayeEntry) {
    store::RecordFile f = shipped.Data.Records("PayAcc.dat", store::AccountsLinkRecordLength);
    // Record 1 is left alone and reads as 0, no link. A count of 0 in record 3 is then raised to 1
    // in the state, whereas the test above keeps it at 0.
    f.Write(3, store::AccountsLinkHeader{});
    Run();
    EXPECT_EQ(state.AccountsLinkHeader1.Value1, 0);
    EXPECT_EQ(state.AccountsLinkHeader3.Value1, 1);
}

TEST_F(Initialise, MissingPasswordFileIsAStoreError) {
    std::filesystem::remove(shipped.Folder / "pass.dat");
    EXPECT_THROW(Run(), store::StoreError);
}

TEST_F(Initialise, ViewDatesAreDefaultedInMemoryOnly) {
    auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
    practice.HolidayPeriodStart = "01/04/2007";
    practice.HolidayPeriodEnd = "31/03/2008";
    // Both dates are blank on disk. In the session this year's becomes today, which lies within
    // the period, and next year's becomes the start plus 366 days.
    practice.ThisYearViewDate = "";
    practice.NextYearViewDate = "";
    store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
    Run();
    EXPECT_EQ(session.Practice.ThisYearViewDate, "15/06/2007");
    EXPECT_EQ(session.Practice.NextYearViewDate, "01/04/2008");
    // Read from disk again: still blank, so the defaults were not saved.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings.ThisYearViewDate, "");
}

struct ModeCase {
    int Mode;
    int TestSite;
    int TestInLive;
};
class ServiceModes : public testing::TestWithParam<ModeCase> {};
// The flags use -1 for true and 0 for false. Mode 1 sets only the test site flag, mode 2 only the
// test-in-live flag, and mode 0 neither.
TEST_P(ServiceModes, StoredAndReadBackWithTheirFlags) {
    TempFolder folder;
    app::WriteServiceMode(OpenDataSet(folder.Path), GetParam().Mode);
    store::Session session{OpenDataSet(folder.Path)};
    app::ApplyServiceMode(session, app::ReadServiceMode(OpenDataSet(folder.Path)));
    EXPECT_EQ(session.ServiceMode, GetParam().Mode);
    EXPECT_EQ(session.UseHMRCTestSite, GetParam().TestSite);
    EXPECT_EQ(session.UseHMRCTestInLive, GetParam().TestInLive);
}
INSTANTIATE_TEST_SUITE_P(Modes, ServiceModes,
                         testing::Values(ModeCase{0, 0, 0}, ModeCase{1, -1, 0}, ModeCase{2, 0, -1}));

TEST(ServiceMode, MissingOrStrangeFileMeansLive) {
    TempFolder folder;
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(folder.Path)), 0);
    // 7 is none of the modes 0 to 2, so it is treated like a missing file.
    folder.Write(app::ServiceModeFileName, "[HMRC]\nServiceMode=7\n");
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(folder.Path)), 0);
    // Section and key match whatever their capitals, and blanks around the equals sign and the
    // value are ignored.
    folder.Write(app::ServiceModeFileName, "[hmrc]\nservicemode = 2 \n");
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(folder.Path)), 2);
}

// A mode file that is there but cannot be read is not taken for live (test returns sent to HMRC for real)
// nor for test (a practice's returns never filed): the start-up stops and says which file and what to do.
TEST_F(Initialise, AnUnreadableServiceModeFileStopsTheStartUp) {
    // Mode 1 is stored first, so a start that did read the file would set the test site flag to
    // -1. The zeros at the end therefore show that the mode was not applied.
    app::WriteServiceMode(shipped.Data, 1);
    const ReadFailure failing(shipped.Folder.Path / app::ServiceModeFileName);
    try {
        Run();
        // Reached only if Run returns normally. The exception is caught by hand because its text
        // has to be examined as well as its type.
        ADD_FAILURE() << "the start-up went on in a mode it guessed";
    } catch (const platform::FileError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("ServiceMode.ini"), std::string::npos) << text;
        EXPECT_NE(text.find("cannot be read"), std::string::npos) << text;
        EXPECT_NE(text.find("remove it to submit to the live service"), std::string::npos) << text;
    }
    EXPECT_EQ(session.UseHMRCTestSite, 0);
    EXPECT_EQ(session.UseHMRCTestInLive, 0);
    EXPECT_EQ(session.ServiceMode, 0); // nothing applied
}

} // namespace
