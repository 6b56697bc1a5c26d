/*
 * Keeps an employee's lists of regular extra payments and extra deductions, with one list form and
 * one entry form serving both kinds. Data moves through three copies of the employee record: the
 * session's, the list form's and the entry form's. Each form edits its own copy, and its OK hands
 * the whole record one step back, so a change reaches the session only when both forms are
 * accepted. The entry form redraws the list's grid whenever it closes, by OK or by Cancel.
 */
#include "paydetails/ui/PayDetails_ExtraPaymentsfrm.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/TypedEntries.h"
#include "paydetails/ExtraItems.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
// Calls f with the record's payments or deductions.
template <class F> void WithList(store::EmployeeRecord& r, bool payments, F f) {
    // Both branches are compiled for every caller, so f must accept either list. The callers pass
    // lambdas with an auto parameter for that reason.
    if (payments) {
        f(r.ExtraPayments);
    } else {
        f(r.ExtraDeductions);
    }
}
} // namespace

namespace {
// Gathers everything that differs on screen between the two kinds of list. It is a free function
// because the result is needed as an argument to the ListForm constructor, before any member of
// the form exists.
ListLayout ExtrasLayout(bool payments, const QString& caption) {
    ListLayout l;
    l.Name = payments ? "PayDetails_ExtraPaymentsfrm" : "PayDetails_ExtraDeductionsfrm";
    l.Caption = caption;
    l.HelpTopic = payments ? 1104 : 1108;
    l.FrameCaption =
        payments ? "Entering User-defined Additional Payments" : "Entering User-defined Deductions";
    l.FrameText = payments
                      ? "This screen allows you to define up to three extra payments to be made to the "
                        "employee each month."
                      : "This screen allows you to define up to three extra deductions to be taken from the "
                        "employee each month.";
    if (payments) {
        l.Headings = {"Name of extra payment\n(as appears on payslip)", "Amount of additional payment",
                      "Included before\ntax calculation", "Included before\nNIC calculation",
                      "Included before\nNHS pension\ncalculation"};
    } else {
        l.Headings = {"Name of extra deduction\n(as appears on payslip)", "Amount of deduction",
                      "Subtract deduction \nbefore \ntax calculation",
                      "Subtract deduction\nbefore\nNIC calculation",
                      "Subtract deduction\nbefore\npension calculation"};
    }
    // One width for each of the five headings. PlaceDataOnGrid builds rows of five cells in the
    // same order, so a new column has to be added in all three places.
    l.ColumnTwips = {3000, 1700, 1500, 1500, 1500};
    l.RowTwips = 700;
    return l;
}
} // namespace

ExtrasListForm::ExtrasListForm(const SubFormLink& link, bool payments, const QString& caption,
                               QWidget* parent)
    : ListForm(link, ExtrasLayout(payments, caption), parent),
      EmployeeEditCopy2(link.Session.EmployeeEditCopy), Payments(payments) {
    // Called here and not in the base class, because it needs EmployeeEditCopy2 and Payments,
    // which are set after ListForm has been built.
    PlaceDataOnGrid();
}

PayDetails_ExtraPaymentsfrm::PayDetails_ExtraPaymentsfrm(const SubFormLink& link, const QString& caption,
                                                         QWidget* parent)
    : ExtrasListForm(link, true, caption, parent) {}

PayDetails_ExtraDeductionsfrm::PayDetails_ExtraDeductionsfrm(const SubFormLink& link, const QString& caption,
                                                             QWidget* parent)
    : ExtrasListForm(link, false, caption, parent) {}

void ExtrasListForm::PlaceDataOnGrid() {
    // An entry emptied in the middle of the list closes its gap, so the ones behind it stay listed.
    std::vector<std::array<QString, 5>> rows;
    // Compacting changes the working copy itself, not just what is shown. Grid row and list slot
    // therefore stay in step: with entries in slots 1 and 3, the second moves up to slot 2 and is
    // listed, edited and deleted as row 2.
    WithList(EmployeeEditCopy2, Payments, [&rows](auto& list) {
        CompactExtras(list);
        for (int r = 0; r < CountExtras(list); ++r) {
            const auto& e = list[static_cast<std::size_t>(r)];
            // The flags count as Yes at exactly 1, and any other stored value shows as No. The
            // pension flag is read through PensionFlag, so the two kinds of entry can be handled
            // by the same code.
            rows.push_back({ToScreen(e.PayslipText.Str()),
                            QString::fromStdString(common::FormatAmountText(e.Amount)),
                            e.BeforeTax == 1 ? "Yes" : "No", e.BeforeNIC == 1 ? "Yes" : "No",
                            PensionFlag(e) == 1 ? "Yes" : "No"});
        }
    });
    FillGrid(rows);
}

void ExtrasListForm::AddPressed() {
    // Row 0 stands for no selection, so after a refused Add the Edit and Delete buttons do nothing
    // until a row is chosen.
    ChooseRow(0);
    if (ListCount >= MaxListEntries) {
        Prompter.Tell(messages::TooManyEntriesTitle, messages::TooManyExtras(Payments),
                      platform::Icon::Error);
        return;
    }
    // The new entry takes the slot after the last listed one. With ListCount at 2 it becomes 3,
    // and slot 3 opens, which the entry form reads as index 2. Because PlaceDataOnGrid has closed
    // the gaps, that slot lies behind the filled ones.
    ++ListCount;
    SelectedListRow = ListCount;
    OpenEntry(SelectedListRow);
}

void ExtrasListForm::EditPressed() {
    if (SelectedListRow == 0) return;
    OpenEntry(SelectedListRow);
}

// Opens the entry form on a 1-based slot, for a new entry as well as an existing one. The form
// gets this list by reference, reads the record from it and writes back to it, so the list has to
// outlive the entry form.
void ExtrasListForm::OpenEntry(int slot) {
    SingleExtraForm* entry =
        Payments
            ? static_cast<SingleExtraForm*>(common::ui::NewScreen<PayDetails_SingleExtraPaymentFrm>(
                  this, *this, slot, link_.PayCategory))
            : common::ui::NewScreen<PayDetails_SingleExtraDeductionFrm>(this, *this, slot, link_.PayCategory);
    common::ui::GoesWith(*entry, *this); // it writes this list
    ShowEntryForm(entry);
}

void ExtrasListForm::DeletePressed() {
    if (SelectedListRow == 0) return;
    // Deletes from the working copy, so Cancel on the list can still bring the entry back. The
    // redraw afterwards closes the gap and renumbers the rows.
    WithList(EmployeeEditCopy2, Payments, [this](auto& list) { DeleteExtra(list, SelectedListRow); });
    PlaceDataOnGrid();
}

void ExtrasListForm::OkPressed() {
    bool stored = false;
    WithList(EmployeeEditCopy2, Payments, [&stored](auto& list) {
        // The list is finished before it is counted, so the pay form is told about what is really
        // stored. An empty list gives false.
        FinishExtrasList(list);
        stored = CountExtras(list) > 0;
    });
    Session.EmployeeEditCopy = EmployeeEditCopy2;
    ReturnToPayForm(link_, stored);
    CloseForm();
}

void ExtrasListForm::CancelPressed() {
    bool changed = false;
    bool held = false;
    // Compares the working list with the session's, which this form has not touched. WithList is
    // no help here, as it hands over one list of one record that may be changed, and this needs
    // the same list from two records, one of them const.
    const auto& original = Session.EmployeeEditCopy;
    if (Payments) {
        changed = ExtrasListChanged(EmployeeEditCopy2.ExtraPayments, original.ExtraPayments);
        held = CountExtras(original.ExtraPayments) > 0;
    } else {
        changed = ExtrasListChanged(EmployeeEditCopy2.ExtraDeductions, original.ExtraDeductions);
        held = CountExtras(original.ExtraDeductions) > 0;
    }
    // The default answer is No, so a stray Enter keeps the form and its changes. Nothing is asked
    // when the lists agree.
    if (changed && Prompter.Ask(messages::ExtrasChangedTitle(Payments),
                                messages::ExtrasChangedQuestion(Payments), platform::Icon::Information,
                                platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
        return;
    // Reports the session's list, since the working copy is being dropped.
    ReturnToPayForm(link_, held);
    CloseForm();
}

// ---- One entry ----

SingleExtraForm::SingleExtraForm(ExtrasListForm& list, int slot, int payCategory, QWidget* parent)
    // Named before its buttons are made: the Help button looks its topic up by the screen's name.
    : PayWindow(list.Session, list.Prompter,
                list.Payments ? "PayDetails_SingleExtraPaymentFrm" : "PayDetails_SingleExtraDeductionFrm",
                list.Payments ? "Screen to define an Additional Payment" : "Screen to define a Deduction",
                1102, parent),
      EmployeeEditCopy3(list.EmployeeEditCopy2), list_(list), slot_(slot), payCategory_(payCategory) {
    MakeButtons(true);
    const bool payments = list.Payments;
    QWidget* frame = MakeTextFrame(
        QString(),
        payments ? QStringList{"This is a field for a regular additional payment.  All of the details can "
                               "also be adjusted each month at the temporary adjustment screen.",
                               "This payment is not included in the budget calculations.  Use a cash "
                               "adjustment, or the employment category with multiple payments, for a "
                               "payment that is charged to a budget."}
                 : QStringList{"This is a field for a regular deduction.  All of the details can also be "
                               "adjusted each month at the temporary adjustment screen.",
                               "This deduction is not included in the budget calculations.  Use a "
                               "negative cash adjustment for a deduction that is set against a budget."},
        this);
    // Fills the widgets from whichever entry type is passed in. It has to run before the texts,
    // key order and layout below, which use the widgets it creates.
    auto slotValues = [&](auto& e) {
        TextBox = MakeTextBox(this, "TextBox", e.PayslipText.Str());
        AmountBox = MakeAmountBox(this, "AmountBox", e.Amount);
        TaxCheck = new QCheckBox(this);
        NICCheck = new QCheckBox(this);
        PensionCheck = new QCheckBox(this);
        TaxCheck->setChecked(e.BeforeTax == 1);
        NICCheck->setChecked(e.BeforeNIC == 1);
        PensionCheck->setChecked(PensionFlag(e) == 1);
    };
    // Turns the 1-based slot into an array index and holds it within the three entries: slot 3
    // gives 2, and a slot of 0 would give 0. OkPressed repeats the same sum, so the entry read
    // here is the one written there.
    const auto index = static_cast<std::size_t>(std::clamp(slot_, 1, 3) - 1);
    if (payments) {
        slotValues(EmployeeEditCopy3.ExtraPayments[index]);
    } else {
        slotValues(EmployeeEditCopy3.ExtraDeductions[index]);
    }
    TaxCheck->setObjectName("TaxCheck");
    NICCheck->setObjectName("NICCheck");
    PensionCheck->setObjectName("PensionCheck");
    TaxCheck->setText(payments
                          ? "Highlight this box if the addition is to be included in TA&X calculations"
                          : "Tick this box if the deduction is to be subtracted before TA&X calculations");
    NICCheck->setText(payments
                          ? "Highlight this box if the addition is to be included in NI&C calculations"
                          : "Tick this box if the deduction is to be subtracted before NI&C calculations");
    PensionCheck->setText(
        payments ? "Highlight this box if the addition is to be included in NHS &Pension calculations"
                 : "Tick this box if the deduction is to be subtracted before NHS &Pension calculations");
    TextBox->setFixedWidth(common::ui::TwipsToPixelsX(2600, this));
    TextBox->SetNext(AmountBox);
    AmountBox->SetPrevious(TextBox);
    AmountBox->SetNext(OK);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel(payments ? "&Text that will appear on a payslip to describe the extra payment."
                                       : "&Text that will appear on a payslip to describe the deduction.",
                              TextBox, this),
                    0, 0);
    grid->addWidget(TextBox, 0, 1);
    grid->addWidget(
        MakeLabel(payments ? "&Amount of additional payment" : "&Amount of the deduction", AmountBox, this),
        1, 0);
    grid->addWidget(AmountBox, 1, 1);
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(grid);
    for (QWidget* w : {TaxCheck, NICCheck, PensionCheck})
        layout->addWidget(w);
    layout->addLayout(buttons);
    // Its width, but never narrower than its longest tick's words, which would be cut.
    setFixedWidth(std::max(common::ui::TwipsToPixelsX(8000, this), layout->totalMinimumSize().width()));

    // The check runs TextLeft, whose false result reports that the text was too long.
    TextBox->SetCheck([this](QWidget*) { return TextLeft(); });
    connect(OK, &QPushButton::clicked, this, &SingleExtraForm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &SingleExtraForm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
    // Taken last, when every box and tick holds its starting value. CancelPressed compares against
    // this snapshot, so a widget filled after this point would look like something the user had
    // typed.
    opened_ = common::ui::TypedEntries(*this);
}

bool SingleExtraForm::TextLeft() {
    // The limit of 20 applies to the trimmed text in the bytes that ToBytes gives, so outer spaces
    // do not count. Text of 20 bytes passes; text of 25 brings the warning, is cut to its first 20
    // and returns false so that the user can look at the result.
    const std::string text = store::Trim(ToBytes(TextBox->text()));
    if (text.size() <= 20) {
        TextBox->setText(ToScreen(text));
        return true;
    }
    Prompter.Tell(messages::TooManyLettersTitle, messages::PayslipTextTooLong(), platform::Icon::Warning);
    TextBox->setText(ToScreen(text.substr(0, 20)));
    TextBox->ClearOverwriteFlag();
    return false;
}

void SingleExtraForm::OkPressed() {
    AmountBox->Reformat();
    const double amount = AmountBox->Amount();
    // Both refusals return before anything is stored and leave the form open. A negative amount
    // also moves the focus to the amount box. The pension refusal depends on the pay category as
    // well as on the tick.
    switch (CheckExtraEntry(amount, PensionCheck->isChecked(), payCategory_)) {
    case ExtraRefusal::Negative:
        Prompter.Tell(messages::ErrorTitle, messages::NegativeExtra(list_.Payments), platform::Icon::Error);
        common::ui::ResetEntryOverwriteFlags();
        AmountBox->setFocus();
        return;
    case ExtraRefusal::PensionNotAllowed:
        Prompter.Tell(messages::PensionBoxTitle, messages::PensionBoxNotAllowed(), platform::Icon::Error);
        return;
    case ExtraRefusal::None:
        break;
    }
    std::string text = store::Trim(ToBytes(TextBox->text()));
    const auto index = static_cast<std::size_t>(std::clamp(slot_, 1, 3) - 1);
    const bool tax = TaxCheck->isChecked(), nic = NICCheck->isChecked(), pension = PensionCheck->isChecked();
    // Writes to this form's copy, at the slot it was opened on. The other entries in the record go
    // back as they were when the form opened.
    if (list_.Payments) {
        StoreExtra(EmployeeEditCopy3.ExtraPayments[index], text, amount, tax, nic, pension);
    } else {
        StoreExtra(EmployeeEditCopy3.ExtraDeductions[index], text, amount, tax, nic, pension);
    }
    common::ui::ResetEntryOverwriteFlags();
    // Must come before Close, which redraws the grid from the list's copy. The whole record is
    // replaced, so the list's copy must not be changed elsewhere while this form is open.
    list_.EmployeeEditCopy2 = EmployeeEditCopy3;
    Close();
}

void SingleExtraForm::CancelPressed() {
    // Typed entries are not dropped unasked: the list's own question.
    if (common::ui::TypedEntries(*this) != opened_ &&
        Prompter.Ask(messages::ExtrasChangedTitle(list_.Payments),
                     messages::ExtrasChangedQuestion(list_.Payments), platform::Icon::Information,
                     platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
        return;
    Close();
}

void SingleExtraForm::Close() {
    // The grid is redrawn after a cancel too, because AddPressed raised the count and selection
    // before there was an entry to show.
    list_.PlaceDataOnGrid();
    CloseForm();
}

} // namespace paydetails::ui

#include "moc_PayDetails_ExtraPaymentsfrm.cpp"
