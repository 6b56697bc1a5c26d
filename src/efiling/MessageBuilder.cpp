/*
 * Puts a whole message together from the data set and the settings, and masks, restores or reads
 * back parts of a finished one. PrepareMessage settles the identity first, then branches on the
 * kind; refusals come back inside the result, while an employee who is not on the payroll is
 * thrown as an error. The password functions edit the finished text itself, so everything around
 * the password keeps its exact form, and they meet on the fixed element MaskedPasswordValue.
 */
#include "efiling/MessageBuilder.h"

#include "common/Validation.h"
#include "efiling/Checks.h"
#include "efiling/GatewayMessages.h"
#include "efiling/MessageFrame.h"
#include "efiling/MessageText.h"
#include "platform/TextEncoding.h"
#include "platform/XmlDocument.h"

namespace efiling {

Refusal NoAcceptedSubmission() {
    return {"No data on previous submission",
            common::Paragraphs(
                {"The program cannot find a previous submission on which to base a new amended "
                 "submission.",
                 "This can happen if the original submission did not finish with a normal success "
                 "message (eg it took longer than 1 hour and the indication of success was an email "
                 "from HMRC within 24 hours).",
                 "It is possible to inform the program of a previous successful transmission using "
                 "the option to \"Examine the Status of Previous Submissions.\"",
                 "See the HELP screen for more information."})};
}

Refusal AmendmentNotPossible() {
    return {AmendmentNotPossibleTitle,
            common::Paragraphs(
                {"The program has spotted that an employee has been deleted from the payroll system "
                 "since the original submission was made.",
                 "This situation cannot be reported electronically - HMRC will have to informed by "
                 "letter of this change.",
                 "Call the Caldmoor helpline to discuss the next step."})};
}

// Callers must test Refused before they use Xml: for the end-of-year kinds both are copied from
// the builder's result without choosing between them.
PreparedMessage PrepareMessage(const store::DataSet& data, const store::PracticeSettings& practice,
                               const store::TaxParameters& tax, const EfilingConfig& config,
                               const MessageRequest& request) {
    PreparedMessage p;
    p.Context.Kind = request.Kind;
    p.Context.Practice = practice;
    const IdentityResult id = IdentityFor(request.Kind, request.Mode, practice, config);
    if (id.Refused) {
        p.Refused = id.Refused;
        return p;
    }
    // Relies on IdentityFor giving an Identity whenever it gives no refusal.
    p.Context.Identity = *id.Identity;
    const MessageContext& m = p.Context;

    // A file of the year that could not be read stops the message, said: nothing is built from noughts.
    try {
        switch (request.Kind) {
        case SubmissionKind::EndOfYear:
        case SubmissionKind::Amendment: {
            const EndOfYearInputs in{data, tax, data.ReadEOYData().Data, request.SchemeCessationDate};
            // Its record is kept under the next number: a count that cannot be read stops it before it is
            // sent (UnreadDataFile), not after HMRC has accepted it.
            data.ReadEOYSubmissionCount();
            BuiltMessage b;
            if (request.Kind == SubmissionKind::EndOfYear) {
                // A refusal by the builder outranks the P14 count: with both, the test below is
                // skipped and the builder's own refusal is copied into the result after the
                // branches.
                b = BuildEndOfYearMessage(m, in);
                // HMRC takes no return without a P14: partners alone have none.
                if (b.P14Count == 0 && !b.Refused) {
                    const Finding none = NoEmployeesFinding(CountEmployeeRecords(data).InUse > 0);
                    p.Refused = Refusal{none.Title, none.Text};
                    return p;
                }
            } else {
                // Only the value 1 counts as accepted. The test stands before the reads of the
                // accepted P14 and P35, so they are not tried when there is nothing to amend.
                if (in.Eoy.AcceptedSubmissionExists != 1) {
                    p.Refused = NoAcceptedSubmission();
                    return p;
                }
                // Snapshots made from today's payroll are set against those kept from the accepted
                // return; both the refusal below and the amendment message come from this one
                // comparison.
                const P14Amendment amendment = CompareWithAccepted(data, BuildP14SnapshotArray(data, tax),
                                                                   ReadAcceptedP14Snapshots(data.Handle()));
                if (!amendment.NoLongerInUse.empty()) {
                    p.Refused = AmendmentNotPossible();
                    return p;
                }
                b = BuildAmendmentMessage(m, in, amendment, ReadAcceptedP35(data.Handle()), request.P35Only);
                p.Amendment = amendment;
            }
            // The branches for both end-of-year kinds join here. Xml and Totals are moved out of
            // b, so b must not be read for them afterwards.
            p.Xml = std::move(b.Xml);
            p.Refused = b.Refused;
            p.Totals = std::move(b.Totals);
            p.Snapshots = b.Snapshots;
            p.P14Count = b.P14Count;
            break;
        }
        case SubmissionKind::P38A:
            p.Xml = BuildP38AMessage(m, data.ReadP38AEntries());
            break;
        default: {
            // The range is tested first because the "or" stops at the first true part: a number
            // such as 0 never reaches ReadEmployeeRecord.
            if (request.EmployeeNumber < 1 || request.EmployeeNumber > store::MaxEmployees ||
                !store::InUse(data.ReadEmployeeRecord(request.EmployeeNumber).InUse))
                throw EfilingError("Employee " + std::to_string(request.EmployeeNumber) +
                                   " is not on the payroll.");
            InYearInputs in{
                data,       request.EmployeeNumber, request.Deceased, request.Director, request.P45Part3,
                request.P46};
            p.Xml = BuildInYearMessage(m, in);
        }
        }
    } catch (const store::UnreadDataFile& e) {
        // The exception leaves before Xml is assigned, so a result refused here has its Context
        // filled and its Xml empty.
        p.Refused = Refusal{"Error", e.what()};
    }
    return p;
}

// Fills in the first masked value only; a copy without one comes back unchanged. The password goes
// in escaped and as UTF-8, because the copy is already finished text.
std::string WithPassword(const std::string& maskedCopy, const SubmissionIdentity& identity) {
    std::string text = maskedCopy;
    const std::string masked = MaskedPasswordValue;
    const auto at = text.find(masked);
    if (at != std::string::npos)
        text.replace(at, masked.size(),
                     "<Value>" + platform::Cp1252ToUtf8(EscapeXMLText(identity.Password)) + "</Value>");
    return text;
}

namespace {

// Paths from the message's root whatever its namespace.
std::string ElementPath(std::initializer_list<const char*> names) {
    std::string path;
    // Each name adds one step that compares local names, since a plain name in XPath does not
    // match an element in a default namespace such as the envelope's. Two names give two steps,
    // parent then child.
    for (const char* n : names)
        path += std::string("/*[local-name()='") + n + "']";
    return path;
}

// The texts of every authentication value of the message, wherever it stands.
std::vector<std::string> AuthenticationValues(const platform::XmlDocument& doc) {
    std::vector<std::string> values;
    for (const auto& node : doc.Select("//*[local-name()='Authentication']/*[local-name()='Value']"))
        values.push_back(node.Text());
    return values;
}

} // namespace

std::optional<MessageService> ReadMessageService(const std::string& xml) {
    const auto doc = platform::XmlDocument::Parse(xml);
    if (!doc) return std::nullopt;
    // Only the trimmed text "1" counts as true. ConstructGovTalkHeader writes GatewayTest as 0 or
    // 1 in each message, while WriteIRheader writes TestMessage only for a test.
    auto flag = [&](std::initializer_list<const char*> names) {
        return Trimmed(doc->TextOf(ElementPath(names))) == "1";
    };
    MessageService s;
    s.TestService = flag({"GovTalkMessage", "Header", "MessageDetails", "GatewayTest"});
    s.TestInLive = flag({"GovTalkMessage", "Body", "IRenvelope", "IRheader", "TestMessage"});
    return s;
}

std::string WithoutPassword(const std::string& xml) {
    // Must be the same stars as inside MaskedPasswordValue, or the check at the end would refuse a
    // message that had just been masked.
    const std::string mask = "********";
    const auto doc = platform::XmlDocument::Parse(xml);
    if (!doc) throw EfilingError("The message is not well-formed XML; it was not sent.");
    std::string text = xml;
    for (const std::string& password : AuthenticationValues(*doc)) {
        // The mask itself has to be skipped: the loop below would find it and replace it by itself
        // at the same place without end.
        if (password.empty() || password == mask) continue;
        // The parser gives the password unescaped, but the search runs over the raw text, so the
        // written form is rebuilt: a password a&b is looked for with its "&" as an entity.
        // EscapeXMLText works on Windows-1252 bytes, hence the conversion there and back.
        const std::string value =
            "<Value>" + platform::Cp1252ToUtf8(EscapeXMLText(platform::Utf8ToCp1252(password))) + "</Value>";
        for (auto at = text.find(value); at != std::string::npos; at = text.find(value, at))
            text.replace(at, value.size(), MaskedPasswordValue);
    }
    // The result is parsed again to prove the masking. A value written in another form, say as
    // CDATA or with an attribute on its tag, is missed by the literal search and caught here. Text
    // that no longer parses yields "?", which is neither empty nor the mask, and so throws as
    // well.
    const auto masked = platform::XmlDocument::Parse(text);
    for (const std::string& left : masked ? AuthenticationValues(*masked) : std::vector<std::string>{"?"})
        if (!left.empty() && left != mask)
            throw EfilingError(
                "The message holds a Gateway password that could not be masked; it was not sent.");
    return text;
}

} // namespace efiling
