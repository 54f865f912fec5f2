// The index item: a box-2 item named after a record ("<name>__Idx", with the
// record's name in two longer views as title and description), left on the
// working stack as a typed reference; when no item could be made, nothing is
// left and the status is the failure's.
#include "Hra7_Ta.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kItemBox = 2;
constexpr u32 kIndexType = 452, kIndexSlotKind = 5, kIndexKindWord = 8;
constexpr u32 kTypeA = 469, kTypeB = 446;

}  // namespace

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy14__BuGwe__TxCho(HriKx_v* ctx) {
  const JzSpy__Ti_t* current = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  const u32 id = current ? current->Reference.TxVx : 0;
  char short_name[96] = "", title[128] = "", description[2048] = "", name[96] = "";
  if (JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, kItemBox, id, 0)) {
    u64 text;
    __builtin_memcpy(&text, &record->NameRef, 8);
    const Hre7_Me__TextView views[3] = {Hre7_Me__View(0x100003001ull), Hre7_Me__View(0x100005001ull),
                                        Hre7_Me__View(0x100009001ull)};
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &views[0], short_name, sizeof short_name, text);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &views[1], title, sizeof title, text);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &views[2], description, sizeof description, text);
    short_name[sizeof short_name - 1] = title[sizeof title - 1] = description[sizeof description - 1] = 0;
    Utf8_ChyBry__Fo_wu(name, sizeof name, "%s__Idx", short_name);
    Hrz_YxTo__Yi__My(ctx, YXTO_D0);
  }
  const u32 item = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, kItemBox, name, title, description, 0, kTypeA, kTypeB, nullptr,
                                               nullptr, nullptr);
  // No item made (its status says why): nothing to refer to.
  if (!item) return 0;
  const ToVy r{0, item, {kIndexType, kIndexKindWord}};
  const u16 slot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, kIndexSlotKind, &r, nullptr);
  if (Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, slot)) != kIndexType)
    ORV_FATAL(ctx, 191, 15, "\n\n!!! UNEXPECTED ERROR !!!\n\n%s: the index item's slot holds type %d, not %d\n",
              "Hra7_Ta__SuJy14__BuGwe", (int)Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, slot)), (int)kIndexType);
  return 0;
}
