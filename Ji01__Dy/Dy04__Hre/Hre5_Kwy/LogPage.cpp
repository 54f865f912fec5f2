// The HTML log page: head, section rows, the drain of the log ring into rows,
// the closing form and the close. Every page write holds the log ring's gate
// in slot A.1, so rows of several brains never interleave. Text from data
// (log lines, titles, phrases, names, the feedback address) reaches the page
// escaped and only ever as a "%s" argument.
#include <math.h>
#include <string.h>

#include <memory>

#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx2_Tz.h"
#include "LaunchSteps.h"
#include "TextValues.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kModuleEntry = 154, kLevelEntry = 201;
constexpr Hre7_Me__TextView kShort = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kLong = Hre7_Me__View(0x100005001ull);
constexpr Hre7_Me__TextView kPlain = Hre7_Me__View(0x1000FF001ull);
constexpr u32 kPhrase = 96;                  // decoded phrase room
constexpr u32 kEscaped = kPhrase * 6;        // room of an escaped phrase
constexpr const char kVersion[] = "v4.18_r1";
constexpr const char kFeedbackFallback[] = "feedback@orvanta.invalid";

constexpr const char kHead[] =
    "\n<h1>Quillent Log </h1><h2>%s : Publish Optimized Release<br>Build: v4.18_r1<br>2025 Mar 12 01:23:46AM "
    "EDT<br>Branch: Tressimor</h2>\n<br><h1>-the beginning-</h1>\n<br>\n<input type=\"text\" id=\"WEBPG__INPUT\" "
    "onkeyup=\"TBL_TXTFLT( TBL_0, 4 )\" placeholder=\"Search for names..\" title=\"Type in a name\">\n<table "
    "id=\"TBL_0\"><tr><th onclick=\"TBL_NMBSORT( TBL_0, 0 )\">ID#</th><th onclick=\"TBL_TXTSORT( TBL_0, 1 "
    ")\">MIND_WHEN</th><th onclick=\"TBL_TXTSORT( TBL_0, 2 )\">TYPE</th><th onclick=\"TBL_TXTSORT( TBL_0, 3 "
    ")\">LVL</th><th onclick=\"TBL_TXTSORT( TBL_0, 4 )\">MSG</th></tr>";
constexpr const char kSection[] =
    "<tr><th>ID#</th><th>MIND_WHEN</th><th>TYPE</th><th>LVL</th><th class=\"Che\">%s</th></tr>\n";
constexpr const char kRow[] =
    "<tr><td>%d</td><td>Kx_%d %um %04.1fs</td><td>%s</td><td>%s</td><td class=\"%s\">%s</td></tr>\n";
constexpr const char kEnd[] = "\n<h1 align = \"center\">-the end-</h1>\n";
// Export entries arrive while the log table is open; outside a cell a
// browser moves them out of the table. Each run of them between log rows
// becomes one row whose single header cell spans the five columns: the sorts
// and the filter pass over it as over a section row.
constexpr const char kEntryOpen[] = "<tr><th colspan=\"5\" class=\"DruDz\">";
constexpr const char kEntryClose[] = "</th></tr>\n";

// The page whose log table is open, and whether an entry row is open in it
// (both under the page lock).
FILE* g_table_page = nullptr;
bool g_entry_open = false;

void EndEntry(FILE* page) {
  if (!g_entry_open || page != g_table_page) return;
  fputs(kEntryClose, page);
  g_entry_open = false;
}

// The page's own repeat window (under the page lock): the page counts the
// lines it drains as the console and the log file count theirs.
Hre5_Kwy__RepeatWindow g_page_repeats;
char g_page_summary[HRE5_REPEAT_SUMMARY];

// One phrase of the system table, decoded and escaped.
void Phrase(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 entry, u32 index, char* out) {
  char raw[kPhrase];
  Hre7_Me__Utf8_ChyVi_putf8(ctx, view, raw, 96, HRE7_SYSTEM_PHRASES, entry, index);
  Hre7_Me__HtmlEscape(out, kEscaped, raw, sizeof raw);
}

// Phrases decoded on first use within one drain.
struct PhraseCache {
  HriKx_v* Ctx;
  bool HaveModule[64] = {}, HaveLevel[8] = {};
  char Module[64][kEscaped];
  char LevelLong[8][kEscaped], LevelShort[8][kEscaped];
  const char* ModuleText(u32 m) {
    if (!HaveModule[m]) Phrase(Ctx, &kLong, kModuleEntry, m, Module[m]), HaveModule[m] = true;
    return Module[m];
  }
  void Level(u32 l) {
    if (HaveLevel[l]) return;
    Phrase(Ctx, &kLong, kLevelEntry, l, LevelLong[l]);
    Phrase(Ctx, &kShort, kLevelEntry, l, LevelShort[l]);
    HaveLevel[l] = true;
  }
};

// One a thread, given back when the thread ends: 40 KiB is too much for a
// worker's stack. Emptied for each use: the phrases may have changed.
PhraseCache* FreshCache(HriKx_v* ctx) {
  static thread_local std::unique_ptr<PhraseCache> owned;
  if (!owned) owned = std::make_unique<PhraseCache>();
  PhraseCache* cache = owned.get();
  for (bool& b : cache->HaveModule) b = false;
  for (bool& b : cache->HaveLevel) b = false;
  cache->Ctx = ctx;
  return cache;
}

// A summary of repeated lines as a row of its own, numbered as the last line
// it counts.
void SummaryRow(FILE* page, PhraseCache* cache, const Hre5_Kwy__RepeatLine& s) {
  static char escaped[HRE5_REPEAT_SUMMARY * 6];
  Hre7_Me__HtmlEscape(escaped, sizeof escaped, s.Text, HRE5_REPEAT_SUMMARY);
  const u32 module = (s.Code >> 3) & 63, level = s.Code & 7;
  cache->Level(level);
  const f32 seconds = (f32)s.Seconds;
  EndEntry(page);
  fprintf(page, kRow, (int)s.Sequence, (int)s.Context, Hre5_Kwy__MindWhenMinutes(seconds),
          (double)Hre5_Kwy__MindWhenSeconds(seconds), cache->ModuleText(module), cache->LevelLong[level],
          module == 0 ? "Gwx" : cache->LevelShort[level], escaped);
}

// The counts so far, before a row that is not a log line (a section, an
// export entry, the table's end).
void FlushRepeats(HriKx_v* ctx, FILE* page) {
  if (!page || page != g_table_page || !g_page_repeats.Counted) return;
  Hre5_Kwy__RepeatLine summary;
  const f64 now = SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : g_page_repeats.Last.Seconds;
  if (Hre5_Kwy__RepeatFlush(&g_page_repeats, now, &summary, g_page_summary))
    SummaryRow(page, FreshCache(ctx), summary);
}

// The log table ends: after an open entry, before what follows the table.
void EndTable(HriKx_v* ctx, FILE* page) {
  if (!page || page != g_table_page) return;
  FlushRepeats(ctx, page);
  EndEntry(page);
  fputs("</table>", page);
  g_table_page = nullptr;
}

void RunDrain(HriKx_v* ctx) {
  if (ctx && ctx->TopicFrame) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
}

}  // namespace

bool Hre5_Kwy__PageLock(HriKx_v* ctx) {
  JxKo__Ti_t* ring = __atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE);
  if (!ctx || !ring) return false;
  Hrz_YxTo__Ya__Gro_Chy(ctx, YXTO_A1, &ring->Gate);
  return ctx->GateSlots[YXTO_A1] != nullptr;
}

void Hre5_Kwy__PageUnlock(HriKx_v* ctx, bool held) {
  if (held) Hrz_YxTo__Yi__Chy(ctx, YXTO_A1);
}

bool Hre5_Kwy__EntryLock(HriKx_v* ctx, FILE* stream) {
  const bool held = Hre5_Kwy__PageLock(ctx);
  if (stream && stream == g_table_page && stream == SyKi_l.HtmlLogFile && !g_entry_open) {
    FlushRepeats(ctx, stream);
    fputs(kEntryOpen, stream);
    g_entry_open = true;
  }
  return held;
}

u32 Hre5_Kwy__MindWhenMinutes(f32 s) {
  if (s > 0.0f && floorf(s) < 257698004992.0f) return (u32)(floorf(s) * 0.016666668f);
  if (s <= 0.0f) return 0;
  return 4294967040u;
}

f32 Hre5_Kwy__MindWhenSeconds(f32 s) { return s > 0.0f ? fmodf(s, 60.0f) : 0.0f; }

u32 Hre5_Kwy__LogRow(char* out, u32 size, u32 number, const Hre5_Kwy__RingHeader* header, const char* module,
                     const char* level, const char* row_class, const char* text) {
  char escaped[HRE5_RING_SLOT_BYTES * 6];
  Hre7_Me__HtmlEscape(escaped, sizeof escaped, text, HRE5_RING_SLOT_BYTES);
  const int n = snprintf(out, size, kRow, (int)number, (int)header->Context, Hre5_Kwy__MindWhenMinutes(header->Seconds),
                         (double)Hre5_Kwy__MindWhenSeconds(header->Seconds), module, level, row_class, escaped);
  return n < 0 ? 0 : (u32)n < size ? (u32)n : size - 1;
}

void Hre5_Kwy__SmuKzSma__Ya(HriKx_v* ctx) {
  const bool held = Hre5_Kwy__PageLock(ctx);
  if (SyKi_l.MoDz) {
    ORV_PRINT("\n%s", "Console Output Now Active");
    ORV_PRINT("\n%s", "Build Ver: v4.18_r1");
    ORV_PRINT("\n%s", "EXE_MODE: Publish Optimized Release");
    ORV_PRINT("\n%s", "-the beginning-");
  }
  if (FILE* page = SyKi_l.HtmlLogFile) {
    fprintf(page, kHead, "Orvanta");
    g_table_page = page;
    g_entry_open = false;
    Hre5_Kwy__RepeatReset(&g_page_repeats);
    fflush(page);
  }
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre5_Kwy__SmuKzSma__Sect__Cha(HriKx_v* ctx, const char* title) {
  RunDrain(ctx);
  if (!title) title = "";
  if (SyKi_l.MoDz) ORV_PRINT("\n\n%s\n", title);
  const bool held = Hre5_Kwy__PageLock(ctx);
  if (FILE* page = SyKi_l.HtmlLogFile) {
    static thread_local char escaped[4096];
    Hre7_Me__HtmlEscape(escaped, sizeof escaped, title, (u32)strlen(title));
    FlushRepeats(ctx, page);
    EndEntry(page);
    fprintf(page, kSection, escaped);
    fflush(page);
  }
  Hre5_Kwy__PageUnlock(ctx, held);
}

u32 Hre5_Kwy__SmuKzSma__TaTiYx__Yu(HriKx_v* ctx) {
  const u32 total = __atomic_load_n(&SyKi_l.LogSequence, __ATOMIC_ACQUIRE);
  u32 i = __atomic_load_n(&SyKi_l.HtmlLogDrained, __ATOMIC_ACQUIRE);
  FILE* page = SyKi_l.HtmlLogFile;
  JxKo__Ti_t* ring = __atomic_load_n(&SyKi_l.LogRing, __ATOMIC_ACQUIRE);
  const bool usable = ring && ring->JxKz_KuTi.Data && ring->JxRe_KuTi.Data &&
                      ring->JxRe_KuTi.Most >= HRE5_RING_SLOTS &&
                      ring->JxKz_KuTi.Most >= HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES;
  if (page && usable) {
    PhraseCache* cache = FreshCache(ctx);
    char row[4096];
    // A line whose slot holds an older line or none is still being written:
    // it comes with the next drain. One whose slot a later line took is gone.
    while ((i32)(total - i) > 0) {
      Hre5_Kwy__RingHeader header;
      char text[HRE5_RING_SLOT_BYTES];
      const u32 read = Hre5_Kwy__RingRead(ring, i + 1, &header, text);
      if (read == HRE5_RING_NOT_YET) break;
      if (read == HRE5_RING_COPIED) {
        const Hre5_Kwy__RepeatLine line{header.Code, i + 1, header.Context, header.Seconds, text};
        Hre5_Kwy__RepeatLine summary;
        const u32 said = page == g_table_page ? Hre5_Kwy__RepeatOffer(&g_page_repeats, &line, &summary,
                                                                       g_page_summary)
                                              : HRE5_REPEAT_WRITE;
        if (said & HRE5_REPEAT_SUMMARISE) SummaryRow(page, cache, summary);
        if (said & HRE5_REPEAT_WRITE) {
          const u32 module = (header.Code >> 3) & 63, level = header.Code & 7;
          cache->Level(level);
          const char* row_class = module == 0 ? "Gwx" : cache->LevelShort[level];
          const u32 w = Hre5_Kwy__LogRow(row, sizeof row, i + 1, &header, cache->ModuleText(module),
                                         cache->LevelLong[level], row_class, text);
          EndEntry(page);
          fwrite(row, 1, w, page);
        }
      }
      ++i;
    }
  } else {
    i = total;
  }
  if (page) fflush(page);
  return __atomic_exchange_n(&SyKi_l.HtmlLogDrained, i, __ATOMIC_ACQ_REL);
}

void Hre5_Kwy__SmuKzSma__Cha_Closure(HriKx_v* ctx) {
  const bool held = Hre5_Kwy__PageLock(ctx);
  FILE* page = SyKi_l.HtmlLogFile;
  JxKo__Ti_t* boxes = ctx ? Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, HRZ5_HOST_BOXES, 0) : nullptr;
  Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
  if (page && host && (boxes || !ctx)) {
    char address[256], address_escaped[1536], name[192], name_escaped[1152];
    // Settings that cannot be read show the fallback address: the page only
    // offers it, nothing is sent.
    if (Hrz4_Bu__Setting("feedback_address", kFeedbackFallback, address, sizeof address, nullptr) ==
        HRZ4_SETTING_FAILED)
      Utf8_ChyBry__Fo_wu(address, sizeof address, "%s", kFeedbackFallback);
    Hre7_Me__HtmlEscape(address_escaped, sizeof address_escaped, address, sizeof address);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlain, name, sizeof name, host->Name);
    Hre7_Me__HtmlEscape(name_escaped, sizeof name_escaped, name, sizeof name);
    EndTable(ctx, page);
    fputs("\n<br><br>\n<h2>For feedback or to report problems, please send an email using the below "
          "form.</h2>\n",
          page);
    fprintf(page, "<form action=\"MAILTO:%s?subject=Application Feedback %s\" method=\"post\">\n", address_escaped,
            kVersion);
    fputs("<textarea name=\"Topic\" rows=\"4\" cols=\"40\" maxlength=\"1000\" style=\"border: ridge 12px "
          "#FF6A6A;\">what is your Feedback about?</textarea><br>\n"
          "<textarea name=\"Feedback\" rows=\"12\" cols=\"40\" maxlength=\"1000\" style=\"border: ridge 12px "
          "#6AFF6A;\"> Please type all your comments here...</textarea><br>\n",
          page);
    fprintf(page,
            "<textarea name=\"name\" rows=\"1\" cols=\"40\" maxlength=\"1000\" style=\"border: ridge 12px "
            "#6A6AFF;\"> %s </textarea><br>\n",
            name_escaped);
    fputs("<textarea name=\"email\" rows=\"1\" cols=\"40\" maxlength=\"1000\" style=\"border: ridge 12px "
          "#FFFF6A;\">someone@example.invalid</textarea><br>\n"
          "<input type=\"submit\" value=\"Send\">\n<input type=\"reset\" value=\"Reset\">\n</form>\n"
          "<a href=\"Dromelith://Standard_Launch\"><h2 class=\"GeBre\">Relaunch App Here</h2></a>\n"
          "<h3 class=\"GeBre\">Orvanta and its log page belong to their owners; all rights reserved.</h3>\n"
          "<a href=\"#top\">Return to Log's Beginning</a>\n",
          page);
  }
  if (boxes) Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  Hre5_Kwy__PageUnlock(ctx, held);
}

void Hre5_Kwy__SmuKzSma__Yi(HriKx_v* ctx) {
  if (SyKi_l.MoDz) ORV_PRINT("\n%s", "-the end-");
  if (!SyKi_l.HtmlLogFile) return;
  Hre5_Kwy__SmuKzSma__Cha_Closure(ctx);
  const bool held = Hre5_Kwy__PageLock(ctx);
  if (FILE* page = SyKi_l.HtmlLogFile) {
    EndTable(ctx, page);  // a closing that found no host record left it open
    fputs(kEnd, page);
    Hra7_Ta__HTML__TaBra64__SuDe__ChaSpo(ctx, 0, 0);
    FILE* closing = __atomic_exchange_n(&SyKi_l.HtmlLogFile, (FILE*)nullptr, __ATOMIC_ACQ_REL);
    Hre7_Me__DruDz__Yi(ctx, closing, 0);
  }
  Hre5_Kwy__PageUnlock(ctx, held);
}

// ---- Operations -------------------------------------------------------------------

u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__ToKz_Yy(HriKx_v* ctx) {
  if (!SyKi_l.HtmlExportOn) return 0;
  const bool held = Hre5_Kwy__PageLock(ctx);
  Hre5_Kwy__SmuKzSma__TaTiYx__Yu(ctx);
  Hre5_Kwy__PageUnlock(ctx, held);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__Tra(HriKx_v* ctx) {
  RunDrain(ctx);
  if (!(SyKi_Flags() & 2)) return 0;
  char folder[4096 + 1] = "", name[255] = "";
  if (JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, HRZ5_HOST_BOXES, 0)) {
    Hrx2_Tz__LogFolder(ctx, folder, 4096);
    if (Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p())
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlain, name, sizeof name, host->PageName);
    (void)boxes;
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  }
  if (!folder[0] || !name[0]) return 0;
  const size_t f = strlen(folder);
  if (folder[f - 1] != '/') folder[f] = '/', folder[f + 1] = 0;
  Hrz4_Bu__KeDe__MoTra_wi(ctx, folder, name, nullptr, 0);
  return 0;
}

u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__SmzYe(HriKx_v* ctx) {
  RunDrain(ctx);
  static u64 said = 0;
  if (const f64 period = Hrz5_Ki__StoredPeriod(ctx, 5, 6, &said))
    Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 5, 6, 1, 0, -period, 1);
  return 0;
}
