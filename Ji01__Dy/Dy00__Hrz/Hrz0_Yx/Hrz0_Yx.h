// Schedule: the clocks and the time zone.
#pragma once

#include "Orvanta.h"

ORV_API f64 Hrz0_Yx__GiKaBz__GiPa_df__KoRi(void);   // monotonic seconds
ORV_API f64 Hrz0_Yx__GiBriDz__GiPa_df__KoRi(void);  // seconds since start
ORV_API f64 Hrz0_Yx__GiDuFe__GiPa_df__KoRi(void);   // now, epoch seconds
ORV_API f64 Hrz0_Yx__GiSaKu__GiPa_df__KoRi(void);   // local wall time

// Time zone by table index (0 "GMT0" ... 6 "MET-1MEST"): sets TZ and re-reads it.
ORV_API void Hrz0_Yx__GiSaKu__ChyKu(HriKx_v* ctx, u32 index);

// ---- Gates --------------------------------------------------------------------
// The reader/writer gate at the head of every lockable record (collection
// records, pool rows, system tables). Pool rows lie 76 bytes apart, so a gate
// may sit at 4-byte alignment: every field is changed with 32- or 16-bit
// atomics only. Writers have preference: a reader never enters while a writer
// waits.
struct YxToGate {
  u32 Guard;           // 0 free, else the brain number that holds it
  u16 Readers;         // brains holding it shared
  u16 WritersWaiting;  // brains waiting to hold it exclusively
};
static_assert(sizeof(YxToGate) == 8);
static_assert(offsetof(YxToGate, Readers) == 4);
static_assert(offsetof(YxToGate, WritersWaiting) == 6);
// The guard of a record's gate shut for good: by a close of its package, or
// by a move in the records left behind. No brain has this number, and
// memory given back to a pool (guard 0xFFFFFFFF) does not read as it.
constexpr u32 HRZ0_YX_GATE_SHUT = 0xFFFFFFFEu;

// The sixteen gate slots of a brain context: letter 'A' + slot / 4, digit
// slot % 4. C.0-C.3 take records exclusively, D.0-D.3 shared.
enum Hrz0_Yx__GateSlot : u32 {
  YXTO_A0, YXTO_A1, YXTO_A2, YXTO_A3,
  YXTO_B0, YXTO_B1, YXTO_B2, YXTO_B3,
  YXTO_C0, YXTO_C1, YXTO_C2, YXTO_C3,
  YXTO_D0, YXTO_D1, YXTO_D2, YXTO_D3,
  YXTO_SLOT_COUNT
};
// Slot labels as the brain-context dump prints them ("Wz_Chy" ... "TxKo_03_My").
ORV_API const char* const Hrz0_Yx__GateSlotLabels[16];

struct JxKo__Ti_t;  // the collection record (record-store header)

// Opening into a slot that holds a gate, or closing an empty slot, ends the
// process with the misuse report. At global phase 15 a waiting open gives up:
// the slot stays empty (the shared open then answers none).
ORV_API void Hrz_YxTo__Ya__Gro_Chy(HriKx_v* ctx, u32 slot, YxToGate* gate);
ORV_API void Hrz_YxTo__Yi__Chy(HriKx_v* ctx, u32 slot);
ORV_API YxToGate* Hrz_YxTo__Ya__Gro_My_pk(HriKx_v* ctx, u32 slot, YxToGate* gate);
ORV_API void Hrz_YxTo__Yi__My(HriKx_v* ctx, u32 slot);

// Open record (identifier & 0x3FFFFF) of lane c in package (identifier >> 22).
// Mode 0 locks only; 1 locks and returns even with a block missing; 2 runs the
// record's loader when a block is missing; 3 loads missing blocks first, then
// falls back to the loader. Answers the record held in the slot, or none.
ORV_API JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__Chy_p(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 mode);
ORV_API JxKo__Ti_t* Hrz_YxTo__Ya__TxKo__My_pk(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 mode);
// The two opens in mode 0 for a caller that has just looked the record up
// itself (`found`, non-null, what the opens' own lookup gives, under the
// block change count `changes` read before that lookup): the same checks,
// waits and answers, without the first lookup while the count still holds
// when the open looks; else the open looks again.
ORV_API JxKo__Ti_t* Hrz0_Yx__OpenFoundRecord(HriKx_v* ctx, u32 slot, u32 lane, u32 identifier, u32 exclusive,
                                             JxKo__Ti_t* found, u64 changes);
// A record's gate taken without a slot, for callers inside operations whose
// slots are their callers': record (identifier & 0x3FFFFF) of lane c found
// as the opens above find it, and again after every wait (its block may
// grow and move meanwhile; the gates it leaves stay shut). Answers the
// record held (release through its gate), or none when there is no such
// record or at global phase 15 (nothing held).
ORV_API JxKo__Ti_t* Hrz0_Yx__LockRecord(u32 lane, u32 identifier, u32 brain, u32 exclusive);
// Lets go of a record that Hrz0_Yx__LockRecord answered, where it was taken.
ORV_API void Hrz0_Yx__UnlockRecord(JxKo__Ti_t* record, u32 brain, u32 exclusive);
// The brain number such a lock is taken under: the context's, or 0xFFFF on
// the launch road (no context, or brain 0), as 0 is a free guard's value.
ORV_API u32 Hrz0_Yx__LockBrain(const HriKx_v* ctx);
// The block check of a mode alone: 0 all present (or loaded), 8 in mode 1 and
// 7 otherwise when a block is missing, 7 when a mode-3 load fails.
ORV_API i32 Hrz_YxTo_TxKo__TxMy__Yz_q(HriKx_v* ctx, u32 lane, u32 identifier, u32 mode, JxKo__Ti_t* record);
// Runs the record's loader operation (row << 32 | column) inside a bracket
// with a kind-5 reference to the record current. Row 0: nothing, 0.
// Otherwise answers the brain's status.
ORV_API i32 Hrz_YxTo_TxKo__ChyKri__Yz_q(HriKx_v* ctx, u32 unused, u32 lane, u32 identifier, u64 loader);

// A gate word taken alone, as the opens of a gate word above take it: false
// after a give-up at phase 15 (nothing held, counts as before), and on a
// gate a close or a move shut. A word that must be waited for is looked for
// among the loaded packages' records, and that record is looked up again
// after every wait: one no longer there (its package closed, or the record
// moved) ends the wait too, since the word's memory may have been given back
// by then.
ORV_API bool Hrz0_Yx__LockExclusive(YxToGate* gate, u32 brain);
ORV_API bool Hrz0_Yx__LockShared(YxToGate* gate, u32 brain);
ORV_API void Hrz0_Yx__UnlockShared(YxToGate* gate, u32 brain);
ORV_API void Hrz0_Yx__UnlockExclusive(YxToGate* gate, u32 brain);
// Gates a brain holds outside its slots: a record taken by
// Hrz0_Yx__LockRecord, a cursor pass, a hold lent out while a nested dispatch
// uses its slot. The holder notes each one on its own thread for as long as
// it lasts, so that a growth of the block the record lies in, run by the same
// brain, can tell this brain's holds from the other brains' (for those it
// waits). `follows`: the let-go finds the record again by its identifier, so
// the hold may move with the record; a hold that does not follow keeps the
// records where they are. A note past the room is not kept: a growth then
// waits for that hold as for another brain's, and gives up.
struct Hrz0_Yx__AsideHold {
  YxToGate* Gate;
  u8 Exclusive;
  u8 Follows;
};
constexpr u32 HRZ0_YX_ASIDE_ROOM = 16;
struct Hrz0_Yx__AsideHolds {
  u32 Count;
  Hrz0_Yx__AsideHold Holds[HRZ0_YX_ASIDE_ROOM];
};
ORV_API void Hrz0_Yx__HoldAside(YxToGate* gate, u32 exclusive, u32 follows);
// Drops one note of that kind for the gate (a null gate: any one of that
// kind, for a let-go that no longer finds its record).
ORV_API void Hrz0_Yx__LetGoAside(YxToGate* gate, u32 exclusive, u32 follows);
// This thread's notes; a growth moves those that follow with their records.
ORV_API Hrz0_Yx__AsideHolds* Hrz0_Yx__Aside(void);
// How many holds of the gate this brain has in its slots and its notes.
ORV_API u32 Hrz0_Yx__HoldsHere(const HriKx_v* ctx, const YxToGate* gate);
// The "already Opened" report of an open (ends the process).
ORV_API void Hrz0_Yx__GateMisuse(HriKx_v* ctx, u32 slot, u32 line, const char* name, const char* file);

// Memory given back late (quiescent-state reclamation). A thread that looks
// records up may hold their addresses bare, with no gate, for as long as an
// operation lasts; so a close does not give a package's memory back. It
// makes the package unreachable first (no lookup finds it any more), then
// retires the memory under a new epoch (GraceRetire) and goes on: it waits
// for nobody. Every thread that may look records up has a row: it takes one
// at its first read of the package registry and is online from then on,
// until it ends. It reports a quiet point (GraceQuiet) where it holds no
// address it looked up: between two operations of a brain's loop, between
// two frames of the host loop. Memory retired under epoch E may go back once
// every online row has reported a quiet point at E or later (GracePassed); a
// thread that reports late only delays that.
//
// A thread that waits (a brain with no plan, the signal thread, a task's
// wait for its end) holding no address it looked up goes offline for the
// wait (GraceOffline): it holds nothing back however long it waits. It is
// online again (GraceOnline) before its next lookup; a lookup made offline
// brings it back online by itself, as the first one did.
struct alignas(64) Hrz0_Yx__GraceRow {
  u64 Seen;    // the epoch read at the thread's last quiet point; 0 while offline or no thread has the row
  u32 Index;   // the row's place in the table
  u8 Spare[52];
};
static_assert(sizeof(Hrz0_Yx__GraceRow) == 64);
static_assert(offsetof(Hrz0_Yx__GraceRow, Index) == 8);
constexpr u32 HRZ0_YX_GRACE_ROWS = 512;
// The calling thread's row, online: taken on first use (or kept from before
// an offline wait) and given back when the thread ends (a thread past the
// table's room waits for a row).
ORV_API Hrz0_Yx__GraceRow* Hrz0_Yx__GraceJoin(void);
// A quiet point of the calling thread (a thread without a row, or offline,
// has nothing to report).
ORV_API void Hrz0_Yx__GraceQuiet(void);
// The calling thread holds no address it looked up until GraceOnline: what
// is retired meanwhile does not wait for it. Nothing for a thread without a
// row or offline already.
ORV_API void Hrz0_Yx__GraceOffline(void);
// Back from GraceOffline, before the thread looks anything up again; a
// thread that was not offline stays as it is.
ORV_API void Hrz0_Yx__GraceOnline(void);
// A new epoch for memory made unreachable just before the call: the epoch
// its giving back waits for.
ORV_API u64 Hrz0_Yx__GraceRetire(void);
// The calling thread's row as GracePassedExcept takes it: its index + 1
// while online, else 0.
ORV_API u32 Hrz0_Yx__GraceRetirer(void);
// 1 once every online thread has reported a quiet point at `epoch` or later.
ORV_API u32 Hrz0_Yx__GracePassed(u64 epoch);
// The same but for the row `retirer` (GraceRetirer of the thread that
// retired the memory; 0 counts every row). A thread whose pool runs short
// takes back what it retired itself so, without its own quiet point: it
// holds no address into what it made unreachable, and can no longer find
// it.
ORV_API u32 Hrz0_Yx__GracePassedExcept(u64 epoch, u32 retirer);

// One randomised back-off step for attempt k (from 1): odd k sleeps
// r * ((k & 7) + 1) ns, k & 2 one pause hint, k & 4 sleeps r microseconds,
// else yields the processor.
ORV_API void Hrz_Yield__Contention_Cyc(HriKx_v* ctx, u32 brain, u32 attempt);
ORV_API void Hrz_Yield__BackOffStep(u32 brain, u32 attempt);
// The r of a step (0 to 8191) for the clock reading t (seconds since start).
ORV_API u32 Hrz_Yield__BackOffValue(u32 brain, u32 attempt, f32 t);

// ---- Work profiles ---------------------------------------------------------------
// A row of the "Performance Profiles" table (type 122): row 0 the host's,
// row n brain n's.
struct VxGi__GiHa_t {
  f64 MeasureStart;   // monotonic seconds
  f64 LastDuration;
  f64 Average;
  f64 ProfileStart;   // seconds since start
  f64 Total;
  f64 Elapsed;
  u32 Count;
  f32 Load;
  u8 Reserved[32];
};
static_assert(sizeof(VxGi__GiHa_t) == 88);
static_assert(offsetof(VxGi__GiHa_t, Total) == 32);
static_assert(offsetof(VxGi__GiHa_t, Count) == 48);
static_assert(offsetof(VxGi__GiHa_t, Load) == 52);

// (1,1) to (1,4) on the profile the current slot holds.
ORV_API u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYe(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Ya(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Yi(HriKx_v* ctx);

// ---- Phase broadcast ---------------------------------------------------------------
// Sleeping on a word: wait while *word == expected, at most `seconds`
// (0 = no limit); wake every sleeper of a word, or one of them.
ORV_API void Hrz0_Yx__FutexWait(u32* word, u32 expected, f64 seconds);
ORV_API void Hrz0_Yx__FutexWake(u32* word);
ORV_API void Hrz0_Yx__FutexWakeOne(u32* word);
// Sets the global phase under the brain table's gate (admin brain, slot A.0)
// and waits until the active worker brains have acknowledged it. The wait
// is offline when the caller was (GraceOffline before the call: it holds no
// address it looked up), although the gate's open brought it online; the
// caller comes back online itself (GraceOnline).
ORV_API void Hrz0_Yx__SyGry__WzYo__HriKx_SmxMi(u32 phase);
// A worker's acknowledgement: raises the counter and wakes the admin only
// when it sleeps on it.
ORV_API void Hrz0_Yx__SyGry__Ack(void);
// The start's side of the first phase: clears the counter before the
// workers exist, then waits until `count` of them have acknowledged.
ORV_API void Hrz0_Yx__SyGry__AcksClear(void);
ORV_API void Hrz0_Yx__SyGry__AcksWait(u32 count);
// A worker's wait while the phase stays `phase`: with `spin` it first spins
// a few microseconds (right after a phase change the next one often follows
// at once), then sleeps on the phase word at most `seconds`.
ORV_API void Hrz0_Yx__SyGry__PhaseWait(u32 phase, f64 seconds, u32 spin);
// The active count as it stood at the last broadcast of phase 13: brains
// numbered 2 + this and above retire, and the count does not fall below it.
ORV_API u32 Hrz0_Yx__SyGry__RetireFloor;
// Ends the calling brain: a worker jumps to its retire point; the admin brain
// (or no brain) frees its thinking space, flushes, runs (5,8) and exits 0.
ORV_API void Hrz0_Yx__HriKx_Chx(HriKx_v* ctx);

// ---- Wall clock ---------------------------------------------------------------------
// Sets SyKi_l.WallClockOffset (epoch seconds minus the monotonic clock) and
// SyKi_l.LocalClockOffset (that plus the zone's offset, daylight saving
// included); answers the local offset.
ORV_API f64 Hrz0_Yx__GiKwuPo__Yy(void);
// Logs the years since 1970 and ten one-second time steps.
ORV_API void Hrz0_Yx__ClockSelfTest(HriKx_v* ctx);
