/*
 * Offers seven employee lists as radio buttons, narrows the chosen one by a second set of three,
 * and prints it. Entering resets the card. Choosing a list rewrites the captions of the limit
 * options and puts the limit back to the first, which in turn empties the budget combo. OK7_Click
 * reads the widgets back as plain numbers, tests them, and hands PrintCardDocument a function that
 * picks the printout for the list. Those numbers are positions shared by the button arrays, the
 * caption table and the switch statements, so all of them must keep the same order.
 */
#include "personnel/ui/EmployeeListsCard.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/ui/CardFooter.h"
#include "employees/EmployeeLists.h"
#include "pensions/PensionDocuments.h"
#include "pensions/ui/CardControls.h"
#include "personnel/PersonnelPrintouts.h"
#include "personnel/ui/PersonnelPrinting.h"
#include "personnel/ui/PersonnelScreenLink.h"
#include "printing/ui/CardPrinting.h"
#include "views/BankPrintouts.h"

namespace personnel::ui {

using printing::ui::Option;

namespace {

// The order carries meaning: every list above PensionList, that is 3 to 6, belongs to the practice
// manager, and OK7_Click tests for it with list > PensionList.
constexpr int PayList = 0, BankList = 1, PensionList = 2;

// The captions that change with the list: AllCaption goes on limit option 0 and OnlyCaption on
// limit option 1.
struct ListChoice {
    const char* Caption;
    const char* AllCaption;
    const char* OnlyCaption;
};

// Indexed by list option, so a row moved here must also move in the constants above, in
// StaffListOf and in the switch of OK7_Click.
const ListChoice Lists[7] = {
    {"List showing pay details.", "All employees (excluding registrars / assistants)",
     "Registrars and assistant/salaried doctors."},
    {"List showing bank details", "All employees in the practice.", "Only employees with banking details."},
    {"List showing NHS pension details", "All employees in the practice.",
     "Only employees in the NHS pension scheme."},
    {"List showing hepatitis immunisation status", "All employees in the practice.",
     "Only employees with a hepatitis entry."},
    {"List showing last appraisal record.", "All employees in the practice.",
     "Only employees with an appraisal entry."},
    {"List showing last training course.", "All employees in the practice.",
     "Only employees with a training course entry."},
    {"List showing last CPR course.", "All employees in the practice.",
     "Only employees with a CPR course entry."},
};

// The personnel lists of the card, by option.
StaffList StaffListOf(int list) {
    // OK7_Click sends 3 to 6 here. CPR is option 6 and is reached through the default, as any
    // other number would be.
    switch (list) {
    case 3:
        return StaffList::Hepatitis;
    case 4:
        return StaffList::Appraisals;
    case 5:
        return StaffList::Training;
    default:
        return StaffList::CPR;
    }
}

const char* ManagerOnlyTip = "Needs the practice manager's password.";

} // namespace

EmployeeListsCard::EmployeeListsCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), context_(context) {
    context_.Prompter.SetOwner(this);
    setObjectName("EmployeeListsCard");
    auto* l = new QGridLayout(this);
    auto* lists = new QGroupBox("Type of List", this);
    auto* ll = new QVBoxLayout(lists);
    auto* listGroup = new QButtonGroup(this);
    for (int i = 0; i < 7; ++i) {
        auto* o = Option(QString("TypeofListOption%1").arg(i), Lists[i].Caption, lists);
        TypeofListOption[static_cast<std::size_t>(i)] = o;
        listGroup->addButton(o);
        ll->addWidget(o);
        // clicked comes from the user and not from setChecked, so code that ticks a button must
        // call the handler itself, as Entering does.
        connect(o, &QRadioButton::clicked, this, [this, i] { TypeofListOption_Click(i); });
    }
    ll->addStretch();
    l->addWidget(lists, 0, 0);

    auto* limits = new QGroupBox("Limit by Type of Employee", this);
    auto* ml = new QVBoxLayout(limits);
    auto* limitGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // Options 0 and 1 start without a caption because TypeofListOption_Click fills them in for
        // the chosen list; the budget caption is the same for every list.
        auto* o = Option(QString("TypeofEmployeeOption%1").arg(i),
                         i == 2 ? "Employees paid from a certain budget:-" : "", limits);
        TypeofEmployeeOption[static_cast<std::size_t>(i)] = o;
        limitGroup->addButton(o);
        ml->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { TypeofEmployeeOption_Click(i); });
    }
    ListCombo = new QComboBox(limits);
    ListCombo->setObjectName("ListCombo");
    ml->addWidget(ListCombo);
    ml->addStretch();
    l->addWidget(limits, 0, 1);

    // The footer creates these widgets; the card keeps the pointers for its handlers and for the
    // OkButton, HelpButton and CancelButton overrides.
    const auto foot = common::ui::AddCardFooter(this, l, 1, "ListColourCheck", "7", context_.PrinterSetup);
    ListColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK7 = foot.OK;
    Setup7 = foot.Setup;
    Help7 = foot.Help;
    Cancel7 = foot.Cancel;
    connect(OK7, &QPushButton::clicked, this, [this] { OK7_Click(); });
}

void EmployeeListsCard::Entering(int) {
    // The personnel lists are the practice manager's.
    const bool manager = context_.Session.PracticeManagerAccess == -1;
    // The access level is read at each entry, so options and tips are set both ways: a manager's
    // entry enables the four buttons again and clears a tip left by an earlier one.
    for (int i = 3; i < 7; ++i) {
        TypeofListOption[static_cast<std::size_t>(i)]->setEnabled(manager);
        TypeofListOption[static_cast<std::size_t>(i)]->setToolTip(manager ? QString() : ManagerOnlyTip);
    }
    TypeofListOption[0]->setChecked(true);
    TypeofListOption_Click(0);
    common::ui::TickColourForColourPrinter(ListColourCheck, context_.Session.Practice.ColourPrinting);
    TypeofListOption[0]->setFocus();
}

// A change of list drops the earlier limit and budget. This keeps a budget limit, which exists for
// the pay list alone, from staying ticked under another list.
void EmployeeListsCard::TypeofListOption_Click(int list) {
    const ListChoice& c = Lists[list];
    TypeofEmployeeOption[0]->setText(c.AllCaption);
    TypeofEmployeeOption[1]->setText(c.OnlyCaption);
    TypeofEmployeeOption[0]->setEnabled(true);
    TypeofEmployeeOption[1]->setEnabled(true);
    TypeofEmployeeOption[2]->setEnabled(list == PayList);
    TypeofEmployeeOption[0]->setChecked(true);
    // setChecked does not send clicked, so the budget combo is emptied and disabled by this call.
    TypeofEmployeeOption_Click(0);
}

// Only limit 2 fills the combo. Each budget name is added, even one that trims to nothing, because
// the row number is later passed on as the budget: the third name must stay row 2.
void EmployeeListsCard::TypeofEmployeeOption_Click(int limit) {
    ListCombo->clear();
    if (limit == 2)
        for (const std::string& name : context_.Session.Practice.BudgetNames)
            ListCombo->addItem(pensions::ui::FromBytes(store::Trim(name)));
    // Qt selects the first item added to an empty combo. Clearing that makes the user choose, and
    // lets OK7_Click see a missing choice as -1.
    ListCombo->setCurrentIndex(-1);
    pensions::ui::SetListEnabled(ListCombo, limit == 2);
}

// The first ticked option, with the pay list as the fallback if none is ticked.
int EmployeeListsCard::ChosenList() const {
    for (int i = 0; i < 7; ++i)
        if (TypeofListOption[static_cast<std::size_t>(i)]->isChecked()) return i;
    return PayList;
}

int EmployeeListsCard::ChosenLimit() const {
    for (int i = 0; i < 3; ++i)
        if (TypeofEmployeeOption[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

// Returns false for a missing budget or a refused manager check, before any print job is started;
// otherwise the result is that of the print call.
bool EmployeeListsCard::OK7_Click() {
    auto& session = context_.Session;
    const int list = ChosenList(), limit = ChosenLimit(), budget = ListCombo->currentIndex();
    if (list == PayList && limit == 2 && budget < 0) {
        context_.Prompter.Tell(
            "Error",
            "You have selected to print a list of employees allocated to a certain budget but "
            "you have failed to select the budget.",
            platform::Icon::Error);
        return false;
    }
    // Lists 3 to 6 are checked again at the moment of printing, apart from the enabling done in
    // Entering.
    if (list > PensionList && !PracticeManagerOnly(session, context_.Prompter)) return false;
    const bool colour = ListColourCheck->isChecked(), all = limit == 0;
    // The time is taken once, before the job starts, so both forms of the stamp agree. Without a
    // screen geometry a default one is used.
    const AlertPrintStamp stamp =
        PrintStampNow(context_.Screen ? *context_.Screen : common::ScreenGeometry{});
    const auto listStamp = employees::PrintStampOf(stamp.Today.Day, stamp.Today.Month, stamp.Today.Year,
                                                   stamp.Hour, stamp.Minute);
    // The function captures this method's locals by reference, so it must have run before
    // OK7_Click returns.
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            job.PrintShading = session.Practice.PrintShading;
            switch (list) {
            case PayList:
                return PrintListDocument(
                    job, colour, limit != 1, "Printing Employee list", "an employee list", [&] {
                        // Limit 1 has a printout of its own. The other two share one: limit 0
                        // passes 1 and budget 0, while limit 2 with the fourth budget chosen
                        // passes 2 and budget 3.
                        if (limit == 1)
                            employees::PrintRegistrarDetailsList(job, session.Data, listStamp);
                        else
                            employees::PrintEmployeeDetailsList(job, session.Data, session.Practice,
                                                                limit == 0 ? 1 : 2, limit == 0 ? 0 : budget,
                                                                listStamp);
                    });
            case BankList:
                return PrintListDocument(job, colour, false, "Printing Bank details", "bank details", [&] {
                    // The limit travels as a number here: -1 for all employees, 0 for those with
                    // banking details.
                    views::PrintBankingDetailsList(job, session.Data, all ? -1 : 0,
                                                   {listStamp.Date, listStamp.Time});
                });
            case PensionList:
                return pensions::PrintPensionJoinersDocument(
                    job, pensions::SourceOf(session.Data, session.Practice), all, colour, listStamp);
            default:
                return PrintStaffListDocument(job, session.Data, StaffListOf(list), all, colour, stamp);
            }
        });
}

} // namespace personnel::ui

#include "moc_EmployeeListsCard.cpp"
