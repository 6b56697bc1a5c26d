/*
 * Writes what surrounds the form data of a message and keeps the message's copy on disk. The calls
 * follow the nesting: ConstructGovTalkHeader clears the text and opens the envelope,
 * ConstructIRHeader opens the Body and the IRenvelope, the form data comes next, and
 * AppendClosingLines closes what is still open. The OutgoingXML handed from one to the next is all
 * they share, and nothing checks the nesting, so a call left out or out of order gives malformed
 * XML.
 */
#include "efiling/MessageFrame.h"

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TextEncoding.h"
#include "store/FixedText.h"

namespace efiling {

// An amendment shares the main return's namespace. The P45 and P46 kinds reach the default, and so
// would a kind newly added to the enumeration.
std::string IRenvelopeNamespace(SubmissionKind kind) {
    switch (kind) {
    case SubmissionKind::EndOfYear:
    case SubmissionKind::Amendment:
        return "http://www.govtalk.gov.uk/taxation/EOY/07-08/1";
    case SubmissionKind::P38A:
        return "http://www.govtalk.gov.uk/taxation/P38A/07-08/1";
    default:
        return "http://www.govtalk.gov.uk/taxation/MOV";
    }
}

ContactName SplitContactName(const std::string& contactName) {
    ContactName c;
    const std::string name = store::Trim(contactName);
    const auto blank = name.find(' ');
    // "Mary Ann Jones" gives "Mary" and "Ann Jones", as only the first blank divides. A single
    // word such as "Jones" is not used at all: both defaults stay.
    if (blank != std::string::npos && blank >= 1) {
        c.Fore = name.substr(0, blank);
        c.Sur = name.substr(blank + 1);
    }
    return c;
}

void ConstructGovTalkHeader(OutgoingXML& xml, const MessageContext& m) {
    const auto& id = m.Identity;
    const std::string email = store::Trim(m.Practice.ContactEmail);
    // Whatever the text held is dropped, so this must be the first call for a message.
    xml.Clear();
    xml.Line(0, "<?xml version='1.0' encoding='UTF-8' ?>");
    xml.Line(0, std::string("<GovTalkMessage xmlns='") + EnvelopeNamespace + "'>");
    xml.Line(1, "<EnvelopeVersion>2.0</EnvelopeVersion>");
    xml.Line(1, "<Header>");
    xml.Line(2, "<MessageDetails>");
    xml.Line(3, "<Class>IR-PAYE-" + MessageClassWord(m.Kind) + "</Class>");
    xml.Line(3, "<Qualifier>request</Qualifier>");
    xml.Line(3, "<Function>submit</Function>");
    xml.Line(3, "<CorrelationID></CorrelationID>");
    xml.Line(3, "<Transformation>XML</Transformation>");
    xml.Line(3, id.GatewayTest ? "<GatewayTest>1</GatewayTest>" : "<GatewayTest>0</GatewayTest>");
    xml.Line(3, "<GatewayTimestamp></GatewayTimestamp>");
    xml.Line(2, "</MessageDetails>");
    xml.Line(2, "<SenderDetails>");
    xml.Line(3, "<IDAuthentication>");
    xml.Element(4, "SenderID", id.SenderID);
    xml.Line(4, "<Authentication>");
    xml.Line(5, "<Method>clear</Method>");
    xml.Line(5, "<Role>principal</Role>");
    // MaskedCopy finds the password by the text of this very element, so a change to its name or
    // form has to be made there and in MaskedPasswordValue too.
    xml.Element(5, "Value", id.Password);
    xml.Line(4, "</Authentication>");
    xml.Line(3, "</IDAuthentication>");
    // Trimmed beforehand, so a setting of blanks alone leaves the element out instead of writing
    // an empty one.
    if (!email.empty()) xml.Element(3, "EmailAddress", email);
    xml.Line(2, "</SenderDetails>");
    xml.Line(1, "</Header>");
    xml.Line(1, "<GovTalkDetails>");
    xml.Line(2, "<Keys>");
    xml.ElementWithOpening(3, "<Key Type='TaxOfficeNumber'>", "Key", id.TaxOfficeNumber);
    xml.ElementWithOpening(3, "<Key Type='TaxOfficeReference'>", "Key", id.TaxOfficeReference);
    xml.Line(2, "</Keys>");
    xml.Line(2, "<TargetDetails>");
    xml.Line(3, "<Organisation>IR</Organisation>");
    xml.Line(2, "</TargetDetails>");
    xml.Line(2, "<ChannelRouting>");
    xml.Line(3, "<Channel>");
    xml.Element(4, "URI", id.VendorID);
    xml.Line(4, "<Product>Caldmoor DE Vuriroz</Product>");
    xml.Line(4, "<Version>2007.3</Version>");
    xml.Line(3, "</Channel>");
    xml.Line(2, "</ChannelRouting>");
    xml.Line(1, "</GovTalkDetails>");
}

void WriteIRheader(OutgoingXML& xml, const MessageContext& m, bool testMessage) {
    const auto& p = m.Practice;
    const ContactName contact = SplitContactName(p.ContactName);
    const std::string email = store::Trim(p.ContactEmail);
    const std::string telephone = store::Trim(p.ContactTelephone);
    xml.Line(3, "<IRheader>");
    // Left out altogether when it is not a test; no 0 is written. The caller decides, as the
    // identity's flag alone does not settle it.
    if (testMessage) xml.Line(4, "<TestMessage>1</TestMessage>");
    xml.Line(4, "<Keys>");
    xml.ElementWithOpening(5, "<Key Type = 'TaxOfficeNumber'>", "Key", m.Identity.TaxOfficeNumber);
    xml.ElementWithOpening(5, "<Key Type = 'TaxOfficeReference'>", "Key", m.Identity.TaxOfficeReference);
    xml.Line(4, "</Keys>");
    // The last day of the 2007-08 tax year, fixed here. It belongs with the 07-08 namespaces and
    // the year in the file names, and has to move with them.
    xml.Line(4, "<PeriodEnd>2008-04-05</PeriodEnd>");
    xml.Line(4, "<Principal>");
    xml.Line(5, "<Contact>");
    xml.Line(6, "<Name>");
    xml.Element(7, "Fore", contact.Fore);
    xml.Element(7, "Sur", contact.Sur);
    xml.Line(6, "</Name>");
    if (!email.empty()) xml.Element(6, "Email", email);
    if (!telephone.empty()) {
        xml.Line(6, "<Telephone>");
        xml.Element(7, "Number", telephone);
        xml.Line(6, "</Telephone>");
    }
    xml.Line(5, "</Contact>");
    xml.Line(4, "</Principal>");
    xml.Line(4, "<DefaultCurrency>GBP</DefaultCurrency>");
    xml.Line(4, "<Sender>Employer</Sender>");
    xml.Line(3, "</IRheader>");
}

void ConstructIRHeader(OutgoingXML& xml, const MessageContext& m) {
    const bool endOfYear = m.Kind == SubmissionKind::EndOfYear || m.Kind == SubmissionKind::Amendment;
    xml.Line(1, "<Body>");
    // The second blank in the end-of-year tag means nothing to an XML parser; it changes only the
    // bytes.
    xml.Line(2, std::string(endOfYear ? "<IRenvelope  xmlns='" : "<IRenvelope xmlns='") +
                    IRenvelopeNamespace(m.Kind) + "'>");
    // Of the kinds, only the main return can carry TestMessage from here: an amendment or an
    // in-year form gets none even when the identity asks for a test.
    WriteIRheader(xml, m, m.Identity.TestMessage && m.Kind == SubmissionKind::EndOfYear);
}

// The first line closes the form's own element, so its name must match the start tag written with
// the form data. The rest close IRenvelope, Body and GovTalkMessage, the reverse of the order in
// which they were opened.
void AppendClosingLines(OutgoingXML& xml, SubmissionKind kind) {
    switch (kind) {
    case SubmissionKind::EndOfYear:
    case SubmissionKind::Amendment:
        xml.Line(3, "</EndOfYearReturn>");
        break;
    case SubmissionKind::P38A:
        xml.Line(3, "</P38AReturn>");
        break;
    default:
        xml.Line(3, "</InYearMovements>");
    }
    xml.Line(2, "</IRenvelope>");
    xml.Line(1, "</Body>");
    xml.Line(0, "</GovTalkMessage>");
}

// The name carries no employee number, so the P45 part 1 of a second leaver takes the place of the
// first one's copy. The empty text at the end is for a value outside the listed kinds.
std::string MessageFileName(SubmissionKind kind) {
    switch (kind) {
    case SubmissionKind::EndOfYear:
        return "EOY2008.xml";
    case SubmissionKind::Amendment:
        return "EOY2008Amendment.xml";
    case SubmissionKind::P38A:
        return "P38A2007.xml";
    case SubmissionKind::P45Part1:
        return "P45part1.xml";
    case SubmissionKind::P45Part3:
        return "P45part3.xml";
    case SubmissionKind::P46:
        return "P46.xml";
    }
    return {};
}

std::string MaskedCopy(const std::string& utf8Message, const SubmissionIdentity& identity) {
    std::string text = utf8Message;
    // The password is known from the identity, so nothing is parsed, unlike in WithoutPassword. It
    // is put into the message's own form first, because a raw "&" or an accented letter would not
    // match the escaped UTF-8 text.
    const std::string value =
        "<Value>" + platform::Cp1252ToUtf8(EscapeXMLText(identity.Password)) + "</Value>";
    const auto at = text.find(value);
    if (at != std::string::npos) text.replace(at, value.size(), MaskedPasswordValue);
    return text;
}

std::filesystem::path SaveMessageCopy(const platform::Folder& data, const MessageContext& m,
                                      const OutgoingXML& xml) {
    // The name that Find returns serves both the writing and the returned path, so the caller is
    // pointed at the file just written.
    const std::string name = data.Find(MessageFileName(m.Kind));
    data.WriteWhole(name, MaskedCopy(xml.Utf8(), m.Identity) + "\r\n");
    return data.Path() / name;
}

} // namespace efiling
