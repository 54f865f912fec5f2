/*
 * Tests the core of a PDF writer: object numbering, the saved bytes, bookmarks, links, error
 * texts, number formatting and the two growing containers underneath. The document tests build
 * objects in memory, and those that save write into a temporary folder, compare exact byte
 * sequences and let qpdf or other outside tools read the same file. Objects are numbered in the
 * order they are created, so the expected numbers depend on the order of the calls. A failing call
 * returns a negative errno value or null and leaves its text in the document, where the tests read
 * it back.
 */
#include <errno.h>
#include <stdio.h>

#include <filesystem>
#include <regex>

#include "ExtremeIntegers.h"
#include "PdfTestSupport.h"

using namespace pdf_test;
using orvanta_test::ReadFile;
using orvanta_test::TempDir;

namespace {

// 595 x 842 points is A4 portrait, and the size is repeated in the MediaBox and bookmark checks
// further down.
Doc NewDoc(const pdf_Info* info = nullptr) { return Doc(pdf_create(595, 842, info)); }

TEST(PdfDocument, NewDocumentHasFixedFirstObjectsAndSavesClean) {
  TempDir dir;
  Doc pdf = NewDoc();
  ASSERT_TRUE(pdf);
  // The array index is the object number. Slot 0 is a placeholder because PDF reserves object 0
  // for the head of the free list, so real objects start at 1.
  const i32 kinds[] = {PDF_OBJ_NONE, PDF_OBJ_INFO, PDF_OBJ_PAGES, PDF_OBJ_CATALOG, PDF_OBJ_FONT};
  ASSERT_EQ(pdf->Objects.ItemCount, 5);
  for (i32 i = 0; i < 5; ++i) EXPECT_EQ(pdf_ObjectGet(pdf.get(), i)->Kind, kinds[i]) << i;
  EXPECT_STREQ(pdf_ObjectGet(pdf.get(), 4)->Font.Name, "Times-Roman");
  EXPECT_EQ(pdf_ObjectGet(pdf.get(), 4)->Font.Number, 1);
  EXPECT_EQ(pdf_get_err(pdf.get(), nullptr), nullptr);

  std::string path = Save(pdf.get(), dir, "empty.pdf");
  std::string bytes = ReadFile(path);
  // The 17 bytes are "%PDF-1.3" (8), a line end (2), a five-byte comment and another line end (2).
  // Four of the comment's bytes are above 127, the PDF convention for marking a file as binary.
  EXPECT_EQ(bytes.substr(0, 17), std::string("%PDF-1.3\r\n\x25\xC7\xEC\x8F\xA2\r\n"));
  EXPECT_NE(bytes.find("2 0 obj\r\n<<\r\n  /Type /Pages\r\n  /Kids [ ]\r\n  /Count 0\r\n>>\r\nendobj\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("3 0 obj\r\n<<\r\n  /Type /Catalog\r\n  /Pages 2 0 R\r\n>>\r\nendobj\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("4 0 obj\r\n<<\r\n  /Type /Font\r\n  /Subtype /Type1\r\n  /BaseFont /Times-Roman\r\n"
                       "  /Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"),
            std::string::npos);
  // Size 5 counts the free entry 0 as well as the four real objects.
  EXPECT_NE(bytes.find("xref\r\n0 5\r\n0000000000 65535 f\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("trailer\r\n<<\r\n/Size 5\r\n/Root 3 0 R\r\n/Info 1 0 R\r\n/ID [<"), std::string::npos);
  // Only the shape of the two IDs is checked, 16 lowercase hex digits each, not their values.
  EXPECT_TRUE(std::regex_search(bytes, std::regex("/ID \\[<[0-9a-f]{16}> <[0-9a-f]{16}>\\]\r\n")));
  // Empty info fields still get a creation date from the clock.
  EXPECT_TRUE(std::regex_search(bytes, std::regex("  /CreationDate \\(D:[0-9]{14}Z\\)\r\n")));
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
  // Every cross-reference line points at its object's line.
  size_t xref = bytes.find("xref\r\n");
  // Each entry is 20 bytes: ten-digit offset, space, five-digit generation, space, letter, CR LF.
  // Skipping "xref\r\n" (6) and "0 5\r\n" (5) reaches entry 0, so 20 * n more lands on object n.
  for (int n = 1; n <= 4; ++n) {
    std::string line = bytes.substr(xref + 6 + 5 + 20 * n, 20);
    size_t offset = std::stoul(line.substr(0, 10));
    // Eight characters hold "1 0 obj\r" exactly, which works only while n has a single digit.
    EXPECT_EQ(bytes.substr(offset, 8), std::to_string(n) + " 0 obj\r") << n;
  }
  // The keyword and its line end take 11 bytes; stoul then reads the digits and stops at the CR.
  // The number must be the offset of the table found above.
  size_t startxref = bytes.rfind("startxref\r\n");
  EXPECT_EQ(std::stoul(bytes.substr(startxref + 11)), xref);
  ExpectQpdfClean(path);
}

TEST(PdfDocument, InfoDateGivenIsKeptAndTitleWithDelimitersReadsBack) {
  TempDir dir;
  // Value-initialisation leaves the fields that are not filled in here as empty strings.
  pdf_Info info{};
  // The last parenthesis has no partner. Written unescaped it would end the PDF string early and
  // spoil the rest of the object.
  strcpy(info.Title, "A (tricky) \\ title)");
  strcpy(info.Author, "Me");
  strcpy(info.Date, "20240102030405Z");
  Doc pdf = NewDoc(&info);
  ASSERT_TRUE(pdf_append_page(pdf.get()));
  std::string path = Save(pdf.get(), dir, "title.pdf");
  std::string bytes = ReadFile(path);
  // The date is stored without its "D:" prefix, which the writer adds.
  EXPECT_NE(bytes.find("  /CreationDate (D:20240102030405Z)\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  /Title (A \\(tricky\\) \\\\ title\\))\r\n"), std::string::npos);
  ExpectQpdfClean(path);
  // Reading the title through an outside tool shows that the escapes undo themselves, so the
  // reader sees the original text.
  std::string shown = PdfInfo(path);
  EXPECT_NE(shown.find("Title:           A (tricky) \\ title)\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Author:          Me\n"), std::string::npos) << shown;
}

TEST(PdfDocument, PagesBookmarksAndLinksPassQpdfAndRender) {
  TempDir dir;
  Doc pdf = NewDoc();
  // Objects 0 to 4 exist already, so the pages become 5, 6 and 7.
  pdf_Object* p1 = pdf_append_page(pdf.get());
  pdf_Object* p2 = pdf_append_page(pdf.get());
  pdf_Object* p3 = pdf_append_page(pdf.get());
  ASSERT_TRUE(p1 && p2 && p3);
  EXPECT_EQ(p1->Number, 5);
  // Only the third page is turned to landscape; the other two keep the size of the document.
  ASSERT_EQ(pdf_page_set_size(pdf.get(), p3, 842, 595), 0);
  // A parent of -1 asks for a top-level entry. The first bookmark also brings the outline object
  // into being, which takes number 8.
  i32 chapter = pdf_add_bookmark(pdf.get(), p1, -1, "Chapter (1)");
  EXPECT_EQ(chapter, 9);  // after the outline, object 8
  i32 s1 = pdf_add_bookmark(pdf.get(), p2, chapter, "Section 1.1");
  i32 s2 = pdf_add_bookmark(pdf.get(), p3, chapter, "Section 1.2");
  i32 sub = pdf_add_bookmark(pdf.get(), p3, s2, "Deep");
  i32 chapter2 = pdf_add_bookmark(pdf.get(), p3, -1, "Chapter 2");
  // Added to the first chapter after the second chapter exists, so the order of creation differs
  // from the order in the tree.
  i32 late = pdf_add_bookmark(pdf.get(), p2, chapter, "Section 1.3");
  ASSERT_GT(late, 0);
  // The rectangle is given as x, y, width and height but saved as two corners: 72 + 100 = 172 and
  // 700 + 20 = 720. The last two arguments are the point on page three.
  i32 link = pdf_add_link(pdf.get(), p1, p3, 72, 700, 100, 20, 0, 500);
  ASSERT_GT(link, 0);
  ASSERT_GE(pdf_add_text(pdf.get(), p1, "Go to page three", 12, 72, 705, 0x0000FF), 0);
  ASSERT_GE(pdf_add_text(pdf.get(), p2, "Page two", 12, 72, 700, 0), 0);
  ASSERT_GE(pdf_add_text(pdf.get(), p3, "Page three", 12, 72, 500, 0), 0);
  std::string path = Save(pdf.get(), dir, "three.pdf");
  std::string bytes = ReadFile(path);
  ExpectQpdfClean(path);

  // The chapter counts all its descendants; the outline counts everything and
  // ends at the last top-level entry although a child was added after it.
  char expect[256];
  // Four descendants: the three sections plus "Deep", which sits one level further down.
  snprintf(expect, sizeof expect, "  /First %d 0 R\r\n  /Last %d 0 R\r\n  /Count 4\r\n", s1, late);
  EXPECT_NE(bytes.find(expect), std::string::npos);
  // Six is the two chapters plus the four entries below the first one.
  snprintf(expect, sizeof expect, "<<\r\n  /Count 6\r\n  /Type /Outlines\r\n  /First %d 0 R\r\n  /Last %d 0 R\r\n",
           chapter, chapter2);
  EXPECT_NE(bytes.find(expect), std::string::npos);
  // The dictionary closes right after the title, so an entry with no children or siblings carries
  // no First, Last, Prev or Next.
  snprintf(expect, sizeof expect, "  /Parent %d 0 R\r\n  /Title (Deep)\r\n>>", s2);
  EXPECT_NE(bytes.find(expect), std::string::npos);
  // With a single child, First and Last are the same object. Next is the late section, because the
  // second chapter, though created earlier, has another parent.
  snprintf(expect, sizeof expect, "  /Title (Section 1.2)\r\n  /First %d 0 R\r\n  /Last %d 0 R\r\n  /Count 1\r\n"
           "  /Prev %d 0 R\r\n  /Next %d 0 R\r\n>>", sub, sub, s1, late);
  EXPECT_NE(bytes.find(expect), std::string::npos);
  EXPECT_NE(bytes.find("  /Title (Chapter \\(1\\))\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  /Outlines 8 0 R\r\n  /PageMode /UseOutlines\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  /Rect [72.000000 700.000000 172.000000 720.000000]\r\n  /Dest [7 0 R /XYZ 0.000000 "
                       "500.000000 null]\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("  /MediaBox [0 0 842.000000 595.000000]\r\n"), std::string::npos);
  // Only the page that holds the link gets an annotation array.
  EXPECT_EQ(CountOf(bytes, "/Annots ["), 1);
  EXPECT_EQ(CountOf(bytes, "/XObject"), 0);
  // The graphics states are repeated on each of the three pages. State n has opacity (15 - n) /
  // 15, so 15 is invisible and 1 gives 14 / 15 = 0.933333.
  EXPECT_EQ(CountOf(bytes, "      /GS15 <</ca 0.000000>>\r\n"), 3);
  EXPECT_EQ(CountOf(bytes, "      /GS1 <</ca 0.933333>>\r\n"), 3);

  EXPECT_NE(PdfInfo(path).find("Pages:           3\n"), std::string::npos);
  // A low resolution is enough, as only the exit status and the presence of one picture per page
  // are checked.
  auto r = Tool({"pdftoppm", "-r", "20", "-png", path, dir / "page"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  for (const char* name : {"page-1.png", "page-2.png", "page-3.png"})
    EXPECT_TRUE(orvanta_test::FileExists(dir / name)) << name;
  std::string text = PdfText(path);
  EXPECT_NE(text.find("Go to page three"), std::string::npos) << text;
  EXPECT_NE(text.find("Page three"), std::string::npos);
}

TEST(PdfDocument, ErrorsAreRecordedWithTheirTexts) {
  Doc pdf = NewDoc();
  i32 code = 0;
  // The document has no pages yet, so even number 1 is refused.
  EXPECT_EQ(pdf_get_page(pdf.get(), 1), nullptr);
  EXPECT_EQ(Err(pdf.get()), "no such page");
  EXPECT_EQ(pdf_add_bookmark(pdf.get(), nullptr, -1, "x"), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to add bookmark, no pages available");
  EXPECT_EQ(pdf_add_link(pdf.get(), nullptr, nullptr, 0, 0, 1, 1, 0, 0), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to add link, no pages available");
  EXPECT_EQ(pdf_add_text(pdf.get(), nullptr, "x", 12, 0, 0, 0), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Invalid pdf page");
  EXPECT_EQ(pdf_page_set_size(pdf.get(), nullptr, 1, 1), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Invalid PDF page");

  pdf_Object* page = pdf_append_page(pdf.get());
  // Page numbers start at 1, and zero gets its own message instead of "no such page".
  EXPECT_EQ(pdf_get_page(pdf.get(), 0), nullptr);
  EXPECT_EQ(Err(pdf.get()), "page number must be >= 1");
  EXPECT_EQ(pdf_get_page(pdf.get(), 2), nullptr);
  EXPECT_EQ(Err(pdf.get()), "no such page");
  EXPECT_EQ(pdf_get_page(pdf.get(), 1), page);
  // Here the source page is valid and the target is null, which gives a different text from the
  // case where both are null.
  EXPECT_EQ(pdf_add_link(pdf.get(), page, nullptr, 0, 0, 1, 1, 0, 0), -EINVAL);
  EXPECT_EQ(Err(pdf.get()), "Unable to link, no target page");

  // A parent that is a page, a stream or past the end leaves a top-level entry.
  pdf_add_text(pdf.get(), page, "x", 12, 0, 0, 0);
  i32 stream = pdf->Last[PDF_OBJ_STREAM]->Number;
  // Clearing first ensures that the text read back belongs to this round. The call reports -EINVAL
  // although the bookmark is created, so a caller must not take the error to mean that nothing was
  // added.
  for (i32 parent : {page->Number, stream, 999}) {
    pdf_clear_err(pdf.get());
    EXPECT_EQ(pdf_add_bookmark(pdf.get(), page, parent, "orphan"), -EINVAL);
    EXPECT_EQ(Err(pdf.get()), "Invalid parent ID " + std::to_string(parent) + " supplied");
    EXPECT_EQ(pdf->Last[PDF_OBJ_BOOKMARK]->Bookmark.Parent, nullptr);
  }
  EXPECT_NE(pdf_get_err(pdf.get(), &code), nullptr);
  EXPECT_EQ(code, -EINVAL);
  pdf_clear_err(pdf.get());
  EXPECT_EQ(pdf_get_err(pdf.get(), &code), nullptr);
  // A null document is accepted and simply has no error.
  EXPECT_EQ(pdf_get_err(nullptr, &code), nullptr);

  // Messages are cut at 126 characters.
  std::string longer(200, 'x');
  // The code comes back unchanged, so a caller can record and return an error in one statement.
  EXPECT_EQ(pdf_ErrorSet(pdf.get(), -5, "%s", longer.c_str()), -5);
  EXPECT_EQ(Err(pdf.get()), std::string(126, 'x'));
}

TEST(PdfDocument, SaveFailuresAreReported) {
  TempDir dir;
  Doc pdf = NewDoc();
  std::string missing = dir / "no/such/folder/x.pdf";
  {
    // Until the closing brace the temporary folder counts as the system's, so the save gets as far
    // as opening the file and fails on the missing subfolder.
    const orvanta_test::SystemFolderScope system(dir);
    EXPECT_EQ(pdf_save(pdf.get(), missing.c_str()), -ENOENT);
  }
  EXPECT_EQ(Err(pdf.get()), "Unable to open '" + missing + "': No such file or directory");
  // A device that takes no data: the save must not pass for a success (it
  // is refused before a byte is written), nor a folder outside the system's.
  pdf_clear_err(pdf.get());
  EXPECT_LT(pdf_save(pdf.get(), "/dev/full"), 0);
  pdf_clear_err(pdf.get());
  // The same folder is refused once the scope has ended, and the next check shows that no empty
  // file is left behind.
  EXPECT_EQ(pdf_save(pdf.get(), (dir / "x.pdf").c_str()), -EXDEV);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
  EXPECT_NE(pdf_get_err(pdf.get(), nullptr), nullptr);
}

TEST(PdfDocument, NumbersUseAPointUnderADecimalCommaLocale) {
  TempDir dir;
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  std::string before = setlocale(LC_NUMERIC, nullptr);
  ASSERT_TRUE(UseDecimalCommaLocale(dir)) << "de_DE.UTF-8 could not be made";
  char probe[32];
  snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");  // the locale really is in force
  Doc pdf = NewDoc();
  pdf_Object* page = pdf_append_page(pdf.get());
  // These fractions are exact in binary, so all six decimals are predictable. The colour splits
  // into 51, 102 and 153, and dividing by 255 gives 0.2, 0.4 and 0.6.
  pdf_add_text(pdf.get(), page, "Komma", 10.5f, 72.25f, 700.5f, 0x336699);
  pdf_add_line(pdf.get(), page, 0.5f, 1.5f, 100.25f, 50.75f, 0.5f, 0xFF0000);
  pdf_add_bookmark(pdf.get(), page, -1, "Mark");
  std::string path = Save(pdf.get(), dir, "de.pdf");
  // The locale belongs to the whole process, so it is put back for the tests that follow, but only
  // after the save has formatted its numbers.
  setlocale(LC_NUMERIC, before.c_str());
  unsetenv("LOCPATH");
  std::string bytes = ReadFile(path);
  EXPECT_NE(bytes.find("/MediaBox [0 0 595.000000 842.000000]"), std::string::npos);
  EXPECT_NE(bytes.find("72.250000 700.500000 TD /F1 10.500000 Tf 0.200000 0.400000 0.600000 rg"), std::string::npos);
  EXPECT_NE(bytes.find("0.500000 1.500000 m\r\n"), std::string::npos);
  // A bookmark points at the top edge of its page, here y = 842.
  EXPECT_NE(bytes.find("/XYZ 0 842.000000 null]"), std::string::npos);
  EXPECT_NE(bytes.find("/GS1 <</ca 0.933333>>"), std::string::npos);
  // A number such as 0.5 printed with a decimal comma would leave "0," in the file.
  EXPECT_EQ(bytes.find("0,"), std::string::npos);
  ExpectQpdfClean(path);
}

TEST(PdfDocument, FlexArrayEntriesNeverMoveAcrossBins) {
  pdf_FlexArray a{};
  // Sized once, so the addresses stored in the array stay valid; entries are compared by address,
  // not by value.
  std::vector<int> values(5000);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(pdf_FlexArrayAppend(&a, &values[i]), i);
  EXPECT_EQ(a.BinCount, 3);  // 1024 + 2048 + 4096 entries
  // The first and last index of the first two bins, the first of the third bin and the last entry
  // in use.
  for (int i : {0, 1023, 1024, 3071, 3072, 4999}) EXPECT_EQ(pdf_FlexArrayGet(&a, i), &values[i]) << i;
  EXPECT_EQ(pdf_FlexArrayGet(&a, 5000), nullptr);
  EXPECT_EQ(pdf_FlexArraySet(&a, -1, nullptr), -EINVAL);
  // Fifteen doubling bins hold 1024 * (2^15 - 1) = 33553408 entries, so this is the first index
  // that does not fit.
  EXPECT_EQ(pdf_FlexArraySet(&a, 33553408, nullptr), -EINVAL);  // past the fifteenth bin
  pdf_FlexArrayFree(&a);
}

// Object text (short, and past the inline formatting buffer) and the error
// text print extreme integers as printf.
TEST(PdfDocument, ExtremeIntegersPrintAsPrintfDoes) {
  Doc pdf = NewDoc();
  // 600 characters exceed the string's inline bytes, which end well below that.
  const std::string pad(600, 'p');
  for (const orvanta_test::ExtremeInteger& c : orvanta_test::kExtremeIntegers) {
    const std::string want = orvanta_test::PrintfText(c);
    pdf_Dstr s{};
    // The generic lambda lets one body take whichever integer type the case carries, so the value
    // reaches the variadic call with the type its format expects.
    orvanta_test::WithExtreme(c, [&](const char* format, auto value) { return pdf_DstrPrintf(&s, format, value); });
    pdf_DstrAppendText(&s, pad.c_str());
    const std::string long_format = std::string("%s") + c.Format;
    orvanta_test::WithExtreme(c, [&](const char*, auto value) {
      return pdf_DstrPrintf(&s, long_format.c_str(), pad.c_str(), value);
    });
    // The number is printed once into an empty string and once behind long text, so both ways must
    // agree with printf.
    EXPECT_EQ(std::string(pdf_DstrData(&s), pdf_DstrLength(&s)), want + pad + pad + want) << c.Format;
    pdf_DstrFree(&s);
    orvanta_test::WithExtreme(c, [&](const char* format, auto value) {
      return pdf_ErrorSet(pdf.get(), -EINVAL, format, value);
    });
    EXPECT_EQ(Err(pdf.get()), want) << c.Format;
  }
}

TEST(PdfDocument, DstrMovesToTheHeapWhenItOutgrowsItsInlineBytes) {
  pdf_Dstr s{};
  std::string expect;
  for (int i = 0; i < 300; ++i) {
    pdf_DstrAppendText(&s, "ab");
    expect += "ab";
    // 126 characters are reached after 63 rounds and must still fit inline; the full 600 do not.
    if (expect.size() == 126) {
      EXPECT_EQ(s.Heap, nullptr);
    }
  }
  EXPECT_NE(s.Heap, nullptr);
  // Success is 0, not a character count as with printf. The text is appended, so the 600
  // characters already there must survive the growth.
  ASSERT_EQ(pdf_DstrPrintf(&s, "%s|%f|%d", std::string(1000, 'z').c_str(), 0.5, 7), 0);
  expect += std::string(1000, 'z') + "|0.500000|7";
  EXPECT_EQ(std::string(pdf_DstrData(&s), pdf_DstrLength(&s)), expect);
  // The terminator is kept but not counted in the length.
  EXPECT_EQ(pdf_DstrData(&s)[pdf_DstrLength(&s)], 0);
  pdf_DstrFree(&s);
}

}  // namespace
