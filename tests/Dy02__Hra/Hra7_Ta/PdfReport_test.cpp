/*
 * Writes the whole PDF report from small generated images into a temporary folder, then checks the
 * finished file and the cases where the report is refused. The fixture has to make the images and
 * note the folder as a system folder before a test calls Hra7_Ta__PDF__Chy_y__KoRi, which returns
 * 1 for a written report and 0 for a refused one. After that a test inspects the saved file
 * through qpdf and the poppler tools, searches its raw bytes, or looks for messages in the
 * recorded log.
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <unistd.h>

#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "PdfTestSupport.h"
#include "ReplaceRecorder.h"

using namespace pdf_test;
using orvanta_test::FileExists;
using orvanta_test::Logged;
using orvanta_test::ReadFile;
using orvanta_test::TempDir;
using orvanta_test::WriteFile;

namespace {

class PdfReport : public orvanta_test::RecordingEnv {
 protected:
  void SetUp() override {
    RecordingEnv::SetUp();
    // The report's images, made small.
    const std::vector<std::vector<std::string>> images = {
        {"-size", "64x48", "gradient:navy-black", "PDF_Stationary.jpg"},
        {"-size", "16x16", "gradient:yellow-red", "-depth", "8", "PNG24:PDF_Icon00.png"},
        {"-size", "24x24", "plasma:fractal", "-seed", "3", "Sa01__KonRul.jpg"},
        {"-size", "24x24", "gradient:green-white", "Sa03__RoboFace.jpg"},
        {"-size", "64x48", "gradient:purple-black", "PDF_Cover.jpg"},
    };
    for (const auto& args : images) {
      std::vector<std::string> argv{"convert"};
      argv.insert(argv.end(), args.begin(), args.end());
      // A reference into argv, so the assignment below rewrites the argument that is passed to
      // convert.
      std::string& out = argv.back();
      // An output name may carry a format prefix that must stay in front of the path:
      // "PNG24:PDF_Icon00.png" splits after the colon, and the folder goes between "PNG24:" and
      // the file name. Names without a colon just get the folder in front.
      size_t colon = out.find(':');
      out = colon == std::string::npos ? Dir / out : out.substr(0, colon + 1) + (Dir / out.substr(colon + 1));
      auto r = Tool(argv);
      ASSERT_EQ(r.Status, 0) << r.Out;
    }
    // A folder of the system's, as the start notes its folders.
    SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = strdup((Dir.Path + "/").c_str());
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_DOCUMENTS]));
  }
  void TearDown() override {
    // The path was made with strdup, so it is released here; a test that points the entry
    // elsewhere has to put another heap string there.
    free(SyKi_l.Paths[SYKI_PATH_DOCUMENTS]);
    SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = nullptr;
    RecordingEnv::TearDown();
  }
  TempDir Dir;
};

TEST_F(PdfReport, WritesSixPagesWithOutlineGridAndChapters) {
  WriteFile(Dir / "Orvanta_Report_Body.txt",
            "Status body text: every subsystem reports in. " + std::string(5000, 'z'));
  // Starts at zero, so the sizes checked after the call can only have been filled in by it.
  Hra7_Ta__PdfReport metrics{0, 0, 0};
  orvanta_test::ReplaceRecorder recorder;
  ASSERT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, Dir.Path.c_str()), 1);
  EXPECT_EQ(metrics.Unit, 792);
  EXPECT_EQ(metrics.Width, 792);
  EXPECT_EQ(metrics.Height, 612);
  EXPECT_TRUE(Logged(187, "PDF_Report_Began: 792.000 612.000"));
  EXPECT_TRUE(Logged(191, "SRC_IMG: 8"));
  EXPECT_TRUE(Logged(191, "SRC_IMG: 14"));
  std::string path = Dir / "Orvanta_Report.pdf";
  ASSERT_TRUE(FileExists(path));
  // A finished save leaves no part file next to the report.
  EXPECT_FALSE(FileExists(path + ".part"));
  EXPECT_TRUE(recorder.Replaced(path, ReadFile(path)));
  ExpectQpdfClean(path);
  std::string info = PdfInfo(path);
  EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Orvanta Report\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Orvanta Vardoni\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer:        Kelvarine LLC\n"), std::string::npos) << info;
  EXPECT_NE(info.find("CreationDate:"), std::string::npos) << info;

  std::string text = PdfText(path);
  // "# 1-1" and "# 5-10" are the corner labels of the cell grid. The chapter pages print "Chap# 0"
  // and the like, which also contain "# ", so those matches are subtracted when the cells are
  // counted below.
  for (const char* expect : {"ORVANTA REPORT v0.1", "Kelvarine Report 007", "# 1-1", "# 5-10", "CHAPTER 0",
                             "CHAPTER 3", "Section 0", "Page 2 @ Chap# 0", "Page 5 @ Chap# 3", "Status body text"})
    EXPECT_NE(text.find(expect), std::string::npos) << expect;
  // 50 cells, each labelled once.
  EXPECT_EQ(CountOf(text, "# ") - CountOf(text, "Chap# "), 50);

  std::string bytes = ReadFile(path);
  // The outline: the cover and four chapters, each with one section.
  EXPECT_NE(bytes.find("  /Title (Cover \\(front\\))\r\n"), std::string::npos);
  // The count covers the outline entries at both levels: 1 cover + 4 chapters + 4 sections = 9.
  EXPECT_NE(bytes.find("<<\r\n  /Count 9\r\n  /Type /Outlines\r\n  /First 7 0 R\r\n"), std::string::npos);
  EXPECT_EQ(CountOf(bytes, "  /Title (Section 0)\r\n"), 4);
  EXPECT_EQ(CountOf(bytes, "  /Count 1\r\n"), 4);
  // Cells after the first column cycle through the three cover images by re-placement.
  EXPECT_NE(bytes.find(" 10 0 R "), std::string::npos);
  EXPECT_NE(bytes.find(" 12 0 R "), std::string::npos);
  EXPECT_NE(bytes.find(" 14 0 R "), std::string::npos);

  // A rendering pass at 15 dpi; pdftoppm numbers its output by page, so page-6.png exists only if
  // the last page was reached.
  auto r = Tool({"pdftoppm", "-r", "15", "-png", path, Dir / "page"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_TRUE(FileExists(Dir / "page-6.png"));
}

TEST_F(PdfReport, WithoutBodyTextChaptersCarryNoBody) {
  // No body file is written here, and the report must still succeed with its chapter headings in
  // place.
  Hra7_Ta__PdfReport metrics{};
  ASSERT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, Dir.Path.c_str()), 1);
  std::string text = PdfText(Dir / "Orvanta_Report.pdf");
  EXPECT_NE(text.find("CHAPTER 2"), std::string::npos);
  EXPECT_EQ(text.find("Status body"), std::string::npos);
}

TEST_F(PdfReport, MissingImageFailsAndLeavesNoFile) {
  // Takes away one of the five images, so the failure comes while the report is being put together
  // and not at the save.
  ASSERT_EQ(unlink((Dir / "Sa01__KonRul.jpg").c_str()), 0);
  Hra7_Ta__PdfReport metrics{};
  EXPECT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, Dir.Path.c_str()), 0);
  EXPECT_TRUE(Logged(191, "PDF_Err: Unable to open " + (Dir / "Sa01__KonRul.jpg") + ": No such file or directory"));
  EXPECT_FALSE(FileExists(Dir / "Orvanta_Report.pdf"));
  EXPECT_FALSE(FileExists(Dir / "Orvanta_Report.pdf.part"));
}

TEST_F(PdfReport, UnwritableFolderIsAFailure) {
  Hra7_Ta__PdfReport metrics{};
  // The report's images are readable, but the report cannot be created there.
  std::string folder = Dir / "images";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  for (const char* name : {"PDF_Stationary.jpg", "PDF_Icon00.png", "Sa01__KonRul.jpg", "Sa03__RoboFace.jpg",
                           "PDF_Cover.jpg"}) {
    WriteFile(folder + "/" + name, ReadFile(Dir / name));
  }
  // A directory cannot be replaced by a regular file, so this one makes the save fail after all
  // the images have loaded.
  ASSERT_EQ(mkdir((folder + "/Orvanta_Report.pdf").c_str(), 0755), 0);  // blocks the save
  EXPECT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, folder.c_str()), 0);
  EXPECT_TRUE(Logged(191, "PDF_Err: Unable to open '" + folder + "/Orvanta_Report.pdf': Is a directory"));
  struct stat st {};
  // The blocking directory must survive the failed save.
  EXPECT_TRUE(stat((folder + "/Orvanta_Report.pdf").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  // A null folder is reported as a failure too.
  EXPECT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, nullptr), 0);
}

// The report's temporary has no name of the user's: a file, a folder or a
// link at "Orvanta_Report.pdf.part" is left as it is, and the report is
// written beside it.
TEST_F(PdfReport, TheUsersPartFileBesideTheReportStays) {
  const std::string path = Dir / "Orvanta_Report.pdf", part = path + ".part", elsewhere = Dir / "elsewhere";
  WriteFile(elsewhere, "not the report's");
  enum Laid { PLAIN, FOLDER, LINK };
  for (const Laid laid : {PLAIN, FOLDER, LINK}) {
    SCOPED_TRACE(laid == PLAIN ? "a file" : laid == FOLDER ? "a folder" : "a link");
    // Removes the report of the previous round, so each round has to write its own.
    unlink(path.c_str());
    if (laid == PLAIN) WriteFile(part, "the user's notes");
    // The plain file is already in place from the line above, so that case yields 0 and passes the
    // same check as mkdir and symlink.
    const int laid_at = laid == FOLDER ? mkdir(part.c_str(), 0700)
                        : laid == LINK ? symlink(elsewhere.c_str(), part.c_str())
                                       : 0;
    ASSERT_EQ(laid_at, 0);
    Hra7_Ta__PdfReport metrics{};
    ASSERT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, Dir.Path.c_str()), 1);
    ExpectQpdfClean(path);
    struct stat st {};
    // lstat looks at the entry itself; stat would follow the link and report the plain file it
    // points to.
    ASSERT_EQ(lstat(part.c_str(), &st), 0);
    EXPECT_EQ(S_ISREG(st.st_mode), laid == PLAIN);
    EXPECT_EQ(S_ISDIR(st.st_mode), laid == FOLDER);
    EXPECT_EQ(S_ISLNK(st.st_mode), laid == LINK);
    EXPECT_EQ(laid == PLAIN ? ReadFile(part) : "", laid == PLAIN ? "the user's notes" : "");
    // unlink does not remove directories, so the folder needs rmdir; the name must be free before
    // the next kind is laid there.
    if (laid == FOLDER) rmdir(part.c_str());
    else unlink(part.c_str());
  }
  // Had the report been written through the link, this file would hold PDF bytes.
  EXPECT_EQ(ReadFile(elsewhere), "not the report's");
}

// The report's folder, a system folder, exchanged with a link to a folder
// outside that holds the report's images, a report and its part file: the
// report is refused, and nothing outside is made or changed.
TEST_F(PdfReport, AFolderSwappedForALinkOutTakesNoReport) {
  const std::string folder = Dir / "reports", out = Dir / "out", link = Dir / "lnk";
  for (const std::string& f : {folder, out}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  for (const char* name : {"PDF_Stationary.jpg", "PDF_Icon00.png", "Sa01__KonRul.jpg", "Sa03__RoboFace.jpg",
                           "PDF_Cover.jpg"}) {
    WriteFile(folder + "/" + name, ReadFile(Dir / name));
    WriteFile(out + "/" + name, ReadFile(Dir / name));
  }
  WriteFile(out + "/Orvanta_Report.pdf", "the outside's report");
  WriteFile(out + "/Orvanta_Report.pdf.part", "the outside's part");
  ASSERT_EQ(symlink(out.c_str(), link.c_str()), 0);
  // Replaces the string set by the fixture, whose TearDown then frees the new one.
  free(SyKi_l.Paths[SYKI_PATH_DOCUMENTS]);
  SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = strdup((folder + "/").c_str());
  ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_DOCUMENTS]));
  Hra7_Ta__PdfReport metrics{};
  // A report into the real folder succeeds first, so the refusal after the exchange can only come
  // from the exchange.
  ASSERT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, folder.c_str()), 1);
  // RENAME_EXCHANGE swaps the two names in one step: the noted folder's name now leads to the
  // outside folder through the link, while the real directory sits under the link's name.
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(Hra7_Ta__PDF__Chy_y__KoRi(nullptr, &metrics, folder.c_str()), 0);
  // Swaps the names back, so the folder's path is a real directory again.
  ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
  EXPECT_EQ(ReadFile(out + "/Orvanta_Report.pdf"), "the outside's report");
  EXPECT_EQ(ReadFile(out + "/Orvanta_Report.pdf.part"), "the outside's part");
  size_t files = 0;
  // Five images, the report and its part file make 7; a leftover temporary would raise the count.
  for (const auto& e : std::filesystem::directory_iterator(out)) files += e.is_regular_file();
  EXPECT_EQ(files, 7u) << "nothing new outside";
}

TEST_F(PdfReport, CellGridAndImageReuseRules) {
  Hra7_Ta__PdfReport metrics{100, 792, 612};
  // Held as a raw pointer and not as a Doc, because ReportError below destroys the document and a
  // Doc would destroy it a second time.
  pdf_Document* pdf = pdf_create(792, 612, nullptr);
  pdf_append_page(pdf);
  EXPECT_EQ(Hra7_Ta__PDF__CellGrid(nullptr, &metrics, pdf, 0, 3, 0, 0, 1, 1), 1);
  // The grid call reports success although it drew nothing: the page has no content streams.
  EXPECT_EQ(pdf->Last[PDF_OBJ_PAGE]->Page.Contents.ItemCount, 0);
  // Re-placing an object that is not an image is refused and logged.
  EXPECT_LT(Hra7_Ta__PDF__UseImage(nullptr, pdf, 4, 0, 0, 1, 1), 0);
  EXPECT_TRUE(Logged(191, "PDF_IMG__Use_Err: XRef_4"));
  EXPECT_EQ(Hra7_Ta__PDF__ReportError(nullptr, pdf), 1);  // destroys the document
  EXPECT_TRUE(Logged(191, "PDF_Err: Invalid image reference 4"));
  // A null document is refused with a negative result as well.
  EXPECT_LT(Hra7_Ta__PDF__UseImage(nullptr, nullptr, 10, 0, 0, 1, 1), 0);
}

}  // namespace
