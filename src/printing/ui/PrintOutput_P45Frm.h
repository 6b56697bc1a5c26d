#pragma once
// "Produce a P45": the current employee's P45 sheets on HMRC's laser stationery, and the alignment page,
// with the up/down and right/left corrections stored as the practice's before every print.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "printing/P45Laser.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCloseEvent;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace printing::ui {

class PrintOutput_P45Frm : public QWidget {
    Q_OBJECT
  public:
    // `closed` gives the screen that opened this one back (Cancel or the close box).
    PrintOutput_P45Frm(PrintMenuContext context, std::function<void()> closed, QWidget* parent = nullptr);

    // The corrections the options and boxes hold, in mm: up and left negative; no option or an empty box 0.
    float VerticalCorrection() const;
    float HorizontalCorrection() const;
    // Align, Print1 and Print2: the corrections stored, the sheet asked for, then the page printed.
    bool PrintPage(P45Page page);

    std::array<QRadioButton*, 2> updownoption{};    // "up", "down"
    std::array<QRadioButton*, 2> rightleftoption{}; // "left", "right"
    common::ui::EntryBox* UpDownBox = nullptr;
    common::ui::EntryBox* rightleftbox = nullptr;
    QPushButton* Align = nullptr;
    QPushButton* Print1 = nullptr;
    QPushButton* Print2 = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QPushButton* Cancel = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // the sheets written to a PDF file instead of printed

    // The date printed on part 1, dd/mm/yyyy; unset takes today's.
    std::function<std::string()> Today;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowCorrection(float value, std::array<QRadioButton*, 2>& options, common::ui::EntryBox* box);

    PrintMenuContext context_;
    std::function<void()> closed_;
};

} // namespace printing::ui
