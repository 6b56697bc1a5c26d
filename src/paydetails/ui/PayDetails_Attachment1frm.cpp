#include "paydetails/ui/PayDetails_Attachment1frm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/ScreenHelpers.h"
#include "paydetails/AttachmentItems.h"
#include "paydetails/PayDetailsMessages.h"

namespace paydetails::ui {

namespace {
const QColor Amber(255, 191, 11);
const QColor LightGrey(224, 224, 224);
} // namespace

PayDetails_Attachment1frm::PayDetails_Attachment1frm(const SubFormLink& link, const QString& caption)
    : PayWindow(link.Session, link.Prompter, "PayDetails_Attachment1frm", caption, 21021),
      EmployeeEditCopy2(link.Session.EmployeeEditCopy), link_(link) {
    MakeButtons(false);
    auto* frame = new QGroupBox("Entering Attachments of Earnings", this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* note =
        new QLabel("This screen allows you to define up to three attachment of earnings for the employee.  "
                   "Click on Add to "
                   "add an order.  To edit or remove an entry click on it and then on Edit or Delete.  Move "
                   "up changes the "
                   "order of the entries and hence their priority: the first entry has the highest priority.",
                   frame);
    note->setWordWrap(true);
    frameLayout->addWidget(note);

    Grid = new QTableWidget(3, 5, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Type of Attachment Order", "Calculation Method", "Amount",
                                     "Protected\nEarnings", "Employer's\nFee"});
    Grid->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: rgb(255,255,192); }");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setWordWrap(true);
    const int widths[] = {3000, 2000, 2000, 2000, 1100};
    for (int c = 0; c < 5; ++c)
        Grid->setColumnWidth(c, common::ui::TwipsToPixelsX(widths[c], this));
    for (int r = 0; r < 3; ++r)
        Grid->setRowHeight(r, common::ui::TwipsToPixelsY(750, this));
    Grid->setFixedSize(common::ui::TwipsToPixelsX(10400, this), common::ui::TwipsToPixelsY(2800, this));

    Add = MakeFormButton("Add", "Add", this);
    Edit = MakeFormButton("Edit", "Edit", this);
    Delete = MakeFormButton("Delete", "Delete", this);
    MoveUp = MakeFormButton("Move up", "MoveUp", this);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {Add, Edit, Delete, MoveUp})
        listButtons->addWidget(b);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grid);
    layout->addLayout(listButtons);
    layout->addLayout(buttons);

    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row + 1); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row + 1, true); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { ChooseRow(0); });
    connect(Add, &QPushButton::clicked, this, &PayDetails_Attachment1frm::AddPressed);
    connect(Edit, &QPushButton::clicked, this, &PayDetails_Attachment1frm::EditPressed);
    connect(Delete, &QPushButton::clicked, this, &PayDetails_Attachment1frm::DeletePressed);
    connect(MoveUp, &QPushButton::clicked, this, &PayDetails_Attachment1frm::MoveUpPressed);
    connect(OK, &QPushButton::clicked, this, &PayDetails_Attachment1frm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Attachment1frm::CancelPressed);
    PlaceDataOnGrid();
}

void PayDetails_Attachment1frm::Whiten() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (auto* item = Grid->item(r, c)) item->setBackground(Qt::white);
}

void PayDetails_Attachment1frm::PlaceDataOnGrid() {
    const auto& orders = EmployeeEditCopy2.AttachmentOrders;
    AttachmentOrderCount = CountOrders(orders);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c)
            Grid->setItem(r, c, new QTableWidgetItem);
        if (r >= AttachmentOrderCount) continue;
        const auto& o = orders[static_cast<std::size_t>(r)];
        if (o.OrderType < 1 || o.OrderType > 12) continue;
        const bool entered = IsEnteredOrderType(o.OrderType);
        const QString texts[] = {
            ToScreen(OrderGridText(o.OrderType)), ToScreen(OrderGridMethod(o.OrderType)),
            entered ? QString::fromStdString(common::FormatAmountText(o.Amount)) : "Not applicable",
            entered ? QString::fromStdString(common::FormatAmountText(o.ProtectedEarnings))
                    : "Not applicable",
            o.ClaimAdministrationFee == 1 ? "Yes" : "No"};
        for (int c = 0; c < 5; ++c)
            Grid->item(r, c)->setText(texts[c]);
    }
    Whiten();
    SelectedListRow = 0;
    Edit->setEnabled(false);
    Delete->setEnabled(false);
    MoveUp->setEnabled(false);
}

void PayDetails_Attachment1frm::ChooseRow(int row, bool open) {
    Whiten();
    if (row >= 1 && row <= AttachmentOrderCount) {
        for (int c = 0; c < 5; ++c)
            Grid->item(row - 1, c)->setBackground(Amber);
        SelectedListRow = row;
        Edit->setEnabled(true);
        Delete->setEnabled(true);
        if (!open) MoveUp->setEnabled(row > 1);
        if (open) EditPressed();
        return;
    }
    SelectedListRow = 0;
    Edit->setEnabled(false);
    Delete->setEnabled(false);
    MoveUp->setEnabled(false);
}

void PayDetails_Attachment1frm::AddPressed() {
    Whiten();
    SelectedListRow = 0;
    if (AttachmentOrderCount >= 3) {
        Prompter.Tell(messages::TooManyEntriesTitle, messages::TooManyAttachments(), platform::Icon::Error);
        return;
    }
    OpenDetails(false);
}

void PayDetails_Attachment1frm::EditPressed() {
    if (SelectedListRow == 0) return;
    OpenDetails(true);
}

void PayDetails_Attachment1frm::OpenDetails(bool editing) {
    auto* details = new PayDetails_Attachment2frm(*this, editing ? SelectedListRow : 0);
    if (editing) details->setWindowTitle("Edit an attachment entry.");
    ShowSubForm(details, this, Add, link_.Screen, Session.Practice.WindowOpeningSpeed);
}

void PayDetails_Attachment1frm::DeletePressed() {
    if (SelectedListRow == 0) return;
    DeleteOrder(EmployeeEditCopy2.AttachmentOrders, SelectedListRow);
    PlaceDataOnGrid();
    OK->setFocus();
}

void PayDetails_Attachment1frm::MoveUpPressed() {
    if (SelectedListRow == 2 || SelectedListRow == 3)
        MoveOrderUp(EmployeeEditCopy2.AttachmentOrders, SelectedListRow);
    PlaceDataOnGrid();
    OK->setFocus();
}

void PayDetails_Attachment1frm::OkPressed() {
    if (HasDuplicateOrderTypes(EmployeeEditCopy2.AttachmentOrders)) {
        Prompter.Tell(messages::IdenticalTitle, messages::IdenticalAttachments(), platform::Icon::Error);
        return;
    }
    Session.EmployeeEditCopy = EmployeeEditCopy2;
    ReturnToPayForm(link_, store::InUse(EmployeeEditCopy2.AttachmentOrders[0].InUse));
    CloseForm();
}

void PayDetails_Attachment1frm::CancelPressed() {
    if (OrdersListChanged(EmployeeEditCopy2.AttachmentOrders, Session.EmployeeEditCopy.AttachmentOrders) &&
        Prompter.Ask(messages::AttachmentsChangedTitle, messages::AttachmentsChangedQuestion(),
                     platform::Icon::Information, platform::Buttons::YesNo,
                     platform::Answer::Yes) != platform::Answer::Yes)
        return;
    ReturnToPayForm(link_, store::InUse(Session.EmployeeEditCopy.AttachmentOrders[0].InUse));
    CloseForm();
}

// ---- One order ----

PayDetails_Attachment2frm::PayDetails_Attachment2frm(PayDetails_Attachment1frm& list, int slot)
    : PayWindow(list.Session, list.Prompter, "PayDetails_Attachment2frm",
                "Attachment for " + ToScreen(store::EmployeeFullName(list.Session.CurrentEmployee)), 21022),
      EmployeeEditCopy3(list.EmployeeEditCopy2), list_(list), slot_(slot) {
    MakeButtons(false);
    auto* frame = new QGroupBox("Attachment of Earnings", this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* note =
        new QLabel("Select the type of earnings attachment from the drop-down menu.  The other fields will "
                   "then be adjusted, depending on the data required for that type of attachment.  See the "
                   "Help screen for more details",
                   frame);
    note->setWordWrap(true);
    frameLayout->addWidget(note);
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName("TypeCombo");
    for (int t = 1; t <= 12; ++t)
        TypeCombo->addItem(ToScreen(OrderListText(t)));
    TypeCombo->setCurrentIndex(-1);
    Box0 = new common::ui::EntryBox(this);
    Box0->setObjectName("Box0");
    Box0->setReadOnly(true);
    Box1 = new common::ui::EntryBox(this);
    Box1->setObjectName("Box1");
    Box2 = new common::ui::EntryBox(this);
    Box2->setObjectName("Box2");
    Box1->SetNext(Box2);
    Box2->SetPrevious(Box1);
    Box2->SetNext(OK);
    EmployeeCheck = new QCheckBox(ToScreen(OrderFeeCaption(0)), this);
    EmployeeCheck->setObjectName("EmployeeCheck");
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
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    buttons->addWidget(Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(grid);
    layout->addWidget(EmployeeCheck);
    layout->addLayout(buttons);
    setFixedWidth(common::ui::TwipsToPixelsX(8000, this));

    ShowType(0, false);
    if (slot_ > 0) {
        const auto& o = EmployeeEditCopy3.AttachmentOrders[static_cast<std::size_t>(slot_ - 1)];
        if (o.OrderType >= 1 && o.OrderType <= 12) {
            TypeCombo->setCurrentIndex(o.OrderType - 1);
            ShowType(o.OrderType, false);
            if (IsEnteredOrderType(o.OrderType)) {
                ShowAmount(Box1, o.Amount);
                ShowAmount(Box2, o.ProtectedEarnings);
            }
            EmployeeCheck->setChecked(o.ClaimAdministrationFee == 1);
        }
    }
    connect(TypeCombo, &QComboBox::activated, this, &PayDetails_Attachment2frm::ChooseType);
    connect(OK, &QPushButton::clicked, this, &PayDetails_Attachment2frm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PayDetails_Attachment2frm::CancelPressed);
    common::ui::ResetEntryOverwriteFlags();
}

void PayDetails_Attachment2frm::ShowType(int type, bool restartAmounts) {
    auto setBox = [this](common::ui::EntryBox* box, bool editable, const QString& text, int twips) {
        box->setReadOnly(!editable);
        box->SetKind(editable ? common::ui::EntryBox::Kind::Amount : common::ui::EntryBox::Kind::Text);
        box->SetPadWidth(1200);
        box->setAlignment(editable ? Qt::AlignRight : Qt::AlignLeft);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, editable ? QColor(Qt::white) : LightGrey);
        box->setPalette(pal);
        box->setFixedWidth(common::ui::TwipsToPixelsX(twips, this));
        box->setText(text);
        if (editable) box->Reformat();
    };
    if (type < 1 || type > 12) {
        for (auto* box : {Box0, Box1, Box2})
            setBox(box, false, QString(), 2200);
        return;
    }
    Box0->setText(ToScreen(OrderDetailsMethod(type)));
    EmployeeCheck->setText(ToScreen(OrderFeeCaption(type)));
    if (IsEnteredOrderType(type)) {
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

void PayDetails_Attachment2frm::ChooseType(int position) {
    const int type = position + 1;
    ShowType(type, true);
    if (slot_ == 0) {
        EmployeeCheck->setChecked(true);
    } else {
        EmployeeCheck->setChecked(
            EmployeeEditCopy3.AttachmentOrders[static_cast<std::size_t>(slot_ - 1)].ClaimAdministrationFee ==
            1);
    }
    if (IsEnteredOrderType(type)) {
        Box1->setFocus();
    } else {
        OK->setFocus();
    }
}

void PayDetails_Attachment2frm::OkPressed() {
    OrderEntry entry;
    entry.Type = TypeCombo->currentIndex() + 1;
    if (IsEnteredOrderType(entry.Type)) {
        entry.Amount = Box1->Amount();
        entry.ProtectedEarnings = Box2->Amount();
    }
    entry.ClaimFee = EmployeeCheck->isChecked();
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
        if (Prompter.Ask(messages::ZeroProtectedTitle, messages::ZeroProtectedQuestion(),
                         platform::Icon::Question, platform::Buttons::YesNo,
                         platform::Answer::Yes) != platform::Answer::Yes)
            return;
        break;
    case OrderCheck::Accept:
        break;
    }
    const int slot = slot_ > 0 ? slot_ : list_.AttachmentOrderCount + 1;
    StoreOrder(EmployeeEditCopy3.AttachmentOrders, slot, entry);
    list_.EmployeeEditCopy2 = EmployeeEditCopy3;
    list_.PlaceDataOnGrid();
    list_.setEnabled(true);
    CloseForm();
}

void PayDetails_Attachment2frm::CancelPressed() {
    list_.setEnabled(true);
    list_.PlaceDataOnGrid();
    CloseForm();
}

} // namespace paydetails::ui
