// Entries of the HTML export page: styled paragraphs, breaks and the links to
// sound clips, snapshots and movies in the media folders beside the Logs
// folder. Every writer is silent while the export is off and writes under the
// page lock; every text from data is escaped.
#include <stdarg.h>
#include <string.h>

#include "Hre4_Dx.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

namespace {

// Entry of the system phrases whose phrases serve as the CSS classes of the paragraph levels.
constexpr u32 kLevelEntry = 201;
constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100003001ull);

// "../<folder>/<base>__<stamp>__<n>.<extension>", escaped for an attribute.
void MediaPath(char* out, u32 size, const char* folder, const char* base, int n, const char* extension) {
  // The stamp is read from the clock at each call, so two calls with the same n can give different
  // paths. A caller that needs the path twice should keep the first result.
  char stamp[128];
  // Without a host clock the stamp is that of time 0.
  const f64 now = SyKi_l.MoDz && SyKi_l.MoDz->Now ? SyKi_l.MoDz->Now() : 0.0;
  Utf8__Timedate__Local__Fo_wu(stamp, sizeof stamp, 12, now);
  char path[1024];
  Utf8_ChyBry__Fo_wu(path, sizeof path, "../%s/%s__%s__%d.%s", folder, base ? base : "", stamp, n,
                     extension ? extension : "");
  // Escaping comes after the path is put together, so characters from base and extension are
  // covered along with the rest.
  Hre7_Me__HtmlEscape(out, size, path, sizeof path);
}

}  // namespace

void Hre7_Me__MediaEntryPath(char* out, u32 size, const char* folder, const char* base, int n,
                             const char* extension) {
  MediaPath(out, size, folder, base, n, extension);
}

// Formats first and escapes the result as a whole. Text from data must come in through "%s", since
// a percent sign in the format itself would be read as a conversion.
void Hre7_Me__DruDz__DruGyFry_Cha(HriKx_v* ctx, u32 level, FILE* stream, const char* format, ...) {
  if (!SyKi_l.HtmlExportOn || !stream || !format) return;
  char text[512], cls[96], text_escaped[512], cls_escaped[512];
  va_list args;
  va_start(args, format);
  Utf8_ChyBry__Fo_wu_v(text, sizeof text, format, args);
  va_end(args);
  // Only the low three bits of the level choose the class: level 61 uses phrase 5, the same as
  // level 5.
  Hre7_Me__Utf8_ChyVi_putf8(ctx, &kShort, cls, sizeof cls, HRE7_SYSTEM_PHRASES, kLevelEntry, level & 7);
  Hre7_Me__HtmlEscape(text_escaped, sizeof text_escaped, text, sizeof text);
  Hre7_Me__HtmlEscape(cls_escaped, sizeof cls_escaped, cls, sizeof cls);
  // The lock is taken after the text and class are ready and covers just the write. A caller that
  // holds the page lock has to release it first, as the quality table does.
  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  fprintf(stream, "<p class=\"%s Txt\">%s</p>\n", cls_escaped, text_escaped);
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre7_Me__DruDz__Gwx_TiHo_Cha(HriKx_v* ctx, FILE* stream, u32 count) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  // One lock spans all the breaks, so they go out as a single block.
  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  for (u32 i = 0; i < count; ++i) fputs("<br>\n", stream);
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre7_Me__DruDz__Pe_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension, u32 sound) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  char path[2048];
  // A nonzero sound selects the Sounds folder, zero the Music folder; the player's size is fixed
  // either way.
  MediaPath(path, sizeof path, sound ? "Sounds" : "Music", base, n, extension);
  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  fprintf(stream,
          "<br><small>Sound clip #%d</small><br><embed src=\"%s\" volume=\"100\" width=\"144\" "
          "height=\"60\"><br><br>",
          n, path);
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre7_Me__DruDz__Po_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension, u32 width,
                            u32 height) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  char path[2048];
  MediaPath(path, sizeof path, "Pictures", base, n, extension);
  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  // The path arrives already escaped for a quoted attribute; escaping it again would turn each
  // "&amp;" into "&amp;amp;". The number n appears in both the caption and the file name.
  fprintf(stream, "<br><tt>Snapshot #%d</tt><br><img src=\"%s\" width= \"%u\" height=\"%u\" border =4><br><br>", n,
          path, width, height);
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre7_Me__DruDz__PePo_Cha(HriKx_v* ctx, FILE* stream, const char* base, int n, const char* extension,
                              int width, int height) {
  if (!SyKi_l.HtmlExportOn || !stream) return;
  char path[2048];
  MediaPath(path, sizeof path, "Movies", base, n, extension);
  const bool held = Hre5_Kwy__EntryLock(ctx, stream);
  // The download link and the video source use the one path built above, so both carry the same
  // stamp.
  fprintf(stream,
          "<br><strong>Movie #%d <a href=\"%s\">\" Download Movie \"</a> </strong><br><video width=\"%d\" "
          "height=\"%d\" controls><source src=\"%s\" type=\"video/mp4\"><p>Your user agent does not support the "
          "HTML5 Video element.</p></video><br><br>",
          n, path, width, height, path);
  Hre5_Kwy__PageUnlock(ctx, held);
}
