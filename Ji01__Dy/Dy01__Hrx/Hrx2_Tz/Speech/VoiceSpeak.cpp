// The speech cell (7,0): what the voice posts wrote is read back from the
// row the pushed reference names and handed to the speech entry. A row, text
// or value that is missing is one log line, never a silent drop.
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hru5_Smz.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kVoiceLog = 427;  // Time-Obtain, Activity
constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);

// Rows 1-4: the dialog text the text posts wrote.
bool DialogText(HriKx_v* ctx, char* out, u32 room) {
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, HRU5_VOICE_TEXTS, 3, 0, HRU5_TEXT_REFERENCE_AT + 8, 0);
  if (!row) return false;
  u64 text;
  memcpy(&text, row + HRU5_TEXT_REFERENCE_AT, 8);
  JiWx__Close(ctx, YXTO_D3, 0);
  return Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, out, room, text) > 1;
}

// Rows 5-8: the text form of the value the value posts wrote.
bool ValueText(HriKx_v* ctx, u32 id, u32 r, char* out, u32 room) {
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, id, 3, r, HRU5_VALUE_AT + 16, 0);
  if (!row) return false;
  ToVy value;
  memcpy(&value, row + HRU5_VALUE_AT, sizeof value);
  JiWx__Close(ctx, YXTO_D3, 0);
  if (ToVy_Type(value) == 0) return false;
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &kView, out, room, &value, &state) > 1 && out[0];
}

}  // namespace

u64 JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe(HriKx_v* ctx) {
  const JzSpy__Ti_t* slot = JiWx__Current(ctx);
  const u32 r = slot->Reference.Ti;
  char text[512];
  text[0] = 0;
  bool said = false;
  u32 voice = 0;
  if (JiWx__RefersTo(slot, HRU5_VOICE_TYPE) && r >= 1 && r <= 8) {
    voice = r <= 4 ? r - 1 : r - 5;
    said = r <= 4 ? DialogText(ctx, text, sizeof text) : ValueText(ctx, slot->Reference.TxVx, r, text, sizeof text);
  }
  if (!said || !SyKi_l.SyKwi || !SyKi_l.SyKwi->Speak) {
    ORV_LOG(ctx, kVoiceLog, "Voice Text %u: nothing to speak", r);
    return 0;
  }
  SyKi_l.SyKwi->Speak(ctx, voice, text);
  return 0;
}
