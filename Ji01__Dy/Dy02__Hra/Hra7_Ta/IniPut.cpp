// Changing one key or section of an INI file. The file is copied line by line
// into a temporary file beside it, changed on the way, and the copy is then
// put in the original's place by the durable replace: at every moment, a
// power cut included, the file exists whole, old or new. The temporary is
// the file layer's own (unnamed until its commit): a name made from the
// file's, "x.in~" for "x.ini", may be the user's file, or the file itself.
// A put that cannot read the file whole changes nothing: only a file that is
// not there is made new, never one that is there but could not be opened.
// A put that cannot read or write says so once, with the path and the reason.
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

static constexpr u32 kIniWriteError = Orvanta__LogCode(2, 7, 7);

static int PutFailed(const char* path, int error) {
  Hre5_Kwy__WriteFailed(nullptr, kIniWriteError, path, error);
  return 0;
}

// The file in could not be read or looked at: closed, said, nothing written.
static int ReadFailed(FILE* in, const char* path) {
  const int error = errno ? errno : EIO;
  fclose(in);
  return PutFailed(path, error);
}

// The put's copy of unchanged lines. A line is kept with its length, not
// as a C text: a NUL byte inside it (a damaged file, another tool's) is one
// of its bytes, and the copy writes every byte it read.
struct IniCopy {
  FILE* In;
  FILE* Out;
  char Line[INI_LINE_BUFFER];
  u32 LineLength;
  char Scratch[INI_LINE_BUFFER];
  char* Name;
  bool EndsInLineFeed = true;  // the last line written ended in a line feed
};

// Reads the next piece of a line as fgets would (up to 511 bytes, through
// its line feed); false at the end of the file. The parse sees the piece up
// to its first NUL byte.
static bool NextLine(IniCopy* c, int* kind) {
  u32 n = 0;
  int ch;
  while (n < sizeof c->Line - 1 && (ch = getc_unlocked(c->In)) != EOF) {
    c->Line[n++] = (char)ch;
    if (ch == '\n') break;
  }
  if (n == 0) return false;
  c->Line[n] = 0;
  c->LineLength = n;
  memcpy(c->Scratch, c->Line, n + 1);
  char* value = nullptr;
  c->Name = nullptr;
  *kind = HraTa__IniParse(c->Scratch, &c->Name, &value);
  return true;
}

static void EmitBytes(IniCopy* c, const char* bytes, size_t n) {
  if (n == 0) return;
  fwrite_unlocked(bytes, 1, n, c->Out);
  c->EndsInLineFeed = bytes[n - 1] == '\n';
}

// The line just read, byte for byte.
static void EmitLine(IniCopy* c) { EmitBytes(c, c->Line, c->LineLength); }

static void EmitKey(IniCopy* c, const char* key, const char* value) {
  HraTa__ToJy_INI__WriteKeyLine(c->Out, key, value, nullptr);
  c->EndsInLineFeed = true;
}

static void EmitAtEnd(IniCopy* c, const char* section, const char* key, const char* value) {
  if (!c->EndsInLineFeed) EmitBytes(c, "\n", 1);
  if (section) {
    HraTa__ToJy_INI__WriteSectionLine(c->Out, section);
    c->EndsInLineFeed = true;
  }
  EmitKey(c, key, value);
}

// Copies the lines left.
static void HraTa__ToJy_INI__CopyPendingLines(IniCopy* c) {
  int kind;
  while (NextLine(c, &kind)) EmitLine(c);
}

// Writes the changed file into c->Out following the put's steps.
static void Rewrite(IniCopy* c, const char* section, const char* key, const char* value) {
  int kind;
  if (section[0]) {
    bool found = false;
    while (NextLine(c, &kind)) {
      if (kind == INI_LINE_SECTION && HraTa__IniNameEqual(c->Name, section)) {
        found = true;
        break;
      }
      EmitLine(c);
    }
    if (!found) {
      if (key && value) EmitAtEnd(c, section, key, value);
      return;
    }
    if (!key) {  // the section and its lines up to the next section go
      while (NextLine(c, &kind)) {
        if (kind == INI_LINE_SECTION) {
          EmitLine(c);
          break;
        }
      }
      HraTa__ToJy_INI__CopyPendingLines(c);
      return;
    }
    EmitLine(c);
  } else if (!key) {
    HraTa__ToJy_INI__CopyPendingLines(c);
    return;
  }
  for (;;) {
    if (!NextLine(c, &kind)) {
      if (value) EmitAtEnd(c, nullptr, key, value);
      return;
    }
    if (kind == INI_LINE_KEY && HraTa__IniNameEqual(c->Name, key)) {
      if (value) EmitKey(c, key, value);
      break;
    }
    if (kind == INI_LINE_SECTION) {
      if (value) EmitKey(c, key, value);
      EmitLine(c);
      break;
    }
    EmitLine(c);
  }
  HraTa__ToJy_INI__CopyPendingLines(c);
}

// The file layer's one save of path, as a stream: null with errno when it
// cannot begin (nothing to undo then), and the path that failure names in
// *failed. path's folder is walked to: the put acts in the folder reached.
static FILE* TempOpen(Hra6_Ku__Replace* r, const char* path, u32 mode, const char** failed) {
  const int fd = Hra6_Ku__ReplaceOpen(nullptr, r, path, mode);
  *failed = r->Failed;
  if (fd < 0) return nullptr;
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    const int error = errno;
    Hra6_Ku__ReplaceClose(r, nullptr, fd, false, nullptr);
    *failed = path;
    errno = error;
  }
  return out;
}

// Puts the written temporary in place, or drops it when the copy went wrong:
// the path a failure names (null for none) with its errno.
static const char* TempClose(Hra6_Ku__Replace* r, FILE* out, bool keep, const char* path, int* error) {
  const bool written = !ferror(out);
  const int write_error = written ? 0 : errno;
  const u32 step = Hra6_Ku__ReplaceClose(r, out, -1, keep && written, written ? error : nullptr);
  if (!written) {
    *error = write_error;
    return path;
  }
  return step ? r->Failed : nullptr;
}

int HraTa__ToJy_INI__TreKeDru_y(const char* section, const char* key, const char* value, const char* path) {
  if (!path) return 0;
  if (!section) section = "";
  int error = 0;
  Hra6_Ku__Replace r;
  const char* failed = nullptr;
  // Only a plain file is read, and never waited on: a FIFO at the name would
  // hold the put until a writer came, a device (or a link to one) would give
  // lines for ever.
  FILE* in = Hra6_Ku__StreamOpenRegular(path);
  if (!in) {
    if (errno != ENOENT) return PutFailed(path, errno);
    if (!key || !value) return 1;
    FILE* out = TempOpen(&r, path, 0666, &failed);
    if (!out) return PutFailed(failed, errno);
    HraTa__ToJy_INI__WriteSectionLine(out, section);
    HraTa__ToJy_INI__WriteKeyLine(out, key, value, nullptr);
    failed = TempClose(&r, out, true, path, &error);
    return failed ? PutFailed(failed, error) : 1;
  }
  if (key) {
    char stored[INI_LINE_BUFFER];
    int exists = HraTa__ToJy_INI__FindKey(in, section, -1, key, -1, INI_FIND_VALUE, stored, sizeof stored, nullptr);
    // A look-up cut short by a read error found nothing to go by.
    if (ferror(in)) return ReadFailed(in, path);
    if ((value && exists && strcmp(stored, value) == 0) || (!value && !exists)) {
      fclose(in);
      return 1;
    }
    // Back to the start, or the copy would begin where the look-up stopped.
    if (fseek(in, 0, SEEK_SET) != 0) return ReadFailed(in, path);
  }
  // A save of the file: it keeps its owner, mode and links (a private file
  // stays private).
  IniCopy c{};
  c.In = in;
  c.Out = TempOpen(&r, path, 0666, &failed);
  if (!c.Out) {
    error = errno;
    fclose(in);
    return PutFailed(failed, error);
  }
  Rewrite(&c, section, key, value);
  const int read_error = ferror(in) ? (errno ? errno : EIO) : 0;
  fclose(in);
  failed = TempClose(&r, c.Out, !read_error, path, &error);
  if (failed) return PutFailed(failed, error);
  return read_error ? PutFailed(path, read_error) : 1;
}

int HraTa__ToJy_INI__TreVxKz_y(const char* section, const char* key, u32 value, const char* path) {
  char text[16];
  Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi(text, sizeof text, value);
  return HraTa__ToJy_INI__TreKeDru_y(section, key, text, path);
}

int HraTa__ToJy_INI__TreVxKra_y(const char* section, const char* key, f64 value, const char* path) {
  char text[512];
  Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(text, sizeof text, value);
  return HraTa__ToJy_INI__TreKeDru_y(section, key, text, path);
}
