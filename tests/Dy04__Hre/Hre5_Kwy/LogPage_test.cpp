// The HTML log page's writers against a ring filled by the real log and a
// page file in a temporary folder.
#include <math.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

// This opens the file anew, so it sees only what the page's FILE stream has already flushed. Text
// still in the stdio buffer is missing from the result.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fixture stands in for the host launch: a full-size ring in two vectors and an open page
// file, both hooked into the global SyKi_l. Page and SyKi_l.HtmlLogFile name the same stream, and
// TearDown closes it through the global, so a test that closes the page itself must clear
// HtmlLogFile.
class LogPage : public OrvantaEnv {
 protected:
  std::vector<u8> Bytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> Groups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Ring{};
  MoDz__BridgeTable Launch{};
  std::string PagePath;
  FILE* Page = nullptr;
  void SetUp() override {
    OrvantaEnv::SetUp();
    // Slot k owns the bytes from 128 * k on, so slot 2 starts at byte 256. The other fields start
    // at zero, meaning no line has been written there yet.
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) Groups[k] = JxRe__Ti_t{k * 128, 0, 0, 0};
    Ring.JxKz_KuTi.Data = Bytes.data();
    Ring.JxKz_KuTi.Most = (u32)Bytes.size();
    Ring.JxRe_KuTi.Data = (u8*)Groups.data();
    Ring.JxRe_KuTi.Most = HRE5_RING_SLOTS;
    // The clock is replaced in a copy, which leaves the shared MoDz__Table as it is for other
    // tests.
    Launch = MoDz__Table;
    Launch.Monotonic = WindowPerReading;  // thousands of lines of one code
    SyKi_l.MoDz = &Launch;
    // The number of the last line logged and the number of the last line drained must start out
    // equal. The first line then gets number 1 and is the first one a drain looks for.
    SyKi_l.LogSequence = 0;
    SyKi_l.HtmlLogDrained = 0;
    SyKi_l.HtmlExportOn = 1;
    SyKi_l.LogRing = &Ring;
    PagePath = Home / "page.html";
    Page = fopen(PagePath.c_str(), "w");
    SyKi_l.HtmlLogFile = Page;
  }
  void TearDown() override {
    // The ring is made of this fixture's members while SyKi_l outlives them, so the pointer is
    // taken out before they are destroyed.
    SyKi_l.LogRing = nullptr;
    if (SyKi_l.HtmlLogFile) fclose(SyKi_l.HtmlLogFile);
    SyKi_l.HtmlLogFile = nullptr;
    OrvantaEnv::TearDown();
  }
  // The text goes through "%s", so a percent sign in it is logged as it is. The console copy of
  // the line is diverted into a file while the call runs.
  void Log(u32 code, const char* text) {
    CaptureOutput quiet(Home / "console.txt");
    ORV_LOG(nullptr, code, "%s", text);
  }
  // Returns what the file gained during this drain, not just new rows. Bytes buffered earlier and
  // flushed by the drain are part of the result.
  std::string Drain() {
    const size_t before = Slurp(PagePath).size();  // what reached the file so far
    Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr);
    return Slurp(PagePath).substr(before);
  }
};

// The row's time cell splits the seconds into whole minutes and a rest: 125.5 gives 2 minutes and
// 5.5, shown as "2m 05.5s". Negative times show as zero. For 3600.25 the rest of 0.25 is an exact
// tie that printf rounds to even, hence 00.2.
TEST(LogPageCells, MindWhenMinutesAndSeconds) {
  const struct {
    f32 s;
    u32 minutes;
    const char* cell;
  } cases[] = {
      {125.5f, 2, "Kx_3 2m 05.5s"},
      {0.0f, 0, "Kx_3 0m 00.0s"},
      {-4.0f, 0, "Kx_3 0m 00.0s"},
      {59.96f, 0, "Kx_3 0m 60.0s"},  // "%04.1f" rounds the seconds, not the minutes
      {3600.25f, 60, "Kx_3 60m 00.2s"},
      {3e11f, 4294967040u, nullptr},  // beyond 60 x 2^32: the u32 form of -256
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hre5_Kwy__MindWhenMinutes(c.s), c.minutes) << c.s;
    // The overflowing time has no cell text to compare; only its minute count is pinned.
    if (!c.cell) continue;
    Hre5_Kwy__RingHeader h{c.s, 3, 0};
    char row[1024];
    Hre5_Kwy__LogRow(row, sizeof row, 7, &h, "M", "L", "C", "t");
    const std::string want = std::string("<tr><td>7</td><td>") + c.cell +
                             "</td><td>M</td><td>L</td><td class=\"C\">t</td></tr>\n";
    EXPECT_EQ(row, want) << c.s;
  }
  // NaN is checked to give the same number as the time that is too large.
  EXPECT_EQ(Hre5_Kwy__MindWhenMinutes(NAN), 4294967040u);
}

TEST(LogPageCells, EscapeCutsAtACharacterBoundary) {
  // size is the whole output buffer and one byte of it stays reserved, so want can have at most
  // size - 1 bytes. That is why "ab" plus a two-byte character needs 5 and is cut to "ab" at 4. An
  // entity is likewise written whole or dropped.
  const struct {
    std::string in;
    u32 size;
    std::string want;
  } cases[] = {
      {"a<b", 64, "a&lt;b"},
      {"\"&'<>\n", 64, "&quot;&amp;&apos;&lt;&gt;<br>"},
      {"<script>alert(1)</script>", 64, "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"ab\xC3\xA9", 4, "ab"},         // "é" does not fit whole
      {"ab\xC3\xA9", 5, "ab\xC3\xA9"},
      {"x&y", 5, "x"},                 // "&amp;" does not fit whole
      // Controls but tab and line feed, and noncharacters, show as U+FFFD;
      // a broken sequence stays as it is (the page's decoder replaces it).
      {"a\x01" "b\x1F" "c\x7F", 64, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD"},
      {"\t\r\f\x0B", 64, "\t\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", 64, "\xEF\xBF\xBD\xEF\xBF\xBD\xC2\xA0"},
      {"\xEF\xB7\x90\xEF\xB7\xAF\xEF\xB7\xB0", 64, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xB7\xB0"},
      {"\xEF\xBF\xBE\xEF\xBF\xBD\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80", 64,
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"\xED\xA0\x80\xFF\xEF\xBF", 64, "\xED\xA0\x80\xFF\xEF\xBF"},
      {"ab\x01", 5, "ab"},             // U+FFFD does not fit whole
      {std::string(511, '<'), 512, std::string(127 * 4, ' ')},
  };
  for (const auto& c : cases) {
    // The buffer has exactly the size passed on, so a write past that size would leave the
    // allocation.
    std::vector<char> out(c.size);
    const u32 n = Hre7_Me__HtmlEscape(out.data(), c.size, c.in.c_str(), (u32)c.in.size());
    EXPECT_LT(n, c.size);
    // The want of this row is only a filler of the right length. The output is checked here entity
    // by entity instead, and the ordinary comparison is skipped.
    if (c.in[0] == '<' && c.in.size() == 511) {
      // 127 entities of 4 bytes take 508 bytes. One more would fill all 512 and leave nothing for
      // the reserved byte.
      EXPECT_EQ(n, 127u * 4) << "511 '<' stay within 512 bytes";
      for (u32 i = 0; i < n; i += 4) ASSERT_EQ(std::string(out.data() + i, 4), "&lt;");
      continue;
    }
    EXPECT_EQ(std::string(out.data(), n), c.want) << c.in;
  }
}

// The null context shows as Kx_0. Markup in a message must come out as entities in its cell, and
// the drained count must follow the last line written.
TEST_F(LogPage, DrainWritesEachLineOnceWithItsNumber) {
  Log(0, "plain");                                // module 0: class Gwx
  Log(0x18 | 5, "<img src=x onerror=alert(1)> & \"q\" 'a'");
  std::string rows = Drain();
  EXPECT_NE(rows.find("<tr><td>1</td><td>Kx_0 0m "), std::string::npos) << rows;
  EXPECT_NE(rows.find("<td class=\"Gwx\">plain</td></tr>\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("<tr><td>2</td>"), std::string::npos) << rows;
  EXPECT_NE(rows.find("&lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot; &apos;a&apos;</td></tr>\n"),
            std::string::npos)
      << rows;
  EXPECT_EQ(rows.find("<img"), std::string::npos);
  EXPECT_EQ(SyKi_l.HtmlLogDrained, 2u);

  // Nothing new: no rows, but the stream is flushed.
  fputs("<!--pending-->", Page);
  // The mark was still in the stream's buffer when Drain measured the file, so it appears in the
  // result only because a drain without new lines flushes too.
  EXPECT_EQ(Drain(), "<!--pending-->");
  // The return value is the number of the last line drained, not how many rows this call wrote, so
  // it stays 2 although nothing was new.
  EXPECT_EQ(Hre5_Kwy__SmuKzSma__TaTiYx__Yu(nullptr), 2u);
}

TEST_F(LogPage, DrainWaitsForASlotStillBeingWrittenAndSkipsReusedOnes) {
  Log(40, "one");
  // Line 2 has its number but its slot is not written yet.
  __atomic_add_fetch(&SyKi_l.LogSequence, 1, __ATOMIC_SEQ_CST);
  std::string rows = Drain();
  EXPECT_NE(rows.find("<td>1</td>"), std::string::npos);
  EXPECT_EQ(SyKi_l.HtmlLogDrained, 1u);
  // This fills in the slot under the number taken above; going through the log would have taken
  // number 3.
  Hre5_Kwy__RingWrite(nullptr, 40, 2, 1.0f, "two");
  rows = Drain();
  EXPECT_NE(rows.find("<tr><td>2</td>"), std::string::npos) << rows;
  EXPECT_EQ(SyKi_l.HtmlLogDrained, 2u);

  // 5,000 lines between two drains: the first 904 of them were overwritten.
  {
    CaptureOutput quiet(Home / "console.txt");
    // Two lines exist already, so these get the numbers 3 to 5002, and each text repeats its
    // line's own number.
    for (u32 i = 0; i < 5000; ++i) ORV_LOG(nullptr, 40, "n%u", i + 3);
  }
  rows = Drain();
  EXPECT_EQ(rows.find("<tr><td>906</td>"), std::string::npos);
  EXPECT_NE(rows.find("<tr><td>907</td>"), std::string::npos);
  EXPECT_NE(rows.find("<tr><td>5002</td>"), std::string::npos);
  size_t count = 0;
  for (size_t at = rows.find("<tr>"); at != std::string::npos; at = rows.find("<tr>", at + 1)) ++count;
  EXPECT_EQ(count, 4096u);
  // The count moves past the overwritten lines as well, so later drains do not wait for them.
  EXPECT_EQ(SyKi_l.HtmlLogDrained, 5002u);
}

TEST_F(LogPage, HeadSectionAndClose) {
  {
    CaptureOutput console(Home / "console.txt");
    Hre5_Kwy__SmuKzSma__Ya(nullptr);
    Hre5_Kwy__SmuKzSma__Sect__Cha(nullptr, "-startup <ends>-");
    std::string said = console.Stop();
    EXPECT_NE(said.find("Console Output Now Active"), std::string::npos);
    EXPECT_NE(said.find("-the beginning-"), std::string::npos);
    // The console gets the section title as it was given, while the page must have it escaped.
    EXPECT_NE(said.find("-startup <ends>-"), std::string::npos);
  }
  // Slurp reads the file and not the stream, so buffered text has to be written out first.
  fflush(Page);
  const std::string page = Slurp(PagePath);
  const std::string head =
      "\n<h1>Quillent Log </h1><h2>Orvanta : Publish Optimized Release<br>Build: v4.18_r1<br>2025 Mar 12 "
      "01:23:46AM EDT<br>Branch: Tressimor</h2>\n<br><h1>-the beginning-</h1>\n<br>\n<input type=\"text\" "
      "id=\"WEBPG__INPUT\" onkeyup=\"TBL_TXTFLT( TBL_0, 4 )\" placeholder=\"Search for names..\" title=\"Type in a "
      "name\">\n<table id=\"TBL_0\"><tr><th onclick=\"TBL_NMBSORT( TBL_0, 0 )\">ID#</th><th "
      "onclick=\"TBL_TXTSORT( TBL_0, 1 )\">MIND_WHEN</th><th onclick=\"TBL_TXTSORT( TBL_0, 2 )\">TYPE</th><th "
      "onclick=\"TBL_TXTSORT( TBL_0, 3 )\">LVL</th><th onclick=\"TBL_TXTSORT( TBL_0, 4 )\">MSG</th></tr>";
  EXPECT_EQ(page.substr(0, head.size()), head);
  // The comparison covers all the rest of the file, so the table must still be open after the
  // section row. Its cells are TH, not TD, which sets it apart from log rows.
  EXPECT_EQ(page.substr(head.size()),
            "<tr><th>ID#</th><th>MIND_WHEN</th><th>TYPE</th><th>LVL</th><th class=\"Che\">-startup "
            "&lt;ends&gt;-</th></tr>\n");
}

// Export entries written while the log table is open sit in a row of their
// own, up to the next log row or the table's end; the end mark is a heading.
TEST_F(LogPage, ExportsBetweenRowsGetARowOfTheirOwn) {
  {
    CaptureOutput console(Home / "console.txt");
    Hre5_Kwy__SmuKzSma__Ya(nullptr);
  }
  // Only what follows the head matters here, so its length is noted once and cut off below.
  const size_t head = Slurp(PagePath).size();
  Hre7_Me__DruDz__DruGyFry_Cha(nullptr, 63, Page, "%s", "a<b");
  // This entry joins the row that the paragraph before it opened. The row is closed only when the
  // drain below writes a log row.
  Hre7_Me__DruDz__Gwx_TiHo_Cha(nullptr, Page, 1);
  Log(0, "row");
  Drain();
  // These two breaks must share one export row, which the section row then closes. The break after
  // the section opens another, which the table's end closes.
  Hre7_Me__DruDz__Gwx_TiHo_Cha(nullptr, Page, 1);
  Hre7_Me__DruDz__Gwx_TiHo_Cha(nullptr, Page, 1);
  {
    CaptureOutput console(Home / "console.txt");
    Hre5_Kwy__SmuKzSma__Sect__Cha(nullptr, "s");
    Hre7_Me__DruDz__Gwx_TiHo_Cha(nullptr, Page, 1);
    Hre5_Kwy__SmuKzSma__Yi(nullptr);  // no host record: no form, the table still ends
  }
  // The page was closed just above, so both pointers are cleared and TearDown has nothing left to
  // close.
  SyKi_l.HtmlLogFile = Page = nullptr;
  const std::string page = Slurp(PagePath).substr(head);
  // The single cell spans the five columns of the log table.
  const std::string entry = "<tr><th colspan=\"5\" class=\"DruDz\">";
  const std::string want = entry + "<p class=\" Txt\">a&lt;b</p>\n<br>\n</th></tr>\n<tr><td>1</td>";
  EXPECT_EQ(page.substr(0, want.size()), want) << page;
  const std::string middle = "</tr>\n" + entry + "<br>\n<br>\n</th></tr>\n<tr><th>ID#</th>";
  EXPECT_NE(page.find(middle), std::string::npos) << page;
  const std::string end = "</th></tr>\n" + entry + "<br>\n</th></tr>\n</table>\n<h1 align = \"center\">-the end-</h1>\n<img id=Biz_img";
  EXPECT_NE(page.find(end), std::string::npos) << page;
  // Outside the log table (another stream, or no head) nothing is added.
  FILE* other = fopen((Home / "other.html").c_str(), "w");
  Hre7_Me__DruDz__Gwx_TiHo_Cha(nullptr, other, 1);
  fclose(other);
  EXPECT_EQ(Slurp(Home / "other.html"), "<br>\n");
}

TEST_F(LogPage, CloseWithoutAPageWritesOnlyTheConsole) {
  // Closing the stream and clearing the global gives the state of a program without a page;
  // TearDown then leaves the stream alone.
  fclose(Page);
  SyKi_l.HtmlLogFile = nullptr;
  const std::string before = Slurp(PagePath);
  CaptureOutput console(Home / "console.txt");
  Hre5_Kwy__SmuKzSma__Yi(nullptr);
  EXPECT_NE(console.Stop().find("-the end-"), std::string::npos);
  // The file must stay byte for byte as it was, even though the closing line reached the console.
  EXPECT_EQ(Slurp(PagePath), before);
}

TEST(LogPageMedia, ThePictureIsA525By373Png) {
  const std::string text = Hra7_Ta__HTML__PicturePng64();
  ASSERT_GT(text.size(), 100u);
  // Width and height of the IHDR chunk: bytes 16-23 of the file, base64
  // characters 20-31 start at byte 15.
  std::string head = text.substr(0, 32);
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<u8> bytes;
  for (size_t i = 0; i + 4 <= head.size(); i += 4) {
    u32 v = 0;
    // Each character stands for 6 bits, so four of them make the 24 bits that are split into three
    // bytes below. The 32 characters taken give 24 bytes, ending exactly with the last byte of the
    // height.
    for (int k = 0; k < 4; ++k) v = v << 6 | (u32)alphabet.find(head[i + k]);
    bytes.push_back((u8)(v >> 16)), bytes.push_back((u8)(v >> 8)), bytes.push_back((u8)v);
  }
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(std::string((const char*)bytes.data() + 1, 3), "PNG");
  // PNG stores its numbers with the high byte first, so 525 is held as 0, 0, 2, 13, since 2 * 256
  // + 13 = 525.
  const u32 w = (u32)bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];
  const u32 h = (u32)bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23];
  EXPECT_EQ(w, 525u);
  EXPECT_EQ(h, 373u);
  EXPECT_EQ(std::string(Hra7_Ta__HTML__BeepWav64()).substr(0, 4), "UklG");  // "RIFF"
}

TEST(LogPageMedia, InlineImageTags) {
  // Only the returned count is checked: '#' gives 25, while the digit and the letter tried below
  // both give 20.
  EXPECT_EQ(Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(nullptr, nullptr, 0, '#', 0, 0, 128), 25u);
  EXPECT_EQ(Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(nullptr, nullptr, 0, '7', 0, 0, 128), 20u);
  EXPECT_EQ(Hra7_Ta__HTML__TaBra64__ChaJaKu__Yz_wq(nullptr, nullptr, 0, 'x', 0, 0, 128), 20u);
}

TEST(LogPageScripts, WritersCopyFormatsAndStayInTheirRoom) {
  char out[65534];
  u32 n = Hra7_Ta__HTML__JS__CANV_FILL__Fo_wu(nullptr, out, sizeof out);
  // The count includes the closing zero byte, so an empty result counts as 1.
  EXPECT_EQ(n, strlen(out) + 1);
  EXPECT_NE(std::string(out).find("i % 3"), std::string::npos) << "\"%%\" gives \"%\"";
  n = Hra7_Ta__HTML__JS__BEEP__Fo_wu(nullptr, out, sizeof out);
  EXPECT_NE(std::string(out).find("data:audio/wav;base64,UklG"), std::string::npos);
  // The sorts' shared part is whole or absent.
  n = Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu(nullptr, out, 200);
  // In 200 bytes the shared part does not fit, so nothing but the closing zero is written instead
  // of half a function.
  EXPECT_EQ(n, 1u);
  n = Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu(nullptr, out, sizeof out);
  EXPECT_NE(std::string(out).find("function TBL__Sort"), std::string::npos);
  EXPECT_NE(std::string(out).find("function TBL_NMBSORT"), std::string::npos);
}

}  // namespace
}  // namespace orvanta_test
