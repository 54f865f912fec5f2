// Shared by the value code of this module only: member addressing, the
// unfinished-code report and conversions that never leave the defined range.
#pragma once

#include <cmath>
#include <cstring>

#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace hrx1_to {

constexpr u32 kCodeTodo = 79, kSubTodo = 15;

// Bytes of one component by width class (0-2 address nothing).
constexpr u32 kElementBytes[8] = {0, 0, 0, 1, 2, 4, 8, 16};

inline const u8* At(const void* member, u32 width, u32 component) {
  return static_cast<const u8*>(member) + static_cast<u64>(component) * kElementBytes[width & 7];
}
inline u8* At(void* member, u32 width, u32 component) {
  return static_cast<u8*>(member) + static_cast<u64>(component) * kElementBytes[width & 7];
}

template <typename T>
inline T Load(const u8* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
inline void Store(u8* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// The context of the conversions' reports: the host brain.
HriKx_v* HostBrain();

// The fatal unfinished-code report naming the operation, its source and line.
void CodeTodo(HriKx_v* ctx, u32 code, const char* function, const char* source, int line);

// Float to integer as the hardware would for in-range values; out of range
// saturates and NaN gives 0, where a plain cast is undefined.
inline i64 ToI64(f64 v) {
  if (!(v == v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<i64>(v);
}
inline i32 ToI32(f64 v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<i32>(v);
}
inline u32 ToU32(f64 v) {
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return UINT32_MAX;
  return static_cast<u32>(v);
}

}  // namespace hrx1_to
