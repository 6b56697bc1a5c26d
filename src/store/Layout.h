#pragma once
// One description of a record's byte layout drives both its reader and its writer: fields in file
// order, little-endian numbers, fixed-width texts, repeating groups as parallel arrays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/FixedText.h"

namespace store {

enum class FieldKind { Text, Int16, Int32, Float32, Float64, Record };

class Layout;

struct FieldSpec {
    std::string Name; // as in the record description, e.g. "Posts.Title"
    FieldKind Kind;
    int Size;                    // bytes of one element on disk
    int Count;                   // elements (1 for a single field)
    std::ptrdiff_t MemoryBase;   // offset of element 0 in the in-memory record
    std::ptrdiff_t MemoryStride; // distance between elements in memory
    const Layout* Sub = nullptr; // for Record fields
    int Offset = 0;              // byte offset in the file record, filled by Layout
};

class Layout {
  public:
    Layout(std::string name, std::vector<FieldSpec> fields);

    const std::string& Name() const { return name_; }
    int Length() const { return length_; }
    const std::vector<FieldSpec>& Fields() const { return fields_; }
    const FieldSpec* Find(const std::string& name) const;

    void Decode(const unsigned char* bytes, void* record) const;
    void Encode(const void* record, unsigned char* bytes) const;

  private:
    std::string name_;
    std::vector<FieldSpec> fields_;
    int length_ = 0;
};

// Typed helpers that turn member pointers into field specs.
namespace detail {
template <class M> struct KindOf;
template <std::size_t N> struct KindOf<FixedText<N>> {
    static constexpr FieldKind Kind = FieldKind::Text;
    static constexpr int Size = static_cast<int>(N);
};
template <> struct KindOf<std::int16_t> {
    static constexpr FieldKind Kind = FieldKind::Int16;
    static constexpr int Size = 2;
};
template <> struct KindOf<std::int32_t> {
    static constexpr FieldKind Kind = FieldKind::Int32;
    static constexpr int Size = 4;
};
template <> struct KindOf<float> {
    static constexpr FieldKind Kind = FieldKind::Float32;
    static constexpr int Size = 4;
};
template <> struct KindOf<double> {
    static constexpr FieldKind Kind = FieldKind::Float64;
    static constexpr int Size = 8;
};
} // namespace detail

template <class R> struct LayoutBuilder {
    std::vector<FieldSpec> fields;

    static std::ptrdiff_t Distance(const R& r, const void* p) {
        return static_cast<const char*>(p) - reinterpret_cast<const char*>(&r);
    }

    // A single field.
    template <class M> LayoutBuilder& Field(const char* name, M R::*member) {
        static const R probe{};
        using K = detail::KindOf<M>;
        fields.push_back({name, K::Kind, K::Size, 1, Distance(probe, &(probe.*member)), 0});
        return *this;
    }
    // A plain array field (n × type).
    template <class M, std::size_t N> LayoutBuilder& Array(const char* name, std::array<M, N> R::*member) {
        static const R probe{};
        using K = detail::KindOf<M>;
        fields.push_back({name, K::Kind, K::Size, static_cast<int>(N),
                          Distance(probe, (probe.*member).data()), static_cast<std::ptrdiff_t>(sizeof(M))});
        return *this;
    }
    // One array of a group stored as parallel arrays: element i is group[i].*member.
    template <class G, std::size_t N, class M>
    LayoutBuilder& Parallel(const char* name, std::array<G, N> R::*group, M G::*member) {
        static const R probe{};
        using K = detail::KindOf<M>;
        const auto& arr = probe.*group;
        fields.push_back({name, K::Kind, K::Size, static_cast<int>(N), Distance(probe, &(arr[0].*member)),
                          static_cast<std::ptrdiff_t>(sizeof(G))});
        return *this;
    }
    // Whole sub-records stored one after another.
    template <class S, std::size_t N>
    LayoutBuilder& Records(const char* name, std::array<S, N> R::*member, const Layout& sub) {
        static const R probe{};
        FieldSpec f{name,
                    FieldKind::Record,
                    sub.Length(),
                    static_cast<int>(N),
                    Distance(probe, (probe.*member).data()),
                    static_cast<std::ptrdiff_t>(sizeof(S))};
        f.Sub = &sub;
        fields.push_back(f);
        return *this;
    }
};

// Layouts of the data set's records.
const Layout& EmployeeLayout();
const Layout& AbsenceSlotLayout();
const Layout& MonthlyLayout();
const Layout& TotalsLayout();
const Layout& TempAdjustmentLayout();
const Layout& TempAdjustmentHeaderLayout();
const Layout& AccountsLinkHeaderLayout();
const Layout& AccountsLinkRecordLayout();
const Layout& ChequeNumberLayout();
const Layout& ScheduleBreakLayout();
const Layout& ReimbursementLayout();
const Layout& P38AEmployeeLayout();

// The layout of each record type, for the generic record files.
template <class R> const Layout& LayoutOf();

} // namespace store
