/*
 * Checks the numeric routines: a spectrum of magnitudes, a forward and inverse wavelet transform,
 * and two unfinished buffer metrics. The spectrum is compared with constant input and with FFTW.
 * The wavelet pair works in place with a scratch buffer of the same length; the forward pass puts
 * approximations in the first half and details in the second, and the inverse restores the
 * samples. The wavelet self test is run with its print function replaced, so its output can be
 * checked line by line.
 */
#include <gtest/gtest.h>

#include <fftw3.h>
#include <math.h>
#include <stdarg.h>

#include <random>
#include <string>
#include <vector>

#include "Hro7_Ja.h"
#include "OrvantaTest.h"

TEST(Spectrum, ZerosAndConstants) {
  std::vector<u16> samples(2 * 64, 0);
  std::vector<f32> out(64, 9);
  Hro7_Ja_Freq_DFT(out.data(), samples.data(), 64, 64);
  for (f32 v : out) EXPECT_EQ(v, 0.0f);
  for (u32 k = 0; k < 64; ++k) samples[2 * k] = 1000, samples[2 * k + 1] = 234;  // d = 1234
  Hro7_Ja_Freq_DFT(out.data(), samples.data(), 64, 64);
  // A constant has energy in bin 0 only: 64 steps of 1234 over 32767 is about 2.41.
  EXPECT_NEAR(out[0], 64 * 1234 / 32767.0, 1e-4);
  for (int b = 1; b < 64; ++b) EXPECT_LT(out[b], 1e-3) << b;
  // No bins: nothing written; no steps: zeros.
  out.assign(64, 9);
  Hro7_Ja_Freq_DFT(out.data(), samples.data(), 0, 64);
  EXPECT_EQ(out[0], 9.0f);
  // Three bins with no steps clears exactly three entries; the 9 in out[3] shows nothing past the
  // bin count is touched.
  Hro7_Ja_Freq_DFT(out.data(), samples.data(), 3, 0);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[3], 9.0f);
}

// Against FFTW in double precision. The spectrum is computed in 32-bit floats
// with a phasor advanced by repeated rotation, so its error grows with the
// length; it is measured relative to the largest magnitude.
TEST(Spectrum, AgreesWithFftw) {
  std::mt19937 g(11);
  std::uniform_int_distribution<int> sample(0, 65535);
  for (u32 count : {16u, 256u, 1000u}) {
    std::vector<u16> samples(2 * count);
    for (u16& s : samples) s = (u16)sample(g);
    u32 bins = count + 5;  // bins beyond count repeat the spectrum
    std::vector<f32> out(bins);
    Hro7_Ja_Freq_DFT(out.data(), samples.data(), (i32)bins, count);

    std::vector<f64> in(count);
    // Each time step is the sum of its two interleaved samples, so it ranges from 0 to 131070.
    for (u32 k = 0; k < count; ++k) in[k] = (f64)samples[2 * k] + samples[2 * k + 1];
    fftw_complex* spec = fftw_alloc_complex(count / 2 + 1);
    // FFTW_ESTIMATE leaves the input array alone while planning. A measuring plan would overwrite
    // the samples already placed in it.
    fftw_plan plan = fftw_plan_dft_r2c_1d((int)count, in.data(), spec, FFTW_ESTIMATE);
    fftw_execute(plan);
    f64 largest = 0, worst = 0;
    std::vector<f64> ref(count);
    for (u32 b = 0; b < count; ++b) {
      // FFTW returns count / 2 + 1 bins for real input. For 16 steps, bin 15 takes the magnitude
      // of bin 1.
      u32 h = b <= count / 2 ? b : count - b;  // real input: conjugate symmetry
      ref[b] = hypot(spec[h][0], spec[h][1]) / 32767.0;
      largest = std::max(largest, ref[b]);
    }
    for (u32 b = 0; b < bins; ++b) worst = std::max(worst, fabs(out[b] - ref[b % count]));
    fftw_destroy_plan(plan);
    fftw_free(spec);
    EXPECT_LT(worst / largest, 2e-6 * count) << count;
    printf("DFT vs FFTW, %u steps: max error %.3g of the largest magnitude\n", count, worst / largest);
  }
}

// The self test's cubic, repeated here so its printed values can be checked: i = 31 gives 5 + 31 +
// 384.4 - 595.82 = -175.42.
static f64 Signal(int i) { return 5 + i + 0.4 * i * i - 0.02 * i * i * i; }

TEST(Wavelet, RoundTrip) {
  std::mt19937 g(3);
  std::uniform_real_distribution<f64> v(-1000, 1000);
  for (u32 n : {2u, 4u, 6u, 64u, 1024u}) {
    std::vector<f64> x(n + 2), orig, scratch(n + 2, 0);
    for (f64& e : x) e = v(g);
    x[n] = x[n + 1] = 12345;  // guards
    scratch[n] = scratch[n + 1] = 777;
    orig = x;
    fwt97(x.data(), n, scratch.data());
    iwt97(x.data(), (i32)n, scratch.data());
    f64 worst = 0;
    for (u32 i = 0; i < n; ++i) worst = std::max(worst, fabs(x[i] - orig[i]));
    EXPECT_LT(worst, 1e-9) << n;
    EXPECT_EQ(x[n], 12345.0);
    EXPECT_EQ(scratch[n], 777.0);
  }
}

TEST(Wavelet, KnownCoefficients) {
  // A constant signal: approximations sqrt(2) c, details 0.
  std::vector<f64> x(16, 3.0), scratch(16);
  fwt97(x.data(), 16, scratch.data());
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(x[i], sqrt(2.0) * 3, 1e-6);
  for (int i = 8; i < 16; ++i) EXPECT_NEAR(x[i], 0, 1e-8);  // ten-digit constants
  // n = 2: only the end terms act.
  f64 two[2] = {1, 3}, s2[2];
  fwt97(two, 2, s2);
  // The lifting steps by hand: d, a, d, a, each using the value just updated, so their order
  // matters. A single pair has one neighbour that counts for both sides, hence the factor 2. Here
  // d starts as 3 - 3.172268684 = -0.172268684. The two final scale factors are reciprocals of
  // each other.
  f64 d = 3 + 2 * -1.586134342 * 1;
  f64 a = 1 + 2 * -0.05298011854 * d;
  d += 2 * 0.8829110762 * a;
  a += 2 * 0.4435068522 * d;
  EXPECT_DOUBLE_EQ(two[0], a * 1.149604398);
  EXPECT_DOUBLE_EQ(two[1], d * 0.869864452275695);
  // The self test's signal round-trips to its own samples.
  f64 sig[32], s32[32];
  for (int i = 0; i < 32; ++i) sig[i] = Signal(i);
  fwt97(sig, 32, s32);
  iwt97(sig, 32, s32);
  EXPECT_NEAR(sig[0], 5.0, 1e-9);
  EXPECT_NEAR(sig[31], -175.42, 1e-9);
}

TEST(Wavelet, RejectsOddAndShortLengths) {
  // Odd lengths, lengths below 2 and negative lengths must leave both the data and the scratch
  // buffer as they were.
  f64 x[5] = {1, 2, 3, 4, 5}, s[5] = {9, 9, 9, 9, 9};
  fwt97(x, 3, s);
  iwt97(x, 3, s);
  fwt97(x, 1, s);
  iwt97(x, 0, s);
  iwt97(x, -4, s);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(x[i], i + 1.0);
    EXPECT_EQ(s[i], 9.0);
  }
}

namespace {
std::vector<std::string> g_printed;
void CapturePrint(const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g_printed.push_back(buf);
}
}  // namespace

class WaveletSelfTest : public orvanta_test::OrvantaEnv {};

TEST_F(WaveletSelfTest, PrintsSignalCoefficientsAndReconstruction) {
  // Copies the whole table so that the entries other than Print keep working.
  MoDz__BridgeTable table = MoDz__Table;
  table.Print = CapturePrint;
  SyKi_l.MoDz = &table;
  g_printed.clear();
  Xfm_HaGri(nullptr);
  // Three blocks of one heading and 32 values, with a line break between blocks: 101 prints. The
  // breaks fall at 33 and 67, so the blocks start at 0, 34 and 68.
  ASSERT_EQ(g_printed.size(), 3u * 33 + 2);
  EXPECT_EQ(g_printed[0], "\nOriginal signal:");
  EXPECT_EQ(g_printed[1], "\nx[0] = 5.000000");
  EXPECT_EQ(g_printed[32], "\nx[31] = -175.420000");
  EXPECT_EQ(g_printed[33], "\n");
  EXPECT_EQ(g_printed[34], "\nWavelets coefficients:");
  EXPECT_EQ(g_printed[35].rfind("\nwc[0] = ", 0), 0u);
  EXPECT_EQ(g_printed[67], "\n");
  EXPECT_EQ(g_printed[68], "\nReconstructed signal:");
  EXPECT_EQ(g_printed[69], "\nxx[0] = 5.000000");
  EXPECT_EQ(g_printed[100], "\nxx[31] = -175.420000");
}

TEST(BufferMetrics, Unfinished) {
  EXPECT_EQ(Calc_BUF__SNR_df(nullptr, nullptr, 3, 4), 0.0);
  // A product of zero gives NaN, any other product used here gives 0. 65536 x 65536 is 2^32, which
  // is zero in 32 bits.
  EXPECT_TRUE(std::isnan(Calc_BUF__SNR_df(nullptr, nullptr, 0, 4)));
  EXPECT_TRUE(std::isnan(Calc_BUF__SNR_df(nullptr, nullptr, 65536, 65536)));  // the product wraps to 0
  EXPECT_EQ(Calc_BUF__Img_Vi_wf(), 0.0f);
}
