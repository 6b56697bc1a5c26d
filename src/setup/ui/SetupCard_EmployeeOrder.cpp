#include "setup/ui/SetupCard_EmployeeOrder.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "common/ui/CardWidgets.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using namespace common::ui::cards;
using platform::FromCp1252;

SetupCard_EmployeeOrder::SetupCard_EmployeeOrder(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel("Old Order of Employees", this), 0, 0, Qt::AlignBottom);
    l->addWidget(new QLabel("New Order of Employees", this), 0, 2, Qt::AlignBottom);
    OldList = new QListWidget(this);
    OldList->setObjectName("OldList");
    NewList = new QListWidget(this);
    NewList->setObjectName("NewList");
    const QColor highlight(common::ui::EntryHighlight.R, common::ui::EntryHighlight.G,
                           common::ui::EntryHighlight.B);
    for (QListWidget* list : {OldList, NewList}) {
        // The lists show 18 rows: a 19th brings the scroll bar. The row under the cursor is light cyan.
        list->addItem("X");
        const int rowHeight = list->sizeHintForRow(0);
        list->clear();
        list->setFixedHeight(OrderListRows * rowHeight + 2 * list->frameWidth());
        QPalette pal = list->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, highlight);
            pal.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        list->setPalette(pal);
    }
    l->addWidget(OldList, 1, 0, 3, 1, Qt::AlignTop);
    l->addWidget(NewList, 1, 2, 3, 1, Qt::AlignTop);
    Add = common::ui::ScreenButton("Add", "&Add >>", this);
    Remove = common::ui::ScreenButton("Remove", "<< &Remove", this);
    l->addWidget(Add, 1, 1);
    l->addWidget(Remove, 2, 1);
    // The headings stay on their lists; the room left over goes below them.
    l->setRowStretch(4, 1);
    OK10 = common::ui::ScreenButton("OK10", "OK", this);
    // Tab goes from each list to the button that works on it: Add after the old list, Remove after the new.
    setTabOrder(OldList, Add);
    setTabOrder(Add, NewList);
    setTabOrder(NewList, Remove);
    connect(Add, &QPushButton::clicked, this, &SetupCard_EmployeeOrder::Add_Click);
    connect(Remove, &QPushButton::clicked, this, &SetupCard_EmployeeOrder::Remove_Click);
    connect(OldList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!order_) return;
        Add->setEnabled(row >= 0 && row < static_cast<int>(order_->Rows().size()) &&
                        !order_->Rows()[static_cast<size_t>(row)].Transferred);
    });
    connect(NewList, &QListWidget::currentRowChanged, this, [this](int row) {
        Remove->setEnabled(order_ && row >= 0 && row < static_cast<int>(order_->NewOrder().size()));
    });
    connect(OK10, &QPushButton::clicked, this, &SetupCard_EmployeeOrder::OK10_Click);
    OldList->installEventFilter(this);
    NewList->installEventFilter(this);
    // The old list's highlight goes when the focus moves elsewhere on the screen (not when another
    // window comes in front).
    connect(qApp, &QApplication::focusChanged, OldList, [this](QWidget* old, QWidget* now) {
        if (old == OldList && now && now->window() == window()) OldList->clearSelection();
    });
}

bool SetupCard_EmployeeOrder::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == OldList || watched == NewList) && event->type() == QEvent::FocusIn)
        OrderListFocused(watched == OldList);
    return QWidget::eventFilter(watched, event);
}

// The list with the focus is the one the buttons work on: the old list offers Add for its row, the new
// list Remove; the other list's highlight goes.
void SetupCard_EmployeeOrder::OrderListFocused(bool oldList) {
    if (!order_) return;
    if (oldList) {
        const int row = OldList->currentRow();
        if (row >= 0) OldList->item(row)->setSelected(true);
        Add->setEnabled(row >= 0 && row < static_cast<int>(order_->Rows().size()) &&
                        !order_->Rows()[static_cast<size_t>(row)].Transferred);
        NewList->clearSelection();
        Remove->setEnabled(false);
    } else {
        Add->setEnabled(false);
        Remove->setEnabled(NewList->count() > 0);
        OldList->clearSelection();
    }
}

void SetupCard_EmployeeOrder::RedrawOrderLists() {
    // A moved employee fades into the form's colour in the old list.
    const QColor faded = common::ui::FormBackColour(context_.Screen);
    const int oldRow = OldList->currentRow();
    OldList->clear();
    for (const auto& row : order_->Rows()) {
        auto* item = new QListWidgetItem(FromCp1252(row.Name), OldList);
        if (row.Transferred) item->setForeground(faded);
    }
    NewList->clear();
    for (int row : order_->NewOrder())
        NewList->addItem(
            FromCp1252(order_->Rows()[static_cast<size_t>(row)].Name.substr(0, NewListNameLength)));
    OldList->setCurrentRow(std::min(oldRow, OldList->count() - 1));
}

bool SetupCard_EmployeeOrder::Enter() {
    Add->setEnabled(false);
    Remove->setEnabled(false);
    auto rows = EmployeeOrderRows(context_.Session.Data);
    if (rows.empty()) {
        context_.Prompter.Tell("No employees to change",
                               "There are no employee files on the system at present",
                               platform::Icon::Warning);
        return false;
    }
    // The lists stand filled (nothing moved yet) behind the backup warning.
    order_ = std::make_unique<EmployeeOrderLists>(std::move(rows));
    OldList->setCurrentRow(-1);
    RedrawOrderLists();
    OldList->clearSelection();
    if (context_.Prompter.Ask(
            "Warning",
            "When you change the order of employees a great deal of data is moved around the disc.  "
            "It is strongly advised that a backup disc is taken before the employee order is "
            "changed to protect against a hard disc collapse when the employees are being "
            "rearranged.",
            platform::Icon::Warning, platform::Buttons::OkCancel,
            platform::Answer::Ok) != platform::Answer::Ok) {
        order_.reset();
        return false;
    }
    OldList->setCurrentRow(0);
    OldList->setFocus();
    Add->setEnabled(true);
    return true;
}

void SetupCard_EmployeeOrder::Add_Click() {
    if (!order_) return;
    const int row = OldList->currentRow();
    if (!order_->Add(row)) return;
    RedrawOrderLists();
    if (row + 1 < OldList->count()) OldList->setCurrentRow(row + 1);
    Add->setEnabled(!order_->Rows()[static_cast<size_t>(OldList->currentRow())].Transferred);
    Remove->setEnabled(false);
}

void SetupCard_EmployeeOrder::Remove_Click() {
    if (!order_) return;
    const int row = order_->Remove(NewList->currentRow());
    if (row < 0) return;
    RedrawOrderLists();
    OldList->setCurrentRow(row);
    OldList->setFocus();
    Add->setEnabled(true);
    Remove->setEnabled(false);
}

void SetupCard_EmployeeOrder::OK10_Click() {
    if (!order_) return;
    if (const int missing = order_->FirstNotTransferred(); missing >= 0) {
        context_.Prompter.Tell("Incomplete.",
                               "Not all employees have been transferred to the new list of employees.",
                               platform::Icon::Warning);
        OldList->setCurrentRow(missing);
        OldList->setFocus();
        return;
    }
    try {
        const common::ui::Hourglass hourglass;
        ReorderEmployees(context_.Session, order_->NewEmployeeOrder());
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    context_.Prompter.Tell(
        "Warning",
        "The employee order has been rearranged.  It is sensible to print a list of employee details "
        "to check that the data is correct",
        platform::Icon::Warning);
    order_.reset();
    emit Saved();
}

} // namespace setup::ui

#include "moc_SetupCard_EmployeeOrder.cpp"
