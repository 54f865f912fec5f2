// Writing INI lines: section lines and "key:value # comment" key lines.
#include "Hra7_Ta.h"
#include "Hre7_Me.h"

#include <string.h>

// Formats INI lines and appends them to a stdio stream the caller owns and closes. The typed
// writers turn a number into text and pass it through the text writer to the key-line writer,
// which quotes, cuts and emits it; section lines take a shorter path. Output uses the unlocked
// stdio calls, so no other thread may use the stream meanwhile.
int HraTa__ToJy_INI__WriteSectionLine(FILE* file, const char* name) {
  if (!file) return 0;
  // An empty name counts as success with no header, so the keys that follow belong to the part
  // before the first section.
  if (!name || !name[0]) return 1;
  char line[INI_LINE_BUFFER];
  size_t n = strlen(name);
  // 507 bytes plus both brackets and the line feed make 510.
  if (n > 507) n = 507;
  line[0] = '[';
  memcpy(line + 1, name, n);
  line[n + 1] = ']';
  line[n + 2] = '\n';
  return fwrite_unlocked(line, 1, n + 3, file) == n + 3;
}

// A value is quoted when reading it back plainly would change it.
static bool NeedsQuotes(const char* value, size_t n) {
  // Must come first: value[n - 1] below needs at least one byte.
  if (n == 0) return false;
  if (value[0] == '"' || value[n - 1] == ' ' || value[n - 1] == '\t') return true;
  return strpbrk(value, ";#\"") != nullptr;
}

// Written piece by piece straight into the stream's buffer: the layout file
// alone is ten thousand of these lines per key press.
int HraTa__ToJy_INI__WriteKeyLine(FILE* file, const char* key, const char* value, const char* comment) {
  if (!file || !key || !value) return 0;
  size_t key_length = strlen(key);
  // At least one byte stays for the value: a 508-byte key leaves 509 - 508 = 1.
  if (key_length > 508) key_length = 508;
  size_t value_room = 509 - key_length;  // the value's bytes, quotes included
  size_t value_length = strlen(value);
  char quoted[INI_LINE_BUFFER];
  if (NeedsQuotes(value, value_length)) {
    value_length = HraTa__ToJy_INI__QuoteCopy(quoted, (u32)value_room + 1, value, INI_COPY_ENQUOTE);
    value = quoted;
  } else if (value_length > value_room) {
    value_length = value_room;
  }
  size_t used = key_length + 1 + value_length;
  size_t comment_length = comment ? strlen(comment) : 0;
  // Entered only if a comment byte fits after " # ". With used = 14, up to 510 - 14 - 3 = 493
  // bytes are kept, and the line feed is byte 511 at most.
  if (comment_length && used + 3 < 510) {
    if (comment_length > 510 - used - 3) comment_length = 510 - used - 3;
  } else {
    comment_length = 0;
  }
  bool ok = fwrite_unlocked(key, 1, key_length, file) == key_length;
  // The call stands before "&& ok" so that it runs even after an earlier failure.
  ok = putc_unlocked(':', file) != EOF && ok;
  ok = fwrite_unlocked(value, 1, value_length, file) == value_length && ok;
  if (comment_length) {
    ok = fwrite_unlocked(" # ", 1, 3, file) == 3 && ok;
    ok = fwrite_unlocked(comment, 1, comment_length, file) == comment_length && ok;
  }
  return putc_unlocked('\n', file) != EOF && ok;
}

int HraTa__ToJy_INI__ChyJxRe__Yz_y(const char* section, FILE** file) {
  if (!file || !*file) return 0;
  HraTa__ToJy_INI__WriteSectionLine(*file, section);
  // 1 means the stream was usable; a failed write shows only in its ferror state.
  return 1;
}

int HraTa__ToJy_INI__ChyKeDru_y(const char* key, const char* value, const char* comment, FILE** file) {
  if (!key || !value || !file || !*file) return 0;
  HraTa__ToJy_INI__WriteKeyLine(*file, key, value, comment);
  return 1;
}

int HraTa__ToJy_INI__ChyVy_y(const char* key, u64 value, const char* comment, FILE** file) {
  if (!key || !file || !*file) return 0;
  char text[32];
  Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi(text, sizeof text, value);
  return HraTa__ToJy_INI__ChyKeDru_y(key, text, comment, file);
}

int HraTa__ToJy_INI__ChyVxKz_y(const char* key, u32 value, const char* comment, FILE** file) {
  if (!key || !file || !*file) return 0;
  char text[16];
  Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi(text, sizeof text, value);
  return HraTa__ToJy_INI__ChyKeDru_y(key, text, comment, file);
}

int HraTa__ToJy_INI__ChyVxKra_y(const char* key, f64 value, const char* comment, FILE** file) {
  if (!key || !file || !*file) return 0;
  char text[512];
  Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi(text, sizeof text, value);
  return HraTa__ToJy_INI__ChyKeDru_y(key, text, comment, file);
}
