#pragma once
// A fixed-width text field of a record: n bytes of Windows-1252, blank-filled.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace store {

constexpr char InUseMarker = static_cast<char>(200);
constexpr char FreeMarker = static_cast<char>(1);

// Leading and trailing blanks (and the zero bytes of never-written records) removed.
std::string Trim(std::string_view s);

template <std::size_t N> struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    FixedText(std::string_view s) { Set(s); } // NOLINT: records are filled from texts everywhere

    static constexpr std::size_t Width = N;

    std::string Str() const { return std::string(bytes.data(), N); }
    std::string Trimmed() const { return Trim(std::string_view(bytes.data(), N)); }
    bool IsBlank() const { return Trimmed().empty(); }

    // Left-aligned, cut or blank-filled to the width.
    void Set(std::string_view s) {
        bytes.fill(' ');
        std::copy_n(s.begin(), std::min(s.size(), N), bytes.begin());
    }
    // Right-aligned (blanks in front); a text longer than the width keeps its first N characters.
    void SetRight(std::string_view s) {
        bytes.fill(' ');
        std::size_t n = std::min(s.size(), N);
        std::copy_n(s.begin(), n, bytes.begin() + (N - n));
    }
    void Blank() { bytes.fill(' '); }

    char operator[](std::size_t i) const { return bytes[i]; }
    char& operator[](std::size_t i) { return bytes[i]; }
    bool operator==(const FixedText&) const = default;
};

// A one-character slot marker.
using Marker = FixedText<1>;

inline bool InUse(const Marker& m) { return m[0] == InUseMarker; }
inline void SetInUse(Marker& m, bool inUse) { m[0] = inUse ? InUseMarker : FreeMarker; }

} // namespace store
