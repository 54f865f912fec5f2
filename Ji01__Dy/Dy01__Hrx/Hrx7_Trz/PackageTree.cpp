// The package folder tree: twenty folders side by side in one tree folder,
// each remembered as a text value of the brain's own text collection. Paths
// are built absolute (the working folder is every brain's at once), and a
// folder is made or removed only inside the system's folders.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "FileAccess.h"
#include "HostBox.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kTextRoom = 2048;
constexpr Hre7_Me__TextView kPathView = Hre7_Me__View(0x1000FF001ull);
constexpr const char* kNames[HRZ4_BU_HOST_FOLDERS] = {
    "Package", "List",   "Databases",  "Documents",    "Logs",   "Sounds", "Scores",
    "Music",   "Pictures", "Shapefields", "Fonts",     "Slideshows", "Environments",
    "Movies",  "Meshes", "Scans",      "Code",         "Graphs", "Datamodel", "Corvalines"};

// Makes folder/name (with parents) and answers its resolved path in out.
bool MakeInside(HriKx_v* ctx, const char* folder, const char* name, char* out) {
  char path[PATH_MAX];
  // The maker makes every component that ends in "/".
  if (Utf8_ChyBry__Fo_wu(path, sizeof path, "%s/%s/", folder, name) >= sizeof path) return false;
  SyKi_l.MoDz->MakePath(ctx, path);
  return realpath(path, out) != nullptr;
}

}  // namespace

// A new text value of the brain's text collection; the fallback text when
// the brain has none.
void Hrx7_Trz__NewText(HriKx_v* ctx, u64* reference, const char* text) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor || !DruVy_Collection(editor->TextCollection)) {
    *reference = DRUVY_FALLBACK;
    return;
  }
  *reference = DruVy_Make(DruVy_Collection(editor->TextCollection), DRUVY_NONE);
  Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, reference, text, kTextRoom - 1);
}

void Hrx7_Trz__SuKz_KuTu__Chz(HriKx_v* ctx, u64* table, const char* base, const char* sub, const char* extra) {
  char tree[PATH_MAX], next[PATH_MAX];
  if (!table || !base || !sub || !Hra6_Ku__FolderInside(ctx, base, tree)) return;
  if (!MakeInside(ctx, tree, sub, next)) return;
  if (extra) {
    memcpy(tree, next, strlen(next) + 1);
    if (!MakeInside(ctx, tree, extra, next)) return;
  }
  memcpy(tree, next, strlen(next) + 1);
  for (u32 i = 0; i < HRZ4_BU_HOST_FOLDERS; ++i) {
    char made[PATH_MAX];
    if (!MakeInside(ctx, tree, kNames[i], made)) continue;  // the maker logged why
    Hrx7_Trz__NewText(ctx, &table[i], made);
  }
}

int Hrx7_Trz__SuKz_KuTu__Chx(HriKx_v* ctx, u64* table) {
  if (!table) return -1;
  int result = -1;
  for (u32 k = 1; k <= HRZ4_BU_HOST_FOLDERS; ++k) {
    const u32 i = k % HRZ4_BU_HOST_FOLDERS;  // entries 1 to 19, then 0
    char text[kTextRoom], resolved[PATH_MAX];
    text[0] = 0;
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPathView, text, sizeof text, table[i]);
    result = text[0] && Hra6_Ku__FolderInside(ctx, text, resolved) ? rmdir(resolved) : -1;
  }
  memset(table, 0, HRZ4_BU_HOST_FOLDERS * sizeof *table);
  return result;
}
