// The export page's writers with a system phrase table in package 0: entry
// 57 names the words of coded sentences, entry 201 the level classes.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/TextSupport.h"
#include "Hre4_Dx.h"
#include "Hre7_Me.h"
#include "ReplaceRecorder.h"

namespace orvanta_test {
namespace {

// A file that cannot be opened reads as empty, so a test for absence has to use FileExists
// instead.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test an open page file, the export switched on and a system phrase table whose word
// for byte b is "w" followed by b. The writers append to the page and Written reads it back, so
// tests that write more than once note the size first and look only at what came after.
class ExportPage : public TextStore {
 protected:
  // HomeFolder is the storage behind the home path in SyKi_l, so it must be neither changed nor
  // destroyed while an export can still read that path.
  std::string PagePath, HomeFolder;
  FILE* Page = nullptr;
  void SetUp() override {
    TextStore::SetUp();
    std::vector<std::string> words;
    // Byte 9 gets a word with a '<' in it, which shows whether words are escaped on their way into
    // the page.
    for (u32 b = 0; b < 256; ++b) words.push_back(b == 9 ? "a<" : "w" + std::to_string(b));
    MakePhraseTable(0, HRE7_SYSTEM_PHRASES,
              {{57, words}, {201, {"Sy", "Su", "Zz", "Tra", "Sme", "Dre", "Che", "Trx"}}});
    SyKi_l.HtmlExportOn = 1;
    // The exports write into the system's folders: the home is one.
    HomeFolder = Home.Path + "/";
    // Stores a bare pointer into the string, which is why the string is a member and not a local.
    SyKi_l.Paths[SYKI_PATH_HOME] = HomeFolder.data();
    PagePath = Home / "page.html";
    Page = fopen(PagePath.c_str(), "w");
  }
  // The switch is global, so it is turned off again for whatever test runs next, and the page is
  // closed before the base tears down.
  void TearDown() override {
    if (Page) fclose(Page);
    SyKi_l.HtmlExportOn = 0;
    TextStore::TearDown();
  }
  std::string Written() {
    // The page is read through a second handle, which would miss whatever is still in the stream's
    // buffer.
    fflush(Page);
    return Slurp(PagePath);
  }
};

TEST_F(ExportPage, NothingIsWrittenWhileTheExportIsOff) {
  // SetUp has switched the export on, so this undoes it for the one test.
  SyKi_l.HtmlExportOn = 0;
  const u8 sentence[] = {5, 0, 7, 2, 255};
  Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 63, Page, "%s", "text");
  Hre7_Me__DruDz__Gwx_TiHo_Cha(&Brain, Page, 3);
  Hre7_Me__DruDz__Pe_Cha(&Brain, Page, "Orvanta", 1, "wav", 1);
  Hre7_Me__DruDz__Po_Cha(&Brain, Page, "Orvanta", 7, "png", 4, 4);
  Hre7_Me__DruDz__PePo_Cha(&Brain, Page, "Orvanta", 2, "mp4", 4, 4);
  Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, Page, sentence, sizeof sentence);
  Hre7_Me__DruDz__ViFu_Cha(&Brain, Page, 0, HRE7_SYSTEM_PHRASES, 201);
  // The file writer does report the refusal, with a result other than 0, and must not leave even
  // an empty file.
  EXPECT_NE(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, (Home / "s.txt").c_str(), sentence, sizeof sentence), 0u);
  EXPECT_EQ(Written(), "");
  EXPECT_FALSE(FileExists(Home / "s.txt"));
}

TEST_F(ExportPage, ParagraphsAreEscapedAndStayWithinTheirRoom) {
  Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 63, Page, "%s", "a<b");
  EXPECT_EQ(Written(), "<p class=\"Trx Txt\">a&lt;b</p>\n");
  // Levels 63 down to 56 step through the eight classes.
  const char* classes[8] = {"Trx", "Che", "Dre", "Sme", "Tra", "Zz", "Su", "Sy"};
  for (u32 l = 0; l < 8; ++l) {
    const size_t before = Written().size();
    Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 63 - l, Page, "x");
    EXPECT_EQ(Written().substr(before), std::string("<p class=\"") + classes[l] + " Txt\">x</p>\n");
  }
  const size_t before = Written().size();
  // 600 '<' signs would grow to 2400 bytes as "&lt;". The text is cut to at most 511 bytes, and
  // the length check modulo 4 makes sure that the cut falls between entities and not inside one.
  Hre7_Me__DruDz__DruGyFry_Cha(&Brain, 56, Page, "%s", std::string(600, '<').c_str());
  const std::string p = Written().substr(before);
  const std::string open = "<p class=\"Sy Txt\">";
  ASSERT_EQ(p.substr(0, open.size()), open);
  // The 5 is the length of the closing tag with its line break.
  const std::string body = p.substr(open.size(), p.size() - open.size() - 5);
  EXPECT_LE(body.size(), 511u);
  EXPECT_EQ(body.size() % 4, 0u);
  EXPECT_EQ(body.find("&lt;&lt;"), 0u);
  EXPECT_EQ(p.substr(p.size() - 5), "</p>\n");
}

TEST_F(ExportPage, MediaEntriesLinkTheMediaFolders) {
  char stamp[128];
  Utf8__Timedate__Local__Fo_wu(stamp, sizeof stamp, 12, SyKi_l.MoDz->Now());
  Hre7_Me__DruDz__Po_Cha(&Brain, Page, "Orvanta", 7, "png", 640, 480);
  const std::string page = Written();
  const std::string link = std::string("../Pictures/Orvanta__") + stamp + "__7.png";
  EXPECT_EQ(page, "<br><tt>Snapshot #7</tt><br><img src=\"" + link +
                      "\" width= \"640\" height=\"480\" border =4><br><br>");
  // A quote in the name would end the src attribute early, so it has to arrive as an entity.
  Hre7_Me__DruDz__Pe_Cha(&Brain, Page, "a\"b", 3, "wav", 0);
  EXPECT_NE(Written().find("src=\"../Music/a&quot;b__"), std::string::npos);
  // The stamp is read around the call: a minute may turn meanwhile.
  const size_t before = Written().size();
  char stamp2[128];
  Utf8__Timedate__Local__Fo_wu(stamp, sizeof stamp, 12, SyKi_l.MoDz->Now());
  Hre7_Me__DruDz__PePo_Cha(&Brain, Page, "Orvanta", 2, "mp4", 640, 480);
  Utf8__Timedate__Local__Fo_wu(stamp2, sizeof stamp2, 12, SyKi_l.MoDz->Now());
  // The path stands in the entry twice, in the link and in the video source, and both have to
  // carry the same stamp.
  auto movie = [](const char* at) {
    const std::string path = std::string("../Movies/Orvanta__") + at + "__2.mp4";
    return "<br><strong>Movie #2 <a href=\"" + path +
           "\">\" Download Movie \"</a> </strong><br><video width=\"640\" height=\"480\" controls><source src=\"" +
           path + "\" type=\"video/mp4\"><p>Your user agent does not support the HTML5 Video element.</p></video><br><br>";
  };
  const std::string entry = Written().substr(before);
  // Either stamp is accepted: if the minute turns between the two readings, the export may have
  // used the earlier or the later one.
  EXPECT_TRUE(entry == movie(stamp) || entry == movie(stamp2)) << entry;
}

TEST_F(ExportPage, CodedSentenceAsATextFile) {
  const u8 sentence[] = {5, 0, 7, 2, 255};
  const std::string path = Home / "sentence.txt";
  ASSERT_EQ(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, path.c_str(), sentence, sizeof sentence), 0u);
  // Bytes 5, 7 and 255 give their words. The 0 before a word gives a comma and a space, and the 2
  // gives the line break. In the text below the 0 stands right before the 2 and gives the full
  // stop instead.
  EXPECT_EQ(Slurp(path), "^w5, w7\nw255");
  const u8 ended[] = {5, 0, 2};
  // A file of the user's at "<path>.part" is no temporary of the export's.
  orvanta_test::WriteFile(path + ".part", "the user's");
  // Created only now, so that it covers the second export and not the first.
  ReplaceRecorder recorder;
  ASSERT_EQ(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, path.c_str(), ended, sizeof ended), 0u);
  EXPECT_EQ(Slurp(path), "^w5.\n");
  EXPECT_TRUE(recorder.Replaced(path, "^w5.\n"));
  EXPECT_EQ(Slurp(path + ".part"), "the user's");
  // A relative path is refused, and so is one with ".." in it, even though it would end up inside
  // the home folder.
  EXPECT_EQ(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, "relative.txt", ended, 3), (u32)ORV_INVALID);
  EXPECT_EQ(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, (Home.Path + "/x/../s.txt").c_str(), ended, 3), (u32)ORV_INVALID);
}

// The folder the sentence goes to exchanged with a link to a folder outside
// the system's that holds a file of that name and its part file: the export
// is refused, and the outside's files stay as they were.
TEST_F(ExportPage, ACodedSentenceIntoAFolderSwappedForALinkOutWritesNothingOutside) {
  const u8 sentence[] = {5, 0, 7, 2, 255};
  TempDir outside;
  const std::string folder = Home / "export", link = Home / "lnk";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), link.c_str()), 0);
  WriteFile(outside / "sentence.txt", "the outside's");
  WriteFile(outside / "sentence.txt.part", "the outside's part");
  const std::string path = folder + "/sentence.txt";
  // The first export has to succeed: it shows that the folder is a valid target, so the later
  // refusal comes from the exchange alone, and it leaves the file that is read at the end.
  ASSERT_EQ(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, path.c_str(), sentence, sizeof sentence), 0u);
  // Swaps the two names in one step, so the unchanged path now leads through the link to the
  // outside folder. The second exchange puts the real folder back, without which the last check
  // would read the outside's file.
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_NE(Hre7_Me__DruDz__PyDruGru_Cha(&Brain, path.c_str(), sentence, sizeof sentence), 0u);
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(Slurp(outside / "sentence.txt"), "the outside's");
  EXPECT_EQ(Slurp(outside / "sentence.txt.part"), "the outside's part");
  size_t files = 0;
  // Counting the files also catches a leftover temporary under a name the test does not know.
  for (const auto& e : std::filesystem::directory_iterator(outside.Path)) files += e.is_regular_file();
  EXPECT_EQ(files, 2u) << "nothing new outside";
  EXPECT_EQ(Slurp(path), "^w5, w7\nw255");
}

TEST_F(ExportPage, CodedSentenceHead) {
  // Seven bytes chosen to reach each case: a word to escape, a 0 inside a sentence, a 2 that ends
  // the first sentence and a 2 near the end that closes the text.
  const u8 sentence[] = {0x2A, 9, 0, 2, 7, 2, 255};
  Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, Page, sentence, sizeof sentence);
  const std::string page = Written();
  SCOPED_TRACE(page);
  // The same bytes are listed three times, as binary in groups of four, as hexadecimal and as
  // words.
  EXPECT_NE(page.find("<br><p class=\"JiDru \">0010-1010 0000-1001 0000-0000 0000-0010 0000-0111 0000-0010 "
                      "1111-1111 </p><br>"),
            std::string::npos);
  EXPECT_NE(page.find("<br><p class=\"JiDru \">2A 09 00 02 07 02 FF </p><br>"), std::string::npos);
  EXPECT_NE(page.find("<br><p class=\"JiDru \">w42 a&lt;- w0- w2- w7- w2- w25 </p><br>"), std::string::npos);
  // The 2 at index 3 starts a sentence; the 2 at index 5 lies in the last two
  // bytes and closes the ruby, as does 255.
  EXPECT_NE(page.find("Ha(1) <ruby><p class=\"Tra Txt\">w42</p><rt><p class=\"Sy Txt\">0: w42 2A</p></rt>"
                      "<p class=\"Tra Txt\">a&lt;</p><rt><p class=\"Sy Txt\">1: a&lt; 09</p></rt>"
                      "</ruby>_Hz_1_<ruby></ruby>.  (1)Ha<br><br>Ha(2) <ruby>"
                      "<p class=\"Tra Txt\">w7</p><rt><p class=\"Sy Txt\">4: w7 07</p></rt>"
                      " (2)Ha Yi</ruby> (2)Ha Yi<p class=\"Dre Txt\">"),
            std::string::npos)
      << page;
  // The closing paragraph's breaks are breaks, not text.
  EXPECT_EQ(page.substr(page.size() - 160),
            "<p class=\"Dre Txt\"><br>Export Complete:<br>__Elements(Symbolic Unit^PyTi)_7 <br>__Terms(Meaning "
            "Coordinate^PyHz)_2<br>__Declarations(Pragmatic Unit^PyHa)_2</p>\n");
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

// The walk of the export head: every "<ruby>" it opens is closed once, also
// when the text ends twice, goes on after its end or has no end.
TEST_F(ExportPage, CodedSentenceRubyIsClosedOnce) {
  // Builds what the walk writes for one word: the word itself, then its index in the text, the
  // word again and the byte in hexadecimal. P(7, 2) is byte 7 at index 2.
  auto P = [](int b, int i) {
    char s[160];
    snprintf(s, sizeof s, "<p class=\"Tra Txt\">w%d</p><rt><p class=\"Sy Txt\">%d: w%d %02X</p></rt>", b, i, b, b);
    return std::string(s);
  };
  // In the first case the 0 closes one ruby and opens the next, the 2 in the last two bytes closes
  // that, and the 255 then adds its mark without a second closing tag. With {5, 0, 7} nothing ends
  // the text, so the closing tag comes after the last byte.
  const struct {
    std::vector<u8> bytes;
    std::string walk;
  } cases[] = {
      {{5, 0, 7, 2, 255}, "Ha(1) <ruby>" + P(5, 0) + "</ruby>_Hz_1_<ruby>" + P(7, 2) + " (1)Ha Yi</ruby> (1)Ha Yi"},
      {{5, 2, 7, 2, 255},
       "Ha(1) <ruby>" + P(5, 0) + "</ruby>.  (1)Ha<br><br>Ha(2) <ruby>" + P(7, 2) + " (2)Ha Yi</ruby> (2)Ha Yi"},
      {{}, "Ha(1) <ruby></ruby>"},
      {{5, 0, 7}, "Ha(1) <ruby>" + P(5, 0) + "</ruby>_Hz_1_<ruby>" + P(7, 2) + "</ruby>"},
      {{255, 5, 0, 2, 7}, "Ha(1) <ruby> (1)Ha Yi" "</ruby>" + P(5, 1) + "_Hz_1_<ruby> (1)Ha Yi</ruby>" + P(7, 4)},
      {{255, 2, 7, 7}, "Ha(1) <ruby> (1)Ha Yi</ruby>.  (1)Ha<br><br>Ha(2) <ruby>" + P(7, 2) + P(7, 3) + "</ruby>"},
  };
  for (const auto& c : cases) {
    // All cases write to the same page, so each one looks only at what was added since.
    const size_t before = Written().size();
    Hre7_Me__DruDz__PyDruKeDru_Cha(&Brain, Page, c.bytes.data(), (u32)c.bytes.size());
    const std::string page = Written().substr(before);
    const size_t from = page.find("Ha(1) <ruby>"), to = page.find("<p class=\"Dre Txt\"><br>Export Complete");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(page.substr(from, to - from), c.walk) << c.bytes.size();
  }
}

TEST_F(ExportPage, QualityTableListsAnEntrysPhrases) {
  // Without the host record the table is not written.
  Hre7_Me__DruDz__ViFu_Cha(&Brain, Page, 0, HRE7_SYSTEM_PHRASES, 201);
  EXPECT_EQ(Written(), "");
  // Has to come after the first call, which relies on the record being absent.
  ASSERT_NE(MakeCollection(1, 0x13, 1, 64, 1, 0), nullptr);  // the host boxes
  Hre7_Me__DruDz__ViFu_Cha(&Brain, Page, 0, HRE7_SYSTEM_PHRASES, 201);
  const std::string page = Written();
  EXPECT_NE(page.find("<tbody  id=\"entry\">"), std::string::npos) << page;
  // Rows count from 1, so "#2" holds phrase 1, "Su". Eight phrases end at "#8", and a "#9" would
  // mean that the table ran past its entry.
  EXPECT_NE(page.find("\n<tr class=\"Gx1\"><tabindex=\"1\">\n<td class=\"Sy\">#2</td><td>Su</td><td>Su</td><td>Su</td></tr>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("#8</td><td>Trx</td>"), std::string::npos);
  EXPECT_EQ(page.find("#9</td>"), std::string::npos);
  EXPECT_NE(page.find("</tbody>\n\n\n</table></div>"), std::string::npos);
}

}  // namespace
}  // namespace orvanta_test
