#pragma once
// The program's current state, owned by the application and passed by reference to what needs it.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "store/AccessSettings.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace store {

struct Session {
    // No data set open: the start-up opens and locks it (HoldLock).
    Session() = default;
    // The data set reached through `data`'s handle with no lock taken (a test of one screen).
    explicit Session(DataSet data) : Data(std::move(data)) {}

    DataSet Data;
    // Takes the data set's lock, and with it the data folder's handle: from here on Data is reached through
    // that handle, so its writes pass the lock's checks. None lets go of both (a session started again
    // takes the lock afresh).
    void HoldLock(std::shared_ptr<DataSetLock> lock) {
        lock_ = std::move(lock);
        // The handle keeps the lock alive as long as it is used.
        Data =
            lock_ ? DataSet(std::shared_ptr<const platform::Folder>(lock_, &lock_->DataFolder())) : DataSet();
    }
    // The lock held, or none where nothing took it (a test of one screen).
    const std::shared_ptr<DataSetLock>& Lock() const { return lock_; }
    // The data folder's handle. Throws platform::FileError when no data set is open.
    const platform::Folder& DataFolder() const { return Data.Handle(); }
    TaxParameters Tax;
    PracticeSettings Practice;
    PasswordFile Passwords;
    AccessSettings Access;

    int CurrentEmployeeNumber = 0;
    int CurrentTaxPeriod = 0;
    int LastPayrunPeriod = 0;
    EmployeeRecord CurrentEmployee;
    // The pay-detail forms edit this copy of CurrentEmployee and copy it back on OK.
    EmployeeRecord EmployeeEditCopy;
    int SelectedPayCategory = 0; // employee type 1..7 of the open pay-detail form
    int PayDetailsChanged = 0;   // −1 after a pay-detail form's OK changed something
    MonthlyRecord CurrentMonthly = BlankMonthly();
    TotalsRecord CurrentTotals = BlankTotals();
    TaxCodeFlags TaxCode;
    MonthSummary Month;
    std::array<TempAdjustmentRecord, MaxEmployees + 1> PayrunAdjustments{}; // by employee number 1..120

    int PracticeManagerAccess = 0; // −1 after a practice-manager or master login
    int BackupTakenThisSession = 0;
    int PrintMenuLoaded = 0;
    int SetupScreenLoaded = 0;
    int SchedulerLoaded = 0;
    int SchedulerHasUnsavedData = 0;
    int SchedulerOpen = 0; // −1 from the scheduler's opening until it is left
    int ServiceMode = 0;   // 0 live, 1 test service, 2 test in live
    int UseHMRCTestSite = 0;
    int UseHMRCTestInLive = 0;
    // Months 1..12 ticked in the print menu's month chooser; shared by its cards for the whole run.
    std::array<bool, 13> ChosenMonths{};

  private:
    std::shared_ptr<DataSetLock> lock_;
};

} // namespace store
