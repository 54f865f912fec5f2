// The three build runs of the term stores. The store folders are full paths
// made below the host's term root: a run never moves the process's folder,
// which other brains' relative paths depend on.
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "HostBox.h"
#include "Hre4_Dx.h"
#include "Hre6_Ni.h"
#include "RecordStore.h"
#include "Hrx7_Trz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kAssetCode = 305;
constexpr u32 kActivityCode = 307;
constexpr u32 kErrorCode = 311;
// Starts with "/" because it is appended to a root whose trailing slashes were trimmed.
constexpr const char* kTree = "/Kri01__Sy_TEK/TxKu00__SyFz_ORIGIN/Tx01__Jx/Jx02__ToKo";
constexpr u32 kSelfWordsCollection = 18;
constexpr u32 kSelfWordsItems = 8;
// Logged as an argument of "%s", not as the format, so the percent signs come out as written.
constexpr const char* kDashes = "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%";

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be read
// does not.
bool IsFolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Appends sub to the folder in out (size bytes) and makes it with its
// parents; false with one line naming it when it cannot be made.
bool MakeFolder(HriKx_v* ctx, char* out, u32 size, const char* sub) {
  const size_t used = strlen(out), more = strlen(sub);
  // Room is needed for the added "/" and the final zero. With size 16, 14 characters of path just
  // fit and 15 are refused, leaving out unchanged.
  if (used + more + 1 >= size) {
    ORV_LOG(ctx, kErrorCode, "BryFy: folder too long: %s%s", out, sub);
    return false;
  }
  // The path maker makes every folder up to the last "/".
  memcpy(out + used, sub, more);
  memcpy(out + used + more, "/", 2);
  // The folder test below decides the outcome, so a folder that already existed counts as success.
  SyKi_l.MoDz->MakePath(ctx, out);
  // Takes the "/" off again, so callers get the path without a trailing slash.
  out[used + more] = 0;
  if (IsFolder(out)) return true;
  ORV_LOG(ctx, kErrorCode, "BryFy: folder cannot be made: %s", out);
  return false;
}

// The store's UNEXPECTED ERROR report when it is missing after a run.
void MustOpen(HriKx_v* ctx, u32 store, const char* expression, const char* function, const char* file, int line) {
  // Opens the store as a side effect. Function, file and line are fixed texts from the caller, so
  // moving code here does not alter the report.
  const u32 found = Hre6_Ni__Service_l.Open(ctx, store);
  if (!found) Hrz4_Bu__UnexpectedError(ctx, kErrorCode, 15, expression, "Ho_k", found, 0, function, file, line, 0);
}

void Select(HriKx_v* ctx, u32 store) {
  ORV_LOG(ctx, kAssetCode, " ");
  ORV_LOG(ctx, kAssetCode, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~");
  ORV_LOG(ctx, kActivityCode, "Select TERMBOX_%u", store);
  ORV_LOG(ctx, kAssetCode, " ");
  // Despite the logged "Select", the step taken is a close, which pairs with the open in MustOpen.
  Hre6_Ni__Service_l.Close(ctx, store);
}

// Save, export and load again: what the runs do after they filled a store.
void Export(HriKx_v* ctx, u32 store, char* folder) {
  // The last argument picks the direction: 0 saves, 1 loads. Export needs the value the save
  // returned, so the save comes first.
  const u64 saved = Hre6_Ni__Service_l.Move(ctx, store, folder, 0);
  Hre6_Ni__Service_l.Export(ctx, store, saved);
  Hre6_Ni__Service_l.Move(ctx, store, folder, 1);
}

}  // namespace

void Hre6_Ni__LogOpening(HriKx_v* ctx) {
  ORV_LOG(ctx, kAssetCode, " ");
  ORV_LOG(ctx, kAssetCode, "%s", kDashes);
}

void Hre6_Ni__LogClosing(HriKx_v* ctx) {
  ORV_LOG(ctx, kAssetCode, "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~");
  ORV_LOG(ctx, kAssetCode, " ");
}

// begin must come from SinceStart, the clock it is subtracted from.
void Hre6_Ni__LogDuration(HriKx_v* ctx, const char* what, f64 begin) {
  char text[128];
  Utf8__Timeelapsed__Fo_wu(text, sizeof text, 1, SyKi_l.MoDz->SinceStart() - begin, 24);
  ORV_LOG(ctx, kActivityCode, "%s %s", what, text);
}

u32 Hre6_Ni__StoreFolder(HriKx_v* ctx, char* out, u32 size) {
  char root[4096] = "";
  // Without a context the root stays empty and fails the full-path test below, so the function
  // returns 0 with out empty.
  if (ctx) Hrx7_Trz__HostText(ctx, YXTO_D1, offsetof(Hrz4_Bu__Yz_t, SdkRoot), root, sizeof root);
  // "/data//" becomes "/data", while a lone "/" is kept.
  size_t n = strlen(root);
  while (n > 1 && root[n - 1] == '/') root[--n] = 0;
  // sizeof counts the terminating zero, so a path that fills out exactly is accepted.
  if (root[0] != '/' || n + strlen(kTree) + sizeof "/BryFy__Tra" > size) {
    out[0] = 0;
    ORV_LOG(ctx, kErrorCode, "BryFy: the term root is not a full path: \"%s\"", root);
    return 0;
  }
  memcpy(out, root, n + 1);
  strcat(out, kTree);
  strcat(out, "/BryFy__Tra");
  return 1;
}

void KriChe__JuTrz02__BryFy__TxCho__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx) {
  Hre6_Ni__LogOpening(ctx);
  ORV_LOG(ctx, kActivityCode, "TERMBOX^Hre__BryFy__TrzYa: Thesaurus, Dictionary, and List Processing");
  const f64 begin = SyKi_l.MoDz->SinceStart();
  char folder[HRE6_FOLDER_ROOM];
  folder[0] = 0;
  Hre6_Ni__Service_l.Move(ctx, 0, folder, 1);
  char tree[HRE6_FOLDER_ROOM];
  // tree must be as large as folder, since it is copied there unchecked below.
  if (!Hre6_Ni__StoreFolder(ctx, tree, sizeof tree)) return;
  // The folder buffer follows each step: root, tree, BryFy__Tre, back, BryFy__Tra.
  tree[strlen(tree) - strlen("/BryFy__Tra")] = 0;
  strcpy(folder, tree);
  if (!MakeFolder(ctx, folder, sizeof folder, "/BryFy__Tre")) return;
  // MakeFolder appended to folder, so it is set back to the tree before the second name goes on.
  // It then holds the BryFy__Tra path that Export uses.
  strcpy(folder, tree);
  if (!MakeFolder(ctx, folder, sizeof folder, "/BryFy__Tra")) return;

  Hre6_Ni__Service_l.CreateBegin(ctx, 0);
  Export(ctx, 0, folder);
  Hre6_Ni__Service_l.CreateEnd(ctx, 0);
  Hre6_Ni__Service_l.CreateBegin(ctx, 1);
  Hre6_Ni__Service_l.CreateEnd(ctx, 1);

  char what[128];
  snprintf(what, sizeof what, "TERMBOX: Hre__BryFy__TrzYi: Learned %d Terms Duration:", 0);
  Hre6_Ni__LogDuration(ctx, what, begin);
  ORV_LOG(ctx, kAssetCode, "%s", kDashes);
  ORV_LOG(ctx, kAssetCode, " ");
}

void KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx) {
  char folder[HRE6_FOLDER_ROOM];
  // Comes before the opening lines, so a bad root leaves only its own error in the log.
  if (!Hre6_Ni__StoreFolder(ctx, folder, sizeof folder)) return;
  Hre6_Ni__Service_l.Move(ctx, DruSz_BryFy__SaVa_k, folder, 1);
  Hre6_Ni__LogOpening(ctx);
  ORV_LOG(ctx, kActivityCode, "TERMBOX: SELF WORDS Termbox_%d @ %s", (int)DruSz_BryFy__SaVa_k, folder);
  const f64 begin = SyKi_l.MoDz->SinceStart();
  Hre6_Ni__Service_l.CreateBegin(ctx, DruSz_BryFy__SaVa_k);

  ToVy item = {0, kSelfWordsCollection, {0, 7}};
  // The lookup reads the reference itself, so the collection and item number must be set first. It
  // is done once, for item 0, and the result serves all eight items.
  item.Brz_NoVy.TiNy_wJy = ctx ? Hrx2_Tz__ToVy__JyFy_w(ctx, &item) : 0;
  for (u32 i = 0; i < kSelfWordsItems; i++) {
    item.Ti = i;
    // A null word leaves the service only the reference to work from. item is rewritten on each
    // turn, so a service that keeps the pointer would see later items.
    Hre6_Ni__Service_l.WordAdd(ctx, nullptr, &item);
  }

  Export(ctx, DruSz_BryFy__SaVa_k, folder);
  Hre6_Ni__Service_l.CreateEnd(ctx, DruSz_BryFy__SaVa_k);
  Hre6_Ni__LogDuration(ctx, "TERMBOX: RUN UNIT_TESTS Duration:", begin);
  Hre6_Ni__LogClosing(ctx);
  // Checked only after CreateEnd, so it tests the finished store; Select then closes it.
  MustOpen(ctx, DruSz_BryFy__SaVa_k, "Hre6_Ni__BryFy__Je_Ya_y( HriKx_v, DruSz_BryFy__SaVa_k )",
           "KriChe__JuTrz03__BryFy__SaCha__Hrx2_Tz__SyFz__Cha", "Hre6_Ni__JuTrz03__BryFy__SaCha", 149);
  Select(ctx, DruSz_BryFy__SaVa_k);
}

void KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha(HriKx_v* ctx) {
  // This run fills nothing: it checks that the store opens, then closes it.
  MustOpen(ctx, DruSz_BryFy__DeVa_k, "Hre6_Ni__BryFy__Je_Ya_y( HriKx_v, DruSz_BryFy__DeVa_k )",
           "KriChe__JuTrz04__BryFy__Sme__Hrx2_Tz__SyFz__Cha", "Hre6_Ni__JuTrz04__BryFy__Sme", 16);
  Select(ctx, DruSz_BryFy__DeVa_k);
}
