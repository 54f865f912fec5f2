// Dumps of a typed reference: its raw fields, its description, its value and
// the members below it.
#include "DumpSupport.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Resolution.h"

using namespace hre5_dump;

namespace {

// Member lines are bounded: a damaged type cannot make a walk endless.
constexpr u32 kMostMembers = 4096;

}  // namespace

void Sma__ToVy__VzVx(HriKx_v* ctx, u32 code, const ToVy* r, const char* label) {
  if (!LogOpen() || !r) return;
  char text[kText];
  ORV_LOG(ctx, code, "ToVy_Vx: %s", RawLine(ctx, r, label, text, sizeof text));
}

void Sma__ToVy__SiSo(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* r, const char* label) {
  if (!LogOpen() || !r) return;
  char text[kText];
  ORV_LOG(ctx, code, "ToVy_So: %s%s", OrBlank(label), Describe(ctx, view ? view : &kShort, r, text, sizeof text));
}

void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label) {
  if (!LogOpen() || !pair) return;
  const ToVy r{0, pair->Id, {FixedType(pair->Kind), pair->Kind}};
  Sma__ToVy__SiSo(ctx, code, &kShort, &r, label);
}

void Sma__ToVy__Te(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* r, const char* label) {
  if (!LogOpen() || !r) return;
  char text[kText];
  ORV_LOG(ctx, code, "ToVy_Te: %s%s", OrBlank(label), Convert(ctx, view ? view : &kShort, r, text, sizeof text));
}

void Sma__ToVy__JyNoGry_Te(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* r, const char* label) {
  if (!LogOpen() || !r) return;
  if (!view) view = &kShort;
  const u32 kind = KiTo_TiJy(r->Brz_NoVy.KiTo_q);
  const bool slot = KiTo_KyJy(r->Brz_NoVy.KiTo_q) == 0 && kind == Tx_TiJy__JzSpy_k;
  ToVy walk = *r;
  if (slot) {
    const JzSpy__Ti_t* s = ctx ? Hri1_Sz__JzSpy_p(ctx, r->Ti) : nullptr;
    if (s) walk = s->Reference;
  }
  char text[kText];
  ORV_LOG(ctx, code, "ToVy_JyBrz: %s[ %s ] TiJy_x%X", OrBlank(label), Convert(ctx, view, r, text, sizeof text), kind);
  if (kind == Tx_TiJy__JzGre_k || KiTo_TiJy(walk.Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k) return;
  const u32 d0 = ToVy__KiTo__Gz_wu(ctx, &walk);
  for (u32 n = 0; n < kMostMembers; ++n) {
    u32 structured = 0;
    const u32 h = Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(ctx, &walk, &structured);
    // The walk ends back at the starting depth, or at the end of the type
    // (which also answers 4 for a reference that had a path).
    if (h == d0 || h >= 4) break;
    Convert(ctx, view, &walk, text, sizeof text);
    const u32 k = walk.Brz_NoVy.KiTo_q;
    const int i0 = (int)KiTo_JyNo(k, 0), i1 = (int)KiTo_JyNo(k, 1), i2 = (int)KiTo_JyNo(k, 2),
              i3 = (int)KiTo_JyNo(k, 3);
    switch (h) {
      case 0: ORV_LOG(ctx, code, "__#%d %s", i0, text); break;
      case 1: ORV_LOG(ctx, code, "__#%d.%d %s", i0, i1, text); break;
      case 2: ORV_LOG(ctx, code, "__#%d.%d.%d %s", i0, i1, i2, text); break;
      default: ORV_LOG(ctx, code, "__#%d.%d.%d.%d %s", i0, i1, i2, i3, text); break;
    }
  }
}

void Sma__ToVy(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* r, u32 form) {
  if (!LogOpen()) return;
  switch (form) {
    case 0: Sma__ToVy__SiSo(ctx, code, view, r, "Address = "); break;
    case 1: Sma__ToVy__Te(ctx, code, view, r, "Value = "); break;
    case 2: Sma__ToVy__JyNoGry_Te(ctx, code, view, r, "Traits = "); break;
    case 3: ORV_LOG(ctx, code, "LOG INFOSIGN SKIPPED"); break;
    default: break;
  }
}

// Outside data is given a slot in a topic of its own, so the member walk can
// read it as it reads any slot; the topic is closed again.
void Sma__KoVy__Sme(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, u32 type, void* data, const char* label) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame) return;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 n = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, type, data);
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  if (ctx->Status == 0 && s) {
    const ToVy r = s->Reference;
    Sma__ToVy__JyNoGry_Te(ctx, code, view, &r, label);
  }
  MakeCurrent(ctx, ctx->TopicFrame->NextFree - 1u);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}

void Sma__KoVy__De(HriKx_v* ctx, u32 code, u32 type, void* data, const char* label) {
  Sma__KoVy__Sme(ctx, code, &kDoubleShort, type, data, label);
}
