/*
 * Supplies the wording and entry checks of the statutory pay wizard's pages. Most functions only
 * build text from a kind, an option or a rate, and an empty optional means there is nothing to
 * say. Two do more: CheckLeaveDates validates the pair of leave dates and reports refusals through
 * the prompter, and TakeCalculationReturnDate checks the return date against the tax period, then
 * stores it in the session's current employee and writes that record. The latter hands its message
 * back to the caller instead of showing it.
 */
#include "statutory/SMPWizardRules.h"

#include <cstdio>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Validation.h"
#include "statutory/NewScheme.h"
#include "statutory/TaxMonthDates.h"
#include "store/Session.h"

namespace statutory {

std::string KindShortName(int kind) {
    // Any kind other than SPP or SAP reads as SMP, so an unknown kind still gives usable text.
    return kind == KindSPP ? "SPP" : kind == KindSAP ? "SAP" : "SMP";
}

std::string LongDateText(int serial) {
    const common::Date d = common::DateFromSerial(serial);
    // Fixed English names keep the text independent of the locale. The array starts at 0 and
    // months at 1, hence the subtraction below.
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[16];
    std::snprintf(text, sizeof text, "%02d %s %d", d.Day, months[d.Month - 1], d.Year);
    return text;
}

// Without a first day the weeks are still totalled, but no last day is filled in.
ContractBandDays ContractBandLastDays(std::optional<int> firstDay, const std::array<int, 5>& weeks) {
    ContractBandDays out;
    int sum = 0;
    bool stopped = false;
    for (size_t b = 0; b < 5; ++b) {
        const int w = weeks[b];
        out.TotalWeeks += w;
        // Once a band has no weeks, every later band's date stays blank, although its weeks still
        // count in TotalWeeks. Weeks of 6, 20, 0, 10, 0 give a total of 36, with dates only for
        // the first two bands.
        if (w <= 0) stopped = true;
        sum += w;
        // The first day itself counts as day one, hence the −1: bands of 6 and 20 weeks end 41 and
        // 181 days after the first day.
        if (!stopped && firstDay) out.LastDays[b] = DateText(*firstDay + sum * 7 - 1);
    }
    return out;
}

std::string WeeksPageHint(int kind, double standardRate) {
    // The pound sign is a single byte, so these texts are in a one-byte Windows code page and
    // would not be valid as UTF-8.
    const std::string rate = "\xA3" + common::FormatAmountText(standardRate);
    if (kind == KindSPP)
        return "SPP is normally paid for 2 weeks at " + rate +
               " a week, or at 90% of the average weekly salary when that is lower.";
    if (kind == KindSAP)
        return "SAP is paid for 26 weeks at " + rate +
               " a week (or 90% of the average weekly salary when that is lower), normally 4 or 5 weeks in a "
               "month.";
    // SMP gets no hint for the page as a whole; its hints depend on the box and come from
    // SMPWeeksBoxHint.
    return {};
}

std::string SMPWeeksBoxHint(WeeksBox box, double standardRate) {
    switch (box) {
    case WeeksBox::High:
        return "The upper box will accept the number of HIGH RATE weeks this month.  The maximum number of "
               "high "
               "rate weeks is 6.  The button \"Examine weeks ...\" will show the number of weeks allocated "
               "in "
               "previous months.";
    case WeeksBox::Low:
        return "The lower box will accept the number of LOW RATE weeks this month.  Low rate weeks are paid "
               "at "
               "\xA3" +
               common::FormatAmountText(standardRate) +
               " per week, or 90% of average weekly salary, whichever is the lower.";
    case WeeksBox::Amount:
        // Leaves the switch for the shared return below, which also keeps a return on every path.
        break;
    }
    return "The value in this box should not be changed, unless in the special circumstances when SMP must "
           "be "
           "adjusted for a salary change - see the HELP screen.";
}

std::optional<std::string> CannotChangePaymentText(int option, int kind) {
    // Option 3 is the one where the payment is typed freely, so there is nothing to refuse. An
    // option outside 0 to 4 gets no text either.
    if (option < 0 || option > 4 || option == 3) return std::nullopt;
    using common::Paragraphs;
    const std::string x = KindShortName(kind);
    const std::string q = "\"";
    const std::string intro =
        "You cannot adjust the actual payment in the month when you have chosen the option to " + q;
    const std::string other =
        "If you want to pay a different amount choose one of the other options - the "
        "fourth option will allow you to enter any payment into this field, the employee "
        "will be paid that payment which will include any " +
        x + " element";
    switch (option) {
    case 0:
        return Paragraphs(
            {intro + "pay only " + x + " this month." + q,
             "Choose one of the other options - the fourth option will allow you to enter any "
             "payment into this field, the employee will be paid that payment which will include "
             "any " +
                 x + " element"});
    case 1:
        return Paragraphs({intro + "pay FULL salary this month." + q,
                           "The full salary has been set automatically.", other});
    case 2:
        return Paragraphs({intro + "half salary plus " + x + " this month." + q,
                           "Half salary plus " + x + " has been set automatically.", other});
    // The guard at the top has removed everything else, so only option 4 arrives here.
    default:
        return Paragraphs({intro + "add a payment for the non-" + x + " period in the month." + q,
                           "The payment will be constructed from the " + x +
                               " payment and the amount you enter for the non-" + x + " period of the month.",
                           other});
    }
}

std::optional<std::string> TooManyWeeksQuestion(int kind, int weeks) {
    // The question starts at 3 weeks for SPP and at 6 for SMP or SAP. It only asks; the weeks are
    // not changed here.
    if (weeks <= (kind == KindSPP ? 2 : 5)) return std::nullopt;
    using common::Paragraphs;
    const std::string x = KindShortName(kind);
    if (kind == KindSPP)
        return Paragraphs({"You have allocated " + std::to_string(weeks) + " weeks SPP in this month",
                           "This would be very unusual.", "The maximum normal allowance is 2 weeks.",
                           "Do you want to continue?"});
    return Paragraphs({"You have allocated " + std::to_string(weeks) + " weeks " + x + " in this month",
                       "This would be very unusual.",
                       "Normally only 4 or 5 weeks can be allocated in a month, depending on the number of "
                       "Sundays in the month.",
                       "There is more information about allocation of " + x +
                           " weeks in a month in the HELP "
                           "screen.",
                       "Do you want to continue?"});
}

std::string PensionSettingsText() {
    return common::Paragraphs(
        {"This employee is in the pension scheme but because the payment this month is the same as the "
         "normal "
         "monthly salary there is no adjustment this month to the pension settings.",
         "Both the employee and the employer will pay pension contributions on the normal monthly salary.",
         "The program has set the pension contributions accordingly."});
}

std::string ReturnBeforeLeaveText() {
    return "The maternity start date is later than the date entered for return to normal work.  This cannot "
           "be "
           "accepted by the program.";
}

LeaveDatesEntry CheckLeaveDates(const std::string& firstDay, const std::string& returnDate,
                                platform::Prompter& prompter) {
    using platform::Icon;
    LeaveDatesEntry e;
    // Shows the message, marks the box to go back to and returns a copy of the entry. Taken is not
    // set on this path, so a caller can tell a refusal from accepted dates.
    const auto refuse = [&](LeaveDateBox box, const char* title, const std::string& text) {
        prompter.Tell(title, text, Icon::Error);
        e.Back = box;
        return e;
    };
    const auto wrongFormat = [&](LeaveDateBox box, const char* which) {
        const common::ScreenMessage m = common::DateFormatMessage(which, Icon::Error);
        return refuse(box, m.Title.c_str(), m.Text);
    };
    if (firstDay.empty())
        return refuse(
            LeaveDateBox::FirstDay, "No Start Date",
            common::Paragraphs({"You have failed to add a date for the start of the Maternity Period.",
                                "The program will not be able to calculate Maternity Pay if you do not "
                                "enter a start date."}));
    if (returnDate.empty())
        return refuse(
            LeaveDateBox::Return, "No return to work date",
            common::Paragraphs(
                {"You have failed to add a date for the end of the Maternity Period - the date of return "
                 "to normal work.",
                 "The program must have some date in this field.",
                 "It is normal to start with the \"Last day of the 52 week maternity period.\" even "
                 "although the employee is unlikely to take the full years maternity leave.",
                 "This return to work date can be change when the employee indicates the actual date she "
                 "intends to return to work."}));
    // Each date's characters first (that check gives its own message), then its value.
    const auto wrongCharacters = [&](const std::string& text, LeaveDateBox box) {
        // A result of 0 means the characters pass. Otherwise the check has already told the user,
        // so nothing more is shown; Emptied is set as well as the box, which the other refusals do
        // not do.
        if (common::CheckDateCharacters(text, prompter) == 0) return false;
        e.Back = box;
        e.Emptied = true;
        return true;
    };
    // The first day is checked completely before the return date's characters are looked at, so
    // the user meets one message at a time. Both serials must exist before they are compared.
    if (wrongCharacters(firstDay, LeaveDateBox::FirstDay)) return e;
    const auto first = common::SerialOf(firstDay);
    if (!first) return wrongFormat(LeaveDateBox::FirstDay, "start date");
    if (wrongCharacters(returnDate, LeaveDateBox::Return)) return e;
    const auto back = common::SerialOf(returnDate);
    if (!back) return wrongFormat(LeaveDateBox::Return, "return to work date");
    // Returning on the first day itself is accepted; only an earlier date is refused. Neither date
    // alone is at fault, so no box is named.
    if (*back < *first) return refuse(LeaveDateBox::None, "Return date is wrong", ReturnBeforeLeaveText());
    e.Taken = true;
    e.FirstDay = *first;
    e.Return = *back;
    return e;
}

CalculationReturnDate TakeCalculationReturnDate(store::Session& session, int employee,
                                                const std::string& returnDate) {
    using common::Paragraphs;
    store::EmployeeRecord& record = session.CurrentEmployee;
    const std::string text = store::Trim(returnDate);
    CalculationReturnDate out;
    // The check runs on the trimmed text before anything is changed. Its result is also handed
    // back in Refusal, so the caller can tell the outcomes apart without reading the message.
    out.Refusal = CheckNewSchemeMonth(record, text, session.CurrentTaxPeriod);
    switch (out.Refusal) {
    case MonthRefusal::NoReturnDate:
        out.Message = WizardMessage{
            "No Return to Work Date.",
            Paragraphs({"There is no\"Date of Return to Work.\"",
                        "Calculation of SMP is not possible without this date.",
                        "Return and enter a date - even if has to be an approximate date at this time."})};
        // This and the next two refusals return before the record is touched, so the earlier
        // return date stays stored.
        return out;
    case MonthRefusal::BadReturnDate: {
        const common::ScreenMessage wrong = common::DateFormatMessage("return to work date");
        out.Message = WizardMessage{wrong.Title, wrong.Text};
        return out;
    }
    case MonthRefusal::ReturnBeforeStart:
        out.Message = ReturnBeforeMaternityStart();
        return out;
    // None, NotReachedYet and ReturnedToWork come this way: the date itself is usable even when
    // the month cannot be calculated, so it is still saved.
    default:
        break;
    }
    // Dereferencing the serial relies on CheckNewSchemeMonth having refused text that is no date.
    // Converting through the serial stores the date in DateText's form, however it was typed. The
    // session's copy is changed first, then written, so the two agree.
    record.ReturnToWorkDate.Set(DateText(*common::SerialOf(text)));
    session.Data.WriteEmployeeRecord(employee, record);
    // These last two messages go with a date that has already been saved. With no refusal, Message
    // is left as it was constructed.
    if (out.Refusal == MonthRefusal::NotReachedYet)
        out.Message =
            WizardMessage{"Not reached the Maternity Period yet.",
                          Paragraphs({"The Start date for Maternity Period is later than this tax period.",
                                      "The SMP calculations are therefore not valid this month."})};
    if (out.Refusal == MonthRefusal::ReturnedToWork)
        out.Message = WizardMessage{
            "Employee has returned to work.",
            Paragraphs(
                {"This employee's \"Return to Work Date\" was in an earlier tax period which means that "
                 "there is no SMP due this month.",
                 "SMP calculations are therefore not valid this month."})};
    return out;
}

} // namespace statutory
