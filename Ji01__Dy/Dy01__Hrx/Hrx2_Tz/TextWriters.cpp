// Writers of text values. Each holds the text collection exclusively (C.3)
// for the whole change and stays inside the text's room, which creation
// backed with reserved items.
#include <stdlib.h>
#include <string.h>

#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "TextGroup.h"

using namespace hrx2_tz_text;

namespace {

// The encoder's bound: the end must lie within 65,534 bytes.
constexpr u32 kMostTextBytes = 65533;
constexpr u32 kTextRefusedLog = 87;

struct Held {
  HriKx_v* Ctx = nullptr;
  JxKo__Ti_t* Record = nullptr;
  Held(HriKx_v* ctx, u32 collection) {
    if (!ctx || !Collection(ctx, collection)) return;
    Record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, collection, 0);
    if (Record) Ctx = ctx;
  }
  ~Held() {
    if (Ctx) Hrz_YxTo__Yi__Chy(Ctx, YXTO_C3);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

// The group and the first byte of its room, under the held gate.
bool Place(HriKx_v* ctx, const Held& held, u32 collection, u32 group, JxRe__Ti_t** g, u8** bytes) {
  if (!held.Record) return false;
  *g = Group(ctx, held.Record, collection, group, 1);
  if (!*g) return false;
  *bytes = Bytes(ctx, held.Record, collection, *g, 1);
  return true;
}

// The decoder state at the end of a text: window, markup and run mode carry
// on into what is appended after it. The decoded characters are thrown away.
Hre7_Me__DecoderState EndState(HriKx_v* ctx, const u8* bytes, u32 length, const Hre7_Me__TextView* view) {
  Hre7_Me__DecoderState state{};
  const u32 size = length * 4 + 64;
  char* scratch = (char*)malloc(size);
  if (scratch) {
    Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(ctx, view, scratch, size, bytes, length, &state);
    free(scratch);
  }
  Hre7_Me__DecoderState carried{};
  carried.Window = state.Window;
  carried.MarkupMode = state.MarkupMode;
  carried.AltView = state.AltView;
  return carried;
}

}  // namespace

void Hrx2_Tz__DruVy__ChyStz(HriKx_v* ctx, u32 collection, u32 group) {
  Held held(ctx, collection);
  JxRe__Ti_t* g;
  u8* bytes;
  if (Place(ctx, held, collection, group, &g, &bytes)) g->ItemCount = 0;
}

u32 Hrx2_Tz__DruVy__Chy_SkzDru__Fo_wu(HriKx_v* ctx, u32 collection, u32 group, const SkzDru_t* source, u32 length) {
  Held held(ctx, collection);
  JxRe__Ti_t* g;
  u8* bytes;
  if (!Place(ctx, held, collection, group, &g, &bytes)) return 0;
  const u32 n = length < g->ItemRoom ? length : g->ItemRoom;
  // Nothing to copy: an empty text, not a copy of n - 1 = 4 GiB bytes.
  if (n == 0 || !bytes || !source) {
    g->ItemCount = 0;
    return 0;
  }
  memmove(bytes, source, n - 1);
  bytes[n - 1] = 0xFF;
  g->ItemCount = n;
  return n;
}

void Hrx2_Tz__DruVy__Chy_utf8(HriKx_v* ctx, u32 collection, u32 group, const char* text,
                              const Hre7_Me__TextView* view) {
  // The encoder looks for the end within its bound and encodes nothing past
  // it: a longer text would be stored as an empty one without a word, so it
  // is refused aloud and the value is left as it was.
  if (text && !memchr(text, 0, kMostTextBytes + 1)) {
    const u64 length = strlen(text);
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kTextRefusedLog, "Text of %llu bytes refused: a text value keeps at most %u bytes",
              (unsigned long long)length, kMostTextBytes);
    if (ctx) ctx->Status = ORV_OUT_OF_RANGE;
    return;
  }
  Held held(ctx, collection);
  JxRe__Ti_t* g;
  u8* bytes;
  if (!text || !Place(ctx, held, collection, group, &g, &bytes)) return;
  if (!bytes) {
    g->ItemCount = 0;
    return;
  }
  Hre7_Me__DecoderState state{};
  g->ItemCount = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, bytes, g->ItemRoom, text, 0, &state, view);
}

void Hrx2_Tz__DruVy__Zo_utf8(HriKx_v* ctx, u32 collection, u32 group, const char* text,
                             const Hre7_Me__TextView* view) {
  Held held(ctx, collection);
  JxRe__Ti_t* g;
  u8* bytes;
  if (!text || !Place(ctx, held, collection, group, &g, &bytes) || !bytes) return;
  if (g->ItemCount >= g->ItemRoom || !*text) return;
  // The appended part replaces the end code and continues in the state the
  // text ends in; otherwise the decoder would stop before it, or read it in
  // the wrong character window.
  u32 at = g->ItemCount;
  Hre7_Me__DecoderState state{};
  if (at && bytes[at - 1] == 0xFF) {
    state = EndState(ctx, bytes, at, view);
    --at;
  }
  const u32 written = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, bytes + at, g->ItemRoom - at, text, 0, &state, view);
  if (written) g->ItemCount = at + written;
}
