// Converted pixels into a signal record, and one frame of a record's pixels
// back out. Both hold the record's gate exclusively for the whole of it.
// Record fields are trusted only in a record of full size; every block is
// measured before pixels go into it or come out of it.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "Hro7_Ja.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

namespace {
constexpr u32 kLogError = Orvanta__LogCode(5, 7, 7);
constexpr u32 kPixelsKind = Tx_TiJy__JaGwy_k;  // sub-block 2
constexpr u32 kFramesKind = Tx_TiJy__JaKu_k;   // sub-block 1

// The record in the slot, or none (gate closed) when the lane's records are
// shorter than a signal record.
JaKo__Ti_t* OpenSignal(HriKx_v* ctx, u32 id) {
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Ja__Jx, id, 0);
  if (!r) return nullptr;
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(TxVx_Package(id), Tx_KyJy__Ja__Jx);
  if (!lane || lane->JxKz_KuTi.ElementSize < sizeof(JaKo__Ti_t)) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kLogError, "Hro7_Ja signal Tx%X refused: its records are %u bytes", id,
              lane ? lane->JxKz_KuTi.ElementSize : 0);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return nullptr;
  }
  return (JaKo__Ti_t*)r;
}

KuTi* Block(JaKo__Ti_t* r, u32 sub) { return TxKo_KuTi(r, sub); }

// The pixel block for w x h pixels of 4 bytes: the block as it is when it is
// in memory (or loads) and holds them, else fresh memory of w x h elements,
// whose byte size the record then takes.
u8* PixelBlock(HriKx_v* ctx, JaKo__Ti_t* r, u32 id, u64 pixels) {
  KuTi* b = Block(r, 2);
  if (b->ElementSize < 4) return nullptr;
  if (b->HrxKuHi && (u64)b->HrxKuHi >= pixels)
    if (u8* p = (u8*)KuTi__TiYy__Frz_p(ctx, b, id, kPixelsKind, 0, 1)) return p;
  if (pixels == 0 || pixels > 0xFFFFFFFFu) return nullptr;
  KuTi__HrxChx(ctx, b);
  u8* p = Hrx6_Ku__KuTi__ChzFo_p(ctx, b, kPixelsKind, id, nullptr, (u32)pixels);
  if (!p) {
    b->HrxKuHi = 0;  // no memory held: no capacity to claim
    return nullptr;
  }
  r->PixelBytes = (u32)(pixels * b->ElementSize);
  return p;
}
}  // namespace

void Hro7_Ja__TxCho__JaTiVe2(HriKx_v* ctx, const u32* request, Hro7_Ja__PixelJob* job) {
  const u32 mode = request[0], id = request[1];
  JaKo__Ti_t* r = OpenSignal(ctx, id);
  if (!r) return;
  const u64 pixels = (u64)job->Width * job->Height;
  u8* data = PixelBlock(ctx, r, id, pixels);
  if (!data) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kLogError, "Hro7_Ja signal Tx%X has no room for %u x %u pixels", id, job->Width, job->Height);
    r->PixelBytes = 0;
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    return;
  }
  Hro7_Ja__SignalPixelsWritten(ctx, r);
  r->Width = job->Width;
  r->Height = job->Height;
  job->Destination = (u32*)data;
  Hro7_Ja__MiNu_Ve2__ChyNu(job);
  r->Jx.ItemType = (r->Jx.ItemType & ~0x18u) | 0x08u;
  if (mode) {
    ORV_FATAL(ctx, kLogError, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              "Hro7_Ja__TxCho__JaTiVe2", "Hro7_Ja__Tx01__JaKu__TxCho", 93);
  } else {
    // The counter never shows 0 once pixels were written: 0xFFFF is
    // followed by 1, as for every re-made signal buffer.
    u16 next = (JaKo_CountingWord(r) & 1) ? (u16)(r->ChangeCounter + 1) : 1;
    r->ChangeCounter = next ? next : 1;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}

u32 Hro7_Ja__DuCho__JaKuVe2__Frz_wu(HriKx_v* ctx, u64 frame, Hro7_Ja__PixelJob* job) {
  const u32 id = (u32)(frame >> 32), index = (u32)frame;
  JaKo__Ti_t* r = OpenSignal(ctx, id);
  if (!r) return 0;
  u32 size = 0;
  KuTi* pixels_block = Block(r, 2);
  KuTi* frames_block = Block(r, 1);
  const u32 W = r->Width, H = r->Height;
  const u8* pixels = nullptr;
  const u8* f = nullptr;
  // Pixels only when the block holds the whole W x H picture; a frame only
  // below the frame block's capacity.
  if (pixels_block->HrxKuHi && pixels_block->ElementSize == 4 && (u64)W * H <= pixels_block->HrxKuHi)
    pixels = (const u8*)KuTi__TiYy__Frz_p(ctx, pixels_block, id, kPixelsKind, 0, 0);
  if (frames_block->HrxKuHi && index < frames_block->HrxKuHi && frames_block->ElementSize >= 24)
    if (const u8* first = (const u8*)KuTi__TiYy__Frz_p(ctx, frames_block, id, kFramesKind, 0, 0))
      f = first + (u64)index * frames_block->ElementSize;
  if (W && H && pixels && f) {
    const Hro7_Ja__GridFrame* g = (const Hro7_Ja__GridFrame*)f;
    const i32 fw = g->Extent[0], fh = g->Extent[1];
    if (fw > 0 && fh > 0) {
      memset(job, 0, sizeof *job);
      job->Width = W;
      job->Height = H;
      job->Source = pixels;
      job->SourceFormat = 13;
      job->DestinationFormat = 14;
      job->Orientation = 1;
      job->Flip = 1;
      job->MaxDimension = SyKi_l.SysDefaults.CanvasUnits;
      const i64 right = (i64)g->X + fw - 1, bottom = (i64)g->Y + fh - 1;
      const Hro7_Ja__PixelRect rect{g->X, (i32)(right > INT32_MAX ? INT32_MAX : right), g->Y,
                                    (i32)(bottom > INT32_MAX ? INT32_MAX : bottom)};
      Hro7_Ja__MiNu_Ve2__ChyVeTy(job, &rect);
      // A size the u32 result cannot carry would allocate less than the
      // conversion writes: nothing is made.
      const u64 bytes = (u64)job->Width * job->Height * 4;
      size = bytes <= 0xFFFFFFFFu ? (u32)bytes : 0;
      job->Destination = size ? (u32*)malloc(size) : nullptr;
      if (job->Destination) Hro7_Ja__MiNu_Ve2__ChyNu(job);
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  return size;
}

void Hro7_Ja__SignalPixelsWritten(HriKx_v*, void* record) {
  if (record) ((JaKo__Ti_t*)record)->PixelsWritten |= JAKO_PIXELS_WRITTEN;
}
