// Re-entering the items of a store's boxes into their index, for boxes whose
// items came in without one (a builder's bulk appends, a block written before
// its order existed). Each item goes in through the add-in-place operation on
// a cursor over the box: the same insert every add runs, under the box's
// exclusive gate, so the order rebuilt is the order the adds would have made.
//
// The add in place takes its slot from the block's allocator. With the
// released chain ended (TiHo at Most) and Most standing at item j, the slot
// it hands out is j itself and Most is j + 1 after; the item's bytes stay
// where they are. The item's reference is resolved while Most still covers
// every item, and the cursor's own reference names element 0, which the
// add's range test lets by. Most, TiHo and the counts are put back on every
// way out: an entry that fails leaves the box as it was found (no index,
// every item counted), never an index that lacks items.
//
// Each box is rebuilt under a shared hold of the package's records (record
// 1): the box's record is written between the entries, with no gate of its
// own held, and another brain's close of the package, or growth of its
// records, waits for the box's end. Between boxes they go on; a package a
// close took away meanwhile is loaded again, as for any box.
#include "Hrz5_Ki.h"
#include "OperationSteps.h"
#include "RecordStore.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNoIndex = 0xFFFFFFFF;
constexpr u32 kBoxReferenceKind = 0x504;
constexpr Hrx5_Ji__VerbId kAddInPlace{HRX0_TA_ROW, HRX0_TA_COL_ADD_IN_PLACE};

// Boxes with a list or tree order of their own (link width set, not kept in
// groups: the texts' groups are never re-entered) that hold items.
bool Indexed(const KuTi& items) {
  return (items.Ta.LayoutBits & 3) != 0 && (items.Ta.LayoutBits & 0x20) == 0 && items.Fo > 0;
}

// Boxes whose items every entry itself looks up: collection 1's items are
// the collection records, and the registries hold the package, pool and
// brain rows that opening a box reads. While they were entered, Most would
// hide the very row the entry's open needs; they are never re-entered.
bool ReadByEveryOpen(const JxKo__Ti_t* record, u32 index) {
  return index == Tx_KyJy__Jx__Jx || record == SyKi_l.PackageRegistry || record == SyKi_l.PoolRegistry ||
         record == SyKi_l.BrainTable;
}

// The counters of an item block while its items are entered, and what they
// were, so that every way out can put them back.
struct Entering {
  KuTi* Items;
  u32 Count;
  u32 ReleasedHead;

  void Finished() {
    Items->Most = Count;
    Items->TiHo = kNoIndex;
  }
  void Abandoned() {
    Items->Most = Items->Fo = Count;
    Items->TiHo = ReleasedHead;
    Items->IndexHead = kNoIndex;
  }
};

// Enters items 0 .. Count-1 of the box the cursor stands on: false (the box
// as it was found) when an item cannot be reached or an entry fails.
bool EnterItems(HriKx_v* ctx, u32 box, u16 cursor_slot, Entering& e) {
  KuTi* b = e.Items;
  u16 element_slot = 0;
  b->Fo = 0;
  for (u32 j = 0; j < e.Count; ++j) {
    b->Most = e.Count;
    const ToVy reference{j, box, {b->Ta.ElementType, kBoxReferenceKind}};
    void* item = TxKu__ToVy__Resolve(ctx, &reference, 1);
    Hrx0_Ta__Cursor* c = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
    if (!item || !c) return false;
    if (!element_slot)
      element_slot = Hri1_Sz__JzSpyCha__Ti__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, (const Hrx0_Ta__Zz__Jy*)c, item, j);
    else
      Hri1_Sz__JzSpy__ChyTi(ctx, element_slot, (const Hrx0_Ta__Zz__Jy*)c, item, j);
    if (!element_slot || ctx->Status != 0) return false;
    c->ElementSlot = element_slot;
    c->Current = kNoIndex;  // a list takes each item at its tail
    b->Most = b->TiHo = j;
    MakeCurrent(ctx, cursor_slot);
    Run(ctx, kAddInPlace);
    if (ctx->Status != 0) return false;
    // An entry that took no slot (a tree without a comparator) says so.
    if (b->Most != j + 1 || b->Fo != j + 1) {
      Hrx5_Ji__ErrorVerb(ctx, ORV_INVALID);
      return false;
    }
  }
  return true;
}

enum Rebuilt : u32 { kBoxDone, kBoxMissing, kBoxFailed };

// Rebuilds box i, the records held.
Rebuilt RebuildBox(HriKx_v* ctx, u32 n, u32 i) {
  const u32 box = TxVx_Make(n, i);
  JxKo__Ti_t* record = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, box, 1);
  if (!record) return kBoxMissing;
  if (ReadByEveryOpen(record, i) || !Indexed(record->JxKz_KuTi)) return kBoxDone;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 work = NextFree(ctx);
  ToVy items{0, box, {0, kBoxReferenceKind}};
  items.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &items);
  u16 cursor_slot = 0;
  const bool ready = CursorOn(ctx, &items, &cursor_slot, HRX0_TA_OP_CURSOR) != nullptr;
  bool entered = true;
  // The record is found again: the cursor's making may have loaded blocks.
  record = ready ? Hrx2_Tz__Jx_p(n, i) : nullptr;
  if (record && record->JxKz_KuTi.IndexHead == kNoIndex) {
    Entering e{&record->JxKz_KuTi, record->JxKz_KuTi.Fo, record->JxKz_KuTi.TiHo};
    entered = EnterItems(ctx, box, cursor_slot, e);
    if (entered)
      e.Finished();
    else
      e.Abandoned();
  }
  MakeCurrent(ctx, work - 1u);
  Run(ctx, HRX0_TA_OP_CLOSE);
  return ready && entered ? kBoxDone : kBoxFailed;
}

}  // namespace

void Hrx2_Tz__TxKuChz__JxKri__ChaTa(HriKx_v* ctx, u32 n) {
  if (!ctx || !ctx->TopicFrame || !ctx->Slots) return;
  const TxKu__Header* h = Hrx2_Tz__TxKu_p(n);
  if (!h) return;
  const u32 count = KuTi_Used(&h->Collections);
  const u16 remembered = ctx->TopicFrame->CurrentSlot;
  for (u32 i = 0; i < count; ++i) {
    TxKu_TxVx__TxKuKo_p(ctx, TxVx_Make(n, i));
    Hrx2_Tz__RecordsHold hold;
    if (!Hrx2_Tz__RecordsHold__Ya(ctx, n, &hold)) return;
    const Rebuilt rebuilt = RebuildBox(ctx, n, i);
    Hrx2_Tz__RecordsHold__Yi(&hold);
    if (rebuilt == kBoxMissing) return;
    if (rebuilt == kBoxFailed) {
      // The failure's status stays for the caller; the next entry would meet it.
      MakeCurrent(ctx, 0);
      return;
    }
  }
  MakeCurrent(ctx, remembered);
}
