#pragma once
// "Old Payrolls": installs a previous year's program from the upgrade disc.
#include <QWidget>

#include "platform/Folder.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"

class QComboBox;
class QPushButton;

namespace setup::ui {

// The folders where discs are mounted, for the drive lists.
QStringList DiscFolders();

class SetupOptions_OldPayrollsfrm : public QWidget {
    Q_OBJECT
  public:
    SetupOptions_OldPayrollsfrm(int selectedYear, const platform::Folder& data,
                                platform::ProcessLauncher& launcher, platform::Prompter& prompter,
                                QWidget* parent = nullptr);

    QComboBox* Upgradedrive = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

    void OK_Click();
    void Close();

  private:
    int year_;
    const platform::Folder& data_;
    platform::ProcessLauncher& launcher_;
    platform::OwnedPrompter prompter_; // told this window
};

} // namespace setup::ui
