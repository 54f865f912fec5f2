// Changing one key or section of an INI file. The file is copied line by line
// into a temporary file beside it, changed on the way, and the copy is then
// renamed over the original: at every moment the file exists whole, old or new.
// A put that cannot write says so once, with the path and the reason.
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

int HraTa__ToJy_INI__TempPath(const char* path, char* out, u32 size) {
  size_t n = path ? strlen(path) : 0;
  if (n == 0 || n + 1 > size) return 0;
  memcpy(out, path, n + 1);
  out[n - 1] = '~';
  return 1;
}

// The put's copy of unchanged lines.
struct IniCopy {
  FILE* In;
  FILE* Out;
  char Line[INI_LINE_BUFFER];
  char Scratch[INI_LINE_BUFFER];
  char* Name;
  bool EndsInLineFeed = true;  // the last line written ended in a line feed
};

// Reads the next line; false at the end of the file.
static bool NextLine(IniCopy* c, int* kind) {
  if (!fgets(c->Line, sizeof c->Line, c->In)) return false;
  memcpy(c->Scratch, c->Line, sizeof c->Scratch);
  char* value = nullptr;
  c->Name = nullptr;
  *kind = HraTa__IniParse(c->Scratch, &c->Name, &value);
  return true;
}

static void Emit(IniCopy* c, const char* text) {
  size_t n = strlen(text);
  if (n == 0) return;
  fwrite_unlocked(text, 1, n, c->Out);
  c->EndsInLineFeed = text[n - 1] == '\n';
}

static void EmitKey(IniCopy* c, const char* key, const char* value) {
  HraTa__ToJy_INI__WriteKeyLine(c->Out, key, value, nullptr);
  c->EndsInLineFeed = true;
}

static void EmitAtEnd(IniCopy* c, const char* section, const char* key, const char* value) {
  if (!c->EndsInLineFeed) Emit(c, "\n");
  if (section) {
    HraTa__ToJy_INI__WriteSectionLine(c->Out, section);
    c->EndsInLineFeed = true;
  }
  EmitKey(c, key, value);
}

// Copies the lines left.
static void HraTa__ToJy_INI__CopyPendingLines(IniCopy* c) {
  int kind;
  while (NextLine(c, &kind)) Emit(c, c->Line);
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
      Emit(c, c->Line);
    }
    if (!found) {
      if (key && value) EmitAtEnd(c, section, key, value);
      return;
    }
    if (!key) {  // the section and its lines up to the next section go
      while (NextLine(c, &kind)) {
        if (kind == INI_LINE_SECTION) {
          Emit(c, c->Line);
          break;
        }
      }
      HraTa__ToJy_INI__CopyPendingLines(c);
      return;
    }
    Emit(c, c->Line);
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
      Emit(c, c->Line);
      break;
    }
    Emit(c, c->Line);
  }
  HraTa__ToJy_INI__CopyPendingLines(c);
}

int HraTa__ToJy_INI__TreKeDru_y(const char* section, const char* key, const char* value, const char* path) {
  if (!path) return 0;
  if (!section) section = "";
  FILE* in = fopen(path, "rb");
  if (!in) {
    if (!key || !value) return 1;
    FILE* out = fopen(path, "wb");
    if (!out) return PutFailed(path, errno);
    bool written = HraTa__ToJy_INI__WriteSectionLine(out, section);
    written = HraTa__ToJy_INI__WriteKeyLine(out, key, value, nullptr) && written;
    int error = written ? 0 : errno;
    if (fclose(out) != 0 && written) {
      written = false;
      error = errno;
    }
    if (written) return 1;
    remove(path);  // a file cut short is no INI file
    return PutFailed(path, error);
  }
  if (key) {
    char stored[INI_LINE_BUFFER];
    int exists = HraTa__ToJy_INI__FindKey(in, section, -1, key, -1, INI_FIND_VALUE, stored, sizeof stored, nullptr);
    if ((value && exists && strcmp(stored, value) == 0) || (!value && !exists)) {
      fclose(in);
      return 1;
    }
    rewind(in);
  }
  char temp[4096];
  if (!HraTa__ToJy_INI__TempPath(path, temp, sizeof temp)) {
    fclose(in);
    return 0;
  }
  IniCopy c{};
  c.In = in;
  c.Out = fopen(temp, "wb");
  if (!c.Out) {
    int error = errno;
    fclose(in);
    return PutFailed(temp, error);
  }
  // The new file keeps the old one's permissions (a private file stays private).
  struct stat old;
  if (fstat(fileno(in), &old) == 0) fchmod(fileno(c.Out), old.st_mode & 07777);
  Rewrite(&c, section, key, value);
  bool read_ok = !ferror(in);
  fclose(in);
  bool written = !ferror(c.Out);
  int error = written ? 0 : errno;
  if (fclose(c.Out) != 0 && written) {
    written = false;
    error = errno;
  }
  const char* failed = !written ? temp : nullptr;
  if (written && read_ok && rename(temp, path) != 0) {
    failed = path;
    error = errno;
  }
  if (!read_ok || failed) {
    remove(temp);
    return failed ? PutFailed(failed, error) : 0;
  }
  return 1;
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
