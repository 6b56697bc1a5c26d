#pragma once
// An employee's pension arrangements: the NHS pension scheme (with added years, a group AVC and a
// concurrent stakeholder contribution), a stakeholder pension, or none. The screen gathers an entry;
// its OK runs here, asks its questions through the prompter and returns the record to keep.
#include <string>

#include "employees/SubScreenMessage.h"
#include "platform/Prompter.h"
#include "store/Records.h"

namespace employees {

struct StakeholderContribution {
    bool Fixed = false;      // "Fixed monthly payment"
    bool Percentage = false; // "Percentage of salary"
    int PercentBasis = 0;    // 1 basic monthly salary, 2 gross monthly payment, 0 neither chosen
    double Value = 0;        // the payment or the percent
};

struct PensionEntry {
    bool NHS = false;
    bool Stakeholder = false;
    std::string NICode; // the NI letter being entered on the employee screen

    std::string SuperannuationNumber;
    std::string EmploymentNumber;
    std::string JoinDate;
    double ContributionRate = 0;
    bool PartTime = false;
    double WholeTimeHours = 0;
    double AddedYearsRate = 0;
    int AVCOption = 0; // 0 none, 1 fixed monthly payment, 2 percentage of salary
    double AVCValue = 0;
    int AVCProviderPosition = -1; // position in the provider list, −1 when none chosen
    int ConcurrentOption = 0;     // 0 none, 1 Standard Life, 2 Prudential
    double ConcurrentNet = 0;

    std::string Company;
    std::string Reference;
    std::string SCON;
    StakeholderContribution EmployeeContribution;
    StakeholderContribution EmployerContribution;
    bool TaxNet = false;
};

// The box that gets the focus when the OK stops.
enum class PensionFocus {
    None,
    Company,
    Reference,
    EmployeePayment,
    EmployerPayment,
    SCON,
    WholeTimeHours,
    AVCScheme
};

struct PensionOkOutcome {
    bool Stored = false;
    PensionFocus Focus = PensionFocus::None;
    store::EmployeeRecord Record; // what the employee record holds after a stored OK
    bool SchemeChosen = false;    // the Pension button's tick
};

// The OK of the pension screen on `current`, in the screen's order of checks and questions.
PensionOkOutcome RunPensionOk(const PensionEntry& entry, const store::EmployeeRecord& current,
                              int pensionAgency, platform::Prompter& prompter);

// What a record without a pension holds.
void StoreNoPension(store::EmployeeRecord& record);
// Unticking the stakeholder box drops the old stakeholder entry at once.
void DropStakeholderEntry(store::EmployeeRecord& record);

// A SCON: nine characters, "S", seven digits and a capital letter.
bool ValidSCON(const std::string& scon);

// The gross stakeholder contribution of a net amount, and back, at the basic rate of tax (percent).
double ConcurrentGrossFromNet(double net, double basicRate);
double ConcurrentNetFromGross(double gross, double basicRate);

extern const char* const AVCProviders[4];

// The questions and reminders of the scheme boxes.
SubScreenMessage LeaversSummaryReminder();
SubScreenMessage StakeholderToNHSQuestion();
SubScreenMessage NHSToStakeholderQuestion();

} // namespace employees
