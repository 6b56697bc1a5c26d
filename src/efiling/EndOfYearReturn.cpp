#include "efiling/EndOfYearReturn.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "efiling/EmployeeBlocks.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace efiling {

using common::DecimalOf;

namespace {

constexpr const char* AcceptedP14File = "EOYP14sSuccessfullSubmission.p07";
constexpr const char* AcceptedP35File = "EOYP35SuccessfullSubmission.p07";

bool ContractedOutLetter(int letter) {
    return letter == 4 || letter == 5 || letter == 6 || letter == 7 || letter == 9 || letter == 10;
}

void OpenReturn(OutgoingXML& xml, const char* returnType) {
    xml.Line(3, "<EndOfYearReturn>");
    xml.Line(4, std::string("<ReturnType>") + returnType + "</ReturnType>");
    xml.Line(4, "<SubmissionType>complete</SubmissionType>");
}

// From the opening tag of the P35 to its declarations.
void P35Head(OutgoingXML& xml, const char* element, const MessageContext& m, const EndOfYearInputs& in,
             bool contractedOut, bool amended) {
    const auto& eoy = in.Eoy;
    xml.Line(4, std::string("<") + element + ">");
    const std::string cessation = store::Trim(in.SchemeCessationDate);
    if (!cessation.empty() && DateAfter(cessation, 5, 4, 2007) && !DateAfter(cessation, 5, 4, 2008) &&
        !XmlDate(cessation).empty())
        xml.Element(5, "CessationDate", XmlDate(cessation));
    xml.Line(5, "<EmployerDetails>");
    xml.Element(6, "EmployerName", store::Trim(m.Practice.PracticeName));
    const std::string econ = printing::EmployerContractedOutNumber(m.Practice.PensionAgency);
    if (contractedOut && !econ.empty()) xml.Element(6, "ECON", econ);
    xml.Line(5, "</EmployerDetails>");
    auto yesNo = [](bool yes) { return yes ? std::string("yes") : std::string("no"); };
    xml.Line(5, "<CheckList>");
    xml.Element(6, "CompletedEndOfYearSummary", yesNo(eoy.P38ADue != -1));
    xml.Element(6, "FreeOfTaxPayments", yesNo(eoy.FreeOfTaxPayments != 0));
    xml.Element(6, "ExpensesOrBenefits", yesNo(eoy.ExpensesOrBenefits != 0));
    if (eoy.EmployeesOutOfUK == 0)
        xml.Line(6, "<EmployeesOutOfUK>no</EmployeesOutOfUK>");
    else if (eoy.EmployeesOutOfUKIncluded == -1)
        xml.Line(6, "<EmployeesOutOfUK IsIncluded = 'yes' >yes</EmployeesOutOfUK>");
    else
        xml.Line(6, amended ? "<EmployeesOutOfUK IsIncluded = 'no' >yes</EmployeesOutOfUK>"
                            : "<EmployeesOutOfUK IsIncluded = 'no'  >yes</EmployeesOutOfUK>");
    if (eoy.PayToThirdParty == 0)
        xml.Line(6, "<EmployeesPayToThirdParty>no</EmployeesPayToThirdParty>");
    else if (eoy.PayToThirdPartyIncluded == -1)
        xml.Line(6, "<EmployeesPayToThirdParty IsIncluded = 'yes' >yes</EmployeesPayToThirdParty>");
    else
        xml.Line(6, "<EmployeesPayToThirdParty IsIncluded = 'no' >yes</EmployeesPayToThirdParty>");
    xml.Line(6, "<ServicePayments>no</ServicePayments>");
    xml.Line(5, "</CheckList>");
    xml.Line(5, "<Declarations>");
    xml.Line(6, "<P14Declaration>yes</P14Declaration>");
    xml.Element(6, "P38Adeclaration", eoy.P38ADue == -1 ? "are due" : "are not due");
    xml.Element(6, "P11Ddeclaration", eoy.P11DDue == -1 ? "are due" : "are not due");
    xml.Line(5, "</Declarations>");
}

void P35Summary(OutgoingXML& xml, const std::array<double, 28>& box) {
    auto line = [&](int level, const char* name, int n) {
        xml.Element(level, name, Amount(box[static_cast<std::size_t>(n)]));
    };
    xml.Line(5, "<Summary>");
    xml.Line(6, "<NIC>");
    line(7, "TotalNIC", 3);
    line(7, "SSPSMPSPPandSAPfunding", 20);
    line(7, "SSP", 12);
    line(7, "SMP", 13);
    line(7, "SMPcompensation", 14);
    line(7, "SPP", 15);
    line(7, "SPPcompensation", 16);
    line(7, "SAP", 17);
    line(7, "SAPcompensation", 18);
    xml.Line(6, "</NIC>");
    xml.Line(6, "<PAYE>");
    line(7, "P14Tax", 6);
    line(7, "TaxAdvance", 7);
    line(7, "TotalTax", 8);
    xml.Line(6, "</PAYE>");
    xml.Line(6, "<CombinedAmounts>");
    line(7, "TotalTaxAndNIC", 9);
    line(7, "StudentLoan", 10);
    line(7, "TotalNICsTaxAndStudentLoan", 11);
    line(7, "NetStatutoryPaymentsRecovered", 21);
    line(7, "CombinedLessStatutoryRecovered", 22);
    line(7, "SubcontractorTax", 23);
    line(7, "TotalPayable", 24);
    line(7, "TotalPaid", 25);
    line(7, "IncentivePayment", 26);
    line(7, "TotalRemainingToPay", 27);
    xml.Line(7, "<CISdeductions>0.00</CISdeductions>");
    line(7, "TotalAfterCISdeductions", 27);
    xml.Line(6, "</CombinedAmounts>");
    xml.Line(5, "</Summary>");
}

std::string Figure(float amount) {
    return Amount(DecimalOf(amount));
}

// Names, address, birth date, sex and NI number: the same in both kinds of P14.
void P14Details(OutgoingXML& xml, const store::EmployeeRecord& e) {
    WriteNameBlock(xml, e);
    WriteAddressBlock(xml, e);
    const std::string dob = XmlDate(e.DateOfBirth.Trimmed());
    xml.Element(5, "DOB", dob.empty() ? "1901-01-01" : dob);
    xml.Line(5, e.Sex == 1 ? "<Sex>male</Sex>" : "<Sex>female</Sex>");
    const std::string ni = e.NINumber.Trimmed();
    if (!ni.empty()) xml.Element(5, "NINO", NINumberText(ni));
}

void NICsBlock(OutgoingXML& xml, int i, const EOYP14Record& figures, const store::EmployeeRecord& e) {
    const char letter = store::NITableLetters[i];
    xml.Line(5, std::string("<NICs Tab=\"") + letter + "\">");
    xml.Line(6, "<Earn>");
    const auto k = static_cast<std::size_t>(i);
    if (letter == 'X') {
        xml.Line(7, "<AtLEL>0.00</AtLEL>");
        xml.Line(7, "<LELtoET>0.00</LELtoET>");
        xml.Line(7, "<ETtoUEL>0.00</ETtoUEL>");
        xml.Line(6, "</Earn>");
        xml.Line(6, "<Both>0.00</Both>");
        xml.Line(6, "<Emp>0.00</Emp>");
    } else {
        xml.Element(7, "AtLEL", WholePounds(figures.EarningsAtLEL[k]));
        xml.Element(7, "LELtoET", WholePounds(DecimalOf(figures.EarningsLELtoET[k])));
        xml.Element(7, "ETtoUEL", WholePounds(DecimalOf(figures.EarningsETtoUEL[k])));
        xml.Line(6, "</Earn>");
        xml.Element(6, "Both", Figure(figures.TotalNIC[k]));
        xml.Element(6, "Emp", letter == 'C' ? std::string("0.00") : Figure(figures.EmployeeNIC[k]));
        if (letter == 'F' || letter == 'G' || letter == 'S')
            xml.Element(6, "SCON", e.StakeholderSCON.Trimmed());
    }
    xml.Line(5, "</NICs>");
}

// Statutory payments, pay and tax, dates, student loan and tax code.
void P14Figures(OutgoingXML& xml, const store::EmployeeRecord& e, const EOYP14Record& f) {
    xml.Element(5, "SSP", Figure(f.SSP));
    xml.Element(5, "SMP", Figure(f.SMP));
    xml.Element(5, "SPP", Figure(f.SPP));
    xml.Element(5, "SAP", Figure(f.SAP));
    xml.Line(5, "<PayAndTax>");
    xml.Line(6, "<PrevEmp>");
    xml.Element(7, "TaxablePay", Figure(f.PreviousPay));
    xml.Element(7, "Tax", Figure(f.PreviousTax));
    xml.Line(6, "</PrevEmp>");
    xml.Line(6, "<ThisEmp>");
    xml.Element(7, "TaxablePay", Amount(f.ThisEmploymentPay));
    xml.Element(7, "Tax", Figure(f.ThisEmploymentTax));
    const std::string start = e.DateStarted.Trimmed();
    if (DateAfter(start, 5, 4, 2007) && !DateAfter(start, 4, 4, 2008))
        xml.Element(7, "Start", XmlDate(start));
    const std::string leaving = e.LeavingDate.Trimmed();
    if (DateAfter(leaving, 5, 4, 2007) && !DateAfter(leaving, 5, 4, 2008))
        xml.Element(7, "EndDate", XmlDate(leaving));
    xml.Element(7, "StLoan",
                common::FormatWholeText(static_cast<long>(std::floor(DecimalOf(f.StudentLoan)))) + ".00");
    if (const auto code = P14TaxCode(e.TaxCode.Trimmed(), DecimalOf(f.ThisEmploymentTax)))
        xml.ElementWithOpening(7, e.Week1Month1 == 1 ? "<Code W1M1Ind=\"month\">" : "<Code>", "Code", *code);
    xml.Line(7, "<WidOrph>0.00</WidOrph>");
    xml.Line(6, "</ThisEmp>");
    xml.Line(5, "</PayAndTax>");
}

std::string ReadBytes(const platform::Folder& folder, const std::string& name, std::size_t offset,
                      std::size_t length) {
    // A data file, reached from the data folder's handle as a plain file only; all of the range or nothing.
    // One that stands but could not be read is no empty snapshot: an amendment made against nothing
    // would send the whole year.
    try {
        std::string bytes = folder.ReadRange(name, offset, length);
        return bytes.size() == length ? bytes : std::string();
    } catch (const platform::FileUnreadError& e) {
        throw store::UnreadDataFile(store::UnreadDataFileText(std::filesystem::path(name).filename().string(),
                                                              "the return accepted by HMRC",
                                                              std::strerror(e.Err)));
    } catch (const platform::FileError&) {
        return {};
    }
}

} // namespace

bool ContractedOutLetterUsed(const store::DataSet& data,
                             const std::array<int, store::MaxEmployees + 1>* flags) {
    auto employees = data.OpenEmployeeFile();
    auto months = data.OpenMonthlyFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        if (flags && (*flags)[static_cast<std::size_t>(e)] != 1) continue;
        const store::EmployeeRecord emp = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(emp.InUse) || emp.EmployeeType == 7) continue;
        for (int p = 1; p <= 12; ++p) {
            const store::MonthlyRecord mr = data.ReadMonthlyRecord(months, e, p);
            if (!store::InUse(mr.InUse)) continue;
            if (flags && !(mr.EarningsAtLEL > 0.005 || mr.EarningsLELtoET > 0.005f ||
                           mr.EarningsETtoUEL > 0.005f || mr.EmployeeNIC > 0.005f || mr.TotalNIC > 0.005f))
                continue;
            if (ContractedOutLetter(mr.NITableLetter)) return true;
        }
    }
    return false;
}

void ConstructP35XML(OutgoingXML& xml, const MessageContext& m, const EndOfYearInputs& in,
                     const printing::P35Totals& totals) {
    const bool contractedOut = ContractedOutLetterUsed(in.Data);
    OpenReturn(xml, "original");
    P35Head(xml, "P35", m, in, contractedOut, false);
    P35Summary(xml, totals.Boxes);
    xml.Line(4, "</P35>");
}

void ConstructP35AmendedXML(OutgoingXML& xml, const MessageContext& m, const EndOfYearInputs& in,
                            const printing::P35Totals& totals, const EOYP35Record& accepted,
                            const std::array<int, store::MaxEmployees + 1>& flags) {
    const bool contractedOut = ContractedOutLetterUsed(in.Data, &flags);
    OpenReturn(xml, "amended");
    P35Head(xml, "P35Amended", m, in, contractedOut, true);
    std::array<double, 28> change{};
    for (std::size_t n = 1; n <= 27; ++n)
        change[n] = totals.Boxes[n] - accepted.Boxes[n - 1];
    P35Summary(xml, change);
    xml.Line(4, "</P35Amended>");
}

std::optional<std::string> P14TaxCode(const std::string& trimmedCode, double thisEmploymentTax) {
    std::string code = trimmedCode;
    for (int i = 0; i < 2; ++i)
        if (code != "0T" && !code.empty() && code[0] == '0') code.erase(0, 1);
    if (code == "NI" && std::fabs(thisEmploymentTax) > 0.005) code = "NT";
    if (code == "NI") return std::nullopt;
    return code;
}

void ConstructP14XML(OutgoingXML& xml, const store::EmployeeRecord& employee, const EOYP14Record& snapshot) {
    xml.Line(4, "<P14>");
    P14Details(xml, employee);
    for (int i = 0; i < 11; ++i)
        if (snapshot.NILettersUsed[static_cast<std::size_t>(i)] == 1) NICsBlock(xml, i, snapshot, employee);
    P14Figures(xml, employee, snapshot);
    xml.Line(4, "</P14>");
}

std::optional<Refusal> ConstructP14AmendedXML(OutgoingXML& xml, const store::EmployeeRecord& employee,
                                              const P14Amendment& amendment, int employeeNumber) {
    const auto k = static_cast<std::size_t>(employeeNumber);
    if (amendment.Flags[k] == 0) return std::nullopt;
    const EOYP14Record& now = amendment.Current[k];
    const EOYP14Record& then = amendment.Accepted[k];
    std::vector<int> letters;
    for (int i = 0; i < 10; ++i)
        if (LetterEarns(now, i) || LetterEarns(then, i)) letters.push_back(i);
    if (UsesNoLetter(now) || UsesNoLetter(then)) letters.push_back(10);
    if (letters.size() >= 5)
        return Refusal{"Error",
                       "The amended submission for " + store::EmployeeFullName(employee) +
                           " is trying to transmit NI information on more than 4 NI letters.  HMRC "
                           "system will not allow such a transmission.  Contact Caldmoor GP Software "
                           "for advice."};
    const EOYP14Record& d = amendment.Differences[k];
    xml.Line(4, "<P14Amended>");
    P14Details(xml, employee);
    for (int i : letters)
        NICsBlock(xml, i, d, employee);
    P14Figures(xml, employee, d);
    xml.Line(4, "</P14Amended>");
    return std::nullopt;
}

P14Snapshots ReadAcceptedP14Snapshots(const platform::Folder& data) {
    P14Snapshots all{};
    const std::string name = data.Find(AcceptedP14File);
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const std::string bytes =
            ReadBytes(data, name, static_cast<std::size_t>(e - 1) * EOYP14RecordLength, EOYP14RecordLength);
        if (!bytes.empty()) all[static_cast<std::size_t>(e)] = DecodeP14Snapshot(bytes);
    }
    return all;
}

EOYP35Record ReadAcceptedP35(const platform::Folder& data) {
    const std::string bytes = ReadBytes(data, data.Find(AcceptedP35File), 0, EOYP35RecordLength);
    return bytes.empty() ? EOYP35Record{} : DecodeP35Record(bytes);
}

std::string P14CountLine(int count, bool amendment) {
    return "<P14Count>" + (count > 0 || amendment ? std::to_string(count) : std::string()) + "</P14Count>";
}

BuiltMessage BuildEndOfYearMessage(const MessageContext& m, const EndOfYearInputs& in) {
    BuiltMessage b;
    b.Snapshots = BuildP14SnapshotArray(in.Data, in.Tax);
    b.Totals = printing::CalculateP35Totals(in.Data, m.Practice, in.Tax, in.Eoy);
    ConstructGovTalkHeader(b.Xml, m);
    ConstructIRHeader(b.Xml, m);
    ConstructP35XML(b.Xml, m, in, b.Totals);
    auto employees = in.Data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord emp = in.Data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(emp.InUse) || emp.EmployeeType == 7) continue;
        ConstructP14XML(b.Xml, emp, b.Snapshots[static_cast<std::size_t>(e)]);
        ++b.P14Count;
    }
    b.Xml.Line(4, P14CountLine(b.Totals.P14Count, false));
    AppendClosingLines(b.Xml, m.Kind);
    return b;
}

BuiltMessage BuildAmendmentMessage(const MessageContext& m, const EndOfYearInputs& in,
                                   const P14Amendment& amendment, const EOYP35Record& accepted,
                                   bool p35Only) {
    BuiltMessage b;
    b.Snapshots = amendment.Current;
    b.Totals = printing::CalculateP35Totals(in.Data, m.Practice, in.Tax, in.Eoy);
    ConstructGovTalkHeader(b.Xml, m);
    ConstructIRHeader(b.Xml, m);
    ConstructP35AmendedXML(b.Xml, m, in, b.Totals, accepted, amendment.Flags);
    if (!p35Only) {
        auto employees = in.Data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            const store::EmployeeRecord emp = in.Data.ReadEmployeeRecord(employees, e);
            if (!store::InUse(emp.InUse) || emp.EmployeeType == 7) continue;
            OutgoingXML part;
            if (auto refused = ConstructP14AmendedXML(part, emp, amendment, e)) {
                b.Refused = refused;
                b.Xml.Clear();
                return b;
            }
            if (!part.Empty()) ++b.P14Count;
            b.Xml.Append(part);
        }
    }
    b.Xml.Line(4, P14CountLine(b.P14Count, true));
    AppendClosingLines(b.Xml, m.Kind);
    return b;
}

} // namespace efiling
