/*
 * Declares a print-menu card whose buttons and tick boxes are plain pointers, null until something
 * sets them. OkButton, HelpButton and CancelButton return the current pointer as it stands, so
 * they are of use only after that.
 */
#pragma once
// The print menu's audit card: the year's expenditure on staff salaries, with no choices to make.
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QPushButton;

namespace pensions::ui {

class AuditCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 7;

    AuditCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK4; }
    QPushButton* HelpButton() const override { return Help4; }
    QPushButton* CancelButton() const override { return Cancel4; }
    bool OK4_Click();

    QCheckBox* AuditColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK4 = nullptr;
    QPushButton* Setup4 = nullptr;
    QPushButton* Help4 = nullptr;
    QPushButton* Cancel4 = nullptr;

  private:
    // A value, not a reference: the card holds its own context object for as long as it lives.
    printing::ui::PrintMenuContext context_;
};

} // namespace pensions::ui
