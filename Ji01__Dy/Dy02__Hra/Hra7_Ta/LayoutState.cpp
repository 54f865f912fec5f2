// The layout-state file: SyKi_l.ViewState as INI text, one section per record
// and one "TiNo_%02u" key per word, commented with the word's display name.
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static constexpr u32 kLayoutWarning = Orvanta__LogCode(2, 7, 5);
static constexpr u32 kLayoutActivity = Orvanta__LogCode(2, 7, 3);
static constexpr u32 kPathBuffer = 32768;

// The file is rendered into memory and written in one piece: it is rewritten
// on every key press and window move, so each line costs a few copies. The
// lines are exactly those of the INI key-line writer ("key:value # comment"),
// whose quoting never applies to a decimal value.
struct LayoutText {
  char* Data;
  size_t Used;
  // " # <name>\n" for every word of every record kind, padded for fixed copies.
  struct Tail {
    char Text[40];
    u32 Length;
  };
  Tail Tails[5][VIEW_HRI_WORDS];
};

static constexpr u32 kTailRoom = 40;
// Upper bound of the text: 1,041 section lines and 9,614 key lines.
static constexpr size_t kLayoutBytes = 1041 * 24 + 9614 * (8 + 5 + kTailRoom);

enum LayoutRecordKind : u32 { REC_HRI, REC_WINDOW, REC_PANE, REC_SCENE, REC_THING };

static void TailsMake(LayoutText* t) {
  const char* const* names[5] = {EXO__TiHreJo__Va_vvkutf8, EXO__TiBuKu__Va_vvkutf8, EXO__TiMz__Va_vvkutf8,
                                 EXO__TiJoDi__Va_vvkutf8, EXO__TiDz__Va_vvkutf8};
  const u32 counts[5] = {VIEW_HRI_WORDS, VIEW_WINDOW_WORDS, VIEW_PANE_WORDS, VIEW_SCENE_WORDS, VIEW_THING_WORDS};
  for (u32 kind = 0; kind < 5; ++kind) {
    for (u32 w = 0; w < counts[kind]; ++w) {
      LayoutText::Tail& tail = t->Tails[kind][w];
      const char* name = names[kind][w];
      size_t n = strlen(name);
      if (n > kTailRoom - 4) n = kTailRoom - 4;
      u32 used = 0;
      if (n) {
        memcpy(tail.Text, " # ", 3);
        memcpy(tail.Text + 3, name, n);
        used = (u32)n + 3;
      }
      tail.Text[used++] = '\n';
      tail.Length = used;
    }
  }
}

static void SectionLine(LayoutText* t, const char* prefix, i32 a, i32 b) {
  char* p = t->Data + t->Used;
  *p++ = '[';
  size_t n = strlen(prefix);
  memcpy(p, prefix, n);
  p += n;
  if (a >= 0) {
    *p++ = (char)('0' + a / 10);
    *p++ = (char)('0' + a % 10);
  }
  if (b >= 0) {
    *p++ = '_';
    *p++ = (char)('0' + b / 10);
    *p++ = (char)('0' + b % 10);
  }
  *p++ = ']';
  *p++ = '\n';
  t->Used = (size_t)(p - t->Data);
}

// "TiNo_%02u:%u # <name>\n" for each word of the record.
static void KeyLines(LayoutText* t, u32 kind, const u16* words, u32 count) {
  char* p = t->Data + t->Used;
  for (u32 w = 0; w < count; ++w) {
    memcpy(p, "TiNo_", 5);
    p[5] = (char)('0' + w / 10);
    p[6] = (char)('0' + w % 10);
    p[7] = ':';
    p += 8;
    char digits[5];
    u32 value = words[w], n = 0;
    do {
      digits[n++] = (char)('0' + value % 10);
      value /= 10;
    } while (value);
    while (n) *p++ = digits[--n];
    const LayoutText::Tail& tail = t->Tails[kind][w];
    memcpy(p, tail.Text, kTailRoom);
    p += tail.Length;
  }
  t->Used = (size_t)(p - t->Data);
}

static u16 Smaller(u32 a, u32 b) { return (u16)(a < b ? a : b); }
static u16 Within(u32 value, u32 low, u32 high) { return (u16)(value < low ? low : value > high ? high : value); }

// The save brings the words into their limits as it writes them.
static void LayoutRender(LayoutText* t) {
  Hrz4_Bu__ViewState& v = SyKi_l.ViewState;
  SectionLine(t, "Hri", -1, -1);
  v.Hri[VIEW_HRI_MODE] = Smaller(v.Hri[VIEW_HRI_MODE], VIEW_MODES - 1);
  // The current window stays below the window count and inside the window
  // records; a count of 0 leaves window 0 current.
  u32 count = v.Hri[VIEW_HRI_WINDOW_COUNT];
  if (v.Hri[VIEW_HRI_WINDOW] >= count) v.Hri[VIEW_HRI_WINDOW] = (u16)(count ? count - 1 : 0);
  v.Hri[VIEW_HRI_WINDOW] = Smaller(v.Hri[VIEW_HRI_WINDOW], VIEW_WINDOWS - 1);
  KeyLines(t, REC_HRI, v.Hri, VIEW_HRI_WORDS);
  for (u32 window = 0; window < VIEW_WINDOWS; ++window) {
    u16* words = v.BuKu[window];
    words[VIEW_WIN_COLUMNS] = Smaller(words[VIEW_WIN_COLUMNS], 7);
    words[VIEW_WIN_ROWS] = Smaller(words[VIEW_WIN_ROWS], 7);
    words[VIEW_WIN_COLUMN] = Smaller(words[VIEW_WIN_COLUMN], words[VIEW_WIN_COLUMNS]);
    words[VIEW_WIN_ROW] = Smaller(words[VIEW_WIN_ROW], words[VIEW_WIN_ROWS]);
    SectionLine(t, "BuKu_", (i32)window, -1);
    KeyLines(t, REC_WINDOW, words, VIEW_WINDOW_WORDS);
  }
  for (u32 window = 0; window < VIEW_WINDOWS; ++window) {
    for (u32 pane = 0; pane < VIEW_SAVED_PANES; ++pane) {
      u16* words = v.BuKuMz[window][pane];
      words[VIEW_PANE_PROGRAM] = Smaller(words[VIEW_PANE_PROGRAM], VIEW_PROGRAMS - 1);
      words[VIEW_PANE_PALETTE] = Smaller(words[VIEW_PANE_PALETTE], 3);
      SectionLine(t, "BuKuMz_", (i32)window, (i32)pane);
      KeyLines(t, REC_PANE, words, VIEW_PANE_WORDS);
    }
  }
  for (u32 scene = 0; scene < VIEW_SCENES; ++scene) {
    u16* words = v.JoDi[scene];
    words[VIEW_SCENE_THINGS] = Within(words[VIEW_SCENE_THINGS], 1, 63);
    words[VIEW_SCENE_ZONES] = Within(words[VIEW_SCENE_ZONES], 1, 127);
    SectionLine(t, "JoDi_", (i32)scene, -1);
    KeyLines(t, REC_SCENE, words, VIEW_SCENE_WORDS);
  }
  for (u32 scene = 0; scene < VIEW_SCENES; ++scene) {
    for (u32 thing = 0; thing < VIEW_THINGS; ++thing) {
      SectionLine(t, "JoDiDz_", (i32)scene, (i32)thing);
      KeyLines(t, REC_THING, v.JoDiDz[scene][thing], VIEW_THING_WORDS);
    }
  }
}

static bool Kiosk(void) { return SyKi_Kiosk(); }

// The limits of a save, applied without writing: a KIOSK session makes no
// persistent changes, but its view state obeys the same limits.
static int LayoutLimitsOnly(void) {
  LayoutText* text = (LayoutText*)malloc(sizeof(LayoutText));
  if (text) text->Data = (char*)malloc(kLayoutBytes + kTailRoom);
  if (!text || !text->Data) {
    if (text) free(text->Data);
    free(text);
    return 0;
  }
  text->Used = 0;
  TailsMake(text);
  LayoutRender(text);
  free(text->Data);
  free(text);
  return 1;
}

// The temporary is unnamed: a failure always concerns the file itself.
void Hra7_Ta__LayoutFailedPath(const char* folder, const char* name, char* out, u32 size) {
  Utf8_ChyBry__Fo_wu(out, size, "%s%s", folder ? folder : "", name ? name : "");
}

// Through the file layer's one save, its folder walked to (a "~" file there
// may be the user's), so that neither a crash mid-write nor a power cut
// leaves less than a whole layout, and the file keeps its mode, owner and
// links. The limits apply only once that
// file is made. A failure leaves its errno for the caller's report.
int Hra7_Ta__INI_TxKu__Chy_y__KoRi(HriKx_v* ctx, const char* folder, const char* name) {
  if (Kiosk()) return LayoutLimitsOnly();
  char* path = (char*)malloc(kPathBuffer);
  if (!path) return 0;
  Utf8_ChyBry__Fo_wu(path, kPathBuffer, "%s%s", folder ? folder : "", name ? name : "");
  Hra6_Ku__Replace replace{};
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0666);
  FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  LayoutText* text = file ? (LayoutText*)malloc(sizeof(LayoutText)) : nullptr;
  if (text) text->Data = (char*)malloc(kLayoutBytes + kTailRoom);
  if (!file || !text || !text->Data) {
    const int error = errno;
    if (fd >= 0) Hra6_Ku__ReplaceClose(&replace, file, fd, false, nullptr);
    if (text) free(text->Data);
    free(text);
    free(path);
    errno = error;
    return 0;
  }
  text->Used = 0;
  TailsMake(text);
  LayoutRender(text);
  const bool written = fwrite(text->Data, 1, text->Used, file) == text->Used;
  int error = written ? 0 : errno;
  const u32 step = Hra6_Ku__ReplaceClose(&replace, file, -1, written, written ? &error : nullptr);
  free(text->Data);
  free(text);
  free(path);
  errno = error;
  return written && step == HRA6_STEP_NONE ? 1 : 0;
}

void Hra7_Ta__LayoutDefaults(void) {
  Hrz4_Bu__ViewState& v = SyKi_l.ViewState;
  v.Hri[VIEW_HRI_MODE] = 2;
  v.Hri[VIEW_HRI_WINDOW_COUNT] = 1;
  v.Hri[VIEW_HRI_REMOTE] = 1;
  v.Hri[VIEW_HRI_TIME] = 0;
  v.Hri[VIEW_HRI_VERSION_LO] = 1;
  v.Hri[VIEW_HRI_VERSION_HI] = 0;
  v.Hri[VIEW_HRI_HILITE] = 8;
  for (u32 window = 0; window < VIEW_WINDOWS; ++window) {
    u16* words = v.BuKu[window];
    words[VIEW_WIN_COLUMNS] = 2;
    words[VIEW_WIN_ROWS] = 0;
    words[VIEW_WIN_CHIP] = 65535;
    words[VIEW_WIN_COLUMN] = 1;
    words[VIEW_WIN_ROW] = 0;
    for (u32 pane = 0; pane < VIEW_SAVED_PANES; ++pane) {
      u16* p = v.BuKuMz[window][pane];
      memset(p, 0, sizeof v.BuKuMz[window][pane]);
      p[VIEW_PANE_PROGRAM] = 33;
      p[VIEW_PANE_WORKLOAD] = pane == 0 ? 0 : pane == 1 ? 5 : 3;
    }
  }
  for (u32 scene = 0; scene < VIEW_SCENES; ++scene) {
    v.JoDi[scene][VIEW_SCENE_THINGS] = 1;
    v.JoDi[scene][VIEW_SCENE_ZONES] = 1;
    memset(v.JoDiDz[scene], 0, sizeof v.JoDiDz[scene]);
    for (u32 thing = 0; thing < VIEW_THINGS; ++thing) v.JoDiDz[scene][thing][1] = 1024;
  }
}

// Returns the save's own result, so that a layout that cannot be written
// stops the start-up instead of passing for made.
int Hra7_Ta__INI_TxKu__ChzDe__KoRi(HriKx_v* ctx, const char* folder, const char* name) {
  Hra7_Ta__LayoutDefaults();
  if (Kiosk() && SyKi_l.MoDz)
    ORV_LOG(ctx, kLayoutActivity, "DxKo_KIOSK: %s%s is not written: KIOSK makes no persistent changes",
            folder ? folder : "", name ? name : "");
  if (SyKi_l.SyKwi && SyKi_l.SyKwi->LayoutWrite) return SyKi_l.SyKwi->LayoutWrite(ctx, folder, name);
  return Hra7_Ta__INI_TxKu__Chy_y__KoRi(ctx, folder, name);
}

// Which of the saved words a load has found: one bit per word, in file order.
struct LayoutSeen {
  u8 Bits[(HRA7_LAYOUT_SAVED_WORDS + 7) / 8];
  u32 Count;
};

// The file-order index of a saved word, or -1 for a word the file never holds
// (panes past the 64 saved per window).
static i32 SavedIndex(const u16* word) {
  const Hrz4_Bu__ViewState& v = SyKi_l.ViewState;
  auto within = [word](const void* block, size_t bytes) {
    return (const u8*)word >= (const u8*)block && (const u8*)word < (const u8*)block + bytes;
  };
  i32 index = 0;
  if (within(v.Hri, sizeof v.Hri)) return (i32)(word - v.Hri);
  index += VIEW_HRI_WORDS;
  if (within(v.BuKu, sizeof v.BuKu)) return index + (i32)(word - &v.BuKu[0][0]);
  index += VIEW_WINDOWS * VIEW_WINDOW_WORDS;
  if (within(v.BuKuMz, sizeof v.BuKuMz)) {
    u32 at = (u32)(word - &v.BuKuMz[0][0][0]), per_window = VIEW_PANES * VIEW_PANE_WORDS;
    u32 window = at / per_window, rest = at % per_window;
    if (rest >= VIEW_SAVED_PANES * VIEW_PANE_WORDS) return -1;
    return index + (i32)(window * VIEW_SAVED_PANES * VIEW_PANE_WORDS + rest);
  }
  index += VIEW_WINDOWS * VIEW_SAVED_PANES * VIEW_PANE_WORDS;
  if (within(v.JoDi, sizeof v.JoDi)) return index + (i32)(word - &v.JoDi[0][0]);
  index += VIEW_SCENES * VIEW_SCENE_WORDS;
  if (within(v.JoDiDz, sizeof v.JoDiDz)) return index + (i32)(word - &v.JoDiDz[0][0][0]);
  return -1;
}

static void SeenMark(LayoutSeen* seen, const u16* word) {
  i32 i = SavedIndex(word);
  if (i < 0 || i >= (i32)HRA7_LAYOUT_SAVED_WORDS) return;
  u8 bit = (u8)(1u << (i & 7));
  if (seen->Bits[i >> 3] & bit) return;
  seen->Bits[i >> 3] |= bit;
  seen->Count += 1;
}

// Reads "%lu" (or "%lu_%lu" when second is given) after a prefix.
static bool Numbers(const char* text, unsigned long* first, unsigned long* second) {
  if (second) return sscanf(text, "%lu_%lu", first, second) == 2;
  return sscanf(text, "%lu", first) == 1;
}

static bool Prefixed(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// The record a section names, and its word count; null for other sections and
// for indices past the records (which are logged and skipped).
static u16* RecordOf(HriKx_v* ctx, const char* section, u32* words) {
  Hrz4_Bu__ViewState& v = SyKi_l.ViewState;
  unsigned long a = 0, b = 0;
  bool range = true;
  u16* record = nullptr;
  if (strcmp(section, "Hri") == 0) {
    *words = VIEW_HRI_WORDS;
    return v.Hri;
  } else if (Prefixed(section, "BuKu_")) {
    if (!Numbers(section + 5, &a, nullptr)) return nullptr;
    range = a < VIEW_WINDOWS;
    if (range) record = v.BuKu[a], *words = VIEW_WINDOW_WORDS;
  } else if (Prefixed(section, "BuKuMz_")) {
    if (!Numbers(section + 7, &a, &b)) return nullptr;
    range = a < VIEW_WINDOWS && b < VIEW_PANES;
    if (range) record = v.BuKuMz[a][b], *words = VIEW_PANE_WORDS;
  } else if (Prefixed(section, "JoDi_")) {
    if (!Numbers(section + 5, &a, nullptr)) return nullptr;
    range = a < VIEW_SCENES;
    if (range) record = v.JoDi[a], *words = VIEW_SCENE_WORDS;
  } else if (Prefixed(section, "JoDiDz_")) {
    if (!Numbers(section + 7, &a, &b)) return nullptr;
    range = a < VIEW_SCENES && b < VIEW_THINGS;
    if (range) record = v.JoDiDz[a][b], *words = VIEW_THING_WORDS;
  }
  if (!range && SyKi_l.MoDz) ORV_LOG(ctx, kLayoutWarning, "DxKo_SKIP: [%s] has no record", section);
  return record;
}

int Hra7_Ta__INI_TxKu__My_y__KoRi(HriKx_v* ctx, const char* section, const char* key, const char* value,
                                  void* user) {
  if (!section || !key || !value || !Prefixed(key, "TiNo_")) return 1;
  u32 words = 0;
  u16* record = RecordOf(ctx, section, &words);
  if (!record) return 1;
  unsigned long word = 0, number = 0;
  if (!Numbers(key + 5, &word, nullptr)) return 1;
  if (word >= words) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, kLayoutWarning, "DxKo_SKIP: [%s] %s has no word", section, key);
    return 1;
  }
  if (sscanf(value, "%lu", &number) != 1) return 1;  // not a number: the word keeps its value
  record[word] = (u16)number;
  if (user) SeenMark((LayoutSeen*)user, record + word);
  return 1;
}

int Hra7_Ta__LayoutLoad(HriKx_v* ctx, const char* path) {
  LayoutSeen* seen = (LayoutSeen*)calloc(1, sizeof(LayoutSeen));
  if (!seen) return 0;
  // A temporary left by a write that was killed: only the next write would
  // remove it, and a make, which reads the file, never writes it.
  Hra6_Ku__LeftoversDrop(ctx, path);
  // What the file does not hold keeps the default, never the zero of a fresh
  // process: a file cut short must not save its missing part back as zeros.
  Hra7_Ta__LayoutDefaults();
  int read = Hra7_Ta__ToJy_INI__FuTi_y__KoRi(ctx, Hra7_Ta__INI_TxKu__My_y__KoRi, path, seen);
  if (read != 0 && seen->Count < HRA7_LAYOUT_SAVED_WORDS && SyKi_l.MoDz)
    ORV_LOG(ctx, kLayoutWarning, "DxKo_SHORT: %s holds %u of %u values; the missing ones take their defaults", path,
            seen->Count, HRA7_LAYOUT_SAVED_WORDS);
  free(seen);
  return read;
}
