#pragma once
// A list screen of the personnel file, configured by its section: the entries in a grid, newest
// first, with Add, Edit and Delete, and OK or Cancel passing the list's copy up or dropping it. The CPR
// list also holds the monitoring tick.
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

class PersonalProfile_Listfrm : public QWidget {
    Q_OBJECT
  public:
    PersonalProfile_Listfrm(const PersonnelScreenLink& link, Section section, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QPushButton *AddButton = nullptr, *EditButton = nullptr, *DeleteButton = nullptr, *PrintBtn = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr;
    QCheckBox* CPRCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // beside Print, where the list prints
    int SelectedListRow = 0;
    int EntryCount = 0;
    Section ListSection() const { return section_; }

    // Refills the grid from the list's copy; no entry chosen afterwards.
    void PutDataInGrid();
    // The entry dialog open over the list, if any.
    QPointer<QWidget> Dialog;
    // Prints the list's entries on the profile's printer; false when nothing was printed.
    bool PrintPressed();

    // The grid column holding an entry's linked document (-1: none), and the double-click's opening.
    int DocumentColumn() const;
    void OpenDocumentOfRow(int row);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose(int row);
    void RowMenu(int row, const QPoint& globalPos);
    void AddPressed();
    void EditPressed();
    // Edit from the grid (a double-click, Enter or the row's menu).
    void EditFromGrid(bool doubleClick);
    void DeletePressed();
    void OkPressed();
    void CancelPressed();
    void CPRTicked(bool ticked);
    QColor CellColour() const; // the back colour of a cell not chosen
    enum class OpenedBy { AddButton, EditButton, Grid };
    void OpenEntry(int editingRow, OpenedBy by);
    void DialogClosed(PersonalProfile_EntryDetailsfrm::Closing how);

    PersonnelScreenLink link_;
    Section section_;
};

} // namespace personnel::ui
