// The converter from a typed reference to text: it finds the member the
// reference designates, frames it with the view's words and hands the value
// to the writer of its class. It is recursive through reference members and
// command phrases; the depth byte of the decoder state bounds that, and every
// exit lowers it again so callers that share one state see it restored.
#include <math.h>

#include "TypeLevels.h"
#include "TypedText.h"

using namespace hre7_me_text;

namespace {

constexpr u32 kLogRing = 0x400020;

u32 Finish(Sink* s, Hre7_Me__DecoderState* state) {
  if (state) --state->Depth;
  // A producer that answered 0 (the "INVALID DROMELITH" line) may have left
  // text past the cursor: it is not part of the result.
  if (s->Room) *s->At = 0;
  return s->Result();
}

// Working-stack references (lane 0). Answers true when the text is complete;
// for a slot it leaves in *described the slot's own reference.
bool StackReference(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const ToVy* r, ToVy* described) {
  const u32 k = r->Brz_NoVy.KiTo_q;
  switch (KiTo_TiJy(k)) {
    case Tx_TiJy__JzKo_k:
      s->Text("_MIND_");
      return true;
    case Tx_TiJy__JzNz_k:
      s->Text("_TOPIC_");
      return true;
    case Tx_TiJy__JzGre_k: {
      f32 v;
      memcpy(&v, &r->Ti, 4);
      const u32 code = KiTo_JzGre_Jy(k);
      if (code == 66) {
        s->Put("%02.0f", (f64)v);
      } else if (code == 114) {
        const f32 minutes = floorf(v * (1.0f / 60.0f));
        const f32 seconds = floorf(fmodf(v, 60.0f));
        s->Put("%02.0f:%02.0f", (f64)minutes, (f64)seconds);
      } else {
        s->Put("%1.0f", (f64)v);
      }
      return true;
    }
    default: {
      char word[kWordBytes];
      if (!ctx || !ctx->Slots) {
        s->Text(ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word));
        return true;
      }
      const u32 index = Hri1_Sz__JzSpy__Vx_wu(ctx, r->Ti);
      const JzSpy__Ti_t* slot = Hri1_Sz__JzSpy_p(ctx, r->Ti);
      const ToVy own = slot ? slot->Reference : ToVy{};
      const u32 ok = own.Brz_NoVy.KiTo_q;
      const bool empty = !slot || (KiTo_TiJy(ok) == Tx_TiJy__JzGre_k && (ok >> 5) == 0) || own.Brz_NoVy.TiNy_wJy == 0;
      if (empty || !ToVy__VzGri_y(ctx, &own)) {
        s->Text(ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word));
        return true;
      }
      if (!slot->Data) {
        s->Put("SRC = THOT_#%u", index);
        return true;
      }
      *described = own;
      return false;
    }
  }
}

// Member lookup with the type's default member when the reference names none.
JyKo__Ti_t* Lookup(HriKx_v* ctx, ToVy* r, JyNo__Ti_t** d, u32* offset, bool* invalid) {
  *invalid = false;
  *d = nullptr;
  *offset = 0;
  // Only a type the store holds is walked; the others are the catalogue's.
  const u32 t = r->Brz_NoVy.TiNy_wJy;
  JyKo__Ti_t* type = hrx1_to::TypeStoredAs(t) == hrx1_to::Stored::kSeeded
                         ? Hrx2_Tz__Va__NoVy__JyKo_v(ctx, t, r->Brz_NoVy.KiTo_q, d, offset)
                         : nullptr;
  const u32 k = r->Brz_NoVy.KiTo_q;
  if (type && KiTo_JyNo(k, 0) == 0 && ((type->DefaultMember >> 13) & 63) != 0) {
    const u32 m = type->DefaultMember;
    r->Brz_NoVy.KiTo_q = (k & 0xFF) | ((m >> 13) & 63) << 8 | ((m >> 19) & 63) << 14 | ((m >> 25) & 63) << 20;
    r->Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, r);
    if (!ToVy__VzGri_y(ctx, r)) {
      *invalid = true;
      return nullptr;
    }
    type = Hrx2_Tz__Va__NoVy__JyKo_v(ctx, r->Brz_NoVy.TiNy_wJy, r->Brz_NoVy.KiTo_q, d, offset);
  }
  if (!type && KiTo_JyNo(r->Brz_NoVy.KiTo_q, 0) == 0) {
    // A built-in type without a record in the store: its catalogue row.
    *d = Hrx1_To__JyKo__JyNo_p(r->Brz_NoVy.TiNy_wJy);
    *offset = 0;
  }
  return type;
}

// The hidden flag of the decoder for the current mode and form under a view word.
u8 Hidden(const Hre7_Me__DecoderState* state, u32 word) {
  const u32 markup = (word >> 12) & 0xFF;
  const u32 form = state->RunMode == 4 ? 1u : state->RunMode < 32 ? 1u << state->RunMode : 0u;
  const bool shown = state->MarkupMode < 8 && ((markup >> state->MarkupMode) & 1) && (form & word & 3);
  return shown ? 0 : 1;
}

void NameAndPrefix(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const JyNo__Ti_t* d,
                   Hre7_Me__DecoderState* state) {
  const u32 w0 = view->Words[0], w1 = view->Words[1];
  if (((w1 >> 12) & 0xFF) == 0) {
    state->MarkupMode = 0;
    state->Hidden = Hidden(state, state->AltView ? w1 : w0);
    return;
  }
  state->AltView = 1;
  state->Nesting = 0;
  state->Hidden = Hidden(state, w1);
  const u64 name = Word64(d, 0);
  if (name > 0xFFFFFFFFull && !s->Full())
    s->Advance(Hre7_Me__Utf8_ChyDruVy__NuKo__Fo_wu(ctx, view, s->At, s->Room, name, state));
  state->RunMode = 0;
  state->AltView = 0;
  state->MarkupMode = 0;
  state->Nesting = 0;
  state->Hidden = ((w0 >> 12) & 1) && (w0 & 1) ? 0 : 1;
  if (((w0 >> 12) & 0xFF) == 0) return;
  u32 slot = HRE7_VIEW_CLASS_PREFIX;
  switch (JyNo__Class(d->Bits)) {
    case JYNO_NUMERIC: slot = d->Bits & JYNO_FLAG ? 32 : 31; break;
    case JYNO_REFERENCE: slot = 33; break;
    case JYNO_ENUMERATION: slot = 34; break;
    default: break;
  }
  char word[kWordBytes];
  s->Text(ViewWord(ctx, view, slot, word, sizeof word));
}

}  // namespace

u32 Hre7_Me__TypedValueToText(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                              const ToVy* reference, Hre7_Me__DecoderState* state) {
  if (!out || room == 0 || !view || !reference || !state) {
    if (state) --state->Depth;
    return 0;
  }
  Sink s(out, room);
  char word[kWordBytes];
  ToVy scratch;
  ToVy r = *Hrx2_Tz__Yy__ToVy_v(ctx, reference, &scratch);
  if (!ToVy__VzGri_y(ctx, &r)) {
    s.Text(ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word));
    return Finish(&s, state);
  }
  if (r.TxVx == kLogRing) {
    --state->Depth;
    return Hre7_Me__LogBacklog__Fo_wu(out, room, r.Ti);
  }
  ToVy described = r;
  if (KiTo_KyJy(r.Brz_NoVy.KiTo_q) == 0 && StackReference(ctx, view, &s, &r, &described)) return Finish(&s, state);
  const bool slot = KiTo_KyJy(r.Brz_NoVy.KiTo_q) == 0;

  JyNo__Ti_t* d = nullptr;
  u32 offset = 0;
  bool invalid = false;
  JyKo__Ti_t* type = Lookup(ctx, &described, &d, &offset, &invalid);
  if (invalid || !d) {
    s.Text(ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word));
    return Finish(&s, state);
  }
  // A slot's value is read through the slot reference given; any other value
  // through the reference as converted (with its default member).
  const ToVy& source = slot ? r : described;
  Member m{&described, d, type, TypeRecord(ctx, d->JyNy_wJy), (const u8*)ToVy__GeVy__Frz_p(ctx, &source, offset, 0)};

  NameAndPrefix(ctx, view, &s, d, state);
  if (view->Words[0] & 0x80) {
    // "INVALID DROMELITH" answers 0: its text stays but is not counted.
    if (!s.Full()) s.Advance(Hre7_Me__Utf8_ChyToVy__So__Fo_wu(ctx, view, s.At, s.Room, &r, state));
  }
  if (!m.Value) {
    s.Text(ViewWord(ctx, view, HRE7_VIEW_INVALID, word, sizeof word));
    return Finish(&s, state);
  }
  if (((view->Words[0] >> 12) & 0xFF) == 0) return Finish(&s, state);
  switch (JyNo__Class(d->Bits)) {
    case JYNO_NUMERIC: NumberText(ctx, view, &s, m); break;
    case JYNO_ENUMERATION: EnumerationText(ctx, view, &s, m); break;
    case JYNO_REFERENCE: ReferenceText(ctx, view, &s, m, state); break;
    default: OtherText(ctx, view, &s, m, state); break;
  }
  return Finish(&s, state);
}

u32 Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                     const ToVy* reference, Hre7_Me__DecoderState* state) {
  if (!state) return 0;
  if (++state->Depth > kMaxDepth) {
    if (out && room) out[0] = 0;
    return 0;
  }
  return Hre7_Me__TypedValueToText(ctx, view, out, room, reference, state);
}
