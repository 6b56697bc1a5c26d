#include "app/ProgramData.h"

#include "app/ServiceMode.h"
#include "platform/FileSystem.h"
#include "store/PasswordFile.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

namespace app {

std::string CheckedThisYearViewDate(const std::string& viewDate, const std::string& periodStart,
                                    const std::string& periodEnd, const common::Date& today) {
    const auto start = common::SerialOf(periodStart);
    const auto end = common::SerialOf(periodEnd);
    if (!start || !end) return viewDate; // no holiday period to check against
    const auto view = common::SerialOf(viewDate);
    if (view && *view >= *start - 1 && *view <= *end + 1) return viewDate;
    const int now = common::DateSerial(today);
    const int chosen = (now > *start && now < *end) ? now : *start;
    return common::FormatDate(common::DateFromSerial(chosen));
}

std::string CheckedNextYearViewDate(const std::string& viewDate, const std::string& periodStart,
                                    const std::string& periodEnd) {
    const auto start = common::SerialOf(periodStart);
    const auto end = common::SerialOf(periodEnd);
    if (!start || !end) return viewDate;
    const auto view = common::SerialOf(viewDate);
    if (!view) return common::FormatDate(common::DateFromSerial(*start + 366));
    if (*view < *start + 365 || *view > *end + 365)
        return common::FormatDate(common::DateFromSerial(*start + 365));
    return viewDate;
}

int CountPublicHolidays(const store::PracticeSettings& practice) {
    int count = 0;
    for (int n = 1; n <= 12; ++n) {
        const auto& marker = practice.PublicHolidays[static_cast<size_t>(n)].InUse;
        if (marker.empty() || marker[0] != store::InUseMarker) break;
        ++count;
    }
    return count;
}

void ReadAccountsLink(const store::DataSet& data, ShellState& state) {
    state.AccountsLinkHeader1 = {};
    state.AccountsLinkHeader2 = {};
    state.AccountsLinkHeader3 = {};
    state.AccountsLinkEntries.assign(1, store::BlankAccountsLink());
    if (data.Has("PayAcc.dat")) {
        store::RecordFile f = data.Records("PayAcc.dat", store::AccountsLinkRecordLength);
        state.AccountsLinkHeader1 = f.Read<store::AccountsLinkHeader>(1);
        state.AccountsLinkHeader2 = f.Read<store::AccountsLinkHeader>(2);
        state.AccountsLinkHeader3 = f.Read<store::AccountsLinkHeader>(3);
        const int entries = std::max<int>(1, state.AccountsLinkHeader3.Value1);
        state.AccountsLinkEntries.clear();
        for (int i = 1; i <= entries; ++i)
            state.AccountsLinkEntries.push_back(f.Read<store::AccountsLinkRecord>(i + 3));
    }
    if (state.AccountsLinkHeader1.Value1 < 1) state.AccountsLinkHeader3.Value1 = 1;
}

void InitialiseProgramData(store::Session& session, ShellState& state, const common::Date& today) {
    ApplyServiceMode(session, ReadServiceMode(session.Data));
    state.DPSRemindersStylesheet = "./DPSExtras/reminders_dps_2006.xsl";
    state.DPSNotificationsStylesheet = "./DPSExtras/notifications_dps_2006.xsl";
    session.PrintMenuLoaded = 0;
    session.SetupScreenLoaded = 0;
    session.SchedulerLoaded = 0;
    store::ClearEmployeeRecord(session.CurrentEmployee);
    session.CurrentMonthly = store::BlankMonthly();
    session.CurrentTotals = store::BlankTotals();
    state.CurrentAccountsLink = store::BlankAccountsLink();
    session.BackupTakenThisSession = 0;
    session.CurrentTaxPeriod = session.Data.ReadCurrentTaxPeriod();
    session.Tax = store::ReadTaxParameters(session.Data);
    state.BankFileExtension = store::BankFileExtension(session.Practice.BankExportFormat);
    session.Passwords = store::ReadPasswordFile(session.Data);
    ReadAccountsLink(session.Data, state);

    auto& practice = session.Practice;
    practice.ThisYearViewDate = CheckedThisYearViewDate(
        practice.ThisYearViewDate, practice.HolidayPeriodStart, practice.HolidayPeriodEnd, today);
    practice.NextYearViewDate = CheckedNextYearViewDate(
        practice.NextYearViewDate, practice.HolidayPeriodStart, practice.HolidayPeriodEnd);
    state.PublicHolidayCount = CountPublicHolidays(practice);
    state.PracticeTitle = store::Trim(practice.PracticeName);
    state.DirectBankPaymentsOn = practice.DirectBankPaymentsOn();
}

} // namespace app
