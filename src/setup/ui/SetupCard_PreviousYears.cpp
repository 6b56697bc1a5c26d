/*
 * Lets the user pick one of eight earlier years and start that year's payroll. SSCommand3_Click
 * passes the chosen index to EnterPreviousYear, and the outcome decides whether this program ends,
 * the installer screen opens or the card simply stays. Enter clears the choice, so a year has to
 * be picked on each visit.
 */
#include "setup/ui/SetupCard_PreviousYears.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "setup/OtherPrograms.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"

namespace setup::ui {

using namespace common::ui::cards;

SetupCard_PreviousYears::SetupCard_PreviousYears(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* about = new QGroupBox("Previous years' payrolls", this);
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
    auto* choose = new QGroupBox("Choose the year", this);
    auto* cl = new QVBoxLayout(choose);
    // The button's index is also its index in PreviousYears(), which must therefore hold at least
    // eight entries in the order shown.
    for (int i = 0; i < 8; ++i) {
        Payrolloption[static_cast<size_t>(i)] =
            new QRadioButton(PreviousYears()[static_cast<size_t>(i)].Caption, choose);
        Payrolloption[static_cast<size_t>(i)]->setObjectName(QString("Payrolloption%1").arg(i));
        cl->addWidget(Payrolloption[static_cast<size_t>(i)]);
    }
    l->addWidget(choose);
    SSCommand3 = common::ui::ScreenButton("SSCommand3", "OK", this);
    connect(SSCommand3, &QPushButton::clicked, this, &SetupCard_PreviousYears::SSCommand3_Click);
}

void SetupCard_PreviousYears::Enter() {
    // An exclusive group refuses to untick its chosen button, so exclusivity is switched off
    // around the change.
    for (auto* o : Payrolloption) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void SetupCard_PreviousYears::SSCommand3_Click() {
    // Stays at -1 when no year is chosen, and EnterPreviousYear is called with that value too.
    int option = -1;
    for (int i = 0; i < 8; ++i)
        if (Payrolloption[static_cast<size_t>(i)]->isChecked()) option = i;
    const auto outcome =
        EnterPreviousYear(option, context_.Session.DataFolder(), context_.Launcher, context_.Prompter);
    // The hook may be unset, so it is tested before the call.
    if (outcome == ProgramStart::EndProgram) {
        if (context_.EndProgram) context_.EndProgram();
    } else if (outcome == ProgramStart::OpenInstaller) {
        // The installer screen is given the year counted from 1, so the first button, option 0, is
        // passed as 1. It receives the same data folder, launcher and prompter as the attempt
        // above.
        auto* screen = common::ui::NewScreen<SetupOptions_OldPayrollsfrm>(
            window(), option + 1, context_.Session.DataFolder(), context_.Launcher, context_.Prompter);
        // The whole setup screen waits for it; sized once coloured.
        common::ui::OpenScreen(*screen, window(),
                               {.Screen = context_.Screen, .BeforeShowing = [](QWidget& s) {
                                    s.adjustSize();
                                    return true;
                                }});
    }
}

} // namespace setup::ui

#include "moc_SetupCard_PreviousYears.cpp"
