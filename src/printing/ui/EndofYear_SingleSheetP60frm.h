#pragma once
// "Employee P60s": each employee's P60 on HMRC's single-sheet P60 stationery, with an alignment test page
// and position corrections.
#include "printing/ui/StationeryPrintScreen.h"

namespace printing::ui {

class EndofYear_SingleSheetP60frm : public StationeryPrintScreen {
    Q_OBJECT
  public:
    explicit EndofYear_SingleSheetP60frm(StationeryScreenContext context, QWidget* parent = nullptr);

  protected:
    bool PrintAlignmentPage(common::PrintJob& job, const store::PracticeSettings& practice) override;
    int PrintForms(common::PrintJob& job, const store::PracticeSettings& practice, int employee) override;
};

} // namespace printing::ui
