// The package folder tree: twenty folders side by side in one tree folder,
// each remembered as a text value of the brain's own text collection. The
// base folder is walked to as the file requests walk theirs (the working
// folder is every brain's at once), and every folder is made, stepped into
// and removed relative to a descriptor walked to, never by a text checked
// before: a folder swapped for a link out meanwhile takes nothing outside.
// A folder is remembered by the text walked to it, not by where a link
// would lead by the time it is read again.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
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

// Removes the folder at path when it is empty, relative to its parent walked
// to: 0, or -1 (a link there is not removed, nor what it leads to).
int RemoveEmpty(HriKx_v* ctx, const char* path) {
  const char* name;
  const int folder = Hra6_Ku__PathFolderOpen(ctx, path, &name);
  if (folder < 0) return -1;
  const int removed = unlinkat(folder, name, AT_REMOVEDIR);
  close(folder);
  return removed;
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
  if (!table || !base || !sub) return;
  char tree[HRA6_PATH_ROOM];
  Hra6_Ku__Walk walk;
  int at = Hra6_Ku__FolderWalked(ctx, base, &walk, tree);
  if (at < 0) return;
  if (Hra6_Ku__FolderMakeAlong(ctx, &walk, &at, tree, sub) &&
      (!extra || Hra6_Ku__FolderMakeAlong(ctx, &walk, &at, tree, extra))) {
    for (u32 i = 0; i < HRZ4_BU_HOST_FOLDERS; ++i) {
      // Remembered only as a folder of its own in the tree: a link there
      // is no folder this made.
      char made[kTextRoom];
      struct stat st;
      if (Hra6_Ku__FolderMakeAt(at, tree, kNames[i]) != ORV_OK) continue;  // the maker printed why
      if (fstatat(at, kNames[i], &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
      if (Utf8_ChyBry__Fo_wu(made, sizeof made, "%s/%s", tree, kNames[i]) >= sizeof made) continue;
      Hrx7_Trz__NewText(ctx, &table[i], made);
    }
  }
  close(at);
}

int Hrx7_Trz__SuKz_KuTu__Chx(HriKx_v* ctx, u64* table) {
  if (!table) return -1;
  int result = -1;
  for (u32 k = 1; k <= HRZ4_BU_HOST_FOLDERS; ++k) {
    const u32 i = k % HRZ4_BU_HOST_FOLDERS;  // entries 1 to 19, then 0
    char text[kTextRoom];
    text[0] = 0;
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPathView, text, sizeof text, table[i]);
    result = text[0] ? RemoveEmpty(ctx, text) : -1;
  }
  memset(table, 0, HRZ4_BU_HOST_FOLDERS * sizeof *table);
  return result;
}
