// Attic collections 29 to 33: the recognizer's object rows, its two empty
// candidate boxes, the scene matches and the session row. Short texts are
// interned into the culture, so equal texts share one text value.
#include "AtticSupport.h"
#include "Hre7_Me.h"

using namespace dxdi;

namespace {

constexpr u32 kObjectSize = 88, kMatchSize = 40, kSessionSize = 176;
constexpr u32 kObjects = 10, kMatches = 4;
constexpr u32 kHostSignals = 0x400002;
constexpr u32 kSessionRoom = 512;
constexpr u32 kSessionBits160 = 0x3E12F114;  // 0.143498

u64 Interned(HriKx_v* ctx, u32 culture, const char* text) {
  u64 reference = DruVy_Make(culture, 0);
  Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(ctx, &reference, text);
  return reference;
}

// The session row's fields beside its name: (offset, width, value).
struct Field {
  u16 Offset, Width;
  u32 Value;
};
constexpr Field kSession[] = {{16, 2, 6},      {18, 2, 0x20},      {22, 2, 192},        {44, 2, 10},
                              {58, 2, 4},      {64, 1, 0x7F},      {66, 2, 0x7F00},     {140, 4, 0x46AE3800},
                              {160, 4, kSessionBits160}};  // 140: 22300.0

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha19__JaTry(HriKx_v* ctx) {
  const Scheme s = CurrentScheme(ctx);

  u8 objects[kObjects][kObjectSize] = {};
  for (u32 k = 0; k < kObjects; ++k) {
    char name[512];
    Utf8__Format512(name, nullptr, "%s%03d__", k == 0 ? "KzDe_" : "KzDy_", (int)k);
    Put(objects[k], 0, Interned(ctx, s.Culture, name));
    Put(objects[k], 8, Interned(ctx, s.Culture, "no special instructions"));
    Put(objects[k], 28, kHostSignals);
    Put(objects[k], 32, k);
  }
  CreateFilled(ctx, DxDi__JaTry_KzDy__Jx, __func__, __LINE__, objects);

  Create(ctx, 30, __func__, __LINE__);
  Create(ctx, 31, __func__, __LINE__);

  u8 matches[kMatches][kMatchSize] = {};
  for (u8* row : matches) {
    Put(row, 0, Interned(ctx, s.Culture, "Scene Layout"));
    Put(row, 8, Interned(ctx, s.Culture, "<this is used to detect when there are no objects present>"));
  }
  CreateFilled(ctx, 32, __func__, __LINE__, matches);

  u8 session[kSessionSize] = {};
  u64 name = DruVy_Make(s.Culture, 0xFFFFFFFF);
  Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(ctx, &name, "Extract Session", kSessionRoom);
  Put(session, 0, name);
  for (const Field& f : kSession) memcpy(session + f.Offset, &f.Value, f.Width);
  CreateFilled(ctx, 33, __func__, __LINE__, session);
}
