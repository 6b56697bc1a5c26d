#pragma once
// "10 - Rearrange Employee Order": the employees renumbered 1..N in a chosen order, with everything
// keyed by their number following them. All or nothing: the new files are built in a staging folder,
// then swapped in under a mark; a failure or crash part-way is rolled back to the old data set.
#include <filesystem>
#include <string>
#include <vector>

#include "setup/CardResult.h"
#include "store/StagedChange.h"

namespace setup {

inline constexpr const char* ReorderStagingFolder = store::ReorderStagingFolderName;
inline constexpr const char* ReorderMarkFileName = store::ReorderJournalFileName;

// One employee of the old list: the records in use in number order; a leaver's name in parentheses.
struct OrderRow {
    int Employee = 0;
    std::string Name;
    bool Transferred = false;
};
std::vector<OrderRow> EmployeeOrderRows(const store::DataSet& data);

// The two lists of the card: Add moves an old row to the end of the new list, Remove puts a new-list
// entry back (closing the gap).
class EmployeeOrderLists {
  public:
    explicit EmployeeOrderLists(std::vector<OrderRow> rows) : rows_(std::move(rows)) {}
    const std::vector<OrderRow>& Rows() const { return rows_; }
    const std::vector<int>& NewOrder() const { return newOrder_; } // old row indexes, by position
    // Moves old row r (0-based); false when it has been moved already.
    bool Add(int row);
    // Puts the entry at new position p (0-based) back; its old row, or −1 when p holds nothing.
    int Remove(int position);
    // The first row still to move, or −1.
    int FirstNotTransferred() const;
    // Employee numbers in the new order (complete only when every row was moved).
    std::vector<int> NewEmployeeOrder() const;

  private:
    std::vector<OrderRow> rows_;
    std::vector<int> newOrder_;
};

// Renumbers the employees: newOrder[p − 1] is the employee that becomes number p. Every employee in use
// must appear once. Moves Employee.p07, Monthly.p07, Totals.p07, Tempadj.p07, payacc.dat, payref.dat,
// Sched07.dat, the payslip messages of Pract07.dat and the photographs (a photograph number is set to
// the new number, or cleared when there is no photograph). Throws StoreError, with the data set as it
// was; refuses while a payrun is unfinished. The session's settings take the moved messages.
void ReorderEmployees(store::Session& session, const std::vector<int>& newOrder);

// Puts back a data set whose reorder was interrupted (at start-up, and before every reorder); true when
// there was anything to do. Throws StoreError when it cannot.
bool RecoverInterruptedReorder(const platform::Folder& data);

// OK10 on a complete new list: the reorder under the hourglass and its closing message; false (after
// an error message) when it failed.
bool OkEmployeeOrder(const EmployeeOrderLists& lists, store::Session& session, platform::Prompter& prompter);

} // namespace setup
