// Enumerations as text: the word of a value is a text of the enumeration's
// collection, the name of the record the value numbers, or, when neither
// gives one, the name of the member's type.
#include "TypedText.h"

namespace hre7_me_text {

namespace {

// The item-block word of a collection (0 while it has no item block).
u32 ItemBlockWord(const JxKo__Ti_t* c) { return c->ItemTypeCopy; }

void CollectionWord(HriKx_v* ctx, const Hre7_Me__TextView* view, const JyNo__Ti_t* d, u32 kind, u32 v, char* word,
                    u32 size) {
  const u32 base = d->Bits & JYNO_FLAG ? d->Field.Word74 : d->Word72;
  const u32 c = d->Word76;
  if (d->JyNy_wJy == 8) {
    Utf8_ChyBry__Fo_wu(word, size, "%s", "ELEMENT RELATED");
    return;
  }
  if (d->JyNy_wJy != 13) return;
  if (kind == Tx_TiJy__JxWy_k) {
    const JxKo__Ti_t* jx = (const JxKo__Ti_t*)RecordOf(ctx, Tx_TiJy__JxKo_k, c);
    const auto* sg = (const JxWy__Ti_t*)ElementOfKind(ctx, Tx_TiJy__JxWy_k, c, base);
    if (!jx || !sg) return;
    const u64 g = (u64)sg->FirstGroup + v + (ItemBlockWord(jx) == 13 ? 1 : 0);
    if (g <= 0xFFFFFFFFull) TextOf(ctx, view, DruVy_Make(c, (u32)g), word, size);
  } else if (kind == Tx_TiJy__JxRe_k) {
    const u64 g = (u64)base + v;
    if (g <= 0xFFFFFFFFull) TextOf(ctx, view, DruVy_Make(c, (u32)g), word, size);
  }
}

}  // namespace

void EnumerationText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m) {
  const JyNo__Ti_t* d = m.D;
  const u32 v = JyNo__Vi__My_wq(d, m.Value);
  const u32 kind = (d->Bits >> 8) & 0x1F, lane = kind >> 2;
  // The word may be a long text of the enumeration's collection.
  char word[65534];
  word[0] = 0;
  if ((kind & 3) && lane == 1) {
    CollectionWord(ctx, view, d, kind, v, word, sizeof word);
  } else if ((kind & 3) == 0 && lane != 0) {
    RecordName(ctx, view, kind, v, word, sizeof word);
  } else if (kind == 0) {
    Utf8_ChyBry__Fo_wu(word, sizeof word, "%s", "MIND_MATTERS");
  }
  if (!word[0] && m.Field) TextOf(ctx, view, m.Field->NameRef, word, sizeof word);
  if (view->Words[0] & 0x100) {
    char open[kWordBytes], close[kWordBytes];
    s->Put("%s%s%s", ViewWord(ctx, view, HRE7_VIEW_ENUM_OPEN, open, sizeof open), word,
           ViewWord(ctx, view, HRE7_VIEW_ENUM_OPEN + 1, close, sizeof close));
  } else {
    s->Text(word);
  }
}

}  // namespace hre7_me_text
