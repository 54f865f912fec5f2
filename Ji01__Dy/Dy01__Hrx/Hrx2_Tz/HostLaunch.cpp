// The host launch. It runs before any brain exists, so it bootstraps in an
// order that lets each step use the one before: a pool registry on its own
// stack makes the pool, the pool holds the block of collection records, those
// records hold the brains, pools and packages, and from step 8 on the store's
// own lookups work and the remaining tables are made by the ordinary creator.
// Nothing here keeps a pointer into this stack frame once step 7 is done.
#include <errno.h>
#include <string.h>

#include <initializer_list>
#include <sys/resource.h>

#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrx6_Ku.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "LaunchTexts.h"
#include "SystemTables.h"

namespace {

constexpr u32 kRecordSize = sizeof(JxKo__Ti_t);
constexpr const char* kStage2 = "SyKwi__JxTrz2__TxKu";
constexpr const char* kStage3 = "SyKwi__JxTrz3__WzSx";
constexpr u32 kFlagCleared = 0x01000000;
constexpr u32 kRoleBoth = 0x18;

// The bootstrap blocks use the plain layout; the collection records and the
// packages the typed one.
constexpr TaDx kPlain{0, 0, 0, Tx_TiJy__JxKz_k, 0, 0, 0, 0, 0};
constexpr TaDx Typed(u32 type) { return TaDx{0, 0, type, Tx_TiJy__JxKz_k, 0, 0x06, 0x10, 0x04, 0x01}; }

HriKx_v* gAdmin = nullptr;  // item 1 of the brains table once step 6 is done

void Policy5(KuTi* block) {
  if (!block->Data) return;
  KuTi__BlockHeader* h = KuTi_Header(block);
  h->ChunkFlags = (u16)((h->ChunkFlags & ~7u) | 5u);
}

template <typename T>
void AtomicStore(T* field, T value) {
  __atomic_exchange_n(field, value, __ATOMIC_SEQ_CST);
}

void Fixed(HriKx_v* ctx, const char* text) { ORV_FATAL(ctx, 87, 10, "%s", text); }

// Steps 1 and 2.
void PriorityAndDefaults(HriKx_v*) {
  if ((SyKi_Flags() & kRoleBoth) == kRoleBoth) {
    // Not checked: the system grants what it grants, and that is recorded.
    setpriority(PRIO_PROCESS, (id_t)SyKi_l.ProcessId, -20);
    errno = 0;
    SyKi_l.ProcessPriority = getpriority(PRIO_PROCESS, (id_t)SyKi_l.ProcessId);
  }
  AtomicStore(&SyKi_l.Phase, 0u);
  AtomicStore(&SyKi_l.ExitLevel, 0u);
  AtomicStore(&SyKi_l.Phase, 0u);
  AtomicStore(&SyKi_l.Tick, 3u);
  SyKi_l.HtmlExportOn = 0;
  SyKi_l.ErrorBoxFlag = 0;
  const u32 queues[3] = {SYKWI_PRIORITY, SYKWI_SCHEDULED, SYKWI_IDLE};
  for (u32 q = 0; q < 3; ++q) SyKi_l.SlotDefaults.QueueRefs[q] = ToVy{0, queues[q], {JXKO_ITEM_TYPE, 0x504}};
  SyKi__SysDefaults& d = SyKi_l.SysDefaults;
  for (u32 i = 0; i < 6; ++i) AtomicStore(&d.Words0[i], 256u);
  const u32 screen[4] = {853, 540, 0, 0};
  for (u32 i = 0; i < 4; ++i) AtomicStore(&d.Words0[8 + i], screen[i]);
  AtomicStore(&d.SoundSamples, 44100u);
  AtomicStore(&d.CanvasUnits, 8192u);
  const u32 after_canvas[3] = {5, 0, 8};
  for (u32 i = 0; i < 3; ++i) AtomicStore(&d.Words44[i], after_canvas[i]);
  AtomicStore(&d.ColorSide, 8192u);
  AtomicStore(&d.PictureLimit, 4096u);
  const u32 after_limit[9] = {1, 64, 1, 64, 1, 1, 8, 1, 1};
  for (u32 i = 0; i < 9; ++i) AtomicStore(&d.Words50[i], after_limit[i]);
  const u32 slot_words[7] = {0, 1, 66, 14, 15, 56, 65};
  for (u32 i = 0; i < 7; ++i) AtomicStore(&SyKi_l.SlotDefaults.Words[i], slot_words[i]);
  SyKi_l.LaunchWords[0] = SyKi_l.LaunchWords[1] = 0;
  AtomicStore(&SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu, (u32)HRX2_LAUNCH_POOL);
  AtomicStore(&SyKi_l.ActiveBrains, 0u);
}

JxKo__Ti_t* Record(KuTi* records, u32 id) { return (JxKo__Ti_t*)(records->Data + kRecordSize * TxVx_Index(id)); }

// An item block of a bootstrap record; false when it could not be made.
bool Items(HriKx_v* ctx, JxKo__Ti_t* r, u32 id, u16 flags, u32 size, u32 present, u32 capacity, u32 type,
           const TaDx& layout = kPlain) {
  const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
  TaDx l = layout;
  if (!l.ElementType) l.ElementType = type;
  const u32 status = KuTi__Chz_Yz(ctx, &r->JxKz_KuTi, &pair, flags, size, present, capacity, &l, HRX2_LAUNCH_POOL);
  ctx->Status = (i32)status;
  if (status) return false;
  r->ItemType = r->ItemTypeCopy = type;
  return true;
}

bool Groups(HriKx_v* ctx, JxKo__Ti_t* r, u32 id, u16 flags, u32 present, u32 capacity) {
  const KuTi__Pair pair{id, Tx_TiJy__JxRe_k};
  const TaDx l{0, 0, JXRE_TYPE, Tx_TiJy__JxRe_k, 0, 0, 0, 0, 0};
  const u32 status =
      KuTi__Chz_Yz(ctx, &r->JxRe_KuTi, &pair, flags, sizeof(JxRe__Ti_t), present, capacity, &l, HRX2_LAUNCH_POOL);
  ctx->Status = (i32)status;
  return status == 0;
}

// A later block creation that fails is the unexpected-error report of its stage.
void Bootstrap(HriKx_v* ctx, const char* stage, bool made, int line) {
  if (!made) Hrx2_Tz__LaunchUnexpected(ctx, ctx->Status ? (u32)ctx->Status : (u32)ORV_ALLOC_FAILED,
                                       "KuTi__Chz_Yz( HriKx, &Jx->JxKz_KuTi, &TxVx_KiTo, KuDx, Fo, Ho_k, HrxKuHi, "
                                       "&GwxVe__TaDx__JiKy_l, Hrx6_Ku__BreKo_Sz__Launch_k )",
                                       stage, line);
}

// Steps 10 to 12 (stage 3): situations, minds and editors; brain 1 then
// reaches editor 0 through mind 0 and situation 0.
void StageThree(HriKx_v* ctx, KuTi* records) {
  JxKo__Ti_t* situations = Record(records, SYKWI_SITUATIONS);
  Bootstrap(ctx, kStage3, Items(ctx, situations, SYKWI_SITUATIONS, 0x8DF, 352, 32, 32, 434), __LINE__);
  Bootstrap(ctx, kStage3, Groups(ctx, situations, SYKWI_SITUATIONS, 0x8DF, 5, 5), __LINE__);
  JxRe__Ti_t* groups = (JxRe__Ti_t*)situations->JxRe_KuTi.Data;
  for (u32 k = 0; k < 4; ++k) {
    groups[k] = JxRe__Ti_t{8 * k, 1, 8, 0};
    for (u32 i = 8 * k; i < 8 * k + 8; ++i) {
      u8* item = situations->JxKz_KuTi.Data + 352 * i;
      memset(item, 0, 352);
      const u64 editor = Hrx0_Ta__ElementRefMake(SYKWI_EDITORS, k);
      memcpy(item + HRX2_SITUATION_EDITOR_AT, &editor, 8);
    }
  }

  JxKo__Ti_t* minds = Record(records, SYKWI_MINDS);
  Bootstrap(ctx, kStage3, Items(ctx, minds, SYKWI_MINDS, 0x8DF, 128, 5, 5, 439), __LINE__);
  u8* mind = minds->JxKz_KuTi.Data;
  const u64 situation = Hrx0_Ta__ElementRefMake(SYKWI_SITUATIONS, 0);
  memcpy(mind + HRX2_MIND_SITUATION_AT, &situation, 8);
  memcpy(mind + HRX2_MIND_SITUATION_AT + 8, &situation, 8);
  ctx->Mind = (JzKo__Ti_t*)mind;
  ctx->MindReference = (u64)SYKWI_MINDS << 32;
  u64 name = 0;
  Hre7_Me__ToBrz__JxCha_utf8(ctx, &name, SYKWI_TEXT, "Mind^_JzKo", "OS Mind", "Mind reserved for system purposes.^HxHo");
  memcpy(mind + HRX2_MIND_NAME_AT, &name, 8);

  JxKo__Ti_t* editors = Record(records, SYKWI_EDITORS);
  Bootstrap(ctx, kStage3, Items(ctx, editors, SYKWI_EDITORS, 0x8DF, sizeof(Hrx7_Trz__SuSpe_t), 4, 4, 365), __LINE__);
  Policy5(&editors->JxKz_KuTi);
  Hrx7_Trz__SuSpe_t* e = (Hrx7_Trz__SuSpe_t*)editors->JxKz_KuTi.Data;
  for (u32 i = 0; i < 4; ++i) Hrx7_Trz__SuSpe__ChyFz(ctx, &e[i], TxKu__SyKwi_k, 1);
  e[0].BlockFlags = 0x8D9;
}

}  // namespace

HriKx_v* Hrx2_Tz__SyKwi__Brain_p(void) { return gAdmin; }

u32 Hrx2_Tz__TxKu__SyKwi__JxTrz(HriKx_v* caller) {
  PriorityAndDefaults(caller);

  // Step 3: the temporary registries, on this stack only until steps 6 and 7.
  HriKx_v temp{};
  Hri1_Sz__HriKx__Ya(&temp, 1);
  JxKo__Ti_t temp_brains{}, temp_pools{};
  Hrx6_Ku__BreKo temp_pool_rows[2]{};
  for (JxKo__Ti_t* t : {&temp_brains, &temp_pools}) {
    t->NameRef = (u64)SYKWI_TEXT << 32;
    t->JxKz_KuTi.ElementSize = HRX6_POOL_ROW;
  }
  temp_pools.JxKz_KuTi.Most = temp_pools.JxKz_KuTi.Fo = temp_pools.JxKz_KuTi.HrxKuHi = 2;
  temp_pools.JxKz_KuTi.Data = (u8*)temp_pool_rows;
  SyKi_l.BrainTable = &temp_brains;
  SyKi_l.PoolRegistry = &temp_pools;
  SyKi_l.Flags &= ~kFlagCleared;

  // Step 4.
  if (Hrx6_Ku__BreKo__Chz_Yz_wq(&temp, &temp_pool_rows[1], HRX2_LAUNCH_POOL, 0x80000000u, 0x4000000u)) {
    Fixed(caller, "Cannot create Host Launch Memory Pool ( SyKy Hrx6_Ku__BreKo )");
    return ORV_ALLOC_FAILED;
  }

  // Step 5: the collection records, record 1 describing its own block.
  KuTi records{};
  const KuTi__Pair records_pair{SYKWI_RECORDS, Tx_TiJy__JxKz_k};
  const TaDx records_layout = Typed(JXKO_ITEM_TYPE);
  if (KuTi__Chz_Yz(&temp, &records, &records_pair, 218, kRecordSize, HRX2_SYSTEM_TABLES, HRX2_SYSTEM_ROOM,
                   &records_layout, HRX2_LAUNCH_POOL)) {
    Fixed(caller, "Failed to create Jx Box Items");
    return ORV_ALLOC_FAILED;
  }
  memset(records.Data, 0, (size_t)kRecordSize * records.HrxKuHi);
  records.Most = records.Fo = HRX2_SYSTEM_TABLES;
  Policy5(&records);
  JxKo__Ti_t* one = Record(&records, SYKWI_RECORDS);
  one->JxKz_KuTi = records;
  one->ItemType = one->ItemTypeCopy = JXKO_ITEM_TYPE;
  for (u32 i = 0; i < HRX2_BOOTSTRAP_TABLES; ++i)
    Record(&records, Hrx2_Tz__SystemTables[i].Id)->NameRef = (u64)SYKWI_TEXT << 32;
  SyKi_l.ProfileRate = 0.25f;

  // Step 6: the brains; item 1 is the calling thread's context from here on.
  JxKo__Ti_t* brains = Record(&records, SYKWI_BRAINS);
  if (!Items(&temp, brains, SYKWI_BRAINS, 221, sizeof(HriKx_v), 5, 5, 421)) {
    Fixed(caller, "Failed to create Brain Items");
    return ORV_ALLOC_FAILED;
  }
  HriKx_v* brain = (HriKx_v*)brains->JxKz_KuTi.Data;
  Hri1_Sz__HriKx__Ya(&brain[0], 0);
  brain[1] = temp;
  // The worker rows are made by the system start, which first gives back
  // what a row held: from fresh pool memory that would free garbage.
  for (u32 r = 2; r < brains->JxKz_KuTi.Most; ++r) memset(&brain[r], 0, sizeof brain[r]);
  HriKx_v* ctx = &brain[1];
  gAdmin = ctx;
  SyKi_l.BrainTable = brains;
  Hra6_Ku__JxChe__Cha(ctx);

  // Step 7: the pools.
  JxKo__Ti_t* pools = Record(&records, SYKWI_POOLS);
  if (!Items(ctx, pools, SYKWI_POOLS, 218, HRX6_POOL_ROW, 2, 8, 393)) {
    Fixed(caller, "Failed to create Hrx6_Ku__BreKo Items");
    return ORV_ALLOC_FAILED;
  }
  memset(pools->JxKz_KuTi.Data, 0, HRX6_POOL_ROW);
  memcpy(pools->JxKz_KuTi.Data + HRX6_POOL_ROW, &temp_pool_rows[1], HRX6_POOL_ROW);
  SyKi_l.PoolRegistry = pools;
  pools->JxKz_KuTi.ElementSize = HRX6_POOL_ROW;

  // Step 8: the packages; package 1 is this store.
  JxKo__Ti_t* packages = Record(&records, SYKWI_PACKAGES);
  if (!Items(ctx, packages, SYKWI_PACKAGES, 218, sizeof(TxKu__Header), 16, 16, 528, Typed(528))) {
    Fixed(caller, "Failed to create TxKuKo items");
    return ORV_ALLOC_FAILED;
  }
  SyKi_l.PackageRegistry = packages;
  memset(packages->JxKz_KuTi.Data, 0, sizeof(TxKu__Header) * 16);
  TxKu__Header* store = (TxKu__Header*)(packages->JxKz_KuTi.Data + sizeof(TxKu__Header) * TxKu__SyKwi_k);
  Hrx2_Tz__BriKo__VzChy(ctx, store, TxKu__SyKwi_k);
  store->Collections = records;
  Policy5(&packages->JxKz_KuTi);
  KuTi__Changed();  // a new registry and package row

  // Step 9: the host text; every later text is interned here.
  JxKo__Ti_t* text = Record(&records, SYKWI_TEXT);
  Bootstrap(ctx, kStage2, Items(ctx, text, SYKWI_TEXT, 0x8D9, 1, 0, 192 * 64, 11), __LINE__);
  Bootstrap(ctx, kStage2, Groups(ctx, text, SYKWI_TEXT, 0x8D9, 0, 64), __LINE__);
  Policy5(&text->JxKz_KuTi);
  Policy5(&text->JxRe_KuTi);

  StageThree(ctx, &records);

  // Step 13: the eight bootstrap tables get their names.
  for (u32 i = 0; i < HRX2_BOOTSTRAP_TABLES; ++i) {
    const Hrx2_Tz__SystemTable& t = Hrx2_Tz__SystemTables[i];
    KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(ctx, t.Id, t.Name, t.Display, t.Description, t.ItemType);
  }

  // Step 14: stages 4 to 7.
  for (u32 i = HRX2_BOOTSTRAP_TABLES; i < HRX2_SYSTEM_TABLES; ++i) Hrx2_Tz__SyKwi__TableMake(ctx, &Hrx2_Tz__SystemTables[i]);
  // Each creation set the editor's flags to its own; later ones take the
  // host default again.
  if (Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx)) editor->BlockFlags = 0x8D9;

  Hrx2_Tz__LaunchHostBox(ctx);  // step 15
  Hrx2_Tz__LaunchRooms(ctx);    // step 16
  Hrx2_Tz__LaunchLogPage(ctx);  // step 17

  // Step 18. The log's numbering starts again here; the log page counts from
  // it, and the log's repeat counts must not name lines by their old numbers.
  SyKi_l.HtmlExportOn = 1;
  SyKi_l.ErrorBoxFlag = 1;
  Hre5_Kwy__LogSequenceRestart();
  SyKi_l.HtmlLogDrained = 0;
  return Hre7_Me__ToBrz__JxCha_utf8(ctx, &SyKi_l.RecorderName, SYKWI_TEXT, "Blackbox^SmaKzSmu", "System Recorder",
                                    "System Blackbox Recorder.^HxHo");
}
