/*
 * Shows and edits the bank or building society details held for the current employee, in a
 * fixed-size dialog. The constructor builds the controls, connects them and then loads the record
 * through the same handlers the user's clicks run: the tick box fills the boxes and picks an
 * account type, and that choice adapts captions, height and tab order. Leaving a box only tidies
 * its text. The typed entries are checked and stored at OK, which also updates the tick on the
 * opening button and the flags the link points to.
 */
#include "employees/ui/Employee_BankingFrm.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/Caption.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "employees/BankingDetails.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

namespace {
// Display widths in twips of boxes 0..6.
constexpr std::array<int, 7> DisplayWidths{3600, 3600, 930, 1470, 3600, 1260, 3600};

// The narrowest width at which a wrapped text takes no more than `lines` lines.
int WidthForLines(const QLabel* label, int lines) {
    // Starts from the text's one-line width divided by the lines allowed, which is the least that
    // could do, then widens by 4 pixels until the wrapped height fits. Text 900 pixels long in two
    // lines starts at 450 and usually ends a little wider, because lines break only between words.
    // The label's font must already be set, and lines must not be zero.
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    int width = metrics.horizontalAdvance(text) / lines;
    while (metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height() >
           lines * metrics.lineSpacing())
        width += 4;
    return width;
}
} // namespace

Employee_BankingFrm::Employee_BankingFrm(const EmployeeScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Prompter.SetOwner(this);
    setObjectName("Employee_BankingFrm");
    setWindowTitle("Details for direct banking");
    // Closing the screen also destroys it, so a pointer kept to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* direct = new QGroupBox("Direct Banking", this);
    auto* directLayout = new QVBoxLayout(direct);
    auto* note =
        new QLabel("The program can produce output which will allow payment to employees via direct bank "
                   "transfer.  For an employee to be included in the direct bank transfer the program must "
                   "have details of the employee's bank account.",
                   direct);
    note->setWordWrap(true);
    // In two lines, so the dialog's height holds everything below it.
    note->setMinimumWidth(WidthForLines(note, 2));
    directLayout->addWidget(note);
    BankCheck = new QCheckBox("&Click here to include this employee in direct bank payments.", direct);
    BankCheck->setObjectName("BankCheck");
    directLayout->addWidget(BankCheck);

    BankOption[0] = new QRadioButton("Bank account", this);
    BankOption[1] = new QRadioButton("Building Society account   (see HELP screen for details)", this);
    auto* options = new QButtonGroup(this);
    // The button's id is its index: 0 for a bank, 1 for a building society. OptionChosen receives
    // this id, and BankCheckChanged works out the same numbers from the record.
    for (int i = 0; i < 2; ++i) {
        BankOption[static_cast<size_t>(i)]->setObjectName(QString("BankOption%1").arg(i));
        options->addButton(BankOption[static_cast<size_t>(i)], i);
    }

    LowerFrame = new QGroupBox("Employee Bank Account", this);
    LowerFrame->setObjectName("LowerFrame");
    auto* grid = new QGridLayout(LowerFrame);
    // Eight captions serve seven boxes. Captions 0 to 5 match boxes 0 to 5, caption 6 is a remark
    // beside box 5, and caption 7 belongs to box 6, so label and box indexes differ from there on.
    const char* captions[8] = {
        "&Name of Bank", "Name of &Branch",  "Bank &Sort Code", "&Account Number",
        "Account Na&me", "Bank &Ref Number", "(Optional)",      "Building Society Roll Number"};
    for (size_t i = 0; i < box.size(); ++i) {
        box[i] = new common::ui::EntryBox(LowerFrame);
        box[i]->setObjectName(QString("box%1").arg(i));
        int width = common::ui::TwipsToPixelsX(DisplayWidths[i], box[i]);
        // The sort code, account number and reference show every digit they keep, whatever the font.
        if (i == 2 || i == 3 || i == 5) {
            // A box that keeps n characters is made at least as wide as n + 2 zeros in its own
            // font; the two extra leave room at the edges. The twips width still applies when it
            // is larger.
            const QString digits(BankBoxWidths[i], QChar('0'));
            width = std::max(width, box[i]->fontMetrics().horizontalAdvance(digits + "00"));
        }
        box[i]->setFixedWidth(width);
    }
    // The first six captions' letters reach their boxes.
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] = i < 6 ? common::ui::Caption(captions[i], box[i], LowerFrame)
                     : new QLabel(captions[i], LowerFrame);
        l[i]->setObjectName(QString("l%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(l[static_cast<size_t>(i)], i, 0);
        grid->addWidget(box[static_cast<size_t>(i)], i, 1);
    }
    grid->addWidget(l[6], 5, 2);
    grid->addWidget(l[7], 6, 0);
    grid->addWidget(box[6], 6, 1);
    // Lines 450 twips apart, and the captions' column as wide as its widest caption whether or not the
    // roll number shows, so choosing a building society only adds that line.
    grid->setVerticalSpacing(
        std::max(0, common::ui::TwipsToPixelsY(450, LowerFrame) - box[0]->sizeHint().height()));
    int captionWidth = 0;
    // These are the captions that appear only once an option is chosen, plus the roll number's.
    // They are measured now because the labels do not hold the first three yet.
    for (const char* caption : {"&Name of Society", "Society &Sort Code", "BACS &Ref Number", captions[7]}) {
        QLabel probe(caption);
        captionWidth = std::max(captionWidth, probe.sizeHint().width());
    }
    grid->setColumnMinimumWidth(0, captionWidth);
    // The lines stay together at the frame's top left at any frame size.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(3, 1);

    const auto buttons = MakeScreenButtons(this, link_, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    for (size_t i = 0; i < box.size(); ++i) {
        box[i]->SetCancelButton(Cancel);
        box[i]->SetNext(i + 1 < 6 ? static_cast<QWidget*>(box[i + 1]) : OK);
        if (i > 0 && i < 6) box[i]->SetPrevious(box[i - 1]);
        // The index is captured by value, since the handler runs long after the loop has ended. It
        // returns true for every box: wrong entries are refused at OK, not here.
        common::ui::SetLeaveCheck(box[i], [this, i](QWidget*) {
            BoxLeft(static_cast<int>(i));
            return true;
        });
    }
    box[5]->SetNext(OK); // box 6 once a building society is chosen
    box[6]->SetPrevious(box[5]);
    box[0]->SetPrevious(box[0]); // Up goes nowhere from the first box

    // Close margins and the two options on one line: the dialog is no taller than its given height.
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(BankOption[0]);
    optionRow->addSpacing(common::ui::TwipsToPixelsX(600, this));
    optionRow->addWidget(BankOption[1]);
    optionRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(common::ui::TwipsToPixelsX(90, this), common::ui::TwipsToPixelsY(60, this),
                               common::ui::TwipsToPixelsX(90, this), common::ui::TwipsToPixelsY(60, this));
    layout->setSpacing(common::ui::TwipsToPixelsY(60, this));
    layout->addWidget(direct);
    layout->addLayout(optionRow);
    layout->addWidget(LowerFrame);
    layout->addStretch(1);
    layout->addLayout(buttons.Row);
    for (auto* frame : {direct, LowerFrame})
        frame->layout()->setContentsMargins(
            common::ui::TwipsToPixelsX(135, frame), common::ui::TwipsToPixelsY(30, frame),
            common::ui::TwipsToPixelsX(135, frame), common::ui::TwipsToPixelsY(60, frame));
    directLayout->setSpacing(common::ui::TwipsToPixelsY(30, direct));
    // The width is taken from the finished layout, so this has to follow the last widget and
    // margin added above.
    setFixedWidth(layout->totalMinimumSize().width());

    connect(BankCheck, &QCheckBox::toggled, this, &Employee_BankingFrm::BankCheckChanged);
    // Switching options toggles both buttons, one off and one on. Acting only on the one turned on
    // runs OptionChosen once per switch.
    connect(options, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) OptionChosen(id);
    });
    connect(OK, &QPushButton::clicked, this, &Employee_BankingFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Employee_BankingFrm::CancelPressed);

    common::ui::ApplyColourScheme(this, link_.Screen);
    // Load: nothing chosen, everything out of use, until the tick says the record holds details.
    BankCheckChanged(false);
    // The unticked load returns before OptionChosen, so the roll number's line and the height are
    // set here from the record.
    l[7]->setVisible(link_.Session.CurrentEmployee.IsBuildingSociety != 0);
    box[6]->setVisible(link_.Session.CurrentEmployee.IsBuildingSociety != 0);
    FitHeight(link_.Session.CurrentEmployee.IsBuildingSociety != 0);
    // Ticking the box fires toggled, which fills the screen through BankCheckChanged(true). It
    // therefore has to come after the connections are made.
    if (store::InUse(link_.Session.CurrentEmployee.BankDetailsPresent)) BankCheck->setChecked(true);
}

// Puts the lower half in or out of use and, when ticked, reloads it from the record. Text typed
// before an untick and not stored is replaced by the record's on the next tick. Box 6 is left to
// OptionChosen, as it is used only for a building society.
void Employee_BankingFrm::BankCheckChanged(bool ticked) {
    auto& record = link_.Session.CurrentEmployee;
    LowerFrame->setEnabled(ticked);
    for (int i = 0; i < 6; ++i)
        SetBoxInUse(box[static_cast<size_t>(i)], ticked, link_);
    for (int i = 0; i < 7; ++i)
        l[static_cast<size_t>(i)]->setEnabled(ticked);
    for (auto* option : BankOption)
        option->setEnabled(ticked);
    if (!ticked) {
        // No option chosen: the group lets none be checked only while it is not exclusive.
        for (auto* option : BankOption) {
            // Unchecking also fires idToggled, but with on false, which the connected handler
            // ignores, so captions and height stay as they are.
            option->group()->setExclusive(false);
            option->setChecked(false);
            option->group()->setExclusive(true);
        }
        return;
    }
    const store::FixedText<30>* texts[2] = {&record.BankName, &record.BranchName};
    for (int i = 0; i < 2; ++i)
        box[static_cast<size_t>(i)]->setText(common::ui::PadTextToWidth(
            ScreenText(texts[i]->Trimmed()), DisplayWidths[static_cast<size_t>(i)], box[0]));
    box[2]->setText(
        common::ui::PadTextToWidth(ScreenText(record.SortCode.Trimmed()), DisplayWidths[2], box[2]));
    box[3]->setText(
        common::ui::PadTextToWidth(ScreenText(record.AccountNumber.Trimmed()), DisplayWidths[3], box[3]));
    if (!store::InUse(record.BankDetailsPresent)) {
        // The names as the employee screen shows them: a new employee's reach the record only at its save.
        std::string forename = record.Forename.Trimmed(), surname = record.Surname.Trimmed();
        // The record's names stand when the employee screen is gone or lacks one of the boxes.
        if (link_.EmployeeScreen) {
            if (auto* f = link_.EmployeeScreen->findChild<QLineEdit*>("ForeNameBox"))
                forename = RecordText(f->text());
            if (auto* n = link_.EmployeeScreen->findChild<QLineEdit*>("SurnameBox"))
                surname = RecordText(n->text());
        }
        // Has to run before boxes 4 and 5 are filled, because they are read from the record just
        // below.
        ProposeBankingDefaults(record, link_.Session.CurrentEmployeeNumber, forename, surname);
    }
    box[4]->setText(ScreenText(record.AccountName.Trimmed()));
    box[5]->setText(ScreenText(record.BACSReference.Trimmed()));
    // Any non-zero value counts as a building society, so −1 and 1 both give option 1.
    const int option = record.IsBuildingSociety == 0 ? 0 : 1;
    // Checking a button that is already checked fires no signal, so OptionChosen is then called
    // directly.
    if (BankOption[static_cast<size_t>(option)]->isChecked())
        OptionChosen(option);
    else
        BankOption[static_cast<size_t>(option)]->setChecked(true);
    box[0]->setFocus();
}

// Adapts the screen to the account type: 0 for a bank, 1 for a building society. It changes only
// the controls; the record's own mark is left for OK to store.
void Employee_BankingFrm::OptionChosen(int option) {
    const bool society = option == 1;
    FitHeight(society);
    box[6]->setVisible(society);
    l[7]->setVisible(society);
    l[0]->setText(society ? "&Name of Society" : "&Name of Bank");
    l[2]->setText(society ? "Society &Sort Code" : "Bank &Sort Code");
    if (!society) l[5]->setText("BACS &Ref Number");
    if (society) {
        SetBoxInUse(box[6], true, link_);
        // The roll number comes from the record each time a building society is chosen, so one
        // typed but not stored is lost by switching to bank and back.
        box[6]->setText(common::ui::PadTextToWidth(
            ScreenText(link_.Session.CurrentEmployee.RollNumber.Trimmed()), DisplayWidths[6], box[6]));
    }
    // Keeps a hidden box out of the key order: box 5 leads to the roll number only while that
    // shows.
    box[5]->SetNext(society ? static_cast<QWidget*>(box[6]) : OK);
}

// The roll number's line makes the frame and the dialog 480 twips taller.
void Employee_BankingFrm::FitHeight(bool society) {
    // The frame gains 450 twips (3825 − 3375), one grid line, while the dialog gains 480 (6190 −
    // 5710). The title-bar allowance is added to the dialog's height only.
    LowerFrame->setFixedHeight(common::ui::TwipsToPixelsY(society ? 3825 : 3375, this));
    setFixedHeight(
        common::ui::TwipsToPixelsY(link_.Screen.TitleBarAllowance + (society ? 6190 : 5710), this));
}

void Employee_BankingFrm::BoxLeft(int index) {
    common::ui::ResetEntryOverwriteFlags();
    auto* b = box[static_cast<size_t>(index)];
    // Trimming comes before the cut so that padding from an earlier visit does not use up the
    // allowed length. With a limit of 8, two leading spaces and eight digits keep all eight
    // digits. Shorter text passes whole, and box 6 is not cut.
    std::string text = store::Trim(RecordText(b->text()));
    if (index < 6) text = text.substr(0, static_cast<size_t>(BankBoxWidths[static_cast<size_t>(index)]));
    b->setText(common::ui::PadTextToWidth(ScreenText(text), DisplayWidths[static_cast<size_t>(index)], b));
}

void Employee_BankingFrm::OkPressed() {
    auto& record = link_.Session.CurrentEmployee;
    if (!BankCheck->isChecked()) {
        // Only the mark that details are held is cleared; the entry is neither checked nor stored.
        store::SetInUse(record.BankDetailsPresent, false);
        common::ui::SetButtonTick(link_.Button, 0);
        if (link_.BankDetailsConfirmed) *link_.BankDetailsConfirmed = 0;
        CancelPressed();
        return;
    }
    BankingEntry entry;
    std::string* fields[7] = {&entry.BankName,    &entry.BranchName, &entry.SortCode,  &entry.AccountNumber,
                              &entry.AccountName, &entry.Reference,  &entry.RollNumber};
    // Trimming removes the display padding, so the check and the store see just what was typed.
    // The roll number is read even while its box is hidden.
    for (size_t i = 0; i < box.size(); ++i)
        *fields[i] = store::Trim(RecordText(box[i]->text()));
    entry.BuildingSociety = BankOption[1]->isChecked();
    // A refusal carries its message and the index of the box at fault. The screen stays open with
    // the focus there, and nothing has been stored yet.
    if (const auto refusal = CheckBankingEntry(entry)) {
        Tell(link_, refusal->Message);
        box[static_cast<size_t>(refusal->Box)]->setFocus();
        return;
    }
    StoreBankingEntry(entry, record);
    common::ui::SetButtonTick(link_.Button, -1);
    // Both flags are optional, so a null pointer means the opener does not follow that one.
    if (link_.BankDetailsConfirmed) *link_.BankDetailsConfirmed = -1;
    if (link_.DetailsChanged) *link_.DetailsChanged = -1;
    close();
}

// Undoes nothing. OkPressed also leaves through here after clearing the mark, so restoring the
// record at this point would cancel that removal.
void Employee_BankingFrm::CancelPressed() {
    close();
}

} // namespace employees::ui

#include "moc_Employee_BankingFrm.cpp"
