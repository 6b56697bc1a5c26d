/*
 * Keeps an employee's attachment orders as a short list and lets the user enter or change one
 * order on a second screen. Changes pass through two working copies: the list takes
 * EmployeeEditCopy2 from the session's record, and the details screen takes EmployeeEditCopy3 from
 * that. OK on the details screen writes its copy over the list's copy and redraws the grid; OK on
 * the list writes the list's copy to the session. Cancel on either screen writes nothing back. An
 * order is known by its slot, counted from 1, which is also its grid row; 0 stands for no row, or
 * for a new order.
 */
#include "paydetails/ui/PayDetails_Attachment1frm.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/TypedEntries.h"
#include "paydetails/AttachmentItems.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
// Base colour of a box that takes no input. Box0 gets it once at construction; ShowType switches
// Box1 and Box2 between it and white as the type changes.
const QColor LightGrey(224, 224, 224);
} // namespace

// The five headings and five widths go with the five texts per row built in PlaceDataOnGrid, so a
// column added here must be added there too.
PayDetails_Attachment1frm::PayDetails_Attachment1frm(const SubFormLink& link, const QString& caption,
                                                     QWidget* parent)
    : ListForm(
          link,
          {"PayDetails_Attachment1frm",
           caption,
           21021,
           "Entering Attachments of Earnings",
           "This screen allows you to define up to three attachment of earnings for the employee.  Click "
           "on Add to add an order.  To edit or remove an entry click on it and then on Edit or Delete.  "
           "Move up changes the order of the entries and hence their priority: the first entry has the "
           "highest priority.",
           {"Type of Attachment Order", "Calculation Method", "Amount", "Protected\nEarnings",
            "Employer's\nFee"},
           {3000, 2000, 2000, 2000, 1100},
           750,
           true},
          parent),
      EmployeeEditCopy2(link.Session.EmployeeEditCopy) {
    // Has to wait for the constructor body: the grid is filled from EmployeeEditCopy2, which is
    // built after the base class, and a virtual call made from the base constructor would not
    // reach this class's version.
    PlaceDataOnGrid();
}

void PayDetails_Attachment1frm::PlaceDataOnGrid() {
    const auto& orders = EmployeeEditCopy2.AttachmentOrders;
    // One row for each order counted, read from the first slot on, so row r shows slot r + 1. The
    // edit, delete and move buttons rely on this match.
    std::vector<std::array<QString, 5>> rows(static_cast<std::size_t>(CountOrders(orders)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& o = orders[r];
        // An unknown type leaves its row blank rather than dropping it; dropping it would shift
        // the rows below away from their slots. The test also keeps such a type out of the text
        // functions.
        if (o.OrderType < 1 || o.OrderType > 12) continue;
        // Types with entered amounts show both figures; for the others the two columns read "Not
        // applicable", whatever the record holds there.
        const bool entered = IsEnteredOrderType(o.OrderType);
        rows[r] = {ToScreen(OrderGridText(o.OrderType)), ToScreen(OrderGridMethod(o.OrderType)),
                   entered ? QString::fromStdString(common::FormatAmountText(o.Amount)) : "Not applicable",
                   entered ? QString::fromStdString(common::FormatAmountText(o.ProtectedEarnings))
                           : "Not applicable",
                   o.ClaimAdministrationFee == 1 ? "Yes" : "No"};
    }
    FillGrid(rows);
}

// A new order goes after the existing ones, so the selection is set to row 0 first. With three
// entries the user is told and the details screen is not opened, which keeps the slot worked out
// there at 3 or below.
void PayDetails_Attachment1frm::AddPressed() {
    ChooseRow(0);
    if (ListCount >= 3) {
        Prompter.Tell(messages::TooManyEntriesTitle, messages::TooManyAttachments(), platform::Icon::Error);
        return;
    }
    OpenDetails(false);
}

void PayDetails_Attachment1frm::EditPressed() {
    // Row 0 means nothing is selected. Without this test the details screen would open with slot
    // 0, which it takes as adding a new order.
    if (SelectedListRow == 0) return;
    OpenDetails(true);
}

void PayDetails_Attachment1frm::OpenDetails(bool editing) {
    // The details screen gets a reference to this list, reads its copy on opening and writes to it
    // on OK, so the list must outlive it.
    auto* details =
        common::ui::NewScreen<PayDetails_Attachment2frm>(this, *this, editing ? SelectedListRow : 0);
    if (editing) details->setWindowTitle("Edit an attachment entry.");
    ShowEntryForm(details);
}

void PayDetails_Attachment1frm::DeletePressed() {
    if (SelectedListRow == 0) return;
    // Changes the working copy alone, with no question asked here; Cancel on the list can still
    // bring the deleted order back by leaving the session's record as it was.
    DeleteOrder(EmployeeEditCopy2.AttachmentOrders, SelectedListRow);
    PlaceDataOnGrid();
    OK->setFocus();
}

void PayDetails_Attachment1frm::MoveUpPressed() {
    // Row 1 has nothing above it and row 0 is no selection, so neither moves. For example, with
    // row 3 selected, the third order is the one moved up.
    if (SelectedListRow == 2 || SelectedListRow == 3)
        MoveOrderUp(EmployeeEditCopy2.AttachmentOrders, SelectedListRow);
    PlaceDataOnGrid();
    OK->setFocus();
}

void PayDetails_Attachment1frm::OkPressed() {
    // Two orders of the same type are refused here and not on the details screen, whose check sees
    // one entry alone. So the list may hold a duplicate for a while, as long as it is gone by OK.
    if (HasDuplicateOrderTypes(EmployeeEditCopy2.AttachmentOrders)) {
        Prompter.Tell(messages::IdenticalTitle, messages::IdenticalAttachments(), platform::Icon::Error);
        return;
    }
    Session.EmployeeEditCopy = EmployeeEditCopy2;
    // The pay form is told whether there are any orders by looking at the first slot, which works
    // because orders fill the slots from the first without gaps.
    ReturnToPayForm(link_, store::InUse(EmployeeEditCopy2.AttachmentOrders[0].InUse));
    CloseForm();
}

void PayDetails_Attachment1frm::CancelPressed() {
    // The question is put only if the orders differ from the session's. Any answer but Yes keeps
    // the list open, and No is the default, so a hasty Enter loses nothing.
    if (OrdersListChanged(EmployeeEditCopy2.AttachmentOrders, Session.EmployeeEditCopy.AttachmentOrders) &&
        Prompter.Ask(messages::AttachmentsChangedTitle, messages::AttachmentsChangedQuestion(),
                     platform::Icon::Information, platform::Buttons::YesNo,
                     platform::Answer::No) != platform::Answer::Yes)
        return;
    // Uses the session's record, not the working copy: the changes are being dropped, so the pay
    // form must be told what was there before. If the one order was deleted and then Cancel
    // pressed, it still counts as in use.
    ReturnToPayForm(link_, store::InUse(Session.EmployeeEditCopy.AttachmentOrders[0].InUse));
    CloseForm();
}

// ---- One order ----

PayDetails_Attachment2frm::PayDetails_Attachment2frm(PayDetails_Attachment1frm& list, int slot,
                                                     QWidget* parent)
    : PayWindow(list.Session, list.Prompter, "PayDetails_Attachment2frm",
                "Attachment for " + ToScreen(store::EmployeeFullName(list.Session.CurrentEmployee)), 21022,
                parent),
      EmployeeEditCopy3(list.EmployeeEditCopy2), list_(list), slot_(slot) {
    // The buttons are made before the boxes because OK is used below as the place the focus moves
    // on to.
    MakeButtons(false);
    QWidget* frame =
        MakeTextFrame("Attachment of Earnings",
                      {"Select the type of earnings attachment from the drop-down menu.  The other fields "
                       "will then be adjusted, depending on the data required for that type of "
                       "attachment.  See the Help screen for more details"},
                      this);
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName("TypeCombo");
    for (int t = 1; t <= 12; ++t)
        TypeCombo->addItem(ToScreen(OrderListText(t)));
    // Qt selects the first item when one is added to an empty combo box. Clearing that makes the
    // user choose: position -1 gives type 0, while positions 0 to 11 give types 1 to 12.
    TypeCombo->setCurrentIndex(-1);
    Box0 = new common::ui::EntryBox(this);
    Box0->setObjectName("Box0");
    Box0->setReadOnly(true);
    QPalette grey = Box0->palette();
    common::ui::SetBackRoles(grey, {QPalette::Base}, LightGrey); // as every box that takes no input
    Box0->setPalette(grey);
    // Wide enough for every type's method, and the list for every type's name, in this font.
    int methodWidth = common::ui::TwipsToPixelsX(5200, this);
    int typeWidth = 0;
    // Measures all twelve types now, so neither the method box nor the list has to change width
    // when another type is chosen. The 16 and 40 are pixels added to the width of the text.
    for (int t = 1; t <= 12; ++t) {
        methodWidth = std::max(methodWidth,
                               Box0->fontMetrics().horizontalAdvance(ToScreen(OrderDetailsMethod(t))) + 16);
        typeWidth =
            std::max(typeWidth, TypeCombo->fontMetrics().horizontalAdvance(ToScreen(OrderListText(t))) + 40);
    }
    Box0->setMinimumWidth(methodWidth);
    TypeCombo->setMinimumWidth(typeWidth);
    Box1 = new common::ui::EntryBox(this);
    Box1->setObjectName("Box1");
    Box2 = new common::ui::EntryBox(this);
    Box2->setObjectName("Box2");
    Box1->SetNext(Box2);
    Box2->SetPrevious(Box1);
    Box2->SetNext(OK);
    // Display only, the method hands the focus on: to the amount when the type takes one, else to OK; the
    // amounts of a type by tables (or of no type) hand it to OK.
    common::ui::HandFocusOn(Box0, [this] { return Box1->isReadOnly() ? static_cast<QWidget*>(OK) : Box1; });
    // The test is made when the function is called, since ShowType turns these boxes between
    // editable and read-only as the type changes. The null result is for a box that takes input
    // and so has no other place to send the focus.
    for (auto* box : {Box1, Box2})
        common::ui::HandFocusOn(box, [this, box] { return box->isReadOnly() ? OK : nullptr; });
    EmployeeCheck = new QCheckBox(ToScreen(OrderFeeCaption(0)), this);
    EmployeeCheck->setObjectName("EmployeeCheck");
    // A new order starts with the fee ticked; for a stored order this is overwritten below.
    EmployeeCheck->setChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Type of Order", this), 0, 0);
    grid->addWidget(TypeCombo, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Method of Calculation", this), 1, 0);
    grid->addWidget(Box0, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Amount of Deduction", this), 2, 0);
    grid->addWidget(new QLabel("\u00a3", this), 2, 1);
    grid->addWidget(Box1, 2, 2);
    grid->addWidget(new QLabel("Protected Earnings", this), 3, 0);
    grid->addWidget(new QLabel("\u00a3", this), 3, 1);
    grid->addWidget(Box2, 3, 2);
    QLayout* buttons = ButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(grid);
    layout->addWidget(EmployeeCheck);
    layout->addLayout(buttons);
    // The usual width, or more where the longest type needs it.
    setMinimumWidth(std::max(common::ui::TwipsToPixelsX(8000, this), layout->minimumSize().width()));

    // Starts both amount boxes empty, grey and read-only. This is how the screen stays for a new
    // order until a type is chosen, and for a stored order whose type is not 1 to 12.
    ShowType(0, false);
    if (slot_ > 0) {
        const auto& o = EmployeeEditCopy3.AttachmentOrders[static_cast<std::size_t>(slot_ - 1)];
        if (o.OrderType >= 1 && o.OrderType <= 12) {
            TypeCombo->setCurrentIndex(o.OrderType - 1);
            // Comes before the amounts are shown: it makes the boxes editable amount boxes and
            // sets their text again, so figures put in earlier would be worked over by it.
            ShowType(o.OrderType, false);
            if (IsEnteredOrderType(o.OrderType)) {
                ShowAmount(Box1, o.Amount);
                ShowAmount(Box2, o.ProtectedEarnings);
            }
            EmployeeCheck->setChecked(o.ClaimAdministrationFee == 1);
        }
    }
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so loading a
    // stored order does not run ChooseType and reset its amounts.
    connect(TypeCombo, &QComboBox::activated, this, &PayDetails_Attachment2frm::ChooseType);
    TypeCombo->installEventFilter(this);
    connect(OK, &QPushButton::clicked, this, &PayDetails_Attachment2frm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Attachment2frm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
    // Taken last, once the stored order is on the screen; taken earlier, the loaded values would
    // count as typed and Cancel would ask about an untouched order.
    opened_ = common::ui::TypedEntries(*this);
}

// Enter in the closed type list goes on as the boxes do: to the amount when the type takes one, else to OK.
bool PayDetails_Attachment2frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TypeCombo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // While the list is dropped down, Enter is left to Qt so that it picks the highlighted
        // type.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !TypeCombo->view()->isVisible()) {
            if (TakesAmounts())
                Box1->setFocus(Qt::TabFocusReason);
            else
                OK->setFocus(Qt::TabFocusReason);
            // The key counts as dealt with, so it does not also reach the combo box or the form's
            // default button.
            return true;
        }
    }
    return PayWindow::eventFilter(watched, event);
}

// Fits the method, the fee caption and both amount boxes to a type. A type outside 1 to 12 empties
// the boxes and leaves the caption alone. With restartAmounts the amounts go back to 0.00, as
// after a choice by the user; without it the present text is kept, as while loading.
void PayDetails_Attachment2frm::ShowType(int type, bool restartAmounts) {
    auto setBox = [this](common::ui::EntryBox* box, bool editable, const QString& text, int twips) {
        box->setReadOnly(!editable);
        // The kind is set before the text, so that a note such as "Not applicable" goes into a
        // text box and a figure into an amount box.
        box->SetKind(editable ? common::ui::EntryBox::Kind::Amount : common::ui::EntryBox::Kind::Text);
        box->SetPadWidth(1200);
        box->setAlignment(editable ? Qt::AlignRight : Qt::AlignLeft);
        QPalette pal = box->palette();
        common::ui::SetBackRoles(pal, {QPalette::Base}, editable ? QColor(Qt::white) : LightGrey);
        box->setPalette(pal);
        // A note wider than the box in this font widens it, so it is read from its first letter.
        box->setFixedWidth(std::max(common::ui::TwipsToPixelsX(twips, this),
                                    box->fontMetrics().horizontalAdvance(text) + 16));
        box->setText(text);
        // Only figures are put into amount form; a note stays as written.
        if (editable) box->Reformat();
        box->setCursorPosition(0);
    };
    if (type < 1 || type > 12) {
        Box0->clear();
        for (auto* box : {Box1, Box2})
            setBox(box, false, QString(), 2200);
        return;
    }
    Box0->setText(ToScreen(OrderDetailsMethod(type)));
    Box0->setCursorPosition(0);
    EmployeeCheck->setText(ToScreen(OrderFeeCaption(type)));
    if (IsEnteredOrderType(type)) {
        // Going from a type set by tables to one with entered amounts needs the restart, or the
        // note "Amount is set by tables." would be carried over into an amount box.
        if (restartAmounts) {
            setBox(Box1, true, "0.00", 1200);
            setBox(Box2, true, "0.00", 1200);
        } else {
            setBox(Box1, true, Box1->text(), 1200);
            setBox(Box2, true, Box2->text(), 1200);
        }
    } else {
        setBox(Box1, false, "Amount is set by tables.", 2200);
        setBox(Box2, false, "Not applicable", 2200);
    }
}

void PayDetails_Attachment2frm::showEvent(QShowEvent* event) {
    PayWindow::showEvent(event);
    // Tab goes from the boxes to OK as Enter does; the fee tick follows Help, before the type.
    setTabOrder(Help, EmployeeCheck);
    setTabOrder(EmployeeCheck, TypeCombo);
}

bool PayDetails_Attachment2frm::TakesAmounts() const {
    return IsEnteredOrderType(TypeCombo->currentIndex() + 1);
}

// Runs when the user picks a type, even the one already shown, since Qt sends activated for that
// too; the amounts then start again at 0.00. Position 4, for example, is type 5.
void PayDetails_Attachment2frm::ChooseType(int position) {
    const int type = position + 1;
    ShowType(type, true);
    // The fee tick starts again as well: ticked for a new order, or as stored for one being
    // edited. EmployeeEditCopy3 still holds the stored value because nothing writes to it before
    // OK.
    if (slot_ == 0) {
        EmployeeCheck->setChecked(true);
    } else {
        EmployeeCheck->setChecked(
            EmployeeEditCopy3.AttachmentOrders[static_cast<std::size_t>(slot_ - 1)].ClaimAdministrationFee ==
            1);
    }
    common::ui::MoveOnFromChoice(TypeCombo, IsEnteredOrderType(type) ? static_cast<QWidget*>(Box1) : OK);
}

void PayDetails_Attachment2frm::OkPressed() {
    OrderEntry entry;
    entry.Type = TypeCombo->currentIndex() + 1;
    // For the other types the boxes hold notes, not figures, so they are not read and the entry
    // keeps its initial amounts.
    if (IsEnteredOrderType(entry.Type)) {
        entry.Amount = Box1->Amount();
        entry.ProtectedEarnings = Box2->Amount();
    }
    entry.ClaimFee = EmployeeCheck->isChecked();
    // Each refusal returns with the form open and the entries as typed. The two negative cases
    // also put the focus in the box at fault.
    switch (CheckOrderEntry(entry)) {
    case OrderCheck::NoType:
        Prompter.Tell(messages::NoSelectionTitle, messages::NoSelection, platform::Icon::Error);
        return;
    case OrderCheck::NoAmount:
        Prompter.Tell(messages::NoAmountTitle, messages::NoAttachmentAmount(), platform::Icon::Error);
        return;
    case OrderCheck::NegativeAmount:
        Prompter.Tell(messages::ErrorTitle, messages::NegativeAttachmentAmount, platform::Icon::Error);
        Box1->setFocus();
        return;
    case OrderCheck::NegativeProtectedEarnings:
        Prompter.Tell(messages::ErrorTitle, messages::NegativeProtectedEarnings, platform::Icon::Error);
        Box2->setFocus();
        return;
    case OrderCheck::ZeroProtectedEarnings:
        // Zero protected earnings are allowed once the user confirms them; Yes is the default
        // here, and any other answer goes back to the form.
        if (Prompter.Ask(messages::ZeroProtectedTitle, messages::ZeroProtectedQuestion(),
                         platform::Icon::Question, platform::Buttons::YesNo,
                         platform::Answer::Yes) != platform::Answer::Yes)
            return;
        break;
    case OrderCheck::Accept:
        break;
    }
    // Slot 0 becomes the first free one: with two orders in the list the new one goes to slot 3.
    // AddPressed has already turned away a fourth.
    const int slot = slot_ > 0 ? slot_ : list_.AttachmentOrderCount() + 1;
    StoreOrder(EmployeeEditCopy3.AttachmentOrders, slot, entry);
    // Copies the whole record back, not just this order, so a change made to the list's copy while
    // this form was open would be lost. The grid is redrawn after it, as it reads that copy.
    list_.EmployeeEditCopy2 = EmployeeEditCopy3;
    list_.PlaceDataOnGrid();
    CloseForm();
}

void PayDetails_Attachment2frm::CancelPressed() {
    // Typed entries are not dropped unasked: the list's own question.
    if (common::ui::TypedEntries(*this) != opened_ &&
        Prompter.Ask(messages::AttachmentsChangedTitle, messages::AttachmentsChangedQuestion(),
                     platform::Icon::Information, platform::Buttons::YesNo,
                     platform::Answer::No) != platform::Answer::Yes)
        return;
    // EmployeeEditCopy3 is not written back, so the grid shows the orders as they were before this
    // form opened.
    list_.PlaceDataOnGrid();
    CloseForm();
}

} // namespace paydetails::ui

#include "moc_PayDetails_Attachment1frm.cpp"
