// The fixed 48-byte blocks of a record, by block kind.
#include "Hry5_Smz.h"

namespace {
struct Block {
  u16 At, Count;
};
// Kinds 0 to 11; 0 stands for none.
constexpr Block kBlocks[12] = {{0, 0},   {352, 16}, {0, 0},   {0, 0},   {0, 0}, {400, 4},
                               {448, 1}, {496, 2},  {544, 4}, {592, 4}, {0, 0}, {640, 1}};
}  // namespace

void* Hry5_Smz__TiKy__TaSu_p(void* record, u32 kind) {
  if (!record || kind >= 12 || !kBlocks[kind].At) return nullptr;
  return (u8*)record + kBlocks[kind].At;
}

u32 Hry5_Smz__TiKy__Frz_wu(u32 kind) { return kind < 12 ? kBlocks[kind].Count : 0; }
