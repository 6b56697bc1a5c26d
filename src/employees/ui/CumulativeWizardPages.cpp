// The cumulative wizards' pages: their texts, boxes and options, built page by page.
#include "employees/ui/CumulativeWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "employees/ui/CumulativeWizardFields.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

using common::ui::EntryBox;
using namespace cumulative;

namespace {

const std::vector<const char*>& StatutoryLabels() {
    static const std::vector<const char*> l{"&Total SSP to date", "Total S&MP to date", "Total S&PP to date",
                                            "Total S&AP to date"};
    return l;
}
const std::vector<const char*>& OtherLabels(bool change) {
    static const std::vector<const char*> takeOn{"&Gross Pay to date (in this employment)",
                                                 "&Total Employee Pension Contribution",
                                                 "Total Student &Loan (1j)"};
    static const std::vector<const char*> changing{"&Gross Pay to date (in this employment)",
                                                   "Total Employee &Pension Contribution",
                                                   "Total Student &Loan (1j)"};
    return change ? changing : takeOn;
}

} // namespace

namespace cumulative {

const std::vector<const char*>& FieldLabelsOf(WizardPage page) {
    switch (page) {
    case WizardPage::Totals3:
    case WizardPage::Change4:
        return StatutoryLabels();
    default:
        return OtherLabels(page == WizardPage::Change5);
    }
}

} // namespace cumulative

namespace {

const char* const NewCaption = "New Employee Wizard";
const char* const ChangeCaption = "Wizard to change cumulative figures";
const char* const PensionNote =
    "You may wish to enter the employee into the NHS Pension Scheme, or note that student loans have to be "
    "deducted.";

// The take-on pages' notes beside their boxes: where each figure is found and what it is used for.
const std::vector<const char*>& TakeOnNotes(WizardPage page) {
    static const std::vector<const char*> statutory{"Add up all the SSP payments in column 1f of the P11.",
                                                    "Add up all the SMP payments in column 1g of the P11.",
                                                    "Add up all the SPP payments in column 1h of the P11.",
                                                    "Add up all the SAP payments in column 1i of the P11."};
    static const std::vector<const char*> other{
        "Shown on payslips only.  Usually the taxable pay to date plus the employee pension contributions, "
        "less any pay in previous employment.",
        "Shown on payslips only.",
        "These only apply to a limited number of employees.  The figures are necessary if the end of year "
        "returns are to be correct.  Only the figures for this employment should be entered."};
    static const std::vector<const char*> none;
    return page == WizardPage::Totals3 ? statutory : page == WizardPage::Totals4 ? other : none;
}

} // namespace

// ---- Building the pages ----

namespace {

QLabel* Text(QVBoxLayout* body, const QString& text, QWidget* page) {
    auto* l = new QLabel(text, page);
    l->setWordWrap(true);
    body->addWidget(l);
    return l;
}

} // namespace

void CumulativeWizard::BuildNIC(Wizard_Cumulative_Page& p, const PageBoxes& filled) {
    const char* columns[] = {"Ni Letter", "Total 1a", "Total 1b", "Total 1c", "Total 1d", "Total 1e"};
    for (int c = 0; c < 6; ++c)
        p.grid_->addWidget(new QLabel(columns[c], &p), 0, c);
    auto* letters = new QRegularExpressionValidator(QRegularExpression(" *[ABCDEFGJLSXabcdefgjlsx]?"), &p);
    for (size_t k = 0; k < 3; ++k)
        for (size_t c = 0; c < 6; ++c) {
            auto* b = new EntryBox(&p);
            b->setObjectName(QString("box%1").arg(6 * k + c));
            const QString shown = T(filled.Boxes[6 * k + c]);
            if (c == 0) {
                b->setValidator(letters); // one letter, shown padded in front
                b->setFixedWidth(common::ui::TwipsToPixelsX(255 + 200, b));
                b->setText(common::ui::PadTextToWidth(shown, 255, b));
            } else {
                b->setFixedWidth(common::ui::TwipsToPixelsX(1100, b));
                if (!shown.isEmpty()) b->setText(common::ui::PadTextToBoxWidth(shown, 1100, b));
            }
            b->SetCancelButton(p.Cancel);
            b->installEventFilter(&p);
            p.grid_->addWidget(b, static_cast<int>(k) + 1, static_cast<int>(c));
            p.box.push_back(b);
        }
    auto* frame = new QGroupBox("Hint ", &p);
    auto* frameLayout = new QVBoxLayout(frame);
    p.Hint = new QLabel(frame);
    p.Hint->setObjectName("cumlabel");
    p.Hint->setWordWrap(true);
    p.Hint->setMinimumHeight(p.Hint->fontMetrics().lineSpacing() * 3);
    frameLayout->addWidget(p.Hint);
    p.body_->addWidget(frame);
}

Wizard_Cumulative_Page* CumulativeWizard::Build(WizardPage page, const QWidget* opener) {
    static const std::map<WizardPage, const char*> headings{
        {WizardPage::NewFirst, "Cumulative Figures"},
        {WizardPage::JoinerOptions, "Has the employee supplied a P45?"},
        {WizardPage::BeginningOfYear, "Cumulative Figures are complete"},
        {WizardPage::P45, "Details from the P45."},
        {WizardPage::P45Finish, "P45 Details are Complete"},
        {WizardPage::LateP45, "Emergency Tax Code"},
        {WizardPage::LateP45Finish, "The Tax Code is complete."},
        {WizardPage::P46, "Emergency Tax Code"},
        {WizardPage::P46Finish, "The Tax Code is complete."},
        {WizardPage::Totals1, "Cumulative figures for Pay, Tax, NIC etc."},
        {WizardPage::Totals2, "Cumulative figures for NIC."},
        {WizardPage::Totals3, "Cumulative Figures - Statutory Payments"},
        {WizardPage::Totals4, "Other Cumulative Figures"},
        {WizardPage::TotalsFinish, "Cumulative figures are complete"},
        {WizardPage::ChangeFirst, "Cumulative Figures"},
        {WizardPage::ChangePrevious, "Change Previous Employment Pay and Tax"},
        {WizardPage::Change1, "Change cumulative figures for Pay, Tax, NIC etc."},
        {WizardPage::Change2, "Cumulative figures for Pay and Tax"},
        {WizardPage::Change3, "Cumulative figures for NIC."},
        {WizardPage::Change4, "Cumulative Figures - Statutory Payments"},
        {WizardPage::Change5, "Other Cumulative Figures"},
        {WizardPage::ChangeFinish, "Changes to cumulative figures are complete."},
    };
    const char* heading = headings.at(page);
    const bool changePage = IsChangePage(page);
    auto* p = common::ui::NewScreen<Wizard_Cumulative_Page>(
        opener, *this, page, PageName(page), changePage ? ChangeCaption : NewCaption, heading);
    std::erase_if(pages_, [](const QPointer<Wizard_Cumulative_Page>& gone) { return !gone; });
    pages_.emplace_back(p);
    QVBoxLayout* body = p->body_;
    QGridLayout* grid = p->grid_;
    const QString emergency = T(store::Trim(link_.Session.Tax.EmergencyTaxCode));
    const PageBoxes filled = FillPage(run_, State, page);
    const auto shown = [&](size_t i) { return T(filled.Boxes[i]); };

    // An option clicked goes to the wizard's rules first, then does what the page shows of it.
    auto option = [&](const QString& caption, const QString& name, std::function<void()> clicked) {
        auto* o = new QRadioButton(caption, p);
        const int index = static_cast<int>(p->Options.size());
        o->setObjectName(QString("%1%2").arg(name).arg(index));
        p->Options.push_back(o);
        body->addWidget(o);
        connect(o, &QRadioButton::clicked, p, [this, page, index, clicked = std::move(clicked)] {
            ChooseOption(page, State, index, link_.Session.Tax.EmergencyTaxCode);
            if (clicked) clicked();
        });
        return o;
    };
    auto addBox = [&](const QString& label, EntryBox::Kind kind, const QString& shown,
                      const char* note = nullptr) {
        auto* b = new EntryBox(p, kind);
        b->setObjectName(QString("box%1").arg(p->box.size()));
        b->setFixedWidth(common::ui::TwipsToPixelsX(1300, b));
        b->SetCancelButton(p->Cancel);
        auto* l = new QLabel(label, p);
        l->setBuddy(b);
        l->setWordWrap(true);
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        if (note) {
            auto* n = new QLabel(note, p);
            n->setObjectName(QString("Note%1").arg(p->box.size()));
            n->setWordWrap(true);
            grid->addWidget(n, row, 2);
        }
        b->setText(shown);
        // Amounts stand right-aligned from the start, as leaving the box shows them.
        if (kind == EntryBox::Kind::Amount) b->Reformat();
        p->box.push_back(b);
        return b;
    };
    auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, p);
        l->setWordWrap(true);
        grid->addWidget(l, grid->rowCount(), 0, 1, 3);
        return l;
    };
    // The working code stands padded in front from the start, as leaving its box shows it.
    auto codeBox = [&] {
        EntryBox* b = addBox("&Tax Code", EntryBox::Kind::Text, QString());
        b->setText(common::ui::PadTextToWidth(shown(0), 900, b));
    };
    auto month1 = [&] {
        p->Month1Combo = new QComboBox(p);
        p->Month1Combo->setObjectName("Month1Combo");
        p->Month1Combo->addItems({"No", "Yes"});
        p->Month1Combo->setCurrentIndex(filled.Month1);
        auto* l = new QLabel("Month &1 tax code", p);
        l->setBuddy(p->Month1Combo);
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(p->Month1Combo, row, 1);
        // On the P45 page the pay and tax follow the list: a choice leaves the focus there.
        connect(p->Month1Combo, &QComboBox::activated, p, [this, p](int i) {
            ChooseMonth1(State, i);
            if (p->Page != WizardPage::P45) common::ui::MoveOnFromChoice(p->Month1Combo, p->NextBtn);
        });
        p->Month1Combo->installEventFilter(p);
    };

    switch (page) {
    case WizardPage::NewFirst:
        Text(
            body,
            "When a new employee is added to the payroll program you must decide on a tax code and enter any "
            "relevant previous pay and tax in this tax year.  This set of Wizard screens helps to take you "
            "through "
            "the various scenarios.",
            p);
        option("A &new employee to the practice.", "EmployeeOption", nullptr);
        option(
            "The &employee details are being transferred from a manual payroll or another computer payroll "
            "system.",
            "EmployeeOption", nullptr);
        Text(body,
             "In normal operation new employees will be added to the payroll when they join the staff.  They "
             "may or "
             "may not come with a P45 from a previous employment.",
             p);
        Text(
            body,
            "The second option should be used when the payroll is being initialised in the middle of a tax "
            "year.  "
            "The cumulative information will then come from an employee's P11 which was produced in a manual "
            "payroll system or another computer payroll system.",
            p);
        p->Options[static_cast<size_t>(filled.Option)]->setChecked(true);
        break;
    case WizardPage::JoinerOptions: {
        Text(body, "Select an option (more information is available in the HELP screen).", p);
        const char* captions[] = {
            "The &new employee has presented a P45.  The computer will request details of the P45.",
            "The &employee is joining the payroll at the beginning of the tax year.  There will be no "
            "cumulative "
            "data to be entered.",
            "The employee &will be able to supply a P45 but it will not be available in time for the first "
            "payrun.",
            "The new employee will be &unable to present a P45 and a P46 is being completed.  This includes "
            "employees where this will be their second job."};
        for (int i = 0; i < 4; ++i) {
            if (i == 0) Text(body, "Yes -", p);
            if (i == 1) Text(body, "No -", p);
            option(captions[i], "P45SelectionOption", nullptr);
        }
        p->Options[static_cast<size_t>(filled.Option)]->setChecked(true);
        break;
    }
    case WizardPage::BeginningOfYear:
        Text(
            body,
            "For an employee entered at the beginning of the tax year no figures for pay and tax to date are "
            "needed: the cumulative figures are built up by the monthly payroll calculations.",
            p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::LateP45:
        Text(body,
             "If the employee has indicated that he/she will be supplying a P45 from their previous "
             "employment but "
             "the P45 will not be available until after the first payrun calcualtion you should allocate an "
             "emergency month 1 tax code.  There will be to figures entered for previous employment pay and "
             "tax "
             "until the P45 is available.",
             p);
        Text(body,
             "When the P45 arrives, enter the correct tax code and the previous pay and tax through the "
             "Change "
             "Employee Details button.",
             p)
            ->setObjectName("NoteLabel");
        Text(body, "The emergency tax code at present is " + emergency + " Month1. ", p)
            ->setObjectName("EmergencytaxcodeLabel");
        codeBox();
        month1();
        break;
    case WizardPage::P46:
        Text(body, "The employee completes a P46 by ticking one of the boxes A, B or C.", p);
        for (int i = 0; i < 4; ++i)
            option(T(P46StatementCaption(i, B(emergency))), "P46SectionOption", [this, p] {
                p->box[0]->setText(common::ui::PadTextToWidth(T(State.WizardTaxCode), 900, p->box[0]));
                p->Month1Combo->setCurrentIndex(State.WizardMonth1);
                Focus(p->NextBtn);
            });
        Text(body, "Enter the selection that the employee made and the correct tax code will be set below:-",
             p)
            ->setObjectName("EmergencytaxcodeLabel");
        codeBox();
        month1();
        break;
    case WizardPage::LateP45Finish:
        Text(body,
             "You have completed the task of entering a tax code to allow you to calculate a payrun before "
             "the "
             "employee's P45 is available.",
             p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::P46Finish:
        Text(body,
             "You have completed the task of entering a tax code when the employee has submitted a P46.  "
             "This will "
             "allow you to process payroll calculations with reasonable tax deductions until the Revenue "
             "inform you "
             "of the correct tax code.",
             p);
        Text(body, "You can now transmit a P46 to the Revenue electronically.", p);
        Text(
            body,
            "Complete this employee's new file.  Then use the Print Output / Export Data button, select the "
            "P45/P46 screen and follow the instructions to transmit the P46.  This should generate a quicker "
            "response from the Revenue than sending the P46 in paper form.",
            p);
        break;
    case WizardPage::P45:
        Text(
            body,
            "The P45 supplies details of the tax code and the earnings and tax in any previous employment.  ",
            p);
        // Each group's caption stands in the grid directly over the boxes it names.
        caption("Tax Code (Item 6 of P45)\n(You may have already entered this in the employee main details "
                "screen)");
        codeBox();
        month1();
        caption("Previous Employment Pay and Tax (Found in item 7 of the P45)");
        addBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount, shown(1));
        addBox("Total TA&X to date in previous employment.\n(Found in item 7 of P45)", EntryBox::Kind::Amount,
               shown(2));
        break;
    case WizardPage::P45Finish:
        Text(body, "You have completed the task of entering details from the employee P45.", p);
        Text(body,
             "You may wish to enter the employee into the NHS Pension Scheme, or  note that student loans "
             "have to "
             "be deducted.",
             p);
        break;
    case WizardPage::Totals1:
        Text(body,
             "Because you are entering this employee from a manual payroll or another computer payroll you "
             "must "
             "enter details of the cumulative tax, NI,SSP and SMP figures.  These figures can be found on an "
             "employee P11.",
             p);
        Text(body,
             "You enter the tax month of the last entry in the employee P11.  This screen will then accept "
             "cumulative pay and tax figures.  The next screens will accept cumulative NIC, SSP and SMP "
             "figures.",
             p);
        addBox("Monthly Tax &Period of last entry on P11", EntryBox::Kind::Text, shown(0));
        p->box.back()->setText(common::ui::PadTextToWidth(p->box.back()->text(), 900, p->box.back()));
        addBox("Total p&ay to date (Col3 in last entry on P11)\nThis will be gross pay minus any employee "
               "pension "
               "contribution",
               EntryBox::Kind::Amount, shown(1));
        addBox("Total &tax due to date (Col 6 in last entry on P11)", EntryBox::Kind::Amount, shown(2));
        // The note belongs to the two previous-employment boxes: it stands in the grid directly over them.
        caption("Entries in these boxes only if the employee joined this year and presented a P45.  The Pay "
                "and Tax in previous employment will be found on the P45.")
            ->setObjectName("PreviousEmploymentNote");
        addBox("Pa&y in Previous Employment ", EntryBox::Kind::Amount, shown(3));
        addBox("Ta&x in Previous Employment ", EntryBox::Kind::Amount, shown(4));
        break;
    case WizardPage::Totals2:
        Text(
            body,
            "You must enter the CUMULATIVE figures for NIC up until the last month on the P11.  This "
            "requires you "
            "to add the figures in each column of the P11 (columns 1a to 1g).  The totals are entered in the "
            "corresponding boxes below.  There are three lines of boxes to allow for the employee who has "
            "changes "
            "of NI letter during the year.  Most employees will only need one line.",
            p);
        BuildNIC(*p, filled);
        break;
    case WizardPage::Change3:
        Text(body, "This screen shows the totals of NIC in the chosen month.", p);
        Text(body,
             "There are three lines of boxes to allow for the employee who has changes of NI letter in the "
             "year.  "
             "Most employees will only need one line.",
             p);
        BuildNIC(*p, filled);
        break;
    case WizardPage::Totals3:
    case WizardPage::Totals4:
    case WizardPage::Change4:
    case WizardPage::Change5: {
        const char* intro =
            page == WizardPage::Totals3
                ? "This screen accepts the totals of any SSP, SMP, SPP or SAP to date.  These figures "
                  "are obtained from the employee P11.  If they are not available it will not affect "
                  "the calculation of future payslips but the information on these payments will not "
                  "be accurate in the end-of-year returns - the returns will then only show the SSP, "
                  "SMP, SPP and SAP from the point of computerisation."
            : page == WizardPage::Totals4
                ? "These cumulative figures may not be available for, or may not apply to this "
                  "employee.  Note the comments beside each field and the HELP screen."
            : page == WizardPage::Change4
                ? "This screen shows the totals of SSP,SMP,SPP and SAP in the chosen month."
                : "This screen shows several cumulative totals which the payroll program stores for "
                  "the chosen month.";
        Text(body, intro, p);
        const std::vector<const char*>& notes = TakeOnNotes(page);
        const std::vector<const char*>& labels = FieldLabelsOf(page);
        for (size_t i = 0; i < labels.size(); ++i)
            addBox(labels[i], EntryBox::Kind::Amount, shown(i), i < notes.size() ? notes[i] : nullptr);
        if (page == WizardPage::Change5) {
            // One note for the gross pay, one for the pension, one for the two student loan figures.
            Text(body,
                 "This figure only appears on the payslip - it is not used in payroll calculations.  It will "
                 "include any NHS employee pension contributions. ",
                 p);
            Text(body, "This is the pension figure for this employment only.", p);
            Text(body,
                 "These two fields only apply to a limited number of employees.  Only the figures for this "
                 "employment are shown.",
                 p);
        }
        break;
    }
    case WizardPage::TotalsFinish:
        Text(body, "You have completed the task of entering cumulative figures for this employee.", p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::ChangeFirst: {
        Text(body, "Select an option if you wish to change previously entered values:-", p);
        Text(body,
             "This is necessary when an employee presents a late P45 or the Revenue instructs you to include "
             "new "
             "values for previous employment pay and tax.",
             p);
        Text(body,
             "You should only change the cumulative figures in exceptional circumstances and you must "
             "understand the "
             "effect any changes will have on subsequent months.",
             p);
        auto* w1 = Text(body, "Changing these figures is not recommended.", p);
        w1->setObjectName("WarningLabel1");
        auto* w2 = Text(body, "See the HELP screen for details", p);
        w2->setObjectName("WarningLabel2");
        p->Labels = {w1, w2};
        auto warn = [p](bool red) {
            for (QLabel* l : p->Labels)
                l->setStyleSheet(red ? "color: red" : "color: black");
        };
        option("&Change the values of pay and tax in a previous employment.", "CumOption",
               [warn] { warn(false); });
        option("&View/change the cumulative figures for tax, NIC, SSP,SMP in any month.", "CumOption",
               [warn] { warn(true); });
        Text(body, "or", p);
        Text(body, "Opt to re-enter the Wizard to collect cumulative figures for a NEW employee:-  (P45)", p);
        option("&Re-enter the wizard to collect cumulative figures for a NEW employee.", "CumOption",
               [warn] { warn(false); });
        p->Options[static_cast<size_t>(filled.Option)]->setChecked(true);
        warn(filled.Option == 1);
        break;
    }
    case WizardPage::ChangePrevious:
        Text(body,
             "This screen can be used to add or change details of pay and tax in a previous employment.  The "
             "employee may present a late P45 or the Revenue may instruct you to include figures of previous "
             "employment pay and tax.",
             p);
        Text(body,
             "Any pay and tax in previous employment is shown below.  Change to the new values and click on "
             "Finish.",
             p);
        addBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount, shown(0));
        addBox("Total &TAX to date in previous employment.", EntryBox::Kind::Amount, shown(1));
        break;
    case WizardPage::Change1:
        Text(body,
             "Changes should only be made with an understanding of their effect on later months and on the "
             "end-of-year returns.",
             p);
        addBox("&Enter the number of the tax period that you wish to examine.  Then click on the 'Next' "
               "button to "
               "step through the tax, NIC and other screens.",
               EntryBox::Kind::Text, shown(0))
            ->setObjectName("box");
        break;
    case WizardPage::Change2: {
        Text(body, "This screen shows the total pay to date and total tax to date for the chosen month.", p);
        Text(body,
             "These figures are the figures which appear in columns 3 and 6 of the P11.  Both figures "
             "include any "
             "pay and tax from previous employments. ",
             p);
        Text(body,
             "Note that the pay to date is the pay to date for tax purposes - for employees in the NHS "
             "pension "
             "scheme this will be the gross pay to date minus the employee pension contributions to date. ",
             p);
        addBox("Total &pay to date ", EntryBox::Kind::Amount, shown(0));
        addBox("Total &tax due to date ", EntryBox::Kind::Amount, shown(1));
        const double previous[] = {run_.PayAndTax.PreviousPay, run_.PayAndTax.PreviousTax};
        const char* labels[] = {"Pay in Previous Employment ", "Tax in Previous Employment "};
        const int firstPrevious = grid->rowCount();
        for (int i = 0; i < 2; ++i) {
            auto* b = new QLineEdit(p);
            b->setObjectName(QString("Previousbox%1").arg(i));
            b->setFixedWidth(common::ui::TwipsToPixelsX(1300, b));
            b->setText(common::ui::PadTextToBoxWidth(T(AmountText(previous[i])), 1300, b));
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
            SetBoxInUse(b, false, link_, false);
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(labels[i], p), row, 0);
            grid->addWidget(b, row, 1);
        }
        // The note explains the two read-only boxes, so it stands beside them.
        auto* note = new QLabel("These figures are shown for information only.  If they are to be changed "
                                "return to the first screen of this Wizard and choose the other option.",
                                p);
        note->setObjectName("PreviousNote");
        note->setWordWrap(true);
        // The grid does not grow two rows for a wrapped label spanning them: ask for its whole height.
        note->setMinimumWidth(common::ui::TwipsToPixelsX(3000, note));
        note->setMinimumHeight(note->heightForWidth(note->minimumWidth()));
        grid->addWidget(note, firstPrevious, 2, 2, 1);
        break;
    }
    case WizardPage::ChangeFinish:
        Text(body,
             "You have completed the task of viewing or changing the employee cumulative figures for the "
             "chosen "
             "month.",
             p);
        Text(body,
             "If you have changed cumulative figures in a month prior to the last payrun you will now have "
             "to rerun "
             "payroll calculations for this employee from the month of the changes up to and including the "
             "last "
             "payrun month.  This must be done to carry the changes to cumulative totals through intervening "
             "months "
             "to the current month.  Only in this way will the changes to the cumulative figures be brought "
             "through "
             "to the end-of-year returns.",
             p);
        break;
    }

    // Boxes: Enter and the arrows run through them to the page's Next (or Finish); leaving checks them.
    if (page != WizardPage::Totals2 && page != WizardPage::Change3) {
        QWidget* last = page == WizardPage::ChangePrevious ? static_cast<QWidget*>(p->Finish) : p->NextBtn;
        for (size_t i = 0; i < p->box.size(); ++i) {
            p->box[i]->SetNext(i + 1 < p->box.size() ? static_cast<QWidget*>(p->box[i + 1]) : last);
            if (i > 0) p->box[i]->SetPrevious(p->box[i - 1]);
        }
    }
    for (size_t i = 0; i < p->box.size(); ++i)
        common::ui::SetLeaveCheck(p->box[i],
                                  [this, p, i](QWidget* towards) { return BoxLeft(*p, i, towards); });
    if (p->Month1Combo)
        p->AfterMonth1 = page == WizardPage::P45 ? static_cast<QWidget*>(p->box[1]) : p->NextBtn;

    connect(p->Back, &QPushButton::clicked, p, [this] { BackPressed(); });
    connect(p->NextBtn, &QPushButton::clicked, p, [this] { NextPressed(); });
    connect(p->Finish, &QPushButton::clicked, p, [this] { FinishPressed(); });
    connect(p->Cancel, &QPushButton::clicked, p, [this] { CancelPressed(); });
    std::function<void()> help;
    if (link_.OpenHelp) help = [open = link_.OpenHelp, p] { open(p->objectName(), p); };
    p->Help->setEnabled(static_cast<bool>(help));
    if (help) connect(p->Help, &QPushButton::clicked, p, help);
    auto* keys = common::ui::ScreenKeys::Attach(p, nullptr, p->Cancel, help);
    // A page of options is its choice of way: Enter on one takes it and goes on as Next.
    if (!p->Options.empty()) {
        keys->SetDefault(p->NextBtn);
        keys->SetOptionsTakeEnter(true);
    }
    common::ui::ResetEntryOverwriteFlags();
    return p;
}

} // namespace employees::ui
