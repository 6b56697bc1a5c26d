#pragma once
// The stored P35 of a submission: a marker and the 27 boxes, 217 bytes.
#include <array>
#include <string>

#include "store/FixedText.h"

namespace efiling {

inline constexpr int EOYP35RecordLength = 217;

struct EOYP35Record {
    store::Marker InUse;            // Chr(200): a stored P35
    std::array<double, 27> Boxes{}; // box n at [n - 1]
};

// Exactly 217 bytes.
std::string EncodeP35Record(const EOYP35Record& record);
// Throws EfilingError unless given exactly 217 bytes.
EOYP35Record DecodeP35Record(const std::string& bytes);

// The record of boxes 1..27 (`boxes[0]` unused), marked stored.
EOYP35Record P35RecordOf(const std::array<double, 28>& boxes);

} // namespace efiling
