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
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

static constexpr u32 kSettingsWarning = Orvanta__LogCode(0, 4, 5);
static constexpr u32 kSettingsError = Orvanta__LogCode(0, 4, 7);
static std::atomic<u32> Hrz4_Bu__SettingsModeWarned{0};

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

// The settings file's path; false without one (a folder too deep for it gets
// none: a cut path would name another file). A read falls back without a
// line, a store says it (code).
static bool SettingsPath(char* path, u32 size, u32 code) {
  const char* folder = SyKi_l.Paths[SYKI_PATH_SECURITY];
  if (!folder || !*folder) return false;
  size_t folder_length = strlen(folder);
  const char* slash = (folder_length && folder[folder_length - 1] == '/') ? "" : "/";
  return Hra6_Ku__PathFormat(nullptr, code, path, size, "%s%s%s", folder, slash, "Orvanta.settings.ini");
}

u32 Hrz4_Bu__Setting(const char* key, const char* fallback, char* out, u32 size) {
  if (!fallback) fallback = "";
  if (!key || !*key) return Hrz4_Bu__SettingPut(fallback, (u32)strlen(fallback), out, size);

  // Environment names carry only letters, digits and underscores.
  char name[128] = "ORVANTA_";
  u32 n = 8;
  for (const char* k = key; *k && n < sizeof name - 1; k++)
    name[n++] = isalnum((unsigned char)*k) ? (char)toupper((unsigned char)*k) : '_';
  name[n] = 0;
  if (const char* env = getenv(name)) return Hrz4_Bu__SettingPut(env, (u32)strlen(env), out, size);

  char path[4096];
  if (SettingsPath(path, sizeof path, 0)) {
    FILE* file = Hra6_Ku__StreamOpenRegular(path);
    if (file) {
      struct stat info;
      if (fstat(fileno(file), &info) == 0 && (info.st_mode & 077) != 0 &&
          Hrz4_Bu__SettingsModeWarned.exchange(1) == 0 && SyKi_l.MoDz)
        ORV_LOG(nullptr, kSettingsWarning, "Settings file %s is readable by others (mode %03o); use 0600", path,
                (unsigned)(info.st_mode & 0777));
      // Lines of the file's room only: a longer one is skipped whole, never
      // read in pieces that would pass for lines (or for a value cut short).
      char line[4096];
      const char* value = nullptr;
      u32 length = 0, read = 0;
      u32 written = 0;
      bool found = false;
      while (!found && Hra6_Ku__LineRead(file, line, sizeof line, &read))
        found = Hrz4_Bu__SettingLine(line, key, &value, &length);
      if (found) written = Hrz4_Bu__SettingPut(value, length, out, size);
      explicit_bzero(line, sizeof line);
      fclose(file);
      if (found) return written;
    }
  }
  return Hrz4_Bu__SettingPut(fallback, (u32)strlen(fallback), out, size);
}

// The file is rewritten whole through the file layer's one save (a private
// temporary beside it, the folder walked to, a file there kept as it is:
// mode, owner, links): it may hold secrets, and it exists
// whole at every moment, a power cut included (it holds the accounts). The
// temporary is the file layer's own: a "<path>~" there may be the user's.
// Only a file that is not there is made new: one that is there but cannot be
// read whole (no right to, a failing disk) keeps every line it has.
u32 Hrz4_Bu__SettingStore(const char* key, const char* value) {
  char path[4096];
  if (!key || !*key || !value || strchr(value, '\n') || !SettingsPath(path, sizeof path, kSettingsError)) return 0;
  std::string text;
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
    while ((n = getline(&line, &room, in)) > 0) {
      if (Hrz4_Bu__SettingLine(line, key, &old_value, &old_length)) {
        if (replaced) continue;
        text.append(key).append(": ").append(value).append("\n");
        replaced = true;
        continue;
      }
      text.append(line, (size_t)n);
      if (line[n - 1] != '\n') text.append("\n");
    }
    // getline answers -1 at the end and on a failed allocation alike: only the
    // end is the whole file.
    const int read_error = ferror(in) || !feof(in) ? (errno ? errno : EIO) : 0;
    if (line) explicit_bzero(line, room);
    free(line);
    fclose(in);
    // A file that could not be read whole is not written over with a part.
    if (read_error) {
      explicit_bzero(text.data(), text.size());
      Hre5_Kwy__WriteFailed(nullptr, kSettingsError, path, read_error);
      return 0;
    }
  }
  if (!replaced) text.append(key).append(": ").append(value).append("\n");
  int error = 0;
  const char* failed = nullptr;
  const u32 step =
      Hra6_Ku__FileReplace(nullptr, path, text.data(), text.size(), 0600 | HRA6_MODE_EXACT, &error, &failed);
  explicit_bzero(text.data(), text.size());
  if (step == HRA6_STEP_NONE) return 1;
  Hre5_Kwy__WriteFailed(nullptr, kSettingsError, failed, error);
  return 0;
}
