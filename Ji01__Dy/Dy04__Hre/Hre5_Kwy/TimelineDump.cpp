// A timeline of visual commands walked through the working stack: section
// markers as headings, every other command as one line with its kind names,
// and with the detail flag one more line of the command's own words. The walk
// takes at most as many steps as the collection counted, so a damaged order
// cannot loop.
#include <string.h>

#include "DumpSupport.h"

using namespace hre5_dump;

namespace {

// Hri1_Sz__JzSpy__Jy_wu must answer this type for a slot before the walk reads its data as a
// Motion.
constexpr u32 kMotionRecordType = 382;
constexpr u32 kMarkerKind = 4, kMarkerSub = 1;
constexpr u32 kKindNames = 156, kTypeNames = 78;
constexpr u32 kMarkerText = 28;  // bytes 4-31

// Every record is read through this one 32-byte shape, but the fields after Code change meaning
// with the kind: a marker keeps text from byte 4 on, and Detail reads Word8 and Word12 differently
// in each branch.
struct Motion {
  u32 Code;
  u16 Number, Second;  // bytes 4 and 6
  u32 Word8, Word12;
  f32 F[4];            // bytes 16-31
};
static_assert(sizeof(Motion) == 32);

// Code packs five fields: bits 0-2 kind, 3-5 sub-kind, 8-13 level, 14-19 stage, 26-31 mip. For
// example 0x50C gives kind 4, sub-kind 1 and level 5, which is a section marker of the "Above"
// style.
u32 Kind(u32 code) { return code & 7; }
u32 SubKind(u32 code) { return (code >> 3) & 7; }
u32 Level(u32 code) { return (code >> 8) & 63; }
u32 Stage(u32 code) { return (code >> 14) & 63; }
u32 Mip(u32 code) { return code >> 26; }

// The three section counters, one per heading style.
struct Sections {
  // One instance lives for a whole walk, so each style numbers its own headings from 0.
  u32 Above = 0, At = 0, Below = 0;
};

void Marker(HriKx_v* ctx, const u8* record, Sections* s) {
  const u32 level = Level(((const Motion*)record)->Code);
  char text[kMarkerText + 1];
  memcpy(text, record + 4, kMarkerText);
  // The 28 text bytes may fill the record to its end without a terminator, so the copy has one
  // byte more and is closed here before it is printed.
  text[kMarkerText] = 0;
  if (level > 4) {
    Rule(ctx, kBlank);
    Rule(ctx, kHashRule);
    ORV_LOG(ctx, HRE5_DUMP_TEK | level, "__%d__=======[ %s ]==========", (int)s->Above++, text);
  } else if (level == 4) {
    Rule(ctx, kBlank);
    ORV_LOG(ctx, HRE5_DUMP_CONCERN, "__%d__@@@__[ %s ]__@@@", (int)s->At++, text);
  } else {
    ORV_LOG(ctx, HRE5_DUMP_TEK | level, "__%d__&&&___[ %s ]___&&&", (int)s->Below++, text);
  }
}

void Buffer(HriKx_v* ctx, const char* label, const Motion& m) {
  char type[128];
  Phrase(ctx, &kMedium, kTypeNames, Level(m.Code), type, sizeof type);
  const f32 x0 = m.F[0], y0 = m.F[1], x1 = m.F[2], y1 = m.F[3];
  // The spans are absolute, so a mirrored rectangle still gives positive sizes. With x0 = 0.75, x1
  // = 0.25 and Word8 = 1920, sx is 0.5, the width prints as 960.00 and SWAP_XY as 1.
  const f32 sx = x1 > x0 ? x1 - x0 : x0 - x1, sy = y1 > y0 ? y1 - y0 : y0 - y1;
  const f32 units = (f32)SyKi_l.SysDefaults.CanvasUnits;
  ORV_LOG(ctx, HRE5_DUMP_TEK,
          "__%s_%d TYPE_%s STAGE %d MIP %d __KuGe[ %1.2f, %1.2f x %1.2f, %1.2f ] __SaVe[ %1.2f, %1.2f ] "
          "__SuTaVe[ %1.2f, %1.2f ] __SoTruVe[ %d, %d ] __SPAN[ %1.3f, %1.3f ] __SWAP_XY: %d",
          label, (int)m.Number, type, (int)Stage(m.Code), (int)Mip(m.Code), (f64)x0, (f64)y0, (f64)x1, (f64)y1,
          (f64)(sx * (f32)m.Word8), (f64)(sy * (f32)m.Word12), (f64)(sx * units), (f64)(sy * units), (int)m.Word8,
          (int)m.Word12, (f64)sx, (f64)sy, x1 < x0 ? 1 : 0);
}

// The detail line of a command, first match wins; none for other kinds.
void Detail(HriKx_v* ctx, const u8* record) {
  const Motion& m = *(const Motion*)record;
  const u32 k = Kind(m.Code), s = SubKind(m.Code);
  if (k == 4 && s == 0) {
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__SmzYz__ToKo: ChyTy_%d MzSe__KuGe_%d", (int)(m.Word12 & 1), (int)(m.Word12 & 2));
  } else if (k == 4 && s == 2) {
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__SmzYz__ChyTy: BLEND_%d BGRA_%d %d %d %d", (int)m.Word12, record[8], record[9],
            record[10], record[11]);
  } else if (k == 4 && s == 3) {
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__SmzYz__Si_KuGe: INPUT_x%X", m.Word12);
  } else if (k == 4 && s == 4) {
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__SmzYz__Se_KuGe: OUTPUT_%d", (int)m.Word12);
  } else if (k == 2 && (s == 3 || s == 4)) {
    // In these two sub-kinds bytes 16-31 hold no floats but a count at 16 and a 64-bit address at
    // 24. They are copied out bytewise, and the address is only printed, not followed.
    u32 count;
    u64 at;
    memcpy(&count, record + 16, 4);
    memcpy(&at, record + 24, 8);
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__KiCho SyKu_%d Dy.Da__VxDru_#%3d  GeZo #%d  Fo %d  @ %p", (int)m.Number,
            (int)m.Second, (int)m.Word8, (int)count, (const void*)(uintptr_t)at);
  } else if (k == 5 && s == 1) {
    Buffer(ctx, "SRC_BUF", m);
  } else if (k == 6 && s <= 1) {
    Buffer(ctx, s == 0 ? "DISPLAY" : "DST_BUF", m);
  } else if (k == 7 && s == 5) {
    ORV_LOG(ctx, HRE5_DUMP_TEK, "__QUADSTRM GeZo_%d Fo_%d", (int)m.Word12, (int)m.Word8);
  }
}

}  // namespace

void Sma__MoYx__Jx(HriKx_v* ctx, const char* label, u32 ms, u32 collection, u32 base, u32 stop_kind, i32 stop_sub,
                   u32 detail) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame || !ctx->Mind) return;
  ToVy r{0, collection, {JXKO_ITEM_TYPE, 0x504}};  // member 5 of the collection record: its items
  u32 topic;
  if (!OpenTopic(ctx, &topic)) return;
  const u32 task = FetchTask(ctx, &r, HRX0_TA_COL_CONTENTS_CURSOR);
  // Once OpenTopic has succeeded, every way out has to pass CloseTopic, this early one included.
  if (task == kSlotNone) {
    CloseTopic(ctx, topic);
    return;
  }
  MakeCurrent(ctx, task);
  Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_COUNT);
  const JzSpy__Ti_t* top = TopSlot(ctx);
  // n stays 0 when the count fails or leaves no data; the heading then shows Ti_0 and the loop
  // does not run.
  u32 n = 0;
  if (ctx->Status == 0 && top && top->Data) memcpy(&n, top->Data, 4);
  Rule(ctx, kBlank);
  Rule(ctx, kBlank);
  Rule(ctx, kPercentRule);
  // ms is shown in seconds: 12500 prints as 12.50s.
  ORV_LOG(ctx, HRE5_DUMP_CRITICAL, "%s @ %2.2fs SyKy_MoYx__Jx_k %X = [ Ti_%d ]", OrBlank(label), (f64)ms / 1000.0,
          collection, (int)n);
  if (Hrx0_Ta__Cursor* c = (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_p(ctx, task)->Data) c->Current = 0xFFFFFFFFu;
  MakeCurrent(ctx, task);
  Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_FIRST);
  Sections sections;
  char kind_name[kName], sub_name[kName];
  for (u32 count = 0; count < n && ctx->Status == 0; ++count) {
    const JzSpy__Ti_t* s = TopSlot(ctx);
    // An empty slot or a record of another type ends the walk before the cast below; the closing
    // rules and CloseTopic still follow.
    if (!s || !s->Data || Hri1_Sz__JzSpy__Jy_wu(s) != kMotionRecordType) break;
    const u8* record = (const u8*)s->Data;
    const u32 code = ((const Motion*)record)->Code, k = Kind(code), sub = SubKind(code);
    if (k == kMarkerKind && sub == kMarkerSub) {
      Marker(ctx, record, &sections);
    } else {
      Phrase(ctx, &kMedium, kKindNames, k, kind_name, sizeof kind_name);
      // Sub-kind names come from one table per kind, starting at base. Kinds 0 and 1 share the
      // first: with base 200, kind 1 reads table 200 and kind 4 reads 203.
      Phrase(ctx, &kMedium, k ? base + k - 1 : base, sub, sub_name, sizeof sub_name);
      ORV_LOG(ctx, HRE5_DUMP_ASSET, "__#%3d[ Ti_%d ] Mo_%d.%d [ %s: %s ]", (int)count, (int)s->Reference.Ti, (int)k,
              (int)sub, kind_name, sub_name);
      if (detail) Detail(ctx, record);
    }
    // A matching command does not end the walk, it only puts a blank line after itself; stop_sub
    // -1 matches every sub-kind. Markers are tested too.
    if (k == stop_kind && (stop_sub == -1 || sub == (u32)stop_sub)) Rule(ctx, kBlank);
    // The cursor task is made current again before each NEXT, as before COUNT and FIRST, because
    // Dispatch is not told which task to step.
    MakeCurrent(ctx, task);
    Dispatch(ctx, HRX0_TA_ROW, HRX0_TA_COL_NEXT);
  }
  Rule(ctx, kPercentRule);
  Rule(ctx, kBlank);
  Rule(ctx, kBlank);
  CloseTopic(ctx, topic);
}
