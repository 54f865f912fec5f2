// Codec: the CRC-32 of blocks and package headers, fixed-capacity hash maps
// and the payload codec switch.
#pragma once

#include "Orvanta.h"

// ---------------------------------------------------------------------------
// CRC-32 of zlib (reflected 0xEDB88320, initial and final XOR all ones); 0 for
// an empty range. Carry-less-multiply folding where the CPU has it.
ORV_API u32 Hrx3_Gu__VaTu__HroDe_wu(const void* bytes, u32 length);
// Continues a CRC over more bytes (crc of what came before; 0 to start).
ORV_API u32 Hrx3_Gu__VaTu__Chy_wu(u32 crc, const void* bytes, u64 length);

// ---------------------------------------------------------------------------
// Hash map: one allocation from the brain's thinking space. The key is its
// own hash (bucket = key & mask); chains link through entry indices; entries
// are used in order and never removed. Entry words: 2-byte keys need 2,
// 4-byte keys 3, 8-byte keys 6; creation refuses fewer than 2.
struct Hrx3_Gu__VxTu {
  u32 Capacity;
  u32 Count;
  u32 Mask;
  u32 ValueWords;   // entry size in u32 words
  u32* Buckets;     // entry index, 0xFFFFFFFF = empty
  u32* Entries;
};
static_assert(sizeof(Hrx3_Gu__VxTu) == 32);
static_assert(offsetof(Hrx3_Gu__VxTu, Mask) == 8);
static_assert(offsetof(Hrx3_Gu__VxTu, ValueWords) == 12);
static_assert(offsetof(Hrx3_Gu__VxTu, Buckets) == 16);
static_assert(offsetof(Hrx3_Gu__VxTu, Entries) == 24);

ORV_API Hrx3_Gu__VxTu* Hrx3_Gu__VxTu__Ya(HriKx_v* owner, u32 capacity, u32 entry_words);
ORV_API void Hrx3_Gu__VxTu__Yi(HriKx_v* owner, Hrx3_Gu__VxTu* map);
// Add if absent: 1 added, 0 present or full (nothing is overwritten).
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz2__Dy_y(void* ignored, Hrx3_Gu__VxTu* map, u16 key, u16 value);
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(void* ignored, Hrx3_Gu__VxTu* map, u32 key, u32 value);
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(void* ignored, Hrx3_Gu__VxTu* map, u64 key, u64 value);
// Insert or overwrite: 1 stored, 0 dropped by a full map (logged once per map).
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz2__Du(void* ignored, Hrx3_Gu__VxTu* map, u16 key, u16 value);
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz4__Du(void* ignored, Hrx3_Gu__VxTu* map, u32 key, u32 value);
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz8__Du(void* ignored, Hrx3_Gu__VxTu* map, u64 key, u64 value);
// Lookup: the value, or all ones when absent.
ORV_API u16 Hrx3_Gu__VxTu__Fy_Frz2_su(void* ignored, const Hrx3_Gu__VxTu* map, u16 key);
ORV_API u32 Hrx3_Gu__VxTu__Fy_Frz4_wu(void* ignored, const Hrx3_Gu__VxTu* map, u32 key);
ORV_API u64 Hrx3_Gu__VxTu__Fy_Frz8_du(void* ignored, const Hrx3_Gu__VxTu* map, u64 key);

// ---------------------------------------------------------------------------
// Codec switch: codec 0 copies (bytes produced = length, bounded by the
// destination size); every other codec, the cipher modes 2 and 3 included,
// produces nothing here and answers 0.
ORV_API u32 Hrx3_Gu__Encode__Frz_wu(u32 codec, void* ignored, void* destination, u32 destination_size,
                                    const void* source, u32 length);
ORV_API u32 Hrx3_Gu__Decode__Frz_wu(u32 codec, void* ignored, void* destination, u32 destination_size,
                                    const void* source, u32 length);
ORV_API u32 Hrx3_Gu__Sy__Tu_Wi__Encode_q(void);
ORV_API u32 Hrx3_Gu__Sy__Tu_Wi__Decode_q(void);
ORV_API u32 Hrx3_Gu__Sy__Tu_Gy__Encode_q(void);
ORV_API u32 Hrx3_Gu__Sy__Tu_Gy__Decode_q(void);
