/*
 * Builds a throw-away practice on disk and turns it into e-filing messages for the tests that
 * derive from it. The constructor writes the settings and the end-of-year record; Payroll adds
 * employees, totals and months to the same data set, from which Prepare and the snapshot functions
 * work. Practice and Tax are handed over from memory, so a test can change them without writing
 * them. Employee records are different: an edit in Employees counts once Save has written it. A
 * test of amendments builds its snapshots first, then changes the payroll, and calls
 * StoreAcceptedReturn if the message is to be prepared from the stored files.
 */
#pragma once
// A small practice for the e-filing tests: three employees on the payroll (one a leaver, one with SMP and
// SSP under a contracted-out letter), a partner, and the year's totals and months written directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "efiling/MessageBuilder.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

struct EfilingFixture : ::testing::Test {
    TempFolder ConfigHome; // the Gateway password's key is made here, not in the user's own folder
    TempFolder Folder;
    // Members are initialised in the order they are declared, so Folder has to stand above the
    // data set that opens its path.
    store::DataSet Data = OpenDataSet(Folder.Path);
    store::PracticeSettings Practice;
    store::TaxParameters Tax;
    efiling::EfilingConfig Config{"7463", "TESTSENDER", "TqhmRwd7", "002", "QVTVJVO611", "01234 567890"};

    EfilingFixture() {
        // Has to come before the settings are written, because they include the Gateway password,
        // whose key belongs in the temporary folder.
        setenv("XDG_CONFIG_HOME", ConfigHome.Path.c_str(), 1);
        // An ampersand, an apostrophe and the single byte A3 for the pound sign: characters that
        // need care on their way into UTF-8 XML.
        Practice.PracticeName = "Hill & Dale's Surgery \xA3";
        Practice.TaxOfficeName = "Leeds";
        Practice.TaxOfficeNumber = "123";
        Practice.EmployerPAYEReference = "AB456";
        Practice.ContactName = "Jane O'Neil";
        Practice.ContactTelephone = "01234 567890";
        Practice.ContactEmail = "jane@hilldale.nhs.uk";
        Practice.GatewayUserID = "HILL123";
        Practice.GatewayPassword = "Secret99";
        Practice.PensionAgency = 1;
        Practice.SmallEmployersRelief = 2;
        Tax.SSPRecoveryPercent = 13;
        Tax.SMPCompensationPercent = 4.5f;
        Tax.IncentivePayment = 75;
        store::WritePracticeSettings(OpenDataSet(Folder.Path), Practice);
        store::EOYDataRecord eoy;
        eoy.TotalPaidToHMRC = 7000;
        eoy.IncentiveOption = 3;
        Data.WriteEOYData(eoy);
    }

    ~EfilingFixture() override { unsetenv("XDG_CONFIG_HOME"); }

    // Employees 1..3 and a partner in 4, with the year's totals and a few months.
    void Payroll() {
        auto& able = Employ(1, "Ann Marie", "Able", 2, "01/02/1970", "AB123456C", "522L");
        able.Address1.Set("1 High Street");
        able.Address2.Set("Hilltown");
        able.Address3.Set("Dale & Co");
        able.PostCode.Set("HT1 2AB");
        able.StudentLoan = 1;
        Save(1, able);
        Year(1, 12, 0, 15000.4, 2100.2f, 1490.10f, 662.30f, 120.45f);

        // Bob leaves on 30/09/2007, in tax month 6, so his totals stop at period 6 while the
        // others run to 12. His NI number lacks its last letter, and the postcode fills the ten
        // bytes a snapshot has for it.
        auto& baker = Employ(2, "Bob", "Baker-Smith", 1, "03/04/1965", "AB654321", "103T");
        baker.Address1.Set("2 Low Road");
        baker.PostCode.Set("TOOLONGPC1");
        baker.LeavingDate.Set("30/09/2007");
        baker.PreviousEmploymentPay = 1200.5f;
        baker.PreviousEmploymentTax = 110.25f;
        Save(2, baker);
        Year(2, 6, 0, 9000.5, 1234.56f, 800.00f, 350.25f, 0);

        // Cara has no NI number and pays no tax under code NI. NICategory counts letters from 1
        // and the totals arrays from 0, so category 4 here and letter index 3 below both mean D.
        auto& cole = Employ(3, "Cara", "Cole", 2, "05/06/1980", "", "NI");
        cole.Address1.Set("3 Mill Lane");
        cole.Address3.Set("Never Sent");
        cole.NICategory = 4;
        Save(3, cole);
        Year(3, 12, 3, 11000, 0, 900.75f, 410.15f, 0);
        Month(3, 7, 0, 400);
        Month(3, 8, 300, 0);
        // SSP is set against the NIC of the whole payroll for the month: 13 % of 250 is 32.50,
        // well under Cara's 300 of SSP, so month 8 is one with recovery.
        Month(1, 8, 0, 0, 250); // the month's NIC of another employee

        auto& partner = Employ(4, "Pat", "Partner", 1, "01/01/1950", "EF111111A", "");
        partner.EmployeeType = 7;
        Save(4, partner);
    }

    // Indexed by slot, with entry 0 unused. Employ does not check its slot, so 5 is the highest it
    // can take.
    store::EmployeeRecord Employees[6];

    // Clears the slot before filling it, so nothing of an earlier employee stays behind. The
    // reference returned is to the copy in Employees; the data set sees neither the defaults nor
    // later edits until Save is called.
    store::EmployeeRecord& Employ(int slot, const std::string& fore, const std::string& sur, int sex,
                                  const std::string& dob, const std::string& ni, const std::string& code) {
        store::EmployeeRecord& e = Employees[slot];
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = 1;
        e.Forename.Set(fore);
        e.Surname.Set(sur);
        e.Sex = static_cast<std::int16_t>(sex);
        e.DateOfBirth.Set(dob);
        e.NINumber.Set(ni);
        e.TaxCode.Set(code);
        e.NICategory = 1;
        e.DateStarted.Set("01/01/2000");
        return e;
    }
    void Save(int slot, store::EmployeeRecord& e) { Data.WriteEmployeeRecord(slot, e); }

    // The year's totals at `period` under letter index `letter`.
    void Year(int slot, int period, int letter, double pay, float tax, float totalNIC, float employeeNIC,
              float studentLoan) {
        // Starts from blank totals, so a second call for the same slot and period replaces the
        // first. Changing the letter that way moves the year's NIC from one letter to the other
        // instead of adding to it.
        store::TotalsRecord t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        t.TaxablePayToDate = pay;
        t.TaxToDate = tax;
        const auto k = static_cast<std::size_t>(letter);
        t.TotalNICToDate[k] = totalNIC;
        t.EmployeeNICToDate[k] = employeeNIC;
        // Splits the pay into bands that add up to it again. For 15000.40 at period 12: 12 x 377 =
        // 4524, 12 x 76.50 = 918, and the remaining 9558.40 above 12 x 453.50 = 5442. Pay below
        // that last product would make the third band negative.
        t.EarningsAtLELToDate[k] = static_cast<std::int16_t>(period * 377);
        t.EarningsLELtoETToDate[k] = period * 76.5f;
        t.EarningsETtoUELToDate[k] = static_cast<float>(pay) - period * 453.5f;
        t.StudentLoanToDate = studentLoan;
        // Fixed by slot and not by an argument: it matches the 400 of SMP that Payroll gives Cara
        // in month 7.
        t.SMPToDate = slot == 3 ? 400 : 0;
        Data.WriteEmployeeTotals(slot, period, t);
    }
    void Month(int slot, int period, float ssp, float smp, float nic = 0) {
        store::MonthlyRecord m = store::BlankMonthly();
        store::SetInUse(m.InUse, true);
        m.PayCategory = 1;
        m.SSPPaid = ssp;
        m.SMPPaid = smp;
        m.TotalNIC = nic;
        m.NITableLetter = slot == 3 ? 4 : 1;
        m.EarningsLELtoET = 50;
        Data.WriteMonthlyRecord(slot, period, m);
    }

    // The accepted return as the Gateway step stores it: the snapshots, the P35 boxes and the mark.
    void StoreAcceptedReturn(const efiling::P14Snapshots& snapshots, const std::array<double, 28>& boxes) {
        // Writes one fixed-length record for each slot, blank ones included, so a record's place
        // in the file gives its slot: slot 1 is first and entry 0 of the array is left out.
        std::ofstream p14(Folder / "EOYP14sSuccessfullSubmission.p07", std::ios::binary);
        for (int e = 1; e <= store::MaxEmployees; ++e)
            p14 << efiling::EncodeP14Snapshot(snapshots[static_cast<std::size_t>(e)]);
        std::ofstream(Folder / "EOYP35SuccessfullSubmission.p07", std::ios::binary)
            << efiling::EncodeP35Record(efiling::P35RecordOf(boxes));
        // Read, changed and written back, so that the mark is added without losing the answers a
        // test has already stored.
        store::EOYDataRecord eoy = Data.ReadEOYData().Data;
        eoy.AcceptedSubmissionExists = 1;
        Data.WriteEOYData(eoy);
    }

    efiling::PreparedMessage Prepare(efiling::SubmissionKind kind, efiling::ServiceMode mode,
                                     efiling::MessageRequest request = {}) {
        // Kind and mode from the arguments replace whatever the request held; its other fields,
        // such as the cessation date, go through as given.
        request.Kind = kind;
        request.Mode = mode;
        return efiling::PrepareMessage(Data, Practice, Tax, Config, request);
    }
};

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// xmllint's verdict on a message (0 when well-formed).
inline int XmlLint(const std::string& utf8, const std::filesystem::path& scratch) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before xmllint opens the file.
    std::ofstream(scratch, std::ios::binary) << utf8;
    const std::string command = "xmllint --noout '" + scratch.string() + "' 2>/dev/null";
    // On Linux this is the wait status and not the plain exit code, so compare it with 0 and
    // nothing else. It is also non-zero when xmllint is not installed.
    return std::system(command.c_str());
}
