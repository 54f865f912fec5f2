// Descriptor builders, natural ranges and the raw enumeration and reference
// members.
#include <cstring>

#include "FatalRecorder.h"
#include "Hrx1_To.h"

using namespace hrx1_to_test;

namespace {

// Bits as the builder table composes them.
constexpr u32 Num(u32 norm, u32 w, u32 n, u32 mode, u32 sub, u32 cat) {
  // The low two bits, 1, tag a numeric descriptor. The count is stored minus one, so 1 to 4 fit in
  // bits 7-8, and bits 0-18 form the run. Num(0, 5, 3, 0, 0, 1) is 1 | 0x28 | 0x100 | 0x8000 =
  // 0x8129. Bit 6 stays 0 here because the expectation takes it from JYNO_KEPT.
  return 1 | norm << 2 | w << 3 | (n - 1) << 7 | mode << 9 | sub << 11 | cat << 15;
}
// Tag 3 marks an enumeration; the value starts at bit 8 and the run ends at bit 19. Bit 7 belongs
// to no argument, so after the all-ones fill it must come out clear.
constexpr u32 Enum(u32 bit_field, u32 w, u32 value) { return 3 | bit_field << 2 | w << 3 | value << 8; }
// Tag 2 marks a reference, with the kind in bits 8-12.
constexpr u32 Ref(u32 split, u32 w, u32 kind) { return 2 | split << 2 | w << 3 | kind << 8; }

// Exactly a third of the largest finite f32, bit pattern 0x7EAAAAAA, the one the ZiTu row spells
// out. Max - Min of a range with these bounds is still finite.
constexpr f32 kSmallMax = 1.1342745e38f;

// One builder call and the whole descriptor state it must leave behind, kept bits included.
struct Golden {
  const char* name;
  // A plain function pointer, so a row's lambda must not capture anything; arguments are written
  // as constants inside it.
  void (*build)(JyNo__Ti_t*);
  // word72 and word76 are compared as raw words: numeric rows hold the bit patterns of the f32
  // bounds there, the others hold integers.
  u32 bits, type_id, word72, word76;
  f32 default_value;  // -99: untouched
};

// Every builder on a descriptor whose bits were all set: bit 6 and the bits
// above each builder's run survive, the run itself is exactly the table's.
TEST(ValueDescriptor, BuildersWriteTheirGoldenBits) {
  // Gives the bit pattern of a float, for example f(1) = 0x3F800000. The copy avoids reading an
  // f32 through a u32 pointer, which the aliasing rules forbid.
  auto f = [](f32 v) { u32 b; std::memcpy(&b, &v, 4); return b; };
  // The masks name the first bit above each run: 19 for numeric builders, 20 for enumerations, 13
  // for references. Below that bit just JYNO_KEPT survives from the fill.
  const u32 hi19 = 0xFFF80000u | JYNO_KEPT, hi20 = 0xFFF00000u | JYNO_KEPT, hi13 = 0xFFFFE000u | JYNO_KEPT;
  // Plain numeric builders store a natural range, and the normalised call keeps its own -2 and 3.
  // ChoFo at width 5 ends at 0x4F7FFFFF = 4294967040, the largest f32 below 2^32. The two
  // TraVx__ChyHre and ChyHuHi rows are setters: the first may change just bits 15-18, the second
  // just the two range words.
  const Golden golden[] = {
      {"TraVx__ChyTy normalised sub 6", [](JyNo__Ti_t* d) { JyNo__TraVx__ChyTy(d, 1, 6, 1, 4, 2, -2, 3, 77, 5, 6); },
       hi19 | Num(1, 4, 2, 1, 6, 10), 77, f(-2), f(3), -99},
      {"TraVx__ChyTy plain float sub 1", [](JyNo__Ti_t* d) { JyNo__TraVx__ChyTy(d, 0, 1, 2, 5, 1, -2, 3, 77, 0, 0); },
       hi19 | Num(0, 5, 1, 2, 1, 0), 77, f(-kSmallMax), f(kSmallMax), -99},
      {"TraVx__ChyTy plain mode 3", [](JyNo__Ti_t* d) { JyNo__TraVx__ChyTy(d, 0, 4, 3, 3, 1, -2, 3, 77, 0, 0); },
       hi19 | Num(0, 3, 1, 3, 4, 15), 77, f(-kSmallMax), f(kSmallMax), -99},
      {"ChoFo", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_ChoFo(d, 5, 3, 9, 0, 0); },
       hi19 | Num(0, 5, 3, 0, 0, 1), 9, 0, 0x4F7FFFFF, -99},
      {"ChoKz", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_ChoKz(d, 3, 1, 9, 0, 0); }, hi19 | Num(0, 3, 1, 1, 0, 2), 9, 0,
       f(127), -99},
      {"ChoKra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_ChoKra(d, 6, 4, 9, 0, 0); }, hi19 | Num(0, 6, 4, 2, 0, 9), 9,
       0xFF7FFFFF, 0x7F7FFFFF, -99},
      {"ChoKra outside 3-7", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_ChoKra(d, 2, 1, 9, 0, 0); },
       hi19 | Num(0, 2, 1, 2, 0, 15), 9, f(-kSmallMax), f(kSmallMax), -99},
      {"ZiTu", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_ZiTu(d, 5, 1, 9, 0, 0); }, hi19 | Num(0, 5, 1, 2, 5, 8), 9,
       0xFEAAAAAA, 0x7EAAAAAA, 1.0f},
      {"VxDru", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VxDru(d, 4, 1, 9, 0, 0); }, hi19 | Num(0, 4, 1, 0, 1, 1), 9, 0,
       f(65535), -99},
      {"VoFo", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VoFo(d, 3, 4, 9, 0, 0); }, hi19 | Num(1, 3, 4, 0, 2, 3), 9, 0,
       f(1), -99},
      {"GyZi", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_GyZi(d, 3, 1, 9, 0, 0, 0.25f, 4); },
       hi19 | Num(1, 3, 1, 0, 2, 11), 9, f(0.25f), f(4), 1.0f},
      {"VoKra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VoKra(d, 5, 1, 9, 0, 0); }, hi19 | Num(1, 5, 1, 2, 2, 3), 9, 0,
       f(1), -99},
      {"RzKz", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_RzKz(d, 4, 1, 9, 0, 0); }, hi19 | Num(1, 4, 1, 1, 3, 6), 9, f(-1),
       f(1), -99},
      {"RzKra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_RzKra(d, 5, 1, 9, 0, 0); }, hi19 | Num(1, 5, 1, 2, 3, 6), 9,
       f(-1), f(1), -99},
      {"VeRzKz", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VeRzKz(d, 3, 3, 9, 0, 0); }, hi19 | Num(1, 3, 3, 1, 8, 6), 9,
       f(-1), f(1), -99},
      {"VeRzKra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VeRzKra(d, 5, 3, 9, 0, 0); }, hi19 | Num(1, 5, 3, 2, 8, 6), 9,
       f(-1), f(1), -99},
      {"VeVeRzKra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Vx_VeVeRzKra(d, 5, 2, 9, 0, 0); },
       hi19 | Num(1, 5, 2, 2, 11, 6), 9, f(-1), f(1), -99},
      {"ViGro", [](JyNo__Ti_t* d) { JyNo__ChyTra__ViGro(d, 21, 4, 1, 0xAB); }, hi20 | Enum(1, 4, 0xAB), 21, ~0u, ~0u,
       -99},
      {"ViSpo", [](JyNo__Ti_t* d) { JyNo__ChyTra__ViSpo(d, 0x1234, 3); }, hi20 | Enum(1, 3, 5), 13, 0x0000FFFF,
       0x1234, -99},
      {"ViKro__Tx", [](JyNo__Ti_t* d) { JyNo__ChyTra__ViKro__Tx(d, 21, 7, 99); }, hi20 | Enum(0, 5, 7), 21, 0, 99,
       -99},
      {"ViKro__Ti", [](JyNo__Ti_t* d) { JyNo__ChyTra__ViKro__Ti(d, 21, 4, 7, 99); }, hi20 | Enum(0, 4, 7), 21, 0, 99,
       -99},
      {"Va_De split", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_De(d, 5, 0, 9, 31); }, hi13 | Ref(1, 5, 9), 31,
       0xFFFFFFFF, ~0u, -99},
      {"Va_De whole", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_De(d, 6, 1, 9, 31); }, hi13 | Ref(0, 6, 9), 31,
       0xFFFFFFFF, ~0u, -99},
      {"Va_Bra", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_Bra(d, 6, 1, 9, 300, 31); },
       JYNO_KEPT | Ref(0, 6, 9) | 300u << 16, 31, 0xFFFFFFFF, ~0u, -99},
      {"Va_VaTi", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_VaTi(d, 4, 31); }, hi13 | Ref(0, 6, 4), 31, 0xFFFFFFFF, ~0u,
       -99},
      {"Va_DruVy", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_DruVy(d, 0x450001); }, hi13 | Ref(0, 6, 6), 13, 0x450001,
       ~0u, -99},
      {"Va_wTi", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_wTi(d, 4, 31); }, hi13 | Ref(1, 5, 4), 31, 0xFFFFFFFF, ~0u,
       -99},
      {"Va_ToDruGru", [](JyNo__Ti_t* d) { JyNo__ChyTra__Va_ToDruGru(d); }, hi13 | Ref(0, 0, 3), 1, 0, ~0u, -99},
      {"TraVx__ChyHre", [](JyNo__Ti_t* d) { JyNo__TraVx__ChyHre(d, 11); }, ~(15u << 15) | 11u << 15, ~0u, ~0u, ~0u,
       -99},
      {"TraVx__ChyHuHi", [](JyNo__Ti_t* d) { JyNo__TraVx__ChyHuHi(d, -4, 8); }, ~0u, ~0u, f(-4), f(8), -99},
  };
  for (const Golden& g : golden) {
    SCOPED_TRACE(g.name);
    JyNo__Ti_t d;
    // The all-ones fill makes a bit that a builder wrongly clears visible, and ~0u in a row then
    // means that the word was not written.
    std::memset(&d, 0xFF, sizeof d);
    g.build(&d);
    EXPECT_EQ(d.Bits, g.bits) << std::hex << d.Bits << " want " << g.bits;
    EXPECT_EQ(d.JyNy_wJy, g.type_id);
    EXPECT_EQ(d.Word72, g.word72) << std::hex << d.Word72;
    EXPECT_EQ(d.Word76, g.word76) << std::hex << d.Word76;
    // With -99 the word is tested as an integer through Reserved20, since all ones read as an f32
    // are a NaN and equal nothing.
    if (g.default_value != -99) EXPECT_EQ(d.Default, g.default_value);
    else EXPECT_EQ(d.Reserved20, ~0u);
  }
}

// The tag sits above the low 32 bits: 0x1B << 32 | 0x1234. A link of 0 must give a whole 0 without
// its tag, and the second build must also overwrite the links left by the first.
TEST(ValueDescriptor, LinksCarryTheirTags) {
  JyNo__Ti_t d{};
  JyNo__ChyTra__Vx_ChoFo(&d, 3, 1, 9, 0x1234, 0x5678);
  EXPECT_EQ(d.Link1, 0x1B00001234ull);
  EXPECT_EQ(d.Link2, 0xF100005678ull);
  JyNo__ChyTra__Vx_ChoFo(&d, 3, 1, 9, 0, 0);
  EXPECT_EQ(d.Link1, 0u);
  EXPECT_EQ(d.Link2, 0u);
}

TEST(ValueDescriptor, NaturalRanges) {
  struct Case {
    u32 mode, width;
    f32 min, max;
  };
  // A width w stands for 2^w bits, so 3 is 8 bits. The bounds are what f32 can hold: width 5 stops
  // at 4294967040 or 2147483520, while width 6 rounds to 2^64 or 2^63. Width 7 shares the bounds
  // of width 6, and signed ranges still start at 0. Pairs without a natural range fall back to
  // plus and minus kSmallMax.
  const Case cases[] = {
      {0, 3, 0, 255},           {0, 4, 0, 65535},       {0, 5, 0, 4294967040.0f}, {0, 6, 0, 1.8446744e19f},
      {0, 7, 0, 1.8446744e19f}, {1, 3, 0, 127},         {1, 5, 0, 2147483520.0f}, {1, 6, 0, 9.223372e18f},
      {2, 3, -kSmallMax, kSmallMax}, {2, 6, -3.4028235e38f, 3.4028235e38f},
      {0, 2, -kSmallMax, kSmallMax},
  };
  for (const Case& c : cases) {
    const JyNo__Range r = JyNo__HuHi__Gz(c.mode, c.width);
    EXPECT_EQ(r.Min, c.min) << c.mode << " " << c.width;
    EXPECT_EQ(r.Max, c.max) << c.mode << " " << c.width;
  }
  // Indexed by width: 0 to 2 are unsupported and give 15, 3 and 4 share 7, and 6 and 7 share 9.
  // These are the categories that the ZiTu and ChoKra rows carry in bits 15-18.
  const u32 categories[8] = {15, 15, 15, 7, 7, 8, 9, 9};
  for (u32 w = 0; w < 8; ++w) EXPECT_EQ(JyNo__Kra_Hre__Gz(w), categories[w]) << w;
}

TEST(ValueDescriptor, EnumerationBitFields) {
  JyNo__Ti_t d{};
  JyNo__ChyTra__ViGro(&d, 21, 3, 1, 0);
  d.Field.Shift = 4;
  // The builder does not write words 72 and 76, as its golden row shows, so the field has to be
  // filled in by hand.
  d.Field.Mask = 7;
  struct Case {
    u8 before;
    i32 value;
    u32 wrap;
    u8 after;
  };
  // The field is bits 4-6, and 0x5A without it is 0x0A. Clamping 9 gives 7, so 0x0A | 0x70 = 0x7A.
  // Wrapping moves by the mask, 7, and not by the 8 values the field can hold.
  const Case cases[] = {
      {0x5A, 9, 0, 0x7A},   // clamped to the mask
      {0x5A, 9, 1, 0x2A},   // 9 - 7
      {0x5A, -1, 1, 0x6A},  // -1 + 7
      {0x5A, -5, 0, 0x0A},  // clamped to 0
      {0xFF, 3, 0, 0xBF},   // neighbours kept
  };
  for (const Case& c : cases) {
    // The 0xEE bytes show whether a field of width 3 is written back wider than one byte.
    u8 m[4] = {c.before, 0xEE, 0xEE, 0xEE};
    JyNo__Vi__I_Chy(nullptr, &d, m, c.value, c.wrap);
    EXPECT_EQ(m[0], c.after) << c.value << " wrap " << c.wrap;
    EXPECT_EQ(m[1], 0xEE);
  }
  u8 m[4] = {0x5A};
  EXPECT_EQ(JyNo__Vi__My_wq(&d, m), 5u);

  // A 32-bit field high up in its member.
  JyNo__ChyTra__ViGro(&d, 21, 5, 1, 0);
  // The top nibble of a 32-bit word: 0xC << 28 joins the 28 low bits, which must survive, to give
  // 0xCFFFFFFF.
  d.Field.Shift = 28;
  d.Field.Mask = 0xF;
  u32 word = 0x0FFFFFFF;
  JyNo__Vi__I_Chy(nullptr, &d, &word, 0xC, 0);
  EXPECT_EQ(word, 0xCFFFFFFFu);
  EXPECT_EQ(JyNo__Vi__My_wq(&d, &word), 0xCu);
}

TEST(ValueDescriptor, PlainEnumerationsAndReferenceWords) {
  struct Case {
    u32 width;
    u32 stored_bytes;
  };
  // The value is 32 bits wide, so widths 6 and 7 still store four bytes and leave the rest of the
  // member as it was.
  const Case cases[] = {{3, 1}, {4, 2}, {5, 4}, {6, 4}, {7, 4}};
  for (const Case& c : cases) {
    JyNo__Ti_t d{};
    JyNo__ChyTra__Va_De(&d, c.width, 1, 0, 31);
    u8 m[16];
    std::memset(m, 0xCC, sizeof m);
    JyNo__Va__Chy_wTi(nullptr, nullptr, nullptr, &d, m, 0x11223344u);
    // Byte order in memory is little-endian, so a narrow store keeps the low bytes of the value.
    const u8 want[4] = {0x44, 0x33, 0x22, 0x11};
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(m[i], i < c.stored_bytes ? want[i] : 0xCC) << c.width << " @" << i;
    JyNo__Va__ChyStz(&d, m);
    // Clearing covers the full 2^(width - 3) bytes, 8 for width 6 and 16 for width 7, unlike the
    // store above.
    const u32 cleared = c.width == 3 ? 1 : c.width == 4 ? 2 : c.width == 5 ? 4 : c.width == 6 ? 8 : 16;
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(m[i], i < cleared ? 0 : 0xCC) << c.width << " @" << i;
  }
  // A plain enumeration is clamped to the byte at 73 and stored by width.
  JyNo__Ti_t e{};
  JyNo__ChyTra__ViGro(&e, 21, 4, 0, 0);
  // Width 4 stores 16 bits, so 1000 clamped to 200 writes 200 and 0 and leaves the third byte
  // alone.
  e.Field.Mask = 200;
  u8 m[4] = {0xCC, 0xCC, 0xCC, 0xCC};
  JyNo__Vi__I_Chy(nullptr, &e, m, 1000, 0);
  EXPECT_EQ(m[0], 200);
  EXPECT_EQ(m[1], 0);
  EXPECT_EQ(m[2], 0xCC);
  EXPECT_EQ(JyNo__Vi__My_wq(&e, m), 200u);
}

}  // namespace
