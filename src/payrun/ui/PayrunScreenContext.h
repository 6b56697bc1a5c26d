#pragma once
// What the payrun's screens share, from the month selection to the commit: the session, the payrun in
// progress and the way back to the main menu.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;

#include "common/ScreenLayout.h"
#include "payrun/PayrunSetup.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "store/Session.h"

namespace payrun::ui {

struct PayrunScreenContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    const common::ScreenGeometry& Screen;
    PayrunState& State;
    std::function<void()> BackToMenu; // enables the main menu and brings it forward
    // The same with the focus on the menu button named (unset: BackToMenu).
    std::function<void(const QString& focusButton)> BackToMenuAt;
    std::function<void(QWidget*)> ShowScreen; // places and shows the next screen of the payrun
    std::function<void(const QString& topic, QWidget* from)> Help;
    // The first-April warning screen: true for Continue. Unset, the warning goes through the prompter.
    std::function<bool(QWidget* parent)> AprilRerunContinues;
};

// OK, Cancel and Help at the right of one row, none of them pressed by Enter.
QLayout* MakeOkCancelHelp(QWidget* screen, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help);

// Enter and Down run through the boxes in order and on to the last widget (OK); Up goes back.
void ChainEntryBoxes(const std::vector<QWidget*>& order, QWidget* cancel);

// Several-posts dialogs: post p has its amount line in grid row 2p and its budget line in row 2p + 1;
// the amount lines stand `pitchTwips` apart.
void SpacePostLines(QGridLayout* grid, const std::array<QWidget*, 5>& boxes, int pitchTwips);

// The buttons of an adjustment dialog below its layout: OK runs `ok`, Cancel closes the dialog, Enter
// runs through `boxes` and on to OK.
void AddDialogButtons(const PayrunScreenContext& context, QWidget* dialog, QLayout* layout,
                      std::vector<QWidget*> boxes, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help,
                      std::function<void()> onOk);

// An amount as the adjustment dialogs show it: "####0.00" padded in front to the 900-twip box.
QString PaddedAmount(double value, const QWidget* box);

// An explanatory note, word-wrapped.
QLabel* WrappedNote(QWidget* parent, const QString& text = {});

// "Special" in red and bold for an amount away from its standing one, else "Basic" in black.
void ShowBasicOrSpecial(QLabel* label, bool special);

// Opens a pension question centred over the dialog that asks it; the dialog waits behind it and takes
// the keys back on its OK when the question closes with the dialog still shown.
void ShowQuestionOver(const PayrunScreenContext& context, QWidget* question, QWidget* dialog);

// F1, F2 (when ok is given) and Escape, and the Help button, which works only where help exists.
void ConnectScreenButtons(const PayrunScreenContext& context, QWidget* screen, QAbstractButton* ok,
                          QAbstractButton* cancel, QAbstractButton* help);
// The same for a screen whose help opens through `showHelp` (unset: Help disabled).
void ConnectScreenButtons(const std::function<void(const QString& topic, QWidget* from)>& showHelp,
                          QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                          QAbstractButton* help);

// The month's adjustment grid, or the increment notice first when increments fall in the month, opened
// from `opener`.
void OpenAfterSetup(const PayrunScreenContext& context, QWidget* opener);

} // namespace payrun::ui
