/*
 * Builds the outgoing XML of a P38A return from the message context and a list of employee
 * records. BuildP38AMessage fixes the order: the GovTalk header, the opening part with its
 * declarations, the employees with their count, then the closing lines. Each step appends to one
 * OutgoingXML, so the order of the calls is the order of the document. The header step leaves
 * Body, IRenvelope and P38AReturn open for what follows.
 */
#include "efiling/P38AReturn.h"

#include <algorithm>
#include <cctype>

#include "efiling/Checks.h"
#include "platform/AsciiText.h"

namespace efiling {

void ConstructP38AHeaderXML(OutgoingXML& xml, const MessageContext& m, int entryCount) {
    xml.Line(1, "<Body>");
    xml.Line(2, "<IRenvelope  xmlns='" + IRenvelopeNamespace(SubmissionKind::P38A) + "'>");
    WriteIRheader(xml, m, false);
    xml.Line(3, "<P38AReturn>");
    xml.Line(4, "<EmployerDetails>");
    xml.Element(5, "EmployerName", store::Trim(m.Practice.PracticeName));
    xml.Line(4, "</EmployerDetails>");
    xml.Line(4, "<Declarations>");
    // The two declarations are opposites, both taken from the count: 3 entries give P46Held no and
    // P38ACompleted yes, 0 entries give the reverse.
    if (entryCount != 0) {
        xml.Line(5, "<P46Held>no</P46Held>");
        xml.Line(5, "<P38ACompleted>yes</P38ACompleted>");
    } else {
        xml.Line(5, "<P46Held>yes</P46Held>");
        xml.Line(5, "<P38ACompleted>no</P38ACompleted>");
    }
    xml.Line(4, "</Declarations>");
}

void ConstructP38AEmployeesXML(OutgoingXML& xml, const std::vector<store::P38AEmployeeRecord>& entries) {
    const std::size_t count = std::min<std::size_t>(entries.size(), store::MaxP38AEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& p = entries[i];
        // Anything other than exactly "A" goes out as section B, a blank section included.
        xml.Line(4, p.Section.Str() == "A" ? "<Employee Section = 'A'>" : "<Employee Section = 'B'>");
        xml.Line(5, "<Name>");
        if (!p.Title.IsBlank()) xml.Element(6, "Ttl", p.Title.Trimmed());
        const SplitName fore = SplitForename(p.Forenames.Trimmed());
        xml.Element(6, "Fore", fore.First);
        if (fore.HasSecond) xml.Element(6, "Fore", fore.Second);
        xml.Element(6, "Sur", p.Surname.Trimmed());
        xml.Line(5, "</Name>");
        xml.Line(5, "<Address>");
        for (const auto* line : {&p.Address1, &p.Address2, &p.Address3, &p.Address4})
            if (!line->IsBlank()) xml.Element(6, "Line", line->Trimmed());
        std::string postcode = p.Postcode.Trimmed();
        // The entry screen lets the operator go on with a faulty postcode, so a record can hold
        // one; it is checked again here and left out when not valid.
        if (!postcode.empty() && CheckPostCode(postcode).Valid) {
            postcode = platform::AsciiUpper(postcode);
            xml.Element(6, "PostCode", postcode);
        }
        xml.Line(5, "</Address>");
        if (!p.NINumber.IsBlank()) xml.Element(5, "NINO", NINumberText(p.NINumber.Trimmed()));
        xml.Element(5, "WorkType", p.WorkType.Trimmed());
        if (const auto start = XmlDate(p.StartDate.Trimmed()); !start.empty())
            xml.Element(5, "StartDate", start);
        if (const auto end = XmlDate(p.EndDate.Trimmed()); !end.empty()) xml.Element(5, "EndDate", end);
        xml.Element(5, "Pay", Amount(p.Pay));
        xml.Line(4, "</Employee>");
    }
    // Counts the Employee elements written, not the list handed in: 25 entries give 20.
    xml.Line(4, "<P38ACount>" + std::to_string(count) + "</P38ACount>");
}

OutgoingXML BuildP38AMessage(const MessageContext& m, const std::vector<store::P38AEmployeeRecord>& entries) {
    OutgoingXML xml;
    ConstructGovTalkHeader(xml, m);
    ConstructP38AHeaderXML(xml, m,
                           static_cast<int>(std::min<std::size_t>(entries.size(), store::MaxP38AEntries)));
    ConstructP38AEmployeesXML(xml, entries);
    AppendClosingLines(xml, SubmissionKind::P38A);
    return xml;
}

} // namespace efiling
