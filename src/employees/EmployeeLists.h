#pragma once
// The two printed lists of the employees' standing details: the staff list (landscape, one row per
// post, all staff or the posts of one budget) and the registrar and doctor-assistant list (portrait).
// Both print into a document the caller has opened; the document routine below does the caller's part.
#include <string>

#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace employees {

// When the list was printed: "dd/mm/yyyy" and "h:mm AM".
struct PrintStamp {
    std::string Date;
    std::string Time;
};
PrintStamp PrintStampOf(int day, int month, int year, int hour, int minute);

enum class EmployeeListKind { AllStaff = 1, Budget = 2 };

// Rows at most on a page before the next employee starts a new one.
inline constexpr int StaffListPageRows = 51;
inline constexpr int RegistrarListPageRows = 60;

// Prints the staff list from page 1 (new pages as the rows need them); returns the number of pages.
int PrintEmployeeDetailsList(common::PrintJob& job, const store::DataSet& data,
                             const store::PracticeSettings& practice, int listKind, int budgetIndex,
                             const PrintStamp& stamp);
// Prints the registrar and doctor-assistant list; returns the number of pages.
int PrintRegistrarDetailsList(common::PrintJob& job, const store::DataSet& data, const PrintStamp& stamp);

enum class EmployeeListDocument { StaffList, BudgetList, RegistrarList };

// A whole document: the progress window with the caller's caption and text, the printer set up (colour
// when asked), the list in its orientation, the end of the document and the window closed. False when
// the printer refused the set-up or printing was cancelled.
bool PrintEmployeeListDocument(common::PrintJob& job, const store::DataSet& data,
                               const store::PracticeSettings& practice, EmployeeListDocument which,
                               int budgetIndex, bool inColour, const PrintStamp& stamp,
                               const std::string& caption = "Printing Employee list",
                               const std::string& pageText = "an employee list");

} // namespace employees
