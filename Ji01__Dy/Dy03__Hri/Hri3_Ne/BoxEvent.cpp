// The box event: the box's art instance becomes the current container and
// the box's content group is filled with one text line per member of its
// subject (or per following element) until the box's room or line limit ends.
// The room is the instance's integer height over the line height; a room
// that is not a finite number at least 0 counts as 0, and the filling never
// goes past the art bank's bound, whatever the line height.
#include <math.h>

#include "BoxSteps.h"
#include "Hry5_Smz.h"

using namespace hri3_ne;

namespace {

constexpr u32 kPendingEvent = 1u << 19;
constexpr u32 kFillModeMask = 7, kMembersMode = 4;
constexpr u32 kLimitShift = 14, kLimitMask = 0x3F;
constexpr u32 kEditorTexts = 160, kEditorGroups = 184, kEditorBytes = 192;
constexpr u32 kLineBytes = 256, kShapeBytes = 192;
constexpr u32 kGroupLineShape = 42;
constexpr u32 kTypeClassAt = 16, kTypeFlagAt = 73, kTypeBytes = 74;
constexpr u32 kGroupedType = 460;
constexpr f32 kRoomHeader = 4.0f;
constexpr u16 kBatch = 1;

// The shape looked up for a member of 2, 3, 4 or 5 lines.
constexpr u32 kGroupShapeKeys[4] = {59, 58, 35, 61};

struct LineStyle {
  u32 Word96;
  u32 At80[2];
  u32 Colour;
  f32 Step;
  u32 Style;  // element of the text styles
  u32 Kind;   // element of the kind references, before the member's offset
};

// Members mode: per class 0-3.
LineStyle MemberStyle(u32 cls, bool flagged) {
  switch (cls) {
    case 1: return {0x304000, {9, 20}, 0x7FFFFFFF, 1.0f, 29, 615};
    case 2: return {0x104000, {10, 20}, 0x7FFFFFFF, 1.0f, 29, 615};
    case 3: return flagged ? LineStyle{0x184000, {15, 37}, 0x7FFFFFFF, 1.0f, 29, 615}
                           : LineStyle{0x184000, {11, 20}, 0x7FFFFFFF, 1.0f, 36, 615};
    default: return {0x4000, {8, 20}, 0x8040403F, 1.5f, 29, 612};
  }
}
// The stepping modes: the kind is element 615 for every line.
LineStyle SteppedStyle(u32 cls, bool flagged) {
  switch (cls) {
    case 1: return {0x304000, {9, 20}, 0x7FFFFFFF, 1.0f, 29, 615};
    case 3: return flagged ? LineStyle{0x184000, {15, 37}, 0x7FFFFFFF, 1.0f, 29, 615}
                           : LineStyle{0x184000, {45, 37}, 0x7FFFFFFF, 1.0f, 17, 615};
    default: return {0x104000, {45, 37}, 0x7FFFFFFF, 1.0f, 17, 615};
  }
}

struct Filling {
  ToVy Subject;
  u8 Floats[32];
  u16 Q, Texts, Groups;
  u16 Base;  // the per-line topic's first slot
  u32 Content;  // the content group's collection: its element 0 is the blank bank item
  u32 Count = 0, Limit = 0;
  bool Limited = false, Stepped = false;
  f32 Room = 0;
  bool Done = false;
};

// The bank item for a line, appended through Q.
void BankItem(HriKx_v* ctx, Filling* f, u64 line, u32 kind) {
  const u64 blank = Hrx0_Ta__ElementRefMake(f->Content, 0);
  const u64 item = AddCopy(ctx, f->Q, PushElement(ctx, blank, HRI3_BANK_ITEM_TYPE), HRI3_BANK_ITEM_TYPE);
  if (u8* e = Writable(ctx, item, 60)) {
    Put<u64>(e, 0, line);
    Put<u64>(e, 8, Hrx0_Ta__ElementRefMake(HRI3_KIND_ELEMENTS, kind));
    Put<u32>(e, 56, (Get<u32>(e, 56) & ~0x1C000u) | 0x8000u);
    Written(ctx);
  }
}

u64 TextLine(HriKx_v* ctx, const Filling& f, const ToVy& m, const LineStyle& s) {
  const u64 t = AddCopy(ctx, f.Texts, Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRI3_TEXT_ELEMENT_TYPE, nullptr),
                        HRI3_TEXT_ELEMENT_TYPE);
  u8* e = Writable(ctx, t, kLineBytes);
  if (!e) return t;
  memcpy(e + 16, &m, 16);
  memcpy(e + 32, f.Floats, 32);
  memset(e + 64, 0, 16);
  Put<u32>(e, 80, s.At80[0]);
  Put<u32>(e, 84, s.At80[1]);
  Put<u32>(e, 96, (Get<u32>(e, 96) & 0xFFC07FFFu) | s.Word96);
  Put<u32>(e, 128, 2);
  Put<u32>(e, 132, 41);
  Put<i32>(e, 164, 11000);
  Put<u16>(e, 182, 1);
  Put<u64>(e, 192, Hrx0_Ta__ElementRefMake(HRI3_LINE_FONTS, 0));
  Put<u64>(e, 240, Hrx0_Ta__ElementRefMake(HRI3_TEXT_STYLES, s.Style));
  Put<u16>(e, 248, 128);
  Put<u32>(e, 252, s.Colour);
  Written(ctx);
  return t;
}

u64 GroupLine(HriKx_v* ctx, const Filling& f, const ToVy& m, u32 n, u32 lines) {
  const u64 g = AddCopy(ctx, f.Groups, Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRI3_GROUP_ELEMENT_TYPE, nullptr),
                        HRI3_GROUP_ELEMENT_TYPE);
  u8* e = Writable(ctx, g, kShapeBytes);
  if (!e) return g;
  memcpy(e + 16, &m, 16);
  Put<u32>(e, 80, n + 25);
  Put<u32>(e, 84, 37);
  Put<u32>(e, 88, (((Get<u32>(e, 88) & 0xFF83FFFFu) | n << 21) & 0x7FFFFFu) | 0xDB000000u);
  Put<u32>(e, 96, Get<u32>(e, 96) | 2);
  Put<u64>(e, 112, Hrx0_Ta__ElementRefMake(HRI3_LINE_GROUPS, 0));
  Put<u32>(e, 128, 2);
  Put<u32>(e, 132, 41);
  Put<u32>(e, 152, 10);
  Put<u32>(e, 156, 36);
  Put<u16>(e, 180, 0xFFFF);
  Put<u16>(e, 182, 1);
  const u32 shape = Hry5_Smz__JiJaSmzVy_wu(kGroupLineShape, kGroupShapeKeys[(lines - 2) & 3], 0, nullptr);
  Put<u64>(e, 184, Hrx0_Ta__ElementRefMake(HRI3_LINE_SHAPES, shape));
  Written(ctx);
  return g;
}

// Counts a line and takes its step from the room: false when filling ends.
bool Counted(Filling* f, f32 step) {
  ++f->Count;
  if (f->Limited && f->Count >= f->Limit) return false;
  if (f->Count >= HRI3_BOX_LINES_MOST) return false;
  if (f->Stepped) {
    if (f->Room < 5.0f) return false;
    f->Room -= step;
    return true;
  }
  f->Room -= step;
  return f->Room >= kRoomHeader;
}

// The lines of member m (index `index` in the walk); false when filling ends.
bool MemberLines(HriKx_v* ctx, Filling* f, const ToVy& m, u32 index) {
  const u32 type = ToVy__JyNo__Fx__Jy(ctx, &m);
  u8 y[kTypeBytes] = {};
  if (const u8* t = (const u8*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JyKo_k, type, 0)) memcpy(y, t, kTypeBytes);
  const u32 word = Get<u32>(y, kTypeClassAt), cls = word & 3;
  const bool flagged = y[kTypeFlagAt] == 1;
  const u32 lines = cls == 1 ? ((word >> 7) & 3) + 2 : 1;
  const bool grouped = cls == 1 && type != kGroupedType;
  const LineStyle s = f->Stepped ? SteppedStyle(cls, flagged) : MemberStyle(cls, flagged);
  for (u32 n = 0; n < lines; ++n) {
    const u64 line = n == 0 || !grouped ? TextLine(ctx, *f, m, s) : GroupLine(ctx, *f, m, n, lines);
    if (ctx->Status != 0 || !SuTe_Is(line)) return false;
    const u32 kind = f->Stepped ? 615 : (n == 0 || !grouped ? s.Kind : 615) + 16 * (index & 3);
    BankItem(ctx, f, line, kind);
    MakeCurrent(ctx, f->Base - 1u);
    Run(ctx, HRX0_TA_OP_UNWIND);
    if (ctx->Status != 0) return false;
    if (!Counted(f, n == 0 || !grouped ? s.Step : 1.0f)) return false;
  }
  return true;
}

void FillMembers(HriKx_v* ctx, Filling* f) {
  ToVy walk = f->Subject;
  for (u32 index = 0;; ++index) {
    u32 structured = 0;
    if (Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(ctx, &walk, &structured) >= 4 || !ToVy__VzGri_y(ctx, &walk)) return;
    if (!MemberLines(ctx, f, walk, index)) return;
  }
}

void FillStepped(HriKx_v* ctx, Filling* f, u32 mode) {
  ToVy s = f->Subject;
  for (u32 round = 0;; ++round) {
    if (mode == 5 || (mode == 3 && f->Count)) ++s.Ti;
    if (mode == 2 && f->Count) s.TxVx = (s.TxVx & ~0x3FFFFFu) | ((s.TxVx + 1) & 0x3FFFFFu);
    if (!ToVy__VzGri_y(ctx, &s) || !MemberLines(ctx, f, s, round)) return;
  }
}

u64 Fill(HriKx_v* ctx, Filling* f, u64 box) {
  u8 b[sizeof(ByBz)];
  if (const u8* e = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(box), 3, SuTe_Index(box), sizeof(ByBz), 0)) {
    memcpy(b, e, sizeof b);
    JiWx__Close(ctx, YXTO_D3, 0);
  } else {
    return 0;
  }
  memcpy(&f->Subject, b + offsetof(ByBz, Subject), 16);
  memcpy(f->Floats, b + offsetof(ByBz, BoxParams), 32);
  const u64 g = ContentGroup(ctx, box);
  const u32 word = Get<u32>(b, offsetof(ByBz, FillWord));
  const u64 editor = Get<u64>(b, offsetof(ByBz, Editor));
  u8 ed[kEditorBytes] = {};
  if (const u8* e = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(editor), 3, SuTe_Index(editor), kEditorBytes, 0)) {
    memcpy(ed, e, kEditorBytes);
    JiWx__Close(ctx, YXTO_D3, 0);
  }

  f->Content = SuTe_Collection(g);
  Hrx0_Ta__Cursor* q = GroupCursor(ctx, g, &f->Q);
  if (!q) return 0;
  q->Flags |= kBatch;
  q->Repeat = 0;
  MakeCurrent(ctx, f->Q);
  Run(ctx, HRX0_TA_OP_POSITION);
  if (ctx->Status != 0) return 0;
  if (!GroupCursor(ctx, Get<u64>(ed, kEditorTexts), &f->Texts) ||
      !GroupCursor(ctx, Get<u64>(ed, kEditorGroups), &f->Groups))
    return 0;
  f->Room -= kRoomHeader;
  f->Limit = (word >> kLimitShift) & kLimitMask;
  f->Limited = f->Limit != 0;
  Run(ctx, HRX0_TA_OP_OPEN);
  f->Base = NextFree(ctx);
  const u32 mode = word & kFillModeMask;
  f->Stepped = mode != kMembersMode;
  if (f->Stepped)
    FillStepped(ctx, f, mode);
  else
    FillMembers(ctx, f);
  CloseTopic(ctx, f->Base);
  q = CursorAt(ctx, f->Q);
  if (!q) return 0;
  q->Flags &= (u16)~kBatch;
  return Hrx0_Ta__JiKy__Tra(ctx, q, 1);
}

}  // namespace

u64 Hri3_Ne__ByBz__KwzChyBra(HriKx_v* ctx, u64 art, f32 h) {
  if (!SuTe_Is(art)) return 0;
  u8* a = Writable(ctx, art, sizeof(ArtInstance));
  if (!a) return 0;
  const ArtInstance* x = (const ArtInstance*)a;
  const f32 cx = (x->Extent[0] + x->Extent[1]) / 2, cy = (x->Extent[2] + x->Extent[3]) / 2;
  Put<u32>(a, offsetof(ArtInstance, State), x->State & ~kPendingEvent);
  const u64 box = x->Shows;
  f32 room = h != 0.0f ? (f32)x->Size[1] / h : h;
  Written(ctx);
  if (!isfinite(room) || room < 0.0f) room = 0.0f;

  Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(ctx, art, 0, cx, cy);
  if (!Hri3_Ne__ByBz__KwzYu_y(ctx, art)) return 0;
  Filling f{};
  f.Room = room;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 base = NextFree(ctx);
  const u64 r = Fill(ctx, &f, box);
  CloseTopic(ctx, base);
  return r;
}
