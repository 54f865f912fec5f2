// Opening a package from its store file. The header is read into a scratch
// copy and the blocks the open keeps (collection records, lane arrays, value
// descriptors) are loaded beside the registry row; every check runs before
// the row is written, so a refused file leaves the row as it was and gives
// back every chunk it took. Other blocks are only checked (streamed once,
// CRC and indices) and load on first use.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <new>

#include "FileAccess.h"
#include "Hro0_Bri.h"
#include "Hrx3_Gu.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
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
  u64 Size;                          // of the store file, as the header's read found it
  bool CompanionMadeNew;
  bool CompanionOtherSave;  // there, but not of the store file's save (or unread)
};

// The calling thread's last open that failed for the system.
thread_local Hrx2_Tz__OpenFailure tOpenFailure;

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

// The one judge of a call of a store's open that the system failed: only
// nothing at the name (ENOENT at an open) is no file (25), and the caller
// says so; any other error (of an open, a read, a status call) says nothing
// of the file, which is kept as it is (HRX2_STORE_KEPT): the line and the
// thread's failure record name the file, the call and the reason.
u32 CallFailed(Opening* o, u8* handle, const char* step, int error) {
  if (error == ENOENT && strcmp(step, "open") == 0) return ORV_NOT_FOUND;
  Names(o, handle);
  tOpenFailure.Package = o->N;
  tOpenFailure.Error = error;
  tOpenFailure.Step = step;
  snprintf(tOpenFailure.Path, sizeof tOpenFailure.Path, "%s%s%s", o->Folder,
           o->Folder[0] && o->Folder[strlen(o->Folder) - 1] != '/' ? "/" : "", o->Name);
  if (SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 85, "Dromelith#%d %s: %s failed: %s; the file is kept as it is", (int)o->N, tOpenFailure.Path,
            step, strerror(error));
  return HRX2_STORE_KEPT;
}

// The read that failed just now (Hra6_Ku__ReadFailureTake): the system's
// failure, or 0 when it read what the file holds (the file's own fault,
// judged by the caller's check).
u32 ReadFailed(Opening* o, u8* handle) {
  const int error = Hra6_Ku__ReadFailureTake();
  return error > 0 ? CallFailed(o, handle, "read", error) : 0;
}

// The pool every block of a store loads into: the one collections are made
// in (the launch pool until one is chosen), never a byte of the file (the
// header's descriptor of the collection records lies outside every CRC).
u32 OwnPool() {
  const u32 pool = __atomic_load_n(&SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu, __ATOMIC_RELAXED);
  return pool ? pool : HRX2_LAUNCH_POOL;
}
void OwnPools(u8* record) {
  for (u32 sub = 1; sub <= 3; ++sub)
    // Only a block with stored bytes loads: one never made, or made with
    // nothing stored, keeps its bytes, so that a save of what was opened
    // writes them back as they were.
    if (KuTi* d = TxKo_KuTi(record, sub); d->Stamp && d->StoredSize) d->PoolIndex = OwnPool();
}

// Whether the block asks for more than any chunk of any pool this run made
// ever holds: no memory given back makes room for it, and no save can have
// held it. A block is one chunk, and the largest chunk a region is cut into
// is half its largest power of two (free chunks are never joined, so no
// later chunk is larger); a room between that and the region's size is as
// far beyond the pool as one past the region. A pool without memory holds
// nothing: what another pool could hold is a shortage, not damage.
bool BeyondPool(const KuTi* d) {
  if (!d->ElementSize) return false;
  u64 largest = 0;
  for (u32 p = 1; const Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(p); ++p)
    if (pool->Memory) {
      const u64 chunk = Zz1_BroHuPow2_wu(pool->Usable + pool->TableBytes) / 2;
      if (chunk > largest) largest = chunk;
    }
  u64 elements = d->HrxKuHi > d->Most ? d->HrxKuHi : d->Most;
  if (d->StoredSize / d->ElementSize > elements) elements = d->StoredSize / d->ElementSize;
  return elements * d->ElementSize + KUTI_HEADER_BYTES > largest;
}
// A load that failed. A pool short of memory says nothing about the file,
// which stays as good as it was: the open fails with the shortage (17),
// said as one, and a caller keeps the file (it is not set aside as
// refused). A block that asks for more than the whole pool is the file's
// fault, and anything else the load met too: the file is refused.
u32 Short(Opening* o, u32 id, u32 kind) {
  if (SyKi_l.MoDz)
    ORV_LOG(o->Ctx, 85, "Dromelith#%d %s Block TxVx_x%X KiTo_x%X not loaded: out of memory", (int)o->N, o->Name, id,
            kind);
  return ORV_ALLOC_FAILED;
}
u32 LoadFailed(Opening* o, u32 r, const KuTi* d, u32 id, u32 kind, const char* rule) {
  if (r == ORV_ALLOC_FAILED && BeyondPool(d)) return Refuse(o, id, kind, "capacity beyond its pool");
  if (r != ORV_ALLOC_FAILED) return Refuse(o, id, kind, rule);
  return Short(o, id, kind);
}

// A load of the open, in the store's own pool. A read the system refused is
// no damage: the open fails and the file is kept.
u32 Load(Opening* o, KuTi* d, u32 id, u32 kind, const char* rule) {
  d->Data = nullptr;
  d->PoolIndex = OwnPool();
  const KuTi__Pair pair{id, kind};
  Hra6_Ku__ReadFailureTake();
  const u32 r = KuTi__KxChoTx__Yz_q(o->Ctx, d, &pair);
  if (d->Data) o->Loaded[o->LoadedCount++] = d;
  if (!r) return 0;
  u8* handle = KuTi_StorageClass(d->Flags) == KUTI_CLASS_SECOND_HANDLE ? o->K->Handle2 : o->K->Handle;
  if (r != ORV_ALLOC_FAILED)
    if (const u32 failed = ReadFailed(o, handle)) return failed;
  return LoadFailed(o, r, d, id, kind, rule);
}

// A block's check that failed: for the system (a read refused, memory short
// for its bytes) or for the bytes, which refuse the file.
u32 CheckFailed(Opening* o, const Hrx2_Tz__StoreCheck* check, u32 id, u32 kind) {
  if (check->Short) return Short(o, id, kind);
  if (check->Error) return CallFailed(o, check->Unread, "read", check->Error);
  return Refuse(o, id, kind, check->Rule);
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

// Step 1: the store file, through the fallback folder when there is none in
// its own. A file there that the system failed to open is the one: the open
// stops with it.
u32 OpenStore(Opening* o) {
  u8* h = o->K->Handle;
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h)) == 0) return 0;
  if (const u32 r = CallFailed(o, h, "open", errno); r != ORV_NOT_FOUND) return r;
  const u64 folder = Handle_Text(h, HANDLE_FOLDER);
  const u64 fallback = SettingsFolder(o->Ctx, TXKU_SETTINGS_STORE_FOLDER);
  if (fallback) {
    Handle_SetText(h, HANDLE_FOLDER, fallback);
    if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h)) == 0) return 0;
    if (const u32 r = CallFailed(o, h, "open", errno); r != ORV_NOT_FOUND) return r;
  }
  Handle_SetText(h, HANDLE_FOLDER, folder);
  Names(o, h);
  if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 84, "Dromelith File: '%s' not found in path '%s'", o->Name, o->Folder);
  return ORV_NOT_FOUND;
}

// Whether the companion holds the save the store file holds (their first
// bytes the same), or the save a hold keeps at `at` in fd: 1, 0 not (or
// there is none), -1 not known. Its own journal, a commit in place of it
// cut short, is played back first.
int CompanionCommitted(void* data, int fd, u64 at) {
  Opening* o = (Opening*)data;
  u8* h = o->K->Handle2;
  if (Handle_Kind(h) != HRA6_REQUEST_FILE) return 0;
  Hra6_Ku__FileRequest* request = Handle_Request(h);
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, request)) return errno == ENOENT ? 0 : -1;
  bool replaced = false;
  if (Hra6_Ku__SuKro__JournalRecover(o->Ctx, request, nullptr, nullptr, &replaced)) return -1;
  if (Hrx2_Tz__StoreFileSize(o->Ctx, h) < TXKU_COMPANION_BYTES) return 0;
  u8 theirs[TXKU_COMPANION_BYTES], mine[TXKU_COMPANION_BYTES];
  if (Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, request, 0, theirs, sizeof theirs)) return -1;
  if (fd < 0 ? Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(o->K->Handle), 0, mine, sizeof mine) != 0
             : !Hra6_Ku__JournalRead(fd, mine, sizeof mine, at))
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
  return CallFailed(o, h, "journal play-back", errno);
}

// Steps 2-5 on the scratch header.
u32 ReadHeader(Opening* o) {
  u8* h = o->K->Handle;
  if (!Hrx2_Tz__StoreFileSizeOf(o->Ctx, h, &o->Size)) return CallFailed(o, h, "status", errno);
  Names(o, h);
  Hra6_Ku__ReadFailureTake();
  if (o->Size < sizeof(TxKu__Header) || Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(h), 0, &o->S, sizeof o->S)) {
    if (const u32 r = ReadFailed(o, h)) return r;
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

// Step 9: the companion must carry the header's first 80 bytes; check's
// Companion is set when it does. One missing or of another save is made anew
// once every check has passed; one the system failed to open, read or stat
// fails the open (HRX2_STORE_KEPT): a new one would take its place.
u32 CompanionOpen(Opening* o, Hrx2_Tz__StoreCheck* check) {
  u8* h = o->K->Handle2;
  if (Hra6_Ku__SuKro__TraYa_Yz_wq(o->Ctx, Handle_Request(h))) {
    const u32 r = CallFailed(o, h, "open", errno);
    return r == ORV_NOT_FOUND ? 0 : r;
  }
  // Its own commit in place cut short is played back first; one that
  // cannot be keeps both files as they are.
  bool replaced = false;
  if (Hra6_Ku__SuKro__JournalRecover(o->Ctx, Handle_Request(h), nullptr, nullptr, &replaced))
    return CallFailed(o, h, "journal play-back", errno);
  u8 first[TXKU_COMPANION_BYTES];
  Hra6_Ku__ReadFailureTake();
  if (Hra6_Ku__SuKro__MyGra_Yz_wq(o->Ctx, Handle_Request(h), 0, first, sizeof first) == 0) {
    if (memcmp(first, &o->S, sizeof first) == 0) {
      if (!Hrx2_Tz__StoreFileSizeOf(o->Ctx, h, &check->CompanionSize)) return CallFailed(o, h, "status", errno);
      check->Companion = h;
      return 0;
    }
    // One of another save holds blocks of it (one too short for the
    // header's bytes, made anew empty or cut, holds none).
    o->CompanionOtherSave = true;
  } else if (const u32 r = ReadFailed(o, h)) {
    return r;
  }
  if (SyKi_l.MoDz) ORV_LOG(o->Ctx, 84, "Dromelith#%d Autogen Incompatible", (int)o->N);
  return 0;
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
bool Check(Opening* o, Hrx2_Tz__StoreCheck* check, const KuTi* d, const u8* record, u32 id, u32 kind) {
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
  Hrx2_Tz__StoreCheck check{o->Ctx, o->K->Handle, nullptr, o->Size, 0, {}, nullptr, nullptr, base | KUTI_STAMP_VERSION,
                            0, nullptr, false};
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
  coll.PoolIndex = OwnPool();
  if (!Hrx2_Tz__StoreCheck_Descriptor(&check, &coll)) return Refuse(o, base | 1, 7, check.Rule);
  if ((r = Load(o, &coll, base | 1, Tx_TiJy__JxKz_k, "CRC or read"))) return r;
  const u32 room = TxKo_KuTi(coll.Data + TXKU_RECORD_BYTES, 3)->HrxKuHi;
  if ((r = SavedRoom(o, &coll, room, base | 1))) {
    KuTi wanted = coll;  // judged by what it asked for: beyond the pool or short
    wanted.HrxKuHi = room;
    return LoadFailed(o, r, &wanted, base | 1, 7, "capacity");
  }
  // Step 7: pointers and gates of the file mean nothing here.
  for (u32 k = 0; k < coll.Most; ++k) {
    Hrx2_Tz__StoreCheck_ClearFrame(coll.Data + (u64)k * coll.ElementSize);
    OwnPools(coll.Data + (u64)k * coll.ElementSize);
  }
  // A store without collections is one no save ever writes.
  coll.Fo = TxKo_KuTi(coll.Data + TXKU_RECORD_BYTES, 3)->Fo;
  if (coll.Fo == 0) return Refuse(o, base | 1, 7, "collection count");
  // Step 9 before the checks: the companion's blocks are checked against it.
  const bool companion = Handle_Kind(o->K->Handle2) == HRA6_REQUEST_FILE;
  if (companion && (r = CompanionOpen(o, &check))) return r;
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
      if (!Check(o, &check, TxKo_KuTi(record, sub), record, base | k, 4 + sub))
        return CheckFailed(o, &check, base | k, 4 + sub);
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
    if ((r = Load(o, d, base, lane * 4, "lane load"))) return r;
    if (!d->Data) return Refuse(o, base, lane * 4, "lane load");
    for (u32 g = 0; g < d->Most; ++g) {
      u8* record = d->Data + (u64)g * d->ElementSize;
      if (lane == 7) {
        memset(record, 0, sizeof(YxToGate));
        continue;
      }
      Hrx2_Tz__StoreCheck_ClearFrame(record);
      OwnPools(record);
      if (!TxKo_Named(record)) continue;
      for (u32 sub = 1; sub <= 3; ++sub)
        if (!Check(o, &check, TxKo_KuTi(record, sub), record, base | g, lane * 4 + sub))
          return CheckFailed(o, &check, base | g, lane * 4 + sub);
    }
  }
  // Step 10: the value descriptors stay in memory.
  for (u32 k = kFirstValueCollection; k < coll.Fo; ++k) {
    JxKo__Ti_t* c = (JxKo__Ti_t*)(coll.Data + (u64)k * TXKU_RECORD_BYTES);
    if (!TxKo_Named(c) || c->ItemType != kValueDescriptorType) continue;
    if (o->LoadedCount + 2 > sizeof o->Loaded / sizeof o->Loaded[0]) break;
    if (c->JxKz_KuTi.Most && (r = Load(o, &c->JxKz_KuTi, base | k, Tx_TiJy__JxKz_k, "value descriptor load")))
      return r;
    if (c->JxRe_KuTi.Most && (r = Load(o, &c->JxRe_KuTi, base | k, Tx_TiJy__JxRe_k, "value descriptor load")))
      return r;
  }
  // A companion of another save beside a store file that names places in
  // its own would read those blocks as nothing: both files are kept as they
  // are and the open refused, never a new companion made over the old one.
  if (companion && o->CompanionOtherSave && NamesCompanionPlaces(o)) {
    if (SyKi_l.MoDz)
      ORV_LOG(o->Ctx, 85, "Dromelith#%d %s names blocks in its companion, which holds another save; both files are kept",
              (int)o->N, o->Name);
    return HRX2_STORE_KEPT;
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

ORV_API const Hrx2_Tz__OpenFailure* Hrx2_Tz__TxKu__LastOpenFailure(void) { return &tOpenFailure; }

ORV_API u32 Hrx2_Tz__TxKu__Open(HriKx_v* ctx, u32 package) {
  Opening* o = new (std::nothrow) Opening{};
  if (!o) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 85, "Dromelith#%d not opened: out of memory", (int)package);
    Hrx2_Tz__SetStatus(ctx, ORV_ALLOC_FAILED);
    return ORV_ALLOC_FAILED;
  }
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
    // A close under way waits for this brain's hold of one of its records:
    // nothing is wrong with the file.
    r = HRX2_STORE_KEPT;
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
