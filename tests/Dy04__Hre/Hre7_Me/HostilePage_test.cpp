// Pages made by the real log-page and export writers from hostile texts
// (markup, control characters, noncharacters, broken UTF-8, random bytes with
// a fixed seed) are read by html5lib, which reports every place where the
// HTML parsing rules that browsers follow have to recover: a page must have
// none. Each case exercises one kind of content, so a fault shows in the case
// that owns it.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

std::string Python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// Markup that tries to leave the cell, the row or the table it lands in.
const std::vector<std::string> kMarkup = {
    "<script>window.__pwned=1</script><img src=x onerror=\"alert(2)\"> 'q' & \"dq\"",
    "</td></tr></table><p>out</p><table><tr><td>",
    "</th></tr><tr><th colspan=\"5\">",
    "</ruby></rt><rt><ruby>",
    "<!-- unclosed comment",
    "&#0; &#x80; &nbsp &amp",
};

// Every control character but NUL (which ends a text), the C1 controls, the
// noncharacters, and broken or overlong UTF-8.
std::vector<std::string> Controls() {
  std::vector<std::string> out;
  for (int c = 1; c < 32; ++c) out.push_back(std::string("a") + (char)c + "b");
  out.push_back("a\x7F" "b");
  for (int c = 0x80; c < 0xA0; ++c) out.push_back(std::string("a\xC2") + (char)c + "b");
  for (const char* s : {"\xEF\xB7\x90", "\xEF\xB7\xAF", "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xF0\x9F\xBF\xBE",
                        "\xF4\x8F\xBF\xBF", "\xFF\xFE", "\xED\xA0\x80", "\xC0\xBC", "\xE2\x82", "\r\n\f\t"})
    out.push_back(std::string("a") + s + "b");
  return out;
}

class HostilePage : public TextStore {
 protected:
  std::vector<u8> RingBytes = std::vector<u8>(HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES);
  std::vector<JxRe__Ti_t> RingGroups = std::vector<JxRe__Ti_t>(HRE5_RING_SLOTS);
  JxKo__Ti_t Ring{};
  std::mt19937 Random{46};
  std::vector<std::string> Pages;

  void SetUp() override {
    TextStore::SetUp();
    // Phrases are data too: the words of coded sentences, module and level
    // names hold markup and control characters.
    std::vector<std::string> words, modules;
    const std::vector<std::string> controls = Controls();
    for (u32 b = 0; b < 256; ++b) {
      if (b % 3 == 1) words.push_back(kMarkup[b % kMarkup.size()]);
      else if (b % 3 == 2) words.push_back(controls[b % controls.size()]);
      else words.push_back("w" + std::to_string(b));
    }
    for (u32 m = 0; m < 64; ++m) modules.push_back(m % 2 ? kMarkup[m % kMarkup.size()] : "Module" + std::to_string(m));
    MakePhraseTable(0, HRE7_SYSTEM_PHRASES,
                    {{57, words},
                     {154, modules},
                     {201, {"Sy", "Su\x01", "Zz", "Tra\"><b>", "Sme", "Dre", "Che", "Trx'<"}}});
    ASSERT_NE(MakeCollection(1, 0x13, 1, sizeof(Hrz4_Bu__Yz_t), 1, 0), nullptr);  // the host box
    for (u32 k = 0; k < HRE5_RING_SLOTS; ++k) RingGroups[k] = JxRe__Ti_t{k * HRE5_RING_SLOT_BYTES, 0, 0, 0};
    Ring.JxKz_KuTi.Data = RingBytes.data();
    Ring.JxKz_KuTi.Most = (u32)RingBytes.size();
    Ring.JxRe_KuTi.Data = (u8*)RingGroups.data();
    Ring.JxRe_KuTi.Most = HRE5_RING_SLOTS;
    SyKi_l.LogRing = &Ring;
    SyKi_l.LogSequence = SyKi_l.HtmlLogDrained = 0;
    SyKi_l.HtmlExportOn = 1;
    // The pages go only into the system's folders: the home is the log folder.
    SyKi_l.Paths[SYKI_PATH_LOG] = strdup((Home.Path + "/").c_str());
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_LOG]));
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_LOG]);
    SyKi_l.Paths[SYKI_PATH_LOG] = nullptr;
    if (SyKi_l.HtmlLogFile) fclose(SyKi_l.HtmlLogFile);
    SyKi_l.HtmlLogFile = nullptr;
    SyKi_l.LogRing = nullptr;
    SyKi_l.HtmlExportOn = 0;
    TextStore::TearDown();
  }

  std::string RandomText(u32 most) {
    std::string s(1 + Random() % most, ' ');
    for (char& c : s) c = (char)(1 + Random() % 255);
    return s;
  }

  // A page as the opener makes it, with the scripts the host launch copies;
  // the log page also gets its head.
  FILE* Open(const std::string& name) {
    std::string scripts;
    for (u32 (*writer)(HriKx_v*, char*, u32) : {Hra7_Ta__HTML__JS__BEEP__Fo_wu, Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu,
                                                Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu,
                                                Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu}) {
      std::vector<char> text(65534);
      writer(&Brain, text.data(), (u32)text.size());
      scripts += text.data();
    }
    FILE* page = Hre7_Me__DruDz__Ya__DruDz_l(&Brain, 22, Home.Path.c_str(), name.c_str(), "", scripts.c_str());
    EXPECT_NE(page, nullptr) << name;
    Pages.push_back(Home / (name + ".html"));
    return page;
  }
  FILE* OpenLog(const std::string& name) {
    SyKi_l.HtmlLogFile = Open(name);
    {
      CaptureOutput quiet(Home / "console.txt");
      Hre5_Kwy__SmuKzSma__Ya(&Brain);
    }
    return SyKi_l.HtmlLogFile;
  }
  // The log page's end: the full close, or the closing and the document end
  // alone (so that a case leaves the end mark and the picture out).
  void CloseLog(bool end_mark) {
    CaptureOutput quiet(Home / "console.txt");
    if (end_mark) {
      Hre5_Kwy__SmuKzSma__Yi(&Brain);
      return;
    }
    Hre5_Kwy__SmuKzSma__Cha_Closure(&Brain);
    FILE* page = SyKi_l.HtmlLogFile;
    SyKi_l.HtmlLogFile = nullptr;
    Hre7_Me__DruDz__Yi(&Brain, page, 0);
  }
  void Line(u32 code, const std::string& text) {
    const u32 sequence = ++SyKi_l.LogSequence;
    Hre5_Kwy__RingWrite(nullptr, code, sequence, 0.5f * (f32)sequence, text.c_str());
  }
  void Drain() {
    const bool held = Hre5_Kwy__PageLock(&Brain);
    Hre5_Kwy__SmuKzSma__TaTiYx__Yu(&Brain);
    Hre5_Kwy__PageUnlock(&Brain, held);
  }
  void Section(const std::string& title) {
    CaptureOutput quiet(Home / "console.txt");
    Hre5_Kwy__SmuKzSma__Sect__Cha(&Brain, title.c_str());
  }
  void Exports(FILE* page, const std::string& text, int n) {
    Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 56 + (u32)n % 8, page, "%s", text.c_str());
    Hre7_Me__DruDz__Gwx_TiHo_Cha(&Brain, page, (u32)n % 3);
    Hre7_Me__DruDz__Pe_Cha(&Brain, page, text.c_str(), n, text.c_str(), (u32)n & 1);
    Hre7_Me__DruDz__Po_Cha(&Brain, page, text.c_str(), n, "png", 64, 48);
  }

  // html5lib's report on the pages made since the last call: empty when
  // every page parses without an error.
  std::string Errors() {
    std::vector<std::string> argv = {Python(), ORVANTA_SOURCE_DIR "/tests/Dy04__Hre/Hre7_Me/html5_errors.py"};
    argv.insert(argv.end(), Pages.begin(), Pages.end());
    Pages.clear();
    RunResult r = orvanta_test::Run(argv, {}, 600.0);
    EXPECT_NE(r.Status, 2) << r.Out;
    if (r.Status == 0 && !r.Out.empty()) return "unexpected output: " + r.Out;
    return r.Status == 0 ? "" : r.Out.substr(0, 4000);
  }
};

TEST_F(HostilePage, BrowsersParseEveryPageAsWritten) {
  const std::vector<std::string> controls = Controls();
  const struct {
    const char* name;
    std::function<void()> write;
  } cases[] = {
      {"the log page's rows, section rows and end mark",
       [&] {
         OpenLog("rows");
         for (u32 i = 0; i < 24; ++i) Line(i * 9, kMarkup[i % kMarkup.size()]);
         Drain();
         Section(kMarkup[0]);
         Line(0, "plain");
         Drain();
         CloseLog(true);
       }},
      {"a movie entry",
       [&] {
         FILE* page = Open("movie");
         Hre7_Me__DruDz__PePo_Cha(&Brain, page, "Orvanta", 2, "mp4", 640, 480);
         Hre7_Me__DruDz__PePo_Cha(&Brain, page, kMarkup[0].c_str(), 3, kMarkup[1].c_str(), -1, 0);
         Hre7_Me__DruDz__Yi(&Brain, page, 0);
       }},
      {"coded sentences",
       [&] {
         FILE* page = Open("sentences");
         const std::vector<std::vector<u8>> sentences = {
             {5, 0, 7, 2, 255}, {0x2A, 9, 0, 2, 7, 2, 255}, {5, 2}, {2}, {255}, {}, {5, 0, 7},
             {255, 5, 0, 2, 7, 255, 255}, {0, 0, 2, 2, 255, 2}, {1, 4, 7, 10, 13, 16, 19}};
         for (const auto& s : sentences) Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, page, s.data(), (u32)s.size());
         for (int k = 0; k < 20; ++k) {
           std::vector<u8> s(Random() % 40);
           for (u8& b : s) b = (u8)(Random() % 4 == 0 ? (Random() % 2 ? 2 : 255) : Random() % 256);
           Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, page, s.data(), (u32)s.size());
         }
         Hre7_Me__DruDz__Yi(&Brain, page, 0);
       }},
      {"paragraphs and media entries between log rows",
       [&] {
         FILE* page = OpenLog("exports");
         Exports(page, "before the first row", 1);
         for (u32 i = 0; i < 12; ++i) {
           Line(40, "row " + std::to_string(i));
           if (i % 4 == 3) Drain();
           Exports(page, kMarkup[i % kMarkup.size()], (int)i);
         }
         Section("between");
         Exports(page, "after a section", 2);
         Drain();
         Exports(page, "left open at the closing", 3);
         CloseLog(false);
       }},
      {"control characters, noncharacters and broken UTF-8",
       [&] {
         OpenLog("controls");
         for (const std::string& c : controls) Line(40, c);
         Drain();
         for (const std::string& c : controls) Section(c);
         CloseLog(false);
         FILE* page = Open("controls-export");
         for (size_t i = 0; i < controls.size(); ++i) {
           Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 56 + (u32)i % 8, page, "%s", controls[i].c_str());
           Hre7_Me__DruDz__Pe_Cha(&Brain, page, controls[i].c_str(), (int)i, controls[i].c_str(), 1);
         }
         Hre7_Me__DruDz__Yi(&Brain, page, 0);
       }},
      {"random bytes (seed 46)",
       [&] {
         FILE* page = OpenLog("random");
         for (int i = 0; i < 120; ++i) {
           switch (Random() % 6) {
             case 0: Section(RandomText(200)); break;
             case 1: Exports(page, RandomText(300), i); break;
             case 2: Hre7_Me__DruDz__PePo_Cha(&Brain, page, RandomText(40).c_str(), i, "mp4", 16, 9); break;
             case 3: {
               const std::string s = RandomText(60);
               Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, page, (const u8*)s.data(), (u32)s.size());
               break;
             }
             default: Line(Random() % 512, RandomText(HRE5_RING_TEXT_ROOM)), Drain(); break;
           }
         }
         CloseLog(true);
       }},
  };
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(Errors(), "") << c.name;
  }
}

// Appended to a page before "</body>": runs the page's sorts and filter and
// writes what a reader would see into <pre id="RESULT">.
constexpr const char kHarness[] = R"JS(
<pre id="RESULT"></pre>
<script>
(function () {
  var out = [];
  try {
    var table = document.getElementById("TBL_0");
    function order() {
      var r = [];
      for (var i = 1; i < table.rows.length; i++) {
        var row = table.rows[i], td = row.cells[4];
        r.push(row.querySelector("th.DruDz") ? "E" : td ? td.textContent : "?");
      }
      return r.join(",");
    }
    out.push("ENTRIES " + table.querySelectorAll("th.DruDz").length + " NESTED " +
             table.querySelectorAll("th.DruDz table").length + " BEFORE " + table.previousElementSibling.tagName);
    out.push("ORDER " + order());
    var text = document.body.innerText;
    out.push("SUMMARY " + (text.indexOf("Export Complete:\n__Elements(Symbolic Unit^PyTi)_5") >= 0));
    out.push("ESCAPED " + (text.indexOf("a<b") >= 0));
    TBL_TXTSORT("TBL_0", 4); out.push("TEXTSORT " + order());
    TBL_NMBSORT(TBL_0, 0); out.push("NUMBERSORT " + order());
    document.getElementById("WEBPG__INPUT").value = "b";
    TBL_TXTFLT("TBL_0", 4);
    var shown = []; for (var i = 1; i < table.rows.length; i++) if (table.rows[i].style.display != "none") shown.push(order().split(",")[i - 1]);
    out.push("FILTERED " + shown.join(","));
    var cell = table.querySelector("th.DruDz"), look = getComputedStyle(cell);
    out.push("LOOK " + look.fontStyle + " " + look.fontWeight + " " + look.textTransform);
  } catch (e) { out.push("ERROR " + e + " " + (e.stack || "")); }
  document.getElementById("RESULT").textContent = out.join("\n");
})();
</script>
)JS";

// A browser keeps export entries where they were written, leaves them out of
// the sorts and the filter like section rows, also when an entry holds a
// table of its own, and shows them as outside the table.
TEST_F(HostilePage, ABrowserKeepsEntriesInTheirRowsAndSortsAroundThem) {
  ASSERT_EQ(access("/usr/bin/chromium", X_OK), 0) << "chromium is not installed";
  if (const std::string why = BrowserAtHand(); !why.empty()) GTEST_SKIP() << why;
  FILE* page = OpenLog("sorted");
  Line(40, "b");
  Drain();
  Hre7_Me__DruDz__ViFu_Cha(&Brain, page, 0, HRE7_SYSTEM_PHRASES, 201);
  Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 60, page, "%s", "a<b");
  Line(40, "a");
  Line(40, "c");
  Drain();
  const u8 sentence[] = {5, 0, 7, 2, 255};
  Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, page, sentence, sizeof sentence);
  CloseLog(false);
  std::string html = ReadFile(Pages.back());
  Pages.clear();
  html.insert(html.rfind("</body>"), kHarness);
  const std::string copy = Home / "copy.html";
  WriteFile(copy, html);
  std::string failure;
  const std::string result = BrowserResult(Home / "chromium", copy, &failure);
  ASSERT_EQ(failure, "");
  EXPECT_NE(result.find("ENTRIES 2 NESTED 1 BEFORE INPUT"), std::string::npos) << result;
  EXPECT_NE(result.find("ORDER b,E,a,c,E"), std::string::npos) << result;
  // Each entry stays behind the data row above it that sorts last.
  EXPECT_NE(result.find("TEXTSORT a,b,E,c,E"), std::string::npos) << result;
  // The number sort sorts the runs between entries on their own: ID# 2, 1
  // out of ascending order, so ascending.
  EXPECT_NE(result.find("NUMBERSORT b,a,E,c,E"), std::string::npos) << result;
  EXPECT_NE(result.find("FILTERED b\n"), std::string::npos) << result;
  EXPECT_NE(result.find("LOOK normal 400 none"), std::string::npos) << result;
  EXPECT_NE(result.find("SUMMARY true"), std::string::npos) << result;
  EXPECT_NE(result.find("ESCAPED true"), std::string::npos) << result;
}

}  // namespace
}  // namespace orvanta_test
