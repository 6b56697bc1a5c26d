#pragma once
// What the accounts link screens need of the program that opens them.
#include <QString>
#include <QWidget>
#include <functional>

#include "common/ScreenLayout.h"
#include "employees/ui/EmployeeScreenLink.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

class QComboBox;

namespace accounts::ui {

// A code list white (in use) or in the form's background colour (out of use).
void SetListBackground(QComboBox* list, bool white, const common::ScreenGeometry& screen);

struct AccountsScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    common::ScreenGeometry Screen{};
    // The screen has closed: the main menu (or the setup screen) comes back.
    std::function<void()> Closed{};
    // payacc.dat changed: the link state held in memory is read again.
    std::function<void()> LinkChanged{};
    // The folder picker for the accounts program's folder; an empty result means cancelled.
    std::function<QString(QWidget* parent, const QString& start)> ChooseFolder{};
    std::function<void(const QString& topic, QWidget* from)> OpenHelp{};

    // The same as a link for the shared screen buttons.
    employees::ui::EmployeeScreenLink Link(QWidget* opener = nullptr) const {
        employees::ui::EmployeeScreenLink link{Session, Prompter, opener, nullptr};
        link.Screen = Screen;
        link.OpenHelp = OpenHelp;
        return link;
    }
};

} // namespace accounts::ui
