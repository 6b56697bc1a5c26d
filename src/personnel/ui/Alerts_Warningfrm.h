#pragma once
// The warning screens of a practice-manager login (Alerts_WarningPracticefrm, Alerts_WarningEmployeefrm):
// this month's active alerts in a grid, a menu on each row to remove the date, change or delete the
// alert, each change written at once, and Continue.
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "common/ScreenLayout.h"
#include "personnel/ContractAlerts.h"
#include "personnel/ui/Alerts_Printfrm.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace personnel::ui {

struct AlertWarningLink {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    common::ScreenGeometry Screen{};
    std::function<common::Date()> Today;
    // Continue pressed (after the show-at-login tick is saved).
    std::function<void()> Continued;
    // The Print button's printer.
    AlertPrinting Printing{};
};

class Alerts_Warningfrm : public QWidget {
    Q_OBJECT
  public:
    Alerts_Warningfrm(const AlertWarningLink& link, bool employee, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton *OK = nullptr, *PrintBtn = nullptr, *Help = nullptr;
    // The active alerts as listed: practice alert numbers, or (employee, kind) pairs.
    std::vector<int> PracticeAlerts;
    std::vector<ActiveEmployeeAlert> EmployeeAlerts;
    QPointer<QWidget> OpenDialog; // the alert or hepatitis screen opened over this one

    // Collects the active alerts again and refills the grid.
    void Refill();
    int Count() const;
    // The commands of a row's menu, row 1..Count().
    void RemoveDate(int row);
    void Change(int row);
    void Delete(int row);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The window's close box (Alt+F4) acts as Continue: the menu must not stay disabled.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ContinuePressed();
    void SaveTick();
    void RowMenu(int row, const QPoint& globalPos);

    bool continuing_ = false;

    AlertWarningLink link_;
    bool employee_;
};

} // namespace personnel::ui
