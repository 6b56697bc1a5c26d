/*
 * Lets the user pick an employee from a drop-down list and hands the choice on to the employee
 * details screen. FillList fills the box and, in the shared state, a list of employee numbers in
 * the same order; Choose turns a position in the box into a number through that list, loads the
 * record into the session and opens the details. A pick from the open list reaches Choose
 * directly, and the OK button reaches it through OkPressed. The event filter keeps mere browsing
 * from choosing and colours the box by focus. The menu is disabled meanwhile: cancelling enables
 * it again, while a completed choice leaves it disabled.
 */
#include "app/ui/MainMenu_ChooseEmployeefrm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/EmployeeChoice.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace app::ui {

namespace {
// Changes the palette's Base role, the colour behind list entries, and leaves the widget's other
// roles to the helper.
void SetBase(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, colour, false);
    w->setPalette(pal);
}
const QColor Highlight(common::ui::EntryHighlight.R, common::ui::EntryHighlight.G,
                       common::ui::EntryHighlight.B);
} // namespace

MainMenu_ChooseEmployeefrm::MainMenu_ChooseEmployeefrm(Shell& shell, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), shell_(shell), prompter_(shell.Prompter) {
    prompter_.SetOwner(this);
    setObjectName("MainMenu_ChooseEmployeefrm");
    setWindowTitle("Choose employee");
    // Closing destroys the dialog, so a new one is built for each press of the menu button.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    Label2 = new QLabel(
        "Select the employee from the list in the combo-box below.  Click on the \"down-arrow\" to "
        "show the list.",
        frame);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    frameLayout->addWidget(Label2);

    EmployeeCombo = new QComboBox(this);
    EmployeeCombo->setObjectName("EmployeeCombo");
    EmployeeCombo->setMinimumWidth(common::ui::TwipsToPixelsX(2900, this));
    // The dialog keeps its width whatever names are on file: a long one must not squeeze the text above.
    EmployeeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box and its list are separate widgets, and both are watched: the box for focus, keys and
    // wheel, the list for being shown and hidden.
    EmployeeCombo->installEventFilter(this);
    common::ui::SetListFace(EmployeeCombo, Qt::white);
    SetBase(EmployeeCombo->view(), Qt::white);
    EmployeeCombo->view()->installEventFilter(this);

    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    EnableHelpWhereAvailable(Help, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(EmployeeCombo);
    layout->addLayout(buttons);
    // Fixed before adjustSize below, so that the height is worked out for the wrapped text at this
    // width.
    setFixedWidth(common::ui::TwipsToPixelsX(4300, this));

    // This signal comes for a pick by the user, not for an index set by code, so filling the list
    // chooses nobody. It also comes when keys or the wheel move through the closed list, which is
    // why browsing_ exists.
    connect(EmployeeCombo, &QComboBox::activated, this, &MainMenu_ChooseEmployeefrm::Choose);
    connect(OK, &QPushButton::clicked, this, &MainMenu_ChooseEmployeefrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &MainMenu_ChooseEmployeefrm::CancelPressed);
    connect(Help, &QPushButton::clicked, this, [this] { OpenHelp(objectName(), this); });
    common::ui::ScreenKeys::Attach(this, OK, Cancel, [this] { OpenHelp(objectName(), this); });

    FillList();
    adjustSize();
}

// The items and EmployeeListNumbers must be filled in the same loop and order, because Choose uses
// the position in one as the index into the other.
void MainMenu_ChooseEmployeefrm::FillList() {
    const int zoom = shell_.State.Screen.ZoomLevel;
    EmployeeCombo->setMaxVisibleItems(zoom == 1 ? 12 : zoom == 2 ? 16 : 22);
    EmployeeCombo->clear();
    shell_.State.EmployeeListNumbers.clear();
    const QFontMetrics metrics(EmployeeCombo->font());
    for (const auto& entry : app::BuildEmployeeList(shell_.Session.Data)) {
        const QString text = ScreenText(entry.Text);
        const int widthTwips =
            static_cast<int>(common::ui::PixelsToTwipsX(metrics.horizontalAdvance(text), EmployeeCombo));
        // The blanks in front depend on the width of the text in twips, so the text is measured in
        // the box's own font first.
        EmployeeCombo->addItem(QString(app::LeadingBlanksFor(widthTwips), ' ') + text);
        shell_.State.EmployeeListNumbers.push_back(entry.EmployeeNumber);
    }
    shell_.State.EmployeeListCount = static_cast<int>(shell_.State.EmployeeListNumbers.size());
    // A combo box selects its first item by itself as items are added. Clearing the selection
    // makes the user choose, and lets OkPressed tell that nothing has been chosen.
    EmployeeCombo->setCurrentIndex(-1);
}

bool MainMenu_ChooseEmployeefrm::eventFilter(QObject* watched, QEvent* event) {
    // The open list is white and the box stays highlighted while it is open.
    if (watched == EmployeeCombo->view() && event->type() == QEvent::Show) {
        SetBase(EmployeeCombo->view(), Qt::white);
        common::ui::SetListFace(EmployeeCombo, Highlight);
    }
    // After the list closes the box may or may not have the focus back, so its colour is decided
    // by asking.
    if (watched == EmployeeCombo->view() && event->type() == QEvent::Hide)
        common::ui::SetListFace(EmployeeCombo, EmployeeCombo->hasFocus() ? Highlight : QColor(Qt::white));
    if (watched == EmployeeCombo) {
        if (event->type() == QEvent::FocusIn) common::ui::SetListFace(EmployeeCombo, Highlight);
        // The open list takes the focus for the while: the box keeps its highlight.
        if (event->type() == QEvent::FocusOut && !EmployeeCombo->view()->isVisible())
            common::ui::SetListFace(EmployeeCombo, Qt::white);
        // Arrows and the wheel on the closed list only move through it; Enter (the default OK) or a
        // pick from the open list chooses.
        const bool browsing =
            event->type() == QEvent::Wheel ||
            (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return &&
             static_cast<QKeyEvent*>(event)->key() != Qt::Key_Enter);
        if (browsing && !EmployeeCombo->view()->isVisible()) {
            browsing_ = true;
            // The event is handed straight to the box while browsing_ is set, so the activated
            // signal it raises reaches Choose and is ignored there. Calling event() directly does
            // not pass through this filter again, and returning true stops the box from handling
            // the event twice.
            static_cast<QObject*>(EmployeeCombo)->event(event);
            browsing_ = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The session is loaded before the leaver question is asked, because the question needs the name
// and leaving date from the record.
void MainMenu_ChooseEmployeefrm::Choose(int position) {
    if (browsing_) return;
    common::ui::ResetEntryOverwriteFlags();
    // Guards the index into the number list; -1, no selection, is turned away here too.
    if (position < 0 || position >= shell_.State.EmployeeListCount) return;
    auto& session = shell_.Session;
    auto& state = shell_.State;
    session.CurrentEmployeeNumber = state.EmployeeListNumbers[static_cast<size_t>(position)];
    try {
        session.CurrentEmployee =
            session.Data.ReadEmployeeRecord(session.CurrentEmployeeNumber, &session.TaxCode);
        // The accounts link is read only in state 2, the same state in which the menu opens the
        // accounts transfer.
        if (state.AccountsLinkHeader1.Value1 == 2)
            state.CurrentAccountsLink =
                app::ReadEmployeeAccountsLink(session.Data, session.CurrentEmployeeNumber);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    // A leaving date on file marks a leaver. Anything but OK at this question ends as Cancel does,
    // with the menu enabled again.
    if (!session.CurrentEmployee.LeavingDate.IsBlank()) {
        const auto answer = prompter_.Ask(
            app::LeaverWarningTitle, app::LeaverWarningText(store::EmployeeFullName(session.CurrentEmployee)),
            platform::Icon::Warning, platform::Buttons::OkCancel, platform::Answer::Ok);
        if (answer != platform::Answer::Ok) {
            CancelPressed();
            return;
        }
    }
    // Tells the details screen's side that an existing employee is being changed; the menu sets 0
    // for a new one.
    state.ChangingEmployee = -1;
    // True while another employee follows in the list: of three, positions 0 and 1 give true and
    // position 2 gives false.
    const bool okNext = position + 1 < state.EmployeeListCount;
    if (!shell_.OpenEmployeeDetails) {
        prompter_.Tell("Choose employee",
                       "The employee details screen is not available in this version of the program.",
                       platform::Icon::Information);
        // Closing alone would leave the menu disabled with no screen in front of it, so this goes
        // through Cancel.
        CancelPressed();
        return;
    }
    shell_.OpenEmployeeDetails(okNext);
    close(); // the menu stays disabled until the employee details screen closes
}

void MainMenu_ChooseEmployeefrm::OkPressed() {
    // The default OK can be pressed before anything is selected; the dialog then stays open with
    // the focus back on the box.
    if (EmployeeCombo->currentIndex() < 0) {
        prompter_.Tell(app::NoEmployeeChosenTitle, app::NoEmployeeChosenText(), platform::Icon::Warning);
        EmployeeCombo->setFocus();
        return;
    }
    Choose(EmployeeCombo->currentIndex());
}

void MainMenu_ChooseEmployeefrm::CancelPressed() {
    // The name is the one OpenFromButton gave when it disabled the menu for this dialog.
    shell_.EnableMenu("ChangeEmployeeButton");
    close();
}

} // namespace app::ui

#include "moc_MainMenu_ChooseEmployeefrm.cpp"
