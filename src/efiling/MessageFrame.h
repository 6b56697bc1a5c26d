#pragma once
// The frame of every message to the Government Gateway: the GovTalk envelope header, the Body and
// IRenvelope with the IRheader, the closing lines, and the copy each submission keeps in the data folder.
#include <filesystem>
#include <string>

#include "efiling/Identity.h"
#include "efiling/MessageText.h"
#include "platform/Folder.h"
#include "store/PracticeSettings.h"

namespace efiling {

inline constexpr const char* EnvelopeNamespace = "http://www.govtalk.gov.uk/CM/envelope";
// The IRenvelope namespace of the kind's published schema.
std::string IRenvelopeNamespace(SubmissionKind kind);

// What every part of one message reads: its kind, its identity and the practice's details.
struct MessageContext {
    SubmissionKind Kind = SubmissionKind::EndOfYear;
    SubmissionIdentity Identity;
    store::PracticeSettings Practice;
};

// The contact's forename and surname: "Practice" "Manager" unless the trimmed contact name has a blank
// after its first character.
struct ContactName {
    std::string Fore = "Practice";
    std::string Sur = "Manager";
};
ContactName SplitContactName(const std::string& contactName);

// Starts the message afresh: the declaration, the envelope header and GovTalkDetails.
void ConstructGovTalkHeader(OutgoingXML& xml, const MessageContext& m);
// Body, the IRenvelope start tag and the IRheader (kinds 1, 2, 4, 5, 6; the P38A writes its own).
void ConstructIRHeader(OutgoingXML& xml, const MessageContext& m);
// The IRheader alone, as both headers write it.
void WriteIRheader(OutgoingXML& xml, const MessageContext& m, bool testMessage);
// The kind's closing lines after the form data, down to "</GovTalkMessage>".
void AppendClosingLines(OutgoingXML& xml, SubmissionKind kind);

// "EOY2008.xml", "EOY2008Amendment.xml", "P38A2007.xml", "P45part1.xml", "P45part3.xml" or "P46.xml".
std::string MessageFileName(SubmissionKind kind);
// The practice's copy of a message: the text as sent (UTF-8) with one more CR LF, the Gateway password
// masked, readable by its owner only, replaced whole. Returns the file's path.
std::filesystem::path SaveMessageCopy(const platform::Folder& data, const MessageContext& m,
                                      const OutgoingXML& xml);
// The password's element as a saved copy holds it.
inline constexpr const char* MaskedPasswordValue = "<Value>********</Value>";
// The text of the saved copy: the message with the password's value masked.
std::string MaskedCopy(const std::string& utf8Message, const SubmissionIdentity& identity);

} // namespace efiling
