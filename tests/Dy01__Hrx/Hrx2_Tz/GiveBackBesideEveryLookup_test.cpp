// Memory given back beside each exported call that looks records up, whatever
// road the call takes (with a gate or bare). One table: each way memory goes
// back, beside each call.
// - Close: package 5 is closed and opened again from its files, round
//   after round.
// - The others keep package 5 loaded while the giving brain, holding the
//   owning record's gate exclusively as the store's writers do, gives back
//   the plain blocks the calls read bare (collection 27's groups and items,
//   31's and 32's, 10's items and the buffer of a lane-2 record): a growth's
//   or a shrink's old chunk, a clear (a record's destroy and a collection
//   reset give a block's memory back so), the pool's expiry of the buffer,
//   or a whole second pool's region, which the blocks pass through.
// After each give-back another brain takes a chunk of the size given back
// (or a heap block of the region's) and fills it, as a new block would.
// Other brains call one of the lookups in a loop, passing their quiet point
// between two calls as a brain does between operations; one of them never
// passes it, and ends after a few rounds. Every answer is one the call gives
// at rest with the store as it was or as it is after a give-back (with the
// package loaded or closed, for the close); nothing crashes or runs away;
// and once every brain has passed its quiet point or ended, all the memory
// given back is in the pool.
//
// A close of package 0 gives nothing back, and one refused to a brain that
// holds one of its records changes nothing. The store open's install forgets the
// places in a companion it made anew while another brain grows a lane's
// records, which copies their descriptors.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <tuple>

#include "Hro0_Bri.h"
#include "Hrx1_To.h"
#include "Resolution.h"
#include "SaveSweep.h"
#include "SelfTests.h"

namespace {

using orvanta_test::SaveSweep;
using Clock = std::chrono::steady_clock;

constexpr u32 kBox = 10;  // 300 items of 32 bytes
constexpr u32 kBoxItems = 300, kBoxItemSize = 32;
// Lane 7's elements of the fixture's type record: the 4 items of its field
// group, which is group 1 of collection 27.
constexpr u32 kLaneSevenKind = 7 * 4 + 1;
constexpr u32 kTypeFields = 4;
// A typed value: type record 98 (lane 7), its value descriptors in
// collection 31 (the whole type, then a member of four f32s at offset 0),
// four values of it in collection 32, and the same four in the buffer
// (sub-block 2) of lane 2's record 1, kept in the companion: the pool's
// expiry takes such a buffer away.
constexpr u32 kValueType = 98, kValueFields = 31, kValues = 32;
constexpr u32 kValueCount = 4;
constexpr u32 kSignal = 1;
constexpr u32 kDescriptorType = 331, kVectorType = 2001;
// A call that has not come back after this long ran away.
constexpr auto kRunaway = std::chrono::seconds(60);
// The second pool, which the blocks pass through before its region goes.
constexpr u32 kSecondPool = 2, kSecondPoolBytes = 4u << 20;

std::string Hex(u64 v) {
  char text[24];
  snprintf(text, sizeof text, "0x%llX", (unsigned long long)v);
  return text;
}

void Name(void* record, u32 lane) {
  const u64 name = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 1), lane);
  memcpy((u8*)record + 8, &name, 8);
}

class GiveBackBesideEveryLookup;

// A typed getter's answer and the four values it read.
struct Answer {
  u64 Read;
  Hro1_Zz__Vec4 Out;
  bool operator==(const Answer& o) const { return Read == o.Read && memcmp(&Out, &o.Out, sizeof Out) == 0; }
  std::string Text() const {
    return std::to_string(Read) + ": " + std::to_string(Out.x) + " " + std::to_string(Out.y) + " " +
           std::to_string(Out.z) + " " + std::to_string(Out.w);
  }
};

// What one call answered: as with the package loaded (as before a
// give-back), as with it closed, something either may give (an index past
// the lane answers "not in use" either way), or wrong.
enum Seen : u32 { kAsLoaded, kAsClosed, kEither, kWrong, kSeen };
constexpr const char* kSeenNames[kSeen] = {"as loaded", "as closed", "either", "wrong"};

// How the memory goes back.
enum Giving : u32 { kClose, kGrowth, kShrink, kClear, kExpiry, kRegion };
struct GiveBack {
  const char* Name;
  Giving What;
};
void PrintTo(const GiveBack& g, std::ostream* out) { *out << g.Name; }

// A looking brain: its context and its own export file.
struct Looker {
  HriKx_v Ctx{};
  FILE* Export = nullptr;
};

struct Lookup {
  const char* Name;
  Seen (GiveBackBesideEveryLookup::*Call)(Looker&, u32 i);
  u32 Reads;  // bit n: the call reads block kGiven[n] (below) bare
};
void PrintTo(const Lookup& l, std::ostream* out) { *out << l.Name; }

// A block whose memory goes back: sub-block `Sub` of record `Record` of lane
// `Lane` (lane 1: the collection records) of package 5.
struct Given {
  u32 Lane, Record, Sub;
};
constexpr Given kGiven[] = {{1, 27, 2}, {1, 27, 3}, {1, kValueFields, 2}, {1, kValueFields, 3},
                            {1, kValues, 3}, {1, kBox, 3}, {2, kSignal, 2}};
constexpr u32 kSignalBufferAt = 6;
constexpr Given kSignalBuffer = kGiven[kSignalBufferAt];
// What the calls read: lane 7's elements (the type's field group in
// collection 27), the stored values (31's descriptors, 32's values and the
// buffer), or anything (the walks and the record lookups).
constexpr u32 kFieldGroup = 0x03, kStoredValues = 0x5C, kEveryBlock = 0x7F;
// The blocks a give-back of this kind goes through for a call: the expiry
// takes only the buffer.
constexpr u32 GivenBlocks(Giving what, u32 reads) { return what == kExpiry ? 1u << kSignalBufferAt : reads; }
// The round-th of them, in turn.
const Given& Nth(u32 blocks, u32 round) {
  const u32 k = round % (u32)__builtin_popcount(blocks);
  u32 at = 0;
  for (u32 seen = 0;; ++at)
    if (blocks >> at & 1 && seen++ == k) break;
  return kGiven[at];
}

class GiveBackBesideEveryLookup : public SaveSweep,
                                  public ::testing::WithParamInterface<std::tuple<GiveBack, Lookup>> {
 protected:
  void SetUp() override {
    SaveSweep::SetUp();
    if (HasFatalFailure()) return;
    static_assert(kFields == 27);
    // A lookup of a package not loaded reports as the store's lookups do;
    // the report returns here.
    Launch.Fatal = orvanta_test::RecordFatal;
    // The closing brain works on package 5 (its editor's current package).
    WorkOn(kSituations, TxVx_Make(kN, 1));
    Closer = OtherBrain(4);
    Closer.Mind = Brain.Mind;
    Brain.Mind = nullptr;
    MakeTypedValues();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Items(kBox)->ElementSize, kBoxItemSize);
    ASSERT_EQ(Items(kBox)->Most, kBoxItems);
    ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
    // The buffer comes again as a load takes it: on the list the pool expires.
    KuTi__HrxChx(&Brain, Block(kSignalBuffer));
    Hrx2_Tz__QuietPoint(&Brain);
  }

  void TearDown() override {
    Closer.Mind = nullptr;
    if (Hrx6_Ku__BreKo* second = Hrx6_Ku__BreKo_p(kSecondPool); second && second->Memory)
      Hrx6_Ku__BreKo__Chx(second);
    SaveSweep::TearDown();
  }

  // Type record 98 with a member of four f32s, and four values of it in
  // collection 32 and in the buffer of lane 2's record 1.
  void MakeTypedValues() {
    KuTi* types = &Collection(kN, 7)->JxKz_KuTi;
    const KuTi__Pair lane{TxVx_Make(kN, 0), 28};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, types, kValueType + 1, &lane), 0u);
    types->Most = types->Fo = kValueType + 1;
    JxKo__Ti_t* fields = MakeCollection(kN, kValueFields, kDescriptorType, sizeof(JyNo__Ti_t), 2, 1, 0x20);
    ASSERT_NE(fields, nullptr);
    const JxRe__Ti_t group{0, 2, 2, 0};
    memcpy(fields->JxRe_KuTi.Data, &group, sizeof group);
    JyNo__Ti_t* d = (JyNo__Ti_t*)fields->JxKz_KuTi.Data;
    memset(d, 0, 2 * sizeof *d);
    d[0].JyNy_wJy = TxVx_Make(kN, kValueType);
    d[0].Bits = JYNO_STRUCTURED;
    d[1].JyNy_wJy = kVectorType;
    d[1].Bits = JYNO_NUMERIC | 5 << 3 | 3 << 7 | 2 << 9;  // four f32s
    d[1].Min = -1000;
    d[1].Max = 1000;
    JyKo__Ti_t* type = (JyKo__Ti_t*)Record(kN, 7, kValueType);
    memset(type, 0, sizeof *type);
    Name(type, 7);
    type->Size = sizeof(Hro1_Zz__Vec4);
    type->Groups[0] = Hrx0_Ta__ElementRefMake(TxVx_Make(kN, kValueFields), 0);
    JxKo__Ti_t* values = MakeCollection(kN, kValues, TxVx_Make(kN, kValueType), sizeof(Hro1_Zz__Vec4), kValueCount, 0);
    ASSERT_NE(values, nullptr);
    auto* signal = (JaKo__Ti_t*)Record(kN, 2, kSignal);
    signal->ElementType[1] = TxVx_Make(kN, kValueType);
    KuTi* buffer = TxKo_KuTi(signal, 2);
    MakeCollectionBlock(buffer, TxVx_Make(kN, kSignal), TxVx_Make(kN, kValueType), Tx_TiJy__JaGwy_k,
                        sizeof(Hro1_Zz__Vec4), kValueCount);
    buffer->Flags = (u16)((buffer->Flags & ~0xE0u) | KUTI_CLASS_SECOND_HANDLE << 5);
    for (u32 i = 0; i < kValueCount; ++i) {
      Want[i] = Hro1_Zz__Vec4{0.5f + (f32)i, -(f32)i, 100.25f * (f32)i, -250};
      memcpy(values->JxKz_KuTi.Data + i * sizeof(Hro1_Zz__Vec4), &Want[i], sizeof Want[i]);
      memcpy(buffer->Data + i * sizeof(Hro1_Zz__Vec4), &Want[i], sizeof Want[i]);
    }
  }

  u64 Close() { return JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi(&Closer); }

  // The package the closing brain's editor names.
  void CloseOf(u32 package) {
    const u32 id = TxVx_Make(package, 1);
    memcpy((u8*)Hrx2_Tz__JxKz_p(1, kSituations, 1) + 8, &id, 4);
  }

  // Every lookup of a package not loaded logs and reports: a sweep of many
  // rounds keeps only the latest round's.
  static void ForgetTheReports() {
    orvanta_test::ClearLog();
    std::lock_guard<std::mutex> lock(orvanta_test::LogMutex());
    orvanta_test::FatalRecords().clear();
  }

  u32 FreeBytes() const { return Pool->ListBytes[HRX6_TIHO]; }

  // Whether round `round` of a sweep runs: a few seconds' worth of them at
  // most, unless the environment asks for a number of rounds.
  static bool MoreRounds(u32 round, u32 rounds, Clock::time_point start) {
    static const bool asked = getenv("ORVANTA_SAVE_SWEEP_ROUNDS") != nullptr;
    return round < rounds && (asked || Clock::now() - start < std::chrono::seconds(3));
  }

  // The failures the brains saw, the first few.
  Seen Wrong(const std::string& what) {
    std::lock_guard<std::mutex> lock(FailedMutex);
    if (Failed.size() < 8) Failed.push_back(what);
    return kWrong;
  }
  std::string Failures() {
    std::lock_guard<std::mutex> lock(FailedMutex);
    std::string all;
    for (const std::string& f : Failed) all += f + "\n";
    return all;
  }

  // ---- The give-backs ------------------------------------------------------

  KuTi* Block(const Given& g) { return TxKo_KuTi(Record(kN, g.Lane, g.Record), g.Sub); }
  static KuTi__Pair PairOf(const Given& g) { return {TxVx_Make(kN, g.Record), g.Lane * 4 + g.Sub}; }
  // The bytes of the chunk a block holds (0: none).
  static u32 ChunkBytes(const KuTi* d) {
    const u8* data = KuTi_Data(d);
    return data ? Zz1_KuZy_Gry__Frz_wu(((const KuTi__BlockHeader*)(data - KUTI_HEADER_BYTES))->SizeClass) : 0;
  }

  // The block moved into a chunk of pool `to` as a resize moves it: the
  // elements and stamps copied, the descriptor's memory address stored
  // last, the old chunk given back. The giving brain holds the record.
  u32 MoveToPool(const Given& g, u32 to) {
    KuTi* d = Block(g);
    const KuTi__Pair pair = PairOf(g);
    if (!d->Data) {
      if (u32 r = KuTi__KxChoTx__Yz_q(&Closer, d, &pair)) return r;
    }
    KuTi moved = *d;
    moved.PoolIndex = to;
    moved.Data = nullptr;
    if (u32 r = KuTi__HrxChz_Yz(&Closer, &moved, &pair)) return r;
    memcpy(moved.Data, d->Data, (u64)d->ElementSize * d->Most);
    KuTi__CopyStamps(KuTi_Header(&moved), KuTi_Header(d));
    KuTi old = *d;
    __atomic_store_n(&d->HrxKuHi, moved.HrxKuHi, __ATOMIC_RELAXED);
    d->PoolIndex = to;
    __atomic_store_n(&d->Data, moved.Data, __ATOMIC_RELEASE);
    KuTi__Changed();
    Fill(old.PoolIndex, ChunkBytes(&old));
    KuTi__HrxChx(&Closer, &old);
    return 0;
  }

  // One give-back of block g by the giving brain: 0, or what failed. A
  // growth grows the block by half again until it holds eight times its
  // elements, then shrinks it to them; a shrink takes two thirds of it, down
  // to its elements, then grows it to eight times them.
  std::string GiveBackOnce(Giving what, const Given& g, const std::function<void()>& between) {
    const KuTi__Pair pair = PairOf(g);
    if (what == kExpiry) {
      KuTi* d = Block(g);
      if (!KuTi_Data(d) && KuTi__KxChoTx__Yz_q(&Closer, d, &pair)) return "the buffer does not load";
      const u8* data = KuTi_Data(d);
      const u32 bytes = ChunkBytes(d);
      Hrz_YxTo__Ya__Gro_Chy(&Closer, YXTO_A2, &Pool->Gate);
      Hrx6_Ku__BreKo__Pak__SpoCho_Expire__ChyNu_To_TiHo(&Closer, Pool,
                                                         __atomic_load_n(&SyKi_l.Tick, __ATOMIC_RELAXED) + 1);
      Hrz_YxTo__Yi__Chy(&Closer, YXTO_A2);
      // A lookup may have loaded it again already, into other memory.
      if (data && KuTi_Data(d) == data) return "the buffer did not expire";
      Fill(1, bytes);
      return {};
    }
    auto hold = [&] { return Hrz_YxTo__Ya__TxKo__Chy_p(&Closer, YXTO_B2, g.Lane, TxVx_Make(kN, g.Record), 0); };
    if (what == kRegion) {
      Hrx6_Ku__BreKo* second = Hrx6_Ku__BreKo_p(kSecondPool);
      if (!second) return "no second pool row";
      if (!second->Memory && Hrx6_Ku__BreKo__Chz_Yz_wq(&Closer, second, kSecondPool, kSecondPoolBytes,
                                                       kSecondPoolBytes) != 0)
        return "no second pool";
      if (!hold()) return "record not opened";
      u32 r = MoveToPool(g, kSecondPool);
      Hrz_YxTo__Yi__Chy(&Closer, YXTO_B2);
      if (r) return "a move into the second pool answered " + std::to_string(r);
      between();  // the calls read the block in the second pool
      if (!hold()) return "record not opened";
      r = MoveToPool(g, 1);
      Hrz_YxTo__Yi__Chy(&Closer, YXTO_B2);
      if (r) return "a move back answered " + std::to_string(r);
      const u64 bytes = (u64)second->TableBytes + second->Usable;
      Hrx6_Ku__BreKo__Chx(second);
      Fill(0, bytes);
      return {};
    }
    if (!hold()) return "record not opened";
    KuTi* d = Block(g);
    // Read as the loads of the calls beside store them (a cleared block).
    const u32 most = KuTi_Most(d), capacity = __atomic_load_n(&d->HrxKuHi, __ATOMIC_RELAXED), bytes = ChunkBytes(d);
    u32 r = 0;
    if (what == kClear) {
      KuTi__HrxChx(&Closer, d);
    } else if (what == kGrowth && KuTi_Data(d) && capacity < 8 * most) {
      r = KuTi__HrxKuHi__GyChyZo__Yz_q(&Closer, d, capacity + 1, &pair);
    } else if (what == kShrink && KuTi_Data(d) && capacity > most) {
      r = KuTi__HrxKuHi__GyChyNy__Yz_q(&Closer, d, std::max(most, capacity * 2 / 3), &pair);
    } else if (what == kShrink) {
      r = KuTi__HrxKuHi__GyChyNy__Yz_q(&Closer, d, 8 * most, &pair);
    } else {
      r = KuTi__Bre__GyChyHi__Yz_q(&Closer, d, &pair);
    }
    const u32 after = KuTi_Most(d);
    Hrz_YxTo__Yi__Chy(&Closer, YXTO_B2);
    if (r) return "a resize answered " + std::to_string(r);
    if (after != most) return "the block's count went from " + std::to_string(most) + " to " + std::to_string(after);
    if (bytes) Fill(1, bytes);
    return {};
  }

  // The filling brain: after each give-back it takes a chunk of the size
  // given back from the pool (or a heap block of a region's size), and
  // fills it, as a new block would; it keeps it until the next one.
  void Fill(u32 pool, u64 bytes) {
    if (!Filling || pool == kSecondPool) return;  // the second pool's chunks go with its region
    FillPool = pool;
    FillBytes = bytes;
    const u64 asked = ++FillAsked;
    while (FillDone < asked) std::this_thread::yield();
  }
  void Filler() {
    HriKx_v ctx = OtherBrain(40);
    KuTi chunk{};
    void* heap = nullptr;
    const KuTi__Pair owner{TxVx_Make(kN, 900), Tx_TiJy__JxKz_k};
    for (u64 done = 0; !FillStop;) {
      // Between two fills it holds no address: a quiet point, as a brain
      // passes one between operations.
      Hrx2_Tz__QuietPoint(&ctx);
      if (FillAsked == done) {
        std::this_thread::yield();
        continue;
      }
      if (FillPool) {
        KuTi__HrxChx(&ctx, &chunk);
        chunk = KuTi{};
        chunk.ElementSize = 1;
        chunk.PoolIndex = FillPool;
        chunk.HrxKuHi = (u32)FillBytes - KUTI_HEADER_BYTES;
        if (KuTi__HrxChz_Yz(&ctx, &chunk, &owner) == 0) memset(chunk.Data, 0xA5, chunk.HrxKuHi);
      } else {
        free(heap);
        heap = malloc(FillBytes);
        if (heap) memset(heap, 0xA5, FillBytes);
      }
      FillDone = ++done;
    }
    KuTi__HrxChx(&ctx, &chunk);
    free(heap);
    Hrx2_Tz__QuietPoint(&ctx);
  }

 public:
  // The calls. Each answers as the package loaded, or as closed (measured
  // once each before the rounds where the answer is not plain).

  // The resolver's record lookup: collection 10's record read through the
  // address it answered.
  Seen RecordLookup(Looker& l, u32) {
    const auto* r = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(&l.Ctx, Tx_TiJy__JxKo_k, TxVx_Make(kN, kBox), 0);
    if (!r) return kAsClosed;
    const u32 size = r->JxKz_KuTi.ElementSize, most = r->JxKz_KuTi.Most;
    if (size == kBoxItemSize && most == kBoxItems) return kAsLoaded;
    return Wrong("collection 10's record reads " + std::to_string(size) + " x " + std::to_string(most));
  }

  // Whether a record of lane 3 (8 records) is in use: mostly records past
  // its last, which a count read from memory given back puts in use.
  Seen RecordInUse(Looker& l, u32 i) {
    static constexpr u32 kIndexes[] = {0, kLaneRecords, 5000, kLaneRecords - 1, kLaneRecords + 1, 1u << 21};
    const u32 index = kIndexes[i % std::size(kIndexes)];
    const u32 in_use = Hrx2_Tz__TxKo_Grx_y(&l.Ctx, kLane * 4, TxVx_Make(kN, index));
    if (in_use > 1 || (in_use && index >= kLaneRecords))
      return Wrong("record " + std::to_string(index) + " of an 8-record lane answers " + std::to_string(in_use));
    if (index >= kLaneRecords) return kEither;
    return in_use ? kAsLoaded : kAsClosed;
  }

  // Validation of a lane-7 reference: the items of the type's field group
  // are valid, the one past them not.
  Seen Validation(Looker& l, u32 i) {
    const u32 item = i % (kTypeFields + 1);
    const ToVy r{item, TxVx_Make(kN, kTypeIndex), {LaneSevenType, kLaneSevenKind}};
    const i32 valid = ToVy__VzGri_y(&l.Ctx, &r);
    if (valid != 0 && (valid != 1 || item >= kTypeFields))
      return Wrong("item " + std::to_string(item) + " of the type's fields validates as " + std::to_string(valid));
    if (item >= kTypeFields) return kEither;
    return valid ? kAsLoaded : kAsClosed;
  }

  // The block walk without holds over package 5: every descriptor it
  // yields has sizes a block of the package has, and it ends.
  Seen BlockWalk(Looker& l, u32) {
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kN, 0);
    u32 n = 0;
    while (const KuTi* d = Hrx2_Tz__KuTi__TaFu(&l.Ctx, &it)) {
      // Walked across a close and an open, it may yield some records of
      // the package twice; never more.
      if (++n > 2 * WalkLength) return Wrong("a walk past " + std::to_string(n) + " descriptors");
      if (d->ElementSize > kLargestElement || d->Most > kMostElements)
        return Wrong("block " + Hex(it.Id) + " " + std::to_string(it.Kind) + " of " +
                     std::to_string(d->ElementSize) + " x " + std::to_string(d->Most));
    }
    return n == WalkLength ? kAsLoaded : n == 0 ? kAsClosed : kEither;
  }

  // The package text export, into the brain's own file.
  Seen TextExport(Looker& l, u32) {
    rewind(l.Export);
    if (ftruncate(fileno(l.Export), 0) != 0) return Wrong("the export file does not empty");
    const u32 r = Hrz1_Ha__PackageTextWrite(&l.Ctx, l.Export, kN, "Package Five", "Package Five");
    fflush(l.Export);
    const long size = ftell(l.Export);
    if (r != 0) return Wrong("an export answered " + std::to_string(r));
    if (size == ExportLoaded) return kAsLoaded;
    if (size == ExportClosed) return kAsClosed;
    // A close midway leaves the rest of the lanes out.
    if (size > ExportClosed && size < ExportLoaded) return kEither;
    return Wrong("an export of " + std::to_string(size) + " bytes (loaded " + std::to_string(ExportLoaded) +
                 ", closed " + std::to_string(ExportClosed) + ")");
  }

  // The container of a lane-7 element: the type's field group.
  Seen CursorContainer(Looker& l, u32 i) {
    ToVy q{}, e{i % kTypeFields, TxVx_Make(kN, kTypeIndex), {LaneSevenType, kLaneSevenKind}};
    Hrx0_Ta__Ti_ToVy__DoFy__Ya(&l.Ctx, &q, &e);
    if (memcmp(&q, &ContainerLoaded, sizeof q) == 0) return kAsLoaded;
    if (memcmp(&q, &ContainerClosed, sizeof q) == 0) return kAsClosed;
    return Wrong("the container group " + Hex(q.Ti) + " of collection " + Hex(q.TxVx));
  }

  // The typed getter on a lane-7 element, whose type's field group the full
  // steps look up.
  Seen TypedGetter(Looker& l, u32 i) {
    Hro1_Zz__Vec4 out{1, 1, 1, 1};
    const ToVy r{i % kTypeFields, TxVx_Make(kN, kTypeIndex), {LaneSevenType, kLaneSevenKind}};
    const Answer got{ToVy__Tu_MyVu_wf4(&l.Ctx, &r, &out), out};
    if (got == GetterLoaded) return kAsLoaded;
    if (got == GetterClosed) return kAsClosed;
    return Wrong("lane 7's item " + std::to_string(r.Ti) + " read " + got.Text());
  }

  // The member of four f32s of stored value v: one of collection 32's items
  // or of the lane-2 record's buffer.
  static ToVy ValueIn(bool buffer, u32 v) {
    if (!buffer) return {v, TxVx_Make(kN, kValues), {TxVx_Make(kN, kValueType), Tx_TiJy__JxKz_k | 1 << 8}};
    return {v, TxVx_Make(kN, kSignal), {TxVx_Make(kN, kValueType), Tx_TiJy__JaGwy_k | 1 << 8}};
  }
  // The calls' stored values: both places in turn, or the buffer alone
  // beside the expiry, which takes only the buffer.
  ToVy StoredValue(u32 i) const { return ValueIn(BufferOnly || i % 2, (i / 2) % kValueCount); }
  static std::string Where(const ToVy& r) {
    return (TxVx_Index(r.TxVx) == kValues ? "collection 32's value " : "the buffer's value ") + std::to_string(r.Ti);
  }

  // The typed getter on a member of four f32s of a stored type: its steps
  // look the type's records up one after another, and a close and a reopen
  // between two of them must not have it answer 1 with zeros.
  Seen StoredTypedGetter(Looker& l, u32 i) {
    Hro1_Zz__Vec4 out{1, 1, 1, 1};
    const ToVy r = StoredValue(i);
    const Answer got{ToVy__Tu_MyVu_wf4(&l.Ctx, &r, &out), out};
    if (got == Answer{1, Want[r.Ti]}) return kAsLoaded;
    if (got == GetterClosed) return kAsClosed;
    return Wrong(Where(r) + " read " + got.Text());
  }

  // The fraction getter on the same member.
  Seen FractionGetter(Looker& l, u32 i) {
    Hro1_Zz__Vec4 out{1, 1, 1, 1};
    const ToVy r = StoredValue(i);
    const Answer got{ToVy__Tu_MyVo_wfa4(&l.Ctx, &r, &out), out};
    if (got == FractionLoaded[r.Ti]) return kAsLoaded;
    if (got == GetterClosed) return kAsClosed;
    return Wrong(Where(r) + " read as fractions " + got.Text());
  }

  // How many values the member can take.
  Seen RangeCount(Looker& l, u32 i) {
    const ToVy r = StoredValue(i);
    const u32 n = ToVy__Tu_My__VuBra_KweFo_wu(&l.Ctx, &r);
    if (n == RangeLoaded) return kAsLoaded;
    if (n == 0) return kAsClosed;
    return Wrong(Where(r) + " takes " + std::to_string(n) + " values");
  }

  // The member's address, then the four f32s read there.
  Seen MemberAddress(Looker& l, u32 i) {
    const ToVy r = StoredValue(i);
    const u8* at = (const u8*)ToVy__VuVy__Frz_p(&l.Ctx, &r, 0);
    if (!at) return kAsClosed;
    Hro1_Zz__Vec4 v;
    memcpy(&v, at, sizeof v);
    if (memcmp(&v, &Want[r.Ti], sizeof v) == 0) return kAsLoaded;
    return Wrong(Where(r) + " read at its address " + Answer{1, v}.Text());
  }

 protected:
  static constexpr u32 kSituations = 30;
  static constexpr u32 kLargestElement = 4096, kMostElements = 1 << 16;
  // Calls at rest: enough for every index the calls cycle through.
  static constexpr u32 kCallsAtRest = 60;

  // The answers that are not plain, with the package loaded and closed.
  void MeasureAnswers() {
    Looker l{OtherBrain(5), tmpfile()};
    ASSERT_NE(l.Export, nullptr);
    const ToVy element{0, TxVx_Make(kN, kTypeIndex), {0, kLaneSevenKind}};
    LaneSevenType = Hrx2_Tz__ToVy__JyFy_w(&l.Ctx, &element);
    ASSERT_NE(LaneSevenType, 0u);
    auto measure = [&] {
      ToVy e{0, TxVx_Make(kN, kTypeIndex), {LaneSevenType, kLaneSevenKind}};
      ToVy q{};
      Hrx0_Ta__Ti_ToVy__DoFy__Ya(&l.Ctx, &q, &e);
      u32 walked = 0;
      Hrx2_Tz__KuTi__TaFu_t it{};
      it.Id = TxVx_Make(kN, 0);
      while (Hrx2_Tz__KuTi__TaFu(&l.Ctx, &it)) ++walked;
      rewind(l.Export);
      EXPECT_EQ(ftruncate(fileno(l.Export), 0), 0);
      EXPECT_EQ(Hrz1_Ha__PackageTextWrite(&l.Ctx, l.Export, kN, "Package Five", "Package Five"), 0u);
      fflush(l.Export);
      const ToVy r{0, TxVx_Make(kN, kTypeIndex), {LaneSevenType, kLaneSevenKind}};
      Answer got{};
      got.Read = ToVy__Tu_MyVu_wf4(&l.Ctx, &r, &got.Out);
      l.Ctx.Status = 0;
      return std::make_tuple(q, walked, ftell(l.Export), got);
    };
    std::tie(ContainerLoaded, WalkLength, ExportLoaded, GetterLoaded) = measure();
    EXPECT_EQ(ContainerLoaded.Ti, 1u);
    EXPECT_EQ(ContainerLoaded.TxVx, TxVx_Make(kN, kFields));
    EXPECT_EQ(GetterLoaded.Read, 1u);
    EXPECT_GT(WalkLength, 0u);
    // The stored values answer alike in both places.
    for (u32 i = 0; i < 2 * kValueCount; ++i) {
      const ToVy r = ValueIn(i % 2, i / 2);
      Answer got{};
      got.Read = ToVy__Tu_MyVo_wfa4(&l.Ctx, &r, &got.Out);
      const u32 range = ToVy__Tu_My__VuBra_KweFo_wu(&l.Ctx, &r);
      EXPECT_EQ(got.Read, 1u) << Where(r);
      if (i % 2 == 0) {
        FractionLoaded[r.Ti] = got;
        RangeLoaded = range;
      } else {
        EXPECT_EQ(got, FractionLoaded[r.Ti]) << Where(r) << " " << got.Text();
        EXPECT_EQ(range, RangeLoaded) << Where(r);
      }
    }
    EXPECT_GT(RangeLoaded, 0u);
    ASSERT_EQ(Close(), 0u) << All();
    u32 walked_closed = 0;
    std::tie(ContainerClosed, walked_closed, ExportClosed, GetterClosed) = measure();
    EXPECT_EQ(GetterClosed.Read, 0u);
    EXPECT_EQ(walked_closed, 0u);
    EXPECT_LT(ExportClosed, ExportLoaded);
    ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();
    fclose(l.Export);
    ForgetTheReports();
  }

  // The answers a call gives at rest right after each give-back of each
  // block (each call after one of its own: a block cleared comes again at
  // the first call): what it may answer while the give-backs go on.
  void MeasureAfter(const GiveBack& give, const Lookup& call) {
    Looker l{OtherBrain(5), tmpfile()};
    ASSERT_NE(l.Export, nullptr);
    const u32 blocks = GivenBlocks(give.What, call.Reads);
    for (u32 n = 0; n < (u32)__builtin_popcount(blocks); ++n) {
      const Given& g = Nth(blocks, n);
      for (u32 i = 0; i < kCallsAtRest; ++i) {
        const std::string failed = GiveBackOnce(give.What, g, [] {});
        ASSERT_EQ(failed, "") << give.Name << " of block " << g.Lane << "." << g.Record << "." << g.Sub;
        Hrx2_Tz__QuietPoint(&Closer);
        const Seen s = (this->*call.Call)(l, i);
        EXPECT_NE(s, kWrong) << give.Name << " of block " << g.Lane << "." << g.Record << "." << g.Sub << ", call "
                             << i << ":\n" << Failures();
        Allowed |= 1u << s;
        l.Ctx.Status = 0;
      }
    }
    fclose(l.Export);
    ForgetTheReports();
  }

  HriKx_v Closer{};
  Hro1_Zz__Vec4 Want[kValueCount]{};
  Answer FractionLoaded[kValueCount]{};
  u32 LaneSevenType = 0, WalkLength = 0, RangeLoaded = 0;
  long ExportLoaded = 0, ExportClosed = 0;
  ToVy ContainerLoaded{}, ContainerClosed{};
  Answer GetterLoaded{}, GetterClosed{};
  u32 Allowed = 0;  // bit per Seen: the answers a call may give beside the give-backs
  bool BufferOnly = false;
  std::mutex FailedMutex;
  std::vector<std::string> Failed;
  // The filling brain's requests.
  bool Filling = false;
  std::atomic<bool> FillStop{false};
  std::atomic<u64> FillAsked{0}, FillDone{0}, FillBytes{0};
  std::atomic<u32> FillPool{0};
};

const GiveBack kGiveBacks[] = {{"Close", kClose},   {"Growth", kGrowth}, {"Shrink", kShrink},
                               {"Clear", kClear},   {"Expiry", kExpiry}, {"RegionFreed", kRegion}};

const Lookup kLookups[] = {
    {"RecordLookup", &GiveBackBesideEveryLookup::RecordLookup, kEveryBlock},
    {"RecordInUse", &GiveBackBesideEveryLookup::RecordInUse, kEveryBlock},
    {"LaneSevenValidation", &GiveBackBesideEveryLookup::Validation, kFieldGroup},
    {"BlockWalkWithoutHolds", &GiveBackBesideEveryLookup::BlockWalk, kEveryBlock},
    {"PackageTextExport", &GiveBackBesideEveryLookup::TextExport, kEveryBlock},
    {"CursorContainer", &GiveBackBesideEveryLookup::CursorContainer, kFieldGroup},
    {"TypedGetter", &GiveBackBesideEveryLookup::TypedGetter, kFieldGroup},
    {"StoredTypedGetter", &GiveBackBesideEveryLookup::StoredTypedGetter, kStoredValues},
    {"RangeCount", &GiveBackBesideEveryLookup::RangeCount, kStoredValues},
    {"MemberAddress", &GiveBackBesideEveryLookup::MemberAddress, kStoredValues},
    {"FractionGetter", &GiveBackBesideEveryLookup::FractionGetter, kStoredValues},
};

TEST_P(GiveBackBesideEveryLookup, AnswersAsBeforeOrAfter) {
  const GiveBack& give = std::get<0>(GetParam());
  const Lookup& call = std::get<1>(GetParam());
  MeasureAnswers();
  if (HasFatalFailure()) return;
  BufferOnly = give.What == kExpiry;
  // Each call alone answers as loaded: the table's checks hold at rest.
  {
    Looker l{OtherBrain(5), tmpfile()};
    ASSERT_NE(l.Export, nullptr);
    for (u32 i = 0; i < kCallsAtRest; ++i) {
      const Seen s = (this->*call.Call)(l, i);
      EXPECT_TRUE(s == kAsLoaded || s == kEither) << "call " << i << ": " << kSeenNames[s] << "\n" << Failures();
      Allowed |= 1u << s;
    }
    fclose(l.Export);
    if (HasFailure()) return;
  }
  if (give.What == kClose) {
    Allowed |= 1u << kAsLoaded | 1u << kAsClosed | 1u << kEither;
  } else {
    MeasureAfter(give, call);
    // A block cleared is without memory until a lookup loads it again: a
    // call that finds it gone between its load and its read answers as with
    // nothing there, as after the clear. The pool's expiry removes no value:
    // a call that loses the block to it loads it again.
    if (give.What == kClear) Allowed |= 1u << kAsClosed;
  }
  if (HasFailure()) return;
  // The pool with the package closed and all its memory back.
  ASSERT_EQ(Close(), 0u) << All();
  Hrx2_Tz__QuietPoint(&Brain);
  ASSERT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  const u32 free_closed = FreeBytes();
  ASSERT_EQ(Hrx2_Tz__TxKu__Open(&Brain, kN), 0u) << All();

  // More brains than processors: a call is then often taken off its
  // processor midway, as on a busy machine, and the give-back comes
  // meanwhile.
  const u32 looking = std::clamp(2 * std::thread::hardware_concurrency(), 3u, 16u);
  const u32 rounds = SweepRounds(give.What == kClose ? 400 : 1000000);
  // Brain 0 never passes a quiet point: it holds every giving back up
  // while it looks, and must not be harmed by that. It ends after a few
  // rounds, which lets the memory go (the pool holds the retired records of
  // a few dozen closes).
  constexpr u32 kLate = 0, kLateRounds = 8;
  constexpr Clock::rep kIdle = std::numeric_limits<Clock::rep>::max();
  std::atomic<bool> stop{false};
  std::atomic<u32> round{0}, ended{0};
  std::unique_ptr<std::atomic<u64>[]> calls(new std::atomic<u64>[looking]);
  // When the brain's call under way started (kIdle: none under way).
  std::unique_ptr<std::atomic<Clock::rep>[]> since(new std::atomic<Clock::rep>[looking]);
  std::atomic<u64> seen[kSeen] = {};
  std::vector<std::thread> brains;
  for (u32 b = 0; b < looking; ++b) {
    calls[b] = 0;
    since[b] = kIdle;
    brains.emplace_back([&, b] {
      Looker l{OtherBrain(5 + b), tmpfile()};
      if (!l.Export) Wrong("no export file");
      for (u32 i = 0; l.Export && !stop && (b != kLate || round < kLateRounds); ++i) {
        since[b] = Clock::now().time_since_epoch().count();
        Seen s = (this->*call.Call)(l, i);
        since[b] = kIdle;
        if (s != kWrong && !(Allowed >> s & 1))
          s = Wrong(std::string(give.Name) + ": call " + std::to_string(i) + " answered " + kSeenNames[s]);
        ++seen[s];
        l.Ctx.Status = 0;
        ++calls[b];
        if (b != kLate) Hrx2_Tz__QuietPoint(&l.Ctx);
      }
      if (l.Export) fclose(l.Export);
      ++ended;
    });
  }
  // The filling brain, beside the give-backs that keep the package loaded.
  Filling = give.What != kClose;
  std::thread filler;
  if (Filling) filler = std::thread([&] { Filler(); });
  // A call that has not come back within the bound ran away: the test
  // cannot stop it, so it ends the process with the row's name.
  auto runaway = [&] {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    for (u32 b = 0; b < looking; ++b)
      if (const Clock::rep from = since[b]; from != kIdle && Clock::duration(now - from) > kRunaway) {
        ADD_FAILURE() << give.Name << " beside " << call.Name << ": a call of brain " << b
                      << " has not come back after "
                      << std::chrono::duration_cast<std::chrono::seconds>(kRunaway).count() << " s, round " << round;
        fflush(stdout);
        std::abort();
      }
  };
  // The brains call between the steps: one more call than there are
  // brains, so that at least one call starts after the step and ends
  // before the next.
  auto calls_after = [&] {
    u64 total = 0;
    for (u32 b = 0; b < looking; ++b) total += calls[b];
    for (u64 now = 0; now < total + looking + 1 && ended < looking;) {
      runaway();
      std::this_thread::yield();
      now = 0;
      for (u32 b = 0; b < looking; ++b) now += calls[b];
    }
  };
  // What the closes retire goes back at the brains' quiet points, and a call
  // may take a while (each lookup of the package closed is logged and
  // reported, the brains one after another): the rounds wait for the
  // brains before the pool runs short (an open then answers 17).
  constexpr u32 kPile = 16;
  auto pile_back = [&] {
    while (Hrx2_Tz__RetiredWaiting() > kPile && ended < looking) {
      runaway();
      std::this_thread::yield();
      Hrx2_Tz__QuietPoint(&Brain);
    }
  };
  u64 closed = 0, opened = 0;
  std::string failed;
  const Clock::time_point start = Clock::now();
  for (; MoreRounds(round, rounds, start) && closed == 0 && opened == 0 && failed.empty() && seen[kWrong] == 0;
       ++round) {
    calls_after();
    if (give.What == kClose) {
      pile_back();
      closed = Close();
      Hrx2_Tz__QuietPoint(&Brain);
      calls_after();
      opened = Hrx2_Tz__TxKu__Open(&Brain, kN);
      Hrx2_Tz__QuietPoint(&Brain);
      ForgetTheReports();
      continue;
    }
    failed = GiveBackOnce(give.What, Nth(GivenBlocks(give.What, call.Reads), round), calls_after);
    Hrx2_Tz__QuietPoint(&Closer);
  }
  stop = true;
  while (ended < looking) {
    runaway();
    std::this_thread::yield();
  }
  for (std::thread& t : brains) t.join();
  FillStop = true;
  if (filler.joinable()) filler.join();
  EXPECT_EQ(closed, 0u) << "round " << round << "\n" << All();
  EXPECT_EQ(opened, 0u) << "round " << round << "\n" << All();
  EXPECT_EQ(failed, "") << "round " << round << "\n" << All();
  EXPECT_EQ(seen[kWrong], 0u) << give.Name << " beside " << call.Name << " by round " << round << ":\n"
                              << Failures();
  EXPECT_GT(seen[kAsLoaded], 0u);
  if (give.What == kClose) {
    EXPECT_GT(seen[kAsClosed], 0u);
  }
  EXPECT_GT(round, 0u);

  // Every brain has ended (or passed its quiet point): what went back is
  // in the pool, and the pool holds what it held before the rounds.
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  ASSERT_EQ(Close(), 0u) << All();
  Hrx2_Tz__QuietPoint(&Brain);
  EXPECT_EQ(Hrx2_Tz__RetiredWaiting(), 0u);
  EXPECT_EQ(FreeBytes(), free_closed) << "memory given back is not back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Calls, GiveBackBesideEveryLookup,
                         ::testing::Combine(::testing::ValuesIn(kGiveBacks), ::testing::ValuesIn(kLookups)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

// Package 0 holds what every package's value descriptors point into: its
// close gives nothing back and leaves it loaded; it only leaves the guarded
// dispatch and the creation log. A close refused to a brain that holds one
// of its records (which would wait for itself) changes nothing at all.
using CloseOfPackageZero = GiveBackBesideEveryLookup;

TEST_F(CloseOfPackageZero, KeepsThePackageAndARefusedOneKeepsTheFlags) {
  const struct {
    const char* What;
    bool Held;
    u64 Answer;
    u32 FlagsAfter;
  } kCases[] = {{"a record of package 0 held by the closing brain", true, ORV_WRONG_KIND, 0x1 | 0x2},
                {"no record held", false, 0, 0}};
  CloseOf(0);
  ForgetTheReports();
  const u32 kFlags = 0x1 | 0x2;
  const u32 flags = SyKi_l.Flags;
  auto bytes = [&](const KuTi* d) { return std::vector<u8>(d->Data, d->Data + (u64)d->ElementSize * d->Most); };
  const std::vector<u8> records = bytes(&Package(0)->Collections);
  const std::vector<u8> lane = bytes(&Collection(0, kLane)->JxKz_KuTi);
  const u32 free_bytes = FreeBytes();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.What);
    SyKi_l.Flags = flags | kFlags;
    const u32 id = TxVx_Make(0, 2);
    if (c.Held) {
      ASSERT_NE(Hrz_YxTo__Ya__TxKo__My_pk(&Closer, YXTO_D0, kLane, id, 0), nullptr) << All();
    }
    const u64 closed = Close();
    if (c.Held) Hrz_YxTo__Yi__My(&Closer, YXTO_D0);
    Hrx2_Tz__QuietPoint(&Brain);
    EXPECT_EQ(closed, c.Answer);
    EXPECT_EQ(SyKi_l.Flags & kFlags, c.FlagsAfter);
    EXPECT_EQ(TxKu__Avail_yes(&Brain, 0), 1u);
    const void* record = TxKu_TxVx__TxKo_p(&Brain, kLane * 4, id, 0);
    EXPECT_EQ(record, Record(0, kLane, 2));
    EXPECT_TRUE(orvanta_test::FatalRecords().empty()) << All();
    ASSERT_NE(Package(0)->Collections.Data, nullptr);
    EXPECT_TRUE(bytes(&Package(0)->Collections) == records) << "package 0's collection records changed";
    EXPECT_TRUE(bytes(&Collection(0, kLane)->JxKz_KuTi) == lane) << "package 0's lane 3 records changed";
    EXPECT_EQ(FreeBytes(), free_bytes) << "memory given back";
  }
  SyKi_l.Flags = flags;
}

// The open of package 5 after a close and the loss of its companion, while
// another brain grows lane 3's records and trims them back again and again
// (collection record 3 held exclusively): each growth copies the records,
// descriptors and all, to new memory. Lane 3's blocks are kept in the
// companion; the open makes a new, empty one, so after an open that answered
// 0 no descriptor may name a place in it: one that did would load from
// nothing there.
using OpenBesideALaneGrowth = GiveBackBesideEveryLookup;

TEST_F(OpenBesideALaneGrowth, ForgetsEveryPlaceInTheNewCompanion) {
  // The install walks lanes 4, 6 and 5 before lane 3: with more records
  // there, a growth that starts as the package is published more often
  // copies lane 3's records while the walk is among them.
  constexpr u32 kWalkedFirst = 32;
  for (u32 l : {4u, 5u, 6u}) {
    KuTi* records = Items(l);
    const KuTi__Pair owner{TxVx_Make(kN, l), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, records, kWalkedFirst, &owner), 0u);
    const u32 made = records->Most;
    memset(records->Data + (u64)made * records->ElementSize, 0, (u64)(kWalkedFirst - made) * records->ElementSize);
    records->Most = records->Fo = kWalkedFirst;
    KuTi__Changed();
    for (u32 r = made; r < kWalkedFirst; ++r) {
      Name(Record(kN, l, r), l);
      MakeCollectionBlock(TxKo_KuTi(Record(kN, l, r), 3), TxVx_Make(kN, r), kGroupedItemType, l * 4 + 3, 16, 4);
    }
  }
  for (u32 r = 0; r < kLaneRecords; ++r) {
    KuTi* d = TxKo_KuTi(Record(kN, kLane, r), 3);
    d->Flags = (u16)((d->Flags & ~0xE0u) | KUTI_CLASS_SECOND_HANDLE << 5);
  }
  ASSERT_EQ(Hrx2_Tz__TxKu__SaveAll(&Brain, kN), 0u) << All();
  ASSERT_NE(TxKo_KuTi(Record(kN, kLane, 0), 3)->BackingLocation, 0u) << "not kept in the companion";
  // Each round opens these files, the companion gone.
  const std::vector<u8> store = Bytes(Store);
  const u32 rounds = SweepRounds(1000);
  const Clock::time_point start = Clock::now();
  const KuTi__Pair pair{TxVx_Make(kN, kLane), Tx_TiJy__JxKz_k};
  u32 round = 0;
  u64 growths = 0;
  for (; MoreRounds(round, rounds, start); ++round) {
    ASSERT_EQ(Close(), 0u) << "round " << round << "\n" << All();
    Put(Store, store);
    std::error_code gone;
    std::filesystem::remove(Companion, gone);
    ASSERT_FALSE(std::filesystem::exists(Companion)) << "round " << round;
    std::atomic<bool> stop{false};
    std::atomic<u32> grown{0}, failed{0};
    std::thread grower([&] {
      while (!stop && failed == 0) {
        if (!TxKu__Avail_yes(&Other, kN)) continue;
        JxKo__Ti_t* owner = Hrz_YxTo__Ya__TxKo__Chy_p(&Other, YXTO_C0, 1, pair.Id, 0);
        if (!owner) continue;
        KuTi* d = &owner->JxKz_KuTi;
        u32 result = KuTi__HrxKuHi__GyChyNy__Yz_q(&Other, d, d->HrxKuHi + 8, &pair);
        if (result == 0) result = KuTi__Bre__GyChyHi__Yz_q(&Other, d, &pair);
        Hrz_YxTo__Yi__Chy(&Other, YXTO_C0);
        Hrx2_Tz__QuietPoint(&Other);
        // A growth that waited past its bound for the holds of other brains
        // gives up, the records where they were.
        if (result != 0 && result != (u32)ORV_ALLOC_FAILED) failed = result;
        ++grown;
      }
    });
    const u32 opened = Hrx2_Tz__TxKu__Open(&Brain, kN);
    stop = true;
    grower.join();
    growths += grown;
    Hrx2_Tz__QuietPoint(&Brain);
    ASSERT_EQ(failed, 0u) << "round " << round << "\n" << All();
    ASSERT_EQ(opened, 0u) << "round " << round << "\n" << All();
    Hrx2_Tz__KuTi__TaFu_t it{};
    it.Id = TxVx_Make(kN, 0);
    while (const KuTi* d = Hrx2_Tz__KuTi__TaFu(&Brain, &it)) {
      if (KuTi_StorageClass(d->Flags) != KUTI_CLASS_SECOND_HANDLE) continue;
      EXPECT_TRUE(d->BackingLocation == 0 && d->StoredSize == 0 && d->StoredCrc == 0)
          << "round " << round << std::hex << ": block " << it.Id << " " << it.Kind << " still names " << std::dec
          << d->StoredSize << " bytes at " << d->BackingLocation << " in the companion";
    }
    ForgetTheReports();
    if (HasFailure()) return;
  }
  EXPECT_GT(growths, 0u) << "no growth beside the opens in " << round << " rounds";
}

}  // namespace
