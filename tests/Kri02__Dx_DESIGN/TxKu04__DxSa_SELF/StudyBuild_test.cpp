/*
 * Runs the study build through its entry function on a store that holds no study yet, then checks
 * collections, log, clock reads and save. The fixture swaps the save handler for a fake that notes
 * an event and appends the package number to a marker file, so a test can tell whether a save took
 * place and when. Two tests need a broken build: they copy the step table, replace some Run
 * entries and call the build function directly inside a death test child. Handlers put into the
 * verb table are taken out again by the code that set them.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "BuilderStore.h"
#include "HandlerFrame.h"
#include "Hra7_Ta.h"
#include "Hru5_Smz.h"

namespace orvanta_test {

// The skeleton store with no study yet: the entry makes it through the real
// create cell; the save cell is faked and leaves a marker file per save.
class StudyBuild : public SkeletonStore {
 protected:
  u32 TypeRecords() const override { return 900; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    auto sizes = SkeletonStore::TypeSizes();
    for (auto ts : StudyTypeSizes()) sizes.push_back(ts);
    return sizes;
  }
  // The base set-up comes first because the marker path is built from Home. The replaced save
  // handler is kept in Saved so that TearDown can put it back.
  void SetUp() override {
    SkeletonStore::SetUp();
    Marker = Home / "saved";
    Saved = Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Save);
    Current(TXKU_STUDY);
  }
  void TearDown() override {
    Hrx5_Ji__VerbTable__Set(HRX2_CELL_SAVE.Row, HRX2_CELL_SAVE.Column, Saved);
    SkeletonStore::TearDown();
  }
  // Stands in for the save cell. It reads the package number from the first four bytes of the
  // current slot and appends it as a line. Since the file is opened for appending, two saves would
  // leave two lines, so a test that finds exactly "4\n" has also proved that there was one save.
  static u64 Save(HriKx_v* ctx) {
    Events.push_back("save");
    u32 n;
    memcpy(&n, Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Data, 4);
    FILE* f = fopen(Marker.c_str(), "a");
    fprintf(f, "%u\n", n);
    fclose(f);
    return 0;
  }
  std::vector<std::string> Stubs() {
    std::vector<std::string> out;
    for (const auto& r : FindLog("Fn STUB_ONLY = JiKwz_Ha__Hrx2_Tz__TxKu_Cha", 45)) out.push_back(r.Text.substr(15));
    return out;
  }
  // The buffer starts zeroed, so the result is an empty string if the conversion writes nothing.
  std::string ShortName(u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    char text[64] = {};
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, text, sizeof text, reference);
    return text;
  }
  // Static because the save handler is a plain function pointer and has no fixture object to reach
  // it through.
  static std::string Marker;
  JiWx__Handler Saved = nullptr;

 public:
  static std::vector<std::string> Events;  // clock reads and package operations, in order
};
std::string StudyBuild::Marker;
std::vector<std::string> StudyBuild::Events;

std::vector<std::string>& StudyBuild_Events() { return StudyBuild::Events; }

namespace {

TEST_F(StudyBuild, MakesTheStudyWithItsReservedRanges) {
  ClearLog();
  EXPECT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain), 0u);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Package(TXKU_STUDY)->Collections.Fo, DXSA_COLLECTION_COUNT);
  EXPECT_EQ(ReadFile(Marker), "4\n") << "saved once, after the builders";

  // The placeholders in step order, among the stand-ins of later builders.
  const std::vector<std::string> placeholders = {
      "JiKwz_Ha__Hrx2_Tz__TxKu_Cha02__SuHre", "JiKwz_Ha__Hrx2_Tz__TxKu_Cha03__SuTy",
      "JiKwz_Ha__Hrx2_Tz__TxKu_Cha04__SuWa",  "JiKwz_Ha__Hrx2_Tz__TxKu_Cha06__SuHry",
      "JiKwz_Ha__Hrx2_Tz__TxKu_Cha08__NeKy",  "JiKwz_Ha__Hrx2_Tz__TxKu_Cha13__HraSu"};
  std::vector<std::string> seen;
  for (const std::string& s : Stubs())
    for (const std::string& p : placeholders)
      if (s == p) seen.push_back(s);
  EXPECT_EQ(seen, placeholders) << All();
  EXPECT_EQ(Stubs().size(), 6u) << "only the placeholders stand in now";
  for (const std::string& s : Stubs())
    for (const char* built : {"Cha00", "Cha01", "Cha05", "Cha07", "Cha09", "Cha10", "Cha11", "Cha12", "Cha14"})
      EXPECT_EQ(s.find(built), std::string::npos) << s;

  // The duration, then the line of the launch service.
  const auto lines = LogLines();
  // lines.size() means "not found": the ASSERT_LT checks fail unless the loop has replaced it with
  // a real position, and only then is the order of the two lines compared.
  size_t duration = lines.size(), made = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].second.find("Made New Study Duration:") != std::string::npos) duration = i;
    if (lines[i].first == 86 && lines[i].second == "LAUNCH_SERV: Made New Study") made = i;
  }
  ASSERT_LT(duration, lines.size()) << All();
  ASSERT_LT(made, lines.size()) << All();
  EXPECT_LT(duration, made);

  // The development lists (their content: DevelopmentLists_test.cpp), then
  // every other collection named, the reserved rows there, zero but for
  // their row words.
  const char* const lists[] = {"Bug_Now", "BriDz__Goal_Now", "BriDz__Goal_Done"};
  const u32 items[] = {36, 47, 9};
  for (u32 i = 15; i < 18; ++i) {
    EXPECT_EQ(ShortName(Collection(TXKU_STUDY, i)->NameRef), lists[i - 15]);
    EXPECT_EQ(Collection(TXKU_STUDY, i)->JxKz_KuTi.Fo, items[i - 15]);
  }
  // Collections that a real builder fills. The loop below checks just that they are named, because
  // their rows do not follow the reservation table.
  const auto built = [](u32 i) {
    return (i >= 84 && i <= 96) || (i >= 140 && i <= 154) || i >= 182;
  };
  for (u32 i = 18; i < DXSA_COLLECTION_COUNT; ++i) {
    SCOPED_TRACE(i);
    if (i >= 111 && i <= 133) continue;  // step 7's own collections (ModelBankStep_test.cpp)
    const JxKo__Ti_t* c = Collection(TXKU_STUDY, i);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(TxKo_Named(c), 0u);
    if (built(i)) continue;
    char name[16];
    snprintf(name, sizeof name, "Reserved_%03u", i);
    EXPECT_EQ(ShortName(c->NameRef), name);
    // A null reservation means that the collection must be there and named, but with no rows and
    // no groups.
    const KriChe__DxSa__Reservation* r = KriChe__DxSa__Reservation_p(i);
    EXPECT_EQ(c->JxKz_KuTi.Fo, r ? r->Rows : 0u);
    EXPECT_EQ(c->JxRe_KuTi.Fo, r ? r->Groups : 0u);
    if (!r || !r->Rows) continue;
    EXPECT_EQ(c->ItemType, r->Type);
    EXPECT_GE(c->JxKz_KuTi.ElementSize, r->Size) << "rows are kept 8-byte aligned";
    const u8* rows = c->JxKz_KuTi.Data;
    ASSERT_NE(rows, nullptr);
    const u32 stride = c->JxKz_KuTi.ElementSize;
    // Builds the expected memory of the whole collection: zero bytes, then each row word copied
    // into the rows First to First + Count - 1. With a stride of 8, a word at offset 4 of row 2
    // would land at byte 20. Comparing full strides also proves that the alignment bytes between
    // rows are zero.
    std::vector<u8> expected((size_t)r->Rows * stride);
    for (u32 k = 0; k < KriChe__DxSa__RowWordCount; ++k) {
      const KriChe__DxSa__RowWord& w = KriChe__DxSa__RowWords[k];
      if (w.Index != i) continue;
      for (u32 row = w.First; row < w.First + w.Count; ++row)
        memcpy(expected.data() + (size_t)row * stride + w.At, &w.Value, w.Bytes);
    }
    for (u32 b = 0; b < r->Rows * stride; ++b) ASSERT_EQ(rows[b], expected[b]) << "byte " << b;
  }
  const JxKo__Ti_t* box = Collection(TXKU_STUDY, 155);
  EXPECT_EQ(box->JxKz_KuTi.Fo, 6u);
  EXPECT_EQ(box->ItemType, 597u);
}

// The fixed identifiers the rest of the system holds into the study store
// name elements that exist once it is built.
TEST_F(StudyBuild, FixedIdentifiersNameExistingElements) {
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain), 0u) << All();
  // The second number is an element index, not a count: {155, 5} needs the last of the six rows
  // that the test above expects in collection 155.
  const struct {
    u32 Box, Element;
  } fixed[] = {{97, 592}, {98, 158}, {100, 301}, {105, 60}, {155, 5}, {178, 0}, {180, 0},
               {25, 0},         {79, 663}, {40, 49},         {45, 38},         {29, 5},  {137, 5}, {156, 0},
               {20, 36},        {21, 0},   {23, 3},          {24, 0}};
  for (const auto& f : fixed)
    EXPECT_NE(Hrx2_Tz__JxKz_p(TXKU_STUDY, f.Box, f.Element), nullptr) << f.Box << " " << f.Element;
  // The frame update and the handlers open the capture and sound requests
  // through the row reader, which takes typed rows only.
  const struct {
    u32 Id, Bytes;
  } requests[] = {{JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES}, {JIWX_SOUND_REQUEST, JIWX_SOUND_ROW_BYTES}};
  for (const auto& q : requests) {
    const u8* request = JiWx__Row(&Brain, YXTO_C3, 1, q.Id, 3, 0, q.Bytes, 0);
    EXPECT_NE(request, nullptr) << std::hex << q.Id;
    if (request) JiWx__Close(&Brain, YXTO_C3, 1);
  }
}

// A grouped list or tree hands its fresh slots out by the used count: in
// the built study every such collection holds its items from element 0 up,
// none behind blank elements, whatever capacity it was made with.
TEST_F(StudyBuild, GroupedCollectionsHoldTheirItemsFromElementZero) {
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain), 0u) << All();
  // Counts the blocks that pass the filter, so the test cannot succeed by skipping them all.
  u32 seen = 0;
  for (u32 i = 15; i < DXSA_COLLECTION_COUNT; ++i) {
    const JxKo__Ti_t* c = Collection(TXKU_STUDY, i);
    for (const KuTi* b : {&c->JxKz_KuTi, &c->JxRe_KuTi}) {
      // Keeps blocks with layout bits 0x01 and 0x20 set and 0x02 clear that have grouped links and
      // at least one item.
      if ((b->Ta.LayoutBits & 0x23) != 0x21 || !Hrx0_Ta__TuKz__Grouped16(&b->Ta) || !b->Fo) continue;
      SCOPED_TRACE(testing::Message() << "collection " << i << (b == &c->JxKz_KuTi ? " items" : " groups"));
      ASSERT_NE(b->Data, nullptr);
      // Walks the full capacity, not just the used count, and reads the link stored inside each
      // element. past ends one behind the last element ever handed out. Released elements no
      // longer count in Fo, so they are added back: with Fo 5 and 2 released, past must be 7.
      // Three blank elements in front would make it 10.
      u32 released = 0, past = 0;
      for (u32 k = 0; k < b->Most; ++k) {
        const TuKz__16_t* l = (const TuKz__16_t*)(b->Data + (size_t)k * b->ElementSize + b->TuKz__Ge_su);
        released += l->State == TUKZ_RELEASED;
        if (Hrx0_Ta__TuKz__InUse16(l, k) || (l->State == TUKZ_RELEASED && l->Self == k)) past = k + 1;
      }
      EXPECT_EQ(past, b->Fo + released) << "every element below the count handed out, none above";
      seen += 1;
    }
  }
  EXPECT_GE(seen, 13u) << "bugs, goals and the ten sound tools at least";
}

// Voice n's text post names row n + 1 of the voice collection, its value
// post row n + 5: both must be that voice's own record.
std::vector<const u8*> gPosted;
// Keeps the pointer and not a copy, so the test reads the memory as it stands after the last post.
u64 Posted(HriKx_v* ctx) {
  gPosted.push_back((const u8*)Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot)->Data);
  return 0;
}

TEST_F(StudyBuild, VoicePostsReachTheNamedVoicesRows) {
  ASSERT_EQ(JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain), 0u) << All();
  gPosted.clear();
  const JiWx__Handler speech = Hrx5_Ji__VerbTable__Set(7, 0, Posted);
  const char* const kVoices[] = {"Self Confirm", "Host Reply", "Alert Warn", "Play Notice"};
  u16 counters[4];
  for (u32 n = 0; n < 4; ++n) {
    // The counters are taken from the value rows before anything is posted: voice 0 uses row 5,
    // voice 3 row 8.
    const u8* row = (const u8*)Hrx2_Tz__JxKz_p(TXKU_STUDY, 84, n + 5);
    ASSERT_NE(row, nullptr);
    memcpy(&counters[n], row + HRU5_COUNTER_AT, 2);
  }
  for (u32 n = 0; n < 4; ++n) {
    HruKeDruPe__DruUtf8__VOC_TXT(&Brain, n, nullptr);
    u8 value[16];
    // Each voice gets its own byte, 0x40 to 0x43, so a value written to another voice's row would
    // show.
    memset(value, 0x40 + n, sizeof value);
    HruKeDruPe__DruKz__VOC_TXT(&Brain, n, value);
  }
  // Put back before the posted rows are checked, so a failure there does not leave the recording
  // handler in the table.
  Hrx5_Ji__VerbTable__Set(7, 0, speech);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(gPosted.size(), 8u);
  for (u32 n = 0; n < 4; ++n) {
    SCOPED_TRACE(kVoices[n]);
    // Each voice posts its text and then its value, so voice 2 owns entries 4 and 5 of gPosted.
    for (u32 post = 0; post < 2; ++post) {
      const u8* row = gPosted[2 * n + post];
      ASSERT_NE(row, nullptr) << (post ? "value post" : "text post");
      u64 name;
      memcpy(&name, row, 8);
      EXPECT_EQ(ShortName(name), kVoices[n]) << (post ? "value post" : "text post");
      EXPECT_EQ(row[192], n) << "the voice number";
    }
    const u8* valued = gPosted[2 * n + 1];
    EXPECT_EQ(valued[HRU5_VALUE_AT], 0x40 + n);
    u16 counter;
    memcpy(&counter, valued + HRU5_COUNTER_AT, 2);
    EXPECT_EQ(counter, counters[n] + 1) << "raised once";
  }
}

// The clock is read before the package is made and after it is saved.
JiWx__Handler gRealCreate;
// Notes the event and then calls the real handler, so the build goes on as usual.
u64 WatchedCreate(HriKx_v* ctx) {
  StudyBuild_Events().push_back("create");
  return gRealCreate(ctx);
}

TEST_F(StudyBuild, TheDurationSpansBothPackageOperations) {
  Events.clear();
  // The fake clock returns the number of events so far, which makes time move forward: in the
  // expected order the first read gives 1 and the last gives 4.
  Launch.SinceStart = [] {
    StudyBuild_Events().push_back("clock");
    return (f64)StudyBuild_Events().size();
  };
  gRealCreate = Hrx5_Ji__VerbTable__Set(HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column, WatchedCreate);
  JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain);
  Hrx5_Ji__VerbTable__Set(HRX2_CELL_CREATE.Row, HRX2_CELL_CREATE.Column, gRealCreate);
  EXPECT_EQ(Events, (std::vector<std::string>{"clock", "create", "save", "clock"}));
}

// The steps are changed in a local copy, so the shared table stays whole for other tests. The
// three development lists take 15 to 17. With nothing reserved after them, step 5 finds 18 as its
// next index where it needs 84, and the report gives both numbers in decimal and in hex.
TEST_F(StudyBuild, PlaceholdersThatReserveNothingStopTheBuildAtStepFive) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KriChe__DxSa__Step steps[15];
  memcpy(steps, KriChe__DxSa__Steps, sizeof steps);
  for (u32 i : {2u, 3u, 4u, 6u, 8u, 13u}) steps[i].Run = [](HriKx_v*) {};
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KriChe__DxSa__Build(&Brain, steps, 15);
      },
      "fatal 87/15:.*\n18 KrzZe 84\n0x12 KrzZe 0x54\n");
}

// The replaced step only sets the status and reports nothing itself. The build has to notice it
// after the step returns and name that step in its report, with status 26 against the expected 0.
TEST_F(StudyBuild, AFailingBuilderIsReportedAndNothingIsSaved) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KriChe__DxSa__Step steps[15];
  memcpy(steps, KriChe__DxSa__Steps, sizeof steps);
  steps[3].Run = [](HriKx_v* ctx) { ctx->Status = ORV_WRONG_KIND; };
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KriChe__DxSa__Build(&Brain, steps, 15);
      },
      "fatal 87/15:.*JiKwz_Ha__Hrx2_Tz__TxKu_Cha03__SuTy KrzZe Ho_k\n26 KrzZe 0\n.*"
      "- Va: JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz");
  EXPECT_FALSE(FileExists(Marker)) << "the child saved nothing";
}

TEST_F(StudyBuild, NoPackageNumberValueRunsNoBuilder) {
  // A full working stack: the push gives no package-number value.
  const u16 free = Frames[1].NextFree;
  // Marks the working frame as having no free slot, which makes the push fail. The old value is
  // put back before the checks.
  Frames[1].NextFree = kSlotNone;
  ClearLog();
  JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz(&Brain);
  Frames[1].NextFree = free;
  EXPECT_EQ(Brain.Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_TRUE(Stubs().empty()) << All();
  EXPECT_EQ(TxKu__Avail_yes(&Brain, TXKU_STUDY), 0u) << "no collection made";
  EXPECT_FALSE(FileExists(Marker));
}

}  // namespace
}  // namespace orvanta_test
