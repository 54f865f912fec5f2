// The sound tools: ten collections of ready-made tool records, the empty
// bank of audio art units and two empty speaker collections. A tool record
// carries the container head, so the head is written from one table of
// words for every row; only the voices differ in it (their own type word,
// the dialog reference, the voice number) and carry a tail.
//
// Rows are laid out here at the stride each loader form reads, so that
// the one table of tools says which form loads which collection.
#include <string.h>

#include "Hrx1_To.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr char kSource[] = "Hrx2_Tz__TxKu04_Cha05__SuHru";
constexpr u32 kHeadBytes = 196;
constexpr u32 kRowName = 8;  // the name pointer in front of each row's record
constexpr u32 kLargestRow = 248;
constexpr u32 kMostRows = 9;

// The head words every tool row holds, at their offsets; the rest is zero.
struct HeadWord {
  u32 At, Value;
};
constexpr HeadWord kHead[] = {
    {4, 8},                                   // culture until the loader names the row
    {12, 14337},
    {36, 26},          {40, 50},         {44, 263},
    {88, 0xD1001E00},  {96, 0x04000002}, {100, 0xFFFF0005},
    {112, 0},          {116, TXKU_STUDY_BASE | 21},  // {element 0, study collection 21}
    {120, 3},          {124, TXKU_STUDY_BASE | 23},  // {element 3, study collection 23}
    {148, 35},         {156, 36},        {164, 0xFFFFFFFF},
    {176, 0x8800},     {180, 0x0001FFFF},
};
// What the voices change in the head, and their 20-byte tail.
constexpr HeadWord kVoice[] = {
    {12, 14445},
    {16, 0},           {20, TXKU_ATTIC_BASE | 15},  {24, 651}, {28, 0x1907},  // the attic's dialog row
    {196, 12},
    {200, 15},         {204, TXKU_STUDY_BASE | 20},  // {element 15, study collection 20}
    {208, 0},          {212, TXKU_STUDY_BASE | 24},  // {element 0, study collection 24}
};
constexpr u32 kVoiceNumberAt = 192;

enum class Form : u8 { Sized, General, Rows196, Two };

struct Tool {
  const char* Short;
  const char* Title;
  const char* Description;
  u32 Type, Size, Stride;
  Form Loader;
  const char* const* Names;
  const u8* Voices;  // voice numbers per row, or null
  u32 Count;
  u32 Expected;
  const char* Left;
  const char* Right;
  const char* Source;
  int Line;
};

constexpr const char* kVoiceNames[] = {"None",        "Self Confirm", "Host Reply", "Alert Warn", "Play Notice",
                                       "Self Confirm", "Host Reply",  "Alert Warn", "Play Notice"};
constexpr u8 kVoiceNumbers[] = {0, 0, 1, 2, 3, 0, 1, 2, 3};
constexpr const char* kWavNames[] = {"None", "Use", "Warn", "Problem", "Toggle", "Mode", "Approve", "Attention",
                                     "Wait"};
constexpr const char* kMiNuNames[] = {"Cho", "Default Cxp Adapter", "Default Cui Adapter"};
constexpr const char* kPlainNames[] = {"None", "Default"};

#define KRI_TOOL_CHECK(name, source, line)                                                      \
  DxSa__##name##__Jx, "(( " #name "__Jx ) & TxVx__TxGeVx__ViBra_qk )",                          \
      "(( DxSa__" #name "__Jx ) & TxVx__TxGeVx__ViBra_qk )", source, line
constexpr Tool kTools[] = {
    {"Speaking Voices", "Tool to create Speaking Voices", "Speech produces sound art.^HxHo", 856, 216, 224,
     Form::Sized, kVoiceNames, kVoiceNumbers, 9, KRI_TOOL_CHECK(HruKeDruPe, "HruKy01__KeDruPe", 63)},
    {"Wav", "Tool to create Wav", "Wav produces sound art.^HxHo", 857, 232, 240, Form::General, kWavNames,
     nullptr, 9, KRI_TOOL_CHECK(HruJaPe, "HruKy02__JaPe", 37)},
    {"MiNu", "Tool to create MiNu", "MiNu produces sound art.^HxHo", 858, 196, 208, Form::Rows196, kMiNuNames,
     nullptr, 3, KRI_TOOL_CHECK(HruMiNu, "HruKy03__MiNu", 30)},
    {"HruGrzSuKySpy", "Tool to create Conjures of Audio", "Imagine produces sound art.^HxHo", 859, 196, 208,
     Form::Rows196, kPlainNames, nullptr, 2, KRI_TOOL_CHECK(HruGrz, "HruKy04__Grz", 28)},
    {"Envelop", "Tool to create Envelop", "Envelop produces sound art.^HxHo", 860, 196, 208, Form::Rows196,
     kPlainNames, nullptr, 2, KRI_TOOL_CHECK(HruKu, "HruKy05__Ku", 28)},
    {"We", "Tool to create We", "We produces sound art.^HxHo", 861, 196, 208, Form::Rows196, kPlainNames, nullptr,
     2, KRI_TOOL_CHECK(HruWe, "HruKy06__We", 28)},
    {"Hear", "Tool to create Hear", "Hear produces sound art.^HxHo", 862, 240, 248, Form::Two, kPlainNames,
     nullptr, 2, KRI_TOOL_CHECK(HruMz, "HruKy07__Mz", 30)},
    {"Instrument", "Tool to create Instrument", "Instrument produces sound art.^HxHo", 863, 208, 216, Form::Two,
     kPlainNames, nullptr, 2, KRI_TOOL_CHECK(HruPeKz, "HruKy08__PeKz", 28)},
    {"Reverb", "Tool to create Reverb", "Reverb produces sound art.^HxHo", 864, 196, 208, Form::Rows196,
     kPlainNames, nullptr, 2, KRI_TOOL_CHECK(HruNaDro, "HruKy09__NaDro", 29)},
    // 224-byte rows like the voices'; the fixed 224-byte form still steps by
    // the record size + 8 (220 here), so the general form reads them for now.
    {"Synth", "Tool to create Synth", "Synth produces sound art.^HxHo", 865, 212, 224, Form::General, kPlainNames,
     nullptr, 2, KRI_TOOL_CHECK(HruHroBry, "HruKy10__HroBry", 28)},
};
#undef KRI_TOOL_CHECK
static_assert(sizeof kTools / sizeof kTools[0] == 10);
static_assert(kVoiceNumberAt < kHeadBytes, "the voice number sits in the shared head");
constexpr bool RowsFit() {
  for (const Tool& t : kTools)
    if (t.Size < kHeadBytes || t.Stride < kRowName + t.Size || t.Stride > kLargestRow || t.Count > kMostRows)
      return false;
  return true;
}
static_assert(RowsFit(), "every tool's rows fit the row buffer");

void Put(u8* record, const HeadWord* words, u32 n) {
  for (u32 i = 0; i < n; ++i) memcpy(record + words[i].At, &words[i].Value, 4);
}

// The ability word of the rows: a package without ability record 0 answers
// 0, and a record whose first block is empty answers 0 with status 24; the
// row keeps the 0 either way, and the build goes on.
u32 AbilityWord(HriKx_v* ctx) {
  const i32 before = ctx->Status;
  const u32 word = Hrx1_To__JiWx_wJy(ctx, 0);
  if (before == 0 && ctx->Status == ORV_OUT_OF_RANGE) ctx->Status = 0;
  return word;
}

void MakeRows(HriKx_v* ctx, const Tool& t, u8* rows) {
  memset(rows, 0, (size_t)t.Count * t.Stride);
  for (u32 i = 0; i < t.Count; ++i) {
    u8* row = rows + (size_t)i * t.Stride;
    memcpy(row, &t.Names[i], sizeof t.Names[i]);
    u8* record = row + kRowName;
    Put(record, kHead, sizeof kHead / sizeof kHead[0]);
    const u32 word = AbilityWord(ctx);
    memcpy(record + 8, &word, 4);
    if (!t.Voices) continue;
    Put(record, kVoice, sizeof kVoice / sizeof kVoice[0]);
    record[kVoiceNumberAt] = t.Voices[i];
  }
}

void Load(HriKx_v* ctx, u32 culture, u32 id, const Tool& t, const u8* rows) {
  switch (t.Loader) {
    case Form::Sized:
      Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(ctx, culture, id, t.Type, rows, t.Size, t.Count);
      break;
    case Form::General:
      Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, culture, id, t.Type, rows, t.Stride, t.Size, t.Count);
      break;
    case Form::Rows196:
      Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Rows196(ctx, culture, id, t.Type, rows, t.Count);
      break;
    case Form::Two:
      Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(ctx, culture, id, t.Type, rows, t.Stride, t.Size);
      break;
  }
}

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru(HriKx_v* ctx) {
  const u32 culture = KriChe__TxKu__Culture_w(ctx);
  alignas(8) u8 rows[kMostRows * kLargestRow];
  for (const Tool& t : kTools) {
    MakeRows(ctx, t, rows);
    const TaDx items = KriTaDx_SoundToolItems(t.Type);
    const u32 id = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, t.Short, t.Title, t.Description, t.Type, t.Size, t.Count,
                                                nullptr, &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS, &items);
    if (!KriChe__Jx__KrzZe__TxVx(ctx, id, t.Expected, t.Left, t.Right, __func__, t.Source, t.Line)) return;
    Load(ctx, culture, id, t, rows);
    if (ctx->Status != 0) return;
  }

  const u32 art = KRI_JX_MADE(ctx,
                              KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, "Aud_Art", "Audio Units",
                                                           "List of audio art units included by this user.^HxHo",
                                                           HRI_SUKA_BANK_TYPE, sizeof(Hri_SuKa__BankItem), 0,
                                                           nullptr, &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS,
                                                           &KRI_TADX_BANK_ITEMS),
                              kSource);
  if (!art) return;
  KriChe__JxKz_Bank__Ya(ctx, art);
  for (u32 g = 0; g < 4 && ctx->Status == 0; ++g) Hrx2_Tz__Cha__JxRe(ctx, art);
  KriChe__JxKz_Bank__Yi(ctx, art);
  if (ctx->Status != 0) return;

  const u32 MxPe_Ni__Jx = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, "MxPe_Match", "Speakers Matching User's Settings",
                                                       "User's Matching between Speaker Presence and Art.^HxHo",
                                                       404, 16, 0, nullptr, nullptr, nullptr);
  KriChe__Jx__KrzZe__TxVx(ctx, MxPe_Ni__Jx, DxSa__MxPe_Ni__Jx, "(( MxPe_Ni__Jx ) & TxVx__TxGeVx__ViBra_qk )",
                          "(( DxSa__MxPe_Ni__Jx ) & TxVx__TxGeVx__ViBra_qk )", __func__, "HruKy12__MxPe", 5);
  const u32 MxPe_Fmt__Jx = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, "MxPe_Fmt", "Speaker Formats",
                                                        "Descriptions of Speaker Formats.^HxHo", 406, 104, 0,
                                                        nullptr, nullptr, nullptr);
  KriChe__Jx__KrzZe__TxVx(ctx, MxPe_Fmt__Jx, DxSa__MxPe_Fmt__Jx, "(( MxPe_Fmt__Jx ) & TxVx__TxGeVx__ViBra_qk )",
                          "(( DxSa__MxPe_Fmt__Jx ) & TxVx__TxGeVx__ViBra_qk )", __func__, "HruKy12__MxPe", 13);
}
