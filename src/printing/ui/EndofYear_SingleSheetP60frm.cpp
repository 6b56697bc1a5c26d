/*
 * Turns the shared stationery screen into the one for single-sheet P60s by giving it its texts and
 * overriding its two printing steps. Each override hands the job it receives to a P60 routine and
 * returns that routine's result unchanged.
 */
#include "printing/ui/EndofYear_SingleSheetP60frm.h"

#include "printing/P60.h"

namespace printing::ui {

EndofYear_SingleSheetP60frm::EndofYear_SingleSheetP60frm(StationeryScreenContext context, QWidget* parent)
    : StationeryPrintScreen(
          std::move(context),
          {"EndofYear_SingleSheetP60frm",
           "Employee P60s",
           "P60 for ALL employees",
           "P60 for a SINGLE employee",
           {"The HMRC orderline can supply single-sheet P60s (which are a different design from the "
            "three-part P14/P60s).  They can be used if the P14/P35 submission has been sent electronically.",
            "Test the alignment by printing single sheets.  Enter position correction if necessary.",
            "Load enough P60 sheets for all the employees into the printer and click \"Print Summary\"."}},
          parent) {}

bool EndofYear_SingleSheetP60frm::PrintAlignmentPage(common::PrintJob& job,
                                                     const store::PracticeSettings& practice) {
    // The test page takes a default-constructed employee record and blank totals, so no employee's
    // data is read for it.
    return PrintP60OnStationery(job, static_cast<int>(StationeryMode::AlignmentTest), practice,
                                store::EmployeeRecord{}, store::BlankTotals());
}

int EndofYear_SingleSheetP60frm::PrintForms(common::PrintJob& job, const store::PracticeSettings& practice,
                                            int employee) {
    // The employee argument goes through untouched, and the data set is the session's as it stands
    // at the moment of printing.
    return PrintP60Run(job, context_.Print.Session.Data, practice, true, 0, employee);
}

} // namespace printing::ui

#include "moc_EndofYear_SingleSheetP60frm.cpp"
