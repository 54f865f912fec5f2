// Branding texts, the standard folders and the change to three levels up.
// Only the last one moves the working folder: that is all it is for.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "FileAccess.h"
#include "Hrx2_Tz.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kEntryRoom = 2048;
constexpr char kBranded[] = "Dromelith_Branded";

struct StandardFolder {
  const char* Line;
  bool Home;
};
constexpr StandardFolder kStandard[8] = {
    {"KuTu[ Ku0_HrzBy ]: %s", false}, {"KuTu[ Ku1_BriDz ]: %s", false}, {"KuTu[ Ku7_TzDu ]: %s", true},
    {"KuTu[ Ku3_TzCho ]: %s", true},  {"KuTu[ Ku4_TeGru ]: %s", true},  {"KuTu[ Ku5_KoKri ]: %s", true},
    {"KuTu[ Ku6_WzTrz ]: %s", true},  {"KuTu[ Ku7_TzDu ]: %s", true}};

}  // namespace

void Hrz7_Kru__KuTu__VzChy(HriKx_v* ctx, Hrz7_Kru__Brand_t* brand, const char* folder) {
  (void)__atomic_exchange_n(&SyKi_l.AlertTitle, (const char*)"Orvanta ERROR: Please Read!", __ATOMIC_ACQ_REL);
  (void)__atomic_exchange_n(&SyKi_l.AlertButtonText, (const char*)"I am done with this message", __ATOMIC_ACQ_REL);
  if (!brand) return;
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (editor && DruVy_Collection(editor->TextCollection))
    Hre7_Me__ToBrz__JxCha_utf8(ctx, &brand->Entry, DruVy_Collection(editor->TextCollection), "Orvanta", "Orvanta",
                               "Create software from your wants.^HxHo^HxHo");
  else
    brand->Entry = DRUVY_FALLBACK;
  Hrx7_Trz__NewText(ctx, &brand->Focus, "Our Focus is Empowering Trusted, Secure & Complex Self-Made Software.");
  Hrx7_Trz__NewText(ctx, &brand->Status, "87/96 Required Features done with Linux Edition, many still issues apply.");
  // Made in the folder walked to, and named by the text walked: the folder
  // text handed in may lead elsewhere by the time it is read again.
  if (!folder) return;
  char walked[HRA6_PATH_ROOM], branded[kEntryRoom];
  Hra6_Ku__Walk walk;
  const int at = Hra6_Ku__FolderWalked(ctx, folder, &walk, walked);
  if (at < 0) return;
  if (Utf8_ChyBry__Fo_wu(branded, sizeof branded, "%s/%s", walked, kBranded) < sizeof branded) {
    Hra6_Ku__FolderMakeAt(at, walked, kBranded);  // a failure is printed; the text is the record's all the same
    Hrx7_Trz__NewText(ctx, &brand->Folder, branded);
  }
  close(at);
}

void Hrx7_Trz__DiKuTu__Chy(HriKx_v* ctx, u64* record) {
  // The home the user folders make when HOME is root's: one folder of /home.
  char user[HRA6_NAME_MAX + 1];
  Hrx2_Tz__UserNamePart(HRX2_USER_FOLDER, HRA6_NAME_MAX, user, sizeof user);
  char home[PATH_MAX];
  Utf8_ChyBry__Fo_wu(home, sizeof home, "/home/%s", user);
  for (u32 i = 0; i < 8; ++i) {
    // A folder that cannot be reached reads as the working folder, as a
    // failed change followed by reading the current path would.
    char path[PATH_MAX];
    if (!realpath(kStandard[i].Home ? home : "/", path) && !getcwd(path, sizeof path))
      Hrz4_Bu__UnexpectedError(ctx, 127, 15, "getcwd( Kri__KuTu_vutf8, 32767 )", "NULL", 0, 0,
                               "Hrx7_Trz__DiKuTu__Chy", "Hrx7_Trz__KuTu", __LINE__, 0);
    if (record) Hrx7_Trz__NewText(ctx, &record[i], path);
    ORV_PRINT(kStandard[i].Line, path);
  }
}

int Hrx7_Trz__TxKu__DiKuTu__Chz(HriKx_v*, const void*, const char* folder) {
  if (folder) (void)!chdir(folder);
  (void)!chdir("../../..");
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? 1 : 0;
}
