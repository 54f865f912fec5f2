// The text of a task slot (a collection cursor standing in the working
// stack): the record it walks, its current value and the words for its
// block's algorithm and flags.
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "TypedText.h"

using namespace hre7_me_text;

namespace {

constexpr Hre7_Me__TextView kTaskView = {{0x00003001, 1}, {0, 0x2000000000ull, 0}};
constexpr u32 kAlgorithmBytes = 192, kFlagBytes = 96, kInvalidBytes = 96;
constexpr u32 kYesNo = 1, kFillWords = 125, kFreeWords = 126, kStrategyWords = 127;

}  // namespace

void Hre7_Me__Utf8_ChyTaSx(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                           const Hrx0_Ta__Cursor* task, Hre7_Me__DecoderState* state) {
  if (!out || room == 0 || !task || !view || !state) return;
  out[0] = 0;
  const ToVy r = task->ElementBlock;
  if (r.TxVx == 0) return;
  if (!ToVy__VzGri_y(ctx, &r)) {
    char word[kInvalidBytes];
    ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word);
    Utf8_ChyBry__Fo_wu(out, room, "%s", word);
    return;
  }
  const KuTi* block = task->Block;
  const u16 f = block ? block->Flags : 0;
  const u8 selector = block ? block->Ta.Strategy : 0;
  char name[kWordBytes];
  if (f & 0x200) {
    // Naming the record of such a block is not finished. Every package
    // collection's block carries bit 9, and this text is made by dumps and by
    // each collection step while the log is on, so the unfinished lookup is
    // reported as a line, never by ending the process.
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 319, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              "Hre7_Me__Utf8_ChyTaSx", "Hre7_Me__KiCho5__utf8", 599);
    name[0] = 0;
  } else {
    RecordName(ctx, view, KiTo_TiJy(r.Brz_NoVy.KiTo_q), r.TxVx, name, sizeof name);
  }
  char value[kWordBytes];
  value[0] = 0;
  if (state->Depth + 1u <= kMaxDepth) {
    ++state->Depth;
    Hre7_Me__TypedValueToText(ctx, &kTaskView, value, sizeof value, &r, state);
  }
  char algorithm[3][kAlgorithmBytes], flags[6][kFlagBytes];
  SystemWord(ctx, &kTaskView, kStrategyWords, selector, algorithm[0], kAlgorithmBytes);
  SystemWord(ctx, &kTaskView, kFillWords, f & 3, algorithm[1], kAlgorithmBytes);
  SystemWord(ctx, &kTaskView, kFreeWords, (f >> 2) & 7, algorithm[2], kAlgorithmBytes);
  constexpr u32 kBits[6] = {5, 6, 7, 8, 0, 10};  // HELD, ELEMENT, Guard, Priority, ToBrz (always set), ToVy
  for (u32 i = 0; i < 6; ++i) {
    const u32 set = i == 4 ? 1 : (f >> kBits[i]) & 1;
    SystemWord(ctx, &kTaskView, kYesNo, set, flags[i], kFlagBytes);
  }
  Utf8_ChyBry__Fo_wu(out, room,
                     "Ta: %s Jy: '%s' [ ALG %s / %s / %s TaKu HELD: %s TaKu ELEMENT: %s Guard: %s Priority: %s "
                     "ToBrz: %s ToVy: %s ]",
                     name, value, algorithm[0], algorithm[1], algorithm[2], flags[0], flags[1], flags[2], flags[3],
                     flags[4], flags[5]);
}
