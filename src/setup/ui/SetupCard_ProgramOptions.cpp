/*
 * Shows the practice's choices for salary formula, employer's relief, car allowance charges and
 * printing, and stores them through OkProgramOptions. In each group of radio buttons the position
 * in the array is the stored value, so the order of the buttons must not change. Enter ticks the
 * buttons from the settings, and OK1_Click turns them back into numbers. The payslip design has a
 * screen of its own, opened from here and not part of the form that OK stores.
 */
#include "setup/ui/SetupCard_ProgramOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "common/ui/CardWidgets.h"
#include "common/ui/ScreenButton.h"
#include "printing/ui/PrintOutput_PayslipDesign.h"
#include "setup/PracticeCards.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using namespace common::ui::cards;

SetupCard_ProgramOptions::SetupCard_ProgramOptions(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    l->addWidget(
        Text("There are several options which can be set to change the behaviour of the program.  This "
             "screen allows you to select the options that you want to apply. ",
             this),
        0, 0, 1, 2);
    // Radio buttons exclude each other within one parent, so every group on this card has its own
    // group box. Placed straight on the card, they would all act as one group.
    auto* salary = new QGroupBox("Formula used to calculate Monthly Salary", this);
    auto* sl = new QVBoxLayout(salary);
    Salaryoption[0] =
        Option("Salaryoption0",
               "Monthly salary calculated on basis of 365 days in the year (rather than 52 weeks in the "
               "year).  This is the standard setting.",
               salary);
    Salaryoption[1] =
        Option("Salaryoption1",
               "Monthly salary calculated on basis of 52 weeks in the year (effectively 364 days in the "
               "year).",
               salary);
    sl->addWidget(Salaryoption[0]);
    sl->addWidget(Salaryoption[1]);
    sl->addWidget(new QLabel("(See help screen for full explanation.)", salary));
    l->addWidget(salary, 1, 0, 1, 2);
    auto* ser = new QGroupBox("Small Employer's Relief on SMP", this);
    auto* rl = new QVBoxLayout(ser);
    SEROPtion[0] = Option("SEROPtion0", "The practice IS NOTeligible for Small Employer's Relief", ser);
    SEROPtion[1] = Option("SEROPtion1", "The practice IS eligible for Small Employer's Relief", ser);
    rl->addWidget(SEROPtion[0]);
    rl->addWidget(SEROPtion[1]);
    l->addWidget(ser, 2, 0, 1, 2);
    // Builds one car allowance frame and fills the array it is given, so the NIC and TAX frames
    // keep the same order: 0 for no charge, 1 for the whole allowance, 2 for the profit element.
    auto carFrame = [&](const QString& title, const QString& what, std::array<QRadioButton*, 3>& options,
                        const QString& name) {
        auto* frame = new QGroupBox(title, this);
        auto* fl = new QVBoxLayout(frame);
        options[0] = Option(name + "0", "No " + what + " is charged on the car allowance", frame);
        options[1] = Option(name + "1", what + " is charged on the whole car allowance", frame);
        options[2] = Option(name + "2", what + " is charged only on the \"profit\" element of the ", frame);
        for (auto* o : options)
            fl->addWidget(o);
        // Finishes the sentence begun by the third button, whose own text stops at "element of
        // the".
        fl->addWidget(new QLabel("car allowance.", frame));
        return frame;
    };
    l->addWidget(carFrame("NIC on Trainee/Registrar  Car Allowance", "NIC", OptionNIC, "OptionNIC"), 3, 0);
    l->addWidget(carFrame("TAX on Trainee/Registrar  Car Allowance", "TAX", Optiontax, "Optiontax"), 3, 1);
    auto* printed = new QGroupBox("Design of Printed Output", this);
    auto* pl = new QVBoxLayout(printed);
    ColourOption =
        new QCheckBox("Use colour when printing summaries - when a colour printer is available.", printed);
    ColourOption->setObjectName("ColourOption");
    ShadingOption = new QCheckBox("Use \"shading\" on printed summaries", printed);
    ShadingOption->setObjectName("ShadingOption");
    DesignPayslips = common::ui::ScreenButton("DesignPayslips", "Design of Payslip", printed);
    pl->addWidget(ColourOption);
    pl->addWidget(ShadingOption);
    pl->addWidget(DesignPayslips);
    l->addWidget(printed, 4, 0, 1, 2);
    OK1 = common::ui::ScreenButton("OK1", "Ok", this);
    connect(OK1, &QPushButton::clicked, this, &SetupCard_ProgramOptions::OK1_Click);
    // The design screen stands over the whole setup screen, as it did when the card was part of it.
    connect(DesignPayslips, &QPushButton::clicked, this, [this] {
        printing::ui::PrintOutput_PayslipDesign::Open(context_.Session, context_.Prompter, window(), nullptr,
                                                      context_.Screen);
    });
}

// Salary and relief values are used as indexes without a test, so each must be 0 or 1. The two car
// allowance values may be negative, which means nothing is chosen.
void SetupCard_ProgramOptions::Enter() {
    const auto f = ProgramOptionsFromSettings(context_.Session.Practice);
    Salaryoption[static_cast<size_t>(f.SalaryOption)]->setChecked(true);
    SEROPtion[static_cast<size_t>(f.SEROption)]->setChecked(true);
    // The pairs hold pointers to the arrays, so the same steps serve both groups.
    for (auto [options, chosen] : {std::pair{&OptionNIC, f.NICOption}, std::pair{&Optiontax, f.TaxOption}}) {
        // All three are cleared first, with exclusivity off because an exclusive group keeps its
        // chosen button ticked. A stored value below zero then leaves the group empty instead of
        // showing an earlier choice.
        for (auto* o : *options) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        if (chosen >= 0) (*options)[static_cast<size_t>(chosen)]->setChecked(true);
    }
    ShadingOption->setChecked(f.Shading);
    ColourOption->setChecked(f.Colour);
}

void SetupCard_ProgramOptions::OK1_Click() {
    // Gives the index of the ticked button, so the second of three gives 1, or -1 when none is
    // ticked. It works for the arrays of two and of three alike.
    auto chosen = [](const auto& options) {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return static_cast<int>(i);
        return -1;
    };
    // The values are matched to the form's fields by position alone. Colour stands before shading,
    // and as both are plain ticks, swapping them would go unnoticed by the compiler.
    ProgramOptionsForm f{chosen(Salaryoption), chosen(SEROPtion),         chosen(OptionNIC),
                         chosen(Optiontax),    ColourOption->isChecked(), ShadingOption->isChecked()};
    const auto r = OkProgramOptions(f, context_.Session, context_.Prompter);
    // The tick is set again from the form after the call, saved or not, so the box shows the
    // shading value that OkProgramOptions left in it.
    ShadingOption->setChecked(f.Shading);
    // Any other outcome leaves the card open with the choices still on it.
    if (r.Outcome == CardOutcome::Saved) emit Saved();
}

} // namespace setup::ui

#include "moc_SetupCard_ProgramOptions.cpp"
