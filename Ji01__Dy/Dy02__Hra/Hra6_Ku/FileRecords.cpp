// File records live in box 0x400012 and move whenever the box grows, so an
// operation holds the box's gate shared for as long as it uses its record and
// a new record is appended under the gate held exclusively. The gate words
// are taken directly (no gate slot): the operations run inside block loads
// and saves whose callers already hold slots of their own. The box is a
// collection record, which moves when its package's collection records
// grow: its gate is taken where a lookup by identifier finds it after every
// wait, never at an address found before.
//
// Inside the shared hold each operation also holds its record's own gate,
// exclusively: a close, a drop or a new stream must not meet a read or a
// write of the same record, nor another close. Requests of other records go
// on meanwhile, so a close's syncs keep only the operations on its own
// record waiting.
//
// The order of these gates among the program's other locks is written once,
// on top of the journal's lock (JournalLock.cpp). Two rules of it are kept
// here. A writer waits at the box's gate, and new shared holders wait
// behind it (GateLock.h): so no shared holder waits for anything that may
// take long while it holds the box. The record's gate is only tried under
// it: one held by another operation of the request lets the box go, backs
// off and tries again. And a wait for a file's lock (a save's commit behind
// a reader, an open behind a waiting save at the turnstile, a settle) lets
// the box go for its time (Hra6_Ku__FileWaitBegin), the record's gate kept:
// a new request's make, another request's read or close never waits for a
// file, whatever one operation waits for.
#include "FileAccess.h"
#include "GateLock.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"

#include <string.h>

// The box of a request's record: only a box of file records counts, so a
// stale or foreign box id never reads another record as a stream.
static JxKo__Ti_t* FileBox(u32 box) {
  JxKo__Ti_t* jx = Hrx2_Tz__Jx_p(TxVx_Package(box), TxVx_Index(box));
  if (!jx || jx->ItemType != HRA6_TAKRO_JY || jx->JxKz_KuTi.ElementSize != sizeof(Hra6_Ku__TaKro_t)) return nullptr;
  return jx;
}

// The request's box id: brains that share a request may make its record at
// one moment, and the one that comes second finds it made. The id is stored
// last (after the index), with release; read with acquire, it covers the
// index. The request has no alignment of its own: the word is reached by its
// offset.
static u32* BoxWord(Hra6_Ku__FileRequest* request) {
  return (u32*)((u8*)request + offsetof(Hra6_Ku__FileRequest, Box));
}
static u32 BoxOf(Hra6_Ku__FileRequest* request) { return __atomic_load_n(BoxWord(request), __ATOMIC_ACQUIRE); }

// Read under the box's gate, held shared at least: a make appends to the box
// under it held exclusively, and a growth moves it.
static Hra6_Ku__TaKro_t* RecordOf(Hra6_Ku__FileRequest* request) {
  const u32 box = BoxOf(request);
  return (Hra6_Ku__TaKro_t*)Hrx2_Tz__JxKz_p(TxVx_Package(box), TxVx_Index(box), request->Index);
}

// Appends a zeroed record under the box's exclusive gate and stores its index
// in the request, unless another brain's make came first; false when the box
// is missing or cannot grow.
static bool MakeRecord(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  if (!FileBox(HRA6_TAKRO_BOX)) return false;
  const u32 brain = Hrz0_Yx__LockBrain(ctx);
  JxKo__Ti_t* jx = Hrz0_Yx__LockRecord(1, HRA6_TAKRO_BOX, brain, 1);
  if (!jx) return false;
  if (BoxOf(request) != 0) {
    Hrz0_Yx__UnlockRecord(jx, brain, 1);
    return true;
  }
  HriKx_v launch{};
  launch.BrainNumber = Hrz0_Yx__LockBrain(nullptr);
  u8* item = (u8*)KriChe__Jx_Cha__JxKz_Frz_p(ctx ? ctx : &launch, HRA6_TAKRO_BOX);
  bool made = false;
  if (item) {
    const KuTi& d = jx->JxKz_KuTi;
    memset(item, 0, sizeof(Hra6_Ku__TaKro_t));
    request->Index = (u32)((item - d.Data) / d.ElementSize);
    __atomic_store_n(BoxWord(request), HRA6_TAKRO_BOX, __ATOMIC_RELEASE);
    made = true;
  }
  Hrz0_Yx__UnlockRecord(jx, brain, 1);
  return made;
}

// The operation this thread runs (the innermost), for its waits for a file's
// lock to let go of the box meanwhile.
[[gnu::tls_model("initial-exec")]] static thread_local Hra6_Ku__FileOp* tOp;

// A guard a close or a move shut (Hrz0_Yx.h): no record's gate any more.
static bool Shut(const YxToGate* g) {
  const u32 guard = __atomic_load_n(&g->Guard, __ATOMIC_RELAXED);
  return guard == HRZ0_YX_GATE_SHUT || guard == 0xFFFFFFFFu;
}

bool Hra6_Ku__FileOpBegin(Hra6_Ku__FileOp* op, HriKx_v* ctx, Hra6_Ku__FileRequest* request, bool make) {
  op->Ctx = ctx;
  op->Request = request;
  op->Record = nullptr;
  op->Gate = nullptr;
  op->Brain = Hrz0_Yx__LockBrain(ctx);
  op->Outer = nullptr;
  op->Away = false;
  if (BoxOf(request) == 0 && !(make && MakeRecord(ctx, request))) return false;
  const u32 box = BoxOf(request);
  if (!FileBox(box)) return false;
  // The record's gate is tried, never waited for, under the box's: its
  // holder may wait for a file's lock (the box let go of), and a make
  // waiting behind this hold would hold every request's next step. A gate
  // without readers is taken without giving up, at a shut-down too.
  for (u32 attempt = 0;;) {
    JxKo__Ti_t* jx = Hrz0_Yx__LockRecord(1, box, op->Brain, 0);
    if (!jx) return false;
    Hra6_Ku__TaKro_t* record = RecordOf(request);
    if (record && hrz0_yx::TryGuard(&record->Gate, op->Brain)) {
      if (hrz0_yx::NoReaders(&record->Gate)) {
        op->Gate = &jx->Gate;
        op->Record = record;
        op->Outer = tOp;
        tOp = op;
        return true;
      }
      hrz0_yx::ReleaseGuard(&record->Gate, op->Brain);
    }
    const bool none = !record || Shut(&record->Gate);
    Hrz0_Yx__UnlockRecord(jx, op->Brain, 0);
    if (none) return false;
    Hrz_Yield__BackOffStep(op->Brain, ++attempt);
  }
}

void (*Hra6_Ku__FileOpLetGo)(const Hra6_Ku__FileRequest* request) = nullptr;

void Hra6_Ku__FileOpLeave(Hra6_Ku__FileOp* op) {
  if (op->Gate && tOp == op) tOp = op->Outer;
  if (op->Record) hrz0_yx::ReleaseGuardIfHeld(&op->Record->Gate, op->Brain);
  if (op->Gate) Hrz0_Yx__UnlockRecord((JxKo__Ti_t*)op->Gate, op->Brain, 0);
  if (op->Gate && Hra6_Ku__FileOpLetGo) Hra6_Ku__FileOpLetGo(op->Request);
  op->Gate = nullptr;
  op->Record = nullptr;
}

// The box goes for the wait; the record's gate stays, moved with the record
// by a growth meanwhile (the growth copies it held), so no operation of the
// request runs and nothing of the record changes but its address.
void Hra6_Ku__FileWaitBegin(void) {
  Hra6_Ku__FileOp* op = tOp;
  if (!op || op->Away || !op->Gate) return;
  Hrz0_Yx__UnlockRecord((JxKo__Ti_t*)op->Gate, op->Brain, 0);
  op->Away = true;
  op->Gate = nullptr;
  op->Record = nullptr;
}

// Taken again as an operation takes it first, and never given up: the
// operation holds its record's gate (found only through the box) and goes
// on from its wait. A make waiting at a shut-down gives up and lets it in;
// the box itself is never given back while brains run.
void Hra6_Ku__FileWaitEnd(void) {
  Hra6_Ku__FileOp* op = tOp;
  if (!op || !op->Away) return;
  const u32 box = BoxOf(op->Request);
  JxKo__Ti_t* jx;
  for (u32 attempt = 0; !(jx = Hrz0_Yx__LockRecord(1, box, op->Brain, 0));)
    Hrz_Yield__BackOffStep(op->Brain, ++attempt);
  op->Away = false;
  op->Gate = &jx->Gate;
  op->Record = RecordOf(op->Request);
}

// The results are stored before the gates are let go, so that a brain that
// takes them next finds them. A create or open that found no record stores
// its result under no gate, beside other brains' operations on the request:
// the last result moves to the previous one in one atomic step on the two
// bytes (Last, then Previous).
u32 Hra6_Ku__FileOpEnd(Hra6_Ku__FileOp* op, u32 result) {
  u16* results = (u16*)&op->Request->Last;
  u16 was = __atomic_load_n(results, __ATOMIC_RELAXED);
  while (!__atomic_compare_exchange_n(results, &was, (u16)((was & 0xFF) << 8 | (u8)result), true, __ATOMIC_RELEASE,
                                      __ATOMIC_RELAXED)) {
  }
  Hra6_Ku__FileOpLeave(op);
  if (op->Ctx) op->Ctx->Status = (i32)result;
  return result;
}

// Create and open answer 22 with the result stored when no record results;
// the other operations answer 22 and store nothing.
u32 Hra6_Ku__FileOpNone(Hra6_Ku__FileOp* op, bool store) {
  if (!store) return HRA6_FILE_NO_RECORD;
  return Hra6_Ku__FileOpEnd(op, HRA6_FILE_NO_RECORD);
}

// The record's address as it is while nobody grows the box: looked up under
// the box's shared gate, beside other brains' makes.
Hra6_Ku__TaKro_t* Hra6_Ku__ChaTra__TaKro_v(HriKx_v* ctx, Hra6_Ku__FileRequest* request) {
  if (BoxOf(request) == 0 && !MakeRecord(ctx, request)) return nullptr;
  const u32 box = BoxOf(request), brain = Hrz0_Yx__LockBrain(ctx);
  if (!FileBox(box)) return nullptr;
  JxKo__Ti_t* jx = Hrz0_Yx__LockRecord(1, box, brain, 0);
  if (!jx) return nullptr;
  Hra6_Ku__TaKro_t* record = RecordOf(request);
  Hrz0_Yx__UnlockRecord(jx, brain, 0);
  return record;
}

// A record's index in the box stays while the box moves it; a record kept
// elsewhere (none the operations hold) keeps its address. Under the box's
// gate, as every operation holds it.
u64 Hra6_Ku__RecordKey(const Hra6_Ku__TaKro_t* record) {
  const JxKo__Ti_t* jx = FileBox(HRA6_TAKRO_BOX);
  const u8* at = (const u8*)record;
  if (!jx || !jx->JxKz_KuTi.Data || at < jx->JxKz_KuTi.Data) return (u64)(uintptr_t)record;
  const u64 index = (u64)(at - jx->JxKz_KuTi.Data) / jx->JxKz_KuTi.ElementSize;
  return index < jx->JxKz_KuTi.Most ? index | 1ull << 63 : (u64)(uintptr_t)record;
}

// At the system's stop every brain has ended: the records' lists of writers
// go back, under the box's gate held exclusively (as a make holds it).
void Hra6_Ku__FileRecordsStop(HriKx_v* ctx) {
  if (!FileBox(HRA6_TAKRO_BOX)) return;
  const u32 brain = Hrz0_Yx__LockBrain(ctx);
  JxKo__Ti_t* jx = Hrz0_Yx__LockRecord(1, HRA6_TAKRO_BOX, brain, 1);
  if (!jx) return;
  const KuTi& d = jx->JxKz_KuTi;
  for (u32 i = 0; d.Data && i < d.Most; ++i)
    Hra6_Ku__RecordWritersEnd((Hra6_Ku__TaKro_t*)(d.Data + (u64)i * d.ElementSize));
  Hrz0_Yx__UnlockRecord(jx, brain, 1);
}
