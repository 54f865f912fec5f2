// The conversions against an independent model written in Python: every
// reader and setter over every mode, width, plain/normalised/category 11
// descriptor and the edge values (halves, range ends and just outside, the
// infinities, NaN, denormals, 2^31 +- 1, 2^32 - 1, both components).
// Integer results must match bit for bit, float results within one ulp.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "FatalRecorder.h"
#include "Hrx1_To.h"

using namespace hrx1_to_test;

namespace {

// Two hex digits make one byte, in the order written, so "0aff" gives 0A then FF. A trailing odd
// digit is dropped and an empty string gives an empty vector.
std::vector<u8> Hex(const std::string& s) {
  std::vector<u8> out(s.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<u8>(std::stoul(s.substr(2 * i, 2), nullptr, 16));
  return out;
}

// Distance in representable values; equal NaNs count as equal.
u64 UlpDiff32(u32 a, u32 b) {
  f32 fa, fb;
  std::memcpy(&fa, &a, 4);
  std::memcpy(&fb, &b, 4);
  // This comes first because NaNs with different signs or payloads lie far apart as bit patterns.
  if (std::isnan(fa) && std::isnan(fb)) return 0;
  // Floats are stored as sign and magnitude. Negating the magnitude of a negative one puts all
  // patterns on one integer line, where neighbours differ by 1 and both zeros are 0. The smallest
  // denormals on either side of zero are therefore 2 apart.
  auto key = [](u32 x) -> i64 { return (x & 0x80000000u) ? -static_cast<i64>(x & 0x7FFFFFFFu) : x; };
  const i64 d = key(a) - key(b);
  return static_cast<u64>(d < 0 ? -d : d);
}
u64 UlpDiff64(u64 a, u64 b) {
  f64 fa, fb;
  std::memcpy(&fa, &a, 8);
  std::memcpy(&fb, &b, 8);
  if (std::isnan(fa) && std::isnan(fb)) return 0;
  // Two finite values of opposite sign can be almost 2^64 apart, which overflows i64 but still
  // fits the u64 result.
  auto key = [](u64 x) -> __int128 {
    return (x >> 63) ? -static_cast<__int128>(x & 0x7FFFFFFFFFFFFFFFull) : static_cast<__int128>(x);
  };
  const __int128 d = key(a) - key(b);
  return static_cast<u64>(d < 0 ? -d : d);
}

class ConversionModel : public ValueEnv {};

TEST_F(ConversionModel, EveryReaderAndSetterMatchesTheModel) {
  const std::string path = Home / "model.txt";
  const char* seed = getenv("ORVANTA_MODEL_SEED");
  const char* extra = getenv("ORVANTA_MODEL_EXTRA");  // more raw patterns per descriptor
  std::vector<std::string> argv = {"python3", std::string(ORVANTA_SOURCE_DIR) +
                                                   "/tests/Dy01__Hrx/Hrx1_To/conversion_model.py", path};
  if (seed) argv.push_back(seed);
  // Arguments are positional, so the extra count can only follow a seed; set without
  // ORVANTA_MODEL_SEED it is ignored.
  if (seed && extra) argv.push_back(extra);
  const orvanta_test::RunResult run = orvanta_test::Run(argv, {}, 120.0);
  ASSERT_EQ(run.Status, 0) << run.Out;

  std::ifstream in(path);
  std::string line;
  size_t cases = 0, inexact = 0, failures = 0;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string kind, fn, bits_s, min_s, max_s, before_s, arg_s, want_s;
    u32 component;
    // Every line has all nine fields, whichever kind it is. The component is decimal and the
    // numeric patterns are hex. An "R" line wants a value back; other lines want the member's
    // bytes after a set.
    ls >> kind >> fn >> bits_s >> min_s >> max_s >> component >> before_s >> arg_s >> want_s;
    JyNo__Ti_t d{};
    d.Bits = static_cast<u32>(std::stoul(bits_s, nullptr, 16));
    // The range ends travel as bit patterns, so infinities and last places arrive unchanged.
    d.Word72 = static_cast<u32>(std::stoul(min_s, nullptr, 16));
    d.Word76 = static_cast<u32>(std::stoul(max_s, nullptr, 16));
    std::vector<u8> member = Hex(before_s);
    ++cases;
    bool ok = true;
    std::string got;
    if (kind == "R") {
      if (fn == "wf") {
        const f32 v = JyNo__Vx_Vu__My_wf(&d, member.data(), component);
        u32 b;
        std::memcpy(&b, &v, 4);
        const u64 diff = UlpDiff32(b, static_cast<u32>(std::stoul(want_s, nullptr, 16)));
        ok = diff <= 1;
        inexact += diff != 0;
        got = std::to_string(v);
      } else if (fn == "df") {
        const f64 v = JyNo__Vx_Vu__My_df(&d, member.data(), component);
        u64 b;
        std::memcpy(&b, &v, 8);
        const u64 diff = UlpDiff64(b, std::stoull(want_s, nullptr, 16));
        ok = diff <= 1;
        inexact += diff != 0;
        got = std::to_string(v);
      } else {
        // A signed result is compared through its u32 pattern, so -1 matches ffffffff.
        const u32 v = fn == "wi" ? static_cast<u32>(JyNo__Vx_Vu__My_wi(&d, member.data(), component))
                                 : JyNo__Vx_Vu__My_wu(&d, member.data(), component);
        ok = v == static_cast<u32>(std::stoul(want_s, nullptr, 16));
        got = std::to_string(v);
      }
    } else {
      // The argument is a bit pattern too: "Df" uses all 64 bits, the other setters the low 32.
      const u64 arg = std::stoull(arg_s, nullptr, 16);
      if (fn == "F") {
        f32 x;
        const u32 a = static_cast<u32>(arg);
        std::memcpy(&x, &a, 4);
        JyNo__Vx__F_Chy(&d, member.data(), component, x);
      } else if (fn == "Df") {
        f64 x;
        std::memcpy(&x, &arg, 8);
        JyNo__Vx__Df_Chy(&d, member.data(), component, x);
      } else if (fn == "I") {
        JyNo__Vx__I_Chy(&d, member.data(), component, static_cast<i32>(static_cast<u32>(arg)));
      } else {
        JyNo__Vx__U_Chy(&d, member.data(), component, static_cast<u32>(arg));
      }
      const std::vector<u8> want = Hex(want_s);
      // The whole buffer is compared, so a setter that disturbs a byte outside its component fails
      // as well.
      ok = member == want;
      // A float member may differ in its last place.
      if (!ok && JyNo__Mode(d.Bits) == 2) {
        const u32 w = JyNo__Width(d.Bits), size = w == 5 ? 4 : 8, at = component * size;
        std::vector<u8> a = member, b = want;
        // Both start at zero so that a 4-byte copy leaves its pattern in the low half, on a
        // little-endian machine.
        u64 x = 0, y = 0;
        std::memcpy(&x, a.data() + at, size);
        std::memcpy(&y, b.data() + at, size);
        // With the value itself blanked in both copies, a == b below still demands that every
        // other byte match exactly. Component 1 of a 64-bit member blanks bytes 8 to 15.
        std::memset(a.data() + at, 0, size);
        std::memset(b.data() + at, 0, size);
        const u64 diff = size == 4 ? UlpDiff32(static_cast<u32>(x), static_cast<u32>(y)) : UlpDiff64(x, y);
        ok = a == b && diff <= 1;
        inexact += ok;
      }
      for (u8 c : member) {
        char h[3];
        snprintf(h, sizeof h, "%02x", c);
        got += h;
      }
    }
    // Only the first 20 mismatches are printed, but all are counted for the check after the loop.
    if (!ok && ++failures <= 20) ADD_FAILURE() << line << "\n  got " << got;
  }
  // An empty or cut-off model file would otherwise pass without testing anything.
  EXPECT_GT(cases, 10000u);
  EXPECT_EQ(failures, 0u);
  EXPECT_TRUE(FatalCalls().empty());
  // Kept in the test report for information; it does not decide the result.
  RecordProperty("inexact", static_cast<int>(inexact));
}

}  // namespace
