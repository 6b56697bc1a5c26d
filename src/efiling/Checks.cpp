/*
 * Tests the practice settings and the employee records against the rules for electronic submission
 * and words the message for the first rule broken. The rule functions only look: they return a
 * numbered finding, or nothing, and stop at the first failure, so later rules can rely on earlier
 * ones having passed. The two functions that take a prompter for the practice or an employee show
 * that finding, either as a message that stops the submission or as a question the user may answer
 * with Yes. The end-of-year check runs them in order: that there are employees to send, then the
 * practice, then one record after another.
 */
#include "efiling/Checks.h"

#include <algorithm>

#include "common/Rounding.h"
#include "common/Validation.h"
#include "efiling/MessageText.h"
#include "store/FixedText.h"

namespace efiling {

using common::Paragraphs;

namespace {
// These come before the sets built from them. Strings at namespace level in one source file are
// constructed in the order they are written, so moving a derived set above its parts would build
// it from a string not yet constructed.
const std::string Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const std::string Digits = "0123456789";
const std::string Q = "\"";

// Builds a finding that is told and not asked: its last field, Question, is false. The two
// findings that let the user carry on are written out as Finding directly, with true there.
// Trailing newlines are removed because some callers pass an empty last paragraph when an optional
// note does not apply.
Finding Fault(int rule, std::string title, std::string text, platform::Icon icon = platform::Icon::Error) {
    while (!text.empty() && text.back() == '\n') // an empty last paragraph left out
        text.pop_back();
    return Finding{rule, std::move(title), std::move(text), icon, false};
}

// The character a check rejected, a full stop named as such.
std::string Named(const std::string& invalid) {
    return invalid == "." ? ". (a period)" : invalid;
}

int CountBlanks(std::string_view s) {
    return static_cast<int>(std::count(s.begin(), s.end(), ' '));
}
} // namespace

// The first character of a surname and of each part of a forename is tested against this set, the
// rest against the wider sets below. The forename set allows an apostrophe and a dash but no
// blank, which is why a two-part forename is split before it is tested.
const std::string NameLetters = Letters;
const std::string ForenameCharacters = Letters + "'-";
const std::string SurnameCharacters = Letters + Digits + " ,.()\\&-'";
// The pound sign stands as the single byte 0xA3, its code in Windows-1252, because the check
// compares single bytes. In UTF-8 the sign takes two bytes, and the first of them would be
// refused.
const std::string EfilingTextCharacters = Letters + Digits + " ~!@#$%&'()*+,-./:;=?[\\]^_{}\xA3\"";

// Tests the text byte by byte and stops at the first character outside the allowed set. An empty
// text gives true, so callers that need something there test for emptiness themselves. The
// optional invalid comes back empty on success. On failure it holds the rejected character, with a
// blank spelled out as a word because it could not be seen in a message.
bool CheckCharactersAllowed(std::string_view allowed, std::string_view text, std::string* invalid) {
    if (invalid) invalid->clear();
    for (char c : text)
        if (allowed.find(c) == std::string_view::npos) {
            if (invalid) *invalid = c == ' ' ? std::string("<space>") : std::string(1, c);
            return false;
        }
    return true;
}

// Looks at length and characters, not at the pattern of letters and digits. An empty postcode
// returns the default result without a reason. Length is measured after trimming but includes
// blanks in the middle: AB12 3CD has 8 characters and passes, while the same code with a second
// blank has 9 and is refused.
PostCodeCheck CheckPostCode(std::string_view postcode) {
    PostCodeCheck r;
    const std::string code = store::Trim(postcode);
    if (code.empty()) return r;
    if (code.size() >= 9) {
        r.Valid = false;
        r.Reason =
            "The post code can only have 8 characters (including spaces - there may be 2 spaces in the "
            "middle).";
        return r;
    }
    std::string invalid;
    if (!CheckCharactersAllowed(EfilingTextCharacters, code, &invalid)) {
        r.Valid = false;
        r.Reason = "The postcode has an illegal character.  The character is " + invalid;
    }
    return r;
}

// ---- the practice ----

namespace {
const std::string Setup3Cancel =
    "Click on CANCEL, return to the SETUP / OPTIONS screen, choose tab number 3 and ";
const std::string PayinBook =
    "You can find this number on the front cover of your (yellow) PAYE monthly payin "
    "book - it is usually shown as the first three digits of the 'Employer's PAYE "
    "reference' and also the first three digits of the 'Accounts Office reference'.";
const std::string ContactError = "The program has spotted an error in name of the contact person.";
const std::string ContactReturn = "Click on CANCEL, return to the Setup / Options screen (No 3) and correct "
                                  "the name of the contact person.";
const std::string TelephoneError = "The program has spotted an error in the contact telephone number.";
const std::string TelephoneReturn =
    "Click on CANCEL, return to the Setup / Options screen (No 3) and correct the telephone number.";
const std::string EmailError = "The program has spotted an error in the contact e-mail address.";
const std::string EmailReturn =
    "Click on CANCEL, return to the Setup / Options screen (No 3) and correct the e-mail address.";
const std::string At = Q + "@" + Q;
} // namespace

// Applies rules 1 to 28 in order and returns the first one broken, or nothing. The fields are
// taken trimmed, so blanks at either end do not count towards a length limit. Where a field is
// required, the empty test comes before those on length and characters, so a missing entry is
// reported as missing and not as malformed. Rule 23 is the one rule that asks a question.
std::optional<Finding> FirstPracticeFault(const store::PracticeSettings& p) {
    const std::string user = store::Trim(p.GatewayUserID), password = store::Trim(p.GatewayPassword),
                      name = store::Trim(p.PracticeName), office = store::Trim(p.TaxOfficeName),
                      number = store::Trim(p.TaxOfficeNumber),
                      reference = store::Trim(p.EmployerPAYEReference), contact = store::Trim(p.ContactName),
                      telephone = store::Trim(p.ContactTelephone), email = store::Trim(p.ContactEmail);
    std::string x;
    if (user.find(' ') != std::string::npos)
        return Fault(
            1, "Space in UserID",
            Paragraphs({"The practice E-filing UserID (in Setup/Options Screen number 3) has a space "
                        "character in it.",
                        "This must be a typing error as the UserID cannot have a space character.",
                        "Return and correct the UserID."}));
    if (password.find(' ') != std::string::npos)
        return Fault(
            2, "Space in E-filing password",
            Paragraphs({"The practice E-filing Password (in Setup/Options Screen number 3) has a space "
                        "character in it.",
                        "This must be a typing error as the E-filing password cannot have a space "
                        "character.",
                        "Return and correct the E-filing password."}));
    if (name.empty())
        return Fault(
            3, "Practice name is missing.",
            Paragraphs({"The program has spotted that there is no entry for the PRACTICE NAME in the "
                        "practice details for PAYE.",
                        "Internet transfer is not possible without this information.",
                        Setup3Cancel + "enter the data required about the practice."}));
    if (name.size() > 35)
        return Fault(
            4, "Too many characters.",
            Paragraphs({"The program has spotted that the PRACTICE NAME in the practice details for PAYE "
                        "has more than 35 characters.",
                        "The HMRC computer will only accept PRACTICE NAMES with 35 or less characters.",
                        Setup3Cancel + "enter a shorter practice name."}));
    if (!CheckCharactersAllowed(EfilingTextCharacters, name, &x))
        return Fault(
            5, "Faulty character.",
            Paragraphs({"The program has spotted that there is a character in the PRACTICE NAME in the "
                        "practice details for PAYE which will not be accepted by the HMRC computer",
                        "The unacceptable character is " + x, Setup3Cancel + "remove this character."}));
    if (office.empty())
        return Fault(
            6, "Practice tax office is missing.",
            Paragraphs({"The program has spotted that there is no entry for the PRACTICE TAX OFFICE in "
                        "the practice details for PAYE.",
                        "Internet transfer is not possible without this information.",
                        Setup3Cancel + "enter the data required about the practice."}));
    const std::string officeReturn =
        "Click on CANCEL, return to the Setup / Options screen (No 3) and correct the tax office number.";
    if (number.empty())
        return Fault(
            7, "Tax Office (IR Office) number is missing.",
            Paragraphs({"The program has spotted that there is no entry for the tax office number (IR "
                        "Office Number).",
                        PayinBook, "Internet transfer is not possible without this information.",
                        Setup3Cancel + "enter the data required about the tax office."}));
    // Exactly three characters, so leading zeros must have been typed: 45 fails here while 045
    // passes. A value such as 12A has the right length and is left to the digit test that follows.
    if (number.size() != 3)
        return Fault(
            8, "Error in tax office number",
            Paragraphs({"The program has spotted an error in the tax office number (IR Office Number).",
                        "The tax office number must have three digits. (any leading zeros must be "
                        "included). " +
                            PayinBook,
                        officeReturn}));
    if (!CheckCharactersAllowed(Digits, number, &x))
        return Fault(
            9, "Error in tax office number (IR Office Number)",
            Paragraphs({"The program has spotted an error in the tax office number (IR Office Number).",
                        "This must be a three digit number.  It cannot contain letters.", PayinBook,
                        officeReturn}));
    const std::string book = "You can find this reference number on the front cover of your (yellow) PAYE "
                             "monthly payin book.";
    const std::string referenceReturn = "Click on CANCEL, return to the Setup / Options screen (No 3) and "
                                        "correct the Employer's PAYE Reference.";
    if (reference.empty())
        return Fault(10, "Employer's PAYE reference is missing.",
                     Paragraphs({"The program has spotted that there is no entry for the Employer's PAYE "
                                 "reference.",
                                 book,
                                 "Click on CANCEL, return to the Setup / Options screen (No 3) and enter the "
                                 "Employer's PAYE Reference."}));
    if (reference.size() > 10)
        return Fault(
            11, "Error in Employer's PAYE Reference",
            Paragraphs({"The program has spotted on error in the Employer's PAYE Reference.",
                        "The maximum length of the tax reference number is 10. You can find this number "
                        "on the front cover of your (yellow) PAYE monthly payin book.",
                        referenceReturn}));
    // Letters, digits, dashes and brackets are accepted, but not the slash: 123/AB456 is short
    // enough for rule 11 and is refused here, with the slash as the faulty character.
    if (!CheckCharactersAllowed(Letters + Digits + "-()", reference, &x))
        return Fault(
            12, "Error in Employer's PAYE REference",
            Paragraphs({"The program has spotted a faulty character in the Employer's PAYE reference.",
                        "The faulty character is " + x,
                        "You can find this number on the front cover of your (yellow) PAYE monthly "
                        "payin book.",
                        referenceReturn}));
    if (contact.empty())
        return Fault(13, "No name of contact person",
                     Paragraphs({"You have not entered a practice contact person.",
                                 "HMRC insist that an electronic transmission contains the name of a contact "
                                 "person (usually the practice manager). ",
                                 "Click on CANCEL, return to the Setup / Options screen (No 3) and enter a "
                                 "contact person."}));
    if (contact.size() > 35)
        return Fault(14, "Error in Contact Name",
                     Paragraphs({ContactError,
                                 "The name of the contact person is limited to a maximum of 35 characters.",
                                 ContactReturn}));
    // Exactly one blank is required, and the split below depends on it. A middle name breaks the
    // rule as well as a double blank does: JOHN A SMITH has two blanks and is refused by rule 16.
    const int blanks = CountBlanks(contact);
    if (blanks == 0)
        return Fault(15, "Error in Contact Name",
                     Paragraphs({ContactError,
                                 "The name of the contact person must have a forename, a space, and then a "
                                 "surname.",
                                 ContactReturn}));
    if (blanks > 1)
        return Fault(16, "Error in Contact Name",
                     Paragraphs({ContactError, "The name of the contact person can only have one space.",
                                 "It should be entered as FORENAME <space> SURNAME.", ContactReturn}));
    const auto blank = contact.find(' ');
    const std::string fore = contact.substr(0, blank), sur = contact.substr(blank + 1);
    // The test for an empty forename is needed: the character test accepts an empty text, and
    // substr(1) in the next rule throws on an empty string. For a single letter substr(1) is
    // merely empty, so an initial passes both rules.
    if (fore.empty() || !CheckCharactersAllowed(Letters, fore.substr(0, 1)))
        return Fault(
            17, "Error in Contact Name",
            Paragraphs({ContactError,
                        "The first character of the forename is unacceptable.  The first character must "
                        "be a letter.",
                        ContactReturn}));
    if (!CheckCharactersAllowed(ForenameCharacters, fore.substr(1), &x))
        return Fault(18, "Error in Contact Name",
                     Paragraphs({ContactError, "There is an illegal character in the forename.",
                                 "The unacceptable character is " + x, ContactReturn}));
    if (!CheckCharactersAllowed(Letters + Digits + ",.()/&-'", sur, &x))
        return Fault(19, "Error in Contact Name",
                     Paragraphs({ContactError, "There is an illegal character in the surname.",
                                 "The unacceptable character is " + x, ContactReturn}));
    if (telephone.empty())
        return Fault(
            20, "Missing Contact Telephone Number",
            "You have not entered a " + Q + "contact telephone number" + Q +
                " in the PAYE (third) screen of the Setup / Options screen.  Click on CANCEL, return "
                "and add a contact telephone number before trying the Internet submission");
    if (telephone.size() > 35)
        return Fault(21, "Error in Telephone Number",
                     Paragraphs({TelephoneError,
                                 "The contact telephone number is limited to a maximum of 35 characters.",
                                 TelephoneReturn}));
    if (!CheckCharactersAllowed("0123456789()- ", telephone, &x))
        return Fault(
            22, "Error in Telephone Number",
            Paragraphs({TelephoneError,
                        "The contact telephone number can only have numerical characters, space or dash "
                        "characters.",
                        "The illegal character is " + x, TelephoneReturn}));
    // An address is optional, so this is a question. It stands after the rules on the other
    // fields, and that order matters: a Yes ends the practice check without a second pass, so a
    // rule on another field placed below this one would be skipped whenever the address is blank.
    // The rules that do follow concern the address itself and need one to look at.
    if (email.empty())
        return Finding{
            23, "No E-Mail Addresss",
            Paragraphs({"WARNING!",
                        "You have not entered a " + Q + "contact e-mail address" + Q +
                            " in the PAYE (third) screen of the Setup / Options screen.",
                        "An e-mail address is not essential but e-mail is HMRC's preferred method of "
                        "returning information to you if there is a problem with the Internet "
                        "submission.",
                        "Do you want to continue without an e-mail address (YES) or return and add an "
                        "address to the third Setup / Options screen (NO)?"}),
            platform::Icon::Information, true};
    const auto at = email.find('@');
    if (at == std::string::npos)
        return Fault(
            24, "Error in e-mail address",
            Paragraphs({EmailError,
                        "The address must be in the standard form - a string of characters, the " + At +
                            " character, and a further string of character.  The " + At +
                            " character is missing.",
                        "Click on CANCEL,return to the Setup / Options screen (No 3) and correct the "
                        "e-mail address."}));
    if (at == 0 || at == email.size() - 1)
        return Fault(25, "Error in e-mail address",
                     Paragraphs({EmailError,
                                 "The address must be in the standard form - a string of characters, the " +
                                     At + " character, and a further string of characters.",
                                 EmailReturn}));
    // The search starts just after the first one. In a@b@c the first is at index 1, the search
    // begins at 2 and finds the second at 3.
    if (email.find('@', at + 1) != std::string::npos)
        return Fault(26, "Error in e-mail address",
                     Paragraphs({EmailError,
                                 "The address must be in the standard form - a string of characters, the " +
                                     At + " character, and a further string of character.  Only one " + At +
                                     " character is allowed.",
                                 EmailReturn}));
    // The character set of rule 28 has no blank either, but this rule comes first because it can
    // say where the blank is. The index counts from 0 and the message from 1: in ab cd@ef the
    // index is 2 and the user is told character 3, counted in the trimmed address.
    if (const auto space = email.find(' '); space != std::string::npos)
        return Fault(
            27, "Error in e-mail address",
            Paragraphs({EmailError,
                        "The Gateway/HMRC computer will not accept an e-mail address with a " + Q + "space" +
                            Q + " character in it.",
                        "Your e-mail address has a space character in character number " +
                            std::to_string(space + 1) + ".",
                        "Click on CANCEL, return to the Setup / Options screen (No 3) and correct the "
                        "e-mail address (or leave the email field empty)."}));
    if (!CheckCharactersAllowed(Letters + Digits + "@.-_", email, &x))
        return Fault(
            28, "Error in contact email address",
            Paragraphs({"The program has spotted an error in the contact email address.",
                        "The HMRC computer will not accept the character " + x +
                            " in an email address (although the email address may be a legal email "
                            "address).",
                        " You can leave the email address blank if there is a character which is "
                        "unacceptable.",
                        "Click on CANCEL, return to the Setup / Options screen (No 3) and correct the "
                        "email address."}));
    return std::nullopt;
}

// Shows the first practice fault and returns 0 to go on or -1 to stop. With a question, Yes is the
// default button and gives 0. Any other answer gives -1 without a further message, as the user has
// just read the reason.
int CheckPracticeDataForEfiling(const store::PracticeSettings& practice, platform::Prompter& prompter) {
    const auto f = FirstPracticeFault(practice);
    if (!f) return 0;
    if (f->Question)
        return prompter.Ask(f->Title, f->Text, f->Icon, platform::Buttons::YesNo, platform::Answer::Yes) ==
                       platform::Answer::Yes
                   ? 0
                   : -1;
    prompter.Tell(f->Title, f->Text, f->Icon);
    return -1;
}

// ---- an employee ----

namespace {

const std::string MainCancel =
    "Click on CANCEL, return to the employee main details screen and correct this error.";
const std::string MainOk = "Click on OK, return to the employee main details screen and correct this error.";
// Closes the messages on the length, prefix, digits and last letter of an NI number. It names the
// 2007-2008 year end, so its wording is tied to that tax year, as are the dates in rules 20 and
// 23.
const std::string NIClosing = Paragraphs(
    {"Click on CANCEL, return and enter the correct NI number (on the employee's main screen.)",
     "If you cannot get the computer to accept the NI number then, either apply to HMRC for a new NI number "
     "for "
     "the employee or leave the NI number blank and make sure that the employee's date of birth has been "
     "entered.",
     "At the end-of-year 2007-2008 the HMRC computer will only accept a valid NI number, or, if that is "
     "missing, "
     "it will have to have the employee's date of birth."});

std::string NILengthText(const std::string& name) {
    return Paragraphs(
        {"The NI number of " + name + " is wrong.",
         "The NI number should have 9 digits made up of 2 letters, 6 numerical digits and one final "
         "letter.",
         name + " has an NI number which is not 9 digits long.", NIClosing});
}

std::string HelplineAdvice(const std::string& telephone) {
    return "This is not a simple problem to fix.  It is suggested that you contact the Caldmoor Helpline (" +
           telephone + ") for advice on how to correct the error and recalculate the employee tax.";
}

std::string P11Advice(const std::string& telephone) {
    return "Return and print a P11 (Deduction Working Sheet) for this employee.  This may provide an "
           "explanation. "
           "You will have to amend the payroll calculations which led to this odd situation. You may have to "
           "contact the Caldmoor Helpline (" +
           telephone + ") for advice on how to correct the error.";
}

// True when the year's totals hold earnings under the NI letter at index i. The index is the
// letter's place, counted from 0, in the list A, B, C, D, E, F, G, J, L, S, X: 1 is B, 5 is F and
// 9 is S. The first figure counts as soon as it is above zero, while the other two must exceed one
// penny: 0.0100098 gives 1 and does not count, 0.02 gives 2 and does.
bool Earns(const store::TotalsRecord& t, std::size_t i) {
    // Totals built up in single precision: a penny held as 0.0100098 is still only a penny.
    return t.EarningsAtLELToDate[i] > 0 || common::WholePence(t.EarningsLELtoETToDate[i]) > 1 ||
           common::WholePence(t.EarningsETtoUELToDate[i]) > 1;
}

// Today itself counts as valid. Text that yields no serial number gives false, and testing serial
// first keeps an empty optional from being read.
bool ValidPastDate(const std::string& text, const common::Date& today) {
    const auto serial = common::SerialOf(text);
    return serial && *serial <= common::DateSerial(today);
}

// Rules 13 to 17 on a tax code, opened and closed as the caller words them; rule 13 (the last letter)
// only when the caller has not checked it itself.
std::optional<Finding> TaxCodeFault(const std::string& code, const std::string& opening,
                                    const std::string& returnTo, bool zeroNote, bool lastLetter = true) {
    // The code must not be empty, since back() on an empty string is undefined; both callers test
    // for that first. The rules run in order, so a code that breaks two of them gets the first
    // message: S123H is reported for its last letter, and for its S once that is corrected.
    const std::string title = "Error in tax code";
    const auto info = platform::Icon::Information;
    const char last = code.back();
    if (lastLetter && (last == 'A' || last == 'H' || last == 'J')) {
        const std::string letter(1, last);
        return Fault(
            13, title,
            Paragraphs({opening,
                        "HMRC will not accept a tax code ending in " + Q + letter + Q +
                            ".  All such tax codes should be changed to have a " + Q + "T" + Q +
                            " as the last letter.",
                        "This means, for example, that a tax code of 123" + letter +
                            " should be changed to 123T.  Changing the last letter of the code will "
                            "have no effect on the tax that the employee was due to pay during the year.",
                        "Click on CANCEL, return and change the last letter of the tax code to " + Q + "T" +
                            Q + "."}),
            info);
    }
    if (code[0] == 'S')
        return Fault(14, title,
                     Paragraphs({opening,
                                 "HMRC will not accept an " + Q + "S" + Q +
                                     " character at the beginning of a tax code.",
                                 returnTo + "remove the leading S."}),
                     info);
    // 0T is compared as a whole, so it is the one code with a leading zero that passes; 0123L and
    // 00T are both refused. When zeroNote is false the last paragraph is empty, and Fault strips
    // the newlines it leaves.
    if (code[0] == '0' && code != "0T")
        return Fault(
            15, title,
            Paragraphs({opening,
                        "HMRC will not accept a zero in front of the numerical section of the tax code "
                        "(unless in the code 0T).",
                        returnTo + "remove the leading zero (eg if tax code is 0123L then reenter it as "
                                   "123L).",
                        zeroNote ? "Removing a leading zero will not affect the tax calculations." : ""}),
            info);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // code begins with K0. Rule 15 does not catch such a code because its first character is the
    // K.
    if (code.rfind("K0", 0) == 0)
        return Fault(
            16, title,
            Paragraphs({opening,
                        "HMRC will not accept a zero in front of the numerical section of the tax code "
                        "(eg will not accept K0123).",
                        returnTo + "remove the leading zero (eg if tax code is K0123 then reenter it as "
                                   "K123).",
                        zeroNote ? "Removing a leading zero will not affect the tax calculations." : ""}),
            info);
    if (code[0] == 'K' && !CheckCharactersAllowed(Digits, code.substr(1)))
        return Fault(
            17, title,
            Paragraphs({opening,
                        "If the tax code is a K code then there cannot be any letters in the rest of the "
                        "code.",
                        returnTo + "remove any letters in the numberical section of the code (other than "
                                   "the initial K)."}),
            info);
    return std::nullopt;
}

} // namespace

// Applies the employee rules in number order and returns the first one broken, or nothing. The
// kind of submission decides which take part: names, address characters, tax code and a date of
// birth that has been entered are tested for all kinds, leaving and start dates for the forms that
// need them, and the rules from 35 on for the end of year alone. With postcodeAccepted true rule
// 12 is passed over, so a second call can get beyond a postcode the user has agreed to leave out.
std::optional<Finding> FirstEmployeeFault(const EmployeeCheckInputs& in, bool postcodeAccepted) {
    const store::EmployeeRecord& e = in.Employee;
    // The kind is compared as a number from here on. The messages below show what the in-year
    // numbers are: 4 is a P45 part 1, 5 a P45 part 3 and 6 a P46. The end-of-year kinds are 1 and
    // 2.
    const int kind = static_cast<int>(in.Kind);
    const bool endOfYear = kind == 1 || kind == 2;
    const bool inYear = kind >= 4;
    const std::string surname = e.Surname.Trimmed(), forename = e.Forename.Trimmed();
    const std::string name = forename + " " + surname;
    std::string x;

    if (surname.empty()) return Fault(1, "No surname", "There is an employee in the list without a surname.");
    if (forename.empty())
        return Fault(2, "Employee with no forename",
                     Paragraphs({"Employee with surname " + surname +
                                     " has has no forename.  A forename is required for every employee.",
                                 MainCancel}));
    // The first character has a narrower set of its own, because the set in the next rule also
    // holds digits, blanks and punctuation, which may not open a surname. O'NEIL passes both
    // rules; -SMITH fails here on the dash.
    if (!CheckCharactersAllowed(NameLetters, surname.substr(0, 1), &x))
        return Fault(3, "Error in Employee surname",
                     Paragraphs({"The first character in the surname of employee " + name +
                                     " is not acceptable by the HMRC computer",
                                 "The first character of the surname must be a letter.",
                                 "The abnormal character is " + x, MainOk}));
    if (!CheckCharactersAllowed(SurnameCharacters, surname, &x))
        return Fault(
            4, "Error in a surname",
            Paragraphs({"Employee " + name +
                            " has a character in the surname which will not be accepted by the electronic "
                            "transfer.",
                        "The abnormal character is " + x, MainCancel}));
    const std::string forenameTitle = "Error in Employee forename";
    // This comes before the split, which has room for two parts. Blanks are counted singly, so two
    // of them between the same two names are refused as well, as the note in the message tells the
    // user.
    if (CountBlanks(forename) >= 2)
        return Fault(
            5, forenameTitle,
            Paragraphs({"The program has spotted an error in the forename of " + name + ".",
                        "There is more than one <space> character in the forename which implies more "
                        "than 2 sections of the forename.  (NOTE - there may be a double space between "
                        "the two forenames)",
                        "The forename can have a maximum of one <space> character, which will split the "
                        "forename into 2 sections.",
                        MainCancel}));
    const SplitName parts = SplitForename(forename);
    // As with the contact person, an empty part has to be stopped here: the character test would
    // accept it and substr(1) in the next rule would throw.
    if (parts.First.empty() || !CheckCharactersAllowed(NameLetters, parts.First.substr(0, 1)))
        return Fault(6, forenameTitle,
                     Paragraphs({"The first character in the forename of employee " + name +
                                     " is not acceptable by the HMRC computer",
                                 "The first character of the forename must be a letter.", MainOk}));
    if (!CheckCharactersAllowed(ForenameCharacters, parts.First.substr(1), &x))
        return Fault(7, forenameTitle,
                     Paragraphs({"The program has spotted an error in the forename of " + name + ".",
                                 "There is an illegal character in the forename.",
                                 "The unacceptable character is " + Named(x), MainCancel}));
    if (parts.HasSecond) {
        if (parts.Second.empty() || !CheckCharactersAllowed(NameLetters, parts.Second.substr(0, 1)))
            return Fault(8, forenameTitle,
                         Paragraphs({"The first character in the second part of the forename of employee " +
                                         name + " is not acceptable by the HMRC computer",
                                     "The first character after the <space> character must be a letter.",
                                     MainCancel}));
        if (!CheckCharactersAllowed(ForenameCharacters, parts.Second.substr(1), &x))
            return Fault(
                9, forenameTitle,
                Paragraphs(
                    {"The program has spotted an error in the second part of the forename of " + name + ".",
                     "There is an illegal character in the forename.",
                     "The unacceptable character is " + Named(x), MainCancel}));
    }
    const std::string line1 = e.Address1.Trimmed();
    // The in-year forms need a first address line. For the other kinds a missing one is accepted,
    // and the block below, with the other lines and the postcode, is then passed over as a whole.
    if (inYear && line1.empty())
        return Fault(
            10, "No employee address.",
            Paragraphs({"The first line of address of employee " + name + " is missing",
                        "Internet tranmission of a P45 or P46 requires at least one line of the "
                        "employee's adress.",
                        "Return and add a first line of address.  If this is not known then submit the "
                        "P45/P46 on paper as the paper version does not need the employee's address"}));
    if (!line1.empty()) {
        const std::pair<const char*, std::string> lines[] = {
            {"first", line1}, {"second", e.Address2.Trimmed()}, {"third", e.Address3.Trimmed()}};
        for (const auto& [which, text] : lines)
            if (!CheckCharactersAllowed(EfilingTextCharacters, text, &x))
                return Fault(11, "Error in Employee address",
                             Paragraphs({std::string("The program has spotted an error in the ") + which +
                                             " line of address of " + name + ".",
                                         "There is an illegal character in the address line.",
                                         "The unacceptable character is " + x, MainCancel}));
        const std::string postcode = e.PostCode.Trimmed();
        const PostCodeCheck pc = CheckPostCode(postcode);
        // A faulty postcode need not stop the submission, so this is a question. Further rules
        // follow it, so after a Yes the caller runs the whole function again with postcodeAccepted
        // true. Without that flag the same question would come back and nothing below it would be
        // reached.
        if (!postcodeAccepted && !postcode.empty() && !pc.Valid)
            return Finding{
                12, "An employee post code is wrong.",
                Paragraphs({"The program has spotted a problem with the POST CODE for employee " + name + ".",
                            pc.Reason,
                            "You can continue as the postcode is not an essential piece of information, "
                            "the program will not transmit any postcode if it is faulty.",
                            "If you would prefer you can return and correct the post code - correct "
                            "postcodes will be transmitted.",
                            "Do you want to to continue and allow the program to ignore this postcode "
                            "(YES)? (or NO and then CANCEL to return to change the post code)."}),
                platform::Icon::Information, true};
    }
    const std::string code = e.TaxCode.Trimmed();
    if (!code.empty())
        if (auto f = TaxCodeFault(code,
                                  "The tax code of " + name + " (" + code +
                                      ") will not be accepted by the HMRC computer.",
                                  "Return to this employee's main details screen and ", true))
            return f;

    const std::string leaving = e.LeavingDate.Trimmed();
    if (kind == 4) {
        if (leaving.empty())
            return Fault(
                18, "Missing leaving date.",
                "The employee " + name +
                    " does not have a leaving date.  You must add a leaving date before transmitting a P45 "
                    "(part 1). ");
        if (!common::IsValidDate(leaving))
            return Fault(
                19, "Error in leaving date",
                "The employee " + name +
                    " leaving date is not in the correct format.  The leaving date must be entered in the "
                    "format dd/mm/yyyy");
        // The numbers are day, month and year. 5 April 2008 is the last day of the tax year
        // 2007-2008, so 05/04/2008 passes and 06/04/2008 is refused. The limit is written out here
        // and again in rule 23, so the two have to change together for another year.
        if (DateAfter(leaving, 5, 4, 2008))
            return Fault(20, "Error in leaving date",
                         "The employee " + name + " leaving date (" + leaving +
                             ") is incorrect.  The leaving date should lie in the current tax year.");
    }
    const std::string started = e.DateStarted.Trimmed();
    if (kind == 5 || kind == 6) {
        if (started.empty())
            return Fault(21, "Missing start date.",
                         "The employee " + name +
                             " does not have a start date.  You must add a start date before transmitting a "
                             "P45(part 3) or P46.");
        if (!common::IsValidDate(started))
            return Fault(
                22, "Error in start date",
                "The employee " + name +
                    " start date is not in the correct format.  The start date must be entered in the "
                    "format dd/mm/yyyy");
        if (DateAfter(started, 5, 4, 2008))
            return Fault(23, "Error in start date",
                         "The employee " + name +
                             " start date is incorrect.  The start date should lie in the current tax year.");
    }
    const std::string dob = e.DateOfBirth.Trimmed();
    // One test serves two rules, with the kind choosing the rule number and the name of the form.
    // It is needed besides rule 26, which lets a missing date through.
    if ((kind == 5 || kind == 6) && dob.empty()) {
        const std::string form = kind == 5 ? "P45 (part 3)" : "P46";
        const std::string paper = kind == 5 ? "P45" : "P46";
        return Fault(
            kind == 5 ? 24 : 25, "No date of birth.",
            Paragraphs({"The employee " + name + " has no date of birth entry in their main details screen.",
                        "When a " + form +
                            " is submitted electronically HMRC insist on a date of birth - if no date of "
                            "birth is present the transmission will fail.",
                        "Return and add the employee date of birth to the main details screen.  If the "
                        "date of birth is not available then the " +
                            paper + " will have to be sent on paper."}));
    }
    // Kept in a variable because rule 30 uses it again. Rule 26 reports a date that was entered
    // but is wrong, so further down a false value means that there is no date at all.
    const bool goodBirthDate = ValidPastDate(dob, in.Today);
    if (!dob.empty() && !goodBirthDate)
        return Fault(
            26, "Employee with incorrect DOB.",
            Paragraphs({"Employee " + name + " has an incorrect date of birth.",
                        "The date of birth must be in the standard form dd/mm/yyyy, and must be today's "
                        "date or earlier.",
                        "Click on CANCEL, return to the employee main details screen and correct this "
                        "error."}));

    // Trimming removes a blank ninth character, so a number stored with a blank suffix arrives
    // here with eight. The string is not const because that blank is put back further down.
    std::string ni = e.NINumber.Trimmed();
    // These two forms may go without a number, and nothing further applies to them then: the rules
    // down to 34 look at a number or at the end of year, and those after it concern the end of
    // year alone.
    if ((kind == 4 || kind == 6) && ni.empty()) return std::nullopt;
    const std::string niTitle = "Wrong National Insurance number - " + ni;
    const auto warning = platform::Icon::Warning;
    // These forms need all nine characters, so a number without its last letter is refused here,
    // while other kinds accept eight under rule 31. As this comes before the TN test, a temporary
    // number of the wrong length is reported for its length on these forms.
    if ((kind == 4 || kind == 6) && ni.size() != 9) return Fault(28, niTitle, NILengthText(name), warning);
    // Tested before rules 31 and 32, so that a temporary number gets the explanation meant for it
    // and not a general one about its length or first letters.
    if (ni.rfind("TN", 0) == 0)
        return Fault(
            29, niTitle,
            Paragraphs({"The National Insurance Number of " + name + " is invalid.",
                        "HMRC have abandoned temporary numbers (numbers beginning with TN and having the "
                        "employee date of birth).",
                        "You can remove the temporary insurance number but if you do not have an NI "
                        "number by the end of the year you MUST note the employee date of birth in the "
                        "date of birth field.",
                        "Click on CANCEL, return and enter the correct NI number, or remove the temporary "
                        "number."}),
            warning);
    // For the end of year HMRC accepts a date of birth in place of the number, so either may be
    // missing but not both.
    if (endOfYear && ni.empty() && !goodBirthDate)
        return Fault(
            30, "Employee with no NI number and no date of birth.",
            Paragraphs({"Employee " + name +
                            " has no National Insurance number and there is no valid date of birth.",
                        "HMRC now insist on a valid date of birth if a National Insurance number is not "
                        "available.",
                        " NB - HMRC have abandoned temporary NI numbers (numbers beginning with TN and "
                        "having the employee date of birth).  If you do not have an NI number by the end "
                        "of the year you MUST note the employee's date of birth in the date of birth "
                        "field.",
                        "Click on CANCEL, return to the employee main details screen and correct this "
                        "error.",
                        "If it proves quite impossible to obtain a National Insurance number or the "
                        "correct date of birth then enter the date of birth as 01/01/1901 - this will be "
                        "accepted by the HMRC computer."}));
    if (!ni.empty()) {
        if (ni.size() != 8 && ni.size() != 9) return Fault(31, niTitle, NILengthText(name), warning);
        // AB123456 becomes the same number followed by a blank, which rule 34 accepts as a last
        // character. Without the padding, index 8 would give the terminating null, which is not in
        // that rule's list, and an eight-character number would be refused.
        if (ni.size() == 8) ni += ' ';
        const std::string title = "Wrong National Insurance number - " + ni;
        if (common::ValidateNINumberPrefix(ni) == 0)
            return Fault(
                32, title,
                Paragraphs(
                    {"The first two letters of the National Insurance number for " + name + " are not valid.",
                     "There are only certain letters allowed in these first two characters of a "
                     "National Insurance Number.",
                     NIClosing}),
                warning);
        // Takes characters 3 to 8 as the user counts them. The length is nine by now, so the slice
        // is full: in AB12C456D it is 12C456, and the C is refused.
        if (!CheckCharactersAllowed(Digits, ni.substr(2, 6)))
            return Fault(
                33, title,
                Paragraphs({"The National Insurance number of " + name +
                                " is wrong.  The NI number should have 2 letters, then 6 numerical digits, "
                                "then one letter.",
                            name + " has a non-numerical digit in characters 3 to 8.", NIClosing}),
                warning);
        if (std::string("ABCD ").find(ni[8]) == std::string::npos)
            return Fault(
                34, title,
                Paragraphs({"The last character in the National Insurance Number of " + name + " is invalid.",
                            "The last character should be A,B,C,D or a space.", NIClosing}),
                warning);
    }
    // In-year forms are finished here. The rules below, on the year's totals, the NI category and
    // the previous employment, belong to the end of year.
    if (!endOfYear) return std::nullopt;

    const store::TotalsRecord& t = in.YearTotals;
    const bool male = e.Sex == 1;
    // Indexes 1, 4 and 6 are the letters B, E and G. The test uses the totals and not the category
    // now on the record, so a letter used in an earlier month is still found after the record has
    // been changed.
    if (male && (Earns(t, 1) || Earns(t, 4) || Earns(t, 6)))
        return Fault(
            35, "Employee NI code is invalid",
            Paragraphs({"Employee " + name +
                            " has been given a B,E or G National Insurance code, but has been entered as a "
                            "male.  These NI codes can only be allocated to women.",
                        "The wrong code has been used in the payroll calculation for this employee in at "
                        "least one month of the year.",
                        "Print a P11 to see in which months the incorrect NI code has been used.  If it "
                        "is not simply a matter of changing the sex on the employee's main screen you may "
                        "have to contact the Caldmoor helpline for advice on how to correct the incorrect "
                        "NI calculations through the year.",
                        MainCancel}));
    // Indexes 5, 6 and 9 are F, G and S. One SCON on the record satisfies the rule whichever of
    // the three was used. A man with earnings under G has already been stopped by rule 35.
    if ((Earns(t, 5) || Earns(t, 6) || Earns(t, 9)) && e.StakeholderSCON.IsBlank())
        return Fault(
            36, "No SCON noted",
            Paragraphs({"In at least one month of the year the employee " + name +
                            " has had an F,G or S National Insurance code used in the NI calculations. "
                            "This is reserved for employees with a Stakeholder pension, where the "
                            "stakeholder scheme is Contracted-Out.",
                        "This employee must have a Scheme Contracted Out Number(SCON) entered in his/her "
                        "Stakeholder Pension screen.",
                        "Print a P11 for this employee to see in which months this code was used.",
                        "If the use of this code was wrong you will have to contact the Caldmoor helpline "
                        "for advice on how to correct the figures.",
                        "Click on CANCEL, return to this employee's Stakeholder Pension screen and enter "
                        "the scheme SCON (obtained from the Stakeholder Pension Company), or contact the "
                        "helpline if the use of this code was wrong."}));
    // The stored category runs from 1 to 11, as many values as the message has letters, so 0 and
    // 12 are both refused. The index passed to Earns starts at 0 instead; the two must not be
    // mixed.
    if (e.NICategory < 1 || e.NICategory > 11)
        return Fault(
            37, "Employee NI code is invalid",
            Paragraphs({"The National Insurance code for " + name + " is not valid.",
                        "The NI code must be A, B, C, D, E, F, G, J, L, S or X",
                        "Click on CANCEL, return to the employee main details screen and correct this "
                        "error."}));
    // A total of one penny is overlooked, as in Earns: 0.01 gives 1 and passes, 0.02 gives 2 and
    // is refused.
    if (male && common::WholePence(t.SMPToDate) > 1)
        return Fault(
            38, "Males cannot get SMP",
            "Employee " + name +
                " has been entered as a male but has been allocated SMP during the year.  The electronic "
                "transfer will not accept SMP allocated to a male.  Click on CANCEL, return and check that "
                "the employee is entered as a female.");
    const auto info = platform::Icon::Information;
    const std::string refuses = "The HMRC computer will not accept this situation.";
    // The half penny is a tolerance: a remainder of -0.004 passes as zero, while -0.01 is refused.
    // The rules below use the same margin.
    if (e.PreviousEmploymentPay < -0.005f)
        return Fault(
            39, "Error in Previous Employment Pay",
            Paragraphs({"There has been an error in the entry of the previous employment pay for " + name +
                            ".  The pay in previous employment (from a P45) has been entered as a "
                            "negative value, which is wrong.  Either the P45 was wrong or the figures "
                            "were entered into the payroll program wrongly.",
                        refuses, HelplineAdvice(in.HelplineTelephone)}),
            info);
    if (e.PreviousEmploymentTax < -0.005f)
        return Fault(
            40, "Error in Previous Employment Tax",
            Paragraphs({"There has been an error in the entry of the previous employment tax for " + name +
                            ".  The tax in previous employment (from a P45) has been entered as a "
                            "negative value, which is wrong.  Either the P45 was wrong or the figures "
                            "were entered into the payroll program wrongly.",
                        refuses, HelplineAdvice(in.HelplineTelephone)}),
            info);
    // Tax may equal pay. With both at 100.00 the test is 100.00 < 99.995, which is false; with tax
    // at 100.01 it is 100.00 < 100.005 and the rule applies. Two zeros pass as well.
    if (e.PreviousEmploymentPay < e.PreviousEmploymentTax - 0.005f)
        return Fault(
            41, "Error in Previous Employment Pay and Tax",
            Paragraphs({"There has been an error in the entry of the previous employment pay and tax for " +
                            name + ".",
                        "The tax in the previous employment (from a P45) has been entered as greater than "
                        "the pay in that employment, which is wrong.  Either the P45 was wrong or the "
                        "figures were entered into the payroll program wrongly.",
                        refuses, HelplineAdvice(in.HelplineTelephone)}),
            info);
    if (t.TaxablePayToDate < -0.005)
        return Fault(
            42, "Error in This Employment Pay",
            Paragraphs({"There is an error in the figure for pay in this employment for " + name +
                            ".  The figure for pay is negative.",
                        "The HMRC computer will not accept a negative figure for pay in this employment.",
                        P11Advice(in.HelplineTelephone)}),
            info);
    if (t.TaxToDate > t.TaxablePayToDate + 0.005)
        return Fault(
            43, "Tax is greater than pay in this employment.",
            Paragraphs({"There is an error in the figures for pay and tax in this employment for " + name +
                            ".  The figure for tax in this employment is greater than the figure for pay "
                            "in this employment.",
                        "The HMRC computer will not accept a tax figure greater than pay in this "
                        "employment.",
                        P11Advice(in.HelplineTelephone)}),
            info);
    return std::nullopt;
}

// Returns true when this employee stops the submission and false when it may go on, the reverse of
// what a name beginning with Check may suggest. After a Yes to the postcode question the rules run
// again from the start without rule 12; as that is the one employee rule that asks, the second
// result can be shown as a plain message. Any other answer stops at once.
bool CheckEmployeeDataForEfiling(const EmployeeCheckInputs& in, platform::Prompter& prompter) {
    auto f = FirstEmployeeFault(in, false);
    if (f && f->Question) {
        if (prompter.Ask(f->Title, f->Text, f->Icon, platform::Buttons::YesNo, platform::Answer::Yes) !=
            platform::Answer::Yes)
            return true;
        f = FirstEmployeeFault(in, true);
    }
    if (!f) return false;
    prompter.Tell(f->Title, f->Text, f->Icon);
    return true;
}

// The number 0 here and in NoErrorsFinding marks a message that belongs to none of the numbered
// rules. The flag chooses the reason given, so that a user whose list holds partners is not told
// that it is empty.
Finding NoEmployeesFinding(bool partnersOnly) {
    return Fault(
        0, "Efiling is not possible.",
        Paragraphs({partnersOnly ? "The only employee files on the system at present are partners', and "
                                   "partners have no P14s."
                                 : "There are no employee files on the system at present.",
                    "The HMRC computer will not accept an electronic end-of-year submission which has no "
                    "employee details."}));
}

// Fault is used for its shape alone: this is the message of success and carries the information
// icon. Its text announces the next wizard screen, so it belongs after all the checks have passed.
Finding NoErrorsFinding() {
    return Fault(
        0, "No errors",
        Paragraphs({"The computer has checked the data in employee files.", "No errors have been found.",
                    "Click on " + Q + "OK" + Q + " to move to the next Wizard screen"}),
        platform::Icon::Information);
}

// Reads the whole file, with records numbered from 1, and passes over unused ones. Type 7 is a
// partner, who has no P14. With three records in use, one of them a partner, InUse is 3 and
// WithP14 is 2. InUse above 0 with WithP14 at 0 means partners alone.
EmployeeCount CountEmployeeRecords(const store::DataSet& data) {
    EmployeeCount count;
    auto employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord emp = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(emp.InUse)) continue;
        ++count.InUse;
        if (emp.EmployeeType != 7) ++count.WithP14;
    }
    return count;
}

// Returns true when the submission must not go on and false when all the checks have passed. It
// stops at the first problem, so the user corrects one thing and begins again from the first
// check. Answers are not kept, so a postcode the user agreed to leave out brings up its question
// again on the next run.
bool CheckEndOfYearData(const store::DataSet& data, const store::PracticeSettings& practice,
                        SubmissionKind kind, const common::Date& today, const std::string& helplineTelephone,
                        platform::Prompter& prompter) {
    auto tell = [&](const Finding& f) { prompter.Tell(f.Title, f.Text, f.Icon); };
    // Partners have no P14: a return of partners alone would carry none, which HMRC refuses.
    if (const EmployeeCount count = CountEmployeeRecords(data); count.WithP14 == 0) {
        tell(NoEmployeesFinding(count.InUse > 0));
        return true;
    }
    if (CheckPracticeDataForEfiling(practice, prompter) == -1) return true;
    auto employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord emp = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(emp.InUse) || emp.EmployeeType == 7) continue;
        // The totals as they stand at month 12, the last of a tax year that begins in April, so
        // the rules on earnings, SMP, pay and tax see the whole year.
        const store::TotalsRecord totals = data.ReadEmployeeTotals(e, 12);
        if (CheckEmployeeDataForEfiling({emp, totals, kind, today, helplineTelephone}, prompter)) return true;
    }
    tell(NoErrorsFinding());
    return false;
}

// Checks a tax code on its own, without an employee, so its messages name nobody. The code must
// come already trimmed: with a blank after it, 123H would have the blank as its last character and
// the test on the letter would miss the H.
std::optional<Finding> TaxCodeAtLeavingFault(const std::string& trimmedCode) {
    if (trimmedCode.empty()) return std::nullopt;
    const std::string opening = "The tax code will not be accepted by the HMRC computer.";
    const char last = trimmedCode.back();
    if (last == 'A' || last == 'H')
        return Fault(13, "Error in tax code",
                     Paragraphs({opening,
                                 "HMRC will not accept a tax code ending in " + Q + "A or H" + Q +
                                     ".  All such tax codes should be changed to have a " + Q + "T" + Q +
                                     " as the last letter.",
                                 "Change the last letter of the code to T."}),
                     platform::Icon::Information);
    // The first false turns off the last-letter rule, since the endings A and H were tested above
    // in shorter words. The second, zeroNote's, comes before it in the call order and drops the
    // sentence about the tax calculations.
    return TaxCodeFault(trimmedCode, opening, "Return and ", false, false);
}

} // namespace efiling
