#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FolderFlushFailure.h"
#include "LockedFolder.h"
#include "ReadFailure.h"
#include "SetupFixture.h"
#include "WriteHook.h"
#include "platform/Folder.h"
#include "setup/EmployeeReorder.h"
#include "store/PayrunMark.h"
#include "store/RecordFile.h"

namespace {

namespace fs = std::filesystem;

// Employees in slots 3, 7 and 9, each with a record in every file keyed by employee number.
struct Reorder : SetupFixture {
    Reorder() {
        const auto& d = Shipped.Data;
        for (int e : {3, 7, 9}) {
            auto r = Shipped.AddEmployee(e, "Emp", std::to_string(e), e == 7 ? "30/06/2007" : "");
            r.PhotoNumber = static_cast<std::int16_t>(e);
            d.WriteEmployeeRecord(e, r);
            for (int m : {1, 12}) {
                auto monthly = store::BlankMonthly();
                store::SetInUse(monthly.InUse, true);
                monthly.SSPDays = static_cast<std::int16_t>(e * 100 + m);
                d.WriteMonthlyRecord(e, m, monthly);
                auto adj = store::BlankAdjustment();
                adj.SSPDays = static_cast<std::int16_t>(e);
                d.WriteTempAdjustment(e, m, adj);
                d.WriteChequeNumber(e, m, {store::FixedText<8>("CHQ" + std::to_string(e))});
            }
            auto totals = store::BlankTotals();
            store::SetInUse(totals.InUse, true);
            totals.GrossPayToDate = e;
            d.WriteEmployeeTotals(e, 0, totals);
            auto link = store::BlankAccountsLink();
            link.Code = static_cast<std::int16_t>(e);
            d.WriteAccountsLinkRecord(e + 7, link);
            auto booking = store::BlankScheduleBreak();
            store::SetInUse(booking.InUse, true);
            booking.BreakType = static_cast<std::int16_t>(e);
            d.WriteScheduleBreak((e - 1) * 50 + 2, booking);
            d.WriteScheduleBreak(6000 + (e - 1) * 20 + 1, booking);
            Session.Practice.PayslipMessages[5][static_cast<size_t>(e)] = "Message " + std::to_string(e);
        }
        d.WriteChequeNumber(121, 4, {store::FixedText<8>("PAYE4")});
        Session.Practice.GatewayPassword = "Secret99";
        store::WritePracticeSettings(OpenDataSet(Shipped.Folder.Path), Session.Practice);
        // Employees 3 and 9 have photographs; a file of the folder's own is kept.
        Shipped.Folder.Write("photographs/photo003.jpg", "picture of 3");
        Shipped.Folder.Write("photographs/photo009.jpg", "picture of 9");
        Shipped.Folder.Write("photographs/readme.txt", "own file");
    }

    ~Reorder() override { platform::SetFlushToDisk(true); }

    // Every file of the data set, by name, with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& f : fs::recursive_directory_iterator(Shipped.Folder.Path))
            if (f.is_regular_file())
                files[fs::relative(f.path(), Shipped.Folder.Path).string()] =
                    Shipped.Folder.Read(fs::relative(f.path(), Shipped.Folder.Path).string());
        return files;
    }
};

TEST_F(Reorder, EveryRecordPhotographAndChequeNumberFollowsItsEmployee) {
    setup::ReorderEmployees(Session, {9, 3, 7});
    const auto& d = Shipped.Data;
    const int oldOf[] = {0, 9, 3, 7};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const int e = oldOf[p];
        const auto r = d.ReadEmployeeRecordRaw(p);
        EXPECT_EQ(r.Surname.Trimmed(), std::to_string(e));
        EXPECT_EQ(r.PhotoNumber, e == 7 ? 0 : p); // no photograph: the number is cleared
        EXPECT_EQ(d.ReadMonthlyRecord(p, 12).SSPDays, e * 100 + 12);
        EXPECT_EQ(d.ReadTempAdjustment(p, 1).SSPDays, e);
        EXPECT_EQ(d.ReadChequeNumber(p, 12).ChequeNumber.Trimmed(), "CHQ" + std::to_string(e));
        EXPECT_DOUBLE_EQ(d.ReadEmployeeTotals(p, 0).GrossPayToDate, e);
        EXPECT_EQ(d.ReadAccountsLinkRecord(p + 7).Code, e);
        EXPECT_EQ(d.ReadScheduleBreak((p - 1) * 50 + 2).BreakType, e);
        EXPECT_EQ(d.ReadScheduleBreak(6000 + (p - 1) * 20 + 1).BreakType, e);
        EXPECT_EQ(OnDisk().PayslipMessages[5][static_cast<size_t>(p)], "Message " + std::to_string(e));
    }
    EXPECT_EQ(d.ReadChequeNumber(121, 4).ChequeNumber.Trimmed(), "PAYE4");
    EXPECT_EQ(Shipped.Folder.Read("photographs/photo001.jpg"), "picture of 9");
    EXPECT_EQ(Shipped.Folder.Read("photographs/photo002.jpg"), "picture of 3");
    EXPECT_FALSE(fs::exists(Shipped.Folder / "photographs/photo003.jpg"));
    EXPECT_EQ(Shipped.Folder.Read("photographs/readme.txt"), "own file");
    for (int e = 4; e <= 120; ++e)
        ASSERT_FALSE(store::InUse(d.ReadEmployeeRecordRaw(e).InUse)) << e;
    EXPECT_FALSE(store::InUse(d.ReadMonthlyRecord(9, 12).InUse));
    EXPECT_EQ(d.ReadChequeNumber(9, 12).ChequeNumber.Trimmed(), "");
    EXPECT_EQ(OnDisk().GatewayPassword, "Secret99");
    EXPECT_FALSE(fs::exists(Shipped.Folder / setup::ReorderStagingFolder));
    EXPECT_FALSE(fs::exists(Shipped.Folder / setup::ReorderMarkFileName));
}

// A photograph planted as a link to a picture elsewhere is no photograph of the data set's: the new order
// never reads or copies what it leads to.
TEST_F(Reorder, APhotographThatIsALinkIsNeverFollowed) {
    TempFolder elsewhere;
    elsewhere.Write("picture.jpg", "someone else's picture");
    fs::create_symlink(elsewhere / "picture.jpg", Shipped.Folder / "photographs/photo007.jpg");
    setup::ReorderEmployees(Session, {9, 3, 7});
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(3).PhotoNumber, 0);
    for (const auto& f : fs::directory_iterator(Shipped.Folder / "photographs")) {
        if (!f.is_symlink()) {
            EXPECT_NE(Shipped.Folder.Read("photographs/" + f.path().filename().string()),
                      "someone else's picture")
                << f.path();
        }
    }
    EXPECT_EQ(elsewhere.Read("picture.jpg"), "someone else's picture");
}

// Settings that stand in for a Pract07.dat that could not be read are never staged over it: whether the
// settings say so themselves or the data folder's gate saw the read fail, the rearrangement is refused
// naming the file, and nothing of the data set changes.
TEST_F(Reorder, SettingsThatCouldNotBeReadAreNeverStagedOverTheFile) {
    for (const bool throughTheGate : {false, true}) {
        SCOPED_TRACE(throughTheGate ? "the gate saw the read fail" : "the settings say so");
        if (throughTheGate)
            Session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(Shipped.Folder.Path)));
        store::PracticeSettings held = Session.Practice;
        {
            ReadFailure failing(Shipped.Folder / "Pract07.dat");
            const auto read = store::ReadPracticeSettings(Session.Data);
            ASSERT_TRUE(read.Settings.UnreadFile);
            if (!throughTheGate) Session.Practice = read.Settings;
        }
        const auto before = Snapshot();
        std::string said = "nothing refused";
        try {
            setup::ReorderEmployees(Session, {9, 3, 7});
        } catch (const store::StoreError& e) {
            said = e.what();
        }
        EXPECT_NE(said.find("Pract07.dat could not be read"), std::string::npos) << said;
        EXPECT_EQ(Snapshot(), before);
        Session.Practice = held;
        Session.HoldLock(nullptr);
        Session.Data = OpenDataSet(Shipped.Folder.Path);
    }
}

TEST_F(Reorder, AFailureAtAnyStepLeavesTheDataSetAsItWas) {
    const auto before = Snapshot();
    platform::SetFlushToDisk(false); // hundreds of runs stopped part-way; nothing here survives a crash
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        int writes = 0;
        platform::SetWriteHook([&](const fs::path&) {
            if (++writes == failAt) throw platform::FileError("disc full");
        });
        bool done = false;
        try {
            setup::ReorderEmployees(Session, {9, 3, 7});
            done = true;
        } catch (const store::StoreError&) {
        }
        platform::SetWriteHook({});
        if (done) {
            EXPECT_GT(failAt, 10);
            break;
        }
        ASSERT_EQ(Snapshot(), before);
    }
}

// The new order stands once its journal is gone: a flush that fails after that says so, and the session
// goes on from the new order, so the next save does not write the old one back.
TEST_F(Reorder, AFlushThatFailsOnceTheNewOrderStandsSaysSoAndKeepsTheSessionInStep) {
    const std::string journal = (Shipped.Folder / store::ReorderJournalFileName).string();
    std::string said;
    try {
        const FolderFlushFailure failing(journal);
        setup::ReorderEmployees(Session, {9, 3, 7});
    } catch (const store::StoreError& e) {
        said = e.what();
    }
    EXPECT_EQ(said.find("Nothing has been changed"), std::string::npos) << said;
    EXPECT_NE(said.find("has been made all the same"), std::string::npos) << said;
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).Surname.Trimmed(), "9");
    EXPECT_EQ(Session.Practice.PayslipMessages[5][1], "Message 9");
    store::WritePracticeSettings(OpenDataSet(Shipped.Folder.Path), Session.Practice); // a later save
    EXPECT_EQ(OnDisk().PayslipMessages[5][1], "Message 9");
}

TEST_F(Reorder, ACrashPartWayIsPutBackAtTheNextStart) {
    const auto before = Snapshot();
    platform::SetFlushToDisk(false); // hundreds of runs stopped part-way; nothing here survives a crash
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        int writes = 0;
        // From the failing write on, nothing can be written: the roll-back cannot run either.
        platform::SetWriteHook([&](const fs::path&) {
            if (++writes >= failAt) throw platform::FileError("power cut");
        });
        bool done = false;
        try {
            setup::ReorderEmployees(Session, {9, 3, 7});
            done = true;
        } catch (const store::StoreError&) {
        }
        platform::SetWriteHook({});
        if (done) break;
        setup::RecoverInterruptedReorder(platform::Folder::OpenOwn(Shipped.Folder.Path));
        ASSERT_EQ(Snapshot(), before);
    }
}

TEST_F(Reorder, RefusesAnIncompleteOrderAndAnUnfinishedPayrun) {
    const auto before = Snapshot();
    EXPECT_THROW(setup::ReorderEmployees(Session, {9, 3}), store::StoreError);
    EXPECT_THROW(setup::ReorderEmployees(Session, {9, 3, 3}), store::StoreError);
    store::MarkPayrunBegun(Shipped.Data, {5, 0});
    EXPECT_THROW(setup::ReorderEmployees(Session, {9, 3, 7}), store::StoreError);
    store::MarkPayrunFinished(Shipped.Data, {5, 0});
    EXPECT_EQ(Snapshot(), before);
}

TEST(EmployeeOrderLists, AddAndRemoveKeepTheTwoListsInStep) {
    setup::EmployeeOrderLists lists({{3, "A", false}, {7, "(B)", false}, {9, "C", false}});
    EXPECT_TRUE(lists.Add(2));
    EXPECT_FALSE(lists.Add(2));
    EXPECT_TRUE(lists.Add(0));
    EXPECT_TRUE(lists.Add(1));
    EXPECT_EQ(lists.NewEmployeeOrder(), (std::vector<int>{9, 3, 7}));
    EXPECT_EQ(lists.Remove(1), 0); // the middle one closes the gap
    EXPECT_EQ(lists.NewEmployeeOrder(), (std::vector<int>{9, 7}));
    EXPECT_EQ(lists.FirstNotTransferred(), 0);
    EXPECT_EQ(lists.Remove(5), -1);
}

} // namespace
