/*
 * Shows a table of each employee's allowance, allocated units and units still to come, for one
 * break type, one holiday year and one calculation date. Every choice leads to Refresh, which
 * reads the date, type and year from the widgets, asks HolidaySummary for the rows and rebuilds
 * the grid. Choosing a year goes through YearChosen, which first sets the type back to holidays,
 * and a new date goes through FollowDateShown, which skips a date already summarised. summaryDate_
 * links these paths by recording the date of the rows on show. The constructor must fill the date
 * box and measure a row before the first Refresh.
 */
#include "scheduler/ui/Scheduler_CountFrm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "scheduler/BreakUnits.h"
#include "scheduler/SchedulerPrintouts.h"
#include "scheduler/SchedulerSetup.h"

namespace scheduler::ui {

// Builds the options, the grid and the key handling, then runs the first summary for `today`. That
// text must be a date the program can read, or the window opens with a message and an empty grid.
Scheduler_CountFrm::Scheduler_CountFrm(const SchedulerScreenLink& link, const std::string& today,
                                       std::function<void()> closed, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_CountFrm");
    setWindowTitle("Summary of Employee Holidays");
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& practice = link_.Session.Practice;

    auto* options = new QGroupBox("Options", this);
    DateBox = new common::ui::EntryBox(options, common::ui::EntryBox::Kind::Date);
    DateBox->setObjectName("DateBox");
    DateBox->SetPadWidth(1305);
    DateBox->setFixedWidth(common::ui::TwipsToPixelsX(1400, DateBox));
    auto* label1 = common::ui::Caption("&Date of Calculations", DateBox, options);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", options);
    auto* typeGroup = new QButtonGroup(this);
    const QString names[4] = {"&Holidays", "&Training days", ScreenText(store::Trim(practice.BreakType3Name)),
                              ScreenText(store::Trim(practice.BreakType4Name))};
    auto* optionLayout = new QVBoxLayout(options);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(label1);
    dateRow->addLayout(common::ui::DateBoxWithCalendarButton(DateBox, CalendarButton1));
    optionLayout->addLayout(dateRow);
    // The index i is the break type passed to HolidaySummary, so the names must stay in this
    // order.
    for (int i = 0; i < 4; ++i) {
        auto*& o = TypeOption[static_cast<std::size_t>(i)];
        o = new QRadioButton(names[i], options);
        o->setObjectName(QString("TypeOption%1").arg(i));
        typeGroup->addButton(o, i);
        optionLayout->addWidget(o);
        // Raised by the user's click alone, so checking a type in code does not start a summary of
        // its own.
        connect(o, &QRadioButton::clicked, this, [this] { Refresh(); });
        // Enter in the date box goes to the type chosen.
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            // Unlike clicked, toggled also fires when YearChosen checks a button in code, so the
            // Enter path stays right after a change of year. The test of `on` ignores the button
            // being switched off.
            if (on && DateBox) DateBox->SetNext(o);
        });
    }
    auto* yearFrame = new QGroupBox("Year", this);
    auto* yearLayout = new QVBoxLayout(yearFrame);
    auto* yearGroup = new QButtonGroup(this);
    YearOption = {new QRadioButton("This &year", yearFrame), new QRadioButton("&Next year", yearFrame)};
    for (int i = 0; i < 2; ++i) {
        YearOption[static_cast<std::size_t>(i)]->setObjectName(QString("YearOption%1").arg(i));
        yearGroup->addButton(YearOption[static_cast<std::size_t>(i)], i);
        yearLayout->addWidget(YearOption[static_cast<std::size_t>(i)]);
        connect(YearOption[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this] { YearChosen(); });
    }

    SchGrid = new QTableWidget(0, 6, this);
    SchGrid->setObjectName("SchGrid");
    SchGrid->setHorizontalHeaderLabels({"Employee", "Units are\ndays or\nhalf-days\nor hours",
                                        "Number\nof units in\nallowance", "Units\nalready\nallocated",
                                        "Units still\nto be\nallocated",
                                        "Units\nallocated\nbut not\nyet taken"});
    // A flat pale yellow: the style's own shading would take the colour away towards the edges.
    SchGrid->horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(255,255,224); color: black; border: none; "
        "border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }");
    SchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SchGrid->verticalHeader()->hide();
    SchGrid->setColumnWidth(0, common::ui::TwipsToPixelsX(1800, SchGrid));
    for (int c = 1; c < 6; ++c)
        SchGrid->setColumnWidth(c, common::ui::TwipsToPixelsX(800, SchGrid));
    // Every heading line shows whole: the columns widen and the heading deepens as they need.
    const int columns = common::ui::FitGridToContents(SchGrid);
    common::ui::SetHeadingRowDepth(SchGrid, 900);
    SchGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nineteen rows stand whole under the heading; a twentieth brings the scroll bar (Refresh).
    SchGrid->setRowCount(1);
    // A trial row is sized and read back because Qt may hold a row to a minimum height. The height
    // actually granted is kept for sizing the grid and for every later row.
    SchGrid->setRowHeight(0, common::ui::TwipsToPixelsY(220, SchGrid));
    rowHeight_ = SchGrid->rowHeight(0);
    // The trial row has served its purpose; Refresh sets the real count.
    SchGrid->setRowCount(0);
    const QHeaderView* heading = SchGrid->horizontalHeader();
    // The height is fixed to whole rows so that none is cut off. With a 60-pixel heading, 19 rows
    // of 20 pixels and a 1-pixel frame it is 60 + 380 + 2 = 442.
    SchGrid->setFixedHeight(heading->height() + WholeRows * rowHeight_ + 2 * SchGrid->frameWidth());
    // The larger of a set minimum and the fitted columns plus 30 pixels wins, so columns totalling
    // 450 ask for at least 480.
    SchGrid->setMinimumWidth(std::max(common::ui::TwipsToPixelsX(6300, SchGrid), columns + 30));

    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    okCancelHelp.OK->hide(); // the summary has no OK
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;
    auto* side = new QVBoxLayout;
    side->addWidget(options);
    side->addWidget(yearFrame);
    side->addStretch();
    side->addWidget(Cancel);
    side->addWidget(Help);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(SchGrid, 1);

    DateBox->SetCancelButton(Cancel);
    DateBox->SetNext(TypeOption[0]);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    // Once the box has accepted a date, the summary catches up with it. The result is passed on
    // unchanged, so this hook does not alter whether the date was taken.
    common::ui::MakeDateBox(DateBox, CalendarButton1, {this, DateBox, &link_.Screen}, link_.Prompter,
                            {.Then = [this](bool taken, const QString&) {
                                if (taken) FollowDateShown();
                                return taken;
                            }});
    connect(Cancel, &QPushButton::clicked, this, &Scheduler_CountFrm::Finish);
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });

    // The date goes in before YearChosen, whose Refresh would otherwise find no date and show a
    // message. It also goes in before the WhenPutInBox hook is set, so this first text does not
    // start a summary ahead of the year being chosen.
    DateBox->setText(common::ui::PadTextToWidth(QString::fromStdString(today), 1305, this));
    DateBox->ClearOverwriteFlag();
    // setChecked does not raise clicked, so YearChosen is called directly to fill the grid.
    YearOption[0]->setChecked(true);
    YearChosen();
    // A date put in the box (by the calendar, or as the typed one is rewritten) refreshes the summary, so
    // that the columns always belong to the date shown; one being typed waits for the box's check.
    common::ui::WhenPutInBox(DateBox, [this] { FollowDateShown(); });
    common::ui::ApplyColourScheme(this, link_.Screen);
}

// Both the date check and the WhenPutInBox hook call this, possibly for the same change. Comparing
// with summaryDate_ lets the first call refresh and the second do nothing. Text that is not a date
// is passed over without a message, unlike in Refresh.
void Scheduler_CountFrm::FollowDateShown() {
    // A box emptied by its date check keeps the focus: its own message has been shown.
    const auto date = common::SerialOf(store::Trim(RecordText(DateBox->text())));
    if (date && *date != summaryDate_) Refresh();
}

// Changing the year brings the type back to holidays.
void Scheduler_CountFrm::YearChosen() {
    const auto& practice = link_.Session.Practice;
    // These are set before the type is reset, and type 0 is never hidden here, so the choice
    // always lands on a button the user can see.
    TypeOption[2]->setVisible(practice.BreakType3Enabled == 1);
    TypeOption[3]->setVisible(practice.BreakType4Enabled == 1);
    // Checking the button raises toggled but not clicked, so the summary is worked out once, by
    // the call below.
    TypeOption[0]->setChecked(true);
    Refresh();
}

// Returns true once the grid matches the widgets. On a bad date or a failed calculation it shows a
// message and returns false, with the previous rows and summaryDate_ left as they were.
bool Scheduler_CountFrm::Refresh() {
    const auto date = common::SerialOf(store::Trim(RecordText(DateBox->text())));
    if (!date) {
        const SchedulerMessage m = SummaryDateNotADateMessage();
        link_.Prompter.Tell(m.Title, m.Text, m.IconShown);
        return false;
    }
    // The buttons share one group, so at most one is checked; with none checked, holidays are
    // counted.
    int type = 0;
    for (int i = 0; i < 4; ++i)
        if (TypeOption[static_cast<std::size_t>(i)]->isChecked()) type = i;
    std::vector<HolidaySummaryRow> rows;
    // The rows are collected before the grid is touched, so an exception here cannot leave it half
    // filled.
    try {
        const auto& practice = link_.Session.Practice;
        // The flag passed to HolidayYearOf is true for "This year" and false for "Next year".
        rows = HolidaySummary(link_.Session.Data, practice, PublicHolidayCountOf(practice.PublicHolidays),
                              HolidayYearOf(practice, YearOption[0]->isChecked()), *date, type);
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    // Recorded only after success, so a date whose summary failed is tried again when it is next
    // put in the box.
    summaryDate_ = *date;
    // Painting is held back while the cells are replaced, to avoid flicker. Both early returns lie
    // above this point, so neither leaves the grid frozen.
    SchGrid->setUpdatesEnabled(false);
    // Deletes the old cell items but keeps the column headings.
    SchGrid->clearContents();
    SchGrid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        const std::string texts[6] = {store::Trim(row.Name), row.Unit,       row.Allowance,
                                      row.Allocated,         row.ToAllocate, row.NotYetTaken};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(ScreenText(texts[c]));
            // A row without WeekSet shows its unit and allowance in blue; a row with it shows the
            // units still to be allocated in red. No row gets both colours.
            if (!row.WeekSet && (c == 1 || c == 2)) item->setForeground(Qt::blue);
            if (row.WeekSet && c == 4) item->setForeground(Qt::red);
            // The name keeps its default left alignment; the other five columns line up on the
            // right.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it at the next clearContents.
            SchGrid->setItem(r, c, item);
        }
        // Uses the height measured in the constructor; any other would break the whole-row fit of
        // the fixed grid height.
        SchGrid->setRowHeight(r, rowHeight_);
    }
    FitSchedulerGrid(SchGrid);
    common::ui::SetHeadingRowDepth(SchGrid, 900);
    // From the twentieth row the grid scrolls, widened by its scroll bar so no column goes under it.
    const bool scrolls = SchGrid->rowCount() > WholeRows;
    // With 19 rows the bar stays off; with 20 it is always on, so its width can be counted below.
    SchGrid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int columns = 0;
    for (int c = 0; c < SchGrid->columnCount(); ++c)
        columns += SchGrid->columnWidth(c);
    const int bar = scrolls ? SchGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SchGrid) : 0;
    // The minimum width can grow but never shrinks, so the window does not jump between summaries.
    // Columns of 500, a 17-pixel bar and a 1-pixel frame need 500 + 17 + 2 + 2 = 521; if the
    // minimum is already 540, it stays 540.
    SchGrid->setMinimumWidth(std::max(SchGrid->minimumWidth(), columns + bar + 2 * SchGrid->frameWidth() + 2));
    SchGrid->setUpdatesEnabled(true);
    return true;
}

// Takes the callback out of the member before close() sets off this object's deletion, then runs
// it once the window has closed. An empty callback is skipped.
void Scheduler_CountFrm::Finish() {
    auto closed = std::move(closed_);
    close();
    if (closed) closed();
}

} // namespace scheduler::ui

#include "moc_Scheduler_CountFrm.cpp"
