#include "pensions/ui/EndofYear_SPPASummaryfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/Validation.h"
#include "pensions/PensionDocuments.h"
#include "pensions/ui/Wizard_SPPA.h"
#include "store/Tables.h"

namespace pensions::ui {

std::string& SPPAFileFolder() {
    static std::string folder;
    return folder;
}

EndofYear_SPPASummaryfrm::EndofYear_SPPASummaryfrm(const printing::ui::PrintMenuContext& context,
                                                   QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle("End of year options - Scottish Pension Agency");
    setObjectName("EndofYear_SPPASummaryfrm");
    auto* l = new QVBoxLayout(this);
    const char* captions[] = {
        "NSR03 - annual summary of employee payments, (or to construct an NSR02 for an employee who leaves "
        "mid-year).",
        "Summary of Contributions Received 2007-2008",
        "Prepare an End of Year NSR03 file for transmission to the SPPA in CSV format."};
    for (int i = 0; i < 3; ++i) {
        SPPAOption[i] = new QRadioButton(captions[i], this);
        SPPAOption[i]->setObjectName("SPPAOption" + QString::number(i));
        l->addWidget(SPPAOption[i]);
    }
    SPPAOption[0]->setChecked(true);
    SPPAColourCheck = new QCheckBox("Print using colour", this);
    SPPAColourCheck->setObjectName("SPPAColourCheck");
    SPPAColourCheck->setChecked(context_.Session.Practice.ColourPrinting == 1);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheckSPPA");
    l->addWidget(SPPAColourCheck);
    l->addWidget(ToPdfCheck);
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    OK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    l->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool EndofYear_SPPASummaryfrm::OK_Click() {
    auto& session = context_.Session;
    const auto source = SourceOf(session.Data, session.Practice);
    auto& prompter = context_.Prompter;
    if (SPPAOption[2]->isChecked()) {
        if (store::Trim(session.Practice.PensionPracticeReference).empty()) {
            prompter.Tell(
                "Practice Reference number is missing.",
                common::Paragraphs({"The program has spotted that you have not entered a Practice Reference "
                                    "number in screen 4 of Setup/Options (Practice NHS Pension Details)",
                                    "This reference number must be entered before a file can be produced "
                                    "to send to SPPA.",
                                    "Return to Setup/Options screen 4 and enter your reference number."}),
                platform::Icon::Error);
            reject();
            return false;
        }
        if (SPPAFileFolder().empty()) SPPAFileFolder() = session.Data.Folder().string();
        Wizard_SPPA wizard(source, prompter, SPPAFileFolder(), this);
        wizard.ChooseFolder = [](QWidget* parent, const std::string& current) {
            return QFileDialog::getExistingDirectory(parent, "Folder for the SPPA file",
                                                     QString::fromStdString(current))
                .toStdString();
        };
        return wizard.exec() == QDialog::Accepted;
    }
    const bool colour = SPPAColourCheck->isChecked();
    if (SPPAOption[1]->isChecked()) {
        const std::string q = "\"";
        if (prompter.Ask("Summary print-out",
                         common::Paragraphs(
                             {"This option will print the " + q + "Summary of Contributions Received " +
                                  store::TaxYearStartYear + "/" + store::TaxYearEndYear + "." + q,
                              "This is a new print-out which is now requested by SPPA.  It gathers "
                              "together the figures that should have been sent to the Agency every month.",
                              "Note that the program will pick up all pension contributions that have "
                              "been made - if an employee has left the pension scheme mid-year the "
                              "summary will include the contributions deducted in the earlier months.",
                              "Do you want to print this summary?"}),
                         platform::Icon::Information, platform::Buttons::YesNoCancel,
                         platform::Answer::Yes) != platform::Answer::Yes)
            return false;
        if (colour && session.Practice.PrintShading != 1)
            prompter.Tell(
                "No colour without shading",
                common::Paragraphs({"Printing is colour is only possible when the \"print with shading\" "
                                    "option has been selected in the Setup/Options screen number 1.",
                                    "Otherwise the printing reverts to black/white."}),
                platform::Icon::Information);
    }
    auto canvas = context_.ChooseCanvas ? context_.ChooseCanvas(this, ToPdfCheck->isChecked()) : nullptr;
    if (!canvas) return false;
    std::unique_ptr<platform::PrintProgress> progress;
    if (context_.MakeProgress) progress = context_.MakeProgress(this);
    common::PrintJob job(*canvas, prompter, progress.get());
    job.PrintShading = session.Practice.PrintShading;
    const auto stamp = StampNow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = SPPAOption[1]->isChecked()
                             ? PrintScottishSummaryDocument(job, source, colour, stamp)
                             : PrintNSR03Document(job, source, 0, colour, stamp, context_.EmployeePhoto);
    QApplication::restoreOverrideCursor();
    return printed;
}

} // namespace pensions::ui
