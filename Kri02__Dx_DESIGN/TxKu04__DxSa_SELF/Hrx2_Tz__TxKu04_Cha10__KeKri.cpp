// The preferences of the eight groups: four equal records each, the
// template fallback for local preferences. Each default record is its
// fields at their offsets over zeroes, one table for all eight, so that the
// bytes a reader finds are those listed and no others.
#include <bit>
#include <string.h>

#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr u32 kCopies = 4;
constexpr u32 kLargest = 312;

struct Field {
  // A field must end within its record's Size and be at most eight bytes wide, the size of Bits.
  // The copy takes the first Width bytes of Bits, which are the low ones on a little-endian
  // machine: 1920 with width 4 lands as 80 07 00 00.
  u16 At, Width;
  u64 Bits;
};
constexpr u64 F32(f32 v) { return std::bit_cast<u32>(v); }
// The cast comes before the shift, since shifting a 32-bit value by 32 is undefined. In
// little-endian memory the element lies first and the collection four bytes later.
constexpr u64 Ref(u32 collection, u32 element) { return (u64)collection << 32 | element; }

constexpr Field kGovern[] = {{32, 4, 1920},      {36, 4, 1080},       {84, 4, 3},         {88, 4, F32(1.0f)},
                             {92, 4, F32(15.0f)}, {96, 4, F32(1.0f)}, {100, 4, F32(5.0f)}, {104, 4, F32(0.5f)}};
// The frame period of 29.97 frames per second, as the stored bits have it.
constexpr Field kCommunicate[] = {{2, 2, 12},      {24, 8, 0x3FA11570AAD666ADull}, {32, 2, 0x7FFF}, {34, 2, 0x7FFF},
                                  {36, 2, 25},     {38, 2, 1}, {40, 8, Ref(TXKU_STUDY_BASE | 137, 5)}};
constexpr Field kSimulate[] = {{0, 8, Ref(TXKU_STUDY_BASE | 133, 4)}, {8, 8, Ref(TXKU_STUDY_BASE | 133, 1)},
                               {16, 1, 0}, {17, 1, 1}, {18, 2, 0x7FFF}, {20, 2, 0x1999}, {22, 2, 0x7FFF},
                               {24, 2, 0x6666}, {26, 2, 0x1FFF}, {28, 2, 0x7FFF}, {30, 2, 0x7FFF}};
constexpr Field kZeruravar[] = {{16, 2, 10800}, {18, 1, 127}};
constexpr Field kDaredadiriv[] = {{14, 2, 2}, {16, 2, 0xBFFF}, {18, 2, 0xFFFF}, {20, 2, 0xFFFF}, {22, 2, 0xFFFF}};
constexpr Field kSpatialize[] = {{8, 4, 0x3F3F3F3F},  {12, 4, 0x7F7F7F7F}, {16, 4, 0xC0C0C0C0}, {20, 4, 0xFFFFFFFF},
                                 {84, 2, 0x7FFF},     {86, 2, 0x7FFF},     {88, 2, 0x7FFF},     {90, 2, 0x7FFF},
                                 {92, 2, 0x7FFF},     {94, 2, 0x7FFF},     {96, 2, 5000},       {100, 2, 0x7F7F}};

struct Preference {
  const char* Short;
  const char* Title;
  u32 Type, Size;
  // Null with a count of 0 gives an all-zero record: the loop over the fields then never touches
  // the pointer.
  const Field* Fields;
  u32 FieldCount;
};
// The division counts entries only while f names an array; a pointer would give a wrong count.
#define KRI_FIELDS(f) f, sizeof f / sizeof f[0]
constexpr Preference kPreferences[] = {
    {"Hrz_Pref", "Govern Preferences", 767, 108, KRI_FIELDS(kGovern)},
    {"Hrx__KeKri", "Organize Preferences", 656, 4, nullptr, 0},
    {"Hra__KeKri", "Communicate Preferences", 633, 312, KRI_FIELDS(kCommunicate)},
    {"Hri__KeKri", "Simulate Preferences", 665, 32, KRI_FIELDS(kSimulate)},
    {"Hre__KeKri", "Zeruravar Preferences", 642, 24, KRI_FIELDS(kZeruravar)},
    {"Hro__KeKri", "Calcuate Preferences", 690, 4, nullptr, 0},
    {"Hru__KeKri", "Daredadiriv Preferences", 707, 40, KRI_FIELDS(kDaredadiriv)},
    {"Hry__KeKri", "Spatialize Preferences", 733, 104, KRI_FIELDS(kSpatialize)},
};
#undef KRI_FIELDS

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha10__KeKri(HriKx_v* ctx) {
  // Room for four of the largest records, 4 * 312 = 1248 bytes; a group with larger records needs
  // kLargest raised first.
  alignas(8) u8 records[kCopies * kLargest];
  bool first = true;
  for (const Preference& p : kPreferences) {
    u8* record = records;
    // Clears what the previous group left: Zeruravar lists nothing below offset 16, where Simulate
    // has just put two references.
    memset(records, 0, sizeof records);
    for (u32 f = 0; f < p.FieldCount; ++f) memcpy(record + p.Fields[f].At, &p.Fields[f].Bits, p.Fields[f].Width);
    // The copies lie p.Size apart, not kLargest, so that the four records are contiguous: for size
    // 108 they start at 108, 216 and 324.
    for (u32 c = 1; c < kCopies; ++c) memcpy(records + c * p.Size, record, p.Size);
    const char* description = first ? "Defined here as a template fallback for local preferences.^HxHo" : "HxDe.^HxHo";
    first = false;
    const u32 id = KRI_JX_MADE(ctx,
                               KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, p.Short, p.Title, description, p.Type, p.Size,
                                                            kCopies, nullptr, nullptr, nullptr),
                               "Hrx2_Tz__TxKu04_Cha10__KeKri");
    // A zero id skips the fill. Either failure ends the loop, so later groups are not made, while
    // nothing here undoes the earlier ones.
    if (!id || KriChe__JxKz__VzChy_Fo_Packed(ctx, id, records, p.Size, kCopies) != 0) return;
  }
}
