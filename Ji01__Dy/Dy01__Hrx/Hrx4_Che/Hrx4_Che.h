// Guard: the payload cipher (RC6-32/20/32, block by block) and a two-party key
// agreement. Neither protects anything real: the cipher runs without chaining
// or integrity and leaves a short tail plain, and the agreement works on
// 31-bit numbers. The forms stay because callers and files rely on them.
#pragma once

#include "Orvanta.h"

// ---------------------------------------------------------------------------
// Cipher. The 32-byte key is bytes 0-15 of key part 1 followed by bytes 16-31
// of the key record (its first 16 bytes are not read). Blocks are four
// little-endian u32 words. Round keys are secrets: callers wipe them.

constexpr u32 HRX4_ROUNDS = 20;
constexpr u32 HRX4_ROUND_KEYS = 2 * HRX4_ROUNDS + 4;  // 44
constexpr u32 HRX4_BLOCK = 16;
constexpr u32 HRX4_CODEC_UNAVAILABLE = 2;
constexpr u32 HRX4_CODEC_RC6 = 3;

// Codec 3: encrypts (decrypts) floor(count / 16) blocks of input into output,
// each on its own; the bytes of a shorter tail in output are not touched.
// Codec 2 answers 22 and writes nothing; any other codec does nothing, 0.
// Output and input may be the same buffer.
ORV_API u32 Hrx4_Che__Sy__Encode_Yz_wq(u32 codec, void* ignored, const void* key_part1, const void* key_record,
                                       void* output, const void* input, u32 count);
ORV_API u32 Hrx4_Che__Sy__Decode_Yz_wq(u32 codec, void* ignored, const void* key_part1, const void* key_record,
                                       void* output, const void* input, u32 count);
// The key schedule into 44 round keys.
ORV_API void Hrx__VzChy_Code(u32 round_keys[HRX4_ROUND_KEYS], const void* key_part1, const void* key_record);
ORV_API void Hrx__Encrypt_U4(const u32 round_keys[HRX4_ROUND_KEYS], void* output, const void* input);
ORV_API void Hrx__Decrypt_U4(const u32 round_keys[HRX4_ROUND_KEYS], void* output, const void* input);

// ---------------------------------------------------------------------------
// Key agreement: finite-field Diffie-Hellman on 31-bit primes. CallerData is
// the LCG state the random draws advance. X and Shared are secrets: never
// logged; the owner of the record wipes it after use.
struct Org_Trust__VzChy_t {
  u64 CallerData;
  u64 G;        // generator (the smaller of two random primes)
  u64 P;        // modulus (the larger)
  u64 X;        // private exponent, 31 bits
  u64 Public;   // G^X mod P
  u64 Unused;
  u64 Shared;   // other^X mod P
};
static_assert(sizeof(Org_Trust__VzChy_t) == 56);
static_assert(offsetof(Org_Trust__VzChy_t, G) == 8);
static_assert(offsetof(Org_Trust__VzChy_t, P) == 16);
static_assert(offsetof(Org_Trust__VzChy_t, X) == 24);
static_assert(offsetof(Org_Trust__VzChy_t, Public) == 32);
static_assert(offsetof(Org_Trust__VzChy_t, Shared) == 48);

ORV_API void Org_Trust__VzChy_Sender(Org_Trust__VzChy_t* record, u64 caller_data);
ORV_API void Org_Trust__VzChy_Receiver(Org_Trust__VzChy_t* record, u64 caller_data, u64 g, u64 p);
ORV_API void Org_Trust__Gen_Keys(Org_Trust__VzChy_t* record);
ORV_API void Org_Trust__HroChe(Org_Trust__VzChy_t* record, u64 other_public);
