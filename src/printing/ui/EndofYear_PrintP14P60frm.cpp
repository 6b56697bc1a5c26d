/*
 * Supplies the layout-dependent parts of a stationery print screen: the wording, the alignment
 * page and the run of summaries, all for the one layout fixed at construction. The base class
 * takes the texts through its constructor, and the two overrides pass the layout on to the laser
 * sheet routines. PrintForms also leaves a flag that the OK button's second handler reads and
 * clears, so the printing must come before that handler.
 */
#include "printing/ui/EndofYear_PrintP14P60frm.h"

#include <QPushButton>

#include "printing/P14Laser.h"

namespace printing::ui {

namespace {

QString Caption(LaserSheetLayout layout) {
    return layout == LaserSheetLayout::Landscape ? "End-of-Year Summaries on Laser Sheets - LANDSCAPE version"
                                                 : "End-of-Year Summaries on Laser Sheets - PORTRAIT version";
}

} // namespace

// The title is made from the layout parameter because layout_ is not set until the base
// constructor has finished.
EndofYear_PrintP14P60frm::EndofYear_PrintP14P60frm(StationeryScreenContext context, LaserSheetLayout layout,
                                                   QWidget* parent)
    : StationeryPrintScreen(
          std::move(context),
          {"EndofYear_PrintP14P60frm",
           Caption(layout),
           "P14/P60 for ALL employees",
           "P14/P60 for a SINGLE employee",
           {"The HMRC orderline will supply the practice with end-of-year P14/P60 in laser sheets.  Each "
            "employee will have 3 sheets: -   ",
            "Sheet 1, the orange National Insurance copy.", "Sheet 2, the green Tax copy.",
            "Sheet 3, the blue employee P60.",
            "Test the alignment by printing a Test Page (any colour).  Enter position correction if "
            "necessary.",
            "Load enough sheets of one colour for all the employees into the printer and click \"Print "
            "Summary\".  Then repeat for each of the other colours."}},
          parent),
      layout_(layout) {
    // After landscape summaries the printer is back to portrait and Cancel takes the focus; connected
    // after the printing itself, so it runs once that has ended.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (printedLandscape_) Cancel->setFocus();
        // Cleared after each click, so a later click that prints nothing does not move the focus
        // on the strength of an earlier run.
        printedLandscape_ = false;
    });
}

bool EndofYear_PrintP14P60frm::PrintAlignmentPage(common::PrintJob& job,
                                                  const store::PracticeSettings& practice) {
    return PrintLaserAlignmentPage(job, layout_, practice);
}

int EndofYear_PrintP14P60frm::PrintForms(common::PrintJob& job, const store::PracticeSettings& practice,
                                         int employee) {
    const int printed = PrintLaserSummaryRun(job, context_.Print.Session.Data, practice,
                                             context_.Print.Session.Tax, layout_, employee);
    // Set afresh by each call, so the latest run decides: landscape with 5 printed gives true,
    // while landscape with 0 or portrait with 5 gives false.
    printedLandscape_ = layout_ == LaserSheetLayout::Landscape && printed > 0;
    return printed;
}

} // namespace printing::ui

#include "moc_EndofYear_PrintP14P60frm.cpp"
