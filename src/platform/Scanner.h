#pragma once
// The scanner the photograph screen acquires a picture from: the first one SANE finds, through its
// scanimage program; tests stand in one that hands over a picture, or none.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class Scanner {
  public:
    virtual ~Scanner() = default;
    // The bytes of the scanned image file; nothing when the acquisition failed.
    virtual std::optional<std::string> Acquire() = 0;
};

class NoScanner : public Scanner {
  public:
    std::optional<std::string> Acquire() override { return std::nullopt; }
};

// One page from SANE's default scanner (the first found, or the one SANE_DEFAULT_DEVICE names) as a PNG,
// by running `program` with a fixed argument list. Nothing when the program is missing, there is no
// scanner, the scan fails or it overruns `timeout` (then it is stopped).
class SaneScanner : public Scanner {
  public:
    explicit SaneScanner(std::filesystem::path program = "/usr/bin/scanimage",
                         std::chrono::milliseconds timeout = std::chrono::minutes(3))
        : program_(std::move(program)), timeout_(timeout) {}
    std::optional<std::string> Acquire() override;

  private:
    std::filesystem::path program_;
    std::chrono::milliseconds timeout_;
};

// Gives the picture it holds.
class PictureScanner : public Scanner {
  public:
    explicit PictureScanner(std::string image) : image_(std::move(image)) {}
    std::optional<std::string> Acquire() override { return image_; }

  private:
    std::string image_;
};

} // namespace platform
