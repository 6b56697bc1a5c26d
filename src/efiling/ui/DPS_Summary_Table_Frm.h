#pragma once
// "Revenue Messages": the stored HMRC notices, newest first; a row is selected by a click (or Space),
// a heading click sorts, and Read Message (or a double-click, or Enter) opens the notice.
#include <QWidget>
#include <vector>

#include "efiling/ui/DpsScreenContext.h"

class QPushButton;
class QTableWidget;

namespace efiling::ui {

class DPS_Summary_Table_Frm : public QWidget {
    Q_OBJECT
  public:
    explicit DPS_Summary_Table_Frm(DpsScreenContext context, QWidget* parent = nullptr);

    QTableWidget* DPSGrid = nullptr;
    QPushButton* Examine = nullptr; // "Read Message"
    QPushButton* RefreshList = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    int SelectedDPSMessage = 0; // list position 1.., 0 = none
    int SelectedDPSRow = -1;
    bool DPSRowSelected = false;
    bool DPSSortAscending = true;

    // Rebuilds the grid from DPSMessages.dat; the selection and the sort start again.
    void RefreshDPSGrid();
    void ClickRow(int row);
    void DoubleClickRow(int row);
    void ClickHeading(int column);
    void ExamineClicked();
    void RefreshListClicked();
    // After the notice screen (and the success screen) closed: the Read and Applied columns again,
    // every row white, nothing selected.
    void NoticeClosed();
    // The list's Cancel, also the refresh screen's Cancel answer.
    void CloseToMenu();

    DpsScreenContext& Context() { return context_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillRow(int row, int position);
    void Colour(int selectedRow);

    DpsScreenContext context_;
};

} // namespace efiling::ui
