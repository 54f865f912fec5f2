// RC6-32/20/32 as submitted to the AES process: little-endian words, the
// standard key schedule over eight key words. The key words and the schedule's
// work registers live on the stack only for the call and are wiped before
// return, since they are the key.
#include <string.h>

#include "Hrx4_Che.h"

namespace {

// Expands a 32-byte key into 44 round keys, then carries single 16-byte blocks through 20 rounds
// in either direction. The schedule must run first, since both block functions only read the array
// it fills. Each block function loads all four words before it stores one, which is what lets
// output and input be the same buffer.
constexpr u32 kP32 = 0xB7E15163u;
constexpr u32 kQ32 = 0x9E3779B9u;
constexpr u32 kKeyWords = 8;

// Masking both counts keeps every shift below 32: for n = 0 the right shift is (32 - 0) & 31 = 0,
// giving x | x = x instead of an undefined shift by 32. Callers may therefore pass a whole word as
// n.
inline u32 Rotl(u32 x, u32 n) { return (x << (n & 31)) | (x >> ((32 - n) & 31)); }
inline u32 Rotr(u32 x, u32 n) { return (x >> (n & 31)) | (x << ((32 - n) & 31)); }

inline u32 Load(const u8* p) { return (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24; }
inline void Store(u8* p, u32 v) {
  p[0] = (u8)v, p[1] = (u8)(v >> 8), p[2] = (u8)(v >> 16), p[3] = (u8)(v >> 24);
}

}  // namespace

ORV_API void Hrx__VzChy_Code(u32 s[HRX4_ROUND_KEYS], const void* key_part1, const void* key_record) {
  u32 l[kKeyWords];
  for (u32 i = 0; i < 4; ++i) l[i] = Load((const u8*)key_part1 + 4 * i);
  for (u32 i = 4; i < kKeyWords; ++i) l[i] = Load((const u8*)key_record + 4 * i);
  s[0] = kP32;
  for (u32 i = 1; i < HRX4_ROUND_KEYS; ++i) s[i] = s[i - 1] + kQ32;
  u32 a = 0, b = 0, i = 0, j = 0;
  // 3 * 44 = 132 steps: each round key is mixed three times, while the eight key words come round
  // 16 or 17 times.
  for (u32 k = 0; k < 3 * HRX4_ROUND_KEYS; ++k) {
    a = s[i] = Rotl(s[i] + a + b, 3);
    // Uses the a just computed above, so these two lines cannot trade places.
    b = l[j] = Rotl(l[j] + a + b, a + b);
    i = (i + 1) % HRX4_ROUND_KEYS;
    j = (j + 1) % kKeyWords;
  }
  explicit_bzero(l, sizeof l);
}

ORV_API void Hrx__Encrypt_U4(const u32 s[HRX4_ROUND_KEYS], void* output, const void* input) {
  const u8* in = (const u8*)input;
  u32 a = Load(in), b = Load(in + 4), c = Load(in + 8), d = Load(in + 12);
  b += s[0];
  d += s[1];
  for (u32 r = 1; r <= HRX4_ROUNDS; ++r) {
    // Products wrap at 32 bits; b = 1 gives Rotl(3, 5) = 96. The round leaves b and d unchanged,
    // so decryption can derive t and u again.
    const u32 t = Rotl(b * (2 * b + 1), 5);
    const u32 u = Rotl(d * (2 * d + 1), 5);
    a = Rotl(a ^ t, u) + s[2 * r];
    c = Rotl(c ^ u, t) + s[2 * r + 1];
    const u32 x = a;
    a = b, b = c, c = d, d = x;
  }
  // The rounds used keys 2 to 41, which leaves 42 and 43 for here.
  a += s[2 * HRX4_ROUNDS + 2];
  c += s[2 * HRX4_ROUNDS + 3];
  u8* out = (u8*)output;
  Store(out, a), Store(out + 4, b), Store(out + 8, c), Store(out + 12, d);
}

ORV_API void Hrx__Decrypt_U4(const u32 s[HRX4_ROUND_KEYS], void* output, const void* input) {
  const u8* in = (const u8*)input;
  u32 a = Load(in), b = Load(in + 4), c = Load(in + 8), d = Load(in + 12);
  c -= s[2 * HRX4_ROUNDS + 3];
  a -= s[2 * HRX4_ROUNDS + 2];
  for (u32 r = HRX4_ROUNDS; r >= 1; --r) {
    // The register turn is undone first, so b and d again hold the words from which encryption
    // made t and u.
    const u32 x = d;
    d = c, c = b, b = a, a = x;
    const u32 u = Rotl(d * (2 * d + 1), 5);
    const u32 t = Rotl(b * (2 * b + 1), 5);
    c = Rotr(c - s[2 * r + 1], t) ^ u;
    a = Rotr(a - s[2 * r], u) ^ t;
  }
  d -= s[1];
  b -= s[0];
  u8* out = (u8*)output;
  Store(out, a), Store(out + 4, b), Store(out + 8, c), Store(out + 12, d);
}
