// The cursor and the bounded lookups the typed-value texts share. Records,
// elements and items are looked up by their bounds first (registry, package,
// lane, record, block count) and only then fetched, so that a text about a
// damaged reference shows an empty word instead of stopping the process.
#include <stdarg.h>

#include "TypedText.h"

namespace hre7_me_text {

// Builds diagnostic text from two parts: lookups that turn a kind, identifier and index into a
// record or element, and a cursor that appends to a bounded buffer. The lookups go through
// RecordOf, so a missing record comes back as null before anything inside it is read. RecordName
// and ItemText write into the caller's buffer and return it, empty when the lookup fails, which
// lets Designator format a type name without checking it.
void Sink::Put(const char* format, ...) {
  if (!At || Room <= 1) return;
  va_list args;
  va_start(args, format);
  // The count passed on includes the NUL: a result of 4 with Room 10 moves At by 3 and leaves Room
  // 7, so the next write starts on that NUL.
  Advance(Utf8_ChyBry__Fo_wu_v(At, Room, format, args));
  va_end(args);
}

void Sink::Text(const char* text) {
  if (!At || Room <= 1 || !text) return;
  // One byte stays reserved for the NUL: with Room 5, "abcdef" is cut to "abcd" and Room drops to
  // 1, which Full reports.
  const u32 n = (u32)strnlen(text, Room - 1);
  memcpy(At, text, n);
  At += n;
  Room -= n;
  *At = 0;
}

const char* TextOf(HriKx_v* ctx, const Hre7_Me__TextView* view, u64 reference, char* out, u32 size) {
  out[0] = 0;
  // A reference with a zero upper half counts as missing and leaves out empty; 0x100000000 is the
  // lowest one decoded.
  if (reference > 0xFFFFFFFFull) Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, view, out, size, reference);
  return out;
}

const char* ViewWord(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 slot, char* out, u32 size) {
  return TextOf(ctx, view, Hre7_Me__ViewPhrases(ctx, view, slot), out, size);
}

void* RecordOf(HriKx_v*, u32 kind, u32 id) {
  const u32 lane = KiTo_KyJy(kind);
  if (lane == 0) return nullptr;
  void* r = Hrx2_Tz__JxKz_p(TxVx_Package(id), lane, TxVx_Index(id));
  // A record that is found but not named is treated as absent too.
  return r && TxKo_Named(r) ? r : nullptr;
}

const char* RecordName(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 kind, u32 id, char* out, u32 size) {
  const void* r = RecordOf(ctx, kind, id);
  out[0] = 0;
  return r ? TextOf(ctx, view, Word64(r, 8), out, size) : out;
}

// Element `index` of the sub-block that a kind (lanes 1-6, sub-block 1-3) names.
static void* ElementOf(HriKx_v* ctx, u32 kind, u32 id, u32 index) {
  const u32 sub = KiTo_VeJy(kind), lane = KiTo_KyJy(kind);
  if (sub == 0 || lane == 0 || lane == 7) return nullptr;
  void* r = RecordOf(ctx, kind, id);
  if (!r) return nullptr;
  KuTi* block = TxKo_KuTi(r, sub);
  // Most is an exclusive bound: with Most 4, indexes 0 to 3 reach the fetch.
  if (index >= block->Most) return nullptr;
  return KuTi__TiYy__Frz_p(ctx, block, id, kind, index, 0);
}

void* ItemOf(HriKx_v* ctx, u32 id, u32 index) { return ElementOf(ctx, Tx_TiJy__JxKz_k, id, index); }

void* ElementOfKind(HriKx_v* ctx, u32 kind, u32 id, u32 index) { return ElementOf(ctx, kind, id, index); }

const char* ItemText(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 id, u32 index, char* out, u32 size) {
  const void* item = ItemOf(ctx, id, index);
  out[0] = 0;
  return item ? TextOf(ctx, view, Word64(item, 0), out, size) : out;
}

JyKo__Ti_t* TypeRecord(HriKx_v* ctx, u32 type) {
  // The RecordOf result serves only as an existence test; the pointer returned comes from the
  // type's own accessor, called once the record is known to exist.
  return (JyKo__Ti_t*)RecordOf(ctx, Tx_TiJy__JyKo_k, type) ? Jy_Te__JyKo_p(ctx, type, 0) : nullptr;
}

const char* SystemWord(HriKx_v* ctx, const Hre7_Me__TextView* view, u32 entry, u32 n, char* out, u32 size) {
  Hre7_Me__SystemPhrases(ctx, view, out, size, entry, n);
  return out;
}

void Designator(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, u32 type, u32 kind, const char* label) {
  char type_name[kWordBytes], lane[kWordBytes], kind_name[kWordBytes];
  RecordName(ctx, view, Tx_TiJy__JyKo_k, type, type_name, sizeof type_name);
  SystemWord(ctx, view, kLaneNames, KiTo_KyJy(kind), lane, sizeof lane);
  SystemWord(ctx, view, kKindNames, KiTo_TiJy(kind), kind_name, sizeof kind_name);
  s->Put("NoVy_[ %s ][( Tx %s %s ) %s %d %d %d %d ]", type_name, lane, kind_name, label, KiTo_JyNo(kind, 0),
         KiTo_JyNo(kind, 1), KiTo_JyNo(kind, 2), KiTo_JyNo(kind, 3));
}

u32 FieldLine(char* out, u32 room, const ToVy* r, const char* label, u32 lane, u32 sub) {
  if (!out || room == 0) return 0;
  const u32 k = r->Brz_NoVy.KiTo_q;
  return Utf8_ChyBry__Fo_wu(out, room,
                            " %s => KyJy_%d VeJy_%d TzJy_%d TxKu_x%X TxGe_x%X Ti_x%X [ JyNo %d %d %d %d ] Jy_x%X",
                            label ? label : "", lane, sub, KiTo_TzJy(k), TxVx_Package(r->TxVx), TxVx_Index(r->TxVx),
                            r->Ti, KiTo_JyNo(k, 0), KiTo_JyNo(k, 1), KiTo_JyNo(k, 2), KiTo_JyNo(k, 3),
                            r->Brz_NoVy.TiNy_wJy);
}

}  // namespace hre7_me_text

u32 Hre7_Me__Utf8_ChyToVy__Vx__Fo_wu(HriKx_v*, char* out, u32 room, const ToVy* reference, const char* label) {
  if (!reference) return 0;
  const u32 k = reference->Brz_NoVy.KiTo_q;
  // Lane and sub-block come from the reference's own member word here, while FieldLine lets other
  // callers supply different ones.
  return hre7_me_text::FieldLine(out, room, reference, label, KiTo_KyJy(k), KiTo_VeJy(k));
}

u32 Hre7_Me__NuDru_ChyToVy__So__Fo_wu(void) { return 0; }
u32 Hre7_Me__NuDru_ChyToVy__Te__Fo_wu(void) { return 0; }
u32 Hre7_Me__Utf8_ChyToZe__Fo_wu(void) { return 0; }
