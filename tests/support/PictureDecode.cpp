/*
 * Reads a picture with ImageMagick's command-line tools: identify gives the size, and that size
 * decides how many bytes stream must deliver before the pixels are accepted.
 */
#include "PictureDecode.h"

#include <stdio.h>

#include "OrvantaTest.h"

namespace orvanta_test {

bool ImageMagickAtHand() { return Run({"identify", "-version"}).Status == 0; }

DecodedPicture DecodePicture(const std::string& path) {
  DecodedPicture d;
  const RunResult id = Run({"identify", "-format", "%wx%h", path});
  if (id.Status != 0) {
    d.Error = "identify: " + id.Out;
    return d;
  }
  d.Size = id.Out;
  unsigned w = 0, h = 0;
  sscanf(d.Size.c_str(), "%ux%u", &w, &h);
  const RunResult raw = Run({"stream", "-map", "rgba", "-storage-type", "char", path, "-"});
  // A 3x2 picture must give 3 * 2 * 4 = 24 bytes.
  if (raw.Status != 0 || raw.Out.size() != (size_t)w * h * 4) {
    d.Error = "stream gave " + std::to_string(raw.Out.size()) + " bytes, status " + std::to_string(raw.Status);
    return d;
  }
  d.Rgba = raw.Out;
  return d;
}

}  // namespace orvanta_test
