#include <filesystem>

namespace ui {
namespace stdfs = std::filesystem;

void Clear(const stdfs::path& folder) {
    stdfs::remove_all(folder); // refused: std::filesystem::remove_all
}

bool Judged(const stdfs::path& folder) {
    return stdfs::exists(folder / "Employee.p07"); // refused: std::filesystem::status
}
} // namespace ui

namespace sheets {
using namespace std::filesystem;

auto Stamp(const path& file) {
    return last_write_time(file); // refused: std::filesystem::last_write_time
}
} // namespace sheets
