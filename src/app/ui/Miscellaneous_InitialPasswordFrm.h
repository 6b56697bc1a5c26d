#pragma once
// The login screen: the payroll password gives operator access, the practice manager's (or the
// master) password practice-manager access; three wrong passwords or Escape end the program.
#include <QWidget>

#include "app/ui/Shell.h"
#include "platform/qt/QtPrompter.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::ui {

class Miscellaneous_InitialPasswordFrm : public QWidget {
    Q_OBJECT
  public:
    Miscellaneous_InitialPasswordFrm(Shell& shell, QWidget* parent);

    QLineEdit* passbox = nullptr;
    QLabel* Passlabel = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // Whether the login is over: a password taken, or the program ending.
    bool Finished() const { return finished_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void PasswordEntered();
    void PracticeManagerLogin();
    void Finish();
    void EmptyBox();

    Shell& shell_;
    // Told this screen: its messages stand over it.
    platform::OwnedPrompter prompter_;
    bool finished_ = false;
};

} // namespace app::ui
