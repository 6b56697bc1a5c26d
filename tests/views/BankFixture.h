/*
 * Builds the data that the bank tests read. Payee and Payslip make the two records of one
 * employee, and BankSetup writes them in pairs through a DataSet kept in a temporary folder, with
 * the practice's own bank details beside them. BankFixture joins that setup to a test class, so
 * each test starts from freshly written records and can add employees with Put.
 */
#pragma once
// A small practice paid by bank: four payments in tax month 11 (February), one employee with nothing
// to pay and one without bank details.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "views/BankFile.h"

namespace banktest {

inline constexpr int Month = 11;

inline store::EmployeeRecord Payee(const std::string& accountName, const std::string& sortCode,
                                   const std::string& account) {
    store::EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.Forename.Set("Pat");
    // Takes at most ten characters of the account name, so "Bartholomew Featherstonehaugh" gives
    // the surname "Bartholome".
    r.Surname.Set(accountName.substr(0, 10));
    // The sort code alone decides this: an empty one marks the employee as having no bank details.
    store::SetInUse(r.BankDetailsPresent, !sortCode.empty());
    r.BankName.Set("Northern Bank");
    r.BranchName.Set("High Street");
    r.SortCode.Set(sortCode);
    r.AccountNumber.Set(account);
    r.AccountName.Set(accountName);
    return r;
}

// Net pay is salary less tax less NIC on the first post, so 1500, 200 and 120.5 leave 1179.50.
inline store::MonthlyRecord Payslip(int category, float salary, float tax, float nic = 0) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = salary;
    m.TaxDeducted = tax;
    m.EmployeeNIC = nic;
    return m;
}

struct BankSetup {
    TempFolder Folder;
    // Built from Folder, so it must stay declared below it.
    store::DataSet Data = MakeDataSet(Folder.Path / "data");
    store::PracticeSettings Practice;
    views::BankFileStamp Stamp{"Salaries.txt", {1, 2, 2008}, {20, 2, 2008}, 14, 30, 5};

    BankSetup() {
        // Members are built before this body runs; the directory has to exist before the first Put
        // writes to it.
        std::filesystem::create_directories(Folder.Path / "data");
        Practice.BankSortCode = "309634";
        Practice.BankAccountNumber = "11223344";
        Practice.BankAccountName = "Riverside Surgery";
        Practice.BankName = "Western Bank";
        Practice.BankBranch = "Market Square";
        Practice.BankReference = "RS01";
        Put(1, Payee("Mrs Ann Smith", "123456", "12345678"), Payslip(1, 1500, 200, 120.5f));
        auto society = Payee("Bartholomew Featherstonehaugh", "201510", "55667788");
        society.IsBuildingSociety = 1;
        society.RollNumber.Set("ab/1234-x");
        society.BACSReference.Set("REF12345");
        Put(2, society, Payslip(1, 2000, 300.25f));
        auto partner = Payee("Dr C Jones", "400102", "87654321");
        partner.BACSReference.Set("77");
        auto drawings = Payslip(7, 0, 0);
        // This payslip has no salary, so the 5000 paid comes from drawings alone.
        drawings.PartnerDrawings = 5000;
        Put(3, partner, drawings);
        Put(4, Payee("Zero Pay", "111111", "22222222"), Payslip(1, 100, 100));
        Put(5, Payee("Cheque Paid", "", ""), Payslip(1, 900, 0));
        Put(6, Payee("O\"Neil, D", "090128", "00112233"), Payslip(2, 1000.01f, 150));
    }
    void Put(int e, store::EmployeeRecord r, store::MonthlyRecord m) {
        Data.WriteEmployeeRecord(e, r);
        Data.WriteMonthlyRecord(e, Month, m);
    }
};

struct BankFixture : ::testing::Test, BankSetup {};

} // namespace banktest
