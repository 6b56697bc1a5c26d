#pragma once
// The scanner the photograph screen acquires a picture from. No scanner is reachable here, so the
// program's scanner always fails (the screen says so); tests stand in one that hands over a picture.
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

// Gives the picture it holds.
class PictureScanner : public Scanner {
  public:
    explicit PictureScanner(std::string image) : image_(std::move(image)) {}
    std::optional<std::string> Acquire() override { return image_; }

  private:
    std::string image_;
};

} // namespace platform
