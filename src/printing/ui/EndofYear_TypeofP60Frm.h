#pragma once
// "Printing of Employee P60s": the choice of how the P60s are printed (blank A4 paper, HMRC's single
// sheets, or the P60 part of the three-part laser sheets), each opening its own printing screen.
#include <QDialog>
#include <QPointer>
#include <array>

#include "printing/ui/StationeryPrintScreen.h"

class QPushButton;
class QRadioButton;

namespace printing::ui {

class EndofYear_TypeofP60Frm : public QDialog {
    Q_OBJECT
  public:
    explicit EndofYear_TypeofP60Frm(StationeryScreenContext context, QWidget* parent = nullptr);

    // Opens the chosen printing screen over this one; false when no option is chosen.
    bool OK_Click();

    std::array<QRadioButton*, 3> P14Option{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    // The printing screen open over the chooser, if any.
    QPointer<QDialog> Opened;

  private:
    StationeryScreenContext context_;
};

} // namespace printing::ui
