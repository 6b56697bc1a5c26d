#pragma once
// The Scottish agency's end-of-year options: the NSR 03 worksheets, the summary of contributions
// received, and the wizard that writes the agency's return file.
#include <QDialog>
#include <array>
#include <string>

#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QRadioButton;
class QPushButton;

namespace pensions::ui {

class EndofYear_SPPASummaryfrm : public QDialog {
    Q_OBJECT
  public:
    EndofYear_SPPASummaryfrm(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    // The chosen option; the wizard runs modal. False when nothing was done.
    bool OK_Click();

    std::array<QRadioButton*, 3> SPPAOption{};
    QCheckBox* SPPAColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  private:
    printing::ui::PrintMenuContext context_;
};

// The folder of the return file, kept for the rest of the run.
std::string& SPPAFileFolder();

} // namespace pensions::ui
