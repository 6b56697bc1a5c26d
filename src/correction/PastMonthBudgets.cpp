/*
 * Loads, checks and writes back the budget allocation of one employee's month that has already
 * been calculated. LoadBudgetMonth fills a BudgetMonth from the stored record, the caller edits
 * its rows, BudgetSaveRefusal and BudgetPercentageAbove100 judge them, and SaveBudgetSettings
 * patches the record. A month that cannot be edited comes back from loading as a Refusal in the
 * result, while saving throws StoreError. Saving repeats the refusal checks but not the percentage
 * test, so putting that question to the user is left to the caller.
 */
#include "correction/PastMonthBudgets.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/Rounding.h"
#include "common/Validation.h"
#include "store/Layout.h"
#include "store/RecordFile.h"

namespace correction {

using common::Paragraphs;
using platform::Icon;

namespace {

// Months stored with this pay category are refused by LoadBudgetMonth before their rows are
// filled.
constexpr int RegistrarCategory = 4;
// The one pay category in which posts after the first can be shown.
constexpr int SeveralPostsCategory = 2;

// BudgetNames is indexed by the head itself, so head 1 reads element 1. The range test comes first
// because a stored head can be any 16-bit number; 0 and whatever lies outside 1 to 10 get the same
// "not allocated" text.
std::string BudgetName(const store::PracticeSettings& practice, int head) {
    if (head < 1 || head > 10) return "Not allocated to a budget";
    return store::Trim(practice.BudgetNames[static_cast<size_t>(head)]);
}

// Overwrites `count` little-endian elements of one field of a record's bytes.
template <class T> void PutField(std::vector<unsigned char>& bytes, const char* field, int index, T value) {
    const store::FieldSpec* f = store::MonthlyLayout().Find(field);
    // The size test ties T to the stored element: a double passed for a 4-byte field throws here
    // instead of running over the bytes that follow.
    if (!f || index < 0 || index >= f->Count || f->Size != static_cast<int>(sizeof(T)))
        throw store::StoreError(std::string("The monthly record has no field ") + field + ".");
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    // Element `index` starts index * Size bytes into the field, so index 3 of a 4-byte field
    // begins 12 bytes after its offset.
    std::copy(raw, raw + sizeof(T), bytes.begin() + f->Offset + index * f->Size);
}

} // namespace

std::array<std::string, 11> BudgetChoices(const store::PracticeSettings& practice) {
    std::array<std::string, 11> out;
    for (int head = 0; head <= 10; ++head)
        out[static_cast<size_t>(head)] = BudgetName(practice, head);
    return out;
}

BudgetMonth LoadBudgetMonth(const store::DataSet& data, const store::PracticeSettings& practice, int employee,
                            int month) {
    BudgetMonth b;
    // The name is read first because both refusal texts below use it. On a refusal the rows keep
    // their defaults, with Shown false.
    b.Name = store::EmployeeFullName(data.ReadEmployeeRecord(employee));
    const store::MonthlyRecord m = data.ReadMonthlyRecord(employee, month);
    if (!store::InUse(m.InUse)) {
        b.Refusal =
            Message{"No calculations done.",
                    b.Name + " did not have a payroll calculation carried out in " + MonthName(month) + ".",
                    Icon::Error};
        return b;
    }
    if (m.PayCategory == RegistrarCategory) {
        b.Refusal = Message{"Does not apply to registrars",
                            Paragraphs({b.Name + " was entered as a registrar in " + MonthName(month) + ".",
                                        "Registrar payments are not allocated to the normal budgets."}),
                            Icon::Error};
        return b;
    }
    for (int i = 0; i < 5; ++i) {
        BudgetRow& row = b.Rows[static_cast<size_t>(i)];
        // With several posts each row follows its own in-use marker; in other categories the first
        // post stands for the whole month.
        row.Shown = m.PayCategory == SeveralPostsCategory ? store::InUse(m.PostInUse[static_cast<size_t>(i)])
                                                          : i == 0;
        if (!row.Shown) continue;
        const auto p = static_cast<size_t>(i);
        // Each part is rounded before the sum and the sum again after it: 100.004 + 50.004 gives
        // 100.00 + 50.00 = 150.00, where rounding just the total would give 150.01.
        row.Payment = common::RoundToPence(common::RoundToPence(m.PostSalary[p]) +
                                           common::RoundToPence(m.PostCashAdjustment[p]) +
                                           common::RoundToPence(m.PostReliefPayment[p]));
        row.OriginalHead = m.PostBudgetHead[p];
        row.OriginalBudget = BudgetName(practice, row.OriginalHead);
        // A stored head outside 0 to 10 turns into -1, which BudgetSaveRefusal rejects until a new
        // budget is chosen. A stored 12 thus loads as Head -1 while OriginalHead still says 12.
        row.Head = row.OriginalHead >= 0 && row.OriginalHead <= 10 ? row.OriginalHead : -1;
        row.Salary = m.PostSalaryBudgetPercent[p];
        row.NI = m.PostNICBudgetPercent[p];
        row.Pension = m.PostPensionBudgetPercent[p];
    }
    return b;
}

std::optional<Message> BudgetSaveRefusal(int employee, int month, const BudgetMonth& edited) {
    if (month == 0) return Message{"Missing data", "You have failed to choose a month.", Icon::Error};
    if (employee == 0) return Message{"Missing data", "You have failed to choose an employee.", Icon::Error};
    // Hidden rows are passed over, since SaveBudgetSettings does not write them either.
    for (const auto& row : edited.Rows)
        if (row.Shown && (row.Head < 0 || row.Head > 10))
            return Message{"Budget setting missing", "You have failed to enter a new budget selection.",
                           Icon::Error};
    return std::nullopt;
}

bool BudgetPercentageAbove100(const BudgetMonth& edited) {
    // The margin of 0.001 lets tiny excesses through: 100.0005 raises no question, 100.01 does.
    for (const auto& row : edited.Rows)
        if (row.Shown && (row.Salary > 100.001 || row.NI > 100.001 || row.Pension > 100.001)) return true;
    return false;
}

Message BudgetPercentageQuestion() {
    return {"Check percentages.",
            Paragraphs({"One of the percentage figures is greater than 100%.  This would be unusual.",
                        "Do you want to continue?"}),
            Icon::Information};
}

void SaveBudgetSettings(const store::DataSet& data, int employee, int month, const BudgetMonth& edited) {
    if (auto refusal = BudgetSaveRefusal(employee, month, edited)) throw store::StoreError(refusal->Text);
    store::RecordFile f = data.OpenMonthlyFile();
    const int number = store::MonthlyRecordNumber(employee, month);
    // A file too short to hold the record is treated like a month that was not calculated.
    if (number > f.RecordCount()) throw store::StoreError("The month was not calculated for this employee.");
    std::vector<unsigned char> bytes(static_cast<size_t>(store::MonthlyRecordLength));
    f.ReadBytes(number, bytes.data());
    // The in-use marker is the record's first byte. It is tested again here because the record is
    // read afresh and may differ from what was loaded.
    if (static_cast<char>(bytes[0]) != store::InUseMarker)
        throw store::StoreError("The month was not calculated for this employee.");
    for (int i = 0; i < 5; ++i) {
        const BudgetRow& row = edited.Rows[static_cast<size_t>(i)];
        if (!row.Shown) continue;
        // The casts choose PutField's T and must match the stored element sizes, or PutField
        // throws.
        PutField(bytes, "PostBudgetHead", i, static_cast<std::int16_t>(row.Head));
        PutField(bytes, "PostSalaryBudgetPercent", i, static_cast<float>(row.Salary));
        PutField(bytes, "PostNICBudgetPercent", i, static_cast<float>(row.NI));
        PutField(bytes, "PostPensionBudgetPercent", i, static_cast<float>(row.Pension));
    }
    // The record is written once, after the last row is patched, so an exception from PutField
    // leaves the file as it was.
    f.WriteBytes(number, bytes.data());
}

Message BudgetSavedQuestion(const std::string& name, int month) {
    return {
        "New settings have been stored.",
        Paragraphs({"The " + MonthName(month) + " budget settings for " + name +
                        " have been changed and any budget analysis will use these new settings.  The "
                        "calculation of tax, NI and net pay for the employee in that month have not been "
                        "affected.",
                    "Do you want to adjust the settings for a different employee or a different months?."}),
        Icon::Information};
}

} // namespace correction
