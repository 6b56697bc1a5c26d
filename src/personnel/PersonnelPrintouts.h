#pragma once
// The personnel file on paper: one employee's table of CPR courses, appraisals, training courses or
// previous pay scales (a page each), and the all-staff lists of the latest appraisal, training course,
// CPR course and hepatitis status. Records come in as arguments; nothing here changes the session.
#include <functional>
#include <string>

#include "common/PrintPrimitives.h"
#include "personnel/AlertPrintouts.h"
#include "personnel/PersonnelLists.h"
#include "personnel/Photograph.h"
#include "store/DataSet.h"

namespace personnel {

// Prints one employee's photograph, 25 mm square with its top-left corner at (x, y), when there is one.
using RecordPhoto = std::function<void(common::PrintJob&, const store::EmployeeRecord&, double x, double y)>;
// The photograph of employee number `employee` through `photo`; empty when `photo` is.
RecordPhoto PhotoOf(const PhotoPrinter& photo, int employee);

// "12/12/2007 (2:05 PM)" and "Wednesday 12 December 2007 (2:05 PM)".
std::string StampText(const AlertPrintStamp& stamp);
std::string LongStampText(const AlertPrintStamp& stamp);

// ---- One employee's table ----

// CPR courses, appraisals, training courses and pay history have a printout.
bool HasTablePrintout(Section section);
// The entries of the section whose marker is in use.
int EntriesInUse(const store::EmployeeRecord& record, Section section);
// The entries a list's Print puts on paper: CPR courses only while the employee's CPR training is
// monitored, as the list screen shows them.
int EntriesToPrint(const store::EmployeeRecord& record, Section section);
// The "Nothing to print." warning of a list's Print without entries.
std::string NothingToPrintText(Section section);

// Each is a print document of its own, from the printer's set-up to its end, with the first EntryCount
// entries in use in slot order. False, after the printer's message, when the set-up failed.
bool PrintCPRCourses(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                     const AlertPrintStamp& stamp, const RecordPhoto& photo = {});
bool PrintAppraisals(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                     const AlertPrintStamp& stamp, const RecordPhoto& photo = {});
bool PrintTrainingCourses(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                          const AlertPrintStamp& stamp, const RecordPhoto& photo = {});
bool PrintPayScaleHistory(common::PrintJob& job, const store::EmployeeRecord& record, int EntryCount,
                          const AlertPrintStamp& stamp, const RecordPhoto& photo = {});
bool PrintEmployeeTable(common::PrintJob& job, Section section, const store::EmployeeRecord& record,
                        int EntryCount, const AlertPrintStamp& stamp, const RecordPhoto& photo = {});

// A list screen's Print: the colour choice, the progress window, the section's printout of every entry
// to print, the window closed. Nothing to print: false after the "Nothing to print." warning.
bool PrintEmployeeTableDocument(common::PrintJob& job, Section section, const store::EmployeeRecord& record,
                                bool inColour, const AlertPrintStamp& stamp, const RecordPhoto& photo = {});

// ---- All-staff lists ----

enum class StaffList { Hepatitis, Appraisals, Training, CPR };
// "hepatitis", "appraisal", "training" or "cpr".
bool StaffListByKey(const std::string& key, StaffList& list);

// The latest entry in use with a valid date (the later slot on equal dates), 1-based; 0 when none.
int LatestDatedEntry(const store::EmployeeRecord& record, Section section);

// Each prints into the open document, from its first page: one line per employee in use (slots 1..120)
// with IncludeAllEmployees -1, only those with entries (hepatitis: monitored) with 0.
void PrintLatestAppraisals(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                           const AlertPrintStamp& stamp);
void PrintLatestCPRCourses(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                           const AlertPrintStamp& stamp);
void PrintLatestTrainingCourses(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                                const AlertPrintStamp& stamp);
void PrintHepatitisStatus(common::PrintJob& job, const store::DataSet& data, int IncludeAllEmployees,
                          const AlertPrintStamp& stamp);

// A whole document of one staff list, as the lists card prints it: the printer set up (colour when
// asked), the progress window, the list, the end. False when the set-up failed or printing was
// cancelled.
bool PrintStaffListDocument(common::PrintJob& job, const store::DataSet& data, StaffList list,
                            bool allEmployees, bool inColour, const AlertPrintStamp& stamp);

// The frame of a one-document printout: the printer set up (false when it refused), the orientation and
// the progress window; `body` prints; the document ends (false when cancelled) and portrait is set.
bool PrintListDocument(common::PrintJob& job, bool inColour, bool landscape, const std::string& caption,
                       const std::string& text, const std::function<void()>& body);

} // namespace personnel
