// Memory of a block: one pool chunk, taken under the pool's gate, and the
// load of a saved copy into it. Store files are outside input: the load never
// writes past its chunk and refuses a stored copy that does not fit, is
// short or fails its CRC.
#include <string.h>

#include "Dumps.h"
#include "Hra6_Ku.h"
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx3_Gu.h"
#include "Hrx6_Ku.h"
#include "Hrz5_Ki.h"
#include "PoolGates.h"
#include "RecordGates.h"
#include "StoreCells.h"

namespace {

u32 ListFor(u32 flags) {
  const u32 c = KuTi_StorageClass(flags);
  if (c >= 4 && c <= 6) return HRX6_SPOCHO;
  return (flags & KUTI_FLAGS_SPUKRZ) ? HRX6_SPUKRZ : HRX6_KOGWE;
}

// Storage policy of a new chunk from the package header's policy slot and
// the key record's selector; 2 when the package has no key record.
u32 Policy(const KuTi* d, u32 id) {
  const u32 package = TxVx_Package(id);
  TxKu__Header* h = Hrx2_Tz__TxKu_p(package);
  TxKu__CheKz_t* key = h ? Hrx2_Tz__TxKu__CheKz_p(package) : nullptr;
  if (!key) return 2;
  const u32 s = (key->Selector >> 3) & 7;
  return (h->Policy[KuTi_PolicySlot(d->Flags)].Word >> (3 * s)) & 7;
}

// The chunk of d's capacity; d->Data is the new memory or null. *zeroed
// tells whether the chunk is still all zero as the system gave it; its mark
// goes here, under the gate (the pool's upkeep rewrites the chunk's flags),
// since the taker writes there from now on.
u32 Take(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair, bool* zeroed) {
  *zeroed = false;
  if (d->HrxKuHi == 0) {
    d->Data = nullptr;
    return 0;
  }
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(d->PoolIndex);
  if (!pool) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 117, "KuTi pool #%u not in the registry [ TxVx_x%X KiTo_x%X ]", d->PoolIndex, pair->Id,
              pair->Kind);
    d->Data = nullptr;
    return ORV_ALLOC_FAILED;
  }
  const u64 bytes = (u64)d->HrxKuHi * d->ElementSize;
  if (bytes > KUTI_MAX_BYTES) {
    d->Data = nullptr;
    return ORV_WRONG_KIND;
  }
  // The policy is read before the descriptor takes its new memory: the block
  // may be the package's own collection table (growing it), through which the
  // key record is found, and the new memory holds nothing yet.
  const u32 policy = Policy(d, pair->Id);
  Hrx6_Ku__PoolGateOpen(ctx, pool);
  KuTi__BlockHeader* chunk = Hrx6_Ku__Vu__ChzSi_p(ctx, pool, ListFor(d->Flags), (u32)bytes);
  // Memory that closes retired may be due by now (Hrx6_Ku.h): a pool that
  // is short gets it back first, and the take tries once more. What this
  // thread retired itself does not wait for it.
  if (!chunk && ctx) {
    Hrx6_Ku__PoolGateClose(ctx, pool);
    const bool given = Hrx6_Ku__RetiredGiveBackShort(ctx) != 0;
    Hrx6_Ku__PoolGateOpen(ctx, pool);
    if (given) chunk = Hrx6_Ku__Vu__ChzSi_p(ctx, pool, ListFor(d->Flags), (u32)bytes);
  }
  if (!chunk) {
    Hrx6_Ku__PoolGateClose(ctx, pool);
    d->Data = nullptr;
    return ORV_ALLOC_FAILED;
  }
  chunk->Owner = pair->Id;
  chunk->OwnerKind = pair->Kind;
  if (d->ElementSize) d->HrxKuHi = Zz1_KuZy_Tx__BraHi_Frz_wu(chunk->SizeClass) / d->ElementSize;
  d->Data = (u8*)chunk + KUTI_HEADER_BYTES;
  *zeroed = (chunk->ChunkFlags & KUTI_CHUNK_ZEROED) != 0;
  chunk->ChunkFlags = (u16)((chunk->ChunkFlags & ~(7u | KUTI_CHUNK_ZEROED)) | policy);
  Hrx6_Ku__PoolGateClose(ctx, pool);
  return 0;
}

// The descriptor as a loader finds it. Another brain loading the same block
// may meanwhile store the same capacity, or its memory, which the loader's
// own copy drops: harmless by design.
void CopyLoadingDescriptor(KuTi* mine, const KuTi* d) { memcpy(mine, d, sizeof *mine); }

}  // namespace

u64 KuTi__Changes_l = 1;

ORV_API u32 KuTi__HrxChzZeroed_Yz(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair, bool* zeroed) {
  const u32 r = Take(ctx, d, pair, zeroed);
  KuTi__Changed();
  return r;
}

ORV_API u32 KuTi__HrxChz_Yz(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair) {
  bool zeroed;
  return KuTi__HrxChzZeroed_Yz(ctx, d, pair, &zeroed);
}

// Most chunks a make takes were never held: writing their zeros again would
// make every page of them resident (tens of MiB on a warm make).
ORV_API void KuTi__ZeroPast(KuTi* d, u64 from, bool zeroed) {
  const u64 room = (u64)d->HrxKuHi * d->ElementSize;
  if (!zeroed && d->Data && room > from) memset(d->Data + from, 0, room - from);
}

// The memory of `capacity` elements through the descriptor, or null.
static u8* TakeElements(HriKx_v* ctx, KuTi* d, u32 kind_word, u32 id, u32 capacity, bool* zeroed) {
  d->HrxKuHi = capacity;
  const KuTi__Pair pair{id, kind_word};
  return KuTi__HrxChzZeroed_Yz(ctx, d, &pair, zeroed) == 0 ? d->Data : nullptr;
}

ORV_API u8* Hrx6_Ku__KuTi__ChzFo_p(HriKx_v* ctx, KuTi* d, u32 kind_word, u32 id, void*, u32 capacity) {
  bool zeroed;
  return TakeElements(ctx, d, kind_word, id, capacity, &zeroed);
}

ORV_API u8* Hrx6_Ku__KuTi__ChzFoNu_p(HriKx_v* ctx, KuTi* d, u32 kind_word, u32 id, u32 capacity, u64 bytes) {
  bool zeroed;
  u8* data = TakeElements(ctx, d, kind_word, id, capacity, &zeroed);
  if (data && !zeroed) memset(data, 0, bytes);
  return data;
}

// Two brains may meet one block without memory at once: shared opens of a
// record proceed together and element access takes no gate. Each loads into
// a chunk of its own, and the block takes the first one whose bytes are in
// and checked; until then its data pointer stays null, so no brain reads a
// chunk still being filled, nor checks the CRC of bytes another brain is
// reading in. A brain that comes second gives its chunk back and goes on
// with the block as the first one left it. A load that fails gives its chunk
// back too: the block stays without memory rather than holding bytes that
// are not its own.
//
// A block resized to fewer elements than its saved copy holds keeps that
// copy, whose CRC covers all of it: the load reads it whole into a chunk
// room enough and keeps the elements the block still counts. (An open
// takes only copies of the block's own size.)
//
// Only bytes that fail their check are damage, and only in the package the
// lookup began in (TxKu_Unchanged): a load beside another brain's close
// reads files that close closed. A load beside a save reads either file of
// the request (the old one, and the one being written or just committed,
// until the save opens its files again: Hra6_Ku__SuKro__MyGraChecked), so a
// place the descriptor names is found in one of them; one it copied as the
// save stored a new place reads again when the descriptor says otherwise
// now. A pool short of memory is no damage either: the load answers 17.
namespace {

struct Attempt {
  u32 Result;
  const char* Rule;      // what the saved bytes failed: damage in the store
  bool Refused = false;  // the system refused the read: the file may be good
};

// The stored copy a descriptor names, each word read as a save stores it.
struct Place {
  u64 Location;
  u32 Size, Crc;
  bool operator==(const Place&) const = default;
};
Place PlaceOf(const KuTi* d) {
  return {__atomic_load_n(&d->BackingLocation, __ATOMIC_ACQUIRE), __atomic_load_n(&d->StoredSize, __ATOMIC_RELAXED),
          __atomic_load_n(&d->StoredCrc, __ATOMIC_RELAXED)};
}

bool CrcFits(const void* bytes, u32 length, void* crc) {
  return length == 0 || Hrx3_Gu__VaTu__HroDe_wu(bytes, length) == *(const u32*)crc;
}

Attempt LoadInto(HriKx_v* ctx, KuTi* mine, const KuTi* d, const KuTi__Pair* pair, bool* zeroed) {
  CopyLoadingDescriptor(mine, d);
  mine->Data = nullptr;
  const bool second = KuTi_StorageClass(mine->Flags) == KUTI_CLASS_SECOND_HANDLE;
  if (second && mine->HrxKuHi == 0) mine->HrxKuHi = mine->Most;
  const u64 whole = (u64)mine->ElementSize * mine->Most;
  const bool cut = mine->BackingLocation != 0 && whole != 0 && mine->StoredSize > whole &&
                   mine->StoredSize % mine->ElementSize == 0;
  if (cut && mine->HrxKuHi < mine->StoredSize / mine->ElementSize) mine->HrxKuHi = mine->StoredSize / mine->ElementSize;
  if (KuTi__HrxChzZeroed_Yz(ctx, mine, pair, zeroed)) return {ORV_ALLOC_FAILED, nullptr};
  if (mine->BackingLocation == 0 || whole == 0) return {0, nullptr};
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(TxVx_Package(pair->Id));
  if (!key) {
    if (SyKi_l.MoDz) ORV_LOG(ctx, 117, "KuTi package #%u has no key record", TxVx_Package(pair->Id));
    return {ORV_ALLOC_FAILED, nullptr};
  }
  if (!mine->Data || mine->Most > mine->HrxKuHi || (mine->StoredSize > whole && !cut))
    return {ORV_WRONG_KIND, mine->Data ? "stored size" : nullptr};
  auto* request = (Hra6_Ku__FileRequest*)(second ? key->Handle2 : key->Handle);
  u32 crc = mine->StoredCrc;
  bool fitted = false;
  if (const u32 r = Hra6_Ku__SuKro__MyGraChecked(ctx, request, mine->BackingLocation, mine->Data, mine->StoredSize,
                                                 CrcFits, &crc, &fitted))
    return {r, nullptr, true};
  if (!fitted) return {ORV_WRONG_KIND, "CRC"};
  return {0, nullptr};
}

// The Files word once no place is half stored in a descriptor: a few
// stores of the saver's away (TXKU_FILES_PLACING).
u32 FilesSettled(HriKx_v* ctx, TxKu__Header* h) {
  for (u32 attempt = 0;;) {
    const u32 files = TxKu_ReadAfter(&h->Files);
    if (!(files & TXKU_FILES_PLACING) || !Hrx2_Tz__TxKu__MarkedElsewhere(h)) return files;
    Hrz_Yield__BackOffStep(ctx ? ctx->BrainNumber : 0, ++attempt);
  }
}

// Memory that lookups may have read goes back once each thread that may hold
// its address has passed a quiet point (Hrx6_Ku.h).
// The descriptor lets go of it (a copy of it already has).
void RetireTaken(HriKx_v* ctx, KuTi* d, u8* data);

}  // namespace

KuTi__Loaded KuTi__Bring(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair, const TxKu__Began& began) {
  TxKu__Header* h = began.H;
  // A package found loaded that a close (and maybe an open) changed since.
  auto changed = [&] { return began.Found && !TxKu_Unchanged(began); };
  // A lookup that began with a close or an open under way, or before one
  // that came before it reached the block, may have found the block in the
  // records opened since, live: what it published there it would take back
  // below, from under whoever walks them (a save). It answers as one that
  // began with the package closed.
  if (began.Found && ((began.Incarnation & 1) || TxKu_Moved(began))) return {nullptr, ORV_WRONG_KIND, true, false};
  for (;;) {
    KuTi mine;
    bool zeroed = false;
    const Attempt a = LoadInto(ctx, &mine, d, pair, &zeroed);
    if (a.Result == ORV_ALLOC_FAILED && !mine.Data) {
      Hrx2_Tz__SetStatus(ctx, ORV_ALLOC_FAILED);
      return {nullptr, ORV_ALLOC_FAILED, changed(), false};
    }
    if (a.Result) {
      KuTi__HrxChxOwn(ctx, &mine);
      if (changed()) return {nullptr, a.Result, true, false};
      if (a.Rule && h) {
        // A save stored another place meanwhile (or put the old one back).
        const Place copied{mine.BackingLocation, mine.StoredSize, mine.StoredCrc};
        if (!(PlaceOf(d) == copied)) continue;
        // A save switched files since the lookup began: the block found
        // may be one its records' growth left behind, with a place of the
        // file replaced. Or it stored a place meanwhile, which the copy may
        // have taken half stored.
        if (FilesSettled(ctx, h) != began.Files) return {nullptr, a.Result, true, true};
      }
      Sma__TxVy(ctx, 117, pair, "Failed KuTi Load");
      // During an open the row is not installed yet (not found), and the
      // open refuses the file itself.
      if (a.Rule && began.Found) Hrx2_Tz__TxKu__DamageMet(ctx, TxVx_Package(pair->Id), pair->Id, pair->Kind, a.Rule);
      Hrx2_Tz__SetStatus(ctx, (i32)a.Result);
      return {nullptr, a.Result, false, false, a.Refused};
    }
    Hrx2_Tz__SetStatus(ctx, 0);
    // Past the bytes read, the slots a later append takes start empty, and
    // so do those a cut block no longer counts.
    const u64 whole = (u64)mine.ElementSize * mine.Most;
    const u64 kept = mine.StoredSize < whole ? mine.StoredSize : whole;
    KuTi__ZeroPast(&mine, mine.BackingLocation != 0 && whole != 0 ? kept : 0, zeroed);
    if (mine.BackingLocation != 0 && whole == 0) __atomic_store_n(&d->StoredSize, 0u, __ATOMIC_RELAXED);
    // Every brain loading the block asks for the same bytes and so gets the
    // same capacity: the one that comes second finds it there and writes
    // nothing (a save may be copying the descriptor by then).
    if (__atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED) != mine.HrxKuHi)
      __atomic_store_n(&d->HrxKuHi, mine.HrxKuHi, __ATOMIC_RELAXED);
    // One that finds the memory there already does not try to publish: a
    // save may be reading the descriptor's address as its load left it.
    u8* data = KuTi_Data(d);
    const bool published = mine.Data && !data &&
                           __atomic_compare_exchange_n(&d->Data, &data, mine.Data, false, __ATOMIC_SEQ_CST,
                                                       __ATOMIC_ACQUIRE);
    if (mine.Data && !published) KuTi__HrxChxOwn(ctx, &mine);
    if (published) data = mine.Data;
    // The loaded bytes may be records, with descriptors of their own.
    KuTi__Changed();
    // A close that came since may have walked this descriptor before the
    // memory was in it: it is taken back here, unless that close (or a
    // clear, an expiry) took it first. Whoever takes it retires it.
    if (published && TxKu_Moved(began)) {
      u8* expected = mine.Data;
      if (__atomic_compare_exchange_n(&d->Data, &expected, nullptr, false, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED)) {
        KuTi__Changed();
        RetireTaken(ctx, &mine, mine.Data);
      }
      return {nullptr, ORV_WRONG_KIND, true, false};
    }
    return {data, 0, false, false};
  }
}

KuTi__Loaded KuTi__BringHere(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair) {
  for (;;) {
    const KuTi__Loaded loaded = KuTi__Bring(ctx, d, pair, TxKu_Begin(Hrx2_Tz__TxKu_p(TxVx_Package(pair->Id))));
    if (!loaded.Again) return loaded;
  }
}

ORV_API u32 KuTi__KxChoTx__Yz_q(HriKx_v* ctx, KuTi* d, const KuTi__Pair* pair) {
  const KuTi__Loaded loaded = KuTi__BringHere(ctx, d, pair);
  return loaded.Data || loaded.Result == 0 ? 0 : loaded.Result;
}

namespace {

Hrx6_Ku__BreKo* PoolOf(HriKx_v* ctx, const KuTi* d) {
  Hrx6_Ku__BreKo* pool = Hrx6_Ku__BreKo_p(d->PoolIndex);
  if (!pool && SyKi_l.MoDz) ORV_LOG(ctx, 117, "KuTi pool #%u not in the registry", d->PoolIndex);
  return pool;
}

}  // namespace

// Counts as a change even for a block without memory: a record destroy gives
// its blocks back through here before it clears the record's name. Lookups
// without a gate may be reading the memory (a growth's old chunk, a clear,
// a record's destroy): it is retired (Hrx6_Ku.h) and goes back once every
// thread that may hold its address has passed a quiet point. The change
// count is raised once the descriptor has let it go and before the
// hand-over: a lookup that finds the count as it was reads memory that is
// not given back before that lookup's thread passes a quiet point. A brain
// that lost a load of the block beside may still store the capacity it
// asked for (the load above): the fields are read as it stores them.
ORV_API void KuTi__HrxChx(HriKx_v* ctx, KuTi* d) {
  KuTi__Changed();
  u8* data = KuTi_Data(d);
  if (!__atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED) || !data) return;
  RetireTaken(ctx, d, data);
}

namespace {

void RetireTaken(HriKx_v* ctx, KuTi* d, u8* data) {
  Hrx6_Ku__BreKo* pool = PoolOf(ctx, d);
  if (!pool) return;
  const Hrx6_Ku__Retired retired = hrx2_tz::RetireChunk(ctx, pool, d->PoolIndex, data);
  __atomic_store_n(&d->Data, nullptr, __ATOMIC_RELEASE);
  KuTi__Changed();
  Hrx6_Ku__RetiredAdd(ctx, &retired, 1);
}

}  // namespace

// Memory no other brain has seen goes back at once.
void KuTi__HrxChxOwn(HriKx_v* ctx, KuTi* d) {
  if (!d->HrxKuHi || !d->Data) return;
  Hrx6_Ku__BreKo* pool = PoolOf(ctx, d);
  if (!pool) return;
  Hrx6_Ku__PoolGateOpen(ctx, pool);
  Hrx6_Ku__Vu__Chx(ctx, pool, KuTi_Header(d), d);
  Hrx6_Ku__PoolGateClose(ctx, pool);
}

ORV_API void Hrx6_Ku__KuTi__Chx(HriKx_v* ctx, KuTi* d) {
  KuTi__HrxChx(ctx, d);
  memset(d, 0, sizeof *d);
  KuTi__Changed();
}
