#include "endofyear/PaperReturns.h"

#include "common/NumberText.h"
#include "common/Validation.h"
#include "printing/P14.h"
#include "printing/P35.h"
#include "store/Tables.h"

namespace endofyear {

namespace {

constexpr const char* Pound = "\xA3";

std::string MonthOf(const store::PracticeSettings& practice) {
    const int month = practice.IncentiveMonth;
    if (month < 0 || month > 12) return {};
    return store::Trim(store::MonthNames()[static_cast<std::size_t>(month)]);
}

constexpr const char* NotAcceptable =
    "This is not acceptable.  You must enter a positive figure (or zero) in "
    "this field.";

} // namespace

Message NoOutputChosenMessage() {
    return {"Error", "You have failed to select an option.", platform::Icon::Warning};
}

PaperP35Start StartPaperP35(const store::DataSet& data, const store::PracticeSettings& practice) {
    const store::EOYDataRead read = data.ReadEOYData();
    PaperP35Start start{read.Data, read.Notice};
    start.Answers.IncentiveOption =
        store::IncentiveOptionToOffer(start.Answers.IncentiveOption, practice.IncentiveQualified);
    return start;
}

std::optional<AdvanceRefusal> CheckAdvances(double statutoryPayFunding, double taxRefundAdvance) {
    const char* title = "Negative figure not acceptable.";
    if (statutoryPayFunding < -0.005)
        return AdvanceRefusal{
            {title,
             common::Paragraphs({"You have entered a negative figure in the first box for the "
                                 "amount that you have received from HMRC in the year to fund "
                                 "SSP/SMP.",
                                 NotAcceptable,
                                 "Return and enter a positive figure (or zero) for the amount "
                                 "of the SSP/SMP advance from HMRC in the year."}),
             platform::Icon::Error},
            0};
    if (taxRefundAdvance < -0.005)
        return AdvanceRefusal{
            {title,
             common::Paragraphs({"You have entered a negative figure in the second box for the "
                                 "amount that you have received from HMRC in the year to fund "
                                 "tax rebates.",
                                 NotAcceptable,
                                 "Return and enter a positive figure (or zero) for the amount "
                                 "of the advance from HMRC in the year."}),
             platform::Icon::Error},
            1};
    return std::nullopt;
}

std::string IncentiveAmountText(const store::TaxParameters& tax) {
    return common::NumberText(tax.IncentivePayment);
}

std::vector<std::string> IncentiveCaptions(const store::TaxParameters& tax) {
    const std::string a = IncentiveAmountText(tax);
    return {
        "The practice did NOT qualify for the E-filing Incentive Payment.",
        "The practice qualified for the Incentive Payment and you have already reduced a monthly payment to "
        "the Revenue.",
        std::string("The practice qualified for the E-filing Incentive Payment - you opted to take a cheque "
                    "for ") +
            Pound + a + " from HMRC.",
        std::string("The practice qualified for the E-filing Incentive Payment but you have not yet claimed "
                    "the ") +
            Pound + a + ", either as a cheque or by reducing a monthly payment."};
}

IncentiveCheck CheckIncentiveAnswer(int option, const store::PracticeSettings& practice,
                                    const store::TaxParameters& tax) {
    const bool qualified = practice.IncentiveQualified == 1;
    const std::string a = Pound + IncentiveAmountText(tax);
    const std::string m = MonthOf(practice);
    const auto conflict = [](const char* title, std::initializer_list<std::string> text) {
        return IncentiveCheck{IncentiveOutcome::Conflict,
                              {title, common::Paragraphs(text), platform::Icon::Error}};
    };
    switch (option) {
    case 0:
        if (qualified)
            return conflict("Conflict with previous setting.",
                            {"You have selected the option that you did not qualify for the Incentive "
                             "Payment BUT you have "
                             "already noted in Setup/Options screen number 3 that you did qualify for the "
                             "Incentive Payment "
                             "and that you wanted " +
                                 a + " removed from your " + m + " payment to HMRC!",
                             "That previous declaration has reduced your payment on the P32 in " + m + ".",
                             "You must clarify this.  If you have not qualified for the payment you must "
                             "click OK and return "
                             "to Setup/Options screen 3 and reset it, if you have qualified for the payment "
                             "click Cancel and "
                             "select another option."});
        return {};
    case 1:
        if (!qualified)
            return conflict(
                "Conflict with previous setting.",
                {"You have selected the option that you did qualify for the Incentive Payment and that "
                 "you have reduced a monthly payment to HMRC.",
                 "However you have not noted in Setup/Options screen 3 that you qualified and you have "
                 "not noted the month when the " +
                     a + " was deducted from the HMRC payment.",
                 "Click OK and return to reset Setup/Options screen 3, or click on Cancel and choose "
                 "another option."});
        return {};
    case 2:
        if (qualified)
            return conflict(
                "Cannot get the Incentive Payment twice.",
                {"You have selected the option that you received the Incentive Payment by cheque from HMRC.",
                 "However you have also noted in Setup/Options screen 3 that you qualified and that you "
                 "wished to "
                 "have your " +
                     m + " payment (on the P32) reduced by " + a + ".",
                 "You cannot claim the Incentive Payment twice!",
                 "If you received a cheque and did not reduce a monthly payment click on OK, return to the "
                 "Setup/Options screen 3 and remove the reference to the payment on that screen.  "
                 "Alternatively "
                 "select Cancel and consider another option on this wizard screen."});
        return {};
    case 3:
        if (qualified)
            return conflict(
                "Conflict with previous setting.",
                {"You have selected the option that you did not received the " + a +
                     " payment - BUT you have entered in Setup/Options screen number 3 that the payment "
                     "should be subtracted from the " +
                     m + " payment on the P32.",
                 "You must clarify this.  Print a P32 - if you paid the amount stated in the " + m +
                     " entry then you have already claimed the payment.",
                 "Click OK to return and check."});
        // Not yet received, so box 26 of the P35 stays at nought.
        return {
            IncentiveOutcome::Notice,
            {"Incentive Payment not yet claimed.",
             common::Paragraphs(
                 {"This means that your account with HMRC will still be credited with " + a +
                      " after you have submitted your P35. Continue to print and submit the P35 but then "
                      "apply "
                      "to HMRC for a cheque for " +
                      a +
                      " - it is unlikely that HMRC will forward this to you without a request being made for "
                      "the payment.",
                  "As you have not yet claimed the Incentive Payment there will be no reference to the "
                  "payment on the P35 (box 26) when it is printed."}),
             platform::Icon::Information}};
    default:
        return {IncentiveOutcome::NoChoice,
                {"No selection", "You have not selected an option about the Incentive Payment.",
                 platform::Icon::Error}};
    }
}

std::optional<std::string> TotalPaidNote(int incentiveAnswer, const store::TaxParameters& tax) {
    const std::string a = Pound + IncentiveAmountText(tax);
    if (incentiveAnswer == 2)
        return "If you reduced one of your monthly payments by " + a +
               " because you were awarded the E-filing Incentive Payment then it is the reduced payment that "
               "month "
               "that is used when calculating the total annual payment.";
    if (incentiveAnswer == 3)
        return "Do NOT reduce the figure by the " + a +
               " which you received by cheque from HMRC as an e-filing Incentive Payment.  The above figure "
               "is the "
               "total that you sent to HMRC in the year and is not affected by your Incentive Payment "
               "cheque.";
    return std::nullopt;
}

TotalPaidOutcome CheckTotalPaid(double total) {
    if (total < -0.005) return TotalPaidOutcome::Refuse;
    return total == 0 ? TotalPaidOutcome::AskToGoOn : TotalPaidOutcome::Accept;
}

Message NegativeTotalPaidMessage() {
    return {"Negative figure not acceptable.",
            common::Paragraphs(
                {"You have entered a negative figure for the amount that you have paid HMRC in the year.",
                 "This is not acceptable.  You must enter a positive figure in this field.",
                 "Return and enter a positive figure for the amount sent to HMRC in the year."}),
            platform::Icon::Error};
}

Message NoTotalPaidQuestion() {
    return {"WARNING",
            common::Paragraphs({"You have failed to enter the amount that you paid PAYE in the year.",
                                "Do you want to continue?"}),
            platform::Icon::Information};
}

bool PrintPaperP35(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                   const store::TaxParameters& tax, const store::EOYDataRecord& answers, int shading,
                   const printing::PrintMoment& moment) {
    data.WriteEOYData(answers);
    const printing::P35Totals totals = printing::CalculateP35Totals(data, practice, tax, answers);
    job.PrintShading = shading;
    return printing::PrintP35Summary(job, printing::P35Mode::PaperWorksheet, totals, answers, practice, tax,
                                     moment);
}

Message P35PrintedMessage() {
    return {"P35 Printing",
            "A copy of the P35 is now being printed.\n\n"
            "Examine the figures in boxes 24, 25, 26 and 27 of the P35.\n\n\n"
            "Box 24 shows the amount that should have been paid to HMRC during the year (calculated from the "
            "employees' P14s).\n\n"
            "Box 25 shows the amount you have already paid (as entered in the previous screen).\n\n"
            "Box 27 shows the amount to be paid (or reimbursed).  If this is not zero check that you have "
            "entered "
            "the correct figure for the amount you have already paid (from the yellow PAYE payin book).\n\n\n"
            "Any unexplained deficit in box 27 must be forwarded to HMRC.",
            platform::Icon::Information};
}

bool PrintP14sOnBlankPaper(common::PrintJob& job, const store::DataSet& data,
                           const store::PracticeSettings& practice, const store::TaxParameters& tax) {
    if (P11Employees(data).empty()) return false;
    return printing::PrintP14Run(job, data, practice, tax);
}

} // namespace endofyear
