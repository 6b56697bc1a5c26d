#pragma once
// Pract07.dat: every setting of the practice, 1859 items in eleven sections, rewritten whole.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/PrintSettings.h"
#include "store/ItemFile.h"

namespace store {

struct PracticeAlert {
    std::string LastDoneDate;  // 10
    std::string NextAlertDate; // 10
    std::string Reason;        // 100
};

struct PublicHoliday {
    std::string InUse; // 1 character, Chr(200) in use
    std::string Date;  // 10
    std::string Name;  // 30
};

struct PracticeSettings {
    // 1: program and print options
    float FormVerticalOffset = 0;
    float FormHorizontalOffset = 0;
    std::int16_t CarAllowanceTaxOption = 1;
    std::int16_t CarAllowanceNICOption = 1;
    std::int16_t SmallEmployersRelief = 0;
    std::int16_t WindowOpeningSpeed = 170;
    std::int16_t BackgroundOption = 1;
    std::int16_t SummaryGridColour = -1;
    std::int16_t PrintShading = 1;
    std::string BackgroundValue;
    std::int16_t MonthlySalaryFormula = 1;
    std::int16_t DocumentCounter = 0;
    std::int16_t PayslipLayout = 1;
    std::int16_t PayslipColour = 0;
    float PayslipLabelVerticalOffset = 0;
    float PayslipLabelHorizontalOffset = 0;
    std::int16_t ColourPrinting = 0;
    std::int16_t LightGreyColourScheme = 0;
    std::int16_t ButtonDesign = 3;
    // 2: pension agency and tax office
    std::int16_t PensionAgency = 1;
    float EmployerPensionRate = 14;
    std::string PensionPracticeName = " ";
    std::string PensionPracticeAddress1 = " ";
    std::string PensionPracticeAddress2 = " ";
    std::string PensionPracticeAddress3 = " ";
    std::string PensionPracticePostcode = " ";
    std::string PensionPracticeReference = " ";
    std::string TaxOfficeName = " ";
    std::string TaxOfficeNumber = " ";
    std::string EmployerPAYEReference = " ";
    std::int16_t IncentiveQualified = 0;
    std::int16_t IncentiveMonth = 0;
    // 3: practice PAYE and Gateway details
    std::string PracticeName = " ";
    std::string PracticeAddress1 = " ";
    std::string PracticeAddress2 = " ";
    std::string PracticeAddress3 = " ";
    std::string PracticePostcode = " ";
    std::string ContactName = " ";
    std::string ContactTelephone = " ";
    std::string ContactEmail = " ";
    std::string GatewayUserID = " ";
    std::string GatewayPassword = " "; // in clear here; sealed in the file (GatewaySecret)
    // The sealed password as read when it could not be opened here (its key missing or unreadable): saved
    // back unchanged until a password is entered again, so a key that comes back still opens it.
    std::string GatewaySealUnopened;
    // 4: direct bank details (the four bank fields in plain here; obscured in the file)
    std::string DirectBankPayments = std::string(1, '\x01');
    std::string BankName = " ";
    std::string BankBranch = " ";
    std::string BankSortCode = " ";
    std::string BankAccountNumber = " ";
    std::string BankAccountName = " ";
    std::string BankReference = " ";
    std::int16_t BankExportFormat = 0;
    std::string BankExportDrive;
    std::string BankExportFolder;
    // 5: budgets (index 0 names a post without a budget head)
    std::array<std::string, 11> BudgetNames;
    std::array<double, 11> AnnualBudget{};                  // 1..10
    std::array<std::array<double, 11>, 13> MonthlyBudget{}; // [month 1..12][budget 1..10]
    // 6: group headings and the spreadsheet dump
    std::int16_t GroupHeadingCount = 0;
    std::array<std::string, 8> GroupHeadings; // 1..7
    std::string DumpDrive;
    std::string DumpFolder;
    std::string DumpFileName = "\\payroll.txt";
    // 7: backup sites
    std::array<std::string, 4> OtherBackupSites; // 1..3
    // 8: practice alerts
    std::int16_t PracticeAlertCount = 0;
    std::array<PracticeAlert, 51> PracticeAlerts; // 1..50
    std::int16_t ShowPracticeAlertsAtLogin = 1;
    std::int16_t ShowEmployeeAlertsAtLogin = 1;
    // 9: DPS high-water marks P6, P9, SL1, SL2, AR, NOT
    std::array<std::int32_t, 6> DPSHighWaterMark{};
    // 10: scheduler
    std::string HolidayPeriodStart;
    std::string HolidayPeriodEnd;
    std::int16_t SchedulerRowSize = 2;
    std::array<std::int32_t, 5> BreakBarColours{};  // 1..4
    std::array<std::int32_t, 5> BreakTextColours{}; // 1..4
    std::int16_t BreakType3Enabled = 0;
    std::string BreakType3Name = "No Entry";
    std::int16_t BreakType4Enabled = 0;
    std::string BreakType4Name = "No Entry";
    std::string ThisYearViewDate;
    std::string NextYearViewDate;
    std::array<PublicHoliday, 13> PublicHolidays; // 1..12
    // 11: payslip messages [month 1..12][employee 1..120]
    std::array<std::array<std::string, 121>, 13> PayslipMessages;

    // Set when these settings stand in for a Pract07.dat that is there but could not be read whole and
    // was not kept aside: why. Saving them would put defaults over the practice's own, so the writer
    // refuses them.
    std::optional<std::string> UnreadFile;

    // Derived when read.
    int DirectBankPaymentsOn() const {
        return !DirectBankPayments.empty() && DirectBankPayments[0] == '\xC8' ? 1 : 0;
    }
};

constexpr int PracticeSettingsLineCount = 1859;
// Pract07.dat at its largest: every line a quoted item of the longest length with its line end. A larger
// file is damage, refused unread.
constexpr std::uintmax_t LargestPracticeFile =
    static_cast<std::uintmax_t>(PracticeSettingsLineCount) * (MaxItemLength + 4);

// What every printout takes from the practice's print options.
inline common::PrintSettings PrintSettingsOf(const PracticeSettings& practice) {
    return {.Shading = practice.PrintShading, .PayslipLayout = practice.PayslipLayout};
}

// The settings a section takes when it cannot be read; `folder` is the data folder, for the
// bank-file and dump locations.
PracticeSettings DefaultPracticeSettings(const std::filesystem::path& folder);

struct PracticeSettingsRead {
    PracticeSettings Settings;
    // Set when sections had to take their defaults: what happened, for the practice manager.
    std::optional<std::string> Notice;
};

// Reads Pract07.dat section by section. A section that cannot be read takes its defaults together with
// every later one; the damaged file is renamed aside ("Pract07.dat.damaged", never copied) and the file
// is written again whole.
// A missing file (none under the name at all) is created with the defaults, and said so in the notice.
// A file that is there but cannot be read (a disc error, no access), or whose damage cannot be renamed
// aside, is left as it is: the settings come back with `UnreadFile` set, so that nothing saves them.
class DataSet;
PracticeSettingsRead ReadPracticeSettings(const DataSet& data);
// The settings as Pract07.dat holds them, read without creating or repairing anything: nothing when
// the file is missing or any section cannot be read.
std::optional<PracticeSettings> PeekPracticeSettings(const DataSet& data);
// Why `settings` cannot be saved (they stand in for a file that could not be read), for the clerk;
// nothing when they can. An operation that saves them asks first, before it writes anything.
std::optional<std::string> PracticeSettingsUnsaveable(const PracticeSettings& settings);
// What a screen cannot do while `settings` stand in for an unread file, for the clerk: the file and why,
// "so " + `consequence`, then in a paragraph of its own that nothing was changed and what to do; nothing
// when they were read.
std::optional<std::string> PracticeSettingsUnreadText(const PracticeSettings& settings,
                                                      const std::string& consequence);
// Refuses (StoreError, with the reason above) settings that stand in for an unread file.
void WritePracticeSettings(const DataSet& data, const PracticeSettings& settings);
// The same for a staged change of several files: Pract07.dat's new contents put into `change` (its data
// set `data`), refused alike. The only way encoded settings reach a staged change.
class StagedTransaction;
void StagePracticeSettings(StagedTransaction& change, const DataSet& data, const PracticeSettings& settings);
std::string EncodePracticeSettings(const PracticeSettings& settings);

// The per-position character offsets that obscure the practice's bank fields (and, formerly, passwords).
std::string ObscureText(const std::string& plain);
std::string RevealText(const std::string& obscured);

} // namespace store
