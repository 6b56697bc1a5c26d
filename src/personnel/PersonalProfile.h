#pragma once
// The personal profile's forms: the main details, family, emergency contacts and hepatitis status,
// their box checks and OK steps, the age shown beside a date of birth, and the profile's Cancel
// question. The forms edit a working copy; only the employee screen's save writes the record.
#include <array>
#include <string>
#include <vector>

#include "common/DateText.h"
#include "common/Dates.h"
#include "personnel/PersonnelLists.h"
#include "platform/Prompter.h"
#include "store/Records.h"

namespace personnel {

// Whole years from the date to today, the birthday counting on the day itself; 0 for an empty text,
// a text that is not a date, or a date not yet a year ago.
int CalculateAgeInYears(const std::string& date, const common::Date& today);

// ---- Categories of the profile, in the order its Cancel lists them ----

enum class Category {
    Photograph,
    Family,
    Emergency,
    PayHistory,
    Training,
    Appraisals,
    Discipline,
    Memos,
    Documents,
    Hepatitis,
    EmployeeAlerts,
    CPR
};
constexpr int CategoryCount = 12;
Category CategoryOf(Section section);
// The line the profile's Cancel shows for a changed category.
std::string ChangeLine(Category category);
// The profile's Cancel: asks when any category changed; false on No.
bool ConfirmProfileCancel(const std::vector<Category>& changed, platform::Prompter& prompter);

// ---- Main details ----

// Leaving the surname (20 characters) or forename (11) box: cut with the "Too many letters" warning.
BoxResult LeaveNameBox(bool surname, const std::string& text, platform::Prompter& prompter);
// The characters HMRC accepts, checked at OK; false after the message naming the first other one.
bool CheckSurname(const std::string& text, platform::Prompter& prompter);
bool CheckForename(const std::string& text, platform::Prompter& prompter);

struct ProfileBoxes {
    std::string KnownAs, Mobile, EMail, InductionDate;
};
// The profile's own fields into its copy (an induction date that is not a date stored blank).
void StoreProfileBoxes(store::EmployeeRecord& copy, const ProfileBoxes& boxes);
// Whether any field the personal profile keeps differs between two copies.
bool PersonnelFileDiffers(const store::EmployeeRecord& a, const store::EmployeeRecord& b);

// ---- Family ----

// Boxes 0..3 the spouse's name, date of birth, work telephone and mobile; then name and date of birth
// of children 1..4.
using FamilyBoxes = std::array<std::string, 12>;
FamilyBoxes FamilyFromRecord(const store::EmployeeRecord& record);
// The boxes holding a date of birth (the spouse's and each child's): date boxes, with their own message
// for a text that is no date.
bool IsFamilyDateBox(int box);
common::ScreenMessage FamilyDateMessage();
// Leaving a name or telephone box: names cut to 30, telephones to 15 ("Too long").
BoxResult LeaveFamilyBox(int box, const std::string& text, platform::Prompter& prompter);
// OK: the spouse stored, the named children packed into slots 1.. in screen order.
void StoreFamily(store::EmployeeRecord& copy, const FamilyBoxes& boxes);
bool FamilyDiffers(const store::EmployeeRecord& a, const store::EmployeeRecord& b);

// ---- Emergency contacts ----

// Boxes 0..6 the first contact (name, relationship, two address lines, post code, telephone,
// mobile), 7..13 the second.
using ContactBoxes = std::array<std::string, 14>;
int ContactBoxLimit(int box);
ContactBoxes ContactsFromRecord(const store::EmployeeRecord& record);
BoxResult LeaveContactBox(int box, const std::string& text, platform::Prompter& prompter);
// OK: a contact with any text is in use, one without is free and blank; they are not packed.
void StoreContacts(store::EmployeeRecord& copy, const ContactBoxes& boxes);
bool ContactsDiffer(const store::EmployeeRecord& a, const store::EmployeeRecord& b);

// ---- Hepatitis ----

struct HepatitisBoxes {
    bool Monitored = false;
    // Immunisations 1..4, boosters 1..4, checks 1..3, the reminder.
    std::array<std::string, 12> Dates{};
    std::array<std::string, 3> Results{};
};
HepatitisBoxes HepatitisFromRecord(const store::EmployeeRecord& record);
// The message for a hepatitis date that is no date.
common::ScreenMessage HepatitisDateMessage();
// Leaving a date box: HepatitisDateMessage for a text that is not a date; no century correction.
BoxResult LeaveHepatitisDate(const std::string& text, platform::Prompter& prompter);
// Leaving a result box: cut to 30 with "Too many characters.".
BoxResult LeaveHepatitisResult(const std::string& text, platform::Prompter& prompter);
struct HepatitisOutcome {
    bool Stored = false;
    int FocusDate = -1; // the date box a refusal returns to
};
// OK: every date checked while monitored; with monitoring off every date, result and the reminder are
// blanked.
HepatitisOutcome StoreHepatitis(store::EmployeeRecord& copy, const HepatitisBoxes& boxes,
                                platform::Prompter& prompter);
// The monitoring flag, dates, results and reminder of one record into another.
void CopyHepatitis(const store::EmployeeRecord& from, store::EmployeeRecord& to);
bool HepatitisDiffers(const store::EmployeeRecord& a, const store::EmployeeRecord& b);

// The change flag of a category between the profile's copy and the record as read (-1 changed).
int CategoryFlag(Category category, const store::EmployeeRecord& profileCopy,
                 const store::EmployeeRecord& asRead);

} // namespace personnel
