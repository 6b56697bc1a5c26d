#pragma once
// What the correction screens share: the session, the messages, the screen geometry and the ways back
// to the main menu and on to the confirm-password screen.
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "common/ScreenLayout.h"
#include "common/ui/ScreenHelpers.h"
#include "correction/Removals.h"
#include "payrun/ui/PayrunScreenContext.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QAbstractButton;
class QLabel;
class QLayout;
class QPushButton;

namespace correction::ui {

struct CorrectionScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    std::function<void()> BackToMenu; // enables the main menu
    // Places and shows a screen opened from a button of another (centred, zoomed from the button).
    std::function<void(QWidget* screen, QWidget* fromButton)> ShowScreen;
    // The confirm-password screen of a clear (1 all data, 2 the scheduler's): it disables the opener,
    // and after the clear closes it and gives the menu back.
    std::function<void(QWidget* opener, int mode, const QString& text)> ConfirmPassword;
    std::function<void(const QString& topic, QWidget* from)> Help; // unset where no help page exists
};

void Tell(const CorrectionScreenContext& context, const Message& m);
platform::Answer Ask(const CorrectionScreenContext& context, const Message& m, platform::Buttons buttons,
                     platform::Answer defaultButton);

// A drop-down list as the correction screens show it: white when enabled, the form's colour when
// not, pale cyan while it has the focus.
void SetListEnabled(QComboBox* list, bool enabled, const CorrectionScreenContext& context);

// OK, Cancel and Help in a row, and F1, F2, Escape: the payrun screens' own.
using payrun::ui::ConnectScreenButtons;
using payrun::ui::MakeOkCancelHelp;
using payrun::ui::WrappedNote;

// The hourglass while a correction runs.
using common::ui::Hourglass;

// Fills an employee list; returns the employee number of each position.
std::vector<int> FillEmployeeList(QComboBox* list, const std::vector<EmployeeEntry>& entries,
                                  bool leaversInBrackets);
// The twelve tax months April .. March.
void FillMonthList(QComboBox* list);

} // namespace correction::ui
