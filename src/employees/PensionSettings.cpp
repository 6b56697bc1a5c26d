/*
 * Turns what was entered on the pension screen into the employee record to keep. RunPensionOk
 * takes one of three paths from the two scheme ticks: no pension, StoreStakeholder or StoreNHS.
 * Each path works on its own copy of the record, so a check that stops halfway leaves the caller's
 * record unchanged, and the caller has to take the new one from the outcome. Nothing here writes
 * to a file. The remaining functions convert amounts, check a SCON, clear fields or supply the
 * wording of questions.
 */
#include "employees/PensionSettings.h"

#include <cctype>
#include <string>

namespace employees {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The order is part of the stored data: StoreNHS keeps the position plus 1, so Equitable Life is 1
// and Other is 4. Moving an entry would change the meaning of records already saved.
const char* const AVCProviders[4] = {"Equitable Life", "Standard Life", "Prudential", "Other"};

namespace {

const std::string MainScreenNIReturn =
    "Return to the main screen and change the NIC code before clicking on the SAVE button.";

// A number longer than its field keeps its last `width` characters.
std::string LastCharacters(const std::string& text, std::size_t width) {
    // With a width of 5, "1234567" is cut from position 7 - 5 = 2 and gives "34567"; shorter text,
    // empty included, comes back whole.
    return text.size() > width ? text.substr(text.size() - width) : text;
}

// Yes is the default button, and only an explicit No counts as a refusal.
bool AskedNo(const SubScreenMessage& m, platform::Prompter& prompter) {
    return m.Ask(prompter, Buttons::YesNo, Answer::Yes) == Answer::No;
}

// The text puts "an" before `what`, so it has to begin with a vowel sound, as "employee" and
// "employer" do.
SubScreenMessage ZeroContribution(const std::string& what) {
    return {"Warning",
            common::Paragraphs({"You have entered an " + what + " of zero.", "Is this what you intended?"}),
            Icon::Question};
}

// The contribution's zero question (No stops); employee or employer.
bool ZeroContributionRefused(const StakeholderContribution& c, const std::string& who,
                             platform::Prompter& prompter) {
    // Only an exact zero raises the question. A zero with neither kind of payment chosen passes
    // without one, as there is no deduction to name.
    if (c.Value != 0) return false;
    if (c.Percentage) return AskedNo(ZeroContribution(who + " percentage deduction"), prompter);
    if (c.Fixed) return AskedNo(ZeroContribution(who + " monthly deduction"), prompter);
    return false;
}

// Mode 0 means a fixed amount, 1 or 2 the basis of a percentage, and the figure not in use is set
// to zero so that an old one cannot linger beside the new. Five percent of the gross payment gives
// mode 2, percent 5, amount 0. With no kind chosen, or a percentage without a basis, the three
// fields keep what they held.
void StoreContribution(const StakeholderContribution& c, std::int16_t& mode, float& percent, float& amount) {
    if (c.Fixed) {
        mode = 0;
        percent = 0;
        amount = static_cast<float>(c.Value);
    } else if (c.Percentage && (c.PercentBasis == 1 || c.PercentBasis == 2)) {
        mode = static_cast<std::int16_t>(c.PercentBasis);
        percent = static_cast<float>(c.Value);
        amount = 0;
    }
}

// The outcome's Record is a blank one here, not the employee's, so callers must look at Stored
// before using it.
PensionOkOutcome Stop(PensionFocus focus) {
    PensionOkOutcome out;
    out.Focus = focus;
    return out;
}

// The first check that fails ends the OK, so later questions are not asked until the earlier ones
// are settled. The record is filled in only after all of them have passed.
PensionOkOutcome StoreStakeholder(const PensionEntry& e, store::EmployeeRecord r,
                                  platform::Prompter& prompter) {
    if (store::Trim(e.Company).empty()) {
        SubScreenMessage{
            "Error",
            "You have failed to enter a name for the Stakeholder Pension Company.  Return and enter a "
            "name."}
            .Tell(prompter);
        return Stop(PensionFocus::Company);
    }
    if (store::Trim(e.Reference).empty()) {
        SubScreenMessage{"Error",
                         "You have failed to enter a reference number for the employee.  Return and enter a "
                         "reference number."}
            .Tell(prompter);
        return Stop(PensionFocus::Reference);
    }
    // Asked only when the net option is ticked; a No returns to the employee payment box with
    // nothing stored.
    if (e.TaxNet &&
        AskedNo({"Warning",
                 common::Paragraphs(
                     {"You have opted to calculate tax after the pension deduction has been subtracted from "
                      "gross pay.",
                      "This would be unusual for Stakeholder pensions.",
                      "You should only select this option if you have written confirmation from the "
                      "Stakeholder Pension Company that their pension has been set up to allow tax "
                      "calculations on the net payment.",
                      "Are you happy that this is the setting that you want?"}),
                 Icon::Question},
                prompter))
        return Stop(PensionFocus::EmployeePayment);
    if (ZeroContributionRefused(e.EmployeeContribution, "employee", prompter))
        return Stop(PensionFocus::EmployeePayment);
    if (ZeroContributionRefused(e.EmployerContribution, "employer", prompter))
        return Stop(PensionFocus::EmployerPayment);
    const std::string scon = store::Trim(e.SCON);
    // The SCON is optional: a blank one is stored as blank, and only a filled one has to match the
    // pattern.
    if (!scon.empty() && !ValidSCON(scon)) {
        SubScreenMessage{
            "Error in SCON",
            "The SCON number should have 9 digits. The first character should be S, the last character "
            "should be a letter (A-Z), and characters 2 to 8 should be numeric."}
            .Tell(prompter);
        return Stop(PensionFocus::SCON);
    }
    // PensionScheme is 2 for a stakeholder pension and 1 for the NHS scheme.
    r.PensionScheme = 2;
    r.StakeholderCompany.Set(store::Trim(e.Company));
    r.StakeholderReference.Set(store::Trim(e.Reference));
    r.StakeholderSCON.Set(scon);
    StoreContribution(e.EmployeeContribution, r.StakeholderEmployeeMode, r.StakeholderEmployeePercent,
                      r.StakeholderEmployeeAmount);
    StoreContribution(e.EmployerContribution, r.StakeholderEmployerMode, r.StakeholderEmployerPercent,
                      r.StakeholderEmployerAmount);
    // Yes is -1 in this field, whereas NHSPartTime uses 1, so test it against zero rather than
    // against 1.
    r.StakeholderTaxAfterPension = e.TaxNet ? -1 : 0;
    // The concurrent contribution runs beside the NHS scheme, so it is cleared when the
    // stakeholder pension is the main one.
    r.ConcurrentStakeholderAmount = 0;
    r.ConcurrentStakeholderMode = 0;
    return {true, PensionFocus::None, r, true};
}

// Fields are set while checks are still to come. That does no harm, because `r` is a copy and Stop
// returns a fresh outcome without it.
PensionOkOutcome StoreNHS(const PensionEntry& e, store::EmployeeRecord r, int agency,
                          platform::Prompter& prompter) {
    // A full-time employee gets 37 hours whatever the hours box holds.
    if (!e.PartTime) {
        r.NHSPartTime = 0;
        r.WholeTimeHours = 37;
    } else {
        r.NHSPartTime = 1;
        // The limits 36 and 40 themselves pass without a warning. Outside them, 35.5 for example,
        // the user may insist with OK; Cancel goes back to the box.
        if (e.WholeTimeHours < 36 || e.WholeTimeHours > 40) {
            const SubScreenMessage hours{"WARNING", "You have entered a strange value for the number of "
                                                    "hours in the full-time equivalent job.  The "
                                                    "pension agency will only usually accept the hours in "
                                                    "the full-time equivalent job to be between 36 "
                                                    "and 40 hours per week.  It is not the number of hours "
                                                    "the employee works per week, but the number of "
                                                    "hours he/she WOULD WORK if he/she were full-time."};
            if (hours.Ask(prompter, Buttons::OkCancel, Answer::Ok) == Answer::Cancel)
                return Stop(PensionFocus::WholeTimeHours);
        }
        r.WholeTimeHours = static_cast<float>(e.WholeTimeHours);
    }
    r.PensionScheme = 1;
    r.SuperannuationNumber.SetRight(LastCharacters(store::Trim(e.SuperannuationNumber), 10));
    // Only agency 2 uses the employment number; for any other the field is blanked so that a
    // number stored earlier does not stay behind.
    if (agency == 2)
        r.ScottishEmploymentNumber.SetRight(LastCharacters(store::Trim(e.EmploymentNumber), 5));
    else
        r.ScottishEmploymentNumber.Blank();
    r.ReservedPensionText.Blank();
    r.ReservedPensionFlag = 0;
    r.PensionJoinDate.SetRight(store::Trim(e.JoinDate));
    r.NHSContributionRate = static_cast<float>(e.ContributionRate);
    r.AddedYearsRate = static_cast<float>(e.AddedYearsRate);

    // Without an AVC all four fields go to zero, and provider 0 then means none, which is why real
    // providers are stored from 1.
    if (e.AVCOption == 0) {
        r.GroupAVCMode = 0;
        r.GroupAVCAmount = 0;
        r.GroupAVCPercent = 0;
        r.GroupAVCProvider = 0;
    } else {
        // The range matches the four entries of AVCProviders; -1, meaning none chosen, is caught
        // here before it could be stored as provider 0.
        if (e.AVCProviderPosition < 0 || e.AVCProviderPosition > 3) {
            SubScreenMessage{
                "Error in AVC",
                "You have added a group AVC but you have failed to choose the scheme provider (Equitable "
                "Life, Standard Life or Prudential)",
                Icon::Error}
                .Tell(prompter);
            return Stop(PensionFocus::AVCScheme);
        }
        // Either the amount or the percent carries the value, never both. Option 2 with a value of
        // 9 and position 2 gives mode 2, amount 0, percent 9 and provider 3, Prudential.
        r.GroupAVCMode = e.AVCOption == 1 ? 1 : 2;
        r.GroupAVCAmount = e.AVCOption == 1 ? static_cast<float>(e.AVCValue) : 0;
        r.GroupAVCPercent = e.AVCOption == 1 ? 0 : static_cast<float>(e.AVCValue);
        r.GroupAVCProvider = static_cast<std::int16_t>(e.AVCProviderPosition + 1);
    }
    // It is the net contribution that is stored; ConcurrentGrossFromNet gives the gross when it is
    // needed. An option other than 1 or 2 clears both fields.
    if (e.ConcurrentOption == 1 || e.ConcurrentOption == 2) {
        r.ConcurrentStakeholderMode = static_cast<std::int16_t>(e.ConcurrentOption);
        r.ConcurrentStakeholderAmount = static_cast<float>(e.ConcurrentNet);
    } else {
        r.ConcurrentStakeholderMode = 0;
        r.ConcurrentStakeholderAmount = 0;
    }
    return {true, PensionFocus::None, r, true};
}

} // namespace

PensionOkOutcome RunPensionOk(const PensionEntry& entry, const store::EmployeeRecord& current,
                              int pensionAgency, platform::Prompter& prompter) {
    // The two ticks contradict each other and no single box is at fault, so the focus is None.
    if (entry.NHS && entry.Stakeholder) {
        SubScreenMessage{
            "Error",
            "Both pension check boxes have been clicked on.  The employee cannot be in both pension "
            "schemes.  Return and make a correct selection.",
            Icon::Error}
            .Tell(prompter);
        return Stop(PensionFocus::None);
    }
    const std::string ni = store::Trim(entry.NICode);
    if (!entry.NHS && !entry.Stakeholder) {
        // The NI code belongs to another screen and cannot be changed here, so this only warns and
        // the pension is removed all the same.
        if (ni == "D" || ni == "E")
            SubScreenMessage{
                "Warning",
                common::Paragraphs({"You have removed this employee from the NHS pension scheme but the "
                                    "employee's NI code (on the main data screen) is still a contracted out "
                                    "code (D or E).",
                                    MainScreenNIReturn})}
                .Tell(prompter);
        store::EmployeeRecord r = current;
        StoreNoPension(r);
        // Stored is true although SchemeChosen is false: removing the pension is a successful OK
        // that takes the button's tick away.
        return {true, PensionFocus::None, r, false};
    }
    // Exactly one scheme is ticked from here on, so not NHS means stakeholder. That path has no NI
    // code warning.
    if (!entry.NHS) return StoreStakeholder(entry, current, prompter);
    // Also only a warning: StoreNHS runs afterwards and may still stop the OK for reasons of its
    // own.
    if (ni == "A" || ni == "B")
        SubScreenMessage{
            "Warning",
            common::Paragraphs({"You have entered this employee into the NHS pension scheme but the "
                                "employee's NI code (on the main data screen) is still a non-contracted out "
                                "code (A or B).",
                                "Employees in the NHS pension scheme should have a contracted out code (D or "
                                "E).  Employees who had an A code should be changed to a D code, employees "
                                "who had a B code should have a E code.",
                                MainScreenNIReturn})}
            .Tell(prompter);
    return StoreNHS(entry, current, pensionAgency, prompter);
}

void StoreNoPension(store::EmployeeRecord& r) {
    store::ClearPension(r);
}

void DropStakeholderEntry(store::EmployeeRecord& r) {
    r.StakeholderCompany.Blank();
    r.StakeholderReference.Blank();
    r.StakeholderEmployeeMode = 0;
    r.StakeholderEmployeePercent = 0;
    r.StakeholderEmployeeAmount = 0;
    r.StakeholderEmployerPercent = 0;
}

bool ValidSCON(const std::string& scon) {
    // The length is tested first, so the characters at 0 and 8 exist when they are read.
    // "S1234567A" passes; a small "s" or a small last letter fails.
    if (scon.size() != 9 || scon[0] != 'S' || scon[8] < 'A' || scon[8] > 'Z') return false;
    for (std::size_t i = 1; i < 8; ++i)
        if (scon[i] < '0' || scon[i] > '9') return false;
    return true;
}

// The net is what is left after basic rate tax, so it is divided by the remaining share: at 22
// percent a net of 78 gives 78 * 100 / 78 = 100. Nothing is rounded here.
double ConcurrentGrossFromNet(double net, double basicRate) {
    // A basic rate of 100% would leave nothing net: show the net as the gross rather than divide by 0.
    return basicRate >= 100 ? net : net * 100 / (100 - basicRate);
}

// The way back: a gross of 100 at 22 percent gives 100 * 78 / 100 = 78. At a rate of 100 the
// result is 0, so the two functions undo each other only below that rate.
double ConcurrentNetFromGross(double gross, double basicRate) {
    return gross * (100 - basicRate) / 100;
}

// The text tells the user to click 'Cancel', so the caller has to offer that button when asking.
SubScreenMessage LeaversSummaryReminder() {
    return {"Is leaver's summary printed?",
            common::Paragraphs(
                {"When an employee is removed from the pension scheme a 'leaver's form' must be sent to the "
                 "Pension Agency.  The data for this 'leaver's form can be printed by the program - using "
                 "the 'Annual Return' format of the Pension Print Folder.",
                 "If you  have not yet printed the summary click on 'Cancel' and print the summary before "
                 "removing the employee from the pension scheme."})};
}

// This and the question below are only worded here; the caller asks them and acts on the answer
// before any details are lost.
SubScreenMessage StakeholderToNHSQuestion() {
    return {
        "Warning",
        common::Paragraphs(
            {"You have opted to change the employee from a Stakeholder Pension entry to an NHS "
             "Pension entry.",
             "This will loose all details of the Stakeholder Pension entry", "Are you happy to contine?"})};
}

SubScreenMessage NHSToStakeholderQuestion() {
    return {"WARNING",
            common::Paragraphs({"You have opted to change this employee from the NHS Pension Scheme to a "
                                "Stakeholder Pension Scheme.",
                                "This would be very unusual.  If you continue you will loose all the NHS "
                                "Pension Scheme details for this employee.",
                                "Do you want to continue?"})};
}

} // namespace employees
