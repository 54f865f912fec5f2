// Entry texts: a record's name, short text and long text as one compact text
// with markup modes 1, 2 and 3. Over-long parts are reported and cut, never
// refused, so a record is always named.
#include <string.h>

#include "Hrz5_Ki.h"
#include "TextGroup.h"

namespace {

constexpr u32 kMeasureBound = 65534;
constexpr u32 kComposeBytes = 16384;

struct Part {
  const char* Label;
  u32 Limit;  // with the terminator
};
constexpr Part kParts[3] = {
    {"DruGySti", HRE7_ENTRY_NAME_LIMIT},
    {"DruGyStu", HRE7_ENTRY_SHORT_LIMIT},
    {"DruGyFra", HRE7_ENTRY_LONG_LIMIT},
};

// The part's length, cut to its limit minus the terminator; a part that
// reaches the limit is reported with its length plus one.
u32 Measure(HriKx_v* ctx, const Part& part, const char* text) {
  const void* nul = memchr(text, 0, kMeasureBound);
  const u32 length = nul ? (u32)((const char*)nul - text) : kMeasureBound;
  if (length + 1 < part.Limit) return length;
  if (SyKi_l.MoDz) {
    ORV_LOG(ctx, 313, " ");
    ORV_PRINT("ToBrz__TxCho Brz__%s [%.*s] %d >= %d => Text_Long_%d\n", part.Label, (int)length, text,
              (int)(length + 1),
              (int)part.Limit, (int)(length + 1 - part.Limit));
  }
  return part.Limit - 1;
}

}  // namespace

u32 Hre7_Me__ToBrz__JxCha_utf8(HriKx_v* ctx, u64* reference, u32 collection, const char* name,
                               const char* short_text, const char* long_text) {
  if (!name || !short_text || !long_text) {
    *reference = DRUVY_FALLBACK;
    return 0;
  }
  const char* texts[3] = {name, short_text, long_text};
  char entry[kComposeBytes];
  u32 at = 0;
  for (u32 i = 0; i < 3; ++i) {
    const u32 n = Measure(ctx, kParts[i], texts[i]);
    entry[at++] = '^';
    entry[at++] = (char)('1' + i);
    memcpy(entry + at, texts[i], n);
    at += n;
  }
  entry[at++] = 0;
  *reference = DruVy_Make(collection, 0);
  return Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, reference, entry, at);
}
