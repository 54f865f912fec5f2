// The text round trip: a text through the compact form and back out in each
// of the ten output styles, printed for a developer to compare.
#include <string.h>

#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "SelfTests.h"

// Encodes one text once through a plain view, then decodes the same compact bytes once for each
// row of this table, so differences between the printed lines come from the style. Each row pairs
// a printed label with the value its view is built from. Nothing is compared in code.
const Hrz1_Ha__TextStyle Hrz1_Ha__TextStyles[10] = {
    {"~!~Te__ToVoFry", 0xE43000FFE43ull}, {"~!~Te__KeGry", 0x1000FF001ull},      {"~!~Te__PyGry", 0x2000FF002ull},
    {"~!~KuTu", 0x1000FF001ull},          {"~!~Te__VaSy", 0x100003001ull},       {"~!~Te__VaDe", 0x100005001ull},
    {"~!~Te__HxDe", 0x100009001ull},      {"~!~Te__VaSy__VaDe", 0x100007001ull}, {"~!~Te__VaSy__HxDe", 0x10000B001ull},
    {"~!~Te__VaDe__HxDe", 0x10000D001ull},
};

namespace {
constexpr u32 kRoom = 512;
}  // namespace

void Hre7_Me__DruKz__KiCho__Gri(HriKx_v* ctx, const Hre7_Me__RoundTripRecord* record) {
  const char* s = record && record->Text ? record->Text : "";
  // The count includes the NUL and is 0 when none lies within kRoom bytes. "abc" gives 4 and
  // encodes 3 bytes; an overlong text encodes none.
  const u32 n = Utf8__Fo_wu(s, kRoom);
  ORV_LOG(ctx, 9, "%s", "####-####-####-####");
  ORV_PRINT("\n_Si__KeDru: '%s' [ Utf8__Fo:%d ]", s, (int)n);
  SkzDru_t compact[kRoom];
  Hre7_Me__DecoderState state{};
  const Hre7_Me__TextView plain = Hre7_Me__View(0x1000FF001ull);
  const u32 size = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, compact, sizeof compact, s, n ? n - 1 : 0, &state, &plain);
  ORV_PRINT("\n__[ Frz:%d MoFo:%d VaFo:%d ]", (int)size, (int)state.CodesWritten, (int)state.RunCount);
  ORV_LOG(ctx, 9, " ");
  ORV_LOG(ctx, 9, " ");
  for (const Hrz1_Ha__TextStyle& style : Hrz1_Ha__TextStyles) {
    ORV_PRINT("\n%s", style.Label);
    char out[kRoom];
    Hre7_Me__DecoderState decode{};
    const Hre7_Me__TextView view = Hre7_Me__View(style.Style);
    const u32 length = Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, &view, out, sizeof out, compact, size, &decode);
    if (length > 1) {
      char format[96];
      // Formatted twice: this pass inserts the label without its three-character "~!~" and turns
      // %%s and %%d into the %s and %d that the print below fills.
      Utf8_ChyBry__Fo_wu(format, sizeof format, "\n_+Se__%s: '%%s' [ Utf8__Fo:%%d ]", style.Label + 3);
      ORV_PRINT(format, out, (int)length);
    }
    ORV_LOG(ctx, 9, " ");
  }
}
