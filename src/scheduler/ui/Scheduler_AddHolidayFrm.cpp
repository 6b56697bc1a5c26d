/*
 * Lets the user enter or change the date and optional text of one public holiday. The constructor
 * builds the controls and, for an existing row, fills them from the caller's list. Leaving the
 * text box runs NameLeft, which shortens and pads the text; OkPressed checks both boxes and only
 * then changes the list. OK and Cancel both end in Finish, which closes the dialog and tells the
 * caller whether the list changed. The list is held by reference, so it must outlive the dialog.
 */
#include "scheduler/ui/Scheduler_AddHolidayFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace scheduler::ui {

Scheduler_AddHolidayFrm::Scheduler_AddHolidayFrm(const SchedulerScreenLink& link, PublicHolidayList& list,
                                                 int editingRow, std::function<void(bool)> closed,
                                                 QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), list_(list), editingRow_(editingRow),
      closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_AddHolidayFrm");
    setWindowTitle("Public Holidays");
    // Qt deletes the dialog once it has closed, so nobody may keep using a pointer to it after
    // that; Finish is written with this in mind.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* intro =
        new QLabel("Enter the date of the public holiday.  This date will be ignored when the computer "
                   "counts the breaks allocated to an employee.",
                   this);
    auto* intro2 =
        new QLabel("The text field is optional.  It can be used to describe the public holiday e.g. "
                   "Christmas day, Easter Monday etc.",
                   this);
    for (auto* l : {intro, intro2})
        l->setWordWrap(true);
    box1 = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Date);
    box1->setObjectName("box1");
    box1->SetPadWidth(1395);
    box1->setFixedWidth(common::ui::TwipsToPixelsX(1500, box1));
    box2 = new common::ui::EntryBox(this);
    box2->setObjectName("box2");
    box2->setFixedWidth(common::ui::TwipsToPixelsX(3200, box2));
    auto* label1 = common::ui::Caption("&Date of Public Holiday", box1, this);
    auto* label2 = common::ui::Caption("&Text of Public Holiday", box2, this);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", this);
    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addLayout(common::ui::DateBoxWithCalendarButton(box1, CalendarButton1), 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(box2, 1, 1);
    grid->addWidget(new QLabel("(optional)", this), 1, 2);
    // The spare width goes after the note, so "(optional)" stays beside its box.
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(intro2);
    layout->addLayout(buttons);
    // 7485 x 3630 twips below the title bar.
    setFixedSize(common::ui::TwipsToPixelsX(7485, this), common::ui::TwipsToPixelsY(3630, this));

    box1->SetCancelButton(Cancel);
    box2->SetCancelButton(Cancel);
    // The boxes lead from date to text to OK, and the tab order below follows the same path; a new
    // control between them has to be added to both.
    box1->SetNext(box2);
    box2->SetNext(OK);
    box2->SetPrevious(box1);
    setTabOrder(box1, box2);
    setTabOrder(box2, OK);
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    keys->SetDefault(OK);
    common::ui::MakeDateBox(box1, CalendarButton1, {this, box2, &link_.Screen}, link_.Prompter);
    // The check lets the user leave in every case, because NameLeft corrects the text itself
    // instead of refusing it.
    common::ui::SetLeaveCheck(box2, [this](QWidget*) {
        NameLeft();
        return true;
    });
    connect(OK, &QPushButton::clicked, this, &Scheduler_AddHolidayFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });

    // The row number is used as the index unchanged, so row 1 reads list_[1], while row 0 leaves
    // both boxes empty for a new entry.
    if (editingRow_ > 0) {
        const auto& entry = list_[static_cast<std::size_t>(editingRow_)];
        box1->setText(common::ui::PadTextToWidth(ScreenText(store::Trim(entry.Date)), 1395, this));
        box2->setText(common::ui::PadTextToWidth(ScreenText(store::Trim(entry.Name)), 3030, this));
        box1->ClearOverwriteFlag();
        box2->ClearOverwriteFlag();
    }
    common::ui::ApplyColourScheme(this, link_.Screen);
}

// The length is measured and cut in the Windows-1252 form, where each character is one byte, so
// the cut cannot split a character. A text three characters over the limit loses its last three
// after the warning. An empty text is left as it is, without padding.
void Scheduler_AddHolidayFrm::NameLeft() {
    const std::string text = store::Trim(RecordText(box2->text()));
    if (text.empty()) return;
    if (text.size() > PublicHolidayNameLength) {
        const auto m = TooLongHolidayText();
        link_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
        box2->setText(ScreenText(text.substr(0, PublicHolidayNameLength)));
    }
    box2->setText(common::ui::PadTextToWidth(box2->text().trimmed(), 3030, this));
}

// The date is checked before the text. The first refusal is shown, puts the focus in its box and
// leaves the dialog open, so the list is touched only when both are accepted. Trimming takes off
// the padding that was added for display.
void Scheduler_AddHolidayFrm::OkPressed() {
    const std::string date = store::Trim(RecordText(box1->text()));
    if (const auto refusal = CheckPublicHolidayDate(date)) {
        link_.Prompter.Tell(refusal->Title, refusal->Text, refusal->IconShown);
        box1->setFocus();
        return;
    }
    const std::string name = store::Trim(RecordText(box2->text()));
    if (const auto refusal = CheckSettingsText(name, "text of a public holiday")) {
        link_.Prompter.Tell(refusal->Title, refusal->Text, platform::Icon::Warning);
        box2->setFocus();
        return;
    }
    PlacePublicHoliday(list_, editingRow_, date, name);
    Finish(true);
}

void Scheduler_AddHolidayFrm::Finish(bool changed) {
    // The callback is moved into a local variable before close(), so that running it afterwards
    // does not depend on a member of a dialog already due for deletion.
    auto closed = std::move(closed_);
    close();
    if (closed) closed(changed);
}

} // namespace scheduler::ui

#include "moc_Scheduler_AddHolidayFrm.cpp"
