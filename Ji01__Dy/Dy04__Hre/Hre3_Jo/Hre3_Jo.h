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
