// Finding an item of a store's box by its texts, so that an import reuses the
// item that already carries a file's name instead of making a second one.
// The items are stepped with the collection operations through the dispatch;
// no gate is held across items, and each text is rendered under the text
// collection's own shared gate.
#include <string.h>
#include <strings.h>

#include "Hrz5_Ki.h"
#include "OperationSteps.h"
#include "RecordStore.h"
#include "TextValues.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kTextRoom = 2048;
constexpr u64 kNameView = 0x100003001ull, kTitleView = 0x100005001ull, kDescriptionView = 0x100009001ull;
constexpr u32 kBoxReferenceKind = 0x504;
constexpr u32 kItemIndexBits = 0x3FFFFF;

// An item text matches a wanted text when the two whole texts are equal
// without regard to case: a text that only starts the wanted one ("Scene"
// for "Scene__Idx", "Arial" for "Arial Black") names another file. No wanted
// text matches any item.
bool Matches(HriKx_v* ctx, u64 texts, u64 view_word, const char* wanted) {
  if (!wanted) return true;
  const Hre7_Me__TextView view = Hre7_Me__View(view_word);
  char text[kTextRoom];
  if (Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, text, sizeof text, texts) == 0) return false;
  return strcasecmp(wanted, text) == 0;
}

// Only an item whose texts exist is present: one never named, or removed
// (removal clears the name), or naming no text of the store would read as
// empty texts and match every search.
bool ItemMatches(HriKx_v* ctx, const u8* item, const char* name, const char* title, const char* description) {
  u64 texts;
  memcpy(&texts, item + 8, 8);
  if (!DruVy_Collection(texts)) return false;
  return Matches(ctx, texts, kNameView, name ? name : "") && Matches(ctx, texts, kTitleView, title) &&
         Matches(ctx, texts, kDescriptionView, description);
}

}  // namespace

u32 Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(HriKx_v* ctx, u32 store, u32 box, const char* name, const char* title,
                                    const char* description) {
  // A store that is not loaded, or has no such box, holds no match; resolving
  // the box there would end in the resolver's fatal report.
  const TxKu__Header* h = Hrx2_Tz__TxKu_p(store);
  if (!h || !KuTi_Data(&h->Collections) || box >= h->Collections.Most) return 0;
  const u16 saved = ctx->TopicFrame->CurrentSlot;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 work = NextFree(ctx);
  ToVy reference{0, TxVx_Make(store, box), {0, kBoxReferenceKind}};
  reference.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &reference);
  u32 found = 0;
  bool failed = false;
  if (const u16 r = PushReference(ctx, &reference)) {
    MakeCurrent(ctx, r);
    Run(ctx, HRX0_TA_OP_CURSOR);
    u16 cursor_slot;
    if (!CursorOnTop(ctx, &cursor_slot)) {
      MakeCurrent(ctx, 0);
      Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
      failed = true;
    } else {
      MakeCurrent(ctx, cursor_slot);
      Run(ctx, HRX0_TA_OP_FIRST);
      u16 element;
      // The step to the next item rewrites the slot the first one was pushed
      // into, and empties it at the end of the order.
      if (ctx->Status == 0 && Top(ctx, &element) && element != cursor_slot) {
        // A box holds at most 2^22 items: a damaged order cannot keep the
        // walk going beyond that.
        for (u32 steps = 0; steps <= kItemIndexBits; ++steps) {
          const JzSpy__Ti_t* item = Slot(ctx, element);
          if (!HoldsTyped(item) || !item->Data) break;
          if (ItemMatches(ctx, (const u8*)item->Data, name, title, description)) {
            found = TxVx_Make(store, item->Reference.Ti & kItemIndexBits);
            break;
          }
          MakeCurrent(ctx, cursor_slot);
          Run(ctx, HRX0_TA_OP_NEXT);
          if (ctx->Status != 0) break;
        }
      }
    }
  }
  MakeCurrent(ctx, work - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  ctx->TopicFrame->CurrentSlot = failed ? 0 : saved;
  return found;
}

// The registry's row count is read again after every search: a search may
// load stores.
u32 Hrx2_Tz__TxKu_Gry__TxVx_KrzHe_TeBrz(HriKx_v* ctx, u32 box, const char* name, const char* title,
                                        const char* description) {
  for (u32 store = 0; SyKi_l.PackageRegistry && store < SyKi_l.PackageRegistry->JxKz_KuTi.Most; ++store) {
    if (const u32 found = Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(ctx, store, box, name, title, description)) return found;
  }
  return 0;
}
