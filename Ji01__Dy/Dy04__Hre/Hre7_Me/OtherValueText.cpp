// Values of class 0 (structured and built-in types) as text, by the member's
// type: texts, dates, 32-byte identifiers, member designators, references
// held as values, command phrases, content bodies and instances, actions and
// text items; any other type shows the kind text of the reference.
#include "Hre4_Dx.h"
#include "TypedText.h"

namespace hre7_me_text {

namespace {

constexpr u32 kIdentifierDigits = 64;

// A content item (238) or instance (240): the reference's own item names a
// second item by its first two words.
void Content(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const ToVy* r, u32 type) {
  const void* own = ItemOf(ctx, r->TxVx, r->Ti);
  const u8* item = own ? (const u8*)ItemOf(ctx, Word(own, 1), Word(own, 0)) : nullptr;
  const JxKo__Ti_t* c = own ? (const JxKo__Ti_t*)RecordOf(ctx, Tx_TiJy__JxKo_k, Word(own, 1)) : nullptr;
  if (!item || !c || c->JxKz_KuTi.ElementSize < 184) {
    s->Text(type == 238 ? "No Content_Body" : "No Content_Instance");
    return;
  }
  u16 me, davu, sudy;
  memcpy(&me, item + 182, 2);
  memcpy(&davu, item + 108, 2);
  memcpy(&sudy, item + 104, 2);
  char text[kWordBytes];
  TextOf(ctx, view, Word64(item, 0), text, sizeof text);
  s->Put(type == 238 ? "%s( Me_%d DaVu_%d SuDy_%d )_SuKa" : "%s( Me_%d DaVu_%d SuDy_%d )_SuTe", text, me, davu,
         sudy);
}

// An action value: {element, ability table}; its text is the eighth 64-bit
// word, read only when the value's type is that long.
void Action(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const u8* value, u32 size) {
  const u32 table = Word(value, 1);
  if (table == 0) {
    s->Text("Action Empty");
    return;
  }
  char text[kWordBytes];
  text[0] = 0;
  if (size >= 64) TextOf(ctx, view, Word64(value, 56), text, sizeof text);
  if (!(view->Words[0] & 0x100)) {
    s->Text(text);
    return;
  }
  char open[kWordBytes], name[kWordBytes], close[kWordBytes];
  s->Put("%s%s : %s%s", ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN, open, sizeof open),
         RecordName(ctx, view, Tx_TiJy__JiKo_k, table, name, sizeof name), text,
         ViewWord(ctx, view, HRE7_VIEW_RECORD_OPEN + 1, close, sizeof close));
}

}  // namespace

void KindText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const ToVy* r) {
  const u32 k = r->Brz_NoVy.KiTo_q, kind = KiTo_TiJy(k);
  switch (kind) {
    case Tx_TiJy__JyKo_k: s->Put("MIND_x%X_x%X", r->TxVx, r->Ti); return;
    case Tx_TiJy__JzSpy_k: s->Put("THOT_x%X: %u", r->TxVx, r->Ti); return;
    case Tx_TiJy__JzGre_k: s->Put("GERM_x%X_x%X", r->TxVx, r->Ti); return;
    case Tx_TiJy__JyNy_k: s->Put("JyTi__Ve_%d", KiTo_VeJy(k)); return;
    default: break;
  }
  char name[kWordBytes];
  if (kind >= 6 && kind <= 26 && KiTo_VeJy(k)) {
    void* record = RecordOf(ctx, kind, r->TxVx);
    const KuTi* block = record ? TxKo_KuTi(record, KiTo_VeJy(k)) : nullptr;
    // Elements that carry a name part say so in their layout (the prefix bit).
    if (block && (block->Ta.LayoutBits & 0x80) && (u32)block->PrefixOffset + 8 <= block->ElementSize) {
      const u8* element = (const u8*)ElementOfKind(ctx, kind, r->TxVx, r->Ti);
      const u64 ref = element ? Word64(element, block->PrefixOffset) : 0;
      if (ref > 0xFFFFFFFFull) {
        s->Text(TextOf(ctx, view, ref, name, sizeof name));
        return;
      }
    }
  }
  s->Text(RecordName(ctx, view, kind, r->TxVx, name, sizeof name));
}

void OtherText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m,
               Hre7_Me__DecoderState* state) {
  const u32 t = m.D->JyNy_wJy;
  const ToVy* r = m.Reference;
  switch (t) {
    case 13:
    case 596: {
      const u64 ref = Word64(m.Value, 0);
      if (ref > 0xFFFFFFFFull && !s->Full())
        s->Advance(Hre7_Me__Utf8_ChyDruVy__NuKo__Fo_wu(ctx, view, s->At, s->Room, ref, state));
      return;
    }
    case 111: {
      f64 v;
      memcpy(&v, m.Value, 8);
      if (!s->Full()) s->Advance(Utf8__Timedate__Local__Fo_wu(s->At, s->Room, 3, v));
      return;
    }
    case 156:
      if (s->Room > kIdentifierDigits) s->Advance(Utf8__Vx_Code__Fo_wu(s->At, s->Room, m.Value));
      return;
    case 166:
      Designator(ctx, view, s, Word(m.Value, 0), Word(m.Value, 1), "KiTo");
      return;
    case 167: {
      const ToVy held = Load(m.Value);
      if (!s->Full()) s->Advance(Hre7_Me__Utf8_ChyToVy__So__Fo_wu(ctx, view, s->At, s->Room, &held, state));
      return;
    }
    case 174: {
      // Members need not be aligned for the record's words.
      Hre7_Me__CommandPhrase phrase;
      memcpy(&phrase, m.Value, sizeof phrase);
      if (!s->Full()) s->Advance(Hre7_Me__Utf8_ChyKiPy_Te__Fo_wu(ctx, view, s->At, s->Room, &phrase, state));
      return;
    }
    case 238:
    case 240:
      Content(ctx, view, s, r, t);
      return;
    case 486:
      Action(ctx, view, s, m.Value, m.Field ? m.Field->Size : 0);
      return;
    case 441: {
      const JxKo__Ti_t* c = (const JxKo__Ti_t*)RecordOf(ctx, Tx_TiJy__JxKo_k, r->TxVx);
      if (c && c->ItemType == DRUVY_ITEM_TYPE) {
        char text[kWordBytes];
        s->Text(TextOf(ctx, view, DruVy_Make(r->TxVx, r->Ti), text, sizeof text));
        return;
      }
      break;
    }
    default:
      break;
  }
  char kind[kWordBytes];
  Sink k(kind, sizeof kind);
  KindText(ctx, view, &k, r);
  if (view->Words[0] & 0x100) {
    char open[kWordBytes], close[kWordBytes];
    s->Put("%s%s%s", ViewWord(ctx, view, HRE7_VIEW_KIND_OPEN, open, sizeof open), kind,
           ViewWord(ctx, view, HRE7_VIEW_KIND_OPEN + 1, close, sizeof close));
  } else {
    s->Text(kind);
  }
}

}  // namespace hre7_me_text
