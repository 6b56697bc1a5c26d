/*
 * Shows one holiday year of bookings as a row-per-employee chart, or one month of it as a
 * calendar, and lets the user change them. Both views draw and edit the same in-memory chart_;
 * StoreChart writes it to the bookings file, and edits set SchedulerHasUnsavedData to -1 until it
 * is stored or dropped. Opening resets the screen and calls ShowSchedulerMainView, which loads the
 * year, while ShowMonth reloads it for the calendar. Because loading replaces chart_, the buttons
 * that reload settle unsaved changes first through AskBeforeRebuild. Row size and view dates
 * belong to the practice settings, which are written separately from the bookings.
 */
#include "scheduler/ui/Scheduler_MainFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/ui/HelpMessages.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "scheduler/ChartEditing.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/ui/SchedulerMonthView.h"
#include "scheduler/ui/Scheduler_AllocatePatternFrm.h"
#include "scheduler/ui/Scheduler_AllocateaHolidayFrm.h"
#include "scheduler/ui/Scheduler_CountFrm.h"
#include "scheduler/ui/Scheduler_SetupFrm.h"
#include <QDate>

namespace scheduler::ui {

namespace {

// Row height in pixels, title text and bar height in percent of the row, by view class and row size.
struct RowSize {
    int Height, Text, Bar;
};
// Indexed as [viewClass_ - 1][size - 1], so size 1 has the tallest rows. View class 2 with size 3
// gives {20, 55, 65}: rows 20 pixels high, title text of 11 pixels (55%) and bars of 13 (65%).
constexpr RowSize RowSizes[4][4] = {
    {{30, 40, 50}, {22, 55, 70}, {15, 75, 90}, {10, 100, 100}},
    {{40, 30, 40}, {30, 35, 45}, {20, 55, 65}, {10, 100, 100}},
    {{48, 27, 35}, {36, 33, 45}, {24, 48, 60}, {12, 90, 100}},
    {{60, 21, 27}, {45, 30, 38}, {30, 40, 50}, {15, 80, 90}},
};

// Shared by AllocatePressed and BreakPressed, which both need a highlighted row.
const std::string NoChoiceText =
    "You have failed to choose an employee.  Highlight an employee by clicking on the employee name";

} // namespace

// Builds the question but connects none of its three buttons: CancelPressed gives them their
// actions, so a caller that opens this window must do the same.
Scheduler_WarningFrm::Scheduler_WarningFrm(QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags) {
    setObjectName("Scheduler_WarningFrm");
    setWindowTitle("Warning");
    // Qt destroys the window after it closes, so a closed one cannot be shown again; CancelPressed
    // makes a new one each time.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* text1 = new QLabel(
        "You have made changes to the Scheduler and are leaving the Scheduler before these changes "
        "have been stored to disc.  The changes will be lost if they are not stored to disc.",
        this);
    auto* text2 = new QLabel("Choose whether changes have to be stored to disc.", this);
    for (auto* t : {text1, text2})
        t->setWordWrap(true);
    Store = new QPushButton("Store changes\nbefore leaving", this);
    Store->setObjectName("Store");
    NoStore = new QPushButton("Leave without\nstoring changes", this);
    NoStore->setObjectName("NoStore");
    Return = new QPushButton("Return to\nScheduler", this);
    Return->setObjectName("Return");
    auto* buttons = new QHBoxLayout;
    for (auto* b : {Store, NoStore, Return})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1);
    layout->addWidget(text2);
    layout->addLayout(buttons);
    // Return stands where the main screen passes its Cancel button: it is the one choice that
    // neither stores nor drops the changes.
    common::ui::ScreenKeys::Attach(this, nullptr, Return);
    setFixedWidth(common::ui::TwipsToPixelsX(6000, this));
}

// Builds the widgets, layouts and connections once and loads no bookings. Opening must run before
// the screen is used, since it works out the view class and fills the chart.
Scheduler_MainFrm::Scheduler_MainFrm(const SchedulerScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), link_(link) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_MainFrm");
    setWindowTitle("Holiday Scheduler");
    // No access letters: the chart takes the keys, and the nine captions share too many letters for each
    // to keep one of its own.
    const char* captions[9] = {"Allocate", "Break",      "Count",      "Print",         "Main",
                               "Monthly",  "This\nYear", "Next\nYear", "Practice Setup"};
    auto* top = new QHBoxLayout;
    // The index is the button's identity in the rest of the code: the connections, the dialogs'
    // starting points and the show and hide lists in ShowMonthLayout all use these numbers, so a
    // new caption in the middle would shift them all.
    for (int i = 0; i < 9; ++i) {
        auto*& b = Schedbutton[static_cast<size_t>(i)];
        b = common::ui::ScreenButton(QString("Schedbutton%1").arg(i).toLatin1().constData(), captions[i],
                                     this);
        b->setMinimumHeight(common::ui::TwipsToPixelsY(700, b));
        top->addWidget(b);
    }
    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    for (auto* b : {OK, Cancel, Help}) {
        b->setMinimumHeight(common::ui::TwipsToPixelsY(700, b));
        top->addWidget(b);
    }
    NonWorkCheck = new QCheckBox("Show Non-Working days", this);
    NonWorkCheck->setObjectName("NonWorkCheck");
    // The buttons' lefts 788 twips apart where they stand whole at 735 wide; the tick 260 right of Help
    // and 240 below its top (the row's spacing counts towards it).
    top->setSpacing(common::ui::TwipsToPixelsX(788 - 735, this));
    top->addSpacing(common::ui::TwipsToPixelsX(260, this) - top->spacing());
    tickColumn_ = new QVBoxLayout;
    tickColumn_->setContentsMargins(0, common::ui::TwipsToPixelsY(240, this), 0, 0);
    tickColumn_->addWidget(NonWorkCheck);
    tickColumn_->addStretch();
    top->addLayout(tickColumn_);
    top->addStretch();
    Schedbutton[3]->hide(); // shown once a print dialog is given

    Sched1 = new SchedulerChartView(this);
    MonthView = new SchedulerMonthView(this);
    MonthView->hide();
    // A small frame standing on the chart's right edge, over the chart: the four sizes one above the
    // other, the largest rows first, named by their tips (the strip has no room for captions).
    VFrame = new QGroupBox(this);
    VFrame->setObjectName("VFrame");
    VFrame->setToolTip("Row size");
    VFrame->setAccessibleName("Row size");
    VFrame->setAutoFillBackground(true);
    auto* vLayout = new QVBoxLayout(VFrame);
    vLayout->setContentsMargins(0, 2, 0, 2);
    vLayout->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto*& o = Voption[static_cast<size_t>(i)];
        o = new QRadioButton(VFrame);
        o->setObjectName(QString("Voption%1").arg(i));
        o->setToolTip(QString("Row size %1").arg(i + 1));
        o->setAccessibleName(o->toolTip());
        vLayout->addWidget(o, 0, Qt::AlignHCenter);
        // Uses clicked, which setChecked does not emit, so ticking the stored size in
        // ShowSchedulerMainView does not write the settings again. The index is captured by value
        // because the loop variable is gone when the button is pressed.
        connect(o, &QRadioButton::clicked, this, [this, i] { RowSizeClicked(i); });
    }
    // From 213 twips inside the chart to the window's edge, 80 twips beyond the chart.
    VFrame->setFixedSize(common::ui::TwipsToPixelsX(213, this) + common::ui::TwipsToPixelsX(80, this),
                         VFrame->sizeHint().height());
    // VFrame and HorzFrame belong to no layout, so nothing moves them along with the chart. The
    // filter sees the chart's move, resize and show events and calls PlaceOptionFrames.
    Sched1->installEventFilter(this);
    HorzFrame = new QGroupBox("Time scale", this);
    HorzFrame->setObjectName("HorzFrame");
    HorzFrame->setAutoFillBackground(true); // it stands over the chart's bottom edge
    auto* hLayout = new QHBoxLayout(HorzFrame);
    const char* scales[3] = {"Year", "Weeks", "Days"};
    for (int i = 0; i < 3; ++i) {
        auto*& o = HOption[static_cast<size_t>(i)];
        o = new QRadioButton(scales[i], HorzFrame);
        o->setObjectName(QString("HOption%1").arg(i));
        hLayout->addWidget(o);
        // A click on the scale already chosen also arrives here; TimeScaleClicked treats it as a
        // wish to go back to the stored view date.
        connect(o, &QRadioButton::clicked, this, [this, i] { TimeScaleClicked(i); });
    }
    // The time scales stand on the chart's bottom edge, right of its middle (PlaceOptionFrames); the row
    // below the chart keeps room for the part that hangs below it, and the keys stay in its left half.
    auto* bottom = new QHBoxLayout;
    KeysLabel = new QLabel(this);
    KeysLabel->setWordWrap(true);
    bottom->addWidget(KeysLabel, 1);
    bottom->addStretch(1);
    bottom->addStrut(HorzFrame->sizeHint().height() - common::ui::TwipsToPixelsY(235, this));
    // Beside the month calendar the buttons stand in a column: 700 twips high, their tops 730 apart, the
    // first 30 twips from the top (the column is laid as it shows).
    buttonRow_ = top;
    // The column has a widget of its own so that hiding that widget takes the whole strip out of
    // the middle row, and the chart gets its width back.
    columnSpace_ = new QWidget(this);
    buttonColumn_ = new QVBoxLayout(columnSpace_);
    const int windowTop = common::ui::TwipsToPixelsY(15, this);
    buttonColumn_->setContentsMargins(0, common::ui::TwipsToPixelsY(30, this) - windowTop, 0, 0);
    buttonColumn_->setSpacing(0);
    buttonColumn_->addStretch();
    columnSpace_->hide();
    auto* middle = new QHBoxLayout;
    middle->setSpacing(common::ui::TwipsToPixelsX(5, this));
    middle->addWidget(columnSpace_);
    middle->addWidget(Sched1, 1);
    middle->addWidget(MonthView, 1);
    // The buttons 15 twips from the top; the chart 20 from the left and 730 from the top, below them, and
    // 100 narrower than the window (ShowMonthLayout). The row below the chart keeps the style's spacing.
    bottom->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(common::ui::TwipsToPixelsX(20, this), windowTop,
                               common::ui::TwipsToPixelsX(80, this), 2);
    // What is left between the button row and the chart: 730 - 15 - 700 = 15 twips. Each term is
    // rounded to pixels separately, and a negative spacing would make Qt use the style's default,
    // hence the floor of 0.
    layout->setSpacing(std::max(0, common::ui::TwipsToPixelsY(730, this) - windowTop -
                                       common::ui::TwipsToPixelsY(700, this)));
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(common::ui::ScreenTopic(this), this);
    });
    connect(Schedbutton[0], &QPushButton::clicked, this, &Scheduler_MainFrm::AllocatePressed);
    connect(Schedbutton[1], &QPushButton::clicked, this, &Scheduler_MainFrm::BreakPressed);
    connect(Schedbutton[2], &QPushButton::clicked, this, &Scheduler_MainFrm::CountPressed);
    connect(Schedbutton[3], &QPushButton::clicked, this, &Scheduler_MainFrm::PrintPressed);
    connect(Schedbutton[4], &QPushButton::clicked, this, &Scheduler_MainFrm::MainPressed);
    connect(Schedbutton[5], &QPushButton::clicked, this, &Scheduler_MainFrm::MonthlyPressed);
    connect(Schedbutton[8], &QPushButton::clicked, this, &Scheduler_MainFrm::SetupPressed);
    connect(MonthView, &SchedulerMonthView::MonthChange, this, &Scheduler_MainFrm::MonthChange);
    // The view sends only a bar index. Bar gives null for an index the chart does not hold, and
    // such a click is ignored.
    connect(MonthView, &SchedulerMonthView::BarClicked, this, [this](int index) {
        if (const ChartBar* bar = chart_.Bar(index)) HighlightRow(bar->Row);
    });
    connect(MonthView, &SchedulerMonthView::BarDoubleClicked, this, [this](int index) {
        if (const ChartBar* bar = chart_.Bar(index)) OpenBreakDialog(bar->Row, index);
    });
    // The two signals bracket a drag: the first keeps the old dates, the second settles the new
    // ones. Both views use the same pair of handlers.
    connect(MonthView, &SchedulerMonthView::BarChangeStart, this, &Scheduler_MainFrm::BarChangeStart);
    connect(MonthView, &SchedulerMonthView::BarChangeEnd, this, &Scheduler_MainFrm::BarChangeEnd);
    connect(Schedbutton[6], &QPushButton::clicked, this, [this] { YearPressed(true); });
    connect(Schedbutton[7], &QPushButton::clicked, this, [this] { YearPressed(false); });
    connect(OK, &QPushButton::clicked, this, &Scheduler_MainFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Scheduler_MainFrm::CancelPressed);
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(common::ui::ScreenTopic(this), this);
    });
    // The flag follows the -1 and 0 convention of the session flags. ShadeForScale ignores it on
    // the Days scale, so a tick made there shows its effect only on another scale.
    connect(NonWorkCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        showNonWorkingDays_ = ticked ? -1 : 0;
        ShadeForScale();
    });
    // A click on the title of the highlighted row clears the highlight. The signal counts rows
    // from 0 and selectedChartRow_ from 1: with row 4 highlighted the field holds 5, so a click on
    // title 4 compares 5 with 5 and passes -1. RowChosen and bar clicks only ever select.
    connect(Sched1, &SchedulerChartView::RowTitleClicked, this,
            [this](int row) { HighlightRow(row + 1 == selectedChartRow_ ? -1 : row); });
    connect(Sched1, &SchedulerChartView::RowChosen, this, &Scheduler_MainFrm::HighlightRow);
    connect(Sched1, &SchedulerChartView::BarClicked, this, [this](int index) {
        if (const ChartBar* bar = chart_.Bar(index)) HighlightRow(bar->Row);
    });
    connect(Sched1, &SchedulerChartView::BarDoubleClicked, this, [this](int index) {
        if (const ChartBar* bar = chart_.Bar(index)) OpenBreakDialog(bar->Row, index);
    });
    connect(Sched1, &SchedulerChartView::BarChangeStart, this, &Scheduler_MainFrm::BarChangeStart);
    connect(Sched1, &SchedulerChartView::BarChangeEnd, this, &Scheduler_MainFrm::BarChangeEnd);
    connect(Sched1, &SchedulerChartView::DeleteRequested, this, &Scheduler_MainFrm::DeleteBar);
    // The filter catches the arrow keys before a focused button can use them to pass the focus on.
    // The row size and time scale options are left out and keep their own arrow handling.
    for (QPushButton* b : Schedbutton)
        b->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(OK), static_cast<QWidget*>(Cancel), static_cast<QWidget*>(Help),
                       static_cast<QWidget*>(NonWorkCheck)})
        w->installEventFilter(this);
}

// Prepares the screen for a visit. The window outlives Leave, so everything an earlier visit may
// have changed is reset here, including the disabled state. False means that the user has been
// told why nothing can be shown and that the session no longer counts the scheduler as open.
bool Scheduler_MainFrm::Opening() {
    auto& session = link_.Session;
    setEnabled(true);
    session.SchedulerOpen = -1;
    session.SchedulerHasUnsavedData = 0;
    const auto& screen = link_.Screen;
    int width = common::ui::TwipsToPixelsX(screen.ScreenWidth - 100, this);
    int height = common::ui::TwipsToPixelsY(screen.ScreenHeight - screen.TitleBarAllowance - 700, this);
    // The parent's size caps the wanted size, but the floor of 640 by 400 is applied last and wins
    // over a smaller parent.
    if (parentWidget()) {
        width = std::min(width, parentWidget()->width());
        height = std::min(height, parentWidget()->height());
    }
    resize(std::max(width, 640), std::max(height, 400));
    // Needs the size just set by resize, and must come before ShowSchedulerMainView, which picks
    // row heights by viewClass_. At 15 twips to the pixel a window 600 high has 9000 - 720 = 8280
    // twips, which gives class 3. Later resizing does not change the class.
    const double chartTwips = common::ui::PixelsToTwipsY(this->height(), this) - 720;
    viewClass_ = chartTwips <= 6300 ? 1 : chartTwips <= 8000 ? 2 : chartTwips <= 11000 ? 3 : 4;
    showNonWorkingDays_ = 0;
    NonWorkCheck->setChecked(false);
    timeScale_ = 2;
    thisYear_ = true;
    selectedChartRow_ = -1;
    // Checked at each opening rather than in the constructor, because Printing can be filled in
    // after the window is built.
    Schedbutton[3]->setVisible(static_cast<bool>(Printing.ChooseCanvas));
    if (!ShowSchedulerMainView()) {
        session.SchedulerOpen = 0;
        return false;
    }
    OK->setFocus();
    return true;
}

// Loads the year chosen by thisYear_ from the file and shows it as the year chart on the Weeks
// scale, at the stored view date. Edits held in chart_ are lost, so callers settle them first.
// After false there may be no usable chart: the Main, year and setup buttons answer it with Leave.
bool Scheduler_MainFrm::ShowSchedulerMainView() {
    auto& session = link_.Session;
    const auto& practice = session.Practice;
    try {
        // chart_ is assigned only when both calls have succeeded, so an exception leaves the
        // earlier chart as it was.
        const HolidayYear year = HolidayYearOf(practice, thisYear_);
        chart_ = LoadSchedulerYear(session.Data, year);
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    // By now chart_ has already been replaced, so the return of false is not a return to the
    // earlier chart.
    if (chart_.Rows.empty()) {
        // Opened from the menu, the hourglass of the loading is still on.
        const common::ui::PointerForMessage pointer;
        link_.Prompter.Tell(
            "No employees to change",
            "There are no employee files on the system at present.  The scheduler will only operate "
            "when some employees have been added to the system.",
            platform::Icon::Warning);
        return false;
    }
    const QColor back(link_.Screen.FormBackColour.R, link_.Screen.FormBackColour.G,
                      link_.Screen.FormBackColour.B);
    // The colour differs between this year and next, which lets the user tell the two charts
    // apart.
    Sched1->SetColours(WindowsColour(thisYear_ ? 0xE0FFFF : 0xFFE6FF), back);
    // The settings count the four break styles from 1, so slot 0 is not passed.
    Sched1->SetStyleColours({static_cast<std::uint32_t>(practice.BreakBarColours[1]),
                             static_cast<std::uint32_t>(practice.BreakBarColours[2]),
                             static_cast<std::uint32_t>(practice.BreakBarColours[3]),
                             static_cast<std::uint32_t>(practice.BreakBarColours[4])});
    // The range starts one day before the year, and this year's also ends one day after it. For a
    // year from serial 1000 to 1364 it is 999 to 1365 for this year and 999 to 1364 for next year.
    Sched1->SetRange(chart_.Year.Start - 1, thisYear_ ? chart_.Year.End + 1 : chart_.Year.End);
    // Passes the address of the member, which stays the same when a later load assigns a new chart
    // to it.
    Sched1->SetChart(&chart_);
    ShowMonthLayout(false);
    // Row numbers from before the load may now belong to other employees, so the highlight and the
    // session's current employee are cleared.
    HighlightRow(-1);
    ApplyRowSizeOption();
    // The same clamp as in ApplyRowSizeOption, so the ticked option and the row height agree even
    // for a stored value out of range: 0 counts as 1, and 9 as 4.
    const int rowSize = std::clamp<int>(practice.SchedulerRowSize, 1, 4);
    Voption[static_cast<size_t>(rowSize - 1)]->setChecked(true);
    HOption[1]->setChecked(true);
    timeScale_ = 2;
    ApplyTimeScaleOption();
    // Comes after the time scale is applied. It is a default: MainPressed moves the view again
    // when it comes from the month calendar.
    Sched1->SetViewStart(StoredViewDate());
    return true;
}

// Reads the stored size and the view class, so Opening must have set viewClass_ to 1 to 4 first;
// the table is indexed without another check.
void Scheduler_MainFrm::ApplyRowSizeOption() {
    const int size = std::clamp<int>(link_.Session.Practice.SchedulerRowSize, 1, 4);
    const RowSize& r = RowSizes[viewClass_ - 1][size - 1];
    Sched1->SetRowSize(r.Height, r.Text, r.Bar);
}

// Gathers what the chosen option needs and hands the resulting blocks to the chart. Employee
// records are read only for EmployeeWeeks; for the other options the list stays empty.
void Scheduler_MainFrm::ShadeNonWorkingTime(ShadeOption option) {
    std::vector<store::EmployeeRecord> employees;
    // Every row's employee is read for their own week: that takes a moment on a full practice.
    const common::ui::Hourglass hourglass(option == ShadeOption::EmployeeWeeks);
    if (option == ShadeOption::EmployeeWeeks) {
        // One open file serves all the reads. The records are added in row order, so employees[i]
        // belongs to chart_.Rows[i].
        store::RecordFile file = link_.Session.Data.OpenEmployeeFile();
        for (const auto& row : chart_.Rows)
            employees.push_back(link_.Session.Data.ReadEmployeeRecord(file, row.Employee));
    }
    Sched1->SetShading(
        NonWorkingTimeBlocks(option, chart_, employees, PublicHolidaySerials(link_.Session.Practice)));
}

// Chooses the shading from the scale and the tick. Days shows public holidays only, whatever the
// tick says; Year and Weeks show each employee's own week when ticked and plain weekends when not.
void Scheduler_MainFrm::ShadeForScale() {
    if (timeScale_ == 3)
        ShadeNonWorkingTime(ShadeOption::PublicHolidaysOnly);
    else
        ShadeNonWorkingTime(showNonWorkingDays_ ? ShadeOption::EmployeeWeeks : ShadeOption::Weekends);
}

// Both steps depend on timeScale_, so callers set the field before calling this.
void Scheduler_MainFrm::ApplyTimeScaleOption() {
    ShadeForScale();
    Sched1->SetTimeScale(timeScale_);
}

// Each year has its own stored date. Text that is no date, such as a blank setting, falls back to
// the first day of the year. chart_ must already hold the year that thisYear_ names, or the
// fallback comes from the wrong one.
int Scheduler_MainFrm::StoredViewDate() const {
    const auto& p = link_.Session.Practice;
    return common::SerialOf(thisYear_ ? p.ThisYearViewDate : p.NextYearViewDate).value_or(chart_.Year.Start);
}

// The options count from 0 and the scales from 1: Year is 1, Weeks 2, Days 3. Between Year and
// Weeks the view keeps its middle date; a change to or from Days goes by the stored view date
// instead.
void Scheduler_MainFrm::TimeScaleClicked(int index) {
    const int scale = index + 1;
    if (scale == timeScale_) {
        ApplyTimeScaleOption();
        Sched1->SetViewStart(StoredViewDate());
        return;
    }
    if (timeScale_ == 3) {
        timeScale_ = scale;
        ApplyTimeScaleOption();
        Sched1->SetViewStart(StoredViewDate());
    } else {
        // Read before the scale changes: afterwards the same start date would cover another span
        // and have another middle.
        const int centre = Sched1->CentreDate();
        timeScale_ = scale;
        ApplyTimeScaleOption();
        if (scale <= 2)
            Sched1->SetViewStart(Sched1->CentreViewOn(centre));
        else
            Sched1->SetViewStart(StoredViewDate() + (thisYear_ ? 2 : 0));
    }
    Sched1->setFocus();
}

// Reports a failed write itself, so callers may ignore the result. The new values stay in the
// session's settings even when the file did not take them.
bool Scheduler_MainFrm::WritePractice() {
    try {
        store::WritePracticeSettings(link_.Session.Data, link_.Session.Practice);
        return true;
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

// The size is applied before it is written, so the rows change even if the write fails. Option 2,
// for example, is stored as size 3.
void Scheduler_MainFrm::RowSizeClicked(int index) {
    link_.Session.Practice.SchedulerRowSize = static_cast<std::int16_t>(index + 1);
    ApplyRowSizeOption();
    WritePractice();
}

// The one place that keeps the highlight, selectedChartRow_ and the session's employee in step. It
// takes a row counted from 0, or a negative one for none: row 0 is kept as 1 with that row's
// employee number, and none as -1 with employee 0. A row past the end throws from at().
void Scheduler_MainFrm::HighlightRow(int row) {
    selectedChartRow_ = row < 0 ? -1 : row + 1;
    link_.Session.CurrentEmployeeNumber = row < 0 ? 0 : chart_.Rows.at(static_cast<size_t>(row)).Employee;
    Sched1->SetHighlightedRow(row < 0 ? -1 : row);
    // A selected bar on another row is dropped, so the Delete key and the highlight do not point
    // at different employees. SelectedBar is 0 when there is none, and the bar is looked up before
    // its row is compared because it may have left the chart. Clearing the highlight leaves the
    // bar selected.
    if (row >= 0 && Sched1->SelectedBar() && chart_.Bar(Sched1->SelectedBar()) &&
        chart_.Bar(Sched1->SelectedBar())->Row != row)
        Sched1->SetSelectedBar(0);
}

// Keeps the dates from before the drag; BarChangeEnd needs them, since by then the bar holds the
// dragged ones.
void Scheduler_MainFrm::BarChangeStart(int index) {
    if (const ChartBar* bar = chart_.Bar(index)) {
        savedBarStart_ = bar->Start;
        savedBarEnd_ = bar->End;
    }
}

// SettleDraggedBar decides what the drag comes to, with the old dates at hand. The change stays in
// chart_ and only raises the unsaved flag; the file is not written here.
void Scheduler_MainFrm::BarChangeEnd(int index) {
    const auto result = SettleDraggedBar(chart_, index, savedBarStart_, savedBarEnd_, link_.Prompter);
    if (result.Changed) link_.Session.SchedulerHasUnsavedData = -1;
    // The index no longer names a bar, so both views let go of it, not just the one shown.
    if (result.Outcome == DragOutcome::Removed) {
        Sched1->SetSelectedBar(0);
        MonthView->SetSelectedBar(0);
    }
    QWidget* view = monthMode_ ? static_cast<QWidget*>(MonthView) : Sched1;
    view->update();
    view->setFocus();
}

// The question defaults to No, so a stray Enter deletes nothing. A Yes removes the bar from chart_
// only; the bookings file keeps it until the chart is stored.
void Scheduler_MainFrm::DeleteBar(int index) {
    const auto q = DeleteBreakQuestion();
    if (link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                           platform::Answer::No) != platform::Answer::Yes)
        return;
    chart_.Bars.erase(index);
    Sched1->SetSelectedBar(0);
    link_.Session.SchedulerHasUnsavedData = -1;
    Sched1->update();
}

QWidget* Scheduler_MainFrm::ChartKeys() const {
    // A dialog closed gives the keys back to the chart shown.
    return monthMode_ ? static_cast<QWidget*>(MonthView) : static_cast<QWidget*>(Sched1);
}

// Opens the break dialog for a row counted from 0. An index of 0 means a new break; any other
// index names the bar to change. The row is highlighted first, so the session's current employee
// is the one the dialog works on.
void Scheduler_MainFrm::OpenBreakDialog(int row, int index) {
    HighlightRow(row);
    // Runs when the dialog closes. If the bar it names is not in the chart, for instance because
    // it was removed, the selection is cleared with 0.
    auto closed = [this](bool changed, int bar) {
        if (!changed) return;
        link_.Session.SchedulerHasUnsavedData = -1;
        if (monthMode_) {
            // The calendar keeps its month: a changed bar shows where its days fall in it.
            MonthView->SetSelectedBar(chart_.Bar(bar) ? bar : 0);
            MonthView->update();
            return;
        }
        if (const ChartBar* b = chart_.Bar(bar)) {
            // Brought into view when it lies outside it.
            const int view = Sched1->ViewStart(), centre = Sched1->CentreDate();
            // The right edge lies as far past the centre as the start lies before it. With the
            // view at 100 and its centre at 130 the edge is 160, so a break from 170 to 175 moves
            // the start to 165, which leaves five days before the break. One that begins in view
            // but runs past the edge moves it too.
            if (DayOf(b->Start) < view || DayOf(b->End) > centre + (centre - view))
                Sched1->SetViewStart(DayOf(b->Start) - 5);
            Sched1->SetSelectedBar(bar);
        } else {
            Sched1->SetSelectedBar(0);
        }
        Sched1->update();
    };
    BreakDialog =
        common::ui::NewScreen<Scheduler_AllocateaHolidayFrm>(this, link_, chart_, row, index, closed);
    common::ui::GoesWith(*BreakDialog, *this); // it writes this screen's chart
    // A break on the chart opens from where the chart was clicked; a new one from the add button.
    if (index && monthMode_)
        common::ui::OpenScreen(
            *BreakDialog, this,
            DialogFromPoint(link_, MonthView->mapToGlobal(MonthView->LastPress()), ChartKeys()));
    else if (index)
        common::ui::OpenScreen(*BreakDialog, this,
                               DialogFromPoint(link_, Sched1->mapToGlobal(Sched1->LastPress()), ChartKeys()));
    else
        common::ui::OpenScreen(*BreakDialog, this, DialogFrom(link_, Schedbutton[1], ChartKeys()));
    BreakDialog->FirstDay->setFocus();
}

// Opens the work pattern of the highlighted employee. Its button is hidden beside the month
// calendar, and the check on monthMode_ refuses the call there as well.
void Scheduler_MainFrm::AllocatePressed() {
    if (monthMode_) {
        link_.Prompter.Tell(
            "Error",
            "Employee details can only be adjusted from the \"Main View\".  To adjust an employee "
            "details return to the Main View, highlight the employee and use this button again.",
            platform::Icon::Warning);
        return;
    }
    // Both are tested because they can differ: YearPressed resets only the row, and the employee
    // number lives in the shared session.
    if (selectedChartRow_ == -1 || link_.Session.CurrentEmployeeNumber == 0) {
        link_.Prompter.Tell("Error", NoChoiceText, platform::Icon::Warning);
        return;
    }
    PatternDialog = common::ui::NewScreen<Scheduler_AllocatePatternFrm>(
        this, link_, link_.Session.CurrentEmployeeNumber, [this](bool written) {
            // A changed pattern shows only in the employee-week shading, so the chart is shaded
            // again only when that is on view: the tick set and the scale not Days.
            if (written && showNonWorkingDays_ && timeScale_ != 3) ShadeForScale();
        });
    common::ui::OpenScreen(*PatternDialog, this, DialogFrom(link_, Schedbutton[0], ChartKeys()));
    PatternDialog->OK->setFocus();
}

void Scheduler_MainFrm::BreakPressed() {
    if (monthMode_) {
        link_.Prompter.Tell(
            "Error",
            "Employee holidays/breaks can only be added in the Main View.  Any breaks showing on "
            "the Single Month Calendar screen can be adjusted by dragging the ends.  To add a new "
            "holiday/break return to the Main View.",
            platform::Icon::Warning);
        return;
    }
    if (selectedChartRow_ == -1 || link_.Session.CurrentEmployeeNumber == 0) {
        link_.Prompter.Tell("Error", NoChoiceText, platform::Icon::Warning);
        return;
    }
    // Turns the kept number, counted from 1, back into a row counted from 0; the second argument
    // of 0 asks for a new break.
    OpenBreakDialog(selectedChartRow_ - 1, 0);
}

// Writes the whole chart to the bookings file. The unsaved flag is cleared only after success; on
// failure the user is told, the edits stay in chart_ and the caller must not go on to anything
// that reloads it.
bool Scheduler_MainFrm::StoreChart() {
    try {
        // Declared inside the try block, so it is gone before the handler shows its message and
        // the hourglass does not stay over the message box.
        const common::ui::Hourglass hourglass;
        StoreSchedulerEntries(link_.Session.Data, chart_);
    } catch (const std::exception& e) {
        link_.Prompter.Tell(
            "Error",
            std::string("The holiday bookings could not be stored; the chart keeps them.\n\n") + e.what(),
            platform::Icon::Error);
        return false;
    }
    link_.Session.SchedulerHasUnsavedData = 0;
    return true;
}

// Returns true when the caller may reload the chart. Without unsaved changes it asks nothing.
// After No the flag is cleared while chart_ still holds the rejected edits, so the caller has to
// reload. After Yes a failed store returns false, and the screen stays as it is.
bool Scheduler_MainFrm::AskBeforeRebuild(const std::string& sentence) {
    auto& session = link_.Session;
    if (session.SchedulerHasUnsavedData != -1) return true;
    const auto answer =
        link_.Prompter.Ask("Warning", sentence + "\n\nDo you want to retain the changes?",
                           platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes);
    if (answer == platform::Answer::Yes && !StoreChart()) return false;
    session.SchedulerHasUnsavedData = 0;
    return true;
}

// Also serves a press on the year already shown, which simply loads it again. The answer must come
// before thisYear_ changes, so that a failed store leaves the present year on screen.
void Scheduler_MainFrm::YearPressed(bool thisYear) {
    const std::string sentence =
        std::string(
            "You have made changes to some Scheduler entries.  Do you want to store these changes before "
            "moving to ") +
        (thisYear ? "This" : "Next") + " Year's screen <YES>, otherwise the changes will be lost <NO>";
    if (!AskBeforeRebuild(sentence)) return;
    thisYear_ = thisYear;
    selectedChartRow_ = -1;
    if (!ShowSchedulerMainView()) {
        Leave();
        return;
    }
    Sched1->SetViewStart(StoredViewDate());
}

namespace {

// Ends in the middle of a sentence: each caller adds the move it is about to make, and
// AskBeforeRebuild adds the question.
const std::string ChangedSentence =
    "You have made changes to some Scheduler entries.  Do you want to store these "
    "changes before ";

} // namespace

// The summary counts from the bookings file, not from chart_, so unsaved edits are stored first,
// without a question. If that fails the summary is not opened, as it would leave them out.
void Scheduler_MainFrm::CountPressed() {
    if (link_.Session.SchedulerHasUnsavedData == -1 && !StoreChart()) return;
    CountDialog =
        common::ui::NewScreen<Scheduler_CountFrm>(this, link_, common::FormatDate(common::Today()), nullptr);
    common::ui::OpenScreen(*CountDialog, this, DialogFrom(link_, Schedbutton[2], ChartKeys()));
    CountDialog->SchGrid->setFocus();
}

void Scheduler_MainFrm::PrintPressed() {
    if (!Printing.ChooseCanvas) return;
    // The printouts read the bookings file: the chart's changes are stored first.
    if (link_.Session.SchedulerHasUnsavedData == -1 && !StoreChart()) return;
    PrintDialog = common::ui::NewScreen<Scheduler_PrintFrm>(this, link_, Printing,
                                                            common::FormatDate(common::Today()), nullptr);
    common::ui::OpenScreen(*PrintDialog, this, DialogFrom(link_, Schedbutton[3], ChartKeys()));
    PrintDialog->OK->setFocus();
}

// Switches the window between the year chart and the month calendar, moving seven buttons between
// the top row and the side column. It changes only layout and visibility, so the caller loads the
// data first. Calling it again for the layout already shown is harmless: each button is taken out
// and put back in the same place.
void Scheduler_MainFrm::ShowMonthLayout(bool month) {
    monthMode_ = month;
    // The single-month calendar has its own paragraph of the help.
    common::ui::SetHelpTopic(this, month ? "SchedulerMonthView" : QString());
    KeysLabel->setText(
        month ? "PageUp/PageDown: month   Space: break   Alt+Left/Right: move (Shift: end, Ctrl: "
                "start)   Enter: change"
              : "Shift+Up/Down: employee   Space: break   Alt+Left/Right: move (Shift: end, Ctrl: "
                "start)   Enter: change   Delete: remove");
    Sched1->setVisible(!month);
    MonthView->setVisible(month);
    // These buttons work on the year chart only. Print, number 3, is not listed, because its
    // visibility was decided in Opening.
    for (int i : {0, 1, 6, 7, 8})
        Schedbutton[static_cast<size_t>(i)]->setVisible(!month);
    // Count, Print, Main, Monthly, OK, Cancel and Help move between the row and the column.
    std::array<QPushButton*, 12> all{};
    // An index in this array is also the button's place in the top row, which the insertion below
    // relies on.
    for (std::size_t i = 0; i < 9; ++i)
        all[i] = Schedbutton[i];
    all[9] = OK;
    all[10] = Cancel;
    all[11] = Help;
    // 735 twips wide, or wider where a caption and its picture would not stand whole.
    int width = common::ui::TwipsToPixelsX(735, this);
    // All buttons of the column share the widest need. A caption of 60 pixels with a 16-pixel icon
    // needs 60 + 20 + 12 = 92, against 49 for 735 twips at 15 twips to the pixel.
    for (int i : {2, 3, 4, 5, 9, 10, 11}) {
        const QPushButton* b = all[static_cast<std::size_t>(i)];
        const int picture = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        width =
            std::max(width, b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + picture + 12);
    }
    // takeAt hands over the layout item, which must then be deleted. For a button that is only the
    // wrapper, so the button itself survives; old spacers and the stretch go with it.
    while (QLayoutItem* item = buttonColumn_->takeAt(0))
        delete item;
    // Tops are counted from the start of the column: 30, 760, 1490 twips. Each gap is the
    // difference of two rounded tops, so rounding errors do not add up down the column.
    const auto columnTop = [this](int n) { return common::ui::TwipsToPixelsY(30 + 730 * n, this); };
    int inColumn = 0;
    for (int i = 0; i < 12; ++i) {
        QPushButton* b = all[static_cast<std::size_t>(i)];
        // Passes over buttons 0, 1, 6, 7 and 8, which stay in the row, hidden beside the calendar.
        if (i < 2 || (i >= 6 && i <= 8)) continue;
        buttonRow_->removeWidget(b);
        if (month) {
            if (inColumn > 0)
                buttonColumn_->addSpacing(columnTop(inColumn) - columnTop(inColumn - 1) -
                                          common::ui::TwipsToPixelsY(700, this));
            buttonColumn_->addWidget(b);
            ++inColumn;
            b->setFixedWidth(width);
        } else {
            // Works only because the loop runs upwards: when button i is put back, buttons 0 to i
            // - 1 already stand before it, so position i is the right one.
            buttonRow_->insertWidget(i, b);
            // Undoes the fixed width from the column, which sets both the minimum and the maximum.
            b->setMinimumWidth(0);
            b->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    if (month) buttonColumn_->addStretch();
    columnSpace_->setFixedWidth(width);
    columnSpace_->setVisible(month);
    // The month calendar reaches to 45 twips from the window's right edge, the chart to 80; the month
    // calendar stands at the top, with no room kept for the hidden tick.
    QMargins margins = layout()->contentsMargins();
    margins.setRight(common::ui::TwipsToPixelsX(month ? 45 : 80, this));
    layout()->setContentsMargins(margins);
    tickColumn_->setContentsMargins(0, month ? 0 : common::ui::TwipsToPixelsY(240, this), 0, 0);
    // The two frames lie over the chart outside any layout, so they would stay on top of the
    // calendar if they were not hidden here.
    for (QWidget* w : {static_cast<QWidget*>(NonWorkCheck), static_cast<QWidget*>(VFrame),
                       static_cast<QWidget*>(HorzFrame)})
        w->setVisible(!month);
}

// Called from the event filter, as the chart's geometry decides both places. For a chart with its
// top at 49 and a height of 500, a row size frame 100 high goes to 49 + 200 = 249. Raising keeps
// the frames above the chart.
void Scheduler_MainFrm::PlaceOptionFrames() {
    // The row sizes' left 213 twips inside the chart's right edge, centred down the chart; the time
    // scales' top 235 twips above the chart's bottom edge, their left 400 twips right of its middle.
    const QRect chart = Sched1->geometry();
    VFrame->move(chart.left() + chart.width() - common::ui::TwipsToPixelsX(213, this),
                 chart.top() + (chart.height() - VFrame->height()) / 2);
    VFrame->raise();
    HorzFrame->resize(HorzFrame->sizeHint());
    HorzFrame->move(chart.left() + chart.width() / 2 + common::ui::TwipsToPixelsX(400, this),
                    chart.top() + chart.height() - common::ui::TwipsToPixelsY(235, this));
    HorzFrame->raise();
}

void Scheduler_MainFrm::MainPressed() {
    if (!AskBeforeRebuild(ChangedSentence +
                          "moving to the Normal View screen <YES>, otherwise the changes will be "
                          "lost <NO>"))
        return;
    // Both are read before the rebuild, because ShowSchedulerMainView sets monthMode_ to false.
    const bool fromMonth = monthMode_;
    const int month = MonthView->MonthStart();
    if (!ShowSchedulerMainView()) {
        Leave();
        return;
    }
    // From the calendar, the chart is centred near the middle of the month that was shown: a month
    // starting at serial 1000 gives 1014. Otherwise it goes to the stored date.
    Sched1->SetViewStart(fromMonth ? Sched1->CentreViewOn(month + 14) : StoredViewDate());
    Sched1->setFocus();
}

// Opens the month around the middle of the year chart, or loads the present month again when the
// calendar is already up. If that second case is refused, the calendar stays.
void Scheduler_MainFrm::MonthlyPressed() {
    if (!AskBeforeRebuild(ChangedSentence +
                          "moving to the Single Month Calendar screen <YES>, otherwise the changes "
                          "will be lost <NO>."))
        return;
    const int first = FirstOfMonth(monthMode_ ? MonthView->MonthStart() : Sched1->CentreDate());
    if (!ShowMonth(first, true) && !monthMode_) {
        // Too many employees: back to the year chart as it was stored.
        if (!ShowSchedulerMainView()) Leave();
    }
}

// Reloads the year and shows one month of it. False means a message has been shown and the layout
// is unchanged, but chart_ may already be the reloaded one, so callers refresh what is on screen.
// The entering flag only affects the message, which leaves out the month's name on the way in.
bool Scheduler_MainFrm::ShowMonth(int firstOfMonth, bool entering) {
    auto& session = link_.Session;
    const MonthWindow window = MonthViewWindow(firstOfMonth, chart_.Year);
    std::vector<SchedulerMonthView::Row> rows;
    try {
        // The calendar edits the chart as the file holds it: changes were stored or dropped before.
        chart_ = LoadSchedulerYear(session.Data, chart_.Year);
        const auto employees = EmployeesWithBreaksIn(session.Data, chart_.Year, window.First, window.Last);
        // Exactly MaxCalendarEmployees still fits; one more is refused.
        if (static_cast<int>(employees.size()) > MaxCalendarEmployees) {
            const auto m = TooManyEmployeesMessage(entering ? "" : MonthYearText(firstOfMonth));
            link_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
            return false;
        }
        for (const int e : employees) {
            const auto record = session.Data.ReadEmployeeRecord(e);
            std::string title = store::Trim(store::EmployeeFullName(record));
            // Brackets mark an employee with a leaving date, whether that date is past or still to
            // come.
            if (!record.LeavingDate.IsBlank()) title = "(" + title + ")";
            rows.push_back({ScreenText(title), e});
        }
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    const auto& practice = session.Practice;
    std::array<std::uint32_t, 4> bars{}, texts{};
    // Shifts the settings' styles 1 to 4 to the calendar's 0 to 3, for bars and their texts alike.
    for (std::size_t i = 0; i < 4; ++i) {
        bars[i] = static_cast<std::uint32_t>(practice.BreakBarColours[i + 1]);
        texts[i] = static_cast<std::uint32_t>(practice.BreakTextColours[i + 1]);
    }
    MonthView->SetStyleColours(bars, texts);
    MonthView->SetChart(&chart_);
    MonthView->SetMonth(firstOfMonth, std::move(rows));
    // From here on nothing can refuse the month. The highlight goes because the calendar lists
    // only employees with breaks in the window, so its rows need not match those of the chart.
    HighlightRow(-1);
    ShowMonthLayout(true);
    MonthView->setFocus();
    return true;
}

// Answers the calendar's request for another month. Yes with a failed store stays on the present
// month with the edits kept. No only clears the flag; the reload in ShowMonth is what removes the
// edits from chart_.
void Scheduler_MainFrm::MonthChange(int firstOfMonth) {
    if (!monthMode_) return;
    auto& session = link_.Session;
    if (session.SchedulerHasUnsavedData == -1) {
        const auto answer = link_.Prompter.Ask(
            "Warning",
            "You have changed some entries in this month.  Do you want to store these changes before moving "
            "to another month <YES>, otherwise the changes will be lost <NO>?",
            platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes);
        if (answer == platform::Answer::Yes) {
            if (!StoreChart()) return;
        } else {
            session.SchedulerHasUnsavedData = 0;
        }
    }
    if (ShowMonth(firstOfMonth, false)) return;
    // Refused: the month shown stays, as the file now holds it.
    MonthView->SetChart(&chart_);
    MonthView->setFocus();
}

// Called by the setup dialog. Nothing is asked, since SetupPressed settled unsaved edits before
// that dialog opened. The view returns to this year even if next year was showing.
void Scheduler_MainFrm::BookingsChanged() {
    // The bookings file changed under the chart: this year is shown again, rebuilt from the file.
    link_.Session.SchedulerHasUnsavedData = 0;
    thisYear_ = true;
    selectedChartRow_ = -1;
    raise(); // a password window over the menu may have sent it back
    if (ShowSchedulerMainView()) Sched1->SetViewStart(StoredViewDate());
}

// Unsaved edits are settled before the dialog opens, because both of its callbacks rebuild the
// chart from the file.
void Scheduler_MainFrm::SetupPressed() {
    if (!AskBeforeRebuild(ChangedSentence +
                          "adjusting the Practice Setup <YES>, otherwise the changes will be lost "
                          "<NO>"))
        return;
    SetupDialog = common::ui::NewScreen<Scheduler_SetupFrm>(
        this, link_, [this] { BookingsChanged(); },
        [this](bool) {
            // Rebuilt whatever the answer: the chart never keeps changes the question discarded.
            if (!ShowSchedulerMainView()) {
                Leave();
                return;
            }
            Sched1->SetViewStart(StoredViewDate());
            Cancel->setFocus();
        });
    common::ui::OpenScreen(*SetupDialog, this, DialogFrom(link_, Schedbutton[8], ChartKeys()));
    SetupDialog->Cancel->setFocus();
}

// Stores the first visible day as the place where the shown year opens next time. Only the Weeks
// scale of the year chart counts, the scale the chart opens with; the other scales and the
// calendar leave the stored date alone.
void Scheduler_MainFrm::SaveViewDate() {
    if (timeScale_ != 2 || monthMode_) return;
    auto& p = link_.Session.Practice;
    (thisYear_ ? p.ThisYearViewDate : p.NextYearViewDate) =
        common::FormatDate(common::DateFromSerial(Sched1->ViewStart()));
    WritePractice();
}

// Stores the chart even when the flag says nothing changed. If storing fails, the screen stays
// open with the edits; the view date has been saved by then.
void Scheduler_MainFrm::OkPressed() {
    SaveViewDate();
    if (!StoreChart()) return;
    Leave();
}

// The view date is saved even here, as it is a setting and not a booking. Without unsaved edits
// the screen is left at once; otherwise the warning window decides.
void Scheduler_MainFrm::CancelPressed() {
    SaveViewDate();
    if (link_.Session.SchedulerHasUnsavedData != -1) {
        Leave();
        return;
    }
    WarningDialog = common::ui::NewScreen<Scheduler_WarningFrm>(this);
    connect(WarningDialog->Store, &QPushButton::clicked, this, [this] {
        // A failed store leaves the warning open, so the user can still choose another way out.
        if (!StoreChart()) return;
        WarningDialog->close();
        Leave();
    });
    connect(WarningDialog->NoStore, &QPushButton::clicked, this, [this] {
        // Dropping the edits takes no more than the flag: they remain in chart_ until the next
        // opening loads the year again.
        link_.Session.SchedulerHasUnsavedData = 0;
        WarningDialog->close();
        Leave();
    });
    connect(WarningDialog->Return, &QPushButton::clicked, this, [this] { WarningDialog->close(); });
    auto opening = DialogFrom(link_, nullptr, ChartKeys());
    // No button is given as the starting point, so the window is centred instead.
    opening.Place = common::ui::Placement::Centred();
    common::ui::OpenScreen(*WarningDialog, this, opening);
    WarningDialog->Store->setFocus();
}

// Does not look at the unsaved flag: the callers have stored or dropped the edits, or failed to
// load a chart at all.
void Scheduler_MainFrm::Leave() {
    link_.Session.SchedulerOpen = 0;
    common::ui::LeaveArea(this); // kept loaded, disabled behind the menu until its next opening
    if (link_.ReturnToMenu) link_.ReturnToMenu();
}

void Scheduler_MainFrm::closeEvent(QCloseEvent* event) {
    // A spontaneous event comes from the window system, such as the close box. It is ignored and
    // treated as Cancel, so unsaved edits still bring up the warning. A close made by the program
    // goes through without a question.
    if (event->spontaneous() && isVisible()) {
        event->ignore();
        // While a dialog opened from the chart stands open, the close box is that dialog's to finish.
        if (!common::ui::Waiting(this)) CancelPressed();
        return;
    }
    link_.Session.SchedulerOpen = 0;
    QWidget::closeEvent(event);
}

// Moves the year chart by one step and returns true for each arrow key, even at the edge where
// nothing moves, so the key does not go on to shift the focus.
bool Scheduler_MainFrm::ScreenArrowKey(int key) {
    const int rows = static_cast<int>(chart_.Rows.size());
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (const auto moved =
                MovedViewStart(Sched1->ViewStart(), key == Qt::Key_Right ? 1 : -1, false, false, chart_.Year))
            Sched1->SetViewStart(*moved);
        return true;
    case Qt::Key_Down:
        // Stops when the last 13 rows are in view: with 20 rows the top row can reach 7. With 13
        // rows or fewer the chart does not scroll this way.
        if (Sched1->TopRow() < rows - 13) Sched1->SetTopRow(Sched1->TopRow() + 1);
        return true;
    case Qt::Key_Up:
        if (Sched1->TopRow() > 0) Sched1->SetTopRow(Sched1->TopRow() - 1);
        return true;
    default:
        return false;
    }
}

void Scheduler_MainFrm::keyPressEvent(QKeyEvent* event) {
    if (!ScreenArrowKey(event->key())) QWidget::keyPressEvent(event);
}

bool Scheduler_MainFrm::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed, so the chart still handles it. Its geometry already holds the new
    // values when these events arrive.
    if (watched == Sched1 &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        PlaceOptionFrames();
    // Buttons would pass the focus along with the arrows; on this screen the arrows move the chart.
    if (event->type() == QEvent::KeyPress && !monthMode_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Some platforms set the keypad flag on ordinary arrow keys, so it is masked out. Arrows
        // with Shift, Ctrl or Alt pass through to the chart, which uses them to change the
        // employee or move a break.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ScreenArrowKey(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace scheduler::ui

#include "moc_Scheduler_MainFrm.cpp"
