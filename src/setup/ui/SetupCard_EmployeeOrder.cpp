// The setup screen's employee order card: the old and the new order lists.
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/EmployeeLists.h"
#include "platform/qt/QtText.h"
#include "setup/Budgets.h"
#include "setup/OtherPrograms.h"
#include "setup/RatesSummary.h"
#include "setup/TaxCodeUplift.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"
#include "setup/ui/SetupOptions_SetBudgets2frm.h"
#include "setup/ui/SetupOptions_TestFrm.h"
#include "store/FixedText.h"

namespace setup::ui {

using namespace common::ui::cards;
using platform::FromCp1252;

// ---- 10 - Employee order (tab 11) ----
QWidget* SetupOptions_Mainfrm::BuildEmployeeOrder() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    l->addWidget(new QLabel("Old Order of Employees", content), 0, 0);
    l->addWidget(new QLabel("New Order of Employees", content), 0, 2);
    OldList = new QListWidget(content);
    OldList->setObjectName("OldList");
    NewList = new QListWidget(content);
    NewList->setObjectName("NewList");
    l->addWidget(OldList, 1, 0, 3, 1);
    l->addWidget(NewList, 1, 2, 3, 1);
    Add = Button("Add", "&Add >>", content);
    Remove = Button("Remove", "<< &Remove", content);
    l->addWidget(Add, 1, 1);
    l->addWidget(Remove, 2, 1);
    OK10 = Button("OK10", "OK", content);
    connect(Add, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Add_Click);
    connect(Remove, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Remove_Click);
    connect(OldList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!order_) return;
        Add->setEnabled(row >= 0 && row < static_cast<int>(order_->Rows().size()) &&
                        !order_->Rows()[static_cast<size_t>(row)].Transferred);
    });
    connect(NewList, &QListWidget::currentRowChanged, this, [this](int row) {
        Remove->setEnabled(order_ && row >= 0 && row < static_cast<int>(order_->NewOrder().size()));
    });
    connect(OK10, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK10_Click);
    OldList->installEventFilter(this);
    NewList->installEventFilter(this);
    return Page("EmployeeOrder", 11, content, OK10, 30);
}

// The list with the focus is the one the buttons work on: the old list offers Add for its row, the new
// list Remove; the other list's highlight goes.
void SetupOptions_Mainfrm::OrderListFocused(bool oldList) {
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

void SetupOptions_Mainfrm::RedrawOrderLists() {
    const QColor faded = palette().color(QPalette::Disabled, QPalette::Text);
    const int oldRow = OldList->currentRow();
    OldList->clear();
    for (const auto& row : order_->Rows()) {
        auto* item = new QListWidgetItem(FromCp1252(row.Name), OldList);
        if (row.Transferred) item->setForeground(faded);
    }
    NewList->clear();
    for (int row : order_->NewOrder())
        NewList->addItem(FromCp1252(order_->Rows()[static_cast<size_t>(row)].Name));
    OldList->setCurrentRow(std::min(oldRow, OldList->count() - 1));
}

bool SetupOptions_Mainfrm::EnterEmployeeOrder() {
    Add->setEnabled(false);
    Remove->setEnabled(false);
    auto rows = EmployeeOrderRows(context_.Session.Data);
    if (rows.empty()) {
        context_.Prompter.Tell("No employees to change",
                               "There are no employee files on the system at present",
                               platform::Icon::Warning);
        return false;
    }
    if (context_.Prompter.Ask(
            "Warning",
            "When you change the order of employees a great deal of data is moved around the disc.  "
            "It is strongly advised that a backup disc is taken before the employee order is "
            "changed to protect against a hard disc collapse when the employees are being "
            "rearranged.",
            platform::Icon::Warning, platform::Buttons::OkCancel,
            platform::Answer::Ok) != platform::Answer::Ok)
        return false;
    order_ = std::make_unique<EmployeeOrderLists>(std::move(rows));
    OldList->setCurrentRow(-1);
    RedrawOrderLists();
    OldList->setCurrentRow(0);
    OldList->setFocus();
    Add->setEnabled(true);
    return true;
}

void SetupOptions_Mainfrm::Add_Click() {
    if (!order_) return;
    const int row = OldList->currentRow();
    if (!order_->Add(row)) return;
    RedrawOrderLists();
    if (row + 1 < OldList->count()) OldList->setCurrentRow(row + 1);
    Add->setEnabled(!order_->Rows()[static_cast<size_t>(OldList->currentRow())].Transferred);
    Remove->setEnabled(false);
}

void SetupOptions_Mainfrm::Remove_Click() {
    if (!order_) return;
    const int row = order_->Remove(NewList->currentRow());
    if (row < 0) return;
    RedrawOrderLists();
    OldList->setCurrentRow(row);
    OldList->setFocus();
    Add->setEnabled(true);
    Remove->setEnabled(false);
}

void SetupOptions_Mainfrm::OK10_Click() {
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
    Cancel0_Click();
}

} // namespace setup::ui
