#pragma once
// The printed end-of-year output: the chooser's options, and the paper P35 wizard's answers, checks and
// messages, up to the printed copy of the P35.
#include <optional>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "endofyear/EndOfYearSteps.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace endofyear {

// The chooser's options, one of them chosen at a time.
enum class PaperOutput {
    None = -1,
    P60sOnBlankPaper = 0,
    P35Copy = 1,
    LaserSheetsPortrait = 2,
    LaserSheetsLandscape = 3,
    SingleSheetP60s = 4,
    P14sOnBlankPaper = 5,
};

// OK on the chooser without a chosen option.
Message NoOutputChosenMessage();

// The answers the wizard starts from: those saved in EOYData.p07 (all zero when it could not be read,
// with the notice of a failed repair), the incentive answer defaulting to the practice's setting.
struct PaperP35Start {
    store::EOYDataRecord Answers;
    std::optional<std::string> Notice;
};
PaperP35Start StartPaperP35(const store::DataSet& data, const store::PracticeSettings& practice);

// Page 1: a negative advance is refused, the SSP/SMP advance (box 0) tested first.
struct AdvanceRefusal {
    Message Text;
    int Box = 0;
};
std::optional<AdvanceRefusal> CheckAdvances(double statutoryPayFunding, double taxRefundAdvance);

// Page 2: the incentive payment, as plain text (150, or 150.5).
std::string IncentiveAmountText(const store::TaxParameters& tax);
// The four options' captions; option n stands for answer n + 1.
std::vector<std::string> IncentiveCaptions(const store::TaxParameters& tax);

enum class IncentiveOutcome {
    GoOn,     // the answer is stored
    NoChoice, // the message is shown and the page stays
    Conflict, // OK leaves the wizard, Cancel stays on the page
    Notice,   // shown with OK, then the answer is stored
};
struct IncentiveCheck {
    IncentiveOutcome Outcome = IncentiveOutcome::GoOn;
    Message Text;
};
// Option 0..3 (−1 none) against the practice's own note of the incentive (setup card 3).
IncentiveCheck CheckIncentiveAnswer(int option, const store::PracticeSettings& practice,
                                    const store::TaxParameters& tax);

// Page 3: the note under the total paid for the incentive answer (none for answers 1 and 4).
std::optional<std::string> TotalPaidNote(int incentiveAnswer, const store::TaxParameters& tax);
enum class TotalPaidOutcome { Accept, Refuse, AskToGoOn };
TotalPaidOutcome CheckTotalPaid(double total);
Message NegativeTotalPaidMessage();
Message NoTotalPaidQuestion();

// Page 4: EOYData.p07 written, the P35 worked out (which refreshes the year's SSP recovered) and its
// paper copy printed with `shading` for this print only. False when the printer refused.
bool PrintPaperP35(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                   const store::TaxParameters& tax, const store::EOYDataRecord& answers, int shading,
                   const printing::PrintMoment& moment);
Message P35PrintedMessage();

// The P14s of every employee in use but partners on blank paper, one landscape document; false, with
// nothing printed and nothing said, when there is no such employee.
bool PrintP14sOnBlankPaper(common::PrintJob& job, const store::DataSet& data,
                           const store::PracticeSettings& practice, const store::TaxParameters& tax);

} // namespace endofyear
