/*
 * Checks typed tax codes, dates and NI number prefixes, and builds the message text shown when a
 * tax code is refused. ValidateTaxCode trims the code and runs its tests in a fixed order; a test
 * that fails ends the check, so later tests rely on what earlier ones ruled out. The results do
 * not share one meaning: the two Validate functions return -1 for acceptable and 0 for refused,
 * while CheckDateCharacters returns 1 when it has shown its message and 0 otherwise.
 */
#include "common/Validation.h"

#include <cctype>

#include "common/DateText.h"

namespace common {

namespace {

using platform::Icon;

std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    // A text of nothing but blanks ends here, since substr from npos would throw.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

const std::string Q = "\"";
const std::string ReturnAndCorrect = "Return and correct this error.";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string Paragraphs(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        // The gap depends on what out already holds, so an empty first part leaves no gap before
        // the next one.
        if (!out.empty()) out += "\n\n";
        out += p;
    }
    return out;
}

long LeadingNumber(const std::string& text) {
    long v = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        // Digits after the ninth significant one are dropped, so v fits even a 32-bit long:
        // 1234567890 gives 123456789.
        if (v < 100000000) v = v * 10 + (c - '0');
    }
    return v;
}

int ValidateTaxCode(const std::string& code, platform::Prompter& p) {
    const std::string t = TrimBlanks(code);
    if (t.empty()) return 0;
    // A leading S counts towards the six; blanks around the code do not.
    if (t.size() > 6) {
        p.Tell("Too many characters",
               Paragraphs({"The tax code field can only have 6 characters.",
                           "There should never be the need for more when a correct tax code is entered",
                           "See the help screens for details of tax codes"}),
               Icon::Warning);
        return 0;
    }
    if (t[0] == 'X') {
        p.Tell("Error in tax code.",
               Paragraphs({"The program no longer accepts a tax code which starts with " + Q + "X" + Q + ".",
                           "Month 1 tax codes are now entered using the drop-down list to the right of the "
                           "tax code box.",
                           "Return and correct the tax code."}),
               Icon::Error);
        return 0;
    }
    // The tests below see the code without its leading S, so SBR and SD0 pass as BR and D0 do. A
    // lone S leaves c empty, which is why c[0] is guarded further down.
    const std::string c = t[0] == 'S' ? t.substr(1) : t;
    // Comes before the D tests, so a D followed by the letter O gets the message about the zero
    // digit, not the one about D codes.
    if (c.find('O') != std::string::npos) {
        p.Tell("error",
               Paragraphs({"You have entered the letter " + Q + "O" + Q + " rather than the zero digit " + Q +
                               "0" + Q + ".",
                           ReturnAndCorrect}),
               Icon::Warning);
        return 0;
    }
    if (c == "D0") return -1;
    if (!c.empty() && c[0] == 'D') {
        p.Tell("Error in entry of D tax code.",
               Paragraphs({"You have entered the D code incorrectly.",
                           "D0 is the only D code that is acceptable.", ReturnAndCorrect}),
               Icon::Warning);
        return 0;
    }
    // Comes before the K tests, where KX would get the message about a letter at the end instead
    // of the month 1 advice.
    if (c.rfind("KX", 0) == 0) {
        p.Tell("Error in tax code.",
               Paragraphs({"A month 1 tax code is no londer entered using an " + Q + "X" + Q + ".",
                           "Month 1 tax codes are now entered using the drop-down list to the right of the "
                           "tax code box.",
                           "Return and correct the tax code."}),
               Icon::Error);
        return 0;
    }
    if (!c.empty() && c[0] == 'K') {
        if (c == "K") {
            p.Tell("Error in entry of K tax code",
                   Paragraphs({"You have failed to add a number to the K code.", ReturnAndCorrect}),
                   Icon::Warning);
            return 0;
        }
        // A lone K has already been refused, so the last character looked at here is not the K
        // itself.
        if (!IsDigit(c.back())) {
            p.Tell("Error in entry of K tax code",
                   Paragraphs({"You have entered a letter at the end of the K code.",
                               "K codes have only a K and a number.", ReturnAndCorrect}),
                   Icon::Warning);
            return 0;
        }
        long v = LeadingNumber(c.substr(1));
        if (v < 0 || v > 9999) {
            p.Tell("Error in entry of K tax code",
                   Paragraphs({"You have entered an impossible value for the K code.",
                               "The code must lie between 0 and 9999.", ReturnAndCorrect}),
                   Icon::Warning);
            return 0;
        }
        return -1;
    }
    // These codes have no number, so they must be accepted before the suffix and number tests: BR
    // would fail on its last letter, and NT on the N left in front of its T.
    if (c == "BR" || c == "NT" || c == "NI") return -1;
    const std::string suffixes = "HLPTVJAY";
    if (c.empty() || suffixes.find(c.back()) == std::string::npos) {
        p.Tell("Error in entry of the tax code",
               Paragraphs({"The tax code must finish with letter L,P,T,V,J or Y", ReturnAndCorrect}),
               Icon::Warning);
        return 0;
    }
    const std::string n = c.substr(0, c.size() - 1);
    const long v = LeadingNumber(n);
    // Returns 0 so that a test can show its message and leave in one statement.
    auto refuse = [&](const std::string& why) {
        p.Tell("Error in entry of the tax code", Paragraphs({why, ReturnAndCorrect}), Icon::Warning);
        return 0;
    };
    // A value of 0 with a first character above '0' means the part does not start with a digit, as
    // in AB1L. 0L goes through, its number being a true zero.
    if (v == 0 && !n.empty() && static_cast<unsigned char>(n[0]) > '0')
        return refuse("The numerical portion of the tax code is wrong.");
    // 5000L passes this limit; 47415L from the message's own example gives 47415 and is refused.
    if (v > 5000) {
        p.Tell(
            "Error in tax code",
            "The numerical portion of the tax code is wrong.  It is impossible to have such a large tax "
            "code.  "
            "You may have added the addition as extra digits to the code rather than increasing the "
            "numberical "
            "value of the code.  (eg if you add 15 to a code of 474L it should not be entered as 47415L, it "
            "should be entered as 489L",
            Icon::Error);
        return 0;
    }
    if (n.empty())
        return refuse(
            "You have only entered a letter - the tax code requires a numerical part (which may be the "
            "zero character)");
    // LeadingNumber stops at the first character that is not a digit, so 12A4L gets this far with
    // a v of 12 and is caught here.
    for (char ch : n)
        if (!IsDigit(ch))
            return refuse("You have more than one letter in the tax code which is not correct.");
    return -1;
}

int CheckDateCharacters(const std::string& text, platform::Prompter& p) {
    // Only this verdict counts, so a result of 0 does not mean that the text is a valid date.
    if (ReadDate(text).Verdict != DateVerdict::BadCharacters) return 0;
    Tell(p, DateCharactersMessage());
    return 1;
}

int ValidateNINumberPrefix(const std::string& niNumber) {
    static const std::string Prefixes = "AA AB AE AH AK AL AM AP AR AS AT AW AX AY AZ "
                                        "BA BB BE BH BK BL BM BT "
                                        "CA CB CE CH CK CL CR "
                                        "EA EB EE EH EK EL EM EP ER ES ET EW EX EY EZ "
                                        "GY "
                                        "HA HB HE HH HK HL HM HP HR HS HT HW HX HY HZ "
                                        "JA JB JC JE JG JH JJ JK JL JM JN JP JR JS JT JW JX JY JZ "
                                        "KA KB KE KH KK KL KM KP KR KS KT KW KX KY KZ "
                                        "LA LB LE LH LK LL LM LP LR LS LT LW LX LY LZ "
                                        "MA MW MX "
                                        "NA NB NE NH NL NM NP NR NS NW NX NY NZ "
                                        "OA OB OE OH OK OL OM OP OR OS OX "
                                        "PA PB PC PE PG PH PJ PK PL PM PN PP PR PS PT PW PX PY "
                                        "RA RB RE RH RK RM RP RR RS RT RW RX RY RZ "
                                        "SA SB SC SE SG SH SJ SK SL SM SN SP SR SS ST SW SX SY SZ "
                                        "TA TB TE TH TK TL TM TP TR TS TT TW TX TY TZ "
                                        "WA WB WE WK WL WM WP "
                                        "YA YB YE YH YK YL YM YP YR YS YT YW YX YY YZ "
                                        "ZA ZB ZE ZH ZK ZL ZM ZP ZR ZS ZT ZW ZX ZY ";
    const std::string t = TrimBlanks(niNumber);
    if (t.empty()) return -1;
    // Letter case matters: AB123456C passes and ab123456C gives 0. The size tests keep a single
    // letter from being searched for, as it would match inside a pair.
    if (t.size() >= 2 && niNumber.size() >= 2 && Prefixes.find(niNumber.substr(0, 2)) != std::string::npos)
        return -1;
    return 0;
}

} // namespace common
