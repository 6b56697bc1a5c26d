/*
 * Maps employee numbers to photograph file names and back, and reads an employee's stored picture.
 */
#include "store/Photographs.h"

#include <cstdio>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace store {

std::string PhotoFileName(int employee) {
    // The number is padded to three digits, so 7 gives photo007.jpg. The buffer holds even the
    // longest int.
    char name[32];
    std::snprintf(name, sizeof name, "photo%03d.jpg", employee);
    return name;
}

std::string PhotoPath(int employee) {
    return std::string(PhotographsFolderName) + "/" + PhotoFileName(employee);
}

int PhotoNumberOf(const std::string& name) {
    const std::string lower = platform::AsciiLower(name);
    // Comparing with each generated name accepts only the exact padded form: "photo7.jpg" gives 0.
    for (int n = 1; n <= MaxEmployees; ++n)
        if (lower == PhotoFileName(n)) return n;
    return 0;
}

std::optional<std::string> ReadPhotograph(const platform::Folder& data, int employee,
                                          const EmployeeRecord& record) {
    if (record.PhotoNumber <= 0 || employee < 1 || employee > MaxEmployees) return std::nullopt;
    try {
        std::string bytes = data.Read(data.Find(PhotoPath(employee)), LargestPhotograph);
        // An empty file counts as no photograph, as does any failure other than FileUnreadError,
        // which is caught first so that the general handler cannot swallow it.
        if (bytes.empty()) return std::nullopt;
        return bytes;
    } catch (const platform::FileUnreadError&) {
        // One that stands but could not be read is not the employee's lack of a photograph.
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace store
