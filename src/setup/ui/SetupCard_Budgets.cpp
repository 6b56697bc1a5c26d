#include "setup/ui/SetupCard_Budgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/Budgets.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_SetBudgets2frm.h"
#include "store/FixedText.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

SetupCard_Budgets::SetupCard_Budgets(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Budgets for Employees' Pay", this);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(
        Text("Employees' staff costs can be allocated to any of the 10 separate budgets.  Statements about "
             "these ten budgets can be printed separately.  This screen allows you to set the names of the "
             "individual budgets and then set the amounts available in each budget.",
             frame));
    fl->addWidget(
        Text("The HELP screen has more information about the naming and setting of budgets.", frame));
    // The names and the annual amounts each stand in a frame of their own, row beside row.
    auto* namesFrame = new QGroupBox("Budget Names", frame);
    auto* amountsFrame = new QGroupBox("Annual Budgets", frame);
    auto* names = new QGridLayout(namesFrame);
    auto* amounts = new QGridLayout(amountsFrame);
    const char* ordinals[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                              "Sixth", "Seventh", "Eighth", "Ninth",  "Tenth"};
    for (int i = 0; i < 10; ++i) {
        names->addWidget(new QLabel(QString(ordinals[i]) + " budget", namesFrame), i, 0);
        sourcebox[static_cast<size_t>(i)] =
            Box(QString("sourcebox%1").arg(i), namesFrame, EntryBox::Kind::Padded);
        sourcebox[static_cast<size_t>(i)]->SetPadWidth(2145);
        names->addWidget(sourcebox[static_cast<size_t>(i)], i, 1);
        auto* amount = new QLineEdit(amountsFrame);
        amount->setObjectName(QString("BudgetBox%1").arg(i));
        amount->setReadOnly(true);
        amount->setAlignment(Qt::AlignRight);
        BudgetBox[static_cast<size_t>(i)] = amount;
        amounts->addWidget(amount, i, 0);
        BudgetBtn[static_cast<size_t>(i)] =
            common::ui::ScreenButton(QString("BudgetBtn%1").arg(i), "Set Budget", amountsFrame);
        amounts->addWidget(BudgetBtn[static_cast<size_t>(i)], i, 1);
        // Rows as tall in both frames, so that each name stands level with its amount.
        const int row = std::max(BudgetBtn[static_cast<size_t>(i)]->sizeHint().height(),
                                 sourcebox[static_cast<size_t>(i)]->sizeHint().height());
        names->setRowMinimumHeight(i, row);
        amounts->setRowMinimumHeight(i, row);
        connect(BudgetBtn[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { BudgetBtn_Click(i + 1); });
        common::ui::SetLeaveCheck(sourcebox[static_cast<size_t>(i)], [this, i](QWidget*) {
            auto* box = sourcebox[static_cast<size_t>(i)];
            const auto left = LeaveBudgetName(ToCp1252(box->text()));
            if (left.Cut) TellBudgetNameCut(context_.Prompter);
            box->setText(FromCp1252(left.Text));
            box->Reformat();
            return true;
        });
        // The annual amounts are set with the button, never typed.
        amount->installEventFilter(this);
    }
    auto* columns = new QHBoxLayout;
    columns->addWidget(namesFrame);
    columns->addWidget(amountsFrame);
    fl->addLayout(columns);
    l->addWidget(frame);
    OK7 = common::ui::ScreenButton("OK7", "OK", this);
    Chain(sourcebox, OK7);
    for (size_t i = 0; i < 10; ++i) {
        BudgetBox[i]->setToolTip("Use the Set Budget button.");
        BudgetBox[i]->setFocusPolicy(Qt::NoFocus);
        // The annual amounts are only shown: in the form's colour.
        if (context_.Screen) {
            const auto& back = context_.Screen->FormBackColour;
            common::ui::SetBackColour(BudgetBox[i], QColor(back.R, back.G, back.B));
        }
    }
    connect(OK7, &QPushButton::clicked, this, &SetupCard_Budgets::OK7_Click);
}

void SetupCard_Budgets::Enter() {
    common::ui::ResetEntryOverwriteFlags();
    const auto& p = context_.Session.Practice;
    for (size_t i = 0; i < 10; ++i) {
        sourcebox[i]->setText(FromCp1252(store::Trim(p.BudgetNames[i + 1])));
        sourcebox[i]->Reformat();
        BudgetBox[i]->setText(QString::fromStdString(common::FormatAmountText(p.AnnualBudget[i + 1])));
    }
    common::ui::ResetEntryOverwriteFlags();
    sourcebox[0]->TakeFocus();
}

void SetupCard_Budgets::OK7_Click() {
    std::array<std::string, 10> names;
    for (size_t i = 0; i < 10; ++i)
        names[i] = ToCp1252(sourcebox[i]->text());
    if (OkBudgetNames(names, context_.Session, context_.Prompter).Outcome == CardOutcome::Saved) emit Saved();
}

void SetupCard_Budgets::BudgetBtn_Click(int budget) {
    // The whole screen waits for the dialog, at the centre of the screen; however the dialog closes, the
    // clerk carries on from the button that opened it.
    QPushButton* button = BudgetBtn[static_cast<size_t>(budget - 1)];
    auto* dialog = common::ui::NewScreen<SetupOptions_SetBudgets2frm>(
        button, context_.Session, context_.Prompter, budget, [this, budget] {
            BudgetBox[static_cast<size_t>(budget - 1)]->setText(
                QString::fromStdString(common::FormatAmountText(
                    context_.Session.Practice.AnnualBudget[static_cast<size_t>(budget)])));
        });
    common::ui::OpenScreen(*dialog, button, {.Screen = context_.Screen});
    dialog->BudgetBox[12]->setFocus();
}

bool SetupCard_Budgets::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (auto* amount : BudgetBox)
            if (watched == amount) {
                context_.Prompter.Tell(
                    "Use the Set Budget button.",
                    "You do not enter the budget directly into this field.\n\nClick on the \"Set "
                    "Budget\" button to enter budget figures.",
                    platform::Icon::Information);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

} // namespace setup::ui

#include "moc_SetupCard_Budgets.cpp"
