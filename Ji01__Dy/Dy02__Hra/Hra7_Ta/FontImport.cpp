// The font import: a font file of the Fonts folder becomes a font item. The
// whole import holds the text-system lock; every exit, a refused lock
// included, leaves the working stack as it found it.
#include <stdlib.h>
#include <string.h>

#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "RecordStore.h"
#include "Dumps.h"
#include "Hre7_Me.h"
#include "TextValues.h"

namespace {

constexpr Hre7_Me__TextView kPlain = Hre7_Me__View(0x1000FF001ull);
constexpr u64 kFontFileLimit = 64ull << 20;  // a larger file counts as unreadable

constexpr u32 kFontLane = 2, kFontValue = 18, kSampleType = 139, kGlyphType = 447;
constexpr u32 kGlyphKind = 9, kSampleKind = 10, kTrimKind = 11;
constexpr u32 kSampleArea = 1u << 20, kTileCount = 1024;
constexpr u32 kFlagsSet = 0x40002;        // on the u32 that starts at the replica's flag word
constexpr u64 kFontFormat = 0x100806;
// FontBlocks sets the first before it touches a block; Hra7_Ta__FontItemBuild sets the second
// before it closes the item, after a failed build too.
constexpr u16 kBuilding = 0, kBuilt = 255;  // the replica's slot mark
constexpr u16 kKeptFlags = (u16)~0x1800u;   // bits 11 and 12 of a block's flag word
constexpr u32 kPhraseCodes = 4;             // the system phrases naming result codes
constexpr Hre7_Me__TextView kPhraseView = Hre7_Me__View(0x100003001ull);

// The replica lies inside the record's own memory, so the pointer is good only while the record is
// held open.
Hra7_Ta__MediaReplica* Replica(JxKo__Ti_t* record) {
  return (Hra7_Ta__MediaReplica*)((u8*)record + HRA7_REPLICA_OFFSET);
}

// Glyph, sample and trim blocks through the back end's hooks: 0 or the
// status that stopped the build. The item is open (exclusive) throughout.
u32 FontBlocks(HriKx_v* ctx, i32* lock, JxKo__Ti_t* record, u32 id, Hra7_Ta__FontEntry* e, const void* data,
               u64 size) {
  Hra7_Ta__MediaReplica* r = Replica(record);
  r->Marker = kBuilding;
  r->Flags &= (u16)~1u;
  r->Format = kFontFormat;
  r->Zero = 0;
  // Bits 3 and 4 are both cleared before 1 << 3 = 8 goes in, so no bit of an earlier code stays
  // behind.
  record->ItemType = (record->ItemType & ~0x18u) | 1u << 3;  // dimension code 1
  // No copy of the record's bytes 32-63 to byte 320: here those bytes are
  // spare (all zero) and byte 320 lies inside the sample block's descriptor,
  // which the copy would corrupt before the block is made.
  KuTi* glyphs = TxKo_KuTi(record, 1);
  u8* g = Hrx6_Ku__KuTi__ChzFo_p(ctx, glyphs, kGlyphKind, id, nullptr, 2u * e->GlyphCount);
  if (!g) return ORV_ALLOC_FAILED;
  // The cast makes the product 64 bits wide, so a large block's byte count does not wrap. The
  // zeroing comes before the hook, which then fills a block without old bytes.
  memset(g, 0, (u64)glyphs->ElementSize * glyphs->HrxKuHi);
  if (const int h = Lex_Fnt__TxCho__TaWaGry_Yz(ctx, lock, record, g, &e->GlyphCount)) return (u32)h;
  const KuTi__Pair glyph_pair{id, kGlyphKind};
  // g was taken before this call. The steps after it read glyphs->Data afresh, and a block without
  // data ends the build.
  if (const u32 q = KuTi__Bre__GyChyFo__Yz_q(ctx, glyphs, r->Counts[0] + r->Counts[1], &glyph_pair)) return q;
  if (!glyphs->Data) return ORV_ALLOC_FAILED;
  r->TileCounts[0] = r->TileCounts[1] = 0;
  KuTi* samples = TxKo_KuTi(record, 2);
  // The room asked for is the replica's SampleArea, which Hra7_Ta__FontItemBuild set to 1 << 20 =
  // 1048576 before the hooks ran.
  u8* m = Hrx6_Ku__KuTi__ChzFo_p(ctx, samples, kSampleKind, id, nullptr, r->SampleArea);
  if (!m) return ORV_ALLOC_FAILED;
  memset(m, 0, (u64)samples->ElementSize * samples->HrxKuHi);
  if (const int h = Lex_Fnt__TxCho__Glf_Smp_Yz(ctx, lock, record, glyphs->Data, m, &e->GlyphCount)) return (u32)h;
  // The back end's answer sizes the trim block, so it is asked first; 0 ends the build as invalid
  // before a block is made.
  const u32 trims = Lex_Fnt__TxCho__Trim_Frz__FoKrx_wuk(ctx, lock, data, size);
  if (trims == 0) return ORV_INVALID;
  u8* t = Hrx6_Ku__KuTi__ChzFo_p(ctx, TxKo_KuTi(record, 3), kTrimKind, id, nullptr, trims);
  if (!t) return ORV_ALLOC_FAILED;
  Lex_Fnt__TxCho__Trim_Clean(ctx, lock, t, data);
  return 0;
}

}  // namespace

// The font item: made, filled through the back end's hooks and named; an
// item whose build failed is logged with the failure's phrase and removed
// again. Answers the status (0 built).
u32 Hra7_Ta__FontItemBuild(HriKx_v* ctx, i32* lock, u32 font, const char* name, const char* description,
                           const char* failure, const char* base, const void* data, u64 size) {
  if (font >= 9) return ORV_OUT_OF_RANGE;
  Hra7_Ta__FontEntry& e = Hra7_Ta__FontTable[font];
  const u32 id = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, kFontLane, nullptr, nullptr, nullptr, kFontValue, kSampleType,
                                             kGlyphType, nullptr, nullptr, nullptr);
  // Stands when no item was made or the item could not be opened. The loader stores it as the
  // entry's State, where 9 means the next call tries again.
  u32 status = 9;
  if (id) {
    if (JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, kFontLane, id, 0)) {
      TxKo_KuTi(record, 1)->Flags &= kKeptFlags;
      TxKo_KuTi(record, 3)->Flags &= kKeptFlags;
      Hra7_Ta__MediaReplica* r = Replica(record);
      u32 flags;
      // The copy takes in the two bytes after the 16-bit flag word as well: of 0x40002, bit 1
      // falls in the word itself and bit 18 beyond it. An assignment to Flags would lose the upper
      // bit.
      memcpy(&flags, &r->Flags, 4);
      flags |= kFlagsSet;
      memcpy(&r->Flags, &flags, 4);
      r->SampleArea = kSampleArea;
      r->TileCounts[0] = r->TileCounts[1] = kTileCount;
      e.Item = id;
      // The back end's area: the entry's glyph count, second count and sample area size.
      status = (u32)Lex_Fnt__TxCho_Ya_Yz(ctx, lock, font, &e.GlyphCount, data, size, failure, e.OpenerValue);
      if (status == 0) status = FontBlocks(ctx, lock, record, id, &e, data, size);
      // Runs whether the open and the blocks worked or not, and hands the back end the status they
      // ended with.
      Lex_Fnt__TxCho_Yi(ctx, lock, (int)status);
      Hrx2_Tz__TxKo__ToBrz_Chy(ctx, record, name, description, failure);
      r->Marker = kBuilt;
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
    }
  }
  if (status != 0) {
    char phrase[96] = "";
    Hre7_Me__SystemPhrases(ctx, &kPhraseView, phrase, sizeof phrase, kPhraseCodes, status);
    ORV_LOG(ctx, 190, "Fnt_TxCho %s.%s failed to Import @ %s on Ja_Tx%X Yz_%s", name,
            Hra7_Ta__FontFileTypes[e.FileType], base, id, phrase);
    // The item was closed above before it is removed here. Clearing e.Item afterwards matters: the
    // loader takes a State of 0 with an Item set as a font ready to be made current.
    if (id) Tre__TxKo_Chx(ctx, kFontLane, id);
    if (e.Item == id) e.Item = 0;
  }
  return status;
}

// The row number is the font number, hence the bound of 9 in the functions that take one. Name
// serves as the item's name and as the file's name below /Fonts/. Rows are written at run time
// (State, Item, the counts), so the table is not const.
Hra7_Ta__FontEntry Hra7_Ta__FontTable[9] = {
    {"WaDru00__FUTURA-BOLD", 1, 0, 0, 64, 128, 3, 0, 0, 0},
    {"WaDru01__GoogleSans-Bold", 0, 0, 0, 32, 128, 3, 0, 0, 0},
    {"WaDru02__FinalFrontier", 0, 0, 0, 32, 128, 3, 0, 0, 0},
    {"WaDru03__ComicNeue-Bold-Oblique", 0, 0, 0, 32, 128, 3, 0, 0, 0},
    {"WaDru04__Boxfont-Round", 0, 0, 0, 32, 128, 3, 0, 0, 0},
    {"WaDru05__Handscrawl", 0, 0, 0, 64, 128, 3, 0, 0, 0},
    {"WaDru06__Cute", 0, 0, 0, 64, 128, 3, 0, 0, 0},
    {"WaDru07__GenBasB", 0, 0, 0, 32, 128, 3, 0, 0, 0},
    {"WaDru08__LCD", 0, 0, 0, 32, 128, 3, 0, 0, 0},
};

// Indexed by an entry's FileType: the order is part of the table's meaning, and the text is also
// the file's ending.
const char* const Hra7_Ta__FontFileTypes[14] = {"ttf", "otf", "ttc", "cid", "pfb", "pfa", "bdf",
                                                "pcf", "pfr", "fon", "otb", "cff", "woff", "dfnt"};

// The text-system lock has no owner yet: it is always granted (handle 0).
i32 Hre2_Wa__Sy__YxTo__Ya_q(HriKx_v* ctx, u32, u32) {
  static bool said = false;
  // The exchange lets one caller through even when several threads arrive together. Relaxed order
  // is enough, as no other data depends on the flag.
  if (!__atomic_exchange_n(&said, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
i32 Hre2_Wa__Sy__YxTo__Yi(HriKx_v* ctx, u32, i32) {
  static bool said = false;
  if (!__atomic_exchange_n(&said, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}

// The loader gives this one text to the search for an existing item and to the build of a new one,
// so both see the same wording. A font out of range answers 0 and leaves out unwritten.
u32 Hra7_Ta__FontDescription(char* out, u32 size, u32 font) {
  if (font >= 9) return 0;
  const Hra7_Ta__FontEntry& e = Hra7_Ta__FontTable[font];
  return Utf8_ChyBry__Fo_wu(out, size, "%s %d pts %s Use_#%d", e.Name, (int)e.PointSize,
                            Hra7_Ta__FontFileTypes[e.FileType], (int)font);
}

// The entry's State steers the call: 0 without an Item starts an import, 0 with an Item goes
// straight to making the font current, 9 tries an import again, and another value is an earlier
// failure that ends the call.
u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy10__WaDru__TxCho(HriKx_v* ctx) {
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  // Taken before the operation does its work; finish sets CurrentSlot one below it, so a NextFree
  // of 12 gives slot 11.
  const u16 remembered = ctx->TopicFrame->NextFree;
  const u32 font = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Reference.Ti;
  // The argument is ignored and the answer is 0 on failure too: a failed import shows in the
  // entry's State, not here.
  auto finish = [&](u64) {
    ctx->TopicFrame->CurrentSlot = (u16)(remembered - 1);
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
    return (u64)0;
  };
  if (font >= 9) {
    ctx->Status = ORV_OUT_OF_RANGE;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 1);
    return finish(0);
  }
  Hra7_Ta__FontEntry& e = Hra7_Ta__FontTable[font];
  i32 lock;
  if (e.State != 0) {
    lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 1);
    if (lock == -1) return finish(0);
    // State is read again once the lock is granted, since it may have changed during the wait.
    // Only 9 goes on to import.
    if (e.State != 9) {
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      return finish(0);
    }
  } else if (e.Item != 0) {
    lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 1);
    // No work is done under this lock, and a refusal does not keep an item already there from
    // being made current.
    if (lock != -1) Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
    e.State = 0;
    goto make_current;
  } else {
    // Set before the lock is asked for: a refusal leaves 9 behind, so the next call tries the
    // import again.
    e.State = 9;
    lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 1);
    if (lock == -1) return finish(0);
  }
  {
    // The block around these locals is needed: C++ forbids a goto past initialised variables into
    // their scope, and the jump above to make_current would do so without it.
    char name[96], description[192], failure[128];
    Utf8_ChyNy__Fo_wu(name, sizeof name, e.Name);
    Hra7_Ta__FontDescription(description, sizeof description, font);
    Utf8_ChyBry__Fo_wu(failure, sizeof failure, "%s : Invalid Font", name);
    const u32 found = Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(ctx, 0, 2, name, description, nullptr);
    ORV_LOG(ctx, 185, "%s", "");
    ORV_LOG(ctx, 185, "FONT_LOAD^WaDru_TxCho wJa_x%X using TxKu_x%X @ HreKu_%d", found, 0u, (int)font);
    if (found) {
      // An item found by name is taken over without reading the file. State goes back to 0, or
      // later calls would import again.
      e.Item = found;
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      e.State = 0;
      goto make_current;
    }
    const f64 start = SyKi_l.MoDz->SinceStart();
    char base[4096] = "", path[2048];
    if (Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p())
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlain, base, sizeof base, host->FontBaseFolder);
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s%s.%s", base, "/Fonts/", name, Hra7_Ta__FontFileTypes[e.FileType]);
    u64 size = 0;
    // Without a host box base stays empty and path would begin at "/Fonts/"; the test for a
    // leading "/" keeps that path from being read.
    void* data = base[0] == '/' ? Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(ctx, path, &size) : nullptr;
    if (data && size > kFontFileLimit) {
      free(data);
      data = nullptr;
    }
    if (!data) {
      ORV_LOG(ctx, 188, "Hra7_Ta__SuJy10__WaDru %s couldn't Open file %s", name, path);
      Lex_Fnt__TxCho_Yi(ctx, nullptr, 25);
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      // Neither 0 nor 9, so later calls end early and the file is not looked for again.
      e.State = 25;
      return finish(0);
    }
    const u32 status = Hra7_Ta__FontItemBuild(ctx, &lock, font, name, description, failure, base, data, size);
    // Freed only after the build, whose last hook still reads the file's bytes.
    free(data);
    // Bytes held against bytes read: an area of 1048576 with 100 glyphs and 50 of the second
    // count, from a file of 200000, gives 1052176 / 200000, shown as 5.26. An empty file gives 0
    // instead of a division by zero.
    const f64 ratio =
        size ? ((f64)e.SampleArea + 24.0 * e.GlyphCount + 24.0 * e.SecondCount) / (f64)size : 0.0;
    char line[256];
    Utf8_ChyBry__Fo_wu(line, sizeof line,
                       "FONT_IMPORT TxCho__Yi \"%s\" TiGy_%d/%d HreKu_%d  FileRatio_%1.2f Duration:", name,
                       (int)e.PointSize, (int)e.PointSize << e.Shift, (int)font, ratio);
    SmaGiWy(ctx, 185, 0, line, SyKi_l.MoDz->SinceStart() - start);
    Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
    // A status of 0 marks the font loaded and falls through to make_current; 9 leaves it open to
    // another try.
    e.State = (u8)status;
    if (status != 0) return finish(0);
  }
make_current:
  lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 0);
  Lex_Fnt__HreKu__Ja_Ya_Yz(ctx, nullptr, font, &e.Item);
  // The hook above runs even when the lock was refused, so only a granted one is given back.
  if (lock != -1) Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
  return finish(0);
}

