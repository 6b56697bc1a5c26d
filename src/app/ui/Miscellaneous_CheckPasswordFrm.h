#pragma once
// Asks for the password again before all payroll data, or the scheduler's data, is removed.
// Opened by the payrun-correction screen, which waits disabled behind it.
#include <QPointer>
#include <QWidget>

#include "app/ui/Shell.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::ui {

class Miscellaneous_CheckPasswordFrm : public QWidget {
    Q_OBJECT
  public:
    Miscellaneous_CheckPasswordFrm(Shell& shell, QWidget* parent);

    // What the opener does: disables itself, sets the removal mode (1 all payroll data, 2 the
    // scheduler's) and the label text, clears the attempts and the box, and shows the screen.
    void Open(QWidget* opener, int dataRemovalMode, const QString& text);

    QLineEdit* passbox = nullptr;
    QLabel* TextLabel = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    void PasswordEntered();
    void CancelPressed();
    void RemoveData();

    Shell& shell_;
    QPointer<QWidget> opener_;
};

} // namespace app::ui
