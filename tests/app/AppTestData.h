#pragma once
// A new installation's data set in a temporary folder, with helpers to put employees in it.
#include <string>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"

struct ShippedFolder {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);

    ShippedFolder() { CopyShippedDataSet(Folder.Path, "moke"); }

    // Writes an employee in use straight into its slot.
    store::EmployeeRecord AddEmployee(int slot, const std::string& forename, const std::string& surname,
                                      const std::string& leavingDate = "") const {
        store::EmployeeRecord r;
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.Forename.SetRight(forename);
        r.Surname.SetRight(surname);
        r.LeavingDate.SetRight(leavingDate);
        r.EmployeeType = 1;
        store::RecordFile f = Data.OpenEmployeeFile();
        f.Write(store::EmployeeRecordNumber(slot), r);
        return r;
    }

    // Writes a nurse on a monthly salary of 1500 with an overtime rate, ready to be paid.
    void AddPaidEmployee(int slot, const char* forename, const char* surname) const {
        store::EmployeeRecord r;
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.EmployeeType = 1;
        r.Forename.Set(forename);
        r.Surname.Set(surname);
        r.Sex = 2;
        r.DateOfBirth.Set("14/02/1970");
        r.DateStarted.Set("01/04/2001");
        r.NINumber.Set("AB123456C");
        r.NICategory = 1;
        r.TaxCode.Set("522L");
        auto& post = r.Posts[0];
        store::SetInUse(post.InUse, true);
        post.Title.Set("Nurse");
        post.MonthlySalary = 1500;
        post.RatePerHour = 9.2f;
        post.OvertimeRate = 13.8f;
        Data.WriteEmployeeRecord(slot, r);
    }
};
