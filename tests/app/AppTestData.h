#pragma once
// A new installation's data set in a temporary folder, with helpers to put employees in it.
#include <string>

#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"

struct ShippedFolder {
    TempFolder Folder;
    store::DataSet Data{Folder.Path};

    ShippedFolder() { store::CreateShippedDataSet(Folder.Path, "moke"); }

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
};
