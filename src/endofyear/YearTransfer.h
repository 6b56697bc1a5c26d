#pragma once
// The transfer of the data set into the next tax year. It runs in stages, none of which can lose the
// year: the practice manager's password is asked again; a checked copy of the year is made in a folder
// of its own (a completed copy is never overwritten); the roll-over is made on staged copies of the
// data files and put in place under a journal that the next start completes; a leaver's letters and
// photograph are deleted only when the checked copy holds them and they lie in the data set's own
// folders.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "endofyear/EndOfYearSteps.h"
#include "endofyear/YearCopy.h"
#include "platform/Prompter.h"
#include "store/Session.h"
#include "store/StagedChange.h"

namespace endofyear {

inline constexpr const char* TransferJournalFileName = store::YearTransferJournalFileName;
inline constexpr const char* TransferStagingFolderName = store::YearTransferStagingFolderName;

// The mark written with the roll-over (store::YearTransferMarkerFileName): the copy and the day.
std::string TransferMarkerFileName();

// Completes a roll-over the journal names (or throws away one that had not reached it). Returns true
// when a journalled roll-over was completed. Throws platform::FileError.
bool CompleteUnfinishedYearTransfer(const platform::Folder& data);

// Employees with a leaving date, by what the transfer does with them.
struct LeaverReview {
    std::vector<int> Leavers; // a valid leaving date on or before the year's last day
    // A leaving date after the year's end, or not a date: they stay unless the practice manager says
    // they have left. Each with a line for the question.
    std::vector<int> Questionable;
    std::vector<std::string> QuestionableLines;
};
LeaverReview ReviewLeavers(const store::DataSet& data);

// The messages of the transfer, as shown.
Message AlreadyTransferredQuestion(const std::string& markerText);
Message CreateCopyQuestion();
Message CopyExistsPrompt(const std::string& existing);
Message CopyNameRefused(const std::string& name);
Message CopyFailedMessage(const std::string& reason);
Message CopyWarningsMessage(const YearCopy& copy);
Message QuestionableLeaversQuestion(const LeaverReview& review);
Message TransferQuestion();
Message CheckAgainQuestion();
Message CompletedMessage(const std::vector<std::string>& keptFiles);

struct TransferRun {
    store::Session& Session;
    platform::Prompter& Prompter;
    // Asks for the practice manager's password again; false stops the transfer before anything.
    std::function<bool()> ConfirmAccess;
    ProgramFiles Program = {};
    std::string Today;                       // dd/mm/yyyy
    std::function<void()> LetEventsRun = {}; // between the steps the screen lets events run
    std::function<void(bool)> ShowBusy = {}; // the hourglass on and off
};

enum class TransferOutcome {
    Cancelled, // stopped before anything was copied or changed; the facilities screen stays open
    Stopped,   // stopped after the copy stage; the data set is unchanged; the screen closes
    Done,      // rolled over into the new year; the screen closes
};

struct TransferResult {
    TransferOutcome Outcome = TransferOutcome::Cancelled;
    std::optional<YearCopy> Copy;          // the copy of the year, complete or failed
    std::vector<int> Leavers;              // the employees freed
    std::vector<std::string> DeletedFiles; // relative to the data folder
    std::vector<std::string> KeptFiles;    // leavers' documents left in place, with the reason
};

// The whole transfer from its first question to its completion message. Throws platform::FileError
// (or store::StoreError) when the roll-over cannot be put in place; the data set is then the old year
// or, once the next start completes the journal, the new one.
TransferResult RunYearTransfer(const TransferRun& run);

// The roll-over alone, after every question has been answered: the data set becomes the new year's.
// `copy` is the checked copy (or nullopt after a failed copy: no leaver's file is then deleted).
TransferResult RollOver(store::Session& session, const std::vector<int>& leavers,
                        const std::optional<YearCopy>& copy, const std::string& today);

} // namespace endofyear
