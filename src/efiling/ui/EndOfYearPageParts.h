#pragma once
// What the end-of-year wizard's page files share: the caption, the stored answers and the page pieces,
// and the builders of each family of pages.
#include <QString>
#include <string>

#include "efiling/ui/EndOfYearWizardPages.h"

class QButtonGroup;
class QRadioButton;

namespace efiling::ui::eoy {

inline constexpr const char* Caption = "E-Filing Wizard ( P14 / P35 )";

std::string Quoted(const char* s);
store::EOYDataRecord Answers(const EndOfYearWizardContext& c);
// Each page's answers are written as it is left forward; a failed write keeps the page.
bool Keep(EndOfYearWizardContext& c, const store::EOYDataRecord& answers);
bool IsAmendment(const EndOfYearWizardContext& c);
QRadioButton* AddOption(EndOfYearPage* page, QButtonGroup* group, const QString& text, const QString& name);
EndOfYearPage* Page(EndOfYearWizardContext& c, const char* name, const QString& caption = Caption);
// Back to the named page, where this one stands.
void BackTo(EndOfYearPage* page, const char* name);
// Next to a page whose entry boxes take their first keystroke afresh.
void NextWithFreshEntries(EndOfYearPage* page, const char* name);

// The introduction and the checks (EndOfYearCheckPages.cpp).
EndOfYearPage* Intro(EndOfYearWizardContext& c);
EndOfYearPage* EmployeeCheck(EndOfYearWizardContext& c);
EndOfYearPage* Checklist(EndOfYearWizardContext& c);
// The declarations and the payments (EndOfYearPaymentPages.cpp).
EndOfYearPage* Declaration(EndOfYearWizardContext& c, bool p38a);
EndOfYearPage* SpecialPayments(EndOfYearWizardContext& c);
EndOfYearPage* Incentive(EndOfYearWizardContext& c);
EndOfYearPage* Payments(EndOfYearWizardContext& c);
// The transmission and the receipts after it (EndOfYearTransmissionPages.cpp).
EndOfYearPage* Transmission(EndOfYearWizardContext& c);
EndOfYearPage* Receipt(EndOfYearWizardContext& c, const char* name, const printing::TransmissionRecord& record);
// The amendment's own pages (EndOfYearAmendmentPages.cpp).
EndOfYearPage* AmendmentIntro(EndOfYearWizardContext& c);
EndOfYearPage* AmendmentList(EndOfYearWizardContext& c);
EndOfYearPage* AmendmentSteps(EndOfYearWizardContext& c);

} // namespace efiling::ui::eoy
