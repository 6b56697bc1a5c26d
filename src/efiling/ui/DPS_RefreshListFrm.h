#pragma once
// "Refresh the list of Revenue messages": fetches again every notice since a date and adds the
// missing ones, or deletes the whole list. Emergency use only.
#include <QWidget>

#include "efiling/ui/DpsScreenContext.h"

class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace efiling::ui {

class DPS_Summary_Table_Frm;

class DPS_RefreshListFrm : public QWidget {
    Q_OBJECT
  public:
    DPS_RefreshListFrm(DpsScreenContext& context, DPS_Summary_Table_Frm* list, QWidget* parent = nullptr);

    common::ui::EntryBox* RefreshDate = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    void OkClicked();
    void DeleteClicked();
    void CancelClicked();

  private:
    DpsScreenContext& context_;
    platform::OwnedPrompter prompter_{context_.Prompter}; // told this window
    DPS_Summary_Table_Frm* list_;
};

} // namespace efiling::ui
