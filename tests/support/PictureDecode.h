// Pictures read back by ImageMagick, an independent reader: its size and its
// pixels as 8-bit RGBA (grey repeated, alpha 255 where the file has none).
#pragma once

#include <string>

namespace orvanta_test {

bool ImageMagickAtHand();

struct DecodedPicture {
  std::string Size;   // "<width>x<height>"
  std::string Rgba;   // width x height x 4 bytes
  std::string Error;  // "" when read
};
DecodedPicture DecodePicture(const std::string& path);

}  // namespace orvanta_test
