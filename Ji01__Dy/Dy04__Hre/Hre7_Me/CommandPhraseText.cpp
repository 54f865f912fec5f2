// Command phrases as text: the ability's format filled with the phrase's name
// and operand texts, and the single parts of a phrase. The format is data, so
// it goes through the "%s" template, never through printf. The ability table's
// gate is held only while the format is read: the operands are converted
// after it is closed, and may well reach the same table again.
#include "Hrz0_Yx.h"
#include "TypedText.h"

using namespace hre7_me_text;

namespace {

constexpr u32 kAbilityGateSlot = 14;  // D.2, shared
constexpr u32 kOperands = 4;

ToVy Operand(const Hre7_Me__CommandPhrase* phrase, u32 i) { return Load(phrase->Operands[i]); }

// The ability's format text into out; false when there is none.
bool AbilityFormat(HriKx_v* ctx, const Hre7_Me__TextView* view, const Hre7_Me__CommandPhrase* phrase, char* out,
                   u32 size) {
  out[0] = 0;
  const u32 table = phrase->AbilityTable;
  if (!RecordOf(ctx, Tx_TiJy__JiKo_k, table)) return false;
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__My_pk(ctx, kAbilityGateSlot, Tx_KyJy__Ji__Jx, table, 3);
  if (!record) return false;
  const u8* ability = (const u8*)ElementOfKind(ctx, Tx_TiJy__JiWx_k, table, phrase->AbilityElement);
  if (ability && TxKo_KuTi(record, 1)->ElementSize >= 24) TextOf(ctx, view, Word64(ability, 16), out, size);
  Hrz_YxTo__Yi__My(ctx, kAbilityGateSlot);
  return out[0] != 0;
}

}  // namespace

u32 Hre7_Me__Utf8_ChyKiPy_Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                    const Hre7_Me__CommandPhrase* phrase, Hre7_Me__DecoderState*) {
  if (!out || room == 0 || !phrase || !view) return 0;
  out[0] = 0;
  if (phrase->AbilityTable == 0)
    return Utf8_ChyBry__Fo_wu(out, room, "No Use JiWx_x%X_x%X", 0u, phrase->AbilityElement);
  char format[kWordBytes];
  if (!AbilityFormat(ctx, view, phrase, format, sizeof format)) return 0;
  char name[kWordBytes], operands[3][kWordBytes];
  TextOf(ctx, view, phrase->Name, name, sizeof name);
  for (u32 i = 0; i < 3; ++i) {
    operands[i][0] = 0;
    const ToVy r = Operand(phrase, i);
    if (r.Brz_NoVy.TiNy_wJy == 0) continue;
    Hre7_Me__DecoderState fresh{};
    fresh.Depth = 1;
    Hre7_Me__TypedValueToText(ctx, view, operands[i], sizeof operands[i], &r, &fresh);
  }
  const char* const texts[4] = {name, operands[0], operands[1], operands[2]};
  return Hre7_Me__Utf8_ChyTemplate__Fo_wu(out, room, format, texts);
}

u32 Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 room,
                                            const Hre7_Me__CommandPhrase* phrase, Hre7_Me__DecoderState* state,
                                            u32 part, u32 name_first) {
  if (!out || room == 0 || !phrase || !state || !view) return 0;
  out[0] = 0;
  const u8 was = state->Depth++;
  if (was >= 1 && was != 255) return Utf8_ChyBry__Fo_wu(out, room, "%s", "Self-Recursed  ");
  Sink s(out, room);
  u32 sum = 0;
  char name[kWordBytes];
  TextOf(ctx, view, phrase->Name, name, sizeof name);
  auto take = [&](u32 result) {
    sum += result;
    s.Advance(result);
  };
  if (name_first) take(Utf8_ChyBry__Fo_wu(s.At, s.Room, "%s  ", name));
  if (part == 0) {
    if (!s.Full()) take(Utf8_ChyBry__Fo_wu(s.At, s.Room, "%s", name));
  } else if (part >= 1 && part <= kOperands) {
    const ToVy r = Operand(phrase, part - 1);
    if (state->Depth + 1u <= kMaxDepth && !s.Full()) {
      ++state->Depth;
      take(Hre7_Me__TypedValueToText(ctx, view, s.At, s.Room, &r, state));
    }
  } else if (part == 5 || part == 6) {
    if (!s.Full())
      take(Utf8_ChyBry__Fo_wu(s.At, s.Room, "%s", part == 5 ? "TODO: DruDx__Si Verb!" : "TODO: DruDx__Si About!"));
  } else if (part == 7) {
    if (!s.Full()) take(Hre7_Me__Utf8_ChyKiPy_Te__Fo_wu(ctx, view, s.At, s.Room, phrase, state));
  } else {
    --state->Depth;
    return 0;
  }
  --state->Depth;
  return sum;
}
