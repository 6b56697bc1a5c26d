#pragma once
// The P38A wizard's list of people paid outside the payroll, as EOYP38AData.p07 holds it: all 20
// records in memory (entries 1..Count in use, the rest free but keeping their old bytes), the delete
// that closes the gap, and the checks of the entry screen.
#include <array>
#include <optional>
#include <string>

#include "platform/Prompter.h"
#include "store/DataSet.h"

namespace efiling {

struct P38AEntryList {
    std::array<store::P38AEmployeeRecord, store::MaxP38AEntries + 1> Entries{}; // 1..20 (0 unused)
    int Count = 0;
};

// Records 1..20 (a missing or short file reads as free records); the count stops at the first free one.
P38AEntryList ReadP38AEntryList(const store::DataSet& data);
// All 20 records, entries 1..Count marked in use and the rest free, written whole through a temporary
// file so that a failed write leaves the old list.
void WriteP38AEntryList(const store::DataSet& data, const P38AEntryList& list);
// Removes entry `row` (1..Count): later entries move up, the last place is marked free.
void DeleteP38AEntry(P38AEntryList& list, int row);

// The entry screen's boxes as typed (texts trimmed by the screen as each box is left).
struct P38AEntryForm {
    std::string Title; // "Mrs", "Mr", "Miss", "Ms" or blank
    std::string Forename, Surname;
    std::array<std::string, 4> Address;
    std::string Postcode, NINumber, WorkType, StartDate, FinishDate;
    double Pay = 0;
    bool SectionA = false;
};
// The boxes, numbered as the screen numbers them.
enum class P38ABox {
    Unchanged = -1,
    Forename,
    Surname,
    Address1,
    Address2,
    Address3,
    Address4,
    Postcode,
    NINumber,
    WorkType,
    StartDate,
    FinishDate,
    Pay
};

// OK's checks in order, each refusal shown; Passed, or the box that takes the focus (Unchanged: where it
// is). A faulty postcode is asked about: Yes goes on with it as typed.
struct P38AEntryCheck {
    bool Passed = false;
    P38ABox Focus = P38ABox::Unchanged;
};
P38AEntryCheck CheckP38AEntry(const P38AEntryForm& form, platform::Prompter& prompter);
// The record OK stores (texts cut to their widths, "A" or "B").
store::P38AEmployeeRecord P38ARecordOf(const P38AEntryForm& form);
P38AEntryForm P38AFormOf(const store::P38AEmployeeRecord& record);

// Leaving a box: the text it shows afterwards and whether it keeps the focus.
struct BoxLeft {
    std::string Text;
    bool KeepFocus = false;
};
BoxLeft LeaveP38ANINumber(const std::string& typed, platform::Prompter& prompter);
BoxLeft LeaveP38AWorkType(const std::string& typed, platform::Prompter& prompter);
BoxLeft LeaveP38APay(const std::string& typed);

// Add with 20 entries: "Too many entries." naming the helpline's number.
void TooManyP38AEntries(const std::string& helplineTelephone, platform::Prompter& prompter);

} // namespace efiling
