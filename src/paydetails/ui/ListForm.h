#pragma once
// The list screens of the pay details: a grid of up to three entries below a header row, with Add,
// Edit, Delete (and Move up where the order matters), a chosen row in amber, and OK and Cancel.
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <vector>

#include "paydetails/ui/PayFormCommon.h"

namespace paydetails::ui {

struct ListLayout {
    QString Name;
    QString Caption;
    int HelpTopic = 0;
    QString FrameCaption;
    QString FrameText;
    QStringList Headings;
    std::array<int, 5> ColumnTwips{};
    int RowTwips = 0;
    bool WithMoveUp = false;
};

class ListForm : public PayWindow {
    Q_OBJECT
  public:
    ListForm(const SubFormLink& link, const ListLayout& layout, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* MoveUp = nullptr; // only where the order matters
    int SelectedListRow = 0;
    int ListCount = 0; // entries listed

    // Row 1..3 chosen (0 for the header or an empty row); open: as a double-click, which then edits.
    void ChooseRow(int row, bool open = false);
    virtual void PlaceDataOnGrid() = 0;

  protected:
    // Writes the rows of the entries in use, whitens the grid and clears the choice.
    void FillGrid(const std::vector<std::array<QString, 5>>& rows);
    void Whiten();
    virtual void AddPressed() = 0;
    virtual void EditPressed() = 0;
    virtual void DeletePressed() = 0;
    virtual void MoveUpPressed() {}
    virtual void OkPressed() = 0;
    virtual void CancelPressed() = 0;
    // Opens the screen of one entry below the list, growing from the Add button.
    void ShowEntryForm(QWidget* entry);
    // Enter on the current row opens it, as a double-click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

    SubFormLink link_;

  private:
    int rowPixels_ = 0; // the usual height of an entry row
    bool mouseHeld_ = false; // between a press on the grid and its release
};

} // namespace paydetails::ui
