#pragma once
// An employee of a shipped data set for the cumulative wizards' tests: its record, the wizards' state and
// the totals records as stored.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "employees/CumulativeFigures.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"

namespace employees {

struct WizardData : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    store::EmployeeRecord Current;
    CumulativeWizardState State;
    static constexpr int Employee = 9;

    WizardData() {
        CopyShippedDataSet(Folder.Path, "test");
        store::ClearEmployeeRecord(Current);
        store::SetInUse(Current.InUse, true);
        Current.EmployeeType = 1;
        Current.Surname.Set("Jones");
    }
    store::TotalsRecord Stored(int period) {
        store::RecordFile f = Data.Records("Totals.p07", store::TotalsRecordLength);
        return f.Read<store::TotalsRecord>(store::TotalsRecordNumber(Employee, period));
    }
    int PeriodsInUse() {
        int n = 0;
        for (int p = 0; p <= 12; ++p)
            n += store::InUse(Stored(p).InUse);
        return n;
    }
    // The take-on pages of a payroll moved in at September: P11 columns 3 and 6 include a previous
    // employment of 3000.00 pay and 400.00 tax.
    void TakeOn() {
        OpenCumulativeWizard(State, Current, false, "522L", 0);
        BeginTakeOn(State);
        State.CurrentTaxPeriod = 6;
        State.TakeOnPayToDate = 15000;
        State.TakeOnTaxToDate = 2590.90;
        State.EmployeeEditCopy.PreviousEmploymentPay = 3000;
        State.EmployeeEditCopy.PreviousEmploymentTax = 400;
        NICLines lines{};
        lines[0] = {"A", {"2262", "348", "12408", "2656.80", "1240.80"}};
        StoreNICLines({}, lines, State.TotalsEditCopy);
        State.TotalsEditCopy.SSPToDate = 70.05f;
        State.TotalsEditCopy.SMPToDate = 1.5f;
        State.TotalsEditCopy.SPPToDate = 2.5f;
        State.TotalsEditCopy.SAPToDate = 3.5f;
        State.TotalsEditCopy.GrossPayToDate = 12000;
        State.TotalsEditCopy.EmployeePensionToDate = 12.5f;
        State.TotalsEditCopy.StudentLoanToDate = 54;
    }
};

} // namespace employees
