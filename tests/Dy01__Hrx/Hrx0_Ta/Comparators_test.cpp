/*
 * Checks the comparison functions that Hrx0_Ta__ZzKrz__p picks by link width and key type, calling
 * them directly on one element built in memory, without a store. Compare sets up the element and a
 * minimal cursor, and the table, transitivity, byte-string and text tests go through it. When the
 * keys are equal, the expected result is the cursor's Current minus the Self index in the link
 * record. The text test takes its expected signs from the Hre7_Me comparisons.
 */
#include <math.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "Hre7_Me.h"
#include "Hrx0_Ta.h"
#include "OrvantaTest.h"

namespace {

// One element: its key, then its link record (key distance 32).
struct Element {
  u8 Key[32];
  // Both link records start at the same offset, so one KeyDistance serves either width.
  union {
    TuKz__16_t L16;
    TuKz__32_t L32;
  };
};

// Copies the value's raw bytes, so the argument's type sets the key size. That is why rows cast:
// (u8)200 gives one byte, a plain 200 would give four.
template <typename T>
std::vector<u8> Bytes(T v) {
  std::vector<u8> b(sizeof v);
  memcpy(b.data(), &v, sizeof v);
  return b;
}

i32 Compare(u32 width, u32 key_type, const std::vector<u8>& probe, const std::vector<u8>& key, u32 probe_index,
            u32 self, u32 key_length = 0) {
  Element e{};
  memcpy(e.Key, key.data(), key.size());
  // Self sits at a different offset in each record, so it must be written through the one the
  // tested width reads.
  if (width == 1) e.L16.Self = (u16)self;
  else e.L32.Self = self;
  Hrx0_Ta__Cursor c{};
  // The comparator receives the link record's address; this distance leads back from there to the
  // key.
  c.KeyDistance = offsetof(Element, L16);
  c.KeyLength = key_length;
  c.Current = probe_index;
  Hrx0_Ta__Comparator f = Hrx0_Ta__ZzKrz__p(width, key_type);
  // A fatal assertion cannot be used in a function that returns a value, so a missing comparator
  // is recorded here and yields 0.
  EXPECT_NE(f, nullptr) << key_type;
  return f ? f(&c, probe.data(), &e.L16) : 0;
}

int Sign(i64 v) { return (v > 0) - (v < 0); }

TEST(Comparators, Rows) {
  const f32 nan = NAN;
  struct Row {
    const char* what;
    u32 key_type;
    std::vector<u8> probe, key;
    u32 probe_index, self;
    i32 want;        // exact result, or
    bool sign_only;  // only the sign of want counts
  } rows[] = {
      {"float difference", 4, Bytes(3.0f), Bytes(1.0f), 0, 9, 2, false},
      {"float within one orders by value", 4, Bytes(1.25f), Bytes(1.75f), 5, 2, -1, false},
      {"float within one, above", 5, Bytes(1.75f), Bytes(1.25f), 2, 5, 1, false},
      {"equal floats tie by index", 6, Bytes(1.5f), Bytes(1.5f), 5, 2, 3, false},
      {"minus zero equals zero", 4, Bytes(-0.0f), Bytes(0.0f), 1, 4, -3, false},
      {"NaN after numbers", 4, Bytes(nan), Bytes(1e30f), 0, 1, 1, true},
      {"numbers before NaN", 4, Bytes(-1e30f), Bytes(nan), 0, 1, -1, true},
      {"two NaN tie", 4, Bytes(nan), Bytes(nan), 7, 3, 4, false},
      {"difference saturates", 4, Bytes(1e30f), Bytes(-1e30f), 0, 1, 2147483647, false},
      {"byte difference", 7, Bytes((u8)200), Bytes((u8)100), 0, 1, 100, false},
      {"u16 difference", 8, Bytes((u16)1), Bytes((u16)65535), 0, 1, -65534, false},
      {"u32 unsigned", 9, Bytes((u32)0xFFFFFFFF), Bytes((u32)1), 0, 1, 1, false},
      {"u32 tie", 9, Bytes((u32)7), Bytes((u32)7), 2, 9, -7, false},
      {"u64 unsigned", 10, Bytes((u64)1), Bytes(~(u64)0), 0, 1, -1, false},
      {"signed byte", 11, Bytes((u8)0xFF), Bytes((u8)1), 0, 1, -2, false},
      {"16-bit difference", 12, Bytes((u16)300), Bytes((u16)100), 0, 1, 200, false},
      {"tolerant float: near values still ordered", 13, Bytes(1.0f), Bytes(1.0f + ldexpf(1, -23)), 9, 1, -1,
       false},
      {"tolerant float: apart", 13, Bytes(1.001f), Bytes(1.0f), 0, 9, 1, false},
      {"tolerant float tie", 13, Bytes(2.0f), Bytes(2.0f), 3, 1, 2, false},
      {"tolerant double", 14, Bytes(1.0), Bytes(1.0 + ldexp(1, -52)), 9, 1, -1, false},
      {"tolerant double NaN last", 14, Bytes((f64)NAN), Bytes(1.0), 0, 1, 1, false},
  };
  for (const Row& r : rows) {
    // The key rules must not depend on the link width, so each row has one expected result for
    // both.
    for (u32 width : {1u, 2u}) {
      i32 got = Compare(width, r.key_type, r.probe, r.key, r.probe_index, r.self);
      if (r.sign_only) EXPECT_EQ(Sign(got), Sign(r.want)) << r.what << " width " << width;
      else EXPECT_EQ(got, r.want) << r.what << " width " << width;
    }
  }
}

// The float-difference and tolerant rules are not transitive; the tree order
// must be, or a tree loses elements.
TEST(Comparators, FloatOrdersAreTransitive) {
  // Neighbours are 0.9 apart, so a truncated difference would call them equal, yet a and c differ
  // by 1.8. The indexes fall as the values rise, so a false tie shows up as a positive result,
  // such as 3 - 2 = 1.
  const f32 a = 1.0f, b = 1.9f, c = 2.8f;
  for (u32 kt : {4u, 13u}) {
    EXPECT_LT(Compare(2, kt, Bytes(a), Bytes(b), 3, 2), 0) << kt;
    EXPECT_LT(Compare(2, kt, Bytes(b), Bytes(c), 2, 1), 0) << kt;
    EXPECT_LT(Compare(2, kt, Bytes(a), Bytes(c), 3, 1), 0) << kt;
  }
}

TEST(Comparators, ByteStringsOverKeyLength) {
  // Only the fourth byte differs, so the key length alone decides between tie and order. At length
  // 4 the result must be negative although the index difference is 4 - 1 = 3.
  std::vector<u8> p = {'a', 'b', 'c', 'X'}, k = {'a', 'b', 'c', 'Y'};
  for (u32 kt : {3u, 18u, 21u}) {
    EXPECT_EQ(Compare(1, kt, p, k, 4, 1, 3), 3) << kt;  // tie within three bytes
    EXPECT_LT(Compare(1, kt, p, k, 4, 1, 4), 0) << kt;
  }
}

TEST(Comparators, Lookup) {
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(1, 2), nullptr);
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(3, 9), nullptr);
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(0, 9), nullptr);
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(2, 22), nullptr);
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(1, 22), nullptr);
  // Several key types may share one function, but the two widths may not, since they read Self
  // from different places.
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(2, 4), Hrx0_Ta__ZzKrz__p(2, 6));
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(1, 3), Hrx0_Ta__ZzKrz__p(1, 20));
  EXPECT_NE(Hrx0_Ta__ZzKrz__p(1, 9), Hrx0_Ta__ZzKrz__p(2, 9));
  for (u32 kt = 3; kt <= 21; kt++) {
    EXPECT_NE(Hrx0_Ta__ZzKrz__p(1, kt), nullptr) << kt;
    EXPECT_NE(Hrx0_Ta__ZzKrz__p(2, kt), nullptr) << kt;
  }
  TaDx layout{};
  // The key type lies above the low three bits of Parts: 9 << 3 is 72, and 72 >> 3 gives 9 back.
  layout.Parts = 9 << 3;
  EXPECT_EQ(Hrx0_Ta__KeyType(&layout), 9u);
  // Type 2 has no comparator, so it is reported as 0; the set low bits must not leak into the
  // result.
  layout.Parts = 2 << 3 | 7;
  EXPECT_EQ(Hrx0_Ta__KeyType(&layout), 0u);
}

// Each half reads the tie-break index where its link record keeps it.
TEST(Comparators, TieBreakReadsTheHalfsSelfIndex) {
  Element e{};
  memset(&e.L32, 0, sizeof e.L32);
  e.L16.Self = 7;   // byte 6
  e.L32.Self = 20;  // byte 12, past the 16-bit record
  // The same key on both sides forces the tie, leaving 10 - 7 = 3 for width 1 and 10 - 20 = -10
  // for width 2.
  u32 key = 5;
  memcpy(e.Key, &key, 4);
  Hrx0_Ta__Cursor c{};
  c.KeyDistance = offsetof(Element, L16);
  c.Current = 10;
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(1, 9)(&c, &key, &e.L16), 3);
  EXPECT_EQ(Hrx0_Ta__ZzKrz__p(2, 9)(&c, &key, &e.L32), -10);
}

std::vector<u8> EncodeText(const std::string& text, u32 size) {
  // Zero filling gives the bytes after the encoded text a fixed value, so equal texts yield equal
  // buffers.
  std::vector<u8> out(size, 0);
  Hre7_Me__DecoderState state{};
  Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
  Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, out.data(), size, text.c_str(), (u32)text.size(), &state, &view);
  return out;
}

std::string RandomText(std::mt19937& rng) {
  static const char* pieces[] = {"a", "b", "B", "z", "Z", "0", " ", "é", "É", "ß", "ä", "ж", "中", "-", "."};
  std::string s;
  // Zero to seven pieces, so empty texts occur too. Plain remainders of the generator's output
  // keep the sequence the same on every platform for a given seed.
  u32 n = rng() % 8;
  for (u32 i = 0; i < n; i++) s += pieces[rng() % (sizeof pieces / sizeof *pieces)];
  return s;
}

// Keys are read over the key length only; the compact-text comparisons read
// their second text further, so they get a padded copy here.
TEST(Comparators, TextKeysAgreeWithCompactTextComparisons) {
  const u32 kKey = 48;
  typedef int (*TextCompare)(const SkzDru_t*, const SkzDru_t*, u32);
  const struct {
    u32 key_type;
    TextCompare reference;
  } kinds[] = {{15, Hre7_Me__NuDru__KrzKra__wi}, {16, Hre7_Me__NuDru__KrzGwo__wi}, {17, Hre7_Me__NuDru__KrzKry__wi}};
  std::mt19937 rng(29);
  std::vector<u8> padded(16384 + 64);
  for (int i = 0; i < 10000; i++) {
    std::vector<u8> a = EncodeText(RandomText(rng), kKey), b = EncodeText(RandomText(rng), kKey);
    // Random pairs are seldom equal, so every seventh is made equal to exercise the tie.
    if (i % 7 == 0) b = a;
    std::fill(padded.begin(), padded.end(), 0);
    memcpy(padded.data(), b.data(), kKey);
    for (auto& k : kinds) {
      int want = Sign(k.reference(a.data(), padded.data(), kKey));
      i32 got = Compare(2, k.key_type, a, b, 6, 4, kKey);
      // Only signs are compared, as the two sides need not agree on magnitude. Where the reference
      // finds equality, the index must decide: 6 - 4 = 2.
      if (want) ASSERT_EQ(Sign(got), want) << "key type " << k.key_type << " pair " << i;
      else ASSERT_EQ(got, 2) << "key type " << k.key_type << " pair " << i;
    }
  }
}

}  // namespace
