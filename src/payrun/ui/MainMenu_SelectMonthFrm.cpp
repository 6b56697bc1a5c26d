/*
 * Lets the user pick the tax period and either all employees or one, then hands the choice to the
 * payrun set-up. The radio buttons fill or empty the employee list and mark the shared payrun
 * state. OK resets that state, runs the set-up and opens the next screen only if the set-up
 * succeeded. An event filter lets keys step through the closed lists without counting as a choice.
 */
#include "payrun/ui/MainMenu_SelectMonthFrm.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "store/Tables.h"

namespace payrun::ui {

namespace {

// The result runs in employee number order and leaves out anyone with a leaving date, even one
// still to come.
std::vector<int> CurrentEmployees(const store::DataSet& data) {
    std::vector<int> found;
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecordRaw(e);
        if (store::InUse(r.InUse) && r.LeavingDate.IsBlank()) found.push_back(e);
    }
    return found;
}

} // namespace

MainMenu_SelectMonthFrm::MainMenu_SelectMonthFrm(PayrunScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("MainMenu_SelectMonthFrm");
    // Closing the form also deletes it, so it must be created with new and not used by its owner
    // after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Select a month and number of Employees");

    auto* monthFrame = new QGroupBox("Tax Period of Payrun", this);
    MonthList = new QComboBox(monthFrame);
    MonthList->setObjectName("MonthList");
    common::ui::HighlightOnFocus(MonthList);
    // Periods are added in order from 1, so list index 0 stands for period 1; RunOK relies on this
    // order.
    for (int p = 1; p <= 12; ++p)
        MonthList->addItem(QString::fromLatin1(store::MonthNames()[static_cast<size_t>(p)]).trimmed());
    auto* monthLabel = common::ui::Caption("&Choose the tax period for this payrun", MonthList, monthFrame);
    auto* monthLayout = new QVBoxLayout(monthFrame);
    monthLayout->addWidget(monthLabel);
    monthLayout->addWidget(MonthList);

    auto* employeeFrame = new QGroupBox("Number of Employees in Payrun", this);
    SingleOption[0] = new QRadioButton("Payrun for &ALL employees", employeeFrame);
    SingleOption[1] = new QRadioButton("Payrun for a &SINGLE employee", employeeFrame);
    SingleCombo = new QComboBox(employeeFrame);
    SingleCombo->setObjectName("SingleCombo");
    SingleCombo->setMaxVisibleItems(context_.Screen.ZoomLevel <= 1   ? 7
                                    : context_.Screen.ZoomLevel == 2 ? 10
                                                                     : 15);
    auto* employeeLayout = new QVBoxLayout(employeeFrame);
    employeeLayout->addWidget(SingleOption[0]);
    employeeLayout->addWidget(SingleOption[1]);
    employeeLayout->addWidget(SingleCombo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(monthFrame);
    layout->addWidget(employeeFrame);
    // The call supplies the three button pointers, so it must come before the connections that use
    // them.
    layout->addLayout(MakeOkCancelHelp(this, OK, Cancel, Help));

    connect(SingleOption[0], &QRadioButton::clicked, this, [this] { ChooseAll(); });
    connect(SingleOption[1], &QRadioButton::clicked, this, [this] { ChooseSingle(); });
    // Stepping through the closed lists by keys is not yet a choice: it keeps the focus in the list.
    MonthList->installEventFilter(this);
    SingleCombo->installEventFilter(this);
    common::ui::HighlightOnFocus(SingleCombo);
    // Qt emits activated when the user picks an entry, not on setCurrentIndex, so stepping in
    // eventFilter does not move the focus on to OK.
    connect(MonthList, qOverload<int>(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(MonthList, OK); });
    connect(SingleCombo, qOverload<int>(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(SingleCombo, OK); });
    connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    ConnectScreenButtons(context_, this, OK, Cancel, Help);

    // Checking the button in code does not emit clicked, so ChooseAll has to be called as well.
    SingleOption[0]->setChecked(true);
    ChooseAll();
}

void MainMenu_SelectMonthFrm::ChooseAll() {
    // 0 marks a payrun for all employees, -1 one for a single employee.
    context_.State.SingleEmployeePayrun = 0;
    SingleCombo->clear();
    SingleCombo->setEnabled(false);
    // Set once it is disabled: losing the focus gives it the white of a list not in use.
    common::ui::SetListFace(SingleCombo, common::ui::FormBackColour(&context_.Screen));
}

void MainMenu_SelectMonthFrm::ChooseSingle() {
    context_.State.SingleEmployeePayrun = -1;
    SingleCombo->clear();
    SingleCombo->setEnabled(true);
    common::ui::SetListFace(SingleCombo, QColor(Qt::white));
    // The employee number travels as item data, because list positions skip unused numbers and
    // leavers. RunOK reads it back from there.
    for (int e : CurrentEmployees(context_.Session.Data))
        SingleCombo->addItem(
            QString::fromLatin1(store::EmployeeFullName(context_.Session.Data.ReadEmployeeRecordRaw(e))), e);
    // Qt selects the first entry added to an empty list by itself; clearing that makes the user
    // choose the employee.
    SingleCombo->setCurrentIndex(-1);
    SingleCombo->setFocus();
    // The list drops down only once the form is on screen.
    if (isVisible()) SingleCombo->showPopup();
}

void MainMenu_SelectMonthFrm::RunOK() {
    PayrunChoice choice;
    choice.MonthEntry = MonthList->currentIndex();
    choice.SingleEmployee = SingleOption[1]->isChecked();
    // With no employee chosen the number keeps its default, and the set-up receives the choice in
    // that form.
    if (choice.SingleEmployee && SingleCombo->currentIndex() >= 0)
        choice.SingleEmployeeNumber = SingleCombo->currentData().toInt();
    PayrunState& state = context_.State;
    // The reset drops whatever an earlier attempt left in the shared state. It also wipes the mark
    // set by the radio buttons, so the next line has to restore it.
    state = PayrunState{};
    state.SingleEmployeePayrun = choice.SingleEmployee ? -1 : 0;
    // The first-April warning has a screen of its own.
    const auto april = [this](const SetupMessage& m) -> std::optional<platform::Answer> {
        // Only the April message is answered here, and only if a callback is set; for the rest an
        // empty result gives no answer.
        if (m.Kind != SetupMessageKind::AprilRerun || !context_.AprilRerunContinues) return std::nullopt;
        return context_.AprilRerunContinues(this) ? platform::Answer::Ok : platform::Answer::Cancel;
    };
    const SetupOutcome outcome =
        RunPayrunSetup(context_.Session, state, choice, context_.Prompter, SavedAdjustmentsAnswer::Ask, april);
    if (!outcome.Opened) {
        // Declining these returns to the menu; every other stop leaves the choice on the screen.
        if (outcome.Shown.empty()) return;
        // The last message shown is taken as the one that stopped the set-up; the check above
        // keeps back() off an empty list.
        const SetupMessageKind kind = outcome.Shown.back().Kind;
        if (kind == SetupMessageKind::OutOfSequence || kind == SetupMessageKind::Recalculation ||
            kind == SetupMessageKind::SavedAdjustments)
            RunCancel();
        return;
    }
    // The next screen is opened while this form still exists, since the form is passed to it.
    OpenAfterSetup(context_, this);
    close();
}

// Returning true swallows the key, so the combo box does not handle it itself and emits no
// activated signal. With the popup open, keys take their normal route.
bool MainMenu_SelectMonthFrm::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && event->type() == QEvent::KeyPress && !list->view()->isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int last = list->count() - 1;
        // -2 means that the key is not one of ours; -1 cannot serve, because it is the value of
        // last when the list is empty.
        int index = -2;
        // Alt combinations pass through, so that Alt+Down can still open the list.
        if (key->modifiers() & Qt::AltModifier) return QWidget::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Down:
            // With nothing selected the index is -1, so Down goes to the first entry; on the last
            // entry it stays put.
            index = std::min(list->currentIndex() + 1, last);
            break;
        case Qt::Key_Up:
            // Up also lands on the first entry when nothing is selected, as max(-2, 0) is 0.
            index = std::max(list->currentIndex() - 1, 0);
            break;
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            index = 0;
            break;
        case Qt::Key_End:
        case Qt::Key_PageDown:
            index = last;
            break;
        default:
            break;
        }
        if (index != -2) {
            // In an empty list the key is still swallowed, but no index is set.
            if (last >= 0) list->setCurrentIndex(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainMenu_SelectMonthFrm::RunCancel() {
    // The menu callback is optional and runs before the form closes.
    if (context_.BackToMenu) context_.BackToMenu();
    close();
}

} // namespace payrun::ui

#include "moc_MainMenu_SelectMonthFrm.cpp"
