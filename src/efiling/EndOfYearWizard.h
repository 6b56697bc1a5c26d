#pragma once
// The end-of-year e-filing wizard without its screens: the amendment entry and comparison, the
// declaration and payment pages' checks (each answer stored in EOYData.p07 by its page), and the send
// step that builds the return, asks about an imbalance and keeps the message's copy. The wizard's pages
// and the tool both go through here.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/MessageBuilder.h"
#include "platform/Prompter.h"
#include "printing/EfilingReceipt.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace efiling {

// A question answered by a Yes and a No box: neither ticked, Yes or No.
enum class Tick { None, Yes, No };

// The P35 checklist: four questions and the supplementaries of questions 3 and 4.
struct ChecklistTicks {
    Tick FreeOfTax = Tick::None;
    Tick ExpensesOrBenefits = Tick::None;
    Tick OutOfUK = Tick::None;
    Tick OutOfUKIncluded = Tick::None;
    Tick ThirdParty = Tick::None;
    Tick ThirdPartyIncluded = Tick::None;
};
// The boxes as the page loads them: Yes for a stored -1, otherwise No.
ChecklistTicks ChecklistFromAnswers(const store::EOYDataRecord& answers);
// Checks the ticks in order (each fault in its own "Error" box); fills the answers when all are given.
bool StoreChecklist(const ChecklistTicks& ticks, store::EOYDataRecord& answers, platform::Prompter& prompter);

// The P38A and P11D declarations: choice -1 none, 0 the first (normal) option, 1 the second.
bool StoreP38ADeclaration(int choice, store::EOYDataRecord& answers, platform::Prompter& prompter);
bool StoreP11DDeclaration(int choice, store::EOYDataRecord& answers, platform::Prompter& prompter);

// The advances from HMRC: -1 when stored, else the box (0 or 1) that takes the focus after its refusal.
int StoreSpecialPayments(double statutoryPayFunding, double taxRefundAdvance, store::EOYDataRecord& answers,
                         platform::Prompter& prompter);

// The incentive payment as the options and notes show it, e.g. "150".
std::string IncentiveAmountText(const store::TaxParameters& tax);
// The option the incentive page opens on: the stored answer (1..4), or while none is stored 2 for a
// practice marked as qualified on the setup screen, else 1.
int IncentiveOptionShown(int stored, const store::PracticeSettings& practice);
enum class IncentiveStep { Stay, EndWizard, Next };
// Option 0 none, 1..4; a conflict with the setup screen asks OK (end the wizard) or Cancel (stay).
IncentiveStep StoreIncentiveOption(int option, const store::PracticeSettings& practice,
                                   const store::TaxParameters& tax, store::EOYDataRecord& answers,
                                   platform::Prompter& prompter);
// The note under the payments box for an incentive option, empty when none is shown.
std::string IncentiveNote(int option, const store::TaxParameters& tax);

// The total paid to HMRC: false when refused (negative) or when the operator declines a total of 0.
bool StoreTotalPaid(double total, store::EOYDataRecord& answers, platform::Prompter& prompter);

// The cessation date dialog's OK: Set or Cleared (the date given back), or Stay after its message;
// NotADate stays too, and the box is emptied.
enum class CessationStep { Stay, Set, Cleared, NotADate };
CessationStep CheckCessationDate(const std::string& typed, std::string& date, platform::Prompter& prompter);

// The amendment option of the first page: false after "No data on previous submission".
bool AmendmentAvailable(const store::DataSet& data, platform::Prompter& prompter);

// The comparison of the amendment's introduction page.
struct AmendmentComparison {
    bool Stopped = false; // an employee gone from the payroll, or no change and Cancel: the page stays
    bool P35Only = false;
    std::optional<P14Amendment> Amendment;
};
AmendmentComparison CompareForAmendment(const store::DataSet& data, const store::TaxParameters& tax,
                                        platform::Prompter& prompter);
// The full names of the changed employees, in employee-number order.
std::vector<std::string> AmendedEmployeeNames(const store::DataSet& data, const P14Amendment& amendment);

struct EndOfYearSendRequest {
    SubmissionKind Kind = SubmissionKind::EndOfYear; // EndOfYear or Amendment
    ServiceMode Mode = ServiceMode::Live;
    std::string SchemeCessationDate;
    bool P35Only = false;
};
struct EndOfYearSubmission {
    std::optional<Refusal> Refused; // shown by the caller; nothing sent
    bool Declined = false;          // No to an imbalance question; nothing sent
    SubmissionMessage Message;
    std::filesystem::path Copy;
};
// Builds the whole message with its records, asks about an imbalance of more than £25 (main return),
// and writes the copy "EOY2008.xml" or "EOY2008Amendment.xml" before anything is sent.
EndOfYearSubmission PrepareEndOfYearSubmission(const store::DataSet& data,
                                               const store::PracticeSettings& practice,
                                               const store::TaxParameters& tax, const EfilingConfig& config,
                                               const EndOfYearSendRequest& request,
                                               platform::Prompter& prompter);

// The P38A's send step: the message of the entries in EOYP38AData.p07 and its copy "P38A2007.xml".
EndOfYearSubmission PrepareP38ASubmission(const store::DataSet& data, const store::PracticeSettings& practice,
                                          const store::TaxParameters& tax, const EfilingConfig& config,
                                          ServiceMode mode);

// The receipt page's print: the receipt of the transmission, then a copy of the P35 as sent (the main
// return or an amendment: ReceiptKind::EndOfYear) or the list of the P38A's people. False when nothing
// was printed (no transmission to show, or the printer refused).
bool PrintSubmissionReceipt(common::PrintJob& job, printing::ReceiptKind kind, const store::DataSet& data,
                            const store::PracticeSettings& practice, const store::TaxParameters& tax,
                            const printing::TransmissionRecord& transmission,
                            const printing::PrintMoment& moment);

} // namespace efiling
