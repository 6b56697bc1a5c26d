/*
 * Renumbers the employees to a chosen order. EmployeeOrderRows lists who is in use,
 * EmployeeOrderLists collects the picks as row indexes, and ReorderEmployees rebuilds the record
 * files, photographs and payslip messages so that old number order[p-1] becomes p. The rebuilt
 * copies are gathered in a staged transaction and put in place by Commit, whose callback also
 * switches the session over. RecoverInterruptedReorder deals with a change of the same kind that
 * was left unfinished.
 */
#include "setup/EmployeeReorder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "platform/FileSystem.h"
#include "platform/FolderRead.h"
#include "store/FixedText.h"
#include "store/Layout.h"
#include "store/PayrunMark.h"
#include "store/Photographs.h"
#include "store/StagedChange.h"

namespace setup {

namespace fs = std::filesystem;

std::vector<OrderRow> EmployeeOrderRows(const store::DataSet& data) {
    std::vector<OrderRow> rows;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = file.Read<store::EmployeeRecord>(e);
        if (!store::InUse(r.InUse)) continue;
        std::string name = store::EmployeeFullName(r);
        // Leavers stay in the list, marked by brackets, because ReorderEmployees demands a place
        // for each record in use.
        if (!r.LeavingDate.IsBlank()) name = "(" + name + ")";
        rows.push_back({e, name, false});
    }
    return rows;
}

bool EmployeeOrderLists::Add(int row) {
    // Refusing a row already transferred keeps newOrder_ free of duplicates.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<size_t>(row)].Transferred)
        return false;
    rows_[static_cast<size_t>(row)].Transferred = true;
    newOrder_.push_back(row);
    return true;
}

// The position counts within the new order, while the value returned is the row in the full list
// that can be picked again; -1 means nothing was removed.
int EmployeeOrderLists::Remove(int position) {
    if (position < 0 || position >= static_cast<int>(newOrder_.size())) return -1;
    const int row = newOrder_[static_cast<size_t>(position)];
    newOrder_.erase(newOrder_.begin() + position);
    rows_[static_cast<size_t>(row)].Transferred = false;
    return row;
}

int EmployeeOrderLists::FirstNotTransferred() const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].Transferred) return static_cast<int>(i);
    return -1;
}

std::vector<int> EmployeeOrderLists::NewEmployeeOrder() const {
    std::vector<int> order;
    // newOrder_ holds row indexes, not employee numbers: with numbers 1 and 2 free, row 0 may be
    // employee 3.
    for (int row : newOrder_)
        order.push_back(rows_[static_cast<size_t>(row)].Employee);
    return order;
}

namespace {

template <class R> std::string Bytes(const R& record) {
    const store::Layout& layout = store::LayoutOf<R>();
    std::string out(static_cast<size_t>(layout.Length()), '\0');
    layout.Encode(&record, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// One record file rebuilt: record n of the new file is record sourceOf(n) of the old one, or the blank
// record when sourceOf gives 0. Records past the old file's end read as zero bytes (free); anything the
// old file holds beyond `count` records is kept.
std::string Permute(const std::string& old, int length, int count, const std::function<int(int)>& sourceOf,
                    const std::string& blank) {
    const size_t len = static_cast<size_t>(length);
    std::string out;
    out.reserve(len * static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const int from = sourceOf(n);
        if (from == 0) {
            out += blank;
            continue;
        }
        // Record numbers count from 1: record 3 of length 100 starts at byte 200.
        const size_t at = (static_cast<size_t>(from) - 1) * len;
        // The start is tested first because substr throws when it lies beyond the end; a record
        // cut short by the end of the file is filled with zero bytes by the resize.
        std::string record = at < old.size() ? old.substr(at, len) : std::string();
        record.resize(len, '\0');
        out += record;
    }
    if (old.size() > out.size()) out += old.substr(out.size());
    return out;
}

constexpr store::StagedKind ReorderKind = store::StagedKind::Reorder;

} // namespace

bool RecoverInterruptedReorder(const platform::Folder& data) {
    try {
        return store::StagedTransaction::Complete(data, ReorderKind);
    } catch (const std::exception& e) {
        throw store::StoreError(std::string("An interrupted rearrangement of the employees could not be put "
                                            "back: ") +
                                e.what());
    }
}

void ReorderEmployees(store::Session& session, const std::vector<int>& order) {
    const store::DataSet& data = session.Data;
    if (!store::ReadUnfinishedPayruns(data).empty())
        throw store::StoreError("A payrun has not finished. Run that month again before the employees are "
                                "rearranged.");

    // The order must hold every employee in use exactly once.
    std::set<int> inUse;
    for (const auto& row : EmployeeOrderRows(data))
        inUse.insert(row.Employee);
    std::set<int> given(order.begin(), order.end());
    // The set alone would hide a repeat: 1, 1, 2 collapses to the employees 1 and 2, but the sizes
    // 2 and 3 differ.
    if (given != inUse || given.size() != order.size())
        throw store::StoreError("The new order of employees does not hold every employee exactly once.");
    const int count = static_cast<int>(order.size());
    // With the order 5, 2, 9, from[1] is 5, from[2] is 2 and from[3] is 9; source(4) and beyond
    // give 0, so those numbers become blank records. The employees end up as 1 to count without
    // gaps.
    std::vector<int> from(store::MaxEmployees + 1, 0); // new number -> old
    for (int p = 1; p <= count; ++p)
        from[static_cast<size_t>(p)] = order[static_cast<size_t>(p - 1)];
    auto source = [&](int p) { return p >= 1 && p <= count ? from[static_cast<size_t>(p)] : 0; };

    // Settings standing in for a Pract07.dat that could not be read are never saved: refused before
    // anything is built.
    if (auto why = store::PracticeSettingsUnsaveable(session.Practice)) throw store::StoreError(*why);
    // The moved payslip messages go into this copy; the session keeps the old settings until the
    // commit callback runs.
    store::PracticeSettings practice = session.Practice;
    try {
        const platform::Folder& dataFolder = data.Handle();
        store::StagedTransaction change(dataFolder, ReorderKind);
        auto stage = [&](const std::string& fileName, const std::string& contents) {
            change.Put(data.Name(fileName), contents);
        };
        // A file larger than all its records can be is refused unread.
        auto oldBytes = [&](const std::string& fileName, int recordLength, int records) {
            return platform::ReadFileIfThere(dataFolder, data.Name(fileName),
                                             static_cast<std::uintmax_t>(recordLength) * records);
        };
        auto exists = [&](const std::string& fileName) { return dataFolder.HasFile(data.Name(fileName)); };

        // Employees, with their photographs: only plain files go along (a link is never followed).
        const std::string photos = data.Name("photographs");
        std::vector<bool> hasPhoto(store::MaxEmployees + 1, false);
        std::vector<std::string> photoOf(store::MaxEmployees + 1);
        std::vector<std::string> otherFiles;
        for (const std::string& name : dataFolder.List(photos)) {
            if (!dataFolder.HasFile(photos + "/" + name)) continue;
            const int n = store::PhotoNumberOf(name);
            if (n) {
                hasPhoto[static_cast<size_t>(n)] = true;
                // The name found on disc is kept for reading, since the copy is written under
                // PhotoFileName of the new number.
                photoOf[static_cast<size_t>(n)] = name;
            } else {
                otherFiles.push_back(name);
            }
        }
        {
            const std::string old =
                oldBytes("Employee.p07", store::EmployeeRecordLength, store::MaxEmployees);
            store::EmployeeRecord blank;
            store::ClearEmployeeRecord(blank);
            const std::string blankBytes = Bytes(blank);
            std::string out;
            for (int p = 1; p <= store::MaxEmployees; ++p) {
                const int e = source(p);
                if (!e) {
                    out += blankBytes;
                    continue;
                }
                // Borrows Permute to fetch a single record, with its zero filling for a short
                // file. As count is 1, it also appends what the old file holds past the first
                // record's length, and the resize below cuts that off.
                std::string bytes = Permute(
                    old, store::EmployeeRecordLength, 1, [&](int) { return store::EmployeeRecordNumber(e); },
                    blankBytes);
                bytes.resize(static_cast<size_t>(store::EmployeeRecordLength));
                store::EmployeeRecord r;
                store::LayoutOf<store::EmployeeRecord>().Decode(
                    reinterpret_cast<const unsigned char*>(bytes.data()), &r);
                // The photograph is staged under the new number, so the record must carry p and
                // not e; 0 stands for no photograph.
                r.PhotoNumber = static_cast<std::int16_t>(hasPhoto[static_cast<size_t>(e)] ? p : 0);
                out += Bytes(r);
            }
            stage("Employee.p07", out);
        }
        const platform::Folder stagedPhotos = change.Staged().Handle().MakeSub(photos);
        // Photographs whose number is not in the order are not copied; files that are not numbered
        // photographs follow below under their own names.
        for (int p = 1; p <= count; ++p) {
            const int e = source(p);
            if (hasPhoto[static_cast<size_t>(e)])
                stagedPhotos.WriteWhole(store::PhotoFileName(p),
                                        dataFolder.Read(photos + "/" + photoOf[static_cast<size_t>(e)],
                                                        store::LargestPhotograph));
        }
        for (const auto& other : otherFiles)
            stagedPhotos.WriteWhole(other, dataFolder.Read(photos + "/" + other, store::LargestPhotograph));
        change.Add(photos);

        constexpr int E = store::MaxEmployees;
        stage("Monthly.p07", Permute(
                                 oldBytes("Monthly.p07", store::MonthlyRecordLength, 12 * E),
                                 store::MonthlyRecordLength, 12 * E,
                                 [&](int n) {
                                     // The file is twelve blocks of E records, one block a month:
                                     // n = E + 3 gives month 2, employee 3, which in the order 5,
                                     // 2, 9 fetches employee 9's record for month 2.
                                     const int m = (n - 1) / E + 1, p = (n - 1) % E + 1;
                                     return source(p) ? store::MonthlyRecordNumber(source(p), m) : 0;
                                 },
                                 Bytes(store::BlankMonthly())));
        stage("Totals.p07", Permute(
                                oldBytes("Totals.p07", store::TotalsRecordLength, 13 * E),
                                store::TotalsRecordLength, 13 * E,
                                [&](int n) {
                                    // Thirteen blocks here, and t counts from 0 where the months
                                    // above count from 1.
                                    const int t = (n - 1) / E, p = (n - 1) % E + 1;
                                    return source(p) ? store::TotalsRecordNumber(source(p), t) : 0;
                                },
                                Bytes(store::BlankTotals())));
        stage("Tempadj.p07", Permute(
                                 oldBytes("Tempadj.p07", store::TempAdjustmentRecordLength, 12 * E + 1),
                                 store::TempAdjustmentRecordLength, 12 * E + 1,
                                 [&](int n) {
                                     // Record 1 belongs to no employee and stays; the rest is
                                     // shifted by one, so n = 2 is month 1, employee 1.
                                     if (n == 1) return 1;
                                     const int m = (n - 2) / E + 1, p = (n - 2) % E + 1;
                                     return source(p) ? store::TempAdjustmentRecordNumber(source(p), m) : 0;
                                 },
                                 Bytes(store::BlankAdjustment())));
        // This file and the two after it are rebuilt if present; without the test Permute would
        // produce a full-length file where there was none.
        if (exists("payacc.dat"))
            stage("payacc.dat", Permute(
                                    oldBytes("payacc.dat", store::AccountsLinkRecordLength, E + 7),
                                    store::AccountsLinkRecordLength, E + 7,
                                    [&](int n) {
                                        // The first seven records stay in place and employee p is
                                        // at p + 7, so record 8 is employee 1.
                                        if (n <= 7) return n;
                                        return source(n - 7) ? source(n - 7) + 7 : 0;
                                    },
                                    Bytes(store::BlankAccountsLink())));
        if (exists("payref.dat"))
            stage("payref.dat", Permute(
                                    oldBytes("payref.dat", store::ChequeNumberRecordLength, 12 * (E + 1)),
                                    store::ChequeNumberRecordLength, 12 * (E + 1),
                                    [&](int n) {
                                        // Each month has E + 1 slots; m counts from 0, and the
                                        // last slot keeps its place.
                                        const int m = (n - 1) / (E + 1), slot = (n - 1) % (E + 1) + 1;
                                        if (slot == E + 1) return n; // the month's PAYE payment
                                        return source(slot) ? m * (E + 1) + source(slot) : 0;
                                    },
                                    std::string(store::ChequeNumberRecordLength, ' ')));
        if (exists("Sched07.dat"))
            stage("Sched07.dat", Permute(
                                     oldBytes("Sched07.dat", store::ScheduleBreakRecordLength, 8400),
                                     store::ScheduleBreakRecordLength, 8400,
                                     [&](int n) {
                                         // Two regions: 50 records per employee up to 6000, then
                                         // 20 each up to 8400, room for 120 employees in both.
                                         // When new employee 1 was 5, record 1 comes from 201 and
                                         // record 6001 from 6081.
                                         if (n <= 6000) {
                                             const int p = (n - 1) / 50 + 1, j = (n - 1) % 50 + 1;
                                             return source(p) ? (source(p) - 1) * 50 + j : 0;
                                         }
                                         const int p = (n - 6001) / 20 + 1, j = (n - 6001) % 20 + 1;
                                         return source(p) ? 6000 + (source(p) - 1) * 20 + j : 0;
                                     },
                                     Bytes(store::BlankScheduleBreak())));

        // Reads from the session and writes to the copy: moving within one array would overwrite
        // messages still to be moved, as when 1 and 2 change places. Unused numbers get a single
        // blank.
        for (int m = 1; m <= 12; ++m)
            for (int p = 1; p <= E; ++p)
                practice.PayslipMessages[static_cast<size_t>(m)][static_cast<size_t>(p)] =
                    source(p) ? session.Practice
                                    .PayslipMessages[static_cast<size_t>(m)][static_cast<size_t>(source(p))]
                              : std::string(" ");
        // Staged with the record files so that the messages and the employees they belong to
        // change in the same commit.
        store::StagePracticeSettings(change, data, practice);

        // Everything is built: the swap, under the journal; a failure part-way puts the old files back.
        change.Commit([&] {
            // From here the new order stands: the session goes on from it, so no later save writes the
            // old one back.
            session.Practice = practice;
            // The current employee's old number may now be someone else's, so none is left
            // current.
            session.CurrentEmployeeNumber = 0;
            store::ClearEmployeeRecord(session.CurrentEmployee);
        });
    } catch (const store::StoreError&) {
        // Passed on as it stands, so the message gets no second prefix.
        throw;
    } catch (const store::StagedChangePending& e) {
        throw store::StoreError(e.what());
    } catch (const store::StagedChangeFailed& e) {
        // If the change does not stand, the message says the rearranging failed; if it does, the
        // error's own text goes alone, as that prefix would be untrue.
        if (!e.Stands())
            throw store::StoreError(std::string("The employees could not be rearranged: ") + e.what());
        throw store::StoreError(e.what());
    } catch (const std::exception& e) {
        // Before the journal: nothing was changed (or, had it been written, its staging is pending).
        throw store::StoreError(std::string("The employees could not be rearranged: ") + e.what() + " " +
                                store::StagedTransaction::OutcomeAfter(data.Handle(), ReorderKind));
    }
}

bool OkEmployeeOrder(const EmployeeOrderLists& lists, store::Session& session, platform::Prompter& prompter) {
    try {
        // Rows not yet transferred make ReorderEmployees refuse, since its order must cover all
        // employees in use; that message is shown here and the lists keep the picks.
        ReorderEmployees(session, lists.NewEmployeeOrder());
    } catch (const std::exception& e) {
        prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
    prompter.Tell(
        "Warning",
        "The employee order has been rearranged.  It is sensible to print a list of employee details to "
        "check that the data is correct",
        platform::Icon::Warning);
    return true;
}

} // namespace setup
