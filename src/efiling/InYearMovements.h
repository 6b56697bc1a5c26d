#pragma once
// The in-year movement messages: a leaver's P45 part 1, a starter's P45 part 3 and a starter's P46.
#include <string>

#include "efiling/MessageFrame.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace efiling {

// The details from the new employee's P45 that the P45 part 3 sends.
struct P45Part3Details {
    std::string PreviousTaxOffice;
    std::string PreviousReference;
    std::string LeavingDate; // dd/mm/yyyy
    std::string TaxCodeAtLeaving;
    int Week1Month1 = 0;
    int PeriodType = 1; // 1 month, 0 week
    int PeriodNumber = 0;
    double TotalPayToDate = 0;
    double TotalTaxToDate = 0;
    std::string JobTitle;
};

struct P46Details {
    int StatementClass = 0; // 1 A, 2 B, 3 C
    int StudentLoanDeclared = 0;
    std::string JobTitle;
};

// The leaver's latest totals of tax months 12 down to 1 and the month they belong to (0 with blank
// totals when none is in use).
struct LatestTotals {
    store::TotalsRecord Totals = store::BlankTotals();
    int Period = 0;
};
LatestTotals FindLatestTotals(const store::DataSet& data, int employeeNumber);

// Pay in whole pounds, to the nearest pound with a half away from nought: the pay of this employment
// on a P45 part 1 and the previous pay of a P45 part 3.
long WholePoundsOfPay(double pay);
// Pay to date of a P45 part 1's last entries in whole pounds: to the nearest pound with a half to
// the even pound (1234.50 is 1234, 1235.50 is 1236).
long WholePoundsOfPayToDate(double pay);

void ConstructP45Part1XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& employee,
                          const LatestTotals& latest, bool deceased);
void ConstructP45Part3XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& employee,
                          const P45Part3Details& p45, bool director);
void ConstructP46XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& employee,
                     const P46Details& p46, bool director);

// The whole message of the kind (P45 part 1, P45 part 3 or P46) for one employee.
struct InYearInputs {
    const store::DataSet& Data;
    int EmployeeNumber = 0;
    bool Deceased = false;
    bool Director = false;
    P45Part3Details P45Part3;
    P46Details P46;
};
OutgoingXML BuildInYearMessage(const MessageContext& m, const InYearInputs& in);

} // namespace efiling
