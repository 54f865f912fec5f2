// The SDK path record (item 0 of the host table) and what is built on it:
// the eight project file lists, the path probe and the export duration.
#include <string.h>

#include "HostBox.h"
#include "Dumps.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr Hre7_Me__TextView kPathView = Hre7_Me__View(0x1000FF001ull);
constexpr u32 kPathRoom = 4096;

// Call is the text handed to the error report when the list fails; the function itself is chosen
// by Kind, so both must be changed together.
struct ProjectList {
  const char* Name;
  u32 Kind;  // 0 all files, 1 notes, 2 code
  // Folder below the SDK root, null for the root itself. Kind 0 entries leave it null because
  // their call takes no subfolder.
  const char* Sub;
  const char* Call;
};
// The position of an entry goes into the number its failure is reported with, so reordering or
// inserting entries changes those numbers.
constexpr ProjectList kLists[8] = {
    {"TaKz__ALL__Ku5_KoKri__Gro.w.Va", 0, nullptr, "Hrx7_Kru__FileListAll( TaKz__ALL__Ku5_KoKri__Gro.w.Va )"},
    {"TaKz__ALL__Kri01__Sy_TEK.w.Va", 0, nullptr, "Hrx7_Kru__FileListAll( TaKz__ALL__Kri01__Sy_TEK.w.Va )"},
    {"TaKz__ALL__Gro.w.Va", 0, nullptr, "Hrx7_Kru__FileListAll( TaKz__ALL__Gro.w.Va )"},
    {"TaKz__NOTES__Ku5_KoKri__Gro.w.Va", 1, nullptr, "Hrx7_Kru__FileListNotes( TaKz__NOTES__Ku5_KoKri__Gro.w.Va )"},
    {"TaKz__NOTES__TxKu12__WzBri__Gro.w.Va", 1, "Kri04__Wz_FORGE/TxKu12__WzBri_DEV",
     "Hrx7_Kru__FileListNotes( TaKz__NOTES__TxKu12__WzBri__Gro.w.Va )"},
    {"TaKz__NOTES__WQZ__Gro.w.Va", 1, "Kri05__Sa_WQZ", "Hrx7_Kru__FileListNotes( TaKz__NOTES__WQZ__Gro.w.Va )"},
    {"TaKz__CODE__Ku5_KoKri__Gro.w.Va", 2, nullptr, "Hrx7_Kru__FileListCode( TaKz__CODE__Ku5_KoKri__Gro.w.Va )"},
    {"TaKz__CODE__Sy_TEK__Gro.w.Va", 2, "Kri01__Sy_TEK", "Hrx7_Kru__FileListCode( TaKz__CODE__Sy_TEK__Gro.w.Va )"},
};

}  // namespace

// The text is emptied first, so every early way out leaves a valid empty string; size must
// therefore be at least 1, and offset must lie on a u64 text reference inside the host record.
void Hrx7_Trz__HostText(HriKx_v* ctx, u32 slot, u32 offset, char* out, u32 size) {
  out[0] = 0;
  JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, slot, 1, HRZ5_HOST_BOXES, 3);
  if (!boxes) return;
  // The element size is checked before the read at offset, since smaller elements could end before
  // that field.
  if (boxes->ItemType && boxes->JxKz_KuTi.ElementSize >= sizeof(Hrz4_Bu__Yz_t))
    if (const auto* host = (const u8*)KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0))
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPathView, out, size, *(const u64*)(host + offset));
  // Reached whether or not a record was found, so the hold taken above is given back on both ways.
  // The text is already in out by then.
  Hrz_YxTo__Yi__My(ctx, slot);
}

void Hrx7_Trz__SdkRoot(HriKx_v* ctx, char* out, u32 size) {
  Hrx7_Trz__HostText(ctx, YXTO_D1, offsetof(Hrz4_Bu__Yz_t, SdkRoot), out, size);
}

// The root is copied out once before the loop, so the gate hold is over before the first list is
// written. A list that fails is reported and the next one is still tried.
void KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN(HriKx_v* ctx) {
  char root[kPathRoom];
  Hrx7_Trz__SdkRoot(ctx, root, sizeof root);
  for (u32 i = 0; i < 8; ++i) {
    const ProjectList& l = kLists[i];
    // A Kind other than 0 or 1 is treated as code.
    const u32 done = l.Kind == 0   ? Hrx7_Kru__FileListAll(ctx, l.Name, root)
                     : l.Kind == 1 ? Hrx7_Kru__FileListNotes(ctx, l.Name, root, l.Sub)
                                   : Hrx7_Kru__FileListCode(ctx, l.Name, root, l.Sub);
    // The reported number is 333 + 2 * i: entry 0 gives 333, entry 3 gives 339 and entry 7 gives
    // 347.
    if (!done)
      Hrz4_Bu__UnexpectedError(ctx, 127, 15, l.Call, "1", 0, 1, "KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN",
                               "Hrz7_Kru__JiDx00__TaKz__FILELIST", (int)(333 + 2 * i), 0);
  }
}

void Hrz4_Bu__Yz__FyToKz(HriKx_v* ctx) {
  JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, HRZ5_HOST_BOXES, 3);
  if (!boxes) return;
  if (boxes->ItemType) KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, HRZ5_HOST_BOXES, 7, 0, 0);
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}

void JiKwz_Ha__Hrz7_Kru__ChzTrzKz__GEN_PROJ(HriKx_v* ctx) {
  const f64 start = SyKi_l.MoDz->SinceStart();
  char root[kPathRoom];
  Hrx7_Trz__SdkRoot(ctx, root, sizeof root);
  // The difference is computed before the call is entered, so the time spent logging is not part
  // of it.
  SmaGiWy(ctx, 122, 1, "Ql__SDK Export Duration Duration:", SyKi_l.MoDz->SinceStart() - start);
  ORV_LOG(ctx, 121, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
  ORV_LOG(ctx, 121, " ");
  ORV_LOG(ctx, 121, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
  ORV_LOG(ctx, 121, " ");
}

void JiKwz_Ha__Hrx7_Trz__KeSaTrz__Yy(void) {}
