// Settings: values that must not be built into the program (tokens, passwords,
// addresses). The environment wins over the settings file, which wins over the
// caller's fallback. Values are never logged: they may be secrets.
#include "Hrz4_Bu.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

#include <atomic>
#include <errno.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <stdint.h>
#include <sys/stat.h>

static constexpr u32 kSettingsWarning = Orvanta__LogCode(0, 4, 5);
static constexpr u32 kSettingsError = Orvanta__LogCode(0, 4, 7);
static std::atomic<u32> Hrz4_Bu__SettingsModeWarned{0};
// A settings line's room: a longer line is none of the file's lines (README).
static constexpr u32 kSettingLineRoom = 4096;
static_assert(kSettingLineRoom <= HRA6_LOOK_ROOM, "the reader's line holds a settings line");

static u32 Hrz4_Bu__SettingPut(const char* value, u32 length, char* out, u32 size) {
  if (!out || size == 0) return 0;
  if (length > size - 1) length = size - 1;
  memcpy(out, value, length);
  out[length] = 0;
  return length + 1;
}

static bool Hrz4_Bu__IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Looks the key up in one "key: value" / "key = value" line; returns the value
// span when the line names the key.
static bool Hrz4_Bu__SettingLine(const char* line, const char* key, const char** value, u32* length) {
  while (Hrz4_Bu__IsBlank(*line)) line++;
  if (*line == '#' || *line == ';' || *line == '[' || *line == 0) return false;
  size_t key_length = strlen(key);
  if (strncmp(line, key, key_length) != 0) return false;
  const char* p = line + key_length;
  while (*p == ' ' || *p == '\t') p++;
  if (*p != ':' && *p != '=') return false;
  p++;
  while (*p == ' ' || *p == '\t') p++;
  const char* end = p + strlen(p);
  while (end > p && Hrz4_Bu__IsBlank(end[-1])) end--;
  *value = p;
  *length = (u32)(end - p);
  return true;
}

// The settings file's path; false without one, with errno 0 when there is no
// Security folder (no settings at all) and ENAMETOOLONG for a folder too deep
// for it (a cut path would name another file). A store says it (code).
static bool SettingsPath(char* path, u32 size, u32 code) {
  errno = 0;
  const char* folder = SyKi_l.Paths[SYKI_PATH_SECURITY];
  if (!folder || !*folder) return false;
  size_t folder_length = strlen(folder);
  const char* slash = (folder_length && folder[folder_length - 1] == '/') ? "" : "/";
  return Hra6_Ku__PathFormat(nullptr, code, path, size, "%s%s%s", folder, slash, "Orvanta.settings.ini");
}

// A look-up that could not read the file: the path and the reason, never a
// value (they may be secrets).
static void SettingUnread(const char* path, const char* key, int error) {
  char reason[256];
  const char* text = reason;
  if (error == EOVERFLOW)
    snprintf(reason, sizeof reason, "the line of %s is longer than %u bytes", key, kSettingLineRoom - 1);
  else
    text = Hre5_Kwy__ErrorReason(error, reason, sizeof reason);
  if (SyKi_l.MoDz) {
    ORV_LOG(nullptr, kSettingsError, "READ_FAILED: %s: %s", path, text);
    return;
  }
  Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nREAD_FAILED: %s: %s", path, text);
}

static_assert((int)HRZ4_SETTING_FALLBACK == HRA6_LOOK_FALLBACK && (int)HRZ4_SETTING_FOUND == HRA6_LOOK_FOUND &&
                  (int)HRZ4_SETTING_FAILED == HRA6_LOOK_FAILED,
              "the settings reader answers as the file layer's one reader does");

struct SettingFind {
  const char* Key;
  char* Out;
  u32 Size;
  u32* Written;
};

// A line longer than the room is none of the file's lines, unless it names
// the key: then the key's value is there but cannot be taken, which is no
// "not there" either.
static int SettingMatch(void* user, FILE*, char* line, u32, int kind, int* error) {
  SettingFind* find = (SettingFind*)user;
  const char* value = nullptr;
  u32 length = 0;
  if (!Hrz4_Bu__SettingLine(line, find->Key, &value, &length)) return HRA6_LOOK_FALLBACK;
  if (kind == HRA6_LINE_CUT) {
    *error = EOVERFLOW;
    return HRA6_LOOK_FAILED;
  }
  *find->Written = Hrz4_Bu__SettingPut(value, length, find->Out, find->Size);
  return HRA6_LOOK_FOUND;
}

// The key's line in the settings file, through the one reader of settings
// and INI files: FOUND with its value in out, FALLBACK when the file or the
// line is not there, FAILED (with *error) when the file is there but could
// not be read to the key or to its end.
static int SettingFileRead(const char* path, const char* key, char* out, u32 size, u32* written, int* error) {
  SettingFind find{key, out, size, written};
  u32 mode = 0;
  const int answer =
      Hra6_Ku__LookUp(path, kSettingLineRoom, HRA6_LINES_WHOLE, SettingMatch, &find, error, &mode);
  if ((mode & 077) != 0 && Hrz4_Bu__SettingsModeWarned.exchange(1) == 0 && SyKi_l.MoDz)
    ORV_LOG(nullptr, kSettingsWarning, "Settings file %s is readable by others (mode %03o); use 0600", path,
            (unsigned)(mode & 0777));
  return answer;
}

int Hrz4_Bu__Setting(const char* key, const char* fallback, char* out, u32 size, u32* written) {
  u32 put = 0;
  if (!written) written = &put;
  if (!fallback) fallback = "";
  *written = Hrz4_Bu__SettingPut(fallback, (u32)strlen(fallback), out, size);
  if (!key || !*key) return HRZ4_SETTING_FALLBACK;

  // Environment names carry only letters, digits and underscores.
  char name[128] = "ORVANTA_";
  u32 n = 8;
  for (const char* k = key; *k && n < sizeof name - 1; k++)
    name[n++] = isalnum((unsigned char)*k) ? (char)toupper((unsigned char)*k) : '_';
  name[n] = 0;
  if (const char* env = getenv(name)) {
    *written = Hrz4_Bu__SettingPut(env, (u32)strlen(env), out, size);
    return HRZ4_SETTING_FOUND;
  }

  char path[4096];
  if (!SettingsPath(path, sizeof path, 0)) {
    if (errno == 0) return HRZ4_SETTING_FALLBACK;
    SettingUnread("Orvanta.settings.ini", key, errno);
    return HRZ4_SETTING_FAILED;
  }
  int error = 0;
  const int answer = SettingFileRead(path, key, out, size, written, &error);
  if (answer == HRZ4_SETTING_FAILED) SettingUnread(path, key, error);
  return answer;
}

// The new file's text as it is copied together. A shortage is a result, never
// a throw: once one append failed, Failed stays and nothing more is kept.
// Every block it leaves is wiped first, a grown one included: the lines are
// the accounts.
struct SettingText {
  char* Data = nullptr;
  size_t Size = 0;
  size_t Room = 0;
  bool Failed = false;
  char* data() { return Data; }
  size_t size() const { return Size; }
};

static void TextAppend(SettingText* text, const char* bytes, size_t length) {
  if (text->Failed) return;
  if (length > text->Room - text->Size) {
    size_t room = text->Room ? text->Room : 4096;
    while (room - text->Size < length) {
      if (room > SIZE_MAX / 2) {
        text->Failed = true;
        return;
      }
      room *= 2;
    }
    char* grown = (char*)malloc(room);
    if (!grown) {
      text->Failed = true;
      return;
    }
    if (text->Size) memcpy(grown, text->Data, text->Size);
    if (text->Data) explicit_bzero(text->Data, text->Room);
    free(text->Data);
    text->Data = grown;
    text->Room = room;
  }
  memcpy(text->Data + text->Size, bytes, length);
  text->Size += length;
}

static void TextAppendLine(SettingText* text, const char* key, const char* value) {
  TextAppend(text, key, strlen(key));
  TextAppend(text, ": ", 2);
  TextAppend(text, value, strlen(value));
  TextAppend(text, "\n", 1);
}

static void TextDrop(SettingText* text) {
  if (text->Data) explicit_bzero(text->Data, text->Room);
  free(text->Data);
  *text = SettingText{};
}

// The file is rewritten whole through the file layer's one save (a private
// temporary beside it, the folder walked to, a file there kept as it is:
// mode, owner, links): it may hold secrets, and it exists
// whole at every moment, a power cut included (it holds the accounts). The
// temporary is the file layer's own: a "<path>~" there may be the user's.
// Only a file that is not there is made new: one that is there but cannot be
// read whole (no right to, a failing disk, too little memory to hold it)
// keeps every line it has.
u32 Hrz4_Bu__SettingStore(const char* key, const char* value) {
  char path[4096];
  if (!key || !*key || !value || strchr(value, '\n') || !SettingsPath(path, sizeof path, kSettingsError)) return 0;
  SettingText text;
  bool replaced = false;
  FILE* in = Hra6_Ku__StreamOpenRegular(path);
  if (!in && errno != ENOENT) {
    Hre5_Kwy__WriteFailed(nullptr, kSettingsError, path, errno);
    return 0;
  }
  if (in) {
    // Whole lines with their lengths: the other lines are copied byte for
    // byte, a NUL byte inside one (a damaged file, another tool's) included.
    char* line = nullptr;
    size_t room = 0;
    ssize_t n;
    const char* old_value = nullptr;
    u32 old_length = 0;
    while (!text.Failed && (n = getline(&line, &room, in)) > 0) {
      if (Hrz4_Bu__SettingLine(line, key, &old_value, &old_length)) {
        if (replaced) continue;
        TextAppendLine(&text, key, value);
        replaced = true;
        continue;
      }
      TextAppend(&text, line, (size_t)n);
      if (line[n - 1] != '\n') TextAppend(&text, "\n", 1);
    }
    // getline answers -1 at the end and on a failed allocation alike: only the
    // end is the whole file.
    const int read_error =
        text.Failed ? ENOMEM : ferror(in) || !feof(in) ? (errno ? errno : EIO) : 0;
    if (line) explicit_bzero(line, room);
    free(line);
    fclose(in);
    // A file that could not be read whole is not written over with a part.
    if (read_error) {
      TextDrop(&text);
      Hre5_Kwy__WriteFailed(nullptr, kSettingsError, path, read_error);
      return 0;
    }
  }
  if (!replaced) TextAppendLine(&text, key, value);
  if (text.Failed) {
    TextDrop(&text);
    Hre5_Kwy__WriteFailed(nullptr, kSettingsError, path, ENOMEM);
    return 0;
  }
  int error = 0;
  const char* failed = nullptr;
  const u32 step =
      Hra6_Ku__FileReplace(nullptr, path, text.data(), text.size(), 0600 | HRA6_MODE_EXACT, &error, &failed);
  TextDrop(&text);
  if (step == HRA6_STEP_NONE) return 1;
  Hre5_Kwy__WriteFailed(nullptr, kSettingsError, failed, error);
  return 0;
}
