// The package text export (".o_o"): every lane's records of the brain's
// current package, with their blocks, as text, one line at a time. The file
// goes only into the host's Logs folder, under a name made of safe bytes,
// and is never written through a link.
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <unistd.h>

#include "Dumps.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx1_To.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "Resolution.h"
#include "SelfTests.h"
#include "TextValues.h"

namespace {

// Writes one package as plain text into a file in the log folder. The last function takes the
// package number from the editor's stamp, returns quietly unless the host flag is set, opens a
// replacement file and calls PackageTextWrite, which prints a heading and passes on to Lane those
// of the lanes 1 to 7 that hold records. Lane looks names up in records already in memory and
// prints block elements through ElementListWrite. A record id is the package number shifted left
// by 22, with the slot in the low bits: package 3 starts at 0xC00000.
constexpr Hre7_Me__TextView kVaSy = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kVaDe = Hre7_Me__View(0x100005001ull);
constexpr u32 kExportPhrases = HRE7_SYSTEM_PHRASES;
constexpr u32 kNameKeep = 128;
constexpr const char* kRule = "####-####-####-####";

// Ok is sticky: one failed write turns it false for good, so it is enough to check it once at the
// end.
struct Out {
  FILE* File;
  bool Ok = true;
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[4096];
    va_list args;
    va_start(args, format);
    Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, args);
    va_end(args);
    Ok &= fputs(text, File) >= 0 && fputc('\n', File) != EOF;
  }
};

// A record of a package that is not in memory is left unnamed: the export
// never starts a package load.
void* Record(HriKx_v* ctx, u32 kind, u32 id) {
  const TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(id));
  if (!h || !KuTi_Data(&h->Collections)) return nullptr;
  return TxKu_TxVx__TxKo_p(ctx, kind, id, 0);
}

void Label(HriKx_v* ctx, char* out, u32 size, u32 entry, u32 index) {
  Hre7_Me__Utf8_ChyVi_putf8(ctx, &kVaSy, out, size, kExportPhrases, entry, index);
}

// A record's value text: the value converter is not here yet, so its name.
void ValueText(HriKx_v* ctx, const ToVy* reference, char* out, u32 size) {
  out[0] = 0;
  JxKo__Ti_t* record = (JxKo__Ti_t*)Record(ctx, KiTo_TiJy(reference->Brz_NoVy.KiTo_q) & ~3u, reference->TxVx);
  if (record) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kVaDe, out, size, record->NameRef);
}

struct ElementUser {
  HriKx_v* Ctx;
  ToVy Reference;
};

void ElementValue(void* user, u32 j, char* out, u32 size) {
  ElementUser* u = (ElementUser*)user;
  ToVy r = u->Reference;
  r.Ti = j;
  ValueText(u->Ctx, &r, out, size);
}

// Prints the lane's heading, then each record's name and, except in lane 7, its blocks 1 to 3.
// Kinds run four to a lane: lane 2 has 8 for the record itself and 9 to 11 for its blocks.
void Lane(HriKx_v* ctx, Out& out, u32 base, u32 k, JxKo__Ti_t* lane) {
  const u32 m = lane->JxKz_KuTi.Fo;
  char label[128], item_label[128], name[128];
  Label(ctx, label, sizeof label, 34, k);
  Label(ctx, item_label, sizeof item_label, 33, k == 7 ? 28 : 4 * k);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kVaDe, name, sizeof name, lane->NameRef);
  out.Line("%s", "");
  out.Line("%s", kRule);
  out.Line("KyJy_x%X: %s", k, name);
  out.Line("%s__Fo: %d", label, (int)m);
  out.Line("%s", kRule);
  for (u32 p = 0; p < m; ++p) {
    ToVy ref{0, base | p, {Hrx2_Tz__TxKo_Jy(k), k == 7 ? 28u : 4 * k}};
    char value[128];
    ValueText(ctx, &ref, value, sizeof value);
    out.Line("%s", "");
    out.Line("%s_%d__x%X:", item_label, (int)p, p);
    out.Line("- VaDe: \"%s\"", value);
    if (k == 7) continue;
    JxKo__Ti_t* item = (JxKo__Ti_t*)Hrx2_Tz__JxKz_p(TxVx_Package(base), k, p);
    if (!item) continue;
    for (u32 b = 1; b <= 3; ++b) {
      const KuTi* block = TxKo_KuTi(item, b);
      const u32 n = block->Fo;
      if (!n) continue;
      ToVy r = ref;
      r.Brz_NoVy.KiTo_q = 4 * k + b;
      // Has to follow the line that sets KiTo_q: the call is given the reference and would
      // otherwise see the record's kind, not the block's.
      r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
      if (!ToVy__VzGri_y(ctx, &r)) continue;
      char block_label[128], type_name[128] = "";
      Label(ctx, block_label, sizeof block_label, 33, 4 * k + b);
      if (JxKo__Ti_t* type = (JxKo__Ti_t*)Record(ctx, Tx_TiJy__JyKo_k, r.Brz_NoVy.TiNy_wJy))
        Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kVaDe, type_name, sizeof type_name, type->NameRef);
      out.Line("- %s__Fo: %d", block_label, (int)n);
      out.Line("- %s__Jy: %s", block_label, type_name);
      u32 type_flags = 0;
      if (const JyKo__Ti_t* t = (const JyKo__Ti_t*)Record(ctx, Tx_TiJy__JyKo_k, r.Brz_NoVy.TiNy_wJy))
        memcpy(&type_flags, (const u8*)t + 16, 4);
      // Elements are listed when bit 1 of the block's flags or any of bits 13 to 30 of the type's
      // flags is set. Without a type record those flags stay 0.
      if ((block->Flags & 2) || (type_flags & 0x7FFFE000u)) {
        out.Line("- %s__Ta:", block_label);
        ElementUser user{ctx, r};
        // Writes straight to the file, past Out::Ok; a failure here is caught by the ferror check
        // at the end of PackageTextWrite.
        Hrz1_Ha__ElementListWrite(out.File, block_label, n, ElementValue, &user);
      }
    }
  }
}

}  // namespace

void Hrz1_Ha__ElementListWrite(FILE* file, const char* label, u32 count, Hrz1_Ha__ElementValue value, void* user) {
  for (u32 j = 0; j < count; ++j) {
    char text[128];
    text[0] = 0;
    value(user, j, text, sizeof text);
    fprintf(file, "  - %s_%d__x%X: \"%s\"\n", label, (int)j, j, text);
    // Adds a blank line after every eighth element, so a count of 8 ends with two, counting the
    // one after the loop.
    if ((j & 7) == 7) fputc('\n', file);
  }
  fputc('\n', file);
}

// Each byte outside the plain set becomes '_', so a slash cannot lead out of the folder and a
// two-byte UTF-8 letter gives two underscores. A leading dot is replaced as well: ".a/b" gives
// "_a_b.o_o", and an empty name gives "_.o_o".
char* Hrz1_Ha__ExportName(char* out, u32 size, const char* name) {
  u32 n = 0;
  // Five bytes stay free for the suffix and its terminator; with the exporter's buffer of 136
  // bytes the limit of 128 applies first.
  for (const char* p = name; *p && n < kNameKeep && n + 5 < size; ++p, ++n) {
    const char c = *p;
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
    out[n] = safe && !(n == 0 && c == '.') ? c : '_';
  }
  if (n == 0 && size > 1) out[n++] = '_';
  memcpy(out + n, ".o_o", 5);
  return out;
}

// Returns 0 only if every line was accepted and the stream shows no error. Text may still sit in
// the stream's buffer, so the final outcome is known only after the close.
u32 Hrz1_Ha__PackageTextWrite(HriKx_v* ctx, FILE* file, u32 g, const char* n1, const char* n2) {
  Out out{file};
  const u32 base = g << 22;
  out.Line("TxKu: %s", n1);
  out.Line("Dromelith_x%X: %s", g, n2);
  out.Line("%s", "");
  for (u32 k = 1; k <= 7; ++k) {
    JxKo__Ti_t* lane = (JxKo__Ti_t*)Record(ctx, Tx_TiJy__JxKo_k, base | k);
    if (lane && lane->JxKz_KuTi.Fo) Lane(ctx, out, base, k, lane);
  }
  out.Line("%s", "");
  out.Line("%s", kRule);
  out.Line("%s", "");
  return out.Ok && !ferror(file) ? 0 : ORV_TRANSFER_FAILED;
}

void JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(HriKx_v* ctx) {
  const f64 start = SyKi_l.MoDz->SinceStart();
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) return;
  const u32 g = editor->Stamp >> 22;
  TxKu__Header* package = Hrx2_Tz__TxKu_p(g);
  if (!package || package->Collections.Fo == 0) return;
  char n1[128], n2[128];
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kVaSy, n1, sizeof n1, package->DisplayName);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kVaDe, n2, sizeof n2, package->DisplayName);
  char folder[4096] = "";
  bool host = false;
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, SYKWI_HOST_BOXES, 3)) {
    host = boxes->ItemType && KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, SYKWI_HOST_BOXES, 7, 0, 0);
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  }
  if (host) Hrx2_Tz__LogFolder(ctx, folder, sizeof folder);
  // One test covers both cases: without the host flag the folder was never filled, and with it the
  // call may have left it empty.
  if (!folder[0]) return;
  char name[kNameKeep + 8], path[2048];
  Hrz1_Ha__ExportName(name, sizeof name, n1);
  // Joined with nothing in between, so the folder text has to end in its own slash.
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder, name);
  // Through the file layer's one save (the log folder is the requests' too:
  // no name there is the export's to take): a failure or a power cut leaves
  // the old one whole.
  Hra6_Ku__Replace replace;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0600);
  FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!file) {
    // Saved before the close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) Hra6_Ku__ReplaceClose(&replace, nullptr, fd, false, nullptr);
    Hre5_Kwy__WriteFailed(ctx, 13, path, error);
    return;
  }
  ORV_LOG(ctx, 9, "TxKu__DuCho: %s Dromelith Text Exporting = %s", n1, path);
  u32 result = Hrz1_Ha__PackageTextWrite(ctx, file, g, n1, n2);
  int error = result ? errno : 0;
  // The stream has owned the descriptor since fdopen, hence -1. After a failed write no error
  // pointer is passed, so the errno already saved is the one reported.
  if (Hra6_Ku__ReplaceClose(&replace, file, -1, !result, result ? nullptr : &error) != HRA6_STEP_NONE)
    result = ORV_TRANSFER_FAILED;
  if (result) Hre5_Kwy__WriteFailed(ctx, 13, path, error);
  char label[160];
  Utf8_ChyBry__Fo_wu(label, sizeof label, "TxKu__DuCho: %s Duration:", n1);
  SmaGiWy(ctx, 10, 0, label, SyKi_l.MoDz->SinceStart() - start);
}
