// The four English dictionary files, one per word class: each line "term|
// definition" is logged as an entry. The folders are full paths below the
// current folder, so the import never moves the process's folder.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Hra6_Ku.h"
#include "Hre6_Ni.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kAssetCode = 305;
constexpr u32 kErrorCode = 311;
constexpr u64 kTermLimit = 127;
constexpr const char* kSource = "Hre6_Ni__JuTrz08__HraKu__Dict";
constexpr const char* kFiles[4] = {"Dict_Adv__En.w.SuStx", "Dict_Adj__En.w.SuStx", "Dict_Noun__En.w.SuStx",
                                   "Dict_Verb__En.w.SuStx"};

void FolderMissing(HriKx_v* ctx, const char* what, int line) {
  ORV_FATAL(ctx, kErrorCode, 15, "\n\n!!! UNEXPECTED ERROR: %s !!!\n\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
            what, "KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha", kSource, line);
  abort();  // the report ends the process
}

bool IsFolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void KriChe__JuTrz__HraKu__Dict__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx) {
  char folder[4096];
  if (!getcwd(folder, sizeof folder - 200)) FolderMissing(ctx, "Dictionary Root DIR Failed", 64);
  size_t n = strlen(folder);
  n += (size_t)snprintf(folder + n, sizeof folder - n, "/Kri03__Smi_XPLORE/TxKu08__SmiKry_LOBBY");
  if (!IsFolder(folder)) FolderMissing(ctx, "Dictionary Root DIR Failed", 64);
  n += (size_t)snprintf(folder + n, sizeof folder - n, "/Tx01__Jx/Jx01__Dictionaries_EN");
  if (!IsFolder(folder)) FolderMissing(ctx, "Dictionary Sub DIR Failed", 65);
  for (const char* name : kFiles) {
    char path[4096 + 32];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    KriChe__Dict_Parse(ctx, path);
  }
}

void KriChe__Dict_Parse(HriKx_v* ctx, const char* path) {
  u64 length = ~0ull, capacity = 0;
  char* file = (char*)Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(ctx, path, &length, &capacity);
  if (!file) {
    // An empty file has nothing to read and nothing to report; a file that
    // reads as empty but is not is the report below.
    struct stat st;
    if (length == 0 && stat(path, &st) == 0 && st.st_size == 0) return;
    Hrz4_Bu__UnexpectedError(ctx, kErrorCode, 15, "Si_Frz_v", "Ho_k", 0, 0, "KriChe__Dict_Parse", kSource, 13, 0);
  }
  Hre6_Ni__Scratch term_room{}, text_room{};
  char* at = file;
  char* end = file + length;
  u64 n = 0;
  u32 count = 0;
  for (char* line; (line = Hre6_Ni__NextLine(&at, end, &n, 1));) {
    char* bar = (char*)memchr(line, '|', (size_t)n);
    if (!bar || bar == line || bar + 1 == line + n) continue;
    char* definition = bar + 1;
    const u64 definition_length = (u64)(line + n - definition);
    const char* term = Hre6_Ni__CleanPiece(&term_room, line, (u64)(bar - line), kTermLimit);
    const char* text = Hre6_Ni__CleanPiece(&text_room, definition, definition_length, ~0ull);
    ORV_LOG(ctx, kAssetCode, "#%d[ %s ]   [ %s ]", (int)++count, term, text);
  }
  free(term_room.Data);
  free(text_room.Data);
  free(file);
}
