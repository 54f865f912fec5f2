// Text selection: the marks that show a selection or a caret inside a text.
#pragma once

#include "Orvanta.h"

// Writes text with its before code points as they are, then "*|", the selected
// code points and "|*" (or a lone "|" caret when nothing is selected), then the
// rest up to all code points. Counts past the text's end stop at its NUL; a
// lead byte announcing more than three continuation bytes ends it too. Nothing
// is ever cut inside a code point or a mark: the first piece that does not fit
// ends the output. Returns the length + 1; a size of 0 writes nothing, gives 0.
ORV_API u32 Hre3_Jo__DruTre__ChySeHre__Fo_wu(char* out, u32 size, const char* text, u32 before, u32 selected,
                                             u32 all);

// ---------------------------------------------------------------------------
// Text style records: eight u64 values at +32..+95, sixteen style rows of 64
// bytes at +96. The copy puts row (selector & 15) into out's bytes 96..159 and
// value ((selector >> 4) & 7) into out's +88, reading the style element under
// a shared hold (D.3). A reference without a collection, or one that names no
// element, leaves out as it was.
constexpr u32 HRE3_STYLE_VALUES = 32, HRE3_STYLE_ROWS = 96, HRE3_STYLE_ROW_BYTES = 64;
ORV_API void Hre3_Jo__Dx__ChyKuYz(HriKx_v* ctx, void* out, u64 style, u32 selector);
