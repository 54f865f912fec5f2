// Shared helpers of the PDF writer tests: an owned document, saving into a
// temporary folder and checking the result with qpdf and poppler.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "Hra7_Ta.h"
#include "OrvantaTest.h"

namespace pdf_test {

struct DocDeleter {
  void operator()(pdf_Document* p) const { pdf_destroy(p); }
};
using Doc = std::unique_ptr<pdf_Document, DocDeleter>;

// A letter-size document with one page.
inline Doc NewDocWithPage() {
  Doc pdf(pdf_create(612, 792, nullptr));
  pdf_append_page(pdf.get());
  return pdf;
}

// The document's last error text, or "".
inline std::string Err(pdf_Document* pdf) {
  const char* e = pdf_get_err(pdf, nullptr);
  return e ? e : "";
}

// The bytes of a content stream object (the "<< /Length >>stream" wrapper included).
inline std::string ObjectBytes(pdf_Document* pdf, i32 number) {
  pdf_Object* obj = pdf_ObjectGet(pdf, number);
  if (!obj) return "";
  const pdf_Dstr* s = obj->Kind == PDF_OBJ_IMAGE ? &obj->Image.Stream : &obj->Stream;
  return std::string(pdf_DstrData(s), pdf_DstrLength(s));
}

// The content between "stream\r\n" and "\r\nendstream" of a stream object.
inline std::string StreamContent(pdf_Document* pdf, i32 number) {
  std::string all = ObjectBytes(pdf, number);
  size_t a = all.find("stream\r\n");
  size_t b = all.rfind("\r\nendstream");
  if (a == std::string::npos || b == std::string::npos) return "";
  return all.substr(a + 8, b - a - 8);
}

// The last content stream added to the document.
inline std::string LastStream(pdf_Document* pdf) {
  pdf_Object* s = pdf->Last[PDF_OBJ_STREAM];
  return s ? StreamContent(pdf, s->Number) : "";
}

inline std::string Save(pdf_Document* pdf, const orvanta_test::TempDir& dir, const std::string& name) {
  std::string path = dir / name;
  const orvanta_test::SystemFolderScope system(dir);
  EXPECT_EQ(pdf_save(pdf, path.c_str()), 0) << Err(pdf);
  return path;
}

inline orvanta_test::RunResult Tool(const std::vector<std::string>& argv) { return orvanta_test::Run(argv, {}, 60); }

// qpdf --check passes without warnings (exit 0).
inline void ExpectQpdfClean(const std::string& path) {
  auto r = Tool({"qpdf", "--check", path});
  EXPECT_EQ(r.Status, 0) << r.Out;
}

inline std::string PdfText(const std::string& path) {
  auto r = Tool({"pdftotext", "-layout", path, "-"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  return r.Out;
}

inline std::string PdfInfo(const std::string& path) {
  auto r = Tool({"pdfinfo", path});
  EXPECT_EQ(r.Status, 0) << r.Out;
  return r.Out;
}

// Makes the German locale (decimal comma) available: the installed one when
// present, otherwise one compiled into a private folder named by LOCPATH.
inline bool UseDecimalCommaLocale(const orvanta_test::TempDir& dir) {
  if (setlocale(LC_NUMERIC, "de_DE.UTF-8")) return true;
  std::string out = dir / "de_DE.UTF-8";
  auto r = Tool({"localedef", "-i", "de_DE", "-f", "UTF-8", out});
  if (r.Status != 0 && r.Status != 1) return false;  // 1: warnings only
  setenv("LOCPATH", dir.Path.c_str(), 1);
  bool ok = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  return ok;
}

inline i64 CountOf(const std::string& haystack, const std::string& needle) {
  i64 n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace pdf_test
