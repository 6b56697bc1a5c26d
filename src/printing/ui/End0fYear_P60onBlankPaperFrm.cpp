/*
 * Builds the P60 dialog and turns its choices into one series print. The constructor sets up the
 * widgets, connects the buttons and checks the shading option that matches the practice's setting.
 * OK_Click then reads the employee and the shading, refuses if either is lacking, and passes a
 * print function to PrintCardSeries, which runs it once as a trial and once for real. Both runs
 * use the values read before the first one started.
 */
#include "printing/ui/End0fYear_P60onBlankPaperFrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "printing/P60.h"
#include "printing/ui/CardPrinting.h"
#include "printing/ui/CardWidgets.h"

namespace printing::ui {

End0fYear_P60onBlankPaperFrm::End0fYear_P60onBlankPaperFrm(StationeryScreenContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    // Messages from the shared prompter belong to this dialog from here on, before any check can
    // raise one.
    context_.Print.Prompter.SetOwner(this);
    setObjectName("End0fYear_P60onBlankPaperFrm");
    setWindowTitle("Printing P60s");
    auto* l = new QVBoxLayout(this);

    auto* about = new QGroupBox("P60s", this);
    AddParagraphs(
        new QVBoxLayout(about), about,
        {"P60s will be printed directly onto blank A4 paper.  You can print P60s for all employees or select "
         "to print for a single employee.",
         "The P60s can be printed with background grey-shading.  This gives the printed P60s a better "
         "appearance .  The background shading is possible with most modern laser or ink-jet printers but "
         "some older printers cannot produce this type of output.  Print a single employee P60 with the "
         "shading option selected and check if the appearance is satisfactory.  If not choose the option "
         "to print without grey-shading."});
    l->addWidget(about);
    Employees = new EmployeeChoice(context_, "P60s for ALL employees", "A P60 for a SINGLE employee", this);
    l->addWidget(Employees);

    auto* shading = new QGroupBox("Use of Grey Shading", this);
    auto* shadingLayout = new QVBoxLayout(shading);
    ShadingOption[0] =
        Option("ShadingOption0",
               "Use grey shading on the P60 (if the printer is capable of printing the shading "
               "correctly).",
               shading);
    ShadingOption[1] =
        Option("ShadingOption1", "Print P60s without grey shading (on lower quality printers.)", shading);
    for (auto* option : ShadingOption)
        shadingLayout->addWidget(option);
    l->addWidget(shading);

    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    l->addWidget(ToPdfCheck);

    auto* buttons = new QHBoxLayout;
    OK = common::ui::ScreenButton("OK", "Print P60s", this);
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "Printer Setup", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    for (auto* b : {OK, PrinterSetup, Cancel, Help})
        buttons->addWidget(b);
    l->addLayout(buttons);

    // The result of OK_Click is dropped here; it matters only to code that calls the method
    // directly.
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    ConnectScreenButtons(this, context_, OK, Cancel, Help, PrinterSetup);
    if (context_.Print.Screen) common::ui::ApplyColourScheme(this, *context_.Print.Screen);
    // A stored setting of 1 checks option 0, with shading; any other value checks option 1,
    // without.
    ShadingOption[context_.Print.Session.Practice.PrintShading == 1 ? 0 : 1]->setChecked(true);
}

bool End0fYear_P60onBlankPaperFrm::OK_Click() {
    const std::optional<int> employee = Employees->Chosen();
    // An empty choice ends the click before the shading is looked at, so at most one of the two
    // refusals is reached.
    if (!employee) return false;
    // The constructor leaves one option checked, so this refuses only if both have been cleared
    // since.
    if (!ShadingOption[0]->isChecked() && !ShadingOption[1]->isChecked()) {
        context_.Print.Prompter.Tell("Selection Error", "You have not selected a 'shading' option.",
                                     platform::Icon::Warning);
        return false;
    }
    // The choice holds for this print; the practice's own shading setting stays as it is.
    const int shading = ShadingOption[0]->isChecked() ? 1 : 0;
    // A copy, so the trial and the real run work from the same settings. The print function holds
    // it by reference, which is sound because PrintCardSeries finishes both runs before it
    // returns.
    const store::PracticeSettings practice = context_.Print.Session.Practice;
    return PrintCardSeries(context_.Print, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
        // The substitute form has no colours of its own.
        job.PrintInColour = 0;
        // The run's count becomes the yes or no that PrintCardSeries expects. A count of 0 in the
        // trial ends the print before a printer or PDF file is asked for.
        return PrintP60Run(job, context_.Print.Session.Data, practice, false, shading, *employee) > 0;
    });
}

} // namespace printing::ui

#include "moc_End0fYear_P60onBlankPaperFrm.cpp"
