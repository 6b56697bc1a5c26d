#pragma once
// A square picture as the photograph store encodes it, kept apart from any image library.
#include <string>

namespace platform {

class SquarePicture {
  public:
    virtual ~SquarePicture() = default;
    // The side in pixels.
    virtual int Side() const = 0;
    // The picture scaled to side x side pixels as a JPEG carrying no metadata; empty when it cannot be
    // encoded.
    virtual std::string Jpeg(int side, int quality) const = 0;
};

} // namespace platform
