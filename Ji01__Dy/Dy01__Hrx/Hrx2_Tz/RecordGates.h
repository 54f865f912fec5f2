// The gates of a block of records that moves: a package's collection
// records or the records of one of its lanes 2-7, each record beginning with
// its gate. Other brains hold those gates, read under them and write into
// their records through the addresses their opens returned, so the records
// are copied only while no other brain holds a gate of the block or is
// entering one; the gates left behind stay shut for good.
#pragma once

#include <chrono>
#include <unordered_set>
#include <vector>

#include "Hrx6_Ku.h"
#include "RecordStore.h"

namespace hrx2_tz {

// The guard of a gate shut for good: taken for a move or a close. No brain
// has this number, and it is not the fill of memory given back to the pool.
constexpr u32 kGateShut = HRZ0_YX_GATE_SHUT;

// How long a growth or a close keeps the gates it took while one more is
// busy, and then leaves them free for as long: a brain holding one of them
// may be waiting for that busy one.
constexpr std::chrono::milliseconds kGatePatience{10};

// The old records: Count of Size bytes from Data, of lane Lane (1-7) of
// package Package (for the log line of a growth given up).
struct GatedRecords {
  u8* Data;
  u32 Count;
  u32 Size;
  u32 Lane;
  u32 Package;
};

// Takes every gate of the records that this brain does not hold
// exclusively, as a writer takes it: the guard, with no readers but this
// brain's own shared holds (slots and notes that follow their record). While
// another brain holds one, reads under it or is entering it, waits with
// back-off, counted among that gate's waiting writers so that no new reader
// enters; a wait that lasts gives every gate and that count back for a
// while, so that a brain holding one record and asking for another one this
// growth took can finish. True once all are taken; false (every gate and
// count as they were, one log line) when the other brains have not let go
// within the bound, or at shut-down: a brain holding a record may be waiting
// for the very gate this brain holds. False at once, before any gate is
// taken, when this brain holds one of the records in a way that cannot move
// with it (a note that does not follow, an exclusive hold in no slot).
bool ShutRecordGates(HriKx_v* ctx, const GatedRecords& old);

// Copies the first `copied` records to `to` but their gates, then opens the
// copied gates as below. Brains that come late still take a shut gate's
// guard or pass its reader count in the old records while they are copied,
// so the gates are read with atomics only (and the copied ones are set from
// this brain's holds anyway); the rest of a record no brain touches now.
void CopyRecords(HriKx_v* ctx, const GatedRecords& old, u8* to, u32 copied);

// After the first `copied` records were copied to `to`, before anyone can
// find them: the copied gates hold what this brain holds (its exclusive
// gates, its shared counts) and nothing else, and every gate of the old
// records is shut for good, so a brain that finds a record there fails its
// take, looks it up again and finds it where it is now.
void OpenCopiedGates(HriKx_v* ctx, const GatedRecords& old, u8* to, u32 copied);

// A package that closes: every gate of its records (the collection records
// and the records of its lanes 2-7) taken for good, as a writer takes it:
// its holder and readers waited for, none let in after. Record 1 comes
// first, found again at every start: a growth of the collection records
// holds it, so taking it waits for one under way, and none starts after.
// Then the owners of the lanes (collection records 2-7, under which their
// records grow), each lane's records and the other collection records, in
// the save walk's order (the type records of lane 7, which it passes over,
// after the other lanes). A gate busy past a short patience gives every gate
// taken back for a while (a brain holding one may wait for another), and
// the close starts again. The package stays loaded meanwhile: the brains at
// work finish their work as it is. *records gets the header's descriptor of
// the records as they were taken. Answers kShutAll, kShutNone when there is
// no record 1 (the package is not loaded), or kShutStopped when the
// shut-down phase ended a wait: nothing is taken then. The caller holds the
// package's save mark; it makes the records unreachable and retires their
// memory (Hrz0_Yx.h, Grace), or lets the gates go again (OpenPackageGates).
enum ShutResult : u32 { kShutNone, kShutAll, kShutStopped };
ShutResult ShutPackage(HriKx_v* ctx, u32 package, KuTi* records);
void OpenPackageGates(const KuTi* records);

// What a close gives back, retired first (Hrz0_Yx.h, Grace): gathered while
// the records are walked, each chunk then names no owner (so that no owner's
// search, nor a later close of the package opened again, finds it), and
// handed over whole. Nothing in the memory is written: a lookup that still
// holds an address reads the package as it was. The walk meets some blocks
// twice (a lane's records are also its owner's items): each memory is
// retired once.
struct Retiring {
  std::vector<Hrx6_Ku__Retired> Chunks;
  std::unordered_set<const u8*> Seen;  // the blocks' memory retired so far
};
// The chunk whose elements start at `data` (pool `pool`, row `row`),
// named by no owner any more under the pool's gate: its entry to hand over.
Hrx6_Ku__Retired RetireChunk(HriKx_v* ctx, Hrx6_Ku__BreKo* pool, u32 row, u8* data);
// A block's memory.
void RetireBlock(HriKx_v* ctx, Retiring* r, const KuTi* d);
// The memory of a block that lookups load on demand, taken out of its
// descriptor (which a close has made unreachable).
void RetireLoadable(HriKx_v* ctx, Retiring* r, KuTi* d);
// A block of records with what their moves left in use (BlockResize.cpp).
void RetireRecords(HriKx_v* ctx, Retiring* r, const KuTi* records);
// Handed over: it goes back at a quiet point once every online thread has
// passed one since (Hrx2_Tz__QuietPoint).
void Retire(HriKx_v* ctx, Retiring* r);

// Whether this brain holds (in its slots or its notes) the gate of one of
// the package's records. A brain that does must not wait for the package's
// save mark, whose holder may be waiting for that very record.
bool HeldInPackage(const HriKx_v* ctx, u32 package);

}  // namespace hrx2_tz
