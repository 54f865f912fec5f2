// The type binding after a package is made: every block the walk yields gets
// its element type's record and descriptors. A type that has no record yet
// (a catalogue type before the seeder ran) is named once per binding, not
// once per block, and its blocks keep null pointers; resolving it would be
// the resolver's fatal report.
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "TypeLevels.h"

namespace {

constexpr u32 kNamedTypes = 4096;

u32 ElementType(const KuTi* d) {
  const u32 kind_word = d->Ta.KindWord;
  return (kind_word & 0x1F) == Tx_TiJy__JzGre_k ? (kind_word >> 5) & 7 : d->Ta.ElementType;
}

}  // namespace

u32 JiKwz_Ha__Hrx2_Tz__TxKu__TeWz_MyYy(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) return ORV_NOT_FOUND;
  u64 named[kNamedTypes / 64] = {};
  Hrx2_Tz__KuTi__TaFu_t walk{};
  walk.Id = editor->Stamp & KiTo__JzGre__Jy_TxKu__ViGe_qk;
  u32 result = 0;
  while (KuTi* d = Hrx2_Tz__KuTi__TaFu(ctx, &walk)) {
    const u32 type = ElementType(d);
    if (!hrx1_to::TypeStored(type)) {
      const u64 bit = 1ull << (type % 64);
      const bool first = type >= kNamedTypes || !(named[type / 64] & bit);
      if (type < kNamedTypes) named[type / 64] |= bit;
      if (first && SyKi_l.MoDz) {
        char name[32];
        Utf8_ChyBry__Fo_wu(name, sizeof name, "JyKo_%u", type);
        ORV_STUB_ONLY_NAMED(ctx, name);
      }
    }
    result = KuTi__TxMyKu__KoVy__ChyYz(ctx, d);
  }
  return result;
}
