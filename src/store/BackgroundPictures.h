#pragma once
// The two cloud pictures of the main screen's background: data files every installation holds in its
// data folder, read from there by the main menu and checked by the appearance card.
#include <string>

namespace store {

inline constexpr const char* CloudsPictureName = "clouds.bmp";
inline constexpr const char* GreyCloudsPictureName = "gyclouds.bmp";

// The most a background picture of the practice's own choosing (option 4) is read of: far more than any
// screen's picture.
inline constexpr unsigned long long LargestBackgroundPicture = 64ull << 20;

// The picture file of background option 1 (the clouds) or 2 (the grey clouds); nullptr for any other.
const char* CloudsPictureOf(int backgroundOption);

// Whether `name` is one of the two pictures, matched without regard to case as the data set's names are.
bool IsCloudsPictureName(const std::string& name);

// The picture an installation ships, as an uncompressed 24-bit BMP file: clouds in a blue sky, or the
// same picture in greys.
std::string CloudsBitmap(bool grey);

} // namespace store
