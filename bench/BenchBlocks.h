// Block memory for benchmarks that lay out a store by hand: each block gets
// its own zeroed buffer with room for the block header, kept until the store
// goes.
#pragma once

#include <deque>
#include <vector>

#include "RecordStore.h"

struct BenchBlocks {
  std::deque<std::vector<u8>> Memory;

  u8* Give(KuTi* b, u32 size, u32 count) {
    Memory.emplace_back(KUTI_HEADER_BYTES + (size_t)size * (count ? count : 1), 0);
    b->ElementSize = (u16)size;
    b->Most = b->Fo = b->HrxKuHi = count;
    b->Data = Memory.back().data() + KUTI_HEADER_BYTES;
    return b->Data;
  }
};
