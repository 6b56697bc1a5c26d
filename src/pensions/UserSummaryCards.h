#pragma once
// What the data-dump card does at OK, as plain logic the card and the tool share: the checks of its
// choices in order, the dump file's place kept in the practice settings, the rows and the file.
#include <array>
#include <filesystem>
#include <string>

#include "platform/Folder.h"
#include "pensions/UserSummary.h"

namespace store {
struct Session;
}

namespace pensions {

// The dump file the practice settings name (folder and file name joined).
std::string DumpPathOf(const store::PracticeSettings& practice);
// The same, as the card offers it: outputs may not be written in the data folder, so a stored folder
// that is the data folder or inside it (as a new data set's default is) gives way to the folder above.
std::string DumpPathOffered(const store::PracticeSettings& practice, const platform::Folder& data);

struct DataDumpChoice {
    int BudgetEntry = -1;  // position in the budget list: 0 "All budgets", 1..11 budgets 0..10; -1 none
    int PeriodOption = -1; // 0 quarter, 1 month, 2 half year, 3 year, 4 chosen months; -1 none
    int PeriodEntry = -1;  // position in the period list (quarter, month or half); -1 none
    std::array<bool, 13> ChosenMonths{};
    int LayoutEntry = -1; // position in the list of layouts: the (position + 1)-th layout; -1 none
    std::string FileText; // the file name box
    bool Headings = false;
    bool Names = false;
    bool TotalsRow = false;
    bool TotalsOnly = false;
    bool Tab = true; // else a comma
};

struct DataDumpResult {
    bool Written = false;
    std::string Path;
    // The control a refusal puts the focus on ("ExcelPeriodCombo", "ChooseMonths1", "DumpBox"), or "".
    std::string Focus;
    int Rows = 0;
};

// The checks in the card's order, each with its message; then the file's place saved in the practice
// settings, the dump written and the success message shown. Nothing is written after a refusal.
DataDumpResult RunDataDumpCard(store::Session& session, const DataDumpChoice& choice,
                               platform::Prompter& prompter);

} // namespace pensions
