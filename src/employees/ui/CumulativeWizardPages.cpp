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

// The order here fixes the box order on Totals3 and Change4: FigureBoxes pairs label i with figure
// i of the filled page. The ampersand gives the first box its Alt+T, which works because AddBox
// makes the box its label's buddy.
const std::vector<const char*>& StatutoryLabels() {
    static const std::vector<const char*> l{"&Total SSP to date", "Total S&MP to date", "Total S&PP to date",
                                            "Total S&AP to date"};
    return l;
}
// The two lists name the same three figures in the same order and differ in where the second
// shortcut falls: Alt+T on the take-on page, Alt+P on the change page. Keep the order alike in
// both, since the position picks the figure.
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

// The size of the returned list decides how many boxes FigureBoxes makes: four for Totals3 and
// Change4, three for Totals4 and Change5. A page without figure boxes also falls into the default
// and gets the three take-on labels, not an empty list, so ask only for the pages that FigureBoxes
// builds. The lists are static, so the reference stays valid.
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

// Build picks between the two captions with IsChangePage, so a page's title follows from its
// WizardPage value alone.
const char* const NewCaption = "New Employee Wizard";
const char* const ChangeCaption = "Wizard to change cumulative figures";
// Shared by BeginningOfYear, LateP45Finish and TotalsFinish. P45Finish spells out its own wording,
// so a change here does not reach that page.
const char* const PensionNote =
    "You may wish to enter the employee into the NHS Pension Scheme, or note that student loans have to be "
    "deducted.";

// The take-on pages' notes beside their boxes: where each figure is found and what it is used for.
const std::vector<const char*>& TakeOnNotes(WizardPage page) {
    // Each note stands beside the box with the same index in FieldLabelsOf, so the two lists must
    // be kept in step.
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
    // A page that is not a take-on totals page gets this empty list; FigureBoxes tests the index
    // against its size and then adds no note.
    static const std::vector<const char*> none;
    return page == WizardPage::Totals3 ? statutory : page == WizardPage::Totals4 ? other : none;
}

} // namespace

// ---- Building the pages ----

namespace {

// Adds a wrapped paragraph at the end of the page's column. The page owns the label; it is
// returned so that a caller can give it an object name or keep it for recolouring, as ChangeFirst
// does.
QLabel* Text(QVBoxLayout* body, const QString& text, QWidget* page) {
    auto* l = new QLabel(text, page);
    l->setWordWrap(true);
    body->addWidget(l);
    return l;
}

} // namespace

// Lays out three lines of six boxes for Totals2 and Change3 alike. A box's number is 6 * line +
// column, and that one number is its place in filled.Boxes, in its object name and in p.box: the
// third box of the second line is 6 * 1 + 2 = 8. The filled page must therefore hold at least 18
// texts, and the page's grid, column and Cancel button must already exist.
void CumulativeWizard::BuildNIC(Wizard_Cumulative_Page& p, const PageBoxes& filled) {
    const char* columns[] = {"Ni Letter", "Total 1a", "Total 1b", "Total 1c", "Total 1d", "Total 1e"};
    // The headings take grid row 0, which is why the boxes below go to row k + 1.
    for (int c = 0; c < 6; ++c)
        p.grid_->addWidget(new QLabel(columns[c], &p), 0, c);
    // Spaces are let through in front because the box itself pads its letter; after them at most
    // one of the listed letters may follow, in either case. So "  A", "a" and an empty box pass,
    // while "AB" or "A " do not. One validator, owned by the page, serves the three letter boxes.
    auto* letters = new QRegularExpressionValidator(QRegularExpression(" *[ABCDEFGJLSXabcdefgjlsx]?"), &p);
    for (size_t k = 0; k < 3; ++k)
        for (size_t c = 0; c < 6; ++c) {
            auto* b = new EntryBox(&p);
            b->setObjectName(QString("box%1").arg(6 * k + c));
            // The texts come from the filled page by box number, line by line, so the order in
            // which the page was filled must match this loop.
            const QString shown = T(filled.Boxes[6 * k + c]);
            if (c == 0) {
                b->setValidator(letters); // one letter, shown padded in front
                // The box is made 200 twips wider than the 255 to which its text is padded below.
                b->setFixedWidth(common::ui::TwipsToPixelsX(255 + 200, b));
                b->setText(common::ui::PadTextToWidth(shown, 255, b));
            } else {
                b->setFixedWidth(common::ui::TwipsToPixelsX(1100, b));
                // An empty figure is left out of the padding, so its box starts with no text at
                // all.
                if (!shown.isEmpty()) b->setText(common::ui::PadTextToBoxWidth(shown, 1100, b));
            }
            b->SetCancelButton(p.Cancel);
            // The page's eventFilter sees the events of these boxes before they do. JoinBoxes
            // gives the NIC boxes no next or previous box, unlike those of the other pages.
            b->installEventFilter(&p);
            p.grid_->addWidget(b, static_cast<int>(k) + 1, static_cast<int>(c));
            p.box.push_back(b);
        }
    auto* frame = new QGroupBox("Hint ", &p);
    auto* frameLayout = new QVBoxLayout(frame);
    // The label starts empty; the page keeps the pointer so that its text can be set later.
    p.Hint = new QLabel(frame);
    p.Hint->setObjectName("cumlabel");
    p.Hint->setWordWrap(true);
    // Room for three lines is kept from the start, so a hint of up to three lines can come and go
    // without the page changing its height.
    p.Hint->setMinimumHeight(p.Hint->fontMetrics().lineSpacing() * 3);
    frameLayout->addWidget(p.Hint);
    p.body_->addWidget(frame);
}

namespace {

const char* PageHeading(WizardPage page) {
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
    // at() throws std::out_of_range for a page that has no entry, and Build asks for the heading
    // before the page exists. A new WizardPage value therefore needs its heading here as well as
    // its case in Contents.
    return headings.at(page);
}

} // namespace

// Builds one page's contents: its texts, options, boxes and lists, one function a page, then joins the
// boxes and buttons alike on every page. What it connects acts on the wizard and the page, never on the
// maker, which is gone once the page is built.
class CumulativeWizard::PageMaker {
  public:
    // FillPage runs once here, before any box is made, and the page's boxes, option and Month 1
    // list are set from that one result. The emergency code is trimmed and turned into screen text
    // for use within sentences.
    PageMaker(CumulativeWizard& wizard, Wizard_Cumulative_Page& page)
        : wizard_(wizard), p_(&page), page_(page.Page), body_(page.body_), grid_(page.grid_),
          emergency_(T(store::Trim(wizard.link_.Session.Tax.EmergencyTaxCode))),
          filled_(FillPage(wizard.run_, wizard.State, page.Page)) {}

    void Contents();
    void JoinBoxes();
    void JoinButtons();

  private:
    // The page's pieces.
    QLabel* Text(const QString& text) { return employees::ui::Text(body_, text, p_); }
    // Text i belongs to box i on the pages that AddBox fills, so the boxes must be added in the
    // order in which FillPage numbers them. The index is not checked.
    QString Shown(size_t i) const { return T(filled_.Boxes[i]); }
    // The option's index is its place among the page's options in order of creation, and that
    // index is what ChooseOption receives. Reordering the calls changes what a click means. An
    // empty function is allowed when the page itself has nothing to alter.
    QRadioButton* Option(const QString& caption, const QString& name, std::function<void()> clicked);
    EntryBox* AddBox(const QString& label, EntryBox::Kind kind, const QString& shown,
                     const char* note = nullptr);
    QLabel* GroupCaption(const QString& text);
    // Has to be the first box added on its page: it shows text 0, the P46 options write to box[0],
    // and on the P45 page the Month 1 list goes on to box[1].
    void CodeBox();
    void Month1();
    // Call it after the page's options have been made, since the filled option is used as an index
    // into them. setChecked does not send clicked, so opening a page does not run ChooseOption
    // again.
    void ChosenOption() { p_->Options[static_cast<size_t>(filled_.Option)]->setChecked(true); }

    // The pages.
    void NewFirst();
    void JoinerOptions();
    void BeginningOfYear();
    void LateP45();
    void P46();
    void LateP45Finish();
    void P46Finish();
    void P45();
    void P45Finish();
    void Totals1();
    void Totals2();
    void Change3();
    void FigureBoxes();
    void TotalsFinish();
    void ChangeFirst();
    void ChangePrevious();
    void Change1();
    void Change2();
    void ChangeFinish();

    // The connected functions capture this as a reference to the wizard itself, not to this
    // member, so they keep working after the maker has gone.
    CumulativeWizard& wizard_;
    // Held as a pointer so that the connected functions can take a copy of it.
    Wizard_Cumulative_Page* p_;
    WizardPage page_;
    QVBoxLayout* body_;
    QGridLayout* grid_;
    QString emergency_;
    // What FillPage gave for this page: box texts, chosen option and Month 1 setting. It is not
    // refreshed, so it is out of date as soon as the user types; later reading goes through the
    // page's widgets.
    PageBoxes filled_;
};

// Makes the page with its name, caption and heading, notes it in pages_, then has a short-lived
// PageMaker fill it and connect it. The page is returned without being shown here.
Wizard_Cumulative_Page* CumulativeWizard::Build(WizardPage page, const QWidget* opener) {
    auto* p = common::ui::NewScreen<Wizard_Cumulative_Page>(opener, *this, page, PageName(page),
                                                            IsChangePage(page) ? ChangeCaption : NewCaption,
                                                            PageHeading(page));
    // A QPointer turns null when its page is destroyed. Clearing those entries at each build keeps
    // the list from growing as the user steps back and forth.
    std::erase_if(pages_, [](const QPointer<Wizard_Cumulative_Page>& gone) { return !gone; });
    pages_.emplace_back(p);
    PageMaker maker(*this, *p);
    // The contents must come first: JoinBoxes runs over the boxes and the Month 1 list, and
    // JoinButtons looks at whether the page has options.
    maker.Contents();
    maker.JoinBoxes();
    maker.JoinButtons();
    common::ui::ResetEntryOverwriteFlags();
    return p;
}

// Sends each page to the function that builds it. There is no default case, so a compiler that
// checks enumerations can point out a page that was forgotten; at run time such a page would get
// its frame and buttons but no contents.
void CumulativeWizard::PageMaker::Contents() {
    switch (page_) {
    case WizardPage::NewFirst:
        return NewFirst();
    case WizardPage::JoinerOptions:
        return JoinerOptions();
    case WizardPage::BeginningOfYear:
        return BeginningOfYear();
    case WizardPage::LateP45:
        return LateP45();
    case WizardPage::P46:
        return P46();
    case WizardPage::LateP45Finish:
        return LateP45Finish();
    case WizardPage::P46Finish:
        return P46Finish();
    case WizardPage::P45:
        return P45();
    case WizardPage::P45Finish:
        return P45Finish();
    case WizardPage::Totals1:
        return Totals1();
    case WizardPage::Totals2:
        return Totals2();
    case WizardPage::Change3:
        return Change3();
    // These four pages differ only in texts, labels and notes, which FigureBoxes picks by the page
    // value.
    case WizardPage::Totals3:
    case WizardPage::Totals4:
    case WizardPage::Change4:
    case WizardPage::Change5:
        return FigureBoxes();
    case WizardPage::TotalsFinish:
        return TotalsFinish();
    case WizardPage::ChangeFirst:
        return ChangeFirst();
    case WizardPage::ChangePrevious:
        return ChangePrevious();
    case WizardPage::Change1:
        return Change1();
    case WizardPage::Change2:
        return Change2();
    case WizardPage::ChangeFinish:
        return ChangeFinish();
    }
}

// ---- The pieces ----

// An option clicked goes to the wizard's rules first, then does what the page shows of it.
QRadioButton* CumulativeWizard::PageMaker::Option(const QString& caption, const QString& name,
                                                  std::function<void()> clicked) {
    auto* o = new QRadioButton(caption, p_);
    // Taken before the button is appended, so the first option is 0. The number also ends the
    // object name: the third option of JoinerOptions becomes P45SelectionOption2.
    const int index = static_cast<int>(p_->Options.size());
    o->setObjectName(QString("%1%2").arg(name).arg(index));
    p_->Options.push_back(o);
    body_->addWidget(o);
    // The page is the connection's context, so the connection ends with the page. Page and index
    // are copied into the function, since the maker's members no longer exist when the user
    // clicks.
    connect(o, &QRadioButton::clicked, p_,
            [&wizard = wizard_, page = page_, index, clicked = std::move(clicked)] {
                // The state has to be changed before the page's own function runs: the one on the
                // P46 page reads the tax code and Month 1 setting from the state. The emergency
                // code is read from the session at the click, not from the maker's trimmed copy.
                ChooseOption(page, wizard.State, index, wizard.link_.Session.Tax.EmergencyTaxCode);
                // A page with nothing to alter passes nullptr, which makes an empty std::function;
                // calling that would throw.
                if (clicked) clicked();
            });
    return o;
}

// Adds one grid row: label, box and, if given, a note beside it. The box's number is the count of
// boxes before it, and the object names of box and note both use it, so they must be set before
// the box is appended.
EntryBox* CumulativeWizard::PageMaker::AddBox(const QString& label, EntryBox::Kind kind, const QString& shown,
                                              const char* note) {
    auto* b = new EntryBox(p_, kind);
    b->setObjectName(QString("box%1").arg(p_->box.size()));
    b->setFixedWidth(common::ui::TwipsToPixelsX(1300, b));
    b->SetCancelButton(p_->Cancel);
    auto* l = new QLabel(label, p_);
    // Makes the ampersand letter in the label move the focus to this box.
    l->setBuddy(b);
    l->setWordWrap(true);
    // The row is read once and kept: adding the label makes the grid one row longer, so asking
    // again for the box would put it a line lower.
    const int row = grid_->rowCount();
    grid_->addWidget(l, row, 0);
    grid_->addWidget(b, row, 1);
    if (note) {
        auto* n = new QLabel(note, p_);
        n->setObjectName(QString("Note%1").arg(p_->box.size()));
        n->setWordWrap(true);
        grid_->addWidget(n, row, 2);
    }
    b->setText(shown);
    // Amounts stand right-aligned from the start, as leaving the box shows them.
    if (kind == EntryBox::Kind::Amount) b->Reformat();
    p_->box.push_back(b);
    return b;
}

// Spans the three columns that AddBox uses for label, box and note. It takes the next free row, so
// it must be called just before the boxes it heads.
QLabel* CumulativeWizard::PageMaker::GroupCaption(const QString& text) {
    auto* l = new QLabel(text, p_);
    l->setWordWrap(true);
    grid_->addWidget(l, grid_->rowCount(), 0, 1, 3);
    return l;
}

// The working code stands padded in front from the start, as leaving its box shows it.
void CumulativeWizard::PageMaker::CodeBox() {
    // The box is made empty and filled afterwards because the padding is measured with the box
    // itself, which must exist first. AddBox reformats amounts only, so a text box has to be
    // padded by its caller.
    EntryBox* b = AddBox("&Tax Code", EntryBox::Kind::Text, QString());
    b->setText(common::ui::PadTextToWidth(Shown(0), 900, b));
}

// The list's order gives its meaning: 0 is No and 1 is Yes, and both the filled page and
// ChooseMonth1 use that index directly. The list is not part of the page's boxes and so does not
// shift their numbers.
void CumulativeWizard::PageMaker::Month1() {
    p_->Month1Combo = new QComboBox(p_);
    p_->Month1Combo->setObjectName("Month1Combo");
    p_->Month1Combo->addItems({"No", "Yes"});
    // Setting the index in code does not send activated, which comes only from a choice by the
    // user, so showing the stored setting does not run ChooseMonth1.
    p_->Month1Combo->setCurrentIndex(filled_.Month1);
    auto* l = new QLabel("Month &1 tax code", p_);
    l->setBuddy(p_->Month1Combo);
    const int row = grid_->rowCount();
    grid_->addWidget(l, row, 0);
    grid_->addWidget(p_->Month1Combo, row, 1);
    // On the P45 page the pay and tax follow the list: a choice leaves the focus there.
    connect(p_->Month1Combo, &QComboBox::activated, p_, [&wizard = wizard_, p = p_](int i) {
        ChooseMonth1(wizard.State, i);
        if (p->Page != WizardPage::P45) common::ui::MoveOnFromChoice(p->Month1Combo, p->NextBtn);
    });
    // Lets the page see the list's key presses first. Where Enter leads is not known yet:
    // JoinBoxes sets AfterMonth1 once the boxes exist.
    p_->Month1Combo->installEventFilter(p_);
}

// ---- The pages ----

void CumulativeWizard::PageMaker::NewFirst() {
    Text("When a new employee is added to the payroll program you must decide on a tax code and enter any "
         "relevant previous pay and tax in this tax year.  This set of Wizard screens helps to take you "
         "through "
         "the various scenarios.");
    // The two options become EmployeeOption0 and EmployeeOption1. They share the page as parent,
    // so Qt lets only one be ticked at a time, whatever labels stand between them.
    Option("A &new employee to the practice.", "EmployeeOption", nullptr);
    Option("The &employee details are being transferred from a manual payroll or another computer payroll "
           "system.",
           "EmployeeOption", nullptr);
    Text("In normal operation new employees will be added to the payroll when they join the staff.  They "
         "may or "
         "may not come with a P45 from a previous employment.");
    Text("The second option should be used when the payroll is being initialised in the middle of a tax "
         "year.  "
         "The cumulative information will then come from an employee's P11 which was produced in a manual "
         "payroll system or another computer payroll system.");
    ChosenOption();
}

void CumulativeWizard::PageMaker::JoinerOptions() {
    Text("Select an option (more information is available in the HELP screen).");
    const char* captions[] = {
        "The &new employee has presented a P45.  The computer will request details of the P45.",
        "The &employee is joining the payroll at the beginning of the tax year.  There will be no "
        "cumulative "
        "data to be entered.",
        "The employee &will be able to supply a P45 but it will not be available in time for the first "
        "payrun.",
        "The new employee will be &unable to present a P45 and a P46 is being completed.  This includes "
        "employees where this will be their second job."};
    // The heading "Yes -" stands over option 0 alone, and "No -" over options 1 to 3. The loop
    // index equals the index that ChooseOption gets.
    for (int i = 0; i < 4; ++i) {
        if (i == 0) Text("Yes -");
        if (i == 1) Text("No -");
        Option(captions[i], "P45SelectionOption", nullptr);
    }
    ChosenOption();
}

// A page of text alone: with no boxes, list or options, JoinBoxes finds nothing to join and the
// page takes nothing from the filled texts.
void CumulativeWizard::PageMaker::BeginningOfYear() {
    Text("For an employee entered at the beginning of the tax year no figures for pay and tax to date are "
         "needed: the cumulative figures are built up by the monthly payroll calculations.");
    Text(PensionNote);
}

void CumulativeWizard::PageMaker::LateP45() {
    Text("If the employee has indicated that he/she will be supplying a P45 from their previous "
         "employment but "
         "the P45 will not be available until after the first payrun calcualtion you should allocate an "
         "emergency month 1 tax code.  There will be to figures entered for previous employment pay and "
         "tax "
         "until the P45 is available.");
    Text("When the P45 arrives, enter the correct tax code and the previous pay and tax through the "
         "Change "
         "Employee Details button.")
        ->setObjectName("NoteLabel");
    // The sentence quotes the session's emergency code, while the box below shows the working code
    // from the filled page; the two need not agree.
    Text("The emergency tax code at present is " + emergency_ + " Month1. ")
        ->setObjectName("EmergencytaxcodeLabel");
    CodeBox();
    Month1();
}

void CumulativeWizard::PageMaker::P46() {
    Text("The employee completes a P46 by ticking one of the boxes A, B or C.");
    // These functions are connected before the code box and the list exist. That works because
    // they look up box[0] and Month1Combo at the click, when the page is complete. ChosenOption is
    // not called here, so the page opens with none of the statements ticked.
    for (int i = 0; i < 4; ++i)
        Option(T(P46StatementCaption(i, B(emergency_))), "P46SectionOption", [&wizard = wizard_, p = p_] {
            p->box[0]->setText(common::ui::PadTextToWidth(T(wizard.State.WizardTaxCode), 900, p->box[0]));
            // Changing the index in code does not send activated, so ChooseMonth1 is not run a
            // second time for a setting that ChooseOption has just stored.
            p->Month1Combo->setCurrentIndex(wizard.State.WizardMonth1);
            wizard.Focus(p->NextBtn);
        });
    Text("Enter the selection that the employee made and the correct tax code will be set below:-")
        ->setObjectName("EmergencytaxcodeLabel");
    CodeBox();
    Month1();
}

void CumulativeWizard::PageMaker::LateP45Finish() {
    Text("You have completed the task of entering a tax code to allow you to calculate a payrun before "
         "the "
         "employee's P45 is available.");
    Text(PensionNote);
}

void CumulativeWizard::PageMaker::P46Finish() {
    Text("You have completed the task of entering a tax code when the employee has submitted a P46.  "
         "This will "
         "allow you to process payroll calculations with reasonable tax deductions until the Revenue "
         "inform you "
         "of the correct tax code.");
    Text("You can now transmit a P46 to the Revenue electronically.");
    Text("Complete this employee's new file.  Then use the Print Output / Export Data button, select the "
         "P45/P46 screen and follow the instructions to transmit the P46.  This should generate a quicker "
         "response from the Revenue than sending the P46 in paper form.");
}

void CumulativeWizard::PageMaker::P45() {
    Text("The P45 supplies details of the tax code and the earnings and tax in any previous employment.  ");
    // Each group's caption stands in the grid directly over the boxes it names.
    GroupCaption("Tax Code (Item 6 of P45)\n(You may have already entered this in the employee main details "
                 "screen)");
    // The code becomes box 0, and the pay and tax below become boxes 1 and 2. The list between
    // them has no number, so Shown(1) is still the pay.
    CodeBox();
    Month1();
    GroupCaption("Previous Employment Pay and Tax (Found in item 7 of the P45)");
    AddBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount, Shown(1));
    AddBox("Total TA&X to date in previous employment.\n(Found in item 7 of P45)", EntryBox::Kind::Amount,
           Shown(2));
}

void CumulativeWizard::PageMaker::P45Finish() {
    Text("You have completed the task of entering details from the employee P45.");
    Text("You may wish to enter the employee into the NHS Pension Scheme, or  note that student loans "
         "have to "
         "be deducted.");
}

void CumulativeWizard::PageMaker::Totals1() {
    Text("Because you are entering this employee from a manual payroll or another computer payroll you "
         "must "
         "enter details of the cumulative tax, NI,SSP and SMP figures.  These figures can be found on an "
         "employee P11.");
    Text("You enter the tax month of the last entry in the employee P11.  This screen will then accept "
         "cumulative pay and tax figures.  The next screens will accept cumulative NIC, SSP and SMP "
         "figures.");
    // The five boxes take numbers 0 to 4 in this order: period, pay, tax, previous pay, previous
    // tax. The caption added between them does not count.
    EntryBox* period = AddBox("Monthly Tax &Period of last entry on P11", EntryBox::Kind::Text, Shown(0));
    // AddBox leaves a text box as given, so the period is padded here, measured with the finished
    // box.
    period->setText(common::ui::PadTextToWidth(period->text(), 900, period));
    AddBox("Total p&ay to date (Col3 in last entry on P11)\nThis will be gross pay minus any employee "
           "pension "
           "contribution",
           EntryBox::Kind::Amount, Shown(1));
    AddBox("Total &tax due to date (Col 6 in last entry on P11)", EntryBox::Kind::Amount, Shown(2));
    // The note belongs to the two previous-employment boxes: it stands in the grid directly over them.
    GroupCaption("Entries in these boxes only if the employee joined this year and presented a P45.  The Pay "
                 "and Tax in previous employment will be found on the P45.")
        ->setObjectName("PreviousEmploymentNote");
    AddBox("Pa&y in Previous Employment ", EntryBox::Kind::Amount, Shown(3));
    AddBox("Ta&x in Previous Employment ", EntryBox::Kind::Amount, Shown(4));
}

void CumulativeWizard::PageMaker::Totals2() {
    Text("You must enter the CUMULATIVE figures for NIC up until the last month on the P11.  This "
         "requires you "
         "to add the figures in each column of the P11 (columns 1a to 1g).  The totals are entered in the "
         "corresponding boxes below.  There are three lines of boxes to allow for the employee who has "
         "changes "
         "of NI letter during the year.  Most employees will only need one line.");
    // The same eighteen boxes serve Change3; the two pages differ in their texts and in what
    // FillPage put into the boxes.
    wizard_.BuildNIC(*p_, filled_);
}

void CumulativeWizard::PageMaker::Change3() {
    Text("This screen shows the totals of NIC in the chosen month.");
    Text("There are three lines of boxes to allow for the employee who has changes of NI letter in the "
         "year.  "
         "Most employees will only need one line.");
    wizard_.BuildNIC(*p_, filled_);
}

// The statutory payments' and the other figures' pages, of the take-on and of the change alike.
void CumulativeWizard::PageMaker::FigureBoxes() {
    // The last choice has no test of its own and is meant for Change5; another page sent here
    // would show that text too.
    const char* intro =
        page_ == WizardPage::Totals3
            ? "This screen accepts the totals of any SSP, SMP, SPP or SAP to date.  These figures "
              "are obtained from the employee P11.  If they are not available it will not affect "
              "the calculation of future payslips but the information on these payments will not "
              "be accurate in the end-of-year returns - the returns will then only show the SSP, "
              "SMP, SPP and SAP from the point of computerisation."
        : page_ == WizardPage::Totals4
            ? "These cumulative figures may not be available for, or may not apply to this "
              "employee.  Note the comments beside each field and the HELP screen."
        : page_ == WizardPage::Change4
            ? "This screen shows the totals of SSP,SMP,SPP and SAP in the chosen month."
            : "This screen shows several cumulative totals which the payroll program stores for "
              "the chosen month.";
    Text(intro);
    const std::vector<const char*>& notes = TakeOnNotes(page_);
    const std::vector<const char*>& labels = FieldLabelsOf(page_);
    // The labels set the number of boxes. Totals4 gives three boxes, each with a note; Change4
    // gives four without notes, because its list of notes is empty and i < 0 never holds.
    for (size_t i = 0; i < labels.size(); ++i)
        AddBox(labels[i], EntryBox::Kind::Amount, Shown(i), i < notes.size() ? notes[i] : nullptr);
    // On this page the notes are paragraphs in the page's column, not labels beside the boxes as
    // on the take-on pages.
    if (page_ == WizardPage::Change5) {
        // One note for the gross pay, one for the pension, one for the two student loan figures.
        Text("This figure only appears on the payslip - it is not used in payroll calculations.  It will "
             "include any NHS employee pension contributions. ");
        Text("This is the pension figure for this employment only.");
        Text("These two fields only apply to a limited number of employees.  Only the figures for this "
             "employment are shown.");
    }
}

void CumulativeWizard::PageMaker::TotalsFinish() {
    Text("You have completed the task of entering cumulative figures for this employee.");
    Text(PensionNote);
}

void CumulativeWizard::PageMaker::ChangeFirst() {
    Text("Select an option if you wish to change previously entered values:-");
    Text("This is necessary when an employee presents a late P45 or the Revenue instructs you to include "
         "new "
         "values for previous employment pay and tax.");
    Text("You should only change the cumulative figures in exceptional circumstances and you must "
         "understand the "
         "effect any changes will have on subsequent months.");
    QLabel* w1 = Text("Changing these figures is not recommended.");
    w1->setObjectName("WarningLabel1");
    QLabel* w2 = Text("See the HELP screen for details");
    w2->setObjectName("WarningLabel2");
    // Kept on the page because the function below needs the labels long after this method has
    // returned.
    p_->Labels = {w1, w2};
    // Copied into each option's function. It holds the page pointer and nothing of the maker, and
    // it finds the labels through the page when it runs.
    auto warn = [p = p_](bool red) {
        for (QLabel* l : p->Labels)
            l->setStyleSheet(red ? "color: red" : "color: black");
    };
    Option("&Change the values of pay and tax in a previous employment.", "CumOption",
           [warn] { warn(false); });
    Option("&View/change the cumulative figures for tax, NIC, SSP,SMP in any month.", "CumOption",
           [warn] { warn(true); });
    Text("or");
    Text("Opt to re-enter the Wizard to collect cumulative figures for a NEW employee:-  (P45)");
    Option("&Re-enter the wizard to collect cumulative figures for a NEW employee.", "CumOption",
           [warn] { warn(false); });
    ChosenOption();
    // Ticking the option in code sends no clicked, so the colour has to be set by hand for the
    // page's first showing. Option 1 is the view/change choice: the warnings open red for 1 and
    // black for 0 or 2.
    warn(filled_.Option == 1);
}

void CumulativeWizard::PageMaker::ChangePrevious() {
    Text("This screen can be used to add or change details of pay and tax in a previous employment.  The "
         "employee may present a late P45 or the Revenue may instruct you to include figures of previous "
         "employment pay and tax.");
    Text("Any pay and tax in previous employment is shown below.  Change to the new values and click on "
         "Finish.");
    // Pay is box 0 and tax is box 1. This page ends in Finish, so JoinBoxes leads on from the tax
    // box to that button instead of Next.
    AddBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount, Shown(0));
    AddBox("Total &TAX to date in previous employment.", EntryBox::Kind::Amount, Shown(1));
}

void CumulativeWizard::PageMaker::Change1() {
    Text("Changes should only be made with an understanding of their effect on later months and on the "
         "end-of-year returns.");
    // The page's one box drops the name "box0" that AddBox gave it and is called plain "box"; it
    // is still box[0] in the page's list.
    AddBox("&Enter the number of the tax period that you wish to examine.  Then click on the 'Next' "
           "button to "
           "step through the tax, NIC and other screens.",
           EntryBox::Kind::Text, Shown(0))
        ->setObjectName("box");
}

void CumulativeWizard::PageMaker::Change2() {
    Text("This screen shows the total pay to date and total tax to date for the chosen month.");
    Text("These figures are the figures which appear in columns 3 and 6 of the P11.  Both figures "
         "include any "
         "pay and tax from previous employments. ");
    Text("Note that the pay to date is the pay to date for tax purposes - for employees in the NHS "
         "pension "
         "scheme this will be the gross pay to date minus the employee pension contributions to date. ");
    AddBox("Total &pay to date ", EntryBox::Kind::Amount, Shown(0));
    AddBox("Total &tax due to date ", EntryBox::Kind::Amount, Shown(1));
    // These two amounts come from the wizard's run, not from the filled texts, because they are
    // for display and are not among the page's boxes.
    const double previous[] = {wizard_.run_.PayAndTax.PreviousPay, wizard_.run_.PayAndTax.PreviousTax};
    const char* labels[] = {"Pay in Previous Employment ", "Tax in Previous Employment "};
    // Remembered before the loop adds its two rows, so that the note can start beside the first of
    // them. With three rows in the grid beforehand, the boxes go to rows 3 and 4 and the note
    // spans both.
    const int firstPrevious = grid_->rowCount();
    for (int i = 0; i < 2; ++i) {
        // A plain line edit that is not added to the page's boxes, so JoinBoxes gives it no place
        // in the Enter order and no check on leaving.
        auto* b = new QLineEdit(p_);
        b->setObjectName(QString("Previousbox%1").arg(i));
        b->setFixedWidth(common::ui::TwipsToPixelsX(1300, b));
        b->setText(common::ui::PadTextToBoxWidth(T(AmountText(previous[i])), 1300, b));
        b->setReadOnly(true);
        // Being read-only still lets a box take the focus; this keeps Tab and the mouse from
        // stopping on it.
        b->setFocusPolicy(Qt::NoFocus);
        SetBoxInUse(b, false, wizard_.link_, false);
        const int row = grid_->rowCount();
        grid_->addWidget(new QLabel(labels[i], p_), row, 0);
        grid_->addWidget(b, row, 1);
    }
    // The note explains the two read-only boxes, so it stands beside them.
    auto* note = new QLabel("These figures are shown for information only.  If they are to be changed "
                            "return to the first screen of this Wizard and choose the other option.",
                            p_);
    note->setObjectName("PreviousNote");
    note->setWordWrap(true);
    // The grid does not grow two rows for a wrapped label spanning them: ask for its whole height.
    note->setMinimumWidth(common::ui::TwipsToPixelsX(3000, note));
    // Measured at the narrowest width the label may take. A wider label wraps into no more lines,
    // so this height is enough there too.
    note->setMinimumHeight(note->heightForWidth(note->minimumWidth()));
    grid_->addWidget(note, firstPrevious, 2, 2, 1);
}

void CumulativeWizard::PageMaker::ChangeFinish() {
    Text("You have completed the task of viewing or changing the employee cumulative figures for the "
         "chosen "
         "month.");
    Text("If you have changed cumulative figures in a month prior to the last payrun you will now have "
         "to rerun "
         "payroll calculations for this employee from the month of the changes up to and including the "
         "last "
         "payrun month.  This must be done to carry the changes to cumulative totals through intervening "
         "months "
         "to the current month.  Only in this way will the changes to the cumulative figures be brought "
         "through "
         "to the end-of-year returns.");
}

// ---- What every page joins alike ----

// Boxes: Enter and the arrows run through them to the page's Next (or Finish); leaving checks them.
void CumulativeWizard::PageMaker::JoinBoxes() {
    // A local copy for the functions below to capture; capturing p_ directly would capture the
    // maker, which is gone when they run.
    Wizard_Cumulative_Page* p = p_;
    // The NIC pages are left out of this chain; their boxes have the page's event filter instead.
    // The check on leaving, further down, applies to them as well.
    if (page_ != WizardPage::Totals2 && page_ != WizardPage::Change3) {
        QWidget* last = page_ == WizardPage::ChangePrevious ? static_cast<QWidget*>(p->Finish) : p->NextBtn;
        for (size_t i = 0; i < p->box.size(); ++i) {
            // On Totals1 this gives 0 to 1, 1 to 2, 2 to 3, 3 to 4, and 4 to Next. Box 0 gets no
            // previous box.
            p->box[i]->SetNext(i + 1 < p->box.size() ? static_cast<QWidget*>(p->box[i + 1]) : last);
            if (i > 0) p->box[i]->SetPrevious(p->box[i - 1]);
        }
    }
    // The index is copied into each function, so BoxLeft learns which box was left and where the
    // focus is heading, and its answer is passed back to the box.
    for (size_t i = 0; i < p->box.size(); ++i)
        common::ui::SetLeaveCheck(p->box[i], [&wizard = wizard_, p, i](QWidget* towards) {
            return wizard.BoxLeft(*p, i, towards);
        });
    // On the P45 page box[1] is the previous pay, which exists only because Contents has already
    // run; on LateP45 and P46 the code is the one box, so the list leads to Next.
    if (p->Month1Combo)
        p->AfterMonth1 = page_ == WizardPage::P45 ? static_cast<QWidget*>(p->box[1]) : p->NextBtn;
}

// Connects the five buttons to the controller, with the page as context so that the connections
// end with it. The buttons and the page's keys share one help function.
void CumulativeWizard::PageMaker::JoinButtons() {
    Wizard_Cumulative_Page* p = p_;
    CumulativeWizard* wizard = &wizard_;
    connect(p->Back, &QPushButton::clicked, p, [wizard] { wizard->BackPressed(); });
    connect(p->NextBtn, &QPushButton::clicked, p, [wizard] { wizard->NextPressed(); });
    connect(p->Finish, &QPushButton::clicked, p, [wizard] { wizard->FinishPressed(); });
    connect(p->Cancel, &QPushButton::clicked, p, [wizard] { wizard->CancelPressed(); });
    // Stays empty when the link offers no help. The Help button is then disabled and left
    // unconnected, and the keys are given the same empty function.
    std::function<void()> help;
    // Takes a copy of the link's function and passes the page's object name, so the name given in
    // Build also tells the help which page is asking.
    if (wizard_.link_.OpenHelp) help = [open = wizard_.link_.OpenHelp, p] { open(p->objectName(), p); };
    p->Help->setEnabled(static_cast<bool>(help));
    if (help) connect(p->Help, &QPushButton::clicked, p, help);
    auto* keys = common::ui::ScreenKeys::Attach(p, nullptr, p->Cancel, help);
    // A page of options is its choice of way: Enter on one takes it and goes on as Next.
    if (!p->Options.empty()) {
        // Reached on NewFirst, JoinerOptions, P46 and ChangeFirst, the pages that create options.
        // JoinBoxes has nothing that leads on from an option, so the keys do it.
        keys->SetDefault(p->NextBtn);
        keys->SetOptionsTakeEnter(true);
    }
}

} // namespace employees::ui
