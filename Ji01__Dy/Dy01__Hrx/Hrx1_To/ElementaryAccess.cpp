// Loads and stores of one component by width class. 64-bit integers pass
// through their low 32 bits; 128-bit members and 8/16-bit floats have no
// conversion and report as unfinished code.
#include "ValueAccess.h"

using namespace hrx1_to;

namespace {
// Moves one component between a member's bytes and a u32, i32, f32 or f64. Each function takes the
// width class from the descriptor's Bits, lets At find the component, and switches on the class: 3
// is 8 bits, 4 is 16, 5 is 32, 6 is 64, 7 is 128. The descriptor's mode is not consulted, so the
// caller must pick the function that suits the stored format. Classes 0 to 2 read 0 and write
// nothing, without a report.
constexpr const char* kRead = "Hrx1_To__JyNo__My";
constexpr const char* kWrite = "Hrx1_To__JyNo__Chy";
}  // namespace

// An f32 member holding 1.0 read here gives its bit pattern, 1065353216, since class 5 loads the
// raw word.
u32 JyNo__Vx_GuDx__My_wu(const JyNo__Ti_t* d, const void* member, u32 component) {
  const u32 w = JyNo__Width(d->Bits);
  const u8* p = At(member, w, component);
  switch (w) {
    case 3: return Load<u8>(p);
    case 4: return Load<u16>(p);
    case 5:
    case 6: return Load<u32>(p);  // little-endian: the low word first
    // These loads have no context parameter, so the report gets HostBrain(), which is null until
    // the brain table has a row.
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kRead, 61); return 0;
    default: return 0;
  }
}

// The signed loads extend the sign: byte 0xFF gives -1 here and 255 in the unsigned load.
i32 JyNo__Vx_GuDx__My_wi(const JyNo__Ti_t* d, const void* member, u32 component) {
  const u32 w = JyNo__Width(d->Bits);
  const u8* p = At(member, w, component);
  switch (w) {
    case 3: return Load<i8>(p);
    case 4: return Load<i16>(p);
    case 5:
    // Class 6 takes the low word as signed, so a stored 0x80000000 reads as -2147483648.
    case 6: return Load<i32>(p);
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kRead, 88); return 0;
    default: return 0;
  }
}

f32 JyNo__Vx_GuDx__My_wf(const JyNo__Ti_t* d, const void* member, u32 component) {
  const u32 w = JyNo__Width(d->Bits);
  const u8* p = At(member, w, component);
  switch (w) {
    case 5: return Load<f32>(p);
    // Narrowing rounds to f32 precision: 16777217.0 reads as 16777216.0.
    case 6: return static_cast<f32>(Load<f64>(p));
    case 3:
    case 4:
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kRead, 115); return 0;
    default: return 0;
  }
}

f64 JyNo__Vx_GuDx__My_df(const JyNo__Ti_t* d, const void* member, u32 component) {
  const u32 w = JyNo__Width(d->Bits);
  const u8* p = At(member, w, component);
  switch (w) {
    case 5: return Load<f32>(p);
    case 6: return Load<f64>(p);
    case 3:
    case 4:
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kRead, 142); return 0;
    default: return 0;
  }
}

void JyNo__Vx_GuDx__Chy_wu(const JyNo__Ti_t* d, void* member, u32 component, u32 value) {
  const u32 w = JyNo__Width(d->Bits);
  u8* p = At(member, w, component);
  switch (w) {
    // Narrow stores keep the low bits without clamping: 300 becomes 44.
    case 3: Store<u8>(p, static_cast<u8>(value)); break;
    case 4: Store<u16>(p, static_cast<u16>(value)); break;
    case 5: Store<u32>(p, value); break;
    // Widening fills the high word with zeros, so 0xFFFFFFFF stays 4294967295.
    case 6: Store<u64>(p, value); break;
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kWrite, 61); break;
    default: break;
  }
}

void JyNo__Vx_GuDx__Chy_wi(const JyNo__Ti_t* d, void* member, u32 component, i32 value) {
  const u32 w = JyNo__Width(d->Bits);
  u8* p = At(member, w, component);
  switch (w) {
    case 3: Store<i8>(p, static_cast<i8>(value)); break;
    case 4: Store<i16>(p, static_cast<i16>(value)); break;
    case 5: Store<i32>(p, value); break;
    // The i32 is sign-extended, so -1 sets all eight bytes to 0xFF and overwrites the old high
    // word.
    case 6: Store<i64>(p, value); break;
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kWrite, 88); break;
    default: break;
  }
}

void JyNo__Vx_GuDx__Chy_wf(const JyNo__Ti_t* d, void* member, u32 component, f32 value) {
  const u32 w = JyNo__Width(d->Bits);
  u8* p = At(member, w, component);
  switch (w) {
    case 5: Store<f32>(p, value); break;
    case 6: Store<f64>(p, value); break;
    case 3:
    case 4:
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kWrite, 115); break;
    default: break;
  }
}

void JyNo__Vx_GuDx__Chy_df(const JyNo__Ti_t* d, void* member, u32 component, f64 value) {
  const u32 w = JyNo__Width(d->Bits);
  u8* p = At(member, w, component);
  switch (w) {
    // A class 5 member keeps just f32 precision, so reading it back may not return the exact f64
    // written.
    case 5: Store<f32>(p, static_cast<f32>(value)); break;
    case 6: Store<f64>(p, value); break;
    case 3:
    case 4:
    case 7: CodeTodo(HostBrain(), kCodeTodo, __func__, kWrite, 142); break;
    default: break;
  }
}
