#pragma once
#include <vector>
// What the print menu's monthly cards do at OK, in the form the payroll tool also calls: the checks with
// their messages, then the document from the printer's set-up to its end.
#include "printing/P11Sheet.h"
#include "printing/PayrollYear.h"
#include "printing/SummarySheets.h"
#include "printing/YearEndFigures.h"

namespace printing {

enum class SummaryType { Summary, P32 };

// Card 2: month 0 is none chosen. False when nothing was printed.
bool RunSummaryCard(common::PrintJob& job, const PayrollYear& year, int month, SummaryType type,
                    SummarySize size, const PrintMoment& moment);

enum class P11Choice { AllEmployees = 0, CurrentEmployees = 1, SingleEmployee = 2 };
// Card 3; employee 0 is none chosen. Returns the number of sheets printed.
int RunP11Card(common::PrintJob& job, const PayrollYear& year, P11Choice choice, int employee,
               const PhotoPrinter& photo = {});

// The P11s of the employees given, in one landscape document under the "Printing P11s" progress window;
// the card and the end-of-year screen print through it. With numberPages the window counts the sheets
// ("Now printing Page 2"). Returns the number of sheets printed.
int PrintP11Sheets(common::PrintJob& job, const PayrollYear& year, const std::vector<int>& employees,
                   const PhotoPrinter& photo = {}, bool numberPages = false);

// Card 13; employee 0 is none chosen.
bool RunStudentLoanCard(common::PrintJob& job, const PayrollYear& year, int employee,
                        const PrintMoment& moment);

// Card 14: the month's schedule (month 0 none chosen) or the employee's (employee 0 none chosen).
enum class AttachmentSchedule { Month, Employee };
// In black and white the title box takes the form colour of the screen printing it.
bool RunAttachmentCard(common::PrintJob& job, const PayrollYear& year, AttachmentSchedule schedule, int month,
                       int employee, const PrintMoment& moment,
                       platform::PrintColour formColour = platform::PrintColour{192, 192, 192});

// The views' Print buttons, each a whole document: the month's summary sheets in the large size, the
// year's P32 alone, one employee's P11.
bool PrintSummaryFromView(common::PrintJob& job, const PayrollYear& year, int month,
                          const PrintMoment& moment);
bool PrintP32FromView(common::PrintJob& job, const PayrollYear& year);
bool PrintP11FromView(common::PrintJob& job, const PayrollYear& year, int employee,
                      const PhotoPrinter& photo = {});

} // namespace printing
