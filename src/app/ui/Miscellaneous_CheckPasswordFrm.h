#pragma once
// Asks for the password again before all payroll data, or the scheduler's data, is removed.
// Opened by the payrun-correction screen, which waits disabled behind it.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/ui/Shell.h"
#include "platform/qt/QtPrompter.h"

class QCloseEvent;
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
    // Asks for the practice manager's (or the master) password before `confirmed` runs; the opener
    // waits disabled and is enabled again when the window closes, before `confirmed`.
    void OpenForPracticeManager(QWidget* opener, const QString& caption, const QString& text,
                                std::function<void()> confirmed);
    // The same, taking the payroll password too.
    void OpenForAnyPassword(QWidget* opener, const QString& caption, const QString& text,
                            std::function<void()> confirmed);

    QLineEdit* passbox = nullptr;
    QLabel* TextLabel = nullptr;
    QLabel* PromptLabel = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    // Closed by its window too (Alt+F4), as Cancel closes it: the opener is enabled again.
    void closeEvent(QCloseEvent* event) override;

  private:
    void OpenToConfirm(QWidget* opener, const QString& caption, const QString& text,
                       std::function<void()> confirmed, bool practiceManagerNeeded);
    void PasswordEntered();
    void CancelPressed();
    void RemoveData();

    Shell& shell_;
    // Told this screen: its messages stand over it.
    platform::OwnedPrompter prompter_;
    QPointer<QWidget> opener_;
    std::function<void()> confirmed_;
    bool practiceManagerNeeded_ = false;
};

} // namespace app::ui
