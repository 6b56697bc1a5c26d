#pragma once
// The employees' photographs: the JPEG "photographs/photoNNN.jpg" of the data folder, named by the
// employee's number, the record noting that there is one.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Folder.h"
#include "store/Records.h"

namespace store {

inline constexpr const char* PhotographsFolderName = "photographs";
// A stored photograph is brought within 20000 bytes; a file far beyond it was not stored here and is
// refused unread.
inline constexpr std::uintmax_t LargestPhotograph = 4 * 1024 * 1024;
// A picture file chosen to become a photograph: a camera's JPEG or a scanned bitmap is well within it; a
// larger file is refused unread.
inline constexpr std::uintmax_t LargestPictureFile = 64 * 1024 * 1024;

// "photoNNN.jpg": employee NNN's file in the photographs folder.
std::string PhotoFileName(int employee);
// "photographs/photoNNN.jpg", named from the data folder.
std::string PhotoPath(int employee);
// The employee a photograph's file name stands for (photo001.jpg .. photo120.jpg, any case), else 0.
int PhotoNumberOf(const std::string& name);

// The stored photograph's bytes when the record has one and its file can be read as a plain file; a
// file far beyond what is ever stored is not read. One that stands but could not be read (a failing disc,
// no access) throws platform::FileUnreadError naming it: the employee still has the photograph.
std::optional<std::string> ReadPhotograph(const platform::Folder& data, int employee,
                                          const EmployeeRecord& record);

} // namespace store
