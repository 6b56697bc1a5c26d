/*
 * Shows the card that prints the summary of monthly expenditure and starts the print on OK. The
 * constructor builds the explanatory text and the shared footer, Entering presets the colour tick,
 * and OK4_Click passes the ticks and the session's data to the common printing routine.
 */
#include "pensions/ui/AuditCard.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/ui/CardFooter.h"
#include "pensions/AuditSummary.h"
#include "pensions/PensionContacts.h"
#include "pensions/ui/CardControls.h"
#include "printing/ui/CardPrinting.h"

namespace pensions::ui {

AuditCard::AuditCard(const printing::ui::PrintMenuContext& context, QWidget* parent)
    : PrintCard(parent), context_(context) {
    // Makes this card the owner for the prompts raised through its context.
    context_.Prompter.SetOwner(this);
    setObjectName("AuditCard");
    auto* l = new QGridLayout(this);
    auto* frame = new QGroupBox("Summary of Month's Expenditure", this);
    auto* fl = new QVBoxLayout(frame);
    for (const char* text :
         {"This will print a summary of monthly expenditure.",
          "It is useful to assess changes in staff payments over the year, and to allow practices to monitor "
          "their expenditure in relation to the annual budget for staff salaries.",
          "It is not intended to be a summary for reimbursement claims",
          "No selection is necessary - simply click the \"OK\" button."}) {
        auto* label = new QLabel(text, frame);
        label->setWordWrap(true);
        fl->addWidget(label);
    }
    fl->addStretch();
    l->addWidget(frame, 0, 0, 1, 2);
    const auto foot = common::ui::AddCardFooter(this, l, 1, "AuditColourCheck", "4", context_.PrinterSetup);
    AuditColourCheck = foot.Colour;
    ToPdfCheck = foot.ToPdf;
    OK4 = foot.OK;
    Setup4 = foot.Setup;
    Help4 = foot.Help;
    Cancel4 = foot.Cancel;
    // Naming the card as context ends the connection when the card is destroyed. The result of
    // OK4_Click is dropped here.
    connect(OK4, &QPushButton::clicked, this, [this] { OK4_Click(); });
}

void AuditCard::Entering(int) {
    // Runs on each entry, so the tick is set again from the practice's setting.
    common::ui::TickColourForColourPrinter(AuditColourCheck, context_.Session.Practice.ColourPrinting);
    OK4->setFocus();
}

bool AuditCard::OK4_Click() {
    auto& session = context_.Session;
    const bool colour = AuditColourCheck->isChecked();
    const auto stamp = StampNow();
    // The callback captures locals by reference, so it may run only before this method returns.
    // The stamp is taken beforehand, so the whole document carries one time.
    return printing::ui::PrintCardDocument(
        context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            job.PrintShading = session.Practice.PrintShading;
            return PrintAuditSummaryDocument(job, session.Data, session.Practice, session.Tax, colour, stamp,
                                             MakerFax(ProgramFolder() / ContactsFileName));
        });
}

} // namespace pensions::ui

#include "moc_AuditCard.cpp"
