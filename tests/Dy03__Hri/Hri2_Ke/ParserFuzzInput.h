// One fuzz input for the parser, shared by the libFuzzer target
// (fuzz/parser_fuzz.cpp) and the replay of its corpus (FuzzCorpus_test.cpp):
// the first byte is HideLines, the rest is typed through the text service
// (ill-formed UTF-8 included; a NUL ends the text), then a parse; afterwards
// the same bytes go to the exported word readers.
#pragma once

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "ParserInvariants.h"
#include "ParserStore.h"

namespace orvanta_test {

class ParserFuzzStore : public ParserStore {
 public:
  // The fuzz target has no test runner to call SetUp.
  void Start() { SetUp(); }
  // Lines are formatted as the log would format them, then dropped: a fuzz
  // run makes millions.
  void Quiet() { Launch.Log = DropLine; }
  void TestBody() override {}

  // The first broken rule, or "".
  std::string Run(const u8* data, size_t size) {
    if (size == 0) return "";
    static char text[DRUVY_MAX_BYTES + 1];
    const size_t n = size - 1 < DRUVY_MAX_BYTES - 1 ? size - 1 : DRUVY_MAX_BYTES - 1;
    memcpy(text, data + 1, n);
    text[n] = 0;
    Type(text);
    Counts().HideLines = data[0];
    Brain.Status = 0;
    KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
    std::string broken = ParseInvariants(ParsedLines());
    if (broken.empty() && Brain.Status != 0) broken = "status " + std::to_string(Brain.Status);
    if (broken.empty()) broken = Readers(text, (i32)data[0] - 1);
    return broken;
  }

 private:
  // The raw bytes as one word, and cut into words, through every reader.
  static std::string Readers(const char* bytes, i32 current) {
    if (current > 127) current = 127;
    const f32 v = KAL__VaVx_wf(bytes);
    if (v != v) return "a number read as NaN";
    const i32 label = KAL__VaDz_wi(bytes, current);
    if (label < -1 || label > current) return "label lookup gave " + std::to_string(label);
    const i32 name = KAL__ItemFindByName(bytes, current);
    if (name < -1 || name > current || KAL__VaJy_wi(nullptr, bytes, current) != name)
      return "name lookup gave " + std::to_string(name);
    char cut[KAL_TEXT_BYTES];
    KAL__TextCopy(cut, bytes);
    if (strlen(cut) > 47 || (ValidUtf8(bytes) && !ValidUtf8(cut))) return "text copy cut inside a character";
    static char line[KAL_BUFFER_BYTES];
    strncpy(line, bytes, sizeof line - 1);
    line[sizeof line - 1] = 0;
    const u32 length = (u32)strlen(line);
    u16 offsets[KAL_MAX_WORDS + 1];
    const u32 count = KAL__Words(line, offsets);
    if (count > KAL_MAX_WORDS) return "word count " + std::to_string(count);
    for (u32 k = 0; k < count; ++k)
      if (offsets[k] >= length || !line[offsets[k]]) return "empty word " + std::to_string(k);
    for (u32 cursor = 0;;) {
      const u32 before = cursor;
      const char* w = KAL__VaFa_putf8(&cursor, count, line, offsets);
      if (!w) {
        if (cursor != count) return "no word before the words end, at " + std::to_string(cursor);
        break;
      }
      if (cursor <= before || cursor >= count) return "cursor moved from " + std::to_string(before);
      KAL__VaVx_wf(w);
      KAL__VaDz_wi(w, current);
    }
    return "";
  }
};

}  // namespace orvanta_test
