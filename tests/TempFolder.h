#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// The bound a test gives the program's readers for the files it made or checks: far beyond any of them.
inline constexpr unsigned long long TestFileBound = 256ull << 20;

struct TempFolder {
    std::filesystem::path Path;
    TempFolder() {
        std::random_device rd;
        Path = std::filesystem::temp_directory_path() / ("payroll-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return Path / name; }
    void Write(const std::string& name, const std::string& contents) const {
        std::filesystem::create_directories((Path / name).parent_path());
        std::ofstream(Path / name, std::ios::binary) << contents;
    }
    std::string Read(const std::string& name) const { return BytesOf(Path / name); }
    // A file's bytes, read through the stream buffer in one piece: the tests compile unoptimised, where
    // reading a character at a time costs the tests that read a data set at every write whole seconds.
    static std::string BytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf(); // a missing or empty file reads as no bytes
        return std::move(bytes).str();
    }
};

// The lines of a text, without their line ends.
#include <vector>
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}
