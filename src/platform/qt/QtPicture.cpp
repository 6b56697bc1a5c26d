/*
 * Decodes image bytes, cuts the centre square out of a picture and encodes that square as a JPEG
 * of the side asked for.
 */
#include "platform/qt/QtPicture.h"

#include <QBuffer>
#include <QPainter>

namespace platform {

QImage DecodePicture(const std::string& bytes) {
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
}

QImage CentreSquare(const QImage& picture) {
    const int side = std::min(picture.width(), picture.height());
    // A 400 x 300 picture gives side 300, cut from x = 50, y = 0.
    return picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

std::string QtSquarePicture::Jpeg(int side, int quality) const {
    // An empty string means no JPEG, here and when the encoder fails below.
    if (picture_.isNull() || side < 1) return {};
    // Drawn into a new image, so nothing of the source's metadata (texts, colour profile) goes along.
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, side, side), picture_);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "JPG", quality)) return {};
    return bytes.toStdString();
}

} // namespace platform
