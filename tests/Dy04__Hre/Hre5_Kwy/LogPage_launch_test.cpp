// The real host launch opens the log page; lines are logged, drained and
// closed by the real writers; the page is then read by Python's HTML parser
// and run in headless Chromium (from a file address, without a network) to
// check that every row is there, that hostile text stays text, and that the
// sorts and the filter behave like the passes they stand for.
#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest-spi.h>

#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "LaunchSteps.h"
#include "OrvantaTest.h"

namespace orvanta_test {
namespace {

// Both payloads set window.__pwned if a browser ever runs them, one as a script and one through a
// failing image, and the tail adds both kinds of quotes and an ampersand. The raw string must not
// occur in the page, and the harness later looks for a cell whose text begins with it.
constexpr const char* kHostile = "<script>window.__pwned=1</script><img src=x onerror=\"window.__pwned=2\"> 'q' & \"dq\"";

// A path that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller rather than as an error here.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Appended to a copy of the page: runs after the page's own scripts, writes
// its findings into <pre id="RESULT">.
constexpr const char kHarness[] = R"JS(
<pre id="RESULT"></pre>
<script>
(function () {
  var out = [];
  try {
  function ids(t) { var r = []; for (var i = 0; i < t.rows.length; i++) r.push(t.rows[i].getAttribute("data-k")); return r.join(","); }
  function LIT(table, n, number) {
    var dir = "SORT__INC_vstr", switching = true, switchcount = 0;
    while (switching) {
      switching = false;
      var rows = table.rows;
      for (var i = 0; i < rows.length - 1; i++) {
        var x = rows[i].getElementsByTagName("TD")[n];
        if (!x) continue;
        var j = i + 1, y = rows[j].getElementsByTagName("TD")[n];
        if (!number) while (!y && j < rows.length - 1) { j++; y = rows[j].getElementsByTagName("TD")[n]; }
        if (!y) continue;
        var a = number ? Number(x.innerHTML) : x.innerHTML.toLowerCase();
        var b = number ? Number(y.innerHTML) : y.innerHTML.toLowerCase();
        if (dir == "SORT__INC_vstr" ? a > b : a < b) {
          rows[i].parentNode.insertBefore(rows[j], rows[i]);
          switchcount++; switching = true; break;
        } else if (switchcount == 0 && dir == "SORT__INC_vstr") { dir = "SORT__DEC_vstr"; switching = true; }
      }
    }
  }
  var seed = 12345;
  function rnd(n) { seed = (seed * 1103515245 + 12345) & 0x7fffffff; return seed % n; }
  var words = ["a", "B", "b", "ab", "10", "9", "&lt;"];
  var mismatches = 0, cases = 0;
  for (var c = 0; c < 150; c++) {
    var t = document.createElement("table");
    var head = t.insertRow(); head.setAttribute("data-k", "h"); head.innerHTML = "<th>n</th><th>w</th>";
    var count = rnd(10);
    for (var r = 0; r < count; r++) {
      var row = t.insertRow(); row.setAttribute("data-k", String(r));
      if (rnd(5) == 0) row.innerHTML = "<th>s</th><th>section</th>";
      else row.innerHTML = "<td>" + rnd(4) + "</td><td>" + words[rnd(words.length)] + "</td>";
    }
    var columns = [[0, true], [1, false], [0, false]];
    for (var k = 0; k < columns.length; k++) {
      var a = t.cloneNode(true), b = t.cloneNode(true);
      for (var click = 0; click < 2; click++) {
        LIT(a, columns[k][0], columns[k][1]);
        TBL__Sort(b, columns[k][0], columns[k][1]);
        cases++;
        if (ids(a) != ids(b)) { mismatches++; if (mismatches < 4) out.push("MISMATCH " + ids(t) + " col " + k + " click " + click + ": " + ids(a) + " vs " + ids(b)); }
      }
    }
  }
  out.push("SORTCASES " + cases + " MISMATCHES " + mismatches);
  var table = document.getElementById("TBL_0");
  var data = 0; for (var i = 0; i < table.rows.length; i++) if (table.rows[i].getElementsByTagName("TD").length) data++;
  out.push("ROWS " + table.rows.length + " DATA " + data);
  var first = function () { for (var i = 0; i < table.rows.length; i++) { var td = table.rows[i].getElementsByTagName("TD")[0]; if (td) return td.innerHTML; } return ""; };
  TBL_NMBSORT("TBL_0", 0); out.push("IDFIRST1 " + first());
  TBL_NMBSORT(table, 0); out.push("IDFIRST2 " + first());
  TBL_TXTSORT("TBL_0", 4); TBL_TXTSORT("TBL_0", 1);
  document.getElementById("WEBPG__INPUT").value = "zzz-no-such-text";
  TBL_TXTFLT("TBL_0", 4);
  var shown = 0; for (var i = 0; i < table.rows.length; i++) if (table.rows[i].style.display != "none") shown++;
  out.push("FILTERED " + shown);
  document.getElementById("WEBPG__INPUT").value = "";
  TBL_TXTFLT(table, 4);
  shown = 0; for (var i = 0; i < table.rows.length; i++) if (table.rows[i].style.display != "none") shown++;
  out.push("UNFILTERED " + shown);
  var hostile = 0; var tds = table.getElementsByTagName("TD");
  for (var i = 0; i < tds.length; i++) if (tds[i].textContent.indexOf("<script>window.__pwned=1<\/script><img src=x") == 0) hostile++;
  out.push("HOSTILE_AS_TEXT " + hostile);
  out.push("PWNED " + (typeof window.__pwned));
  out.push("IMAGES " + document.getElementsByTagName("img").length);
  } catch (e) { out.push("ERROR " + e + " " + (e.stack || "")); }
  document.getElementById("RESULT").textContent = out.join("\n");
})();
</script>
)JS";

// The child process of the test writes its page into LogFolder, and the parent reads it from there
// once the child has ended. The folder is the only link between the two, since nothing the child
// changes in memory comes back.
class LogPageLaunch : public OrvantaEnv {
 protected:
  std::string LogFolder;
  void SetUp() override {
    OrvantaEnv::SetUp();
    // The fast style forks the child straight from this process, so it inherits LogFolder and the
    // temporary home. The threadsafe style would start the test program again and run SetUp a
    // second time in the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    LogFolder = Home.Path + "/Log/";
    mkdir(LogFolder.c_str(), 0700);
  }
  // The page's file name is chosen by the launch, so it is found by its ending part. The result is
  // empty when the folder cannot be opened or holds no such file, and with several matches the
  // last one readdir returns wins.
  std::string PageFile() {
    DIR* d = opendir(LogFolder.c_str());
    std::string found;
    if (!d) return found;
    while (dirent* e = readdir(d))
      if (strstr(e->d_name, ".html")) found = LogFolder + e->d_name;
    closedir(d);
    return found;
  }
};

TEST_F(LogPageLaunch, RealWritersMakeAPageThatBrowsersReadAndSort) {
  mkdir((Home.Path + "/bin").c_str(), 0700);
  WriteFile(Home / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$HOME/opened.txt\"\n");
  chmod((Home.Path + "/bin/xdg-open").c_str(), 0700);
  // Everything in the block happens in the forked child, including the changed PATH. Its exit code
  // tells how far it got: 3 when the launch left no page or no brain, 4 when the counts or the
  // close are wrong. The two drains frame the section: 40 lines and the hostile one go above it,
  // 20 below, so HtmlLogDrained must be 40 + 1 + 20 = 61. It is read before the close, and fflush
  // is needed because _exit leaves stdio buffers unwritten.
  EXPECT_EXIT(
      {
        Hrz5_Ki__ClockStart(nullptr);
        SyKi_l.Paths[SYKI_PATH_LOG] = strdup(LogFolder.c_str());
        Hrx2_Tz__TxKu__SyKwi__JxTrz(nullptr);
        HriKx_v* ctx = Hrx2_Tz__SyKwi__Brain_p();
        if (!SyKi_l.HtmlLogFile || !ctx) _exit(3);
        for (int i = 0; i < 40; ++i) ORV_LOG(ctx, (u32)(i * 9) & 0x1FF, "line %d of the page", i);
        ORV_LOG(ctx, 0x1C, "%s", kHostile);
        const bool held = Hre5_Kwy__PageLock(ctx);
        Hre5_Kwy__SmuKzSma__TaTiYx__Yu(ctx);
        Hre5_Kwy__PageUnlock(ctx, held);
        Hre5_Kwy__SmuKzSma__Sect__Cha(ctx, "-section <b>&-");
        for (int i = 0; i < 20; ++i) ORV_LOG(ctx, 42, "after %d", i);
        const bool held2 = Hre5_Kwy__PageLock(ctx);
        Hre5_Kwy__SmuKzSma__TaTiYx__Yu(ctx);
        Hre5_Kwy__PageUnlock(ctx, held2);
        const u32 lines = SyKi_l.HtmlLogDrained;
        // The viewer hands the page to the desktop opener (a fake here).
        setenv("PATH", (Home.Path + "/bin:" + getenv("PATH")).c_str(), 1);
        SyKi_l.Flags |= 2;
        JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__Tra(ctx);
        SyKi_l.Flags &= ~2u;
        Hre5_Kwy__SmuKzSma__Yi(ctx);
        fflush(nullptr);
        _exit(lines == 61 && !SyKi_l.HtmlLogFile ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  const std::string path = PageFile();
  // Every later check reads this file, so going on without a page would only repeat the same
  // failure.
  ASSERT_FALSE(path.empty());
  const std::string page = Slurp(path);
  EXPECT_EQ(Slurp(Home / "opened.txt"), "1\n" + path + "\n") << "one argument: the page";
  // rfind with position 0 can match only at the very start, which makes this a test of the page's
  // first bytes.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<h1>Quillent Log </h1><h2>Orvanta : Publish Optimized Release"), std::string::npos);
  EXPECT_NE(page.find("<th class=\"Che\">-section &lt;b&gt;&amp;-</th></tr>\n"), std::string::npos);
  EXPECT_NE(page.find("\n<h1 align = \"center\">-the end-</h1>\n<img id=Biz_img src=\"data:image/png;base64,"),
            std::string::npos);
  EXPECT_NE(page.find("MAILTO:feedback@orvanta.invalid?subject=Application Feedback v4.18_r1"), std::string::npos);
  // The picture is embedded as a data: address and the contact link is a MAILTO, so neither of
  // these two searches trips over them.
  EXPECT_EQ(page.find("http://"), std::string::npos) << "the page fetches nothing";
  EXPECT_EQ(page.find("https://"), std::string::npos) << "the page fetches nothing";
  EXPECT_EQ(page.find(kHostile), std::string::npos);

  // Python's parser reads it: balanced tables, the rows all there.
  const std::string parse = Home / "parse.py";
  // Start tags of rows and tables are counted apart from the table end tags, so a table left open
  // shows as unequal second and third numbers. The parser takes script content as plain data, so
  // markup inside the page's script strings is not counted.
  WriteFile(parse,
            "import sys, html.parser\n"
            "class P(html.parser.HTMLParser):\n"
            "  def __init__(s):\n"
            "    super().__init__(); s.rows = 0; s.tables = 0; s.ends = 0\n"
            "  def handle_starttag(s, t, a):\n"
            "    if t == 'tr': s.rows += 1\n"
            "    if t == 'table': s.tables += 1\n"
            "  def handle_endtag(s, t):\n"
            "    if t == 'table': s.ends += 1\n"
            "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()\n"
            "print(p.rows, p.tables, p.ends)\n");
  RunResult py = orvanta_test::Run({"python3", parse, path});
  // A nonzero status means the parser script itself failed; its output is then an error text, not
  // three numbers.
  ASSERT_EQ(py.Status, 0) << py.Out;
  EXPECT_EQ(py.Out, "63 1 1\n");  // header, 61 lines, one section row

  // The browser runs without a network; where no network namespace can be
  // made (an unprivileged container) it does not run at all.
  ASSERT_EQ(access("/usr/bin/chromium", X_OK), 0) << "chromium is not installed";
  // The checks on the file and the Python parse have already run by now, so a skip gives up only
  // the browser part.
  if (const std::string why = BrowserAtHand(); !why.empty()) GTEST_SKIP() << why;
  // The harness goes into a copy, which leaves the page that the writers made unchanged.
  const std::string copy = Home / "page.html";
  std::string marked = page;
  // Row identities for the comparison of the sorts live in the harness only.
  WriteFile(copy, marked + kHarness);
  std::string failure;
  const std::string result = BrowserResult(Home / "chromium", copy, &failure);
  // A browser that could not run or finish is reported here with its own reason, before the result
  // text is searched.
  ASSERT_EQ(failure, "");
  // 150 random tables times 3 column choices times 2 clicks make 900 comparisons. The second click
  // starts from the order the first one left, so both directions are compared.
  EXPECT_NE(result.find("SORTCASES 900 MISMATCHES 0"), std::string::npos) << result;
  // DATA counts rows that have a TD. The header and the section row are built from TH cells alone,
  // which is the difference between 63 and 61.
  EXPECT_NE(result.find("ROWS 63 DATA 61"), std::string::npos) << result;
  // Ascending rows: the first click sorts down, within the run above the
  // section row (the number sort does not move rows across it).
  EXPECT_NE(result.find("IDFIRST1 41"), std::string::npos) << result;
  EXPECT_NE(result.find("IDFIRST2 1"), std::string::npos) << result;
  // With a text that no row has, the header and the section row are hidden as well, since the
  // count covers all rows of the table.
  EXPECT_NE(result.find("FILTERED 0"), std::string::npos) << result;
  // An empty filter brings back all 63 rows, whatever order the text sorts before it left them in.
  EXPECT_NE(result.find("UNFILTERED 63"), std::string::npos) << result;
  // Had the browser parsed the message as markup, the cell's textContent would no longer begin
  // with the script tag itself.
  EXPECT_NE(result.find("HOSTILE_AS_TEXT 1"), std::string::npos) << result;
  // typeof gives "undefined" only while neither payload has run; either assignment would make it
  // "number".
  EXPECT_NE(result.find("PWNED undefined"), std::string::npos) << result;
  // The one image is the picture at the page's end. An image element made from the hostile line
  // would be the second.
  EXPECT_NE(result.find("IMAGES 1"), std::string::npos) << result;
}

}  // namespace
}  // namespace orvanta_test
