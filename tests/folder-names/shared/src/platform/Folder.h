/*
 * Declares a folder object made from a path and asked about files by name.
 */
#pragma once
#include <filesystem>
#include <string>

namespace platform {

class Folder {
  public:
    static Folder OpenChosen(const std::filesystem::path& path);
    // Declaring this rules out copying and assignment.
    Folder(Folder&& other) noexcept;
    ~Folder();
    bool HasFile(const std::string& name) const;
};

} // namespace platform
