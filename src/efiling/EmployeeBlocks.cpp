#include "efiling/EmployeeBlocks.h"

#include "efiling/Checks.h"

namespace efiling {

void WriteNameBlock(OutgoingXML& xml, const store::EmployeeRecord& e) {
    xml.Line(5, "<Name>");
    const SplitName fore = SplitForename(e.Forename.Trimmed());
    xml.Element(6, "Fore", fore.First);
    if (fore.HasSecond) xml.Element(6, "Fore", fore.Second);
    xml.Element(6, "Sur", e.Surname.Trimmed());
    xml.Line(5, "</Name>");
}

void WriteAddressBlock(OutgoingXML& xml, const store::EmployeeRecord& e) {
    const std::string line1 = e.Address1.Trimmed(), line2 = e.Address2.Trimmed(),
                      line3 = e.Address3.Trimmed();
    if (line1.empty()) return;
    xml.Line(5, "<Address>");
    xml.Element(6, "Line", line1);
    if (!line2.empty()) xml.Element(6, "Line", line2);
    if (!line2.empty() && !line3.empty()) xml.Element(6, "Line", line3);
    const std::string postcode = e.PostCode.Trimmed();
    if (!postcode.empty() && CheckPostCode(postcode).Valid) xml.Element(6, "PostCode", postcode);
    xml.Line(5, "</Address>");
}

} // namespace efiling
