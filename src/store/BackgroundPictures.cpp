#include "store/BackgroundPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/AsciiText.h"

namespace store {

namespace {

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;

struct SkyPixel {
    double R, G, B;
};

void PutBitmapNumber(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint8_t ColourByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A sky darkening towards the top with soft-edged clouds drawn over it, each cloud a row of puffs.
std::vector<SkyPixel> DrawSky() {
    std::vector<SkyPixel> sky(static_cast<size_t>(PictureWidth) * PictureHeight);
    const SkyPixel top{70, 130, 210}, bottom{200, 225, 250};
    for (int y = 0; y < PictureHeight; ++y) {
        const double t = static_cast<double>(y) / (PictureHeight - 1);
        const SkyPixel row{top.R + (bottom.R - top.R) * t, top.G + (bottom.G - top.G) * t,
                           top.B + (bottom.B - top.B) * t};
        std::fill_n(sky.begin() + static_cast<std::ptrdiff_t>(y) * PictureWidth, PictureWidth, row);
    }
    const double rx = PictureWidth / 12.0, ry = PictureHeight / 22.0;
    for (int i = 0; i < 9; ++i) {
        const int cx = (i * 173 % 97) * PictureWidth / 97, cy = (i * 89 % 61) * PictureHeight / 61;
        for (int k = 0; k < 4; ++k) {
            const double px = cx + k * PictureWidth / 30.0, py = cy + (k % 2) * PictureHeight / 60.0;
            const int x0 = std::max(0, static_cast<int>(px - rx) - 1);
            const int x1 = std::min(PictureWidth - 1, static_cast<int>(px + rx) + 1);
            const int y0 = std::max(0, static_cast<int>(py - ry) - 1);
            const int y1 = std::min(PictureHeight - 1, static_cast<int>(py + ry) + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const double dx = (x - px) / rx, dy = (y - py) / ry;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    // Opaque inside, fading out over the outer fifth; the puff's lower half a shade greyer.
                    const double cover = std::clamp((1.0 - d) / 0.2, 0.0, 1.0) * 0.6;
                    if (cover <= 0) continue;
                    const double white = dy > 0 ? 255 - 25 * dy : 255;
                    SkyPixel& p = sky[static_cast<size_t>(y) * PictureWidth + static_cast<size_t>(x)];
                    p = {p.R + (white - p.R) * cover, p.G + (white - p.G) * cover,
                         p.B + (white - p.B) * cover};
                }
        }
    }
    return sky;
}

} // namespace

const char* CloudsPictureOf(int backgroundOption) {
    if (backgroundOption == 1) return CloudsPictureName;
    if (backgroundOption == 2) return GreyCloudsPictureName;
    return nullptr;
}

bool IsCloudsPictureName(const std::string& name) {
    const std::string lower = platform::AsciiLower(name);
    return lower == CloudsPictureName || lower == GreyCloudsPictureName;
}

std::string CloudsBitmap(bool grey) {
    const std::vector<SkyPixel> sky = DrawSky();
    constexpr std::uint32_t headers = 14 + 40;
    constexpr std::uint32_t rowBytes = (PictureWidth * 3 + 3) / 4 * 4;
    constexpr std::uint32_t pixelBytes = rowBytes * PictureHeight;
    std::string out;
    out.reserve(headers + pixelBytes);
    out += "BM";
    PutBitmapNumber(out, headers + pixelBytes, 4);
    PutBitmapNumber(out, 0, 4); // reserved
    PutBitmapNumber(out, headers, 4);
    PutBitmapNumber(out, 40, 4); // the information header's size
    PutBitmapNumber(out, PictureWidth, 4);
    PutBitmapNumber(out, PictureHeight, 4); // positive: the rows run from the bottom up
    PutBitmapNumber(out, 1, 2);             // planes
    PutBitmapNumber(out, 24, 2);            // bits a pixel
    PutBitmapNumber(out, 0, 4);             // no compression
    PutBitmapNumber(out, pixelBytes, 4);
    PutBitmapNumber(out, 2835, 4); // 72 dots an inch, each way
    PutBitmapNumber(out, 2835, 4);
    PutBitmapNumber(out, 0, 4); // no palette
    PutBitmapNumber(out, 0, 4);
    for (int y = PictureHeight - 1; y >= 0; --y) {
        for (int x = 0; x < PictureWidth; ++x) {
            const SkyPixel& p = sky[static_cast<size_t>(y) * PictureWidth + static_cast<size_t>(x)];
            std::array<std::uint8_t, 3> bgr{ColourByte(p.B), ColourByte(p.G), ColourByte(p.R)};
            if (grey) bgr.fill(ColourByte(0.299 * p.R + 0.587 * p.G + 0.114 * p.B));
            out.append(reinterpret_cast<const char*>(bgr.data()), bgr.size());
        }
        out.append(rowBytes - PictureWidth * 3, '\0');
    }
    return out;
}

} // namespace store
