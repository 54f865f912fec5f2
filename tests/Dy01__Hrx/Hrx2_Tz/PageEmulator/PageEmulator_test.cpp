// The page emulator through its cells with the hook table swapped for
// recorders: scroll and zoom, page points, pointer events, the picture
// search and the page element's typed members.
#include <math.h>
#include <stdlib.h>

#include "ContainerHandlerStore.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hru5_Smz.h"

using namespace orvanta_test;

namespace {

// One recorded call of a page hook. What A, B and C hold depends on the hook: Scroll stores its x
// and y, Pointer its event, element and flags, and Reload its signed argument cast to u32. Show
// and Zoomed store the name alone.
struct HookCall {
  std::string Hook;
  u32 A = 0, B = 0, C = 0;
  f32 Point[2] = {0, 0};
  // Tells a hook that got a null point from one that got the point 0, 0.
  bool HasPoint = false;
};
// The recorders in SetUp capture nothing, so they reach the running test's list and page through
// these globals. gHooks points into the fixture and is valid from SetUp to TearDown.
std::vector<HookCall>* gHooks;
// What the Current recorder answers; a test sets it to 0 to stand for no page element.
u64 gPage;

// Columns of row 51 in the order Run passes them, from 0 for kYzYe to 9 for kYzYu, so the order of
// the names is part of the test. The columns from 10 on are given as plain numbers in the last
// test.
enum : u32 { kYzYe, kDropBegin, kMove, kHover, kDropObject, kPictures, kGeChy, kGyChy, kTxChoNa, kYzYu };

// Runs the real cells on item row 5 while the hook table holds recorders. A test sets the
// element's fields and the inputs, names the page in the current slot, runs a column and then
// reads the recorded calls, the element and the log. Each test starts with an 800 by 600 page at
// zoom 1 on a unit whose mirror index is accepted.
class Page : public ContainerHandlerStore {
 protected:
  static constexpr u32 kPage = 5;
  std::vector<HookCall> Hooks;
  JiWx__PageHooks Saved{};
  Hra6_Ku__SuKo_t* Unit = nullptr;

  void SetUp() override {
    ContainerHandlerStore::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    Recorder<4, 1>();
    gHooks = &Hooks;
    gPage = ItemRef(kPage);
    // Copied before the first recorder goes in, since TearDown puts the whole table back from it.
    Saved = JiWx__Page;
    JiWx__Page.Current = [](HriKx_v*, u32) { return gPage; };
    JiWx__Page.Show = [](HriKx_v*, u32, u64) { gHooks->push_back({"Show"}); };
    JiWx__Page.Scroll = [](HriKx_v*, u32, u32 x, u32 y) { gHooks->push_back({"Scroll", x, y}); };
    JiWx__Page.Hover = [](HriKx_v*, u32, void* p) {
      HookCall c{"Hover"};
      if (p) memcpy(c.Point, p, 8), c.HasPoint = true;
      gHooks->push_back(c);
    };
    JiWx__Page.Zoomed = [](HriKx_v*, u32, u64) { gHooks->push_back({"Zoomed"}); };
    JiWx__Page.Pointer = [](HriKx_v*, u32, u32 event, void* p, u32 element, u32 flags) {
      HookCall c{"Pointer", event, element, flags};
      memcpy(c.Point, p, 8), c.HasPoint = true;
      gHooks->push_back(c);
    };
    JiWx__Page.Reload = [](HriKx_v*, u32, i32 v) { gHooks->push_back({"Reload", (u32)v}); };
    Unit = (Hra6_Ku__SuKo_t*)Rows(JIWX_MEDIA_BANKS, sizeof(Hra6_Ku__SuKo_t), 1, HRA6_SUKO_JY);
    ASSERT_NE(Unit, nullptr);
    Unit->MirrorIndex = 20;
    Size(800, 600);
    Zoom(1);
  }
  void TearDown() override {
    // The table goes back before gHooks is cleared, so no recorder is left installed that would
    // push through a null list.
    JiWx__Page = Saved;
    gHooks = nullptr;
    ContainerHandlerStore::TearDown();
  }
  // The fields are reached by byte offset and copied with memcpy, because an offset need not suit
  // an f32: 266, used below, is not a multiple of 4.
  u8* Element() { return ItemRow(kPage); }
  void Size(u32 w, u32 h) {
    memcpy(Element() + JIWX_PAGE_WIDTH_AT, &w, 4);
    memcpy(Element() + JIWX_PAGE_HEIGHT_AT, &h, 4);
  }
  void Zoom(f32 z) { memcpy(Element() + JIWX_PAGE_ZOOM_AT, &z, 4); }
  void Scroll(f32 x, f32 y) {
    memcpy(Element() + JIWX_PAGE_SCROLL_AT, &x, 4);
    memcpy(Element() + JIWX_PAGE_SCROLL_AT + 4, &y, 4);
  }
  f32 F(u32 at) {
    f32 v;
    memcpy(&v, Element() + at, 4);
    return v;
  }
  void Inputs(f32 x, f32 y, f32 z, f32 w) {
    const f32 v[4] = {x, y, z, w};
    memcpy(B->Mind->NeWx, v, 16);
  }
  // The current slot names the page with field f (or a packed kind word).
  void Slot(u32 kind) {
    const ToVy r{kPage, kItemId, {kItemType, kind}};
    JiWx__PushReference(B, 4, &r);
  }
  void Run(u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(B, 51, column); }
};

TEST_F(Page, ZoomStepsAndClamps) {
  struct Case {
    // The zoom moves by a 32nd of the step and is kept within 0.1 to 10: 1 + 1/32 is 1.03125, 9.9
    // + 8/32 would be 10.15 and ends at 10, 0.12 - 4/32 would be negative and ends at 0.1. A step
    // that is not a number ends at the lower limit too.
    f32 Zoom, Step, After;
  } const kCases[] = {{9.9f, 8, 10}, {0.12f, -4, 0.1f}, {1, 1, 1.03125f}, {1, NAN, 0.1f}};
  for (const Case& c : kCases) {
    Hooks.clear();
    Zoom(c.Zoom);
    Inputs(0, 0, c.Step, 0);
    Slot(11 << 8 | 7);
    Run(kYzYe);
    EXPECT_FLOAT_EQ(F(JIWX_PAGE_ZOOM_AT), c.After) << c.Zoom << " " << c.Step;
    ASSERT_EQ(Hooks.size(), 1u);
    EXPECT_EQ(Hooks[0].Hook, "Zoomed");
  }
  EXPECT_EQ(FindLog("ZOOM 0 0  via", 212).size(), 4u) << All();
  EXPECT_TRUE(GatesFree());
}

TEST_F(Page, ScrollIsNeverBelowZeroAndGoesToThePageInPixels) {
  struct Case {
    u32 W, H;
    f32 Zoom, X, Y, AfterX, AfterY;
    // Both pixel values are the scroll times the page's height over the zoom: 30 * 600 / 2 is
    // 9000, and x = 2 gives 2 * 600 / 1 = 1200, not a multiple of the width. Zoom 0 gives 0
    // pixels, and a result too large for 32 bits gives the largest u32 while the scroll itself
    // stays as it was.
    u32 PixelX, PixelY;
  } const kCases[] = {
      {800, 600, 2, -5, 30, 0, 30, 0, 9000},
      {800, 600, 0, 5, 30, 5, 30, 0, 0},
      {800, 600, 1, 2, 0.5f, 2, 0.5f, 1200, 300},
      {1u << 30, 1u << 30, 0.1f, 1e30f, 1, 1e30f, 1, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : kCases) {
    Hooks.clear();
    Size(c.W, c.H);
    Zoom(c.Zoom);
    Scroll(c.X, c.Y);
    Slot(10 << 8 | 7);
    Run(kYzYe);
    EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT), c.AfterX);
    EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT + 4), c.AfterY);
    ASSERT_EQ(Hooks.size(), 1u);
    EXPECT_EQ(Hooks[0].Hook, "Scroll");
    EXPECT_EQ(Hooks[0].A, c.PixelX) << c.X;
    EXPECT_EQ(Hooks[0].B, c.PixelY) << c.Y;
  }
  EXPECT_EQ(FindLog("SCROLL 0 30  via 2.00", 212).size(), 1u) << All();
}

TEST_F(Page, OnlyAPageOnAPageShowingUnitIsTouched) {
  struct Case {
    // Mirror indexes 17 to 24 are accepted, and 16 and 25 are the first outside on each side. The
    // last two kinds differ in bit 22 alone, which is enough to turn the page away.
    u32 Kind, Mirror;
    bool Acts;
  } const kCases[] = {
      {10 << 8 | 7, 17, true},  {10 << 8 | 7, 24, true},  {10 << 8 | 7, 16, false},
      {10 << 8 | 7, 25, false}, {606u << 5 | 3, 20, true}, {1u << 22 | 606u << 5 | 3, 20, false},
  };
  for (const Case& c : kCases) {
    Hooks.clear();
    Unit->MirrorIndex = c.Mirror;
    Slot(c.Kind);
    Run(kYzYe);
    EXPECT_EQ(!Hooks.empty(), c.Acts) << std::hex << c.Kind << " " << std::dec << c.Mirror;
  }
  Hooks.clear();
  Unit->MirrorIndex = 20;
  // The same row and collection, but with type 605 in place of the item type. It is passed over
  // without an error, so the status stays 0.
  const ToVy other{kPage, kItemId, {605, 10 << 8 | 7}};
  JiWx__PushReference(B, 4, &other);
  Run(kYzYe);
  EXPECT_TRUE(Hooks.empty());
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Page, ReloadHoverAndShowComeBeforeThePageStep) {
  // Field 12 reloads with -1 and then goes on to the page step, which makes the Scroll call.
  Slot(12 << 8 | 7);
  Run(kYzYe);
  ASSERT_EQ(Hooks.size(), 2u);
  EXPECT_EQ(Hooks[0].Hook, "Reload");
  EXPECT_EQ((i32)Hooks[0].A, -1);
  EXPECT_EQ(Hooks[1].Hook, "Scroll");
  Hooks.clear();
  gPage = 0;  // no page element: the hooks before the page step still run
  Slot(13 << 8 | 7);
  Run(kYzYe);
  Slot(1 << 8 | 7);
  Run(kYzYe);
  ASSERT_EQ(Hooks.size(), 2u);
  EXPECT_EQ(Hooks[0].Hook, "Hover");
  EXPECT_FALSE(Hooks[0].HasPoint);
  EXPECT_EQ(Hooks[1].Hook, "Show");
  EXPECT_TRUE(GatesFree());
}

TEST(PagePoint, MapsThePointerIntoThePage) {
  struct Case {
    // The pointer counts from the page's middle in half pages, so x is 1000 * (0.5 + 0.5 / 2) =
    // 750. On the wide page y's offset is divided by r = 0.5, giving 500 * (0.5 + 0.25 / 0.5) =
    // 500; on the tall one x's is multiplied by r = 2, giving 500 * (0.5 + 0.25 * 2) = 500. With r
    // = 0, y stays in the middle.
    f32 W, H, V, A, Nx, Ny, X, Y;
  } const kCases[] = {
      {1000, 500, 1, 1, 0.5f, 0.5f, 750, 500},  // r = 0.5
      {1000, 500, 7, 0, 0.5f, 0.9f, 750, 250},  // A = 0: y is the middle
      {0, 500, 1, 1, 0.5f, 0.5f, 0, 250},       // no width
      {500, 1000, 1, 1, 0.5f, 0.5f, 500, 750},  // r = 2
      {1000, 500, 0, 1, 0.5f, 0.5f, 750, 250},  // r = 0
      {0, 0, 1, 1, 0.5f, 0.5f, 0, 0},           // no page
  };
  for (const Case& c : kCases) {
    f32 p[2];
    JiWx__PagePoint(c.W, c.H, c.V, c.A, c.Nx, c.Ny, p);
    EXPECT_FLOAT_EQ(p[0], c.X) << c.W << "x" << c.H << " " << c.V << "/" << c.A;
    EXPECT_FLOAT_EQ(p[1], c.Y) << c.W << "x" << c.H << " " << c.V << "/" << c.A;
  }
}

TEST_F(Page, PointerEventsCarryThePointTheElementAndTheFlags) {
  Size(1000, 500);
  const f32 va[2] = {1, 1};
  memcpy(&B->Mind->NeWxAux, va, 8);
  struct Case {
    f32 W;
    u32 Flags;
  } const kCases[] = {{-0.1f, 8}, {0, 0}, {0.5f, 0}};
  // The flag 8 goes with a fourth input below zero; exactly 0 does not set it.
  for (const Case& c : kCases) {
    Hooks.clear();
    Inputs(0.5f, 0.5f, 0, c.W);
    Slot(7);
    Run(kDropBegin);
    ASSERT_EQ(Hooks.size(), 1u);
    EXPECT_EQ(Hooks[0].A, 10u);
    EXPECT_EQ(Hooks[0].B, kPage);
    EXPECT_EQ(Hooks[0].C, c.Flags) << c.W;
    EXPECT_EQ(Hooks[0].Point[0], 1.0f);
    EXPECT_EQ(Hooks[0].Point[1], 1.0f);
  }
  Hooks.clear();
  // Both runs use the slot and inputs the last case left, so the flags are 0. The point is now in
  // page pixels, the same 750, 500 as the first case of PagePoint.
  Run(kMove);
  Run(kHover);
  ASSERT_EQ(Hooks.size(), 2u);
  EXPECT_EQ(Hooks[0].A, 12u);
  EXPECT_EQ(Hooks[0].C, 0u);
  for (const HookCall& h : Hooks) {
    EXPECT_EQ(h.Point[0], 750.0f) << h.Hook;
    EXPECT_EQ(h.Point[1], 500.0f) << h.Hook;
  }
  Hooks.clear();
  // An index outside the accepted range silences the three pointer columns as well.
  Unit->MirrorIndex = 3;
  for (u32 column : {kDropBegin, kMove, kHover}) Run(column);
  EXPECT_TRUE(Hooks.empty());
}

TEST_F(Page, TheDropObjectWantsAnOperand) {
  u16 list = 0;
  ASSERT_TRUE(JiWx__Push(B, JIWX_USER_NOTE, nullptr, &list));
  const u16 empty = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B);
  // The first two bytes of the note name another slot. Here that slot is an empty one, so the run
  // ends with the wrong-type status.
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &empty, 2);
  B->TopicFrame->CurrentSlot = list;
  Run(kDropObject);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  B->Status = 0;
  ClearLog();
  // Now the note names its own slot, which is filled, and the event is logged.
  memcpy(Hri1_Sz__JzSpy_p(B, list)->Data, &list, 2);
  B->TopicFrame->CurrentSlot = list;
  Run(kDropObject);
  EXPECT_EQ(FindLog("Drop Object Event", 210).size(), 1u) << All();
  EXPECT_EQ(CodeOf("JiWx: "), 208);
  EXPECT_TRUE(GatesFree());
}

TEST(SearchAddress, EncodesTheWordAndKeepsToHttps) {
  struct Case {
    const char* Base;
    const char* Word;
    u32 Room;
    const char* Address;
  } const kCases[] = {
      {"https://images.example/search", "a&b?", 512, "https://images.example/search?q=a%26b%3F"},
      {"https://images.example/s?lang=en", "cat dog", 512, "https://images.example/s?lang=en&q=cat%20dog"},
      {"https://x/s", "-._~AZaz09", 512, "https://x/s?q=-._~AZaz09"},
      {"https://x/s", "\xC3\xA9/#", 512, "https://x/s?q=%C3%A9%2F%23"},
      {"http://plain/s", "x", 512, "https://www.bing.com/images/search?q=x"},
      {"javascript:alert(1)", "x", 512, "https://www.bing.com/images/search?q=x"},
      {"https://x/s", "a&b", 17, "https://x/s?q=a"},  // no escape cut in half
  };
  for (const Case& c : kCases) {
    char out[512];
    const u32 n = JiWx__SearchAddress(c.Base, c.Word, out, c.Room);
    EXPECT_STREQ(out, c.Address) << c.Base << " " << c.Word;
    EXPECT_EQ(n, strlen(c.Address));
  }
}

// Adds a dialog whose term lines supply the search word, and an old address on the page element
// that shows whether a search replaced it.
class Pictures : public Page {
 protected:
  TypingTextRecord* Dialog = nullptr;
  void SetUp() override {
    Page::SetUp();
    if (HasFatalFailure()) return;
    Dialog = (TypingTextRecord*)Rows(JIWX_COMPUTER_DIALOG, sizeof(TypingTextRecord), 1, TYPING_TEXT_TYPE);
    ASSERT_NE(Dialog, nullptr);
    Dialog->Phrase = Text("................................................................");
    Cell(7, 0, JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe);
    const u64 address = Text("https://old.example/");
    memcpy(Element(), &address, 8);
    // The environment belongs to the process and outlives the fixture, hence the unsetenv in
    // TearDown.
    setenv("ORVANTA_IMAGE_SEARCH_URL", "https://images.example/search", 1);
  }
  void TearDown() override {
    unsetenv("ORVANTA_IMAGE_SEARCH_URL");
    Page::TearDown();
  }
  // The element's first 8 bytes are a text reference, not the characters, so the address is read
  // back through the text layer.
  std::string Address() {
    u64 r;
    memcpy(&r, Element(), 8);
    char out[512] = "";
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(B, &view, out, sizeof out, r);
    return out;
  }
};

TEST_F(Pictures, TheWordIsSpokenAndSearchedEncoded) {
  // The index picks the term whose line is used. The word is what follows the closing brace and
  // the space; it is spoken as written and encoded for the address alone.
  Dialog->FirstUnresolved = 2;
  Dialog->Terms[2].Text = Text("{TERM_Do} a&b?");
  Run(kPictures);
  ASSERT_EQ(Said.size(), 1u) << All();
  EXPECT_EQ(Said[0].second, "Wordfind Similar Pictures of a&b?");
  EXPECT_EQ(Address(), "https://images.example/search?q=a%26b%3F");
  ASSERT_EQ(Hooks.size(), 2u);
  EXPECT_EQ(Hooks[0].Hook, "Show");
  EXPECT_EQ(Hooks[1].Hook, "Scroll");
  EXPECT_EQ(Hooks[1].B, 200u);
  EXPECT_EQ(FindLog("Wordfind Similar Pictures", 212).size(), 1u);
  EXPECT_TRUE(GatesFree());
}

TEST_F(Pictures, WithoutAWordNothingIsSpokenOrSearched) {
  struct Case {
    u8 Unresolved;
    const char* Line;
  } const kCases[] = {{10, "{TERM_Do} cat"}, {0, "no brace here"}};
  // Each case lacks one thing: in the first the line has a word but index 10 does not pick it, in
  // the second the line is picked but has no brace.
  for (const Case& c : kCases) {
    Hooks.clear();
    Dialog->FirstUnresolved = c.Unresolved;
    Dialog->Terms[0].Text = Text(c.Line);
    Run(kPictures);
    EXPECT_TRUE(Said.empty()) << c.Line;
    EXPECT_EQ(Address(), "https://old.example/") << c.Line;
    EXPECT_EQ(Hooks.size(), 2u) << "the unit is still shown";
  }
}

TEST_F(Page, TheMemberMovesGoThroughTheSetters) {
  Scroll(10, 20);
  Zoom(1);
  Inputs(1, 2, 3, 4);
  Run(kGeChy);
  EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT), 11.0f);
  EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT + 4), 18.0f) << "y goes the other way";
  // 11 - 100 would be -89, so the stored value is 0.
  Inputs(-100, 0, 0, 0);
  Run(kGeChy);
  EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT), 0.0f) << "the member's range keeps the scroll at 0 or more";
  Inputs(0.5f, 0, 0, 0);
  Run(kGyChy);
  EXPECT_EQ(F(JIWX_PAGE_ZOOM_AT), 1.5f);
  EXPECT_EQ(FindLog("Emulator Zoom: ", 209).size(), 1u) << All();
  Inputs(1, 2, 3, 4);
  Run(kTxChoNa);
  // The four inputs land in a row from offset 266, the fourth at 266 + 12 = 278.
  EXPECT_EQ(F(266), 1.0f);
  EXPECT_EQ(F(278), 4.0f);
  Scroll(5, 6);
  Zoom(7);
  Run(kYzYu);
  EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT), 0.0f);
  EXPECT_EQ(F(JIWX_PAGE_SCROLL_AT + 4), 0.0f);
  EXPECT_EQ(F(JIWX_PAGE_ZOOM_AT), 1.0f);
}

TEST_F(Page, LogOnlyMembersWriteTheirOneLine) {
  struct Case {
    u32 Column, Code;
    const char* Text;
  } const kCases[] = {
      {13, 212, "Emulator Replace Text"}, {14, 210, "Emulator Iterate Object"},
      {15, 210, "Emulator Find Object"},  {16, 212, "Emulator Use Object"},
  };
  for (const Case& c : kCases) {
    ClearLog();
    Run(c.Column);
    ASSERT_EQ(LogLines().size(), 1u) << c.Text;
    EXPECT_EQ(LogLines()[0], std::make_pair(c.Code, std::string(c.Text)));
  }
  // These three columns report one line with code 208 instead, and none of the seven columns in
  // this test calls a hook.
  for (u32 column : {10u, 11u, 12u}) {
    ClearLog();
    Run(column);
    EXPECT_EQ(FindLog("JiWx: ", 208).size(), 1u) << column << All();
  }
  EXPECT_TRUE(Hooks.empty());
}

}  // namespace
