#pragma once
// What the practice and employee alert lists share: the grid of alerts (number, previous date, text,
// next date), choosing a row by click, double-click or the right-click menu, Add refused at the
// maximum, Edit and Delete on the chosen row, and the entry dialog placed below the list.
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <string>

#include "common/ScreenLayout.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"

class QBoxLayout;
class QGroupBox;

namespace personnel::ui {

class Alerts_ListScreen : public QWidget {
    Q_OBJECT
  public:
    struct Shape {
        const char* TextHeading;
        int Rows;    // grid rows: every alert the list can hold
        int Maximum; // alerts the list can hold
        const char* TooMany;
        int EntryOffset; // twips below the list's top where the entry dialog opens
    };
    Alerts_ListScreen(const Shape& shape, platform::Prompter& prompter, const common::ScreenGeometry& screen,
                      QWidget* parent);

    QTableWidget* Grid = nullptr;
    QPushButton *Add = nullptr, *Edit = nullptr, *Delete = nullptr, *OK = nullptr, *Cancel = nullptr;
    QPointer<QWidget> Dialog; // the alert entry dialog open over the list

    // Refills the grid from the working copy and clears the choice.
    void Refill();
    int Chosen() const { return chosen_; }

  protected:
    // The subclass builds its buttons OK and Cancel into `buttons`, then calls this.
    void LayOut(QGroupBox* frame, QBoxLayout* buttons);
    virtual int Count() const = 0;
    // Previous date, text, next date of alert i (1..Count()).
    virtual std::array<std::string, 3> Cells(int i) const = 0;
    // Opens the entry dialog for alert `editingRow`, or a new one (0).
    virtual void OpenEntry(int editingRow) = 0;
    virtual void DeletePressed() = 0;
    // After each refill.
    virtual void Refilled() {}
    // Places and shows the entry dialog below the list, disabling the list.
    void ShowEntry(QWidget* dialog, QWidget* focus);
    // Fills the list again after the entry dialog closed.
    void EntryClosed();
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    platform::OwnedPrompter prompter_; // told this window
    common::ScreenGeometry screen_;
    int openingSpeed_ = 0; // the practice's window-opening speed, for the entry dialog's animation

  private:
    void Choose(int row);
    // The row's menu (Edit, Delete), at a point of the screen.
    void RowMenu(int row, const QPoint& at);
    // Opens the entry dialog under the hourglass, growing from `from` (none: shown at once).
    void OpenEntryFrom(int editingRow, QWidget* from);

    Shape shape_;
    int chosen_ = 0;
    QPointer<QWidget> zoomFrom_;
};

} // namespace personnel::ui
