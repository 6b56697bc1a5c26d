/*
 * Collects the choices for an employee details booklet and prints it. Entering resets the card,
 * EnableOptions decides which parts may be ticked, and AllEmployeeOption_Click fills the employee
 * combo when a single employee is wanted. OK9_Click turns the widgets into a BookletRequest and
 * passes it to PrintEmployeeBooklet inside PrintCardDocument. The combo and EmployeeComboNumbers
 * are filled together and must stay in step, since the second translates a combo row into an
 * employee number.
 */
#include "personnel/ui/IndividualSummaryCard.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/ui/CardFooter.h"
#include "pensions/ui/CardControls.h"
#include "personnel/Booklet.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "personnel/ui/PersonnelScreenLink.h"
#include "printing/ui/CardPrinting.h"

namespace personnel::ui {

using printing::ui::Option;

// photo may be empty. The card then still works, but EnableOptions keeps the photograph option
// disabled.
IndividualSummaryCard::IndividualSummaryCard(const printing::ui::PrintMenuContext& context,
                                             PhotoPrinter photo, QWidget* parent)
    : PrintCard(parent), context_(context), photo_(std::move(photo)) {
    context_.Prompter.SetOwner(this);
    setObjectName("IndividualSummaryCard");
    auto* l = new QGridLayout(this);
    auto* employees = new QGroupBox("Employees", this);
    auto* el = new QVBoxLayout(employees);
    auto* group = new QButtonGroup(this);
    const char* choices[3] = {"All employees (Excl. registrars and assistants)", "Single employee",
                              "Registrars and assistants"};
    for (int i = 0; i < 3; ++i) {
        auto* o = Option(QString("AllEmployeeOption%1").arg(i), choices[i], employees);
        AllEmployeeOption[static_cast<std::size_t>(i)] = o;
        group->addButton(o);
        el->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { AllEmployeeOption_Click(i); });
        // Added inside the loop so that the combo stands directly under "Single employee" and
        // above the third option.
        if (i == 1) {
            PersonalDetailCombo = new QComboBox(employees);
            PersonalDetailCombo->setObjectName("PersonalDetailCombo");
            el->addWidget(PersonalDetailCombo);
        }
    }
    el->addStretch();
    l->addWidget(employees, 0, 0);

    auto* include = new QGroupBox("Include Options:- ", this);
    auto* il = new QVBoxLayout(include);
    const char* captions[9] = {"Basic employee details (see Help screen)",
                               "Emergency contacts",
                               "NHS Pension details (if applicable)",
                               "Bank details (if applicable)",
                               "Photograph (if applicable)",
                               "Personal memos",
                               "Training courses",
                               "Previous pay details",
                               "Absence details"};
    // The position of a box is also its index in EnabledBookletOptions' result and in
    // BookletRequest::Include, so the captions cannot be reordered alone.
    for (int i = 0; i < 9; ++i) {
        auto* c = new QCheckBox(captions[i], include);
        c->setObjectName(QString("PersonalCheck%1").arg(i));
        PersonalCheck[static_cast<std::size_t>(i)] = c;
        il->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this, i] { PersonalCheck_Click(i); });
    }
    il->setSpacing(2);
    l->addWidget(include, 0, 1);

    const auto foot =
        common::ui::AddCardFooter(this, l, 1, "IndividualSummaryColourCheck", "9", context_.PrinterSetup);
    IndividualSummaryColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK9 = foot.OK;
    Setup9 = foot.Setup;
    Help9 = foot.Help;
    Cancel9 = foot.Cancel;
    connect(OK9, &QPushButton::clicked, this, [this] { OK9_Click(); });
}

// Each entry starts afresh with basic details for all employees; ticks from an earlier visit are
// dropped.
void IndividualSummaryCard::Entering(int) {
    for (QCheckBox* c : PersonalCheck)
        c->setChecked(false);
    // Ticked before EnableOptions runs, because that method reads this box to decide which others
    // are allowed.
    PersonalCheck[BasicDetails]->setChecked(true);
    EnableOptions();
    AllEmployeeOption[0]->setChecked(true);
    // Called directly since setChecked sends no clicked signal; it empties and disables the
    // employee combo.
    AllEmployeeOption_Click(0);
    common::ui::TickColourForColourPrinter(IndividualSummaryColourCheck,
                                           context_.Session.Practice.ColourPrinting);
    AllEmployeeOption[0]->setFocus();
}

// Works from the manager's access, the practice's direct bank payments setting and the basic
// details tick, so it must run again when that tick changes.
void IndividualSummaryCard::EnableOptions() {
    const auto& session = context_.Session;
    const BookletIncludes enabled = EnabledBookletOptions(session.PracticeManagerAccess == -1,
                                                          session.Practice.DirectBankPaymentsOn() == 1,
                                                          PersonalCheck[BasicDetails]->isChecked());
    for (std::size_t k = 0; k < PersonalCheck.size(); ++k) {
        QCheckBox* c = PersonalCheck[k];
        // The photograph can be printed only where the photographs are reached.
        const bool missing = k == Photograph && !photo_;
        c->setEnabled(enabled[k] && !missing);
        c->setToolTip(missing ? LaterReleaseTip : "");
        // A disabled box also loses its tick, and enabling it later does not bring the tick back.
        // Unticking and reticking basic details therefore leaves the dependent options clear.
        if (!c->isEnabled()) c->setChecked(false);
    }
}

void IndividualSummaryCard::PersonalCheck_Click(int option) {
    // Options 1 to 5 go with the basic details; the others stand alone.
    if (option == BasicDetails) EnableOptions();
}

void IndividualSummaryCard::AllEmployeeOption_Click(int option) {
    if (option == 2) return;
    PersonalDetailCombo->clear();
    // Cleared together with the combo; numbers left over would pair new rows with the wrong
    // employees.
    EmployeeComboNumbers.clear();
    if (option == 1) {
        const auto& data = context_.Session.Data;
        auto file = data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e) {
            const store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
            // Skipped records make combo rows differ from employee numbers. With employees 1, 2
            // and 4 listed and 3 not in use, row 2 stands for employee 4.
            if (!store::InUse(r.InUse) || r.EmployeeType == 7) continue;
            PersonalDetailCombo->addItem(pensions::ui::FromBytes(store::EmployeeFullName(r)));
            EmployeeComboNumbers.push_back(e);
        }
        // Undoes Qt's automatic choice of the first item, so no employee is picked without the
        // user.
        PersonalDetailCombo->setCurrentIndex(-1);
    }
    pensions::ui::SetListEnabled(PersonalDetailCombo, option == 1);
}

// Builds the request from the widgets as they stand. All employees sets no Choice and so relies on
// the default of BookletRequest.
bool IndividualSummaryCard::OK9_Click() {
    auto& session = context_.Session;
    BookletRequest request;
    // The combo is read under this option alone, so a name still showing in it has no effect on
    // the other two choices.
    if (AllEmployeeOption[1]->isChecked()) {
        request.Choice = BookletChoice::SingleEmployee;
        const int index = PersonalDetailCombo->currentIndex();
        // With nothing selected the index is -1 and request.Employee keeps its default value.
        if (index >= 0 && index < static_cast<int>(EmployeeComboNumbers.size()))
            request.Employee = EmployeeComboNumbers[static_cast<std::size_t>(index)];
    } else if (AllEmployeeOption[2]->isChecked()) {
        request.Choice = BookletChoice::RegistrarsAndAssistants;
    }
    // A part is included only if its box is both enabled and ticked.
    for (std::size_t k = 0; k < PersonalCheck.size(); ++k)
        request.Include[k] = PersonalCheck[k]->isEnabled() && PersonalCheck[k]->isChecked();
    request.InColour = IndividualSummaryColourCheck->isChecked();
    request.PracticeManager = session.PracticeManagerAccess == -1;
    const AlertPrintStamp stamp =
        PrintStampNow(context_.Screen ? *context_.Screen : common::ScreenGeometry{});
    // The function uses request, stamp and session by reference, so it must finish before this
    // method returns.
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            job.PrintShading = session.Practice.PrintShading;
            return PrintEmployeeBooklet(job, session.Data, session.Practice, request, stamp, photo_);
        });
}

} // namespace personnel::ui

#include "moc_IndividualSummaryCard.cpp"
