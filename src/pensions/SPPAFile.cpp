/*
 * Checks the scheme members' numbers, lists the members with a group number each, and writes one
 * comma-separated line for each to a file in a chosen folder. The steps build on each other:
 * CheckSPPANumbers, then SPPAMemberList, then CheckSPPAGroups on that list with the typed groups,
 * and last WriteSPPAFile, which gets its text from SPPAFileContents and SPPALine. SPPALine pads
 * and cuts the numbers without testing them again, so it relies on the first check having passed.
 * Faults come back as a title and text to show, and an empty result from a check or from the
 * writing means success.
 */
#include "pensions/SPPAFile.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/OutputFile.h"

namespace pensions {

namespace {

using common::Paragraphs;
using common::RoundToPenceSingle;

const std::string Q = "\"";

// The digits are a minimum: 42 in 7 digits gives "0000042", while a value with more digits is
// written in full. A minus sign goes in front of the filled digits and is not counted among them.
std::string ZeroFilled(long long value, int digits) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

// Rounding is needed because a binary fraction can fall just short: 1.15 * 100 comes to slightly
// under 115, and plain truncation would lose a penny.
long long Pence(double amount) {
    return std::llround(amount * 100);
}

// A blank would be invisible in the message, so it is named in words.
std::string NamedCharacter(char c) {
    return c == ' ' ? "a space" : std::string(1, c);
}

// An empty text also gives no fault here, so callers must test for a missing number themselves.
std::optional<char> FirstNonDigit(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return c;
    return std::nullopt;
}

// Takes the digits around the separators at positions 2 and 5: "01/04/2007" gives "01042007".
// Padding on the left lines up a date written with a one-figure day and keeps substr from throwing
// on a short text; a blank date gives eight blanks.
std::string Ddmmyyyy(const std::string& date) {
    std::string padded = store::Trim(date);
    if (padded.size() < 10) padded.insert(0, 10 - padded.size(), ' ');
    return padded.substr(0, 2) + padded.substr(3, 2) + padded.substr(6, 4);
}

} // namespace

// The checks, the list and the file contents all use this one test, so they agree on who belongs
// in the file. Someone with a leaving date is left out.
bool IsSPPAMember(const store::EmployeeRecord& e) {
    return store::InUse(e.InUse) && e.LeavingDate.IsBlank() && e.PensionScheme == 1;
}

// Stops at the first fault, in employee number order and with the SB number before the employment
// number, so the check has to be run again after each correction.
std::optional<SPPAFault> CheckSPPANumbers(const PensionSource& source) {
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!IsSPPAMember(e)) continue;
        const std::string name = store::EmployeeFullName(e);
        const std::string sb = e.SuperannuationNumber.Trimmed();
        const std::string wrong = "The program has found that the employee " + name + " has an incorrect " +
                                  Q + "Superannuation Number" + Q + " (also known as the SB number).";
        // A missing number is tested before the length, since an empty text would otherwise be
        // reported as having the wrong length.
        if (sb.empty())
            return SPPAFault{
                "SB number is missing",
                Paragraphs({"The program has found that the employee " + name + " has no entry for " + Q +
                                "Superannuation Number" + Q + " (also known as the SB number).",
                            "Every employee must have a Superannuation Number before an electronic file "
                            "can be created (see more information on the HELP screen.)",
                            "Return and enter the number in the employee's Pension Screen."})};
        // Length comes before characters: "12A" is reported as too short or long, and the next
        // test sees only texts of exactly seven characters.
        if (sb.size() != 7)
            return SPPAFault{"SB number is wrong length.",
                             Paragraphs({wrong,
                                         "The SB number must have 7 digits (see more information on the HELP "
                                         "screen.)",
                                         "Return and correct the number in the employee's Pension Screen."})};
        if (const auto c = FirstNonDigit(sb))
            return SPPAFault{
                "Faulty character in SB number",
                Paragraphs({wrong,
                            "The SB number should be a 7 digit number.  It cannot contain letters or "
                            "other non-numerical characters. (see more information on the HELP screen.)",
                            "The faulty character is " + NamedCharacter(*c),
                            "Return and correct the SB number in the employee's Pension Screen."})};
        const std::string number = e.ScottishEmploymentNumber.Trimmed();
        const std::string sb7 =
            "This is number which was supplied on a form SB 7 from the pension agency (along "
            "with the employee SB or Superannuation number) and should have been entered into "
            "the employee's pension screen.";
        if (number.empty())
            return SPPAFault{
                "Employment number is missing",
                Paragraphs({"The program has found that the employee " + name + " has no entry for " + Q +
                                "Employment Number" + Q + ".  " + sb7,
                            "Every employee must have an Employment Number before an electronic file can "
                            "be created (see more information on the HELP screen.)",
                            "Return and enter the number in the employee's Pension Screen."})};
        // One or two digits are accepted, because SPPALine fills the number out to three.
        if (number.size() >= 4)
            return SPPAFault{
                "Employment number is too long",
                Paragraphs(
                    {"The program has found that the " + Q + "Employment Number" + Q + " for " + name +
                         " is too long.  It can only have up to 3 digits.",
                     "The Employment Number is a number which was supplied on a form SB 7 from the pension "
                     "agency (along with the employee SB or Superannuation number) and should have been "
                     "entered into the employee's pension screen.",
                     "Every employee must have a correct Employment Number before an electronic file can be "
                     "created (see more information on the HELP screen.)",
                     "Return and enter the correct number in the employee's Pension Screen."})};
        if (const auto c = FirstNonDigit(number))
            return SPPAFault{
                "Faulty character in Pension Employment Number",
                Paragraphs({"The program has found that the employee " + name + " has an incorrect " + Q +
                                "Employment Number" + Q + " (also known as the employee Contract Number).",
                            "The Employment Number cannot contain letters or other non-numerical "
                            "characters. (see more information on the HELP screen.)",
                            "The faulty character is " + NamedCharacter(*c),
                            "Return and correct the Employment Number in the employee's Pension Screen."})};
    }
    return std::nullopt;
}

// Proposes a group for each member, which CheckSPPAGroups later replaces with the typed one. The
// entries run in employee number order, and the typed texts are matched to them by position.
std::vector<SPPAListEntry> SPPAMemberList(const PensionSource& source) {
    std::vector<SPPAListEntry> list;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!IsSPPAMember(e)) continue;
        // The later test wins: an employee of type 5 whose contribution rate is 5 gets group 2,
        // not 16.
        int group = 1;
        if (e.EmployeeType == 5) group = 16;
        if (e.NHSContributionRate == 5) group = 2;
        list.push_back({n, store::EmployeeFullName(e), group});
    }
    return list;
}

// The values are gathered first and stored only when every entry has passed, so a refusal leaves
// the list's groups as they were. Fewer typed texts than members counts as blank entries, not as
// an error in indexing.
std::optional<SPPAFault> CheckSPPAGroups(std::vector<SPPAListEntry>& list,
                                         const std::vector<std::string>& typed) {
    std::vector<int> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string text = i < typed.size() ? store::Trim(typed[i]) : "";
        if (text.empty())
            return SPPAFault{"A Group Number is missing",
                             Paragraphs({"No Group Number has been entered for " + list[i].Name + ".",
                                         "Return and enter a Group Number (1, 2, 6 or 16)"})};
        const double value = common::LeadingValue(text);
        // The comparison is made before the cast to a whole number, so that a value such as 1.5 is
        // refused and not cut down to 1.
        if (value != 1 && value != 2 && value != 6 && value != 16)
            return SPPAFault{
                "Fault in a Group Number",
                Paragraphs({"There is a problem with the Group Number entry for " + list[i].Name + ".",
                            "The Group number has been set to " + text +
                                ".  The only Group Numbers which can be entered are 1, 2, 6 or 16.",
                            "Return and correct this entry."})};
        values.push_back(static_cast<int>(value));
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].GroupType = values[i];
    return std::nullopt;
}

std::string SPPAWriteQuestion(const std::string& folder) {
    return Paragraphs({"The program will now write employee NSR03 details to a file named :-",
                       std::string("\t") + SPPAFileName, "This file will be placed in the folder:-",
                       "\t" + folder, "Click on OK to continue."});
}

// Gives nothing when a name cannot be written, and fills the fault only if the caller passed one.
// The line has no line ending; SPPAFileContents adds it.
std::optional<std::string> SPPALine(const PensionSource& source, const SPPAListEntry& entry,
                                    SPPAFault* fault) {
    const auto e = source.Employee(entry.Employee);
    const std::string surname = e.Surname.Trimmed();
    const std::string forenames = e.Forename.Trimmed();
    for (const auto& text : {surname, forenames}) {
        // Fields are written without quotes, so a comma in a name would move every later field
        // along by one, and a line break would split the record.
        if (text.find_first_of(",\"\r\n") == std::string::npos) continue;
        if (fault)
            *fault = {"Error writing file.",
                      Paragraphs({"The name of " + store::EmployeeFullName(e) +
                                      " holds a comma or a double quote, which the SPPA file cannot carry.",
                                  "Return and correct the name in the employee's details."})};
        return std::nullopt;
    }
    // Names: an initial before a name gives the name, and both letters as initials.
    const auto blank = forenames.find(' ');
    // Without a blank, find gives npos and substr takes the whole text, so a single forename needs
    // no case of its own.
    const std::string firstWord = forenames.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : store::Trim(forenames.substr(blank + 1));
    std::string initials = firstWord.substr(0, 1);
    if (!rest.empty()) initials += rest.substr(0, 1);
    // "J Mary" gives Mary with initials JM, and "Mary Jane" gives Mary with MJ. For "J M" the rest
    // is also a single letter, so the forename stays J.
    const std::string forename = firstWord.size() == 1 && rest.size() > 1 ? rest : firstWord;

    // Zeros are put in front here and the last 7 or 3 characters are taken below: "42" becomes
    // "0000042" and employment number "7" becomes "007". The added zeros also ensure that there
    // are always enough characters to take.
    const std::string sb = "0000000" + e.SuperannuationNumber.Trimmed();
    const std::string employment = "000" + e.ScottishEmploymentNumber.Trimmed();
    const auto join = JoinInYear(e.PensionJoinDate.Trimmed());

    double employeePay = 0, employerPay = 0, basic = 0, additional = 0, employer = 0, days = 0;
    for (int mo = 1; mo <= 12; ++mo) {
        const auto m = source.Monthly(entry.Employee, mo);
        // The month's own scheme decides, not the employee's present one, so months spent outside
        // scheme 1 add neither pay nor days.
        if (!store::InUse(m.InUse) || m.PensionScheme != 1) continue;
        // The flag selects the pay that goes with each side's contribution: false for the
        // employee's total, true for the employer's. The two can differ, so both are kept.
        const float p = PensionablePayAfterVouchers(m, false);
        const float q = PensionablePayAfterVouchers(m, true);
        // A penny or less, in whole pence: pay less vouchers in single precision carries noise.
        if (common::PenceApart(p, 0) <= 1 && common::PenceApart(q, 0) <= 1) continue;
        // Each month is rounded before it is added, so the year's figure is the sum of the months
        // in whole pence and does not gather single precision noise.
        employeePay += RoundToPenceSingle(p);
        employerPay += RoundToPenceSingle(q);
        basic += RoundToPenceSingle(m.EmployeePension);
        additional += RoundToPenceSingle(m.AddedYearsContribution);
        employer += RoundToPenceSingle(m.EmployerPension);
        // Part-time months count days worked out from the hours, kept to two decimals; other
        // months, and all months of an employee of type 5, count the days since joining. A month
        // skipped above adds no days at all.
        if (e.EmployeeType != 5 && m.PensionPartTime == 1)
            days += common::RoundToPence(PartTimeDays(mo, m.PensionableHours, m.WholeTimeMonthlyHours).Days);
        else
            days += MembershipDays(join, mo);
    }
    // These earnings come from the totals at month 12, not from the loop, so the month tests above
    // are not applied to them here. Letters 3 to 5 are added together.
    const auto totals = source.Totals(entry.Employee, 12);
    double stateEarnings = 0;
    for (int letter = 3; letter <= 5; ++letter)
        stateEarnings += ContractedOutEarnings(totals, letter);

    // The reader of the file knows a field by its position, so the order and the fixed zero fields
    // must stay. Amounts are in pence, 1234.56 of pay giving "00123456", except the state
    // earnings, which are rounded to whole pounds, 1234.56 giving "001235". Adding 0.99 before
    // floor carries part days up: 30.5 gives 31, while exactly 30 stays 30. When JoinInYear finds
    // no joining month, the fixed date "01042007" is written in place of the employee's own.
    const std::vector<std::string> fields = {
        "03",
        sb.substr(sb.size() - 7),
        employment.substr(employment.size() - 3),
        store::Trim(source.Practice.PensionPracticeReference),
        Ddmmyyyy(e.DateOfBirth.Str()),
        surname,
        forename,
        initials,
        ZeroFilled(static_cast<long long>(std::floor(days + 0.99)), 3),
        ZeroFilled(Pence(employeePay), 8),
        ZeroFilled(Pence(employerPay), 8),
        ZeroFilled(std::llround(e.NHSContributionRate * 100.0), 4),
        ZeroFilled(Pence(basic), 7),
        ZeroFilled(Pence(employer), 7),
        "0000000",
        "0000000",
        ZeroFilled(Pence(additional), 7),
        "0000000",
        ZeroFilled(Pence(AnnualRateOfPay(e)), 7),
        ZeroFilled(std::llround(stateEarnings), 6),
        join.Month != 0 ? Ddmmyyyy(e.PensionJoinDate.Trimmed()) : "01042007",
        "0000000",
        ZeroFilled(entry.GroupType, 2),
        e.EmployeeType == 5  ? "03"
        : e.NHSPartTime == 1 ? "02"
                             : "01",
        "0000000",
    };
    std::string line = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += "," + fields[i];
    return line;
}

// One line that cannot be written gives up the whole contents, so a partial file is never
// produced. An empty list gives an empty text, which is still a success.
std::optional<std::string> SPPAFileContents(const PensionSource& source,
                                            const std::vector<SPPAListEntry>& list, SPPAFault* fault) {
    std::string contents;
    for (const auto& entry : list) {
        // The record is read afresh, so someone on the list who no longer passes the membership
        // test is left out without a message.
        if (!IsSPPAMember(source.Employee(entry.Employee))) continue;
        const auto line = SPPALine(source, entry, fault);
        if (!line) return std::nullopt;
        contents += *line + "\r\n";
    }
    return contents;
}

// This is the data set's own folder, which WriteSPPAFile handles as a case of its own.
std::string SPPADefaultFolder(const PensionSource& source) {
    return source.Data->Path().string();
}

namespace {

// The refusal of the folder, its second paragraph saying what is wrong.
SPPAFault WriteFault(const std::string& why) {
    return SPPAFault{"Error writing file.",
                     Paragraphs({"There is a problem writing the SPPA file to this area of your hard disc.",
                                 why, "Return and select a different site for the file.",
                                 "NB  The program cannot write the file to a CD drive."})};
}

std::string NoPermission(const std::string& shown) {
    return "You do not seem to have permission to produce a file in the folder " + shown + ".";
}

// Other leaves the switch and falls back on the error's own text, as would a kind added later
// without a case here.
std::string ChosenFolderWhy(const platform::ChosenFolderError& e, const std::string& shown) {
    switch (e.Why) {
    case platform::ChosenFolderFault::Missing:
        return "The folder " + shown + " does not exist.";
    case platform::ChosenFolderFault::NotAFolder:
        return shown + " is not a folder.";
    case platform::ChosenFolderFault::NoPermission:
        return NoPermission(shown);
    case platform::ChosenFolderFault::Other:
        break;
    }
    return e.what();
}

} // namespace

// The contents are built before any folder is opened, so a fault in a name leaves the disc
// untouched. That step lies outside the try block: an exception thrown there goes to the caller,
// while one from the folder or the writing is turned into a fault.
std::optional<SPPAFault> WriteSPPAFile(const PensionSource& source, const std::vector<SPPAListEntry>& list,
                                       const std::filesystem::path& folder) {
    SPPAFault fault;
    const auto contents = SPPAFileContents(source, list, &fault);
    if (!contents) return fault;
    const platform::Folder& data = *source.Data;
    const std::string shown = folder.string();
    // A blank entry is caught before the folder is opened, so that the message can say that
    // nothing was entered.
    if (store::Trim(shown).empty()) return WriteFault("No folder has been entered for the file.");
    try {
        // The folder is judged as it opens, never by how it was typed ("/payroll/" is "/payroll").
        const platform::Folder chosen = platform::Folder::OpenChosen(folder);
        // Identities are compared because one folder can be typed in several ways. This test has
        // to come before the refusal of places within the data folder, since the payroll folder
        // itself is allowed.
        if (chosen.Identity() == data.Identity()) {
            // The payroll folder itself, the place offered first: the file's name is none of the data set's.
            data.WriteWhole(data.Find(SPPAFileName), *contents);
            return std::nullopt;
        }
        if (store::ReachesDataFolder(data, chosen))
            return WriteFault("The folder " + shown +
                              " lies in the payroll data folder, where only the payroll program's own files "
                              "belong.");
        if (!chosen.TakesNewFiles()) return WriteFault(NoPermission(shown));
        // The order matters: the text is written first and put in place last. If writing throws,
        // PutInPlace is not reached and the handlers below report the failure.
        store::OutputFile out(data, chosen, SPPAFileName);
        out.Write(*contents);
        out.PutInPlace();
    } catch (const platform::ChosenFolderError& e) {
        // This handler stands before the general one so that the kind of folder fault can be put
        // into words.
        return WriteFault(ChosenFolderWhy(e, shown));
    } catch (const std::exception& e) {
        return WriteFault(e.what());
    }
    return std::nullopt;
}

} // namespace pensions
