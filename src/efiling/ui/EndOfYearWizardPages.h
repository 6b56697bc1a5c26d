#pragma once
// The end-of-year e-filing wizard: the first page's four ways on, the employee check, the declaration
// and payment pages, the transmission page and its receipt pages, and the amendment pages. Each page
// opens where the one before it stood and closes it; Cancel and Escape end the end-of-year work.
#include <QWidget>
#include <functional>
#include <optional>

#include "common/Dates.h"
#include "efiling/EndOfYearWizard.h"
#include "efiling/P38AEntries.h"
#include "efiling/ui/TransmissionScreenContext.h"
#include "efiling/ui/WizardPage.h"

class QLabel;

namespace efiling::ui {

class Wizard_EFiling_Transmission;

// The wizard's working state, reset each time the facilities screen opens it.
struct EndOfYearWizardState {
    SubmissionKind Kind = SubmissionKind::EndOfYear;
    std::string SchemeCessationDate;
    bool AmendedP35Only = false;
    std::optional<P14Amendment> Amendment;
    P38AEntryList P38A; // the P38A wizard's list, read on its first page and written on its second
};

struct EndOfYearWizardContext {
    TransmissionScreenContext Transmission; // its BackToMenu ends the end-of-year work
    std::function<EfilingConfig()> LoadConfig;
    std::function<common::Date()> Today;
    // Back on the first page: the facilities screen enabled again.
    std::function<void()> EnableFacilities;
    // The receipt pages' print: the receipt and the copy of the P35 (or the P38A's list), to a PDF file
    // where the page's "Print to a PDF file" is ticked.
    std::function<void(QWidget* page, printing::ReceiptKind kind, const printing::TransmissionRecord& record,
                       bool shading, bool toPdf)>
        PrintReceipt;
    // The receipt pages' "Print P60s"; unset leaves the button disabled.
    std::function<void()> OpenP60s;
    // The printer dialog "Options to select a printer"; unset leaves the button disabled.
    std::function<void(QWidget* page)> PrinterSetup;
    EndOfYearWizardState State;
};

// One page: caption, texts, the buttons; Escape and Cancel end the work, F1 and Help open its topic.
class EndOfYearPage : public WizardPage {
    Q_OBJECT
  public:
    EndOfYearPage(EndOfYearWizardContext& context, const char* name, const QString& caption,
                  QWidget* parent = nullptr);

    QLabel* AmendmentLabel = nullptr;
    // Where the focus goes as the page opens; unset, the forward button.
    QWidget* FirstFocus = nullptr;

    // The buttons; `next` is the forward button's caption, `back` whether there is a Back.
    void AddButtons(const QString& next, bool back);
    // Shows "(Amendment Submission)" for an amendment.
    void AddAmendmentLabel();
    // Opens `page` where this one stands, the focus where it opens, and closes this page.
    void Hand(EndOfYearPage* page);
    // The focus where the page opens, once OpenScreen has shown it in front.
    void FocusWhereItOpens();
    // The end of the end-of-year work: the main menu enabled, the facilities screen and this page closed.
    void EndWork();

    EndOfYearWizardContext& Context() const { return context_; }

  protected:
    // The page shown names itself to the wizard's prompter: the boxes of its steps stand over it.
    void showEvent(QShowEvent* event) override;

  private:
    EndOfYearWizardContext& context_;
};

// The first page, opened by the facilities screen: centred, growing from the button that opened it
// (none: shown at once).
EndOfYearPage* OpenWizard_EOY1(EndOfYearWizardContext& context, QWidget* from = nullptr);

// The pages by name, for the chain and for tests: Wizard_EOY2 .. Wizard_EOY8, Wizard_EOY10, Wizard_EOY12,
// Wizard_EOYAmend1 .. Wizard_EOYAmend4, and the P38A's Wizard_EOY_P381 .. Wizard_EOY_P385.
EndOfYearPage* MakeEndOfYearPage(EndOfYearWizardContext& context, const QWidget* from, const QString& name);
EndOfYearPage* MakeP38APage(EndOfYearWizardContext& context, const QWidget* from, const QString& name);

// The send step of a page: a refusal shown (the page stays), or the transmission window where the page
// stood, the page closed, and the page `next` makes for the outcome (none: null) from the window (`opener`)
// where the window stood.
using OutcomePage = std::function<EndOfYearPage*(EndOfYearWizardContext&, const QWidget* opener,
                                                 const GatewayResult&, const printing::TransmissionRecord&)>;
// `opened` is a transmission window already shown for this page (its figures were tested under it); a
// refusal closes it.
void TransmitFromPage(EndOfYearPage* page, const EndOfYearSubmission& built, int kind, OutcomePage next,
                      Wizard_EFiling_Transmission* opened = nullptr);
// The transmission window where the page stands, its "Start of Transmission" shown.
Wizard_EFiling_Transmission* OpenTransmissionWindow(EndOfYearPage* page, int kind);

} // namespace efiling::ui
