/*
 * Turns the pension reports into whole printed documents. An entry point makes the checks its
 * selection needs, then calls Begin to set up the printer, the report's own function to draw, and
 * End to close the document. Reports of one page per employee go through EmployeePages, which
 * breaks between pages and calls End itself. A message about an empty selection is given without
 * Begin having run, so the printer is not set up for nothing. The job's flags carry a refusal or a
 * cancel from step to step, and -1 in them means yes.
 */
#include "pensions/PensionDocuments.h"

#include "common/PrintPrimitives.h"
#include "pensions/PaymentSchedules.h"
#include "pensions/PensionJoiners.h"
#include "pensions/PensionReimbursement.h"
#include "pensions/ProviderSchedules.h"
#include "pensions/ScottishSummary.h"
#include "store/DataSet.h"

namespace pensions {

namespace {

// Set-up and progress window; false when the printer refused.
bool Begin(common::PrintJob& job, bool inColour, bool landscape, const std::string& caption,
           const std::string& text) {
    // Held as 1 or 0 because drawing code compares it with 1, as the reimbursement summary does.
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    // Tested before the progress window opens, so a refusal leaves no window to close.
    if (job.PrinterSetupFailed == -1) return false;
    landscape ? job.SetLandscape() : job.SetPortrait();
    job.ShowPrintProgress(caption, text);
    return true;
}

// Closes the document and the progress window, and reports whether the run was completed. A
// cancelled run returns before either call.
bool End(common::PrintJob& job) {
    if (job.PrintCancelled == -1) return false;
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

// Employee numbers start at 1 and MaxEmployees is itself a valid number, hence the <=. The list is
// in ascending order, which becomes the page order.
std::vector<int> Members(const PensionSource& source) {
    std::vector<int> members;
    for (int n = 1; n <= store::MaxEmployees; ++n)
        if (IsNHSMember(source.Employee(n))) members.push_back(n);
    return members;
}

void TellNoMembers(common::PrintJob& job) {
    job.Prompter().Tell("No Employees",
                        "There are no employees on the system who are registered on the NHS pension scheme.",
                        platform::Icon::Warning);
}

// One page per employee, a new page between them; Cancel on the progress window stops the run.
template <class PrintOne>
bool EmployeePages(common::PrintJob& job, const std::vector<int>& employees, PrintOne printOne) {
    // Callers refuse an empty list beforehand; with one, the loop would be skipped and End would
    // close a document with nothing drawn on it.
    for (std::size_t i = 0; i < employees.size(); ++i) {
        // Lets a click on Cancel be handled, so that the flag tested next is up to date before
        // another employee is drawn.
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        // Three employees take two breaks; a break before the first would put a blank page in
        // front.
        if (i > 0) job.Canvas().NewPage();
        printOne(employees[i]);
    }
    // End tests the flag once more, which catches a cancel made during the last page.
    return End(job);
}

} // namespace

bool PrintPensionDocument(common::PrintJob& job, const PensionSource& source, const PensionPrintRequest& r) {
    const auto& period = r.Period;
    switch (r.Option) {
    case PensionOption::MonthlyPayments: {
        // Read before the printer is set up, so a missing address prints nothing.
        const SchemeContacts scheme = source.Practice.PensionAgency == 1
                                          ? LoadSchemeContacts(r.ProgramFolder / ContactsFileName)
                                          : SchemeContacts{};
        if (!Begin(job, r.InColour, false, "Printing a Pension Schedule", "a pension schedule."))
            return false;
        // Agency 1 is England and Wales and 2 is Scotland; any other value, not just 3, prints the
        // agency payments summary.
        switch (source.Practice.PensionAgency) {
        case 1:
            PrintPensionPaymentList(job, source, period, r.Stamp, scheme);
            break;
        case 2:
            PrintSuperannuationSchedule(job, source, period, r.Stamp);
            break;
        default:
            PrintPensionAgencyPayments(job, source, period, r.Stamp);
            break;
        }
        return End(job);
    }
    case PensionOption::Reimbursement: {
        if (!Begin(job, r.InColour, true, "Printing a Pension Reimbursement Summary",
                   "a pension reimbursement summary"))
            return false;
        PrintPensionReimbursement(job, source, period, r.Stamp);
        // The result is kept so that portrait can be restored after the document has ended. This
        // happens after a cancelled run too, so the landscape setting does not stay on the job.
        const bool ended = End(job);
        job.SetPortrait();
        return ended;
    }
    case PensionOption::AnnualReturns: {
        const int agency = source.Practice.PensionAgency;
        // A single employee is taken as given, without a membership test. Only the list for
        // everybody goes through IsNHSMember, so only that one can be empty.
        std::vector<int> employees = r.Employee > 0 ? std::vector<int>{r.Employee} : Members(source);
        if (employees.empty()) {
            TellNoMembers(job);
            return false;
        }
        // The card has a sheet for England and Wales and for Northern Ireland only.
        if (agency != 1 && agency != 3) {
            const auto m = NoAnnualReturnMessage(agency);
            job.Prompter().Tell(m.Title, m.Text, platform::Icon::Warning);
            return false;
        }
        const bool one = r.Employee > 0;
        // The caption and the document name are chosen separately: a caller may supply one and
        // leave the other to follow the count.
        const std::string caption = !r.ProgressCaption.empty() ? r.ProgressCaption
                                    : one                      ? "Printing a Pension Summary"
                                                               : "Printing Pension Summaries";
        const std::string document = !r.ProgressDocument.empty() ? r.ProgressDocument
                                     : one                       ? "a pension summary"
                                                                 : "pension summaries";
        if (!Begin(job, r.InColour, false, caption, document)) return false;
        // The captures by reference are sound because EmployeePages calls the lambda only before
        // it returns.
        return EmployeePages(job, employees, [&](int n) {
            if (agency == 1)
                PrintPensionReturnSD55(job, source, n, r.Stamp, r.Photo);
            else
                PrintPensionReturnWorksheet(job, source, n, r.Stamp);
        });
    }
    case PensionOption::GroupAVC: {
        // Every provider with members gets a document of its own: with members under 1 and 3,
        // Begin and End run twice. A refusal or a cancel at one provider also stops those after
        // it.
        bool any = false;
        for (int provider = 1; provider <= 4; ++provider) {
            if (!HasAVCMembers(source, provider, period)) continue;
            any = true;
            if (!Begin(job, r.InColour, false, "Printing an AVC Summary", "an AVC summary")) return false;
            PrintAVCSchedules(job, source, period, r.Stamp, provider);
            if (!End(job)) return false;
        }
        // Reached with any still false only when all four providers were passed over, so the
        // message cannot follow a printed summary.
        if (!any)
            job.Prompter().Tell("No output", "No employees have been given group AVCs.",
                                platform::Icon::Warning);
        return any;
    }
    case PensionOption::ConcurrentStakeholder:
        if (!HasConcurrentStakeholders(source)) {
            job.Prompter().Tell(
                "No Employees",
                "There are no employees who have been given monthly concurrent stakeholder deductions.  Most "
                "employees with concurrent stakeholder schemes will not pay the monthly contribution through "
                "the "
                "payroll system.  Normally these contributions are paid by the employee directly to the "
                "pension "
                "provider.",
                platform::Icon::Information);
            return false;
        }
        if (!Begin(job, r.InColour, false, "Printing a Concurrent Stakeholder Summary",
                   "a stakeholder summary"))
            return false;
        PrintConcurrentStakeholderSchedule(job, source, period, r.Stamp);
        return End(job);
    case PensionOption::Stakeholder:
        if (!Begin(job, r.InColour, false, "Printing a Stakeholder Summary", "a stakeholder summary"))
            return false;
        PrintStakeholderSchedule(job, source, period, r.Stamp);
        return End(job);
    }
    // Each case returns, so this is reached only by an Option value outside the enumeration.
    return false;
}

// Any agency but 2 gets the text about an unset agency, 1 and 3 included, so callers must first
// establish that the agency has no annual return.
AnnualReturnMessage NoAnnualReturnMessage(int agency) {
    if (agency == 2)
        return {
            "No annual return",
            "The annual returns of a practice with the Scottish pension agency are the NSR 03 worksheets: "
            "choose \"NSR03 - and other end of year options\"."};
    return {
        "No annual return",
        "The practice's pension agency is not set, so there is no annual return sheet to print.\n\nChoose "
        "England/Wales, Scotland or Northern Ireland on screen 4 of Setup/Options (Practice NHS Pension "
        "Details)."};
}

// Takes its members from the caller and does not test their membership again. Unlike the annual
// returns option, it refuses Scotland only: an agency that is not set prints the worksheet.
bool PrintPensionStatementsDocument(common::PrintJob& job, const PensionSource& source,
                                    const std::vector<int>& members, const PrintStamp& stamp,
                                    const PhotoPrinter& photo) {
    if (members.empty()) {
        TellNoMembers(job);
        return false;
    }
    const int agency = source.Practice.PensionAgency;
    if (agency == 2) {
        const auto m = NoAnnualReturnMessage(agency);
        job.Prompter().Tell(m.Title, m.Text, platform::Icon::Warning);
        return false;
    }
    // There is no colour choice for these statements; they are set up without colour.
    if (!Begin(job, false, false, "Printing Pension Summaries", "Pension Summaries")) return false;
    return EmployeePages(job, members, [&](int n) {
        if (agency == 1)
            PrintPensionReturnSD55(job, source, n, stamp, photo);
        else
            PrintPensionReturnWorksheet(job, source, n, stamp);
    });
}

bool PrintScottishSummaryDocument(common::PrintJob& job, const PensionSource& source, bool inColour,
                                  const PrintStamp& stamp) {
    if (!Begin(job, inColour, true, "Printing a Pension Summary", "a pension summary")) return false;
    PrintPensionSummary(job, source, stamp);
    return End(job);
}

// Does not look at the practice's agency, so the choice of this form rests with the caller. A
// single employee is printed without a membership test.
bool PrintNSR03Document(common::PrintJob& job, const PensionSource& source, int employee, bool inColour,
                        const PrintStamp& stamp, const PhotoPrinter& photo) {
    std::vector<int> employees = employee > 0 ? std::vector<int>{employee} : Members(source);
    if (employees.empty()) {
        TellNoMembers(job);
        return false;
    }
    const bool one = employee > 0;
    if (!Begin(job, inColour, false, one ? "Printing a Pension Summary" : "Printing Pension Summaries",
               one ? "a pension summary" : "pension summaries"))
        return false;
    return EmployeePages(job, employees,
                         [&](int n) { PrintScottishPensionReturn(job, source, n, stamp, photo); });
}

// Needs no check for an empty list: the report draws its headings before it looks for employees,
// so there is a page to print in any case.
bool PrintPensionJoinersDocument(common::PrintJob& job, const PensionSource& source, bool allEmployees,
                                 bool inColour, const PrintStamp& stamp) {
    if (!Begin(job, inColour, false, "Printing Pension details", "pension details")) return false;
    PrintPensionJoiners(job, source, allEmployees, stamp);
    return End(job);
}

} // namespace pensions
