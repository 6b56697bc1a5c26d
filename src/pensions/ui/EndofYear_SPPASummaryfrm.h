#pragma once
// The Scottish agency's end-of-year options: the NSR 03 worksheets of every member of the NHS pension
// scheme or of one, the summary of contributions received, and the wizard that writes the agency's
// return file. The screen stays open so that several outputs can be made in turn.
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printing/ui/PrintOutput_Mainfrm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QPushButton;

namespace pensions::ui {

class EndofYear_SPPASummaryfrm : public QDialog {
    Q_OBJECT
  public:
    EndofYear_SPPASummaryfrm(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    // What the screen ends with when the end-of-year work stops here: the return file cannot be made
    // for want of the practice's reference, or the file's wizard was cancelled. The opener closes and
    // the main menu comes back.
    static constexpr int EndOfYearLeft = 2;

    // The chosen option; the wizard runs modal. False when nothing was done.
    bool OK_Click();
    // The number-of-employees and colour controls follow the chosen option.
    void OptionChosen(int option);
    void NumberOptionChosen(int option);

    // Help opens the screen's help page through `show`; without it Help stays disabled.
    void SetHelp(std::function<void(const QString& topic, QWidget* from)> show);

    std::array<QRadioButton*, 3> SPPAOption{};
    QGroupBox* NumberFrame = nullptr;
    std::array<QRadioButton*, 2> PensionNumberOption{}; // all employees, a single employee
    QComboBox* PensionNumberCombo = nullptr;
    QCheckBox* SPPAColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* PrinterSetup = nullptr;
    // List position to employee number of the single-employee list.
    std::vector<int> EmployeeListNumbers;

  private:
    printing::ui::PrintMenuContext context_;
    QButtonGroup* numberGroup_ = nullptr;
    std::function<void(const QString& topic, QWidget* from)> showHelp_;
};

// The folder of the return file, kept for the rest of the run.
std::string& SPPAFileFolder();

} // namespace pensions::ui
