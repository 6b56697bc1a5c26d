#pragma once
// "Inland Revenue End-of-Year Returns": the printed end-of-year output, chosen from three panels; the
// copy of the P35 is made through the four pages of the paper P35 wizard.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "common/PrintPrimitives.h"
#include "common/ScreenLayout.h"
#include "endofyear/PaperReturns.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QCloseEvent;
class QPushButton;
class QRadioButton;

namespace endofyear::ui {

struct PaperReturnsContext {
    // The session, the prompter, the printer dialog and the progress window of every printout.
    printing::ui::PrintMenuContext Printing;
    const common::ScreenGeometry& Screen;
    std::function<void(const QString& topic, QWidget* from)> Help; // unset where no help page exists
    // The stationery screens, each handed the chooser, which it enables again when it closes. Unset:
    // the P60s on blank paper print at once for every employee on the plain-paper form; the laser and
    // single-sheet options cannot be chosen.
    std::function<void(QWidget* chooser)> OpenP60sOnBlankPaper;
    std::function<void(QWidget* chooser, int laserSheetLayout)> OpenLaserSheets; // 1 portrait, 2 landscape
    std::function<void(QWidget* chooser)> OpenSingleSheetP60s;
    // The P14s on blank paper; unset prints the plain-paper P14.
    std::function<bool(common::PrintJob& job)> PrintP14s;
    // The moment printed on the forms; unset takes the clock's.
    std::function<printing::PrintMoment()> Now;
};

// A printout through the printer dialog, or into the PDF file named when toPdf: tried on a recording
// first, so that nothing to print asks nothing; the documents it makes go to one printer job. False when
// nothing was printed, a printer that never started the job included.
bool PrintEndOfYearDocuments(const PaperReturnsContext& context, QWidget* over, bool toPdf,
                             const std::function<bool(common::PrintJob&)>& print);

class EndofYear_TypeofPrintedOutputFrm : public QWidget {
    Q_OBJECT
  public:
    // `giveBack` enables the facilities screen and puts it in front when this screen closes.
    EndofYear_TypeofPrintedOutputFrm(std::shared_ptr<PaperReturnsContext> context,
                                     std::function<void()> giveBack, QWidget* parent = nullptr);

    PaperOutput Chosen() const;
    void RunOK();

    QRadioButton* P60Option = nullptr;
    QRadioButton* P35Option = nullptr;
    std::array<QRadioButton*, 4> P14Option{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // the P60s, P14s and P35 written to a PDF file

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void StartP35Wizard();

    std::shared_ptr<PaperReturnsContext> context_;
    std::function<void()> giveBack_;
};

} // namespace endofyear::ui
