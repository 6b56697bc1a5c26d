/*
 * Turns stored data into JSON in two ways. RecordToJson walks a store::Layout and reads raw memory
 * through it, handing each field element to Element, which calls RecordToJson again for a nested
 * record. The other two functions copy named members of already decoded settings and tax
 * structures, choosing the JSON keys by hand. Stored text goes through platform::Cp1252ToUtf8 on
 * the way because JSON text has to be UTF-8. Nothing here writes back or keeps state between
 * calls.
 */
#include "RecordJson.h"

#include <cstring>

#include "platform/TextEncoding.h"

namespace tools {

using nlohmann::json;
using store::FieldKind;

namespace {

// Decodes one array element or single value at p, trusting f to describe the bytes there. The
// numeric cases use memcpy rather than a pointer cast because p is a plain byte address with no
// promise of alignment.
json Element(const store::FieldSpec& f, const char* p) {
    switch (f.Kind) {
    case FieldKind::Text: {
        // The length comes from the field's size, not from a terminating zero, so padding and
        // embedded zero bytes stay in the result.
        std::string bytes(p, static_cast<size_t>(f.Size));
        // Going through unsigned char keeps the code in 0..255: byte 0xE9 gives 233, where a
        // signed char would give -23.
        if (f.Size == 1) return static_cast<int>(static_cast<unsigned char>(bytes[0])); // markers as codes
        return platform::Cp1252ToUtf8(bytes);
    }
    case FieldKind::Int16: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case FieldKind::Int32: {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case FieldKind::Float32: {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case FieldKind::Float64: {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    case FieldKind::Record:
        // Recursion for a record inside a record. f.Sub is dereferenced unchecked, so a field of
        // this kind must carry a layout.
        return RecordToJson(*f.Sub, p);
    }
    // Reached when Kind matches none of the cases; the field then appears as JSON null instead of
    // being dropped.
    return nullptr;
}

std::string Utf(const std::string& s) {
    return platform::Cp1252ToUtf8(s);
}

} // namespace

// The record pointer is untyped, so the caller must pair it with the layout that describes it; a
// mismatch reads the wrong bytes without any error. Two fields of the same name would leave the
// later one's value under that key.
json RecordToJson(const store::Layout& layout, const void* record) {
    json out = json::object();
    const char* base = static_cast<const char*>(record);
    for (const store::FieldSpec& f : layout.Fields()) {
        // A single field becomes a bare value. Other counts become an array, so a count of 0 gives
        // an empty array and the key is still present.
        if (f.Count == 1) {
            out[f.Name] = Element(f, base + f.MemoryBase);
        } else {
            json arr = json::array();
            // Elements are stepped by stride, not by size: with MemoryBase 10 and MemoryStride 4,
            // elements 0, 1 and 2 are read at offsets 10, 14 and 18.
            for (int i = 0; i < f.Count; ++i)
                arr.push_back(Element(f, base + f.MemoryBase + i * f.MemoryStride));
            out[f.Name] = arr;
        }
    }
    return out;
}

// The member list is written out by hand, so a new setting stays out of the JSON until a line is
// added here. Text members go through Utf; numbers are assigned as they are.
json PracticeSettingsToJson(const store::PracticeSettings& s) {
    json j;
    j["FormVerticalOffset"] = s.FormVerticalOffset;
    j["FormHorizontalOffset"] = s.FormHorizontalOffset;
    j["CarAllowanceTaxOption"] = s.CarAllowanceTaxOption;
    j["CarAllowanceNICOption"] = s.CarAllowanceNICOption;
    j["SmallEmployersRelief"] = s.SmallEmployersRelief;
    j["WindowOpeningSpeed"] = s.WindowOpeningSpeed;
    j["BackgroundOption"] = s.BackgroundOption;
    j["SummaryGridColour"] = s.SummaryGridColour;
    j["PrintShading"] = s.PrintShading;
    j["BackgroundValue"] = Utf(s.BackgroundValue);
    j["MonthlySalaryFormula"] = s.MonthlySalaryFormula;
    j["DocumentCounter"] = s.DocumentCounter;
    j["PayslipLayout"] = s.PayslipLayout;
    j["PayslipColour"] = s.PayslipColour;
    j["ColourPrinting"] = s.ColourPrinting;
    j["LightGreyColourScheme"] = s.LightGreyColourScheme;
    j["ButtonDesign"] = s.ButtonDesign;
    j["PensionAgency"] = s.PensionAgency;
    j["EmployerPensionRate"] = s.EmployerPensionRate;
    j["PensionPracticeName"] = Utf(s.PensionPracticeName);
    j["TaxOfficeName"] = Utf(s.TaxOfficeName);
    j["TaxOfficeNumber"] = Utf(s.TaxOfficeNumber);
    j["EmployerPAYEReference"] = Utf(s.EmployerPAYEReference);
    j["IncentiveQualified"] = s.IncentiveQualified;
    j["IncentiveMonth"] = s.IncentiveMonth;
    j["PracticeName"] = Utf(s.PracticeName);
    // A braced list of three strings becomes a JSON array, so the address lines keep their order
    // and an empty line keeps its place.
    j["PracticeAddress"] = {Utf(s.PracticeAddress1), Utf(s.PracticeAddress2), Utf(s.PracticeAddress3)};
    j["PracticePostcode"] = Utf(s.PracticePostcode);
    j["ContactName"] = Utf(s.ContactName);
    j["GatewayUserID"] = Utf(s.GatewayUserID);
    // Trimmed first, so a password field holding nothing but blanks reports false.
    j["GatewayPasswordSet"] = !store::Trim(s.GatewayPassword).empty(); // never shown
    j["DirectBankPaymentsOn"] = s.DirectBankPaymentsOn();
    j["BankName"] = Utf(s.BankName);
    j["BankBranch"] = Utf(s.BankBranch);
    j["BankSortCode"] = Utf(s.BankSortCode);
    j["BankAccountNumber"] = Utf(s.BankAccountNumber);
    j["BankAccountName"] = Utf(s.BankAccountName);
    j["BankExportFormat"] = s.BankExportFormat;
    j["BankExportFolder"] = Utf(s.BankExportDrive + s.BankExportFolder);
    json budgets = json::array();
    // Eleven budgets are written. Number 0 has just a name; 1 to 10 also carry an annual figure
    // and twelve monthly ones.
    for (int b = 0; b <= 10; ++b) {
        json one = {{"Name", Utf(s.BudgetNames[b])}};
        if (b > 0) {
            one["Annual"] = s.AnnualBudget[b];
            json months = json::array();
            // The month is the first index and the budget the second. Months count from 1 while
            // the JSON array counts from 0, so MonthlyBudget[1][b] lands at position 0.
            for (int m = 1; m <= 12; ++m)
                months.push_back(s.MonthlyBudget[m][b]);
            one["Monthly"] = months;
        }
        budgets.push_back(one);
    }
    j["Budgets"] = budgets;
    j["GroupHeadingCount"] = s.GroupHeadingCount;
    json headings = json::array();
    // All seven headings are written whatever GroupHeadingCount says; a reader has to apply that
    // count itself.
    for (int i = 1; i <= 7; ++i)
        headings.push_back(Utf(s.GroupHeadings[i]));
    j["GroupHeadings"] = headings;
    j["OtherBackupSites"] = {Utf(s.OtherBackupSites[1]), Utf(s.OtherBackupSites[2]),
                             Utf(s.OtherBackupSites[3])};
    j["PracticeAlertCount"] = s.PracticeAlertCount;
    j["ShowPracticeAlertsAtLogin"] = s.ShowPracticeAlertsAtLogin;
    j["ShowEmployeeAlertsAtLogin"] = s.ShowEmployeeAlertsAtLogin;
    j["DPSHighWaterMark"] = s.DPSHighWaterMark;
    j["HolidayPeriodStart"] = s.HolidayPeriodStart;
    j["HolidayPeriodEnd"] = s.HolidayPeriodEnd;
    j["ThisYearViewDate"] = s.ThisYearViewDate;
    j["NextYearViewDate"] = s.NextYearViewDate;
    return j;
}

// Rates and limits are passed on in the units they are stored in, with no scaling or rounding.
json TaxParametersToJson(const store::TaxParameters& t) {
    json j;
    j["Version"] = t.Version;
    j["EmergencyTaxCode"] = t.EmergencyTaxCode;
    j["StartingRate"] = t.StartingRate;
    j["BasicRate"] = t.BasicRate;
    j["HigherRate"] = t.HigherRate;
    j["StartingRateBand"] = t.StartingRateBand;
    j["BasicRateBand"] = t.BasicRateBand;
    j["LowerEarningsLimit"] = t.LowerEarningsLimit;
    j["UpperEarningsLimit"] = t.UpperEarningsLimit;
    j["EarningsThreshold"] = t.EarningsThreshold;
    json nic = json::object();
    // The rate tables are used from index 1, and the same index picks the employee's and the
    // employer's entry for one letter.
    for (int i = 1; i <= 11; ++i) {
        const auto& e = t.EmployeeNICRates[i];
        const auto& r = t.EmployerNICRates[i];
        nic[std::string(1, "ABCDEFGJLSX"[i - 1])] = {{"Employee", {e.BandA, e.BandB, e.BandC, e.BandD}},
                                                     {"Employer", {r.BandA, r.BandB, r.BandC, r.BandD}}};
    }
    j["NICRates"] = nic;
    j["SSPWeeklyRate"] = t.SSPWeeklyRate;
    j["SSPLowerEarningsLimit"] = t.SSPLowerEarningsLimit;
    j["SSPRecoveryPercent"] = t.SSPRecoveryPercent;
    j["SMPCompensationPercent"] = t.SMPCompensationPercent;
    j["SMPStandardRate"] = t.SMPStandardRate;
    j["RegulatoryLimit"] = t.RegulatoryLimit;
    j["StudentLoanThreshold"] = t.StudentLoanThreshold;
    j["StudentLoanRate"] = t.StudentLoanRate;
    j["ChildCareVoucherCap"] = t.ChildCareVoucherCap;
    j["IncentivePayment"] = t.IncentivePayment;
    return j;
}

} // namespace tools
