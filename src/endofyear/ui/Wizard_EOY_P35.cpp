/*
 * Leads through four pages that collect the answers for a paper P35 and then print it. The pages
 * share one PaperP35Wizard holding the answers, the context and the chooser, and each is a new
 * window that takes the place of the one before through Hand. Next checks the input, stores it in
 * Answers and opens the following page, while Back builds the earlier page again from Answers and
 * drops what was not yet accepted. The second and third pages also write the answers to the
 * session's data, so the advances from the first page are not written until the second is
 * accepted. A page that closes without handing over gives the chooser back.
 */
#include "endofyear/ui/Wizard_EOY_P35.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "endofyear/ui/EndOfYearButtons.h"
#include "platform/qt/QtText.h"

namespace endofyear::ui {

namespace {

// The amount boxes are 1335 twips wide.
constexpr int AmountBoxWidth = 1335;

// The text is padded to the nominal 1335 twips, but the control is made 1.3 times as wide, 1335 x
// 1.3 = 1735.5 twips before the conversion to pixels. SetPadWidth and PadTextToBoxWidth must be
// given the same nominal width so that the first text and later ones line up.
common::ui::EntryBox* AmountBox(QWidget* page, const char* name, double value) {
    auto* box = new common::ui::EntryBox(page, common::ui::EntryBox::Kind::Amount);
    box->setObjectName(name);
    box->SetPadWidth(AmountBoxWidth);
    box->setFixedWidth(common::ui::TwipsToPixelsX(AmountBoxWidth * 1.3, box));
    box->setText(common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(value)),
                                               AmountBoxWidth, box));
    return box;
}

// The picture every page shows: a P35 form, a sheet with its title and the ruled lines of its boxes.
QPixmap P35FormPicture() {
    QPixmap sheet(48, 64);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(2, 2, 43, 59);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(2, 4, 43, 14), Qt::AlignCenter, "P35");
    painter.setPen(QColor(160, 160, 160));
    // Draws six rows, at y = 22, 28, 34, 40, 46 and 52; the next would be 58, past the limit of
    // 54. Each small box starts three pixels above its line, and all of them stay inside the
    // sheet's outline, which ends at 61.
    for (int y = 22; y <= 54; y += 6) {
        painter.drawLine(7, y, 26, y);
        painter.drawRect(29, y - 3, 12, 4);
    }
    return sheet;
}

} // namespace

// ---- what every page shares ----

Wizard_EOY_P35_Page::Wizard_EOY_P35_Page(std::shared_ptr<PaperP35Wizard> wizard, const char* name,
                                         const QString& heading, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), wizard_(std::move(wizard)) {
    // The object name is also the topic that the Help button passes on, so renaming a page changes
    // the help it asks for.
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Wizard to print a P35");
    // Items stack in the order they are added, so a page adds its texts and boxes before it calls
    // AddButtons.
    layout_ = new QVBoxLayout(this);
    auto* title = new QLabel(heading, this);
    title->setObjectName("Heading");
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture");
    picture->setPixmap(P35FormPicture());
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(title, 1);
    layout_->addLayout(top);
}

// Returns the label so that a page can keep it, as the third page does to name its note and hide
// it.
QLabel* Wizard_EOY_P35_Page::AddText(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout_->addWidget(label);
    return label;
}

// Creates the buttons as well as placing them, and sets up the keys, so a page must call this
// before it connects Next or Back, links its boxes to them or changes the default button. The
// extra buttons come from the page already made and stand at the left, ahead of the stretch.
void Wizard_EOY_P35_Page::AddButtons(bool back, std::initializer_list<QPushButton*> extra) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : extra)
        row->addWidget(b);
    row->addStretch();
    if (back) {
        Back = common::ui::ScreenButton("Back", "<<<  &Back", this);
        row->addWidget(Back);
    }
    Next = common::ui::ScreenButton("Next", "&Next  >>>", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    for (QPushButton* b : {Next, Cancel, Help})
        row->addWidget(b);
    layout_->addLayout(row);
    connect(Cancel, &QPushButton::clicked, this, &Wizard_EOY_P35_Page::CancelToChooser);
    // The lambda below captures by value, so it keeps its own copy of the function rather than
    // this reference.
    const auto& help = wizard_->Context->Help;
    if (help)
        connect(Help, &QPushButton::clicked, this, [help, this] { help(objectName(), this); });
    else
        Help->setEnabled(false);
    // Escape acts as Cancel, F1 as Help; Enter goes on through the amount boxes, and from an option
    // presses Next.
    keys_ = common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] { Help->click(); });
    // The default for the pages in general; the last page puts its print button in this place.
    keys_->SetDefault(Next);
    common::ui::ApplyColourScheme(this, wizard_->Context->Screen);
}

// Only closes the page. closeEvent gives the chooser back, so leaving by any route ends the wait
// in one place.
void Wizard_EOY_P35_Page::CancelToChooser() {
    close();
}

void Wizard_EOY_P35_Page::closeEvent(QCloseEvent* event) {
    // Leaving the wizard (Cancel, Escape, the close box or the print) gives the chooser back.
    if (!handedOver_ && wizard_->Chooser) common::ui::EndWaitAcrossChain(*wizard_->Chooser);
    QWidget::closeEvent(event);
}

// Puts the given page in the place of this one. The new page is opened before this one closes, so
// the wizard keeps a window on the screen throughout, and the caller must do nothing more with the
// old page than return.
void Wizard_EOY_P35_Page::Hand(QWidget* page, QWidget* focus) {
    common::ui::FitFormToLayout(page);
    // Where this page stands; the chooser waits on behind the pages, this one closes.
    common::ui::OpenScreen(*page, this, {.Place = common::ui::Placement::At(pos()), .OpenerWaits = false});
    focus->setFocus();
    // Has to be set before close(), which runs closeEvent at once; otherwise the chooser would
    // stop waiting while the wizard is still going.
    handedOver_ = true;
    close();
}

// Writes the whole set of answers, not just those of the current page. After a failure the error
// is shown and false returned, and the callers then stay on their page; Answers keeps the new
// values, so pressing Next again retries the write.
bool Wizard_EOY_P35_Page::SaveAnswers() {
    try {
        wizard_->Context->Printing.Session.Data.WriteEOYData(wizard_->Answers);
        return true;
    } catch (const std::exception& e) {
        wizard_->Context->Printing.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

void Wizard_EOY_P35_Page::Tell(const Message& m) {
    wizard_->Context->Printing.Prompter.Tell(m.Title, m.Text, m.Icon);
}

// ---- page 1: the advances ----

Wizard_EOY_P35_1::Wizard_EOY_P35_1(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent)
    : Wizard_EOY_P35_Page(std::move(wizard), "Wizard_EOY_P35_1", "Special Payments", parent) {
    // Read from the shared answers, so a return through Back shows the amounts last accepted.
    const auto& a = wizard_->Answers;
    const char* captions[2] = {
        "If you applied for, and received an exceptional advance from the Inland Revenue to "
        "cover very high SSP/SMP payments, enter the amount here. ",
        "If you received an exceptional advance from the Inland Revenue to help you fund a "
        "large tax refund to an employee, enter the amount here."};
    const double values[2] = {a.StatutoryPayFunding, a.TaxRefundAdvance};
    for (int i = 0; i < 2; ++i) {
        auto* row = new QHBoxLayout;
        box[static_cast<std::size_t>(i)] = AmountBox(this, i == 0 ? "box0" : "box1", values[i]);
        auto* label = common::ui::Caption(captions[i], box[static_cast<std::size_t>(i)], this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        row->addWidget(box[static_cast<std::size_t>(i)]);
        layout_->addLayout(row);
    }
    AddText("The figures in both fields will be zero in most practices.");
    // The first page has no Back. Next and Cancel exist only from here on, which is why the boxes
    // are linked to them afterwards.
    AddButtons(false);
    box[0]->SetNext(box[1]);
    box[0]->SetCancelButton(Cancel);
    box[1]->SetPrevious(box[0]);
    box[1]->SetNext(Next);
    box[1]->SetCancelButton(Cancel);
    setTabOrder(box[0], box[1]);
    setTabOrder(box[1], Next);
    common::ui::ResetEntryOverwriteFlags();
    connect(Next, &QPushButton::clicked, this, &Wizard_EOY_P35_1::Next_Click);
}

// Both amounts are checked before either is stored, so a refusal leaves the answers as they were.
// The refusal says which box is at fault, and its number is used as the index of the box to focus.
void Wizard_EOY_P35_1::Next_Click() {
    const double ssp = box[0]->Amount();
    const double tax = box[1]->Amount();
    // Negative advances are refused here as on the e-filing page.
    if (const auto refusal = CheckAdvances(ssp, tax)) {
        Tell(refusal->Text);
        box[static_cast<std::size_t>(refusal->Box)]->setFocus();
        return;
    }
    // Narrowing to float keeps about seven significant digits: 123456.78 is held as 123456.78125.
    // The total on the third page is stored without such a cast.
    wizard_->Answers.StatutoryPayFunding = static_cast<float>(ssp);
    wizard_->Answers.TaxRefundAdvance = static_cast<float>(tax);
    auto* page = common::ui::NewScreen<Wizard_EOY_P35_2>(this, wizard_);
    Hand(page, page->Next);
}

// ---- page 2: the e-filing incentive ----

Wizard_EOY_P35_2::Wizard_EOY_P35_2(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent)
    : Wizard_EOY_P35_Page(std::move(wizard), "Wizard_EOY_P35_2", "The E-filing Incentive Payment", parent) {
    const auto& tax = wizard_->Context->Printing.Session.Tax;
    const auto captions = IncentiveCaptions(tax);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(WrappedCaption(captions[static_cast<std::size_t>(i)]), this);
        option->setObjectName("IncentiveOption" + QString::number(i));
        group->addButton(option, i);
        layout_->addWidget(option);
        IncentiveOption[static_cast<std::size_t>(i)] = option;
        // Connected before an option is checked below, so that restoring an earlier answer already
        // colours it.
        connect(option, &QRadioButton::toggled, this, &Wizard_EOY_P35_2::ColourChosen);
    }
    AddText(
        platform::FromCp1252(std::string("The payment will normally be ") + "\xA3" +
                             "150 for successful eFiling of the 2006/07 returns.  In exceptional circum- "
                             "stances the HMRC may ask that this figure is changed.  It can be changed in "
                             "Setup/Options screen 12"));
    AddButtons(true);
    const int answer = wizard_->Answers.IncentiveOption;
    // Answers count from 1 and the buttons from 0, so an answer of 3 checks IncentiveOption[2]. A
    // value outside 1 to 4 leaves all of them unchecked.
    if (answer >= 1 && answer <= 4) IncentiveOption[static_cast<std::size_t>(answer - 1)]->setChecked(true);
    // Needed when no answer was restored, since no toggled signal has then set the colours.
    ColourChosen();
    connect(Back, &QPushButton::clicked, this, [this] {
        // The option now checked is not stored on the way back; coming forward again shows the
        // last accepted answer.
        auto* page = common::ui::NewScreen<Wizard_EOY_P35_1>(this, wizard_);
        Hand(page, page->Next);
    });
    connect(Next, &QPushButton::clicked, this, &Wizard_EOY_P35_2::Next_Click);
}

// Goes through all the options, because a change of choice affects two of them: the one switched
// off turns black and the one switched on turns blue.
void Wizard_EOY_P35_2::ColourChosen() {
    for (auto* option : IncentiveOption)
        option->setStyleSheet(option->isChecked() ? "QRadioButton { color: blue; }"
                                                  : "QRadioButton { color: black; }");
}

// With nothing checked, option stays -1 and goes to the check like that. NoChoice and Conflict
// return without storing anything, while Notice and GoOn leave the switch and carry on to the
// save.
void Wizard_EOY_P35_2::Next_Click() {
    int option = -1;
    for (int i = 0; i < 4; ++i)
        if (IncentiveOption[static_cast<std::size_t>(i)]->isChecked()) option = i;
    const auto& session = wizard_->Context->Printing.Session;
    const IncentiveCheck check = CheckIncentiveAnswer(option, session.Practice, session.Tax);
    auto& prompter = wizard_->Context->Printing.Prompter;
    switch (check.Outcome) {
    case IncentiveOutcome::NoChoice:
        Tell(check.Text);
        return;
    case IncentiveOutcome::Conflict:
        // OK leaves the wizard to set the practice's note right; Cancel stays to choose again.
        if (prompter.Ask(check.Text.Title, check.Text.Text, check.Text.Icon, platform::Buttons::OkCancel,
                         platform::Answer::Ok) == platform::Answer::Ok)
            CancelToChooser();
        return;
    case IncentiveOutcome::Notice:
        Tell(check.Text);
        break;
    case IncentiveOutcome::GoOn:
        break;
    }
    // Stored counting from 1, as the constructor reads it back: the first button gives 1 and the
    // fourth gives 4.
    wizard_->Answers.IncentiveOption = option + 1;
    // If the write fails the page stays open, with the error already shown.
    if (!SaveAnswers()) return;
    auto* page = common::ui::NewScreen<Wizard_EOY_P35_3>(this, wizard_);
    Hand(page, page->box);
}

// ---- page 3: the total paid in the year ----

Wizard_EOY_P35_3::Wizard_EOY_P35_3(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent)
    : Wizard_EOY_P35_Page(std::move(wizard), "Wizard_EOY_P35_3", "Payments by you to the Revenue in the Year",
                          parent) {
    AddText("This is the total of the 12 monthly cheques (including both tax and NIC payments) sent to the "
            "Revenue.  This can be obtained from your yellow monthly payin book (or your own record of these "
            "payments if you did not use the yellow book).");
    auto* row = new QHBoxLayout;
    box = AmountBox(this, "box0", wizard_->Answers.TotalPaidToHMRC);
    auto* label = common::ui::Caption("&Total payments in the year:-", box, this);
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    layout_->addLayout(row);
    NBLabel1 = AddText("NB");
    NBLabel1->setObjectName("NBLabel1");
    // The note depends on the incentive answer, so this page has to be built after the second page
    // has stored it. Back and Next make new pages, which keeps the note in step with a changed
    // answer.
    const auto note = TotalPaidNote(wizard_->Answers.IncentiveOption, wizard_->Context->Printing.Session.Tax);
    NBLabel2 = AddText(note ? platform::FromCp1252(*note) : QString());
    NBLabel2->setObjectName("NBLabel2");
    // Both labels are hidden together, so that "NB" does not stand alone when there is no note.
    NBLabel1->setVisible(note.has_value());
    NBLabel2->setVisible(note.has_value());
    AddButtons(true);
    box->SetNext(Next);
    box->SetCancelButton(Cancel);
    common::ui::ResetEntryOverwriteFlags();
    connect(Back, &QPushButton::clicked, this, [this] {
        auto* page = common::ui::NewScreen<Wizard_EOY_P35_2>(this, wizard_);
        Hand(page, page->Next);
    });
    connect(Next, &QPushButton::clicked, this, &Wizard_EOY_P35_3::Next_Click);
}

// A refused total, or a question not answered with Yes, returns to the box with nothing stored. An
// accepted total and a confirmed one both go on to the save.
void Wizard_EOY_P35_3::Next_Click() {
    const double total = box->Amount();
    switch (CheckTotalPaid(total)) {
    case TotalPaidOutcome::Refuse:
        Tell(NegativeTotalPaidMessage());
        box->setFocus();
        return;
    case TotalPaidOutcome::AskToGoOn: {
        const Message q = NoTotalPaidQuestion();
        if (wizard_->Context->Printing.Prompter.Ask(q.Title, q.Text, q.Icon, platform::Buttons::YesNo,
                                                    platform::Answer::Yes) != platform::Answer::Yes) {
            box->setFocus();
            return;
        }
        break;
    }
    case TotalPaidOutcome::Accept:
        break;
    }
    wizard_->Answers.TotalPaidToHMRC = total;
    if (!SaveAnswers()) return;
    auto* page = common::ui::NewScreen<Wizard_EOY_P35_4>(this, wizard_);
    // The focus goes to the print button because Next is disabled on the last page.
    Hand(page, page->OK);
}

// ---- page 4: the print ----

Wizard_EOY_P35_4::Wizard_EOY_P35_4(std::shared_ptr<PaperP35Wizard> wizard, QWidget* parent)
    : Wizard_EOY_P35_Page(std::move(wizard), "Wizard_EOY_P35_4", "Ready to print the P35", parent) {
    AddText("The P35 wizard has gathered the information for the P35.");
    AddText("Click on the button \"Print the P35\"");
    AddText(
        "The P35 is designed to resemble the official P35 but it CANNOT BE SUBMITTED to the Revenue in its "
        "present form.");
    AddText("If you are submitting a paper P35 you must copy the numbers into the corresponding boxes of the "
            "official P35.  You obtain the official P35 from the Revenue.");
    AddText(
        "If you have submitted your returns electronically you can print a P35 for your records but you do "
        "not have to submit an official paper P35.");
    ShadingCheck = new QCheckBox("Print P35 with &shading", this);
    ShadingCheck->setObjectName("ShadingCheck");
    // Only a value of 1 ticks the box; any other counts as no shading.
    ShadingCheck->setChecked(wizard_->Context->Printing.Session.Practice.PrintShading == 1);
    layout_->addWidget(ShadingCheck);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    layout_->addWidget(ToPdfCheck);
    OK = common::ui::ScreenButton("OK", "&Print the P35", this);
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "P&rinter Setup", this);
    // Both buttons must exist before this call, which only places them in the row.
    AddButtons(true, {OK, PrinterSetup});
    // The last page has nothing after it: Enter prints.
    Next->setEnabled(false);
    // Replaces the default set by AddButtons, so it has to follow that call, which also creates
    // keys_.
    keys_->SetDefault(OK);
    if (!wizard_->Context->Printing.PrinterSetup) PrinterSetup->setEnabled(false);
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        if (wizard_->Context->Printing.PrinterSetup) wizard_->Context->Printing.PrinterSetup(this);
    });
    connect(Back, &QPushButton::clicked, this, [this] {
        // Going back leaves the ticks on this page behind: the shading is stored only by OK_Click,
        // and the PDF tick starts clear on each new page.
        auto* page = common::ui::NewScreen<Wizard_EOY_P35_3>(this, wizard_);
        Hand(page, page->Next);
    });
    connect(OK, &QPushButton::clicked, this, &Wizard_EOY_P35_4::OK_Click);
    setTabOrder(OK, PrinterSetup);
    setTabOrder(PrinterSetup, ShadingCheck);
    setTabOrder(ShadingCheck, ToPdfCheck);
    setTabOrder(ToPdfCheck, Back);
}

// Returns true only after the P35 has been printed, the user told and the page closed. On false
// the page stays open, so the print can be tried again or given up with Cancel.
bool Wizard_EOY_P35_4::OK_Click() {
    auto& context = *wizard_->Context;
    auto& session = context.Printing.Session;
    // The tick becomes the practice's shading for the rest of the run (the next printout and this page
    // opened again start from it); this page does not write the settings file.
    const int shading = ShadingCheck->isChecked() ? 1 : 0;
    // Set before printing because PrintEndOfYearDocuments builds the job's settings from the
    // practice. It stays changed even when the print is then abandoned.
    session.Practice.PrintShading = static_cast<std::int16_t>(shading);
    // Taken once, outside the callback, so that the trial and the real printout carry the same
    // moment.
    const printing::PrintMoment moment = context.Now ? context.Now() : printing::Now();
    // A copy, so both runs of the callback work from the same figures.
    const store::EOYDataRecord answers = wizard_->Answers;
    const bool printed =
        PrintEndOfYearDocuments(context, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            return PrintPaperP35(job, session.Data, session.Practice, session.Tax, answers, shading, moment);
        });
    if (!printed) return false;
    Tell(P35PrintedMessage());
    // No page has been handed over to, so closeEvent ends the chooser's wait here as it does for
    // Cancel.
    close();
    return true;
}

} // namespace endofyear::ui

#include "moc_Wizard_EOY_P35.cpp"
