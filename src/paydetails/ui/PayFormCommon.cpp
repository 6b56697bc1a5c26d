/*
 * Builds the boxes, labels and lists of the pay-detail forms and gives their windows common
 * handling of keys, hints, Tab order and closing. A form registers controls through SetHint,
 * SetMoves and EnterChooses, and one eventFilter looks them up as key and focus events arrive;
 * RememberListChoice works through signals instead. The hint label's height and the Tab order wait
 * for the first showEvent, when the controls exist and are laid out. A finished form leaves
 * through CloseForm, while a close by the window manager becomes a click on Cancel.
 */
#include "paydetails/ui/PayFormCommon.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "platform/qt/QtText.h"

namespace paydetails::ui {

const char* const PayBoxHints[3] = {
    "The first three fields are interconnected.  Entering the hours/week and rate/hour will generate a "
    "monthly "
    "salary. If this is not the monthly salary paid then the monthly salary field can be changed separately.",
    "Entering a rate/hour will generate a monthly salary.  If a different figure is then entered in the "
    "monthly/salary field the computer will show an artificial rate/hour.",
    "The monthly salary is generated from the hours/week and rate/hour.  If any other monthly salary is "
    "entered "
    "the computer will show an artificial rate/hour.",
};
const char* const PostTitleHint =
    "A title for the employee job can be entered here.  It will appear on the print-outs of reimbursement "
    "statements.  If group titles have been created (Setup screen No 6) they can be entered by clicking on "
    "the "
    "group check box.";
const char* const GroupTitleHint = "A group title is used when reimbursement summaries are to be produced "
                                   "for a group of employees (e.g. all "
                                   "receptionists).  Click on the arrow and select a group title.  Group "
                                   "titles are created using Setup screen, "
                                   "option 7.";

QString ToScreen(const std::string& bytes) {
    return platform::FromCp1252(bytes);
}

std::string ToBytes(const QString& text) {
    return platform::ToCp1252(text);
}

common::ui::EntryBox* MakeAmountBox(QWidget* parent, const QString& name, double value, int padTwips) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Amount);
    box->setObjectName(name);
    box->SetPadWidth(padTwips);
    box->setAlignment(Qt::AlignRight);
    // The box is 200 twips wider than the padded text: the default pad of 900 gives 1100 twips,
    // turned into pixels for the parent's screen.
    box->setFixedWidth(common::ui::TwipsToPixelsX(padTwips + 200, parent));
    ShowAmount(box, value);
    return box;
}

void ShowAmount(common::ui::EntryBox* box, double value) {
    box->setText(QString::fromStdString(common::FormatAmountText(value)));
    box->Reformat();
}

// Changes a copy of the widget's own palette and sets it back, naming just the Base role, so the
// other colours the widget already had are carried over.
void SetBase(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, colour);
    w->setPalette(pal);
}

common::ui::EntryBox* MakeTextBox(QWidget* parent, const QString& name, const std::string& text) {
    auto* box = new common::ui::EntryBox(parent, common::ui::EntryBox::Kind::Text);
    box->setObjectName(name);
    // Titles, references and payslip texts are shown trimmed against the right edge, as they are kept.
    box->setAlignment(Qt::AlignRight);
    box->setText(ToScreen(store::Trim(text)));
    return box;
}

QWidget* MakeTextFrame(const QString& caption, const QStringList& texts, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    for (const QString& text : texts)
        layout->addWidget(MakeLabel(text, nullptr, frame));
    return frame;
}

QLabel* MakeHintLabel(const QString& name, const QString& text, int minimumHeightTwips, QWidget* parent) {
    auto* label = MakeLabel(text, nullptr, parent);
    label->setObjectName(name);
    label->setMinimumHeight(common::ui::TwipsToPixelsY(minimumHeightTwips, parent));
    return label;
}

// Without a buddy this is a plain QLabel, which draws an ampersand as it stands instead of making
// an access letter. Wrapping is set in both cases, so the height needed depends on the width,
// which ReserveHintRoom measures.
QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* label = buddy ? common::ui::Caption(text, buddy, parent) : new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Blank names are added too: leaving one out would shift the later entries, and a position would
// no longer be the budget's number. Refilling drops the selection, and Qt then selects the first
// entry added to an empty list, so the caller has to set the employee's budget afterwards.
void FillBudgetList(QComboBox* list, const store::PracticeSettings& practice) {
    list->clear();
    for (const auto& name : practice.BudgetNames)
        list->addItem(ToScreen(store::Trim(name)));
}

// Slot 0 of the settings is passed over, so element 0 of the result is heading 1. The count is
// capped at the last slot: a count of 12 with 11 slots gives headings 1 to 10, and a count of 0
// gives an empty list.
std::vector<std::string> GroupHeadings(const store::PracticeSettings& practice) {
    std::vector<std::string> headings;
    const int count =
        std::min<int>(practice.GroupHeadingCount, static_cast<int>(practice.GroupHeadings.size()) - 1);
    for (int i = 1; i <= count; ++i)
        headings.push_back(practice.GroupHeadings[static_cast<std::size_t>(i)]);
    return headings;
}

PayWindow::PayWindow(store::Session& session, platform::Prompter& prompter, const QString& name,
                     const QString& caption, int helpTopic, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), Session(session), Prompter(prompter),
      HelpTopic(helpTopic) {
    Prompter.SetOwner(this);
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the window, so it has to be made with new, and a pointer to it must not be
    // used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Must be called by the form itself, as the constructor makes no buttons; until then showEvent
// leaves the Tab order alone and closeEvent has no Cancel to press. The event filter on the three
// buttons is what lets a hint be cleared when one of them takes the focus.
void PayWindow::MakeButtons(bool okKey) {
    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    common::ui::ConnectHelpButton(Help, this);
    common::ui::ScreenKeys::Attach(this, okKey ? OK : nullptr, Cancel);
    for (QWidget* b : {static_cast<QWidget*>(OK), static_cast<QWidget*>(Cancel), static_cast<QWidget*>(Help)})
        b->installEventFilter(this);
}

void PayWindow::showEvent(QShowEvent* event) {
    // A window can be shown more than once, for instance after being minimised. The two flags keep
    // the measuring and the reordering to the first time.
    if (!hintRoomReserved_) {
        hintRoomReserved_ = true;
        ReserveHintRoom();
    }
    if (!tabOrderSet_ && OK) {
        tabOrderSet_ = true;
        // With the buttons last, a form whose opener chooses no control starts on its first box.
        std::vector<QWidget*> tail = TabTail;
        tail.insert(tail.end(), {OK, Cancel, Help});
        QWidget* first = nullptr;
        QWidget* last = nullptr;
        // Walks the focus chain once round, back to the window, and notes the first and last Tab
        // stop that is not in the tail.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (std::find(tail.begin(), tail.end(), w) == tail.end() && isAncestorOf(w) &&
                (w->focusPolicy() & Qt::TabFocus)) {
                if (!first) first = w;
                last = w;
            }
        // Qt leaves a widget where it is when the window's wrap already puts it after `last`, so each
        // one is first taken out of the front of the chain.
        for (QWidget* w : tail) {
            // With no box to anchor to, the order stays as it is. Otherwise boxes A, B with tail
            // OK, Cancel go from A, OK, B to A, B, OK, and then through A, Cancel, B, OK to A, B,
            // OK, Cancel.
            if (!first) break;
            setTabOrder(first, w);
            setTabOrder(last, w);
            last = w;
        }
    }
    QWidget::showEvent(event);
}

QLayout* PayWindow::ButtonRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(OK);
    row->addWidget(Cancel);
    row->addWidget(Help);
    return row;
}

void PayWindow::SetHint(QWidget* control, const QString& hint) {
    hints_[control] = hint;
    // Qt keeps one entry per filter object, so a control that has a hint, moves and an Enter rule
    // still passes through eventFilter once for each event.
    control->installEventFilter(this);
}

void PayWindow::RememberListChoice(QComboBox* list, std::function<void()> chosen, bool whiten) {
    // The position is taken now, so the list should be filled and set before this call.
    lists_[list] = {list->currentIndex(), whiten};
    // A visit to the list begins and ends as Qt says the focus came and went; its own drop-down taking and
    // giving back the focus is none.
    connect(qApp, &QApplication::focusChanged, list, [this, list](QWidget* old, QWidget* now) {
        const auto inDropDown = [list](const QWidget* w) {
            // The drop-down is a window of its own, so a widget belongs to it when both have the
            // same window. A null widget, as when the application loses the focus, counts as
            // outside and therefore as leaving the list.
            return w && w->window() == list->view()->window();
        };
        RememberedList& remembered = lists_[list];
        if (now == list && !inDropDown(old)) {
            remembered.Position = list->currentIndex();
        } else if (old == list && !inDropDown(now)) {
            // With 2 remembered and 5 merely shown, leaving puts 2 back. setCurrentIndex does not
            // emit activated, so `chosen` does not run for it.
            list->setCurrentIndex(remembered.Position);
            if (remembered.Whiten) SetBase(list, Qt::white);
        }
    });
    connect(list, &QComboBox::activated, this, [this, list, chosen = std::move(chosen)](int position) {
        // Stored before `chosen` runs: that handler may move the focus, and the leaving code above
        // would then set the list back to the old position.
        lists_[list].Position = position;
        if (lists_[list].Whiten) SetBase(list, Qt::white);
        if (chosen) chosen();
    });
}

void PayWindow::EnterChooses(QComboBox* list) {
    enterChooses_.append(list);
    list->installEventFilter(this);
}

void PayWindow::SetMoves(QWidget* control, Moves moves) {
    moves_[control] = std::move(moves);
    control->installEventFilter(this);
}

bool PayWindow::eventFilter(QObject* watched, QEvent* event) {
    // Tested ahead of the moves, so on a closed list this wins over an Enter rule from SetMoves.
    // The signal is emitted by hand because the position has not changed, and returning true keeps
    // the key from going on to the window.
    if (event->type() == QEvent::KeyPress && enterChooses_.contains(watched) &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        auto* list = static_cast<QComboBox*>(watched);
        if (!list->view()->isVisible()) {
            emit list->activated(list->currentIndex());
            return true;
        }
    }
    // Alt and Ctrl keep their own meaning: Alt+Down drops a list open.
    if (event->type() == QEvent::KeyPress && moves_.contains(watched) &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        const Moves& m = moves_[watched];
        const std::function<QWidget*()>* rule = nullptr;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            rule = &m.Up;
            break;
        case Qt::Key_Down:
            rule = &m.Down;
            break;
        case Qt::Key_Left:
            rule = &m.Left;
            break;
        case Qt::Key_Right:
            rule = &m.Right;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            rule = &m.Enter;
            break;
        default:
            break;
        }
        // An empty rule lets the key go on to the control. A rule that returns null still uses the
        // key up, but the focus stays put.
        if (rule && *rule) {
            // The Tab reason makes the arrival count as tabbing; a Qt line edit, for one, then
            // selects its whole text.
            if (QWidget* target = (*rule)()) target->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The event is passed on in either case. A control that has no hint of its own leaves the last
    // one showing.
    if (event->type() == QEvent::FocusIn && HintLabel) {
        if (hints_.contains(watched)) {
            HintLabel->setText(hints_.value(watched));
        } else if (ClearHintOnButtons && (watched == OK || watched == Cancel || watched == Help)) {
            HintLabel->clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PayWindow::ReserveHintRoom() {
    if (!HintLabel || hints_.isEmpty()) return;
    // The label's width is known once the window is laid out for showing.
    const int width = HintLabel->width();
    if (width <= 0) return;
    const QString shown = HintLabel->text();
    // Starts from the height already set, so the label can grow but not shrink: a minimum of 40
    // with hints needing 30 and 64 becomes 64.
    int needed = HintLabel->minimumHeight();
    for (const QString& hint : std::as_const(hints_)) {
        HintLabel->setText(hint);
        needed = std::max(needed, HintLabel->heightForWidth(width));
    }
    HintLabel->setText(shown);
    // A taller label makes the window's least size taller, and the window grows to it.
    HintLabel->setMinimumHeight(needed);
}

void PayWindow::CloseForm() {
    closing_ = true;
    close();
}

void PayWindow::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (its close box, Alt+F4): the form's Cancel, with its question.
    if (!closing_ && event->spontaneous() && Cancel) {
        event->ignore();
        Cancel->click();
        return;
    }
    QWidget::closeEvent(event);
}

void ShowSubForm(QWidget* subForm, QWidget* opener, const QWidget* control, QWidget* keysBack,
                 const common::ScreenGeometry& screen, int windowOpeningSpeed) {
    // All in twips: an opener at 1000 with a title bar allowance of 200 puts the sub-form's top at
    // 1500. No left position is given, unlike in ShowSubFormAt.
    const int top = static_cast<int>(common::ui::FormRectTwips(opener).Top) + 300 + screen.TitleBarAllowance;
    common::ui::OpenScreen(*subForm, opener,
                           {.Screen = &screen,
                            .Place = common::ui::Placement::GrownFrom(control, windowOpeningSpeed, top),
                            .KeysBackTo = keysBack});
}

void ShowSubFormAt(QWidget* subForm, QWidget* opener, const QWidget* control, QWidget* keysBack,
                   const common::ScreenGeometry& screen, int windowOpeningSpeed, common::TwipPosition place) {
    common::ui::OpenScreen(
        *subForm, opener,
        {.Screen = &screen,
         .Place = common::ui::Placement::GrownFrom(control, windowOpeningSpeed, place.Top, place.Left),
         .KeysBackTo = keysBack});
}

// Sets the tick and nothing else; the focus goes back through the KeysBackTo given at opening.
// Button is a QPointer, so it reads as null once the pay form's button is gone.
void ReturnToPayForm(const SubFormLink& link, bool tick) {
    if (link.Button) common::ui::SetButtonTick(link.Button, tick ? -1 : 0);
}

} // namespace paydetails::ui

#include "moc_PayFormCommon.cpp"
