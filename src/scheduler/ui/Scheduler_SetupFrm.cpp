/*
 * Runs the scheduler's setup screen: the holiday period, the four break types with their colours,
 * the public holidays, and the clearing or moving of booked breaks. Edits to the settings go into
 * entries_, a working copy filled from the stored settings when the screen opens; OK takes in the
 * boxes, checks the whole and stores it, while Cancel drops it. The removal and year-end buttons
 * do not wait for OK: they act on the session's bookings at once and call bookingsChanged_ to tell
 * the opener. Closing goes through Finish(), which reports whether settings were stored.
 */
#include "scheduler/ui/Scheduler_SetupFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "scheduler/ui/BasicColourDialog.h"
#include "scheduler/ui/SchedulerChartView.h"
#include "scheduler/ui/Scheduler_AddHolidayFrm.h"

namespace scheduler::ui {

namespace {

// Packs a colour as Windows does, red in the lowest byte, then green, then blue, and drops the
// alpha. Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
std::uint32_t ToWindowsColour(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

// In twips: the width to which break names are padded. The name boxes are made 300 wider, 1980 in
// all, so the padded text fits inside.
const int NameWidth = 1680;

} // namespace

// Builds the widgets first, then the keys and connections, then fills in the data and fits the
// holiday list to it. Filling follows connecting, so ticking the two check boxes from the stored
// settings emits toggled and sets up the keys between the name boxes.
Scheduler_SetupFrm::Scheduler_SetupFrm(const SchedulerScreenLink& link, std::function<void()> bookingsChanged,
                                       std::function<void(bool)> closed, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link),
      bookingsChanged_(std::move(bookingsChanged)), closed_(std::move(closed)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Scheduler_SetupFrm");
    setWindowTitle("Setup Screen for Scheduler");
    setAttribute(Qt::WA_DeleteOnClose);
    ChooseColour = [this](const QColor& initial) { return ChooseBasicColour(this, initial); };

    // Holiday period.
    auto* period = new QGroupBox("Holiday Period", this);
    StartDay = new common::ui::EntryBox(period, common::ui::EntryBox::Kind::Date);
    StartDay->setObjectName("StartDay");
    StopDay = new common::ui::EntryBox(period, common::ui::EntryBox::Kind::Date);
    StopDay->setObjectName("StopDay");
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", period);
    Calendarbutton2 = common::ui::MakeCalendarButton("Calendarbutton2", period);
    for (auto* box : {StartDay, StopDay}) {
        box->SetPadWidth(1380);
        box->setFixedWidth(common::ui::TwipsToPixelsX(1500, box));
        // Cancel does not exist yet; it is assigned further down, once the buttons have been made.
        box->SetCancelButton(nullptr);
    }
    auto* startLabel = common::ui::Caption("&Start of holiday period", StartDay, period);
    auto* stopLabel = common::ui::Caption("&End of holiday period", StopDay, period);
    auto* label7 =
        new QLabel("The main period throughout which holidays and training days are measured is fixed "
                   "by entering the first and last day of the period (often the 1st January to 31st "
                   "December).  The period for the following year will automatically be one year on "
                   "from the start and end dates. ",
                   period);
    label7->setWordWrap(true);
    auto* periodGrid = new QGridLayout(period);
    periodGrid->addWidget(startLabel, 0, 0);
    periodGrid->addLayout(common::ui::DateBoxWithCalendarButton(StartDay, CalendarButton1), 0, 1, 1, 2);
    periodGrid->addWidget(stopLabel, 1, 0);
    periodGrid->addLayout(common::ui::DateBoxWithCalendarButton(StopDay, Calendarbutton2), 1, 1, 1, 2);
    periodGrid->addWidget(label7, 2, 0, 1, 4);
    periodGrid->setColumnStretch(3, 1);

    // Break types.
    auto* types = new QGroupBox("Definition of Employee Breaks", this);
    auto* typeGrid = new QGridLayout(types);
    typeGrid->addWidget(new QLabel("Name", types), 0, 1);
    typeGrid->addWidget(new QLabel("Select Colour", types), 0, 2, 1, 2);
    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<std::size_t>(i);
        EntryName[n] = new common::ui::EntryBox(types);
        EntryName[n]->setObjectName(QString("EntryName%1").arg(i));
        EntryName[n]->setMaxLength(static_cast<int>(MaxBreakTypeNameLength));
        EntryName[n]->setFixedWidth(common::ui::TwipsToPixelsX(NameWidth + 300, EntryName[n]));
        ColorLabel[n] = new QLabel("Text", types);
        ColorLabel[n]->setObjectName(QString("ColorLabel%1").arg(i));
        ColorLabel[n]->setAlignment(Qt::AlignCenter);
        ColorLabel[n]->setAutoFillBackground(true);
        ColorLabel[n]->setMinimumWidth(common::ui::TwipsToPixelsX(1000, ColorLabel[n]));
        CsCMD1[n] =
            common::ui::ScreenButton(QString("CsCMD1%1").arg(i).toLatin1().constData(), "Select", types);
        typeGrid->addWidget(EntryName[n], i + 1, 1);
        typeGrid->addWidget(ColorLabel[n], i + 1, 2);
        typeGrid->addWidget(CsCMD1[n], i + 1, 3);
        connect(CsCMD1[n], &QPushButton::clicked, this, [this, i] { ColourPressed(i); });
    }
    // The first two types have fixed names: read-only and without focus, so typing cannot reach
    // them. Gather() accordingly takes back the names of the last two only.
    EntryName[0]->setReadOnly(true);
    EntryName[1]->setReadOnly(true);
    EntryName[0]->setFocusPolicy(Qt::NoFocus);
    EntryName[1]->setFocusPolicy(Qt::NoFocus);
    // The two fixed names are only shown: in the form's colour.
    const auto& back = link_.Screen.FormBackColour;
    for (std::size_t i = 0; i < 2; ++i)
        common::ui::SetBackColour(EntryName[i], QColor(back.R, back.G, back.B));
    for (int j = 0; j < 2; ++j) {
        auto*& c = CheckExtra[static_cast<std::size_t>(j)];
        c = new QCheckBox(types);
        c->setObjectName(QString("CheckExtra%1").arg(j));
        c->setAccessibleName(QString("Use break type %1").arg(j + 3));
        // Row 0 holds the headings, so type index i stands in row i + 1. Check box j belongs to
        // type index j + 2 and therefore to row j + 3: j = 0 gives row 3, beside EntryName[2].
        typeGrid->addWidget(c, j + 3, 0);
        // Connected to clicked, not toggled: the setChecked() calls made when the screen opens and
        // inside ExtraClicked() must not ask the switch-off question.
        connect(c, &QCheckBox::clicked, this, [this, j](bool ticked) { ExtraClicked(j, ticked); });
    }

    // Public holidays.
    auto* holidays = new QGroupBox("Public Holidays", this);
    DatesGrid = new QTableWidget(MaxPublicHolidays, 2, holidays);
    DatesGrid->setObjectName("DatesGrid");
    DatesGrid->setHorizontalHeaderLabels({"Date of\nHoliday", "Description of Holiday\n(Optional)"});
    DatesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DatesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DatesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    {
        // The chosen row is pale yellow, with or without the focus.
        QPalette pal = DatesGrid->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, QColor(255, 255, 187));
            pal.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        DatesGrid->setPalette(pal);
    }
    DatesGrid->setColumnWidth(0, common::ui::TwipsToPixelsX(1300, DatesGrid));
    DatesGrid->setColumnWidth(1, common::ui::TwipsToPixelsX(2200, DatesGrid));
    // Flat fills: with a border of its own a section is not shaded by the style.
    const QString section =
        "QHeaderView::section { background-color: %1; border: none; border-right: 1px solid "
        "rgb(192,192,192); border-bottom: 1px solid rgb(192,192,192); padding: 0px 3px; }";
    DatesGrid->horizontalHeader()->setStyleSheet(section.arg("rgb(255,224,192)"));
    DatesGrid->verticalHeader()->setStyleSheet(section.arg("white"));
    // A chosen row would turn the headings bold, wider than their columns.
    DatesGrid->horizontalHeader()->setHighlightSections(false);
    DatesGrid->verticalHeader()->setHighlightSections(false);
    for (int r = 0; r < MaxPublicHolidays; ++r)
        DatesGrid->setRowHeight(r, common::ui::TwipsToPixelsY(260, DatesGrid));
    DatesGrid->setMinimumWidth(common::ui::TwipsToPixelsX(3900, DatesGrid));
    Add = common::ui::ScreenButton("Add", "&Add", holidays);
    EditBtn = common::ui::ScreenButton("EditBtn", "Edi&t", holidays);
    DeleteBtn = common::ui::ScreenButton("DeleteBtn", "&Delete", holidays);
    auto* label3 =
        new QLabel("There is an option to define public holidays in the current year.  If a break period "
                   "includes a public holiday that day will not be included in the total of breaks "
                   "taken. ",
                   holidays);
    auto* label10 =
        new QLabel("Add an entry by clicking on the \"Add\" button.  To \"Edit\" or \"Delete\" an entry "
                   "you must first highlight the entry by clicking on the line of the entry.",
                   holidays);
    for (auto* l : {label3, label10})
        l->setWordWrap(true);
    auto* holidayButtons = new QHBoxLayout;
    for (auto* b : {Add, EditBtn, DeleteBtn})
        holidayButtons->addWidget(b);
    auto* holidayLayout = new QVBoxLayout(holidays);
    holidayLayout->addWidget(label3);
    holidayLayout->addWidget(DatesGrid);
    holidayLayout->addLayout(holidayButtons);
    holidayLayout->addWidget(label10);

    // Housekeeping.
    auto* endFrame = new QGroupBox("End of Holiday Year", this);
    Cscmd2 = common::ui::ScreenButton("Cscmd2", "End of Holiday Year Procedures", endFrame);
    auto* label6 =
        new QLabel("This button should be used at the end of the holiday year.  It will remove details "
                   "of the old holiday year and transfer any entries in the \"Next Year\" to the new "
                   "current year.",
                   endFrame);
    label6->setWordWrap(true);
    auto* endLayout = new QVBoxLayout(endFrame);
    endLayout->addWidget(Cscmd2);
    endLayout->addWidget(label6);
    RemoveOutside = common::ui::ScreenButton("RemoveOutside", "Remove breaks outside holiday period.", this);
    Clearthisyear = common::ui::ScreenButton("Clearthisyear", "Remove THIS years holidays", this);
    ClearNextYear = common::ui::ScreenButton("ClearNextYear", "Remove NEXT years holidays", this);
    if (!link_.ConfirmPassword) Cscmd2->setEnabled(false);

    const auto okCancelHelp = MakeOkCancelHelp(this, link_);
    OK = okCancelHelp.OK;
    Cancel = okCancelHelp.Cancel;
    Help = okCancelHelp.Help;

    auto* left = new QVBoxLayout;
    left->addWidget(period);
    left->addWidget(types);
    left->addWidget(endFrame);
    auto* removals = new QHBoxLayout;
    for (auto* b : {RemoveOutside, Clearthisyear, ClearNextYear})
        removals->addWidget(b);
    left->addLayout(removals);
    auto* right = new QVBoxLayout;
    right->addWidget(holidays);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // Keys: Enter and the arrows move between the boxes; Escape cancels; no F2.
    StartDay->SetCancelButton(Cancel);
    StopDay->SetCancelButton(Cancel);
    StartDay->SetNext(StopDay);
    StopDay->SetPrevious(StartDay);
    StopDay->SetNext(OK);
    for (int i = 2; i < 4; ++i)
        EntryName[static_cast<std::size_t>(i)]->SetCancelButton(Cancel);
    setTabOrder(StartDay, StopDay);
    setTabOrder(StopDay, CheckExtra[0]);
    setTabOrder(CheckExtra[0], EntryName[2]);
    setTabOrder(EntryName[2], CheckExtra[1]);
    setTabOrder(CheckExtra[1], EntryName[3]);
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    keys->SetDefault(nullptr);

    common::ui::MakeDateBox(StartDay, CalendarButton1, {this, StopDay, &link_.Screen}, link_.Prompter);
    common::ui::MakeDateBox(StopDay, Calendarbutton2, {this, OK, &link_.Screen}, link_.Prompter);
    for (int i = 2; i < 4; ++i) {
        auto* box = EntryName[static_cast<std::size_t>(i)];
        // On leaving the box the name is trimmed and padded afresh, so padding does not pile up
        // with each edit. The check accepts whatever was typed; names are judged in Gather() when
        // OK is pressed.
        common::ui::SetLeaveCheck(box, [this, box](QWidget*) {
            box->setText(common::ui::PadTextToWidth(box->text().trimmed(), NameWidth, this));
            return true;
        });
    }
    DatesGrid->installEventFilter(this);
    // Enter and the arrows pass between the two names only while the other one is in use.
    auto nameKeys = [this] {
        // A name box is disabled while its type is off, so the keys go past it: with type 4 off,
        // the name of type 3 leads straight to OK.
        EntryName[2]->SetNext(CheckExtra[1]->isChecked() ? static_cast<QWidget*>(EntryName[3]) : OK);
        EntryName[3]->SetPrevious(CheckExtra[0]->isChecked() ? EntryName[2] : EntryName[3]);
    };
    EntryName[3]->SetNext(OK);
    nameKeys();
    // toggled also fires for setChecked(), so the key order follows changes made by code as well
    // as by clicks. The call above covers the state before the first change.
    for (auto* check : CheckExtra)
        connect(check, &QCheckBox::toggled, this, nameKeys);
    // The table counts rows from 0 and SelectListRow() from 1, leaving 0 to mean that nothing is
    // chosen.
    connect(DatesGrid, &QTableWidget::cellClicked, this, [this](int row, int) { SelectListRow(row + 1); });
    // Row -1 means the table has no current cell. While eventFilter() has focusArriving_ set, a
    // change of the current row comes from the focus and does not count as a choice.
    connect(DatesGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && !focusArriving_) SelectListRow(row + 1);
    });
    // A row chosen any other way (Space on the row the keys stand on) is chosen for Edit and Delete too.
    connect(DatesGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The comparison with selectedListRow_ keeps a row already chosen from being handled
        // twice. When SelectListRow() clears a selection this runs again, finds no rows and does
        // nothing.
        const QModelIndexList rows = DatesGrid->selectionModel()->selectedRows();
        if (!rows.isEmpty() && rows.front().row() + 1 != selectedListRow_)
            SelectListRow(rows.front().row() + 1);
    });
    connect(DatesGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        SelectListRow(row + 1);
        EditPressed();
    });
    connect(Add, &QPushButton::clicked, this, &Scheduler_SetupFrm::AddPressed);
    connect(EditBtn, &QPushButton::clicked, this, &Scheduler_SetupFrm::EditPressed);
    connect(DeleteBtn, &QPushButton::clicked, this, &Scheduler_SetupFrm::DeletePressed);
    connect(Cscmd2, &QPushButton::clicked, this, &Scheduler_SetupFrm::MovePressed);
    connect(RemoveOutside, &QPushButton::clicked, this, [this] { PurgePressed(Purge::OutsidePeriod); });
    connect(Clearthisyear, &QPushButton::clicked, this, [this] { PurgePressed(Purge::ThisYear); });
    connect(ClearNextYear, &QPushButton::clicked, this, [this] { PurgePressed(Purge::NextYear); });
    connect(OK, &QPushButton::clicked, this, &Scheduler_SetupFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });

    // What the screen shows when it opens.
    entries_ = SetupEntriesOf(link_.Session.Practice);
    ShowPeriod();
    EntryName[0]->setText(common::ui::PadTextToWidth("Holidays", NameWidth, this));
    EntryName[1]->setText(common::ui::PadTextToWidth("Training days", NameWidth, this));
    for (int i = 0; i < 4; ++i)
        ShowType(i);
    for (int j = 0; j < 2; ++j) {
        CheckExtra[static_cast<std::size_t>(j)]->setChecked(
            entries_.ExtraEnabled[static_cast<std::size_t>(j)]);
        EntryName[static_cast<std::size_t>(j + 2)]->setText(common::ui::PadTextToWidth(
            ScreenText(entries_.ExtraNames[static_cast<std::size_t>(j)]), NameWidth, this));
        EntryName[static_cast<std::size_t>(j + 2)]->ClearOverwriteFlag();
    }
    PutDatainDatesGrid();
    // All twelve rows show under the headings as fitted to their two lines, with no scroll bar.
    DatesGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DatesGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QHeaderView* headings = DatesGrid->horizontalHeader();
    int rows = 0; // as the rows stand: a row is never lower than its font needs
    for (int r = 0; r < MaxPublicHolidays; ++r)
        rows += DatesGrid->rowHeight(r);
    // The size hint is compared with the current height because a header not yet laid out may
    // report a smaller one. With a heading of 36 pixels, twelve rows of 20 and a frame of 1, the
    // minimum is 36 + 240 + 2 = 278.
    DatesGrid->setMinimumHeight(std::max(headings->height(), headings->sizeHint().height()) + rows +
                                2 * DatesGrid->frameWidth());
    common::ui::ApplyColourScheme(this, link_.Screen);
}

// Besides showing the period this records it in openingStart_ and openingEnd_, the baseline
// against which OkPressed() decides whether the period was moved. Calling it with a period that is
// not stored yet would hide a change from that test.
void Scheduler_SetupFrm::ShowPeriod() {
    StartDay->setText(common::ui::PadTextToWidth(ScreenText(entries_.PeriodStart), 1380, this));
    StopDay->setText(common::ui::PadTextToWidth(ScreenText(entries_.PeriodEnd), 1380, this));
    StartDay->ClearOverwriteFlag();
    StopDay->ClearOverwriteFlag();
    openingStart_ = entries_.PeriodStart;
    openingEnd_ = entries_.PeriodEnd;
}

// The sample bar of a type: its bar colour behind the word "Text" in its text colour; a type switched
// off shows nothing.
void Scheduler_SetupFrm::ShowType(int type) {
    const auto n = static_cast<std::size_t>(type);
    // The order of the test matters: n is unsigned, so n - 2 would wrap for types 0 and 1, and the
    // first half keeps it from being evaluated. Type 2 reads ExtraEnabled[0] and type 3
    // ExtraEnabled[1].
    const bool on = type < 2 || entries_.ExtraEnabled[n - 2];
    QPalette pal = ColorLabel[n]->palette();
    // The colour arrays are used from element 1, so type 0 takes BarColours[1] and type 3
    // BarColours[4]. A type that is off takes the window's colour for both bar and text, which
    // makes the word vanish.
    const QColor back = on ? WindowsColour(static_cast<std::uint32_t>(entries_.BarColours[n + 1]))
                           : palette().color(QPalette::Window);
    const QColor text = on ? WindowsColour(static_cast<std::uint32_t>(entries_.TextColours[n + 1])) : back;
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    ColorLabel[n]->setPalette(pal);
    // The colour scheme restyles the screen's palette; the sample keeps its own colours.
    ColorLabel[n]->setStyleSheet(QString("background-color: %1; color: %2;").arg(back.name(), text.name()));
    // A type switched off shows its sample blank, out of use.
    ColorLabel[n]->setEnabled(on);
    CsCMD1[n]->setEnabled(on);
    if (type >= 2) EntryName[n]->setEnabled(on);
}

// Shared by a real tick and by a switch-off that was declined. entries_ is updated before
// ShowType(), which reads it and enables the name box; a disabled box could not take the focus.
void Scheduler_SetupFrm::ExtraTicked(int j) {
    entries_.ExtraEnabled[static_cast<std::size_t>(j)] = true;
    ShowType(j + 2);
    auto* box = EntryName[static_cast<std::size_t>(j + 2)];
    box->setFocus();
}

// Qt has changed the tick before this runs, so declining the question has to put it back. Agreeing
// goes beyond the one type: it runs OK for the whole screen, so other pending edits are stored
// with it and the screen closes. If the checks refuse, nothing is stored and the screen stays open
// with the type unticked.
void Scheduler_SetupFrm::ExtraClicked(int j, bool ticked) {
    if (ticked) {
        ExtraTicked(j);
        return;
    }
    const auto& practice = link_.Session.Practice;
    const auto q = SwitchOffQuestion(j == 0 ? practice.BreakType3Name : practice.BreakType4Name);
    if (link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                           platform::Answer::No) != platform::Answer::Yes) {
        CheckExtra[static_cast<std::size_t>(j)]->setChecked(true);
        ExtraTicked(j);
        return;
    }
    entries_.ExtraEnabled[static_cast<std::size_t>(j)] = false;
    // Gather() takes the name from this box, so the standard text set here is what gets checked
    // and stored.
    EntryName[static_cast<std::size_t>(j + 2)]->setText(
        common::ui::PadTextToWidth(UserDefinableName, NameWidth, this));
    ShowType(j + 2);
    // The type's bookings go with the settings, once the whole screen has passed its checks.
    OkPressed();
}

// Changes entries_ and the sample only; the colours are stored with OK. type counts from 0 and the
// colour arrays from 1, hence n.
void Scheduler_SetupFrm::ColourPressed(int type) {
    const auto n = static_cast<std::size_t>(type) + 1;
    const QColor bar =
        ChooseColour(WindowsColour(static_cast<std::uint32_t>(link_.Session.Practice.BreakBarColours[n])));
    // A result that packs to 0 leaves the type unchanged. That is black, and also an invalid
    // QColor, whose parts read as 0.
    if (ToWindowsColour(bar) == 0) return;
    entries_.BarColours[n] = static_cast<std::int32_t>(ToWindowsColour(bar));
    ShowType(type);
    if (link_.Prompter.Ask(
            "Choose text colour.",
            "You can now choose the color of the text which will appear on the scheduler bars.\n\n"
            "Do you want to change the text colour?",
            platform::Icon::Question, platform::Buttons::YesNo,
            platform::Answer::Yes) == platform::Answer::Yes) {
        const QColor text = ChooseColour(WindowsColour(static_cast<std::uint32_t>(entries_.TextColours[n])));
        entries_.TextColours[n] = static_cast<std::int32_t>(ToWindowsColour(text));
    }
    ShowType(type);
}

// Rewrites the whole list from entries_.PublicHolidays, which counts from 1, so entry r goes to
// table row r - 1. The choice is dropped each time, because after an insertion or deletion the
// same row may hold another holiday.
void Scheduler_SetupFrm::PutDatainDatesGrid() {
    selectedListRow_ = 0;
    EditBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    DatesGrid->clearSelection();
    const int count = PublicHolidayCountOf(entries_.PublicHolidays);
    for (int r = 1; r <= MaxPublicHolidays; ++r) {
        const auto& h = entries_.PublicHolidays[static_cast<std::size_t>(r)];
        for (int c = 0; c < 2; ++c) {
            const QString text = r > count ? QString() : ScreenText(store::Trim(c == 0 ? h.Date : h.Name));
            auto* item = DatesGrid->item(r - 1, c);
            if (!item) DatesGrid->setItem(r - 1, c, item = new QTableWidgetItem);
            item->setText(text);
            // A row beyond the entries in use is never highlighted: clicking it chooses nothing.
            item->setFlags(r > count ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    FitDatesGrid();
}

// The columns 1300 and 2200 twips wide under a heading row 500 high, each widened only where its
// text would be cut (a long name, a large font).
void Scheduler_SetupFrm::FitDatesGrid() {
    QHeaderView* headings = DatesGrid->horizontalHeader();
    const QFontMetrics headingFont(headings->font());
    const QFontMetrics cellFont(DatesGrid->font());
    const int margin = 8; // the section's padding and border, the cell's inner margins
    const int widths[2] = {common::ui::TwipsToPixelsX(1300, DatesGrid),
                           common::ui::TwipsToPixelsX(2200, DatesGrid)};
    int total = 0, lines = 1;
    for (int c = 0; c < 2; ++c) {
        int needed = widths[c];
        if (const QTableWidgetItem* heading = DatesGrid->horizontalHeaderItem(c)) {
            const QStringList parts = heading->text().split('\n');
            lines = std::max(lines, static_cast<int>(parts.size()));
            for (const QString& line : parts)
                needed = std::max(needed, headingFont.horizontalAdvance(line) + margin);
        }
        for (int r = 0; r < DatesGrid->rowCount(); ++r)
            if (const QTableWidgetItem* cell = DatesGrid->item(r, c))
                needed = std::max(needed, cellFont.horizontalAdvance(cell->text()) + margin);
        DatesGrid->setColumnWidth(c, needed);
        total += needed;
    }
    // The larger of 500 twips and the lines of text plus 2 pixels. At 96 dpi 500 twips are about
    // 33 pixels, so two lines of 15 (32 in all) fit, while two lines of 20 raise the height to 42.
    headings->setFixedHeight(
        std::max(common::ui::TwipsToPixelsY(500, DatesGrid), lines * headingFont.lineSpacing() + 2));
    const QHeaderView* rowNumbers = DatesGrid->verticalHeader();
    const int numbers = std::max(rowNumbers->width(), rowNumbers->sizeHint().width());
    // The minimum width only grows: the previous one takes part in the comparison, so it stays
    // when a long name is deleted, although the column itself goes back to its standard width.
    DatesGrid->setMinimumWidth(
        std::max(DatesGrid->minimumWidth(), total + numbers + 2 * DatesGrid->frameWidth() + 2));
}

// Takes a row counted from 1 and turns anything outside the entries in use into 0. With three
// holidays listed, row 5 gives 0, which disables Edit and Delete and clears the highlight.
// EditPressed() and DeletePressed() rely on selectedListRow_ being 0 or an entry in use.
void Scheduler_SetupFrm::SelectListRow(int row) {
    const int count = PublicHolidayCountOf(entries_.PublicHolidays);
    selectedListRow_ = row >= 1 && row <= count ? row : 0;
    EditBtn->setEnabled(selectedListRow_ != 0);
    DeleteBtn->setEnabled(selectedListRow_ != 0);
    if (!selectedListRow_) DatesGrid->clearSelection();
}

// Row 0 asks for a new entry; another row edits that one. When the dialog reports a change the
// list is rewritten and takes the focus, otherwise the focus goes to Add. The change stays in
// entries_ until OK.
void Scheduler_SetupFrm::OpenEntryDialog(int row, QWidget* from) {
    auto* dialog = common::ui::NewScreen<Scheduler_AddHolidayFrm>(
        this, link_, entries_.PublicHolidays, row, [this](bool changed) {
            if (changed) PutDatainDatesGrid();
            (changed ? static_cast<QWidget*>(DatesGrid) : Add)->setFocus();
        });
    common::ui::GoesWith(*dialog, *this); // it writes this screen's list
    common::ui::OpenScreen(*dialog, this, DialogFrom(link_, from));
    dialog->box1->setFocus();
}

void Scheduler_SetupFrm::AddPressed() {
    if (PublicHolidayCountOf(entries_.PublicHolidays) >= MaxPublicHolidays) {
        const auto m = TooManyPublicHolidays();
        link_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
        return;
    }
    OpenEntryDialog(0, Add);
}

// Also reached by Enter and by a double click on the list, where the disabled button does not
// stand in the way; hence the test.
void Scheduler_SetupFrm::EditPressed() {
    if (!selectedListRow_) return;
    OpenEntryDialog(selectedListRow_, EditBtn);
}

void Scheduler_SetupFrm::DeletePressed() {
    if (!selectedListRow_) return;
    const auto q =
        DeletePublicHolidayQuestion(entries_.PublicHolidays[static_cast<std::size_t>(selectedListRow_)]);
    if (link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                           platform::Answer::No) == platform::Answer::Yes)
        DeletePublicHoliday(entries_.PublicHolidays, selectedListRow_);
    // Runs after No as well, so the row is no longer chosen either way and a second Delete needs a
    // new choice.
    PutDatainDatesGrid();
    DatesGrid->setFocus();
}

// Two questions, both with No as the default, must be answered Yes; the second is not asked if the
// first is declined. The removal is given the session and not entries_, so dates typed here but
// not yet stored with OK play no part in it.
void Scheduler_SetupFrm::PurgePressed(Purge purge) {
    const auto ask = [this](const SchedulerMessage& m) {
        return link_.Prompter.Ask(m.Title, m.Text, platform::Icon::Question, platform::Buttons::YesNo,
                                  platform::Answer::No) == platform::Answer::Yes;
    };
    if (!ask(PurgeQuestion(purge)) || !ask(PurgeCheckAgain(purge))) return;
    try {
        const common::ui::Hourglass hourglass;
        PurgeBookings(link_.Session, purge);
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", std::string("Nothing has been removed.\n\n") + e.what(),
                            platform::Icon::Error);
        return;
    }
    if (purge == Purge::OutsidePeriod) {
        const auto m = OutsideRemovedMessage();
        link_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
    }
    // An error has already returned above, so the opener hears only of a completed removal. The
    // screen is brought to the front again after that call.
    if (bookingsChanged_) bookingsChanged_();
    raise();
    activateWindow();
}

// The move passes three gates: a question, the password and a last warning. The steps after the
// password are handed to ConfirmPassword as a callback and use this screen's members, so the
// screen has to exist when they run.
void Scheduler_SetupFrm::MovePressed() {
    // Yes discards this year's bookings: both questions take No as their default, as the removals do.
    const auto q = MoveQuestion();
    if (link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNoCancel,
                           platform::Answer::No) != platform::Answer::Yes ||
        !link_.ConfirmPassword)
        return;
    link_.ConfirmPassword(this, ScreenText(MovePasswordText()), [this] {
        const auto last = MoveLastWarning();
        if (link_.Prompter.Ask(last.Title, last.Text, platform::Icon::Question,
                               platform::Buttons::YesNoCancel, platform::Answer::No) != platform::Answer::Yes)
            return;
        try {
            const common::ui::Hourglass hourglass;
            MoveHolidayYear(link_.Session, false);
        } catch (const std::exception& e) {
            link_.Prompter.Tell("Error", std::string("The bookings have not been moved.\n\n") + e.what(),
                                platform::Icon::Error);
            return;
        }
        // The chart is rebuilt at once, so nothing can write the old year's bars over the moved bookings.
        if (bookingsChanged_) bookingsChanged_();
        // Asked only once the move is stored, as the question says it is.
        const auto q = NewPeriodQuestion();
        // Stays false when the answer is No and when the shift fails; the move itself stands in
        // both cases.
        bool shifted = false;
        if (link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                               platform::Answer::Yes) == platform::Answer::Yes) {
            try {
                const common::ui::Hourglass hourglass;
                ShiftHolidayPeriod(link_.Session);
                shifted = true;
            } catch (const std::exception& e) {
                link_.Prompter.Tell("Error",
                                    std::string("The holiday period has not been changed.\n\n") + e.what(),
                                    platform::Icon::Error);
            }
        }
        AfterMove(shifted);
    });
}

// After a shift the new period is copied into entries_ and the boxes. Without that a later OK
// would write the old dates back. ShowPeriod() also renews the baseline, so the shift is not taken
// for an edit. The opener is called a second time because the first call came before the period
// changed.
void Scheduler_SetupFrm::AfterMove(bool shifted) {
    if (shifted) {
        entries_.PeriodStart = link_.Session.Practice.HolidayPeriodStart;
        entries_.PeriodEnd = link_.Session.Practice.HolidayPeriodEnd;
        ShowPeriod();
        if (bookingsChanged_) bookingsChanged_();
    }
    const auto m = NewPublicHolidaysMessage();
    link_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
    raise();
    activateWindow();
}

// Brings the boxes into entries_; colours and public holidays are there already, as their own
// buttons write to it directly. entries_ keeps the new values even when they are refused, while
// the stored settings are untouched.
bool Scheduler_SetupFrm::Gather() {
    entries_.PeriodStart = store::Trim(RecordText(StartDay->text()));
    entries_.PeriodEnd = store::Trim(RecordText(StopDay->text()));
    for (int j = 0; j < 2; ++j) {
        const auto n = static_cast<std::size_t>(j);
        entries_.ExtraEnabled[n] = CheckExtra[n]->isChecked();
        entries_.ExtraNames[n] = store::Trim(RecordText(EntryName[n + 2]->text()));
    }
    const auto refusal = CheckSetupEntries(entries_);
    if (!refusal) return true;
    link_.Prompter.Tell(refusal->Message.Title, refusal->Message.Text, platform::Icon::Warning);
    // Focus counts the fields from 1: 1 and 2 are the dates, 3 gives EntryName[2] and 4 gives
    // EntryName[3], the two names that can be edited.
    QWidget* focus = refusal->Focus == 1   ? static_cast<QWidget*>(StartDay)
                     : refusal->Focus == 2 ? static_cast<QWidget*>(StopDay)
                                           : EntryName[static_cast<std::size_t>(refusal->Focus - 1)];
    focus->setFocus();
    return false;
}

// Checks first, then asks about bookings outside a changed period, and stores last. On an error
// the screen stays open with the entries as typed, so OK can be pressed again. ExtraClicked()
// comes here too after a type is switched off.
void Scheduler_SetupFrm::OkPressed() {
    if (!Gather()) return;
    bool discard = false;
    // Dereferencing needs readable dates, so this must stay behind the Gather() check.
    const int start = *common::SerialOf(entries_.PeriodStart), end = *common::SerialOf(entries_.PeriodEnd);
    // Compares day numbers, not text, so the same date written differently is no move. An opening
    // date that could not be read has no number and counts as moved.
    const bool moved = common::SerialOf(openingStart_) != start || common::SerialOf(openingEnd_) != end;
    try {
        if (moved && BookingsOutside(link_.Session.Data, start, end) > 0) {
            const auto q = OutsidePeriodQuestion();
            discard = link_.Prompter.Ask(q.Title, q.Text, platform::Icon::Question, platform::Buttons::YesNo,
                                         platform::Answer::No) == platform::Answer::Yes;
        }
        const common::ui::Hourglass hourglass;
        ApplySchedulerSetup(link_.Session, entries_, discard);
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error",
                            std::string("The scheduler settings have not been stored.\n\n") + e.what(),
                            platform::Icon::Error);
        return;
    }
    Finish(true);
}

// Both OK and Cancel end here, with stored telling them apart. The callback is taken out of the
// member first, since close() schedules this object's deletion through WA_DeleteOnClose.
void Scheduler_SetupFrm::Finish(bool stored) {
    auto closed = std::move(closed_);
    close();
    if (closed) closed(stored);
}

bool Scheduler_SetupFrm::eventFilter(QObject* watched, QEvent* event) {
    // The focus coming back to the list after an entry is stored or deleted puts its keys on the first
    // row without choosing it: Edit and Delete wait for a choice.
    if (watched == DatesGrid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus by Tab or Shift+Tab takes the normal path, where a change of the current row
        // counts as a choice.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
            focusArriving_ = true;
            // The event is delivered here while focusArriving_ is set, so the currentCellChanged
            // handler ignores the row change. The cast is needed because event() is public in
            // QObject but protected in the table classes. Returning true stops Qt from delivering
            // the event again.
            static_cast<QObject*>(DatesGrid)->event(event);
            focusArriving_ = false;
            return true;
        }
    }
    // Enter on the public holiday list changes the chosen entry, Delete removes it.
    if (watched == DatesGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditPressed();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeletePressed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace scheduler::ui

#include "moc_Scheduler_SetupFrm.cpp"
