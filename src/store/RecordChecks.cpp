#include "store/RecordChecks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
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

// Runs only once a record is known to hold an impossible value: finds the first in the layout's order
// and names it.
std::optional<ImpossibleValue> Scan(const Layout& layout, const char* base, FieldPath& path) {
    for (const FieldSpec& f : layout.Fields()) {
        const int limit = f.Kind == FieldKind::Int16 ? CountLimit(f.Name) : 0;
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

// The same tests as Scan's, on the bits of a number: a sound amount's magnitude (sign cleared) is zero,
// or from the smallest normal number up to the largest number not beyond MaxRecordAmount. NaNs and
// infinities lie above every finite magnitude.
template <class F, class U> struct SoundMagnitudes {
    U Low = std::bit_cast<U>(std::numeric_limits<F>::min());
    U High = std::bit_cast<U>(LargestSound());
    static F LargestSound() {
        F largest = static_cast<F>(MaxRecordAmount);
        if (static_cast<double>(largest) > MaxRecordAmount) largest = std::nextafter(largest, F(0));
        return largest;
    }
};

template <class F, class U> bool AnyUnsound(const char* record, const std::vector<std::ptrdiff_t>& at) {
    static const SoundMagnitudes<F, U> sound;
    constexpr U sign = U(1) << (sizeof(U) * 8 - 1);
    bool unsound = false;
    for (const std::ptrdiff_t a : at) {
        U bits;
        std::memcpy(&bits, record + a, sizeof bits);
        bits &= ~sign;
        unsound |= bits != 0 && bits - sound.Low > sound.High - sound.Low;
    }
    return unsound;
}

// Sixteen bytes at a time, as the processor's vector instructions take them; a test gives 0xFF in each
// byte it finds.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 Load16(const unsigned char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Bytes16 BelowBlankOrDelete(Bytes16 c) {
    return reinterpret_cast<Bytes16>(c < 0x20) | reinterpret_cast<Bytes16>(c == 0x7F);
}

// The control characters, as IsControlByte says.
Bytes16 ControlBytes(Bytes16 c) {
    return BelowBlankOrDelete(c) & ~reinterpret_cast<Bytes16>((c == '\t') | (c == '\r') | (c == '\n'));
}

// A byte the test finds among the n bytes from p that the mask marks (0xFF) as a text's.
template <Bytes16 (*Test)(Bytes16)>
bool AnyFound(const unsigned char* p, const unsigned char* mask, std::size_t n) {
    if (n < sizeof(Bytes16)) {
        for (std::size_t k = 0; k < n; ++k)
            if (mask[k] != 0 && IsControlByte(p[k])) return true;
        return false;
    }
    // The last sixteen bytes may go over bytes already tested again: they stay inside the record.
    const std::size_t last = n - sizeof(Bytes16);
    Bytes16 found = Test(Load16(p + last)) & Load16(mask + last);
    for (std::size_t k = 0; k < last; k += sizeof(Bytes16))
        found |= Test(Load16(p + k)) & Load16(mask + k);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Most records hold no tab or line end: the quicker test first, the exact one only when it finds a byte.
bool AnyControlByte(const unsigned char* p, const unsigned char* mask, std::size_t n) {
    return AnyFound<BelowBlankOrDelete>(p, mask, n) && AnyFound<ControlBytes>(p, mask, n);
}

std::string Damaged(const std::string& what) {
    return "The payroll records are damaged: " + what +
           "\n\nThe payrun cannot go on until this is put right.  Restore the payroll data from a backup "
           "and then run the payrun again.";
}

} // namespace

ValueChecks::ValueChecks(const Layout& layout) : layout_(&layout) {
    struct Span {
        std::ptrdiff_t At;
        std::ptrdiff_t Length;
    };
    std::vector<Span> texts;
    auto collect = [this, &texts](auto& self, const Layout& l, std::ptrdiff_t base) -> void {
        for (const FieldSpec& f : l.Fields()) {
            const int limit = f.Kind == FieldKind::Int16 ? CountLimit(f.Name) : 0;
            for (int i = 0; i < f.Count; ++i) {
                const std::ptrdiff_t at = base + f.MemoryBase + i * f.MemoryStride;
                switch (f.Kind) {
                case FieldKind::Record:
                    self(self, *f.Sub, at);
                    break;
                case FieldKind::Text:
                    if (f.Size >= 2) texts.push_back({at, f.Size});
                    break;
                case FieldKind::Float32:
                    singles_.push_back(at);
                    break;
                case FieldKind::Float64:
                    doubles_.push_back(at);
                    break;
                case FieldKind::Int16:
                    if (limit > 0) counts_.push_back({at, limit});
                    break;
                case FieldKind::Int32:
                    break;
                }
            }
        }
    };
    collect(collect, layout, 0);
    // One pass over the bytes from the first text to the end of the last, the texts' bytes marked.
    if (!texts.empty()) {
        std::ptrdiff_t end = 0;
        textsFrom_ = texts.front().At;
        for (const Span& t : texts) {
            textsFrom_ = std::min(textsFrom_, t.At);
            end = std::max(end, t.At + t.Length);
        }
        textMask_.assign(static_cast<std::size_t>(end - textsFrom_), 0);
        for (const Span& t : texts)
            std::fill_n(textMask_.begin() + (t.At - textsFrom_), t.Length, 0xFF);
    }
    std::sort(singles_.begin(), singles_.end());
    std::sort(doubles_.begin(), doubles_.end());
}

// Whether Scan would find anything, without its walk of the layout: on a sound record, as nearly every
// record is, this is the whole cost of the checks.
bool ValueChecks::AnyImpossible(const char* record) const {
    bool found = AnyUnsound<float, std::uint32_t>(record, singles_) ||
                 AnyUnsound<double, std::uint64_t>(record, doubles_);
    for (const Count& c : counts_) {
        std::int16_t x;
        std::memcpy(&x, record + c.At, sizeof x);
        found |= std::abs(x) > c.Limit;
    }
    return found || AnyControlByte(reinterpret_cast<const unsigned char*>(record + textsFrom_),
                                   textMask_.data(), textMask_.size());
}

std::optional<ImpossibleValue> ValueChecks::Find(const void* record) const {
    const char* base = static_cast<const char*>(record);
    if (!AnyImpossible(base)) return std::nullopt;
    FieldPath path;
    return Scan(*layout_, base, path);
}

namespace {

// What is wrong with the record files, in words a sentence goes on from, or nullopt.
std::optional<std::string> RecordFileDamage(const DataSet& data, int last) {
    struct File {
        const char* Name;
        int Length;
        std::uintmax_t Largest;
        std::string Bytes;
        // The first byte of record n: zero beyond the end of the file, where nothing was ever written.
        unsigned char Marker(int n) const {
            const size_t at = static_cast<size_t>(n - 1) * static_cast<size_t>(Length);
            return at < Bytes.size() ? static_cast<unsigned char>(Bytes[at]) : 0;
        }
        int Count() const { return static_cast<int>(Bytes.size() / static_cast<size_t>(Length)); }
    };
    File files[] = {{"Employee.p07", EmployeeRecordLength, LargestEmployeeFile, {}},
                    {"Monthly.p07", MonthlyRecordLength, LargestMonthlyFile, {}},
                    {"Totals.p07", TotalsRecordLength, LargestTotalsFile, {}}};
    File& employees = files[0];
    File& monthly = files[1];
    File& totals = files[2];
    const std::string lastMonth = Trim(MonthNames()[static_cast<size_t>(std::clamp(last, 0, 12))]);
    for (File& f : files) {
        const std::string name = data.Name(f.Name);
        if (!data.Handle().HasFile(name)) {
            if (last >= 1)
                return "the file " + std::string(f.Name) +
                       " is missing, although the payroll has been calculated up to " + lastMonth + ".";
            continue;
        }
        try {
            f.Bytes = data.Handle().Read(name, f.Largest);
        } catch (const platform::FileTooLargeError&) {
            return "the file " + std::string(f.Name) + " is larger than all its records can be (" +
                   std::to_string(f.Largest) + " bytes); something else has been written over it.";
        }
        if (f.Bytes.size() % static_cast<size_t>(f.Length) != 0)
            return "the file " + std::string(f.Name) +
                   " ends part-way through a record; it has been cut short or replaced.";
        // Every record is in use (Chr(200)), free (Chr(1), or a blank) or never written (a zero byte).
        for (int n = 1; n <= f.Count(); ++n) {
            const unsigned char m = f.Marker(n);
            if (m == static_cast<unsigned char>(InUseMarker) || m == static_cast<unsigned char>(FreeMarker) ||
                m == ' ' || m == 0)
                continue;
            char first[8];
            std::snprintf(first, sizeof first, "0x%02X", m);
            return "record " + std::to_string(n) + " of the file " + f.Name +
                   " is neither in use nor free (its first byte is " + first + "); it has been overwritten.";
        }
    }
    if (last < 1) return std::nullopt;

    auto shortFile = [&](const char* name) {
        return "the file " + std::string(name) + " is shorter than the payrolls calculated up to " +
               lastMonth + " require; it has been cut short or replaced.";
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
            return "the file Totals.p07 holds nothing for employee number " + std::to_string(e) + " after " +
                   month + ", although the payslip of " + month +
                   " was calculated for that employee; the pay and tax to date have been erased.";
        }
        // Pay to date belongs to an employee on file: removing an employee clears the totals too.
        if (employees.Marker(EmployeeRecordNumber(e)) == static_cast<unsigned char>(InUseMarker)) continue;
        for (int p = 0; p <= 12; ++p) {
            const int n = TotalsRecordNumber(e, p);
            if (n > totals.Count()) break;
            if (totals.Marker(n) == static_cast<unsigned char>(InUseMarker))
                return "the file Employee.p07 holds no employee number " + std::to_string(e) +
                       ", although Totals.p07 holds pay and tax to date for that employee; the employee "
                       "file has been cut short or damaged.";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckRecordFiles(const DataSet& data, int last) {
    if (auto what = RecordFileDamage(data, last)) return Damaged(*what);
    return std::nullopt;
}

std::optional<std::string> RecordFilesDamage(const DataSet& data, int last) {
    if (auto what = RecordFileDamage(data, last)) return "The payroll records are damaged: " + *what;
    return std::nullopt;
}

std::optional<std::string> CheckRecordFilesAtStart(const DataSet& data) {
    std::optional<std::string> what;
    try {
        what = RecordFileDamage(data, 0);
    } catch (const platform::FileUnreadError& e) {
        // Not damage: the disc (or the file's access) fails, and nothing is written over it.
        return std::string(e.what()) +
               "\n\nThe payroll program cannot show or save what that file holds until it can be read. Put "
               "right what stops it being read (a failing disc, or no access to the file), or restore the "
               "payroll data from your latest backup.";
    } catch (const std::exception& e) {
        what = e.what();
    }
    if (!what) return std::nullopt;
    return "The payroll records are damaged: " + *what +
           "\n\nThe payroll program has read them all the same, but what it shows from them is wrong, and "
           "what is saved over them may make it worse. Restore the payroll data from your latest backup "
           "before anything else is entered or calculated.";
}

} // namespace store
