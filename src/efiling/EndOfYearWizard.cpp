/*
 * Checks what the clerk enters on the end-of-year e-filing screens, stores accepted answers in the
 * caller's EOYDataRecord, and turns the stored data into a message ready to send. The Store
 * functions test their input before touching the record, so a refused screen leaves the earlier
 * answers in place. None of them saves the record, and the Prepare functions take a DataSet but no
 * record, so the answers must be in the data set before a message is prepared. An amendment first
 * passes AmendmentAvailable, then CompareForAmendment, which decides between amended P14s and an
 * amended P35 alone. Questions and errors go through the Prompter, and outcomes come back as
 * return values for the screen to act on.
 */
#include "efiling/EndOfYearWizard.h"

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Validation.h"
#include "efiling/MessageFrame.h"
#include "printing/P35.h"
#include "printing/P38ASummary.h"
#include "store/Tables.h"

namespace efiling {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const std::string WizardQuote = "\"";

// Yes is stored as -1, not 1. FromAnswer tests for exactly that value, so the two have to change
// together.
int YesNo(bool yes) {
    return yes ? -1 : 0;
}

// Every stored value except -1 reads as No, so a record never yields Tick::None, the state that
// StoreChecklist refuses as unanswered.
Tick FromAnswer(int answer) {
    return answer == -1 ? Tick::Yes : Tick::No;
}

// The result is false whatever the clerk does, so a bool check can show its message and fail in
// one return statement. Callers with another result type ignore it and return their own value.
bool TellAndRefuse(platform::Prompter& p, const std::string& title, const std::string& text,
                   Icon icon = Icon::Error) {
    p.Tell(title, text, icon);
    return false;
}

std::string MonthName(int month) {
    // Guards the table index: 0 to 12 are looked up as they stand, and anything else gives an
    // empty name instead of a read outside the table. The name is trimmed because it is set in the
    // middle of sentences.
    if (month < 0 || month > 12) return "";
    return store::Trim(store::MonthNames()[static_cast<std::size_t>(month)]);
}

// Whether the year's tax year holds a date (6 April 2007 to 5 April 2008).
bool DateInTaxYear(const common::Date& d) {
    // Dates are compared as serial numbers, with both ends included: 6 April 2007 and 5 April 2008
    // pass, while 5 April 2007 and 6 April 2008 fail. The braces give day, month, year.
    const int serial = common::DateSerial(d);
    return serial >= common::DateSerial({6, 4, 2007}) && serial <= common::DateSerial({5, 4, 2008});
}

// Slot 0 is skipped, so employee e lands at position e - 1 of the result. Unused slots are encoded
// too, because the position is what ties a snapshot to its employee number.
std::vector<std::string> EncodedSnapshots(const P14Snapshots& snapshots) {
    std::vector<std::string> out;
    for (int e = 1; e <= store::MaxEmployees; ++e)
        out.push_back(EncodeP14Snapshot(snapshots[static_cast<std::size_t>(e)]));
    return out;
}

} // namespace

// The reverse of StoreChecklist, used to show stored answers as ticks. The supplementary answers
// are copied as stored, without looking at the main question they belong to.
ChecklistTicks ChecklistFromAnswers(const store::EOYDataRecord& a) {
    ChecklistTicks t;
    t.FreeOfTax = FromAnswer(a.FreeOfTaxPayments);
    t.ExpensesOrBenefits = FromAnswer(a.ExpensesOrBenefits);
    t.OutOfUK = FromAnswer(a.EmployeesOutOfUK);
    t.OutOfUKIncluded = FromAnswer(a.EmployeesOutOfUKIncluded);
    t.ThirdParty = FromAnswer(a.PayToThirdParty);
    t.ThirdPartyIncluded = FromAnswer(a.PayToThirdPartyIncluded);
    return t;
}

// Both rounds of checks finish before the first assignment, so a refusal leaves the record as it
// was. The clerk hears of one problem at a time, the earliest in the order tested.
bool StoreChecklist(const ChecklistTicks& t, store::EOYDataRecord& a, platform::Prompter& p) {
    // This array and the next run in parallel: the word at index i names the question at index i
    // in the message. A reordered question needs its word moved with it.
    const char* unanswered[] = {"first", "second", "third", "fourth"};
    const Tick questions[] = {t.FreeOfTax, t.ExpensesOrBenefits, t.OutOfUK, t.ThirdParty};
    for (int i = 0; i < 4; ++i)
        if (questions[i] == Tick::None)
            return TellAndRefuse(
                p, "Error", std::string("You have failed to answer the ") + unanswered[i] + " question.");
    // The supplementary question matters only after a Yes to the main one; after a No it may stay
    // blank without a refusal.
    if (t.OutOfUK == Tick::Yes && t.OutOfUKIncluded == Tick::None)
        return TellAndRefuse(
            p, "Error",
            "You have answered " + WizardQuote + "Yes" + WizardQuote +
                " to the third question but you have failed to answer the supplementary question.");
    if (t.ThirdParty == Tick::Yes && t.ThirdPartyIncluded == Tick::None)
        return TellAndRefuse(
            p, "Error",
            "You have answered " + WizardQuote + "Yes" + WizardQuote +
                " to the fourth question but you have failed to answer the supplementary question.");
    a.FreeOfTaxPayments = YesNo(t.FreeOfTax == Tick::Yes);
    a.ExpensesOrBenefits = YesNo(t.ExpensesOrBenefits == Tick::Yes);
    a.EmployeesOutOfUK = YesNo(t.OutOfUK == Tick::Yes);
    // A supplementary Yes counts only beneath a main Yes. If the clerk ticks both and then changes
    // the main answer to No, both fields are stored as 0 and no stale -1 remains.
    a.EmployeesOutOfUKIncluded = YesNo(t.OutOfUK == Tick::Yes && t.OutOfUKIncluded == Tick::Yes);
    a.PayToThirdParty = YesNo(t.ThirdParty == Tick::Yes);
    a.PayToThirdPartyIncluded = YesNo(t.ThirdParty == Tick::Yes && t.ThirdPartyIncluded == Tick::Yes);
    return true;
}

namespace {
// Returns true when the choice is missing, the opposite sense to TellAndRefuse, so callers return
// false on a true result. Valid choices are 0 and 1; any other number brings up the message.
bool NoChoice(int choice, platform::Prompter& p) {
    if (choice == 0 || choice == 1) return false;
    p.Tell("No selection has been made.", "You must select one of the two options.", Icon::Error);
    return true;
}
} // namespace

// Choice 1 declares that a P38A is due and choice 0 that none is. The result is false only when
// neither was chosen, and the record is then unchanged.
bool StoreP38ADeclaration(int choice, store::EOYDataRecord& a, platform::Prompter& p) {
    if (NoChoice(choice, p)) return false;
    // Cleared before the choice is examined, so going back and changing the answer from 1 to 0
    // removes an earlier -1.
    a.P38ADue = 0;
    if (choice == 1) {
        p.Tell("P38A requirement is noted",
               Paragraphs(
                   {"You have made a declaration that a P38A form has to be submitted.",
                    "The declaration will be transmitted to HMRC in this standard end-of-year P14/P35 "
                    "submission.",
                    "When you have completed the standard P14/P35 submission you must return to the first "
                    "screen of the e-filing wizard and choose the option to construct and submit a P38A.  "
                    "The P38A is submitted separately in March/April 2008.",
                    "(Alternatively you can submit a paper P38A.)"}),
               Icon::Information);
        a.P38ADue = -1;
    }
    return true;
}

// Works like StoreP38ADeclaration: 0 clears the flag, 1 sets it to -1 after a reminder that the
// forms are submitted separately, and anything else is refused with the record untouched.
bool StoreP11DDeclaration(int choice, store::EOYDataRecord& a, platform::Prompter& p) {
    if (NoChoice(choice, p)) return false;
    a.P11DDue = 0;
    if (choice == 1) {
        p.Tell("P11Ds are noted",
               Paragraphs(
                   {"You have stated that one or more P11D forms will be submitted later.  This "
                    "end-of-year transmission will inform HMRC.",
                    "The payroll program does not submit P11Ds.",
                    "You will have to remember to complete and submit these forms before 6th July 2008."}),
               Icon::Information);
        a.P11DDue = -1;
    }
    return true;
}

// The result tells the screen which box to return to: 0 for the first, 1 for the second, and -1
// when both amounts were stored. Here -1 means success, unlike the stored flags where it means
// Yes.
int StoreSpecialPayments(double statutoryPayFunding, double taxRefundAdvance, store::EOYDataRecord& a,
                         platform::Prompter& p) {
    const std::string second =
        "This is not acceptable.  You must enter a positive figure (or zero) in this field or "
        "the transmission will be rejected.";
    // The limit is half a penny below zero, so a rounding residue is not taken for a negative
    // entry: -0.004 passes and -0.01 is refused. The same limit is used for the second box and in
    // StoreTotalPaid.
    if (statutoryPayFunding < -0.005) {
        TellAndRefuse(
            p, "Negative figure not acceptable.",
            Paragraphs({"You have entered a negative figure in the first box for the amount that you have "
                        "received from HMRC in the year to fund SSP/SMP.",
                        second,
                        "Return and enter a positive figure (or zero) for the amount of the SSP/SMP advance "
                        "from HMRC in the year."}));
        return 0;
    }
    if (taxRefundAdvance < -0.005) {
        TellAndRefuse(
            p, "Negative figure not acceptable.",
            Paragraphs(
                {"You have entered a negative figure in the second box for the amount that you have "
                 "received from HMRC in the year to fund tax rebates.",
                 second,
                 "Return and enter a positive figure (or zero) for the amount of the advance from HMRC "
                 "in the year."}));
        return 1;
    }
    // Reached only when both boxes have passed, so a bad second figure does not leave a new first
    // figure in the record.
    a.StatutoryPayFunding = static_cast<float>(statutoryPayFunding);
    a.TaxRefundAdvance = static_cast<float>(taxRefundAdvance);
    return -1;
}

// The one place where the payment is turned into text, so the messages and the note quote the same
// figure. The pound sign is not included; callers put it in front as the single byte \xA3.
std::string IncentiveAmountText(const store::TaxParameters& tax) {
    return common::NumberText(tax.IncentivePayment);
}

int IncentiveOptionShown(int stored, const store::PracticeSettings& practice) {
    return store::IncentiveOptionToOffer(stored, practice.IncentiveQualified);
}

// Sets the chosen option against what Setup/Options already says about the payment. With
// IncentiveQualified at 1, options 1, 3 and 4 conflict; with 0, option 2 does. Only a result of
// Next means the option was stored; Stay and EndWizard leave the old one in the record.
IncentiveStep StoreIncentiveOption(int option, const store::PracticeSettings& practice,
                                   const store::TaxParameters& tax, store::EOYDataRecord& a,
                                   platform::Prompter& p) {
    if (option < 1 || option > 4) {
        TellAndRefuse(p, "No selection", "You have not selected an option about the Incentive Payment.");
        return IncentiveStep::Stay;
    }
    const std::string amount = IncentiveAmountText(tax);
    const std::string month = MonthName(practice.IncentiveMonth);
    const bool qualified = practice.IncentiveQualified == 1;
    // Shared ending for the four conflicts. OK closes the wizard so that the clerk can correct
    // Setup/Options, and Cancel keeps the screen open for another choice. Neither answer lets the
    // conflicting option through.
    auto conflict = [&](const std::string& title, const std::string& text) {
        return p.Ask(title, text, Icon::Error, Buttons::OkCancel, Answer::Ok) == Answer::Ok
                   ? IncentiveStep::EndWizard
                   : IncentiveStep::Stay;
    };
    const std::string conflictTitle = "Conflict with previous setting.";
    if (option == 1 && qualified)
        return conflict(
            conflictTitle,
            Paragraphs(
                {"You have selected the option that you did not qualify for the Incentive Payment BUT you "
                 "have already noted in Setup/Options screen number 3 that you did qualify for the "
                 "Incentive Payment and that you wanted \xA3" +
                     amount + " removed from your " + month + " payment to HMRC!",
                 "That previous declaration has reduced your payment on the P32 in " + month + ".",
                 "You must clarify this.  If you have not qualified for the payment you must click OK and "
                 "return to Setup/Options screen 3 and reset it, if you have qualified for the payment "
                 "click Cancel and select another option."}));
    // Tests for 0 rather than for not being qualified. A setting that is neither 0 nor 1 therefore
    // raises no conflict with any of the four options.
    if (option == 2 && practice.IncentiveQualified == 0)
        return conflict(
            conflictTitle,
            Paragraphs({"You have selected the option that you did qualify for the Incentive Payment "
                        "and that you have reduced a monthly payment to HMRC.",
                        "However you have not noted in Setup/Options screen 3 that you qualified and "
                        "you have not noted the month when the \xA3" +
                            amount + " was deducted from the HMRC payment.",
                        "Click OK and return to reset Setup/Options screen 3, or click on Cancel and "
                        "choose another option."}));
    if (option == 3 && qualified)
        return conflict(
            "Cannot get the Incentive Payment twice.",
            Paragraphs(
                {"You have selected the option that you received the Incentive Payment by cheque from HMRC.",
                 "However you have also noted in Setup/Options screen 3 that you qualified and that you "
                 "wished to have your " +
                     month + " payment (on the P32) reduced by \xA3" + amount + ".",
                 "You cannot claim the Incentive Payment twice!",
                 "If you received a cheque and did not reduce a monthly payment click on OK, return to the "
                 "Setup/Options screen 3 and remove the reference to the payment on that screen.  "
                 "Alternatively select Cancel and consider another option on this wizard screen."}));
    if (option == 4 && qualified)
        return conflict(
            conflictTitle,
            Paragraphs({"You have selected the option that you have not yet claimed the \xA3" + amount +
                            " payment - BUT you have entered in Setup/Options screen number 3 that the "
                            "payment should be subtracted from the " +
                            month + " payment on the P32.",
                        "You must clarify this.  Print a P32 - if you paid the amount stated in the " +
                            month + " entry then you have already claimed the payment.",
                        "Click OK to return and check."}));
    // The conflicting case of option 4 has already returned above, so this is information only:
    // the clerk is told to apply for the cheque, and the option is then stored like the others.
    if (option == 4)
        p.Tell(
            "Incentive Payment not yet claimed.",
            "This means that your account with HMRC will still be credited with \xA3" + amount +
                " after you have submitted your end-of-year returns.  Continue to submit the returns but "
                "then "
                "apply to HMRC for a cheque for \xA3" +
                amount +
                " - it is unlikely that HMRC will forward this to you without a request being made for the "
                "payment.",
            Icon::Information);
    a.IncentiveOption = option;
    return IncentiveStep::Next;
}

// Explains how the payment bears on the annual total: option 2 uses the reduced monthly payment,
// option 3 leaves the total alone because the money came by cheque. Other options give an empty
// string, meaning there is nothing to show.
std::string IncentiveNote(int option, const store::TaxParameters& tax) {
    const std::string amount = IncentiveAmountText(tax);
    if (option == 2)
        return "If you reduced one of your monthly payments by \xA3" + amount +
               " because you were awarded the E-filing Incentive Payment then it is the reduced payment that "
               "month "
               "that is used when calculating the total annual payment.";
    if (option == 3)
        return "Do NOT reduce the figure by the \xA3" + amount +
               " which you received by cheque from HMRC as an e-filing Incentive Payment.  The above figure "
               "is the "
               "total that you sent to HMRC in the year and is not affected by your Incentive Payment "
               "cheque.";
    return "";
}

// A negative total is refused outright, while zero may stand if the clerk confirms it. The record
// is written only once both tests are passed.
bool StoreTotalPaid(double total, store::EOYDataRecord& a, platform::Prompter& p) {
    if (total < -0.005)
        return TellAndRefuse(
            p, "Negative figure not acceptable.",
            Paragraphs({"You have entered a negative figure for the amount that you have paid HMRC in the "
                        "year.",
                        "This is not acceptable.  You must enter a positive figure in this field or the "
                        "transmission will be rejected.",
                        "Return and enter a positive figure for the amount sent to HMRC in the year."}));
    // The zero test comes first in the condition, so the question is asked only for a total of
    // exactly 0. No is the preset answer, which keeps an empty entry from being accepted by a
    // careless key press.
    if (total == 0 && p.Ask("WARNING",
                            Paragraphs({"You have failed to enter the amount that you paid PAYE in the year.",
                                        "Do you want to continue?"}),
                            Icon::Information, Buttons::YesNo, Answer::No) == Answer::No)
        return false;
    a.TotalPaidToHMRC = total;
    return true;
}

// The caller's date changes only with the results Cleared and Set. Stay and NotADate leave it
// alone, so a mistyped entry does not lose a date set earlier.
CessationStep CheckCessationDate(const std::string& typed, std::string& date, platform::Prompter& p) {
    const std::string text = store::Trim(typed);
    if (text.empty()) {
        if (p.Ask("No date entered",
                  Paragraphs({"You have failed to enter a date.  This will remove any cessation date",
                              "Are you happy to continue without setting a cessation date - Yes ot NO?"}),
                  Icon::Question, Buttons::YesNo, Answer::No) == Answer::No)
            return CessationStep::Stay;
        // An empty string is how a continuing scheme is represented, so confirming a blank entry
        // removes any earlier cessation date.
        date.clear();
        return CessationStep::Cleared;
    }
    const auto d = common::ParseDate(text);
    if (!d) {
        p.Tell("Not a correct date",
               "The entry for the Cessation Date is not in the correct format.  Dates should be entered as "
               "dd/mm/yyyy.  Try again or Cancel.",
               Icon::Warning);
        return CessationStep::NotADate;
    }
    // A real date outside the year gives Stay, not NotADate, so the caller can tell a wrong year
    // from text that could not be parsed.
    if (!DateInTaxYear(*d)) {
        p.Tell("Faulty date.", "The cessation date must lie in the current tax year.  Try again.",
               Icon::Warning);
        return CessationStep::Stay;
    }
    // The date is written out afresh from its parsed parts, so later steps get FormatDate's layout
    // whatever way it was typed.
    date = common::FormatDate(*d);
    return CessationStep::Set;
}

bool AmendmentAvailable(const store::DataSet& data, platform::Prompter& p) {
    int accepted = 0;
    try {
        accepted = data.ReadEOYData().Data.AcceptedSubmissionExists;
    } catch (const store::StoreError& e) {
        // Unknown is not "none": the clerk is told why, and no amendment is begun.
        return TellAndRefuse(p, "Error", e.what());
    }
    // Only the value 1 allows an amendment. Any other value that was read without error gets the
    // refusal for having no accepted submission.
    if (accepted == 1) return true;
    const Refusal r = NoAcceptedSubmission();
    return TellAndRefuse(p, r.Title, r.Text);
}

// Compares the P14 figures as they are now with those of the accepted return. The caller must look
// at Stopped first: when it is set, the clerk has already been told why or has cancelled, and
// Amendment has not been filled. Otherwise P35Only tells whether there are P14s to amend.
AmendmentComparison CompareForAmendment(const store::DataSet& data, const store::TaxParameters& tax,
                                        platform::Prompter& p) {
    AmendmentComparison c;
    P14Amendment a;
    try {
        a = CompareWithAccepted(data, BuildP14SnapshotArray(data, tax),
                                ReadAcceptedP14Snapshots(data.Handle()));
    } catch (const store::UnreadDataFile& e) {
        // Compared with nothing, every employee would be sent as amended: stopped, and said why.
        TellAndRefuse(p, "Error", e.what());
        c.Stopped = true;
        return c;
    }
    // Tested before the count of changes, so one employee who was in the accepted return and is no
    // longer in use stops the whole amendment, even when others have changed normally.
    if (!a.NoLongerInUse.empty()) {
        const Refusal r = AmendmentNotPossible();
        TellAndRefuse(p, r.Title, r.Text);
        c.Stopped = true;
        return c;
    }
    // No changed employee is not an error, since the P35 may still need amending. The clerk must
    // agree to send it alone; Cancel stops the amendment.
    if (a.AmendedP14Count == 0) {
        const Answer answer = p.Ask(
            "No employee changes",
            Paragraphs(
                {"The program has examined the employee records and has not found any employee records which "
                 "have changed from the original E-filing.",
                 "The program cannot therefore submit an amended return which will include amended "
                 "employee P14s.",
                 "If you only want to submit an amended P35 click on " + WizardQuote + "OK" + WizardQuote +
                     " and step through the screens and the P35 will be transmitted.",
                 "Do you want to submit an amended P35 only."}),
            Icon::Information, Buttons::OkCancel, Answer::Ok);
        if (answer != Answer::Ok) {
            c.Stopped = true;
            return c;
        }
        c.P35Only = true;
    }
    c.Amendment = a;
    return c;
}

// Lists names in employee-number order for the clerk to see. The file is opened once, and only the
// records of flagged employees are read from it.
std::vector<std::string> AmendedEmployeeNames(const store::DataSet& data, const P14Amendment& amendment) {
    std::vector<std::string> names;
    auto employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        if (amendment.Flags[static_cast<std::size_t>(e)] != 1) continue;
        const store::EmployeeRecord r = data.ReadEmployeeRecord(employees, e);
        // A flag alone is not enough: the record must still be in use, and type 7 is left out, so
        // the list can be shorter than the number of flags set.
        if (store::InUse(r.InUse) && r.EmployeeType != 7) names.push_back(store::EmployeeFullName(r));
    }
    return names;
}

// Builds the message, puts any imbalance to the clerk, saves a copy and fills in what the sender
// needs. The caller must check Refused and Declined before using Message or Copy, because both are
// still unfilled on those early returns.
EndOfYearSubmission PrepareEndOfYearSubmission(const store::DataSet& data,
                                               const store::PracticeSettings& practice,
                                               const store::TaxParameters& tax, const EfilingConfig& config,
                                               const EndOfYearSendRequest& request, platform::Prompter& p) {
    EndOfYearSubmission s;
    MessageRequest m;
    m.Kind = request.Kind;
    m.Mode = request.Mode;
    m.SchemeCessationDate = request.SchemeCessationDate;
    m.P35Only = request.P35Only;
    PreparedMessage prepared = PrepareMessage(data, practice, tax, config, m);
    if (prepared.Refused) {
        s.Refused = prepared.Refused;
        return s;
    }
    const auto& boxes = prepared.Totals.Boxes;
    // The imbalance questions belong to the main return; an amendment goes straight on to the
    // copy.
    if (request.Kind == SubmissionKind::EndOfYear) {
        // The balance is read from its own box and not worked out as due less paid, because, as
        // the messages say, it takes account of any Incentive payment. It can therefore differ
        // from the two amounts shown beside it.
        const double due = boxes[24], paid = boxes[25], balance = boxes[27];
        // The parameters are named after the paragraphs they fill; the first, third and last are
        // fixed here. The due amount and a full stop are added to `second`, so that text must end
        // ready for a figure.
        auto ask = [&](const std::string& second, const std::string& fourth, const std::string& fifth,
                       const std::string& sixth) {
            return p.Ask("Imbalance in figures",
                         Paragraphs({"There is a problem.", second + common::FormatAmountText(due) + ".",
                                     "You have entered in the last screen that you have paid \xA3" +
                                         common::FormatAmountText(paid) + ".",
                                     fourth, fifth, sixth,
                                     "Do you want to continue with the transmission at this stage?"}),
                         Icon::Information, Buttons::YesNo, Answer::Yes) == Answer::Yes;
        };
        const std::string check =
            "You can return to the previous screen and check the figure entered for payments to "
            "HMRC in the year.  You can also return to the main end-of-year screen and print a "
            "P35 (as if you were printing the end-of-year returns manually) to examine how the "
            "figures led to this imbalance.  There may be a simple correction possible.";
        // A difference of up to 25 either way passes without a question: a balance of 25.00 goes
        // through and 25.01 asks. The size test stands before the call, so the clerk is not
        // troubled otherwise, and answering No marks the submission Declined.
        if (balance > 25 &&
            !ask("The data in the P14s and P35 suggest that the amount you should have paid to HMRC in the "
                 "year was \xA3",
                 "This suggests there is an underpayment of \xA3" + common::FormatAmountText(balance) +
                     " (taking account of any Incentive payment).",
                 "If the figures are correct you will have to send this underpayment to HMRC with the last "
                 "payment "
                 "slip in your yellow payin book.",
                 "Before starting the transmission you may want to check your figures.  Did you include all "
                 "of the "
                 "cheques that you sent to HMRC (including the last cheque for March)?  " +
                     check)) {
            s.Declined = true;
            return s;
        }
        // A negative balance is an overpayment. The sign is turned for the text, so a balance of
        // -40 is shown as an overpayment of 40.
        if (balance < -25 &&
            !ask("The P14s/P35 suggest that the amount you should have paid to HMRC in the year was \xA3",
                 "This suggests there is an overpayment of \xA3" + common::FormatAmountText(-balance) +
                     " (taking account of any Incentive payment).",
                 "If the figures are correct HMRC will reimburse the difference.",
                 "Before starting the transmission you may want to check your figures.  " + check)) {
            s.Declined = true;
            return s;
        }
    }
    // Placed after the refusal check and the questions, so SaveMessageCopy is not called for a
    // message the clerk decided against.
    s.Copy = SaveMessageCopy(data.Handle(), prepared.Context, prepared.Xml);
    SubmissionMessage& out = s.Message;
    out.Kind = static_cast<int>(request.Kind);
    out.TestService = prepared.Context.Identity.GatewayTest;
    out.TestInLive = prepared.Context.Identity.TestMessage;
    out.Xml = prepared.Xml.Utf8();
    // These are the figures a later amendment is compared with, so they are taken from the totals
    // and snapshots this message was built from, not calculated again. An amendment leaves both
    // fields unfilled.
    if (request.Kind == SubmissionKind::EndOfYear) {
        out.P35Record = EncodeP35Record(P35RecordOf(boxes));
        out.P14Snapshots = EncodedSnapshots(prepared.Snapshots);
    }
    return s;
}

// The shorter path for a P38A: there is no P35 balance to question, hence no Prompter, and no P35
// record or snapshots to keep. A refusal returns before a copy is saved.
EndOfYearSubmission PrepareP38ASubmission(const store::DataSet& data, const store::PracticeSettings& practice,
                                          const store::TaxParameters& tax, const EfilingConfig& config,
                                          ServiceMode mode) {
    EndOfYearSubmission s;
    MessageRequest m;
    m.Kind = SubmissionKind::P38A;
    m.Mode = mode;
    const PreparedMessage prepared = PrepareMessage(data, practice, tax, config, m);
    if (prepared.Refused) {
        s.Refused = prepared.Refused;
        return s;
    }
    s.Copy = SaveMessageCopy(data.Handle(), prepared.Context, prepared.Xml);
    s.Message.Kind = static_cast<int>(SubmissionKind::P38A);
    s.Message.TestService = prepared.Context.Identity.GatewayTest;
    s.Message.Xml = prepared.Xml.Utf8();
    return s;
}

// Prints the receipt first and then the summary that fits its kind. False does not mean that
// nothing was printed: the receipt may already be out when the summary fails or the stored answers
// cannot be read.
bool PrintSubmissionReceipt(common::PrintJob& job, printing::ReceiptKind kind, const store::DataSet& data,
                            const store::PracticeSettings& practice, const store::TaxParameters& tax,
                            const printing::TransmissionRecord& transmission,
                            const printing::PrintMoment& moment) {
    if (!printing::PrintEfilingReceipt(job, static_cast<int>(kind), practice, transmission)) return false;
    if (kind == printing::ReceiptKind::P38A) return printing::PrintP38ASummary(job, data, moment);
    store::EOYDataRecord eoy;
    try {
        eoy = data.ReadEOYData().Data;
    } catch (const store::StoreError& e) {
        // The answers that cannot be read are not printed as noughts: the receipt stands alone.
        job.Prompter().Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    // The boxes are calculated from the data set as it is at the time of printing, not taken from
    // the transmitted message, so records changed since the transmission would show in this
    // summary.
    const printing::P35Totals totals = printing::CalculateP35Totals(data, practice, tax, eoy);
    return printing::PrintP35Summary(job, printing::P35Mode::SentByInternet, totals, eoy, practice, tax,
                                     moment);
}

} // namespace efiling
