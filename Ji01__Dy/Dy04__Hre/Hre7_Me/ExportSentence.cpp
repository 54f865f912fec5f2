// A coded sentence on the export page and as a text file. Byte 0 separates
// terms, 2 ends a sentence, 255 ends the text; any other byte b names phrase b
// of entry 57 of the system phrases. Phrases are data: escaped on the page.
#include <string.h>

#include "Hra6_Ku.h"
#include "Hre4_Dx.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kWordEntry = 57, kLevelEntry = 201;
constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kLong = Hre7_Me__View(0x100005001ull);

void PhraseEscaped(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 room, u32 entry, u32 index, char* out, u32 size) {
  char raw[128];
  Hre7_Me__Utf8_ChyVi_putf8(ctx, view, raw, room, HRE7_SYSTEM_PHRASES, entry, index);
  Hre7_Me__HtmlEscape(out, size, raw, sizeof raw);
}

constexpr const char kRubyEnd[] = "</ruby>";

constexpr const char* kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
                                      "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

}  // namespace

void Hre7_Me__DruDz__PyDruKeDru_Cha(HriKx_v* ctx, FILE* stream, const u8* bytes, u32 count) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  if (!bytes) count = 0;
  char a[768], b[768];
  PhraseEscaped(ctx, &kShort, 96, kLevelEntry, 0, a, sizeof a);
  PhraseEscaped(ctx, &kShort, 96, kLevelEntry, 3, b, sizeof b);

  // The login service names the user; without it the name is empty.
  const char* user = "";
  char now[128];
  const f64 seconds = SyKi_l.MoDz && SyKi_l.MoDz->Now ? SyKi_l.MoDz->Now() : 0.0;
  Utf8__Timedate__Local__Fo_wu(now, sizeof now, 12, seconds);
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 63, stream, "%s", "Orvanta");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 62, stream, "Quillent Export for %s", user);
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 61, stream, "%s", "Origin Last Build: 2025 Mar 12 01:23:46AM EDT");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 60, stream, "%s", "Versionv4.18_r1");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 59, stream, "%s",
                               "Focus: Our Focus is Empowering Trusted, Secure & Complex Self-Made Software.");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 58, stream, "%s",
                               "Notes: 87/96 Required Features done with Linux Edition, many still issues apply.");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 57, stream, "%s", "Notes: Create software from your wants.^HxHo");
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 56, stream, "[ %s ]", now);

  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  fputs("<br>", stream);
  fputs("<br><p class=\"JiDru \">", stream);
  for (u32 i = 0; i < count; ++i) {
    char pair[16];
    snprintf(pair, sizeof pair, "%s-%s", kNibbles[bytes[i] >> 4], kNibbles[bytes[i] & 15]);
    fprintf(stream, "%s ", pair);
  }
  fputs("</p><br>", stream);
  fputs("<br><p class=\"JiDru \">", stream);
  for (u32 i = 0; i < count; ++i) fprintf(stream, "%02X ", bytes[i]);
  fputs("</p><br>", stream);
  fputs("<br><p class=\"JiDru \">", stream);
  for (u32 i = 0; i < count; ++i) {
    char raw[96];
    Hre7_Me__Utf8_ChyVi_putf8(ctx, &kShort, raw, sizeof raw, HRE7_SYSTEM_PHRASES, kWordEntry, bytes[i]);
    char three[4] = {raw[0] ? raw[0] : '-', raw[0] && raw[1] ? raw[1] : '-', raw[0] && raw[1] && raw[2] ? raw[2] : '-',
                     0};
    char escaped[32];
    Hre7_Me__HtmlEscape(escaped, sizeof escaped, three, 3);
    fprintf(stream, "%s ", escaped);
  }
  fputs("</p><br>", stream);

  // A "</ruby>" is written only while a ruby is open, and the walk leaves
  // none open: a text that ends twice (2 then 255), bytes after its end, or no
  // end at all stay one well-formed ruby each.
  fprintf(stream, "Ha(%d) <ruby>", 1);
  bool ruby = true;
  int s = 1, t = 1;
  const u32 tail = count >= 2 ? count - 2 : count;
  for (u32 i = 0; i < count; ++i) {
    const u8 c = bytes[i];
    if (c == 0) {
      fprintf(stream, "%s_Hz_%d_<ruby>", ruby ? kRubyEnd : "", t);
      ruby = true;
      ++t;
    } else if (c == 2 && i < tail) {
      fprintf(stream, "%s.  (%d)Ha<br><br>Ha(%d) <ruby>", ruby ? kRubyEnd : "", s, s + 1);
      ruby = true;
      ++s;
    } else if (c == 255 || c == 2) {
      fprintf(stream, " (%d)Ha Yi%s", s, ruby ? kRubyEnd : "");
      ruby = false;
    } else {
      char word[768], label[768];
      PhraseEscaped(ctx, &kShort, 96, kWordEntry, c, word, sizeof word);
      PhraseEscaped(ctx, &kLong, 128, kWordEntry, c, label, sizeof label);
      fprintf(stream, "<p class=\"%s Txt\">%s</p>", b, word);
      fprintf(stream, "<rt><p class=\"%s Txt\">%d: %s %02X</p></rt>", a, (int)i, label, c);
    }
  }
  if (ruby) fputs(kRubyEnd, stream);
  Hre5_Kwy__PageUnlock(ctx, held);
  // Line feeds: the paragraph escapes its text and writes each as "<br>".
  Hre7_Me__DruDz__DruGyFry_Cha(ctx, 61, stream,
                               "\nExport Complete:\n__Elements(Symbolic Unit^PyTi)_%d \n__Terms(Meaning "
                               "Coordinate^PyHz)_%d\n__Declarations(Pragmatic Unit^PyHa)_%d",
                               (int)count, t, s);
}

u32 Hre7_Me__DruDz__PyDruGru_Cha(HriKx_v* ctx, const char* path, const u8* bytes, u32 count) {
  if (!SyKi_l.HtmlExportOn || !path) return ORV_INVALID;
  // The caller names a file; it is made only at an absolute path without
  // "." or ".." steps, never through a link, readable by its owner only.
  if (path[0] != '/' || strstr(path, "/../") || strstr(path, "/./")) return ORV_INVALID;
  const size_t n = strlen(path);
  if ((n >= 3 && !strcmp(path + n - 3, "/..")) || (n >= 2 && !strcmp(path + n - 2, "/."))) return ORV_INVALID;
  // Through the file layer's one save: a power cut leaves the old export or
  // the new one, whole, and an export over a file keeps its mode, owner and
  // links. Its temporary is the layer's own: a "<path>.part" there may be
  // the user's.
  Hra6_Ku__Replace replace;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0600);
  FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) {
    if (fd >= 0) Hra6_Ku__ReplaceClose(&replace, nullptr, fd, false, nullptr);
    return ORV_NOT_FOUND;
  }
  fputc('^', file);
  for (u32 i = 0; i < count && bytes; ++i) {
    const u8 c = bytes[i];
    if (c == 2) {
      fputc('\n', file);
    } else if (c == 0) {
      fputs(i + 1 < count && bytes[i + 1] == 2 ? "." : ", ", file);
    } else {
      char word[96];
      Hre7_Me__Utf8_ChyVi_putf8(ctx, &kShort, word, sizeof word, HRE7_SYSTEM_PHRASES, kWordEntry, c);
      fputs(word, file);
    }
  }
  return Hra6_Ku__ReplaceClose(&replace, file, -1, true, nullptr) == HRA6_STEP_NONE ? ORV_OK : ORV_TRANSFER_FAILED;
}
