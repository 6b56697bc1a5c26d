#pragma once
// What the screens that print year-end forms on HMRC's stationery share: all employees or one, the
// position corrections with an alignment test page, the printer set-up, and a print of one document per
// employee. They close back to the screen that opened them.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "printing/ui/PrintOutput_Mainfrm.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace common {
class PrintJob;
}

namespace printing::ui {

class PositionCorrections;

// What the year-end stationery screens need of the program.
struct StationeryScreenContext {
    PrintMenuContext Print;
    // The screen's help topic; unset leaves Help disabled.
    std::function<void(const QString& topic, QWidget* from)> Help;
};

// The employees the lists of the year-end screens offer (partners never), as number and name: the full
// name padded in front with blanks to 20 characters and cut to its last 20.
std::vector<std::pair<int, std::string>> StationeryEmployeeList(const store::DataSet& data);

// Word-wrapped paragraphs one under the other.
void AddParagraphs(QBoxLayout* layout, QWidget* parent, const QStringList& paragraphs);

// The keys and the Cancel, Help and Printer Setup buttons of a screen: F2 presses ok, Escape and
// Cancel close the screen, F1 and Help open its topic (the screen's object name).
void ConnectScreenButtons(QDialog* screen, const StationeryScreenContext& context, QPushButton* ok,
                          QPushButton* cancel, QPushButton* help, QPushButton* printerSetup);

// All employees, or one chosen from the list "Number of Employees".
class EmployeeChoice : public QWidget {
    Q_OBJECT
  public:
    EmployeeChoice(const StationeryScreenContext& context, const QString& all, const QString& single,
                   QWidget* parent);

    // Option 1 fills the list (or tells that there is nobody to list); option 0 clears and disables it.
    void SingleOption_Click(int index);
    // 0 for every employee, or the chosen employee's number; none after telling that nobody is chosen.
    std::optional<int> Chosen() const;

    std::array<QRadioButton*, 2> SingleOption{};
    QGroupBox* EmployeeFrame = nullptr;
    QComboBox* Combo2 = nullptr;

  private:
    const StationeryScreenContext& context_;
    std::vector<int> EmployeeComboNumbers;
};

class StationeryPrintScreen : public QDialog {
    Q_OBJECT
  public:
    // The alignment page with the corrections set; false when nothing was printed.
    bool PrintTest_Click();
    // The forms of every employee or of the one chosen; false when nothing was printed.
    bool ok_Click();

    EmployeeChoice* Employees = nullptr;
    PositionCorrections* Corrections = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* PrintTest = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    struct Texts {
        QString Name; // the screen's object name and help topic
        QString Caption;
        QString AllOption;
        QString SingleOption;
        QStringList Instructions;
    };
    StationeryPrintScreen(StationeryScreenContext context, const Texts& texts, QWidget* parent);

    virtual bool PrintAlignmentPage(common::PrintJob& job, const store::PracticeSettings& practice) = 0;
    // Returns the number of forms printed.
    virtual int PrintForms(common::PrintJob& job, const store::PracticeSettings& practice, int employee) = 0;

    StationeryScreenContext context_;

  private:
    // The corrections the boxes ask for become the practice's in memory; the settings file takes them at the
    // next save of the practice settings (the P45 screen saves at every print).
    void KeepCorrections();
};

} // namespace printing::ui
