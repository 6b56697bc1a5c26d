/*
 * Keeps the list of P38A employees in a single file of fixed-size records and checks what the user
 * types for one of them. The Leave functions tidy or reject a single box as it is left,
 * CheckP38AEntry then judges the whole form, and P38ARecordOf and P38AFormOf convert between form
 * and stored record. Reading, writing and deleting work on a list whose entries are numbered from
 * 1 and whose used entries stand together at the front. Deleting changes the list in memory only;
 * WriteP38AEntryList puts it on disk.
 */
#include "efiling/P38AEntries.h"

#include <vector>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Validation.h"
#include "efiling/Checks.h"
#include "efiling/GatewayTexts.h"
#include "platform/FolderRead.h"
#include "store/Layout.h"
#include "store/RecordFile.h"

namespace efiling {

namespace {
const char* P38AFile = "EOYP38AData.p07";
}

// Count is the length of the unbroken run of used entries from the front. If entries 1, 2 and 4
// are marked in use and 3 is not, Count is 2: entry 4 is still decoded but not counted.
P38AEntryList ReadP38AEntryList(const store::DataSet& data) {
    P38AEntryList list;
    const std::string bytes =
        platform::ReadFileIfThere(data.Handle(), data.Name(P38AFile), store::LargestP38AFile);
    const auto length = static_cast<std::size_t>(store::P38AEmployeeRecordLength);
    // Once an unused entry turns this false it stays false, which is what ends the run.
    bool counting = true;
    for (int n = 1; n <= store::MaxP38AEntries; ++n) {
        auto& entry = list.Entries[static_cast<std::size_t>(n)];
        // Starts as zeros for each entry, so a file that is short or ends inside a record still
        // gives a full-length buffer to decode, with zeros for the bytes it lacks.
        std::vector<unsigned char> record(length, 0);
        const std::size_t at = static_cast<std::size_t>(n - 1) * length;
        for (std::size_t i = 0; i < length && at + i < bytes.size(); ++i)
            record[i] = static_cast<unsigned char>(bytes[at + i]);
        store::P38AEmployeeLayout().Decode(record.data(), &entry);
        counting = counting && store::InUse(entry.InUse);
        if (counting) list.Count = n;
    }
    return list;
}

// The file always has room for the maximum number of entries, whatever Count is, and is replaced
// in one write.
void WriteP38AEntryList(const store::DataSet& data, const P38AEntryList& list) {
    const auto length = static_cast<std::size_t>(store::P38AEmployeeRecordLength);
    std::string bytes(length * store::MaxP38AEntries, '\0');
    for (int n = 1; n <= store::MaxP38AEntries; ++n) {
        store::P38AEmployeeRecord r = list.Entries[static_cast<std::size_t>(n)];
        // The marker follows from the position and not from what the entry held, so the used
        // entries form one run and reading the file back gives the same Count. It is set on a
        // copy, as the list is const.
        store::SetInUse(r.InUse, n <= list.Count);
        store::P38AEmployeeLayout().Encode(
            &r, reinterpret_cast<unsigned char*>(bytes.data() + static_cast<std::size_t>(n - 1) * length));
    }
    data.Handle().WriteWhole(data.Name(P38AFile), bytes);
}

// Closes the gap by moving later entries down one. With four entries and row 2, entry 3 moves to 2
// and 4 to 3, slot 4 is marked unused and Count becomes 3. A row outside 1 to Count changes
// nothing.
void DeleteP38AEntry(P38AEntryList& list, int row) {
    if (row < 1 || row > list.Count) return;
    for (int n = row; n < list.Count; ++n)
        list.Entries[static_cast<std::size_t>(n)] = list.Entries[static_cast<std::size_t>(n + 1)];
    // Uses the old Count, so it must come before the decrement. The last slot keeps its former
    // text; just its marker is cleared.
    store::SetInUse(list.Entries[static_cast<std::size_t>(list.Count)].InUse, false);
    --list.Count;
}

namespace {

using platform::Icon;
const std::string EntryQuote = "\"";
const std::string LeaveBlank =
    "If you cannot get the computer to accept the NI number then leave the NI number field blank.";

// Returns false so that a check can show its message and refuse in a single return statement.
bool Fail(platform::Prompter& p, const std::string& title, const std::string& text, Icon icon = Icon::Error) {
    p.Tell(title, text, icon);
    return false;
}

// Plain A to Z only, whatever the locale, so an accented first letter is refused.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// No value means either a blank box or text that is not a date, so callers also test the text for
// emptiness to tell the two apart.
std::optional<int> Serial(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return common::SerialOf(text);
}

// Both end dates belong to the year. The messages in CheckP38AEntry name the same tax year in
// words, so the two have to be changed together.
bool InTaxYear(int serial) {
    return serial >= common::DateSerial({6, 4, 2007}) && serial <= common::DateSerial({5, 4, 2008});
}

// One part of a forename: its first character a letter, the rest letters, apostrophes or hyphens.
bool CheckForenamePart(const std::string& part, bool second, const std::string& name, platform::Prompter& p) {
    const std::string title = "Error in Employee forename";
    if (part.empty() || !IsLetter(part[0]))
        return Fail(
            p, title,
            Paragraphs({std::string("The first character in the ") + (second ? "second part of the " : "") +
                            "forename of employee " + name + " is not acceptable by the HMRC computer",
                        second ? "The first character after the <space> character must be a letter."
                               : "The first character of the forename must be a letter.",
                        "Return and correct this error."}));
    std::string bad;
    if (!CheckCharactersAllowed(ForenameCharacters, part, &bad))
        return Fail(p, title,
                    Paragraphs({std::string("The program has spotted an error in the ") +
                                    (second ? "second part of the " : "") + "forename of " + name,
                                "There is an illegal character in the forename.",
                                "The unacceptable character is " + bad, "Return and correct this error."}));
    return true;
}

} // namespace

// Runs the checks in a fixed order and stops at the first refusal, so the user sees one error at a
// time. The result says whether the entry may stand and which box should get the focus. The NI
// number has its own check in LeaveP38ANINumber.
P38AEntryCheck CheckP38AEntry(const P38AEntryForm& f, platform::Prompter& p) {
    auto refuse = [&](P38ABox focus, const std::string& title, const std::string& text,
                      Icon icon = Icon::Error) {
        p.Tell(title, text, icon);
        return P38AEntryCheck{false, focus};
    };
    // Both dates are converted first because the later checks need them together. A blank date is
    // allowed and passes over the range and order checks.
    const auto start = Serial(f.StartDate), finish = Serial(f.FinishDate);
    const auto wrongFormat = [&](P38ABox box, const char* date) {
        const common::ScreenMessage m = common::DateFormatMessage(date);
        return refuse(box, m.Title, m.Text, m.IconShown);
    };
    if (!f.StartDate.empty() && !start) return wrongFormat(P38ABox::StartDate, "start date");
    if (!f.FinishDate.empty() && !finish) return wrongFormat(P38ABox::FinishDate, "finish date");
    if (start && !InTaxYear(*start))
        return refuse(
            P38ABox::StartDate, "Error in Start date",
            Paragraphs({"The start date that you have entered does not lie in the 2007-08 tax year.",
                        "A start date should only be entered if it lies in the tax year.  Leave the start "
                        "date field empty if the start date was not in the tax year."}));
    if (finish && !InTaxYear(*finish))
        return refuse(
            P38ABox::FinishDate, "Error in Finish date",
            Paragraphs({"The finish date that you have entered does not lie in the 2007-08 tax year.",
                        "A finish date should only be entered if it lies in the tax year.  Leave the "
                        "finish date field empty if the finish date was not in the tax year."}));
    // Equal dates pass, so work that began and ended on one day is accepted.
    if (start && finish && *start > *finish)
        return refuse(
            P38ABox::StartDate, "Error in dates.",
            Paragraphs({"The start date you have entered is later than the finish date.",
                        "This will not be accepted by the HMRC computer.", "Return and correct the dates."}));
    // Put together before either part is checked, because the forename messages already quote it.
    const std::string name = f.Forename + " " + f.Surname;
    if (f.Forename.empty())
        return refuse(P38ABox::Forename, "No forename.",
                      "You have failed to enter a forename for the employee.  This is a necessary field.");
    // Looks for a second space after the first. "Mary Ann" passes; "Mary Ann Jane" is refused, and
    // so is "Mary  Ann" with two spaces in a row.
    const auto blank = f.Forename.find(' ');
    if (blank != std::string::npos && f.Forename.find(' ', blank + 1) != std::string::npos)
        return refuse(
            P38ABox::Unchanged, "Error in Employee forename",
            Paragraphs({"The program has spotted an error in the forename of " + name + ".",
                        "There is more than one <space> character in the forename which implies more than "
                        "2 sections of the forename.",
                        "The forename can have a maximum of one <space> character, which will split the "
                        "forename into 2 sections.",
                        "Return and correct this error."}));
    // Without a space, blank is npos and substr returns the whole forename, so one call serves
    // both cases. A leading or trailing space leaves an empty part, which CheckForenamePart
    // refuses. That function has already shown the message, hence the plain return.
    if (!CheckForenamePart(f.Forename.substr(0, blank), false, name, p)) return {false, P38ABox::Unchanged};
    if (blank != std::string::npos && !CheckForenamePart(f.Forename.substr(blank + 1), true, name, p))
        return {false, P38ABox::Unchanged};
    if (f.Surname.empty())
        return refuse(P38ABox::Surname, "No surname.",
                      "You have failed to enter a surname for the employee.  This is a necessary field.");
    // Indexing is valid here because an empty surname was refused just above.
    if (!IsLetter(f.Surname[0]))
        return refuse(P38ABox::Unchanged, "Error in Employee surname",
                      Paragraphs({"The first character in the surname of employee " + name +
                                      " is not acceptable by the HMRC computer",
                                  "The first character of the surname must be a letter.",
                                  "Return and correct this error."}));
    std::string bad;
    if (!CheckCharactersAllowed(SurnameCharacters, f.Surname, &bad))
        return refuse(
            P38ABox::Unchanged, "Error in surname",
            Paragraphs({"Employee " + name +
                            " has a character in the surname which will not be accepted by the electronic "
                            "transfer.",
                        "The abnormal character is " + bad, "Return and correct this error."}));
    if (f.Address[0].empty())
        return refuse(
            P38ABox::Address1, "No address.",
            "You have failed to enter an address for the employee.  You must enter at least one line of "
            "address.");
    const char* lines[] = {"first", "second", "third", "fourth"};
    // Only the first line is compulsory. Blank lines are passed over, and the words in the array
    // above match the address lines by index.
    for (int i = 0; i < 4; ++i)
        if (!f.Address[i].empty() && !CheckCharactersAllowed(EfilingTextCharacters, f.Address[i], &bad))
            return refuse(
                P38ABox::Unchanged, "Error in Employee address",
                Paragraphs({std::string("The program has spotted an error in the ") + lines[i] +
                                " line of address of " + name,
                            "There is an illegal character in the address line.",
                            "The unacceptable character is " + bad, "Return and correct this error."}));
    // The one check the user may override. Yes carries on with the remaining checks and leaves the
    // postcode in the form as typed; any other answer sends the user back.
    if (const auto pc = CheckPostCode(f.Postcode); !f.Postcode.empty() && !pc.Valid) {
        const auto answer = p.Ask(
            "The employee post code is wrong.",
            Paragraphs(
                {"The program has spotted a problem with the POST CODE for employee " + name, pc.Reason,
                 "You can continue as the postcode is not an essential piece of information, the program "
                 "will not transmit any postcode if it is faulty.",
                 "If you would prefer you can return and correct the post code - correct postcodes will be "
                 "transmitted.",
                 "Do you want to to continue and allow the program to ignore this postcode (YES)? (or NO and "
                 "then CANCEL to return to change the post code)."}),
            Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
        if (answer != platform::Answer::Yes) return {false, P38ABox::Unchanged};
    }
    if (f.WorkType.empty())
        return refuse(P38ABox::WorkType, "No entry in Type of Work.",
                      Paragraphs({"You have failed to enter anything in the field for the employee " +
                                      EntryQuote + "Type of Work." + EntryQuote,
                                  "Something must be entered into this field."}));
    // Refuses negative pay as well as zero.
    if (f.Pay < 0.01)
        return refuse(
            P38ABox::Pay, "No entry in Pay in this Employment.",
            Paragraphs({"You have failed to enter the " + EntryQuote + "Pay in this Employment." + EntryQuote,
                        "Something must be entered into this field.  If the pay was zero you do not have to "
                        "enter this employee into the P38A"}));
    return {true, P38ABox::Unchanged};
}

// Copies without checking anything, so the form should have passed CheckP38AEntry first. The
// record comes out marked in use.
store::P38AEmployeeRecord P38ARecordOf(const P38AEntryForm& f) {
    store::P38AEmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.Title.Set(f.Title);
    r.Forenames.Set(f.Forename);
    r.Surname.Set(f.Surname);
    r.Address1.Set(f.Address[0]);
    r.Address2.Set(f.Address[1]);
    r.Address3.Set(f.Address[2]);
    r.Address4.Set(f.Address[3]);
    r.Postcode.Set(f.Postcode);
    r.NINumber.Set(f.NINumber);
    r.WorkType.Set(f.WorkType);
    r.StartDate.Set(f.StartDate);
    r.EndDate.Set(f.FinishDate);
    r.Pay = f.Pay;
    r.Section.Set(f.SectionA ? "A" : "B");
    return r;
}

// The values are matched to the form's members by position. Most are strings, so a changed member
// order would still compile and put text in the wrong boxes. A section other than "A", blank
// included, comes back as not section A.
P38AEntryForm P38AFormOf(const store::P38AEmployeeRecord& r) {
    return {r.Title.Trimmed(),
            r.Forenames.Trimmed(),
            r.Surname.Trimmed(),
            {r.Address1.Trimmed(), r.Address2.Trimmed(), r.Address3.Trimmed(), r.Address4.Trimmed()},
            r.Postcode.Trimmed(),
            r.NINumber.Trimmed(),
            r.WorkType.Trimmed(),
            r.StartDate.Trimmed(),
            r.EndDate.Trimmed(),
            r.Pay,
            r.Section.Trimmed() == "A"};
}

// Returns the text to keep in the box and a flag that is true whenever a message was shown. A
// rejected number comes back as an empty text, while one that is too long is cut to nine
// characters. A blank box is accepted without a message.
BoxLeft LeaveP38ANINumber(const std::string& typed, platform::Prompter& p) {
    const std::string ni = store::Trim(typed);
    if (ni.empty()) return {};
    // The ends are already trimmed, so a space found here lies inside the number.
    if (ni.find(' ') != std::string::npos) {
        p.Tell("Error", "The NI number should not contain spaces.  Enter the number without spaces.",
               Icon::Error);
        return {"", true};
    }
    if (ni.size() >= 10) {
        p.Tell("Too many letters",
               "The National Insurance number field can only have 9 characters.\n\nIt will be truncated",
               Icon::Warning);
        return {ni.substr(0, 9), true};
    }
    if (ni.size() <= 7) {
        p.Tell("Too few characters",
               Paragraphs(
                   {"The National Insurance number field must have 9 characters.",
                    "The first two characters are letters, the next 6 characters are numbers and the last "
                    "character is a letter.",
                    "Return and enter the correct NI number", LeaveBlank}),
               Icon::Warning);
        return {"", true};
    }
    // Just 8 or 9 characters get this far. The upper-case copy is for comparing, so lower-case
    // letters are accepted and the returned number keeps the case that was typed.
    std::string upper = ni;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Tested ahead of the general prefix check so that a temporary number gets its own
    // explanation.
    if (upper.rfind("TN", 0) == 0) {
        p.Tell(
            "Wrong National Insurance number - " + ni,
            Paragraphs(
                {"The temporary National Insurance Number is wrong.",
                 "HMRC have abandoned temporary numbers (numbers beginning with TN and having the employee "
                 "date of birth)",
                 LeaveBlank}),
            Icon::Warning);
        return {"", true};
    }
    // With 8 characters the final letter is missing. A space takes its place, "AB123456" becoming
    // "AB123456 ", so that index 8 exists and the last check can treat the space as a permitted
    // ending.
    const std::string nine = ni.size() == 8 ? ni + " " : ni;
    const std::string upperNine = upper.size() == 8 ? upper + " " : upper;
    auto wrong = [&](const std::string& first, const std::string& second) {
        p.Tell("Wrong National Insurance number - " + nine,
               Paragraphs({first, second, "Return and enter the correct NI number", LeaveBlank}),
               Icon::Warning);
        return BoxLeft{"", true};
    };
    // A result of -1 means the prefix is acceptable; anything else is refused.
    if (common::ValidateNINumberPrefix(upperNine) != -1)
        return wrong(
            "The first two letters of the National Insurance number are not valid.",
            "There are only certain letters allowed in these first two characters of a National Insurance "
            "Number.");
    // Indexes 2 to 7 are the characters 3 to 8 of the message.
    for (std::size_t i = 2; i < 8; ++i)
        if (nine[i] < '0' || nine[i] > '9')
            return wrong("There is an invalid character in the National Insurance Number.",
                         "Characters 3 to 8 of the National Insurance number must be numeric.");
    if (std::string("ABCD ").find(upperNine[8]) == std::string::npos)
        return wrong("The last character in the National Insurance Number is invalid.",
                     "The last character should be in the range A to D or a space.");
    // Gives back the trimmed number without the space added for checking.
    return {ni, false};
}

// Trimmed before it is measured, so spaces at either end do not count towards the 35 characters.
BoxLeft LeaveP38AWorkType(const std::string& typed, platform::Prompter& p) {
    const std::string work = store::Trim(typed);
    if (work.size() > 35) {
        p.Tell("Too many letters",
               "The description of work can only have 35 characters.\n\nIt will be truncated", Icon::Warning);
        return {work.substr(0, 35), true};
    }
    return {work, false};
}

// Reformats the number at the start of the text. Anything nearer to zero than a penny, such as
// "0", empties the box. A negative amount is kept here and refused later by CheckP38AEntry.
BoxLeft LeaveP38APay(const std::string& typed) {
    const double pay = common::LeadingValue(typed);
    if (std::abs(pay) < 0.01) return {};
    return {common::FormatAmountText(pay), false};
}

// Shows the message only; the caller decides when the list is full. The limit is written into the
// text as 20, apart from store::MaxP38AEntries, so a new maximum means changing both.
void TooManyP38AEntries(const std::string& helplineTelephone, platform::Prompter& p) {
    p.Tell(
        "Too many entries.",
        "There are already 20 entries for employees on the P38.  This is the maximum that the program will "
        "accept.  If you need to enter more than 20 employees in the P38 contact the Caldmoor GP Software "
        "helpline (" +
            helplineTelephone + ").",
        Icon::Warning);
}

} // namespace efiling
