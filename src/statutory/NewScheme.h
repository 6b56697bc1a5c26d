#pragma once
// Maternity and adoption pay by the day (leave from April 2007): leave periods, daily rates, the day
// classes of a tax month, contractual bands, keeping-in-touch pay, the month's total and its storing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "statutory/MonthPayment.h"
#include "store/TaxParameters.h"

namespace statutory {

constexpr int KindSMP = 0;
constexpr int KindSPP = 1;
constexpr int KindSAP = 2;

struct LeaveDates {
    int First = 0;
    int HighRateEnd = 0; // first + 6 weeks − 1 day
    int Week26End = 0;
    int PaidEnd = 0;  // first + 39 weeks − 1 day
    int LeaveEnd = 0; // first + 52 weeks − 1 day; the default return date
};
LeaveDates LeaveDatesFrom(int firstDay);
// Stores the leave dates and the return date in the employee record.
void SetLeaveDates(store::EmployeeRecord& employee, int firstDay, int returnDay);

// The end of each contractual band (0 = no end): band b ends F + weeks of bands 1..b − 1 day, stopping at
// the first band without weeks.
std::array<int, 5> BandEndDates(const store::EmployeeRecord& employee, int firstDay);

struct NewSchemeMonth {
    double HighRateDaily = 0;
    double LowRateDaily = 0;
    double DailySalary = 0;
    double MonthlySalary = 0;
    int HighRateDays = 0, LowRateDays = 0, UnpaidDays = 0, OutsideLeaveDays = 0;
    bool HasUnpaidDays = false;
    double StatutoryAmount = 0;
    double NormalPay = 0;
    bool HasContract = false;
    std::array<double, 5> BandDailyRate{};
    std::array<int, 5> BandDays{};
    double ContractualAmount = 0;
    int ContractNormalDays = 0;
    double ContractNormalPay = 0;
    bool ContractFullSalary = false;
    // 'A' the first month of leave, 'B' the month of return, 'C' a whole month of leave; 0 without a
    // contract.
    char ContractCase = 0;
    double KITExtraPay = 0;
};

// Why Calculate refuses the month.
enum class MonthRefusal {
    None,
    NoReturnDate,
    BadReturnDate,
    ReturnBeforeStart,
    NotReachedYet,
    ReturnedToWork
};
MonthRefusal CheckNewSchemeMonth(const store::EmployeeRecord& employee, const std::string& returnDate,
                                 int period);

// The month's figures for tax month `period` 1..12 from the stored leave set-up.
NewSchemeMonth CalculateNewSchemeMonth(const store::EmployeeRecord& employee,
                                       const store::TempAdjustmentRecord& adjustment,
                                       const store::TaxParameters& tax, int period);

// Whether the leave pays `day`: on leave (from the first day, before the return) and within the paid
// period, or under a contract in a band that pays.
bool LeavePaysDay(const store::EmployeeRecord& employee, int day);
// The keeping-in-touch pay of tax month `period` beyond what the leave already pays: for each
// keeping-in-touch day of the month, its payment less, on a day the leave pays, that day's share of the
// larger of the two amounts spread over the days the leave pays in the month. A period outside 1..12
// gives 0.
double CountStatutoryPayDaysInMonth(const store::EmployeeRecord& employee, int period, double statutoryAmount,
                                    double contractualAmount);

// The pay page's boxes.
struct PayBoxes {
    double Statutory = 0;
    double Contractual = 0;
    double NormalWork = 0;
    double KIT = 0;
    double Backdated = 0;
};
PayBoxes PayBoxesFrom(const NewSchemeMonth& month, double backdated);
// The larger of statutory and contractual pay, plus normal work and keeping in touch, plus backdated SMP
// when no contract applies.
double FixTotalPay(const PayBoxes& boxes, bool hasContract);
// The three explanation lines of the pay page (kind 0 SMP, 2 SAP texts keep the maternity wording).
// Empty when the statutory box is negative: the lines stay as they were.
std::optional<std::array<std::string, 3>> TotalPayExplanation(const PayBoxes& boxes, bool hasContract);
std::string DayCountText(const NewSchemeMonth& month, int kind);
std::string BandDaysText(const NewSchemeMonth& month, const store::EmployeeRecord& employee, int kind);
std::string NormalDaysText(const NewSchemeMonth& month);

struct NewSchemeOutcome {
    int NotePosts = 0;
    bool UnpaidLeaveMessage = false;
    bool PensionSettingsMessage = false;
    bool PensionPage = false;
    double EmployeePensionablePay = 0;
    double EmployerPensionablePay = 0;
};
// The pay page's Next: posts, the month's SMP or SAP, the scheme and the pension proposals. When the pay
// equals the normal salary the pensionable pays are set to it here. A full-salary month keeps the
// standing salaries and adds the keeping-in-touch box to the first post in use.
NewSchemeOutcome StoreNewSchemeResult(store::TempAdjustmentRecord& adjustment, const NewSchemeMonth& month,
                                      double total, const PayBoxes& boxes, const PayrunEmployee& who,
                                      const store::TaxParameters& tax);

// Checks of the contract page, in order; an empty text when the bands pass.
struct ContractCheck {
    std::string Title;
    std::string Text;
};
std::optional<ContractCheck> CheckContractBands(const std::array<store::ContractualMaternityBand, 5>& bands);

// Backdated SMP after a rise of the average salary: the difference of the daily rates over the days of
// leave already paid (from the first day of leave to the earliest of the month's first day, the end of
// the paid period and the return to work).
double BackdatedSMP(const store::EmployeeRecord& employee, int kind, double oldAverage, double newAverage,
                    const store::TaxParameters& tax, int period);

// The days of leave `BackdatedSMP` makes up.
int BackdatedSMPDays(const store::EmployeeRecord& employee, int period);

// Remove on the average-salary page: the leave set-up, contract and keeping-in-touch days cleared.
void RemoveLeaveSetup(store::EmployeeRecord& employee);

// The backdated SMP calculator's refusal of the two averages (either missing), and its question when the
// original average is the higher.
std::optional<WizardMessage> BackdatedSMPMissingAverage(double oldAverage, double newAverage);
std::optional<WizardMessage> BackdatedSMPLowerAverageQuestion(double oldAverage, double newAverage);
WizardMessage BackdatedSMPCalculated(double amount);

// A keeping-in-touch day as entered: its date as typed (blank: the row is unused) and its pay.
struct EnteredKITDay {
    std::string Date;
    double Payment = 0;
};
// The first entered date that is no date, refused.
std::optional<WizardMessage> KITDaysRefusal(const std::vector<EnteredKITDay>& days);
// The question when a day has a date but no pay.
std::optional<WizardMessage> KITDayWithoutPayQuestion(const std::vector<EnteredKITDay>& days);
// The days with a date (at most ten, none refused) become the employee's keeping-in-touch days in order,
// the rest blank.
void StoreKITDays(store::EmployeeRecord& employee, const std::vector<EnteredKITDay>& days);

} // namespace statutory
