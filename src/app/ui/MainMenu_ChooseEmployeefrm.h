#pragma once
// The list of every employee on file, leavers included; picking one opens the employee details
// screen in change mode.
#include <QWidget>

#include "app/ui/Shell.h"
#include "platform/qt/QtPrompter.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace app::ui {

class MainMenu_ChooseEmployeefrm : public QWidget {
    Q_OBJECT
  public:
    MainMenu_ChooseEmployeefrm(Shell& shell, QWidget* parent);

    QComboBox* EmployeeCombo = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillList();
    void Choose(int position);
    void OkPressed();
    void CancelPressed();

    Shell& shell_;
    // Told this screen: its messages stand over it.
    platform::OwnedPrompter prompter_;
    bool browsing_ = false; // the closed list is being moved through, not chosen from
};

} // namespace app::ui
