// Container content placement through the operation table: the container
// service is a recording double, so every row of the placement table shows
// its template, container and content; the member handlers read a type-240
// record with reference and choice members.
#include "../../../Dy03__Hri/Hri3_Ne/ContainerStore.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

constexpr u32 kFieldBox = 40, kChoiceBox = 42;   // the attic's descriptors and a grouped collection
// References are packed with the table in the high 32 bits and the row in the low 32. The expected
// templates below are built the same way, for example kTemplates << 32 | 52.
constexpr u32 kTemplates = TXKU_STUDY_BASE | 113;
constexpr u64 kStyle = (u64)(TXKU_STUDY_BASE | 0x4F) << 32 | 129;
constexpr u32 kRow = 46;

// One recorded call of the container service. Content and Source are held by value because the
// service gets them as pointers, which need not stay valid after the call.
struct Placed {
  u64 Template, Style, Container;
  ToVy Content, Source;
};
// The service is replaced by a plain function that carries no fixture pointer, so the recorder
// reaches the running test's Done through this global. It is set from SetUp to TearDown and null
// outside them.
std::vector<Placed>* gPlaced = nullptr;

// Takes the place of the container service and keeps the argument order that the tests check. It
// touches neither the status nor the log, so whatever a test finds there comes from the placement
// handlers.
u64 Recorded(HriKx_v*, u64 t, u64 style, u64 c, const void* content, const void* source) {
  Placed p{t, style, c, {}, {}};
  memcpy(&p.Content, content, 16);
  memcpy(&p.Source, source, 16);
  gPlaced->push_back(p);
  return 0;
}

bool Same(const ToVy& a, const ToVy& b) { return memcmp(&a, &b, sizeof a) == 0; }
std::string Show(const ToVy& r) {
  char s[96];
  snprintf(s, sizeof s, "{%u, 0x%X, %u, 0x%X}", r.Ti, r.TxVx, r.Brz_NoVy.TiNy_wJy, r.Brz_NoVy.KiTo_q);
  return s;
}

class Placement : public ContainerStore {
 protected:
  static constexpr u64 kPending = Ref(kBank, 3), kCurrent = Ref(kBank, 5);
  std::vector<Placed> Done;

  void SetUp() override {
    ContainerStore::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the check here keeps
    // the rest from running on a store that was not made.
    if (HasFatalFailure()) return;
    gPlaced = &Done;
    // The service is called through a process-wide function pointer. TearDown has to put the real
    // one back, or later tests would still reach this recorder.
    JiWx__ToSmi__Box_l = Recorded;
    Recorder<4, 1>();
    Recorder<5, 8>();
    State->Pending = kPending;
    State->Current = kCurrent;
    // 54 rows make index 53 the last valid one, and that is the template whose word the choice
    // placement writes.
    Rows(kTemplates, sizeof(ByBz), 54, BYBZ_TYPE);
  }
  void TearDown() override {
    // The real service goes back before gPlaced is cleared, so no call can reach the recorder
    // while its list pointer is null.
    JiWx__ToSmi__Box_l = Hri3_Ne__ByBz__Cha;
    gPlaced = nullptr;
    ContainerStore::TearDown();
  }
  u8* Element(u32 i) { return (u8*)Art(kBank, i); }
  // The operand list names a pushed slot holding `operand`.
  void Operand(const ToVy& operand) {
    // The operand is passed in two steps: one slot holds the reference itself, a second holds that
    // slot's number in its first two bytes, and the frame points at the second.
    const u16 slot = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(B, 0, 4, &operand);
    u16 list = 0;
    ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
    memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &slot, 2);
    B->TopicFrame->CurrentSlot = list;
  }
  void Run(u32 column) {
    // Calls, chained handlers and status are reset so that each run is judged alone. The log is
    // not reset here: a test that expects a line to be absent after an earlier run calls ClearLog
    // itself.
    Done.clear();
    Seen.clear();
    B->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  // The low byte of the kind word is 7 for a plain element; a member number goes in from bit 8, so
  // 7 | 2 << 8 names member 2.
  static ToVy Art7(u32 i, u32 kind = 7) { return ToVy{i, kBank, {ART_INSTANCE_TYPE, kind}}; }
  void Put(u32 element, u32 at, u64 word) { memcpy(Element(element) + at, &word, 8); }
};

TEST_F(Placement, EveryPlacementHasItsTemplateContainerAndContent) {
  // The current container (element 5) names element 6 at +0, 1 at +8 and 2
  // at +88; element 6 names element 7 at +184.
  Put(5, 0, (u64)kBank << 32 | 6);
  Put(5, 8, (u64)kBank << 32 | 1);
  Put(5, 88, (u64)kBank << 32 | 2);
  Put(6, 184, (u64)kBank << 32 | 7);
  const ToVy operand = Art7(4);
  // These values index the want array in the loop below, so the two must keep the same order.
  enum Content { kOp, k88, k0m1, k8, k0path, k184, kSelf };
  // Columns 8 and 9 are left out because they read a member of the operand through its type's
  // descriptors; the Members tests cover them.
  const struct {
    u32 Column, Template;
    bool Current;
    Content What;
  } kCases[] = {
      {0, 51, false, kOp},  {1, 52, false, kOp},    {2, 50, false, kOp},   {3, 52, false, kOp},
      {4, 52, false, kOp},  {5, 52, false, kOp},    {6, 52, false, kOp},   {7, 51, false, kOp},
      {11, 52, false, kOp}, {12, 52, false, kOp},   {13, 52, false, kOp},  {14, 52, true, k88},
      {15, 52, true, k0m1}, {16, 52, true, k8},     {17, 52, true, k0path}, {18, 52, true, k184},
      {19, 52, true, kSelf}, {20, 52, false, kOp},  {21, 52, false, kOp},  {22, 52, false, kOp},
      {23, 52, false, kOp}, {24, 52, false, kOp},   {25, 52, false, kOp},  {10, 52, false, kOp},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Column);
    Operand(operand);
    Run(c.Column);
    ASSERT_EQ(Done.size(), 1u) << All();
    const Placed& p = Done[0];
    EXPECT_EQ(p.Template, (u64)kTemplates << 32 | c.Template);
    EXPECT_EQ(p.Style, kStyle);
    EXPECT_EQ(p.Container, c.Current ? kCurrent : kPending);
    // The source is the operand in each row, even where the content is read from the current
    // container.
    EXPECT_TRUE(Same(p.Source, operand)) << Show(p.Source);
    // Column 18 takes two steps: element 5 names 6 at +0, and element 6 names 7 at +184, so
    // Art7(7) is expected. Columns 15 and 17 both start from element 6 and differ only in the kind
    // word, 0x107 against 0x80207.
    const ToVy want[] = {operand, Art7(2), Art7(6, 0x107), Art7(1), Art7(6, 0x80207), Art7(7), Art7(5, 0x107)};
    EXPECT_TRUE(Same(p.Content, want[c.What])) << Show(p.Content) << " wanted " << Show(want[c.What]);
    EXPECT_EQ(B->Status, 0);
  }
}

// An empty reference is passed on as content and does not cancel the placement. Column 17 alone is
// not all zero: its 0x80200 is the 0x80207 of the filled case without the low 7.
TEST_F(Placement, AnEmptyReferenceOfTheCurrentContainerStillPlaces) {
  // Element 5 names nothing: 16 zero bytes, the path-only word for SuKy.
  const struct {
    u32 Column;
    ToVy Content;
  } kCases[] = {{14, {}}, {15, {}}, {16, {}}, {18, {}}, {17, {0, 0, {0, 0x80200}}}};
  for (const auto& c : kCases) {
    Operand(Art7(4));
    Run(c.Column);
    ASSERT_EQ(Done.size(), 1u) << c.Column;
    EXPECT_TRUE(Same(Done[0].Content, c.Content)) << c.Column << " " << Show(Done[0].Content);
  }
  // Element 6 is named but names nothing at +184.
  Put(5, 0, (u64)kBank << 32 | 6);
  Operand(Art7(4));
  Run(18);
  ASSERT_EQ(Done.size(), 1u);
  EXPECT_TRUE(Same(Done[0].Content, ToVy{}));
}

TEST_F(Placement, NoContainerNoPlacementAndAWrongOperandIs28) {
  State->Pending = 7;  // index only: no record
  Operand(Art7(4));
  Run(0);
  EXPECT_TRUE(Done.empty());
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(Seen.empty());
  // Column 19 places into the current container, so clearing Current is what stops it.
  State->Current = 0;
  Operand(Art7(4));
  Run(19);
  EXPECT_TRUE(Done.empty());

  State->Pending = kPending;
  // The operand is a template row where an art element is required. The refusal must come before
  // the service is called, leave the wrong-type status, clear the frame's slot and chain once to
  // row 4, column 1.
  Operand(ToVy{0, kTemplates, {BYBZ_TYPE, 7}});
  Run(0);
  EXPECT_TRUE(Done.empty());
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

TEST_F(Placement, TheLoggedPlacementNamesItsOperand) {
  Operand(Art7(4));
  Run(23);
  EXPECT_EQ(FindLog("InfoSpace", 208).size(), 1u) << All();
  EXPECT_EQ(Done.size(), 1u);
}

// Type 240 with three members: 1 a whole reference at +16, 2 an item
// reference (kind byte 7) at +32, 3 a choice naming super-group 1 of a
// grouped collection.
class Members : public Placement {
 protected:
  // Indexed by member number, so D[0] stays null. The pointers lead into the field collection's
  // own rows.
  JyNo__Ti_t* D[4] = {};
  JxWy__Ti_t* SuperGroups = nullptr;
  u32 Choices = 0;

  void SetUp() override {
    Placement::SetUp();
    if (HasFatalFailure()) return;
    JxKo__Ti_t* types = Collection(0, 7);
    const KuTi__Pair lane{TxVx_Make(0, 0), 28};
    // The type table must hold ART_INSTANCE_TYPE + 1 rows before that index is valid, so it is
    // grown and its counts raised before the record is fetched.
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, ART_INSTANCE_TYPE + 1, &lane), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = ART_INSTANCE_TYPE + 1;
    auto* type = (JyKo__Ti_t*)StoreFixture::Record(0, 7, ART_INSTANCE_TYPE);
    ASSERT_NE(type, nullptr);
    memset(type, 0, sizeof *type);
    JxKo__Ti_t* fields = MakeCollection(TXKU_ATTIC, kFieldBox, 331, sizeof(JyNo__Ti_t), 4, 1, 0x20);
    ASSERT_NE(fields, nullptr);
    // The group spans four rows: row 0, left zero, and members 1 to 3.
    const JxRe__Ti_t group{0, 4, 4, 0};
    memcpy(fields->JxRe_KuTi.Data, &group, sizeof group);
    memset(fields->JxKz_KuTi.Data, 0, 4 * sizeof(JyNo__Ti_t));
    // This link leads from the type to its members; through it a member number in an operand finds
    // its descriptor.
    type->Groups[0] = Hrx0_Ta__ElementRefMake(TxVx_Make(TXKU_ATTIC, kFieldBox), 0);
    for (u32 m = 1; m < 4; ++m) D[m] = (JyNo__Ti_t*)(fields->JxKz_KuTi.Data + m * sizeof(JyNo__Ti_t));
    // The byte from bit 8 separates the two reference forms: 2 for a whole 16-byte reference, 7
    // for an item reference that stores only table and index.
    D[1]->JyNy_wJy = JIWX_MEMBER_REFERENCE, D[1]->Offset = 16, D[1]->Bits = JYNO_REFERENCE | 2 << 8 | 7 << 3;
    D[2]->JyNy_wJy = 39, D[2]->Offset = 32, D[2]->Bits = JYNO_REFERENCE | 7 << 8 | 6 << 3;
    Choices = TxVx_Make(TXKU_ATTIC, kChoiceBox);
    D[3]->JyNy_wJy = 13, D[3]->Offset = 40, D[3]->Bits = JYNO_ENUMERATION | 5 << 3;
    // The choice names super-group 1 of the collection in Word76, which is why the test fills
    // SuperGroups[1].
    D[3]->Field.Word74 = 1;
    D[3]->Word76 = Choices;
    JxKo__Ti_t* grouped = MakeCollection(TXKU_ATTIC, kChoiceBox, 700, 8, 4, 80, 0x20);
    ASSERT_NE(grouped, nullptr);
    MakeCollectionBlock(&grouped->JxWy_KuTi, Choices, 440, Tx_TiJy__JxWy_k, sizeof(JxWy__Ti_t), 4);
    SuperGroups = (JxWy__Ti_t*)grouped->JxWy_KuTi.Data;
    memset(SuperGroups, 0, 4 * sizeof(JxWy__Ti_t));
  }
};

// The stored index is lowered by 8 and stops at 0: 20 gives 12 and 9 gives 1, while 5 gives 0 and
// does not wrap around. Table, type and kind are kept.
TEST_F(Members, AReferenceMemberIsPlacedEightRowsBackAfterTheDrain) {
  const struct {
    u32 Stored, Placed;
  } kCases[] = {{5, 0}, {20, 12}, {8, 0}, {9, 1}};
  for (const auto& c : kCases) {
    const ToVy stored{c.Stored, kTemplates, {BYBZ_TYPE, 7}};
    memcpy(Element(2) + 16, &stored, 16);
    Operand(Art7(2, 7 | 1 << 8));
    Run(8);
    ASSERT_EQ(Done.size(), 1u) << c.Stored << All();
    EXPECT_TRUE(Same(Done[0].Content, ToVy{c.Placed, kTemplates, {BYBZ_TYPE, 7}})) << Show(Done[0].Content);
    EXPECT_EQ(Done[0].Template, (u64)kTemplates << 32 | 51);
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{5, 8}}));
  }
}

TEST_F(Members, AnItemMemberKeepsItsKindAndGetsItsType) {
  // Only eight bytes are stored, table and index. The type and the kind 7 in the expected content
  // therefore have to be supplied by the handler.
  Put(2, 32, (u64)kTemplates << 32 | 52);
  Operand(Art7(2, 7 | 2 << 8));
  Run(8);
  ASSERT_EQ(Done.size(), 1u) << All();
  EXPECT_TRUE(Same(Done[0].Content, ToVy{52, kTemplates, {BYBZ_TYPE, 7}})) << Show(Done[0].Content);
  EXPECT_TRUE(Seen.empty()) << "no drain for an item member";
}

// The field holds the count less one, held between 0 and 63 to fit six bits: 6 gives 5, 64 and 70
// give 63, and both 1 and 0 give 0.
TEST_F(Members, TheChoiceCountGoesIntoBits14To19OfTemplate53) {
  u8* templates = Collection(TXKU_STUDY, 113)->JxKz_KuTi.Data;
  u32* word = (u32*)(templates + 53 * sizeof(ByBz) + 260);
  const struct {
    u32 Groups, Bits;
  } kCases[] = {{6, 5}, {0, 0}, {70, 63}, {64, 63}, {1, 0}};
  for (const auto& c : kCases) {
    // The leading 9 is the group's first index and must come back as the content's index, whatever
    // the count is.
    SuperGroups[1] = JxWy__Ti_t{9, c.Groups, 0, 0};
    *word = 0xFFF03FFFu;  // every bit but 14-19 set
    Operand(Art7(2, 7 | 3 << 8));
    Run(9);
    // The other bits must survive the write: a count of 6 turns 0xFFF03FFF into 0xFFF17FFF.
    EXPECT_EQ(*word, 0xFFF03FFFu | c.Bits << 14) << c.Groups;
    ASSERT_EQ(Done.size(), 1u);
    EXPECT_EQ(Done[0].Template, (u64)kTemplates << 32 | 53);
    EXPECT_EQ(Done[0].Content.Ti, 9u);
    EXPECT_EQ(Done[0].Content.TxVx, Choices);
    EXPECT_EQ(Done[0].Content.Brz_NoVy.KiTo_q, (u32)Tx_TiJy__JxRe_k);
  }
  // Without a descriptor the operand itself goes, the template untouched.
  *word = 7;
  Operand(Art7(2));
  Run(9);
  EXPECT_EQ(*word, 7u);
  ASSERT_EQ(Done.size(), 1u);
  EXPECT_TRUE(Same(Done[0].Content, Art7(2)));
}

class Removal : public Placement {};

TEST_F(Removal, TheParentIsClosedOrZeroAtARoot) {
  // The close service logs the container it is given only for a container;
  // 0 logs nothing past "CONTAINER REMOVE".
  Operand(Art7(4));
  Run(26);
  EXPECT_EQ(FindLog("CONTAINER REMOVE", 211).size(), 1u);
  EXPECT_TRUE(FindLog("CLOSE: Container", 218).empty()) << "a root closes 0";
  ClearLog();
  // Element 1 becomes the parent of the pending element 3, so the same column now closes element 1
  // where it closed 0 before.
  Hrx0_Ta__TiGwe__AppendChild(B, kPending, Ref(kBank, 1));
  Run(26);
  char line[64];
  snprintf(line, sizeof line, "CLOSE: Container SuTe_x%X_x%X", kBank, 1);
  EXPECT_EQ(FindLog(line, 218).size(), 1u) << All();
  ClearLog();
  // With nothing pending the close service is not reached at all, unlike the root case, which
  // still calls it with 0.
  State->Pending = 0;
  Run(26);
  EXPECT_TRUE(FindLog("CLOSE", 218).empty());
}

TEST_F(Placement, OpenChoicesOnlyLogs) {
  Operand(Art7(1));
  Run(27);
  const auto lines = LogLines();
  // The whole log is compared, so an extra line or a changed order fails the test.
  ASSERT_EQ(lines.size(), 2u) << All();
  EXPECT_EQ(lines[0], std::make_pair(209u, std::string(" ")));
  EXPECT_EQ(lines[1], std::make_pair(211u, std::string("ToSmi OPEN CHOICES:  Changes Container's Sequence")));
  EXPECT_TRUE(Done.empty());
}

// An element kind derived from the art type passes the frame's operand check,
// and open choices then loads the operand's value; the same kind with no
// relation to the art type is refused before anything is logged.
TEST_F(Placement, OpenChoicesTakesAnElementKindDerivedFromTheArtType) {
  constexpr u32 kKind = 870, kDescriptors = TXKU_ATTIC_BASE | 77;
  JxKo__Ti_t* types = Collection(0, 7);
  const KuTi__Pair pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
  ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, kKind + 1, &pair), 0u);
  types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = kKind + 1;
  auto* type = (JyKo__Ti_t*)Hrx2_Tz__JxKz_p(0, Tx_KyJy__Jy__Jx, kKind);
  ASSERT_NE(type, nullptr);
  memset(type, 0, sizeof *type);
  JxKo__Ti_t* descriptors = MakeCollection(TxVx_Package(kDescriptors), TxVx_Index(kDescriptors), 331,
                                           sizeof(JyNo__Ti_t), 4, 2);
  ASSERT_NE(descriptors, nullptr);
  memset(descriptors->JxKz_KuTi.Data, 0, sizeof(JyNo__Ti_t) * 4);
  *(JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&descriptors->JxRe_KuTi, 0) = JxRe__Ti_t{0, 3, 3, 0};
  type->Groups[0] = Hrx0_Ta__ElementRefMake(kDescriptors, 0);
  // Index and table are those of an ordinary art element; only the type differs, so the type
  // relation alone decides the outcome.
  const ToVy operand{1, kBank, {kKind, 7}};

  Operand(operand);  // the field group does not name the kind yet: not related
  Run(27);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_TRUE(FindLog("ToSmi OPEN CHOICES:  Changes Container's Sequence", 211).empty()) << All();

  ((JyNo__Ti_t*)descriptors->JxKz_KuTi.Data)[1].JyNy_wJy = kKind;  // now derived
  // The relation is checked on its own first, so that a failure further down points to the frame's
  // operand check.
  ASSERT_EQ(Hrx2_Tx__JyTu_q(B, kKind, ART_INSTANCE_TYPE), 2u);
  // The next search must count only lines from the second run.
  ClearLog();
  Operand(operand);
  Run(27);
  EXPECT_EQ(B->Status, 0u) << All();
  EXPECT_EQ(FindLog("ToSmi OPEN CHOICES:  Changes Container's Sequence", 211).size(), 1u) << All();
  EXPECT_TRUE(Done.empty());
}

TEST_F(Placement, ThePlaceholdersLogTheirLines) {
  // Only the first and last values are set; the two between them are expected to print as 0.00.
  // These columns run without a pushed operand.
  B->Mind->NeWx[0] = 0.25f, B->Mind->NeWx[3] = -1.0f;
  Run(28);
  EXPECT_EQ(FindLog("UNUSED_A 0.25, 0.00, 0.00, -1.00", 209).size(), 1u) << All();
  Run(29);
  EXPECT_EQ(FindLog("ALERT: UNUSED_B: Replace this feature", 209).size(), 1u);
  Run(30);
  EXPECT_EQ(FindLog("ALERT: UNUSED_C: Replace this feature", 209).size(), 1u);
  ClearLog();
  Run(31);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
