// Natural ranges of numeric members by mode and width class. The integer
// maxima are the largest floats not above the integer maximum (0x4F7FFFFF is
// 4294967040), so a float write clamped to them converts without overflow.
// Integer minima are 0, signed ones too, as the builders have always set them.
#include "Hrx1_To.h"

namespace {
constexpr f32 kUnsignedMax[5] = {255.0f, 65535.0f, 4294967040.0f, 0x1p64f, 0x1p64f};
constexpr f32 kSignedMax[5] = {127.0f, 32767.0f, 2147483520.0f, 0x1p63f, 0x1p63f};
constexpr f32 kSmallFloatMax = 1.1342745e38f;  // 0x7EAAAAAA
constexpr f32 kFloatMax[5] = {kSmallFloatMax, kSmallFloatMax, kSmallFloatMax, 3.4028235e38f, 3.4028235e38f};
constexpr u32 kFloatCategory[5] = {7, 7, 8, 9, 9};
static_assert(__builtin_bit_cast(u32, kUnsignedMax[2]) == 0x4F7FFFFF);
static_assert(__builtin_bit_cast(u32, kSignedMax[2]) == 0x4EFFFFFF);
static_assert(__builtin_bit_cast(u32, kSmallFloatMax) == 0x7EAAAAAA);
static_assert(__builtin_bit_cast(u32, kFloatMax[3]) == 0x7F7FFFFF);
}  // namespace

JyNo__Range JyNo__HuHi__Gz(u32 mode, u32 width) {
  if (width < 3 || width > 7) return {-kSmallFloatMax, kSmallFloatMax};
  const u32 row = width - 3;
  switch (mode) {
    case 0: return {0.0f, kUnsignedMax[row]};
    case 1: return {0.0f, kSignedMax[row]};
    default: return {-kFloatMax[row], kFloatMax[row]};
  }
}

u32 JyNo__Kra_Hre__Gz(u32 width) { return width >= 3 && width <= 7 ? kFloatCategory[width - 3] : 15; }
