#pragma once
// The alert printout options (Alerts_Printfrm): all practice or employee alerts, or those active on or
// before a date, printed on the program's printer; "Printer Setup" chooses that printer. The screen
// stays open for the next list.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>

#include "common/ScreenLayout.h"
#include "common/ui/EntryBox.h"
#include "personnel/AlertPrintouts.h"
#include "platform/PrintCanvas.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace personnel::ui {

// Where the alert lists print.
struct AlertPrinting {
    // The program's printer (a recording canvas in tests), or the PDF file named when toPdf; null prints
    // nothing.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> Canvas;
    // Chooses the program's printer; the system default stays as it is.
    std::function<void(QWidget* parent)> PrinterSetup;
    std::function<AlertPrintStamp()> Stamp;
    // The "Printing Alert summary" window while a list prints.
    platform::ProgressWindowMaker Progress;
};

// Prints one list, into a PDF file when toPdf; AlertPrintMode 1 all alerts, 2 those dated on or before
// `date`. False when nothing was printed.
bool PrintAlertList(store::Session& session, platform::Prompter& prompter, const AlertPrinting& printing,
                    QWidget* over, bool toPdf, bool employee, int AlertPrintMode, const std::string& date);

class Alerts_Printfrm : public QWidget {
    Q_OBJECT
  public:
    // closed runs when the screen closes (the contract alerts screen takes input again).
    Alerts_Printfrm(store::Session& session, platform::Prompter& prompter,
                    const common::ScreenGeometry& screen, AlertPrinting printing,
                    std::function<void()> closed, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> PrintOption{};
    std::array<QRadioButton*, 4> TypeOption{};
    std::array<QLabel*, 2> Label1{};
    QLabel* DateLabel = nullptr;
    common::ui::EntryBox* box = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QPushButton *Setup = nullptr, *OK = nullptr, *Cancel = nullptr, *Help = nullptr;
    QCheckBox* ToPdfCheck = nullptr;

  private:
    void ChoosePrint(bool employee);
    void ChooseType(int type);
    void OkPressed();

    store::Session& session_;
    platform::OwnedPrompter prompter_; // told this window
    common::ScreenGeometry screen_;
    AlertPrinting printing_;
    std::function<void()> closed_;
};

} // namespace personnel::ui
