// The setup screen's budgets card: the budget names and annual totals, set through the budget dialog.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

// ---- 5 - Budgets ----
QWidget* SetupOptions_Mainfrm::BuildBudgets() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* frame = new QGroupBox("Budgets for Employees' Pay", content);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(
        Text("Employees' staff costs can be allocated to any of the 10 separate budgets.  Statements about "
             "these ten budgets can be printed separately.  This screen allows you to set the names of the "
             "individual budgets and then set the amounts available in each budget.",
             frame));
    fl->addWidget(
        Text("The HELP screen has more information about the naming and setting of budgets.", frame));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Budget Names", frame), 0, 1);
    g->addWidget(new QLabel("Annual Budgets", frame), 0, 2);
    const char* ordinals[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                              "Sixth", "Seventh", "Eighth", "Ninth",  "Tenth"};
    for (int i = 0; i < 10; ++i) {
        g->addWidget(new QLabel(QString(ordinals[i]) + " budget", frame), i + 1, 0);
        sourcebox[static_cast<size_t>(i)] = Box(QString("sourcebox%1").arg(i), frame);
        g->addWidget(sourcebox[static_cast<size_t>(i)], i + 1, 1);
        auto* amount = new QLineEdit(frame);
        amount->setObjectName(QString("BudgetBox%1").arg(i));
        amount->setReadOnly(true);
        amount->setAlignment(Qt::AlignRight);
        BudgetBox[static_cast<size_t>(i)] = amount;
        g->addWidget(amount, i + 1, 2);
        BudgetBtn[static_cast<size_t>(i)] = Button(QString("BudgetBtn%1").arg(i), "Set Budget", frame);
        g->addWidget(BudgetBtn[static_cast<size_t>(i)], i + 1, 3);
        connect(BudgetBtn[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { BudgetBtn_Click(i + 1); });
        connect(sourcebox[static_cast<size_t>(i)], &EntryBox::Left, this, [this, i] {
            auto* box = sourcebox[static_cast<size_t>(i)];
            const auto left = LeaveBudgetName(ToCp1252(box->text()));
            if (left.Cut) TellBudgetNameCut(context_.Prompter);
            box->setText(FromCp1252(left.Text));
        });
        // The annual amounts are set with the button, never typed.
        amount->installEventFilter(this);
    }
    fl->addLayout(g);
    l->addWidget(frame);
    OK7 = Button("OK7", "OK", content);
    Chain(sourcebox, OK7);
    for (size_t i = 0; i < 10; ++i) {
        BudgetBox[i]->setToolTip("Use the Set Budget button.");
        BudgetBox[i]->setFocusPolicy(Qt::NoFocus);
    }
    connect(OK7, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK7_Click);
    return Page("Budgets", 5, content, OK7, 27);
}

void SetupOptions_Mainfrm::EnterBudgets() {
    common::ui::ResetEntryOverwriteFlags();
    const auto& p = context_.Session.Practice;
    for (size_t i = 0; i < 10; ++i) {
        sourcebox[i]->setText(FromCp1252(store::Trim(p.BudgetNames[i + 1])));
        BudgetBox[i]->setText(QString::fromStdString(common::FormatAmountText(p.AnnualBudget[i + 1])));
    }
    common::ui::ResetEntryOverwriteFlags();
    sourcebox[0]->setFocus();
}

void SetupOptions_Mainfrm::OK7_Click() {
    std::array<std::string, 10> names;
    for (size_t i = 0; i < 10; ++i)
        names[i] = ToCp1252(sourcebox[i]->text());
    if (OkBudgetNames(names, context_.Session, context_.Prompter).Outcome == CardOutcome::Saved)
        Cancel0_Click();
}

void SetupOptions_Mainfrm::BudgetBtn_Click(int budget) {
    auto* dialog =
        new SetupOptions_SetBudgets2frm(context_.Session, context_.Prompter, budget, this, [this, budget] {
            BudgetBox[static_cast<size_t>(budget - 1)]->setText(
                QString::fromStdString(common::FormatAmountText(
                    context_.Session.Practice.AnnualBudget[static_cast<size_t>(budget)])));
        });
    setEnabled(false);
    dialog->setEnabled(true);
    if (context_.Screen) common::ui::ApplyColourScheme(dialog, *context_.Screen);
    // At the centre of the screen.
    if (context_.Screen)
        common::ui::CentreWindow(*dialog, *context_.Screen);
    else {
        common::ui::FitFormToLayout(dialog);
        common::ui::CentreOverWindow(*dialog, nullptr);
    }
    dialog->show();
    dialog->BudgetBox[12]->setFocus();
}

} // namespace setup::ui
