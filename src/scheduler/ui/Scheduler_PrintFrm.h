#pragma once
// The scheduler's print dialog: one of four printouts for this or next year, one break type or all, with
// the summary date, the employee or the month each needs. It stays open after printing.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/PrintCanvas.h"
#include "scheduler/SchedulerPrintouts.h"
#include "scheduler/ui/SchedulerScreenLink.h"

namespace scheduler::ui {

// The printer the printouts go to, given by the program.
struct SchedulerPrinting {
    // The canvas of the chosen printer or PDF file; null when the operator cancelled.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas;
    std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)> MakeProgress;
    // Chooses the printer for this program only; the desktop's default printer stays as it is.
    std::function<void(QWidget* parent)> PrinterSetup;
};

class Scheduler_PrintFrm : public QWidget {
    Q_OBJECT
  public:
    Scheduler_PrintFrm(const SchedulerScreenLink& link, const SchedulerPrinting& printing,
                       const std::string& today, std::function<void()> closed, QWidget* parent = nullptr);

    std::array<QRadioButton*, 4> PrintOption{};
    std::array<QRadioButton*, 2> FullYearOption{};
    std::array<QRadioButton*, 2> SingleOption{};
    std::array<QRadioButton*, 2> YearOption{};
    QCheckBox* ALLCheck = nullptr;
    std::array<QRadioButton*, 4> BreakOption{};
    std::array<QRadioButton*, 2> PrinterColorOption{};
    common::ui::EntryBox* DateBox = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QComboBox* EmployeeCombo = nullptr;
    QComboBox* MonthCombo = nullptr;
    QLabel* DateLabel = nullptr;
    QLabel* EmployeeLabel = nullptr;
    QLabel* MonthLabel = nullptr;
    // Join "Print of Normal View" to its one month / full year choice, and "Employee summary" to its
    // single / all choice: blue while that printout is chosen.
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QCheckBox* ToPdf = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* PrinterSetup = nullptr;

    PrintDialogEntries Entries() const;
    // The printed-on time of the printouts; tests fix it.
    std::function<PrintedOn()> Now;

  private:
    void PrintoutChosen(int option);
    void SingleChosen(bool single);
    void FullYearChosen(bool fullYear);
    void AllTicked(bool all);
    // A list or the date box opened (enabled, white) or cleared (disabled, the form's colour).
    void OpenControl(QWidget* control, bool open);
    void OkPressed();
    void Finish();

    SchedulerScreenLink link_;
    SchedulerPrinting printing_;
    std::string today_;
    std::vector<int> employeeNumbers_;
    std::function<void()> closed_;
};

} // namespace scheduler::ui
