// The setup screen's previous years card.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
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

using namespace common::ui::cards;

// ---- 15 - Previous years (tab 18) ----
QWidget* SetupOptions_Mainfrm::BuildPreviousYears() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* about = new QGroupBox("Previous years' payrolls", content);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("You can examine previous years' payroll data from this screen.  The previous years' payrolls "
             "are held on a separate part of the hard disc to ensure that you do not disturb the current "
             "year's payroll data.  If the payroll that you wish to enter does not exist on the hard disc "
             "then see the HELP screen for instructions on how to reload it.",
             about));
    al->addWidget(
        Text("If you need information from a payroll system before 1999-2000 contact the Caldmoor GP "
             "Software helpline for advice.",
             about));
    l->addWidget(about);
    auto* choose = new QGroupBox("Choose the year", content);
    auto* cl = new QVBoxLayout(choose);
    for (int i = 0; i < 8; ++i) {
        Payrolloption[static_cast<size_t>(i)] =
            new QRadioButton(PreviousYears()[static_cast<size_t>(i)].Caption, choose);
        Payrolloption[static_cast<size_t>(i)]->setObjectName(QString("Payrolloption%1").arg(i));
        cl->addWidget(Payrolloption[static_cast<size_t>(i)]);
    }
    l->addWidget(choose);
    SSCommand3 = Button("SSCommand3", "OK", content);
    connect(SSCommand3, &QPushButton::clicked, this, &SetupOptions_Mainfrm::SSCommand3_Click);
    return Page("PreviousYears", 18, content, SSCommand3, 13010);
}

void SetupOptions_Mainfrm::SSCommand3_Click() {
    int option = -1;
    for (int i = 0; i < 8; ++i)
        if (Payrolloption[static_cast<size_t>(i)]->isChecked()) option = i;
    const auto outcome =
        EnterPreviousYear(option, context_.Session.Data.Folder(), context_.Launcher, context_.Prompter);
    if (outcome == ProgramStart::EndProgram) {
        if (context_.EndProgram) context_.EndProgram();
    } else if (outcome == ProgramStart::OpenInstaller) {
        auto* screen = new SetupOptions_OldPayrollsfrm(option + 1, context_.Session.Data.Folder(),
                                                       context_.Launcher, context_.Prompter, this);
        if (context_.Screen) common::ui::ApplyColourScheme(screen, *context_.Screen);
        screen->adjustSize();
        if (context_.Screen) common::ui::CentreWindow(*screen, *context_.Screen);
        setEnabled(false);
        screen->setEnabled(true);
        screen->show();
        screen->activateWindow();
    }
}

} // namespace setup::ui
