// References as text, by the descriptor's sub-kind: member designators,
// nested values (converted in place while the depth allows), placeholders for
// versions and exact values, thoughts, and then by the member's type the
// records, texts, signal forms, actions and assets a reference names. A
// reference that holds the fill pattern of unwritten or cleared memory is a
// memory fault and ends the process.
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "TypedText.h"

namespace hre7_me_text {

namespace {

constexpr u32 kUnwritten = 0x55555555, kUncleared = 0xAAAAAAAA;
constexpr u32 kSignalFlagsByte = 157;  // bit 1: the frames keep form names

// The reference is put into words before the report is raised. With MoDz unset no fatal report is
// made, and ReferenceText returns with nothing written for the value.
void Garbage(HriKx_v* ctx, const ToVy* r, u32 id) {
  char line[512];
  Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(ctx, line, sizeof line, r, "FAIL");
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
  if (SyKi_l.MoDz)
    ORV_FATAL(ctx, 319, 22, "ToVy_GARBAGE: Addresses [%s] Memory TxVx_x%X So__ToVy_[%s]",
              id == kUnwritten ? "Unwritten" : "Uncleared", id, line);
}

// The name a signal's frame keeps, or "%s Form #%d".
void SignalForm(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, u32 id, u32 element) {
  if (id == 0) {
    s->Text("Signal Form Empty");
    return;
  }
  char name[kWordBytes];
  u8* record = (u8*)RecordOf(ctx, Tx_TiJy__JaKo_k, id);
  // The frame's own name is tried only when the record's flag says names are kept; each check that
  // fails below falls through to the numbered form at the end.
  if (record && (record[kSignalFlagsByte] & 2)) {
    const KuTi* frames = TxKo_KuTi(record, 1);
    const u8* frame = (const u8*)ElementOfKind(ctx, Tx_TiJy__JaKu_k, id, element);
    // The 8-byte name reference has to lie wholly inside the element: an offset of 8 fits an
    // element of 16 bytes, an offset of 12 does not.
    if (frame && (u32)frames->PrefixOffset + 8 <= frames->ElementSize) {
      const u64 ref = Word64(frame, frames->PrefixOffset);
      // A reference carries its id in the upper 32 bits, so a value that fits the lower half names
      // no record. An empty text is also refused, so the numbered form appears instead of a blank.
      if (ref > 0xFFFFFFFFull && *TextOf(ctx, view, ref, name, sizeof name)) {
        s->Text(name);
        return;
      }
    }
  }
  s->Put("%s Form #%d", RecordName(ctx, view, Tx_TiJy__JaKo_k, id, name, sizeof name), (int)element);
}

void Asset(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, u32 id, u32 element) {
  const void* item = id ? ItemOf(ctx, id, element) : nullptr;
  if (!item || Word(item, 1) == 0) {
    s->Text("No Asset");
    return;
  }
  char text[kWordBytes], name[kWordBytes];
  // Both texts are arguments of one call and so must have separate buffers; sharing one would
  // leave the same words in both places.
  s->Put("%s %s", ItemText(ctx, view, Word(item, 1), Word(item, 0), text, sizeof text),
         RecordName(ctx, view, Tx_TiJy__JxKo_k, Word(item, 1), name, sizeof name));
}

void Body(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, u32 id, u32 element) {
  const void* body = id ? ElementOfKind(ctx, Tx_TiJy__JoDz_k, id, element) : nullptr;
  if (!body) {
    s->Text("No-Name");
    return;
  }
  char own[kWordBytes], a[kWordBytes], b[kWordBytes];
  TextOf(ctx, view, Word64(body, 0), own, sizeof own);
  // The stored pairs hold the element first and the id after it, while ItemText takes the id
  // first, hence 21 before 20 and 31 before 30.
  ItemText(ctx, view, Word(body, 21), Word(body, 20), a, sizeof a);
  ItemText(ctx, view, Word(body, 31), Word(body, 30), b, sizeof b);
  s->Put("%s (%s, %s)", own, a, b);
}

void Record(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m, u32 id, u32 element) {
  const JyNo__Ti_t* d = m.D;
  const u32 k = m.Reference->Brz_NoVy.KiTo_q;
  char open[kWordBytes], name[kWordBytes], type[kWordBytes], close[kWordBytes];
  ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN, open, sizeof open);
  RecordName(ctx, view, (d->Bits >> 8) & 0x1F, id, name, sizeof name);
  type[0] = 0;
  if (m.Field) TextOf(ctx, view, m.Field->NameRef, type, sizeof type);
  ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN + 1, close, sizeof close);
  // Type 167 also gets the four member steps of the reference's path; other types get the shorter
  // line without them.
  if (d->JyNy_wJy == 167)
    s->Put("%s%s = %s @Ku%d_Tx%X__Ti%d JyNo_%d.%d.%d.%d [ Ve%d_Ky%d_Ti%d_Tz%d ]%s", open, name, type,
           TxVx_Package(id), TxVx_Index(id), (int)element, KiTo_JyNo(k, 0), KiTo_JyNo(k, 1), KiTo_JyNo(k, 2),
           KiTo_JyNo(k, 3), KiTo_VeJy(k), KiTo_KyJy(k), KiTo_TiJy(k), KiTo_TzJy(k), close);
  else
    s->Put("%s%s = %s @ TxKu%d TxKo_x%X Ti_%d Jy[ Ve_%d_Ky%d_Ti%d_Tz%d ]%s", open, name, type, TxVx_Package(id),
           TxVx_Index(id), (int)element, KiTo_VeJy(k), KiTo_KyJy(k), KiTo_TiJy(k), KiTo_TzJy(k), close);
}

}  // namespace

// The order of the tests matters: the sub-kind decides first, then lane and kind, and only what
// remains is read as an id and element and sorted by member type. Text goes out through the sink,
// which tracks the space left.
void ReferenceText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m,
                   Hre7_Me__DecoderState* state) {
  const JyNo__Ti_t* d = m.D;
  const u32 sub = (d->Bits >> 16) & 15;
  char open[kWordBytes], close[kWordBytes], text[kWordBytes];
  if (sub >= 4 && sub <= 7) {
    Designator(ctx, view, s, Word(m.Value, 0), Word(m.Value, 1), "JyNo");
    return;
  }
  if (sub == 1) {
    // At the depth limit, or with the sink full, the nested value is left out without a
    // placeholder, which bounds references that lead back to themselves.
    if (state->Depth + 1u > kMaxDepth || s->Full()) return;
    const ToVy nested = Load(m.Value);
    ++state->Depth;
    // The nested conversion writes straight into the sink's free space, so the sink has to be
    // moved on by the returned length before anything else is added. Depth is raised beforehand
    // because the same state is handed down.
    s->Advance(Hre7_Me__TypedValueToText(ctx, view, s->At, s->Room, &nested, state));
    return;
  }
  if (sub == 2 || sub == 3) {
    s->Put("%s ", ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN, open, sizeof open));
    s->Put("%s ", sub == 2 ? "TODO VER_INFOSIGN" : "TODO EXACT_INFOSIGN");
    s->Put(" %s", ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN + 1, close, sizeof close));
    return;
  }
  // The lane is the upper three bits of the five-bit kind: kind 22 lies in lane 5, and lane 0
  // covers kinds 0 to 3.
  const u32 kind = (d->Bits >> 8) & 0x1F, lane = (d->Bits >> 10) & 7;
  if (lane == 0) {
    s->Put("%s Thought #%d [VaTi_x%X_x%X] %s", ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN, open, sizeof open),
           (int)(Word(m.Value, 0) & 0xFF), Word(m.Value, 1), Word(m.Value, 0),
           ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN + 1, close, sizeof close));
    return;
  }
  if (kind == Tx_TiJy__JyNo_k) {
    s->Put("%s Has-a Idea #%d%s", ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN, open, sizeof open),
           (int)(Word(m.Value, 0) & 0xFF), ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN + 1, close, sizeof close));
    return;
  }
  u64 raw = 0;
  JyNo__Va__My(ctx, m.Type, nullptr, d, m.Value, &raw);
  // For example, raw 0x0000000700000003 is element 3 of id 7. The fill pattern is looked for in
  // the id before any lookup uses it.
  const u32 element = (u32)raw, id = (u32)(raw >> 32);
  if (id == kUnwritten || id == kUncleared) {
    Garbage(ctx, m.Reference, id);
    return;
  }
  const u32 t = d->JyNy_wJy;
  // For this type the whole 64-bit value is the text's reference; bit 8 of the view's first word
  // decides whether the text is enclosed in the view's opening and closing words.
  if (t == 13) {
    TextOf(ctx, view, raw, text, sizeof text);
    if (view->Words[0] & 0x100)
      s->Put("%s%s%s", ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN, open, sizeof open), text,
             ViewWord(ctx, view, HRE7_VIEW_THOUGHT_OPEN + 1, close, sizeof close));
    else
      s->Text(text);
  } else if (kind == Tx_TiJy__JaKu_k || (t >= 444 && t <= 449)) {
    SignalForm(ctx, view, s, id, element);
  } else if (kind == Tx_TiJy__JiWx_k || t == 486) {
    // An id of zero reads as empty, but an id whose element cannot be found writes nothing.
    const void* action = id ? ElementOfKind(ctx, Tx_TiJy__JiWx_k, id, element) : nullptr;
    if (id == 0) s->Text("Action Empty");
    else if (action) s->Text(TextOf(ctx, view, Word64(action, 0), text, sizeof text));
  } else if (t == 228 || t == 376 || t == 380) {
    if (id == 0) s->Text(t == 228 ? "Choice Empty" : t == 376 ? "Skill Empty" : "SimSpace Empty");
    else s->Text(ItemText(ctx, view, id, element, text, sizeof text));
  } else if (t == 240) {
    Asset(ctx, view, s, id, element);
  } else if (t == 198) {
    Body(ctx, view, s, id, element);
  } else {
    Record(ctx, view, s, m, id, element);
  }
}

}  // namespace hre7_me_text
