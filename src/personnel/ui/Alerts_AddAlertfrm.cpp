/*
 * Builds and runs the entry window for one contract alert, for an employee or for the practice,
 * with two dates and a reason. The constructor fills the fields from the alert passed in and wires
 * them, and the setup's Employee flag selects the wording, the length limit and part of the
 * checking. OK sends the field texts through the check and hands the cleaned result to the stored
 * callback, while Cancel may ask first and stores nothing. Both then end in the same closing step,
 * which runs the closed callback last. The window deletes itself on closing, so an opener must not
 * use its pointer afterwards.
 */
#include "personnel/ui/Alerts_AddAlertfrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

using common::ui::EntryBox;

Alerts_AddAlertfrm::Alerts_AddAlertfrm(const Setup& setup, platform::Prompter& prompter,
                                       const common::ScreenGeometry& screen,
                                       std::function<void(const AlertBoxes&)> stored,
                                       std::function<void()> closed, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), setup_(setup), prompter_(prompter), screen_(screen),
      stored_(std::move(stored)), closed_(std::move(closed)) {
    prompter_.SetOwner(this);
    setObjectName(setup.Employee ? "Alerts_AddEmployeeAlertfrm" : "Alerts_AddPracticeAlertfrm");
    setWindowTitle(setup.Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Counted in QString units (UTF-16), so a character outside the basic plane, such as an emoji,
    // uses two of the 50 or 100.
    const int limit = setup.Employee ? 50 : 100;

    auto* note = new QLabel(
        setup.Employee
            ? "An Employeer Alert is designed to help you remember a task which must be performed for this "
              "employee.  You can enter the date the task was last performed (optional), some text to "
              "describe the task and a date when you wish to be reminded of the task."
            : "The Practice Alert is designed to help you remember a task required for the GP contract.  You "
              "can enter the date the task was last performed (optional), some text describing the task and "
              "a date when you wish to be remided of the task.",
        this);
    note->setWordWrap(true);
    auto* grid = new QGridLayout;
    // The second date takes N, so that no access letter leads to two boxes.
    const char* captions[2] = {"&Date the task was last performed.", "Date for the &next alert"};
    const std::string shown[2] = {setup.Shown.LastDone, setup.Shown.Next};
    // Index 0 is the date last done and index 1 the next alert's date; OK, Cancel and the focus
    // rules below rely on this order.
    for (std::size_t i = 0; i < 2; ++i) {
        box[i] = new EntryBox(this, EntryBox::Kind::Date);
        box[i]->setObjectName(QString("box%1").arg(i));
        box[i]->setFixedWidth(common::ui::TwipsToPixelsX(1500, box[i]));
        box[i]->setText(ScreenText(store::Trim(shown[i])));
        box[i]->Reformat();
        CalendarButton1[i] = common::ui::MakeCalendarButton(QString("CalendarButton1_%1").arg(i), this);
        auto* label = common::ui::Caption(captions[i], box[i], this);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addLayout(common::ui::DateBoxWithCalendarButton(box[i], CalendarButton1[i]),
                        static_cast<int>(i), 1);
    }
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    // Without this, Tab would insert a tab character into the reason instead of moving on.
    Text1->setTabChangesFocus(true);
    Text1->installEventFilter(this); // Enter goes on to OK: the reason is one line
    common::ui::HighlightOnFocus(Text1);
    Text1->setPlainText(ScreenText(store::Trim(setup.Shown.Reason)));
    Text1->setFixedHeight(80);
    auto* reason = common::ui::Caption("&Reason for the Alert", Text1, this);
    grid->addWidget(reason, 2, 0);
    grid->addWidget(Text1, 2, 1);
    WarningLab = new QLabel(QString("Maximum number of characters = %1").arg(limit), this);
    WarningLab->setObjectName("WarningLab");
    grid->addWidget(WarningLab, 3, 1);
    // Cuts typed or pasted text back to the limit: 60 characters pasted into an empty employee
    // alert leave the first 50. Setting the text fires this handler again, but the nested run
    // finds exactly 50 and cuts nothing, so it ends there. The cursor is moved because
    // setPlainText puts it back at the start.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this, limit] {
        const QString t = Text1->toPlainText();
        if (t.size() > limit) {
            Text1->setPlainText(t.left(limit));
            Text1->moveCursor(QTextCursor::End);
        }
        WarningLab->setVisible(Text1->toPlainText().size() >= limit);
    });
    // The reason was filled in before the handler was connected, so the label's first state has to
    // be set here. A practice alert opened with exactly 100 characters shows it at once.
    WarningLab->setVisible(Text1->toPlainText().size() >= limit);

    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setAutoDefault(false);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Cancel->setAutoDefault(false);
    Help = new QPushButton("Help", this);
    Help->setObjectName("Help");
    Help->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(OK);
    row->addWidget(Cancel);
    row->addWidget(Help);
    // No OK key: F2 does nothing here; Enter from the reason still reaches OK.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
    common::ui::ConnectHelpButton(Help, this);

    box[0]->SetNext(box[1]);
    // The first box names itself as its predecessor, as no field comes before it.
    box[0]->SetPrevious(box[0]);
    box[1]->SetNext(Text1);
    box[1]->SetPrevious(box[0]);
    for (std::size_t i = 0; i < 2; ++i) {
        // The members screen_ and prompter_ are passed, not the constructor's arguments of similar
        // name, because the members last as long as the window.
        box[i]->SetCancelButton(Cancel);
        // Checked however the box is left, towards a calendar button too.
        common::ui::MakeDateBox(
            box[i], CalendarButton1[i], {this, i == 0 ? static_cast<QWidget*>(box[1]) : Text1, &screen_},
            prompter_,
            {.NotADate = {"Error", "This is not a valid date.  Return and correct the date.",
                          platform::Icon::Information},
             .Quiet = common::ui::QuietCalendar::None});
    }
    setTabOrder(box[0], box[1]);
    setTabOrder(box[1], Text1);
    setTabOrder(Text1, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, Help);
    connect(OK, &QPushButton::clicked, this, &Alerts_AddAlertfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Alerts_AddAlertfrm::CancelPressed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(row);
    // Keeps the window at its layout's preferred size, so it cannot be resized by hand and adjusts
    // when the limit label appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, screen_);
}

// Swallows both Enter keys in the reason, so no line break is typed, and moves the focus to OK
// without pressing it.
bool Alerts_AddAlertfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OK->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A refused entry keeps the window open with the focus on the field at fault. The warning-screen
// flag counts only for employee alerts. The stored callback runs before closing and gets the
// cleaned texts, not the raw ones.
void Alerts_AddAlertfrm::OkPressed() {
    const AlertCheck check = CheckAlertEntry(
        {RecordText(box[0]->text()), RecordText(box[1]->text()), RecordText(Text1->toPlainText())},
        setup_.Employee && setup_.FromWarningScreen, prompter_);
    if (!check.Accepted) {
        if (check.Focus == AlertField::LastDone) box[0]->setFocus();
        if (check.Focus == AlertField::Next) box[1]->setFocus();
        if (check.Focus == AlertField::Reason) Text1->setFocus();
        return;
    }
    if (stored_) stored_(check.Cleaned);
    Finish();
}

// Passes the alert as first shown along with the present texts, so the two can be compared; a
// refusal leaves the window and its entries as they were.
void Alerts_AddAlertfrm::CancelPressed() {
    const AlertBoxes boxes{RecordText(box[0]->text()), RecordText(box[1]->text()),
                           RecordText(Text1->toPlainText())};
    if (!ConfirmAlertEntryCancel(setup_.Employee, setup_.Shown, boxes, prompter_)) return;
    Finish();
}

void Alerts_AddAlertfrm::Finish() {
    // Copied to a local first, because close() sets off the window's deletion and the callback
    // must not depend on a member by then.
    auto closed = closed_;
    close();
    if (closed) closed();
}

} // namespace personnel::ui

#include "moc_Alerts_AddAlertfrm.cpp"
