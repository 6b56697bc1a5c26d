#pragma once
// The four pages that make the compliance officers' file: what it is, the months, the folder, success.
#include <QWidget>
#include <functional>

#include "common/ScreenLayout.h"
#include "efiling/ComplianceFile.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace efiling::ui {

struct ComplianceWizardContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    std::filesystem::path ProgramFolder; // holds 2006payroll; the folder offered at first
    std::function<void()> EnableOpener;  // back to the print options screen
    std::function<void()> CancelToMenu;  // the print options screen left for the main menu
    // The folder chooser (unset: Browse_ComplianceFile); it returns an empty text when cancelled.
    std::function<QString(QWidget*, const QString&)> ChooseFolder;
    std::function<void(const QString& topic, QWidget* from)> Help;
    // Kept while the program runs: the chosen months and the file's folder.
    ComplianceMonths Months{};
    std::string Folder;
};

class Wizard_Compliance : public QWidget {
    Q_OBJECT
  public:
    // page 1..4
    Wizard_Compliance(ComplianceWizardContext& context, int page, QWidget* parent = nullptr);
    void Next_Click();
    void Back_Click();
    void Cancel_Click();
    void Browse_Click();

    int Page = 1;
    QListWidget* PreviousYearMonthList = nullptr;
    QListWidget* CurrentYearMonthList = nullptr;
    QLineEdit* TransferBox = nullptr;
    QLabel* PlaceLabel = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Browse = nullptr;

  private:
    void Go(int page);
    bool MakeFile();

    ComplianceWizardContext& context_;
    platform::OwnedPrompter prompter_{context_.Prompter}; // told this window
};

} // namespace efiling::ui
