#pragma once
// "End-of-Year Summaries on Laser Sheets": each employee's P14/P60 on HMRC's three-part laser stationery
// in the portrait or the landscape design, with an alignment test page and position corrections.
#include "printing/ui/StationeryPrintScreen.h"

namespace printing {
enum class LaserSheetLayout; // printing/P14Laser.h
}

namespace printing::ui {

class EndofYear_PrintP14P60frm : public StationeryPrintScreen {
    Q_OBJECT
  public:
    EndofYear_PrintP14P60frm(StationeryScreenContext context, LaserSheetLayout layout,
                             QWidget* parent = nullptr);

    LaserSheetLayout Layout() const { return layout_; }

  protected:
    bool PrintAlignmentPage(common::PrintJob& job, const store::PracticeSettings& practice) override;
    int PrintForms(common::PrintJob& job, const store::PracticeSettings& practice, int employee) override;

  private:
    LaserSheetLayout layout_;
    bool printedLandscape_ = false; // by the last Print Summary
};

} // namespace printing::ui
