#pragma once
// A stored notice made readable: the details of a coding or student loan notice and the page the
// program lays out for it, and the reminders and notifications shown through the program's own style
// sheets. Every value taken from a notice is escaped before it reaches a page.
#include <filesystem>
#include <optional>
#include <string>

#include "common/Dates.h"
#include "efiling/DpsMessageStore.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"

namespace efiling {

struct DPSNoticeDetails {
    std::string IssueDate; // as sent, yyyy-mm-dd
    std::string EmployerRef;
    std::string TaxYearEnd;
    std::string Forename;
    std::string Surname;
    std::string EffectiveDate;
    std::string NINO; // blanks removed
    int Week1Month1 = 0;
    std::string TaxCode; // whole, as sent: it is checked before it is stored
    int HasPreviousPay = 0;
    float PreviousPay = 0;
    int HasPreviousTax = 0;
    float PreviousTax = 0;
    std::string LoanStartDate;
    std::string StopDate;
};

// What the program does with a form type.
enum class DPSNoticeKind { Coding, StudentLoan, Reminder, Notification, Unknown };
DPSNoticeKind DPSKindOfForm(const std::string& formType);
// The list's subject of a form type; the form type itself when the program does not know it.
std::string DPSSubject(const std::string& formType);
// Reminders and notifications show "-------" in the list's Applied column.
bool DPSFormCanBeApplied(const std::string& formType);

// The list's dates, empty when blank or not a date: the issue date "ddd, d  mmm  yyyy"; the read and
// applied dates "d/m/yy" as the list first shows them, "d/mm/yy" once a notice has been looked at.
std::string DPSIssueDateText(const std::string& date);
std::string DPSShortDate(const std::string& date, bool twoDigitMonth);
// The Applied column of a notice: its applied date, or "-------" for a form that cannot be applied.
std::string DPSAppliedColumn(const std::string& formType, const std::string& appliedDate, bool twoDigitMonth);

// A date of a notice, yyyy-mm-dd as sent or dd/mm/yyyy.
std::optional<common::Date> DPSNoticeDate(const std::string& text);

// Reads a coding or student loan notice (its stored XML); 0, or 1 after the message that it could not
// be read (the fields read so far are kept).
int ReadDPSMessageDetails(const std::string& noticeXml, const std::string& formType,
                          DPSNoticeDetails& details, platform::Prompter& prompter);

// The pages, lines ended by CR LF, pure ASCII (other characters as references).
std::string ConstructCodingNoticeHTML(const DPSNoticeDetails& details, const std::string& formType);
std::string ConstructStudentLoanNoticeHTML(const DPSNoticeDetails& details, const std::string& formType);
// Text as page content: markup characters and characters outside ASCII as references.
std::string HtmlText(const std::string& utf8);

inline constexpr const char* DPSExtrasFolder = "DPSExtras";
inline constexpr const char* DPSRemindersStylesheet = "./DPSExtras/reminders_dps_2006.xsl";
inline constexpr const char* DPSNotificationsStylesheet = "./DPSExtras/notifications_dps_2006.xsl";
// LatestDPS.xml: the stored notice inside the wrapper, naming the sheet of its kind.
std::string ReminderDocument(const std::string& storedNoticeXml, bool reminder);
// The page of a reminder or notification: the document through the sheet of its kind from the
// program's DPSExtras folder (whatever sheet the document names). Nothing, with the reason, on failure.
std::optional<std::string> RenderReminderPage(const std::filesystem::path& programFolder,
                                              const std::string& document, bool reminder, std::string* error);

inline constexpr const char* LatestDPSPageFileName = "LatestDPS.hlm";
inline constexpr const char* LatestDPSDocumentFileName = "LatestDPS.xml";

// The page of a stored notice as its screen shows and prints it: a coding or student loan notice laid out
// by the program (its details read, `Applicable` when read whole) and kept as LatestDPS.hlm in the data
// folder; any other through the DPSExtras sheets, its document kept as LatestDPS.xml. Nothing, after the
// message saying why, when it cannot be shown.
struct DPSNoticePage {
    std::string Page;  // as laid out and kept
    std::string Shown; // as shown: a table's fixed height let go, which rich text would take as fixed and cut
    bool Applicable = false;
    DPSNoticeDetails Details;
};
std::optional<DPSNoticePage> MakeDPSNoticePage(const DPSMessageRecord& notice,
                                               const std::filesystem::path& programFolder,
                                               const platform::Folder& data, platform::Prompter& prompter);

} // namespace efiling
