// The payload codec switch. Only the plain copy lives here; the cipher modes
// (2 and 3) have no key in this switch and write nothing, so they answer 0
// bytes rather than a size for bytes that were never produced.
#include <string.h>

#include "Hrx3_Gu.h"

namespace {

u32 Copy(u32 codec, void* destination, u32 destination_size, const void* source, u32 length) {
  if (codec != 0 || length > destination_size || (length && (!destination || !source))) return 0;
  memmove(destination, source, length);
  return length;
}

}  // namespace

ORV_API u32 Hrx3_Gu__Encode__Frz_wu(u32 codec, void*, void* destination, u32 destination_size, const void* source,
                                    u32 length) {
  return Copy(codec, destination, destination_size, source, length);
}

ORV_API u32 Hrx3_Gu__Decode__Frz_wu(u32 codec, void*, void* destination, u32 destination_size, const void* source,
                                    u32 length) {
  return Copy(codec, destination, destination_size, source, length);
}

ORV_API u32 Hrx3_Gu__Sy__Tu_Wi__Encode_q(void) { return 0; }
ORV_API u32 Hrx3_Gu__Sy__Tu_Wi__Decode_q(void) { return 0; }
ORV_API u32 Hrx3_Gu__Sy__Tu_Gy__Encode_q(void) { return 0; }
ORV_API u32 Hrx3_Gu__Sy__Tu_Gy__Decode_q(void) { return 0; }
