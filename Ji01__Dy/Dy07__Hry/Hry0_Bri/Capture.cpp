// Capture requests: the frame update prepares the capture command of a
// pending request and finishes the request once the frame is out. A request
// takes two frames: the first (no capture taken yet) gives the target record
// its pixel buffer, the second marks the request done and resumes the
// operation that waits on it. A timed request fires whenever the elapsed time
// reaches the capture count times the interval and keeps making buffers until
// its timed bit is cleared. The request is a stored row: its sizes are bounded
// before any buffer is made, and its continuation runs only when the
// operation table has a handler for it.
#include <string.h>

#include "HandlerFrame.h"
#include "Hra7_Ta.h"
#include "Hrx6_Ku.h"
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogCapture = 455;
constexpr u32 kPixels = 12, kMovie = 17, kShare = 22;
constexpr u32 kPixelOp = 11, kShareOp = 27;
constexpr u32 kFirstCapture = 1u << 14, kLaterCapture = 1u << 20;
constexpr u32 kResultShare = 22, kResultPixels = 1132, kResultMovie = 1740, kResultRefused = 17;
constexpr u32 kColourType = 142;
constexpr u32 kMostSide = 16384;
// Bad continuation: the request names an operation nobody serves.
constexpr i32 kStatusBadContinuation = 24;

template <typename T>
T Get(const u8* row, u32 at) {
  T v;
  memcpy(&v, row + at, sizeof v);
  return v;
}
template <typename T>
void Put(u8* row, u32 at, T v) {
  memcpy(row + at, &v, sizeof v);
}

u8* OpenRequest(HriKx_v* ctx) {
  return JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 1);
}
void CloseRequest(HriKx_v* ctx) { JiWx__Close(ctx, YXTO_C3, 1); }

u32 CaptureOp(u32 kind) { return kind == kPixels || kind == kMovie ? kPixelOp : kind == kShare ? kShareOp : 0; }

// The source tile of the capture: texture word from its row of the tile
// table, the size of the tile, the capture word's pixel position on its level.
// The tile key is the replica key's {tank id low, tool word high}.
void SourceTile(HriKx_v* ctx, const u8* row, u32 flag, HryVisualCommand* c) {
  HryMoYx__ReplicaKey key{};
  const u64 tile_key = Get<u64>(row, HRA7_CAPTURE_TILE_KEY_AT);
  key.TankId = (u32)tile_key;
  HryMoYx__TileEntry entry{};
  u64 found = 0;
  if (!Hry0_Bri__MoYx__Fy__SuChoTeYx_y(ctx, &found, &key, (u32)(tile_key >> 32), 0, &entry)) return;
  const u32 level = entry.LevelNibble & 0xF;
  if (flag == 0) c->Words[4] = (u32)entry.LevelCount * (u32)(found >> 32) + level;
  c->Words[2] = entry.Extents[0];
  c->Words[3] = entry.Extents[1];
  // The pixel position on the tile's level; each half on its own, so the
  // y half never shifts into x.
  const u32 shift = level < 32 ? level : 32;
  const u64 word = Get<u64>(row, HRA7_CAPTURE_WORD_AT);
  u32 origin[2];
  memcpy(origin, entry.Coordinates, sizeof origin);
  for (u32 k = 0; k < 2; ++k) {
    const u32 half = (u32)(word >> (32 * k));
    c->Words[k] = origin[k] + (shift == 32 ? 0 : half >> shift);
  }
}

}  // namespace

u32 Hry0_Bri__TxChoKi__WzMo(HriKx_v* ctx, void* area, u32* kind_out, u32* flag_out, const Hry5_Smz__LayoutBlock*) {
  u32 kind = 0, flag = 0;
  u8* row = OpenRequest(ctx);
  if (!row) return 0;
  const u32 request_kind = Get<u32>(row, HRA7_CAPTURE_KIND_AT);
  const u32 flags = Get<u32>(row, HRA7_CAPTURE_FLAGS_AT);
  const u64 taken = Get<u64>(row, HRA7_CAPTURE_TAKEN_AT);
  if (flags & HRA7_CAPTURE_TIMED) {
    const f64 now = Hry5_Smz__Now();
    f64 start = Get<f64>(row, HRA7_CAPTURE_START_AT), elapsed = 0.0;
    if (start != 0.0) {
      elapsed = now - start;
    } else {
      Put<f64>(row, HRA7_CAPTURE_START_AT, now);
    }
    if (elapsed >= (f64)taken * Get<f64>(row, HRA7_CAPTURE_INTERVAL_AT)) {
      Put<f64>(row, HRA7_CAPTURE_ELAPSED_AT, elapsed);
      flag = 1;
      kind = request_kind;
    }
  } else {
    kind = request_kind;
    flag = taken == 0;
  }
  HryVisualCommand c{};
  if (flag == 0) c.Words[4] = Get<u32>(row, request_kind == kShare ? HRA7_CAPTURE_PICK_AT : HRA7_CAPTURE_TEXTURE_AT);
  if (taken == 0)
    c.Mode = kFirstCapture;
  else if (request_kind == kMovie)
    c.Mode = kFirstCapture | kLaterCapture;
  else if (taken == 1)
    c.Mode = kLaterCapture;
  c.Wide[0] = Get<u64>(row, HRA7_CAPTURE_WORD_AT);
  c.Words[2] = Get<u32>(row, HRA7_CAPTURE_SIZE_AT);
  c.Words[3] = Get<u32>(row, HRA7_CAPTURE_SIZE_AT + 4);
  if (!(flags & HRA7_CAPTURE_NO_TILE)) SourceTile(ctx, row, flag, &c);
  c.Mode |= CaptureOp(request_kind);
  CloseRequest(ctx);
  if (area) memcpy(area, &c, sizeof c);
  if (kind_out) *kind_out = kind;
  if (flag_out) *flag_out = flag;
  return c.Mode;
}

namespace {

// A size past the bounds is refused with one line: the buffer would be
// beyond what a block holds.
bool Bounded(HriKx_v* ctx, u32 w, u32 h) {
  if (w <= kMostSide && h <= kMostSide && (u64)w * h * 4 <= KUTI_MAX_BYTES) return true;
  ORV_LOG(ctx, kLogCapture, "Capture of %u x %u pixels refused: at most %u a side and 0x%X bytes", w, h, kMostSide,
          KUTI_MAX_BYTES);
  return false;
}

// Gives the target record a zeroed buffer of w x h colour values, ready word
// 1; false when the record is no signal or (one line) there is no memory.
bool PixelBuffer(HriKx_v* ctx, u32 target, u32 w, u32 h) {
  const u64 bytes = (u64)w * h * 4;
  JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Ja__Jx, target, 0);
  if (!r) return false;
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(TxVx_Package(target), Tx_KyJy__Ja__Jx);
  bool made = false;
  if (lane && lane->JxKz_KuTi.ElementSize >= sizeof(JaKo__Ti_t)) {
    auto* signal = (JaKo__Ti_t*)r;
    KuTi* b = TxKo_KuTi(signal, 2);
    KuTi__HrxChx(ctx, b);
    b->ElementSize = 4;
    b->Ta.ElementType = kColourType;
    signal->ElementType[1] = kColourType;
    u8* data = w && h ? Hrx6_Ku__KuTi__ChzFo_p(ctx, b, Tx_TiJy__JaGwy_k, target, nullptr, w * h) : nullptr;
    if (data) {
      memset(data, 0, bytes);
      // The w x h colours are the block's elements: a reader (the export)
      // takes no more than the block addresses.
      b->Most = b->Fo = w * h;
      signal->Width = w;
      signal->Height = h;
      signal->PixelBytes = (u32)bytes;
      signal->PixelsReady = 1;
      made = true;
    } else {
      b->HrxKuHi = b->Most = b->Fo = 0;
      ORV_LOG(ctx, kLogCapture, "Capture of %u x %u pixels: no memory for Tx%X", w, h, target);
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  return made;
}

// Resumes the waiting operation with a result; a continuation the operation
// table does not serve is a damaged request: logged, status 24.
void Resume(HriKx_v* ctx, u64 continuation, u32 result) {
  const u32 row = (u32)(continuation >> 32), column = (u32)continuation;
  if (row == 0) return;
  if (!Hrx5_Ji__VerbTable__Ho_q(ctx, row, column)) {
    ctx->Status = kStatusBadContinuation;
    return;
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  JiWx__Continue(ctx, result, row, column);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
}

void Done(HriKx_v* ctx, u8* row) {
  Put<u32>(row, HRA7_CAPTURE_FLAGS_AT, (Get<u32>(row, HRA7_CAPTURE_FLAGS_AT) & ~0xFu) | HRA7_CAPTURE_DONE);
}

}  // namespace

void Hry0_Bri__TxChoKi__WzYy(HriKx_v* ctx, u32 kind, u32 flag, u32) {
  u8* row = OpenRequest(ctx);
  if (!row) return;
  const u64 n = Get<u64>(row, HRA7_CAPTURE_TAKEN_AT) + 1;
  Put<u64>(row, HRA7_CAPTURE_TAKEN_AT, n);
  if ((kind == kShare || kind == kPixels) && n > 1) Put<u32>(row, HRA7_CAPTURE_KIND_AT, 0);
  if (flag == 1) {
    if (kind == kPixels || kind == kMovie) {
      const u32 target = Get<u32>(row, HRA7_CAPTURE_TARGET_AT);
      const u32 w = Get<u32>(row, HRA7_CAPTURE_SIZE_AT), h = Get<u32>(row, HRA7_CAPTURE_SIZE_AT + 4);
      if (!Bounded(ctx, w, h) || (target && !PixelBuffer(ctx, target, w, h))) {
        Done(ctx, row);
        const u64 continuation = Get<u64>(row, HRA7_CAPTURE_COMPLETION_AT);
        CloseRequest(ctx);
        Resume(ctx, continuation, kResultRefused);
        return;
      }
    }
    CloseRequest(ctx);
    return;
  }
  Done(ctx, row);
  const u64 continuation = Get<u64>(row, HRA7_CAPTURE_COMPLETION_AT);
  CloseRequest(ctx);
  if (kind == kShare)
    Resume(ctx, continuation, kResultShare);
  else if (kind == kPixels)
    Resume(ctx, continuation, kResultPixels);
  else if (kind == kMovie && n > 1)
    Resume(ctx, continuation, kResultMovie);
}
