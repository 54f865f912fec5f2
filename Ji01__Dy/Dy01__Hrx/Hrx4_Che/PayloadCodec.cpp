// The cipher modes of the payload codec: electronic-codebook RC6, each whole
// block on its own, a tail shorter than a block left as the output held it.
// Mode 2 was never given bytes to produce, so it refuses rather than pretend.
#include <string.h>

#include "Hrx4_Che.h"

namespace {

typedef void (*BlockFn)(const u32*, void*, const void*);

u32 Run(u32 codec, const void* key_part1, const void* key_record, void* output, const void* input, u32 count,
        BlockFn block) {
  if (codec == HRX4_CODEC_UNAVAILABLE) return ORV_INVALID;
  if (codec != HRX4_CODEC_RC6 || count < HRX4_BLOCK) return 0;
  if (!key_part1 || !key_record || !output || !input) return ORV_INVALID;
  u32 keys[HRX4_ROUND_KEYS];
  Hrx__VzChy_Code(keys, key_part1, key_record);
  const u32 blocks = count / HRX4_BLOCK;
  for (u32 i = 0; i < blocks; ++i)
    block(keys, (u8*)output + (u64)i * HRX4_BLOCK, (const u8*)input + (u64)i * HRX4_BLOCK);
  explicit_bzero(keys, sizeof keys);
  return 0;
}

}  // namespace

ORV_API u32 Hrx4_Che__Sy__Encode_Yz_wq(u32 codec, void*, const void* key_part1, const void* key_record, void* output,
                                       const void* input, u32 count) {
  return Run(codec, key_part1, key_record, output, input, count, Hrx__Encrypt_U4);
}

ORV_API u32 Hrx4_Che__Sy__Decode_Yz_wq(u32 codec, void*, const void* key_part1, const void* key_record, void* output,
                                       const void* input, u32 count) {
  return Run(codec, key_part1, key_record, output, input, count, Hrx__Decrypt_U4);
}
