#pragma once
// The shared tables and state that start-up builds once (InitialiseProgramData), beside the
// store's Session: screen geometry, the accounts-link headers, and the shell's own counters.
#include <filesystem>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "common/ScreenLayout.h"
#include "store/Records.h"
#include "store/Session.h"

namespace app {

struct ShellState {
    common::ScreenGeometry Screen; // sizes in twips, zoom level, colour scheme

    std::string DPSRemindersStylesheet;
    std::string DPSNotificationsStylesheet;
    std::string BankFileExtension;
    std::string PracticeTitle;
    int PublicHolidayCount = 0;
    // The stored switch is kept; removing all payroll data turns payments off for the run only.
    int DirectBankPaymentsOn = 0;
    long LastChosenColour = -1; // the colour dialog's last choice in this run, −1 none

    store::AccountsLinkHeader AccountsLinkHeader1;
    store::AccountsLinkHeader AccountsLinkHeader2;
    store::AccountsLinkHeader AccountsLinkHeader3;
    std::vector<store::AccountsLinkRecord> AccountsLinkEntries; // entry i at [i - 1]
    store::AccountsLinkRecord CurrentAccountsLink = store::BlankAccountsLink();

    int PasswordAttempts = 0;
    int DataRemovalMode = 0; // 1 all payroll data, 2 scheduler data
    int ChangingEmployee = 0;
    std::vector<int> EmployeeListNumbers; // list position 1.. at [position - 1]
    int EmployeeListCount = 0;
};

// Builds the tables and state after the settings files have been read into the session.
// Throws store::StoreError when pass.dat is missing or damaged.
void InitialiseProgramData(store::Session& session, ShellState& state, const common::Date& today);

// The scheduler's view dates, checked against the holiday period and defaulted (dd/mm/yyyy).
std::string CheckedThisYearViewDate(const std::string& viewDate, const std::string& periodStart,
                                    const std::string& periodEnd, const common::Date& today);
std::string CheckedNextYearViewDate(const std::string& viewDate, const std::string& periodStart,
                                    const std::string& periodEnd);

// Leading public holidays marked in use (Chr(200)); the first other marker ends the count.
int CountPublicHolidays(const store::PracticeSettings& practice);

// payacc.dat: the three headers and the PAYE entries (at least one). A missing file reads as no link.
void ReadAccountsLink(const store::DataSet& data, ShellState& state);

} // namespace app
