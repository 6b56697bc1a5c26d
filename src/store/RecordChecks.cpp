#include "store/RecordChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "store/Tables.h"

namespace store {

namespace {

// Counts of weeks and days in one month's statutory pay: more than a year's worth is damage.
int CountLimit(const std::string& field) {
    if (field.ends_with("Weeks")) return 53;
    if (field.ends_with("Days")) return 366;
    return 0;
}

std::string ValueText(double v) {
    std::ostringstream out;
    out.precision(7);
    out << v;
    return out.str();
}

// Where a field stands, as its name with a 1-based index for repeated fields; built only for a finding.
using FieldPath = std::vector<std::pair<const FieldSpec*, int>>;

std::string PathName(const FieldPath& path) {
    std::string name;
    for (const auto& [field, i] : path) {
        if (!name.empty()) name += ".";
        name += field->Name;
        if (field->Count > 1) name += "(" + std::to_string(i + 1) + ")";
    }
    return name;
}

// Runs on every employee of every payrun, so nothing is allocated unless a value is impossible.
std::optional<ImpossibleValue> Scan(const Layout& layout, const char* base, FieldPath& path) {
    for (const FieldSpec& f : layout.Fields()) {
        for (int i = 0; i < f.Count; ++i) {
            const char* p = base + f.MemoryBase + i * f.MemoryStride;
            double v = 0;
            if (f.Kind == FieldKind::Record) {
                path.emplace_back(&f, i);
                if (auto found = Scan(*f.Sub, p, path)) return found;
                path.pop_back();
                continue;
            }
            if (f.Kind == FieldKind::Float32) {
                float x;
                std::memcpy(&x, p, sizeof x);
                v = x;
            } else if (f.Kind == FieldKind::Float64) {
                std::memcpy(&v, p, sizeof v);
            } else if (f.Kind == FieldKind::Int16) {
                const int limit = CountLimit(f.Name);
                std::int16_t x;
                std::memcpy(&x, p, sizeof x);
                if (limit > 0 && std::abs(x) > limit) {
                    path.emplace_back(&f, i);
                    return ImpossibleValue{PathName(path), std::to_string(x)};
                }
                continue;
            } else {
                continue;
            }
            if (!std::isfinite(v) || std::fabs(v) > MaxRecordAmount) {
                path.emplace_back(&f, i);
                return ImpossibleValue{PathName(path), ValueText(v)};
            }
        }
    }
    return std::nullopt;
}

std::string Damaged(const std::string& what) {
    return "The payroll records are damaged: " + what +
           "\n\nThe payrun cannot go on until this is put right.  Restore the payroll data from a backup "
           "and then run the payrun again.";
}

} // namespace

std::optional<ImpossibleValue> FindImpossibleValue(const Layout& layout, const void* record) {
    FieldPath path;
    return Scan(layout, static_cast<const char*>(record), path);
}

std::optional<std::string> CheckRecordFiles(const DataSet& data, int last) {
    struct File {
        const char* Name;
        int Length;
    };
    const File files[] = {{"Employee.p07", EmployeeRecordLength},
                          {"Monthly.p07", MonthlyRecordLength},
                          {"Totals.p07", TotalsRecordLength}};
    const std::string lastMonth = Trim(MonthNames()[static_cast<size_t>(std::clamp(last, 0, 12))]);
    for (const File& f : files) {
        const auto path = data.File(f.Name);
        if (!platform::Exist(path)) {
            if (last >= 1)
                return Damaged("the file " + std::string(f.Name) +
                               " is missing, although the payroll has been calculated up to " + lastMonth +
                               ".");
            continue;
        }
        if (platform::FileSize(path) % static_cast<std::uintmax_t>(f.Length) != 0)
            return Damaged("the file " + std::string(f.Name) +
                           " ends part-way through a record; it has been cut short.");
    }
    if (last < 1) return std::nullopt;

    auto shortFile = [&](const char* name) {
        return Damaged("the file " + std::string(name) + " is shorter than the payrolls calculated up to " +
                       lastMonth + " require; it has been cut short or replaced.");
    };
    RecordFile monthly = data.OpenMonthlyFile();
    if (monthly.RecordCount() < (last - 1) * MaxEmployees + 1) return shortFile("Monthly.p07");
    RecordFile totals(data.File("Totals.p07"), TotalsRecordLength);
    const int totalsCount = totals.RecordCount();
    RecordFile employees = data.OpenEmployeeFile();
    // Only the markers of employee and totals records are looked at: no record is decoded for them.
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max(EmployeeRecordLength, TotalsRecordLength)));
    auto inUse = [&](RecordFile& file, int n) {
        file.ReadBytes(n, bytes.data());
        return bytes[0] == static_cast<unsigned char>(InUseMarker);
    };
    for (int e = 1; e <= MaxEmployees; ++e) {
        // Every employee calculated in the last month has its totals of that month.
        const MonthlyRecord m = monthly.Read<MonthlyRecord>(MonthlyRecordNumber(e, last));
        if (InUse(m.InUse) && m.PayCategory != 7 && totalsCount < TotalsRecordNumber(e, last))
            return shortFile("Totals.p07");
        // Pay to date belongs to an employee on file: removing an employee clears the totals too.
        if (inUse(employees, EmployeeRecordNumber(e))) continue;
        for (int p = 0; p <= 12; ++p) {
            const int n = TotalsRecordNumber(e, p);
            if (n > totalsCount) break;
            if (inUse(totals, n))
                return Damaged(
                    "the file Employee.p07 holds no employee number " + std::to_string(e) +
                    ", although Totals.p07 holds pay and tax to date for that employee; the employee "
                    "file has been cut short or damaged.");
        }
    }
    return std::nullopt;
}

} // namespace store
