// Reading INI files: line syntax, value cleaning, the browse and the getters.
#include "Hra7_Ta.h"
#include "Hra6_Ku.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

// A fixed ASCII set, independent of the locale: bytes of multi-byte UTF-8 characters never count
// as blank, and a negative char is no problem, as it would be for isspace.
static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Works in place; text made only of blanks becomes "".
static void TrimEnd(char* text) {
  size_t n = strlen(text);
  while (n > 0 && IsBlank(text[n - 1])) text[--n] = 0;
}

bool HraTa__IniNameEqual(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// Each pair of double quotes, and each backslash before a double quote,
// becomes one double quote. Works in place (the output never runs ahead).
static u32 Dequote(char* out, u32 size, const char* text) {
  // size must be at least 1, because the NUL is written even when nothing is copied.
  u32 used = 0;
  for (const char* p = text; *p && used + 1 < size; ++p) {
    // In both cases p[1] is the quote, so one step lands on it and the copy below takes it:
    // a""b\"c becomes a"b"c. A lone quote or backslash is copied as it is.
    if ((p[0] == '"' && p[1] == '"') || (p[0] == '\\' && p[1] == '"')) ++p;
    out[used++] = *p;
  }
  out[used] = 0;
  return used;
}

// Cuts the comment off, trims the end and strips the outer quotes, all inside the caller's text:
// "a;b" ; note becomes a;b. The steps depend on this order, since the closing quote is the last
// character only once comment and blanks are gone.
char* HraTa__ToJy_INI__CleanValue(char* value, int* dequoted) {
  if (dequoted) *dequoted = 0;
  bool quoted = false;
  for (char* p = value; *p; ++p) {
    // A doubled or escaped quote is stepped over whole, so it doesn't switch the quoted state that
    // shields ';' and '#'.
    if (p[0] == '"' && p[1] == '"') {
      ++p;
    } else if (p[0] == '\\' && p[1] == '"') {
      ++p;
    } else if (*p == '"') {
      quoted = !quoted;
    } else if (!quoted && (*p == ';' || *p == '#')) {
      *p = 0;
      break;
    }
  }
  TrimEnd(value);
  size_t n = strlen(value);
  // The length test keeps a single quote character from counting as both opening and closing
  // quote.
  if (n >= 2 && value[0] == '"' && value[n - 1] == '"') {
    value[n - 1] = 0;
    Dequote(value, (u32)n, value + 1);
    if (dequoted) *dequoted = 1;
  }
  return value;
}

// Returns the bytes written without the NUL and cuts what doesn't fit. Enquoting needs a size of
// at least 3 (two quotes and the NUL); below that the text is copied plain.
u32 HraTa__ToJy_INI__QuoteCopy(char* out, u32 size, const char* text, u32 mode) {
  if (!out || size == 0 || !text) return 0;
  size_t length = strlen(text);
  // An out that begins inside text, its NUL included, is refused with nothing written.
  if (out >= text && out <= text + length) return 0;
  if (mode == INI_COPY_DEQUOTE) return Dequote(out, size, text);
  if (mode == INI_COPY_ENQUOTE && size >= 3) {
    u32 used = 0;
    out[used++] = '"';
    for (const char* p = text; *p; ++p) {
      u32 need = *p == '"' ? 2 : 1;
      // An escaped quote goes in whole or not at all. With size 6, a"b gives "a\"" : after a and
      // \" four bytes are used, b would need 4 + 1 + 2 = 7, so the loop stops and the closing
      // quote and NUL fill the rest.
      if (used + need + 2 > size) break;  // room for the closing quote and the NUL
      if (*p == '"') out[used++] = '\\';
      out[used++] = *p;
    }
    out[used++] = '"';
    out[used] = 0;
    return used;
  }
  u32 n = length < size - 1 ? (u32)length : size - 1;
  memcpy(out, text, n);
  out[n] = 0;
  return n;
}

// Splits the line in place: name and value point into it and live only as long as it does. A
// section line sets name alone; any other line that is not a key sets neither.
int HraTa__IniParse(char* line, char** name, char** value) {
  char* p = line;
  while (IsBlank(*p)) ++p;
  if (*p == 0 || *p == ';' || *p == '#') return INI_LINE_OTHER;
  if (*p == '[') {
    // Without a closing bracket the line is tried as a key, so "[a=b" has the name "[a". Text
    // after the bracket is ignored.
    char* close = strchr(p, ']');
    if (close) {
      *close = 0;
      char* start = p + 1;
      while (IsBlank(*start)) ++start;
      TrimEnd(start);
      *name = start;
      return INI_LINE_SECTION;
    }
  }
  // An equals sign wins wherever it stands: "a:b=c" is the key "a:b" with value "c". The colon
  // separates only in a line without one.
  char* separator = strchr(p, '=');
  if (!separator) separator = strchr(p, ':');
  if (!separator) return INI_LINE_OTHER;
  *separator = 0;
  TrimEnd(p);
  *name = p;
  char* v = separator + 1;
  while (IsBlank(*v)) ++v;
  *value = HraTa__ToJy_INI__CleanValue(v, nullptr);
  return INI_LINE_KEY;
}

// A search of FindKey's as the one reader hands it the lines of the file.
struct KeyFind {
  const char* Section;
  // Used when Section is null; counts section lines from 0.
  i32 SectionIndex;
  const char* Key;
  // Used when Key is null; counts from 0 within the section. If it is negative too, the section
  // line itself is what is sought.
  i32 KeyIndex;
  u32 What;
  char* Out;
  u32 Size;
  i64* Position;
  bool Inside;  // in the wanted section (keys before the first section line for "")
  bool Seen;    // the wanted section was entered once
  i32 Sections, Keys;
};

// FALLBACK asks for the next line, FOUND and NONE end the search. Results are copied out before
// returning, as name and value point into the reader's line.
static int KeyLine(void* user, FILE* file, char* line, u32 length, int kind, int*) {
  KeyFind* f = (KeyFind*)user;
  char* name = nullptr;
  char* value = nullptr;
  const int line_kind = HraTa__IniParse(line, &name, &value);
  if (line_kind == INI_LINE_SECTION) {
    if (f->Inside || f->Seen) return HRA6_LOOK_NONE;  // only the first section of that name counts
    // Compared before the count goes up, which makes index 0 the first section line.
    f->Inside = f->Section ? HraTa__IniNameEqual(name, f->Section) : f->Sections == f->SectionIndex;
    f->Sections++;
    if (!f->Inside) return HRA6_LOOK_FALLBACK;
    f->Seen = true;
    if (f->Key || f->KeyIndex >= 0) return HRA6_LOOK_FALLBACK;
    if (f->What == INI_FIND_SECTION_NAME) HraTa__ToJy_INI__QuoteCopy(f->Out, f->Size, name, INI_COPY_PLAIN);
    return HRA6_LOOK_FOUND;
  }
  if (line_kind != INI_LINE_KEY || !f->Inside) return HRA6_LOOK_FALLBACK;
  const bool match = f->Key ? HraTa__IniNameEqual(name, f->Key) : f->Keys == f->KeyIndex;
  f->Keys++;
  if (!match) return HRA6_LOOK_FALLBACK;
  if (f->Position) {
    // Where the line began: the bytes it took, its line feed unless the
    // file ended it, before where the stream stands now.
    const long now = ftell(file);
    // Example: "a=1" begins at byte 10 and its line feed is read, so the stream stands at 14; 3 +
    // 1 bytes were taken and the position is 10.
    const long took = (long)length + (kind == HRA6_LINE_WHOLE && !feof(file) ? 1 : 0);
    *f->Position = now < 0 ? -1 : now - took;
  }
  if (f->What == INI_FIND_VALUE) HraTa__ToJy_INI__QuoteCopy(f->Out, f->Size, value, INI_COPY_PLAIN);
  if (f->What == INI_FIND_KEY_NAME) HraTa__ToJy_INI__QuoteCopy(f->Out, f->Size, name, INI_COPY_PLAIN);
  if (f->What == INI_FIND_SECTION_NAME)
    HraTa__ToJy_INI__QuoteCopy(f->Out, f->Size, f->Section ? f->Section : "", INI_COPY_PLAIN);
  return HRA6_LOOK_FOUND;
}

// Returns 0 both for nothing found and for a failed read; only the latter sets errno here. Out is
// written only on a match.
int HraTa__ToJy_INI__FindKey(FILE* file, const char* section, i32 section_index, const char* key, i32 key_index,
                             u32 what, char* out, u32 size, i64* position) {
  if (!file || (!section && section_index < 0)) return 0;
  KeyFind f{section, section_index, key, key_index, what, out, size, position, section && section[0] == 0};
  char line[INI_LINE_BUFFER];
  int error = 0;
  const int answer = Hra6_Ku__LinesFind(file, line, sizeof line, HRA6_LINES_PIECES, KeyLine, &f, &error);
  if (answer == HRA6_LOOK_FAILED) errno = error;
  return answer == HRA6_LOOK_FOUND ? 1 : 0;
}

struct BrowseWalk {
  HriKx_v* Ctx;
  int (*Callback)(HriKx_v*, const char*, const char*, const char*, void*);
  void* User;
  // Kept as a copy because the line holding the name is gone by the next key. It starts as "", the
  // section of keys above the first section line.
  char Section[INI_LINE_BUFFER];
};

static int BrowseLine(void* user, FILE*, char* line, u32, int, int*) {
  BrowseWalk* b = (BrowseWalk*)user;
  char* name = nullptr;
  char* value = nullptr;
  const int kind = HraTa__IniParse(line, &name, &value);
  if (kind == INI_LINE_SECTION) HraTa__ToJy_INI__QuoteCopy(b->Section, sizeof b->Section, name, INI_COPY_PLAIN);
  // A callback returning 0 ends the browse, which still counts as success. Unlike KeyLine, this
  // reports keys of repeated sections too.
  if (kind == INI_LINE_KEY && !b->Callback(b->Ctx, b->Section, name, value, b->User)) return HRA6_LOOK_FOUND;
  return HRA6_LOOK_FALLBACK;
}

int Hra7_Ta__ToJy_INI__FuTi_y__KoRi(HriKx_v* ctx,
                                    int (*callback)(HriKx_v*, const char*, const char*, const char*, void*),
                                    const char* path, void* user) {
  if (!callback || !path) return 0;
  BrowseWalk b{ctx, callback, user, ""};
  int error = 0;
  const int answer = Hra6_Ku__LookUp(path, INI_LINE_BUFFER, HRA6_LINES_PIECES, BrowseLine, &b, &error, nullptr);
  // A read the system failed is not the file's end: what was read is not
  // the file, and a caller that took it so would write it back as the file.
  if (answer != HRA6_LOOK_FAILED && error != ENOENT) return 1;
  errno = error;
  return 0;
}

// Looks one thing up in the file at path: the one reader's answer, errno 0
// unless it is HRA6_LOOK_FAILED (then the reason).
static int Lookup(const char* path, const char* section, i32 section_index, const char* key, i32 key_index,
                  u32 what, char* out, u32 size) {
  KeyFind f{section, section_index, key, key_index, what, out, size, nullptr, section && section[0] == 0};
  int error = 0;
  const int answer = Hra6_Ku__LookUp(path, INI_LINE_BUFFER, HRA6_LINES_PIECES, KeyLine, &f, &error, nullptr);
  errno = answer == HRA6_LOOK_FAILED ? error : 0;
  return answer;
}

// The fallback serves for a missing key and a failed read alike, and errno tells them apart. A key
// found with an empty value gives "", not the fallback.
u32 HraTa__ToJy_INI__My_vutf8(const char* section, const char* key, const char* fallback, char* buffer, u32 size,
                              const char* path) {
  if (size < 1 || !key || !buffer) return 0;
  if (Lookup(path, section ? section : "", -1, key, -1, INI_FIND_VALUE, buffer, size) != HRA6_LOOK_FOUND)
    HraTa__ToJy_INI__QuoteCopy(buffer, size, fallback ? fallback : "", INI_COPY_PLAIN);
  return (u32)strlen(buffer);
}

long HraTa__ToJy_INI__My_wi(const char* section, const char* key, long fallback, const char* path) {
  errno = 0;
  if (!key) return fallback;
  char value[64];
  if (Lookup(path, section ? section : "", -1, key, -1, INI_FIND_VALUE, value, sizeof value) != HRA6_LOOK_FOUND ||
      !value[0])
    return fallback;
  // Only the second character picks the base: "0x1F" gives 31, while "010" is decimal 10. Text
  // without a number, such as "abc", gives 0 and not the fallback.
  int base = (value[1] == 'x' || value[1] == 'X') ? 16 : 10;
  const long number = strtol(value, nullptr, base);
  errno = 0;  // the file was read: errno tells only that
  return number;
}

int HraTa__ToJy_INI__My_HyHo_y(const char* section, const char* key, int fallback, const char* path) {
  errno = 0;
  if (!key) return fallback;
  char value[64];
  if (Lookup(path, section ? section : "", -1, key, -1, INI_FIND_VALUE, value, sizeof value) != HRA6_LOOK_FOUND)
    return fallback;
  // The first character decides, so "Yes", "true" and "10" give 1, and "on" gives the fallback.
  switch (value[0]) {
    case 'Y': case 'y': case '1': case 'T': case 't':
      return 1;
    case 'N': case 'n': case '0': case 'F': case 'f':
      return 0;
    default:
      return fallback;
  }
}

// Callers can list sections by raising index from 0 until the result is 0; a section with an empty
// name gives 0 as well. Repeated names count separately.
u32 HraTa__ToJy_INI__My__JxRe_vutf8(i32 index, char* buffer, u32 size, const char* path) {
  if (size < 1 || index < 0 || !buffer) return 0;
  if (Lookup(path, nullptr, index, nullptr, -1, INI_FIND_SECTION_NAME, buffer, size) != HRA6_LOOK_FOUND)
    buffer[0] = 0;
  return (u32)strlen(buffer);
}

// Lists the keys of the first section of that name; a null section means the keys above the first
// section line.
u32 HraTa__ToJy_INI__My__JyNo_vutf8(const char* section, i32 index, char* buffer, u32 size, const char* path) {
  if (size < 1 || index < 0 || !buffer) return 0;
  if (Lookup(path, section ? section : "", -1, nullptr, index, INI_FIND_KEY_NAME, buffer, size) != HRA6_LOOK_FOUND)
    buffer[0] = 0;
  return (u32)strlen(buffer);
}
