#pragma once
// The seven dated lists of the personnel file (pay history, training, CPR courses, appraisals,
// discipline, memos, attached documents): what each holds, the checks of their entry boxes, and the
// editing steps of the list screens and their entry dialogs. Entries are kept in slots 1..n with no
// gap, newest first; an entry dated like others goes above them.
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "store/Records.h"

namespace personnel {

enum class Section { PayHistory, Training, CPR, Appraisals, Discipline, Memos, Documents };
constexpr Section AllSections[] = {Section::PayHistory, Section::Training,   Section::CPR,
                                   Section::Appraisals, Section::Discipline, Section::Memos,
                                   Section::Documents};

enum class FieldKind { Date, Text, Amount, Increment };

struct FieldSpec {
    std::string Key;     // the field's name in payroll-tool
    std::string Caption; // the box's label
    FieldKind Kind = FieldKind::Text;
    int Width = 10;         // characters kept in the record (texts)
    int BoxLimit = 0;       // characters the box takes before its warning (0: the box's maximum)
    bool MultiLine = false; // a free-text box cut at Width as it is typed
    bool IsPath = false;    // a linked-document position
    std::string Unit;       // shown beside an amount's box: a pound sign or "hours"
};

struct SectionSpec {
    Section Id;
    std::string Key; // its name in payroll-tool
    int Slots = 0;
    std::string ListCaption;   // followed by the employee's name
    std::string DialogCaption; // followed by the employee's name ("" keeps DialogTitle)
    std::string DialogTitle;   // the dialog's fixed caption where it has one
    std::string MissingDate;
    std::string LimitMessage;
    std::string DeleteQuestion; // followed by the entry's date
    std::string CancelFirst, CancelQuestion, CancelTitle;
    std::string Note; // the explanatory text above the grid
    std::vector<FieldSpec> Fields;
    int NextDateField = -1; // the one-next-date rule's field (CPR courses, appraisals)
};

const SectionSpec& Spec(Section section);

// The entry dialog's frame: its caption and the notes it holds, one paragraph each.
struct DialogFrame {
    std::string Caption;
    std::vector<std::string> Notes;
};
const DialogFrame& FrameOf(Section section);
// The section of a payroll-tool name, or false.
bool SectionByKey(const std::string& key, Section& section);

// The texts of one entry's boxes, as the dialog shows them (Windows-1252 bytes).
using EntryTexts = std::vector<std::string>;

int SlotCount(Section section);
bool SlotInUse(const store::EmployeeRecord& record, Section section, int slot); // slot 1-based
// The used slots from the first up to the first free one.
int CountEntries(const store::EmployeeRecord& record, Section section);
EntryTexts ReadEntry(const store::EmployeeRecord& record, Section section, int slot);
// Stores the boxes into the slot, in use: texts trimmed and cut to their width, numbers from the text.
void WriteEntry(store::EmployeeRecord& record, Section section, int slot, const EntryTexts& texts);
void FreeSlot(store::EmployeeRecord& record, Section section, int slot); // marker free, fields blank

// ---- Boxes ----

struct BoxResult {
    std::string Text;
    bool KeepFocus = false;
};
// Leaving a field of an entry dialog: its length or number check, with the field's message. A date field
// is a date box, checked by the dialog as such: its text stands here as typed.
BoxResult LeaveEntryField(Section section, int field, const std::string& text, platform::Prompter& prompter);

// ---- The dialog's OK ----

struct EntryOutcome {
    bool Stored = false;
    int FocusField = -1; // the box a refusal returns to (-1: none)
};
// editingRow 0 adds the entry; otherwise the entry of that row is replaced. The checks in order, each
// refusal with its message; then the entry is taken out (Edit) and put in date order.
EntryOutcome StoreEntry(store::EmployeeRecord& copy, Section section, const EntryTexts& boxes, int editingRow,
                        platform::Prompter& prompter);
// Add at the list's limit: false after the "Too many entries." message.
bool CanAddEntry(const store::EmployeeRecord& copy, Section section, platform::Prompter& prompter);

// ---- The list screen ----

// Asks before deleting the row; on Yes the later entries move up and the freed slot is blanked.
bool DeleteEntry(store::EmployeeRecord& copy, Section section, int row, platform::Prompter& prompter);
// Whether the section (markers and the fields of used slots; for CPR courses the monitoring flag too)
// differs between two copies.
bool SectionDiffers(const store::EmployeeRecord& a, const store::EmployeeRecord& b, Section section);
// The list's OK: the list's copy passes up into the profile's copy. Unticked CPR monitoring frees all
// ten course slots of the profile's copy and blanks them. Returns the section's change flag: -1 while the
// profile's copy differs from the record as read.
int ListOk(Section section, store::EmployeeRecord& listCopy, store::EmployeeRecord& profileCopy,
           const store::EmployeeRecord& asRead, bool cprMonitored);
// The list's Cancel: asks only when the list's copy differs from what it opened with; false on No.
bool ConfirmListCancel(Section section, const store::EmployeeRecord& listCopy,
                       const store::EmployeeRecord& profileCopy, bool cprMonitored,
                       platform::Prompter& prompter);
// The list's question before changes are lost (Yes and No, No the default); true on Yes.
bool AskToLoseChanges(Section section, platform::Prompter& prompter);

// ---- Leaving an entry dialog without storing ----

// Whether the dialog's boxes hold anything it did not open with: texts compared trimmed, amounts by value.
bool EntryBoxesChanged(Section section, const EntryTexts& opened, const EntryTexts& boxes);
// The entry dialog's Cancel or Escape: typed entries are not dropped unasked; the list's own question,
// asked only when the boxes changed. False on No (the dialog stays open).
bool ConfirmEntryCancel(Section section, const EntryTexts& opened, const EntryTexts& boxes,
                        platform::Prompter& prompter);

} // namespace personnel
