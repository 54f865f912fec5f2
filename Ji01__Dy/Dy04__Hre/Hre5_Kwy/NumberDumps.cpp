// Dumps of numbers, identifiers and sizes: one line each, nothing but the log.
#include <math.h>

#include "DumpSupport.h"
#include "Hrz0_Yx.h"

using namespace hre5_dump;

// Writes one log line for one value: a float split into mantissa and exponent, a packed quad, a
// timing profile, an identifier, a byte size or a phrase. The methods share no state and can be
// called in any order. They return before any formatting work when the log is closed, and a null
// label prints as empty text.
void Sma__Vx_wf(HriKx_v* ctx, u32 code, f32 x) {
  if (!LogOpen()) return;
  int e = 0;
  // The mantissa's magnitude lies in [0.5, 1), so 8.0 shows as 0.5 * 2^4; zero gives 0 * 2^0.
  const f32 m = frexpf(x, &e);
  ORV_LOG(ctx, code, "wf_t %32.32f = %2.23f * 2^%d", (f64)x, (f64)m, e);
}

void Sma__Vx_df(HriKx_v* ctx, u32 code, f64 x) {
  if (!LogOpen()) return;
  int e = 0;
  const f64 m = frexp(x, &e);
  ORV_LOG(ctx, code, "df_t %32.32f = %2.23f * 2^%d", x, m, e);
}

void Sma__Quad_F4(HriKx_v* ctx, u32 code, const char* label, f32 a, f32 b, f32 c, f32 d) {
  if (!LogOpen()) return;
  ORV_LOG(ctx, code, "%s F4: %2.2f_%2.2f, %2.2f_%2.2f", label ? label : "", (f64)a, (f64)b, (f64)c, (f64)d);
}

// Single precision throughout, as the quads are packed: k is 1/65535 taken
// as 65537 / 2^32.
void Sma__Quad_GwzBry__COMP(HriKx_v* ctx, u32 code, const char* label, const void* quad, const char* second_label,
                            f32 sx, f32 sy, f32 tx, f32 ty) {
  if (!LogOpen() || !quad) return;
  struct Corner {
    i16 x, y;
    u16 u, v;
  } p, q;
  // Corners are read at bytes 8 and 16, eight bytes each, so the quad needs 24 readable bytes;
  // copying them out asks no alignment of the pointer.
  __builtin_memcpy(&p, (const u8*)quad + 8, sizeof p);
  __builtin_memcpy(&q, (const u8*)quad + 16, sizeof q);
  const f32 k = 65537.0f / 4294967296.0f;
  // The half step centres the signed range: -32768 becomes -32767.5 / 65535 + 0.5 = 0, and 32767
  // becomes 1, before scaling by sx or sy.
  const f32 x0 = (((f32)p.x + 0.5f) * k + 0.5f) * sx, y0 = (((f32)p.y + 0.5f) * k + 0.5f) * sy;
  const f32 x1 = (((f32)q.x + 0.5f) * k + 0.5f) * sx, y1 = (((f32)q.y + 0.5f) * k + 0.5f) * sy;
  // Texture coordinates are unsigned and need no offset: 65535 lands on tx or ty.
  const f32 tku = tx * k, tkv = ty * k;
  const f32 u0 = (f32)p.u * tku, v0 = (f32)p.v * tkv;
  const f32 u1 = (f32)q.u * tku, v1 = (f32)q.v * tkv;
  // The second pair of each group is the extent from p to q, negative when q lies before p.
  ORV_LOG(ctx, code, "%s [ %s ] JoGe: %2.2f, %2.2f Ve %2.2f, %2.2f  TiGe: %2.2f, %2.2f Ve %2.2f, %2.2f",
          label ? label : "", second_label ? second_label : "", (f64)x0, (f64)y0, (f64)(x1 - x0), (f64)(y1 - y0),
          (f64)u0, (f64)v0, (f64)(u1 - u0), (f64)(v1 - v0));
}

// Built texts are arguments, never formats.
void SmaGiHa(HriKx_v* ctx, u32 code, const VxGi__GiHa_t* profile) {
  if (!LogOpen() || !profile) return;
  char text[512];
  Utf8_ChyBry__Fo_wu(text, sizeof text, "Profile %3.1f msec (%3.1fsec Pulse # %u) ", profile->LastDuration * 1000.0,
                     profile->ProfileStart, profile->Count);
  ORV_LOG(ctx, code, "%s", text);
}

void SmaUUID(HriKx_v* ctx, u32 code, const char* label, const u8* identifier) {
  if (!LogOpen() || !identifier) return;
  char hex[65];
  Utf8__Vx_Code__Fo_wu(hex, sizeof hex, identifier);
  ORV_LOG(ctx, code, "%s: '%s'", label ? label : "", hex);
}

void Sma__Frz_SI(HriKx_v* ctx, u32 code, u64 bytes, const char* label) {
  if (!LogOpen()) return;
  char size[192];
  Utf8__Frz_SI__Fo_wu(size, sizeof size, bytes);
  ORV_LOG(ctx, code, "%s %s", label ? label : "", size);
}

void SmaYzSy(HriKx_v* ctx, u32 code, const char* label, u32 n) {
  if (!LogOpen()) return;
  const Hre7_Me__TextView view{{0x00083001, 1}, {0, 0x2000000000ull, 14}};
  char word[128];
  ORV_LOG(ctx, code, "%s: '%s'", label ? label : "", Phrase(ctx, &view, 4, n, word, sizeof word));
}
