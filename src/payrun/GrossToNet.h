#pragma once
// The gross-to-net calculator: the month's deductions and employer costs of a trial gross salary, and
// the search for the gross that pays a wanted net. Nothing is written.
#include <functional>
#include <optional>

#include "payrun/AdjustmentGrid.h"
#include "payrun/CalculationState.h"

namespace payrun {

struct GrossToNetFigures {
    double Gross = 0;
    double Tax = 0;
    double EmployeeNIC = 0;
    double EmployeePension = 0;
    double EmployerNIC = 0;
    double EmployerPension = 0;
    double Net = 0;
    double TotalDeductions() const;
    double TotalPayments() const; // with the gross
};

// The employee, the month and the totals of the month before.
struct GrossToNetEmployee {
    store::EmployeeRecord Employee;
    store::TaxCodeFlags TaxCode;
    store::TotalsRecord PreviousTotals;
    int TaxPeriod = 0;
    const store::TaxParameters& Tax;
    const store::PracticeSettings& Practice;
};

// nullopt for an employee type the calculator does not know (partners).
std::optional<GrossToNetFigures> GrossToNet(const GrossToNetEmployee& in, double gross);

enum class NetToGrossOutcome { Found, NoDeductions, NetAboveGross, NotReachable };
struct NetToGrossResult {
    NetToGrossOutcome Outcome = NetToGrossOutcome::Found;
    GrossToNetFigures Figures;          // Found and NoDeductions
    std::optional<GridMessage> Message; // all but Found
};

// The gross whose net is `net` to the penny. The search always ends: when no gross pays exactly that
// net, or the employee's type has no calculation, it says so. `step` runs between the search's steps.
NetToGrossResult GrossForNet(const GrossToNetEmployee& in, double net,
                             const std::function<void()>& step = {});

} // namespace payrun
