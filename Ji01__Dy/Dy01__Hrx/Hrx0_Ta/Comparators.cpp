#include <math.h>
#include <string.h>

#include "Hre7_Me.h"
#include "Hro0_Bri.h"
#include "Hrx0_Ta.h"

// Every comparator is a leaf: read the probe and the element's key, compare,
// and break a tie with probe index minus the element's own index. The two
// table halves differ only in where that index sits in the link record.
//
// A tree needs a strict weak order, so the float key types order by exact
// value (NaN after every number, -0 equal to +0). Where that order is not a
// tie, the float-difference types still answer their truncated difference
// when it is not 0 (saturated to 32 bits); the tolerant types answer +1 / -1.

namespace {

struct Self16 {
  static u32 Of(const void* link) { return ((const TuKz__16_t*)link)->Self; }
};
struct Self32 {
  static u32 Of(const void* link) { return ((const TuKz__32_t*)link)->Self; }
};

template <typename S>
inline i32 Tie(const Hrx0_Ta__Cursor* c, const void* link) {
  return (i32)(c->Current - S::Of(link));
}

// The order when it is not 0, else the tie-break. The order itself is
// computed without a branch (random keys would mispredict one at about every
// other node); the one branch left, on a tie, is rare and predicted, and
// keeps the tie-break's loads off the walk's critical path.
template <typename S>
inline i32 OrTie(i32 order, const Hrx0_Ta__Cursor* c, const void* link) {
  if (__builtin_expect(order != 0, 1)) return order;
  return Tie<S>(c, link);
}

inline const u8* KeyAt(const Hrx0_Ta__Cursor* c, const void* link) { return (const u8*)link - c->KeyDistance; }

// Byte-string and text keys lie in the element over the key length, or, when
// the cursor carries a key table, the element holds a u32 index into it.
inline const u8* StringKey(const Hrx0_Ta__Cursor* c, const void* link) {
  const u8* key = KeyAt(c, link);
  if (!c->KeyTable) return key;
  u32 index;
  memcpy(&index, key, 4);
  return c->KeyTable + (size_t)index * c->KeyStride;
}

template <typename T>
inline T Load(const void* p) {
  T v;
  memcpy(&v, p, sizeof v);
  return v;
}

// Exact order of two floats: NaN last, -0 = +0.
template <typename F>
inline i32 ExactOrder(F p, F k) {
  bool pn = isnan(p), kn = isnan(k);
  if (pn || kn) return (i32)pn - (i32)kn;
  return (i32)(p > k) - (i32)(p < k);
}

template <typename S>
i32 CompareBytes(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  int r = memcmp(probe, StringKey(c, link), c->KeyLength);
  if (r) return r < 0 ? -1 : 1;
  return Tie<S>(c, link);
}

template <typename S>
i32 CompareFloatDifference(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  f32 p = Load<f32>(probe), k = Load<f32>(KeyAt(c, link));
  i32 order = ExactOrder(p, k);
  if (order == 0) return Tie<S>(c, link);
  if (isnan(p) || isnan(k)) return order;
  f64 d = (f64)p - (f64)k;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return (i32)-2147483647 - 1;
  i32 t = (i32)d;
  return t ? t : order;
}

template <typename S>
i32 CompareU8(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  i32 r = (i32) * (const u8*)probe - (i32) * KeyAt(c, link);
  return OrTie<S>(r, c, link);
}

template <typename S>
i32 CompareU16(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  i32 r = (i32)Load<u16>(probe) - (i32)Load<u16>(KeyAt(c, link));
  return OrTie<S>(r, c, link);
}

template <typename S, typename T>
i32 CompareUnsigned(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  T p = Load<T>(probe), k = Load<T>(KeyAt(c, link));
  return OrTie<S>((i32)(p > k) - (i32)(p < k), c, link);
}

template <typename S>
i32 CompareS8(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  i32 r = Zz2_KrzVx__bf_wi(*(const u8*)probe, *KeyAt(c, link));
  return r ? r : Tie<S>(c, link);
}

template <typename S>
i32 CompareS16(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  i32 r = Zz2_KrzVx__sf_wi(Load<u16>(probe), Load<u16>(KeyAt(c, link)));
  return r ? r : Tie<S>(c, link);
}

template <typename S, typename F>
i32 CompareTolerant(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  i32 order = ExactOrder(Load<F>(probe), Load<F>(KeyAt(c, link)));
  return order ? order : Tie<S>(c, link);
}

// Text keys: both compact texts are decoded over the key length only (a key
// need not be terminated inside it), then compared as the compact-text
// comparisons compare: the probe's decoded length bounds strncmp and
// strncasecmp.
constexpr u32 kDecodeSize = 16384;
constexpr Hre7_Me__TextView kPlainView = Hre7_Me__View(0x100003001ull);

inline u32 DecodeKey(char* out, const u8* text, u32 length) {
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(nullptr, &kPlainView, out, kDecodeSize, text, length, &state);
}

enum TextRule { kExact, kCaseless, kCollated };

template <typename S, TextRule R>
i32 CompareText(const Hrx0_Ta__Cursor* c, const void* probe, const void* link) {
  char a[kDecodeSize], b[kDecodeSize];
  u32 n = DecodeKey(a, (const u8*)probe, c->KeyLength);
  DecodeKey(b, StringKey(c, link), c->KeyLength);
  int r = R == kExact ? strncmp(a, b, n) : R == kCaseless ? strncasecmp(a, b, n) : strcoll(a, b);
  if (r) return r < 0 ? -1 : 1;
  return Tie<S>(c, link);
}

template <typename S>
constexpr Hrx0_Ta__Comparator kRows[20] = {
    CompareBytes<S>,                  // 3
    CompareFloatDifference<S>,        // 4
    CompareFloatDifference<S>,        // 5
    CompareFloatDifference<S>,        // 6
    CompareU8<S>,                     // 7
    CompareU16<S>,                    // 8
    CompareUnsigned<S, u32>,          // 9
    CompareUnsigned<S, u64>,          // 10
    CompareS8<S>,                     // 11
    CompareS16<S>,                    // 12
    CompareTolerant<S, f32>,          // 13
    CompareTolerant<S, f64>,          // 14
    CompareText<S, kExact>,           // 15
    CompareText<S, kCaseless>,        // 16
    CompareText<S, kCollated>,        // 17
    CompareBytes<S>,                  // 18
    CompareBytes<S>,                  // 19
    CompareBytes<S>,                  // 20
    CompareBytes<S>,                  // 21
    nullptr,                          // 22 (32-bit half only)
};

}  // namespace

const Hrx0_Ta__Comparator Hrx0_Ta__Comparators[39] = {
    kRows<Self32>[0],  kRows<Self32>[1],  kRows<Self32>[2],  kRows<Self32>[3],  kRows<Self32>[4],
    kRows<Self32>[5],  kRows<Self32>[6],  kRows<Self32>[7],  kRows<Self32>[8],  kRows<Self32>[9],
    kRows<Self32>[10], kRows<Self32>[11], kRows<Self32>[12], kRows<Self32>[13], kRows<Self32>[14],
    kRows<Self32>[15], kRows<Self32>[16], kRows<Self32>[17], kRows<Self32>[18], nullptr,
    kRows<Self16>[0],  kRows<Self16>[1],  kRows<Self16>[2],  kRows<Self16>[3],  kRows<Self16>[4],
    kRows<Self16>[5],  kRows<Self16>[6],  kRows<Self16>[7],  kRows<Self16>[8],  kRows<Self16>[9],
    kRows<Self16>[10], kRows<Self16>[11], kRows<Self16>[12], kRows<Self16>[13], kRows<Self16>[14],
    kRows<Self16>[15], kRows<Self16>[16], kRows<Self16>[17], kRows<Self16>[18],
};

Hrx0_Ta__Comparator Hrx0_Ta__ZzKrz__p(u32 width_code, u32 key_type) {
  if (key_type < HRX0_TA_KEYTYPE_MIN || key_type > HRX0_TA_KEYTYPE_MAX) return nullptr;
  if (width_code == 2) return Hrx0_Ta__Comparators[key_type - 3];
  if (width_code == 1) return Hrx0_Ta__Comparators[20 + key_type - 3];
  return nullptr;
}
