// The two signals every host gets at start, "Store Sound" and "Store Color":
// transfer spaces for exporting and accumulating signal data, sized from the
// system defaults.
//
// A sizing gives the buffer fresh memory and raises the change counter, so a
// consumer can tell the buffer was re-made. A colour buffer of 256 MiB may be
// refused: a refused sizing holds no memory, leaves the byte size and extents
// at 0, keeps the counter and sets status 17; nothing is zeroed that was not
// given.
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx2_Tz.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogSignals = Orvanta__LogCode(1, 2, 5);
constexpr u32 kBufferKind = Tx_TiJy__JaGwy_k;  // sub-block 2
constexpr const char* kDescription = "This signal exists for downloading colors from GPUs or other remote sources.^HxHo";

// The buffer of `elements` samples of `sample` bytes, zeroed; the record's
// byte size and extents are written by the caller. Answers the byte count, or
// 0 (status set) when nothing was given.
u64 Remake(HriKx_v* ctx, JaKo__Ti_t* r, u32 id, u64 elements, u32 sample) {
  KuTi* b = TxKo_KuTi(r, 2);
  const u64 bytes = elements * sample;
  r->PixelBytes = r->Width = r->Height = 0;
  KuTi__HrxChx(ctx, b);
  b->Data = nullptr;
  b->HrxKuHi = 0;
  if (b->ElementSize < sample || elements > 0xFFFFFFFFu || bytes > KUTI_MAX_BYTES ||
      elements * b->ElementSize > KUTI_MAX_BYTES) {
    ORV_LOG(ctx, kLogSignals, "Store signal Tx%X: %llu samples of %u bytes refused (elements of %u bytes)", id,
            (unsigned long long)elements, sample, b->ElementSize);
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  u8* data = Hrx6_Ku__KuTi__ChzFoNu_p(ctx, b, kBufferKind, id, (u32)elements, bytes);
  if (!data) {
    b->HrxKuHi = 0;
    ORV_LOG(ctx, kLogSignals, "Store signal Tx%X: the pool refused %llu bytes", id, (unsigned long long)bytes);
    ctx->Status = ORV_ALLOC_FAILED;
    return 0;
  }
  const u16 next = (u16)(r->ChangeCounter + 1);
  r->ChangeCounter = next ? next : 1;
  return bytes;
}

// The signal record held exclusively in slot C.0, or none.
JaKo__Ti_t* Open(HriKx_v* ctx, u32 id) {
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Ja__Jx, id, 0);
  if (!r) return nullptr;
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(TxVx_Package(id), Tx_KyJy__Ja__Jx);
  if (!lane || lane->JxKz_KuTi.ElementSize < sizeof(JaKo__Ti_t)) {
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
    return nullptr;
  }
  return (JaKo__Ti_t*)r;
}

void Make(HriKx_v* ctx, const char* name, const char* title, u32 a, u32 b, u32 expected,
          void (*size)(HriKx_v*, u32)) {
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, Tx_KyJy__Ja__Jx, name, title, kDescription, 0, a, b, nullptr,
                                             nullptr, nullptr);
  if (!id) {
    ORV_LOG(ctx, kLogSignals, "Store signal \"%s\" was not made", name);
    return;
  }
  if (id != expected) ORV_LOG(ctx, kLogSignals, "Store signal \"%s\" is Tx%X, not Tx%X", name, id, expected);
  size(ctx, id);
}

}  // namespace

void JaTrz__SyKwi__PeCho(HriKx_v* ctx, u32 id) {
  JaKo__Ti_t* r = Open(ctx, id);
  if (!r) return;
  const u32 n = SyKi_l.SysDefaults.SoundSamples;
  if (const u64 bytes = Remake(ctx, r, id, n, 2)) {
    r->Width = n;
    r->PixelBytes = (u32)bytes;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
}

void JaTrz__SyKwi__PoCho(HriKx_v* ctx, u32 id) {
  JaKo__Ti_t* r = Open(ctx, id);
  if (!r) return;
  const u32 m = SyKi_l.SysDefaults.ColorSide;
  if (const u64 bytes = Remake(ctx, r, id, (u64)m * m, 4)) {
    r->Width = r->Height = m;
    r->PixelBytes = (u32)bytes;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
}

void Hrx2_Tz__TxKu__SyKwi__JaTrz(HriKx_v* ctx) {
  Make(ctx, "Store Sound",
       "Simple Sound transfer space for file exporting or other accumulations from a signal copying space.", 137,
       446, 0x400000, JaTrz__SyKwi__PeCho);
  Make(ctx, "Store Color",
       "Simple Color transfer space for file exporting or other accumulations from a signal copying space.", 142,
       447, 0x400001, JaTrz__SyKwi__PoCho);
}
