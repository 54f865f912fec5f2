// The steps every emitter takes: run an operation, start a command in the
// context's command block, find the link a chain starts from.
#pragma once

#include <string.h>

#include "Hre5_Kwy.h"
#include "Hrx5_Ji.h"
#include "Hry5_Smz.h"

namespace hry5_smz {

inline void Run(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

// A fresh command: mode and parameter set, payload zero.
inline void Start(HryMoYx* L, u32 mode, u32 parameter) {
  L->Command = HryVisualCommand{};
  L->Command.Mode = mode;
  L->Command.Parameter = parameter;
}

// The link a chain starts from: its own word, or the last set before it.
inline u32 ChainLink(const HryMoYx* L, u32 word) {
  const u32 own = L->Links[word];
  return own != HRY_LINK_NONE ? own : Hre5_Kwy__Mo__MoTiCha__Se_wTi(L->Links, L->Links + word);
}

// The colour command's parameter: trunc(63.999023 x opacity) as a u16.
inline u32 Opacity(const HryMoYx* L) {
  const f32 v = 63.999023f * L->Opacity;
  return v > 0.0f ? (v < 65535.0f ? (u32)v : 0xFFFFu) : 0u;
}

// A field of the element record the dispatch copied (stored rows are not
// aligned for their wider fields).
template <class T>
inline T ElementField(const HryMoYx* L, u32 at) {
  T v;
  memcpy(&v, L->ElementCopy + at, sizeof v);
  return v;
}

}  // namespace hry5_smz
