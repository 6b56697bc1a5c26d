#pragma once
// "Printing P60s": the substitute P60 on blank A4 paper for every employee or one, with or without the
// grey shading; the choice holds for the print only.
#include <QDialog>
#include <array>

#include "printing/ui/StationeryPrintScreen.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace printing::ui {

class End0fYear_P60onBlankPaperFrm : public QDialog {
    Q_OBJECT
  public:
    explicit End0fYear_P60onBlankPaperFrm(StationeryScreenContext context, QWidget* parent = nullptr);

    // The P60s; false when nothing was printed.
    bool OK_Click();

    EmployeeChoice* Employees = nullptr;
    std::array<QRadioButton*, 2> ShadingOption{};
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    StationeryScreenContext context_;
};

} // namespace printing::ui
