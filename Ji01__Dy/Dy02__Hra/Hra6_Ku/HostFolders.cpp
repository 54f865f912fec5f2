// The host record's two folder tables: twenty folders in the order of the
// package folder tree, "Package" and its eighteen sub-folders, then the
// sibling "Corvalines". Each folder is made under the given base, reached as
// the file requests reach theirs, and noted as a system folder by the folder
// made; its path (ending in "/", as the media scan and the exports join names
// to it) is interned into the package's text collection named by the editor
// record.
#include "FileAccess.h"
#include "HostBox.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <unistd.h>

static constexpr u32 kHostBox = 0x400013;
static constexpr u32 kTextRoom = 2048;
static constexpr const char* kFolders[HRZ4_BU_HOST_FOLDERS] = {
    "Package",    "List",       "Databases", "Documents", "Logs",         "Sounds", "Scores",
    "Music",      "Pictures",   "Shapefields", "Fonts",   "Slideshows",   "Environments",
    "Movies",     "Meshes",     "Scans",     "Code",      "Graphs",       "Datamodel", "Corvalines"};

// Makes the folder text as the walk from the system folder it lies in
// reaches it, and notes it as the folder made: never by its text again,
// which a link swapped in meanwhile would lead elsewhere.
static bool Made(HriKx_v* ctx, const char* text) {
  Hra6_Ku__Walk walk;
  char walked[HRA6_PATH_ROOM];
  const int at = Hra6_Ku__FolderMade(ctx, text, &walk, walked);
  if (at < 0) return false;
  const bool noted = Hra6_Ku__SystemFolderNoteAt(text, at, walked);
  close(at);
  return noted;
}

u32 Hra6_Ku__HostFolders__Chz(HriKx_v* ctx, u32 table, const char* base) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  if (!editor || table > 1 || !base) return ORV_ALLOC_FAILED;
  u64 texts;
  memcpy(&texts, editor + 16, 8);
  char paths[HRZ4_BU_HOST_FOLDERS][kTextRoom];
  for (u32 i = 0; i < HRZ4_BU_HOST_FOLDERS; ++i) {
    const bool under_package = i != 0 && i != HOST_FOLDER_CORVALINES;
    const u32 n = Utf8_ChyBry__Fo_wu(paths[i], kTextRoom, under_package ? "%sPackage/%s/" : "%s%s/", base,
                                     kFolders[i]);
    if (n == 0 || n >= kTextRoom) return ORV_FOLDER_NOT_MADE;  // never a cut path
    if (!Made(ctx, paths[i])) return ORV_FOLDER_NOT_MADE;
  }
  u64 references[HRZ4_BU_HOST_FOLDERS];
  for (u32 i = 0; i < HRZ4_BU_HOST_FOLDERS; ++i) {
    references[i] = DruVy_Make(DruVy_Collection(texts), 0);
    Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &references[i], paths[i], kTextRoom);
  }
  JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, 1, kHostBox, 0);
  if (!box) return ORV_ALLOC_FAILED;
  auto* host = (Hrz4_Bu__Yz_t*)Hrx2_Tz__KuTi_Ti_p(&box->JxKz_KuTi, 0);
  const bool present = host && box->JxKz_KuTi.ElementSize == sizeof(Hrz4_Bu__Yz_t);
  if (present) memcpy(table ? host->OutFolders : host->Folders, references, sizeof references);
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  return present ? ORV_OK : ORV_ALLOC_FAILED;
}
