#pragma once
// Card 9 of the setup screen (tab 10): the user-defined summaries, each a row of headings dragged (or
// double-clicked) from the library of entries, a heading deleted by the Delete key.
#include <QWidget>
#include <exception>
#include <vector>

#include "setup/SummaryLayouts.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace setup::ui {

struct SetupContext;

class SetupCard_SummaryDesigner : public QWidget {
    Q_OBJECT
  public:
    SetupCard_SummaryDesigner(const SetupContext& context, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QLineEdit* Box6 = nullptr;
    QListWidget* HeadingsList = nullptr;
    QListWidget* LibraryList = nullptr;
    QLineEdit* username = nullptr;
    QComboBox* Combo = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* ChangeBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* OK9 = nullptr;

    // Entering the card: no layout chosen, the guide to the card shown, the library read again.
    void Enter();
    void OK9_Click();
    void PlaceLibraryEntry(int gridColumn, int entry, bool byDoubleClick);

  signals:
    // Stored: the screen is left.
    void Saved();

  protected:
    // The grid's Delete key, and the library entries dropped on it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The heading row drawn again from the layout, its last column made active.
    void RedrawHeadingRow();
    // The headings alone, the active column left where it stands (the row cleared for a new layout).
    void WriteHeadingRow();
    void ShowDefinition();
    void FillLibraryList(int heading);
    void Failed(const std::exception& e);

    const SetupContext& context_;
    SummaryLayout layout_;
    int layoutNumber_ = 0;
    int layoutCount_ = 0;
    bool deleteMode_ = false;
    std::vector<LibraryEntry> library_;
};

} // namespace setup::ui
