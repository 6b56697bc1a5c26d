/*
 * Turns an employee record into the texts of the main details screen and back, and decides without
 * drawing anything what the screen may accept. Text flows from the record into boxes, through the
 * checks for single boxes, then through a stricter set of checks over the whole screen at save,
 * and into a copy of the record that is written to the data set. Messages and questions go through
 * the prompter passed in, and the results tell the caller which text to show or which box to
 * return to. Employee type 7 runs through all of it as a special case without tax, NI or SSP
 * details. The rest decides what Cancel must ask, how the buttons for the other screens look, and
 * which employee comes next.
 */
#include "employees/EmployeeDetails.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

#include "common/Dates.h"
#include "common/Validation.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace employees {

using common::Paragraphs;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using store::Trim;

namespace {

// Compares the character directly, so the answer does not depend on the locale, and a negative
// char value is simply not a digit; std::isdigit is undefined for those.
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The stored category is a position in NILetters counted from 1, so category 1 gives the first
// letter. Zero, negative or too large a category gives an empty text and so an empty box.
// NICategoryOf is the reverse; the order of NILetters therefore fixes the meaning of stored
// records.
std::string NILetterOf(int category) {
    if (category < 1 || category > static_cast<int>(std::strlen(NILetters))) return "";
    return std::string(1, NILetters[category - 1]);
}

// Gives 0 for a text that is not exactly one character or is not in NILetters, and the callers use
// that 0 as their test for a wrong code. The match is case-sensitive.
int NICategoryOf(const std::string& letter) {
    if (letter.size() != 1) return 0;
    const char* p = std::strchr(NILetters, letter[0]);
    // strchr also finds the closing null of the list, so *p is tested too; otherwise a null
    // character would get a category one past the last letter.
    return p && *p ? static_cast<int>(p - NILetters) + 1 : 0;
}

// Returns false after the message so that a caller can show a refusal and leave in one statement.
bool Refuse(platform::Prompter& prompter, const std::string& title, const std::string& text, Icon icon) {
    prompter.Tell(title, text, icon);
    return false;
}

// A surname may hold commas, full stops, brackets and ampersands, which a forename may not. Both
// lists end in a space so that names of several words pass; neither holds digits.
const char* const SurnameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,.()&'- ";
const char* const ForenameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'- ";

// Gives the first character outside the allowed list, for the message to quote, or nothing when
// the text passes; an empty text passes. Null is tested separately because strchr would find the
// list's own terminator and let it through.
std::optional<char> AbnormalCharacter(const std::string& text, const char* allowed) {
    for (char c : text)
        if (c == '\0' || !std::strchr(allowed, c)) return c;
    return std::nullopt;
}

} // namespace

// The reverse of StoreBoxes. MainDetailsChanged also uses it to rebuild the stored texts for
// comparison, so a change in how a field is shown here also changes what counts as an edit.
EmployeeDetailsBoxes BoxesFromRecord(const store::EmployeeRecord& r) {
    EmployeeDetailsBoxes b;
    b.Surname = r.Surname.Trimmed();
    b.Forename = r.Forename.Trimmed();
    b.Address1 = r.Address1.Trimmed();
    b.Address2 = r.Address2.Trimmed();
    b.Address3 = r.Address3.Trimmed();
    b.PostCode = r.PostCode.Trimmed();
    b.Telephone = r.Telephone.Trimmed();
    b.DateOfBirth = r.DateOfBirth.Trimmed();
    // A stored value other than 1 or 2 becomes 0, nothing chosen, which CheckBoxes refuses at save
    // until one is picked.
    b.Sex = r.Sex == 1 || r.Sex == 2 ? r.Sex : 0;
    // The list position counts from 0 and the stored type from 1: type 3 is shown at position 2. A
    // type outside 1 to 7 gives -1, no selection. Code going the other way adds 1.
    b.TypePosition = r.EmployeeType >= 1 && r.EmployeeType <= 7 ? r.EmployeeType - 1 : -1;
    // Type 7 leaves these boxes at their defaults, matching StoreBoxes, which blanks the same
    // fields for that type.
    if (r.EmployeeType != 7) {
        b.NINumber = r.NINumber.Trimmed();
        b.NICode = NILetterOf(r.NICategory);
        b.HANumber = r.HANumber.Trimmed();
        b.TaxCode = r.TaxCode.Trimmed();
        b.Week1Month1 = r.Week1Month1 == 1;
        b.StudentLoan = r.StudentLoan == 1;
        b.SSPDays = std::to_string(r.SSPQualifyingDays);
        b.DateStarted = r.DateStarted.Trimmed();
        b.IncrementDate = r.IncrementDate.Trimmed();
    }
    return b;
}

// ---- Box checks ----

int LengthLimit(Box box) {
    // Zero means that CheckLength sets no limit for the box. The NI number, tax code and SSP days
    // have checks of their own.
    switch (box) {
    case Box::Surname:
    case Box::Forename:
    case Box::Address1:
    case Box::Address2:
    case Box::Address3:
        return 20;
    case Box::PostCode:
        return 10;
    case Box::Telephone:
        return 15;
    case Box::HANumber:
        return 8;
    default:
        return 0;
    }
}

// Gives back the text to put in the box, and true when a message was shown. Too long a text is cut
// and not refused.
BoxCheck CheckLength(Box box, const std::string& text, platform::Prompter& prompter) {
    // Trimming comes before measuring, so spaces around the text do not count: a post code of 10
    // characters with two spaces after it passes.
    const std::string t = Trim(text);
    const int limit = LengthLimit(box);
    // Tested before the sentences are chosen, so the default sentence below is reached only by the
    // three address lines.
    if (limit == 0 || static_cast<int>(t.size()) <= limit) return {t, false};
    const char* sentence = "";
    switch (box) {
    case Box::Surname:
        sentence = "The employee surname can only have 20 characters.";
        break;
    case Box::Forename:
        sentence = "The employee forename can only have 20 characters.";
        break;
    case Box::PostCode:
        sentence = "The post code field can only have 10 characters.";
        break;
    case Box::Telephone:
        sentence = "The telephone number can only have 15 characters.";
        break;
    case Box::HANumber:
        sentence = "The FHSA number can only have 8 characters.";
        break;
    default:
        sentence = "The lines of address can only have 20 characters.";
        break;
    }
    prompter.Tell("Too many letters", Paragraphs({sentence, "It will be truncated"}), Icon::Warning);
    // Trimmed again because the cut can fall just after a space: "ABCDEFGH  XY" cut to 10
    // characters is "ABCDEFGH" and two spaces, and comes back as "ABCDEFGH".
    return {Trim(t.substr(0, static_cast<size_t>(limit))), true};
}

// Four spellings of 1 January 1901 are recognised from the typed text itself and given in one
// form, whatever was made of them in `taken`. For other input the caller's `taken` comes back
// unchanged.
std::string BirthDateTaken(const std::string& typed, const std::string& taken) {
    const std::string t = Trim(typed);
    if (t == "01/01/1901" || t == "1/1/1901" || t == "01/1/1901" || t == "1/01/1901") return "01/01/1901";
    return taken;
}

namespace {

// Gives the NI number refusals one layout: what is wrong, the rule, the request to correct it, the
// advice in `third`, and a closing note on temporary numbers. It only shows the message; the
// caller still has to return the refusal.
void NIMessage(platform::Prompter& prompter, const std::string& title, const std::string& first,
               const std::string& second, const std::string& third) {
    prompter.Tell(
        title,
        Paragraphs({first, second, "Return and enter the correct NI number", third,
                    "HMRC have abandoned temporary numbers (numbers beginning with TN and having the "
                    "employee date of birth).  If you do not have an NI number by the end of the year "
                    "you MUST note the employee date of birth in the date of birth field."}),
        Icon::Warning);
}

// These two differ only in saying "NI number field" or "number field". The second goes with the
// message about characters 3 to 8.
const char* const C1 =
    "If you cannot get the computer to accept the NI number then leave the NI number field blank "
    "and apply to HMRC for a new NI number for the employee.";
const char* const C2 =
    "If you cannot get the computer to accept the NI number then leave the number field blank "
    "and apply to HMRC for a new NI number for the employee.";

} // namespace

// Runs from the coarse tests to the fine ones, and the order matters: the length tests make sure
// that the characters indexed further down exist. A blank passes, since the number may be added
// later. A refused number comes back empty with true; one that is too long comes back cut to nine
// characters, also with true.
BoxCheck CheckNINumber(const std::string& text, platform::Prompter& prompter) {
    const std::string t = Trim(text);
    if (t.empty()) return {"", false};
    if (t.find(' ') != std::string::npos) {
        prompter.Tell("Error", "The NI number should not contain spaces.  Enter the number without spaces.",
                      Icon::Error);
        return {"", true};
    }
    if (t.size() >= 10) {
        prompter.Tell("Too many letters",
                      Paragraphs({"The National Insurance number field can only have 9 characters.",
                                  "It will be truncated"}),
                      Icon::Warning);
        return {t.substr(0, 9), true};
    }
    // Eight characters are let through although the message asks for nine: the final letter may be
    // missing, and it is treated below as a space.
    if (t.size() <= 7) {
        NIMessage(prompter, "Too few characters",
                  "The National Insurance number field must have 9 characters.",
                  "The first two characters are letters, the next 6 characters are numbers and the last "
                  "character is a letter.",
                  C1);
        return {"", true};
    }
    // Tested ahead of the general prefix check so that the clerk gets the explanation about
    // temporary numbers and not just a message that the first two letters are wrong.
    if (t.rfind("TN", 0) == 0) {
        prompter.Tell(
            "Temporary NI numbers are no longer valid",
            Paragraphs(
                {"You have attempted to add a temporary National Insurance Number.",
                 "HMRC have abandoned the use of temporary NI numbers starting with TN.",
                 "If you do not know the NI number leave this field blank and notify HMRC that you wish an "
                 "NI number for this employee.  You should enter the employee's date of birth in the date "
                 "of birth field (not in this NI number field).",
                 "If the NI number is not known at the end of the year HMRC require that the employee's "
                 "date of birth and gender have been noted."}),
            Icon::Warning);
        return {"", true};
    }
    // Pads a number without its last letter to nine characters, so that number[8] exists and the
    // final test sees a space: "AB123456" is checked as "AB123456 ".
    const std::string number = t.size() == 8 ? t + " " : t;
    const std::string title = "Wrong National Insurance number - " + number;
    // The validator answers -1 when the prefix is good; other values are a refusal.
    if (common::ValidateNINumberPrefix(number) != -1) {
        NIMessage(
            prompter, title, "The first two letters of the National Insurance number are not valid.",
            "There are only certain letters allowed in these first two characters of a National Insurance "
            "Number.",
            C1);
        return {"", true};
    }
    // Indexes 2 to 7 are the six digits, which the message counts from 1 as characters 3 to 8.
    for (size_t i = 2; i < 8; ++i)
        if (!IsDigitChar(number[i])) {
            NIMessage(prompter, title, "There is an invalid character in the National Insurance Number.",
                      "Characters 3 to 8 of the National Insurance number must be numeric.", C2);
            return {"", true};
        }
    // A space is accepted for a missing last letter, and a small letter is refused. The null test
    // is needed because strchr matches the end of its list as well.
    if (!std::strchr("ABCD ", number[8]) || number[8] == '\0') {
        NIMessage(prompter, title, "The last character in the National Insurance Number is invalid.",
                  "The last character should be in the range A to D or a space.", C1);
        return {"", true};
    }
    // Returns the text as trimmed, without the space added for checking.
    return {t, false};
}

namespace {

// The paragraph shared by the F, G and S questions, with the letter put in front.
std::string S1(char letter) {
    return std::string(1, letter) +
           " codes will only be valid when an employee has a Stakeholder Pension and that particular "
           "Stakeholder Pension Scheme has been set up as a Contracted-Out Scheme.  Normally Stakeholder "
           "schemes "
           "are Contracted-In and the employee should have an 'A' National Insurance Code";
}

const char* const D1 = "This situation can arise when a salaried doctor is employed in a separate practice.";

// The L text is the default branch. CheckNICode calls this for F, G, S, J and L only, so a letter
// added to its list needs a case here or it would be asked about as an L code.
std::string LetterQuestion(char letter) {
    switch (letter) {
    case 'F':
        return Paragraphs({"An F code would be rare in General Practice.", S1('F'),
                           "Are you happy that the F code is correct?"});
    case 'G':
        return Paragraphs(
            {"An G code would be rare in General Practice.", S1('G'),
             "Also the G code can only be used for women who are claiming the small NI contribution "
             "(the old \"small stamp\")",
             "Are you happy that the G code is correct?"});
    case 'S':
        return Paragraphs(
            {"An S code would be rare in General Practice.", S1('S'),
             "Also the S code requires that the employee can claim deferment because they are paying "
             "the maximum NIC in another job.  They should have obtained a certificate of deferment "
             "(CA2700).",
             "Are you happy that the S code is correct?"});
    case 'J':
        return Paragraphs(
            {"A J code would be rare in General Practice.",
             "J codes are reserved for employees who have claimed deferment because they are paying "
             "the maximum NIC in another job.  They should have obtained a certificate of deferment "
             "(CA2700).",
             D1,
             "The J code is used when the employee is not in the NHS pension scheme.  An L code "
             "should be used when there is a CA2700 certificate and the employee is in the pension "
             "scheme.",
             "Are you happy that the J code is correct?"});
    default:
        return Paragraphs(
            {"An L code would be rare in General Practice.",
             "L codes are reserved for employees who have claimed deferment because they are paying "
             "the maximum NIC in another job.  They should have obtained a certificate of deferment "
             "(CA2700).",
             D1,
             "The L code is used when the employee is in the NHS pension scheme.  A J code should be "
             "used when there is a CA2700 certificate and the employee is not in the pension scheme.",
             "Are you happy that the L code is correct?"});
    }
}

} // namespace

// Settles where the focus goes as well as whether the letter stands. A blank is accepted here so
// that the clerk can leave the box; CheckBoxes refuses it at save for the types that need a code.
NICodeCheck CheckNICode(const std::string& text, platform::Prompter& prompter) {
    const std::string t = Trim(text);
    if (t.empty()) return {NICodeOutcome::Accepted, ""};
    // Zero also covers texts of more than one character, so past this point t[0] is the whole
    // code.
    if (NICategoryOf(t) == 0) {
        const auto answer = prompter.Ask(
            " Error ",
            Paragraphs({"Error in entering the National Insurance Code.",
                        "The only codes which can be accepted are A , B , C, D, E, F, J or L.",
                        "Full details on the meaning of the NIC codes can be found in the HELP screen."}),
            Icon::Warning, Buttons::RetryCancel, Answer::Retry);
        // Cancel is the screen's Cancel, which asks before any edit is lost.
        if (answer == Answer::Cancel) return {NICodeOutcome::CancelScreen, t};
        // Retry gives back an empty text, so the wrong code is not kept, while Cancel above hands
        // back what was typed.
        return {NICodeOutcome::Retry, ""};
    }
    const char letter = t[0];
    // Only these five letters need confirming; the other letters in the list pass without a
    // question.
    if (!std::strchr("FGSJL", letter)) return {NICodeOutcome::Accepted, t};
    const auto answer = prompter.Ask(std::string("Check the ") + letter + " code", LetterQuestion(letter),
                                     Icon::Information, Buttons::YesNo, Answer::Yes);
    // Yes moves on to the tax code and No returns to this box. The letter is handed back in both
    // cases.
    return {answer == Answer::Yes ? NICodeOutcome::ToTaxCode : NICodeOutcome::BackToBox, t};
}

BoxCheck CheckTaxCode(const std::string& text, platform::Prompter& prompter) {
    // Codes are checked and kept in capitals, so "nt" is the NT code. A code too long is checked whole, never
    // cut to its last six characters: "X 1103L" would pass unseen as 1103L.
    const std::string t = platform::AsciiUpper(Trim(text));
    if (t.empty()) return {"", false};
    // The validator shows its own message, and -1 means the code is good. The result is held and
    // not returned at once, so the notices below are still given for a refused code. Unlike a
    // refused NI number, the code comes back with its text, in capitals.
    const bool refused = common::ValidateTaxCode(t, prompter) != -1;
    // back() needs a text that is not empty, which the early return above ensures.
    const char last = t.back();
    // A notice only: the code may still be used, and the result is not altered by it.
    if (last == 'A' || last == 'H' || last == 'J')
        prompter.Tell(
            "Tax code needs upgrading.",
            Paragraphs(
                {"HMRC no longer recognise tax codes ending in A, H or J.  They are aware that some "
                 "employees continue to have these codes.",
                 "HMRC ask that employers contact their local office informing the office of the "
                 "employee's name, national insurance number and current tax code.  HMRC will then issue a "
                 "new tax code.",
                 "You should use the current code until HMRC issue the new code - if it is at the "
                 "end-of-year change the letter of the code to \"T\" to allow electronic transmission.."}),
            Icon::Information);
    if (t == "NT")
        prompter.Tell(
            "Is this a student?",
            Paragraphs({"WARNING!", "The NT tax code should not be used for students this year.",
                        "HMRC prefer that students are given a \"NI\" code.",
                        "The NT and the NI tax codes have the same effect - no tax is charged to the "
                        "employee."}),
            Icon::Information);
    return {t, refused};
}

// Element 0 says whether a pattern is in use and is left out of the count; elements 1 to 7 are the
// days, counted where they are exactly 1. {1, 1, 1, 1, 1, 1, 0, 0} gives 5.
int WorkingDays(const std::array<std::int16_t, 8>& workPattern) {
    return static_cast<int>(std::count(workPattern.begin() + 1, workPattern.end(), std::int16_t{1}));
}

// Keeps the number of qualifying days in step with the work pattern. The result holds the text for
// the box, whether the entry was refused, and whether the pattern was cleared; in that last case
// the caller's array has already been changed. With a pattern of 5 days and "4" typed, Yes keeps
// "4" and clears the pattern, while No puts "5" in the box.
SSPDaysCheck CheckSSPDays(const std::string& text, std::array<std::int16_t, 8>& workPattern,
                          platform::Prompter& prompter) {
    const std::string t = Trim(text);
    // Counts characters and not the value, so "05" is refused as well.
    if (t.size() >= 2) {
        prompter.Tell(
            "Too many characters",
            Paragraphs({"The field number of qualifying days can only take one character.",
                        "This should be enough as it represents the number of days in the week that the "
                        "employee is available for work.",
                        "It should therefore be 7 or less (usually 5 or less)."}),
            Icon::Warning);
        return {"", true, false};
    }
    // Without a pattern in use there is nothing to compare with, and the entry stands as typed.
    if (workPattern[0] != 1) return {t, false, false};
    const int days = WorkingDays(workPattern);
    if (common::LeadingNumber(t) == days) return {t, false, false};
    const auto answer = prompter.Ask(
        "Different settings",
        Paragraphs(
            {"You have entered a value for SSP qualifying days which differs from the number of days noted "
             "on the 'Work Pattern' screen.",
             "If you opt to enter a work pattern then the number of qualifying days in this box must equal "
             "the number of working days you have selected in the work pattern screen.",
             "You can opt to ignore the Work Pattern or return and adjust the figures.",
             "Do you want to ignore the Work Pattern settings?  Yes or No?"}),
        Icon::Error, Buttons::YesNo, Answer::Yes);
    if (answer == Answer::Yes) {
        // Clearing the whole array also clears element 0, so the next check returns early and the
        // clerk is not asked again.
        workPattern.fill(0);
        return {t, false, true};
    }
    // No settles the difference in favour of the pattern: its count replaces the typed figure.
    return {std::to_string(days), false, false};
}

// ---- The save ----

namespace {

// A plain function over a post, so that it can be handed to the standard algorithms as well as
// called directly.
bool PostInUse(const store::EmployeePost& p) {
    return store::InUse(p.InUse);
}

// The checks of the save, in order; a refusal has shown its message.
SaveOutcome CheckBoxes(const EmployeeDetailsBoxes& b, const store::EmployeeRecord& r, platform::Prompter& p) {
    // The outcome names the box to return to. Box::None with false means that the trouble is in
    // the pay details, which have no box on this screen; those are read from the record and not
    // from the boxes.
    const std::string surname = Trim(b.Surname);
    // Tested separately because AbnormalCharacter passes an empty text. The forename has no such
    // test and may be blank.
    if (surname.empty()) {
        p.Tell("Error in data", "No employee surname has been entered", Icon::Warning);
        return {false, Box::Surname};
    }
    if (auto c = AbnormalCharacter(surname, SurnameCharacters)) {
        p.Tell("Error in a surname",
               Paragraphs({"The employee surname has a character which will not be accepted by the HMRC "
                           "computer.",
                           std::string("The abnormal character is ") + *c, "Return and correct this error."}),
               Icon::Error);
        return {false, Box::Surname};
    }
    if (auto c = AbnormalCharacter(Trim(b.Forename), ForenameCharacters)) {
        p.Tell("Error in a forename",
               Paragraphs({"The employee forename has a character which will not be accepted by the HMRC "
                           "computer.",
                           std::string("The abnormal character is ") + *c, "Return and correct this error."}),
               Icon::Error);
        return {false, Box::Forename};
    }
    if (b.Sex != 1 && b.Sex != 2) {
        p.Tell("Error in data", "You have not entered the sex of the employee.", Icon::Warning);
        return {false, Box::Surname};
    }
    const int type = b.TypePosition + 1;
    // Type 7 passes here, before the NI, tax, SSP and pay checks, because StoreBoxes blanks those
    // details for it.
    if (type == 7) return {true, Box::None};

    // Only a blank is caught here. Whether the letter is in the list is decided later, in
    // StoreBoxes.
    const std::string letter = Trim(b.NICode);
    if (letter.empty()) {
        p.Tell("Error in data", "No National Insurance Code has been entered", Icon::Warning);
        return {false, Box::NICode};
    }
    const std::string code = platform::AsciiUpper(Trim(b.TaxCode));
    if (code.empty()) {
        p.Tell("Error in data", "No Income Tax Code has been entered", Icon::Warning);
        return {false, Box::TaxCode};
    }
    // A code refused when its box was left is refused again here, so it never reaches the record.
    if (common::ValidateTaxCode(code, p) != -1) return {false, Box::TaxCode};
    // These three codes may not be combined with the Month 1 basis. The code is already in
    // capitals, so "d0" is caught too.
    if (b.Week1Month1 && (code == "D0" || code == "NT" || code == "NI")) {
        const char* sentence =
            code == "D0"
                ? "A D0 tax code should not be entered as a month1 tax code (A D0 code automatically works "
                  "on a month 1 basis without the need for a month 1 entry on the employee's screen)."
            : code == "NT"
                ? "A NT tax code should not be entered as a month1 tax code. (A NT code automatically "
                  "works on a month 1 basis without the need for a month 1 entry on the employee's "
                  "screen)"
                : "A NI tax code should not be entered as a month1 tax code.";
        p.Tell("Error in tax code", Paragraphs({sentence, "Return and correct the tax code entry."}),
               Icon::Error);
        return {false, Box::TaxCode};
    }
    // Zero days is a question and not a refusal: Yes, the default, carries on with the save, and
    // No returns to the box.
    if (common::LeadingNumber(Trim(b.SSPDays)) == 0) {
        const auto answer = p.Ask(
            "Error in data",
            Paragraphs(
                {std::string(18, ' ') + "Warning!",
                 "No SSP qualifying days have been entered.  This would lead to false calculations of SSP if "
                 "the employee is absent. The number of qualifying days should equal the number of days "
                 "worked per week.",
                 "Do you want to accept this zero value (<yes>) or amend it (<No>)"}),
            Icon::Information, Buttons::YesNo, Answer::Yes);
        if (answer != Answer::Yes) return {false, Box::SSPDays};
    }
    const std::string ni = Trim(b.NINumber);
    // A notice only. The save goes on with a blank number.
    if (ni.empty())
        p.Tell("Warning - No National Insurance Number",
               Paragraphs(
                   {"No National Insurance Number has been entered.",
                    "This is not essential at this point but a valid National Insurance Number should be "
                    "obtained before the end-of-year when P14/P60s are produced.",
                    "The employee file will be stored at this point, but the operator should contact HMRC to "
                    "obtain a National Insurance Number for this employee, and enter it at a later date.",
                    "At the end of the year, if no NI number is available then the employee's date of birth "
                    "and sex MUST be noted."}),
               Icon::Warning);
    // Tested again at save because BoxesFromRecord can bring a TN number from the stored record
    // into the box without CheckNINumber having seen it.
    if (ni.rfind("TN", 0) == 0) {
        p.Tell("Temporary NI numbers are no longer valid.",
               Paragraphs(
                   {"Temporary NI number starting with TN are no longer valid.",
                    "If you do not know an employee's NI number leave the NI number field blank and apply to "
                    "HMRC for a number.",
                    "Try to obtain the employee's date of birth and enter it in the date of birth field.  If "
                    "no NI number is available at the end of year, the end of year submission MUST have the "
                    "employee's date of birth and sex.",
                    "Return and remove the temporary NI number."}),
               Icon::Error);
        return {false, Box::NINumber};
    }
    // Depends on both the letter and the sex, so it can only be settled when the two are known
    // together; neither box check could do it.
    if (b.Sex == 1 && (letter == "B" || letter == "E" || letter == "G")) {
        p.Tell("Error in NI code",
               Paragraphs(
                   {"The " + letter +
                        " NI code cannot be allocated to males.  This code is reserve for married woman who "
                        "have retained the right to have a reduced NI contribution.",
                    "Return and correct the NI code, or change the gender setting."}),
               Icon::Error);
        return {false, Box::NICode};
    }
    // Type 2 is paid through its posts, so at least one must be in use, and each one in use needs
    // a title. Posts not in use are ignored, even if their title is blank.
    if (type == 2) {
        if (std::none_of(r.Posts.begin(), r.Posts.end(), PostInUse)) {
            p.Tell(
                "Error",
                Paragraphs({"No salary has been allocated to this employee.",
                            "You must allocate at least one source of pay to an employee in this category."}),
                Icon::Warning);
            return {false, Box::None};
        }
        for (const auto& post : r.Posts)
            if (PostInUse(post) && post.Title.IsBlank()) {
                p.Tell(
                    "Error",
                    Paragraphs(
                        {"There is no post title or group heading in one payment line for this employee.",
                         "A title or group heading is required for each line of pay to allow reimbursement "
                         "statements to be printed."}),
                    Icon::Warning);
                return {false, Box::None};
            }
    }
    // The rate per hour matters only for part-time staff in the pension scheme, whose hours are
    // worked out from it.
    if (r.PensionScheme == 1 && r.NHSPartTime == 1) {
        // Type 1 is judged by the first post alone. The rate is a float, so anything below 0.001
        // is treated as zero and no exact comparison is made.
        if (type == 1 && r.Posts[0].RatePerHour < 0.001f) {
            p.Tell("Error",
                   Paragraphs(
                       {"This employee has been entered as part-time employee in the NHS pension scheme but "
                        "has been allocated a Zero rate per hour.",
                        "A part-time employee must be given a rate per hour for the pension scheme "
                        "calculations to operate (the rate per hour is necessary to calculate the effective "
                        "hours worked).",
                        "Return and give the employee some rate per hour if the employee is to be in the "
                        "pension scheme."}),
                   Icon::Warning);
            return {false, Box::None};
        }
        if (type == 2) {
            // Two steps for type 2: no rate on any post in use is a refusal, while a zero rate
            // beside a real one is only a question. With three posts at 10, 0 and 8, this test
            // passes and the loop below asks about the second post.
            const bool anyRate =
                std::any_of(r.Posts.begin(), r.Posts.end(), [](const store::EmployeePost& post) {
                    return PostInUse(post) && post.RatePerHour > 0.001f;
                });
            if (!anyRate) {
                p.Tell(
                    "Error",
                    Paragraphs(
                        {"This employee has been entered into the NHS pension scheme (as part-time staff) "
                         "but has no non-zero rate of pay.",
                         "When employees are in the pension scheme and are part-time there is a complex "
                         "calculation each month to assess the actual number of hours worked.  The program "
                         "must have at least one post with a declared rate of pay to be able to carry out "
                         "this calculation.",
                         "Return and put some rate of pay in the pay details."}),
                    Icon::Warning);
                return {false, Box::None};
            }
            // One word for each turn of the loop below, which is fixed at 5; change the two
            // together or the index runs past the end.
            static const char* const ordinals[] = {"first", "second", "third", "fourth", "fifth"};
            for (int i = 0; i < 5; ++i) {
                const auto& post = r.Posts[static_cast<size_t>(i)];
                // Passes over posts not in use and posts with a rate, leaving the zero rates to
                // ask about.
                if (!PostInUse(post) || post.RatePerHour >= 0.001f) continue;
                const std::string sentence =
                    std::string(
                        "This employee has been entered into the NHS pension scheme (as part-time staff) "
                        "but has been allocated a Zero rate per hour ") +
                    (i == 2 ? "in their " : "in pay in their ") + ordinals[i] + " post.";
                const auto answer = p.Ask(
                    "WARNING",
                    Paragraphs(
                        {sentence,
                         "The computer will have difficulty calculating the number of pensionable hours "
                         "worked in a month because of this zero rate of pay.  You can always reset the "
                         "number of pensionable hours in a month from the computer's estimate at the "
                         "temporary adjustment screen but it would be safer to allocate a rate per hour to "
                         "this source of pay to allow the computer to calculate the pensionable hours "
                         "accurately.",
                         "Click on OK to ignore this warning or click on CANCEL to return and change the "
                         "employee rate of pay."}),
                    Icon::Warning, Buttons::OkCancel, Answer::Ok);
                // OK goes on to the next post, so a record with several zero rates brings several
                // questions; Cancel ends the save at the first.
                if (answer != Answer::Ok) return {false, Box::None};
            }
        }
    }
    return {true, Box::None};
}

} // namespace

// Copies the boxes into the record given, trimmed, and returns false after a message when the NI
// letter is not in the list. It relies on CheckBoxes having run first for the other rules.
bool StoreBoxes(const EmployeeDetailsBoxes& b, store::EmployeeRecord& r, platform::Prompter& p) {
    const int type = b.TypePosition + 1;
    const std::string letter = Trim(b.NICode);
    // Comes before the first assignment, so a refusal leaves the record untouched. Type 7 is
    // exempt, having no NI letter.
    if (type != 7 && NICategoryOf(letter) == 0)
        return Refuse(
            p, "Error in NI code",
            "There is a incorrect National Insurance code.  The program will only accept A,B,C,D,E,F,J "
            "and L NI codes.",
            Icon::Error);
    // Right-aligned texts keep their first characters when too long, as the box checks cut them.
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Surname.SetRight(Trim(b.Surname));
    r.Forename.SetRight(Trim(b.Forename));
    r.Address1.SetRight(Trim(b.Address1));
    r.Address2.SetRight(Trim(b.Address2));
    r.Address3.SetRight(Trim(b.Address3));
    r.PostCode.SetRight(Trim(b.PostCode));
    r.Telephone.SetRight(Trim(b.Telephone));
    // Anything but 2 is stored as 1, which holds only because CheckBoxes has already refused
    // values other than 1 and 2.
    r.Sex = b.Sex == 2 ? 2 : 1;
    r.DateOfBirth.SetRight(Trim(b.DateOfBirth));
    // Blanks the payroll details outright, so an employee changed to type 7 does not keep an old
    // tax code or NI number in the record.
    if (type == 7) {
        r.DateStarted.Blank();
        r.IncrementDate.Blank();
        r.NINumber.Blank();
        r.HANumber.Blank();
        r.NICategory = 0;
        r.TaxCode.Blank();
        r.SSPQualifyingDays = 0;
        r.StudentLoan = 0;
        r.Week1Month1 = 0;
        return true;
    }
    r.DateStarted.SetRight(Trim(b.DateStarted));
    r.IncrementDate.SetRight(Trim(b.IncrementDate));
    r.NINumber.Set(Trim(b.NINumber));
    r.HANumber.SetRight(Trim(b.HANumber));
    r.NICategory = static_cast<std::int16_t>(NICategoryOf(letter));
    r.TaxCode.Set(platform::AsciiUpper(Trim(b.TaxCode)));
    // The limit comes before the cast because the field has 16 bits: 40000 is stored as 32767 and
    // does not wrap to a negative number.
    r.SSPQualifyingDays = static_cast<std::int16_t>(std::min(common::LeadingNumber(Trim(b.SSPDays)), 32767L));
    r.StudentLoan = b.StudentLoan ? 1 : 0;
    r.Week1Month1 = b.Week1Month1 ? 1 : 0;
    return true;
}

// Runs in a fixed order: check the boxes, fill a copy of the record, write the copy, then replace
// the caller's record. Saved is true only when the last step has been reached.
SaveOutcome SaveEmployeeDetails(const EmployeeDetailsBoxes& boxes, SaveContext& c, platform::Prompter& p) {
    c.Record.EmployeeType = static_cast<std::int16_t>(boxes.TypePosition + 1);
    SaveOutcome outcome = CheckBoxes(boxes, c.Record, p);
    // At this point Saved means that the checks passed; nothing has been written yet.
    if (!outcome.Saved) return outcome;
    // The record is changed only once everything is known to be stored and written.
    store::EmployeeRecord record = c.Record;
    if (!StoreBoxes(boxes, record, p)) return {false, Box::None};
    store::SetInUse(record.InUse, true);
    // Bank details that were not confirmed are marked as not present in the copy, so
    // BankDetailsKept answers false for the saved record.
    if (!c.BankDetailsConfirmed) store::SetInUse(record.BankDetailsPresent, false);
    try {
        // The write gets a copy of its own, so whatever it does to its argument stays out of
        // `record`, which goes back to the caller below.
        store::EmployeeRecord written = record;
        c.Data.WriteEmployeeRecord(c.EmployeeNumber, written);
        // Needs both the setting and a link record in hand. The link record's number is the
        // employee number plus 7: employee 3 has record 10.
        if (c.AccountsLinkOn && c.AccountsLink)
            c.Data.WriteAccountsLinkRecord(c.EmployeeNumber + 7, *c.AccountsLink);
    } catch (const std::exception& e) {
        p.Tell("Error",
               Paragraphs({e.what(), "The employee's details have not been saved.  Return and try again."}),
               Icon::Error);
        // Leaves before c.Record is replaced by the filled copy.
        return {false, Box::None};
    }
    c.Record = record;
    return {true, Box::None};
}

// ---- Cancel ----

bool MainDetailsChanged(const EmployeeDetailsBoxes& b, const store::EmployeeRecord& r) {
    // The stored side goes through the same conversion as the screen did, so a default is compared
    // with the same default. For a record without a type, position -1 plus 1 equals the stored 0,
    // and an untouched list is not taken for a change.
    const EmployeeDetailsBoxes stored = BoxesFromRecord(r);
    auto differs = [](const std::string& a, const std::string& s) { return Trim(a) != Trim(s); };
    if (differs(b.Surname, stored.Surname) || differs(b.Forename, stored.Forename) ||
        differs(b.Address1, stored.Address1) || differs(b.Address2, stored.Address2) ||
        differs(b.Address3, stored.Address3) || differs(b.PostCode, stored.PostCode) ||
        differs(b.Telephone, stored.Telephone) || differs(b.DateOfBirth, stored.DateOfBirth) ||
        b.Sex != stored.Sex || b.TypePosition + 1 != r.EmployeeType)
        return true;
    // The remaining boxes do not count for type 7, since a save would blank those fields anyway.
    if (b.TypePosition + 1 == 7) return false;
    // Compares what would be stored and not how it was typed: a tax code in small letters equals
    // its stored capitals, and "05" days equals 5. Without this, Cancel would ask about edits that
    // change nothing.
    return differs(b.HANumber, stored.HANumber) || differs(b.NINumber, stored.NINumber) ||
           differs(b.NICode, stored.NICode) || platform::AsciiUpper(Trim(b.TaxCode)) != stored.TaxCode ||
           b.Week1Month1 != stored.Week1Month1 || b.StudentLoan != stored.StudentLoan ||
           common::LeadingNumber(Trim(b.SSPDays)) != r.SSPQualifyingDays ||
           differs(b.DateStarted, stored.DateStarted) || differs(b.IncrementDate, stored.IncrementDate);
}

// Asks one question for each group of details that has changed, in the order of the table, and
// returns true when the screen may close. With no changes it returns true without asking.
bool ConfirmCancel(const EmployeeDetailsBoxes& boxes, const store::EmployeeRecord& record,
                   int payDetailsChanged, const EmployeeScreenFlags& flags, platform::Prompter& p) {
    const std::string q =
        "Click on YES to lose the changes, or click on NO and use the OK button to save the changes.";
    // One row of the table: the condition for asking, and the words to ask with. A further group
    // of details needs only another row.
    struct Question {
        bool Asked;
        const char* Title;
        std::string Text;
    };
    // The flags count as changed only when they are exactly -1; another non-zero value asks
    // nothing. The conditions are worked out once, before the first question is put.
    const Question questions[] = {
        {MainDetailsChanged(boxes, record), "Details have been changed.",
         Paragraphs(
             {"You have opted to quit this screen but you have changed some details on this main screen.",
              "If you continue then the changes will be lost.", "Are you happy to reject the changes?",
              "Click on YES to lose the changes, or click on NO and then use the OK button to save the "
              "changes."})},
        {payDetailsChanged == -1, "Pay details have been changed.",
         Paragraphs(
             {"You have opted to quit this employees file but you have changed some of the employee pay "
              "details.",
              "If you continue then the changes to the pay details will be lost.",
              "Are you happy to reject the changes to the pay details?", q})},
        {flags.PersonalDetailsChanged == -1, "Personal details may have been changed.",
         Paragraphs(
             {"You have opted to quit this employees file but you may have changed some of the employee "
              "extra personal details.",
              "If you continue then any changes to the personal details will be lost.",
              "Are you happy to reject changes to the personal details?", q})},
        {flags.PensionDetailsChanged == -1, "Pension details have been changed.",
         Paragraphs({"You have opted to quit this employees file but you have changed some of the employee "
                     "pension details.",
                     "If you continue then the changes to the pension details will be lost.",
                     "Are you happy to reject the changes to the pension details?", q})},
        {flags.BankingDetailsChanged == -1, "Banking details have been changed.",
         Paragraphs(
             {"You have opted to quit this employees file but you have changed some of the banking details.",
              "If you continue then these changes will be lost.", "Are you happy to reject the changes?",
              q})},
        {flags.PreviousPayTaxChanged == -1, "Previous pay/tax details have been changed.",
         Paragraphs({"You have opted to quit this employees file but you have changed details of previous "
                     "employment pay and/or tax.",
                     "If you continue then these changes will be lost.",
                     "Are you happy to reject the changes?", q})},
    };
    for (const auto& question : questions)
        // Yes throws typed work away: No is the default, so a stray Enter keeps it.
        if (question.Asked && p.Ask(question.Title, question.Text, Icon::Information, Buttons::YesNo,
                                    Answer::No) != Answer::Yes)
            return false;
    return true;
}

// ---- Buttons ----

bool PayDetailsHeld(const store::EmployeeRecord& r, int type) {
    // Type 7 has drawings in place of posts. Amounts up to 0.005 count as none, so a rounding
    // remainder in the float does not set the tick.
    if (type == 7) return r.PartnerMonthlyDrawings > 0.005f;
    // For the other types, one amount above zero is enough, whether in a post, an extra payment or
    // an extra deduction; negative amounts do not count.
    for (const auto& post : r.Posts)
        if (post.MonthlySalary > 0 || post.OvertimeRate > 0) return true;
    for (const auto& e : r.ExtraPayments)
        if (e.Amount > 0) return true;
    for (const auto& d : r.ExtraDeductions)
        if (d.Amount > 0) return true;
    return false;
}

// Looks through the employee's twelve period records and stops at the first one in use. A number
// outside 1 to MaxEmployees gives false before a record number is worked out from it.
bool TotalsHeldInYear(const store::DataSet& data, int employee) {
    if (employee < 1 || employee > store::MaxEmployees) return false;
    // A data set without a totals file simply holds no totals; testing first means that the file
    // is not opened when it is missing.
    if (!data.Handle().HasFile(data.Name("Totals.p07"))) return false;
    store::RecordFile f = data.Records("Totals.p07", store::TotalsRecordLength);
    for (int period = 1; period <= 12; ++period) {
        // The buffer has the full record length because the read is given only a pointer and no
        // size.
        std::vector<unsigned char> bytes(store::TotalsRecordLength);
        f.ReadBytes(store::TotalsRecordNumber(employee, period), bytes.data());
        // Byte 0 of the record is its in-use mark. The cast puts both sides in the same unsigned
        // range; a signed marker above 127 would otherwise never match.
        if (bytes[0] == static_cast<unsigned char>(store::InUseMarker)) return true;
    }
    return false;
}

// Reads the mark that SaveEmployeeDetails clears when the bank details have not been confirmed.
bool BankDetailsKept(const store::EmployeeRecord& record) {
    return store::InUse(record.BankDetailsPresent);
}

// Serves a type chosen on the screen, which may differ from the one in the record. The pairs are
// tick first, then enabled. A type outside 1 to 7 falls into the last branch: no pension, but
// cumulative figures enabled.
TypeButtons ButtonsForType(int type, const store::EmployeeRecord& r) {
    TypeButtons t;
    // The types that can have pension details. FillButtons repeats this list, so a change must be
    // made in both places.
    if (type == 1 || type == 2 || type == 5) {
        t.Pension = {r.PensionScheme == 1 || r.PensionScheme == 2, true};
        t.Cumulative.Enabled = true;
    } else if (type == 7) {
        t.Pension = {false, false};
        t.Cumulative = {false, false};
    } else {
        t.Pension = {false, false};
        t.Cumulative.Enabled = true;
    }
    return t;
}

// Works out the ticks and enabled states from a whole record, using the type stored there. A tick
// says that details are held; enabled says that the button may be pressed.
DetailsButtons FillButtons(const store::EmployeeRecord& r, const ButtonContext& c) {
    DetailsButtons b;
    const int type = r.EmployeeType;
    b.PayDetails.Tick = PayDetailsHeld(r, type);
    // Ticked for previous employment figures in the record, or for totals already held this year.
    // The totals count only in change mode with an employee chosen, and c.TotalsHeld is worked out
    // by the caller.
    b.Cumulative.Tick = type != 7 && (r.PreviousEmploymentPay > 0 || r.PreviousEmploymentTax > 0 ||
                                      (c.ChangeMode && c.EmployeeNumber != 0 && c.TotalsHeld));
    b.Cumulative.Enabled = type != 7;
    const bool pensionType = type == 1 || type == 2 || type == 5;
    b.Pension = {pensionType && r.PensionScheme > 0, pensionType};
    b.Bank = {c.DirectBankPaymentsOn && c.EmployeeNumber != 0 && store::InUse(r.BankDetailsPresent),
              c.DirectBankPaymentsOn};
    b.Accounts = {c.AccountsLinkOn && c.EmployeeNumber != 0 && c.AccountsLink &&
                      c.AccountsLink->InUse[0] == static_cast<char>(100),
                  c.AccountsLinkOn};
    b.WorkPattern = {r.WorkPattern[0] == 1, type != 7};
    // Employee 0 in change mode means that nobody has been chosen yet. This has to come last,
    // because the lines above set Enabled without looking at that case.
    if (c.ChangeMode && c.EmployeeNumber == 0)
        for (ButtonState* s : {&b.PayDetails, &b.Cumulative, &b.Pension, &b.Bank, &b.Accounts})
            s->Enabled = false;
    return b;
}

// Returns true when the screen must not open, having shown why; note that this is the opposite
// sense to Refuse.
bool RefuseSubScreen(SubScreenButton button, bool changeMode, int employeeNumber, int typePosition,
                     platform::Prompter& p) {
    if (changeMode && employeeNumber == 0) {
        // The wording has three forms only, so a button other than pay details or pension is
        // described as bank details.
        const char* what = button == SubScreenButton::PayDetails ? "pay"
                           : button == SubScreenButton::Pension  ? "pension"
                                                                 : "bank";
        p.Tell(
            "ERROR",
            Paragraphs(
                {"You have failed to choose an employee.",
                 std::string("An employee must be selected from the employee list before you can examine ") +
                     what + " details."}),
            Icon::Warning);
        return true;
    }
    // Positions 0 to 6 stand for types 1 to 7. Only the pay details depend on the type for which
    // screen to open, so the other buttons pass without one.
    if (button == SubScreenButton::PayDetails && (typePosition < 0 || typePosition > 6)) {
        p.Tell("Error",
               "You have failed to choose the type of employee.  This is necessary before the correct screen "
               "can be "
               "presented for employee pay.",
               Icon::Warning);
        return true;
    }
    return false;
}

// ---- Save then next ----

NextEmployee FindNextEmployee(const store::DataSet& data, const std::vector<int>& list, int current,
                              platform::Prompter& p, store::TaxCodeFlags* flags) {
    // Walks the list from the place after `current` and returns the first employee without a
    // leaving date. In a list of 4, 7 and 9 with 4 current and 7 gone, it returns 9 with
    // LastInList true.
    NextEmployee next;
    auto at = std::find(list.begin(), list.end(), current);
    // The first condition must stay first: when `current` is not in the list `at` is already the
    // end, and stepping past that is undefined. The loop is then skipped and the message shown.
    while (at != list.end() && std::next(at) != list.end()) {
        ++at;
        // A leaver's record is read into `next` as well, but the next round overwrites it or the
        // final return drops it.
        next.Record = data.ReadEmployeeRecord(*at, flags);
        if (!next.Record.LeavingDate.IsBlank()) continue;
        next.EmployeeNumber = *at;
        // Speaks of the place in the list only. It can be false although everyone further on has
        // left; the next call then ends in the message below.
        next.LastInList = std::next(at) == list.end();
        return next;
    }
    p.Tell("No more employees",
           Paragraphs({"The remaining employees on the employee list have leaving dates.",
                       "Click on OK to return to Main Option Screen"}),
           Icon::Warning);
    // Returns a fresh result and not `next`, which may still hold the record of the last leaver
    // read.
    return {};
}

} // namespace employees
