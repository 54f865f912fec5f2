/*
 * Exercises an allocator that divides square or cubic grids of cells into tiles and hands them to
 * work states. A request first finds or adds its work state, which completes the request's owner;
 * then the slot's present tile is looked up, and placement keeps, replaces or releases it. Free
 * tiles are split to fit and merged back later. Owned tiles and work-state slots name each other,
 * and both sides must change together. Fixed scenarios come first, then region reads, then a
 * random model that checks the grid after every step.
 */
#include <stdlib.h>
#include <string.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "CreatorStore.h"
#include "Hro0_Bri.h"
#include "Hrx1_To.h"

namespace orvanta_test {
namespace {

// Stands for "no tile" in tile links, in work-state slots and in a request's Found.
constexpr u16 kNone = SUCHO_NONE;

// Replicas made through the creator in package 5, and work states in
// collection 24 (items of 56 bytes) added through the work-state lookup.
class Replicas : public CreatorStore {
 protected:
  static constexpr u32 kWorkStates = 24;
  SuCho__Ti_t R{};
  u8 Value[56];

  void SetUp() override {
    CreatorStore::SetUp();
    Launch.Fatal = RecordFatal;
    FatalRecords().clear();
    JxKo__Ti_t* ws = MakeCollection(5, kWorkStates, SUCHO_WORKSTATE_TYPE, sizeof(SuCho__DaWz_t), 8, 0);
    ASSERT_NE(ws, nullptr);
    // Starts the block empty, so that work states get indices 0, 1, 2 in the order in which
    // requests add them.
    ws->JxKz_KuTi.Most = ws->JxKz_KuTi.Fo = 0;
  }
  // n is the size in samples per axis, e the cell size in samples and b the number of whole grids:
  // 1024 and 16 give 64 cells per axis.
  void Make(u32 dimension, u32 n, u32 e, u16 b = 1) {
    TaDx tile{};
    tile.KindWord = Tx_TiJy__JxKz_k;
    Hrx1_To__SuCho__TaSu__Chz(&Brain, &R, "Replica", dimension, &tile, nullptr, 0, b, 1, n, e, 7, 1);
  }
  // Fetches the block on each call, so Tile and Tiles follow the tiles that splits append.
  KuTi* TileBlock() { return &Collection(5, TxVx_Index(R.TileCollection))->JxKz_KuTi; }
  SuCho__TiKa_t& Tile(u32 i) { return *(SuCho__TiKa_t*)(TileBlock()->Data + (u64)i * TileBlock()->ElementSize); }
  u32 Tiles() { return TileBlock()->Most; }
  // The group block is indexed directly by key, so the key must be below R.KeyCount.
  u32 GroupCount(u32 key) {
    KuTi* g = &Collection(5, TxVx_Index(R.TileCollection))->JxRe_KuTi;
    return ((JxRe__Ti_t*)g->Data)[key].ItemCount;
  }
  // A request of work state `identity` (added when new) for the replica.
  SuCho__Request Request(u64 identity, u32 x, u32 y, u32 z = 0, u32 slot = 0) {
    SuCho__Request q{};
    q.Identity = identity;
    // The upper half names the work-state collection. The lower half is the item's index, 0 until
    // the work-state lookup fills it in.
    q.Owner = (u64)TxVx_Make(5, kWorkStates) << 32;
    q.TileCollection = R.TileCollection;
    q.Size[0] = x, q.Size[1] = y, q.Size[2] = z;
    // The slot number sits in bits 4-5, the same place a tile keeps it in SlotBits.
    q.Slot = slot << 4;
    return q;
  }
  // Pushes Value as a work-state value and passes its slot to the lookup, which returns the
  // existing item of this identity or adds one.
  SuCho__DaWz_t* WorkState(SuCho__Request* q) {
    // The prepared value lies outside the stack, as a renderer's would.
    memset(Value, 0x3C, sizeof Value);
    const u16 s = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(&Brain, SUCHO_WORKSTATE_TYPE, Value);
    return Hrx1_To__SuCho__DaWz_p(&Brain, q, s);
  }
  SuCho__DaWz_t* WorkStateAt(u32 i) {
    return (SuCho__DaWz_t*)(Collection(5, kWorkStates)->JxKz_KuTi.Data + (u64)i * sizeof(SuCho__DaWz_t));
  }
  // Looks the slot's tile up and places one: the placed tile or null.
  SuCho__TiKa_t* Place(SuCho__Request* q, u32 slot) {
    // The work state has to come first, because it completes q->Owner, by which the tile lookup
    // recognises its own tile. Placement then replaces t through the pointer, leaving null when
    // nothing was placed.
    SuCho__DaWz_t* w = WorkState(q);
    if (!w) return nullptr;
    SuCho__TiKa_t* t = Hrx1_To__BriKri__SuCho__TiKa_p(&Brain, q, w, slot);
    Hrx1_To__SuCho__DaWz__TiKa_ChyYe(&Brain, &R, w, &t, q, slot);
    return t;
  }
  // A gate still in a slot means that some path returned without releasing it.
  bool GatesEmpty() {
    for (YxToGate* g : Brain.GateSlots)
      if (g) return false;
    return true;
  }
  struct B {
    u32 x0, x1, y0, y1;
  };
  // Bounds are inclusive, so a box from 0 to 63 is 64 cells wide.
  static B BoxOf(const SuCho__TiKa_t& t) { return {t.X0, t.X1, t.Y0, t.Y1}; }
};

TEST_F(Replicas, CreationAndKeys) {
  // 64 cells per axis give 7 levels, 1 to 64 cells. Keys count the unordered choices of a level
  // per axis: 7, 7 * 8 / 2 = 28 and 7 * 8 * 9 / 6 = 84.
  const struct {
    u32 dimension, keys;
  } rows[] = {{1, 7}, {2, 28}, {3, 84}};
  for (auto& row : rows) {
    R = {};
    Make(row.dimension, 1024, 16, 2);
    ASSERT_NE(R.TileCollection, 0u) << All();
    EXPECT_EQ(R.KeyCount, row.keys);
    EXPECT_EQ(R.CellShift, 4);
    EXPECT_EQ(R.Dimension, row.dimension);
    EXPECT_EQ(R.N, 1024u);
    EXPECT_EQ(R.Inverse, 1.0f / 1024);
    EXPECT_EQ(R.BaseTiles, 2);
    // 1024 is 2^10, which makes 11 power-of-two sizes from 1 up; 7 of them, from 16 up, fill whole
    // cells.
    EXPECT_EQ(R.Levels, 11);
    EXPECT_EQ(R.Twelfth, 7);
    EXPECT_EQ(R.Flags & 1, 1u);
    ASSERT_EQ(Tiles(), 2u);
    // A new replica consists of whole-grid tiles, which carry the highest key.
    EXPECT_EQ(GroupCount(row.keys - 1), 2u);
    for (u32 i = 0; i < 2; ++i) {
      const SuCho__TiKa_t& t = Tile(i);
      EXPECT_EQ(t.Key, row.keys - 1);
      EXPECT_EQ(t.Ordinal, i);
      EXPECT_EQ(t.Partner, kNone);
      EXPECT_EQ(t.Owner, 0u);
      EXPECT_EQ(t.X1, 63);
      EXPECT_EQ(t.SizeX, 1023u);
      // Axes beyond the dimension collapse to the single cell 0.
      EXPECT_EQ(t.Y1, row.dimension >= 2 ? 63 : 0);
      EXPECT_EQ(t.SizeY, row.dimension >= 2 ? 1023 : 0);
      EXPECT_EQ(t.Z1, row.dimension == 3 ? 63 : 0);
    }
    u8* record = Record(5, 1, TxVx_Index(R.TileCollection));
    u32 w584;
    memcpy(&w584, record + 584, 4);
    EXPECT_EQ(w584, SUCHO_TILE_TYPE);
  }
  // Keys are the pairing indices of the bit helpers.
  EXPECT_EQ(SuCho__Key_wu(2, 3, 2, 0), 8u);
  EXPECT_EQ(SuCho__Key_wu(3, 6, 6, 6), 83u);
  for (u32 a = 0; a < 17; ++a)
    for (u32 b = 0; b <= a; ++b)
      for (u32 c = 0; c <= b; ++c) {
        const u32 ab[2] = {a, b}, abc[3] = {a, b, c};
        ASSERT_EQ(SuCho__Key_wu(2, a, b, c), Permute_Unique2D__wu(ab));
        ASSERT_EQ(SuCho__Key_wu(3, a, b, c), Permute_Unique3D__wu(abc));
        ASSERT_EQ(SuCho__Key_wu(1, a, b, c), a);
      }
  EXPECT_TRUE(GatesEmpty());

  // A grid of more than 256 cells per axis in two dimensions is refused.
  R = {};
  ClearLog();
  Brain.Status = 0;
  // 8192 / 16 is 512 cells per axis. R was emptied and the status zeroed first, so both results
  // belong to this call.
  Make(2, 8192, 16);
  EXPECT_EQ(R.TileCollection, 0u);
  EXPECT_EQ(Brain.Status, ORV_WRONG_KIND);
  EXPECT_FALSE(Find("cannot be tiled").empty());
  // Dimension 4 is fatal.
  Make(4, 1024, 16);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Text, "Invalid REPLICA Dimension 4");
  EXPECT_EQ(FatalRecords()[0].Code, 79u);
  EXPECT_EQ(FatalRecords()[0].Sub, 22u);
}

TEST_F(Replicas, TheTwoDimensionalClaim) {
  Make(2, 1024, 16);
  SuCho__Request q = Request(0xABCD00000001ull, 100, 40, 0, 2);
  SuCho__DaWz_t* w = WorkState(&q);
  ASSERT_NE(w, nullptr);
  // Filled in by hand because this calls the split directly, without placement: 100 samples need 7
  // cells, so 8, level 3; 40 need 3 cells, so 4, level 2.
  q.Key = 8, q.LevelX = 3, q.LevelY = 2, q.KeyCount = R.KeyCount, q.Dimension = 2;
  SuCho__TiKa_t* f = SuCho__TiKa__Split_p(&Brain, &q);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(q.Found, 0);
  f = &Tile(0);
  EXPECT_EQ(f->Key, 8);
  EXPECT_EQ(f->Owner, q.Owner);
  EXPECT_EQ((f->SlotBits >> 4) & 3, 2);
  EXPECT_EQ(f->Word22, kNone);
  // The claim halves y from 64 down to 4 cells, then x from 64 down to 8, and each cut leaves the
  // upper half as a free tile. The first leftover is 64 by 32 cells, levels 6 and 5, so its key is
  // 6 * 7 / 2 + 5 = 26.
  const struct {
    B box;
    u32 key;
  } made[] = {{{0, 63, 32, 63}, 26}, {{0, 63, 16, 31}, 25}, {{0, 63, 8, 15}, 24}, {{0, 63, 4, 7}, 23},
              {{32, 63, 0, 3}, 17},  {{16, 31, 0, 3}, 12},  {{8, 15, 0, 3}, 8}};
  ASSERT_EQ(Tiles(), 8u);
  const B fb = BoxOf(*f);
  EXPECT_EQ(fb.x0, 0u);
  EXPECT_EQ(fb.x1, 7u);
  EXPECT_EQ(fb.y0, 0u);
  EXPECT_EQ(fb.y1, 3u);
  // The tile records the requested samples, not the 128 by 64 that its cells cover.
  EXPECT_EQ(f->SizeX, 100u);
  EXPECT_EQ(f->SizeY, 40);
  for (u32 k = 0; k < 7; ++k) {
    const SuCho__TiKa_t& n = Tile(1 + k);
    const B b = BoxOf(n);
    EXPECT_EQ(b.x0, made[k].box.x0) << k;
    EXPECT_EQ(b.x1, made[k].box.x1) << k;
    EXPECT_EQ(b.y0, made[k].box.y0) << k;
    EXPECT_EQ(b.y1, made[k].box.y1) << k;
    EXPECT_EQ(n.Key, made[k].key) << k;
    EXPECT_EQ(n.Owner, 0u);
    // Tile 1 + k links to its neighbours by index: tile 3, where k is 2, has Partner 2 and Word22
    // 4. The chain starts at tile 1 and closes on the claimed tile 0.
    EXPECT_EQ(n.Partner, k == 0 ? kNone : k) << k;     // the one made before
    EXPECT_EQ(n.Word22, k == 6 ? 0 : k + 2) << k;      // the one made after, the last names F
  }
  EXPECT_EQ(f->Partner, 7);
  // The claimed tile and the last leftover are both 8 by 4 cells, so they share key 8; the
  // whole-grid group is empty after the first cut.
  EXPECT_EQ(GroupCount(8), 2u);
  EXPECT_EQ(GroupCount(27), 0u);

  // Released and claimed again at the same size: no new tile, word 20 kept.
  SuCho__TiKa__Recycle_TiHo(&Brain, &Tile(0), &q);
  EXPECT_EQ(Tile(0).Owner, 0u);
  // Found is cleared so that the index 0 read below must come from the new claim, which takes the
  // free tile of the same key as it is.
  q.Found = kNone;
  ASSERT_NE(SuCho__TiKa__Split_p(&Brain, &q), nullptr);
  EXPECT_EQ(q.Found, 0);
  EXPECT_EQ(Tiles(), 8u);
  EXPECT_EQ(Tile(0).Partner, 7);

  // Released and merged: the halves join back into the whole grid.
  SuCho__TiKa__Recycle_TiHo(&Brain, &Tile(0), &q);
  // Merging works just with free tiles, so the release above is needed before the seven cuts can
  // be undone.
  SuCho__KuHrx__TiHo_MERGE(&Brain, &R);
  u32 live = 0;
  for (u32 i = 0; i < Tiles(); ++i)
    if (Tile(i).Key != SUCHO_NO_GROUP) {
      ++live;
      const B b = BoxOf(Tile(i));
      EXPECT_EQ(b.x1 - b.x0, 63u);
      EXPECT_EQ(b.y1 - b.y0, 63u);
      EXPECT_EQ(Tile(i).Key, 27);
      EXPECT_EQ(Tile(i).Partner, kNone);
    }
  EXPECT_EQ(live, 1u);
  EXPECT_EQ(GroupCount(27), 1u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Replicas, PlacementSwapsLevelsAndReleases) {
  Make(2, 1024, 16);
  SuCho__Request q = Request(0x77, 40, 100, 0, 1);
  q.Stamp = 5, q.TileStamp = 9;
  SuCho__TiKa_t* t = Place(&q, 1);
  ASSERT_NE(t, nullptr) << All();
  // The longer side goes first, since keys need descending levels. The request itself is rewritten
  // from 40 by 100 to 100 by 40, and the tile remembers the exchange in bits 4-5 of Swapped.
  EXPECT_EQ(q.Size[0], 100u);
  EXPECT_EQ(q.Size[1], 40u);
  EXPECT_EQ(q.LevelX, 3);
  EXPECT_EQ(q.LevelY, 2);
  EXPECT_EQ(q.Key, 8);
  EXPECT_EQ(t->Swapped & 0x30, 0x10);
  // The tile takes TileStamp, while its work state takes Stamp.
  EXPECT_EQ(t->Stamp, 9u);
  SuCho__DaWz_t* w = WorkStateAt(0);
  EXPECT_EQ(w->Slots[1], q.Found);
  EXPECT_EQ(w->Identity, 0x77u);
  EXPECT_EQ(w->Stamp, 5u);

  // The same key again: the tile is kept, its sizes follow the request.
  SuCho__Request again = Request(0x77, 90, 60, 0, 1);
  again.Stamp = 6;
  const u32 tiles = Tiles();
  SuCho__TiKa_t* kept = Place(&again, 1);
  ASSERT_EQ(kept, t);
  EXPECT_EQ(kept->SizeX, 90u);
  EXPECT_EQ(kept->SizeY, 60);
  EXPECT_EQ(Tiles(), tiles);

  // Size 0 releases the slot's tile and claims nothing.
  SuCho__Request none = Request(0x77, 0, 60, 0, 1);
  EXPECT_EQ(Place(&none, 1), nullptr);
  EXPECT_EQ(WorkStateAt(0)->Slots[1], kNone);
  EXPECT_EQ(t->Owner, 0u);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Replicas, ExpiryBeforeTheLastClaimsAndTheFailureLine) {
  Make(2, 1024, 16);
  // Takes the whole grid, levels 6 and 6, key 21 + 6 = 27, and so leaves no cell free for the next
  // request.
  SuCho__Request a = Request(0xA, 1024, 1024, 0, 0);
  a.Stamp = 5;
  ASSERT_NE(Place(&a, 0), nullptr);
  EXPECT_EQ(Tile(0).Key, 27);

  // Nothing fits and a's stamp is not below the threshold: the failure line.
  SuCho__Request b = Request(0xB, 40, 100, 0, 3);
  // Expiry takes stamps strictly below the threshold, and 5 is not below 5.
  b.Stamp = 8, b.Threshold = 5;
  ClearLog();
  EXPECT_EQ(Place(&b, 3), nullptr);
  // The sizes in the line are already exchanged, 100 by 40, and 65535 is the value for no tile.
  EXPECT_TRUE(Logged(74, "REPLICA_WORKSTATE__UPD_FAIL: Hrx1_To__SuCho__DaWz__TiKa_ChyYe ( 100, 40 ) NOT_AVAIL "
                         "SuCho_65535 SuSi_xB_x0"))
      << All();
  // With the threshold above a's stamp, a's tiles go back first.
  b.Threshold = 6;
  SuCho__TiKa_t* t = Place(&b, 3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Key, 8);
  SuCho__DaWz_t* wa = WorkStateAt(0);
  // Expiry clears both sides: the work state loses its stamp and its slots as well as the tiles'
  // ownership.
  EXPECT_EQ(wa->Stamp, 0u);
  for (u16 s : wa->Slots) EXPECT_EQ(s, kNone);
  EXPECT_TRUE(GatesEmpty());

  // The full reset frees every owned tile.
  Hrx1_To__SuCho__TaSu__FuChyStz(&Brain, &R);
  for (u32 i = 0; i < Tiles(); ++i) EXPECT_EQ(Tile(i).Owner, 0u);
  EXPECT_EQ(WorkStateAt(1)->Slots[3], kNone);
}

TEST_F(Replicas, WorkStatesAndIdentity) {
  Make(2, 1024, 16);
  SuCho__Request q = Request(0x1234, 16, 16);
  q.Level = 4, q.Byte58 = 9;
  SuCho__DaWz_t* w = WorkState(&q);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ((u32)q.Owner, 0u);
  // A new work state takes the request's level and byte as its previous values and starts without
  // tiles.
  EXPECT_EQ(w->PreviousLevel, 4);
  EXPECT_EQ(w->Byte27, 9);
  for (u16 s : w->Slots) EXPECT_EQ(s, kNone);
  SuCho__Request r = Request(0x5678, 16, 16);
  ASSERT_NE(WorkState(&r), nullptr);
  EXPECT_EQ((u32)r.Owner, 1u);
  SuCho__Request again = Request(0x1234, 16, 16);
  // With 0xFFFFFFFF there is no value to add from, so the lookup can just find: a known identity
  // returns its item, an unknown one returns null.
  EXPECT_EQ(Hrx1_To__SuCho__DaWz_p(&Brain, &again, 0xFFFFFFFF), WorkStateAt(0));
  EXPECT_EQ((u32)again.Owner, 0u);
  SuCho__Request unknown = Request(0x9999, 16, 16);
  EXPECT_EQ(Hrx1_To__SuCho__DaWz_p(&Brain, &unknown, 0xFFFFFFFF), nullptr);
  // A slot without a work-state value adds nothing: the fatal report.
  const u16 other = PushKey(7u);
  EXPECT_EQ(Hrx1_To__SuCho__DaWz_p(&Brain, &unknown, other), nullptr);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_NE(FatalRecords()[0].Text.find("ERR: DaWz__Fy: NOT_Added DaWz__"), std::string::npos);

  // Lookup: the stamp and level bytes advance; a tile of another owner is not given.
  SuCho__DaWz_t* w0 = WorkStateAt(0);
  // The current values must move to the previous fields before the request's replace them: level 2
  // goes to PreviousLevel and 6 becomes Level.
  w0->Stamp = 3, w0->Level = 2, w0->Byte26 = 1;
  q.Stamp = 4, q.Level = 6, q.Byte58 = 8;
  EXPECT_EQ(Hrx1_To__BriKri__SuCho__TiKa_p(&Brain, &q, w0, 0), nullptr);
  EXPECT_EQ(w0->PreviousLevel, 2);
  EXPECT_EQ(w0->Level, 6);
  EXPECT_EQ(w0->Byte27, 1);
  EXPECT_EQ(w0->Byte26, 8);
  EXPECT_EQ(w0->Stamp, 4u);

  // A placement whose work state serves another identity is fatal.
  SuCho__TiKa_t* t = Place(&q, 0);
  ASSERT_NE(t, nullptr);
  FatalRecords().clear();
  // Copies the owner index of work state 0 but carries another identity, so the placement sees a
  // request that does not belong to the item it was given.
  SuCho__Request wrong = q;
  wrong.Identity = 0x4321;
  SuCho__TiKa_t* given = t;
  Hrx1_To__SuCho__DaWz__TiKa_ChyYe(&Brain, &R, WorkStateAt(0), &given, &wrong, 0);
  ASSERT_GE(FatalRecords().size(), 1u);
  EXPECT_NE(FatalRecords()[0].Text.find("Corrupt SuSi_x4321_x0  Shld match via Collection_Find"), std::string::npos);

  // The cursor over the work states.
  const u32 slot = Hrx1_To__SuCho__DaWz__TaZzCha__JzSpy_w(&Brain, TxVx_Make(5, kWorkStates));
  ASSERT_NE(slot, 0u) << All();
  EXPECT_EQ(TypeAt(slot), 543u);
  EXPECT_TRUE(GatesEmpty());
}

// Corners are cells times 16 samples over 1024, and ends add the recorded size, so x runs from 32
// / 1024 to 132 / 1024. With a last argument of 4 the starts move in by h = 2 / 1024 while the
// ends stay.
TEST_F(Replicas, Extents) {
  SuCho__Ti_t r{};
  r.Inverse = 1.0f / 1024, r.CellShift = 4;
  SuCho__TiKa_t t{};
  t.X0 = 2, t.Y0 = 3, t.Z0 = 1, t.SizeX = 100, t.SizeY = 50, t.SizeZ = 20;
  f32 out[4], z[2];
  Hrx1_To__SuCho__TaSu__My_Gx_KuGe(&r, &t, out, 0);
  EXPECT_FLOAT_EQ(out[0], 2 * 16 / 1024.0f);
  EXPECT_FLOAT_EQ(out[1], 2 * 16 / 1024.0f + 100 / 1024.0f);
  Hrx1_To__SuCho__TaSu__My_GzGxGa_KuGe(&r, &t, out, z, 4);
  const f32 h = 2 / 1024.0f;
  EXPECT_FLOAT_EQ(out[0], 32 / 1024.0f + h);
  EXPECT_FLOAT_EQ(out[1], 48 / 1024.0f + h);
  EXPECT_FLOAT_EQ(out[2], 32 / 1024.0f + 100 / 1024.0f);
  EXPECT_FLOAT_EQ(out[3], 48 / 1024.0f + 50 / 1024.0f);
  EXPECT_FLOAT_EQ(z[0], 16 / 1024.0f + h);
  EXPECT_FLOAT_EQ(z[1], 16 / 1024.0f + 20 / 1024.0f);
}

// Signal record 3 of package 5 with sample-region elements of 24 bytes.
TEST_F(Replicas, RegionRead) {
  JaKo__Ti_t* s = (JaKo__Ti_t*)Record(5, 2, 3);
  // Zeroes the record from byte 104 on and leaves the bytes before it as Record made them.
  memset((u8*)s + 104, 0, 736 - 104);
  const u32 id = TxVx_Make(5, 3);
  s->Jx.ItemTypeCopy = JAKO_TYPE;
  s->DefaultX = 11, s->DefaultY = 12, s->DefaultZ = 13, s->ChangeCounter = 14;
  s->Width = 100, s->Height = 200, s->Depth = 300;
  TaDx layout{};
  layout.KindWord = Tx_TiJy__JaKu_k;
  const KuTi__Pair pair{id, Tx_TiJy__JaKu_k};
  KuTi* regions = TxKo_KuTi(s, 1);
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, regions, &pair, KUTI_FLAGS_PACKAGE, 24, 3, 3, &layout, 1), 0u);
  u8* e = regions->Data;
  memset(e, 0, 72);
  // Element 1 names element 2 as its tile.
  const u8 one[24] = {2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 6, 0, 7, 0, 8, 0, 0x11, 0, 0x22, 0, 0x33, 0, 0x44, 0};
  const u8 two[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55, 0, 0x66, 0, 0x77, 0, 0x88, 0};
  memcpy(e + 24, one, 24);
  memcpy(e + 48, two, 24);
  struct Want {
    u32 code;
    u32 tile[3], extent[3];
  };
  // Codes 0 and 1 pack two 16-bit values per word, 0x11 and 0x22 into 0x220011; codes 2 and 3
  // spread them out. In the row for code 2, 0xEEEEEEEE means that the third tile word is left at
  // the fill; in the row for code 1 it is not used.
  const Want wants[] = {
      {0, {0x660055, 0, 0}, {0x220011, 0, 0}},
      {1, {0x660055, 0x880077, 0xEEEEEEEE}, {0x220011, 0x440033, 0}},
      {2, {0x55, 0x66, 0xEEEEEEEE}, {0x11, 0x22, 0x33}},
      {3, {0x55, 0x66, 0x77}, {0x11, 0x22, 0x33}},
  };
  for (const Want& w : wants) {
    for (u32 swap = 0; swap < 2; ++swap) {
      s->Jx.ItemType = w.code << 3;
      SuCho__Region out;
      // The fill distinguishes a word written as 0 from one that was not written.
      memset(&out, 0xEE, sizeof out);
      const u32 element[2] = {1, id};
      ASSERT_EQ(Hrx1_To__SuCho__JaKu__MyVeDa__Yz_wq(&Brain, element, &out, swap), 0u);
      EXPECT_EQ(out.Element, 2u);
      EXPECT_EQ(out.Signal, id);
      EXPECT_EQ(out.Words[0], 5u);
      EXPECT_EQ(out.Words[1], 6u);
      EXPECT_EQ(out.Words[2], 7u);
      EXPECT_EQ(out.Word22, 8);
      u32 tile0 = w.tile[0], tile1 = w.tile[1];
      if (w.code == 0) tile1 = 0;
      if (w.code == 1) tile0 = 0x660055, tile1 = 0x880077;
      // Swapping exchanges the first two tile words and nothing else: for code 0 the packed word
      // moves to the second place and the first becomes 0.
      if (swap) std::swap(tile0, tile1);
      EXPECT_EQ(out.Tile[0], tile0) << w.code << " swap " << swap;
      EXPECT_EQ(out.Tile[1], tile1) << w.code << " swap " << swap;
      EXPECT_EQ(out.Tile[2], w.code == 0 ? 0u : w.code == 1 ? 0u : w.tile[2]) << w.code;
      EXPECT_EQ(out.Extent[0], w.extent[0]) << w.code;
      EXPECT_EQ(out.Extent[1], w.extent[1]) << w.code;
      EXPECT_EQ(out.Extent[2], w.code >= 2 ? w.extent[2] : 0u) << w.code;
    }
  }
  // Out of range: status 24 and the defaults; an element naming one out of
  // range as well.
  for (u32 i : {3u, 2u}) {
    if (i == 2) memset(e + 48, 0xFF, 4);
    Brain.Status = 0;
    SuCho__Region out{};
    const u32 element[2] = {i, id};
    // The call still returns 0, so a caller learns of the bad index through the status. The
    // signal's defaults and its whole size stand in for the element's values.
    ASSERT_EQ(Hrx1_To__SuCho__JaKu__MyVeDa__Yz_wq(&Brain, element, &out, 0), 0u);
    EXPECT_EQ(Brain.Status, ORV_OUT_OF_RANGE);
    EXPECT_EQ(out.Element, 0u);
    EXPECT_EQ(out.Signal, id);
    EXPECT_EQ(out.Words[0], 11u);
    EXPECT_EQ(out.Words[1], 12u);
    EXPECT_EQ(out.Words[2], 13u);
    EXPECT_EQ(out.Word22, 14);
    EXPECT_EQ(out.Extent[0], 100u);
    EXPECT_EQ(out.Extent[1], 200u);
    EXPECT_EQ(out.Tile[0], 100u);
    EXPECT_EQ(out.Tile[1], 200u);
    EXPECT_EQ(out.Extent[2], 300u);
    EXPECT_EQ(out.Tile[2], 300u);
  }
  EXPECT_TRUE(GatesEmpty());
}

// Random placements, releases, expiries and merges on 2-D replicas, checked
// after every step against a grid of cell owners.
class ReplicaModel : public Replicas {
 protected:
  // Cells per axis of the replica under test, set by Run before the first check.
  u32 Grid = 0;
  static u32 Level(u32 size) {
    // The smallest power of two of cells of 16 samples holding the size; the
    // same through the bit helpers.
    u32 cells = (size + 15) / 16, l = 0;
    while ((1u << l) < cells) ++l;
    // For 40 samples: 3 cells, so level 2, and likewise 64 >> 4 = 4 has log 2. Size 1 shifts down
    // to 0 and must still give level 0.
    EXPECT_EQ(l, Zz1_LOG2_wu(Zz1_BroHiPow2_wu(Zz1_BroHiPow2_Keepzero_wu(size) >> 4))) << size;
    return l;
  }
  // Rebuilds the coverage from the tile list. Each cell must be covered exactly b times, which
  // rules out both overlaps and lost cells. A failed ASSERT leaves just this function, so the
  // caller has to ask whether to go on.
  void Check(const std::string& step, u32 b, u32 workers) {
    std::vector<u32> cover((size_t)Grid * Grid, 0);
    std::map<u32, u32> per_key;
    const u32 n = Tiles();
    for (u32 i = 0; i < n; ++i) {
      const SuCho__TiKa_t& t = Tile(i);
      if (t.Key == SUCHO_NO_GROUP) continue;
      ++per_key[t.Key];
      ASSERT_LT(t.Key, R.KeyCount) << step;
      ASSERT_LE(t.X0, t.X1) << step;
      ASSERT_LT(t.X1, Grid) << step;
      ASSERT_LT(t.Y1, Grid) << step;
      for (u32 y = t.Y0; y <= t.Y1; ++y)
        for (u32 x = t.X0; x <= t.X1; ++x) ++cover[(size_t)y * Grid + x];
      for (u16 link : {t.Partner, t.Word22})
        ASSERT_TRUE(link == kNone || (link < n && Tile(link).Key != SUCHO_NO_GROUP)) << step << " tile " << i;
      // A nonzero upper half means that the tile is owned. The tile must then be in its work
      // state's slot, and the loop at the end checks the opposite direction, so neither side can
      // keep a stale entry.
      if (t.Owner >> 32) {
        const SuCho__DaWz_t* w = WorkStateAt((u32)t.Owner);
        ASSERT_EQ(w->Slots[(t.SlotBits >> 4) & 3], i) << step << " owned tile " << i << " not in its slot";
      }
    }
    for (u32 c = 0; c < cover.size(); ++c) ASSERT_EQ(cover[c], b) << step << " cell " << c;
    // A key without live tiles reads as 0 from the map, so empty groups are compared too.
    for (u32 k = 0; k < R.KeyCount; ++k) ASSERT_EQ(GroupCount(k), per_key[k]) << step << " key " << k;
    for (u32 a = 0; a < workers; ++a)
      for (u32 s = 0; s < 4; ++s) {
        const u16 e = WorkStateAt(a)->Slots[s];
        if (e == kNone) continue;
        ASSERT_LT(e, n) << step;
        ASSERT_EQ(Tile(e).Owner, Hrx0_Ta__ElementRefMake(TxVx_Make(5, kWorkStates), a)) << step;
      }
  }
  void Run(u32 n, u32 steps, u32 seed) {
    Make(2, n, 16);
    ASSERT_NE(R.TileCollection, 0u) << All();
    Grid = n / 16;
    constexpr u32 kWorkers = 6;
    // The generator's sequence is fixed by the standard, and the draws are reduced with % rather
    // than a distribution class, so a seed repeats the same run elsewhere.
    std::mt19937 rng(seed);
    u32 clock = 1, placed = 0, joined = 0;
    // Adding the work states up front, in order, lets the check reach worker a as item a.
    for (u32 a = 0; a < kWorkers; ++a) {
      SuCho__Request q = Request(0x100 + a, 1, 1);
      ASSERT_NE(WorkState(&q), nullptr);
    }
    for (u32 step = 0; step < steps; ++step) {
      // Out of 20 draws, 15 place, 2 expire, 2 merge and 1 resets.
      const u32 op = rng() % 20;
      std::string what;
      if (op < 15) {
        const u32 a = rng() % kWorkers, slot = rng() % 4;
        // A quarter of the requests may span the whole grid; the rest stay within an eighth, so
        // that many tiles coexist. A size of 0 releases the slot.
        const u32 limit = rng() % 4 == 0 ? n : n / 8;
        const u32 x = rng() % 9 == 0 ? 0 : rng() % limit + 1, y = rng() % limit + 1;
        SuCho__Request q = Request(0x100 + a, x, y, 0, slot);
        q.Stamp = ++clock;
        q.TileStamp = clock;
        // Guards the unsigned subtraction, which would wrap to a huge threshold while the clock is
        // small and expire everything.
        q.Threshold = clock > 40 ? clock - 40 : 0;
        what = "place " + std::to_string(step);
        // WorkState pushes a value for each placement, so the frame's cursor is put back to keep a
        // long run from filling it.
        Frames[1].NextFree = 10;
        SuCho__TiKa_t* t = Place(&q, slot);
        if (t) {
          ++placed;
          const u32 hi = x > y ? x : y, lo = x > y ? y : x;
          // The cells must be the smallest power of two for the longer side in x and the shorter
          // in y, whatever order the request had.
          ASSERT_EQ(t->X1 - t->X0 + 1u, 1u << Level(hi)) << what;
          ASSERT_EQ(t->Y1 - t->Y0 + 1u, 1u << Level(lo)) << what;
          ASSERT_EQ(t->Owner, q.Owner) << what;
        }
      } else if (op < 17) {
        SuCho__KuHrx__RECYCLE_EXPIRED(&Brain, &R, clock > 20 ? clock - 20 : 0);
        what = "expire " + std::to_string(step);
      } else if (op < 19) {
        // Joined tiles keep their place in the block without a group, so the merge is measured by
        // counting live tiles before and after.
        auto live = [&] {
          u32 k = 0;
          for (u32 i = 0; i < Tiles(); ++i) k += Tile(i).Key != SUCHO_NO_GROUP;
          return k;
        };
        const u32 before = live();
        SuCho__KuHrx__TiHo_MERGE(&Brain, &R);
        joined += before - live();
        what = "merge " + std::to_string(step);
      } else {
        Hrx1_To__SuCho__TaSu__FuChyStz(&Brain, &R);
        what = "reset " + std::to_string(step);
      }
      ASSERT_TRUE(GatesEmpty()) << what;
      Check(what, 1, kWorkers);
      // Stops at the first broken step, so that its name is reported instead of the failures that
      // follow from it.
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
    // The run reached claims, splits and joins, not only refusals.
    EXPECT_GT(placed, steps / 3);
    EXPECT_GT(joined, steps / 50);
  }
};

// Just the presence of the variable counts, not its value.
u32 ModelSteps() { return getenv("ORVANTA_LONG") ? 10000 : 1500; }

TEST_F(ReplicaModel, Grid64) { Run(1024, ModelSteps(), 11); }
// 4096 / 16 is 256 cells per axis, the largest grid accepted in two dimensions. Each check then
// visits 65536 cells, which is why the short run has fewer steps.
TEST_F(ReplicaModel, Grid256) { Run(4096, getenv("ORVANTA_LONG") ? 10000 : 500, 12); }

}  // namespace
}  // namespace orvanta_test
