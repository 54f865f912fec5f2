// Stand-ins for the record store's type records and reference resolution,
// which the working stack calls; each logs "Fn STUB_ONLY = %s" on first use.
// Delete an entry when its owner lands.
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

// Only as much of a value descriptor as the stack reads: the type code at 8.
struct StandInDescriptor {
  u64 Head;
  u32 TypeCode;
  u8 Rest[68];
};
static_assert(sizeof(StandInDescriptor) == 80);

struct StandInType {
  u32 Code;
  u32 Size;
  u32 Flags;  // 0x40 inline; bits 7-12 alignment mask
};
constexpr u32 kInline = 0x40;
constexpr u32 kAlign8 = 7u << 7;

// The codes the runtime pushes itself, with their sizes.
constexpr StandInType kTypes[] = {
    {0, 0, kInline},      // the empty value
    {13, 8, kAlign8},     // text reference
    {113, 8, kAlign8},    // work time
    {122, 88, kAlign8},   // work profile
    {163, 16, kAlign8},   // package-load request
    {167, 16, kAlign8},   // typed reference value
    {436, 8, kInline},    // topic mark
    {539, 8, kAlign8},    // slot reference
    {543, 112, kAlign8},  // collection cursor
    {557, 8, kAlign8},
    {558, 8, kAlign8},    // argument record
    {565, 16, kAlign8},
    {578, 184, kAlign8},  // work plan
};
constexpr u32 kTypeCount = sizeof kTypes / sizeof kTypes[0];

StandInDescriptor gDescriptors[kTypeCount];
bool gDescriptorsMade;

void StubOnce(HriKx_v* ctx, bool* logged, const char* name) {
  if (__atomic_load_n(logged, __ATOMIC_RELAXED) || __atomic_exchange_n(logged, true, __ATOMIC_RELAXED)) return;
  if (SyKi_l.MoDz) ORV_LOG(ctx, 41, "Fn STUB_ONLY = %s", name);
}

StandInDescriptor* DescriptorOf(u32 index) {
  if (!__atomic_load_n(&gDescriptorsMade, __ATOMIC_ACQUIRE)) {
    for (u32 i = 0; i < kTypeCount; ++i) gDescriptors[i].TypeCode = kTypes[i].Code;
    __atomic_store_n(&gDescriptorsMade, true, __ATOMIC_RELEASE);
  }
  return &gDescriptors[index];
}

i32 Find(u32 code) {
  for (u32 i = 0; i < kTypeCount; ++i)
    if (kTypes[i].Code == code) return (i32)i;
  return -1;
}

// The type code a reference carries: an immediate (storage class 3) packs it
// into the kind word.
u32 TypeCodeOf(const ToVy* r) {
  if (KiTo_TiJy(r->Brz_NoVy.KiTo_q) == 3) return KiTo_JzGre_Jy(r->Brz_NoVy.KiTo_q);
  return r->Brz_NoVy.TiNy_wJy;
}

}  // namespace

i32 Hri1_Sz__TypeRecordStandIn(HriKx_v* ctx, u32 type, u32* size, u32* flags, JyNo__Ti_t** descriptor) {
  static bool logged;
  StubOnce(ctx, &logged, __func__);
  const i32 i = Find(type);
  if (i < 0) return ORV_SLOT_WRONG_TYPE;
  *size = kTypes[i].Size;
  *flags = kTypes[i].Flags;
  if (descriptor) *descriptor = (JyNo__Ti_t*)DescriptorOf((u32)i);
  return ORV_OK;
}

i32 ToVy__VzGri_y(HriKx_v* ctx, const ToVy* reference) {
  static bool logged;
  StubOnce(ctx, &logged, __func__);
  return reference && TypeCodeOf(reference) != 0;
}

void ToVy__Te__JyKo_v(HriKx_v* ctx, const ToVy* reference, JyNo__Ti_t** out, u32* member) {
  static bool logged;
  StubOnce(ctx, &logged, __func__);
  i32 i = Find(TypeCodeOf(reference));
  if (i < 0) i = Find(0);
  *out = (JyNo__Ti_t*)DescriptorOf((u32)i);
  if (member) *member = 0;
}

// An immediate points into the reference itself; a lane-0 reference names a
// working-stack slot of the brain; everything else waits for the resolver.
void* ToVy__GeVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 member, u32 touch) {
  static bool logged;
  const u32 kind = KiTo_TiJy(reference->Brz_NoVy.KiTo_q);
  if (kind == 3) return (void*)reference;
  if (kind < 4 && ctx && ctx->Slots) return Hri1_Sz__JzSpy_p(ctx, reference->Ti)->Data;
  StubOnce(ctx, &logged, __func__);
  return nullptr;
}

void* ToVy__VuVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 touch) {
  return ToVy__GeVy__Frz_p(ctx, reference, 0, touch);
}
