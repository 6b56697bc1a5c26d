#pragma once
// The print menu's data-dump card: the figures of a user-defined summary layout for a period and a
// budget, written to a delimited text file a spreadsheet loads.
#include <array>
#include <functional>

#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pensions::ui {

// The Browse button's file chooser: text files, the box's path chosen, ".txt" added to a name without it.
void PrepareDumpFileDialog(QFileDialog& dialog, const QString& current);

class DataDumpCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 5;

    DataDumpCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK10; }
    QPushButton* HelpButton() const override { return Help10; }
    QPushButton* CancelButton() const override { return Cancel10; }

    void ExcelPeriodChosen(int option);
    void IncludeClicked(int option);
    void BrowseClick();
    void ChooseMonthsClick();
    // Writes the dump file; false when a check refused or the operator cancelled.
    bool OK10_Click();

    QComboBox* UserCombo1 = nullptr;
    QLineEdit* DumpBox = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QComboBox* DumpCombo = nullptr;
    std::array<QCheckBox*, 4> IncludeOption{};
    std::array<QRadioButton*, 2> DelimiterOption{};
    std::array<QRadioButton*, 5> ExcelPeriodOption{};
    QComboBox* ExcelPeriodCombo = nullptr;
    QPushButton* ChooseMonths1 = nullptr;
    QPushButton* OK10 = nullptr;
    QPushButton* Help10 = nullptr;
    QPushButton* Cancel10 = nullptr;

    std::array<bool, 13>& ChosenMonths; // the session's
    // The file chooser of Browse, given the path in the box; an empty answer keeps the box. Tests
    // replace the dialog.
    std::function<QString(QWidget* parent, const QString& current)> ChooseDumpFile;

  private:
    printing::ui::PrintMenuContext context_;
};

} // namespace pensions::ui
