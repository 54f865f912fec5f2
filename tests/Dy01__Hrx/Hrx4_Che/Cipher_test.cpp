/*
 * Tests a block cipher chosen by codec number and a key agreement between two sides. Cipher calls
 * take the key in two places, sixteen bytes in Part1 and sixteen in the second half of a record,
 * and work on whole 16-byte blocks. Results are compared with fixed vectors and with Crypto++'s
 * RC6, then decrypted again. The last test searches the recorded log for key bytes and agreement
 * values.
 */
#include <cryptopp/rc6.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Hrx4_Che.h"
#include "LogRecorder.h"

namespace {

using orvanta_test::RecordingEnv;

std::vector<u8> Hex(const char* s) {
  std::vector<u8> out;
  // Takes two digits at a time, so a single digit left at the end is dropped.
  for (; s[0] && s[1]; s += 2) out.push_back((u8)std::stoul(std::string(s, 2), nullptr, 16));
  return out;
}

std::string ToHex(const u8* p, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += d[p[i] >> 4], s += d[p[i] & 15];
  return s;
}

// The key record lends bytes 16-31 only: a record whose first half differs
// from key part 1 must not change the cipher.
struct Key {
  u8 Part1[16];
  u8 Record[32];
  // Bytes 0-15 of the key go to Part1 and bytes 16-31 to the same positions in Record. The filler
  // in front makes a cipher that reads the record's first half give a wrong result.
  void Set(const u8* key32) {
    memcpy(Part1, key32, 16);
    memset(Record, 0xA5, 16);
    memcpy(Record + 16, key32 + 16, 16);
  }
};

class Cipher : public RecordingEnv {};

TEST_F(Cipher, PublishedVectors) {
  const struct {
    const char* Key;
    const char* Plain;
    const char* Cipher;
  } cases[] = {
      {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
       "8f5fbd0510d15fa893fa3fda6e857ec2"},
      {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe", "02132435465768798a9bacbdcedfe0f1",
       "c8241816f0d7e48920ad16a1674e5d48"},
  };
  for (const auto& c : cases) {
    Key k;
    // The temporary vector lives until the end of this statement, which is enough because Set
    // copies the bytes.
    k.Set(Hex(c.Key).data());
    const std::vector<u8> plain = Hex(c.Plain);
    u8 out[16], back[16];
    ASSERT_EQ(Hrx4_Che__Sy__Encode_Yz_wq(3, nullptr, k.Part1, k.Record, out, plain.data(), 16), 0u);
    EXPECT_EQ(ToHex(out, 16), c.Cipher);
    ASSERT_EQ(Hrx4_Che__Sy__Decode_Yz_wq(3, nullptr, k.Part1, k.Record, back, out, 16), 0u);
    EXPECT_EQ(ToHex(back, 16), c.Plain);
  }
}

// Random keys and payloads of random lengths against Crypto++'s RC6 in ECB
// form, block by block; the decryption must give the payload back.
TEST_F(Cipher, EqualsCryptoPPOnRandomInput) {
  std::mt19937_64 rng(126);
  const int rounds = getenv("ORVANTA_LONG_TESTS") ? 200000 : 10000;
  for (int n = 0; n < rounds; ++n) {
    u8 key[32];
    for (u8& b : key) b = (u8)rng();
    Key k;
    k.Set(key);
    // Lengths run from 0 to 96. A length of 37 makes two blocks and leaves 5 bytes over.
    const u32 len = (u32)(rng() % 97);
    // out and peer start with the same filler, so comparing them whole also proves that the bytes
    // after the last full block were not written.
    std::vector<u8> in(len), out(len, 0x5C), back(len, 0x5C), peer(len, 0x5C);
    for (u8& b : in) b = (u8)rng();
    CryptoPP::RC6::Encryption enc(key, 32);
    for (u32 i = 0; i + 16 <= len; i += 16) enc.ProcessBlock(in.data() + i, peer.data() + i);
    ASSERT_EQ(Hrx4_Che__Sy__Encode_Yz_wq(3, nullptr, k.Part1, k.Record, out.data(), in.data(), len), 0u);
    ASSERT_EQ(out, peer) << "case " << n << " length " << len;
    ASSERT_EQ(Hrx4_Che__Sy__Decode_Yz_wq(3, nullptr, k.Part1, k.Record, back.data(), out.data(), len), 0u);
    // The leftover bytes never went through the cipher, so the comparison stops at the last full
    // block.
    for (u32 i = 0; i < len / 16 * 16; ++i) ASSERT_EQ(back[i], in[i]) << "case " << n << " byte " << i;
  }
}

TEST_F(Cipher, TailAndInPlace) {
  u8 key[32];
  for (u32 i = 0; i < 32; ++i) key[i] = (u8)(i * 7 + 1);
  Key k;
  k.Set(key);
  u8 in[40], out[40];
  for (u32 i = 0; i < 40; ++i) in[i] = (u8)i;
  memset(out, 0xEE, sizeof out);
  ASSERT_EQ(Hrx4_Che__Sy__Encode_Yz_wq(3, nullptr, k.Part1, k.Record, out, in, 40), 0u);
  for (u32 i = 32; i < 40; ++i) EXPECT_EQ(out[i], 0xEE) << "tail byte " << i;
  EXPECT_NE(memcmp(out, in, 16), 0);
  EXPECT_NE(memcmp(out + 16, in + 16, 16), 0);
  // The same blocks encrypted in place.
  u8 same[40];
  memcpy(same, in, 40);
  ASSERT_EQ(Hrx4_Che__Sy__Encode_Yz_wq(3, nullptr, k.Part1, k.Record, same, same, 40), 0u);
  EXPECT_EQ(memcmp(same, out, 32), 0);
  // In place, the untouched tail still holds the input. That is why all 40 bytes match after
  // decryption below, although only 32 were processed.
  EXPECT_EQ(memcmp(same + 32, in + 32, 8), 0);
  ASSERT_EQ(Hrx4_Che__Sy__Decode_Yz_wq(3, nullptr, k.Part1, k.Record, same, same, 40), 0u);
  EXPECT_EQ(memcmp(same, in, 40), 0);
}

TEST_F(Cipher, OtherCodecs) {
  u8 key[32] = {1, 2, 3};
  Key k;
  k.Set(key);
  u8 in[32], out[32];
  memset(in, 0x11, sizeof in);
  // Codec 2 reports 22 and the others report 0, yet none of them writes output. A result of 0
  // therefore does not by itself mean that data was encrypted.
  const struct {
    u32 Codec;
    u32 Result;
  } cases[] = {{2, 22}, {0, 0}, {1, 0}, {4, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : cases) {
    memset(out, 0x77, sizeof out);
    EXPECT_EQ(Hrx4_Che__Sy__Encode_Yz_wq(c.Codec, nullptr, k.Part1, k.Record, out, in, 32), c.Result) << c.Codec;
    EXPECT_EQ(Hrx4_Che__Sy__Decode_Yz_wq(c.Codec, nullptr, k.Part1, k.Record, out, in, 32), c.Result) << c.Codec;
    for (u8 b : out) ASSERT_EQ(b, 0x77) << "codec " << c.Codec << " wrote";
  }
}

// Sender and receiver exchange public values and reach the same shared
// value; the values stay inside the modulus.
TEST_F(Cipher, AgreementAgrees) {
  for (u64 seed = 1; seed <= 1000; ++seed) {
    Org_Trust__VzChy_t a{}, b{};
    // The multiplication wraps at 64 bits and spreads the small loop numbers over the whole range
    // of seeds.
    Org_Trust__VzChy_Sender(&a, seed * 0x9E3779B97F4A7C15ull);
    ASSERT_LT(a.G, a.P);
    ASSERT_LT(a.P, 1ull << 32);
    ASSERT_LT(a.X, 1ull << 31);
    // The receiver has to work in the sender's group, so G and P are handed over before either
    // side can use the other's public value.
    Org_Trust__VzChy_Receiver(&b, seed * 31 + 7, a.G, a.P);
    Org_Trust__HroChe(&a, b.Public);
    Org_Trust__HroChe(&b, a.Public);
    ASSERT_EQ(a.Shared, b.Shared) << "seed " << seed;
    ASSERT_LT(a.Shared, a.P);
    // New keys for the same group still agree.
    Org_Trust__Gen_Keys(&b);
    // Only b changed its keys, but both sides must compute again: a from b's new public value, b
    // from its new private one.
    Org_Trust__HroChe(&a, b.Public);
    Org_Trust__HroChe(&b, a.Public);
    ASSERT_EQ(a.Shared, b.Shared) << "seed " << seed << " after new keys";
  }
}

TEST_F(Cipher, NothingSecretReachesTheLog) {
  u8 key[32];
  for (u32 i = 0; i < 32; ++i) key[i] = (u8)(0xC0 + i);
  Key k;
  k.Set(key);
  u8 buf[64] = {};
  Hrx4_Che__Sy__Encode_Yz_wq(3, nullptr, k.Part1, k.Record, buf, buf, 64);
  Hrx4_Che__Sy__Decode_Yz_wq(3, nullptr, k.Part1, k.Record, buf, buf, 64);
  // Codec 2 is run as well, so the log of the path that returns 22 is searched too.
  Hrx4_Che__Sy__Encode_Yz_wq(2, nullptr, k.Part1, k.Record, buf, buf, 64);
  Org_Trust__VzChy_t a{}, b{};
  Org_Trust__VzChy_Sender(&a, 12345);
  Org_Trust__VzChy_Receiver(&b, 999, a.G, a.P);
  Org_Trust__HroChe(&a, b.Public);
  const std::string all = All();
  // Looks for the first four key bytes as lower-case hex, c0c1c2c3. Below, X is searched for in
  // decimal and the shared value in hex.
  EXPECT_EQ(all.find(ToHex(key, 4)), std::string::npos) << all;
  char x[32];
  snprintf(x, sizeof x, "%llu", (unsigned long long)a.X);
  EXPECT_EQ(all.find(x), std::string::npos) << all;
  snprintf(x, sizeof x, "%llx", (unsigned long long)a.Shared);
  EXPECT_EQ(all.find(x), std::string::npos) << all;
}

}  // namespace
