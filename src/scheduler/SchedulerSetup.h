#pragma once
// The practice's scheduler settings: the holiday period, the break types' names, colours and switches,
// the public holidays; the housekeeping of the bookings file (breaks outside the period, a year's area
// cleared) and the move of next year's bookings into this year. Every change to the bookings file is
// made whole: the bookings and settings it touches are staged and put in place together under a journal
// that the next start completes.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "scheduler/ChartEditing.h"
#include "store/Session.h"
#include "store/StagedChange.h"

namespace scheduler {

// ---- holiday period ----
// A refusal of the period boxes; Focus 1 the start box, 2 the end box.
struct PeriodRefusal {
    SchedulerMessage Message;
    int Focus = 1;
};
// The start and end must be dates, and the end must not lie before the start.
std::optional<PeriodRefusal> CheckHolidayPeriod(const std::string& start, const std::string& end);

// True when a stored break lies wholly outside first..last (times ignored).
bool LiesWhollyOutside(const ScheduleBreak& b, int first, int last);
// The number of this year's bookings of employees in use that lie wholly outside first..last.
int BookingsOutside(const store::DataSet& data, int first, int last);

// ---- break types ----
inline constexpr const char* UserDefinableName = "User-definable";
inline constexpr std::size_t MaxBreakTypeNameLength = 20;
// A text the settings file cannot hold as typed (a double quote or a control character) is refused.
std::optional<SchedulerMessage> CheckSettingsText(const std::string& text, const std::string& what);
SchedulerMessage SwitchOffQuestion(const std::string& storedName);

// ---- public holidays ----
using PublicHolidayList = std::array<store::PublicHoliday, 13>; // entries 1..12
inline constexpr int MaxPublicHolidays = 12;
// The name keeps the 30 characters of its field, as the too-long message says.
inline constexpr std::size_t PublicHolidayNameLength = 30;
int PublicHolidayCountOf(const PublicHolidayList& list);
// The date refusals of the entry dialog's OK (nullopt when the date will do).
std::optional<SchedulerMessage> CheckPublicHolidayDate(const std::string& date);
SchedulerMessage TooLongHolidayText();
SchedulerMessage TooManyPublicHolidays();
SchedulerMessage DeletePublicHolidayQuestion(const store::PublicHoliday& entry);
// Puts an entry in date order (before any entry of the same date); `editingRow` (1..12, 0 for a new
// one) is taken out first. The date must be valid; the name is cut to 25 characters.
void PlacePublicHoliday(PublicHolidayList& list, int editingRow, const std::string& date,
                        const std::string& name);
void DeletePublicHoliday(PublicHolidayList& list, int row);

// ---- the setup screen's OK ----
struct SetupEntries {
    std::string PeriodStart, PeriodEnd;
    std::array<std::int32_t, 5> BarColours{}, TextColours{}; // 1..4
    std::array<bool, 2> ExtraEnabled{};                      // types 2 and 3
    std::array<std::string, 2> ExtraNames;
    PublicHolidayList PublicHolidays;
};
SetupEntries SetupEntriesOf(const store::PracticeSettings& practice);
// The settings the entries make (the entries must have passed CheckSetupEntries).
store::PracticeSettings SettingsWithSetup(const store::PracticeSettings& practice,
                                          const SetupEntries& entries);
// Every check of OK, before anything is written; Focus 1 start, 2 end, 3/4 the names of types 2/3.
std::optional<PeriodRefusal> CheckSetupEntries(const SetupEntries& entries);
SchedulerMessage OutsidePeriodQuestion();
// Stores the settings; frees the bookings of a user-definable type switched off (both years), and with
// `discardOutside` this year's bookings wholly outside the new period; all in one step.
void ApplySchedulerSetup(store::Session& session, const SetupEntries& entries, bool discardOutside);

// ---- housekeeping of the bookings ----
enum class Purge { OutsidePeriod, ThisYear, NextYear };
SchedulerMessage PurgeQuestion(Purge purge);
SchedulerMessage PurgeCheckAgain(Purge purge);
SchedulerMessage OutsideRemovedMessage();
// Removes this year's bookings outside the stored period, or a whole year's area.
void PurgeBookings(const store::Session& session, Purge purge);

// ---- the holiday-year move ----
SchedulerMessage MoveQuestion();
std::string MovePasswordText();
SchedulerMessage MoveLastWarning();
SchedulerMessage NewPeriodQuestion();
SchedulerMessage NewPublicHolidaysMessage();
// The file's bytes after the move: this year's area blank, next year's slot k in this year's slot k,
// next year's area blank.
std::string MovedBookings(const std::string& file);
// A date moved on one calendar year (29 February becomes 28 February).
std::string OneYearOn(const std::string& date);
// The move's own journal and staging folder, so the next start can say it completed a move.
inline constexpr const char* HolidayMoveJournalFileName = store::HolidayMoveJournalFileName;
inline constexpr const char* HolidayMoveStagingFolderName = store::HolidayMoveStagingFolderName;
// Moves next year's bookings into this year and, with `shiftPeriod`, the holiday period and view dates
// on a year, dropping the moved bookings wholly outside the new period: one staged step, so either all
// of it happens or none; session.Practice follows.
void MoveHolidayYear(store::Session& session, bool shiftPeriod);
// The shift alone, after a move already stored: the period and view dates a year on and this year's
// bookings wholly outside the new period dropped, in one step.
void ShiftHolidayPeriod(store::Session& session);
// Finishes a move whose journal was written (true), or throws away one that had not reached it.
// Throws platform::FileError.
bool CompleteUnfinishedHolidayMove(const platform::Folder& data);

} // namespace scheduler
