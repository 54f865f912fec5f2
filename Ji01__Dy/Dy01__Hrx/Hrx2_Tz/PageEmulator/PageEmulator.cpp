// The page emulator: scroll, zoom, pointer events and the picture search on
// a web page shown as an element. The page itself is reached only through
// the hook table (JiWx__Page), so a page service can take the hooks' place.
// Typed text never enters an address raw: the search word is percent-encoded.
#include <math.h>
#include <string.h>

#include "ContainerSteps.h"
#include "Dumps.h"
#include "Handlers.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hru5_Smz.h"
#include "Hrz4_Bu.h"
#include "TextValues.h"

using namespace hrx2_tz;

// Reads and changes the page that the hook table's Current names, looking it up anew in each
// handler instead of keeping it. GeChy, GyChy and TxChoNa add the inputs to members of the page
// element through the typed setters, whereas YzYe works on the element's bytes, limits scroll and
// zoom there and passes the result to the hooks. Pointer handlers first ask whether the media unit
// shows a page, then send a point to the Pointer or Hover hook. Every record opened here is closed
// with the gate and mode it was opened with, and only when the open gave a pointer.
JiWx__PageHooks JiWx__Page = {Webpg__KuRi__JxKz,      Webpg__Si__KuRi_My,         Webpg__MoBe__Ge,
                              Webpg__MoBe__Hover,     Webpg__MoBe__HreGy,         Webpg__MoBe__NeSmx__JeCha,
                              Webpg__Server_Reload};

namespace {

constexpr u32 kPageType = 606;
constexpr u32 kScrollMember = 0xA07, kZoomMember = 0xB07, kPointMember = 0xC07;
constexpr u32 kReload = 12, kHover = 13, kShow = 1, kZoom = 11, kScroll = 10;
// 262 + 4 = 266 bytes: the room must reach the end of the zoom, the furthest field touched here.
constexpr u32 kPageRoom = JIWX_PAGE_ZOOM_AT + 4;
constexpr u32 kMirrorFirst = 17, kMirrorLast = 24;
// One unit of input moves the zoom by 1/32, so an input of 8 adds 0.25.
constexpr f32 kZoomStep = 0.03125f, kZoomLeast = 0.1f, kZoomMost = 10.0f;
constexpr u32 kDropEvent = 10, kMoveEvent = 12, kDropBackward = 8;
constexpr u32 kLog = 212, kEventLog = 210, kValueLog = 209, kQuietLog = 208;
constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);
constexpr u32 kTextRoom = 512;
constexpr const char* kSearchDefault = "https://www.bing.com/images/search";

f32 F32At(const u8* p, u32 at) { return ValueAt<f32>(p, at); }
u32 U32At(const u8* p, u32 at) { return ValueAt<u32>(p, at); }
void PutF32(u8* p, u32 at, f32 v) { memcpy(p + at, &v, 4); }
f32 Input(HriKx_v* ctx, u32 i) { return ctx->Mind ? ctx->Mind->NeWx[i] : 0; }

// The media unit shows a web page (mirror index 17 to 24).
bool UnitShowsPage(HriKx_v* ctx) {
  const auto* unit = (const Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_D3, 0, JIWX_MEDIA_BANKS, 3, 0,
                                                         sizeof(Hra6_Ku__SuKo_t), 0);
  if (!unit) return false;
  // Copied out while the gate is held, because the row is not to be read after the close.
  const u32 mirror = unit->MirrorIndex;
  JiWx__Close(ctx, YXTO_D3, 0);
  return mirror >= kMirrorFirst && mirror <= kMirrorLast;
}

// The page element, exclusive in `gate` and fetched for writing.
u8* OpenPage(HriKx_v* ctx, u32 gate, SuTe page) {
  // Null leaves nothing to close; otherwise the caller closes `gate` with mode 1.
  if (!SuTe_Is(page)) return nullptr;
  return JiWx__Row(ctx, gate, 1, SuTe_Collection(page), 3, SuTe_Index(page), kPageRoom, 1);
}

// A pixel position: truncated, saturated to the u32 range (NaN gives 0).
u32 Pixel(f32 v) {
  // Written as a negated test so that NaN, for which every comparison is false, ends here with the
  // negatives.
  if (!(v > 0)) return 0;
  // The constant rounds to 2^32 as f32. Without this test the cast of such a value would be
  // undefined.
  if (v >= 4294967295.0f) return 0xFFFFFFFFu;
  return (u32)v;
}

// Without a page the size stays 0 x 0, and finite inputs then give the point (0, 0).
void PagePointOf(HriKx_v* ctx, f32 point[2]) {
  f32 w = 0, h = 0;
  const SuTe page = JiWx__Page.Current(ctx, 0);
  if (SuTe_Is(page))
    if (const u8* e = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(page), 3, SuTe_Index(page), kPageRoom, 0)) {
      w = (f32)U32At(e, JIWX_PAGE_WIDTH_AT);
      h = (f32)U32At(e, JIWX_PAGE_HEIGHT_AT);
      JiWx__Close(ctx, YXTO_D3, 0);
    }
  f32 va[2] = {0, 0};
  // Copies two f32 at once, the v and a of JiWx__PagePoint. Without a mind both stay 0, which
  // selects its a == 0 branch.
  if (ctx->Mind) memcpy(va, &ctx->Mind->NeWxAux, 8);
  JiWx__PagePoint(w, h, va[0], va[1], Input(ctx, 0), Input(ctx, 1), point);
}

// Names a member by reference alone, so no gate is taken on the page here.
ToVy PageMember(SuTe page, u32 kind) { return ToVy{SuTe_Index(page), SuTe_Collection(page), {kPageType, kind}}; }

// Adds the values to a member of the current page (mask 15).
void AddToPage(HriKx_v* ctx, u32 kind, const Hro1_Zz__Vec4& v, bool log, const char* label) {
  const SuTe page = JiWx__Page.Current(ctx, 0);
  if (!SuTe_Is(page)) return;
  const ToVy member = PageMember(page, kind);
  ToVy__Tu_ChyZo_wf4(ctx, &member, &v, 15, 0);
  if (log) Sma__ToVy__Te(ctx, kValueLog, nullptr, &member, label);
}

// The word of the first unresolved term: the text after the first '}' of its
// explanation line, without the blanks that follow the brace. Empty when the
// dialog has no such term or the line no brace.
void SearchWord(HriKx_v* ctx, char* word, u32 room) {
  // Emptied first, so that each early return leaves a valid empty word.
  word[0] = 0;
  const auto* row = (const TypingTextRecord*)JiWx__Row(ctx, YXTO_C2, 1, JIWX_COMPUTER_DIALOG, 3, 0,
                                                        sizeof(TypingTextRecord), 1);
  if (!row) return;
  const u32 j = row->FirstUnresolved;
  char line[kTextRoom] = "";
  // An index above 9 is never used on Terms: the line stays empty, no brace is found and the word
  // is empty. The text is converted before the close because it belongs to the row.
  if (j <= 9) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, line, sizeof line, row->Terms[j].Text);
  JiWx__Close(ctx, YXTO_C2, 1);
  line[sizeof line - 1] = 0;
  const char* brace = strchr(line, '}');
  if (!brace) return;
  const char* w = brace + 1;
  while (*w == ' ') ++w;
  Utf8_ChyBry__Fo_wu(word, room, "%s", w);
}

}  // namespace

// Inputs of -1 to 1 span the page along one axis; the other is stretched by the ratio r of the two
// shapes. With w 1000, h 500 and v/a 4, r is 2, and (0.25, 0.5) gives (750, 375). Nothing is
// clamped: nx = 1 would give x = 1500, beyond the page.
void JiWx__PagePoint(f32 w, f32 h, f32 v, f32 a, f32 nx, f32 ny, f32 out[2]) {
  // Comes before r is computed, which divides by a; ny is ignored and the height's middle taken.
  if (a == 0) {
    out[0] = (nx + 1) * w / 2;
    out[1] = h / 2;
    return;
  }
  if (w == 0) {
    out[0] = 0;
    out[1] = h / 2;
    return;
  }
  const f32 r = (h / w) * (v / a);
  if (r > 1) {
    out[0] = (r * nx + 1) * w / 2;
    out[1] = (ny + 1) * h / 2;
  } else {
    out[0] = (nx + 1) * w / 2;
    // r is 0 when h or v is 0, and ny / r would then divide by zero.
    out[1] = r == 0 ? h / 2 : (ny / r + 1) * h / 2;
  }
}

// The word is encoded byte by byte: "a b" becomes "a%20b", and a UTF-8 letter of two bytes becomes
// two escapes.
u32 JiWx__SearchAddress(const char* base, const char* word, char* out, u32 room) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  if (room == 0) return 0;
  const char* prefix = strncmp(base, "https://", 8) == 0 ? base : kSearchDefault;
  // A base that already has a query continues it with '&', any other starts one with '?'. From
  // here on n is the index where the next byte goes.
  u32 n = Utf8_ChyBry__Fo_wu(out, room, "%s%cq=", prefix, strchr(prefix, '?') ? '&' : '?') - 1;
  for (const u8* p = (const u8*)word; *p; ++p) {
    const bool plain = (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ||
                       *p == '-' || *p == '.' || *p == '_' || *p == '~';
    const u32 need = plain ? 1 : 3;
    // The 1 keeps a byte for the terminator. With room 10 and n 7 an escape would need 7 + 3 + 1 =
    // 11, so the word ends there, while a plain character still fits.
    if (n + need + 1 > room) break;  // whole escapes only
    if (plain) {
      out[n++] = (char)*p;
    } else {
      out[n++] = '%';
      out[n++] = kHex[*p >> 4];
      out[n++] = kHex[*p & 15];
    }
  }
  out[n] = 0;
  return n;
}

u64 JiWx__HriYe__YzYe(HriKx_v* ctx) {
  const JzSpy__Ti_t* slot = JiWx__Current(ctx);
  if (!JiWx__RefersTo(slot, kPageType) || !UnitShowsPage(ctx)) return 0;
  const u32 f = KiTo_JyNo(slot->Reference.Brz_NoVy.KiTo_q, 0);
  if (f == kReload) JiWx__Page.Reload(ctx, 0, -1);
  if (f == kHover) JiWx__Page.Hover(ctx, 0, nullptr);
  if (f == kShow)
    if (u8* unit = JiWx__Row(ctx, YXTO_C3, 1, JIWX_MEDIA_BANKS, 3, 0, sizeof(Hra6_Ku__SuKo_t), 1)) {
      // The hook gets the row's own address, so the unit stays open until Show returns.
      JiWx__Page.Show(ctx, 0, (u64)(uintptr_t)unit);
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  // Uses the same gate slot as the unit above, which therefore has to be closed by now.
  u8* e = OpenPage(ctx, YXTO_C3, JiWx__Page.Current(ctx, 0));
  if (!e) return 0;
  const f32 step = Input(ctx, 2);
  if (f == kZoom) {
    // Zoom 1 with step 8 gives 1.25. fmaxf drops a NaN, so a broken zoom or input ends at 0.1.
    const f32 zoom = fminf(fmaxf(F32At(e, JIWX_PAGE_ZOOM_AT) + kZoomStep * step, kZoomLeast), kZoomMost);
    PutF32(e, JIWX_PAGE_ZOOM_AT, zoom);
    JiWx__Page.Zoomed(ctx, 0, 0);
    ORV_LOG(ctx, kLog, "ZOOM %d %d  via %1.2f %1.2f", JiWx__Whole(F32At(e, JIWX_PAGE_SCROLL_AT)),
            JiWx__Whole(F32At(e, JIWX_PAGE_SCROLL_AT + 4)), (double)zoom, (double)step);
  }
  // A reload also sends the scroll position again, after the Reload hook has run.
  if (f == kScroll || f == kReload) {
    // Negative or NaN positions become 0 and are written back, so the element keeps the limited
    // values.
    const f32 x = fmaxf(F32At(e, JIWX_PAGE_SCROLL_AT), 0), y = fmaxf(F32At(e, JIWX_PAGE_SCROLL_AT + 4), 0);
    PutF32(e, JIWX_PAGE_SCROLL_AT, x);
    PutF32(e, JIWX_PAGE_SCROLL_AT + 4, y);
    const f32 zoom = F32At(e, JIWX_PAGE_ZOOM_AT);
    ORV_LOG(ctx, kLog, "SCROLL %d %d  via %1.2f %1.2f", JiWx__Whole(x), JiWx__Whole(y), (double)zoom, (double)step);
    const f32 w = (f32)U32At(e, JIWX_PAGE_WIDTH_AT), h = (f32)U32At(e, JIWX_PAGE_HEIGHT_AT);
    // Scroll counts in units of the page's shorter side divided by the zoom: on 1000 x 500 at zoom
    // 2 the factor is 250, and x = 1.5 scrolls to pixel 375. A zoom of 0 scrolls to the origin
    // instead of dividing by it.
    const f32 factor = zoom == 0 ? 0 : fminf(w, h) / zoom;
    JiWx__Page.Scroll(ctx, 0, Pixel(factor * x), Pixel(factor * y));
  }
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__HriYe__DroJe_Tra(HriKx_v* ctx) {
  if (!UnitShowsPage(ctx)) return 0;
  f32 point[2] = {1.0f, 1.0f};
  // Only the sign of input 3 counts; the point is fixed at (1, 1) whatever the other inputs are.
  const u32 flags = Input(ctx, 3) < 0 ? kDropBackward : 0;
  JiWx__Page.Pointer(ctx, 0, kDropEvent, point, JiWx__Current(ctx)->Reference.Ti, flags);
  return 0;
}

u64 JiWx__HriYe__DrzJe_Trz(HriKx_v* ctx) {
  if (!UnitShowsPage(ctx)) return 0;
  f32 point[2];
  PagePointOf(ctx, point);
  JiWx__Page.Pointer(ctx, 0, kMoveEvent, point, JiWx__Current(ctx)->Reference.Ti, 0);
  return 0;
}

u64 JiWx__HriYe__DriKzSe(HriKx_v* ctx) {
  if (!UnitShowsPage(ctx)) return 0;
  f32 point[2];
  PagePointOf(ctx, point);
  // YzYe calls this hook with a null point, so a replacement hook has to accept both forms.
  JiWx__Page.Hover(ctx, 0, point);
  return 0;
}

u64 JiWx__HriYe__DroJe_Gwo(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, operand)) return 0;
  SmaJiWxFe(ctx, kQuietLog, " ");
  if (!UnitShowsPage(ctx)) return 0;
  if (OpenPage(ctx, YXTO_C3, JiWx__Page.Current(ctx, 0))) JiWx__Close(ctx, YXTO_C3, 1);
  ORV_LOG(ctx, kEventLog, "Drop Object Event");
  return 0;
}

u64 JiWx__HriYe__JaPo_Fy(HriKx_v* ctx) {
  ORV_LOG(ctx, kLog, "Wordfind Similar Pictures");
  char word[kTextRoom];
  SearchWord(ctx, word, sizeof word);
  if (word[0]) {
    char spoken[kTextRoom];
    Utf8_ChyBry__Fo_wu(spoken, sizeof spoken, "Wordfind Similar Pictures of %s", word);
    HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, spoken);
  }
  if (u8* e = OpenPage(ctx, YXTO_C2, JiWx__Page.Current(ctx, 0))) {
    u64 address_text;
    memcpy(&address_text, e, 8);
    // Only the reference to the address text was copied, so the gate can go before the text is
    // written below.
    JiWx__Close(ctx, YXTO_C2, 1);
    char base[kTextRoom], address[kTextRoom];
    // Settings that cannot be read send the word nowhere: the user's search
    // may be another than the default.
    if (word[0] && DruVy_Collection(address_text) &&
        Hrz4_Bu__Setting("image_search_url", kSearchDefault, base, sizeof base, nullptr) != HRZ4_SETTING_FAILED) {
      JiWx__SearchAddress(base, word, address, sizeof address);
      Hrx2_Tz__DruVy__Chy_utf8(ctx, DruVy_Collection(address_text), DruVy_Group(address_text), address, &kView);
    }
  }
  // Runs whether or not a word was found, so the unit is shown even when the address stayed as it
  // was.
  if (u8* unit = JiWx__Row(ctx, YXTO_C2, 1, JIWX_MEDIA_BANKS, 3, 0, sizeof(Hra6_Ku__SuKo_t), 1)) {
    JiWx__Page.Show(ctx, 0, (u64)(uintptr_t)unit);
    JiWx__Page.Scroll(ctx, 0, 0, 200);
    JiWx__Close(ctx, YXTO_C2, 1);
  }
  return 0;
}

u64 JiWx__HriYe__GeChy(HriKx_v* ctx) {
  // Input 1 is negated: inputs (1, 2, 0, 0) add (1, -2, 0, 0).
  AddToPage(ctx, kScrollMember, {Input(ctx, 0), -Input(ctx, 1), Input(ctx, 2), Input(ctx, 3)}, false, nullptr);
  return 0;
}

u64 JiWx__HriYe__GyChy(HriKx_v* ctx) {
  AddToPage(ctx, kZoomMember, {Input(ctx, 0), Input(ctx, 1), Input(ctx, 2), Input(ctx, 3)}, true, "Emulator Zoom: ");
  return 0;
}

u64 JiWx__HriYe__TxChoNa(HriKx_v* ctx) {
  AddToPage(ctx, kPointMember, {Input(ctx, 0), Input(ctx, 1), Input(ctx, 2), Input(ctx, 3)}, true, nullptr);
  return 0;
}

u64 JiWx__HriYe__YzYu(HriKx_v* ctx) {
  const SuTe page = JiWx__Page.Current(ctx, 0);
  if (!SuTe_Is(page)) return 0;
  const ToVy scroll = PageMember(page, kScrollMember), zoom = PageMember(page, kZoomMember);
  // Both members are set without reading any input, so the handler also works without a mind.
  ToVy__Tu_ChyStz(ctx, &scroll, 15);
  ToVy__Tu_ChyDe(ctx, &zoom, 15);
  return 0;
}

// The comma drops the log call's result, and the handler answers 0.
u64 JiWx__HriYe__JeTi_Fy(HriKx_v* ctx) { return SmaJiWxFe(ctx, kQuietLog, " "), 0; }
u64 JiWx__HriYe__HreKz_Fy(HriKx_v* ctx) { return SmaJiWxFe(ctx, kQuietLog, " "), 0; }
u64 JiWx__HriYe__JaPe_Fy(HriKx_v* ctx) { return SmaJiWxFe(ctx, kQuietLog, " "), 0; }
u64 JiWx__HriYe__DruVyChy(HriKx_v* ctx) { return LogLine(ctx, kLog, "Emulator Replace Text"); }
u64 JiWx__HriYe__KzFu(HriKx_v* ctx) { return LogLine(ctx, kEventLog, "Emulator Iterate Object"); }
u64 JiWx__HriYe__KzFy(HriKx_v* ctx) { return LogLine(ctx, kEventLog, "Emulator Find Object"); }
u64 JiWx__HriYe__KzTra(HriKx_v* ctx) { return LogLine(ctx, kLog, "Emulator Use Object"); }
