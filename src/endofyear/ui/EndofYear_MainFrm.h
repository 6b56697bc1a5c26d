#pragma once
// "End-of-Year Facilities": the year-end steps in their order, each carried out by OK.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/ScreenLayout.h"
#include "endofyear/YearCopy.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace endofyear::ui {

struct EndOfYearScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    std::function<void()> BackToMenu;               // enables the main menu
    std::function<void(const QString& topic, QWidget* from)> Help; // unset where no help page exists
    std::function<void(QWidget* parent)> PrinterSetup;
    // The steps' screens and printouts; an unset one leaves its option disabled.
    std::function<void(QWidget* screen)> OpenEFiling;
    std::function<void(QWidget* screen)> OpenPaperReturns;
    // The printouts of the third and fourth steps, to a PDF file when toPdf (the screen's tick).
    std::function<void(QWidget* screen, const std::vector<int>& employees, bool toPdf)> PrintP11s;
    std::function<void(QWidget* screen, const std::vector<int>& employees, bool toPdf)>
        PrintPensionStatements;
    // True when the summary ended the end-of-year work (the screen then closes as Cancel does).
    std::function<bool(QWidget* screen)> OpenScottishSummary;
    // The transfer: the practice manager's password asked again, the program's own files, today.
    std::function<bool(QWidget* over)> ConfirmAccess;
    ProgramFiles Program;
    std::function<std::string()> Today;
};

class EndofYear_MainFrm : public QWidget {
    Q_OBJECT
  public:
    EndofYear_MainFrm(EndOfYearScreenContext context, QWidget* parent);

    // The first option that can be carried out chosen, the focus on it.
    void Opening();

    QRadioButton* EndOption[5] = {};
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* PrinterSetup = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // the P11s and pension statements written to a PDF file

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunOK();
    void RunCancel();
    void Transfer();
    void PensionStatements();

    EndOfYearScreenContext context_;
};

} // namespace endofyear::ui
