#pragma once
// The entry dialog of one contract alert (Alerts_AddPracticeAlertfrm for a practice alert,
// Alerts_AddEmployeeAlertfrm for an employee's): the date last done, the date of the next alert and
// the reason; OK runs the checks and hands the cleaned alert to its opener.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <functional>

#include "common/ScreenLayout.h"
#include "common/ui/EntryBox.h"
#include "personnel/ContractAlerts.h"
#include "platform/qt/QtPrompter.h"

namespace personnel::ui {

class Alerts_AddAlertfrm : public QWidget {
    Q_OBJECT
  public:
    struct Setup {
        bool Employee = false;          // an employee alert (50 characters) or a practice alert (100)
        bool FromWarningScreen = false; // the missing-text message adds where to delete it
        QString Caption = "Contract Alerts";
        AlertBoxes Shown; // the alert being changed
    };
    // stored receives the checked alert; closed runs after OK or Cancel.
    Alerts_AddAlertfrm(const Setup& setup, platform::Prompter& prompter, const common::ScreenGeometry& screen,
                       std::function<void(const AlertBoxes&)> stored, std::function<void()> closed,
                       QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 2> box{};
    std::array<QPushButton*, 2> CalendarButton1{};
    QPlainTextEdit* Text1 = nullptr;
    QLabel* WarningLab = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OkPressed();
    void CancelPressed(); // asks before typed entries are lost
    void Finish();

    Setup setup_;
    platform::OwnedPrompter prompter_; // told this window
    common::ScreenGeometry screen_;
    std::function<void(const AlertBoxes&)> stored_;
    std::function<void()> closed_;
};

} // namespace personnel::ui
