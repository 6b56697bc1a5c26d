#pragma once
// Card 6 of the setup screen: up to seven employee group headings, added at the end and deleted from the
// end while no post uses the last.
#include <QWidget>
#include <array>

#include "setup/GroupHeadings.h"

class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace setup::ui {

struct SetupContext;

class SetupCard_GroupHeadings : public QWidget {
    Q_OBJECT
  public:
    SetupCard_GroupHeadings(const SetupContext& context, QWidget* parent = nullptr);

    std::array<common::ui::EntryBox*, 7> GroupText{};
    QPushButton* AddGroup = nullptr;
    QPushButton* DeleteGroup = nullptr;
    QPushButton* OK8 = nullptr;

    // Entering the card: a working copy of the stored headings.
    void Enter();
    void OK8_Click();

  signals:
    // Stored: the screen is left.
    void Saved();

  private:
    void ShowGroupButtons();
    void Failed(const std::exception& e);

    const SetupContext& context_;
    GroupHeadingsWork groupWork_;
};

} // namespace setup::ui
