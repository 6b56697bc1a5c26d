/*
 * Offers six pension outputs on one print menu card and turns the state of its controls into a
 * PensionPrintRequest, which PrintPensionDocument prints. Choices run downwards: the kind of
 * output decides which periods and employee choices are open, and choosing one of these refills
 * its list. OK8_Click then reads the widgets afresh, refuses a missing entry and starts the print
 * job. Entering sets the starting state, since the constructor builds the controls but fills no
 * list. The single-employee list and EmployeeListNumbers run in parallel and have to be filled
 * together.
 */
#include "pensions/ui/PensionCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/CardFooter.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/ui/CardControls.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"

namespace pensions::ui {

using printing::ui::ClearOptions;
using printing::ui::Option;
using printing::ui::OptionSet;

PensionCard::PensionCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), context_(context) {
    context_.Prompter.SetOwner(this);
    setObjectName("PensionCard");
    auto* l = new QGridLayout(this);

    auto* nhs = new QGroupBox("NHS Pension Summaries", this);
    auto* nl = new QVBoxLayout(nhs);
    PensionTypeOption[0] = Option("PensionTypeOption0", "&Monthly payments to the Pension Agency", nhs);
    PensionTypeOption[1] = Option("PensionTypeOption1", "&Reimbursement of employer's contributions", nhs);
    PensionTypeOption[2] =
        Option("PensionTypeOption2", "&Summary of employee payments (annual return - or", nhs);
    Label8 = new QLabel("employee who leaves the pension scheme mid-year)", nhs);
    Label8->setObjectName("Label8");
    // It continues the caption of the option above it.
    Label8->setContentsMargins(22, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        nl->addWidget(PensionTypeOption[i]);
    nl->addWidget(Label8);
    nl->addStretch();
    nl->setSpacing(2);
    l->addWidget(nhs, 0, 0);

    auto* extra = new QGroupBox("Extra Pension Summaries", this);
    auto* el = new QVBoxLayout(extra);
    PensionTypeOption[3] =
        Option("PensionTypeOption3", "&Group AVC payment summary (e.g. Equitable Life)", extra);
    PensionTypeOption[4] = Option("PensionTypeOption4", "&NHS Concurrent Stakeholder Payments", extra);
    PensionTypeOption[5] = Option("PensionTypeOption5", "Stakeholder pension summary", extra);
    for (int i = 3; i < 6; ++i)
        el->addWidget(PensionTypeOption[i]);
    el->addStretch();
    el->setSpacing(2);
    l->addWidget(extra, 1, 0);

    PensionPeriodFrame = new QGroupBox("Period", this);
    PensionPeriodFrame->setObjectName("PensionPeriodFrame");
    auto* pl = new QGridLayout(PensionPeriodFrame);
    // The position in this array is the period number used throughout: PensionPeriodChosen picks
    // its list by it and OK8_Click builds the request from it, so the captions cannot be reordered
    // alone.
    const char* periods[] = {"Monthly", "Quarterly", "6 monthly", "Annually"};
    for (int i = 0; i < 4; ++i) {
        PensionPeriodOption[i] =
            Option("PensionPeriodOption" + QString::number(i), periods[i], PensionPeriodFrame);
        pl->addWidget(PensionPeriodOption[i], i, 0);
    }
    PensionPeriodCombo = new QComboBox(PensionPeriodFrame);
    PensionPeriodCombo->setObjectName("PensionPeriodCombo");
    pl->addWidget(PensionPeriodCombo, 0, 1, 4, 1, Qt::AlignTop);
    pl->setRowStretch(4, 1);
    l->addWidget(PensionPeriodFrame, 0, 1);

    PensionNumberFrame = new QGroupBox("Number of Employees", this);
    PensionNumberFrame->setObjectName("PensionNumberFrame");
    auto* ml = new QGridLayout(PensionNumberFrame);
    PensionNumberOption[0] = Option("PensionNumberOption0", "All employees", PensionNumberFrame);
    PensionNumberOption[1] = Option("PensionNumberOption1", "A single employee", PensionNumberFrame);
    PensionNumberCombo = new QComboBox(PensionNumberFrame);
    PensionNumberCombo->setObjectName("PensionNumberCombo");
    ml->addWidget(PensionNumberOption[0], 0, 0);
    ml->addWidget(PensionNumberOption[1], 1, 0);
    ml->addWidget(PensionNumberCombo, 1, 1);
    ml->setRowStretch(2, 1);
    l->addWidget(PensionNumberFrame, 1, 1);

    const auto foot = common::ui::AddCardFooter(this, l, 2, "PensionColourCheck", "8", context_.PrinterSetup);
    PensionColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK8 = foot.OK;
    Setup8 = foot.Setup;
    Help8 = foot.Help;
    Cancel8 = foot.Cancel;

    // The six kinds stand in two frames but choose among each other.
    OptionSet(PensionTypeOption, this);
    OptionSet(PensionPeriodOption, this);
    OptionSet(PensionNumberOption, this);
    // Qt emits clicked for the user's click but not for setChecked, so the handlers can set the
    // buttons themselves without calling one another back.
    for (int i = 0; i < 6; ++i)
        connect(PensionTypeOption[i], &QRadioButton::clicked, this, [this, i] { PensionTypeChosen(i); });
    for (int i = 0; i < 4; ++i)
        connect(PensionPeriodOption[i], &QRadioButton::clicked, this, [this, i] { PensionPeriodChosen(i); });
    for (int i = 0; i < 2; ++i)
        connect(PensionNumberOption[i], &QRadioButton::clicked, this, [this, i] { PensionNumberChosen(i); });
    connect(PensionPeriodCombo, QOverload<int>::of(&QComboBox::activated), this,
            [this] { common::ui::MoveOnFromChoice(PensionPeriodCombo, OK8); });
    connect(OK8, &QPushButton::clicked, this, [this] { OK8_Click(); });
}

// The last payrun month is not used here: the card opens on the first kind with no month picked.
// An agency number of 2 means Scottish, and both captions are written on every entry so that a
// change of agency shows in either direction.
void PensionCard::Entering(int) {
    const bool scottish = context_.Session.Practice.PensionAgency == 2;
    PensionTypeOption[2]->setText(scottish ? "NSR03 - and other end of year options"
                                           : "&Summary of employee payments (annual return - or");
    Label8->setText(scottish ? "(Click OK for full option screen)"
                             : "employee who leaves the pension scheme mid-year)");
    common::ui::TickColourForColourPrinter(PensionColourCheck, context_.Session.Practice.ColourPrinting);
    PensionTypeChosen(0);
}

// Sets the whole card for one kind. Option 0 opens the monthly period alone, options 1, 3, 4 and 5
// open all four periods, and option 2 opens none. The employee choice belongs to option 2 for a
// practice whose agency is not the Scottish one.
void PensionCard::PensionTypeChosen(int option) {
    for (int i = 0; i < 6; ++i)
        PensionTypeOption[i]->setChecked(i == option);
    const bool annual = option == 2;
    const bool scottish = context_.Session.Practice.PensionAgency == 2;
    PensionPeriodFrame->setEnabled(!annual);
    // Qt will not uncheck the checked button of an exclusive group by setChecked(false), so the
    // set is cleared as a group. ChosenPeriod then returns -1 for the annual kind.
    ClearOptions(PensionPeriodOption[0]->group());
    for (int i = 0; i < 4; ++i)
        PensionPeriodOption[i]->setEnabled(!annual && (option != 0 || i == 0));
    PensionPeriodCombo->clear();
    SetListEnabled(PensionPeriodCombo, false);
    if (!annual) PensionPeriodChosen(0);
    // A Scottish practice makes this choice on the screen that OK8_Click opens, so it stays closed
    // here.
    const bool numbers = annual && !scottish;
    PensionNumberFrame->setEnabled(numbers);
    ClearOptions(PensionNumberOption[0]->group());
    for (auto* o : PensionNumberOption)
        o->setEnabled(numbers);
    PensionNumberCombo->clear();
    SetListEnabled(PensionNumberCombo, false);
    if (numbers) PensionNumberChosen(0);
}

void PensionCard::PensionPeriodChosen(int option) {
    for (int i = 0; i < 4; ++i)
        PensionPeriodOption[i]->setChecked(i == option);
    PensionPeriodCombo->clear();
    // A whole year needs no entry, so the list stays empty and OK8_Click does not ask for one.
    if (option == 3) {
        SetListEnabled(PensionPeriodCombo, false);
        return;
    }
    if (option == 0)
        for (int m = 1; m <= 12; ++m)
            PensionPeriodCombo->addItem(FromBytes(store::MonthNames()[m]));
    if (option == 1) PensionPeriodCombo->addItems({"April-June", "July- Sept", "Oct- Dec", "Jan-March"});
    if (option == 2) PensionPeriodCombo->addItems({"April-Sept", "Oct-March"});
    // Qt selects the first item added to an empty list. Taking that back makes OK8_Click refuse
    // until the user has picked a period.
    PensionPeriodCombo->setCurrentIndex(-1);
    SetListEnabled(PensionPeriodCombo, true);
}

void PensionCard::PensionNumberChosen(int option) {
    for (int i = 0; i < 2; ++i)
        PensionNumberOption[i]->setChecked(i == option);
    PensionNumberCombo->clear();
    EmployeeListNumbers.clear();
    if (option == 1) {
        // Each name and its employee number are added together, so a list position leads back to
        // the record. If employees 2 and 5 are the members, EmployeeListNumbers is {2, 5} and
        // position 1 means employee 5.
        for (int n = 1; n <= store::MaxEmployees; ++n) {
            const auto e = context_.Session.Data.ReadEmployeeRecordRaw(n);
            if (!IsNHSMember(e)) continue;
            PensionNumberCombo->addItem(FromBytes(store::EmployeeFullName(e)));
            EmployeeListNumbers.push_back(n);
        }
        PensionNumberCombo->setCurrentIndex(-1);
    }
    SetListEnabled(PensionNumberCombo, option == 1);
}

int PensionCard::ChosenType() const {
    for (int i = 0; i < 6; ++i)
        if (PensionTypeOption[i]->isChecked()) return i;
    return 0;
}

// -1 means no period is checked, as after the annual kind has been chosen.
int PensionCard::ChosenPeriod() const {
    for (int i = 0; i < 4; ++i)
        if (PensionPeriodOption[i]->isChecked()) return i;
    return -1;
}

bool PensionCard::OK8_Click() {
    const int type = ChosenType();
    auto& practice = context_.Session.Practice;
    if (type == 2 && practice.PensionAgency == 2) {
        // The other screen does the work from here, so the card reports false even when it was
        // opened; with no callback set nothing happens.
        if (OpenScottishOptions) OpenScottishOptions(this);
        return false;
    }
    const int period = ChosenPeriod();
    // The annual kind has no period and a whole year has no list, so both pass with nothing
    // selected.
    if (type != 2 && period != 3 && PensionPeriodCombo->currentIndex() < 0) {
        context_.Prompter.Tell(
            "Error", "You have failed to select a period  - Monthly, Quarterly, 6 monthly or Annually.",
            platform::Icon::Warning);
        PensionPeriodCombo->setFocus();
        PensionPeriodCombo->showPopup();
        return false;
    }
    const bool single = type == 2 && PensionNumberOption[1]->isChecked();
    if (single && PensionNumberCombo->currentIndex() < 0) {
        context_.Prompter.Tell("Error", "You have failed to select a single employee.",
                               platform::Icon::Warning);
        PensionNumberCombo->setFocus();
        PensionNumberCombo->showPopup();
        return false;
    }
    PensionPrintRequest request;
    request.Option = static_cast<PensionOption>(type);
    request.InColour = PensionColourCheck->isChecked();
    // Both parts count from 1, with 4 and 0 for a whole year. Quarterly with its second entry,
    // July to September, gives PensionPeriod(2, 2). For the annual kind ChosenPeriod is -1 and the
    // list position is -1, which gives PensionPeriod(0, 0).
    request.Period =
        period == 3 ? PensionPeriod(4, 0) : PensionPeriod(period + 1, PensionPeriodCombo->currentIndex() + 1);
    if (single)
        request.Employee = EmployeeListNumbers[static_cast<std::size_t>(PensionNumberCombo->currentIndex())];
    request.Stamp = StampNow();
    request.Photo = context_.EmployeePhoto;
    request.ProgramFolder = ProgramFolder();
    const auto source = SourceOf(context_.Session.Data, practice);
    // The job function holds source and request by reference, so it has to run before this method
    // returns.
    return printing::ui::PrintCardDocument(context_, this, ToPdfCheck->isChecked(),
                                           [&](common::PrintJob& job) {
                                               job.PrintShading = practice.PrintShading;
                                               return PrintPensionDocument(job, source, request);
                                           });
}

} // namespace pensions::ui

#include "moc_PensionCard.cpp"
