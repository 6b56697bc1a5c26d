/*
 * Takes one employee through sending a leaver's P45 part 1, a starter's P45 part 3 or a starter's
 * P46. An entry page checks the practice, the employee and any entries, builds a MessageRequest
 * and passes it to SendInYear, which opens the transmission window in the page's place. The
 * wizard's success page opens only when the gateway accepts the message. The pages share one
 * InYearWizardContext by reference, so it must outlive them, and they work on the session's
 * CurrentEmployee, which must be the right employee before a page is made.
 */
#include "efiling/ui/InYearWizardPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtText.h"

namespace efiling::ui {

using common::ui::EntryBox;

namespace {

// The name is in the session's own Windows-1252 encoding. Page headings pass it through FromCp1252
// and the transmission window gets it as UTF-8; without the conversion an accented name would show
// wrongly.
std::string FullName(const store::Session& s) {
    return store::EmployeeFullName(s.CurrentEmployee);
}

// Picks a smaller type for a long heading, so that a long employee name takes less room. The P45
// part 3 heading has 34 characters before the name, so a name of 20 gives 54 and 14 points, while
// a name of 21 gives 55 and 12 points.
int HeadingPoints(const QString& caption) {
    return caption.size() < 55 ? 14 : 12;
}

// The weeks and months of the last entry are one answer or the other: Right in the weeks box goes to the
// months box, Left in the months box back.
class WeekOrMonthArrows : public QObject {
  public:
    // The weeks box owns this filter, so it needs no delete and the creator keeps no pointer to
    // it. The months box may be destroyed before or after it, which is why both boxes are held in
    // QPointers that turn null.
    WeekOrMonthArrows(QWidget* weeks, QWidget* months) : QObject(weeks), weeks_(weeks), months_(months) {
        weeks->installEventFilter(this);
        months->installEventFilter(this);
    }

  protected:
    // Sees the keys of both boxes before they do. Returning false lets the box handle the key as
    // usual; returning true swallows it, so the arrow that changes box does not also move the text
    // cursor.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only two pairs give a target: Right in the weeks box and Left in the months box. Left in
        // the weeks box, for example, matches neither, gives null and stays an ordinary cursor
        // key.
        QWidget* target = watched == weeks_ && key == Qt::Key_Right   ? months_.data()
                          : watched == months_ && key == Qt::Key_Left ? weeks_.data()
                                                                      : nullptr;
        // A target may be null because no pair matched or because its box is gone. A disabled box
        // cannot take the focus, so the key is left to the box that has it.
        if (!target || !target->isEnabled()) return false;
        // The focus reason tells the box which way it was entered, as if by Tab or Shift+Tab, so
        // that it can react as it does to those keys.
        target->setFocus(key == Qt::Key_Right ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

  private:
    QPointer<QWidget> weeks_;
    QPointer<QWidget> months_;
};

} // namespace

InYearPage::InYearPage(InYearWizardContext& context, const char* name, const QString& caption,
                       QWidget* parent)
    : WizardPage(name, caption, parent), context_(context) {}

// The prompter is given its new owner before the base class handles the event, so a message raised
// while the page is being shown already belongs to this page and not to the one before it.
void InYearPage::showEvent(QShowEvent* event) {
    context_.Transmission.Prompter.SetOwner(this);
    WizardPage::showEvent(event);
}

// The form is fitted once the button row is in the layout, so this has to be called after the
// page's texts and boxes have been added. Anything added later would not be counted in the size.
void InYearPage::AddButtons(const QString& next, bool back) {
    AddButtonRow(next, back, context_.Transmission.Help, context_.Transmission.Screen);
    common::ui::FitFormToLayout(this);
}

// The next page is opened before this one closes because it takes its place from this page's
// position and has this page as its opener.
void InYearPage::Hand(QWidget* page) {
    // This page closes as the next opens: nothing waits behind it.
    common::ui::OpenScreen(*page, this, {.Place = common::ui::Placement::At(pos()), .OpenerWaits = false});
    close();
}

// Leaves the wizard without sending anything further. EnableOpener may be unset, and then the page
// simply closes.
void InYearPage::CancelToOpener() {
    if (context_.EnableOpener) context_.EnableOpener();
    close();
}

// Builds the message, opens the transmission window and starts the exchange. If the build throws
// or is refused, the message is shown and the page stays open with its entries, since nothing has
// been closed yet. Once the window is open the page closes, and `success` makes the page that
// follows an accepted message. `success` is called later, after `page` has closed, so it must not
// capture the page; the callers capture the context instead.
void SendInYear(InYearWizardContext& context, QWidget* page, const MessageRequest& request,
                std::function<QWidget*(const QWidget* opener)> success) {
    auto& t = context.Transmission;
    // The caller's request is left as it was; the two marks are set on a copy. They are asked for
    // at the moment of sending, and an unset callback counts as no.
    MessageRequest marked = request;
    marked.Deceased = context.Deceased && context.Deceased();
    marked.Director = context.Director && context.Director();
    // Declared outside the try block because the refusal test and the send below both need it. The
    // block covers LoadConfig as well as the build, so a configuration that cannot be read is
    // reported in the same way.
    InYearBuild build;
    try {
        build = BuildInYearSubmission(t.Session, context.LoadConfig(), marked);
    } catch (const std::exception& e) {
        t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    if (build.Refused) {
        // Refused before anything is sent: the page stays for the operator to cancel.
        t.Prompter.Tell(build.Refused->Title, build.Refused->Text, platform::Icon::Error);
        // The refusal has been shown by now, so the operator sees the reason before the program
        // ends. Most of the wizard's state is still in place at this point because no window has
        // been opened or closed.
        if (build.Refused->EndsProgram && t.EndProgram) t.EndProgram();
        return;
    }
    // A copy, so that BackAfterRefusal applies to this transmission window alone and the shared
    // context keeps its own setting.
    TransmissionScreenContext sending = t;
    sending.BackAfterRefusal = context.EnableOpener;
    auto* screen = common::ui::NewScreen<Wizard_EFiling_Transmission>(
        page, sending, static_cast<int>(request.Kind), platform::Cp1252ToUtf8(FullName(t.Session)));
    screen->StartFrame->setVisible(true);
    // Where the page stood, which closes behind it.
    common::ui::OpenScreen(*screen, page,
                           {.Place = common::ui::Placement::At(page->pos()), .OpenerWaits = false});
    // Set before the protocol starts, so that an outcome arriving during that call finds its
    // handler. Any outcome other than Accepted returns at once: the transmission window stays in
    // charge and no success page is made. `success` is captured by value because this function
    // will usually have returned by the time it is needed.
    screen->OnOutcome = [screen, success](const GatewayResult& result, const printing::TransmissionRecord&) {
        if (result.Outcome != GatewayOutcome::Accepted) return;
        // The success page opens where the transmission window is now, not where it first opened,
        // so it follows a window that the operator has moved.
        common::ui::OpenScreen(*success(screen), screen,
                               {.Place = common::ui::Placement::At(common::ui::FrameNow(*screen).topLeft()),
                                .OpenerWaits = false});
    };
    // The page's position has been used and the new window is showing, so the page can go. Nothing
    // below this line may use `page`.
    page->close();
    screen->ProcessGatewayProtocol(build.Message);
}

// A leaver's P45 part 1.

Wizard_P45Part1_1::Wizard_P45Part1_1(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P45Part1_1", "Transmit and print a P45", parent) {
    AddText("P45 Wizard", 14);
    AddText("This wizard will :-");
    AddText("1 - Transmit part 1 of a leaver's P45 to the Revenue. ");
    AddText("2 - Print sheet 1 and sheet 2 of a laser-sheet P45.");
    AddText(
        "When the employee leaves he/she is given section 1A (from sheet 1) and sections 2 and 3 (from sheet "
        "2).  ");
    AddText(" ( Laser-sheet P45s can be obtained from the Revenue orderline.)");
    AddText(
        "The practice retains section 1 (from sheet 1) as a receipt/record of the electronic transmission.");
    AddText("The Wizard will check the data that is to be transmitted to the Revenue");
    AddText("Click on Next to continue.");
    AddButtons("&Next  >>>", false);
    connect(Next, &QPushButton::clicked, this, &Wizard_P45Part1_1::Next_Click);
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Next->setFocus();
}

// Runs the checks in order and stops at the first that fails, leaving the page open: practice and
// employee data, then pay this year, then the operator's confirmation. Only after all three does
// it build the request.
void Wizard_P45Part1_1::Next_Click() {
    auto& t = context_.Transmission;
    auto& s = t.Session;
    try {
        const EfilingConfig config = context_.LoadConfig();
        if (!PracticeAndEmployeePass(s, SubmissionKind::P45Part1, context_.Today(), config.HelplineTelephone,
                                     t.Prompter))
            return;
        // Reads the record again so that the name in the confirmation and the data in the message
        // come from what is stored now, not from the copy loaded when the wizard opened.
        s.CurrentEmployee = s.Data.ReadEmployeeRecord(s.CurrentEmployeeNumber);
        // An answer here is the message to show, and it stops the P45; an empty optional means
        // there is pay to report and the work goes on.
        if (const auto none = NoPayThisYear(s.Data, s.CurrentEmployeeNumber)) {
            t.Prompter.Tell(none->Title, none->Text, none->Icon);
            return;
        }
    } catch (const std::exception& e) {
        t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    if (!ConfirmTransmission("P45 (part 1)", FullName(s), t.Prompter)) return;
    MessageRequest r;
    r.Kind = SubmissionKind::P45Part1;
    r.Mode = static_cast<ServiceMode>(s.ServiceMode);
    r.EmployeeNumber = s.CurrentEmployeeNumber;
    // The lambda below runs after this page has closed, so it captures the context through a local
    // reference and not through `this`.
    InYearWizardContext& c = context_;
    SendInYear(context_, this, r,
               [&c](const QWidget* opener) { return common::ui::NewScreen<Wizard_P45Part1_2>(opener, c); });
}

Wizard_P45Part1_2::Wizard_P45Part1_2(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P45Part1_2", "E-Filing Wizard ( P45 )", parent) {
    AddText("Success!", 14);
    AddText(
        "The P45 (part 1) has been sent to the Inland Revenue and the Revenue computer has acknowledged that "
        "the data was received correctly.  ");
    AddText("Part 1 (left-hand side of the first sheet) can be retained as a record of this transmission. ");
    AddText("Parts 1A, 2 and 3 are given to the employee.");
    AddText("Click on \"Next\" to produce the screen which will print the two P45 sheets.  ");
    AddButtons("&Next  >>>", false);
    // Next goes on to the print screen and does not call EnableOpener, whereas Cancel does. The
    // print callback runs first and the page closes after it; if the callback is unset, the page
    // only closes.
    connect(Next, &QPushButton::clicked, this, [this] {
        if (context_.OpenP45Print) context_.OpenP45Print();
        close();
    });
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Next->setFocus();
}

// A starter's P45 part 3.

Wizard_P45Part3_1::Wizard_P45Part3_1(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P45Part3_1", "Transmit a P45 (part 3)", parent) {
    const QString heading =
        "P45 wizard for a new employee  -  " + platform::FromCp1252(FullName(context.Transmission.Session));
    AddText(heading, HeadingPoints(heading));
    AddText("This wizard is used when you receive a P45 (parts 2 and 3) from a new employee.    ");
    AddText(
        "You should have created a computer file for the employee and used the information on the P45 (part "
        "2) to enter the employee tax code and the previous employment pay and tax (if relevant).");
    AddText("The next step is to complete the P45 (part 3) and send part 3 to your local tax office.");
    AddText("Part 3 of the P45 can be completed manually and posted to the tax office.  Alternatively you "
            "can use "
            "this wizard to transmit the P45 (part 3) details electronically.");
    AddText("Click on Next to transmit the P45 (part 3) electronically.");
    AddButtons("&Next  >>>", true);
    connect(Next, &QPushButton::clicked, this,
            [this] { Hand(common::ui::NewScreen<Wizard_P45Part3_2>(this, context_)); });
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Next->setFocus();
}

// Shows the P45's fields, filled in from the employee's record where it has them. The steps at the
// end depend on order: the boxes and links must exist before Week1Month1Changed sets them for the
// first time.
Wizard_P45Part3_2::Wizard_P45Part3_2(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P45Part3_2", "Transmit a P45 (part 3)", parent) {
    const store::EmployeeRecord& e = context.Transmission.Session.CurrentEmployee;
    // Starts from blank and takes what the record already holds. The two amounts are kept here as
    // well as in the boxes, because Week1Month1Changed clears the boxes and needs the figures to
    // fill them again.
    Details = {};
    Details.TaxCodeAtLeaving = e.TaxCode.Trimmed();
    Details.Week1Month1 = e.Week1Month1;
    Details.PeriodType = 0;
    Details.TotalPayToDate = e.PreviousEmploymentPay;
    Details.TotalTaxToDate = e.PreviousEmploymentTax;

    AddText("P45 Wizard - P45 part 3", 14);
    AddText("Check and/or complete the data fields from the employee P45 (part 3):-");
    AddText(
        "(the program only requires data from certain fields on the paper P45(part 3) - it knows about the "
        "other fields)");
    auto* grid = new QGridLayout;
    layout_->addLayout(grid);
    // The index is the box's identity throughout the class: 0 and 1 the PAYE reference, 2 the
    // leaving date, 3 the tax code, 4 the week, 5 the month, 6 the pay, 7 the tax and 8 the job.
    // Entries, Week1Month1Changed and the focus after a failed check all rely on it, so a box
    // cannot be moved without changing them too.
    for (int i = 0; i < 9; ++i) {
        Text1[i] = new EntryBox(this, i == 6 || i == 7 ? EntryBox::Kind::Amount : EntryBox::Kind::Text);
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
    }
    Text1[2]->SetKind(EntryBox::Kind::Date);
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = common::ui::Caption(text, buddy, this);
        return l;
    };
    grid->addWidget(label("&Previous Employer PAYE Reference", Text1[0]), 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(Text1[1], 0, 2);
    grid->addWidget(label("&Date left previous employment", Text1[2]), 1, 0);
    CalendarButton = common::ui::MakeCalendarButton("CalendarButton", this);
    grid->addLayout(common::ui::DateBoxWithCalendarButton(Text1[2], CalendarButton), 1, 1);
    grid->addWidget(label("&Tax Code at leaving", Text1[3]), 2, 0);
    grid->addWidget(Text1[3], 2, 1);
    Week1Month1List = new QComboBox(this);
    Week1Month1List->setObjectName("Week1Month1List");
    // The order matters: index 1 is read as Yes in Week1Month1Changed and in Entries.
    Week1Month1List->addItems({"No", "Yes"});
    grid->addWidget(new QLabel("Week 1 / Month 1", this), 3, 0);
    grid->addWidget(Week1Month1List, 3, 1);
    grid->addWidget(new QLabel("Last entry in previous employment deduction working sheet", this), 4, 0, 1,
                    3);
    grid->addWidget(label("&week", Text1[4]), 5, 0);
    grid->addWidget(Text1[4], 5, 1);
    grid->addWidget(new QLabel("or", this), 6, 0);
    grid->addWidget(label("&month", Text1[5]), 7, 0);
    grid->addWidget(Text1[5], 7, 1);
    grid->addWidget(new QLabel("No entries if month 1 tax code.", this), 5, 2, 3, 1);
    grid->addWidget(label("Total p&ay to date", Text1[6]), 8, 0);
    grid->addWidget(Text1[6], 8, 1);
    grid->addWidget(label("Total ta&x to date", Text1[7]), 9, 0);
    grid->addWidget(Text1[7], 9, 1);
    grid->addWidget(label("&Job description eg receptionist, doctor", Text1[8]), 10, 0);
    grid->addWidget(Text1[8], 10, 1);
    grid->addWidget(new QLabel("(optional field, can be left blank)", this), 10, 2);
    AddButtons("&OK", true);

    // Enter and the arrows follow the paper form's order.
    const std::pair<int, int> nexts[] = {{0, 1}, {1, 2}, {2, 3}, {4, 6}, {5, 6}, {6, 7}, {7, 8}};
    for (auto [from, to] : nexts)
        Text1[from]->SetNext(Text1[to]);
    // Enter goes from the tax code to the month box and passes over the week box, which is reached
    // with Left from the month box or with Tab. Week and month both lead on to the pay. This link
    // is only the starting one, as Week1Month1Changed sets it again.
    Text1[3]->SetNext(Text1[5]);
    Text1[8]->SetNext(Next);
    const std::pair<int, int> previous[] = {{2, 0}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 6}, {8, 7}};
    for (auto [from, to] : previous)
        Text1[from]->SetPrevious(Text1[to]);
    new WeekOrMonthArrows(Text1[4], Text1[5]);
    for (EntryBox* b : Text1)
        b->SetCancelButton(Cancel);
    // Tab has its own order, separate from the Enter links: it also stops at the Week 1 / Month 1
    // list and at the week box.
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1[3]);
    setTabOrder(Text1[3], Week1Month1List);
    setTabOrder(Week1Month1List, Text1[4]);
    for (int i = 4; i < 8; ++i)
        setTabOrder(Text1[i], Text1[i + 1]);
    setTabOrder(Text1[8], Next);

    auto& prompter = context.Transmission.Prompter;
    // The leaving date has the form's own message for whatever is no date, on the way to the calendar
    // button too, and keeps the text for the clerk to correct.
    common::ui::MakeDateBox(
        Text1[2], CalendarButton, {this, Text1[3], &context_.Transmission.Screen}, prompter,
        {.CheckCharacters = false,
         .NotADate = {"Wrong date format",
                      "The date has been entered in the wrong format.  It must be entered "
                      "in the normal dd/mm/yyyy format.",
                      platform::Icon::Error},
         .Quiet = common::ui::QuietCalendar::None,
         .EmptiesRefused = false});
    // ValidateTaxCode answers -1 for a code it accepts, so the comparison turns that into the
    // check's true. The code is trimmed first, so spaces around it do not count.
    Text1[3]->SetCheck([this, &prompter](QWidget*) {
        return common::ValidateTaxCode(platform::ToCp1252(Text1[3]->text().trimmed()), prompter) == -1;
    });
    connect(Week1Month1List, &QComboBox::currentIndexChanged, this, [this] { Week1Month1Changed(true); });
    connect(Next, &QPushButton::clicked, this, &Wizard_P45Part3_2::OK_Click);
    connect(Back, &QPushButton::clicked, this,
            [this] { Hand(common::ui::NewScreen<Wizard_P45Part3_1>(this, context_)); });
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);

    Text1[3]->setText(platform::FromCp1252(Details.TaxCodeAtLeaving));
    // Signals are blocked so that setting the first value does not run the handler that moves the
    // focus. The explicit call below is needed in any case: the list already stands at index 0, so
    // setting 0 would give no signal and the amounts would stay empty.
    Week1Month1List->blockSignals(true);
    Week1Month1List->setCurrentIndex(Details.Week1Month1 == 1 ? 1 : 0);
    Week1Month1List->blockSignals(false);
    Week1Month1Changed(false);
    common::ui::ResetEntryOverwriteFlags();
    Text1[0]->setFocus();
}

// Sets the four boxes, week, month, pay and tax, to suit the choice. Yes leaves them empty and
// disabled; No enables them and puts back the two amounts from Details, with week and month blank.
// What was typed in them is lost on each change. `moveFocus` is false only while the page is being
// built.
void Wizard_P45Part3_2::Week1Month1Changed(bool moveFocus) {
    const bool yes = Week1Month1List->currentIndex() == 1;
    for (int i = 4; i < 8; ++i) {
        Text1[i]->clear();
        Text1[i]->setEnabled(!yes);
    }
    if (!yes) {
        Text1[6]->setText(QString::fromStdString(Amount(Details.TotalPayToDate)));
        Text1[7]->setText(QString::fromStdString(Amount(Details.TotalTaxToDate)));
    }
    // The links must go round the disabled boxes. With Yes, Enter runs from the tax code straight
    // to the job description and back again; with No, it goes on to the month box, and the way
    // back from the job description is the tax box.
    Text1[3]->SetNext(yes ? Text1[8] : Text1[5]);
    Text1[8]->SetPrevious(yes ? Text1[3] : Text1[7]);
    if (moveFocus) common::ui::MoveOnFromChoice(Week1Month1List, yes ? Text1[8] : Text1[5]);
}

// Gathers the boxes as typed, without trimming or checking, which is left to CheckP45Part3Entries.
// With Week 1 / Month 1 at Yes the week, month, pay and tax come out as empty strings, because
// those boxes were cleared.
P45Part3Entries Wizard_P45Part3_2::Entries() const {
    P45Part3Entries in;
    in.TaxOffice = platform::ToCp1252(Text1[0]->text());
    in.Reference = platform::ToCp1252(Text1[1]->text());
    in.LeavingDate = platform::ToCp1252(Text1[2]->text());
    in.TaxCode = platform::ToCp1252(Text1[3]->text());
    in.Week1Month1 = Week1Month1List->currentIndex() == 1 ? 1 : 0;
    in.Week = platform::ToCp1252(Text1[4]->text());
    in.Month = platform::ToCp1252(Text1[5]->text());
    in.Pay = platform::ToCp1252(Text1[6]->text());
    in.Tax = platform::ToCp1252(Text1[7]->text());
    in.JobTitle = platform::ToCp1252(Text1[8]->text());
    return in;
}

// Checks the practice and employee first, then the entries, and sends only when both pass. Details
// is given to the entry check and then copied into the request, so the request must be filled
// after the check.
void Wizard_P45Part3_2::OK_Click() {
    auto& t = context_.Transmission;
    auto& s = t.Session;
    EfilingConfig config;
    try {
        config = context_.LoadConfig();
        if (!PracticeAndEmployeePass(s, SubmissionKind::P45Part3, context_.Today(), config.HelplineTelephone,
                                     t.Prompter))
            return;
    } catch (const std::exception& e) {
        t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    const EntryCheck check =
        CheckP45Part3Entries(Entries(), s.CurrentEmployee, EmployerHelplineTelephone, Details, t.Prompter);
    if (!check.Passed) {
        // The check's Focus value is used directly as an index into Text1, so the P45Part3Box
        // values have to keep the order of the boxes. None is tested first because it names no
        // box.
        if (check.Focus != P45Part3Box::None) Text1[static_cast<std::size_t>(check.Focus)]->setFocus();
        return;
    }
    MessageRequest r;
    r.Kind = SubmissionKind::P45Part3;
    r.Mode = static_cast<ServiceMode>(s.ServiceMode);
    r.EmployeeNumber = s.CurrentEmployeeNumber;
    r.P45Part3 = Details;
    InYearWizardContext& c = context_;
    SendInYear(context_, this, r,
               [&c](const QWidget* opener) { return common::ui::NewScreen<Wizard_P45Part3_3>(opener, c); });
}

Wizard_P45Part3_3::Wizard_P45Part3_3(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P45Part3_3", "E-Filing Wizard ( P45 )", parent) {
    AddText("Success!", 14);
    AddText(
        "The P45 (part 3) has been sent to the Inland Revenue and the Revenue computer has acknowledged that "
        "the data was received correctly.  ");
    AddText("Retain the paper version of the P45 (part 3) as a receipt of the transmission.");
    AddText("NB", 12);
    AddText(
        "There are several fields on the paper P45 (part 3) which are not transmitted in the electronic P45 "
        "(part 3).  These fields can be ignored.");
    AddText("The fields are numbers 10, 11 and 13.");
    AddButtons("&OK", false);
    connect(Next, &QPushButton::clicked, this, [this] {
        if (context_.FinishToMenu) context_.FinishToMenu();
        close();
    });
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Next->setFocus();
}

// A starter's P46.

Wizard_P46_1::Wizard_P46_1(InYearWizardContext& context, int statementClass, int studentLoanDeclared,
                           QWidget* parent)
    : InYearPage(context, "Wizard_P46_1", "Transmit a P46", parent) {
    const QString heading =
        "P46 Wizard for employee  -  " + platform::FromCp1252(FullName(context.Transmission.Session));
    AddText(heading, HeadingPoints(heading));
    AddText(
        "The employee should complete and sign a paper P46.  This will be retained in the practice if you "
        "transmit the P46 electronically.  Use the information on page 1 of the paper P46 to select options "
        "below:-");
    auto* statements = new QGroupBox("1)  Select the declaration made by the employee:-", this);
    auto* sl = new QVBoxLayout(statements);
    const char* texts[] = {
        "This is my first job since last 6 April and I have not been receiving taxable Jobseeker's Allowance "
        "or "
        "taxable Incapacity Benefit or a state or occupational pension.",
        "This is now my only job, but since last 6 April I have had another job, or have received taxable "
        "Jobseeker's Allowance or Incapacity Benefit.  I do not receive a state or occupational pension.",
        "I have another job or receive a state or occupational pension."};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // An option does not wrap its text: the long declarations are broken into lines.
        Statement[i] = new QRadioButton(
            QString("&%1  ").arg(QChar('A' + i)) +
                common::ui::WrapForWidth(texts[i], font(), common::ui::TwipsToPixelsX(9000, this)),
            statements);
        Statement[i]->setObjectName(QString("Statement%1").arg(i));
        // The ids run from 1, in step with the statement classes 1 to 3.
        group->addButton(Statement[i], i + 1);
        sl->addWidget(Statement[i]);
    }
    layout_->addWidget(statements);
    auto* loan = new QGroupBox("2)  Student loan declaration:-", this);
    auto* ll = new QVBoxLayout(loan);
    StudentLoan =
        new QCheckBox("&D  Check this box if the employee has \"ticked\" box D - ie has indicated that "
                      "he/she is liable to student loan repayments.",
                      loan);
    StudentLoan->setObjectName("StudentLoan");
    ll->addWidget(StudentLoan);
    layout_->addWidget(loan);
    auto* job = new QGroupBox("3)  Job title or description:-", this);
    auto* jl = new QGridLayout(job);
    JobTitle = new EntryBox(job);
    JobTitle->setObjectName("JobTitle");
    auto* jobLabel = common::ui::Caption("&Job description eg receptionist, secretary", JobTitle, job);
    jl->addWidget(jobLabel, 0, 0);
    jl->addWidget(JobTitle, 0, 1);
    jl->addWidget(new QLabel("(optional field, can be left blank)", job), 1, 1);
    layout_->addWidget(job);
    AddButtons("&Next  >>>", false);
    Cancel->setText("Canc&el"); // on both pages: C is the third statement's letter
    JobTitle->SetNext(Next);
    JobTitle->SetCancelButton(Cancel);

    // The class becomes an index by taking one away: class 2 ticks Statement[1], the "only job"
    // declaration. A value outside 1 to 3 ticks nothing, so the operator has to choose.
    if (statementClass >= 1 && statementClass <= 3) Statement[statementClass - 1]->setChecked(true);
    StudentLoan->setChecked(studentLoanDeclared == 1);
    connect(Next, &QPushButton::clicked, this, &Wizard_P46_1::Next_Click);
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Statement[0]->setFocus();
}

// Checks the operator's entries before the stored data, so a missing choice is reported first. The
// employee is then read again, the operator confirms by name, and the message is sent; a failure
// at any step leaves the page open.
void Wizard_P46_1::Next_Click() {
    auto& t = context_.Transmission;
    auto& s = t.Session;
    // Stays 0 when no statement is chosen, and CheckP46Entries receives that 0. With the third
    // statement ticked it becomes 3.
    int option = 0;
    for (int i = 0; i < 3; ++i)
        if (Statement[i]->isChecked()) option = i + 1;
    const EntryCheck check = CheckP46Entries(option, StudentLoan->isChecked(),
                                             platform::ToCp1252(JobTitle->text()), Details, t.Prompter);
    if (!check.Passed) {
        // The check shares its focus type with the P45 part 3 page, but here the job title is the
        // only one of those boxes that exists, so other values leave the focus alone.
        if (check.Focus == P45Part3Box::JobTitle) JobTitle->setFocus();
        return;
    }
    try {
        const EfilingConfig config = context_.LoadConfig();
        if (!PracticeAndEmployeePass(s, SubmissionKind::P46, context_.Today(), config.HelplineTelephone,
                                     t.Prompter))
            return;
        s.CurrentEmployee = s.Data.ReadEmployeeRecord(s.CurrentEmployeeNumber);
    } catch (const std::exception& e) {
        t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    if (!ConfirmTransmission("P46", FullName(s), t.Prompter)) return;
    MessageRequest r;
    r.Kind = SubmissionKind::P46;
    r.Mode = static_cast<ServiceMode>(s.ServiceMode);
    r.EmployeeNumber = s.CurrentEmployeeNumber;
    r.P46 = Details;
    InYearWizardContext& c = context_;
    SendInYear(context_, this, r,
               [&c](const QWidget* opener) { return common::ui::NewScreen<Wizard_P46_2>(opener, c); });
}

Wizard_P46_2::Wizard_P46_2(InYearWizardContext& context, QWidget* parent)
    : InYearPage(context, "Wizard_P46_2", "Transmit a P46", parent) {
    AddText("Success!", 14);
    AddText(
        "The P46 has been sent to the Inland Revenue and the Revenue computer has acknowledged that the data "
        "was received correctly.  ");
    AddText("The employee should have signed a manual P46.  The manual version of the P46 is retained in the "
            "practice for 3 years.");
    AddText("The Revenue will respond by sending a \"P6\" which will define the employee's tax code and may "
            "add or "
            "change figures for previous employment pay and tax.");
    AddText(
        "The P6 will be posted to you or it will be sent electronically.  It may appear within a couple of "
        "days, or may take several weeks if the Revenue has difficulty tracing the employee.  If it is sent "
        "electronically it wiill appear when you use the \"Revenue Messages\" button on the payroll program "
        "main option screen.");
    AddButtons("&Next  >>>", false);
    Cancel->setText("Canc&el"); // as on the first page
    // Finishing goes through FinishToMenu, while Cancel on the same page goes back through
    // EnableOpener. The message has already been accepted by then, so neither button affects it.
    connect(Next, &QPushButton::clicked, this, [this] {
        if (context_.FinishToMenu) context_.FinishToMenu();
        close();
    });
    connect(Cancel, &QPushButton::clicked, this, &InYearPage::CancelToOpener);
    Next->setFocus();
}

} // namespace efiling::ui

#include "moc_InYearWizardPages.cpp"
