#include "store/RecordChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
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

// Line ends and tabs may stand in a note typed on several lines; no other control character is ever
// typed or written into a text.
bool IsControlByte(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

std::string ControlByteText(unsigned char c) {
    if (c == 0) return "a NUL character";
    char text[40];
    std::snprintf(text, sizeof text, "the control character 0x%02X", c);
    return text;
}

// A number too small to be normal comes only from damage: no sum of pounds and pence makes one.
bool IsDenormal(double v, FieldKind kind) {
    const double smallest =
        kind == FieldKind::Float32 ? std::numeric_limits<float>::min() : std::numeric_limits<double>::min();
    return v != 0 && std::fabs(v) < smallest;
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
            } else if (f.Kind == FieldKind::Text) {
                // A one-character field is a marker (Chr(1), Chr(200)...), not a text.
                if (f.Size < 2) continue;
                for (int k = 0; k < f.Size; ++k) {
                    const auto c = static_cast<unsigned char>(p[k]);
                    if (!IsControlByte(c)) continue;
                    path.emplace_back(&f, i);
                    return ImpossibleValue{PathName(path), ControlByteText(c)};
                }
                continue;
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
            if (!std::isfinite(v) || std::fabs(v) > MaxRecordAmount || IsDenormal(v, f.Kind)) {
                path.emplace_back(&f, i);
                return ImpossibleValue{PathName(path), ValueText(v)};
            }
        }
    }
    return std::nullopt;
}

// Many times the largest record file of a year; a larger one is refused unread.
constexpr std::uintmax_t MaxRecordFileBytes = 64 * 1024 * 1024;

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
        std::string Bytes;
        // The first byte of record n: zero beyond the end of the file, where nothing was ever written.
        unsigned char Marker(int n) const {
            const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(Length);
            return at < Bytes.size() ? static_cast<unsigned char>(Bytes[at]) : 0;
        }
        int Count() const { return static_cast<int>(Bytes.size() / static_cast<size_t>(Length)); }
    };
    File files[] = {{"Employee.p07", EmployeeRecordLength, {}},
                    {"Monthly.p07", MonthlyRecordLength, {}},
                    {"Totals.p07", TotalsRecordLength, {}}};
    File& employees = files[0];
    File& monthly = files[1];
    File& totals = files[2];
    const std::string lastMonth = Trim(MonthNames()[static_cast<size_t>(std::clamp(last, 0, 12))]);
    for (File& f : files) {
        const auto path = data.File(f.Name);
        if (!platform::Exist(path)) {
            if (last >= 1)
                return Damaged("the file " + std::string(f.Name) +
                               " is missing, although the payroll has been calculated up to " + lastMonth +
                               ".");
            continue;
        }
        f.Bytes = platform::ReadWholeFile(path, MaxRecordFileBytes);
        if (f.Bytes.size() % static_cast<size_t>(f.Length) != 0)
            return Damaged("the file " + std::string(f.Name) +
                           " ends part-way through a record; it has been cut short.");
        // Every record is in use (Chr(200)), free (Chr(1), or a blank) or never written (a zero byte).
        for (int n = 1; n <= f.Count(); ++n) {
            const unsigned char m = f.Marker(n);
            if (m == static_cast<unsigned char>(InUseMarker) || m == static_cast<unsigned char>(FreeMarker) ||
                m == ' ' || m == 0)
                continue;
            char first[8];
            std::snprintf(first, sizeof first, "0x%02X", m);
            return Damaged("record " + std::to_string(n) + " of the file " + f.Name +
                           " is neither in use nor free (its first byte is " + first +
                           "); it has been overwritten.");
        }
    }
    if (last < 1) return std::nullopt;

    auto shortFile = [&](const char* name) {
        return Damaged("the file " + std::string(name) + " is shorter than the payrolls calculated up to " +
                       lastMonth + " require; it has been cut short or replaced.");
    };
    if (monthly.Count() < (last - 1) * MaxEmployees + 1) return shortFile("Monthly.p07");
    auto pay = [&](int e, int p) {
        return monthly.Marker(MonthlyRecordNumber(e, p)) == static_cast<unsigned char>(InUseMarker);
    };
    // A payslip the payrun calculated (pay categories 1..7) has its totals of the month, unless it is a
    // partner's (7), whose pay has no totals.
    const int categoryAt = LayoutOf<MonthlyRecord>().Find("PayCategory")->Offset;
    auto paidWithTotals = [&](int e, int p) {
        if (!pay(e, p)) return false;
        const size_t at =
            static_cast<size_t>(MonthlyRecordNumber(e, p) - 1) * MonthlyRecordLength + categoryAt;
        std::int16_t category = 0;
        std::memcpy(&category, monthly.Bytes.data() + at, sizeof category);
        return category >= 1 && category <= 6;
    };
    for (int e = 1; e <= MaxEmployees; ++e) {
        if (paidWithTotals(e, last) && totals.Count() < TotalsRecordNumber(e, last))
            return shortFile("Totals.p07");
        for (int p = 1; p <= last; ++p) {
            if (totals.Marker(TotalsRecordNumber(e, p)) != 0 || !paidWithTotals(e, p)) continue;
            const std::string month = Trim(MonthNames()[static_cast<size_t>(p)]);
            return Damaged("the file Totals.p07 holds nothing for employee number " + std::to_string(e) +
                           " after " + month + ", although the payslip of " + month +
                           " was calculated for that employee; the pay and tax to date have been erased.");
        }
        // Pay to date belongs to an employee on file: removing an employee clears the totals too.
        if (employees.Marker(EmployeeRecordNumber(e)) == static_cast<unsigned char>(InUseMarker)) continue;
        for (int p = 0; p <= 12; ++p) {
            const int n = TotalsRecordNumber(e, p);
            if (n > totals.Count()) break;
            if (totals.Marker(n) == static_cast<unsigned char>(InUseMarker))
                return Damaged(
                    "the file Employee.p07 holds no employee number " + std::to_string(e) +
                    ", although Totals.p07 holds pay and tax to date for that employee; the employee "
                    "file has been cut short or damaged.");
        }
    }
    return std::nullopt;
}

} // namespace store
