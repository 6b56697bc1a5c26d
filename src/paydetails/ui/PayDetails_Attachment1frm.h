#pragma once
// The attachment-of-earnings orders of the employee on the open pay form (up to three, in priority
// order), and the details screen of one order.
#include <QCheckBox>
#include <QTableWidget>

#include "paydetails/ui/PayFormCommon.h"

namespace paydetails::ui {

class PayDetails_Attachment1frm : public PayWindow {
    Q_OBJECT
  public:
    PayDetails_Attachment1frm(const SubFormLink& link, const QString& caption);

    QTableWidget* Grid = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* MoveUp = nullptr;
    store::EmployeeRecord EmployeeEditCopy2;
    int SelectedListRow = 0;
    int AttachmentOrderCount = 0;

    void PlaceDataOnGrid();
    // Row 1..3 of the grid chosen (0 for the header or an empty row); open: as a double-click.
    void ChooseRow(int row, bool open = false);

  private:
    void AddPressed();
    void EditPressed();
    void DeletePressed();
    void MoveUpPressed();
    void OkPressed();
    void CancelPressed();
    void OpenDetails(bool editing);
    void Whiten();

    SubFormLink link_;
};

class PayDetails_Attachment2frm : public PayWindow {
    Q_OBJECT
  public:
    PayDetails_Attachment2frm(PayDetails_Attachment1frm& list, int slot);

    QComboBox* TypeCombo = nullptr;
    common::ui::EntryBox* Box0 = nullptr; // method of calculation, display only
    common::ui::EntryBox* Box1 = nullptr; // amount
    common::ui::EntryBox* Box2 = nullptr; // protected earnings
    QCheckBox* EmployeeCheck = nullptr;
    store::EmployeeRecord EmployeeEditCopy3;

    void ChooseType(int position);

  private:
    void ShowType(int type, bool restartAmounts);
    void OkPressed();
    void CancelPressed();

    PayDetails_Attachment1frm& list_;
    int slot_; // 0 when adding
};

} // namespace paydetails::ui
