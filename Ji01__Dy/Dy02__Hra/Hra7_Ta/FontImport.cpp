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
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "RecordStore.h"
#include "TextValues.h"

namespace {

constexpr Hre7_Me__TextView kPlain = Hre7_Me__View(0x1000FF001ull);
constexpr u64 kFontFileLimit = 64ull << 20;  // a larger file counts as unreadable

// Font items are made by the text system's back end; until it fills glyph,
// sample and trim blocks an import cannot complete.
u32 FontItemBuild(HriKx_v* ctx, Hra7_Ta__FontEntry*, u32, const char*, const char*, const char*, void*, u64) {
  ORV_STUB_ONLY_NAMED(ctx, "Hra7_Ta__FontItemBuild");
  return 22;
}

}  // namespace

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

const char* const Hra7_Ta__FontFileTypes[14] = {"ttf", "otf", "ttc", "cid", "pfb", "pfa", "bdf",
                                                "pcf", "pfr", "fon", "otb", "cff", "woff", "dfnt"};

// The text-system lock has no owner yet: it is always granted (handle 0).
i32 Hre2_Wa__Sy__YxTo__Ya_q(HriKx_v* ctx, u32, u32) {
  static bool said = false;
  if (!__atomic_exchange_n(&said, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}
i32 Hre2_Wa__Sy__YxTo__Yi(HriKx_v* ctx, u32, i32) {
  static bool said = false;
  if (!__atomic_exchange_n(&said, true, __ATOMIC_RELAXED) && SyKi_l.MoDz) ORV_STUB_ONLY(ctx);
  return 0;
}

u32 Hra7_Ta__FontDescription(char* out, u32 size, u32 font) {
  if (font >= 9) return 0;
  const Hra7_Ta__FontEntry& e = Hra7_Ta__FontTable[font];
  return Utf8_ChyBry__Fo_wu(out, size, "%s %d pts %s Use_#%d", e.Name, (int)e.PointSize,
                            Hra7_Ta__FontFileTypes[e.FileType], (int)font);
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy10__WaDru__TxCho(HriKx_v* ctx) {
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 remembered = ctx->TopicFrame->NextFree;
  const u32 font = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Reference.Ti;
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
    if (e.State != 9) {
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      return finish(0);
    }
  } else if (e.Item != 0) {
    lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 1);
    if (lock != -1) Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
    e.State = 0;
    goto make_current;
  } else {
    e.State = 9;
    lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 1);
    if (lock == -1) return finish(0);
  }
  {
    char name[96], description[192], failure[128];
    Utf8_ChyNy__Fo_wu(name, sizeof name, e.Name);
    Hra7_Ta__FontDescription(description, sizeof description, font);
    Utf8_ChyBry__Fo_wu(failure, sizeof failure, "%s : Invalid Font", name);
    const u32 found = Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(ctx, 0, 2, name, description, nullptr);
    ORV_LOG(ctx, 185, "%s", "");
    ORV_LOG(ctx, 185, "FONT_LOAD^WaDru_TxCho wJa_x%X using TxKu_x%X @ HreKu_%d", found, 0u, (int)font);
    if (found) {
      e.Item = found;
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      e.State = 0;
      goto make_current;
    }
    char base[4096] = "", path[2048];
    if (Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p())
      Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlain, base, sizeof base, host->FontBaseFolder);
    Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s%s.%s", base, "/Fonts/", name, Hra7_Ta__FontFileTypes[e.FileType]);
    u64 size = 0;
    void* data = base[0] == '/' ? Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(ctx, path, &size) : nullptr;
    if (data && size > kFontFileLimit) {
      free(data);
      data = nullptr;
    }
    if (!data) {
      ORV_LOG(ctx, 188, "Hra7_Ta__SuJy10__WaDru %s couldn't Open file %s", name, path);
      Lex_Fnt__TxCho_Yi(ctx, nullptr, 25);
      Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
      e.State = 25;
      return finish(0);
    }
    const u32 status = FontItemBuild(ctx, &e, font, name, description, failure, data, size);
    free(data);
    Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
    e.State = (u8)status;
    if (status != 0) return finish(0);
  }
make_current:
  lock = Hre2_Wa__Sy__YxTo__Ya_q(ctx, YXTO_C1, 0);
  Lex_Fnt__HreKu__Ja_Ya_Yz(ctx, nullptr, font, &e.Item);
  if (lock != -1) Hre2_Wa__Sy__YxTo__Yi(ctx, YXTO_C1, lock);
  return finish(0);
}

