#pragma once
// One employee's working records for the calculation routines, with the 2007/08 rates from May 2007.
#include <gtest/gtest.h>

#include "payrun/CalculationState.h"
#include "store/DataSet.h"

struct CalculationFixture {
    store::EmployeeRecord Employee;
    store::MonthlyRecord Monthly = store::BlankMonthly();
    store::TotalsRecord Totals = store::BlankTotals();
    store::TempAdjustmentRecord Adjustment = store::BlankAdjustment();
    store::TaxParameters Tax = store::DefaultTaxParameters(true);
    store::PracticeSettings Practice;
    payrun::CalculationState State{Employee, Monthly, Totals, Adjustment, Tax, Practice};

    CalculationFixture() {
        Employee.EmployeeType = 1;
        Monthly.PayCategory = 1;
        Monthly.NITableLetter = 1;
        store::SetInUse(Monthly.PostInUse[0], true);
        State.CurrentTaxPeriod = 1;
    }

    void SetTaxCode(const char* code) {
        Employee.TaxCode.Set(code);
        Monthly.TaxCode.Set(code);
        State.TaxCode = store::ParseTaxCode(Monthly.TaxCode);
    }
};

// Index of an NI table letter in "ABCDEFGJLSX" counted from 1.
inline int LetterIndex(char letter) {
    const std::string letters = "ABCDEFGJLSX";
    return static_cast<int>(letters.find(letter)) + 1;
}
