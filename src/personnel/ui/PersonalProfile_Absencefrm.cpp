/*
 * Shows one employee's absences over the tax year as a coloured calendar with monthly and yearly
 * totals, and prints the same record. Open checks that the record is available before making the
 * screen. The constructor calls SetupYearDiaryGrid to build the empty calendar and then
 * ShowAbsences to paint the days read by ReadAbsenceYear; the order matters, as the second writes
 * on cells the first creates. Both place a day at the month's first weekday plus the day number,
 * so that rule must change in both together. PrintPressed does not use the grid: it reads the
 * monthly records again.
 */
#include "personnel/ui/PersonalProfile_Absencefrm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/StaticGrid.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "statutory/AbsenceRecord.h"
#include "statutory/TaxMonthDates.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace personnel::ui {

namespace {

const QColor Heading(255, 192, 128);
const QColor Weekend(255, 224, 192);
// Backgrounds of absent days: this one for AbsenceDay::Qualifying, the next for any other kind of
// absence.
const QColor QualifyingDay(128, 128, 255);
const QColor OtherDay(192, 192, 255);

using common::ui::StaticGrid;
using common::ui::TwipsAcrossText;
using common::ui::TwipsDownText;

} // namespace

// Returns null when the record is not available for the employee's type, so the caller must test
// the result.
PersonalProfile_Absencefrm* PersonalProfile_Absencefrm::Open(const PersonnelScreenLink& link,
                                                             const QWidget* opener) {
    if (!AbsenceRecordAvailable(link.Employee.Session.CurrentEmployee.EmployeeType, link.Employee.Prompter))
        return nullptr;
    return common::ui::NewScreen<PersonalProfile_Absencefrm>(opener, link);
}

PersonalProfile_Absencefrm::PersonalProfile_Absencefrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Absencefrm");
    // Closing the screen deletes it, so a plain pointer kept from Open is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto& session = link_.Employee.Session;
    setWindowTitle(ScreenText("Absence Record for " + store::EmployeeFullName(session.CurrentEmployee)));

    auto* frame = new QGroupBox("Periods of absence through the year.", this);
    auto* grids = new QGridLayout(frame);
    grids->setHorizontalSpacing(common::ui::TwipsToPixelsX(120, frame));
    grids->setVerticalSpacing(0);
    // Creates Diary and the three totals grids, which are null until then, so it must come before
    // they are added to the layout.
    SetupYearDiaryGrid();
    // The diary spans the four layout rows that hold the totals heading, a gap, the monthly totals
    // and the footer beside it.
    grids->addWidget(Diary, 0, 0, 4, 1, Qt::AlignTop);
    grids->addWidget(TotalsHeadingGrid, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    // This gap matches the diary's thin separator row, both 30 twips, so that each monthly total
    // stands level with its month.
    grids->addItem(new QSpacerItem(1, common::ui::TwipsToPixelsY(30, frame)), 1, 1);
    grids->addWidget(TotalsGrid, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grids->addWidget(TotalsFooterGrid, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    grids->setRowStretch(4, 1);

    auto* notes = NotesFrame(
        "",
        {"Entries appear on the grid when the SSP diary is used to allocate a period of SSP.  If the diary "
         "was "
         "not used for a particular entry of SSP then that period of SSP will not appear on this screen.",
         "The grid shows the periods of absence through the year.",
         "The entries can only be viewed or printed on this screen.  The absence record can only be changed "
         "using the SSP diary screen."},
        this);

    AbsenceColourCheck = new QCheckBox("Print in &Colour", this);
    AbsenceColourCheck->setObjectName("AbsenceColourCheck");
    AbsenceColourCheck->setChecked(session.Practice.ColourPrinting == 1);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    Print = common::ui::ScreenButton("Print", "&Print", this);
    // Print and the two tick boxes are put at the front of the row made here; the tab order below
    // follows the same sequence.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    buttons.OK->hide(); // the screen changes nothing
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    buttons.Row->insertWidget(0, AbsenceColourCheck);
    buttons.Row->insertWidget(1, ToPdfCheck);
    buttons.Row->insertWidget(2, Print);
    setTabOrder(AbsenceColourCheck, ToPdfCheck);
    setTabOrder(ToPdfCheck, Print);
    setTabOrder(Print, Cancel);
    setTabOrder(Cancel, Help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(notes);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Print, &QPushButton::clicked, this, [this] { PrintPressed(); });
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Absencefrm::CancelPressed);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);

    const int employee = session.CurrentEmployeeNumber;
    const store::DataSet& data = session.Data;
    // An employee number outside 1 to MaxEmployees gives blank months, and so an empty calendar,
    // without reading the data.
    ShowAbsences(ReadAbsenceYear([&data, employee](int period) {
        return employee >= 1 && employee <= store::MaxEmployees ? data.ReadMonthlyRecord(employee, period)
                                                                : store::BlankMonthly();
    }));
}

// Diary row 0 holds the weekday letters, row 1 is a thin separator and rows 2 to 14 are tax months
// 0 to 12. Column 0 holds the month names, column 1 is a separator and columns 2 to 38 are the
// days.
void PersonalProfile_Absencefrm::SetupYearDiaryGrid() {
    const auto& b = link_.Employee.Screen.FormBackColour;
    const QColor formBack(b.R, b.G, b.B);
    const QFont day("Arial", 6), heading("Arial", 8), totals("Arial", 7);
    // Every month row and the totals beside it share one height, so that they line up.
    const int row = std::max(TwipsDownText(200, day, this), TwipsDownText(200, heading, this));
    const int separator = std::max(1, common::ui::TwipsToPixelsY(30, this));
    // A day column holds the day's number and, in the heading row, its weekday letter in the larger font.
    const int dayWidth =
        std::max(TwipsAcrossText(200, day, "31", this), TwipsAcrossText(200, heading, "W", this));
    std::vector<int> rows{row, separator}, columns{TwipsAcrossText(850, heading, "September", this),
                                                   std::max(1, common::ui::TwipsToPixelsX(30, this))};
    rows.resize(15, row);
    // 37 day columns are enough for 31 days after a shift of up to six: a first weekday of 1 puts
    // day 1 in column 2, and one of 7 puts day 31 in column 38, the last.
    columns.resize(39, dayWidth);
    Diary = StaticGrid(this, "Diary", rows, columns, day, formBack);
    // The week starts on Saturday: columns 2 and 3 are Saturday and Sunday, column 4 is Monday,
    // and column 9 is Saturday again.
    const char* letters = "SSMTWTF";
    for (int c = 2; c < 39; ++c) {
        auto* item = Diary->item(0, c);
        item->setText(QString(QChar(letters[(c - 2) % 7])));
        item->setFont(heading);
        common::ui::SetCellColour(item, Heading);
    }
    for (int t = 0; t <= 12; ++t) {
        auto* name = Diary->item(t + 2, 0);
        name->setText(ScreenText(store::Trim(store::MonthNames()[static_cast<std::size_t>(t)])));
        name->setFont(heading);
        common::ui::SetCellColour(name, Heading);
        const int first = statutory::FirstWeekdayOfTaxMonth(t), days = statutory::DaysInTaxMonth(t);
        for (int c = 2; c < 39; ++c) {
            // With a first weekday of 3, column 4 gives day 1, while columns 2 and 3 give -1 and 0
            // and stay empty. Columns past the month's last day are left empty in the same way.
            const int d = c - first;
            const bool inMonth = d >= 1 && d <= days;
            auto* item = Diary->item(t + 2, c);
            item->setText(inMonth ? QString::number(d) : QString());
            // Picks out columns 2, 3, 9, 10 and so on, those under the two S letters. The weekend
            // colour is tested before inMonth, so the bands run unbroken through cells that hold
            // no day.
            const bool weekend = c % 7 == 2 || c % 7 == 3;
            common::ui::SetCellColour(item, weekend ? Weekend : inMonth ? QColor(Qt::white) : formBack);
        }
    }
    // Monthly totals need room for two digits, the yearly ones in the footer for three.
    const int total = TwipsAcrossText(200, totals, "31", this),
              wide = TwipsAcrossText(310, totals, "366", this);
    const int narrow = std::max(1, common::ui::TwipsToPixelsX(30, this));
    TotalsHeadingGrid = StaticGrid(this, "TotalsHeadingGrid", {row},
                                   {TwipsAcrossText(700, heading, "Totals", this)}, heading, Heading);
    TotalsHeadingGrid->item(0, 0)->setText("Totals");
    // One row for each month at the diary's row height. The narrow middle column is only a gap,
    // painted in the form's colour below.
    TotalsGrid =
        StaticGrid(this, "TotalsGrid", std::vector<int>(13, row), {total, narrow, total}, totals, Heading);
    TotalsFooterGrid = StaticGrid(this, "TotalsFooterGrid", {row}, {wide, narrow, wide}, totals, Heading);
    for (int r = 0; r < 13; ++r)
        common::ui::SetCellColour(TotalsGrid->item(r, 1), formBack);
    common::ui::SetCellColour(TotalsFooterGrid->item(0, 1), formBack);
}

// Expects freshly built grids: it paints absent days and writes totals but clears nothing from an
// earlier call.
void PersonalProfile_Absencefrm::ShowAbsences(const AbsenceYear& year) {
    for (int t = 0; t <= 12; ++t) {
        const int first = statutory::FirstWeekdayOfTaxMonth(t);
        for (int day = 1; day <= statutory::DaysInTaxMonth(t); ++day) {
            const AbsenceDay painted = year.Days[static_cast<std::size_t>(t)][static_cast<std::size_t>(day)];
            if (painted == AbsenceDay::None) continue;
            // The inverse of the sum in SetupYearDiaryGrid: with a first weekday of 3, day 10 goes
            // to column 13. Only the background changes, so the day number stays, and an absence
            // on a weekend covers the weekend colour.
            Diary->item(t + 2, first + day)
                ->setBackground(painted == AbsenceDay::Qualifying ? QualifyingDay : OtherDay);
        }
        const int q = year.QualifyingDays[static_cast<std::size_t>(t)];
        const int all = year.AbsentDays[static_cast<std::size_t>(t)];
        // A month without absences keeps its cells blank, whereas the yearly totals below are
        // written even when zero. Qualifying days go on the left and all absent days on the right.
        if (q > 0) TotalsGrid->item(t, 0)->setText(QString::number(q));
        if (all > 0) TotalsGrid->item(t, 2)->setText(QString::number(all));
    }
    TotalsFooterGrid->item(0, 0)->setText(QString::number(year.YearQualifyingDays));
    TotalsFooterGrid->item(0, 2)->setText(QString::number(year.YearAbsentDays));
}

// Returns what PrintFromProfile reports. The function passed to it uses colour, stamp and session
// by reference, so it must run before this method ends.
bool PersonalProfile_Absencefrm::PrintPressed() {
    auto& session = link_.Employee.Session;
    const bool colour = AbsenceColourCheck->isChecked();
    const AlertPrintStamp stamp = PrintStampNow(link_.Employee.Screen);
    return PrintFromProfile(
        this, link_.Employee.Session, link_.Employee.Prompter, ToPdfCheck->isChecked(),
        [&](common::PrintJob& job) {
            job.PrintShading = session.Practice.PrintShading;
            job.PrintInColour = colour ? 1 : 0;
            job.SetupPrinter();
            // Leaves before the progress window is opened and the page is turned, so nothing has
            // to be undone.
            if (job.PrinterSetupFailed == -1) return false;
            job.SetLandscape();
            job.ShowPrintProgress("Printing absence record.", "absence record");
            statutory::AbsenceRecordOptions options;
            options.InColour = colour;
            options.FormBackColour = stamp.FormBackColour;
            options.PrintedOn = StampText(stamp);
            const int employee = session.CurrentEmployeeNumber;
            const RecordPhoto photo = PhotoOf(ProfilePrinting().Photo, employee);
            // Without a photograph printer options.Photo stays unset. When set, it refers to photo
            // by reference, which holds because photo outlives the PrintAbsenceRecord call.
            if (photo)
                options.Photo = [&](common::PrintJob& page, double x, double y) {
                    photo(page, session.CurrentEmployee, x, y);
                };
            statutory::PrintAbsenceRecord(
                job, session.CurrentEmployee,
                [&](int period) { return session.Data.ReadMonthlyRecord(employee, period); }, options);
            job.CloseProgressWindow();
            // Puts back the orientation changed by SetLandscape above.
            job.SetPortrait();
            return true;
        });
}

// Closing is enough to dispose of the screen, because of WA_DeleteOnClose.
void PersonalProfile_Absencefrm::CancelPressed() {
    close();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Absencefrm.cpp"
