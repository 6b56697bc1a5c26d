/*
 * Keeps an employee's dated lists (pay history, courses, appraisals, discipline, memos, documents)
 * in fixed arrays of slots inside the record, and backs the screens that show, add, edit, delete
 * and compare entries. A table built once gives each section its texts, slot count and fields, and
 * a field's position in that table is the index by which the Get and Set overloads reach the
 * entry's member. Entries travel between record and boxes as trimmed texts, read by ReadEntry and
 * written by WriteEntry. StoreEntry and DeleteEntry keep the used slots packed from slot 1, newest
 * date first, and CountEntries relies on that packing. The list screen edits its own copy of the
 * record, which ListOk passes on to the profile's copy.
 */
#include "personnel/PersonnelLists.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"

namespace personnel {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using store::EmployeeRecord;

namespace {

const std::string ListQuote = "\"";

// A date has a box limit of 0, so no cut is made for it; its text is judged only when StoreEntry
// parses it.
FieldSpec Date(std::string key, std::string caption) {
    return {std::move(key), std::move(caption), FieldKind::Date, 10, 0, false, false};
}
// The width and the limit are separate values: only the limit makes LeaveEntryField cut a text,
// and 0 leaves the length unchecked there.
FieldSpec Text(std::string key, std::string caption, int width, int limit = 0) {
    return {std::move(key), std::move(caption), FieldKind::Text, width, limit, false, false};
}
FieldSpec Amount(std::string key, std::string caption, std::string unit = "") {
    return {std::move(key), std::move(caption), FieldKind::Amount, 0, 0, false, false, std::move(unit)};
}
// A single byte, the pound sign in Latin-1 and Windows-1252. It is not valid UTF-8 on its own, so
// the texts that carry it must be treated as single-byte text.
constexpr const char* Pound = "\xA3";
// The flag after the limit marks a many-line box. The limit stays 0, so LeaveEntryField lets a
// text of any length through, and the maximum stands only in the caption.
FieldSpec Multi(std::string key, std::string caption, int width) {
    return {std::move(key), std::move(caption), FieldKind::Text, width, 0, true, false};
}
// The 50 here is also written out in the path message of TooLong, which does not take it from the
// table, so the two must change together.
FieldSpec Path(std::string key) {
    return {std::move(key), "&Position of linked document", FieldKind::Text, 100, 50, false, true};
}

std::string CancelFirst(const std::string& what) {
    return "You have opted to quit this screen but you have changed some " + what;
}
// The number is only message text. It must equal the slot count given in the same section's entry,
// because CanAddEntry and StoreEntry test that count and then show this message.
std::string Limit(int n, const std::string& where) {
    return "There are already " + std::to_string(n) + " " + where +
           "  This is the maximum number.  Use the DELETE button to remove an entry before you can add a new "
           "entry.";
}

// Spec indexes this vector by the enumerator's value, so the sections must be pushed in the order
// of the Section enum; one out of place gives another section's texts and fields. The field order
// matters as much: position n in the list is case n in that section's Get and Set, so in the pay
// history "hours" is field 5 and reaches HoursPerWeek. Field 0 must stay the entry's date, which
// StoreEntry requires and sorts by. The last number is the position of the next-date field, or -1
// where the section has none.
std::vector<SectionSpec> MakeSpecs() {
    std::vector<SectionSpec> s;
    // The slot count must not exceed the length of the matching array in the record, since the
    // slot loops index up to that count. The help text repeats the number in words for the user
    // and has to follow it.
    s.push_back(
        {Section::PayHistory,
         "pay-history",
         20,
         "Previous pay scales for ",
         "A previous pay scale entry for ",
         "",
         "You have failed to enter a date for this change in pay.",
         Limit(20, "entries in the pay history grid."),
         "You have opted to remove the pay history entry with date ",
         CancelFirst("of the pay entries."),
         "Are you happy to reject the changes to the pay details?",
         "Previous pay details have been changed.",
         "The program can hold details of up to 20 previous pay scales for this employee.  The entries will "
         "arrange themselves in date order.  Use the \"Add\" button to add the details of an entry.  To edit "
         "or remove an entry, highlight the entry by clicking on it and then click the \"Edit\" or "
         "\"Delete\" button.",
         {Date("date", "&Date of pay change"),
          Text("scale", "Salary &scale used", 20, 20),
          Text("point", "Salary scale &point", 10, 10),
          {"increment", "&Increment number", FieldKind::Increment, 2, 0, false, false},
          Amount("rate", "&Rate per hour", Pound),
          Amount("hours", "&Hours per week", "hours"),
          Amount("monthly", "&Monthly salary", Pound),
          Amount("annual", "&Annual salary", Pound),
          Text("comment", "&Comment (max 30 characters)", 30, 30)},
         -1});
    s.push_back(
        {Section::Training,
         "training",
         20,
         "Training Courses - ",
         "A training course entry for ",
         "",
         "You have failed to enter a date for this training course.",
         Limit(20, "entries in the training history grid."),
         "You have opted to remove the training course entry with date ",
         CancelFirst("of the training course entries."),
         "Are you happy to reject the changes to the training courses?",
         "Training course details have been changed.",
         "The program can hold details of up to 20 training courses for this employee.  The entries will "
         "arrange themselves in date order.  Use the \"Add\" button to add a course.  To edit or remove an "
         "entry, highlight it by clicking on it and then click the \"Edit\" or \"Delete\" button.",
         {Date("date", "&Date of course"), Amount("days", "D&uration in days."),
          Text("location", "&Location", 20, 20), Text("title", "&Title or Subject", 20, 20),
          Text("provider", "&Provider of course", 10, 10), Amount("cost", "&Cost of course", Pound),
          Amount("reimbursed", "&Reimbursement of cost", Pound)},
         -1});
    // The closing 3 points at the "next" field, counting from 0: date, location, trainer, next.
    // Inserting a field before it means changing this number and the cases in Get and Set.
    s.push_back(
        {Section::CPR,
         "cpr",
         10,
         "CPR Training Courses - ",
         "A CPR course entry for ",
         "",
         "You have failed to enter a date for the CPR course.",
         Limit(10, "entries in the CPR courses grid."),
         "You have opted to remove the CPR course entry with date ",
         CancelFirst("of the CPR training course entries."),
         "Are you happy to reject the changes to the CPR training courses?",
         "CPR Training course details have been changed.",
         "The program can hold details of up to 10 CPR training courses for this employee.  The entries "
         "will arrange themselves in date order.  A proposed date of the next course acts as an employee "
         "alert.",
         {Date("date", "&Date of course"), Text("location", "Location of course", 30, 30),
          Text("trainer", "Name of Trainer", 30, 30), Date("next", "Proposed date of next course")},
         3});
    // The next-date position is 2 here, after date and by. It switches on the rule in StoreEntry
    // that one entry at most holds such a date.
    s.push_back(
        {Section::Appraisals,
         "appraisals",
         5,
         "Appraisal records for ",
         "An appraisal entry for ",
         "",
         "You have failed to enter a date for the appraisal entry.",
         Limit(5, "Appraisal entries."),
         "You have opted to remove the appraisal entry with date ",
         CancelFirst("of the appraisal entries."),
         "Are you happy to reject the changes to the appraisal details?",
         "Appraisal details have been changed.",
         "The program can hold details of up to 5 appraisals for this employee.  The entries will arrange "
         "themselves in date order.  Use the \"Add\" button to add an appraisal.  To edit or remove an "
         "entry, highlight it by clicking on it and then click the \"Edit\" or \"Delete\" button.",
         {Date("date", "&Date"), Text("by", "&Appraised by", 40, 40), Date("next", "Date of ne&xt appraisal"),
          Multi("notes", "&Note on Appraisal  (max 150 characters)", 150), Path("document")},
         2});
    s.push_back(
        {Section::Discipline,
         "discipline",
         5,
         "Discipline records for ",
         "A discipline entry for ",
         "",
         "You have failed to enter a date for discipline entry.",
         Limit(5, "discipline entries."),
         "You have opted to remove the discipline entry with date ",
         CancelFirst("of the discipline entries."),
         "Are you happy to reject the changes to the discipline details?",
         "Discipline details have been changed.",
         "The program can hold details of up to 5 discipline entries for this employee.  The entries will "
         "arrange themselves in date order.  Use the \"Add\" button to add an entry.  To edit or remove an "
         "entry, highlight it by clicking on it and then click the \"Edit\" or \"Delete\" button.",
         {Date("date", "&Date"), Text("action", "&Action taken", 40, 40),
          Text("next", "&Next action", 40, 40),
          Multi("reason", "&Reason for action  (max 150 characters)", 150), Path("document")},
         -1});
    // The limit message is written out in full, so its 5 does not follow the slot count by itself.
    // The summary's limit of 30 is likewise repeated as fixed text in TooLong.
    s.push_back(
        {Section::Memos,
         "memos",
         5,
         "Personal notes for ",
         "",
         "Details of Personal Notes",
         "You have failed to enter a date for this Personal Note.",
         "There are already 5 entries in the Personal notes grid.  This is the maximum number.\r\r"
         "You can link Word documents to an employee file.  A useful method is to create one attached "
         "document and put all employee memos on that one document.  It is envisaged that the 'memo' "
         "facility will be removed in a future upgrade.",
         "You have opted to remove the Personal Note with date ",
         CancelFirst("of the memo entries."),
         "Are you happy to reject the memo changes?",
         "Memo details have been changed.",
         "Five personal notes can be stored for each employee.  Attached word-processor documents have "
         "superseded them.",
         {Date("date", "&Date of Personal Note"), Text("summary", "&Summary of Personal Note", 30, 30),
          Multi("text", "&Personal Note", 500)},
         -1});
    s.push_back(
        {Section::Documents,
         "documents",
         10,
         "Attached documents for ",
         "A linked document for ",
         "Details of linked Document",
         "You have failed to enter a date for Document entry.",
         Limit(10, "attached documents."),
         "You have opted to remove the linked document entry with date ",
         "You have opted to quit this screen but you have changed some details about the attached documents.",
         "Are you happy to reject the changes?",
         "Document details have been changed.",
         "The program can hold up to 10 linked documents for this employee.  The entries will arrange "
         "themselves in date order.  Use the \"Add\" button to add a document.  To edit or remove an "
         "entry, highlight it by clicking on it and then click the \"Edit\" or \"Delete\" button.",
         {Date("date", "&Date"), Multi("summary", "&Summary of Document  (Max 100 characters)", 100),
          Path("document")},
         -1});
    return s;
}

// Unlike MakeSpecs, each frame is placed by its own enumerator, so the order of the calls below is
// free. The vector has one element for each member of AllSections, and every enumerator's value
// must be below that size or the write falls outside it. A section without a call would keep an
// empty frame.
std::vector<DialogFrame> MakeFrames() {
    const std::string dateNeeded =
        "An entry is necessary in the date field.  All other fields are optional and "
        "not all may be necessary.";
    const std::string seeHelp = "See the HELP screen for suggestions for entries into the various fields.";
    std::vector<DialogFrame> f(std::size(AllSections));
    auto frame = [&f](Section id, std::string caption, std::vector<std::string> notes) {
        f[static_cast<std::size_t>(id)] = {std::move(caption), std::move(notes)};
    };
    frame(Section::PayHistory, "Pay Details",
          {dateNeeded + " (e.g. a practice may choose to note monthly rather than annual salary)",
           "The program will not attempt to calculate one field from others (e.g. monthly salary from "
           "hours.week and rate/hour, or annual salary from monthly salary)"});
    frame(Section::Training, "Training courses", {dateNeeded});
    frame(Section::CPR, "CPR Training courses",
          {"A date in the " + Q + "Proposed date of next course" + Q +
               " field will act like an employee alert.",
           dateNeeded,
           "The " + Q + "Location" + Q + " and " + Q + "Name of Trainer" + Q +
               " fields are limited to 30 characters."});
    frame(Section::Appraisals, "Appraisal",
          {seeHelp, "An appraisal entry is designed as a simple note that an appraisal event has occurred.  "
                    "The field lengths are restricted in length.  "});
    frame(Section::Discipline, "Discipline",
          {seeHelp,
           "A discipline entry is designed to be a simple note that a discipline event has occurred. "});
    frame(Section::Memos, "Personal Memo",
          {"The full text of the memo can be typed in the lower box.  The memo is limited to 500 characters.",
           "An entry is necessary in the date field and a brief summary should be added."});
    frame(Section::Documents, "Linked Documents",
          {"When a link has been established to a document the " + Q + "Make a copy .." + Q +
               " button will be active.  This will create a separate copy of the " + Q + "WORD" + Q +
               " document in the area of the payroll program.  This copy will be backed-up on the routine "
               "payroll backup floppy.",
           "Use the browse button to find a Word document on the hard disc.  The document can then be viewed "
           "in " +
               Q + "WORD" + Q +
               " using the View button.  Any changes to the document will be stored when you "
               "leave " +
               Q + "WORD" + Q + ".",
           "The " + Q + "Create a document" + Q +
               " button will create a link to a new document within the "
               "payroll area.",
           "A document entry must have a date.  The document summary is optional and is limited to 100 "
           "characters."});
    return f;
}

// ---- Field access by entry type ----

std::string AmountText(double v) {
    return common::UnderAPenny(v) ? std::string() : common::FormatAmountText(v);
}
double Number(const std::string& t) {
    return common::LeadingValue(t);
}

// Trimming on the way out, and again in Put on the way in, means that surrounding spaces never
// count as a difference when two entries are compared as texts.
template <std::size_t N> std::string Get(const store::FixedText<N>& t) {
    return t.Trimmed();
}
template <std::size_t N> void Put(store::FixedText<N>& t, const std::string& s) {
    t.Set(store::Trim(s));
}

// The index is the field's position in the section's list in MakeSpecs. The last field is the
// default case here and in the overloads below, so an index past the end gives the last field and
// raises no error.
std::string Get(const store::PayHistoryEntry& e, int f) {
    switch (f) {
    case 0:
        return Get(e.DateChanged);
    case 1:
        return Get(e.SalaryScale);
    case 2:
        return Get(e.ScalePoint);
    case 3:
        // Zero stands for no increment, which fits the box rule that a typed number lies between 1
        // and 99.
        return e.IncrementNumber == 0 ? std::string() : std::to_string(e.IncrementNumber);
    case 4:
        return AmountText(e.RatePerHour);
    case 5:
        return AmountText(e.HoursPerWeek);
    case 6:
        return AmountText(e.MonthlySalary);
    case 7:
        return AmountText(e.AnnualSalary);
    default:
        return Get(e.Comment);
    }
}
// The mirror of Get for the same entry type: both must give each index the same member, or an
// entry read into boxes and stored again would have its fields swapped.
void Set(store::PayHistoryEntry& e, int f, const std::string& t) {
    switch (f) {
    case 0:
        Put(e.DateChanged, t);
        break;
    case 1:
        Put(e.SalaryScale, t);
        break;
    case 2:
        Put(e.ScalePoint, t);
        break;
    case 3:
        // Under the default rounding mode nearbyint rounds to the nearest whole number and takes
        // halves to the even one, so 2.5 is stored as 2 and 3.5 as 4.
        e.IncrementNumber = static_cast<std::int16_t>(std::nearbyint(Number(t)));
        break;
    case 4:
        // The narrowing to float means the stored rate may differ slightly from the typed decimal;
        // the annual salary below stays a double.
        e.RatePerHour = static_cast<float>(Number(t));
        break;
    case 5:
        e.HoursPerWeek = static_cast<float>(Number(t));
        break;
    case 6:
        e.MonthlySalary = static_cast<float>(Number(t));
        break;
    case 7:
        e.AnnualSalary = Number(t);
        break;
    default:
        Put(e.Comment, t);
    }
}
std::string Get(const store::TrainingCourse& e, int f) {
    switch (f) {
    case 0:
        return Get(e.Date);
    case 1:
        return AmountText(e.DurationDays);
    case 2:
        return Get(e.Location);
    case 3:
        return Get(e.Title);
    case 4:
        return Get(e.Provider);
    case 5:
        return AmountText(e.Cost);
    default:
        return AmountText(e.Reimbursed);
    }
}
void Set(store::TrainingCourse& e, int f, const std::string& t) {
    switch (f) {
    case 0:
        Put(e.Date, t);
        break;
    case 1:
        e.DurationDays = static_cast<float>(Number(t));
        break;
    case 2:
        Put(e.Location, t);
        break;
    case 3:
        Put(e.Title, t);
        break;
    case 4:
        Put(e.Provider, t);
        break;
    case 5:
        e.Cost = static_cast<float>(Number(t));
        break;
    default:
        e.Reimbursed = static_cast<float>(Number(t));
    }
}
std::string Get(const store::CPRCourse& e, int f) {
    switch (f) {
    case 0:
        return Get(e.Date);
    case 1:
        return Get(e.Location);
    case 2:
        return Get(e.Trainer);
    default:
        return Get(e.NextCourseDate);
    }
}
void Set(store::CPRCourse& e, int f, const std::string& t) {
    switch (f) {
    case 0:
        Put(e.Date, t);
        break;
    case 1:
        Put(e.Location, t);
        break;
    case 2:
        Put(e.Trainer, t);
        break;
    default:
        Put(e.NextCourseDate, t);
    }
}
std::string Get(const store::AppraisalEntry& e, int f) {
    switch (f) {
    case 0:
        return Get(e.Date);
    case 1:
        return Get(e.AppraisedBy);
    case 2:
        return Get(e.NextAppraisalDate);
    case 3:
        return Get(e.Notes);
    default:
        return Get(e.DocumentPath);
    }
}
void Set(store::AppraisalEntry& e, int f, const std::string& t) {
    switch (f) {
    case 0:
        Put(e.Date, t);
        break;
    case 1:
        Put(e.AppraisedBy, t);
        break;
    case 2:
        Put(e.NextAppraisalDate, t);
        break;
    case 3:
        Put(e.Notes, t);
        break;
    default:
        Put(e.DocumentPath, t);
    }
}
std::string Get(const store::DisciplineEntry& e, int f) {
    switch (f) {
    case 0:
        return Get(e.Date);
    case 1:
        return Get(e.ActionTaken);
    case 2:
        return Get(e.NextAction);
    case 3:
        return Get(e.Reason);
    default:
        return Get(e.DocumentPath);
    }
}
void Set(store::DisciplineEntry& e, int f, const std::string& t) {
    switch (f) {
    case 0:
        Put(e.Date, t);
        break;
    case 1:
        Put(e.ActionTaken, t);
        break;
    case 2:
        Put(e.NextAction, t);
        break;
    case 3:
        Put(e.Reason, t);
        break;
    default:
        Put(e.DocumentPath, t);
    }
}
// Index 0 is the date, 1 the summary, and any other the full text, matching the three fields
// listed for memos.
std::string Get(const store::PersonalMemo& e, int f) {
    return f == 0 ? Get(e.Date) : f == 1 ? Get(e.Summary) : Get(e.Text);
}
void Set(store::PersonalMemo& e, int f, const std::string& t) {
    if (f == 0)
        Put(e.Date, t);
    else if (f == 1)
        Put(e.Summary, t);
    else
        Put(e.Text, t);
}
// The same pattern as for memos, with the document's path as the last field.
std::string Get(const store::AttachedDocument& e, int f) {
    return f == 0 ? Get(e.Date) : f == 1 ? Get(e.Summary) : Get(e.Path);
}
void Set(store::AttachedDocument& e, int f, const std::string& t) {
    if (f == 0)
        Put(e.Date, t);
    else if (f == 1)
        Put(e.Summary, t);
    else
        Put(e.Path, t);
}

// Runs fn on the section's array of the record.
template <class R, class Fn> decltype(auto) WithSlots(R& r, Section s, Fn&& fn) {
    // Every branch hands fn a different array type, so fn must be a generic callable whose body
    // compiles for all seven entry types and returns the same type for each; otherwise
    // decltype(auto) cannot settle on one. A const record gives fn a const array, so readers and
    // writers share this one switch. Any section not named goes to the attached documents.
    switch (s) {
    case Section::PayHistory:
        return fn(r.PayHistory);
    case Section::Training:
        return fn(r.TrainingCourses);
    case Section::CPR:
        return fn(r.CPRCourses);
    case Section::Appraisals:
        return fn(r.Appraisals);
    case Section::Discipline:
        return fn(r.DisciplineEntries);
    case Section::Memos:
        return fn(r.PersonalMemos);
    default:
        return fn(r.AttachedDocuments);
    }
}

int FieldCount(Section s) {
    return static_cast<int>(Spec(s).Fields.size());
}

std::optional<int> EntrySerial(const std::string& text) {
    return common::SerialOf(text);
}

// Only tells the user; the cut itself is made by LeaveEntryField after this returns. Paths are
// tested first because the appraisal and discipline sections have both path and plain text fields,
// and a path needs its own wording.
void TooLong(const FieldSpec& field, Section s, int limit, platform::Prompter& p) {
    const std::string n = std::to_string(limit);
    if (field.IsPath) {
        const std::string first =
            "This field can only have 50 chacters (see Help screen.)  It will be truncated to 50 characters.";
        const std::string lead =
            "Unfortunately this will not provide a satisfactory pointer to the linked document.  "
            "If you want to link to this document you will have to place the document on your "
            "hard disc such that the ";
        // The advice on moving the document is added for appraisals and discipline only; a path in
        // the documents section gets the first paragraph alone.
        std::string text = first;
        if (s == Section::Appraisals)
            text = common::Paragraphs({first, lead + ListQuote + "path" + ListQuote +
                                                  " to the document has less than 50 letters."});
        else if (s == Section::Discipline)
            text = common::Paragraphs({first, lead + "'path' to the document has less than 50 letters."});
        p.Tell("Too mant characters.", text, Icon::Error);
    } else if (s == Section::Appraisals || s == Section::Discipline) {
        p.Tell("Too many characters.",
               "This field can only have " + n + " chacters (see Help screen.)  It will be truncated to " +
                   n + " characters.",
               Icon::Error);
    } else if (s == Section::Memos) {
        p.Tell("Input is too long",
               "This summary can only have 30 letters.  It will be truncated to 30 letters.", Icon::Warning);
    } else {
        p.Tell("Input is too long",
               "This field can only have " + n + " letters.  It will be truncated to " + n + " letters.",
               Icon::Warning);
    }
}

// The argument is the wording by which the message names the box, such as "date of the appraisal",
// not the text the user typed.
void DateFormatMessage(const char* date, platform::Prompter& p) {
    common::Tell(p, common::DateFormatMessage(date));
}

} // namespace

// The frames are built on the first call and kept, so the returned reference stays valid while the
// program runs.
const DialogFrame& FrameOf(Section section) {
    static const std::vector<DialogFrame> frames = MakeFrames();
    return frames[static_cast<std::size_t>(section)];
}

// Built once on the first call and never changed afterwards, so references to a spec or to its
// fields can be held. The lookup is by position, which is why the order in MakeSpecs must match
// the enum.
const SectionSpec& Spec(Section section) {
    static const std::vector<SectionSpec> specs = MakeSpecs();
    return specs[static_cast<std::size_t>(section)];
}

// When no key matches, the section passed in is left as it was, so a caller must test the result
// before using it.
bool SectionByKey(const std::string& key, Section& section) {
    for (Section s : AllSections)
        if (Spec(s).Key == key) {
            section = s;
            return true;
        }
    return false;
}

int SlotCount(Section section) {
    return Spec(section).Slots;
}

// Slots count from 1, as the list rows do, and the array from 0. The slot is not checked here: 0
// or a number above SlotCount would read outside the array.
bool SlotInUse(const EmployeeRecord& record, Section section, int slot) {
    return WithSlots(record, section, [slot](const auto& a) {
        return store::InUse(a[static_cast<std::size_t>(slot - 1)].InUse);
    });
}

// Counts from slot 1 and stops at the first free one, so it is right only while the used slots are
// packed. With slots 1, 2 and 4 in use it returns 2, and the entry in slot 4 would be overlooked
// by adding and deleting.
int CountEntries(const EmployeeRecord& record, Section section) {
    int n = 0;
    while (n < SlotCount(section) && SlotInUse(record, section, n + 1))
        ++n;
    return n;
}

// Gives one text for each field in table order, whether or not the slot is in use. Amounts come
// back as displayed, so reading an entry and writing it again can lose fractions of a penny.
EntryTexts ReadEntry(const EmployeeRecord& record, Section section, int slot) {
    return WithSlots(record, section, [&](const auto& a) {
        EntryTexts t;
        for (int f = 0; f < FieldCount(section); ++f)
            t.push_back(Get(a[static_cast<std::size_t>(slot - 1)], f));
        return t;
    });
}

// Replaces the whole entry. It is reset first, so a field for which texts has no element ends at
// its default instead of keeping what the slot held before; surplus texts are ignored. Nothing is
// validated here, and StoreEntry checks dates before it calls.
void WriteEntry(EmployeeRecord& record, Section section, int slot, const EntryTexts& texts) {
    WithSlots(record, section, [&](auto& a) {
        auto& e = a[static_cast<std::size_t>(slot - 1)];
        e = {};
        store::SetInUse(e.InUse, true);
        for (int f = 0; f < FieldCount(section) && f < static_cast<int>(texts.size()); ++f)
            Set(e, f, texts[static_cast<std::size_t>(f)]);
    });
}

// Clears the contents as well as the in-use mark. It does not close the gap, so callers move the
// later entries up first and free the last slot.
void FreeSlot(EmployeeRecord& record, Section section, int slot) {
    WithSlots(record, section, [&](auto& a) {
        auto& e = a[static_cast<std::size_t>(slot - 1)];
        e = {};
        store::SetInUse(e.InUse, false);
    });
}

// ---- Boxes ----

BoxResult LeaveEntryField(Section s, int field, const std::string& text, platform::Prompter& p) {
    const FieldSpec& f = Spec(s).Fields.at(static_cast<std::size_t>(field));
    const std::string t = store::Trim(text);
    switch (f.Kind) {
    // A date is only trimmed at this point; a text that is no date is refused later, when
    // StoreEntry runs.
    case FieldKind::Date:
        return {t, false};
    // The box is rewritten from the number read, so "12.5" becomes "12.50" and a zero becomes
    // blank.
    case FieldKind::Amount: {
        const double v = common::LeadingValue(t);
        return {AmountText(v), false};
    }
    case FieldKind::Increment: {
        // Blank is allowed and must be tested before the number is parsed, or it would be refused
        // as an illegal number.
        if (t.empty()) return {};
        const auto v = common::NumberOf(t);
        if (!v || *v > 99 || *v < 1) {
            p.Tell("Error in input",
                   common::Paragraphs({"You have entered an illegal number.",
                                       "This field can be blank or accept numbers in the range 1 to 99.",
                                       "Return and enter a correct number."}),
                   Icon::Warning);
            // The wrong text is wiped and the focus held, so the user starts again from an empty
            // box.
            return {"", true};
        }
        return {t, false};
    }
    case FieldKind::Text:
        break;
    }
    const int limit = f.BoxLimit;
    // The length is measured after trimming, so trailing spaces alone never set off the warning. A
    // text of exactly the limit passes; with a limit of 20, the 21st character brings the message
    // and the cut.
    if (limit <= 0 || static_cast<int>(t.size()) <= limit) return {t, false};
    TooLong(f, s, limit, p);
    // The course dialogs let the focus move on after the cut; the others keep it.
    const bool moveOn = s == Section::Training || s == Section::CPR;
    return {t.substr(0, static_cast<std::size_t>(limit)), !moveOn};
}

// ---- The dialog's OK ----

bool CanAddEntry(const EmployeeRecord& copy, Section section, platform::Prompter& p) {
    if (CountEntries(copy, section) < SlotCount(section)) return true;
    p.Tell("Too many entries.", Spec(section).LimitMessage, Icon::Warning);
    return false;
}

// The row is 0 for a new entry, or the 1-based slot of the entry being edited. All checks and the
// one question come before the first change to copy, so every refusal leaves it untouched. The
// outcome's number is the field to return to, or -1 when there is none. An edit is done as a
// removal followed by an insertion, because a changed date may move the entry to another place.
EntryOutcome StoreEntry(EmployeeRecord& copy, Section s, const EntryTexts& input, int editingRow,
                        platform::Prompter& p) {
    const SectionSpec& spec = Spec(s);
    EntryTexts boxes = input;
    // Brings the list to exactly the section's number of fields, so the indexing below is valid
    // even when the caller sent fewer texts.
    boxes.resize(spec.Fields.size());
    for (auto& b : boxes)
        b = store::Trim(b);
    if (boxes[0].empty()) {
        p.Tell("Error in date", common::Paragraphs({spec.MissingDate, "Return and enter a valid date"}),
               Icon::Error);
        return {false, 0};
    }
    const auto date = common::ParseDate(boxes[0]);
    if (!date) {
        DateFormatMessage(s == Section::Appraisals ? "date of the appraisal" : "date", p);
        return {false, 0};
    }
    // The date is stored in the standard form whatever form was typed, so that later reads and
    // comparisons see one spelling.
    boxes[0] = common::FormatDate(*date);
    int count = CountEntries(copy, s);
    if (editingRow < 0 || editingRow > count) return {false, -1};
    // Only a new entry needs a free slot; an edit gives up its own slot first, so it is allowed in
    // a full list.
    if (editingRow == 0 && count >= spec.Slots) {
        p.Tell("Too many entries.", spec.LimitMessage, Icon::Warning);
        return {false, -1};
    }
    // Every other date field must be blank or a date.
    for (std::size_t f = 1; f < spec.Fields.size(); ++f) {
        if (spec.Fields[f].Kind != FieldKind::Date || boxes[f].empty()) continue;
        const auto d = common::ParseDate(boxes[f]);
        if (!d) {
            DateFormatMessage(s == Section::Appraisals ? "date for the next appraisal" : "date", p);
            return {false, static_cast<int>(f)};
        }
        boxes[f] = common::FormatDate(*d);
    }
    // Only one entry may hold a next date: the alerts take it as the employee's next one.
    if (spec.NextDateField >= 0 && !boxes[static_cast<std::size_t>(spec.NextDateField)].empty()) {
        int others = 0;
        // The edited entry is skipped because its old next date is about to be replaced; counting
        // it would ask the question each time a sole next date was edited.
        for (int slot = 1; slot <= spec.Slots; ++slot)
            if (slot != editingRow && SlotInUse(copy, s, slot) &&
                !ReadEntry(copy, s, slot)[static_cast<std::size_t>(spec.NextDateField)].empty())
                ++others;
        if (others > 0) {
            const std::string what = s == Section::CPR ? "Proposed date of next CPR training course."
                                                       : "Proposed Date of Next Appraisal.";
            const std::string why = s == Section::CPR ? "multiple dates of next CPR training"
                                                      : "multiple dates of next appraisal";
            const std::string text =
                std::string(editingRow == 0 ? "You have entered a new " : "You have entered a ") + ListQuote +
                what + ListQuote + "  The computer will remove any other such dates as " + why +
                " will cause problems in the Alert screens.";
            // Cancel is the default answer. Anything but Ok leaves every existing date in place
            // and stores nothing.
            if (p.Ask("More than one date.", text, Icon::Information, Buttons::OkCancel, Answer::Cancel) !=
                Answer::Ok)
                return {false, -1};
            // The edited slot is cleared too, which does no harm as it is taken out just below.
            // Rewriting entries through their texts loses nothing here, since the two sections
            // with a next date have no amount fields.
            for (int slot = 1; slot <= spec.Slots; ++slot) {
                if (!SlotInUse(copy, s, slot)) continue;
                EntryTexts e = ReadEntry(copy, s, slot);
                e[static_cast<std::size_t>(spec.NextDateField)].clear();
                WriteEntry(copy, s, slot, e);
            }
        }
    }
    // Edit: the entry is taken out, the later ones moving up.
    if (editingRow > 0) {
        // Copying upwards from the edited row closes the gap. Editing row 2 of 4 moves slot 3 into
        // 2 and slot 4 into 3; the old slot 4 is then a duplicate, which is freed, leaving a count
        // of 3.
        WithSlots(copy, s, [&](auto& a) {
            for (int i = editingRow; i < count; ++i)
                a[static_cast<std::size_t>(i - 1)] = a[static_cast<std::size_t>(i)];
        });
        FreeSlot(copy, s, count);
        --count;
    }
    // Above the first entry dated the same or earlier.
    int p0 = 1;
    // Finds the place that keeps the newest entry first. With entries of 2020, 2018 and 2015, a
    // new one of 2019 stops at slot 2. An entry of the same date ends up below the new one, and an
    // entry whose own date cannot be read also stops the search.
    while (p0 <= count) {
        const auto serial = EntrySerial(ReadEntry(copy, s, p0)[0]);
        if (!serial || *serial <= common::DateSerial(*date)) break;
        ++p0;
    }
    // Runs from the end downwards so that no entry is overwritten before it has been moved. The
    // first write goes to slot count + 1, which exists because a new entry was checked against the
    // slot limit and an edit has just lowered the count.
    WithSlots(copy, s, [&](auto& a) {
        for (int i = count; i >= p0; --i)
            a[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i - 1)];
    });
    WriteEntry(copy, s, p0, boxes);
    return {true, -1};
}

// ---- The list screen ----

bool DeleteEntry(EmployeeRecord& copy, Section s, int row, platform::Prompter& p) {
    const int count = CountEntries(copy, s);
    if (row < 1 || row > count) return false;
    const std::string date = WithSlots(copy, s, [row](const auto& a) {
        const auto& e = a[static_cast<std::size_t>(row - 1)];
        // The pay history names its date DateChanged and the other entry types name it Date. The
        // choice is made at compile time, so each type compiles only the branch it supports.
        if constexpr (requires { e.DateChanged; })
            return e.DateChanged.Str();
        else
            return e.Date.Str();
    });
    const std::string text = Spec(s).DeleteQuestion + (s == Section::Appraisals ? store::Trim(date) : date) +
                             "\n\nDo you want to continue?";
    // No is the default, and only a definite Yes goes on to the removal.
    if (p.Ask("Warning", text, Icon::Question, Buttons::YesNo, Answer::No) != Answer::Yes) return false;
    // Each later entry moves up one slot, keeping the date order and the packing. Deleting the
    // last row moves nothing, and the freeing below does all the work.
    WithSlots(copy, s, [&](auto& a) {
        for (int i = row; i < count; ++i)
            a[static_cast<std::size_t>(i - 1)] = a[static_cast<std::size_t>(i)];
    });
    // Nothing deleted stays in the record.
    FreeSlot(copy, s, count);
    return true;
}

// Compares the section slot by slot over the whole array, not just the packed part. The contents
// of a slot free in both records are ignored, so leftover text there is not a change.
bool SectionDiffers(const EmployeeRecord& a, const EmployeeRecord& b, Section s) {
    // Only the value 1 means monitored; two records holding different values other than 1 count as
    // equal.
    if (s == Section::CPR && (a.CPRMonitored == 1) != (b.CPRMonitored == 1)) return true;
    for (int slot = 1; slot <= SlotCount(s); ++slot) {
        const bool used = SlotInUse(a, s, slot);
        if (used != SlotInUse(b, s, slot)) return true;
        // The texts catch dates, words and the increment number. Amounts that differ by less than
        // the display shows get past this test and are left to the next one.
        if (used && ReadEntry(a, s, slot) != ReadEntry(b, s, slot)) return true;
        if (used) {
            // Amounts are shown to the penny; the stored numbers are compared exactly.
            const bool same = WithSlots(a, s, [&](const auto& arrA) {
                return WithSlots(b, s, [&](const auto& arrB) {
                    using EA = std::decay_t<decltype(arrA[0])>;
                    using EB = std::decay_t<decltype(arrB[0])>;
                    // Both calls get the same section, so at run time the two entry types match.
                    // The compiler still builds every pairing of the seven types, and this test
                    // keeps the member comparisons out of pairs that have no common members.
                    if constexpr (std::is_same_v<EA, EB>) {
                        const auto& x = arrA[static_cast<std::size_t>(slot - 1)];
                        const auto& y = arrB[static_cast<std::size_t>(slot - 1)];
                        // RatePerHour picks out the pay history and Cost the training courses, the
                        // two entry types with amounts. For example, 10.001 and 10.004 both show
                        // as 10.00 but count as different here. A new entry type with amounts
                        // would need a branch of its own.
                        if constexpr (requires { x.RatePerHour; })
                            return x.RatePerHour == y.RatePerHour && x.HoursPerWeek == y.HoursPerWeek &&
                                   x.MonthlySalary == y.MonthlySalary && x.AnnualSalary == y.AnnualSalary;
                        else if constexpr (requires { x.Cost; })
                            return x.DurationDays == y.DurationDays && x.Cost == y.Cost &&
                                   x.Reimbursed == y.Reimbursed;
                        else
                            return true;
                    } else {
                        return true;
                    }
                });
            });
            if (!same) return true;
        }
    }
    return false;
}

// The whole record is assigned, not just the section, so anything changed in profileCopy since the
// list's copy was made would be overwritten. The assignment must come before listCopy is cleared.
// The result is measured against the record as read, not the previous profile copy: -1 for
// changed, 0 when the section is back to what was read.
int ListOk(Section s, EmployeeRecord& listCopy, EmployeeRecord& profileCopy, const EmployeeRecord& asRead,
           bool cprMonitored) {
    if (s == Section::CPR) listCopy.CPRMonitored = cprMonitored ? 1 : 0;
    profileCopy = listCopy;
    // Monitoring given up: the courses go with it (the list's own copy keeps them for a tick again).
    if (s == Section::CPR && !cprMonitored)
        for (auto& course : profileCopy.CPRCourses) {
            // The courses are blanked in the profile's copy only. If the record as read held any,
            // their slots now differ and the flag returned is -1.
            store::SetInUse(course.InUse, false);
            course.Date.Blank();
            course.NextCourseDate.Blank();
            course.Location.Blank();
            course.Trainer.Blank();
        }
    store::ClearEmployeeRecord(listCopy);
    return SectionDiffers(profileCopy, asRead, s) ? -1 : 0;
}

// Returns true when the screen may close. The comparison is with the profile's copy, so changes
// already accepted by an earlier OK do not raise the question again.
bool ConfirmListCancel(Section s, const EmployeeRecord& listCopy, const EmployeeRecord& profileCopy,
                       bool cprMonitored, platform::Prompter& p) {
    // The tick lives on the screen until OK, so it is put into a temporary copy; a changed tick
    // then counts as a change while the list's own copy stays as it was.
    EmployeeRecord shown = listCopy;
    if (s == Section::CPR) shown.CPRMonitored = cprMonitored ? 1 : 0;
    if (!SectionDiffers(shown, profileCopy, s)) return true;
    return AskToLoseChanges(s, p);
}

// Texts missing from either list count as blank, so lists of different lengths can be compared.
// Dates are compared as typed: "1/2/2020" against "01/02/2020" is a change, although both name the
// same day.
bool EntryBoxesChanged(Section s, const EntryTexts& opened, const EntryTexts& boxes) {
    const SectionSpec& spec = Spec(s);
    for (std::size_t f = 0; f < spec.Fields.size(); ++f) {
        const std::string was = f < opened.size() ? store::Trim(opened[f]) : std::string();
        const std::string now = f < boxes.size() ? store::Trim(boxes[f]) : std::string();
        if (was == now) continue;
        // An amount retyped to the same value ("12.5" for "12.50") stores nothing new.
        const FieldKind kind = spec.Fields[f].Kind;
        // Numbers are compared by value, and only when the texts already differ. Each field that
        // passes moves on to the next, so one real change anywhere still gives true.
        if ((kind == FieldKind::Amount || kind == FieldKind::Increment) &&
            common::LeadingValue(was) == common::LeadingValue(now))
            continue;
        return true;
    }
    return false;
}

// True means the dialog may close: either nothing was changed, in which case the user is not
// asked, or the user agreed to lose the changes.
bool ConfirmEntryCancel(Section s, const EntryTexts& opened, const EntryTexts& boxes, platform::Prompter& p) {
    return !EntryBoxesChanged(s, opened, boxes) || AskToLoseChanges(s, p);
}

// Shared by the Cancel of the list and of the entry dialog, with the wording taken from the
// section's table entry. No is the default, and any answer but Yes keeps the screen open with its
// changes.
bool AskToLoseChanges(Section s, platform::Prompter& p) {
    const SectionSpec& spec = Spec(s);
    const std::string text =
        spec.CancelFirst + "\n\nIf you continue then the changes will be lost.\n\n" + spec.CancelQuestion +
        "\n\nClick on YES to lose the changes, or click on NO and then use the OK button to save "
        "the changes.";
    return p.Ask(spec.CancelTitle, text, Icon::Information, Buttons::YesNo, Answer::No) == Answer::Yes;
}

} // namespace personnel
