// What term resolution and the typing updates share: how the row's texts are
// read, filtered and written. The typed line is outside input: a line that
// does not end within its room counts as empty, never as a cut prefix.
#pragma once

#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "TextValues.h"

namespace hre5_typing {

constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);

// The text decoded into out (size > room + 3): "" when it is missing or does
// not end within room bytes (its terminator included). Answers the length.
u32 Line(HriKx_v* ctx, u64 reference, char* out, u32 size, u32 room);
// Removes every '[', ']' and '|' in place; answers the new length.
u32 Filter(char* text);
// Overwrites or appends to one of the row's texts; a reference without a
// collection and the shared fallback text are left alone.
void Write(HriKx_v* ctx, u64 reference, const char* text);
void Append(HriKx_v* ctx, u64 reference, const char* text);

}  // namespace hre5_typing
