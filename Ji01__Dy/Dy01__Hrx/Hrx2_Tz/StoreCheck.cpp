// Bounds of a store file's blocks, checked once at open. A descriptor that
// passes can be loaded and walked without reading outside its chunk: its
// sizes agree, its bytes lie inside the file with their CRC, and every index
// stored in its elements (links, self indices, heads, group ranges) stays
// below the count it indexes, or says none.
#include "StoreCheck.h"

#include <string.h>

#include "FileAccess.h"
#include "Hra6_Ku.h"
#include "Hrx0_Ta.h"
#include "Hrx3_Gu.h"
#include "Hrx6_Ku.h"

namespace {

constexpr u32 kNone32 = 0xFFFFFFFF;
constexpr u32 kReadPiece = 1u << 20;

bool Fail(Hrx2_Tz__StoreCheck* c, const char* rule) {
  c->Rule = rule;
  return false;
}

// A head or link: below the count, none, or 0 for an empty block.
bool IndexOk(u32 v, u32 most, u32 none) { return v < most || v == none || v == kNone32 || v == 0; }

u32 LinkWidth(const KuTi* d) {
  const u32 m = d->Ta.LayoutBits & 3;
  if (!m || !d->TuKz__Ge_su) return 0;
  return m == 2 ? 16 : 8;
}

bool Grouped(const KuTi* d) { return (d->Ta.LayoutBits & 0x20) && LinkWidth(d); }

bool Links(Hrx2_Tz__StoreCheck* c, const KuTi* d) {
  const u32 w = LinkWidth(d);
  if (!w) return true;
  if ((u32)d->TuKz__Ge_su + w > d->ElementSize) return Fail(c, "link record outside the element");
  const u32 none = w == 8 ? TUKZ_NONE16 : TUKZ_NONE32;
  // Grouped slots are handed out by the used count: every element in use or
  // released lies below Fo + (the released ones). One above that was placed
  // by the older rule (fresh slots from Most, behind the capacity's blank
  // elements): its collection would be read by index at blanks, and the next
  // fresh slots would land on its elements.
  const bool by_count = w == 8 && Grouped(d) && Hrx0_Ta__TuKz__Grouped16(&d->Ta);
  u64 released = 0, past = 0;  // past: 1 + the highest element handed out
  for (u32 i = 0; i < d->Most; ++i) {
    const u8* p = c->Bytes.data() + (u64)i * d->ElementSize + d->TuKz__Ge_su;
    u32 left, right, state, self;
    if (w == 8) {
      TuKz__16_t l;
      memcpy(&l, p, 8);
      left = l.Left, right = l.Right, state = l.State, self = l.Self;
      if (by_count && state == TUKZ_RELEASED) released += 1;
      if (by_count && (Hrx0_Ta__TuKz__InUse16(&l, i) || (state == TUKZ_RELEASED && self == i))) past = (u64)i + 1;
    } else {
      TuKz__32_t l;
      memcpy(&l, p, 16);
      left = l.Left, right = l.Right, state = l.State, self = l.Self;
    }
    if (!IndexOk(left, d->Most, none) || !IndexOk(right, d->Most, none) || !IndexOk(self, d->Most, none))
      return Fail(c, "link at or above Most");
    if (state != 0 && state != 1 && state != 2 && state != 4) return Fail(c, "link state");
  }
  if (past > d->Fo + released) return Fail(c, "element handed out past the used count (older slot placement)");
  return true;
}

// Ranges of groups (or super-groups) inside the block they index. A grouped
// index order keeps its start there (none at or above Most) and its count.
bool Ranges(Hrx2_Tz__StoreCheck* c, const KuTi* d, const KuTi* indexed) {
  if (d->ElementSize < sizeof(JxRe__Ti_t)) return Fail(c, "group element size");
  const bool order = Grouped(indexed);
  for (u32 i = 0; i < d->Most; ++i) {
    JxRe__Ti_t g;
    memcpy(&g, c->Bytes.data() + (u64)i * d->ElementSize, sizeof g);
    if (order) {
      if (g.ItemCount > indexed->Most) return Fail(c, "group count above Most");
      continue;
    }
    // An empty run indexes nothing, whatever its start (all ones when none).
    if (g.ItemCount == 0 && g.ItemRoom == 0) continue;
    const u64 end = (u64)g.FirstItem + (g.ItemRoom > g.ItemCount ? g.ItemRoom : g.ItemCount);
    if (end > indexed->Most) return Fail(c, "group outside its items");
  }
  return true;
}

}  // namespace

namespace {

// The rules of the descriptor alone, which the file holding it vouches for.
bool Rules(Hrx2_Tz__StoreCheck* c, const KuTi* d) {
  const u32 size = d->ElementSize;
  const u32 cls = KuTi_StorageClass(d->Flags);
  // A descriptor never made (stamp 0) is passed over by every walk: it may
  // hold nothing, or its elements would never be saved again.
  if (d->Stamp == 0) {
    if (d->Most || d->Fo || d->HrxKuHi || d->StoredSize) return Fail(c, "stamp 0 with elements");
  } else if (d->Stamp != c->Stamp) {
    return Fail(c, "stamp of another package or version");
  }
  if (size == 0) {
    if (d->Most || d->Fo || d->StoredSize) return Fail(c, "element size 0 with elements");
    return true;
  }
  if (size > 8 && size % 8) return Fail(c, "element size not a multiple of 8");
  if (d->Fo > d->Most) return Fail(c, "Fo above Most");
  if (d->Most > d->HrxKuHi && !(cls == KUTI_CLASS_SECOND_HANDLE && d->HrxKuHi == 0))
    return Fail(c, "Most above capacity");
  if ((u64)size * d->HrxKuHi > KUTI_MAX_BYTES || (u64)size * d->Most > KUTI_MAX_BYTES)
    return Fail(c, "block too large");
  if (!Hrx6_Ku__BreKo_p(d->PoolIndex)) return Fail(c, "pool index");
  if (!IndexOk(d->IndexHead, d->Most, kNone32) || !IndexOk(d->TiHo, d->Most, kNone32))
    return Fail(c, "head at or above Most");
  if (!d->StoredSize) return true;
  // Classes 5 to 7 are never written by a save: stored bytes of one would
  // keep naming the old file's place after the next save.
  if (cls > KUTI_CLASS_SECOND_HANDLE) return Fail(c, "stored block of a class never saved");
  if ((u64)size * d->Most != d->StoredSize) return Fail(c, "stored size");
  return true;
}

// The stored bytes lie after their file's head and inside the file.
bool Located(Hrx2_Tz__StoreCheck* c, const KuTi* d) {
  const bool second = KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE;
  const u64 first = second ? TXKU_COMPANION_BYTES : sizeof(TxKu__Header);
  const u64 file = second ? c->CompanionSize : c->MainSize;
  if (d->BackingLocation < first || d->BackingLocation + d->StoredSize > file) return Fail(c, "location");
  return true;
}

// The stored bytes in their file: where they lie, their CRC, and the indices
// inside them.
// Element kinds whose elements head runs of the next sub-block's elements
// (groups of items, scenes of things, ...); the others index nothing.
constexpr bool HeadsNext(u32 kind) {
  return kind == 5 || kind == 6 || kind == 13 || kind == 17 || kind == 18 || kind == 21 || kind == 25;
}

bool Stored(Hrx2_Tz__StoreCheck* c, const KuTi* d, u32 kind, const u8* record) {
  const u32 sub = kind & 3;
  if (!Located(c, d)) return false;
  const bool second = KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE;
  u8* handle = second ? c->Companion : c->Main;
  if (!c->Bytes.Take(d->StoredSize)) {
    c->Short = true;
    return Fail(c, "memory");
  }
  u32 crc = 0;
  for (u32 done = 0; done < d->StoredSize;) {
    const u32 n = d->StoredSize - done < kReadPiece ? d->StoredSize - done : kReadPiece;
    Hra6_Ku__ReadFailureTake();
    if (Hra6_Ku__SuKro__MyGra_Yz_wq(c->Ctx, (Hra6_Ku__FileRequest*)handle, d->BackingLocation + done, c->Bytes.data() + done, n)) {
      // The file ending before bytes its size vouched for is the file's; a
      // read the kernel refused says nothing of the bytes.
      const int error = Hra6_Ku__ReadFailureTake();
      if (error > 0) c->Error = error, c->Unread = handle;
      return Fail(c, "read");
    }
    crc = Hrx3_Gu__VaTu__Chy_wu(crc, c->Bytes.data() + done, n);
    done += n;
  }
  if (crc != d->StoredCrc) return Fail(c, "CRC");
  if (!Links(c, d)) return false;
  if (record && (sub == 1 || sub == 2) && HeadsNext(kind)) return Ranges(c, d, TxKo_KuTi((void*)record, sub + 1));
  return true;
}

}  // namespace

bool Hrx2_Tz__StoreCheck_Descriptor(Hrx2_Tz__StoreCheck* c, const KuTi* d) {
  if (!Rules(c, d)) return false;
  if (!d->StoredSize) return true;
  const bool second = KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE;
  if (second && !c->Companion) return true;  // the companion is made anew: its blocks are forgotten
  return Located(c, d);
}

bool Hrx2_Tz__StoreCheck_Block(Hrx2_Tz__StoreCheck* c, const KuTi* d, u32 kind, const u8* record) {
  if (!Rules(c, d)) return false;
  if (!d->StoredSize) return true;
  if (KuTi_StorageClass(d->Flags) != KUTI_CLASS_SECOND_HANDLE) return Stored(c, d, kind, record);
  if (!c->Companion || Stored(c, d, kind, record)) return true;
  if (c->Error || c->Short) return false;
  // The companion holds derived blocks only: one that fails is the
  // companion's fault, never the package's. It is given up (and made anew).
  c->Companion = nullptr;
  c->CompanionRule = c->Rule;
  return true;
}

void Hrx2_Tz__StoreCheck_ClearFrame(u8* record) {
  memset(record, 0, sizeof(YxToGate));
  for (u32 sub = 1; sub <= 3; ++sub) {
    KuTi* d = TxKo_KuTi(record, sub);
    d->TypeRecord = d->FirstField = d->ValueField = nullptr;
    d->Data = nullptr;
  }
}
