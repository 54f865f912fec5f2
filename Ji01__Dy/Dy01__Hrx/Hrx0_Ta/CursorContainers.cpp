// Which container an element lies in, which block a container holds, and the
// search for the group that holds an element. The kind arithmetic: kind =
// lane x 4 + sub-block; a record reference (sub-block 0) selects one of the
// record's blocks by the member selector in kind-word bits 8-13 (3, 4, 5:
// sub-blocks 1, 2, 3).
#include "CursorSupport.h"
#include "Hrx1_To.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNotKnown = 0xFFFFFFFF;
constexpr u32 kMindGroupOffset = 112;  // the mind's working-stack group reference

// Element kinds whose container is an element of the preceding sub-block.
constexpr bool InPrecedingSubBlock(u32 kind) {
  return kind == 6 || kind == 7 || kind == 14 || kind == 18 || kind == 19 || kind == 22;
}

// Element kind -> the kind of the elements it contains (0: holds none).
constexpr u32 kContentsKind[32] = {0, 0, 0, 0, 0, 6, 7, 0, 0, 0, 0, 0, 0, 14, 0, 0,
                                   0, 18, 19, 0, 0, 22, 0, 0, 0, 26, 0, 0, 0, 0, 0, 0};

ToVy GroupReference(Hrx0_Ta__ElementRef g) { return ToVy{(u32)g, (u32)(g >> 32), {JXRE_TYPE, Tx_TiJy__JxRe_k}}; }

const JyKo__Ti_t* TypeRecord(HriKx_v* ctx, u32 id) {
  const ToVy t{0, id, {TXKO_ANY_JY, Tx_TiJy__JyKo_k}};
  return (const JyKo__Ti_t*)TxKu__ToVy__Resolve(ctx, &t, 0);
}

}  // namespace

void Hrx0_Ta__Ti_ToVy__DoFy__Ya(HriKx_v* ctx, ToVy* q, ToVy* e) {
  const u32 k = KiTo_TiJy(e->Brz_NoVy.KiTo_q), lane = k >> 2, sub = k & 3, b = e->TxVx;
  if (sub == 0) {
    // A record: walk the lane's records from record 0.
    *q = ToVy{0, (b & KiTo__JzGre__Jy_TxKu__ViGe_qk) | lane, {JXKO_ITEM_TYPE, 0x504}};
    *e = ToVy{0, q->TxVx, {Hrx2_Tz__TxKo_Jy(lane), Tx_TiJy__JxKz_k}};
    return;
  }
  if (lane == 0) {
    Hrx0_Ta__ElementRef g = 0;
    if (ctx && ctx->Mind) __builtin_memcpy(&g, (const u8*)ctx->Mind + kMindGroupOffset, 8);
    *q = GroupReference(g);
    return;
  }
  if (lane == 7) {
    const JyKo__Ti_t* t = TypeRecord(ctx, b);
    *q = GroupReference(t ? t->Groups[sub - 1] : 0);
    return;
  }
  if (InPrecedingSubBlock(k)) {
    *q = ToVy{kNotKnown, b, {0, k - 1}};
    q->Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, q);
    return;
  }
  *q = ToVy{0, b, {Hrx2_Tz__TxKo_Jy(lane), lane * 4 | (sub + 2) << 8}};
}

void Hrx0_Ta__Do_ToVy__TiFy(HriKx_v* ctx, const ToVy* q, ToVy* o) {
  const u32 w = q->Brz_NoVy.KiTo_q, k = KiTo_TiJy(w), lane = k >> 2, sub = k & 3;
  *o = ToVy{0, q->TxVx, {0, 0}};
  u32 kind;
  if (sub != 0) {
    kind = kContentsKind[k];
    if (!kind) {
      *o = ToVy{};
      return;
    }
  } else if (lane == 0) {
    if (SyKi_l.MoDz)
      ORV_FATAL(ctx, 71, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
                "Hrx0_Ta__Do_ToVy__TiFy", "Hrx0_Ta06__Do_ToVy__TiFy", 39);
    *o = ToVy{};
    return;
  } else if (lane == 7) {
    const u32 g = (w >> 8) & 0x3F;
    const u32 which = g >= 3 && g <= 6 ? g - 3 : 1;
    const JyKo__Ti_t* t = TypeRecord(ctx, q->TxVx);
    o->TxVx = t ? (u32)(t->Groups[which] >> 32) : 0;
    kind = Tx_TiJy__JxKz_k;
  } else {
    const u32 g = (w >> 8) & 0x3F;
    kind = lane * 4 + (g == 3 ? 1 : g == 4 ? 2 : 3);
  }
  o->Brz_NoVy.KiTo_q = kind;
  o->Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, o);
}

// The group walk opens the block exclusively once and tests the groups in
// turn; each test is bounded by the block, so a damaged order ends it.
void Hrx0_Ta__Ti_ToVy__DoFy__Yi(HriKx_v* ctx, ToVy* q, const ToVy* e) {
  Hrx0_Ta__Cursor c{};
  c.ElementBlock = *e;
  c.Container = *q;
  c.Container.Ti = 0;  // group 0 always opens; the walk re-targets
  if (!Hrx0_Ta__JiSx__VzChy_y(ctx, &c) || c.ElementSize == 0) return;
  if (!Hrx0_Ta__YxTo__Ya_y(ctx, &c, 1)) return;
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(q->TxVx));
  KuTi* groups = h ? TxKu__ToVy__KuTi_p(ctx, q->Brz_NoVy.KiTo_q, q->TxVx, h) : nullptr;
  const Form f = FormOf(&c);
  const u32 t = e->Ti;
  for (u32 i = 0; groups && i < groups->Fo && f.shape != kNoShape; ++i) {
    if (!Hrx0_Ta__JiSx__TiChy_Ye_y(ctx, &c, groups, i)) break;
    const JxRe__Ti_t* g = Group(&c);
    bool match = false;
    if (f.shape == kArray) {
      match = t >= g->FirstItem && (u64)t < (u64)g->FirstItem + g->ItemCount;
    } else if (f.shape == kList) {
      u32 x = g->FirstItem;
      for (u32 steps = 0; x < c.Block->Most && steps <= c.Block->Most && !match; ++steps) {
        const void* l = LinkAt(&c, x);
        match = LinkSelf(l, f.wide) == t;
        x = LinkRight(l, f.wide);
      }
    } else {
      u32 x = TreeEnd(&c, f, true);
      for (u32 steps = 0; x < c.Block->Most && steps <= c.Block->Most && !match; ++steps) {
        void* l = LinkAt(&c, x);
        match = LinkSelf(l, f.wide) == t;
        l = match ? nullptr : TreeStep(&c, f, l, true);
        x = l ? LinkSelf(l, f.wide) : kNotKnown;
      }
    }
    if (match) {
      q->Ti = i;
      break;
    }
  }
  Close(ctx, 1);
}
