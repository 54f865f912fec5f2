// Cutting a signal record into its frame grid, with frame names read line by
// line from a text. The file is read before the record's gate is taken; the
// gate is held while the frames and their names are written.
#include <stdlib.h>
#include <string.h>

#include "Hra6_Ku.h"
#include "Hro7_Ja.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"
#include "TextValues.h"

namespace {
constexpr u32 kLogError = Orvanta__LogCode(5, 7, 7);
constexpr u32 kFrameTypes[4] = {446, 447, 448, 449};

// Whether the line that ends at `end` is made only of spaces and dashes: the
// name step used it up without giving a name.
bool BlankLineBefore(const char* text, u32 end) {
  u32 s = end;
  while (s > 0 && text[s - 1] != '\r' && text[s - 1] != '\n') --s;
  if (s == end) return false;
  for (u32 i = s; i < end; ++i)
    if (text[i] != ' ' && text[i] != '-') return false;
  return true;
}
}  // namespace

void Hro7_Ja__SignalFrameCounts(HriKx_v*, void* record, u64 packed) {
  if (record) ((JaKo__Ti_t*)record)->FrameCounts = packed;
}

void Hro7_Ja__GridBuild(HriKx_v* ctx, u32 id, const u32* counts, const char* text, u32 length, u32 text_store) {
  JxKo__Ti_t* open = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, Tx_KyJy__Ja__Jx, id, 0);
  if (!open) return;
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(TxVx_Package(id), Tx_KyJy__Ja__Jx);
  if (!lane || lane->JxKz_KuTi.ElementSize < sizeof(JaKo__Ti_t)) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, kLogError, "Hro7_Ja signal Tx%X refused: its records are short", id);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
    return;
  }
  JaKo__Ti_t* r = (JaKo__Ti_t*)open;
  const u32 X = counts[0], Y = counts[1], Z = counts[2], W = counts[3];
  const u32 dims = W ? 4 : Z ? 3 : Y ? 2 : 1;
  Hro7_Ja__SignalFrameCounts(ctx, r, (u64)(X & 0xFFFF) | (u64)(Y & 0xFFFF) << 16 | (u64)(Z & 0xFFFF) << 32 |
                                         (u64)(W & 0xFFFF) << 48);

  Hro7_Ja__GridSource src{};
  src.Extent[0] = r->Width, src.Extent[1] = r->Height, src.Extent[2] = r->Depth, src.Extent[3] = r->Fourth;
  memcpy(src.DefaultFrame, &r->DefaultWord0, 16);
  src.Name = r->Jx.NameRef;
  KuTi* frames = TxKo_KuTi(r, 1);
  const bool keeps_names = (frames->Ta.Parts & 2) != 0;
  const u32 name_offset = keeps_names ? frames->Part8Offset : 0;

  // The total the counts ask for; counts over 65535 or a total past 32 bits
  // are refused by the fill with its log line before any memory is taken.
  const u64 total = dims == 1 ? X : dims == 2 ? (u64)X * Y + 1 : dims == 3 ? (u64)X * Y * Z : (u64)X * Y * Z * W;
  u32 made = 0;
  if (X > 0xFFFF || Y > 0xFFFF || Z > 0xFFFF || W > 0xFFFF || total > 0xFFFFFFFFu) {
    Hro7_Ja__GridFrames__Fill(ctx, &src, counts, nullptr, frames->ElementSize, 0, name_offset);
  } else if (total == 0) {
    KuTi__HrxChx(ctx, frames);  // no frames: the block holds no memory
    frames->Data = nullptr;
    frames->HrxKuHi = frames->Most = frames->Fo = 0;
  } else {
    KuTi__HrxChx(ctx, frames);
    u8* data = Hrx6_Ku__KuTi__ChzFo_p(ctx, frames, Tx_TiJy__JaKu_k, id, (void*)&kFrameTypes[dims - 1], (u32)total);
    if (!data) {
      frames->HrxKuHi = 0;
      if (SyKi_l.MoDz) ORV_LOG(ctx, kLogError, "Hro7_Ja signal Tx%X: no memory for %u frames", id, (u32)total);
    } else {
      made = Hro7_Ja__GridFrames__Fill(ctx, &src, counts, data, frames->ElementSize, frames->HrxKuHi, name_offset);
      frames->Most = frames->Fo = made;
    }
  }

  // Names: grid frames take the lines in order; a frame left without a line
  // takes the record's own name where the frames keep names.
  const bool named = keeps_names && name_offset + 8u <= frames->ElementSize && name_offset >= (dims == 1 ? 20u : 24u);
  u32 position = 0;
  for (u32 i = dims == 2 ? 1 : 0; named && i < made; ++i) {
    u8* part = frames->Data + (u64)i * frames->ElementSize + name_offset;
    char name[512];
    const u32 before = position;
    const u32 n = text && position < length ? Hro7_Ja__GridNames__Next(text, length, &position, name) : 0;
    if (n) {
      u64 reference = DruVy_Make(text_store, 0);
      Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, &reference, name, n + 1);
      memcpy(part, &reference, 8);
    } else if (!(position > before && BlankLineBefore(text, position))) {
      memcpy(part, &r->Jx.NameRef, 8);
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
}

void Hro7_Ja__TxCho__JaKu__TaVe__Va(HriKx_v* ctx, u32 record, const u32* counts, const char* path) {
  u64 length = 0;
  char* text = path ? (char*)Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(ctx, path, &length) : nullptr;
  const u32 store = Hro7_Ja__NameStore(ctx);
  Hro7_Ja__GridBuild(ctx, record, counts, text, length > 0xFFFFFFFFu ? 0xFFFFFFFFu : (u32)length, store);
  free(text);
}
