// What must hold after any parse, whatever was typed: Busy 0, at most 128
// lines, every parsed record labelled with non-empty UTF-8 of at most 47
// bytes and holding codes inside their tables, the reply and learnt buffers
// NUL-terminated UTF-8 with every offset inside them, and each reply that
// found room opening with its number and an acknowledgement. The random tests, the fuzz
// target and its corpus replay all check through here.
#pragma once

#include <string.h>

#include <string>

#include "Hri2_Ke.h"

namespace orvanta_test {

inline bool ValidUtf8(const char* s) {
  const u8* p = (const u8*)s;
  while (*p) {
    u32 n = *p < 0x80 ? 0 : (*p & 0xE0) == 0xC0 ? 1 : (*p & 0xF0) == 0xE0 ? 2 : (*p & 0xF8) == 0xF0 ? 3 : 9;
    if (n == 9) return false;
    ++p;
    for (; n; --n, ++p)
      if ((*p & 0xC0) != 0x80) return false;
  }
  return true;
}

// The lines a parse covered: every LF-terminated line up to the parse count.
inline u32 ParsedLines() {
  const Kal__Counters& c = SyKi_l.KalCounters;
  if (c.LineCount <= 0) return 0;
  const u32 lines = (u32)c.LineCount;
  return c.HideLines < lines ? lines - c.HideLines : 1;
}

// The first broken rule after a parse that covered `lines` lines, or "".
inline std::string ParseInvariants(u32 lines) {
  const Kal__Counters& c = SyKi_l.KalCounters;
  if (__atomic_load_n(&c.Busy, __ATOMIC_ACQUIRE) != 0) return "Busy is still set";
  if (c.LineCount < 0 || c.LineCount > 128) return "LineCount " + std::to_string(c.LineCount);
  if (c.TextLen < 0 || c.TextLen > (i16)KAL_BUFFER_BYTES) return "TextLen " + std::to_string(c.TextLen);
  if (lines > 128) return "parsed lines " + std::to_string(lines);
  for (u32 i = 0; i < lines; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    const std::string at = "record " + std::to_string(i) + ": ";
    const size_t n = strnlen(r.Label, KAL_TEXT_BYTES);
    if (n == 0) return at + "empty Label";
    if (n > 47) return at + "Label without its NUL";
    if (!ValidUtf8(r.Label)) return at + "Label not UTF-8";
    if (strnlen(r.Name, KAL_TEXT_BYTES) > 47) return at + "Name without its NUL";
    if (r.IdeaKind > 23) return at + "IdeaKind " + std::to_string(r.IdeaKind);
    if (r.ModelKind > 12) return at + "ModelKind " + std::to_string(r.ModelKind);
    if (r.LayoutKind > 32) return at + "LayoutKind " + std::to_string(r.LayoutKind);
    if (r.Size > 5) return at + "Size " + std::to_string(r.Size);
    if (r.Verb > 52) return at + "Verb " + std::to_string(r.Verb);
    if (r.Compare > 6 && r.Compare != 14) return at + "Compare " + std::to_string(r.Compare);
    if (r.ParentItem > 128) return at + "ParentItem " + std::to_string(r.ParentItem);
  }
  if (lines < 128 && SyKi_l.KalItems[lines].Label[0]) return "the record behind the lines has a Label";
  for (u32 b = 0; b < KAL_BUFFERS; ++b) {
    const char* buffer = SyKi_l.KalBuffers[b];
    if (strnlen(buffer, KAL_BUFFER_BYTES) == KAL_BUFFER_BYTES) return "buffer " + std::to_string(b) + " without NUL";
    if (!ValidUtf8(buffer)) return "buffer " + std::to_string(b) + " not UTF-8";
  }
  const size_t reply = strlen(SyKi_l.KalBuffers[0]), learnt = strlen(SyKi_l.KalBuffers[1]);
  // The parsed records and the one behind them; record 128 keeps what an
  // earlier parse of 128 lines left when this one was shorter.
  for (u32 i = 0; i <= lines && i < KAL_ITEMS; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    const std::string at = "record " + std::to_string(i) + ": ";
    if (r.ReplyStart > r.ReplyEnd || r.ReplyEnd > reply) return at + "reply offsets past the reply text";
    if (r.LearntStart > r.LearntEnd || r.LearntEnd > learnt) return at + "learnt offsets past the learnt text";
    if (i >= lines || r.ReplyEnd == r.ReplyStart) continue;
    const std::string head = std::string(SyKi_l.KalBuffers[0] + r.ReplyStart, r.ReplyEnd - r.ReplyStart);
    const std::string number = std::to_string(i + 1) + ") ";
    // A reply that met the buffer's end is cut like any text, even inside its
    // number: what is left of it still starts as the number does.
    const bool cut = r.ReplyEnd >= KAL_BUFFER_BYTES - 1;
    const size_t shown = head.size() < number.size() ? head.size() : number.size();
    if (head.compare(0, shown, number, 0, shown) != 0 || (!cut && shown < number.size()))
      return at + "reply without its number: [" + head.substr(0, 24) + "] at " + std::to_string(r.ReplyStart);
    if (cut) continue;  // its acknowledgement may be cut as well
    bool acknowledged = false;
    for (const char* ack : KAL__ACK_vvutf8) acknowledged |= head.compare(number.size(), strlen(ack), ack) == 0;
    if (!acknowledged) return at + "reply without an acknowledgement";
  }
  return "";
}

}  // namespace orvanta_test
