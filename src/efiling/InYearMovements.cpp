#include "efiling/InYearMovements.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "efiling/EmployeeBlocks.h"
#include "store/RecordFile.h"

namespace efiling {

using common::DecimalOf;

namespace {

void Head(OutgoingXML& xml, const MessageContext& m) {
    xml.Line(3, "<InYearMovements>");
    xml.Line(4, "<Employer>");
    xml.Element(5, "Name", store::Trim(m.Practice.PracticeName));
    xml.Line(4, "</Employer>");
}

void NINOBlock(OutgoingXML& xml, const store::EmployeeRecord& e) {
    const std::string ni = e.NINumber.Trimmed();
    xml.Element(5, "NINO", ni.empty() ? std::string("NOT KNOWN") : NINumberText(ni));
}

void TaxCodeBlock(OutgoingXML& xml, const std::string& element, const std::string& code, int week1Month1) {
    std::string text = store::Trim(code);
    if (text == "NI") text = "NT";
    const std::string opening =
        week1Month1 == 1 ? "<" + element + " Week1Month1Indicator=\"month\">" : "<" + element + ">";
    xml.ElementWithOpening(5, opening, element, text);
}

std::string TwoDigitText(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

} // namespace

LatestTotals FindLatestTotals(const store::DataSet& data, int employeeNumber) {
    store::RecordFile file = data.Records("Totals.p07", store::TotalsRecordLength);
    for (int period = 12; period >= 1; --period) {
        const auto t = file.Read<store::TotalsRecord>(store::TotalsRecordNumber(employeeNumber, period));
        if (store::InUse(t.InUse)) return {t, period};
    }
    return {};
}

long WholePoundsOfPay(double pay) {
    return static_cast<long>(std::round(common::FormatRound2(pay)));
}

long WholePoundsOfPayToDate(double pay) {
    // Whole pence first, so a half pound is told exactly.
    const long long pence = std::llround(common::FormatRound2(pay) * 100.0);
    long long pounds = pence / 100;
    const long long rest = pence % 100; // same sign as pence
    if (rest > 50 || (rest == 50 && pounds % 2 != 0)) ++pounds;
    if (rest < -50 || (rest == -50 && pounds % 2 != 0)) --pounds;
    return static_cast<long>(pounds);
}

void ConstructP45Part1XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& e,
                          const LatestTotals& latest, bool deceased) {
    Head(xml, m);
    xml.Line(4, deceased ? "<P45Part1 DeceasedIndicator = 'yes'>" : "<P45Part1>");
    WriteNameBlock(xml, e);
    WriteAddressBlock(xml, e);
    NINOBlock(xml, e);
    xml.Element(5, "LeavingDate", XmlDate(e.LeavingDate.Trimmed()));
    TaxCodeBlock(xml, "TaxCodeAtLeaving", e.TaxCode.Trimmed(), e.Week1Month1);
    const store::TotalsRecord& t = latest.Totals;
    if (e.Week1Month1 == 0) {
        const double payToDate = common::RoundToPence(t.TaxablePayToDate) +
                                 DecimalOf(common::RoundToPenceSingle(e.PreviousEmploymentPay));
        const double taxToDate = DecimalOf(common::RoundToPenceSingle(t.TaxToDate)) +
                                 DecimalOf(common::RoundToPenceSingle(e.PreviousEmploymentTax));
        xml.Line(5, "<LastEntries>");
        xml.ElementWithOpening(6, "<Period Type=\"month\">", "Period", TwoDigitText(latest.Period));
        xml.Element(6, "TotalPayToDate", common::FormatWholeText(WholePoundsOfPayToDate(payToDate)) + ".00");
        xml.Element(6, "TotalTaxToDate", Amount(taxToDate));
        xml.Line(5, "</LastEntries>");
    }
    if (e.Week1Month1 == 1 || e.PreviousEmploymentPay > 0.01f || e.PreviousEmploymentTax > 0.01f) {
        xml.Line(5, "<ThisEmployment>");
        xml.Element(6, "TotalPay", common::FormatWholeText(WholePoundsOfPay(t.TaxablePayToDate)) + ".00");
        xml.Element(6, "TotalTax",
                    t.TaxToDate < 0.005f ? std::string("0.00") : Amount(DecimalOf(t.TaxToDate)));
        xml.Line(5, "</ThisEmployment>");
    }
    xml.Line(4, "</P45Part1>");
}

void ConstructP45Part3XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& e,
                          const P45Part3Details& p, bool director) {
    Head(xml, m);
    xml.Line(4, director ? "<P45Part3 DirectorIndicator = 'yes'>" : "<P45Part3>");
    WriteNameBlock(xml, e);
    WriteAddressBlock(xml, e);
    NINOBlock(xml, e);
    xml.Element(5, "LeavingDate", XmlDate(store::Trim(p.LeavingDate)));
    TaxCodeBlock(xml, "TaxCodeAtLeaving", p.TaxCodeAtLeaving, p.Week1Month1);
    if (p.Week1Month1 == 0) {
        xml.Line(5, "<LastEntries>");
        xml.ElementWithOpening(6, p.PeriodType == 1 ? "<Period Type =\"month\">" : "<Period Type =\"week\">",
                               "Period", TwoDigitText(p.PeriodNumber));
        xml.Element(6, "TotalPayToDate", common::FormatWholeText(WholePoundsOfPay(p.TotalPayToDate)) + ".00");
        xml.Element(6, "TotalTaxToDate", Amount(p.TotalTaxToDate));
        xml.Line(5, "</LastEntries>");
    }
    xml.Element(5, "BirthDate", XmlDate(e.DateOfBirth.Trimmed()));
    if (!store::Trim(p.JobTitle).empty()) xml.Element(5, "JobTitle", store::Trim(p.JobTitle));
    xml.Element(5, "StartDate", XmlDate(e.DateStarted.Trimmed()));
    TaxCodeBlock(xml, "TaxCodeInUse", e.TaxCode.Trimmed(), e.Week1Month1);
    if (e.StudentLoan == 1) xml.Line(5, "<StudentLoanIndicator>yes</StudentLoanIndicator>");
    xml.Line(5, "<PreviousEmployer>");
    xml.Line(6, "<TaxOffice>");
    xml.Element(7, "Number", store::Trim(p.PreviousTaxOffice));
    xml.Element(7, "Reference", store::Trim(p.PreviousReference));
    xml.Line(6, "</TaxOffice>");
    xml.Line(5, "</PreviousEmployer>");
    xml.Line(4, "</P45Part3>");
}

void ConstructP46XML(OutgoingXML& xml, const MessageContext& m, const store::EmployeeRecord& e,
                     const P46Details& p, bool director) {
    Head(xml, m);
    std::string opening = p.StudentLoanDeclared == 1 ? "<P46 StudentLoanIndicator='yes' " : "<P46 ";
    if (director) opening += "DirectorIndicator = 'yes' ";
    opening += "Class='" + std::to_string(p.StatementClass) + " '>";
    xml.Line(4, opening);
    WriteNameBlock(xml, e);
    xml.Element(5, "BirthDate", XmlDate(e.DateOfBirth.Trimmed()));
    xml.Line(5, e.Sex == 1 ? "<Gender>male</Gender>" : "<Gender>female</Gender>");
    WriteAddressBlock(xml, e);
    NINOBlock(xml, e);
    if (!store::Trim(p.JobTitle).empty()) xml.Element(5, "JobTitle", store::Trim(p.JobTitle));
    xml.Element(5, "StartDate", XmlDate(e.DateStarted.Trimmed()));
    TaxCodeBlock(xml, "TaxCode", e.TaxCode.Trimmed(), e.Week1Month1);
    xml.Line(4, "</P46>");
}

OutgoingXML BuildInYearMessage(const MessageContext& m, const InYearInputs& in) {
    const store::EmployeeRecord e = in.Data.ReadEmployeeRecord(in.EmployeeNumber);
    OutgoingXML xml;
    ConstructGovTalkHeader(xml, m);
    ConstructIRHeader(xml, m);
    switch (m.Kind) {
    case SubmissionKind::P45Part1:
        ConstructP45Part1XML(xml, m, e, FindLatestTotals(in.Data, in.EmployeeNumber), in.Deceased);
        break;
    case SubmissionKind::P45Part3:
        ConstructP45Part3XML(xml, m, e, in.P45Part3, in.Director);
        break;
    case SubmissionKind::P46:
        ConstructP46XML(xml, m, e, in.P46, in.Director);
        break;
    default:
        throw EfilingError("Not an in-year movement.");
    }
    AppendClosingLines(xml, m.Kind);
    return xml;
}

} // namespace efiling
