// Building a cursor: everything the index routines need that does not move
// with the block (sizes, comparator, key position). Addresses come only with
// an open. The build takes no gate: it copies what it needs of the block's
// descriptor; a close of the package meanwhile retires the records rather
// than giving them back (Hrz0_Yx.h, Grace), or has made them unreachable
// first, and the build then answers as for a package not loaded.
#include "Dumps.h"
#include "CursorSupport.h"
#include "GateLock.h"
#include "Hrx1_To.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kGrouped = 0x20;

bool StringKey(u32 key_type) { return key_type == 3 || (key_type >= 15 && key_type <= 21); }

// Bytes from the key to the link record: the block's own, else (a keyed
// layout) from where the value member lies.
u32 KeyDistanceOf(const KuTi* r, u32 key_type) {
  if (r->KeyDistance != 0 || key_type == 0) return r->KeyDistance;
  const JyNo__Ti_t* value = (const JyNo__Ti_t*)r->ValueField;
  const u32 offset = value ? value->Offset : 0;
  return offset <= r->TuKz__Ge_su ? r->TuKz__Ge_su - offset : 0;
}

// What the build keeps of the element block's descriptor.
struct Described {
  u32 Layout;  // layout bits | optional parts << 8
  u32 KeyDistance;
  u32 KeyType;
  u32 ElementSize;
};

// The descriptor found and read; false when there is
// none (no such record, or the package is not loaded).
bool Describe(HriKx_v* ctx, const ToVy& e, TxKu__Header* h, Described* out) {
  const KuTi* r = KriChe__KuTi_TxVx__KuTi_p(ctx, nullptr, e.Brz_NoVy.KiTo_q, e.TxVx, h);
  if (r) {
    out->Layout = (u32)r->Ta.LayoutBits | (u32)r->Ta.Parts << 8;
    out->KeyDistance = KeyDistanceOf(r, out->Layout >= 6144 ? out->Layout >> 11 : 0);
    out->KeyType = r->Ta.KeyType;
    out->ElementSize = KuTi_ElementSize(r);
  }
  return r != nullptr;
}

}  // namespace

u32 Hrx0_Ta__JiSx__VzChy_y(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  c->ElementSize = 0;
  const ToVy& e = c->ElementBlock;
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(e.TxVx));
  if (!h) {
    h = TxKu_TxVx__TxKuKo_p(ctx, e.TxVx);
    if (!h || !KuTi_Data(&h->Collections)) return 0;
  }
  const u32 kind = e.Brz_NoVy.KiTo_q, lane = KiTo_KyJy(kind), sub = KiTo_VeJy(kind);
  Described r;
  if (!Describe(ctx, e, h, &r)) return 0;
  const u32 d = r.Layout;
  c->KeyTable = nullptr;
  if (d & kGrouped) {
    c->KeyLength = 0;
    c->KeyStride = 1;
    if (KiTo_VeJy(c->Container.Brz_NoVy.KiTo_q) == 0) {
      Sma__ToVy__VzVx(ctx, 80, &c->Container, "Do__ToVy' VeJy is TxKo ( Possilbility_Box), not a TiGySto/TiGySty");
      if (SyKi_l.MoDz)
        ORV_FATAL(ctx, 87, 14, "%s",
                  "Error in using a BLOCK^KuTi JyNo instead of POD^TaKu ''Ti' JyNo\n( Gave Block inside of Box Header "
                  "instead of actual Element who has a Container Parent ).\nLikely accessing an JxKz_KuTi that needs a "
                  "'JxRe TaKu'.\n!!_We could and should autocorrect by making the ToVy use the TaKu Element #0, but am "
                  "calling an error for now_!!\n");
      return 0;
    }
  }
  c->Current = e.Ti;
  c->Repeat = 0;
  const u32 key_type = d >= 6144 ? d >> 11 : 0;
  c->KeyDistance = r.KeyDistance;
  c->Compare = key_type ? Hrx0_Ta__ZzKrz__p(d & 3, key_type) : nullptr;
  if (StringKey(key_type)) {
    u32 size = 0, flags = 0;
    if (Hrx1_To__JyKo__Frz(ctx, r.KeyType, &size, &flags, nullptr) == ORV_OK) c->KeyLength = size;
  }
  if (lane == 0 || (lane == 7 && sub != 0)) {
    if (SyKi_l.MoDz)
      ORV_FATAL(ctx, 87, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
                "Hrx0_Ta__JiSx__VzChy_y", "Hrx0_Ta08__ToVy", lane == 0 ? 147 : 155);
    return 0;
  }
  c->ElementSize = r.ElementSize;
  return 1;
}
