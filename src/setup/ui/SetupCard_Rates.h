#pragma once
// Card 12 of the setup screen: the statutory rates of the year, filled from Tax.p07 or from one of the two
// sets built in, stored after the warnings; and the printed summary of the rates in force.
#include <QWidget>
#include <array>
#include <vector>

#include "setup/RatesCard.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_Rates : public QWidget {
    Q_OBJECT
  public:
    SetupCard_Rates(const SetupContext& context, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 6> TaxText{};
    std::array<common::ui::EntryBox*, 3> Bands{};
    std::array<common::ui::EntryBox*, 3> SSPField{};
    std::array<common::ui::EntryBox*, 2> SMPField{};
    std::array<common::ui::EntryBox*, 4> SLDBox{};
    QTableWidget* NiGrid = nullptr;
    QPushButton* DefaultButton1 = nullptr;
    QPushButton* Defaultbutton2 = nullptr;
    QPushButton* PrintSummary = nullptr;
    QCheckBox* ToPdfCheck = nullptr; // beside the print button
    QPushButton* OK12 = nullptr;

    // Entering the card: false when the warning is not answered Yes.
    bool Enter();
    void OK12_Click();
    void DefaultSet_Click(bool fromMay);
    void PrintSummary_Click();

  signals:
    // Stored: the screen is left.
    void Saved();
    // The warning at OK was not answered Yes: back to the first card.
    void Stopped();

  private:
    void FillRates(const RatesForm& form);
    // A value of the card shown right-aligned in its box.
    void ShowRateText(common::ui::EntryBox* box, const QString& text);
    RatesForm ReadRatesForm() const;
    // The boxes in their Enter order (the field numbers of a refusal).
    std::vector<common::ui::EntryBox*> RatesBoxes() const;

    const SetupContext& context_;
};

} // namespace setup::ui
