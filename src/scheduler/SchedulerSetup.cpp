/*
 * Keeps the scheduler's setup: the holiday period, break types and public holidays in the practice
 * settings, and the bookings that depend on them. A change to the bookings reads the bookings file
 * whole, splits it into fixed-length records, edits those in memory and writes them back through
 * one staged transaction, along with the settings when these change too. The check functions
 * return a refusal or nothing, and the message functions only build text, so the caller asks the
 * questions and then calls the function that acts. Entries must pass CheckSetupEntries before they
 * are applied, because the later steps use the parsed dates without testing them.
 */
#include "scheduler/SchedulerSetup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DateText.h"
#include "common/Dates.h"
#include "common/Validation.h"
#include "platform/FolderRead.h"
#include "scheduler/Bookings.h"
#include "store/Layout.h"
#include "store/StagedChange.h"

namespace scheduler {

namespace {

const char* const BookingsFile = "Sched07.dat";
const char* const SettingsFile = "Pract07.dat";
const std::string QuoteMark = "\"";

// The bookings file as 8400 records of 11 bytes; records past the end of the file are free.
using RawBookings = std::vector<std::string>;

// The buffer gets its full record length before encoding, because Encode writes straight into it
// through a raw pointer.
std::string EncodeBooking(const store::ScheduleBreakRecord& r) {
    std::string bytes(store::ScheduleBreakRecordLength, '\0');
    store::LayoutOf<store::ScheduleBreakRecord>().Encode(&r, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// Encoded once and shared by reference, since it fills thousands of records at a time in
// SplitBookings and BlankArea.
const std::string& BlankBooking() {
    static const std::string blank = EncodeBooking(store::BlankScheduleBreak());
    return blank;
}

// Reads through a raw pointer, so the string must hold a whole record. The entries SplitBookings
// makes for the two year areas do.
ScheduleBreak DecodeBooking(const std::string& bytes) {
    store::ScheduleBreakRecord r;
    store::LayoutOf<store::ScheduleBreakRecord>().Decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         &r);
    return UnpackScheduleRecord(r);
}

// Starts with blank records in both year areas and overlays the whole records found in the file.
// An empty or short file therefore still gives the full set, and a record cut off at the end of
// the file stays blank.
RawBookings SplitBookings(const std::string& file) {
    RawBookings out(BookingRecords, BlankBooking());
    const std::size_t length = store::ScheduleBreakRecordLength;
    for (std::size_t n = 0; n < out.size() && (n + 1) * length <= file.size(); ++n)
        out[n] = file.substr(n * length, length);
    // Records kept past the two areas are left as they are.
    std::string tail;
    // The integer division keeps whole records only. With 8400 records of 11 bytes the two areas
    // take 92400 bytes; a file of 92415 bytes holds 8401 whole records, so the tail is one record
    // of 11 bytes and the last 4 bytes are dropped.
    if (file.size() > out.size() * length)
        tail = file.substr(out.size() * length, (file.size() / length - out.size()) * length);
    // The tail goes in as one extra element, however many records it holds. Loops over single
    // records must therefore stop at BookingRecords and not at records.size().
    if (!tail.empty()) out.push_back(tail);
    return out;
}

// Joins the elements in order, the tail last, so unchanged records return to the same place in the
// file.
std::string JoinBookings(const RawBookings& records) {
    std::string out;
    out.reserve(records.size() * store::ScheduleBreakRecordLength);
    for (const auto& r : records)
        out += r;
    return out;
}

// Looks at the first byte only, which saves decoding records that are free.
bool RecordInUse(const std::string& bytes) {
    return !bytes.empty() && bytes[0] == store::InUseMarker;
}

// Employee and slot both count from 1, and each employee has a run of Slots() records beginning at
// the year's offset. Employee 1, slot 1 is at index Offset(); employee 3, slot 2 is at 2 * Slots()
// + 1 + Offset(). Nothing is range-checked, so callers must stay within the employee and slot
// limits. The result refers into the vector, and assigning to it changes the booking.
std::string& Record(RawBookings& records, const HolidayYear& year, int employee, int slot) {
    return records[static_cast<std::size_t>((employee - 1) * year.Slots() + slot + year.Offset() - 1)];
}

std::string ReadBookings(const store::DataSet& data) {
    return platform::ReadFileIfThere(data.Handle(), data.Name(BookingsFile), LargestBookingsFile);
}

// Returns employee numbers counted from 1, in ascending order. The employee file is opened once
// for the whole scan.
std::vector<int> EmployeesInUse(const store::DataSet& data) {
    std::vector<int> out;
    store::RecordFile employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e)
        if (store::InUse(data.ReadEmployeeRecord(employees, e).InUse)) out.push_back(e);
    return out;
}

// This year's bookings of the employees in use that lie wholly outside first..last are dropped; each
// employee's remaining bookings close up into slots 1..n as a store of the chart leaves them.
int DropOutside(RawBookings& records, const std::vector<int>& employees, int first, int last) {
    // Marked as this year, so Record addresses only this year's area and next year's bookings are
    // not touched.
    const HolidayYear year{true, first, last};
    int dropped = 0;
    for (const int e : employees) {
        // Copies are collected before any slot is rewritten, because the closed-up bookings go
        // back into the same slots they came from.
        std::vector<std::string> kept;
        for (int k = 1; k <= year.Slots(); ++k) {
            const std::string& r = Record(records, year, e, k);
            if (!RecordInUse(r)) continue;
            if (LiesWhollyOutside(DecodeBooking(r), first, last))
                ++dropped;
            else
                kept.push_back(r);
        }
        // If slots 1, 3 and 4 are in use and 3 lies outside, the bookings from 1 and 4 end in
        // slots 1 and 2, the rest become blank and the count rises by 1. Records already marked
        // free are blanked here as well, including the fields FreeType left in them.
        for (int k = 1; k <= year.Slots(); ++k)
            Record(records, year, e, k) =
                k <= static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(k - 1)] : BlankBooking();
    }
    return dropped;
}

// Frees the bookings of one break type in both year areas and for all employee numbers. The type
// counts from 0, so the setting BreakType3 is type 2 here and BreakType4 is type 3. Freed records
// stay in their slots, leaving gaps that are not closed up here.
void FreeType(RawBookings& records, int type) {
    for (int n = 0; n < BookingRecords; ++n) {
        auto& r = records[static_cast<std::size_t>(n)];
        if (!RecordInUse(r)) continue;
        ScheduleBreak b = DecodeBooking(r);
        if (b.BreakType != type) continue;
        b.InUse = false; // the other fields stay
        r = EncodeBooking(PackScheduleRecord(b));
    }
}

// Blanks the whole area of one year, whether or not the employee numbers in it are in use. This
// year's area ends where next year's begins, at NextYearOffset, and a tail past BookingRecords is
// left alone.
void BlankArea(RawBookings& records, bool thisYear) {
    const int first = thisYear ? 0 : NextYearOffset;
    const int last = thisYear ? NextYearOffset : BookingRecords;
    for (int n = first; n < last; ++n)
        records[static_cast<std::size_t>(n)] = BlankBooking();
}

// Writes the bookings (and, when given, the settings) together; nothing changes unless both do. The
// session takes the settings once the change stands.
void CommitBookings(const store::DataSet& data, const RawBookings& records, store::Session* session,
                    const store::PracticeSettings* practice,
                    store::StagedKind kind = store::StagedKind::Correction) {
    store::StagedTransaction staging(data.Handle(), kind);
    staging.Stage(BookingsFile);
    if (practice) staging.Stage(SettingsFile);
    const store::DataSet& staged = staging.Staged();
    // Both writes go to the staged data set, not the live one, so a failure before Commit leaves
    // the live files as they were.
    staged.Handle().WriteWhole(staged.Name(BookingsFile), JoinBookings(records));
    if (practice) store::WritePracticeSettings(staged, *practice);
    // The session changes inside the commit step, so that it does not show settings that were
    // never stored. Without settings to write, the session is left as it is.
    staging.Commit([&] {
        if (session && practice) session->Practice = *practice;
    });
}

// Makes the text exactly the given width: shorter text is filled with spaces and longer text is
// cut.
std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A free entry still has its full widths, 10 characters for the date and 30 for the name, the same
// as an entry in use.
store::PublicHoliday FreeHoliday() {
    return {std::string(1, store::FreeMarker), std::string(10, ' '), std::string(30, ' ')};
}

} // namespace

// ---- holiday period ----

std::optional<PeriodRefusal> CheckHolidayPeriod(const std::string& start, const std::string& end) {
    const auto first = common::SerialOf(store::Trim(start));
    if (!first)
        return PeriodRefusal{{"Error", "The entry for the start of the holiday period is not a valid date."},
                             1};
    const auto last = common::SerialOf(store::Trim(end));
    if (!last)
        return PeriodRefusal{{"Error", "The entry for the end of the holiday period is not a valid date."},
                             2};
    if (*last < *first)
        return PeriodRefusal{{"Error",
                              "The end of the holiday period lies before its start.  Return and correct "
                              "the dates."},
                             2};
    return std::nullopt;
}

// Days are compared as whole numbers, so a half day on the edge of the period counts as inside.
// With a period of 100 to 200, a break ending at 99.5 is outside (99 < 100), while one starting at
// 200.5 is kept (200 is not past 200). A break that overlaps the period only partly is kept too.
bool LiesWhollyOutside(const ScheduleBreak& b, int first, int last) {
    return std::floor(b.End) < first || std::floor(b.Start) > last;
}

// A trial run of DropOutside on records held in memory. Nothing is written, so the caller can ask
// about the bookings before choosing to discard them, and the count matches what a discard with
// the same dates would drop.
int BookingsOutside(const store::DataSet& data, int first, int last) {
    RawBookings records = SplitBookings(ReadBookings(data));
    return DropOutside(records, EmployeesInUse(data), first, last);
}

// ---- break types ----

std::optional<SchedulerMessage> CheckSettingsText(const std::string& text, const std::string& what) {
    // The cast matters where char is signed: an accented letter or pound sign above 0x7f would
    // otherwise be negative, fall below 0x20 and be refused as a control character.
    const bool bad = std::any_of(text.begin(), text.end(), [](char c) {
        return c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (!bad) return std::nullopt;
    return SchedulerMessage{"Error", "The " + what + " cannot hold a double quote (" + QuoteMark +
                                         ") or a control character.  Return and correct the text."};
}

// Takes the stored name rather than the one being typed, so the question names the type the
// existing bookings were entered under. The bookings themselves are freed later, in
// ApplySchedulerSetup.
SchedulerMessage SwitchOffQuestion(const std::string& storedName) {
    return {"Warning", common::Paragraphs({"You have opted to remove the " + store::Trim(storedName) +
                                               ".  If you continue then any scheduler entries under this "
                                               "category will disappear.",
                                           "Are you sure that you want to continue and lose all entries "
                                           "under this category?"})};
}

// ---- public holidays ----

int PublicHolidayCountOf(const PublicHolidayList& list) {
    // Entries count from 1 and must be in use without gaps, as counting stops at the first free
    // one. The limit is tested first, so a full list is not read past its last entry.
    int count = 0;
    while (count < MaxPublicHolidays &&
           list[static_cast<std::size_t>(count + 1)].InUse.starts_with(store::InUseMarker))
        ++count;
    return count;
}

std::optional<SchedulerMessage> CheckPublicHolidayDate(const std::string& date) {
    if (store::Trim(date).empty())
        return SchedulerMessage{"Error in date",
                                common::Paragraphs({"You have failed to enter a date for this "
                                                    "public holiday.",
                                                    "Return and enter a valid date"}),
                                platform::Icon::Error};
    if (!common::IsValidDate(store::Trim(date))) {
        const common::ScreenMessage wrong = common::DateFormatMessage();
        return SchedulerMessage{wrong.Title, wrong.Text};
    }
    return std::nullopt;
}

// Only the warning; PlacePublicHoliday does the cutting.
SchedulerMessage TooLongHolidayText() {
    return {"Too long",
            "The text of the public holiday has more than 30 characters.  It will be truncatted to 30 "
            "characters as this is the maximum length."};
}

SchedulerMessage TooManyPublicHolidays() {
    return {"Too many entries.",
            "There are already 12 public holidays.  This is the maximum number.  Use the "
            "DELETE button to remove an entry before you can add a new entry."};
}

SchedulerMessage DeletePublicHolidayQuestion(const store::PublicHoliday& entry) {
    return {"Warning", common::Paragraphs({"You have opted to remove the public holiday with date " +
                                               PaddedTo(entry.Date, 10),
                                           "Do you want to continue?"})};
}

// Rebuilds the list in date order with the new or edited entry in place. An editingRow within the
// used rows replaces that row; a number outside them, such as 0, adds an entry. Editing row 1 of a
// list with 6 April and 25 December to read 26 December leaves out the old row 1 and puts the
// entry after 25 December. An addition needs a free row, because only the first MaxPublicHolidays
// entries are written back.
void PlacePublicHoliday(PublicHolidayList& list, int editingRow, const std::string& date,
                        const std::string& name) {
    std::vector<store::PublicHoliday> used;
    const int count = PublicHolidayCountOf(list);
    for (int n = 1; n <= count; ++n)
        if (n != editingRow) used.push_back(list[static_cast<std::size_t>(n)]);
    const auto parsed = common::ParseDate(store::Trim(date));
    const int serial = parsed ? common::DateSerial(*parsed) : 0;
    store::PublicHoliday entry{std::string(1, store::InUseMarker),
                               PaddedTo(parsed ? common::FormatDate(*parsed) : store::Trim(date), 10),
                               PaddedTo(store::Trim(name).substr(0, PublicHolidayNameLength), 30)};
    // Finds the first entry that is not earlier, so an entry with the same date as another goes in
    // front of it. A date that cannot be parsed has serial 0 and goes to the top of the list.
    const auto place = std::find_if(used.begin(), used.end(), [serial](const store::PublicHoliday& h) {
        return common::SerialOf(store::Trim(h.Date)).value_or(0) >= serial;
    });
    used.insert(place, entry);
    for (int n = 1; n <= MaxPublicHolidays; ++n)
        list[static_cast<std::size_t>(n)] =
            n <= static_cast<int>(used.size()) ? used[static_cast<std::size_t>(n - 1)] : FreeHoliday();
}

// Moves the later entries up one row and frees the last, which keeps the used rows free of gaps as
// PublicHolidayCountOf needs. A row outside the used ones is ignored.
void DeletePublicHoliday(PublicHolidayList& list, int row) {
    const int count = PublicHolidayCountOf(list);
    if (row < 1 || row > count) return;
    for (int n = row; n < count; ++n)
        list[static_cast<std::size_t>(n)] = list[static_cast<std::size_t>(n + 1)];
    list[static_cast<std::size_t>(count)] = FreeHoliday();
}

// ---- the setup screen's OK ----

SetupEntries SetupEntriesOf(const store::PracticeSettings& practice) {
    // A stored date that is not valid is shown as an empty field, so OK is refused until a proper
    // date is entered. An extra break type counts as enabled only when its setting is exactly 1;
    // otherwise the placeholder name is shown in place of the stored one.
    SetupEntries e;
    e.PeriodStart = common::IsValidDate(practice.HolidayPeriodStart) ? practice.HolidayPeriodStart : "";
    e.PeriodEnd = common::IsValidDate(practice.HolidayPeriodEnd) ? practice.HolidayPeriodEnd : "";
    e.BarColours = practice.BreakBarColours;
    e.TextColours = practice.BreakTextColours;
    e.ExtraEnabled = {practice.BreakType3Enabled == 1, practice.BreakType4Enabled == 1};
    e.ExtraNames = {e.ExtraEnabled[0] ? store::Trim(practice.BreakType3Name) : UserDefinableName,
                    e.ExtraEnabled[1] ? store::Trim(practice.BreakType4Name) : UserDefinableName};
    e.PublicHolidays = practice.PublicHolidays;
    return e;
}

// Stops at the first refusal. The number returned with it tells which entry is at fault: 1 the
// start, 2 the end, 3 and 4 the names of the two extra break types. The name of a type that is
// switched off is not checked, since it will not be stored.
std::optional<PeriodRefusal> CheckSetupEntries(const SetupEntries& entries) {
    if (auto refusal = CheckHolidayPeriod(entries.PeriodStart, entries.PeriodEnd)) return refusal;
    for (int j = 0; j < 2; ++j) {
        if (!entries.ExtraEnabled[static_cast<std::size_t>(j)]) continue;
        if (auto m =
                CheckSettingsText(entries.ExtraNames[static_cast<std::size_t>(j)], "name of a type of break"))
            return PeriodRefusal{*m, 3 + j};
    }
    return std::nullopt;
}

store::PracticeSettings SettingsWithSetup(const store::PracticeSettings& practice,
                                          const SetupEntries& entries) {
    // Starts from a copy, so settings that are not on the setup screen keep their values.
    store::PracticeSettings p = practice;
    const auto start = common::ParseDate(store::Trim(entries.PeriodStart));
    const auto end = common::ParseDate(store::Trim(entries.PeriodEnd));
    // Both dates are dereferenced without a test, so the entries must have passed
    // CheckSetupEntries.
    p.HolidayPeriodStart = common::FormatDate(*start);
    p.HolidayPeriodEnd = common::FormatDate(*end);
    p.BreakBarColours = entries.BarColours;
    p.BreakTextColours = entries.TextColours;
    // Spaces are trimmed before the name is cut to its limit, so leading blanks do not use up the
    // length. A type that is switched off loses its typed name and gets the placeholder back.
    auto name = [&](int j) {
        return entries.ExtraEnabled[static_cast<std::size_t>(j)]
                   ? store::Trim(entries.ExtraNames[static_cast<std::size_t>(j)])
                         .substr(0, MaxBreakTypeNameLength)
                   : std::string(UserDefinableName);
    };
    p.BreakType3Enabled = entries.ExtraEnabled[0] ? 1 : 0;
    p.BreakType3Name = name(0);
    p.BreakType4Enabled = entries.ExtraEnabled[1] ? 1 : 0;
    p.BreakType4Name = name(1);
    p.ThisYearViewDate = p.HolidayPeriodStart;
    // Counted as 365 days and not as a calendar year: a start of 6 April 2007 gives 5 April 2008,
    // because 29 February 2008 lies between.
    p.NextYearViewDate = common::FormatDate(common::DateFromSerial(common::DateSerial(*start) + 365));
    p.PublicHolidays = entries.PublicHolidays;
    return p;
}

SchedulerMessage OutsidePeriodQuestion() {
    return {"Holidays out of holiday period.",
            common::Paragraphs(
                {"You have changed the practice holiday period.  The program has noticed that there "
                 "are employee holidays which are now outside this new holiday period.",
                 "Do you wish to discard these holidays which will not be included in any counts of "
                 "employee holidays?"})};
}

// Stores the setup and the changes it makes to the bookings in a single commit. The entries must
// already have passed CheckSetupEntries, and discardOutside carries the user's answer about
// bookings outside the new period.
void ApplySchedulerSetup(store::Session& session, const SetupEntries& entries, bool discardOutside) {
    const store::PracticeSettings practice = SettingsWithSetup(session.Practice, entries);
    RawBookings records = SplitBookings(ReadBookings(session.Data));
    // session.Practice still holds the old settings here, which is how a type being switched off
    // is recognised. A type that was already off, or stays on, leaves its bookings alone.
    if (session.Practice.BreakType3Enabled == 1 && practice.BreakType3Enabled != 1) FreeType(records, 2);
    if (session.Practice.BreakType4Enabled == 1 && practice.BreakType4Enabled != 1) FreeType(records, 3);
    if (discardOutside) {
        // The limits come from the new settings, as it is the new period that decides what is
        // discarded.
        const HolidayYear year = HolidayYearOf(practice, true);
        DropOutside(records, EmployeesInUse(session.Data), year.Start, year.End);
    }
    CommitBookings(session.Data, records, &session, &practice);
}

// ---- housekeeping of the bookings ----

SchedulerMessage PurgeQuestion(Purge purge) {
    const std::string tail =
        "It is not normally meant to be used.  It may be useful if you want to start entering "
        "holidays again.";
    switch (purge) {
    case Purge::OutsidePeriod:
        return {"Remove old holiday details.",
                common::Paragraphs({"This option will remove any holiday/breaks entries which are stored in "
                                    "the computer but do not "
                                    "fall within the defined holiday period for this year. (It will not "
                                    "affect any holidays which "
                                    "have been entered in the Next Year)",
                                    "It is useful when these old holiday entries are causing the count of "
                                    "current holidays to be "
                                    "wrong (probable because the holidays of the previous year have not been "
                                    "properly removed by "
                                    "the end-of-year button).",
                                    "Do you want to continue?"})};
    case Purge::ThisYear:
        return {
            "Remove holiday details (This Year)",
            common::Paragraphs({"This option will remove all holiday entries for the current holiday year.",
                                tail, "Do you want to continue?"})};
    case Purge::NextYear:
        return {
            "Remove holiday details (Next Year)",
            common::Paragraphs({"This option will remove all holiday entries for in the next holiday year.",
                                tail, "Do you want to continue?"})};
    }
    return {};
}

SchedulerMessage PurgeCheckAgain(Purge purge) {
    const char* what =
        purge == Purge::OutsidePeriod ? "Are you sure that you want to remove details of all holidays "
                                        "outside the current holiday period? "
                                        "(not including any entries in the Next Year)"
        : purge == Purge::ThisYear
            ? "Are you sure that you want to remove details of all holidays in the current holiday year?"
            : "Are you sure that you want to remove details of all holidays in the NEXT holiday year?";
    return {"Check again", common::Paragraphs({"Check again!", what})};
}

SchedulerMessage OutsideRemovedMessage() {
    return {
        "Completed",
        common::Paragraphs({"Any old holidays have been removed.",
                            "This should correct any errors in the count of current holidays.",
                            "Remember to use the button on the left bottom of this screen at the end of the "
                            "current holiday period.  That button will clear out the current year's holiday "
                            "entries, convert the current year to the new year and move any entries in the "
                            "previous new year to the current year.",
                            "That will avoid this problem of old holidays confusing the count of current "
                            "holidays."})};
}

// The outside-period purge goes through the employees in use and closes up what remains, in this
// year's area only. The other two blank a whole year area, including records of employee numbers
// no longer in use.
void PurgeBookings(const store::Session& session, Purge purge) {
    RawBookings records = SplitBookings(ReadBookings(session.Data));
    if (purge == Purge::OutsidePeriod) {
        const HolidayYear year = HolidayYearOf(session.Practice, true);
        DropOutside(records, EmployeesInUse(session.Data), year.Start, year.End);
    } else {
        BlankArea(records, purge == Purge::ThisYear);
    }
    // The settings do not change in a purge, so only the bookings file is staged and the session
    // is not needed.
    CommitBookings(session.Data, records, nullptr, nullptr);
}

// ---- the holiday-year move ----

SchedulerMessage MoveQuestion() {
    return {"WARNING",
            common::Paragraphs(
                {"You have opted to remove all data from this year's Scheduler and replace it with the "
                 "data from the following year Scheduler.",
                 "This should be used with great care as all current data will be lost.",
                 "It is good practice to take a backup payroll disc before carrying out this "
                 "precedure.  If any problem should arise then this data can always be restored from "
                 "the backup disc. ",
                 "For safety you will be asked to input the system password.", "Do you want to continue?"})};
}

std::string MovePasswordText() {
    return "You have opted to move scheduler data from the " + QuoteMark + "Next Year" + QuoteMark + " to " +
           QuoteMark + "This Year" + QuoteMark +
           " and to discard this year's data.   For safety you must enter the payroll (or master) "
           "password at this point and then a <return> key.";
}

SchedulerMessage MoveLastWarning() {
    return {"Last Warning!",
            common::Paragraphs(
                {"You have entered the correct password.",
                 "But check again.  Are you sure that you want to remove all this year's scheduler "
                 "data and move the data in next year's scheduler to the current year?"})};
}

SchedulerMessage NewPeriodQuestion() {
    return {"New Holiday Period.",
            "The data from Next Year's Scheduler has been successfully transfered to the current year "
            "Scheduler.  To "
            "see the entries on the screen you must change the start and finish day of the current holiday "
            "year.  Do "
            "you want the program to adjust the present values by adding one year to each?"};
}

SchedulerMessage NewPublicHolidaysMessage() {
    return {
        "New Public Holidays",
        "The data from Next Year's Scheduler has been successfully transfered to the current year "
        "Scheduler.\n"
        "The computer cannot reset any entries that you have made for public holidays as holiday dates are "
        "different each year.\nYou must use the" +
            QuoteMark + "Practice Setup" + QuoteMark +
            " button to adjust the dates of the public holidays to the new year."};
}

// Works from file bytes to file bytes and stores nothing. Each booking of next year goes to the
// same employee and slot number in this year, and next year's area ends up blank.
std::string MovedBookings(const std::string& file) {
    RawBookings records = SplitBookings(file);
    // Only the area matters here, for finding records, so the dates are left at 0.
    const HolidayYear thisYear{true, 0, 0}, nextYear{false, 0, 0};
    // This year is cleared first, because only slots in use are copied over it; an old booking
    // would otherwise survive wherever next year's slot is free.
    BlankArea(records, true);
    for (int e = 1; e <= store::MaxEmployees; ++e)
        for (int k = 1; k <= NextYearSlots; ++k) {
            const std::string next = Record(records, nextYear, e, k);
            if (RecordInUse(next)) Record(records, thisYear, e, k) = next;
        }
    BlankArea(records, false);
    return JoinBookings(records);
}

// Moves the calendar year on and keeps day and month, except that 29 February becomes 28 February:
// 29 February 2008 gives 28 February 2009. Text that is not a date comes back unchanged.
std::string OneYearOn(const std::string& date) {
    auto d = common::ParseDate(store::Trim(date));
    if (!d) return date;
    d->Year += 1;
    if (d->Month == 2 && d->Day == 29) d->Day = 28;
    return common::FormatDate(*d);
}

namespace {

// The holiday period and view dates a year on, with the bookings wholly outside the new period dropped.
store::PracticeSettings ShiftedPeriod(const store::Session& session, RawBookings& records) {
    store::PracticeSettings practice = session.Practice;
    practice.HolidayPeriodStart = OneYearOn(practice.HolidayPeriodStart);
    practice.HolidayPeriodEnd = OneYearOn(practice.HolidayPeriodEnd);
    practice.ThisYearViewDate = practice.HolidayPeriodStart;
    // The start has already been moved on, so this is two years past the old one: a period that
    // started on 6 April 2007 now starts on 6 April 2008, and next year's view on 6 April 2009.
    practice.NextYearViewDate = OneYearOn(practice.HolidayPeriodStart);
    // Taken from the shifted settings, so bookings are measured against the new period. The
    // records change only in memory, and the caller must commit them with the returned settings.
    const HolidayYear year = HolidayYearOf(practice, true);
    DropOutside(records, EmployeesInUse(session.Data), year.Start, year.End);
    return practice;
}

} // namespace

// Discards this year's bookings, moves next year's into their place and, with shiftPeriod, moves
// the period on in the same commit. Without it the settings file is not staged and the session
// keeps its period, which ShiftHolidayPeriod can move on later.
void MoveHolidayYear(store::Session& session, bool shiftPeriod) {
    RawBookings records = SplitBookings(MovedBookings(ReadBookings(session.Data)));
    store::PracticeSettings practice = session.Practice;
    if (shiftPeriod) practice = ShiftedPeriod(session, records);
    CommitBookings(session.Data, records, &session, shiftPeriod ? &practice : nullptr,
                   store::StagedKind::HolidayMove);
}

// Moves the period on without moving bookings between the years. Each call adds another year, so
// it must not follow a MoveHolidayYear that has already shifted the period.
void ShiftHolidayPeriod(store::Session& session) {
    RawBookings records = SplitBookings(ReadBookings(session.Data));
    store::PracticeSettings practice = ShiftedPeriod(session, records);
    CommitBookings(session.Data, records, &session, &practice, store::StagedKind::HolidayMove);
}

// Asks only for transactions of the HolidayMove kind, which both MoveHolidayYear and
// ShiftHolidayPeriod use. Setup changes and purges are committed as corrections and are not
// covered here.
bool CompleteUnfinishedHolidayMove(const platform::Folder& data) {
    return store::StagedTransaction::Complete(data, store::StagedKind::HolidayMove);
}

} // namespace scheduler
