#pragma once
// The wizard that writes the Scottish agency's return file: the introduction (which checks every
// member's SB and employment numbers), the group types explained, the grid of members with their group
// type, the folder of the file (which writes it) and the confirmation.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "pensions/SPPAFile.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace pensions::ui {

class Wizard_SPPA : public QDialog {
    Q_OBJECT
  public:
    // folder: the folder last used, kept by the caller for the rest of the run (the data folder at first).
    Wizard_SPPA(PensionSource source, platform::Prompter& prompter, std::string& folder,
                QWidget* parent = nullptr);

    // What the wizard ends with on Cancel or Escape: the end-of-year work is left for the main menu.
    // Back on the first page only goes back to the options (rejected).
    static constexpr int Cancelled = 2;

    int Page() const; // 1..5
    void Next();
    void Back();
    void reject() override;

    // Asks for a folder; the screen sets a chooser, tests leave it empty.
    std::function<std::string(QWidget* parent, const std::string& current)> ChooseFolder;

    QStackedWidget* Pages = nullptr;
    QTableWidget* Grid = nullptr;
    QLineEdit* TransferBox = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QLabel* FilePositionLabel = nullptr;
    QLabel* EmailLabel = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

  private:
    void Show(int page);
    void FillGrid();

    PensionSource source_;
    platform::OwnedPrompter prompter_; // told this window
    std::string& folder_;
    std::vector<SPPAListEntry> list_;
};

} // namespace pensions::ui
