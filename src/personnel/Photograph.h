#pragma once
// The employee's photograph (store/Photographs.h names and reads it), at most 20000 bytes. The photograph
// screen's OK writes a chosen picture at once; the record notes that there is one when it is saved. Printouts
// paint the stored file 25 mm square.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/PrintPrimitives.h"
#include "platform/Folder.h"
#include "platform/Picture.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Photographs.h"
#include "store/Records.h"

namespace personnel {

inline constexpr std::uintmax_t PhotoByteLimit = 20000;
inline constexpr int SmallestPhotoSide = 60;
// The quality of the first save, and the lower ones tried when the smallest side is still too big.
inline constexpr int PhotoQuality = 90;
inline constexpr int LowerPhotoQualities[] = {75, 60, 45, 30, 15};
inline constexpr double PrintedPhotoSide = 25; // mm

// The employee's photograph file in the data folder, its names matched without regard to case.
std::string PhotoName(const platform::Folder& data, int employee);

// The side after one shrinking step: halfway to 60 pixels, a half going to the even number
// (200 -> 130, 61 -> 60, 63 -> 62, 65 -> 62).
int NextPhotoSide(int side);

// The corner a drag from (x0, y0) has reached at the pointer (x, y), kept square: while the pointer's x
// is at least its y the width drives the size, otherwise the height.
struct DragPoint {
    double X = 0, Y = 0;
    bool operator==(const DragPoint&) const = default;
};
DragPoint SquareDragCorner(DragPoint start, DragPoint pointer);

struct EncodedPhotograph {
    std::string Jpeg; // empty: it could not be brought within the limit
    int Side = 0;
    int Quality = 0;
    int Steps = 0; // encodings after the first
};
// Encodes the picture: kept as it is below 20000 bytes; otherwise shrunk step by step towards 60
// pixels while above the limit (at least once), then encoded at lower qualities. Always ends.
EncodedPhotograph EncodePhotograph(const platform::SquarePicture& picture);

// A photograph for an employee, as written to its file.
struct StagedPhotograph {
    int Employee = 0;
    std::string Jpeg;
};
// Replaces the employee's photograph file whole with the staged one. Throws platform::FileError.
void CommitPhotograph(const platform::Folder& data, const StagedPhotograph& staged);

// The message of a photograph that could not be stored.
void TellPhotographNotStored(platform::Prompter& prompter);

// Prints the employee's photograph 25 mm square with its top-left corner at (x, y) mm; nothing when the
// record has no photograph or its file cannot be drawn; nothing, with a warning naming the file, when it
// stands but cannot be read.
void PrintEmployeePhoto(common::PrintJob& job, const platform::Folder& data, int employee,
                        const store::EmployeeRecord& record, double x, double y);

// The printouts' photograph hook, printing from this data set (through its handle, kept with the hook).
using PhotoPrinter = std::function<void(common::PrintJob& job, int employee,
                                        const store::EmployeeRecord& record, double x, double y)>;
PhotoPrinter EmployeePhotoPrinter(const store::DataSet& data);

} // namespace personnel
