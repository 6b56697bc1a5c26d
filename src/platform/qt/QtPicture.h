#pragma once
// Pictures through Qt's image formats: decoding image bytes, the square kept of a picture, and the
// square picture the photograph store encodes.
#include <QImage>
#include <string>

#include "platform/Picture.h"

namespace platform {

// The image the bytes hold; a null image when they hold none.
QImage DecodePicture(const std::string& bytes);
// The largest square at the centre of the picture.
QImage CentreSquare(const QImage& picture);

class QtSquarePicture : public SquarePicture {
  public:
    // The picture is squared at its centre if it is not square.
    explicit QtSquarePicture(const QImage& picture) : picture_(CentreSquare(picture)) {}
    int Side() const override { return picture_.width(); }
    std::string Jpeg(int side, int quality) const override;

  private:
    QImage picture_;
};

} // namespace platform
