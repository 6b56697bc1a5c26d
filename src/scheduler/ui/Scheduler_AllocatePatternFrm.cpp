/*
 * Edits one employee's standard week: the unit breaks are counted in, the half days worked with
 * their hours, and the yearly allowance of four break types. The constructor reads the employee's
 * record and sets TypeCheck last, which makes TypeTicked fill or blank the controls. UnitChosen
 * and HalfDayTicked then keep the boxes in step with the unit and the ticks. OkPressed collects
 * the controls into an entry, applies it to a copy of the record and writes that copy. record_
 * itself stays as it was read, and is the source whenever boxes are refilled.
 */
#include "scheduler/ui/Scheduler_AllocatePatternFrm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "scheduler/StandardWeek.h"

namespace scheduler::ui {

namespace {

// Index 0 is Sunday, as in the arrays of ticks and hours boxes; AfterHoursBox relies on this when
// it treats day 0 apart.
const char* const DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

QColor FormBack(const common::ScreenGeometry& screen) {
    return QColor(screen.FormBackColour.R, screen.FormBackColour.G, screen.FormBackColour.B);
}

// State and colour are changed together: an enabled box is white, a disabled one takes the form's
// colour. Calling setEnabled alone on these boxes would leave the old colour behind.
void SetBoxState(QLineEdit* box, bool enabled, const QColor& back) {
    box->setEnabled(enabled);
    QPalette p = box->palette();
    common::ui::SetBackRoles(p, {QPalette::Base}, enabled ? QColor(Qt::white) : back);
    box->setPalette(p);
}

} // namespace

Scheduler_AllocatePatternFrm::Scheduler_AllocatePatternFrm(const SchedulerScreenLink& link, int employee,
                                                           std::function<void(bool)> closed, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), employee_(employee),
      closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_AllocatePatternFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    auto& session = link_.Session;
    // The session's current employee changes as soon as the dialog opens, not at OK, and Cancel
    // does not put the earlier one back.
    session.CurrentEmployeeNumber = employee;
    session.CurrentEmployee = session.Data.ReadEmployeeRecord(employee);
    record_ = session.CurrentEmployee;
    setWindowTitle("Standard week for " + ScreenText(store::EmployeeFullName(record_)));

    TypeCheck = new QCheckBox("Click on this box to enter details", this);
    TypeCheck->setObjectName("TypeCheck");
    auto* instructions = new QLabel("Click on the box to activate this screen.\n\nChoose if breaks have to "
                                    "be counted in days, half-days or "
                                    "hours and set the standard week for this employee. Then enter the total "
                                    "number of days/half-days/hours  "
                                    "that this employee has been allocated in a year.",
                                    this);
    instructions->setWordWrap(true);

    HolidayFrame = new QGroupBox("Holiday Units", this);
    auto* unitLayout = new QVBoxLayout(HolidayFrame);
    unitLayout->addWidget(new QLabel("Count holidays/ breaks in :-", HolidayFrame));
    unitGroup_ = new QButtonGroup(this);
    const char* unitNames[3] = {"Full days", "Half days", "Hours"};
    for (int i = 0; i < 3; ++i) {
        auto*& b = DaysOption[static_cast<size_t>(i)];
        b = new QRadioButton(unitNames[i], HolidayFrame);
        b->setObjectName(QString("DaysOption%1").arg(i));
        unitGroup_->addButton(b, i);
        unitLayout->addWidget(b);
        // The buttons count from 0 but the units from 1, so "Hours", button 2, passes unit 3. The
        // clicked signal comes from the user and not from setChecked, which is why TypeTicked
        // calls UnitChosen itself.
        connect(b, &QRadioButton::clicked, this, [this, i] { UnitChosen(i + 1); });
    }

    WeekFrame = new QGroupBox("Standard Week", this);
    auto* week = new QGridLayout(WeekFrame);
    AMLabel = new QLabel("am", WeekFrame);
    PMLabel = new QLabel("pm", WeekFrame);
    hourslabel = new QLabel("Hours", WeekFrame);
    amhourslabel = new QLabel("am", WeekFrame);
    pmhourslabel = new QLabel("pm", WeekFrame);
    week->addWidget(AMLabel, 1, 0);
    week->addWidget(PMLabel, 1, 1);
    week->addWidget(hourslabel, 0, 2, 1, 2, Qt::AlignHCenter);
    week->addWidget(amhourslabel, 1, 2, Qt::AlignHCenter);
    week->addWidget(pmhourslabel, 1, 3, Qt::AlignHCenter);
    QWidget* previous = TypeCheck;
    for (int d = 0; d < 7; ++d) {
        const auto i = static_cast<size_t>(d);
        DaysCheck[i] = new QCheckBox(DayNames[d], WeekFrame);
        DaysCheck[i]->setObjectName(QString("DaysCheck%1").arg(d));
        PmCheck[i] = new QCheckBox(WeekFrame);
        PmCheck[i]->setObjectName(QString("PmCheck%1").arg(d));
        PmCheck[i]->setAccessibleName(QString(DayNames[d]) + " afternoon");
        amHours[i] = new common::ui::EntryBox(WeekFrame, common::ui::EntryBox::Kind::Amount);
        amHours[i]->setObjectName(QString("amHours%1").arg(d));
        pmhours[i] = new common::ui::EntryBox(WeekFrame, common::ui::EntryBox::Kind::Amount);
        pmhours[i]->setObjectName(QString("pmhours%1").arg(d));
        for (auto* box : {amHours[i], pmhours[i]}) {
            box->setFixedWidth(common::ui::TwipsToPixelsX(700, box));
            // The Cancel button is not made yet at this point; the loops that follow its creation
            // give it to these boxes.
            box->SetCancelButton(nullptr);
        }
        week->addWidget(DaysCheck[i], d + 2, 0);
        week->addWidget(PmCheck[i], d + 2, 1);
        week->addWidget(amHours[i], d + 2, 2);
        week->addWidget(pmhours[i], d + 2, 3);
        // Both hours boxes send their events through eventFilter, which handles Enter.
        amHours[i]->installEventFilter(this);
        pmhours[i]->installEventFilter(this);
        // These use clicked rather than toggled, so the setChecked calls in TypeTicked do not run
        // HalfDayTicked while the week is being filled or cleared.
        connect(DaysCheck[i], &QCheckBox::clicked, this, [this, d](bool on) { HalfDayTicked(false, d, on); });
        connect(PmCheck[i], &QCheckBox::clicked, this, [this, d](bool on) { HalfDayTicked(true, d, on); });
        for (QWidget* w : {static_cast<QWidget*>(DaysCheck[i]), static_cast<QWidget*>(PmCheck[i]),
                           static_cast<QWidget*>(amHours[i]), static_cast<QWidget*>(pmhours[i])}) {
            // The tab order runs along each day's row before going down to the next day. The last
            // control is carried on in `previous` to the allowance boxes and from there to OK.
            setTabOrder(previous, w);
            previous = w;
        }
    }

    AllocatedFrame = new QGroupBox("Number of allocated days", this);
    auto* allocated = new QGridLayout(AllocatedFrame);
    const auto& practice = session.Practice;
    // The third and fourth break types carry the practice's own names when enabled. The condition
    // has to agree with TypeShown, which decides whether their boxes can be used.
    const QString typeNames[4] = {
        "Holidays", "Training days",
        practice.BreakType3Enabled == 1 ? ScreenText(practice.BreakType3Name) : "Unused",
        practice.BreakType4Enabled == 1 ? ScreenText(practice.BreakType4Name) : "Unused"};
    for (int c = 0; c < 4; ++c) {
        const auto i = static_cast<size_t>(c);
        units[i] = new common::ui::EntryBox(AllocatedFrame);
        units[i]->setObjectName(QString("units%1").arg(c));
        units[i]->setAlignment(Qt::AlignRight);
        units[i]->setFixedWidth(common::ui::TwipsToPixelsX(900, units[i]));
        lab1[i] = common::ui::Caption(typeNames[c], units[i], AllocatedFrame);
        dayslabel[i] = new QLabel(AllocatedFrame);
        dayslabel[i]->setMinimumWidth(common::ui::TwipsToPixelsX(800, dayslabel[i]));
        allocated->addWidget(lab1[i], c, 0);
        allocated->addWidget(units[i], c, 1);
        allocated->addWidget(dayslabel[i], c, 2);
        setTabOrder(previous, units[i]);
        previous = units[i];
    }

    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;
    setTabOrder(previous, OK);
    for (auto* box : units)
        box->SetCancelButton(Cancel);
    for (auto& boxes : {amHours, pmhours})
        for (auto* box : boxes)
            box->SetCancelButton(Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(HolidayFrame);
    right->addWidget(AllocatedFrame);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(WeekFrame);
    middle->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TypeCheck);
    layout->addWidget(instructions);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    keys->SetDefault(OK);
    connect(TypeCheck, &QCheckBox::toggled, this, &Scheduler_AllocatePatternFrm::TypeTicked);
    connect(OK, &QPushButton::clicked, this, &Scheduler_AllocatePatternFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });

    common::ui::ApplyColourScheme(this, link_.Screen);
    // The toggled signal comes only on a change, and the box starts unticked. With a stored week
    // the first call changes nothing and the second runs TypeTicked(true). Without one, the first
    // call runs TypeTicked(true) and the second TypeTicked(false), which leaves the controls
    // blank. The signal must already be connected here.
    const bool set = store::InUse(record_.StandardWeekDefined);
    TypeCheck->setChecked(!set); // so that the handler always runs once
    TypeCheck->setChecked(set);
}

// Codes count from 0: 0 and 1 are in use whatever the settings, while 2 and 3 stand for break
// types 3 and 4 and depend on the practice's settings.
bool Scheduler_AllocatePatternFrm::TypeShown(int code) const {
    const auto& p = link_.Session.Practice;
    return code < 2 || (code == 2 && p.BreakType3Enabled == 1) || (code == 3 && p.BreakType4Enabled == 1);
}

// Gives 1 for full days, 2 for half days, 3 for hours, and 0 while no button is chosen.
int Scheduler_AllocatePatternFrm::Unit() const {
    for (int i = 0; i < 3; ++i)
        if (DaysOption[static_cast<size_t>(i)]->isChecked()) return i + 1;
    return 0;
}

// Ticking refills the controls from record_, so whatever was typed before unticking is replaced by
// the values as read. Unticking blanks and disables them all and undoes what UnitChosen had
// hidden.
void Scheduler_AllocatePatternFrm::TypeTicked(bool ticked) {
    const QColor back = FormBack(link_.Screen);
    for (auto* frame : {HolidayFrame, WeekFrame, AllocatedFrame})
        frame->setEnabled(ticked);
    if (ticked) {
        const auto entry = StandardWeekEntryOf(record_, link_.Session.Practice);
        for (int c = 0; c < 4; ++c) {
            const auto i = static_cast<size_t>(c);
            lab1[i]->setEnabled(TypeShown(c));
            SetBoxState(units[i], TypeShown(c), back);
            // A break type not in use still gets its allowance text in the disabled box, and
            // OkPressed reads it back along with the others.
            units[i]->setText(QString::fromStdString(entry.Allowances[i]));
        }
        for (size_t d = 0; d < 7; ++d) {
            DaysCheck[d]->setEnabled(true);
            PmCheck[d]->setEnabled(true);
            DaysCheck[d]->setChecked(entry.Am[d]);
            PmCheck[d]->setChecked(entry.Pm[d]);
            amHours[d]->setText(QString::fromStdString(entry.AmHours[d]));
            pmhours[d]->setText(QString::fromStdString(entry.PmHours[d]));
        }
        // A stored week without a unit of counting chooses none: OK then asks for one.
        if (entry.Unit >= 1 && entry.Unit <= 3) {
            DaysOption[static_cast<size_t>(entry.Unit - 1)]->setChecked(true);
            // This has to follow the filling above. For hours it enables each box according to its
            // tick, and for the other two units it clears the hours texts just written.
            UnitChosen(entry.Unit);
        }
    } else {
        for (size_t d = 0; d < 7; ++d) {
            for (auto* check : {DaysCheck[d], PmCheck[d]}) {
                check->setChecked(false);
                check->setEnabled(false);
                // Counting in full days hides the afternoon ticks, so they are shown again for the
                // blank state, as the am and pm headings are below.
                check->show();
            }
            for (auto* box : {amHours[d], pmhours[d]}) {
                box->clear();
                SetBoxState(box, false, back);
            }
        }
        for (size_t c = 0; c < 4; ++c) {
            units[c]->clear();
            SetBoxState(units[c], false, back);
            lab1[c]->setEnabled(false);
            dayslabel[c]->clear();
        }
        // An exclusive group does not let its chosen button be unticked, so the rule is lifted
        // while all three are cleared and then put back.
        unitGroup_->setExclusive(false);
        for (auto* option : DaysOption)
            option->setChecked(false);
        unitGroup_->setExclusive(true);
        AMLabel->show();
        PMLabel->show();
        for (auto* heading : {hourslabel, amhourslabel, pmhourslabel})
            heading->setEnabled(false);
    }
    common::ui::ResetEntryOverwriteFlags();
}

// Enter in an hours box goes on to the next hours box in use, morning before afternoon, from Monday to
// Saturday, and from the last (or from Sunday's) to OK.
QWidget* Scheduler_AllocatePatternFrm::AfterHoursBox(bool afternoon, int day) const {
    if (day == 0) return OK;
    const auto d = static_cast<size_t>(day);
    // A morning box tries its own afternoon first; an afternoon box goes straight to the following
    // days.
    if (!afternoon && pmhours[d]->isEnabled()) return pmhours[d];
    // Disabled boxes are passed over. From Tuesday morning (day 2) with Tuesday afternoon and all
    // of Wednesday off, the search starts at day 3 and stops at Thursday morning, amHours[4], if
    // that is in use.
    for (size_t later = d + 1; later < 7; ++later)
        for (auto* box : {amHours[later], pmhours[later]})
            if (box->isEnabled()) return box;
    return OK;
}

bool Scheduler_AllocatePatternFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the key of the main keyboard and Enter the one on the number pad; both move
        // on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int d = 0; d < 7; ++d)
                for (bool afternoon : {false, true})
                    if (watched == (afternoon ? pmhours : amHours)[static_cast<size_t>(d)]) {
                        AfterHoursBox(afternoon, d)->setFocus(Qt::TabFocusReason);
                        // Returning true ends the key press here, so the box itself does not
                        // receive it after the focus has moved.
                        return true;
                    }
    }
    return QWidget::eventFilter(watched, event);
}

// The unit must be 1 to 3, as it indexes the two word tables directly; their entry 0 only fills
// the place. Both callers keep to this: the buttons pass i + 1, and TypeTicked tests the range
// first.
void Scheduler_AllocatePatternFrm::UnitChosen(int unit) {
    const QColor back = FormBack(link_.Screen);
    static const char* const captions[] = {"", "Number of allocated days.", "Number of allocated half-days.",
                                           "Number of allocated hours."};
    static const char* const words[] = {"", "days", "half-days", "hours"};
    AllocatedFrame->setTitle(captions[unit]);
    for (int c = 0; c < 4; ++c)
        dayslabel[static_cast<size_t>(c)]->setText(TypeShown(c) ? words[unit] : "");
    // The afternoon column and its heading are for half days and hours; the hours headings for hours.
    AMLabel->setVisible(unit != 1);
    PMLabel->setVisible(unit != 1);
    for (auto* heading : {hourslabel, amhourslabel, pmhourslabel})
        heading->setEnabled(unit == 3);
    for (size_t d = 0; d < 7; ++d) {
        // Hiding an afternoon tick does not clear it, so going from full days to half days shows
        // the ticks as they were.
        PmCheck[d]->setVisible(unit != 1);
        // Hours belong to unit 3 alone. For the other units the boxes are emptied as well as
        // disabled, so that OkPressed reads no hours from them.
        if (unit != 3) {
            for (auto* box : {amHours[d], pmhours[d]}) {
                box->clear();
                SetBoxState(box, false, back);
            }
        } else {
            SetBoxState(amHours[d], DaysCheck[d]->isChecked(), back);
            SetBoxState(pmhours[d], PmCheck[d]->isChecked(), back);
        }
    }
}

// Matters only when counting in hours, since the other units keep the hours boxes disabled.
// Ticking brings back the hours from the record as read, not the ones last typed: with 3.5 stored
// and 4 typed over it, unticking and ticking again gives the stored 3.5.
void Scheduler_AllocatePatternFrm::HalfDayTicked(bool afternoon, int day, bool ticked) {
    if (Unit() != 3) return;
    const auto d = static_cast<size_t>(day);
    auto* box = afternoon ? pmhours[d] : amHours[d];
    SetBoxState(box, ticked, FormBack(link_.Screen));
    if (!ticked) {
        box->clear();
        return;
    }
    const float hours = afternoon ? record_.StandardWeekPmHours[d] : record_.StandardWeekAmHours[d];
    box->setText(QString::fromStdString(common::FormatAmountText(hours)));
    box->Reformat();
}

// Every control is read whether enabled or not, and the checking is left to ApplyStandardWeek. The
// dialog closes only after the record has been written; a refusal or a failed write leaves it open
// with the entries still in place.
void Scheduler_AllocatePatternFrm::OkPressed() {
    StandardWeekEntry entry;
    entry.Defined = TypeCheck->isChecked();
    entry.Unit = Unit();
    for (size_t d = 0; d < 7; ++d) {
        entry.Am[d] = DaysCheck[d]->isChecked();
        entry.Pm[d] = PmCheck[d]->isChecked();
        entry.AmHours[d] = RecordText(amHours[d]->text());
        entry.PmHours[d] = RecordText(pmhours[d]->text());
    }
    for (size_t c = 0; c < 4; ++c)
        entry.Allowances[c] = RecordText(units[c]->text());
    // Working on a copy keeps record_ as it was read, so after a refusal or a failed write the
    // boxes can still be refilled from the stored values.
    auto record = record_;
    if (!ApplyStandardWeek(entry, record, link_.Prompter)) return;
    try {
        link_.Session.Data.WriteEmployeeRecord(employee_, record);
    } catch (const std::exception& e) {
        // A failed write is reported here and goes no further, so the exception does not pass out
        // of the button's handler into Qt's event loop.
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    // The session takes over the new record only once it is written, so it does not hold a week
    // that failed to be saved.
    link_.Session.CurrentEmployee = record;
    Finish(true);
}

void Scheduler_AllocatePatternFrm::Finish(bool written) {
    // The callback is taken out of the member before close(), because WA_DeleteOnClose has the
    // dialog deleted afterwards. Its argument is true only when OkPressed has written the record;
    // Cancel passes false.
    auto closed = std::move(closed_);
    close();
    if (closed) closed(written);
}

} // namespace scheduler::ui

#include "moc_Scheduler_AllocatePatternFrm.cpp"
