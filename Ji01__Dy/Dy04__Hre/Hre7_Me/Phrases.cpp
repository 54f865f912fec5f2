// Phrase tables: a text collection whose super-groups are entries and whose
// groups are the entries' phrases. Each step is bounded before it is read,
// the phrase index by its own entry, so a missing table, entry or phrase reads
// as missing even before the runtime has started, never as a neighbouring
// entry's phrase.
#include "TextGroup.h"

namespace {

constexpr u32 kDecodeLength = 16384;

// The phrase's group index and group, or false.
bool Find(HriKx_v* ctx, u32 table, u32 entry, u32 index, JxKo__Ti_t** c, u32* group_index, JxRe__Ti_t** group) {
  *c = hrx2_tz_text::Collection(ctx, table);
  if (!*c) return false;
  KuTi* entries = &(*c)->JxWy_KuTi;
  if (entry >= entries->Most || entries->ElementSize < sizeof(JxWy__Ti_t)) return false;
  auto* e = (const JxWy__Ti_t*)KuTi__TiYy__Frz_p(ctx, entries, table, Tx_TiJy__JxWy_k, entry, 0);
  if (!e || (u64)index + 1 >= e->GroupCount) return false;
  const u64 g = (u64)e->FirstGroup + index + 1;
  if (g > 0xFFFFFFFFull) return false;
  *group_index = (u32)g;
  *group = hrx2_tz_text::Group(ctx, *c, table, *group_index, 0);
  return *group != nullptr;
}

// The phrase's compact bytes and how many of them may be read.
const SkzDru_t* Text(HriKx_v* ctx, u32 table, u32 entry, u32 index, u32* length) {
  JxKo__Ti_t* c;
  u32 g;
  JxRe__Ti_t* group;
  if (!Find(ctx, table, entry, index, &c, &g, &group)) return nullptr;
  const KuTi* items = &c->JxKz_KuTi;
  if (group->FirstItem >= items->Most || items->ElementSize != 1) return nullptr;
  const u32 left = items->Most - group->FirstItem;
  *length = left < kDecodeLength ? left : kDecodeLength;
  return (const SkzDru_t*)KuTi__TiYy__Frz_p(ctx, &c->JxKz_KuTi, table, Tx_TiJy__JxKz_k, group->FirstItem, 1);
}

}  // namespace

void* Hre7_Me__Vi__DruVy(HriKx_v* ctx, u32 table, u32 entry, u32 index, u64* reference) {
  if (reference) *reference = DRUVY_FALLBACK;
  JxKo__Ti_t* c;
  u32 g;
  JxRe__Ti_t* group;
  if (!Find(ctx, table, entry, index, &c, &g, &group)) return nullptr;
  if (reference) *reference = DruVy_Make(table, g);
  return group;
}

const SkzDru_t* Hre7_Me__Vi__SkzDru_p(HriKx_v* ctx, u32 table, u32 entry, u32 index) {
  u32 length;
  return Text(ctx, table, entry, index, &length);
}

char* Hre7_Me__Utf8_ChyVi_putf8(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size, u32 table,
                                u32 entry, u32 index) {
  if (!out || size == 0) return out;
  out[0] = 0;
  u32 length = 0;
  const SkzDru_t* text = Text(ctx, table, entry, index, &length);
  if (!text) return out;
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, out, size, text, length, &state);
  return out;
}

u32 Hre7_Me__Utf8_ChaVi(HriKx_v* ctx, const Hre7_Me__TextView* view, char** cursor, u32* remaining, u32 table,
                        u32 entry, u32 index) {
  if (!cursor || !*cursor || !remaining || *remaining == 0) return 0;
  **cursor = 0;
  u32 length = 0;
  const SkzDru_t* text = Text(ctx, table, entry, index, &length);
  if (!text) return 0;
  Hre7_Me__DecoderState state{};
  const u32 n = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, *cursor, *remaining, text, length, &state);
  if (n == 0) return 0;
  *cursor += n - 1;
  *remaining -= n - 1;
  return n - 1;
}
