#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/TypedEntries.h"
#include "employees/ui/SubScreenSupport.h"

namespace personnel::ui {

using common::ui::EntryBox;

namespace {
const char* Ordinal[4] = {"1st", "2nd", "3rd", "4th"};

// Values stand right-aligned, padded in front to the box's width; an empty box stays empty.
void Show(QLineEdit* box, const std::string& text) {
    const QString shown = ScreenText(text).trimmed();
    if (shown.isEmpty())
        box->clear();
    else
        common::ui::ShowPadded(box, shown);
}
} // namespace

PersonalProfile_Hepatitisfrm::PersonalProfile_Hepatitisfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Hepatitisfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& current = link_.Employee.Session.CurrentEmployee;
    setWindowTitle(
        ScreenText("Hepatitis Status for " + current.Forename.Trimmed() + " " + current.Surname.Trimmed()));
    // Escape is Cancel; the screen has no OK key.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;

    auto* top = new QGroupBox(this);
    auto* topLayout = new QVBoxLayout(top);
    HepatitisCheck = new QCheckBox(
        "Click here if this employee requires monitoring of Hepatitis Status  (ie clinical staff).", top);
    HepatitisCheck->setObjectName("HepatitisCheck");
    topLayout->addWidget(HepatitisCheck);

    Frames[0] = new QGroupBox("Dates of Immunisations ", this);
    Frames[1] = new QGroupBox("Status Checks ", this);
    Frames[2] = new QGroupBox("Reminder - Contract Alert ", this);
    auto dateBox = [this](int i, QWidget* frame) {
        auto* b = new EntryBox(frame);
        b->setObjectName(QString("box%1").arg(i));
        // Narrow enough for the button 1290 twips to the right to stand clear of it.
        b->setFixedWidth(common::ui::TwipsToPixelsX(1260, b));
        b->installEventFilter(this);
        box[static_cast<std::size_t>(i)] = b;
        auto* c = common::ui::MakeCalendarButton(QString("CalendarButton1_%1").arg(i), frame);
        CalendarButton1[static_cast<std::size_t>(i)] = c;
        auto* row = common::ui::DateBoxWithCalendarButton(b, c, 1290, 45);
        // The row keeps the button's height while the button is hidden (hepatitis not monitored), so the
        // screen keeps its size and its boxes their places.
        row->addItem(new QSpacerItem(0, common::ui::TwipsToPixelsY(45, c) + c->sizeHint().height(),
                                     QSizePolicy::Fixed, QSizePolicy::Fixed));
        return row;
    };
    auto* g0 = new QGridLayout(Frames[0]);
    for (int i = 0; i < 4; ++i) {
        g0->addWidget(new QLabel(QString("Date of %1 immunisation").arg(Ordinal[i]), Frames[0]), i, 0);
        g0->addLayout(dateBox(i, Frames[0]), i, 1);
        g0->addWidget(new QLabel(QString("Date of %1 booster").arg(Ordinal[i]), Frames[0]), i, 2);
        g0->addLayout(dateBox(4 + i, Frames[0]), i, 3);
    }
    auto* g1 = new QGridLayout(Frames[1]);
    for (int i = 0; i < 3; ++i) {
        g1->addWidget(new QLabel(QString("Date of %1 check").arg(Ordinal[i]), Frames[1]), i, 0);
        g1->addLayout(dateBox(8 + i, Frames[1]), i, 1);
        g1->addWidget(new QLabel(QString("Result of %1 check (in text)").arg(Ordinal[i]), Frames[1]), i, 2);
        auto* r = new EntryBox(Frames[1]);
        r->setObjectName(QString("StatusTextField%1").arg(i));
        // Wide enough for the 30 characters the result keeps, even in capitals.
        r->setFixedWidth(common::ui::BoxWidthForCapitals(r, 3600, 30));
        r->installEventFilter(this);
        StatusTextField[static_cast<std::size_t>(i)] = r;
        g1->addWidget(r, i, 3);
    }
    auto* g2 = new QVBoxLayout(Frames[2]);
    auto* reminderNote =
        new QLabel("Add a date which will produce a \"reminder\" on the Contract - Alert screen when "
                   "you enter the payroll in the relevant month.",
                   Frames[2]);
    reminderNote->setWordWrap(true);
    g2->addWidget(reminderNote);
    g2->addLayout(dateBox(11, Frames[2]));
    auto* instructions = new QGroupBox("Instructions", this);
    auto* il = new QVBoxLayout(instructions);
    auto* text = new QLabel(
        "Clinical staff who need their Hepatitis Status to be checked can have the details entered into this "
        "screen.  Click on the check-box to open the screen.  If a reminder date is added an alert will "
        "appear on "
        "the \"Contract Alert\" screen when the program is opened in the relevant month.  See the HELP "
        "screen for "
        "more details. ",
        instructions);
    text->setWordWrap(true);
    il->addWidget(text);

    // Enter (and Down, where the two differ the filter decides) and Up as the columns stand.
    auto& r = StatusTextField;
    const std::array<QWidget*, 12> next{box[1], box[2], box[3], box[4],  box[5], box[6],
                                        box[7], box[8], box[9], box[10], r[0],   OK};
    const std::array<QWidget*, 12> previous{box[0], box[0], box[1], box[2], box[4], box[4],
                                            box[5], box[6], box[3], box[8], box[9], r[2]};
    for (std::size_t i = 0; i < 12; ++i) {
        box[i]->SetNext(next[i]);
        box[i]->SetPrevious(previous[i]);
        QWidget* after = i == 11 ? static_cast<QWidget*>(OK) : box[i + 1];
        // The reminder box stands near the bottom: on the smaller screens its calendar opens above it.
        using Calendar = common::ui::Miscellaneous_CalendarFrm;
        const auto& screen = link_.Employee.Screen;
        const Calendar::Placement at =
            i == 11 && screen.ZoomLevel <= 3 ? Calendar::Placement{-700, 1640, true} : Calendar::BelowBox;
        // Dates long past: a four-figure year stands as typed. A text that is no date is refused whichever
        // way the clerk goes.
        common::ui::MakeDateBox(box[i], CalendarButton1[i], {this, after, &screen, at},
                                link_.Employee.Prompter,
                                {.NotADate = personnel::HepatitisDateMessage(),
                                 .Quiet = common::ui::QuietCalendar::None,
                                 .YearAsTyped = true,
                                 .Then = [b = box[i]](bool taken, const QString&) {
                                     Show(b, RecordText(b->text()));
                                     return taken;
                                 }});
    }
    const std::array<QWidget*, 3> resultNext{r[1], r[2], box[11]};
    const std::array<QWidget*, 3> resultPrevious{box[7], r[0], r[1]};
    for (std::size_t i = 0; i < 3; ++i) {
        r[i]->SetNext(resultNext[i]);
        r[i]->SetPrevious(resultPrevious[i]);
        common::ui::SetLeaveCheck(r[i], [this, i](QWidget*) {
            EntryBox* b = StatusTextField[i];
            const BoxResult res = LeaveHepatitisResult(RecordText(b->text()), link_.Employee.Prompter);
            Show(b, res.Text);
            return !res.KeepFocus;
        });
    }
    std::vector<QWidget*> order{HepatitisCheck};
    for (int i = 0; i < 11; ++i) {
        order.push_back(box[static_cast<std::size_t>(i)]);
        if (i >= 8) order.push_back(r[static_cast<std::size_t>(i - 8)]);
    }
    order.push_back(box[11]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(HepatitisCheck, &QCheckBox::toggled, this, &PersonalProfile_Hepatitisfrm::HepatitisCheckClicked);
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Hepatitisfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Hepatitisfrm::CancelPressed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    for (auto* f : Frames)
        layout->addWidget(f);
    layout->addWidget(instructions);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);

    // Load: the unmonitored state first, then the stored values of a monitored employee.
    HepatitisCheckClicked(false);
    if (link_.Copies->EmployeeEditCopy2.HepatitisMonitored == 1) HepatitisCheck->setChecked(true);
    opened_ = common::ui::TypedEntries(*this);
}

bool PersonalProfile_Hepatitisfrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto& r = StatusTextField;
    QWidget* target = nullptr;
    for (std::size_t i = 0; i < 12; ++i) {
        if (watched != box[i]) continue;
        if (key == Qt::Key_Right && i < 3) target = box[i + 4];
        if (key == Qt::Key_Right && i == 3) target = box[7];
        if (key == Qt::Key_Right && i >= 8 && i <= 10) target = r[i - 8];
        if (key == Qt::Key_Left && i >= 4 && i <= 7) target = box[i - 4];
        if (key == Qt::Key_Down && i == 3) target = box[8];
        if (key == Qt::Key_Down && i == 7) target = r[0];
        if (key == Qt::Key_Down && i == 10) target = box[11];
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (watched == r[i] && key == Qt::Key_Left) target = box[8 + i];
    if (!target) return QWidget::eventFilter(watched, event);
    target->setFocus(Qt::TabFocusReason);
    return true;
}

void PersonalProfile_Hepatitisfrm::HepatitisCheckClicked(bool ticked) {
    common::ui::ResetEntryOverwriteFlags();
    for (auto* f : Frames)
        f->setEnabled(ticked);
    for (std::size_t i = 0; i < 12; ++i) {
        employees::ui::SetBoxInUse(box[i], ticked, link_.Employee);
        box[i]->clear();
        CalendarButton1[i]->setVisible(ticked);
    }
    for (auto* r : StatusTextField) {
        employees::ui::SetBoxInUse(r, ticked, link_.Employee);
        r->clear();
    }
    if (!ticked) return;
    // Clearing the tick only clears the screen: ticking again shows what the copy holds.
    const HepatitisBoxes shown = HepatitisFromRecord(link_.Copies->EmployeeEditCopy2);
    for (std::size_t i = 0; i < 12; ++i)
        Show(box[i], shown.Dates[i]);
    for (std::size_t i = 0; i < 3; ++i)
        Show(StatusTextField[i], shown.Results[i]);
    common::ui::ResetEntryOverwriteFlags();
    box[0]->setFocus();
}

void PersonalProfile_Hepatitisfrm::OkPressed() {
    HepatitisBoxes boxes;
    boxes.Monitored = HepatitisCheck->isChecked();
    for (std::size_t i = 0; i < 12; ++i)
        boxes.Dates[i] = RecordText(box[i]->text());
    for (std::size_t i = 0; i < 3; ++i)
        boxes.Results[i] = RecordText(StatusTextField[i]->text());
    const HepatitisOutcome o =
        StoreHepatitis(link_.Copies->EmployeeEditCopy2, boxes, link_.Employee.Prompter);
    if (!o.Stored) {
        if (o.FocusDate >= 0)
            box[static_cast<std::size_t>(o.FocusDate)]->setFocus();
        else
            HepatitisCheck->setFocus();
        return;
    }
    if (link_.WarningReturn) {
        // Only the hepatitis fields of the stored record change.
        WriteAtOnceAndReturn(link_, this,
                             [](const store::EmployeeRecord& copy, store::EmployeeRecord& stored) {
                                 CopyHepatitis(copy, stored);
                             });
        return;
    }
    PassCopyUp(link_, Category::Hepatitis);
    close();
}

void PersonalProfile_Hepatitisfrm::CancelPressed() {
    // Typed entries are not dropped unasked: the profile's question, naming this category.
    if (common::ui::TypedEntries(*this) != opened_ &&
        !ConfirmProfileCancel({Category::Hepatitis}, link_.Employee.Prompter))
        return;
    DropCopy(link_);
    if (auto back = link_.WarningReturn) {
        close();
        back(false);
        return;
    }
    close();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Hepatitisfrm.cpp"
