#pragma once
// The P11 deduction working sheet: one employee's year of pay, NIC, statutory payments, student loan and
// PAYE month by month on a landscape A4 sheet, with the year's totals and NIC totals by letter.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printing/PayrollYear.h"

namespace printing {

struct P11Month {
    bool Paid = false;
    std::string Letter;
    double AtLEL = 0, LELtoET = 0, ETtoUEL = 0, TotalNIC = 0, EmployeeNIC = 0;
    double SSP = 0, SMP = 0, SPP = 0, SAP = 0, StudentLoan = 0;
    std::string TaxCode;
    double Pay = 0;           // column 2
    double PayToDate = 0;     // column 3
    double FreePay = 0;       // column 4a
    double AdditionalPay = 0; // column 4b
    double TaxableToDate = 0; // column 5
    double TaxDueToDate = 0;  // column 6
    // The K code columns 6a, 6b and 8 are filled only in a month of negative free pay.
    bool KCode = false;
    double TaxDueAtEnd = 0, RegulatoryLimit = 0, TaxNotDeducted = 0;
    double TaxDeducted = 0; // column 7
    double Pension = 0;
};

struct P11LetterTotals {
    std::string Letter;
    double AtLEL = 0, LELtoET = 0, ETtoUEL = 0, TotalNIC = 0, EmployeeNIC = 0;
};

struct P11Figures {
    std::string Name;
    // A partner's sheet has its frame and header and no figures.
    bool Partner = false;
    std::array<P11Month, 12> Months;
    // Every letter with earnings at the LEL of 1 or more, in the order of the letters.
    std::vector<P11LetterTotals> Letters;
    double SSP = 0, SMP = 0, SPP = 0, SAP = 0, StudentLoan = 0, Pension = 0;
    double PreviousPay = 0, PreviousTax = 0, ThisPay = 0, ThisTax = 0;
};

P11Figures ComputeP11(const PayrollYear& year, int employee);

// The NIC totals block holds four letters; further letters go on a continuation sheet.
inline constexpr int P11LettersPerSheet = 4;

// Prints an employee's photograph 25 mm square with its top-left corner at (x, y) mm.
using PhotoPrinter = std::function<void(common::PrintJob& job, int employee,
                                        const store::EmployeeRecord& record, double x, double y)>;

// Prints the employee's sheet (and any continuation sheet) into the open document; a new page first
// unless it is the document's first sheet. The photograph goes at the top right of the sheet.
void PrintP11(common::PrintJob& job, const PayrollYear& year, int employee, bool firstSheet,
              const PhotoPrinter& photo = {});

} // namespace printing
