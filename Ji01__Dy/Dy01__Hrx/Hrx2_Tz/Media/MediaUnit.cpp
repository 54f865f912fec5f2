// The active media stream unit (element 0 of the Media Banks) and the media
// viewer picture that shows it. The unit changes only under the Media Banks
// gate held exclusively, the picture only under the picture box gate; other
// records are read under shared gates in other slots and let go at once, so
// no handler holds two exclusive gates. Positions are unsigned: a step back
// from 0 wraps to 2^32 - 1, which the position rule turns into the last item.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrz5_Ki.h"

namespace {

// Four kinds of work meet in the unit: a tick turns its provider and position into a source, a
// step moves the position, a timing pass measures its period, and a picture pass shifts its item
// into the viewer. The handlers do not call one another; they share the unit's fields and ask for
// further work through operations numbered 26 and 27. Most of them copy what they need into locals
// and close the unit before opening the picture, because both often use slot C.3. A mirror
// element, in the banks and in the picture box, receives copies of the main one.
constexpr u32 kMediaLog = 180;
constexpr u32 kUnitBytes = sizeof(Hra6_Ku__SuKo_t);
constexpr u32 kVideoFlags = 0x38;  // bits 3-5 of the first flag word
constexpr u32 kSignalLane = 2;
constexpr u32 kReminderLane = 3, kReminderRecord = 3, kReminderWord = 75;

// The kind is the low five bits of the word, so 0x6D1 gives 17; the upper bits must survive a
// change of kind.
u32 Kind(const Hra6_Ku__SuKo_t* unit) { return unit->KindWord & 0x1F; }
// Other kinds get no viewer update from the timing and picture passes, and the tick sends no
// notice for them.
bool Shown(u32 kind) { return kind == 4 || kind == 12 || kind == 17; }

// Element index of the record held in a gate, or none (the caller still
// closes the gate).
u8* Element(HriKx_v* ctx, JxKo__Ti_t* record, u32 id, u32 index, u32 bytes, u32 touch) {
  // The element must be at least as large as the caller will touch, and the index must lie below
  // Most: with Most 5, index 4 is found and index 5 is not.
  if (!record->ItemType || !record->JxKz_KuTi.Ta.ElementType || record->JxKz_KuTi.ElementSize < bytes ||
      index >= record->JxKz_KuTi.Most)
    return nullptr;
  return (u8*)KuTi__TiYy__Frz_p(ctx, &record->JxKz_KuTi, id, Tx_TiJy__JxKz_k, index, touch);
}

// The signal record's u64 at byte `at`, read under a shared gate; false when
// the record is missing.
bool SignalWord(HriKx_v* ctx, u32 gate, u32 id, u32 at, u64* out) {
  if (!id) return false;
  const u8* record = (const u8*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, gate, kSignalLane, id, 0);
  if (!record) return false;
  // Copied out before the gate closes, since the pointer is only good while it is held. The caller
  // must keep `at` + 8 inside the record.
  memcpy(out, record + at, 8);
  Hrz_YxTo__Yi__My(ctx, gate);
  return true;
}

// Whether the brain's word in the lane-3 reminder record has bit 0x40; a
// word past the record's elements is not read.
bool Reminder(HriKx_v* ctx) {
  const u32 row = ctx->Mind ? ctx->Mind->OptionIndex : 0;
  // Eight bytes per brain row: row 0 reads byte 600 and row 2 reads byte 616. Without a Mind, row
  // 0 is used.
  const u32 at = 8 * (kReminderWord + row);
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(0, kReminderLane);
  if (!lane || lane->JxKz_KuTi.ElementSize < at + 8) return false;
  const u8* record = (const u8*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B1, kReminderLane, kReminderRecord, 0);
  if (!record) return false;
  u64 word;
  memcpy(&word, record + at, 8);
  Hrz_YxTo__Yi__My(ctx, YXTO_B1);
  return word & 0x40;
}

// The upper half of Format selects the provider. The caller holds the unit exclusively, and `look`
// tells it whether the signal record may still replace Source afterwards.
void Provider(HriKx_v* ctx, Hra6_Ku__SuKo_t* unit, bool* look) {
  const u32 provider = unit->Format >> 16;
  switch (provider) {
    case 3: case 6: case 10: case 17: case 28: case 33:
      return;
    case 12: Hra6_Ku_KeHrzBu__Dsym__Port_Sync(ctx, unit, 0, 0); return;
    case 13: Hra6_Ku_KeHrzBu__Dfmt__Port_Sync(ctx, unit, 0, 0); return;
    case 14: Hra6_Ku_KeHrzBu__Dmini__Port_Sync(ctx, unit, 0, 0); return;
    case 16:
      // A kind 17 unit with one of bits 3-5 already set is left alone; a step clears those bits,
      // so the call is made again after it.
      if (!((unit->Flags0 & kVideoFlags) && Kind(unit) == 17)) Hra6_Ku__HraSuKo__ToKz_TxCho(ctx, unit);
      return;
    case 22: {
      *look = false;
      Hra6_Ku__Hra6_Ku__JxDryTa__Code__Port_Sync__wJiWx(ctx, unit, 0, 0);
      if (const u8* picture = JiWx__Row(ctx, YXTO_D3, 0, JIWX_PICTURE_BOX, 3, JIWX_MEDIA_VIEWER,
                                        JIWX_PICTURE_BYTES, 0)) {
        // The item comes from the viewer's previous item here. With `look` false the tick then
        // leaves Source as it is, unless the unit has no signal.
        memcpy(&unit->Item, picture + JIWX_PICTURE_PREVIOUS_AT, 8);
        JiWx__Close(ctx, YXTO_D3, 0);
      }
      return;
    }
    default:
      ORV_LOG(ctx, kMediaLog, "SuHrx__HraSuKo: Unit_TxCho has Unknown Provider %d", (int)provider);
  }
}

// Centres motion words two and three and clears the offset word; with
// `still` the first motion word goes to its top too.
void Centre(HriKx_v* ctx, bool still) {
  u8* picture = JiWx__Row(ctx, YXTO_C3, 1, JIWX_PICTURE_BOX, 3, JIWX_MEDIA_VIEWER, JIWX_PICTURE_BYTES, 1);
  if (!picture) return;
  // The middle of the 16-bit range, so 0x7FFF stands for no shift to either side.
  const u16 centre = 0x7FFF;
  memcpy(picture + JIWX_PICTURE_MOTION2_AT, &centre, 2);
  memcpy(picture + JIWX_PICTURE_MOTION2_AT + 2, &centre, 2);
  // Just one of the two writes happens: with `still` the first motion word goes to 0xFFFF and the
  // offset word keeps its value, otherwise the offset word is cleared and the first motion word is
  // kept.
  if (still) {
    const u16 top = 0xFFFF;
    memcpy(picture + JIWX_PICTURE_MOTION1_AT, &top, 2);
  } else {
    memset(picture + JIWX_PICTURE_OFFSET_AT, 0, 2);
  }
  JiWx__Close(ctx, YXTO_C3, 1);
}

// Clamped before the cast, because converting a double outside the u16 range is undefined.
// Fractions are dropped: 32767.5 gives 32767.
u16 Truncated(f64 v) { return v <= 0 ? 0 : v >= 65535.0 ? 65535 : (u16)v; }

}  // namespace

// With a bank of 5, position 5 goes to 0, while 7 and a wrapped 4294967295 both go to 4. An empty
// bank always gives 0.
u32 JiWx__PositionRule(u32 position, u32 bank_size) {
  if (position == bank_size) return 0;
  if (position > bank_size) return bank_size ? bank_size - 1 : 0;
  return position;
}

// The time is taken as an f32 of milliseconds, the rest in doubles: in f32
// the phases lose whole radians once the program has run a few hours.
void JiWx__MotionWords(u32 now, u16 words[3]) {
  const f64 t = (f32)now;
  // m swings between 0 and 0.5 and scales all three words. At time 0 it is 0.25, giving 49151,
  // 36863 and 32767: the first word stays in the upper half, the other two within an eighth of the
  // range around the middle.
  const f64 m = (sin(t * 0.00012083049) + 1.0) * 0.25;
  words[0] = Truncated((1.0 - m) * 65535.0);
  words[1] = Truncated((cos(t * 0.00014285714 * 1.5707964) * (m * 0.25) + 0.5) * 65535.0);
  words[2] = Truncated((m * 0.25 * sin(t * 0.00014285714 * 0.5811946570873261) + 0.5) * 65535.0);
}

u64 JiWx__SuHrx__HraSuKo__Ti_TxCho(HriKx_v* ctx) {
  // The whole record is opened instead of one row, because elements 0 and MirrorIndex are both
  // written under this one gate.
  JxKo__Ti_t* banks = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, 1, JIWX_MEDIA_BANKS, 3);
  if (!banks) return 0;
  auto* unit = (Hra6_Ku__SuKo_t*)Element(ctx, banks, JIWX_MEDIA_BANKS, 0, kUnitBytes, 1);
  if (!unit) {
    JiWx__Close(ctx, YXTO_C2, 1);
    return 0;
  }
  // Decided before the provider call, which receives the unit and may change it.
  const bool notify = Shown(Kind(unit));
  bool look = true;
  Provider(ctx, unit, &look);
  unit->Position = JiWx__PositionRule(unit->Position, unit->BankSize);
  // Without a signal the item and source are reset whatever the provider did, so an old source
  // cannot linger.
  if (!unit->SignalId) {
    if (Reminder(ctx)) ORV_LOG(ctx, kMediaLog, "HraSuKo Update Tic PREMATURE! aka REMINDER TO FIX THIS!");
    unit->Item = 0;
    unit->Source = JIWX_NO_SIGNAL;
  } else if (look) {
    u64 second;
    // The u64 at byte 8 of the signal record becomes the source; if the record is missing, the old
    // source stays.
    if (SignalWord(ctx, YXTO_D3, unit->SignalId, 8, &second)) unit->Source = second;
  }
  // A MirrorIndex of 0 names the unit itself and is skipped. Item is not among the copied fields.
  if (auto* mirror = (Hra6_Ku__SuKo_t*)Element(ctx, banks, JIWX_MEDIA_BANKS, unit->MirrorIndex, kUnitBytes, 1);
      mirror && mirror != unit) {
    mirror->Source = unit->Source;
    mirror->Flags0 = unit->Flags0;
    mirror->Flags1 = unit->Flags1;
    mirror->PeriodsDone = unit->PeriodsDone;
    mirror->Position = unit->Position;
    mirror->BankSize = unit->BankSize;
  }
  JiWx__Close(ctx, YXTO_C2, 1);
  // The notice goes out only after the banks are closed, so the work it starts does not meet a
  // gate held here.
  if (notify) {
    const ToVy reference{0, JIWX_MEDIA_BANKS, {JIWX_CONTINUATION_ENTRY, 7}};
    JiWx__PushReference(ctx, 2, &reference);
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 0);
  }
  return 0;
}

u64 JiWx__SuHrx__HraSuKo__Ti_TxCho__ChyZo(HriKx_v* ctx) {
  if (auto* unit = (Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_C2, 1, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 1)) {
    unit->Flags0 &= ~0x3F;
    unit->Flags1 &= ~0x3F;
    unit->Item = 0;
    memset(unit->State, 0, sizeof unit->State);
    unit->StateWord = 0;
    // Zero input, or no Mind at all, counts as forward; only a negative value steps back.
    const bool forward = !ctx->Mind || ctx->Mind->NeWx[0] >= 0.0f;
    // With a bank of 3, a step on from 2 gives 3 and then 0, and a step back from 0 wraps and
    // gives 2.
    unit->Position = JiWx__PositionRule(forward ? unit->Position + 1 : unit->Position - 1, unit->BankSize);
    JiWx__Close(ctx, YXTO_C2, 1);
  }
  Centre(ctx, false);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 1);
}

u64 JiWx__SuHrx__HraSuKo__Bri_Ye(HriKx_v* ctx) {
  u32 now = 0;
  if (const u8* profile = JiWx__Row(ctx, YXTO_D0, 0, JIWX_PROFILES, 0, 0, 72, 0)) {
    f64 seconds;
    memcpy(&seconds, profile + 64, 8);
    JiWx__Close(ctx, YXTO_D0, 0);
    const f64 ms = seconds * 1000.0;
    // Times that do not fit in 32 bits of milliseconds (about 49.7 days), and those not above
    // zero, become 0 rather than an undefined conversion.
    now = ms > 0 && ms < 4294967296.0 ? (u32)ms : 0;
  }
  auto* unit = (Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_C3, 1, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 1);
  if (!unit) return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 2);
  f64 e = 0;
  bool ended = false;
  const u32 p = unit->Period;
  if ((unit->UpdateFlags & 1) && p > 0) {
    const u32 elapsed = now - unit->PeriodStart;
    if (elapsed >= p) {
      unit->PeriodsDone += 1;
      // The start snaps to a multiple of the period, so lateness does not add up. With p 1000,
      // start 2000 and now 3250, the start becomes 3000 and Remaining 750. An overshoot of a whole
      // period or more leaves Remaining 0 and still counts as one period.
      unit->PeriodStart = now - now % p;
      unit->Remaining = p - (elapsed - p < p ? elapsed - p : p);
      ended = true;
    } else {
      unit->Remaining = p + unit->PeriodStart - now;
      // With p 1000, start 3000 and now 3500, Remaining is 500 and e is 0.5, written below as
      // progress 32767.
      e = 1.0 - (f64)unit->Remaining / p;
    }
  }
  u64 size;
  if (SignalWord(ctx, YXTO_D2, unit->SignalId, offsetof(JaKo__Ti_t, Width), &size)) memcpy(unit->State, &size, 8);
  // Taken while the unit is open: the picture below uses the same slot, so the unit must be closed
  // first.
  const u32 signal = unit->SignalId, kind = Kind(unit), flags = unit->UpdateFlags;
  JiWx__Close(ctx, YXTO_C3, 1);
  if (ended || !signal) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 2);
  if (!Shown(kind)) return 0;
  u8* picture = JiWx__Row(ctx, YXTO_C3, 1, JIWX_PICTURE_BOX, 3, JIWX_MEDIA_VIEWER, JIWX_PICTURE_BYTES, 1);
  if (!picture) return 0;
  // e is still 0 when the period has just ended or is not running, so the progress then goes back
  // to 0.
  const u16 progress = (u16)(u32)(65535.0 * e);
  memcpy(picture + JIWX_PICTURE_PROGRESS_AT, &progress, 2);
  if (flags & 2) {
    u16 words[3];
    JiWx__MotionWords(now, words);
    memcpy(picture + JIWX_PICTURE_MOTION1_AT, &words[0], 2);
    // Four bytes carry words[1] and words[2] together, the same pair that Centre resets.
    memcpy(picture + JIWX_PICTURE_MOTION2_AT, &words[1], 4);
  }
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__SuHrx__HraSuKo__TaYu(HriKx_v* ctx) {
  if (JiWx__Row(ctx, YXTO_D3, 0, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 0)) JiWx__Close(ctx, YXTO_D3, 0);
  Centre(ctx, true);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 1);
}

u64 JiWx__SuHrx__HraSuKo__ChyYe(HriKx_v* ctx) {
  const auto* unit = (const Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_D3, 0, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 0);
  if (!unit) return 0;
  const u64 item = unit->Item;
  const u32 kind = Kind(unit), flags = unit->UpdateFlags;
  JiWx__Close(ctx, YXTO_D3, 0);
  if (!Shown(kind)) return 0;
  JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, 1, JIWX_PICTURE_BOX, 3);
  if (!box) return 0;
  if (u8* viewer = Element(ctx, box, JIWX_PICTURE_BOX, JIWX_MEDIA_VIEWER, JIWX_PICTURE_BYTES, 1)) {
    u64 previous, current;
    memcpy(&current, viewer + JIWX_PICTURE_CURRENT_AT, 8);
    // An item whose upper 32 bits are zero counts as none, and both places are emptied. With flag
    // 0x80, or nothing shown yet, both take the new item; otherwise A shown and B arriving gives
    // previous A, current B.
    if (item >> 32 == 0) {
      previous = current = JIWX_NO_ITEM;
    } else if ((flags & 0x80) || current >> 32 == 0) {
      previous = current = item;
    } else {
      previous = current;
      current = item;
    }
    memcpy(viewer + JIWX_PICTURE_PREVIOUS_AT, &previous, 8);
    memcpy(viewer + JIWX_PICTURE_CURRENT_AT, &current, 8);
    u16 counter;
    memcpy(&counter, viewer + JIWX_PICTURE_COUNTER_AT, 2);
    counter = JiWx__Counted(counter);
    memcpy(viewer + JIWX_PICTURE_COUNTER_AT, &counter, 2);
    if (u8* mirror = Element(ctx, box, JIWX_PICTURE_BOX, JIWX_MEDIA_MIRROR, JIWX_PICTURE_BYTES, 1)) {
      memcpy(mirror + JIWX_PICTURE_MOTION1_AT, viewer + JIWX_PICTURE_MOTION1_AT, 4);  // with the counter
      memcpy(mirror + JIWX_PICTURE_PREVIOUS_AT, viewer + JIWX_PICTURE_PREVIOUS_AT, 16);
      memcpy(mirror + JIWX_PICTURE_MOTION2_AT, viewer + JIWX_PICTURE_MOTION2_AT, 4);
      memcpy(mirror + JIWX_PICTURE_OFFSET_AT, viewer + JIWX_PICTURE_OFFSET_AT, 2);
    }
    // For kind 17 the preview element gets only the previous item; its other fields are left
    // alone.
    if (kind == 17)
      if (u8* preview = Element(ctx, box, JIWX_PICTURE_BOX, JIWX_VIDEO_PREVIEW, JIWX_PICTURE_BYTES, 1))
        memcpy(preview + JIWX_PICTURE_PREVIOUS_AT, &previous, 8);
  }
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__SuHrx__WEBPG_HriKuNe(HriKx_v* ctx) {
  // Runs before the unit's gate is opened, so the operation does not start under it.
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 3);
  auto* unit = (Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_C3, 1, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 1);
  if (!unit) return 0;
  unit->Flags0 &= ~0x3F;
  memset(unit->State, 0, sizeof unit->State);
  unit->StateWord = 0;
  unit->Item = 0;
  unit->Position = 0;
  if (unit->Format == JIWX_WEB_PAGE_FORMAT) {
    unit->Format = JIWX_MEDIA_FOLDER_FORMAT;
    unit->MirrorIndex = 1;
    // Only the five kind bits change: 0x6D1 becomes 0x6CC.
    unit->KindWord = (unit->KindWord & ~0x1Fu) | 12;
  }
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}
