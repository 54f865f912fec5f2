// Step 14 of the host launch: the tables of stages 4 to 7, each made from its
// catalogue row by the ordinary creator and then given its first rows.
#include <string.h>

#include <initializer_list>
#include <unistd.h>

#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "LaunchTexts.h"

namespace {

// Makes one system table per call: the creator builds it from its catalogue row, then a switch on
// the identifier picks the filler for its first rows. Fillers either append zeroed rows and write
// fields at byte offsets, or mark elements of an already sized block as in use. Names are interned
// into the text table, so that table has to exist before the users, media banks and technologies
// are filled. A failed append is reported where it happens and ends that filler; the returned
// status covers the creation alone.
constexpr const char* kStageFiles[8] = {"", "", "SyKwi__JxTrz2__TxKu", "SyKwi__JxTrz3__WzSx", "SyKwi__JxTrz4__Wz",
                                        "SyKwi__JxTrz5__Hre", "SyKwi__JxTrz6__Hra", "SyKwi__JxTrz7__Dru"};

JxKo__Ti_t* Table(u32 id) { return Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id)); }

// T sets how many bytes are written, so callers name it for literals: Put<u16> writes two bytes,
// while a deduced u64 reference writes eight. Copying bytes also avoids any alignment demand on
// the offset.
template <typename T>
void Put(u8* row, u32 at, T value) {
  memcpy(row + at, &value, sizeof value);
}

// One appended row, zeroed by the block's element size; null is reported by
// the caller (the append checks what the unchecked form would crash on).
u8* Append(HriKx_v* ctx, u32 id, const char* stage, int line) {
  u8* row = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, id);
  if (!row) {
    // A null row with no status set is reported as an allocation failure, so the report never
    // carries 0.
    Hrx2_Tz__LaunchUnexpected(ctx, ctx->Status ? (u32)ctx->Status : (u32)ORV_ALLOC_FAILED,
                              "KriChe__Jx_Cha__JxKz_Frz_p( HriKx, TxVx )", stage, line);
    return nullptr;
  }
  // The size comes from the live block, not the catalogue, because the key table is created with a
  // different element size than its row states.
  memset(row, 0, Table(id)->JxKz_KuTi.ElementSize);
  return row;
}

// Sets the counts only: no element is written and no capacity is checked, so count must fit what
// the creation reserved.
void InUse(KuTi* block, u32 count) {
  block->Most = block->Fo = count;
}

void Touch(KuTi* block) {
  KuTi__StampBlock(block, __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED), 0);
}

// Replaces the low three bits with 5 and keeps the rest, so 0x12 becomes 0x15. A block without
// data is skipped, which is why Keys calls this after its appends.
void Policy5(KuTi* block) {
  if (block->Data) KuTi_Header(block)->ChunkFlags = (u16)((KuTi_Header(block)->ChunkFlags & ~7u) | 5u);
}

// Topics, thoughts and examples: one group per worker brain, all items in use.
void PerBrainGroups(JxKo__Ti_t* t, u32 items) {
  // With 1024 items the groups start at 0, 256, 512 and 768, each 256 long and full. Items must
  // divide by 4, or the remainder is in use but belongs to no group.
  InUse(&t->JxKz_KuTi, items);
  InUse(&t->JxRe_KuTi, 4);
  JxRe__Ti_t* g = (JxRe__Ti_t*)t->JxRe_KuTi.Data;
  const u32 per = items / 4;
  for (u32 k = 0; k < 4; ++k) g[k] = JxRe__Ti_t{k * per, per, per, 0};
}

// Append order matters: key item k describes package kind k. Kind 1 alone gets 40, 3 and 0, and
// kind 0 alone gets the flag word.
void Keys(HriKx_v* ctx, const char* stage) {
  for (u32 k = 0; k < HRX2_PACKAGE_KINDS; ++k) {
    u8* key = Append(ctx, SYKWI_KEYS, stage, __LINE__);
    if (!key) return;
    Put<u32>(key, HRX2_KEY_POLICY_AT, k == 1 ? 40 : 18);
    Put<u32>(key, HRX2_KEY_KIND_AT, k == 1 ? 3 : 6);
    Put<u32>(key, HRX2_KEY_KIND2_AT, k == 1 ? 0 : 6);
    if (k == 0) Put<u16>(key, HRX2_KEY_FLAGS_AT, 0xC000);
  }
  Policy5(&Table(SYKWI_KEYS)->JxKz_KuTi);
}

void HostBoxRow(HriKx_v* ctx, const char* stage) {
  Hrz4_Bu__Yz_t* host = (Hrz4_Bu__Yz_t*)Append(ctx, SYKWI_HOST_BOXES, stage, __LINE__);
  if (!host) return;
  host->Time = host->StartMark = SyKi_l.MoDz->Now();
}

void Users(HriKx_v* ctx, const char* stage) {
  static constexpr const char* kTexts[2][3] = {{"My Nickname", "My First Name", "My Family Name"},
                                               {"Admin Nickname", "Admin Personal Name", "Admin Family Name"}};
  static constexpr u32 kAt[3] = {HRX2_USER_NICK_AT, HRX2_USER_FIRST_AT, HRX2_USER_FAMILY_AT};
  static constexpr u32 kLimit[3] = {192, 128, 256};
  for (u32 u = 0; u < 2; ++u) {
    u8* row = Append(ctx, SYKWI_USERS, stage, __LINE__);
    if (!row) return;
    for (u32 i = 0; i < 3; ++i) {
      // The high half tells the interning call which collection to search. It is rebuilt for each
      // text because the call overwrites the reference with the matched or new group.
      u64 ref = (u64)SYKWI_TEXT << 32;
      Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, &ref, kTexts[u][i], kLimit[i]);
      Put(row, kAt[i], ref);
    }
  }
}

void Notifications(HriKx_v* ctx) {
  JxKo__Ti_t* t = Table(SYKWI_NOTIFICATIONS);
  // Only Most is raised here; Fo stays as it is, and since new texts are placed at Fo, they still
  // start at the current end.
  t->JxKz_KuTi.Most = t->JxKz_KuTi.HrxKuHi;
  t->JxRe_KuTi.Most = t->JxRe_KuTi.HrxKuHi;
  for (const char* text : {"Hello User", "This is a simple Notice", "Goodbye User"}) {
    u64 ref = (u64)SYKWI_NOTIFICATIONS << 32;
    // Unlike the interning call, this one makes a new group without looking for an equal text, and
    // the bytes go into the notification table itself.
    Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, &ref, text, 2048);
  }
}

void MediaBanks(HriKx_v* ctx, const char* stage) {
  for (u32 b = 0; b < HRX2_BANKS; ++b) {
    u8* row = Append(ctx, SYKWI_MEDIA_BANKS, stage, __LINE__);
    if (!row) return;
    // A zero reference would be looked up as group 0 of the language texts, so the zeroed fields
    // need an explicit empty text.
    for (u32 i = 0; i < 6; ++i) Put(row, HRX2_BANK_TEXTS_AT + 8 * i, LAUNCH_EMPTY_TEXT);
    Put<u32>(row, HRX2_BANK_PAIR_AT, 0);
    Put<u32>(row, HRX2_BANK_PAIR_AT + 4, 23);
    if (b >= HRX2_NAMED_BANKS) {
      // Bank 25 takes format entry 0 and bank 34 takes entry 9; these rows skip all the named
      // fields below.
      const Hrx2_Tz__FormatBank& f = Hrx2_Tz__FormatBanks[b - HRX2_NAMED_BANKS];
      Put<u16>(row, HRX2_BANK_FORMAT_AT, f.Format);
      Put<f32>(row, HRX2_BANK_SCALE_AT, f.Scale);
      continue;
    }
    const Hrx2_Tz__MediaBank& m = Hrx2_Tz__MediaBanks[b];
    u64 name = 0;
    Hre7_Me__ToBrz__JxCha_utf8(ctx, &name, SYKWI_TEXT, m.Name, m.Display, m.LongText);
    Put(row, HRX2_BANK_NAME_AT, name);
    Put<u32>(row, HRX2_BANK_CODE_AT, m.MediaCode);
    // Rows 0 and 1 both get number 1; from there on the number equals the row index.
    Put<u32>(row, HRX2_BANK_NUMBER_AT, b == 0 ? 1 : b);
    u32 kind;
    memcpy(&kind, row + HRX2_BANK_KIND_AT, 4);
    // Replaces the low five bits only: 0x40 with kind 3 gives 0x43. m.Kind is not masked, so it
    // must stay below 32.
    Put<u32>(row, HRX2_BANK_KIND_AT, (kind & ~0x1Fu) | m.Kind);
    Put<u32>(row, HRX2_BANK_PAGE_AT, m.Page);
    Put<u32>(row, HRX2_BANK_RATE_AT, 1000);
    u32 flags;
    memcpy(&flags, row + HRX2_BANK_FLAGS_AT, 4);
    Put<u32>(row, HRX2_BANK_FLAGS_AT, (flags & ~3u) | 0x80u);
    u32 format;
    memcpy(&format, row + HRX2_BANK_FORMAT_AT, 4);
    // Clears bits 3 to 5 and 19 to 21, leaving the rest of the word.
    Put<u32>(row, HRX2_BANK_FORMAT_AT, format & ~(0x38u | 0x380000u));
  }
}

void Processors(HriKx_v* ctx, const char* stage) {
  u8* row = Append(ctx, SYKWI_PROCESSORS, stage, __LINE__);
  if (!row) return;
  for (u32 i = 0; i < 3; ++i) Put(row, HRX2_CPU_TEXTS_AT + 8 * i, LAUNCH_EMPTY_TEXT);
  Put<u32>(row, HRX2_CPU_COUNT_WORD_AT, 1);
  Put<u32>(row, HRX2_CPU_PAIR_AT, 5);
  Put<u32>(row, HRX2_CPU_PAIR_AT + 4, 4);
  Put<i32>(row, HRX2_CPU_DEVICE_COUNT_AT, (i32)Hrz_Estimate__Cpu_Fo_wu());
  Put<f32>(row, HRX2_CPU_GHZ_AT, 0.0f);
  // Widened before the shift so that a large estimate keeps its high bits; 8192 becomes 8388608.
  Put<u64>(row, HRX2_CPU_MEMORY_AT, (u64)Hrz_Estimate__Mem_MiB_wu() << 10);
  Put<u64>(row, HRX2_CPU_BUS_AT, 0);
}

void Technology(HriKx_v* ctx, u32 id, const char* stage, const char* name, const char* display, const char* text,
                bool word) {
  u8* row = Append(ctx, id, stage, __LINE__);
  if (!row) return;
  u64 ref = 0;
  Hre7_Me__ToBrz__JxCha_utf8(ctx, &ref, SYKWI_TEXT, name, display, text);
  Put(row, HRX2_TECH_NAME_AT, ref);
  if (word) Put<u16>(row, HRX2_TECH_WORD_AT, 1285);
}

// Stops at the first failed append, which has already been reported.
void Zeroed(HriKx_v* ctx, u32 id, u32 count, const char* stage) {
  for (u32 i = 0; i < count; ++i)
    if (!Append(ctx, id, stage, __LINE__)) return;
}

void FirstRows(HriKx_v* ctx, const Hrx2_Tz__SystemTable* row) {
  const char* stage = kStageFiles[row->Stage & 7];
  JxKo__Ti_t* t = Table(row->Id);
  switch (row->Id) {
    case SYKWI_KEYS: return Keys(ctx, stage);
    case SYKWI_LOCAL_GATES: return Zeroed(ctx, row->Id, 1, stage);
    case SYKWI_HOST_BOXES: return HostBoxRow(ctx, stage);
    case SYKWI_DEVICE_SUPPORT:
    case SYKWI_MEDIA_SUPPORT:
      InUse(&t->JxKz_KuTi, row->Items);
      return Touch(&t->JxKz_KuTi);
    case SYKWI_PROFILES:
      InUse(&t->JxKz_KuTi, row->Items);
      // InUse leaves the elements unwritten, so they are cleared here.
      memset(t->JxKz_KuTi.Data, 0, (size_t)row->Items * row->ItemSize);
      return;
    case SYKWI_TOPICS:
    case SYKWI_THOUGHTS:
    case SYKWI_EXAMPLES: return PerBrainGroups(t, row->Items);
    case SYKWI_LOG_RING: {
      InUse(&t->JxKz_KuTi, row->Items);
      InUse(&t->JxRe_KuTi, row->Groups);
      JxRe__Ti_t* g = (JxRe__Ti_t*)t->JxRe_KuTi.Data;
      // Groups start 128 items apart, group 2 at 256, with length and room 0.
      for (u32 k = 0; k < row->Groups; ++k) g[k] = JxRe__Ti_t{k * 128, 0, 0, 0};
      // Published last with release order, so a reader that acquires the pointer also sees the
      // counts and groups.
      __atomic_store_n(&SyKi_l.LogRing, t, __ATOMIC_RELEASE);
      return;
    }
    case SYKWI_CULTURES: return Zeroed(ctx, row->Id, 2, stage);
    case SYKWI_USERS: return Users(ctx, stage);
    case SYKWI_PLACES:
    case SYKWI_HISTORIES:
    case SYKWI_POTENTIAL:
    case HRZ4_BU_HOST_SESSION: return Zeroed(ctx, row->Id, 1, stage);
    case SYKWI_NOTIFICATIONS: return Notifications(ctx);
    case SYKWI_MEDIA_BANKS: return MediaBanks(ctx, stage);
    case SYKWI_PROCESSORS: return Processors(ctx, stage);
    case SYKWI_AUDIO_TECH:
      return Technology(ctx, row->Id, stage, "Nil Aud", "Nil Audio", "Absent Audio.^HxHo", true);
    case SYKWI_CALC_TECH:
      return Technology(ctx, row->Id, stage, "Default Calc", "Default Calculator",
                        "Manages Calculations using a computer chip.^HxHo", false);
    case SYKWI_VISUAL_TECH:
      return Technology(ctx, row->Id, stage, "Nil Vis", "Nil Visuals", "Absent Visuals.^HxHo", true);
    case SYKWI_SOUND_ANALYZERS: return Zeroed(ctx, row->Id, 2, stage);
    // Adjusts this one field; no rows are added.
    case SYKWI_SIGNALS: t->JxKz_KuTi.HrxKuHi = 1024; return;
    default: return;
  }
}

}  // namespace

u32 Hrx2_Tz__SyKwi__TableMake(HriKx_v* ctx, const Hrx2_Tz__SystemTable* row) {
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  // The creator call takes no flags argument, so they are set on the editor beforehand.
  if (editor) editor->BlockFlags = (u16)row->Flags;
  // The key records keep the layout the store reads (its lookups test sizeof).
  const u32 size = row->Id == SYKWI_KEYS ? (u32)sizeof(TxKu__CheKz_t) : row->ItemSize;
  // A layout whose KindWord is 0 is passed as null, meaning none.
  const u32 status = KriChe__Jx__VzChy__TiHo__Yz_q(
      ctx, row->Id, row->Name, row->Display, row->Description, row->ItemType, size, 0, row->Groups, row->Items,
      nullptr, row->GroupLayout.KindWord ? &row->GroupLayout : nullptr,
      row->ItemLayout.KindWord ? &row->ItemLayout : nullptr);
  if (status) {
    char call[512];
    Utf8_ChyBry__Fo_wu(call, sizeof call,
                       "KriChe__Jx__VzChy__TiHo__Yz_q( HriKx, ( %s & TxVx__TxGeVx__ViBra_qk ) | ( TxKu__SyKwi_k << "
                       "TxVx__TxKuVx__ViKwe_qk ), \"%s\", \"%s\", ... )",
                       row->IndexName ? row->IndexName : "?", row->Name, row->Display);
    Hrx2_Tz__LaunchUnexpected(ctx, status, call, kStageFiles[row->Stage & 7], __LINE__);
    return status;
  }
  // Fillers find the table by its identifier, so they run only after a successful creation.
  FirstRows(ctx, row);
  return 0;
}

// Stage and line come from the caller, so the report points at the failing step.
void Hrx2_Tz__LaunchUnexpected(HriKx_v* ctx, u32 status, const char* call, const char* stage, int line) {
  Hrz4_Bu__UnexpectedError(ctx, 87, 15, call, "Ho_k", (i64)status, 0, "Hrx2_Tz__TxKu__SyKwi__JxTrz", stage, line, 0);
}
