// The store new frame names are made in: the text collection of the editor
// that the brain's work situation names (the editor's text-table word, in
// which every interned text of the session lives).
#include "Hro7_Ja.h"
#include "Hrx7_Trz.h"

u32 Hro7_Ja__NameStore(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = ctx ? Hrx7_Trz__SuSpe_p(ctx) : nullptr;
  return editor ? (u32)(editor->TextCollection >> 32) : 0;
}
