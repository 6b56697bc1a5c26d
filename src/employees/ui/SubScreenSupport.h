#pragma once
// What the screens opened from the employee details screen share: their buttons, their boxes in use
// or not, and texts to and from the record's bytes.
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <string>

#include "common/ui/EntryBox.h"
#include "common/ui/ScreenKeys.h"
#include "employees/SubScreenMessage.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace employees::ui {

QString ScreenText(const std::string& bytes);
std::string RecordText(const QString& text);

// A box in use is white and enabled; one out of use is emptied (when asked), disabled and takes the
// form's background colour.
void SetBoxInUse(QWidget* box, bool inUse, const EmployeeScreenLink& link, bool empty = true);

// The OK, Cancel and Help buttons in a row, with F2, Escape and F1 attached to the screen.
struct ScreenButtons {
    QHBoxLayout* Row = nullptr; // a stretch, then OK, Cancel and Help
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    common::ui::ScreenKeys* Keys = nullptr; // F1, F2, Escape and Enter of the screen
};
ScreenButtons MakeScreenButtons(QWidget* screen, const EmployeeScreenLink& link, const QString& helpTopic,
                                bool f2IsOk = true);

// Shows a message through the link's prompter.
void Tell(const EmployeeScreenLink& link, const SubScreenMessage& message);

} // namespace employees::ui
