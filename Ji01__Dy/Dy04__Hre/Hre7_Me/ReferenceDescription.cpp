// The reference description ("INFOSIGN"): what a reference names, in which
// lane, package and type, and whether it lives in the store or only on a
// brain's working stack. Without the runtime's debug flag, or for a package
// the registry does not know, only the raw field line is written.
#include "GateLock.h"
#include "Hrz5_Ki.h"
#include "TypedText.h"

using namespace hre7_me_text;

namespace {

constexpr u32 kTypeNameBytes = 96;

}  // namespace

u32 Hre7_Me__Utf8_ChyToVy__So__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                     const ToVy* reference, Hre7_Me__DecoderState*) {
  if (!out || room == 0 || !reference || !view) return 0;
  ToVy r = *reference;
  const char* lifetime = "Permanent";
  u32 slot_index = 0;
  if (KiTo_KyJy(r.Brz_NoVy.KiTo_q) == 0) {
    switch (KiTo_TiJy(r.Brz_NoVy.KiTo_q)) {
      case Tx_TiJy__JzKo_k: return FieldLine(out, room, &r, "MIND", 0, 0);
      case Tx_TiJy__JzNz_k: return FieldLine(out, room, &r, "TOPIC", 0, KiTo_VeJy(r.Brz_NoVy.KiTo_q));
      case Tx_TiJy__JzGre_k: return FieldLine(out, room, &r, "THOT_GERM", 0, KiTo_VeJy(r.Brz_NoVy.KiTo_q));
      default: {
        const JzSpy__Ti_t* slot = ctx && ctx->Slots ? Hri1_Sz__JzSpy_p(ctx, r.Ti) : nullptr;
        slot_index = ctx && ctx->Slots ? Hri1_Sz__JzSpy__Vx_wu(ctx, r.Ti) : r.Ti;
        if (slot) r = slot->Reference;
        lifetime = "Momentary";
        break;
      }
    }
  }
  const JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  const u32 package = TxVx_Package(r.TxVx);
  if (!(SyKi_Flags() & 2) || !registry || package >= registry->JxKz_KuTi.Most) {
    const u32 k = r.Brz_NoVy.KiTo_q;
    FieldLine(out, room, &r, "INVALID DROMELITH", KiTo_KyJy(k), KiTo_VeJy(k));
    return 0;
  }
  // What a package holds is described once it is in memory: a description
  // never loads it (the log line may be about its failed load).
  const TxKu__Header* row = Hrx2_Tz__TxKu_p(package);
  if (!row || !KuTi_Data(&row->Collections)) {
    const u32 k = r.Brz_NoVy.KiTo_q;
    FieldLine(out, room, &r, "DROMELITH NOT LOADED", KiTo_KyJy(k), KiTo_VeJy(k));
    return 0;
  }
  if (!ToVy__VzGri_y(ctx, &r)) return Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(ctx, out, room, &r, "INVALID SIGN");

  const u32 k = r.Brz_NoVy.KiTo_q;
  char name[kWordBytes], type[kTypeNameBytes], package_name[kWordBytes], kind[kWordBytes], lane[kWordBytes];
  if (KiTo_KyJy(k) != 0) RecordName(ctx, view, KiTo_TiJy(k), r.TxVx, name, sizeof name);
  else ViewWord(ctx, view, HRE7_VIEW_STACK_NAME, name, sizeof name);
  RecordName(ctx, view, Tx_TiJy__JyKo_k, r.Brz_NoVy.TiNy_wJy, type, sizeof type);
  const TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(package);
  package_name[0] = 0;
  if (key) TextOf(ctx, view, key->DisplayName, package_name, sizeof package_name);
  SystemWord(ctx, view, kKindNames, KiTo_TiJy(k), kind, sizeof kind);
  SystemWord(ctx, view, kLaneNames, KiTo_KyJy(k), lane, sizeof lane);
  return Utf8_ChyBry__Fo_wu(out, room,
                            "INFOSIGN \"%s\" ( %s %s ) TxVx_x%X Ti_x%X [ JyNo %d %d %d %d ] [ Jy_%s ] [ TxKu {%s} #%d ] "
                            "[ %s Jz_x%X ]",
                            name, lane, kind, TxVx_Index(r.TxVx), r.Ti, KiTo_JyNo(k, 0), KiTo_JyNo(k, 1),
                            KiTo_JyNo(k, 2), KiTo_JyNo(k, 3), type, package_name, package, lifetime, slot_index);
}
