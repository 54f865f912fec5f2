// The package summary: the package's name, version and lane counts, then a
// report of every loaded block with elements.
#include "DumpSupport.h"

using namespace hre5_dump;

namespace {

constexpr u32 kSkippedType = 11;  // text bytes

// The item the brain's work situation names (the situation's words 5 and 4:
// collection and index) gets the package's identifier word in its third word.
void StampSituation(HriKx_v* ctx, u32 package) {
  if (!ctx || !ctx->Mind) return;
  const u64 situation = ctx->Mind->Situation;
  const u32 table = (u32)(situation >> 32);
  const JxKo__Ti_t* situations = Hrx2_Tz__Jx_p(TxVx_Package(table), TxVx_Index(table));
  const u8* s = (const u8*)Hrx2_Tz__JxKz_p(TxVx_Package(table), TxVx_Index(table), (u32)situation);
  if (!situations || !s || situations->JxKz_KuTi.ElementSize < 24) return;
  u32 index, collection;
  __builtin_memcpy(&index, s + 16, 4);
  __builtin_memcpy(&collection, s + 20, 4);
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  u8* item = (u8*)Hrx2_Tz__JxKz_p(TxVx_Package(collection), TxVx_Index(collection), index);
  if (!c || !item || c->JxKz_KuTi.ElementSize < 12) return;
  const u32 word = package << TxVx__TxKuVx__ViKwe_qk | KUTI_STAMP_VERSION;
  __builtin_memcpy(item + 8, &word, 4);
}

u32 Count(u32 package, u32 collection) {
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(package, collection);
  return c ? c->JxKz_KuTi.Fo : 0;
}

// The type of a block's elements; an immediate kind carries it in its bits.
u32 BlockType(const KuTi* b) {
  const u32 k = b->Ta.KindWord;
  return KiTo_Type(k, b->Ta.ElementType);
}

}  // namespace

void Sma__TxKu(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, u32 p, u32 html) {
  if (!LogOpen() || __atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) != 0) return;
  if (!view) view = &kShort;
  StampSituation(ctx, p);
  const u32 row = p & 0x3FF;
  const TxKu__Header* package = Hrx2_Tz__TxKu_p(row);
  if (!package) return;
  Rule(ctx, kPercentRule);
  char name[kName], search_short[kName], search_long[kText];
  name[0] = search_short[0] = search_long[0] = 0;
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kShort, name, sizeof name, package->DisplayName);
  ORV_LOG(ctx, HRE5_DUMP_ASSET, "Dromelith: '%s' JxKz# %d", name, (int)p);
  const u32 version = package->Version;
  ORV_LOG(ctx, HRE5_DUMP_TEK, "Version %d.%d  Revision %d Saveall # %zu", (int)((version >> 12) & 0x3F),
          (int)((version >> 6) & 0x3F), (int)(version & 0x3F), (size_t)package->Revision);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kShort, search_short, sizeof search_short, package->DisplayName2);
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kLong, search_long, sizeof search_long, package->DisplayName2);
  ORV_LOG(ctx, HRE5_DUMP_TEK, "Searches: [ %s ]:[ %s ]", search_short, search_long);
  ORV_LOG(ctx, code, "Jx_Fo_%d", (int)Count(row, Tx_KyJy__Jx__Jx));
  ORV_LOG(ctx, code, "Ja_Fo_%d", (int)Count(row, Tx_KyJy__Ja__Jx));
  ORV_LOG(ctx, code, "Ji_Fo_%d", (int)Count(row, Tx_KyJy__Ji__Jx));
  ORV_LOG(ctx, code, "Jo_Fo_%d", (int)Count(row, Tx_KyJy__Jo__Jx));
  ORV_LOG(ctx, code, "Jy_Fo_%d", (int)Count(row, Tx_KyJy__Jy__Jx));
  Rule(ctx, kTildeRule);

  Hrx2_Tz__KuTi__TaFu_t walk{};
  walk.Id = row << TxVx__TxKuVx__ViKwe_qk;
  while (!ctx || ctx->Status == 0) {
    const KuTi* b = Hrx2_Tz__KuTi__TaFu(ctx, &walk);
    if (!b || (ctx && ctx->Status != 0)) break;
    const u32 kind = KiTo_TiJy(walk.Kind);
    if (b->Fo == 0 || kind == Tx_TiJy__JxRe_k || kind == Tx_TiJy__JeChy_k || kind == Tx_TiJy__JoGrx_k) continue;
    const u32 type = BlockType(b);
    if (type == kSkippedType) continue;
    const ToVy r{0, walk.Id, {type, walk.Kind}};
    // With the flag the table goes to the HTML page only while that export is on.
    if (html) {
      if (SyKi_l.HtmlExportOn) Hre7_Me__DruDz__Ta_Cha(ctx, SyKi_l.HtmlLogFile, view, &r, 2);
    } else if (ctx) {
      Sma__Ta(ctx, code, view, &r, 2, 0);
    }
  }
  Rule(ctx, kPercentRule);
}
