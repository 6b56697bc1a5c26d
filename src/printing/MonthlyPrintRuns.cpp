/*
 * Runs the monthly printouts from a user's choice to a finished document. The card functions check
 * the choice and tell the user why nothing will be printed, then set up the printer, choose the
 * orientation, draw the sheets and end the document; the schedules and the student loan summary
 * leave the document to their own print functions. The view functions print what is already on
 * screen and so skip most checks. Settings such as shading, colour and orientation live in the
 * shared print job, which is why runs set them at the start and landscape runs go back to portrait
 * at the end.
 */
#include "printing/MonthlyPrintRuns.h"

#include "printing/AttachmentSchedules.h"
#include "printing/P11Sheet.h"
#include "printing/P32Printout.h"
#include "printing/StudentLoanSummary.h"

namespace printing {

using platform::Icon;

// Month 1 to 12 is required for both types, the P32 included. The P32 is a portrait document of
// its own; the summary is drawn in two halves, on two sheets in the large size and on one in the
// small.
bool RunSummaryCard(common::PrintJob& job, const PayrollYear& year, int month, SummaryType type,
                    SummarySize size, const PrintMoment& moment) {
    job.PrintShading = year.Practice.PrintShading;
    if (month < 1 || month > 12) {
        job.Prompter().Tell("Selection Error", "You have not selected a month.", Icon::Warning);
        return false;
    }
    if (type == SummaryType::P32) {
        job.ShowPrintProgress("Printing Employer's Payment Record", "a P32.");
        job.SetupPrinter();
        if (job.PrinterSetupFailed == -1) return false;
        job.SetPortrait();
        PrintP32(job, year, P32Mode::PrintCard, month);
        job.Canvas().EndDocument();
        job.CloseProgressWindow();
        return true;
    }
    job.ShowPrintProgress("Printing Monthly Summary", "a monthly summary");
    // Only the small size has a limit, because both halves must share one sheet. The progress
    // window is already open here and is closed before the message, since this path never reaches
    // the close at the end.
    if (size == SummarySize::Small && year.ListedCount() > SmallSummaryLimit) {
        job.CloseProgressWindow();
        job.Prompter().Tell(
            "Too many employees.",
            "There are too many employees to print the monthly summary of calculations on one sheet.  "
            "You will have to use the normal printout of the monthly summary for this number of "
            "employees.",
            Icon::Information);
        return false;
    }
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    // Both halves get the same bundle of month, size and print moment, so they cannot disagree
    // about what is being printed.
    const SummaryPrint print{month, size, moment};
    PrintSummarySheetPage1(job, year, print);
    // Pending events have to be handled before the test, or a click on Cancel made while the first
    // half was drawn would not yet show in PrintCancelled, where -1 means cancelled.
    job.ProcessPendingEvents();
    if (job.PrintCancelled == -1) return false;
    // In the small size no new page is started, so the second half lands on the same sheet as the
    // first.
    if (size == SummarySize::Large) {
        job.Canvas().NewPage();
        job.ProcessPendingEvents();
    }
    PrintSummarySheetPage2(job, year, print);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    // The orientation stays with the job, so it is put back for the next printout, which may
    // expect portrait.
    job.SetPortrait();
    return true;
}

// Turns the choice into a list of employee numbers and hands it to PrintP11Sheets. The employee
// argument matters only for a single P11 and is ignored for the other two choices.
int RunP11Card(common::PrintJob& job, const PayrollYear& year, P11Choice choice, int employee,
               const PhotoPrinter& photo) {
    job.PrintShading = year.Practice.PrintShading;
    if (choice == P11Choice::SingleEmployee && (employee < 1 || employee > MaxEmployees)) {
        job.Prompter().Tell("ERROR", "You have failed to choose an employee for a single P11.",
                            Icon::Warning);
        return 0;
    }
    std::vector<int> employees;
    for (int e = 1; e <= MaxEmployees; ++e) {
        // For a single employee everyone else is skipped and the Listed test is not applied; for
        // the other choices unlisted employees are skipped.
        if (choice == P11Choice::SingleEmployee ? e != employee : !year.Listed(e)) continue;
        // Any leaving date at all takes an employee out of the current ones; the date itself is
        // not compared with today or the tax year.
        if (choice == P11Choice::CurrentEmployees && !year.Employee(e).LeavingDate.Trimmed().empty())
            continue;
        employees.push_back(e);
    }
    // Sheets are counted in the progress window only when a run may cover several employees.
    return PrintP11Sheets(job, year, employees, photo, choice != P11Choice::SingleEmployee);
}

// Prints in the order of the list given and leaves the numbers unchecked. The result counts
// employees, not sheets of paper: one whose NIC letters run on to a continuation sheet still adds
// 1. When cancelled it returns the number done so far.
int PrintP11Sheets(common::PrintJob& job, const PayrollYear& year, const std::vector<int>& employees,
                   const PhotoPrinter& photo, bool numberPages) {
    // Set again here because this function is also called directly, without passing through
    // RunP11Card.
    job.PrintShading = year.Practice.PrintShading;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return 0;
    job.ShowPrintProgress("Printing P11s", "P11s");
    job.SetLandscape();
    int sheets = 0;
    for (const int e : employees) {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return sheets;
        if (numberPages) {
            job.ShowPageText("Page " + std::to_string(sheets + 1));
            // The page text has just changed, so events are handled once more to let the window
            // show it and to catch a Cancel before the sheet is drawn.
            job.ProcessPendingEvents();
            if (job.PrintCancelled == -1) return sheets;
        }
        // The flag is true only while no sheet has been printed. With three employees the first
        // uses the page the document opens with, and the second and third each start a new one.
        PrintP11(job, year, e, sheets == 0, photo);
        ++sheets;
    }
    job.Canvas().EndDocument();
    job.SetPortrait();
    job.CloseProgressWindow();
    return sheets;
}

bool RunStudentLoanCard(common::PrintJob& job, const PayrollYear& year, int employee,
                        const PrintMoment& moment) {
    job.PrintShading = year.Practice.PrintShading;
    if (employee < 1 || employee > MaxEmployees) {
        job.Prompter().Tell("Selection Error", "You have not selected an employee.", Icon::Warning);
        return false;
    }
    // The summary is worked out before any window opens, so an employee without repayments gets
    // just the message. The same figures are then printed, without a second calculation.
    const auto summary = ComputeStudentLoanSummary(year, employee);
    if (!summary.AnyRepayment) {
        job.Prompter().Tell(
            "No loan repayments",
            "This employee has had no Student Loan Deductions in the year and therefore a student "
            "loan summary will not be printed.",
            Icon::Warning);
        return false;
    }
    job.ShowPrintProgress("Printing summaries", "student loan summary.");
    const bool printed = PrintStudentLoanSummary(job, summary, moment);
    job.CloseProgressWindow();
    return printed;
}

// Only the argument that belongs to the schedule is checked: month for the monthly one, employee
// for the other. The form colour is simply passed on.
bool RunAttachmentCard(common::PrintJob& job, const PayrollYear& year, AttachmentSchedule schedule, int month,
                       int employee, const PrintMoment& moment, platform::PrintColour formColour) {
    job.PrintShading = year.Practice.PrintShading;
    bool printed = false;
    if (schedule == AttachmentSchedule::Month) {
        if (month < 1 || month > 12) {
            job.Prompter().Tell("Error", "You have failed to choose a tax period.", Icon::Error);
            return false;
        }
        // The lines are built here just to learn whether there are any; the print function is
        // given the year and month, not this list.
        if (MonthlyAttachmentLines(year, month).empty()) {
            job.Prompter().Tell("No employees.",
                                "There were no employees who had attachments to their earnings in " +
                                    MonthName(month) + ".",
                                Icon::Warning);
            return false;
        }
        job.ShowPrintProgress("Printing Attachments.", "attachments");
        printed = PrintMonthlyAttachments(job, year, month, moment, formColour);
    } else {
        if (employee < 1 || employee > MaxEmployees) {
            job.Prompter().Tell("Error", "You have failed to choose an employee.", Icon::Error);
            return false;
        }
        // The same test for one employee: no pages means no order type was applied in any month of
        // the year.
        if (EmployeeAttachmentPages(year, employee).empty()) {
            job.Prompter().Tell("No attachments.",
                                "This employee did not have any attachments deducted in the year.",
                                Icon::Warning);
            return false;
        }
        job.ShowPrintProgress("Printing Attachments.", "attachments");
        printed = PrintEmployeeAttachments(job, year, employee, moment, formColour);
    }
    // Both schedules meet here, so the window is closed whether the printer accepted the job or
    // refused it.
    job.CloseProgressWindow();
    return printed;
}

// Goes through the card, so the month check applies here too, while the limit on employees does
// not, as the size is large.
bool PrintSummaryFromView(common::PrintJob& job, const PayrollYear& year, int month,
                          const PrintMoment& moment) {
    return RunSummaryCard(job, year, month, SummaryType::Summary, SummarySize::Large, moment);
}

bool PrintP32FromView(common::PrintJob& job, const PayrollYear& year) {
    job.PrintShading = year.Practice.PrintShading;
    // Only the value 1 turns colour on. It is set before the printer is set up, as the other runs
    // that choose colour do.
    job.PrintInColour = year.Practice.ColourPrinting == 1 ? 1 : 0;
    job.ShowPrintProgress("Printing Employer's Payment Record", "a P32.");
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    // The view mode is given month 0, as no single month has been chosen.
    PrintP32(job, year, P32Mode::View, 0);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

// The employee number is passed on without a check or message, so the caller must supply a valid
// one. The sheet is the first of its own document, hence the true passed to PrintP11.
bool PrintP11FromView(common::PrintJob& job, const PayrollYear& year, int employee,
                      const PhotoPrinter& photo) {
    job.PrintShading = year.Practice.PrintShading;
    job.PrintInColour = year.Practice.ColourPrinting == 1 ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.ShowPrintProgress("Printing a P11", "a P11");
    job.SetLandscape();
    PrintP11(job, year, employee, true, photo);
    job.Canvas().EndDocument();
    job.SetPortrait();
    job.CloseProgressWindow();
    return true;
}

} // namespace printing
