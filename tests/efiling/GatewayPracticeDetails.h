#pragma once
// The small practice of the payrun tests made ready for e-filing: the practice details the checks
// accept, and the nurse and the clerk alone on the payroll with what HMRC needs of them.
#include <filesystem>
#include <string>

#include "LockedFolder.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

inline void WriteGatewayPracticeDetails(const std::filesystem::path& folder,
                                        const std::string& practiceName) {
    auto practice = store::ReadPracticeSettings(OpenDataSet(folder)).Settings;
    practice.PracticeName = practiceName;
    practice.TaxOfficeName = "Leeds";
    practice.TaxOfficeNumber = "123";
    practice.EmployerPAYEReference = "AB456";
    practice.ContactName = "Jane Lee";
    practice.ContactTelephone = "01234 567890";
    practice.ContactEmail = "jane@hilldale.nhs.uk";
    practice.GatewayUserID = "HILL123";
    practice.GatewayPassword = "Secret99";
    store::WritePracticeSettings(OpenDataSet(folder), practice);
}

inline void KeepNurseAndClerk(const store::DataSet& data) {
    for (int e = 3; e <= store::MaxEmployees; ++e)
        if (store::InUse(data.ReadEmployeeRecordRaw(e).InUse)) {
            store::EmployeeRecord blank;
            store::ClearEmployeeRecord(blank);
            data.WriteEmployeeRecord(e, blank);
        }
    auto clerk = data.ReadEmployeeRecordRaw(2);
    clerk.NINumber.Set("AB654321D");
    clerk.Address1.Set("2 Low Road");
    data.WriteEmployeeRecord(2, clerk);
}
