// The system menu: session requests, camera switches, screen walks and
// report requests, and the entries that only log. Records are held only for
// the read or write itself, never across the operation a handler runs next.
#include <stddef.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre5_Kwy.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hry0_Bri.h"
#include "Dumps.h"

namespace {

// Screen rows (MxPo): request bits, the metric word, the bound target.
constexpr u32 kScreenMetricAt = 272, kScreenRequestsAt = offsetof(Hra5_Ka__MxPo_t, Flags),
              kScreenTargetAt = offsetof(Hra5_Ka__MxPo_t, Active), kScreenBytes = sizeof(Hra5_Ka__MxPo_t);
// Single bits in a screen's request word, so both reports can be pending at once: 0x08 | 0x10 is
// 0x18.
constexpr u32 kCommandReport = 0x08, kReplicaReport = 0x10;
// Byte offset of a 4-byte word. The reader asks for kExclusiveAt + 4 = 84 bytes, so the row must
// cover the whole word.
constexpr u32 kExclusiveAt = 80;
constexpr u32 kCameraSwitchesAt = 2;
constexpr u32 kScreenLog = 219;

// The post keeps only the low five bits, so a code must stay below 32. The 0 answered here does
// not tell whether the request was posted.
u64 Request(HriKx_v* ctx, u32 code) {
  Hrz4_Bu__SyKwi__Smz__Fe(ctx, code);
  return 0;
}

// The host session's current screen, or none.
bool CurrentScreen(HriKx_v* ctx, u32* index) {
  u16 screen;
  // On false *index is left unwritten, so callers return before using it.
  if (!JiWx__SessionScreen(ctx, &screen)) return false;
  *index = screen;
  return true;
}

// Sets one request bit on the current screen and leaves the others as they are; asking twice
// before the bit is cleared changes nothing more.
u64 ReportRequest(HriKx_v* ctx, u32 bit, const char* line) {
  u32 index;
  if (!CurrentScreen(ctx, &index)) return 0;
  u8* screen = JiWx__Row(ctx, YXTO_C3, 1, JIWX_SCREENS, 0, index, kScreenBytes, 1);
  if (!screen) return 0;
  // Logged only once the row is held, so the line does not appear for a request that found no
  // screen.
  ORV_LOG(ctx, kScreenLog, "%s", line);
  u32 requests;
  memcpy(&requests, screen + kScreenRequestsAt, 4);
  requests |= bit;
  memcpy(screen + kScreenRequestsAt, &requests, 4);
  // Must name the same slot and second argument as the JiWx__Row above. A row that came back null
  // is not closed.
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

// Flips one bit of the 16-bit switch word and keeps the rest: with switches at 0x3, bit 0x1 gives
// 0x2, and a second call gives 0x3 again.
u64 CameraSwitch(HriKx_v* ctx, u16 bit) {
  u8* row = JiWx__Row(ctx, YXTO_C3, 1, JIWX_COMMUNICATE_PREFERENCES, 3, 0, kCameraSwitchesAt + 2, 1);
  if (!row) return 0;
  u16 switches;
  memcpy(&switches, row + kCameraSwitchesAt, 2);
  switches ^= bit;
  memcpy(row + kCameraSwitchesAt, &switches, 2);
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

// Per screen with a bound target: recalculate (metrics) or refresh.
void Recalculate(HriKx_v* ctx, JzSpy__Ti_t* element, void*) {
  // The walk hands over the screen's row through Data; nothing is opened or closed in the visitor
  // itself.
  u8* screen = (u8*)element->Data;
  u64 target;
  memcpy(&target, screen + kScreenTargetAt, 8);
  // A zero target means the screen is unbound, and it is skipped before its metric is read.
  if (!target) return;
  u16 metric;
  // Only two bytes are read at this offset, and they go to the calculation as an unsigned value.
  memcpy(&metric, screen + kScreenMetricAt, 2);
  Hry0_Bri__MxPo__GwzVe_Yy(ctx, screen, metric);
}

// Same test for a bound target as Recalculate, but no metric is needed.
void Refresh(HriKx_v* ctx, JzSpy__Ti_t* element, void*) {
  u8* screen = (u8*)element->Data;
  u64 target;
  memcpy(&target, screen + kScreenTargetAt, 8);
  if (target) Hry0_Bri__MxPo__Vy__HriKu_Ye(ctx, screen);
}

// The visitors get nullptr as their extra argument, which is why both leave that parameter
// unnamed.
u64 WalkScreens(HriKx_v* ctx, JiWx__Visit visit) {
  JiWx__ScreenWalk(ctx, visit, nullptr);
  return 0;
}

// The members that only log: leveled (LAUNCH +312) or execution log.
struct Line {
  u32 Code;
  // Picks the log: true sends Text to SmaJiWxFe, false to ORV_LOG.
  bool Execution;
  const char* Text;
};

// Answers 0 so that a handler can return the call directly. The Line is a temporary built in the
// caller's braces and is valid only until this call ends.
u64 Say(HriKx_v* ctx, const Line& line) {
  if (line.Execution)
    SmaJiWxFe(ctx, line.Code, line.Text);
  else
    ORV_LOG(ctx, line.Code, "%s", line.Text);
  return 0;
}

}  // namespace

u64 JiWx__SyKwi__BriDzYi(HriKx_v* ctx) { return Request(ctx, 4); }
u64 JiWx__SyKwi__BriMu(HriKx_v* ctx) { return Request(ctx, 6); }
u64 JiWx__SyKwi__Poweroff(HriKx_v* ctx) { return Request(ctx, 8); }
u64 JiWx__SyKwi__Empty_Cache(HriKx_v* ctx) { return Request(ctx, 11); }
u64 JiWx__SyKwi__Dbg_Toggle(HriKx_v* ctx) { return Request(ctx, 12); }

// Sends the low bit of the stored word as the request code: a word of 5 gives 1, a word of 2 gives
// 0, and a missing row also gives 0. The stored word itself is not changed here.
u64 JiWx__SyKwi__Exclusive_Smz__Toggle(HriKx_v* ctx) {
  u32 code = 0;
  if (const u8* row = JiWx__Row(ctx, YXTO_C3, 1, JIWX_GOVERN_PREFERENCES, 3, 0, kExclusiveAt + 4, 0)) {
    i32 word;
    memcpy(&word, row + kExclusiveAt, 4);
    code = (u32)word & 1;
    // Closed before Request runs (1,0), so that operation does not start with this row still held.
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  return Request(ctx, code);
}

// Takes each row and releases it at once without reading or writing a byte of it, hence the size
// of 1. The operand's row is tried only when its reference names a collection; the screen row 0 is
// tried in either case.
u64 JiWx__SyKwi__MxPo__WaJo_Chy(HriKx_v* ctx) {
  const ToVy operand = JiWx__Current(ctx)->Reference;
  if (operand.TxVx && JiWx__Row(ctx, YXTO_D3, 0, operand.TxVx, 3, operand.Ti, 1, 0)) JiWx__Close(ctx, YXTO_D3, 0);
  if (JiWx__Row(ctx, YXTO_C3, 1, JIWX_SCREENS, 0, 0, 1, 1)) JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__SyKwi__MxPo__HriKu_Ye(HriKx_v* ctx) {
  const f32 w = ctx->Mind ? ctx->Mind->NeWx[3] : 0.0f;
  // Only the sign counts: a whole value of -3 gives -1, while 0 and 5 both give 1. Without a Mind
  // the value is 0, so the step is forward.
  const i32 delta = JiWx__Whole(w) < 0 ? -1 : 1;
  u32 index;
  if (!CurrentScreen(ctx, &index)) return 0;
  // This handler uses slot B0, not C3 as the other screen handlers do, and the close below must
  // match. The row stays held through the call because that call works on the row's own pointer.
  u8* screen = JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, index, kScreenBytes, 1);
  if (!screen) return 0;
  Hry0_Bri__MxPo__HriKu_Zo(ctx, screen, delta);
  JiWx__Close(ctx, YXTO_B0, 1);
  return 0;
}

// The two walks differ only in the visitor; neither depends on which screen is current.
u64 JiWx__SyKwi__MxPo__Gry__JoYy(HriKx_v* ctx) { return WalkScreens(ctx, Recalculate); }
u64 JiWx__SyKwi__MxPo__Gry__HriKuYy(HriKx_v* ctx) { return WalkScreens(ctx, Refresh); }
// Both camera handlers flip bits of the same word, so each leaves the other's switch alone.
u64 JiWx__SyKwi__All_MzPo__Upd(HriKx_v* ctx) { return CameraSwitch(ctx, 0x1); }
u64 JiWx__SyKwi__All_MzPe__Upd(HriKx_v* ctx) { return CameraSwitch(ctx, 0x2); }
u64 JiWx__SyKwi__Hry5_Smz__Sma_MoYx(HriKx_v* ctx) {
  return ReportRequest(ctx, kCommandReport, "SPATIAL__COMMAND REPORT REQUESTED");
}
u64 JiWx__SyKwi__Hry5_Smz__Sma_SuCho(HriKx_v* ctx) {
  return ReportRequest(ctx, kReplicaReport, "SPATIAL__REPLICA REPORT REQUESTED");
}

u64 JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPo(HriKx_v* ctx) {
  Hrz4_Bu__PoYy__PALETTE_SYNC(ctx);
  return 0;
}

// From here on the flag in the braces decides the log: false goes to the leveled log, true to the
// execution log.
u64 JiWx__SyKwi__Hrx5_Ji__SmiFy(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Discover Powers"}); }
u64 JiWx__SyKwi__Hrx5_Ji__TxCho(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Import Dromelith Project"}); }
u64 JiWx__SyKwi__Hrx5_Ji__DuCho(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Export Dromelith Project"}); }
u64 JiWx__SyKwi__Hrx5_Ji__KeTrzNa(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Reset User Dromeliths"}); }
u64 JiWx__SyKwi__Hrx5_Ji__DeVa(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Default Vocab"}); }
u64 JiWx__SyKwi__Hrx5_Ji__DeTrz(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Default Project"}); }
u64 JiWx__SyKwi__Hrx5_Ji__Tra02__SmeFu(HriKx_v* ctx) { return Say(ctx, {216, false, "TBD: Power Run Unit Tests"}); }
u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStz(HriKx_v* ctx) { return Say(ctx, {216, true, "Call Btn_A^Stz"}); }
u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStx(HriKx_v* ctx) { return Say(ctx, {216, true, "Call Btn_B^Stx"}); }
u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSta(HriKx_v* ctx) { return Say(ctx, {216, true, "Call Btn_C^Sta"}); }
u64 JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSti(HriKx_v* ctx) { return Say(ctx, {216, true, "Call Btn_D^Sti"}); }
u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSte(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Code_Metric_A^Stz"}); }
u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSto(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Code_Metric_B^Stx"}); }
u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzStu(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Code_Metric_C^Sta"}); }
u64 JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSty(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Code_Metric_D^Sti"}); }
u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MiKoKri_QLDK(HriKx_v* ctx) {
  return Say(ctx, {217, false, "Download & Setup QLDK"});
}
u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__HaGri_HALVENDRIX(HriKx_v* ctx) {
  return Say(ctx, {217, false, " Halvendrix Run Eval and Verify"});
}
u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFre(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Convert_A^Stz"}); }
u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFro(HriKx_v* ctx) { return Say(ctx, {216, true, "Run Convert_B^Stx"}); }
u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFru(HriKx_v* ctx) {
  // Two lines in two logs: this one goes to the execution log at 216, the next to the leveled log
  // at 217. The first answer can be dropped because Say returns only 0.
  Say(ctx, {216, true, "Change File Icon^Sta"});
  return Say(ctx, {217, false, "- FILE_ICON: ~/Sma.txt"});
}
u64 JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFry(HriKx_v* ctx) {
  return Say(ctx, {217, false, "- DRIVE_ICON: Ku6_SpoHo @ Caution"});
}
// Only the line is written; no speaker state is read or changed here.
u64 JiWx__SyKwi__MxPe__HriKu_Ye(HriKx_v* ctx) { return Say(ctx, {219, false, "Speaker changed its State so Update"}); }
u64 JiWx__SyKwi__Hra4_Bru__Sma__Tu(HriKx_v* ctx) { return Say(ctx, {219, false, "TBD: NETWORK REPORT"}); }
u64 JiWx__SyKwi__Hrz0_Yx__Sma__Wz(HriKx_v* ctx) { return Say(ctx, {219, false, "TBD: WORK REPORT"}); }

// These do not even log, so running one leaves no trace. The parameter is unnamed because it is
// unused.
u64 JiWx__SyKwi__Hrx5_Ji__KoDz__TaVaDu(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hrx5_Ji__Cha(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hrx5_Ji__Chi(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hrx5_Ji__TrzGry(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hrx5_Ji__Tra00__Ma__ZzStz(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPe(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hri5_Ye__Sma_SuTe(HriKx_v*) { return 0; }
u64 JiWx__SyKwi__Hri5_Ye__Sma_JiNa(HriKx_v*) { return 0; }
