#pragma once
// The pension card's printouts as whole documents: the checks that refuse an empty selection, the
// printer set-up, orientation and progress window, the report, and the end of the document. The card
// and the developer tool both print through these.
#include <filesystem>
#include <string>
#include <vector>

#include "pensions/AnnualReturns.h"
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

// The card's options, numbered as its option buttons.
enum class PensionOption {
    MonthlyPayments = 0,
    Reimbursement = 1,
    AnnualReturns = 2,
    GroupAVC = 3,
    ConcurrentStakeholder = 4,
    Stakeholder = 5
};

struct PensionPrintRequest {
    PensionOption Option = PensionOption::MonthlyPayments;
    ReportPeriod Period;
    bool InColour = false;
    // Annual returns: 0 every member, else the employee number of the one member.
    int Employee = 0;
    // Annual returns: the progress window's caption and document name when the caller names its own
    // (the end-of-year statements always speak of summaries, whatever the count).
    std::string ProgressCaption, ProgressDocument;
    PrintStamp Stamp;
    PhotoPrinter Photo;
    // The folder of the settings file that holds the pension scheme's address (ContactsFileName).
    std::filesystem::path ProgramFolder;
};

// Prints the option's document(s); false when nothing was printed (an empty selection after its
// message, a refused printer or a cancelled run).
bool PrintPensionDocument(common::PrintJob& job, const PensionSource& source,
                          const PensionPrintRequest& request);

// Why the annual returns print nothing for the agency (2 Scotland, or one not set).
struct AnnualReturnMessage {
    std::string Title;
    std::string Text;
};
AnnualReturnMessage NoAnnualReturnMessage(int agency);

// The end-of-year pension statements of the members given, one page each: the SD55-style sheet for
// England and Wales, the worksheet for any other agency but Scotland (whose members have the NSR 03).
bool PrintPensionStatementsDocument(common::PrintJob& job, const PensionSource& source,
                                    const std::vector<int>& members, const PrintStamp& stamp,
                                    const PhotoPrinter& photo = {});

// The Scottish agency's year-end printouts: the summary of contributions, and the NSR 03 worksheets of
// every member (employee 0) or one.
bool PrintScottishSummaryDocument(common::PrintJob& job, const PensionSource& source, bool inColour,
                                  const PrintStamp& stamp);
bool PrintNSR03Document(common::PrintJob& job, const PensionSource& source, int employee, bool inColour,
                        const PrintStamp& stamp, const PhotoPrinter& photo = {});
// The pension details of the employee lists card: everybody, or NHS scheme members only.
bool PrintPensionJoinersDocument(common::PrintJob& job, const PensionSource& source, bool allEmployees,
                                 bool inColour, const PrintStamp& stamp);

} // namespace pensions
