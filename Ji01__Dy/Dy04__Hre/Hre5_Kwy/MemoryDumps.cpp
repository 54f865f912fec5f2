// Dumps of a pool's statistics and of one pool block. The pool dump holds the
// pool's gate for its whole length so the counters form one snapshot.
#include "DumpSupport.h"
#include "Hro0_Bri.h"
#include "Hrx6_Ku.h"

using namespace hre5_dump;

namespace {

// The pool's own scale: bytes, KiB from 512, MiB from 2^19, GiB above 0x1FFFFFFF.
const char* PoolSize(u64 n, char* out, u32 room) {
  static constexpr const char* kUnits[4] = {"B", "KiB", "MiB", "GiB"};
  // Each unit takes over at half its own size, so 511 gives "511.0B", 512 gives "0.5KiB", 2^19
  // gives "0.5MiB" and 0x20000000 gives "0.5GiB".
  const u32 unit = n < 512 ? 0 : n < (1u << 19) ? 1 : n <= 0x1FFFFFFF ? 2 : 3;
  Utf8_ChyBry__Fo_wu(out, room, "%3.1f%s", (f64)n / (f64)(1ull << (10 * unit)), kUnits[unit]);
  return out;
}

// The pool's own address serves as its gate's address, so the gate must stay at the very start of
// the pool.
YxToGate* GateOf(Hrx6_Ku__BreKo* pool) { return (YxToGate*)(void*)pool; }

}  // namespace

void Sma__Hrx6_Ku__BreKo(HriKx_v* ctx, u32 code, u32 number) {
  if (!LogOpen()) return;
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(number);
  if (!pool) return;
  // Slot A.2 leaves A.1 to the log ring's gate, which the page lock puts there. Both early returns
  // come before this, so neither has a gate to give back.
  if (ctx) Hrz_YxTo__Ya__Gro_Chy(ctx, YXTO_A2, GateOf(pool));
  static constexpr const char* kListLines[4] = {
      "TiHo %2.0f%% %s Hrx6_Ku__Vu Cnt_%d", "SpoCho %2.0f%% %s Hrx6_Ku__Vu Cnt_%d",
      "SpuKrz %2.0f%% %s Hrx6_Ku__Vu Cnt_%d", "KoGwe %2.0f%% %s Hrx6_Ku__Vu Cnt_%d"};
  // The heading's sum and the four list lines print from these copies, so they agree with each
  // other.
  u32 bytes[4], counts[4];
  __builtin_memcpy(bytes, pool->ListBytes, sizeof bytes);
  __builtin_memcpy(counts, pool->ListCounts, sizeof counts);
  const u32 total = pool->Usable, levels = pool->LevelCount;
  u8* memory = pool->Memory;
  char sizes[4][32], whole[32];
  for (u32 i = 0; i < 4; ++i) PoolSize(bytes[i], sizes[i], sizeof sizes[i]);
  PoolSize(total, whole, sizeof whole);

  Rule(ctx, kBlank);
  Rule(ctx, kPercentRule);
  ORV_LOG(ctx, code, "Hrx6_Ku__BreKo #%2d Stg Cnt_%d  Total = %s  Hrx6_Ku__Vu Cnt_%d", (int)number, (int)levels,
          whole, (int)(counts[0] + counts[1] + counts[2] + counts[3]));
  // Percent of the pool per byte, or 0 for an empty pool so nothing divides by zero. With 1 MiB
  // usable, a list of 262144 bytes shows as 25%.
  const f64 p = total ? 100.0 / total : 0.0;
  for (u32 i = 0; i < 4; ++i) ORV_LOG(ctx, code, kListLines[i], bytes[i] * p, sizes[i], (int)counts[i]);
  // The level records lie back to back from the first byte of the pool's memory; a pool without
  // memory gets no level lines.
  for (u32 i = 0; memory && i < levels; ++i) {
    Hrx6_Ku__Level level;
    __builtin_memcpy(&level, memory + (u64)i * sizeof level, sizeof level);
    const u32 s = Zz1_KuZy_Gry__Frz_wu(i);
    // Percent of the pool that one block of this level takes. For 64 KiB blocks in 1 MiB it is
    // 6.25, so three blocks show as 18.75%.
    const f64 q = total ? 100.0 * s / total : 0.0;
    const u32 a = level.Lists[0].Count, b = level.Lists[1].Count, c = level.Lists[2].Count, d = level.Lists[3].Count;
    const u32 t = a + b + c + d;
    char size[32];
    // The last field is the size of one block of the level, while the count before it covers all
    // four lists.
    ORV_LOG(ctx, code,
            "KuZy #%2d %2.2f%% __ %4u TiHo %2.2f%%  %4u SpoCho %2.2f%%  %4u Cmp: %2.2f%%  %4u Anchor: %2.2f%%  %4u "
            "Total: %s",
            (int)i, t * q, a, a * q, b, b * q, c, c * q, d, d * q, t, PoolSize(s, size, sizeof size));
  }
  Rule(ctx, kBlank);
  // Tests ctx just as the taking did, so the gate is given back only where one was asked for.
  if (ctx) Hrz_YxTo__Yi__Chy(ctx, YXTO_A2);
}

void Sma__Hrx6_Ku__Vu(HriKx_v* ctx, u32 code, const KuTi__BlockHeader* chunk, const char* label) {
  if (!LogOpen() || !chunk) return;
  // The header names its owner by number and kind; the type that Describe also needs is derived
  // from the kind.
  const ToVy r{0, chunk->Owner, {FixedType(chunk->OwnerKind), chunk->OwnerKind}};
  char description[kText];
  Describe(ctx, &kBlockView, &r, description, sizeof description);
  const u32 kind = chunk->OwnerKind;
  // The stamps are the lookups' to write, with no lock, while this reads.
  ORV_LOG(ctx, code,
          "Hrx6_Ku__Vu: %s [ si %s ][ Hrx6_Ku__BreKo %d @ %3.3fMiB ][ Status:  My %d Chy %d  Load %d Save %d ]     "
          "Ku%d__Tx%X Btyp%d Etyp%d  <%p> Yz_x%X",
          label ? label : "", description, (int)chunk->PoolId,
          (f64)Zz1_KuZy_Gry__Frz_wu(chunk->SizeClass) / (1 << 20), (int)KuTi__LastUse(chunk),
          (int)__atomic_load_n(&chunk->LastTouch, __ATOMIC_RELAXED), (int)chunk->Third, (int)chunk->Zero, (int)TxVx_Package(chunk->Owner), TxVx_Index(chunk->Owner),
          (int)KiTo_KyJy(kind), (int)KiTo_TiJy(kind), (const void*)chunk, ctx ? (u32)ctx->Status : 0u);
}
