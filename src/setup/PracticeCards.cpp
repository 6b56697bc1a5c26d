/*
 * Moves the practice settings between the stored record and the forms of four cards: program
 * options, PAYE and Gateway, pension agency, and practice bank. The FromSettings functions trim
 * texts and turn stored codes into list positions, with -1 for a code outside its range where no
 * default applies. Each OK function checks its form, fills a copy of the session's settings and
 * hands that copy to SavePracticeSettings, so a refusal on the way leaves the session's settings
 * as they were.
 */
#include "setup/PracticeCards.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace setup {

using platform::Icon;
using store::Trim;

// ---- Program options ----

ProgramOptionsForm ProgramOptionsFromSettings(const store::PracticeSettings& p) {
    ProgramOptionsForm f;
    // A stored 2 selects option 1 and any other value option 0, so an unset formula shows as the
    // first choice. OkProgramOptions writes 1 or 2 back.
    f.SalaryOption = p.MonthlySalaryFormula == 2 ? 1 : 0;
    f.SEROption = p.SmallEmployersRelief == 1 ? 0 : 1;
    // A code outside 0..2 becomes -1, no choice made, which OkProgramOptions refuses until the
    // user picks one. The tax option on the next line works alike.
    f.NICOption = p.CarAllowanceNICOption >= 0 && p.CarAllowanceNICOption <= 2 ? p.CarAllowanceNICOption : -1;
    f.TaxOption = p.CarAllowanceTaxOption >= 0 && p.CarAllowanceTaxOption <= 2 ? p.CarAllowanceTaxOption : -1;
    f.Shading = p.PrintShading == 1;
    f.Colour = p.ColourPrinting == 1;
    return f;
}

// The form is taken by reference because the shading option may be switched on in it, and the
// caller's form then agrees with what is saved.
CardResult OkProgramOptions(ProgramOptionsForm& f, store::Session& session, platform::Prompter& prompter) {
    auto refuse = [&](const char* text) {
        prompter.Tell("Error", text, Icon::Warning);
        return Refused();
    };
    if (f.SalaryOption < 0)
        return refuse("You have failed to set the forlula for calculation of monthly salary.");
    if (f.SEROption < 0) return refuse("You have failed to make a selection for Small Employer's Relief");
    if (f.NICOption < 0) return refuse("You have failed to make a selection for NIC on Trainee Car Allownce");
    if (f.TaxOption < 0) return refuse("You have failed to make a selection for Tax on Trainee Car Allownce");
    // Option 0 needs an explicit Yes. Any other answer ends in Stopped rather than Refused, and no
    // error message follows because the user made the decision.
    if (f.SEROption == 0 &&
        prompter.Ask(
            "WARNING",
            "You have opted NOT to claim Small Employer's Relief on SMP.\n\n"
            "You should be aware that the qualifying threshold is now \xA3"
            "45,000 per year.\n\n"
            "This means that if the total practice National Insurance payments (including employee "
            "and employer NIC) in the year 2006-2007 was less than \xA3"
            "45,000 you can claim this relief.\n\n"
            "Some larger practice which did not qualify in the past may now qualify with this higher "
            "threshold.\n\n"
            "Are you happy that you do not qualify for Small Employer's Relief",
            Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
        return Stopped();
    if (f.Colour && !f.Shading) {
        prompter.Tell("Shading is needed for colour.",
                      "Selecting colour printing requires that the shading option is also selected.\n\n"
                      "The shading option will be switched on.",
                      Icon::Information);
        f.Shading = true;
    }
    store::PracticeSettings p = session.Practice;
    // Options count from 0 and the stored codes from 1: salary option 0 is saved as 1 and option 1
    // as 2, the reverse of ProgramOptionsFromSettings.
    p.MonthlySalaryFormula = f.SalaryOption == 1 ? 2 : 1;
    p.SmallEmployersRelief = f.SEROption == 0 ? 1 : 2;
    p.PrintShading = f.Shading ? 1 : 0;
    p.ColourPrinting = f.Colour ? 1 : 0;
    p.CarAllowanceNICOption = static_cast<std::int16_t>(f.NICOption);
    p.CarAllowanceTaxOption = static_cast<std::int16_t>(f.TaxOption);
    return SavePracticeSettings(session, p, prompter) ? CardResult{CardOutcome::Saved} : Refused();
}

// ---- PAYE and Gateway ----

namespace {
// The order of this table is the box numbering of the card, so loading, saving and the special
// treatment of boxes 6 and 7 all depend on it. The pointer leads into p and lives no longer than p
// does. The box is not range-checked: callers must stay within 0..PayeBoxCount - 1, and a count
// larger than the table would give null pointers.
std::string* PayeField(store::PracticeSettings& p, int box) {
    std::string* fields[PayeBoxCount] = {&p.PracticeName,     &p.PracticeAddress1,      &p.PracticeAddress2,
                                         &p.PracticeAddress3, &p.PracticePostcode,      &p.TaxOfficeName,
                                         &p.TaxOfficeNumber,  &p.EmployerPAYEReference, &p.GatewayUserID,
                                         &p.GatewayPassword,  &p.ContactName,           &p.ContactTelephone,
                                         &p.ContactEmail};
    return fields[box];
}
} // namespace

PayeForm PayeFromSettings(const store::PracticeSettings& practice) {
    // PayeField needs a record it may change, so the constant settings are copied first.
    store::PracticeSettings p = practice;
    PayeForm f;
    for (int k = 0; k < PayeBoxCount; ++k)
        f.Boxes[static_cast<size_t>(k)] = Trim(*PayeField(p, k));
    f.IncentiveQualified = p.IncentiveQualified == 1;
    // The month is shown only together with the qualification and only when it is 1..12. Otherwise
    // it is 0, which OkPaye refuses if the box is ticked.
    f.IncentiveMonth =
        f.IncentiveQualified && p.IncentiveMonth >= 1 && p.IncentiveMonth <= 12 ? p.IncentiveMonth : 0;
    return f;
}

CutResult CutTaxOfficeBox(int box, const std::string& text) {
    // Box 6 holds the tax office number with 3 places; any other box passed here gets the 10 of
    // the reference. "1234" in box 6 comes back as "123" with a warning, while "123" comes back
    // without one.
    const size_t width = box == 6 ? 3 : 10;
    CutResult r{Trim(text), std::nullopt};
    if (r.Text.size() > width) {
        r.Text.resize(width);
        r.Warning = box == 6
                        ? "The first section of the Tax Office number and Reference has a maximum of 3 "
                          "digits.  It will be truncated"
                        : "The second section of the Tax Office number and Reference has a maximum of 10 "
                          "digits.  It will be truncated";
    }
    return r;
}

// Returns the first character that is not an unaccented letter or a digit, or an empty string when
// there is none. "AB 1" gives "<space>", since a bare space would be invisible in the message. An
// empty text passes, so blank Gateway boxes are accepted.
std::string InvalidGatewayCharacter(const std::string& text) {
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return c == ' ' ? "<space>" : std::string(1, c);
    }
    return {};
}

CardResult OkPaye(const PayeForm& f, store::Session& session, platform::Prompter& prompter) {
    if (f.IncentiveQualified && (f.IncentiveMonth < 1 || f.IncentiveMonth > 12)) {
        prompter.Tell(
            "No month selected",
            "You have noted that you have qualified for the e-filing incentive payment but you have "
            "failed to choose a month.\n\n"
            "Select the month that you want the incentive payment deducted from your monthly payment "
            "to HMRC.  This is usually the month after you have received the notification.\n\n"
            "When you print (or view) a P32 you will see that the incentive payment has been deducted "
            "from that month's payment.",
            Icon::Information);
        return Refused();
    }
    // Trimmed first, because the stored text is trimmed as well and only a character that would be
    // saved should be refused.
    if (const auto bad = InvalidGatewayCharacter(Trim(f.Boxes[GatewayUserBox])); !bad.empty()) {
        prompter.Tell(
            "Error in UserID",
            "The USERID field seems to have a character which is not allowed.  The faulty character is " +
                bad +
                ".\n\nAbnormal characters can get trapped in this field - erase all characters and "
                "re-enter the USERID.",
            Icon::Error);
        return Refused(GatewayUserBox);
    }
    if (const auto bad = InvalidGatewayCharacter(Trim(f.Boxes[GatewayPasswordBox])); !bad.empty()) {
        // The faulty character of a password is not repeated on the screen.
        prompter.Tell(
            "Error in Password",
            "The PASSWORD field seems to have a character which is not allowed (only letters and "
            "digits are).\n\nAbnormal characters can get trapped in this field - erase all characters "
            "and re-enter the PASSWORD.",
            Icon::Error);
        return Refused(GatewayPasswordBox);
    }
    store::PracticeSettings p = session.Practice;
    // The tax office boxes are cut once more, this time without the warning, so an over-long text
    // never reaches the settings even if the box was not cut earlier. An empty box is saved as a
    // single space, which PayeFromSettings trims back to empty.
    for (int k = 0; k < PayeBoxCount; ++k) {
        std::string text = Trim(f.Boxes[static_cast<size_t>(k)]);
        if (k == 6 || k == 7) text = CutTaxOfficeBox(k, text).Text;
        *PayeField(p, k) = text.empty() ? " " : text;
    }
    p.IncentiveQualified = f.IncentiveQualified ? 1 : 0;
    // Without the qualification the month is cleared, so no old month stays behind in the
    // settings.
    p.IncentiveMonth = static_cast<std::int16_t>(f.IncentiveQualified ? f.IncentiveMonth : 0);
    return SavePracticeSettings(session, p, prompter) ? CardResult{CardOutcome::Saved} : Refused();
}

// ---- Pension agency ----

PensionForm PensionFromSettings(const store::PracticeSettings& p) {
    PensionForm f;
    // Stored agencies run 1..3 and options 0..2. Anything else becomes -1, which OkPension
    // refuses.
    f.AgencyOption = p.PensionAgency >= 1 && p.PensionAgency <= 3 ? p.PensionAgency - 1 : -1;
    f.Rate = RateText(p.EmployerPensionRate);
    f.Boxes = {Trim(p.PensionPracticeReference), Trim(p.PensionPracticeName),
               Trim(p.PensionPracticeAddress1),  Trim(p.PensionPracticeAddress2),
               Trim(p.PensionPracticeAddress3),  Trim(p.PensionPracticePostcode)};
    return f;
}

// Only option 2 has the lower rate; every other value, including -1 for no choice, gets 14.0.
double AgencyRate(int agencyOption) {
    return agencyOption == 2 ? 7.0 : 14.0;
}

// Rounds to one decimal place: 14.06 becomes 140.6, then 141, then 14.1. This also hides the noise
// of a rate stored as a float. Adding 0.0 turns a negative zero into a plain one, so -0.04 does
// not show a minus sign.
std::string RateText(double rate) {
    return common::FixedText(std::round(rate * 10) / 10 + 0.0, 1);
}

CardResult OkPension(const PensionForm& f, store::Session& session, platform::Prompter& prompter) {
    if (f.AgencyOption < 0 || f.AgencyOption > 2) {
        prompter.Tell("Error",
                      "You have failed to choose the Pension Agency.\n\n"
                      "Choose England/Wales, Scotland or Northern Ireland.",
                      Icon::Warning);
        return Refused();
    }
    // The text must read as a figure before the limits are tested; 0 and 100 themselves are
    // allowed.
    const auto rate = ReadFigure(f.Rate);
    if (!rate || *rate < 0 || *rate > 100) {
        prompter.Tell("Error",
                      "The Employer Contribution Rate must be a number of per cent between 0 and 100.",
                      Icon::Warning);
        return Refused(PensionRateField);
    }
    store::PracticeSettings p = session.Practice;
    p.PensionAgency = static_cast<std::int16_t>(f.AgencyOption + 1);
    p.EmployerPensionRate = static_cast<float>(*rate);
    // A blank box is saved as a single space, as on the PAYE card, and PensionFromSettings trims
    // it away again.
    auto text = [](const std::string& s) {
        const std::string t = Trim(s);
        return t.empty() ? std::string(" ") : t;
    };
    p.PensionPracticeReference = text(f.Boxes[0]);
    p.PensionPracticeName = text(f.Boxes[1]);
    p.PensionPracticeAddress1 = text(f.Boxes[2]);
    p.PensionPracticeAddress2 = text(f.Boxes[3]);
    p.PensionPracticeAddress3 = text(f.Boxes[4]);
    p.PensionPracticePostcode = text(f.Boxes[5]);
    return SavePracticeSettings(session, p, prompter) ? CardResult{CardOutcome::Saved} : Refused();
}

// ---- Practice bank ----

BankForm BankFromSettings(const store::PracticeSettings& p) {
    BankForm f;
    f.DirectBanking = p.DirectBankPaymentsOn() == 1;
    // With direct banking off, the remaining fields keep the form's defaults and the stored bank
    // details are not shown.
    if (!f.DirectBanking) return f;
    f.Boxes = {Trim(p.BankName),          Trim(p.BankBranch),      Trim(p.BankSortCode),
               Trim(p.BankAccountNumber), Trim(p.BankAccountName), Trim(p.BankReference)};
    // Stored formats count from 1 and list entries from 0, so format 1 selects entry 0. A format
    // outside the known range shows as electronic banking off with no entry chosen.
    f.Electronic = p.BankExportFormat >= 1 && p.BankExportFormat <= store::BankFileFormatCount;
    f.FormatEntry = f.Electronic ? p.BankExportFormat - 1 : -1;
    return f;
}

std::string LeaveBankBox(int box, const std::string& text) {
    std::string t = Trim(text);
    // The reference always comes out eight characters long: the last eight are kept, or zeros are
    // put in front. "1234567890" gives "34567890", "42" gives "00000042" and an empty box eight
    // zeros. The cut must come first, because 8 - t.size() is unsigned and would wrap round for a
    // longer text.
    if (box == 5) {
        if (t.size() > 8) t = t.substr(t.size() - 8);
        return std::string(8 - t.size(), '0') + t;
    }
    // A sort code typed with its hyphens is cut too ("40-12-34" shows "40-12-"), and OK refuses it with
    // the form it wants.
    return CutText(t, BankBoxWidths[static_cast<size_t>(box)]);
}

CardResult OkBank(const BankForm& f, store::Session& session, platform::Prompter& prompter,
                  std::string& bankFileExtension) {
    store::PracticeSettings p = session.Practice;
    // The question appears only when the settings have direct banking on and the form turns it
    // off, because the else branch below then blanks the bank details. Any answer but Yes sends
    // the user back to the check box with nothing changed.
    if (p.DirectBankPaymentsOn() == 1 && !f.DirectBanking &&
        prompter.Ask("WARNING",
                     "You have switched off the direct banking facility.\n\n"
                     "This will mean that all references to direct bank payment will disappear.\n\n"
                     "Are you sure that you want to switch off direct bank payment?",
                     Icon::Warning, platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
        return Refused(BankCheckField);
    if (f.DirectBanking) {
        auto refuse = [&](const std::string& text, int focus) {
            prompter.Tell("ERROR", text, Icon::Error);
            return Refused(focus);
        };
        if (IsBlank(f.Boxes[0])) return refuse("You have failed to enter the name of the practice bank.", 0);
        if (IsBlank(f.Boxes[1]))
            return refuse("You have failed to enter the branch name of the practice bank.", 1);
        const std::string sort = Trim(f.Boxes[2]);
        // Both tests are needed: "40-12-" has six characters but fails on its hyphens, and "40123"
        // is all digits but too short.
        if (sort.size() != 6 || sort.find_first_not_of("0123456789") != std::string::npos)
            return refuse("You have entered the practice bank sort code incorrectly.\n\n"
                          "A sort code typically has the form 34-56-78\n\n"
                          "The program only requires the 6 numerical digits, i.e 345678",
                          2);
        if (IsBlank(f.Boxes[3])) return refuse("You have failed to enter the practice account number.", 3);
        if (IsBlank(f.Boxes[4]))
            return refuse("You have failed to enter the name of the practice bank account name.", 4);
        // The entry is checked only when electronic banking is chosen, as it is not used
        // otherwise.
        if (f.Electronic && (f.FormatEntry < 0 || f.FormatEntry >= store::BankFileFormatCount)) {
            prompter.Tell("No bank chosen",
                          "You have opted to switch on electronic banking but you have failed to select the "
                          "bank.\n\nReturn and select your electronic banking system.",
                          Icon::Error);
            return Refused(BankFormatField);
        }
        // Entry 0 is saved as format 1, leaving 0 to mean no electronic banking.
        p.BankExportFormat = static_cast<std::int16_t>(f.Electronic ? f.FormatEntry + 1 : 0);
        p.DirectBankPayments = std::string(1, '\xC8');
        // The fields stand in the same order as the form's boxes and BankBoxWidths, since one
        // index runs through all three.
        std::string* fields[BankBoxCount] = {&p.BankName,          &p.BankBranch,      &p.BankSortCode,
                                             &p.BankAccountNumber, &p.BankAccountName, &p.BankReference};
        for (size_t k = 0; k < BankBoxCount; ++k)
            *fields[k] = FitText(f.Boxes[k], BankBoxWidths[k]);
    } else {
        p.DirectBankPayments = std::string(1, '\x01');
        std::string* fields[BankBoxCount] = {&p.BankName,          &p.BankBranch,      &p.BankSortCode,
                                             &p.BankAccountNumber, &p.BankAccountName, &p.BankReference};
        // Each field is overwritten with spaces to its full width, so the old bank details do not
        // stay in the settings once direct banking is off.
        for (size_t k = 0; k < BankBoxCount; ++k)
            *fields[k] = std::string(BankBoxWidths[k], ' ');
        p.BankExportFormat = 0;
    }
    if (!SavePracticeSettings(session, p, prompter)) return Refused();
    // The caller's extension changes only after a successful save, so it keeps matching the saved
    // format. With direct or electronic banking off it is looked up for format 0.
    bankFileExtension = store::BankFileExtension(p.BankExportFormat);
    return {CardOutcome::Saved};
}

} // namespace setup
