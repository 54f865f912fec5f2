// Opening a package from its store file. The header is read into a scratch
// copy and the blocks the open keeps (collection records, lane arrays, value
// descriptors) are loaded beside the registry row; every check runs before
// the row is written, so a refused file leaves the row as it was and gives
// back every chunk it took. Other blocks are only checked (streamed once,
// CRC and indices) and load on first use.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "FileAccess.h"
#include "Hro0_Bri.h"
#include "Hrx3_Gu.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "StoreCells.h"
#include "StoreCheck.h"
#include "StoreFiles.h"
#include "WalkHolds.h"

namespace {

constexpr u32 kValueDescriptorType = 331;
constexpr u32 kFirstValueCollection = 15;
constexpr u32 kSettingsCollection = 19;
constexpr u32 kLoaderAt = 592;  // a collection record's loader operation: column, row

struct Opening {
  HriKx_v* Ctx;
  u32 N;
  TxKu__CheKz_t* K;
  TxKu__Header S;  // the scratch header
  KuTi* Loaded[8 + 2 * 1024];
  u32 LoadedCount;
  char Name[256];
  char Folder[HRA6_PATH_ROOM + 1];  // whole, as the file services read it
  bool CompanionMadeNew;
  bool CompanionOtherSave;  // there, but not of the store file's save (or unread)
};

u64 SettingsFolder(HriKx_v* ctx, u32 offset) {
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(TXKU_SETTINGS_COLLECTION), kSettingsCollection);
  if (!c || c->JxKz_KuTi.ElementSize < offset + 8 || !c->JxKz_KuTi.Most) return 0;
  if (!KuTi__TiYy__Frz_p(ctx, &c->JxKz_KuTi, TXKU_SETTINGS_COLLECTION, Tx_TiJy__JxKz_k, 0, 0)) return 0;
  JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, kSettingsCollection,
                                                 TxVx_Make(TxVx_Package(TXKU_SETTINGS_COLLECTION), 0), 0);
  if (!record) return 0;
  u64 folder;
  memcpy(&folder, (u8*)record + offset, 8);
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  return folder;
}


void Names(Opening* o, const u8* handle) {
  Hrx2_Tz__StoreText(o->Ctx, Handle_Text(handle, HANDLE_NAME), o->Name, sizeof o->Name);
  // A folder the lines name is the one the open tried, never one cut short.
  if (!Hra6_Ku__RequestText(o->Ctx, Handle_Text(handle, HANDLE_FOLDER), o->Folder))
    snprintf(o->Folder, sizeof o->Folder, "(a folder longer than %u bytes)", HRA6_PATH_ROOM);
}

// A block that fails a check refuses the whole file: line 85 names the
// package, the block and the rule.
u32 Refuse(Opening* o, u32 id, u32 kind, const char* rule) {
  if (SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 85, "Dromelith#%d %s Block TxVx_x%X KiTo_x%X Fails Check: %s", (int)o->N, o->Name, id, kind,
            rule ? rule : "load");
  return ORV_WRONG_KIND;
}

// Whether the block asks for more than any chunk of its pool ever holds: no
// memory given back makes room for it, and no save made with this pool can
// have held it. A block is one chunk, and the largest chunk a region is cut
// into is half its largest power of two (free chunks are never joined, so
// no later chunk is larger); a room between that and the region's size is
// as far beyond the pool as one past the region.
bool BeyondPool(const KuTi* d) {
  const Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(d->PoolIndex);
  if (!pool || !pool->Memory || !d->ElementSize) return false;
  u64 elements = d->HrxKuHi > d->Most ? d->HrxKuHi : d->Most;
  if (d->StoredSize / d->ElementSize > elements) elements = d->StoredSize / d->ElementSize;
  const u64 largest = Zz1_BroHuPow2_wu(pool->Usable + pool->TableBytes) / 2;
  return elements * d->ElementSize + KUTI_HEADER_BYTES > largest;
}
// A load that failed. A pool short of memory says nothing about the file,
// which stays as good as it was: the open fails with the shortage (17),
// said as one, and a caller keeps the file (it is not set aside as
// refused). A block that asks for more than the whole pool is the file's
// fault, and anything else the load met too: the file is refused.
u32 LoadFailed(Opening* o, u32 r, const KuTi* d, u32 id, u32 kind, const char* rule) {
  if (r == ORV_ALLOC_FAILED && BeyondPool(d)) return Refuse(o, id, kind, "capacity beyond its pool");
  if (r != ORV_ALLOC_FAILED) return Refuse(o, id, kind, rule);
  if (SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 85, "Dromelith#%d %s Block TxVx_x%X KiTo_x%X not loaded: out of memory", (int)o->N, o->Name, id,
            kind);
  return ORV_ALLOC_FAILED;
}

u32 Load(Opening* o, KuTi* d, u32 id, u32 kind) {
  d->Data = nullptr;
  const KuTi__Pair pair{id, kind};
  const u32 r = KuTi__KxChoTx__Yz_q(o->Ctx, d, &pair);
  if (d->Data) o->Loaded[o->LoadedCount++] = d;
  return r;
}

// The loaded records given the room they had when saved, when that is more
// than their chunk holds: a store opened and saved again writes the bytes
// it read. The room comes from inside the CRC; d keeps its place in the
// loaded list, its first chunk goes back.
u32 SavedRoom(Opening* o, KuTi* d, u32 room, u32 id) {
  if (room <= d->HrxKuHi) return 0;
  KuTi wider = *d;
  wider.HrxKuHi = room;
  bool zeroed;
  const KuTi__Pair pair{id, Tx_TiJy__JxKz_k};
  if (const u32 r = KuTi__HrxChzZeroed_Yz(o->Ctx, &wider, &pair, &zeroed)) return r;
  const u64 held = (u64)d->Most * d->ElementSize;
  memcpy(wider.Data, d->Data, held);
  KuTi__ZeroPast(&wider, held, zeroed);
  KuTi__CopyStamps(KuTi_Header(&wider), KuTi_Header(d));
  KuTi first = *d;
  *d = wider;
  KuTi__HrxChxOwn(o->Ctx, &first);
  return 0;
}

void GiveBack(Opening* o) {
  // Later loads live inside earlier ones (lane arrays in the collection
  // array): give back from the last. Nobody else has seen them: the row
  // is not installed.
  while (o->LoadedCount) KuTi__HrxChxOwn(o->Ctx, o->Loaded[--o->LoadedCount]);
}

// Step 1: the store file, through the fallback folder when needed.
u32 OpenStore(Opening* o) {
  u8* h = o->K->Handle;
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h)) == 0) return 0;
  const u64 folder = Handle_Text(h, HANDLE_FOLDER);
  const u64 fallback = SettingsFolder(o->Ctx, TXKU_SETTINGS_STORE_FOLDER);
  if (fallback) {
    Handle_SetText(h, HANDLE_FOLDER, fallback);
    if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h)) == 0) return 0;
  }
  Handle_SetText(h, HANDLE_FOLDER, folder);
  Names(o, h);
  if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 84, "Dromelith File: '%s' not found in path '%s'", o->Name, o->Folder);
  return ORV_NOT_FOUND;
}

// Whether the companion holds the save the store file holds (their first
// bytes the same): 1, 0 not (or there is none), -1 not known. Its own
// journal, a commit in place of it cut short, is played back first.
int CompanionCommitted(void* data) {
  Opening* o = (Opening*)data;
  u8* h = o->K->Handle2;
  if (Handle_Kind(h) != HRA6_REQUEST_FILE) return 0;
  Hra6_Ku__FileRequest* request = Handle_Request(h);
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, request)) return errno == ENOENT ? 0 : -1;
  bool replaced = false;
  if (Hra6_Ku__SuKro__JournalRecover(o->Ctx, request, nullptr, nullptr, &replaced)) return -1;
  if (Hrx2_Tz__StoreFileSize(o->Ctx, h) < TXKU_COMPANION_BYTES) return 0;
  u8 theirs[TXKU_COMPANION_BYTES], mine[TXKU_COMPANION_BYTES];
  if (Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, request, 0, theirs, sizeof theirs) ||
      Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(o->K->Handle), 0, mine, sizeof mine))
    return -1;
  return memcmp(theirs, mine, sizeof mine) == 0 ? 1 : 0;
}

// A save cut short (a kill, a crash, a power cut) or whose undo failed left
// its journal: before the header is read, the store file is put back as
// the last good save (a commit in place played back, one by rename undone),
// unless its companion's commit was whole too, when the new save stands.
// One that cannot be played back keeps the files as they are, journal and
// all, for a later open: the open fails, the files are no less good.
u32 Recover(Opening* o) {
  u8* h = o->K->Handle;
  bool replaced = false;
  const u32 r = Hra6_Ku__SuKro__JournalRecover(o->Ctx, Handle_Request(h), CompanionCommitted, o, &replaced);
  if (r == 0) return replaced ? OpenStore(o) : 0;
  const int e = errno;
  Names(o, h);
  if (SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 85, "Dromelith#%d %s: the journal of its last save could not be played back: %s; the file is kept",
            (int)o->N, o->Name, strerror(e));
  return ORV_TRANSFER_FAILED;
}

// Steps 2-5 on the scratch header.
u32 ReadHeader(Opening* o) {
  u8* h = o->K->Handle;
  Names(o, h);
  if (Hrx2_Tz__StoreFileSize(o->Ctx, h) < sizeof(TxKu__Header) ||
      Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(h), 0, &o->S, sizeof o->S)) {
    char display[512];
    Hrx2_Tz__StoreText(o->Ctx, o->K->DisplayName, display, sizeof display);
    if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 85, "Dromelith %s is too small to be valid", display);
    return ORV_WRONG_KIND;
  }
  TxKu__Header& s = o->S;
  s.Collections.TypeRecord = s.Collections.FirstField = s.Collections.ValueField = nullptr;
  s.Collections.Data = nullptr;
  if (Hrx3_Gu__VaTu__HroDe_wu(s.Key, sizeof s.Key) != s.KeyCrc) {
    if (SyKi_l.MoDz) {
      ORV_LOG(o->Ctx, 85, "Hash Verify failed on TxKuKo Open %s", o->Name);
      ORV_LOG(o->Ctx, 81, "FAILED TxKu_x%X Hash %d Bytes %d", o->N, (int)s.KeyCrc, 8);
    }
    return ORV_WRONG_KIND;
  }
  const u32 v = s.Version & 0x3FFFF;
  if (v != TXKU_VERSION) {
    if (SyKi_l.MoDz)
      ORV_LOG(o->Ctx, 85, "Dromelith %s Needs Version v4.18_r1 Has v%d.%d__r%d @ %s", o->Name, (int)(v >> 12),
              (int)((v >> 6) & 63), (int)(v & 63), o->Folder);
    return ORV_WRONG_KIND;
  }
  // The rest of the version word names the package: another package's file
  // never becomes this one's row.
  if (TxVx_Package(s.Version) != o->N) {
    if (SyKi_l.MoDz)
      ORV_LOG(o->Ctx, 85, "Dromelith %s Needs Package #%d Has #%d @ %s", o->Name, (int)o->N,
              (int)TxVx_Package(s.Version), o->Folder);
    return ORV_WRONG_KIND;
  }
  if (o->K->Revision && o->K->Revision != s.Revision) {
    if (SyKi_l.MoDz)
      ORV_LOG(o->Ctx, 85,
              "Dromelith %s does not match our expected save-all revision so it is considered corrupt until we "
              "update our TxSuKroKz and import it",
              o->Name);
    return ORV_WRONG_KIND;
  }
  return 0;
}

// Step 9: the companion must carry the header's first 80 bytes.
bool CompanionMatches(Opening* o, Hrx2_Tz__StoreCheck* check) {
  u8* h = o->K->Handle2;
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h))) return false;
  // Its own commit in place cut short is played back first; one that
  // cannot be leaves it unread, as of another save.
  bool replaced = false;
  const bool recovered = Hra6_Ku__SuKro__JournalRecover(o->Ctx, Handle_Request(h), nullptr, nullptr, &replaced) == 0;
  u8 first[TXKU_COMPANION_BYTES];
  const bool read = recovered && Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(h), 0, first, sizeof first) == 0;
  if (read && memcmp(first, &o->S, sizeof first) == 0) {
    check->Companion = h;
    check->CompanionSize = Hrx2_Tz__StoreFileSize(o->Ctx, h);
    return true;
  }
  // One too short for the header's bytes holds no block either (made anew
  // empty, or cut): it is as none.
  o->CompanionOtherSave = !recovered || Hrx2_Tz__StoreFileSize(o->Ctx, h) >= TXKU_COMPANION_BYTES;
  if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 84, "Dromelith#%d Autogen Incompatible", (int)o->N);
  return false;
}

// A companion missing, of another save or failing a check is made anew,
// empty, in the settings' companion folder. Only once every check has
// passed: a refused open leaves the companion and its folder alone.
void MakeCompanion(Opening* o) {
  u8* h = o->K->Handle2;
  if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 84, "Dromelith#%d Autogen Making New", (int)o->N);
  const u64 folder = SettingsFolder(o->Ctx, TXKU_SETTINGS_COMPANION_FOLDER);
  if (folder) Handle_SetText(h, HANDLE_FOLDER, folder);
  // Made through a create and its close: an empty file under its name.
  Hra6_Ku__FileRequest* request = Handle_Request(h);
  if (Hra6_Ku__SuKro__Chz_Yz_wq(o->Ctx, request) == 0 && Hra6_Ku__SuKro__Whole(o->Ctx, request) == 0)
    Hra6_Ku__SuKro__TraYi_Yz_wq(o->Ctx, request);
}

// Whether a block of the records read names a place in the companion.
bool NamesCompanionPlaces(Opening* o) {
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(o->N, 0);
  while (KuTi* d = hrx2_tz::NextBlockIn(o->Ctx, &it, nullptr, &o->S.Collections))
    if (KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE && d->BackingLocation) return true;
  return false;
}

// A block's checks. A companion block that fails gives the companion up,
// named in one line; the open goes on.
bool Check(Opening* o, Hrx2_Tz__StoreCheck* check, const KuTi* d, u32 sub, const u8* record, u32 id, u32 kind) {
  const bool companion = check->Companion;
  if (!Hrx2_Tz__StoreCheck_Block(check, d, kind, record)) return false;
  if (companion && !check->Companion && SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 84, "Dromelith#%d Autogen Block TxVx_x%X KiTo_x%X Fails Check: %s", (int)o->N, id, kind,
            check->CompanionRule);
  return true;
}

u32 Run(Opening* o) {
  u32 r = OpenStore(o);
  if (r) return r;
  if ((r = Recover(o))) return r;
  if ((r = ReadHeader(o))) return r;
  TxKu__Header& s = o->S;
  const u32 base = TxVx_Make(o->N, 0);
  Hrx2_Tz__StoreCheck check{o->Ctx, o->K->Handle, nullptr, Hrx2_Tz__StoreFileSize(o->Ctx, o->K->Handle), 0, {}, nullptr,
                            nullptr, base | KUTI_STAMP_VERSION};
  // Step 6: the collection records, with the rules of every block first.
  KuTi& coll = s.Collections;
  if (coll.ElementSize != TXKU_RECORD_BYTES || coll.Most < 8 || !coll.StoredSize)
    return Refuse(o, base | 1, Tx_TiJy__JxKz_k, "collection records");
  if (KuTi_StorageClass(coll.Flags) >= KUTI_CLASS_SECOND_HANDLE)
    return Refuse(o, base | 1, Tx_TiJy__JxKz_k, "storage class");
  // The header's count and capacity of collections lie outside every CRC:
  // they are not read. The records are read into memory for those the file
  // holds (Most, whose bytes lie inside the file), so a damaged capacity
  // never asks the pool for memory no store needs. Record 1's copy of the
  // descriptor, inside the records the CRC covers, then gives the count and
  // the room the records had when saved.
  coll.Fo = 0;
  coll.HrxKuHi = coll.Most;
  if (!Hrx2_Tz__StoreCheck_Descriptor(&check, &coll)) return Refuse(o, base | 1, 7, check.Rule);
  if ((r = Load(o, &coll, base | 1, Tx_TiJy__JxKz_k))) return LoadFailed(o, r, &coll, base | 1, 7, "CRC or read");
  const u32 room = TxKo_KuTi(coll.Data + TXKU_RECORD_BYTES, 3)->HrxKuHi;
  if ((r = SavedRoom(o, &coll, room, base | 1))) {
    KuTi wanted = coll;  // judged by what it asked for: beyond the pool or short
    wanted.HrxKuHi = room;
    return LoadFailed(o, r, &wanted, base | 1, 7, "capacity");
  }
  // Step 7: pointers and gates of the file mean nothing here.
  for (u32 k = 0; k < coll.Most; ++k) Hrx2_Tz__StoreCheck_ClearFrame(coll.Data + (u64)k * coll.ElementSize);
  // A store without collections is one no save ever writes.
  coll.Fo = TxKo_KuTi(coll.Data + TXKU_RECORD_BYTES, 3)->Fo;
  if (coll.Fo == 0) return Refuse(o, base | 1, 7, "collection count");
  // Step 9 before the checks: the companion's blocks are checked against it.
  const bool companion = Handle_Kind(o->K->Handle2) == HRA6_REQUEST_FILE;
  if (companion) CompanionMatches(o, &check);
  // Every block of every collection record (record 1's items are the header's).
  for (u32 k = 0; k < coll.Most; ++k) {
    u8* record = coll.Data + (u64)k * coll.ElementSize;
    // A record's loader operation names a cell of the dispatch that a record
    // open runs when its blocks are missing. Nothing makes a collection with
    // one: a file that names one names code to run, and is refused.
    u64 loader;
    memcpy(&loader, record + kLoaderAt, sizeof loader);
    if (loader) return Refuse(o, base | k, Tx_TiJy__JxKz_k, "loader operation");
    if (!TxKo_Named(record)) continue;
    for (u32 sub = 1; sub <= 3; ++sub) {
      if (k == 1 && sub == 3) continue;
      if (!Check(o, &check, TxKo_KuTi(record, sub), sub, record, base | k, 4 + sub))
        return Refuse(o, base | k, 4 + sub, check.Rule);
    }
  }
  if (coll.Fo > coll.Most) return Refuse(o, base | 1, 7, "collection count");
  memcpy(TxKo_KuTi(coll.Data + TXKU_RECORD_BYTES, 3), &coll, sizeof(KuTi));
  // Step 8: the lane arrays, then the blocks of their records.
  for (u32 lane = 2; lane < 8; ++lane) {
    KuTi* d = TxKo_KuTi(coll.Data + (u64)lane * TXKU_RECORD_BYTES, 3);
    if (!TxKo_Named(coll.Data + (u64)lane * TXKU_RECORD_BYTES)) continue;
    // A lane record holds at least the frame through its three descriptors:
    // that is all read here.
    if (lane < 7 && d->Most && d->ElementSize < TXKO_FRAME_BYTES)
      return Refuse(o, base, lane * 4, "lane record size");
    if (lane == 7 && d->Most && d->ElementSize < sizeof(YxToGate))
      return Refuse(o, base, lane * 4, "lane record size");
    if (!d->Most) continue;
    if ((r = Load(o, d, base, lane * 4))) return LoadFailed(o, r, d, base, lane * 4, "lane load");
    if (!d->Data) return Refuse(o, base, lane * 4, "lane load");
    for (u32 g = 0; g < d->Most; ++g) {
      u8* record = d->Data + (u64)g * d->ElementSize;
      if (lane == 7) {
        memset(record, 0, sizeof(YxToGate));
        continue;
      }
      Hrx2_Tz__StoreCheck_ClearFrame(record);
      if (!TxKo_Named(record)) continue;
      for (u32 sub = 1; sub <= 3; ++sub)
        if (!Check(o, &check, TxKo_KuTi(record, sub), sub, record, base | g, lane * 4 + sub))
          return Refuse(o, base | g, lane * 4 + sub, check.Rule);
    }
  }
  // Step 10: the value descriptors stay in memory.
  for (u32 k = kFirstValueCollection; k < coll.Fo; ++k) {
    JxKo__Ti_t* c = (JxKo__Ti_t*)(coll.Data + (u64)k * TXKU_RECORD_BYTES);
    if (!TxKo_Named(c) || c->ItemType != kValueDescriptorType) continue;
    if (o->LoadedCount + 2 > sizeof o->Loaded / sizeof o->Loaded[0]) break;
    if (c->JxKz_KuTi.Most && (r = Load(o, &c->JxKz_KuTi, base | k, Tx_TiJy__JxKz_k)))
      return LoadFailed(o, r, &c->JxKz_KuTi, base | k, 7, "value descriptor load");
    if (c->JxRe_KuTi.Most && (r = Load(o, &c->JxRe_KuTi, base | k, Tx_TiJy__JxRe_k)))
      return LoadFailed(o, r, &c->JxRe_KuTi, base | k, 6, "value descriptor load");
  }
  // A companion of another save beside a store file that names places in
  // its own would read those blocks as nothing: both files are kept as they
  // are and the open refused, never a new companion made over the old one.
  if (companion && o->CompanionOtherSave && NamesCompanionPlaces(o)) {
    if (SyKi_l.MoDz)
      ORV_LOG(o->Ctx, 85, "Dromelith#%d %s names blocks in its companion, which holds another save; both files are kept",
              (int)o->N, o->Name);
    return ORV_TRANSFER_FAILED;
  }
  if (companion && !check.Companion) {
    MakeCompanion(o);
    o->CompanionMadeNew = true;
  }
  return 0;
}

[[gnu::tls_model("initial-exec")]] thread_local u32 tOpensHere;

// Installed only now: the row is the scratch header with the loaded array.
void Install(Opening* o, TxKu__Header* h) {
  ++tOpensHere;
  // The file's bytes in the Saving word mean nothing in memory, where it
  // is the package's save mark: a save-all or close waiting for it, or an
  // expiry counting itself, keeps its word. So do they in the incarnation,
  // which the install raises, and loads beside an earlier save in the Files
  // word.
  constexpr size_t mark = offsetof(TxKu__Header, Saving), after = offsetof(TxKu__Header, Reserved4);
  static_assert(offsetof(TxKu__Header, Incarnation) == mark + sizeof h->Saving);
  static_assert(offsetof(TxKu__Header, Files) + sizeof h->Files == after);
  // The records' memory goes in last, with release: the lookups without a
  // gate read it first (with acquire), so one that finds the package loaded
  // finds the records as they were read in, and the row as installed.
  constexpr size_t records = offsetof(TxKu__Header, Collections) + offsetof(KuTi, Data);
  static_assert(records + sizeof(u8*) <= mark);
  // The new companion holds none of the old one's blocks: forgotten while
  // the records are this brain's alone. Once published, other brains grow a
  // lane's records, which copies the descriptors in them elsewhere.
  if (o->CompanionMadeNew) {
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(o->N, 0);
    while (KuTi* d = hrx2_tz::NextBlockIn(o->Ctx, &it, nullptr, &o->S.Collections)) KuTi_ForgetCompanionCopy(d);
  }
  TxKu_ChangeBegins(h);
  memcpy(h, &o->S, records);
  memcpy((u8*)h + records + sizeof(u8*), (const u8*)&o->S + records + sizeof(u8*), mark - records - sizeof(u8*));
  memcpy((u8*)h + after, (const u8*)&o->S + after, sizeof *h - after);
  __atomic_store_n(&h->Collections.Data, o->S.Collections.Data, __ATOMIC_RELEASE);
  KuTi__Changed();
  TxKu_ChangeEnds(h);
  if (!(SyKi_Flags() & 1)) return;
  Hrx2_Tz__KuTi__TaFu_t it{};
  it.Id = TxVx_Make(o->N, 0);
  while (KuTi* d = Hrx2_Tz__KuTi__TaFu(o->Ctx, &it)) KuTi__TxMyKu__KoVy__ChyYz(o->Ctx, d);
}

// Loaded already: its memory is newer than its file and other brains may
// hold its blocks. It stays as it is.
bool Loaded(Opening* o, const TxKu__Header* h) {
  if (!KuTi_Data(&h->Collections)) return false;
  if (SyKi_l.MoDz) {
    char display[512];
    Hrx2_Tz__StoreText(o->Ctx, o->K->DisplayName, display, sizeof display);
    ORV_LOG(o->Ctx, 84, "Dromelith#%d Already Loaded @ %s", (int)o->N, display);
  }
  return true;
}

}  // namespace

ORV_API u32 Hrx2_Tz__TxKu__OpensHere(void) { return tOpensHere; }

ORV_API u32 Hrx2_Tz__TxKu__Open(HriKx_v* ctx, u32 package) {
  Opening* o = new Opening{};
  o->Ctx = ctx;
  o->N = package;
  TxKu__Header* h = Hrx2_Tz__TxKu_p(package);
  o->K = h ? Hrx2_Tz__TxKu__CheKz_p(package) : nullptr;
  u32 r = ORV_NOT_FOUND;
  if (!o->K) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 84, "Dromelith#%d has no key record", (int)package);
  } else if (Loaded(o, h)) {
    r = 0;
  } else if (!Hrx2_Tz__TxKu__SaveMark(ctx, h, package)) {
    // A close under way waits for this brain's hold of one of its records.
    r = ORV_WRONG_KIND;
  } else {
    // Under the mark, not beside a close that gives back the records of the
    // package (and their moves' leftovers, by owner) or another open.
    if (Loaded(o, h)) r = 0;
    else if ((r = Run(o))) GiveBack(o);
    else Install(o, h);
    Hrx2_Tz__TxKu__SaveUnmark(h);
  }
  delete o;
  Hrx2_Tz__SetStatus(ctx, (i32)r);
  return r;
}
