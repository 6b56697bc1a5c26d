#pragma once
// What the end-of-year wizard's page files share: the caption, the stored answers and the page pieces,
// and the builders of each family of pages.
#include <QString>
#include <optional>
#include <string>

#include "efiling/ui/EndOfYearWizardPages.h"

class QButtonGroup;
class QRadioButton;

namespace efiling::ui::eoy {

inline constexpr const char* Caption = "E-Filing Wizard ( P14 / P35 )";

std::string Quoted(const char* s);
// The stored answers (EOYData.p07); none, told through the prompter with the file named, when they
// cannot be read.
std::optional<store::EOYDataRecord> Answers(EndOfYearWizardContext& c);
// Each page's answers are written as it is left forward; a failed write keeps the page.
bool Keep(EndOfYearWizardContext& c, const store::EOYDataRecord& answers);
bool IsAmendment(const EndOfYearWizardContext& c);
QRadioButton* AddOption(EndOfYearPage* page, QButtonGroup* group, const QString& text, const QString& name);
EndOfYearPage* Page(EndOfYearWizardContext& c, const QWidget* from, const char* name,
                    const QString& caption = Caption);
// Back to the named page, where this one stands.
void BackTo(EndOfYearPage* page, const char* name);
// Next to a page whose entry boxes take their first keystroke afresh.
void NextWithFreshEntries(EndOfYearPage* page, const char* name);

// The introduction and the checks (EndOfYearCheckPages.cpp). The pages given `stored` show the answers
// read as they were asked for.
EndOfYearPage* Intro(EndOfYearWizardContext& c, const QWidget* from);
EndOfYearPage* EmployeeCheck(EndOfYearWizardContext& c, const QWidget* from);
EndOfYearPage* Checklist(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored);
// The declarations and the payments (EndOfYearPaymentPages.cpp).
EndOfYearPage* Declaration(EndOfYearWizardContext& c, const QWidget* from, bool p38a,
                           const store::EOYDataRecord& stored);
EndOfYearPage* SpecialPayments(EndOfYearWizardContext& c, const QWidget* from,
                               const store::EOYDataRecord& stored);
EndOfYearPage* Incentive(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored);
EndOfYearPage* Payments(EndOfYearWizardContext& c, const QWidget* from, const store::EOYDataRecord& stored);
// The transmission and the receipts after it (EndOfYearTransmissionPages.cpp).
EndOfYearPage* Transmission(EndOfYearWizardContext& c, const QWidget* from);
EndOfYearPage* Receipt(EndOfYearWizardContext& c, const QWidget* from, const char* name,
                       const printing::TransmissionRecord& record);
// The amendment's own pages (EndOfYearAmendmentPages.cpp).
EndOfYearPage* AmendmentIntro(EndOfYearWizardContext& c, const QWidget* from);
EndOfYearPage* AmendmentList(EndOfYearWizardContext& c, const QWidget* from);
EndOfYearPage* AmendmentSteps(EndOfYearWizardContext& c, const QWidget* from);

} // namespace efiling::ui::eoy
