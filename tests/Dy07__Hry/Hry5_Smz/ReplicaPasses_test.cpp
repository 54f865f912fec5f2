// The replica passes on the handlers' store: a work-state collection (the
// tool) and a tile collection (the tank) in package 5, the layout context
// bound to a modelled write queue as the element dispatch binds it.
#include <string.h>

#include <algorithm>

#include "CommandQueues.h"
#include "Hri3_Ne.h"
#include "Hrx1_To.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

// The write queue that SetUp binds the layout context to; Out() reads this same queue, so a pass's
// commands show up there in the order it wrote them.
constexpr u32 kQueue = 0x2000;
// All bits set stands for an empty entry in links, tank ids, layer keys and the draw word. Zero
// can't serve, since 0 is a valid command index.
constexpr u32 kNone = 0xFFFFFFFF;

// Holds one work state and one tile, both in row 1, that refer to each other: the work state's
// identity names the tank, its slots name tile 1, and the tile's owner names the work state. Tests
// change single fields of this pair and call Classify or a pass directly, then read the tile, the
// context and the queue. The fields keep their values between calls, so a test that loops over
// cases must put back whatever the previous case changed.
class ReplicaPasses : public CommandQueueStore {
 protected:
  // These ids must match the package and collection numbers given to MakeCollection in SetUp;
  // otherwise keys and owners built from them would name collections that don't exist in the
  // store.
  const u32 Tool = TxVx_Make(5, 20), Tank = TxVx_Make(5, 21);
  SuCho__DaWz_t* W = nullptr;
  SuCho__TiKa_t* T = nullptr;
  HryMoYx* L = nullptr;
  ArtInstance Art{};

  void SetUp() override {
    CommandQueueStore::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // code below would go on with a store that isn't ready.
    if (HasFatalFailure()) return;
    JxKo__Ti_t* ws = MakeCollection(5, 20, SUCHO_WORKSTATE_TYPE, sizeof(SuCho__DaWz_t), 2, 0);
    JxKo__Ti_t* tiles = MakeCollection(5, 21, SUCHO_TILE_TYPE, sizeof(SuCho__TiKa_t), 2, 0);
    ASSERT_TRUE(ws && tiles);
    W = (SuCho__DaWz_t*)ws->JxKz_KuTi.Data;
    T = (SuCho__TiKa_t*)tiles->JxKz_KuTi.Data;
    memset(W, 0, 2 * sizeof *W);
    memset(T, 0, 2 * sizeof *T);
    // Collection id in the high 32 bits, the other value in the low 32: here tool and tank, in the
    // owner below tool and row number.
    W[1].Identity = (u64)Tool << 32 | Tank;
    // With every slot on tile 1, all passes share one tile, and what one pass stamps is what the
    // next pass finds. The reservation test relies on this.
    for (u16& s : W[1].Slots) s = 1;
    T[1].Owner = (u64)Tool << 32 | 1;
    T[1].Key = 3;
    T[1].SizeX = 255, T[1].SizeY = 255;
    T[1].Ordinal = 0x44;
    // The fixture owns this object and TearDown deletes it. gtest runs TearDown even after a
    // failed SetUp; L is then still null, which delete accepts.
    L = new HryMoYx{};
    for (u32& link : L->Links) link = kNone;
    L->Opacity = 1.0f;
    L->SizeLimit = 4096;
    L->ArtInstance = &Art;
    for (u32& t : Art.Tanks) t = kNone;
    Bind(L, kQueue);
  }
  void TearDown() override {
    delete L;
    CommandQueueStore::TearDown();
  }
  // The level count matters only to tests that build chains or choose levels. The default of 9
  // gives a chain of 8 steps, since the first level is the tile itself.
  HryMoYx__ReplicaKey Key(u8 kind, u8 levels = 9) {
    HryMoYx__ReplicaKey k{};
    k.TankId = Tank;
    k.ToolWord = Tool;
    k.Kind = kind;
    k.Level = levels;
    return k;
  }
  // The key comes by value, so whatever the pass writes into it stays out of the caller's key. The
  // work state handle is set again on each call and names row 1, the same row passed as &W[1].
  u32 Classify(HryMoYx__ReplicaKey k, u32 pass, u32 emit) {
    L->WorkState = (u64)Tool << 32 | 1;
    return Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(B, L, &k, &W[1], &L->PassTiles[pass], pass, emit);
  }
  std::deque<HryVisualCommand>& Out() { return Queue.Queues[kQueue]; }
};

// With the level stamp at 7, pass 0 looks for 7, pass 1 for 8 and pass 2 for 6. A tile that needs
// drawing takes the stamp its pass looks for, and the result is the pass's own bit: 1 << 2 = 4 for
// pass 2. In the pass 2 case with tile stamp 7, the tile therefore ends at 6 with result 4. Only
// an emitting pass writes a command.
TEST_F(ReplicaPasses, ATileIsRedrawnOnlyForAnotherLevelStamp) {
  const struct {
    u32 Pass, Emit, WorkStamp, TileStamp, Result, TileAfter;
    size_t Commands;
  } kCases[] = {
      {0, 0, 7, 7, 0, 7, 0},  // drawn for this stamp by this work state: nothing to do
      {0, 0, 6, 7, 1, 7, 0},  // the work state was last used at another stamp
      {0, 0, 7, 0, 1, 7, 0},  // never drawn
      {1, 0, 7, 8, 0, 8, 0},  // pass 1 looks one stamp up
      {2, 0, 7, 6, 0, 6, 0},  // pass 2 one stamp down, by the tile's stamp alone
      {2, 0, 7, 7, 4, 6, 0},
      {0, 1, 7, 7, 0, 7, 0},  // an emitting pass skips a tile drawn for its stamp
      {0, 1, 7, 3, 1, 7, 1},
  };
  for (const auto& c : kCases) {
    // Commands pile up in the queue across calls, so without this the count would include those of
    // earlier cases.
    Out().clear();
    W[1].Stamp = c.WorkStamp;
    T[1].Stamp = c.TileStamp;
    L->LevelStamp = 7;
    L->Abort = 0;
    EXPECT_EQ(Classify(Key(1), c.Pass, c.Emit), c.Result) << c.Pass << " " << c.WorkStamp << " " << c.TileStamp;
    EXPECT_EQ(T[1].Stamp, c.TileAfter) << c.Pass << " " << c.TileStamp;
    EXPECT_EQ(Out().size(), c.Commands) << c.Pass << " " << c.TileStamp;
    // Bits 4 and 5 of the pass word hold the number of the pass that ran last, even when it found
    // nothing to draw.
    EXPECT_EQ((L->PassWord >> 4) & 3, c.Pass);
  }
}

// With the target's replica record of the tank, a pass places its tile again
// for the element's size: the tile follows the size while the level holds
// (a tall element's tile is marked transposed); no size, no tile (abort 19).
// Without the record the tile stays as it was.
TEST_F(ReplicaPasses, APassPlacesItsTileForTheElementsSize) {
  // The record's tile collection is the tank that Key names, which ties it to this element. In
  // cells of 64 samples, 256 x 64 is 4 by 1, and 200 x 33 rounds up to the same 4 by 1, so the
  // tile can stay while its size becomes exactly 200 x 33.
  Hry5_Smz__Sy_t target{};
  SuCho__Ti_t replica{};
  replica.Dimension = 2;
  replica.CellShift = 6;  // 64-sample cells: 256 x 64 samples is key 3
  replica.KeyCount = 21;
  replica.TileCollection = Tank;
  memcpy(&target.Queues[2], &replica, sizeof replica);
  const struct {
    bool Record;
    u32 X, Y;
    u32 Result, SizeX, SizeY, Swapped;
    u8 Abort;
  } kCases[] = {
      {true, 256, 64, 1, 256, 64, 0, 0},
      {true, 200, 33, 1, 200, 33, 0, 0},
      {true, 64, 256, 1, 256, 64, 0x10, 0},
      {false, 64, 64, 1, 255, 255, 0, 0},
      {true, 0, 64, 0, 255, 255, 0, HRY_ABORT_NO_TILE},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.X << " x " << c.Y << (c.Record ? "" : " without the record"));
    // The start size of 255 differs from every size a placement should write, so an untouched tile
    // can be told from a placed one. Stamp 3 differs from the level stamp 7, so a kept tile is due
    // and gives result 1.
    T[1].SizeX = 255, T[1].SizeY = 255, T[1].Swapped = 0, T[1].Stamp = 3;
    T[1].Owner = (u64)Tool << 32 | 1;
    for (u16& s : W[1].Slots) s = 1;
    L->Target = c.Record ? &target : nullptr;
    L->ArtSize[0] = c.X, L->ArtSize[1] = c.Y;
    L->LevelStamp = 7;
    L->Abort = 0;
    EXPECT_EQ(Classify(Key(1), 0, 0), c.Result);
    EXPECT_EQ(L->Abort, c.Abort);
    // After an abort only the result and the code are compared; the sizes in that table row go
    // unchecked.
    if (c.Abort) continue;
    EXPECT_EQ(T[1].SizeX, c.SizeX);
    EXPECT_EQ(T[1].SizeY, c.SizeY);
    // A 64 x 256 element is stored as a 256 x 64 tile, and 0x10 within these two bits records the
    // exchange.
    EXPECT_EQ(T[1].Swapped & 0x30u, c.Swapped);
    EXPECT_EQ(T[1].Stamp, 7u) << "the kept tile goes on to its stamp check";
  }
}

TEST_F(ReplicaPasses, TheTileCommandNamesStampKeyAndExtents) {
  const struct {
    u8 Kind;
    u32 Op;
  } kCases[] = {{1, 10}, {12, 26}, {15, 26}, {16, 34}};
  for (const auto& c : kCases) {
    Out().clear();
    // Stamp 0 against level stamp 5 makes the tile due again; the previous case left it stamped 5,
    // and an emitting pass would then skip it.
    T[1].Stamp = 0;
    L->LevelStamp = 5;
    L->StateBytes[1] = 2;
    ASSERT_EQ(Classify(Key(c.Kind), 0, 1), 1u);
    ASSERT_EQ(Out().size(), 1u) << (int)c.Kind;
    const HryVisualCommand& k = Out()[0];
    // The op sits in the low bits and state byte 1 from bit 8 up: for kind 1 that is 10 + 512 =
    // 522. Kinds 12 and 15 share op 26.
    EXPECT_EQ(k.Mode, c.Op | 2u << 8) << (int)c.Kind;
    // Level stamp in the high half, tile ordinal in the low half: 0x50044.
    EXPECT_EQ(k.Parameter, 5u << 16 | 0x44);
    EXPECT_EQ(k.Words[0], 256u << 3);
    EXPECT_EQ(k.Words[1], 256u << 3);
    EXPECT_EQ(k.Wide[2], (u64)Tool << 32 | 1) << "the work state's block without a replica block";
  }
}

// Nine levels give one tile command and then eight groups of six, each drawing level i + 1 from
// level i. The target's level is in the mode from bit 26 up, and so is the source's. The target
// extent halves each step, from 2048 in the first group to 16 in the last.
TEST_F(ReplicaPasses, ALevelChainBuildsEachLevelFromTheOneBelow) {
  T[1].Stamp = 0;
  L->LevelStamp = 1;
  ASSERT_EQ(Classify(Key(6, 9), 0, 1), 1u);
  std::vector<u32> want{10};
  for (u32 i = 0; i < 8; ++i) want.insert(want.end(), {4, 14, 13, 21, 37, 31});
  ASSERT_EQ(CodesOf(kQueue), want);
  for (u32 i = 0; i < 8; ++i) {
    // The queue is a deque: each command by its own index.
    auto c = [&](u32 k) -> const HryVisualCommand& { return Out()[1 + 6 * i + k]; };
    EXPECT_EQ(c(0).Words[3], kNone);
    EXPECT_EQ(c(1).Mode, 14u | 1u << 21 | (i + 1) << 26) << i;
    EXPECT_EQ(c(1).Floats[0], (f32)(4096u >> (i + 1)));
    EXPECT_EQ(c(2).Mode, 13u | 1u << 21 | i << 26) << i;
    EXPECT_EQ(c(3).Parameter, 63u | 1u << 16 | 0xFFu << 24);
    EXPECT_EQ(c(3).Words[3], TXKU_STUDY_BASE | 0x19);
    EXPECT_EQ(c(3).Words[5], TXKU_STUDY_BASE | 0x20);
    EXPECT_EQ(c(4).Wide[1], 0x400000000ull);
    EXPECT_EQ(c(5).Wide[0], 1u);
  }
  // The link keeps the index of the chain's last command: 1 + 8 * 6 commands, so 48.
  EXPECT_EQ(L->Links[2], (u32)Out().size() - 1);

  // Fewer levels than the extent asks for: the count bounds the chain.
  Out().clear();
  // The first chain left the tile stamped 1, equal to the level stamp, so without this reset the
  // second call would emit nothing. Four levels then give three groups, 19 commands in all.
  T[1].Stamp = 0;
  Classify(Key(7, 4), 0, 1);
  EXPECT_EQ(Out().size(), 1u + 3 * 6);
}

TEST_F(ReplicaPasses, AnUnknownReplicaKindEndsTheElementNotTheProcess) {
  // The second round shows that the abort comes each time while the log line is written only once
  // for the kind.
  for (u32 round = 0; round < 2; ++round) {
    T[1].Stamp = 0;
    L->Abort = 0;
    EXPECT_EQ(Classify(Key(5), 0, 1), 0u);
    EXPECT_EQ(L->Abort, HRY_ABORT_NO_WORK_STATE);
  }
  EXPECT_TRUE(Out().empty());
  const auto lines = Find("Hry0_Bri__MoYx00__TaSu00__SuChoTiKa", 455);
  ASSERT_EQ(lines.size(), 1u) << "once per kind\n" << All();
  EXPECT_NE(lines[0].Text.find("!-CODE TODO-!"), std::string::npos);
}

// Each pass that draws adds its bit to Reserved0; pass 0 runs without a flag, and 0x20, 0x40 and
// 0x80 ask for passes 1, 2 and 3. With level stamp 3 and flags 0xE0 the shared tile is stamped 3,
// then 4, then 2, so pass 3 finds another stamp and draws too: 1 + 2 + 4 + 8 = 15. With 0x80 alone
// the tile still has stamp 3 from pass 0, and the result stays 1.
TEST_F(ReplicaPasses, ReservationRunsThePassesTheFlagsAsk) {
  const struct {
    u32 Flags;
    u32 Result;
  } kCases[] = {{0x00, 1}, {0x20, 3}, {0x40, 5}, {0xE0, 15},
                {0x80, 1}};  // pass 3 finds the tile pass 0 drew for this stamp
  for (const auto& c : kCases) {
    T[1].Stamp = 0;
    W[1].Stamp = 0;
    W[1].Reserved0 = 0;
    L->LevelStamp = 3;
    L->Abort = 0;
    HryMoYx__ReplicaKey k = Key(1);
    Hry5_Smz__MoYx__Fy__SuChoDaWz_v(B, L, &k, Tool, c.Flags, nullptr);
    EXPECT_EQ(L->Abort, 0) << c.Flags;
    EXPECT_EQ((u32)W[1].Reserved0, c.Result) << c.Flags;
  }
  EXPECT_TRUE(Out().empty()) << "no emit flag";
  // A work state without a tile ends the element with 17.
  for (u16& s : W[1].Slots) s = SUCHO_NONE;
  HryMoYx__ReplicaKey k = Key(1);
  Hry5_Smz__MoYx__Fy__SuChoDaWz_v(B, L, &k, Tool, 0, nullptr);
  EXPECT_EQ(L->Abort, HRY_ABORT_NO_WORK_STATE);
  // The abort belongs to the element; the brain's own status stays clear, so it can go on to other
  // work.
  EXPECT_EQ(B->Status, 0);
}

// The level is how often the 256 tile must double to reach the extent. Kind 868 at 2048 is below
// the limit of 4096 and is doubled to 4096, which is level 4; kind 870 is not doubled and gets
// level 3. At exactly 4096 nothing is doubled, or the level would be 5.
TEST_F(ReplicaPasses, APictureBelowTheThresholdDoublesItsExtentsOnce) {
  SyKi_l.SysDefaults.PictureLimit = 4096;
  const struct {
    u32 Kind, Extent, Level;
  } kCases[] = {{868, 2048, 4}, {870, 2048, 3}, {868, 4096, 4}, {868, 100, 0}};
  for (const auto& c : kCases) {
    L->ElementKind = c.Kind;
    L->ArtSize[0] = L->ArtSize[1] = c.Extent;
    // The call writes the enlarged tile size back, so each case has to start from 256 again.
    L->TileSize[0] = L->TileSize[1] = 256;
    L->SizeLimit = 1u << 20;
    L->BoxSize[0] = 100, L->BoxSize[1] = 100;
    L->Abort = 0;
    HryMoYx__ReplicaKey k = Key(1, 12);
    ASSERT_EQ(Hry0_Bri__MoYx__BrzHro__Kri_y(B, L, &k, 0, nullptr), 1u) << All();
    EXPECT_EQ(L->ChosenLevel, c.Level) << c.Kind << " " << c.Extent;
    EXPECT_EQ(L->TileSize[0], 256u << c.Level);
    // At most seven levels follow the chosen one, and the key's 12 bound the total: level 4 gives
    // 12, level 3 gives 11 and level 0 gives 8.
    EXPECT_EQ(L->LevelCount, c.Level + 1 + std::min(7u, 12 - c.Level - 1));
  }
}

TEST_F(ReplicaPasses, TheTankLookupFindsEachTankOrSaysWhichIsMissing) {
  HryMoYx__ReplicaKey k = Key(1);
  L->Replica = k;
  Hry0_Bri__MoYx__SuGwe_Ya(B, L, nullptr, 0x1234);
  EXPECT_EQ(L->Abort, HRY_ABORT_NO_SOURCE) << "a source below 2^32";
  EXPECT_TRUE(Out().empty());

  // Cleared so that the code checked below can only come from this second call.
  L->Abort = 0;
  Art.Tanks[0] = Tank;
  // Tank 999 matches no collection, while entry 1 is still kNone. Both end without a layer key,
  // but only the named tank that can't be found is logged.
  Art.Tanks[2] = 999;
  W[1].Stamp = 42;
  Hry0_Bri__MoYx__SuGwe_Ya(B, L, nullptr, (u64)Tool << 32);
  EXPECT_EQ(L->Tanks[0].Mark, 255);
  EXPECT_EQ(L->Tanks[0].Extents[0], 256u);
  EXPECT_EQ(L->Tanks[1].LayerKey, kNone);
  EXPECT_EQ(L->Tanks[2].LayerKey, kNone);
  EXPECT_EQ(L->Abort, HRY_ABORT_NO_WORK_STATE);
  EXPECT_EQ(W[1].Stamp, 42u) << "a look leaves the work state's history";
  EXPECT_EQ(Find("INCOMPLETE: SuTe[ 2 ] = 999 @ Hry__Hry0_Bri__MoYx__SuGwe_Ya__GraHo ( Tank Not Found: Check If "
                 "Container is 'Mu' )",
                 449)
                .size(),
            1u)
      << All();
  EXPECT_EQ(L->DrawWord, kNone);
  EXPECT_TRUE(Out().empty());
}

// The source's first 64 bytes become the element draw words in their order:
// source copy, overlay, draw and style word, rectangle word, rectangle; the
// content pass then draws into that rectangle.
TEST_F(ReplicaPasses, TheTankLookupCopiesTheSourceOverTheDrawWords) {
  JxKo__Ti_t* sources = MakeCollection(5, 22, 900, 64, 2, 0);
  ASSERT_NE(sources, nullptr);
  // Rows are 64 bytes, so this is row 1, the row named by the low half of the source id passed
  // below.
  u8* row = sources->JxKz_KuTi.Data + 64;
  for (u32 i = 0; i < 32; ++i) row[i] = (u8)(0x80 + i);
  const u32 words[4] = {0x11, 0x22, 0x33, 0x44};
  const f32 rect[4] = {0.125f, 0.25f, 0.75f, 0.5f};
  memcpy(row + 32, words, 16);
  memcpy(row + 48, rect, 16);
  L->Replica = Key(1);
  Hry0_Bri__MoYx__SuGwe_Ya(B, L, nullptr, (u64)TxVx_Make(5, 22) << 32 | 1);
  // No tank was named here, and that alone is no error; an abort comes only from a named tank that
  // is missing.
  EXPECT_EQ(L->Abort, 0);
  EXPECT_EQ(memcmp(L->SourceCopy, row, 32), 0);
  EXPECT_EQ(L->OverlayWord, 0x11u);
  EXPECT_EQ(L->DrawWord, 0x22u);
  EXPECT_EQ(L->StyleWord, 0x33u);
  EXPECT_EQ(L->RectWord, 0x44u);
  EXPECT_EQ(memcmp(L->ElementRect, rect, 16), 0);
  // The lookup must leave no gate in this slot when it returns.
  EXPECT_EQ(B->GateSlots[YXTO_D0], nullptr);

  Hry_MoYx__Se__SuChoTeYx__HriSu(B, nullptr, L);
  ASSERT_GE(Out().size(), 2u);
  // The op is in the low six bits of the mode; the bits above carry other fields and are masked
  // off.
  EXPECT_EQ(Out()[1].Mode & 0x3F, 36u);
  EXPECT_EQ(Out()[1].Parameter, 0x44u);
  EXPECT_EQ(memcmp(Out()[1].Words, rect, 16), 0) << "op 36 carries the element's rectangle";
}

// State byte 0 switches the whole chain: at zero nothing is written, otherwise six commands follow
// and link 5 keeps the index of the last one.
TEST_F(ReplicaPasses, TheStateOverlayChain) {
  Art.Size[0] = 40, Art.Size[1] = 30;
  L->OverlayWord = 0x77;
  L->RectWord = 0x99;
  Hry_MoYx__Se__MzKy02__ChyJaTiGwx(B, nullptr, L, nullptr);
  EXPECT_TRUE(Out().empty()) << "state byte 0";
  L->StateBytes[0] = 0x12;
  L->StateBytes[3] = 0x45;
  Hry_MoYx__Se__MzKy02__ChyJaTiGwx(B, nullptr, L, nullptr);
  ASSERT_EQ(CodesOf(kQueue), (std::vector<u32>{4, 36, 20, 21, 37, 31})) << All();
  const auto& o = Out();
  EXPECT_EQ(o[0].Words[3], kNone);
  EXPECT_EQ(o[1].Parameter, 0x99u);
  EXPECT_EQ(memcmp(o[1].Words, L->ArtTransform, 16), 0);
  EXPECT_EQ(o[2].Words[0], 0x77u);
  EXPECT_EQ(o[2].Words[1], 4u);
  EXPECT_EQ(o[3].Parameter, 63u | 5u << 16 | 0xFFu << 24);
  EXPECT_EQ(o[3].Words[2], 40u);
  EXPECT_EQ(o[3].Words[3], 30u);
  EXPECT_EQ(o[3].Wide[2], (u64)(TXKU_STUDY_BASE | 0x40) << 32 | 0x29) << "no style: the default texture";
  EXPECT_EQ(o[4].Mode, 37u | 14u << 8);
  EXPECT_EQ(o[4].Parameter, kNone);
  EXPECT_EQ(o[4].Words[3], 4u);
  EXPECT_EQ(o[5].Parameter, 1u);
  EXPECT_EQ(o[5].Wide[0], 1u);
  EXPECT_EQ(L->Links[5], 5u);
  EXPECT_EQ(L->CropCentre[0], 0.5f);
  EXPECT_EQ(L->ZoomScale, 1.0f);

  Out().clear();
  // The state bytes are still set from the call before, so the zero height is the only reason the
  // queue stays empty. The size is checked before the first command is written.
  Art.Size[1] = 0;
  Hry_MoYx__Se__MzKy02__ChyJaTiGwx(B, nullptr, L, nullptr);
  EXPECT_EQ(L->Abort, HRY_ABORT_ZERO_SIZE);
  EXPECT_TRUE(Out().empty());
}

// Extents and the screen rectangle are ordered x0, x1, y0, y1, the resulting box x0, y0, x1, y1.
// On the screen, x0 is (4096 - 2048) / 8192 = 0.25, and y1 is 12288 / 8192 = 1.5, cut to 1. In a
// parent, its origin is subtracted after the division: 0.5 - 0.25 = 0.25. For a transposed parent
// the axes are exchanged before that, so y0 is 0.5 - 0.125 = 0.375.
TEST_F(ReplicaPasses, TheBoxIsPlacedInItsParentOrTheScreen) {
  const f32 kRect[6] = {4096, 6144, 2048, 12288, 0, 0};
  memcpy(Art.Extent, kRect, sizeof kRect);
  Art.Size[0] = 64, Art.Size[1] = 32;
  const struct {
    u8 Depth, ParentFlags;
    u32 Mode;
    f32 Want[4];
    bool Textured;
  } kCases[] = {
      {1, 0, 0, {0.25f, 0.125f, 0.5f, 1.0f}, false},
      {1, 2, 4, {0.0f, 0.375f, 1.0f, 0.625f}, true},  // the parent is transposed: the axes exchange
      {0, 0, 8, {0.25f, 0.25f, 0.5f, 1.0f}, true},    // the screen
  };
  L->ScreenRect[0] = 2048, L->ScreenRect[1] = 10240, L->ScreenRect[2] = 0, L->ScreenRect[3] = 8192;
  L->SpanCoords.Size[0] = 8192, L->SpanCoords.Size[1] = 8192;
  L->Tree[0].Origin[0] = 0.25f, L->Tree[0].Origin[1] = 0.125f;
  for (const auto& c : kCases) {
    L->TreeDepth = c.Depth;
    L->Tree[0].Flags = c.ParentFlags;
    L->ElementMode = c.Mode;
    Hry0_Bri___SuTe__ChyWaJo(B, L);
    for (u32 k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(L->BoxRect[k], c.Want[k]) << (int)c.Depth << " " << k;
    const f32 whole[4] = {0, 0, 1, 1};
    // Modes 4 and 8 sample the texture through the box itself; mode 0 takes the whole texture.
    EXPECT_EQ(memcmp(L->Texture.Rect, c.Textured ? L->BoxRect : whole, 16), 0) << c.Mode;
  }
  EXPECT_EQ(L->ArtSize[0], 64u);
  EXPECT_FLOAT_EQ(L->ArtAspect, 2.0f);
}

// The passes read the source's format word from its first bytes: family
// (provider) in bits 16-23, code in the low 16 bits.
void Format(HryMoYx* L, char family, u32 code) {
  // The cast to u8 keeps a negative char from spreading its sign into the bits above the family.
  // 'H' with code 2 gives 0x480002.
  const u64 word = (u64)(u8)family << 16 | code;
  memcpy(L->SourceCopy, &word, 8);
}

TEST_F(ReplicaPasses, TheContentPassSamplesEachTankByItsFormat) {
  const struct {
    char Family;
    u32 Code, Sampling;
  } kCases[] = {{'.', 0, 1}, {'.', 41, 1}, {'.', 35, 3}, {'H', 1, 1}, {'H', 3, 1}, {'H', 2, 3}, {'J', 1, 3}};
  for (const auto& c : kCases) {
    Out().clear();
    for (u32& link : L->Links) link = kNone;
    Format(L, c.Family, c.Code);
    // Only the low 16 bits of the layer key reach the command, with the tank byte above them:
    // 0x10007 and 3 become 0x30007. Tanks without a layer key get no source command.
    L->Tanks[0].LayerKey = 0x10007, L->Tanks[0].TankByte = 3;
    L->Tanks[1].LayerKey = 0x10008;
    L->Tanks[2].LayerKey = L->Tanks[3].LayerKey = kNone;
    Hry_MoYx__Se__SuChoTeYx__HriSu(B, nullptr, L);
    ASSERT_EQ(CodesOf(kQueue), (std::vector<u32>{4, 36, 14, 13, 13, 21, 37, 31})) << c.Family << c.Code;
    EXPECT_EQ(Out()[3].Mode, 13u | c.Sampling << 20) << c.Family << c.Code;
    EXPECT_EQ(Out()[3].Parameter, 7u | 3u << 16);
    EXPECT_EQ(Out()[4].Mode, 13u | 1u << 14 | c.Sampling << 20) << "the second tank is the second layer";
  }
  EXPECT_EQ(L->Links[2], 7u);

  // Blend flags: the style's bit 4 and, at bit 2, passes of differing transposition.
  Out().clear();
  L->StyleWord = 0x10;
  L->Passes[1].Transposed = 0x10;
  L->Tanks[0].LayerKey = L->Tanks[1].LayerKey = kNone;
  Hry_MoYx__Se__SuChoTeYx__HriSu(B, nullptr, L);
  ASSERT_EQ(CodesOf(kQueue), (std::vector<u32>{4, 36, 14, 21, 37, 31}));
  // Bit 4 from the style and bit 2 from the unequal passes make 0x14, which is 20; this word holds
  // four times that, 80, and the last command the plain value.
  EXPECT_EQ(Out()[4].Words[2], 0x14u * 4);
  EXPECT_EQ(Out()[5].Words[3], 0x14u);

  Out().clear();
  L->Abort = HRY_ABORT_NO_TILE;
  Hry_MoYx__Se__SuChoTeYx__HriSu(B, nullptr, L);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(B, nullptr, L);
  Hry_MoYx__Se__SuChoTeYx__KweBri(B, nullptr, L);
  EXPECT_TRUE(Out().empty()) << "an abort code stops every pass";
}

// Even steps draw into pass 0's tile from pass 1's, odd steps the other way round, so each step
// reads what the one before wrote. Without an overlay size the pass only logs.
TEST_F(ReplicaPasses, TheOverlayPassAlternatesItsTwoDescriptors) {
  L->OverlayCount = 3;
  L->PassTiles[1].Mark = 255;
  L->Passes[1].LevelCount = 4;
  L->Passes[0].Key = 0xA, L->Passes[0].Level = 1;
  L->Passes[1].Key = 0xB, L->Passes[1].Level = 2;
  Hry_MoYx__Se__SuChoTeYx__WeNa(B, nullptr, L);
  EXPECT_TRUE(Out().empty());
  EXPECT_EQ(Find("WeNa", 448).size(), 1u) << "an overlay without a size says so";
  L->OverlaySize[0] = L->OverlaySize[1] = 16;
  Hry_MoYx__Se__SuChoTeYx__WeNa(B, nullptr, L);
  std::vector<u32> want{4, 20};
  for (u32 i = 0; i < 3; ++i) want.insert(want.end(), {14, 13, 21, 37, 31});
  ASSERT_EQ(CodesOf(kQueue), want);
  for (u32 i = 0; i < 3; ++i) {
    const HryVisualCommand& target = Out()[2 + 5 * i];
    const HryVisualCommand& source = Out()[3 + 5 * i];
    EXPECT_EQ(target.Parameter, i % 2 ? 0xBu : 0xAu) << i;
    EXPECT_EQ(source.Parameter, i % 2 ? 0xAu : 0xBu) << i;
    EXPECT_EQ(target.Mode >> 26, i % 2 ? 2u : 1u) << i;
  }
}

// From chosen level 2 of 5, levels 3 and 4 are built first, each from the level below, then 1 and
// 0, each from the level above. Bit 21 of the target's mode marks the upward steps. The table's
// Sampling column is read only for the downward rows.
TEST_F(ReplicaPasses, TheLevelPassBuildsFinerLevelsUpAndCoarserLevelsDown) {
  L->ChosenLevel = 2;
  L->LevelCount = 5;
  Format(L, 'J', 0);
  Hry_MoYx__Se__SuChoTeYx__BrzWy(B, nullptr, L);
  std::vector<u32> want;
  for (u32 i = 0; i < 4; ++i) want.insert(want.end(), {4, 14, 13, 21, 37, 31});
  ASSERT_EQ(CodesOf(kQueue), want);
  const struct {
    u32 Target, Source, Bit21, Sampling;
  } kChains[] = {{3, 2, 1, 0}, {4, 3, 1, 0}, {1, 2, 0, 2}, {0, 1, 0, 2}};
  for (u32 k = 0; k < 4; ++k) {
    const HryVisualCommand& target = Out()[6 * k + 1];
    const HryVisualCommand& source = Out()[6 * k + 2];
    EXPECT_EQ(target.Mode >> 26, kChains[k].Target) << k;
    EXPECT_EQ((target.Mode >> 21) & 1, kChains[k].Bit21) << k;
    EXPECT_EQ(source.Mode >> 26, kChains[k].Source) << k;
    EXPECT_EQ((source.Mode >> 20) & 3, kChains[k].Bit21 ? 2u : kChains[k].Sampling) << k;
  }
  EXPECT_EQ(L->Links[4], (u32)Out().size() - 1);
}

// At tree depth 0 the target is the screen, set by op 6 with the span size and full alpha. At
// depth 1 it is the parent's box, set by op 14 with the parent's key and alpha; flag byte 0x42 / 8
// gives sub-field 8, and level shift 2 takes 4096 down to 1024.
TEST_F(ReplicaPasses, TheEdgePassDrawsIntoTheParentBoxOrTheScreen) {
  L->PassTiles[0].Mark = L->PassTiles[1].Mark = 255;
  L->Passes[0].LevelCount = L->Passes[1].LevelCount = 3;
  L->SpanCoords.Size[0] = 640, L->SpanCoords.Size[1] = 480;
  Hry_MoYx__Se__SuChoTeYx__KweBri(B, nullptr, L);
  ASSERT_EQ(CodesOf(kQueue), (std::vector<u32>{4, 6, 13, 13, 20, 21, 37, 31}));
  EXPECT_EQ(Out()[1].Words[0], 640u);
  EXPECT_EQ(Out()[3].Mode & (1u << 14), 1u << 14);
  EXPECT_EQ(Out()[5].Parameter >> 24, 255u);

  Out().clear();
  L->TreeDepth = 1;
  L->Tree[0].Flags = 0x40 | 2;
  L->Tree[0].Key = 0x33;
  L->Tree[0].Alpha = 128;
  L->Tree[0].LevelShift = 2;
  Hry_MoYx__Se__SuChoTeYx__KweBri(B, nullptr, L);
  ASSERT_EQ(CodesOf(kQueue), (std::vector<u32>{4, 14, 13, 13, 20, 21, 37, 31}));
  EXPECT_EQ(Out()[1].Mode, 14u | 8u << 8) << "sub-field: the parent's flag byte / 8";
  EXPECT_EQ(Out()[1].Parameter, 0x33u | 1u << 24);
  EXPECT_EQ(Out()[1].Floats[0], 1024.0f);
  EXPECT_EQ(Out()[5].Parameter >> 24, 128u);
  EXPECT_EQ(Out()[7].Words[3] & 2, 2u) << "the parent's transposition is a blend flag";
}

}  // namespace
