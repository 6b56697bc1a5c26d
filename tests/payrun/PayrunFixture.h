#pragma once
// A small data set for the payrun tests: a full-time NHS member on one post, a part-time NHS member
// on two posts, a relief member of staff, a registrar and a partner.
#include <string>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace payrun_test {

inline store::EmployeeRecord NewEmployee(int type, const std::string& forename, const std::string& surname) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Forename.Set(forename);
    r.Surname.Set(surname);
    r.Sex = 2;
    r.DateOfBirth.Set("14/02/1970");
    r.DateStarted.Set("01/04/2001");
    r.NINumber.Set("AB123456C");
    r.NICategory = 1; // A
    r.TaxCode.Set("522L");
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
    return r;
}

inline void SetPost(store::EmployeeRecord& r, int post, float salary, float hours, float rate) {
    auto& p = r.Posts[static_cast<size_t>(post - 1)];
    store::SetInUse(p.InUse, true);
    p.Title.Set("Post " + std::to_string(post));
    p.BudgetHead = 1;
    p.MonthlySalary = salary;
    p.HoursPerWeek = hours;
    p.RatePerHour = rate;
    p.OvertimeRate = rate * 1.5f;
}

// Ann, a full-time NHS member on 1500 a month.
inline store::EmployeeRecord FullTimeMember() {
    auto r = NewEmployee(1, "Ann", "Nurse");
    SetPost(r, 1, 1500, 37.5f, 9.23f);
    r.PensionScheme = 1;
    r.WholeTimeHours = 37.5f;
    return r;
}

struct SmallPractice {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};

    SmallPractice() {
        CopyShippedDataSet(Folder.Path, "test");
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        const store::DataSet& data = Session.Data;

        auto nurse = NewEmployee(1, "Ann", "Nurse");
        SetPost(nurse, 1, 1500, 37.5f, 9.23f);
        nurse.PensionScheme = 1;
        nurse.NHSContributionRate = 6;
        nurse.WholeTimeHours = 37.5f;
        nurse.ExtraPayments[0].Amount = 25;
        nurse.ExtraPayments[0].BeforeTax = 1;
        nurse.ExtraPayments[0].BeforeNIC = 1;
        nurse.ExtraPayments[0].PayslipText.Set("Uniform");
        nurse.ExtraPayments[0].Pensionable = 1;
        data.WriteEmployeeRecord(1, nurse);

        auto clerk = NewEmployee(2, "Bob", "Clerk");
        clerk.Sex = 1;
        SetPost(clerk, 1, 800, 20, 9.25f);
        SetPost(clerk, 2, 600.5f, 15, 9.25f);
        clerk.PensionScheme = 1;
        clerk.NHSPartTime = 1;
        clerk.NHSContributionRate = 5;
        clerk.WholeTimeHours = 37.5f;
        clerk.IncrementDate.Set("01/05/2007");
        data.WriteEmployeeRecord(2, clerk);

        auto relief = NewEmployee(3, "Cat", "Relief");
        relief.TaxCode.Set("BR");
        SetPost(relief, 1, 0, 0, 0);
        data.WriteEmployeeRecord(3, relief);

        auto registrar = NewEmployee(4, "Dan", "Registrar");
        SetPost(registrar, 1, 2500, 0, 0);
        registrar.RegistrarCarAllowance = 100;
        registrar.RegistrarMonthlySuperannuation = 150;
        data.WriteEmployeeRecord(4, registrar);

        auto partner = NewEmployee(7, "Eve", "Partner");
        partner.PartnerMonthlyDrawings = 6000;
        data.WriteEmployeeRecord(5, partner);
    }

    // Monthly.p07 as long as a year of payruns leaves it, for tests that only claim earlier months
    // were calculated (the set-up refuses a monthly file shorter than the last calculated month).
    void FillMonthlyFileForTheYear() {
        store::RecordFile f = Session.Data.Records("Monthly.p07", store::MonthlyRecordLength);
        const store::MonthlyRecord blank = store::BlankMonthly();
        f.Write(12 * store::MaxEmployees, blank);
    }
};

} // namespace payrun_test
