// The add commands through the dispatch (row 53) and the picture import at
// (17,25); the item-creation operations are the fixture's recording cells,
// the capture road (3,3) a recorder.
#include "Hra7_Ta.h"
#include "ValueHandlers.h"

using namespace orvanta_test;

namespace {

// Columns of row 53, passed to Command or Run as they are.
enum : u32 { kPanel = 10, kPortal = 12, kNewText = 14, kToggle = 16, kClone = 19, kRecapture = 20, kScene = 24, kRefill = 25 };
// Picture rows are stepped by 224 although they are created with 220 bytes; 224 is the next
// multiple of 8.
constexpr u32 kTextBytes = 256, kPictureBytes = 224;

// Adds the sound and capture request rows to the value fixture, along with recorders for the
// operations the commands chain to. Tests run a command, then inspect those rows, the scripted
// creation calls and the recorded chain.
class AddCommands : public ValueHandlers {
 protected:
  u8* Sound = nullptr;
  u8* Capture = nullptr;

  void SetUp() override {
    ValueHandlers::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // checked before its store is used.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    Recorder<3, 3>();
    CreationCells();
    Sound = Rows(JIWX_SOUND_REQUEST, 52);
    Capture = Rows(JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES);
    // The counter is global and limits the imports, so it is cleared both before and after each
    // test.
    SyKi_l.KalCounters.Pictures = 0;
    ASSERT_TRUE(Sound && Capture);
  }
  void TearDown() override {
    SyKi_l.KalCounters.Pictures = 0;
    ValueHandlers::TearDown();
  }
  // Runs a command without operands by going back to slot 0. Commands that want a list set it up
  // with List and call Run directly.
  void Command(u32 column) {
    B->TopicFrame->CurrentSlot = 0;
    Run(53, column);
  }
  u64 CaptureWord(u32 at) {
    u64 v;
    memcpy(&v, Capture + at, 8);
    return v;
  }
};

TEST_F(AddCommands, SoundsAndAnnouncements) {
  u16 box = 0;
  const struct {
    u32 Column;
    const char* Line;  // null: none
    int Sound;         // -1: the row is left alone
  } kCases[] = {
      {8, nullptr, 7},
      {9, "Add New Layer", 6},
      {11, "Add New Interface Item", 5},
      {13, "Add New Connector", 2},
      {kRefill, "Refill ( without reshaping)  all Dynamic Container Elements", 2},
      {kPortal, "Add New Portal", -1},
  };
  for (const auto& c : kCases) {
    // The fill makes an untouched row recognisable: bytes 49 to 51 read 0, the sound number, 0
    // after a request, and 0xEE where the command asks for no sound.
    memset(Sound, 0xEE, 52);
    ClearLog();
    if (c.Column == kRefill) {
      ASSERT_NE(JiWx__Push(B, 379, nullptr, &box), nullptr);
      List({box});
      Run(53, c.Column);
    } else {
      Command(c.Column);
    }
    EXPECT_EQ(B->Status, 0) << c.Column;
    if (c.Sound < 0) {
      EXPECT_EQ(Sound[50], 0xEE) << c.Column;
    } else {
      EXPECT_EQ(Sound[49], 0) << c.Column;
      EXPECT_EQ(Sound[50], c.Sound) << c.Column;
      EXPECT_EQ(Sound[51], 0) << c.Column;
    }
    if (c.Line) {
      EXPECT_EQ(FindLog(c.Line, 209).size(), 1u) << All();
    } else {
      EXPECT_TRUE(LogLines().empty()) << All();
    }
  }
  // The refill wants a container box first.
  memset(Sound, 0xEE, 52);
  // A reference to a plain value is not a container box, so the command has to refuse it before it
  // writes the sound request.
  List({Slot(Ref(1, kWide))});
  Run(53, kRefill);
  ExpectWrongOperand("refill");
  EXPECT_EQ(Sound[50], 0xEE);
}

TEST_F(AddCommands, EmptyCommandsDoNothing) {
  const std::vector<u8> before(Sound, Sound + 52);
  for (u32 column : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 15u, 17u, 18u, 21u, 22u, 23u}) {
    ClearLog();
    Command(column);
    EXPECT_EQ(B->Status, 0) << column;
    EXPECT_TRUE(LogLines().empty()) << column;
  }
  EXPECT_EQ(std::vector<u8>(Sound, Sound + 52), before);
  EXPECT_TRUE(Seen.empty());
}

// The panel's bank item is pushed twice and the new panel lands in the
// situation's last-added thing.
TEST_F(AddCommands, ThePanelIsMadeFromItsBankItem) {
  // Element 40 stands for the last existing one and 41 for the one the creation makes. The add
  // must be asked for with 40, and the situation must end up naming 41.
  Script.Last = ToVy{40, kShapes, {870, 7}};
  Script.Made = ToVy{41, kShapes, {870, 7}};
  Command(kPanel);
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(Seen.empty());
  ASSERT_EQ(Script.Operands.size(), 1u);
  EXPECT_EQ(Script.Operands[0].Ti, 293u);
  EXPECT_EQ(Script.Operands[0].TxVx, kShapes);
  EXPECT_EQ(Script.Operands[0].Brz_NoVy.TiNy_wJy, 870u);
  ASSERT_EQ(Script.Repeats.size(), 1u);
  EXPECT_EQ(Script.Repeats[0], 0u);
  ASSERT_EQ(Script.Adds.size(), 1u);
  EXPECT_EQ(Script.Adds[0].second, 40u);
  // The first of the two pushed slots names the new element.
  const JzSpy__Ti_t* first = Hri1_Sz__JzSpy_p(B, Script.Adds[0].first);
  // The creation replaces only the first of the two equal slots, and the second still names bank
  // item 293.
  EXPECT_EQ(first->Reference.Ti, 41u);
  EXPECT_EQ(Hri1_Sz__JzSpy_p(B, Script.Adds[0].first + 1)->Reference.Ti, 293u);
  EXPECT_EQ(Situation()->AddedThing.Ti, 41u);
  EXPECT_EQ(Situation()->AddedThing.TxVx, kShapes);
  EXPECT_EQ(Sound[50], 6);

  // A creation that leaves no cursor: a wrong operand, nothing recorded.
  Situation()->AddedThing = ToVy{};
  Script.NoCursor = true;
  Command(kPanel);
  ExpectWrongOperand("no cursor");
  EXPECT_EQ(Situation()->AddedThing.Ti, 0u);
}

TEST_F(AddCommands, ANewTextElementIsMarkedNew) {
  u8* texts = Elements(kTexts, kTextBytes, 200, JIWX_TEXT_ELEMENT);
  u8* made = RowAt(texts, kTextBytes, 190);
  // Sets the low twelve flag bits, so that cleared bits show as well as set ones.
  made[96] = 0xFF;
  made[97] = 0x0F;
  Script.Last = ToVy{189, kTexts, {JIWX_TEXT_ELEMENT, 7}};
  Script.Made = ToVy{190, kTexts, {JIWX_TEXT_ELEMENT, 7}};
  Command(kNewText);
  EXPECT_EQ(B->Status, 0);
  ASSERT_EQ(Script.Operands.size(), 1u);
  EXPECT_EQ(Script.Operands[0].TxVx, kTexts);
  EXPECT_EQ(Script.Operands[0].Brz_NoVy.TiNy_wJy, 441u);
  ASSERT_EQ(Script.Adds.size(), 1u);
  // Unlike the panel's add, this one does not pass on the last element, although the script offers
  // 189.
  EXPECT_EQ(Script.Adds[0].second, 0xFFFFFFFFu);
  u16 revision;
  u32 flags;
  memcpy(&revision, made + 182, 2);
  memcpy(&flags, made + 96, 4);
  EXPECT_EQ(revision, 1);
  // Bits 4 to 9 are cleared and bit 7 is then set: 0x0FFF becomes 0x0C0F and finally 0x0C8F.
  EXPECT_EQ(flags, (0x0FFFu & ~0x3F0u) | 0x80u);

  // What the add leaves is no text element: a wrong operand.
  Script.Made = ToVy{190, kTexts, {870, 7}};
  Command(kNewText);
  ExpectWrongOperand("not a text element");
}

TEST_F(AddCommands, ToggleTwiceRestoresTheFlags) {
  u8* texts = Elements(kTexts, kTextBytes, 200, JIWX_TEXT_ELEMENT);
  // Row 181 is the element the command flips. Only bit 1 changes, from 0x51 to 0x53 and back.
  u8* e = RowAt(texts, kTextBytes, 181);
  e[96] = 0x51;
  Command(kToggle);
  EXPECT_EQ(e[96], 0x53);
  Command(kToggle);
  EXPECT_EQ(e[96], 0x51);
}

TEST_F(AddCommands, RecaptureFillsTheRequestAndRunsTheCaptureRoad) {
  const u64 target = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 2), 0);
  // The source is filled in beforehand because the command must keep it, while the 0xAB bytes in
  // the completion field must turn to zero.
  memcpy(Capture + HRA7_CAPTURE_SOURCE_AT, &target, 8);
  memset(Capture + HRA7_CAPTURE_COMPLETION_AT, 0xAB, 8);
  Command(kRecapture);
  EXPECT_EQ(Capture[JIWX_CAPTURE_KIND_AT], JIWX_CAPTURE_PICTURE);
  EXPECT_EQ(CaptureWord(HRA7_CAPTURE_SOURCE_AT), target);
  EXPECT_EQ(CaptureWord(HRA7_CAPTURE_COMPLETION_AT), 0u);
  EXPECT_EQ(CaptureWord(HRA7_CAPTURE_SECOND_AT), JIWX_CLONE_SECOND);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{3, 3}}));
  // No gate may still be held once the command is over.
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(AddCommands, CapturedPicturesAreImportedNineAtMost) {
  u8* texts = Elements(kTexts, kTextBytes, 610, JIWX_TEXT_ELEMENT);
  u8* pictures = Elements(kPictures, 220, 160, 868);
  // Ten text rows from 594 on get different fills, 0x10 to 0x19, so each picture can be matched to
  // its source. Import b reads row 594 + b and writes picture 150 + b.
  for (u32 b = 0; b < 10; ++b) memset(RowAt(texts, kTextBytes, 594 + b), (int)(0x10 + b), 96);
  const u64 image = Hrx0_Ta__ElementRefMake(TxVx_Make(5, 2), 0);
  memcpy(Capture + HRA7_CAPTURE_SOURCE_AT, &image, 8);
  for (u32 b = 0; b < 9; ++b) {
    Run(17, 25);
    const u8* p = RowAt(pictures, kPictureBytes, 150 + b);
    EXPECT_EQ(p[0], 0x10 + b) << b;
    EXPECT_EQ(p[95], 0x10 + b) << b;
    EXPECT_EQ(p[96] & 2, 2) << b;
    u64 shown;
    memcpy(&shown, p + 192, 8);
    EXPECT_EQ(shown, image) << b;
  }
  EXPECT_EQ(SyKi_l.KalCounters.Pictures, 9);
  // The tenth text row is filled and picture 159 exists, so only the count of nine can stop the
  // next import. It must leave each picture byte and the counter as they are.
  const std::vector<u8> before(pictures, pictures + 160 * kPictureBytes);
  Run(17, 25);
  EXPECT_EQ(SyKi_l.KalCounters.Pictures, 9);
  EXPECT_TRUE(std::vector<u8>(pictures, pictures + 160 * kPictureBytes) == before);
}

TEST_F(AddCommands, AnImportWithoutACapturedPictureIsLogged) {
  u8* pictures = Elements(kPictures, 220, 160, 868);
  const std::vector<u8> before(pictures, pictures + 160 * kPictureBytes);
  // With this in place a stop would be recorded, which lets the test show that the missing picture
  // is only logged.
  Launch.Fatal = RecordFatal;
  FatalRecords().clear();
  Run(17, 25);
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_EQ(FindLog("NO CAPTURED PICTURE", 213).size(), 1u) << All();
  EXPECT_EQ(SyKi_l.KalCounters.Pictures, 0);
  EXPECT_TRUE(std::vector<u8>(pictures, pictures + 160 * kPictureBytes) == before);
}

TEST_F(AddCommands, TheSceneCommandPointsTheSituationAtTheCurrentScene) {
  Command(kScene);
  EXPECT_EQ(Situation()->SceneRef, Hrx0_Ta__ElementRefMake(JIWX_SPACE_TIME, 0));
  EXPECT_EQ(B->Status, 0);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// The fixture's store cannot make a named signal record (its package has no
// creation cursor): the clone then asks for no capture.
TEST_F(AddCommands, ACloneWithoutItsSignalAsksForNoCapture) {
  const std::vector<u8> before(Capture, Capture + HRA7_CAPTURE_ROW_BYTES);
  Command(kClone);
  // Other chained operations are allowed; only the capture road must be absent, and the request
  // row must keep its bytes.
  for (const auto& call : Chained()) EXPECT_NE(call, std::make_pair(3u, 3u));
  EXPECT_TRUE(std::vector<u8>(Capture, Capture + HRA7_CAPTURE_ROW_BYTES) == before);
  for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

}  // namespace
