/*
 * Checks the media gate, the stub hooks and the desktop open by the log lines, slots and status
 * they leave. A gate test plants a kind in a stored element, puts a reference to it in the current
 * slot, runs the operation and reads the log back. For user synchronisation, a fake cell copies
 * what it was handed into the global gSeen, which the test reads after the gate has returned. The
 * desktop tests build on the same fixture and put a fake opener first on PATH, whose output file
 * shows whether it ran and with which arguments.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "RuntimeStore.h"

using namespace orvanta_test;

namespace {

// What the fake user-synchronisation cell (30, 0) saw: the note's three slot
// indices and the types of those slots.
struct SyncSeen {
  int Calls = 0;
  u16 Slots[3] = {};
  u32 Types[3] = {};
  ToVy User{};
} gSeen;

// Follows the note in the current slot: its data begins with three 16-bit slot indices, and each
// is looked up for its type. All of it is copied into gSeen while the cell runs, so the checks
// made later don't depend on the slots still being held. The 0 returned is part of what lets the
// test expect a status of 0.
u64 FakeSync(HriKx_v* ctx) {
  ++gSeen.Calls;
  JzSpy__Ti_t* note = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  memcpy(gSeen.Slots, note->Data, sizeof gSeen.Slots);
  for (int i = 0; i < 3; ++i) gSeen.Types[i] = Hri1_Sz__JzSpy__Jy_wu(Hri1_Sz__JzSpy_p(ctx, gSeen.Slots[i]));
  gSeen.User = Hri1_Sz__JzSpy_p(ctx, gSeen.Slots[2])->Reference;
  return 0;
}

}  // namespace

class MediaGate : public RuntimeStore {
 protected:
  HriKx_v* B = nullptr;
  JxKo__Ti_t* Banks = nullptr;
  void SetUp() override {
    RuntimeStore::SetUp();
    FakeQueueCells();
    B = MindBrain(2);
    Banks = MakeCollection(1, TxVx_Index(HRA6_SUKO_BOX), HRA6_SUKO_JY, sizeof(Hra6_Ku__SuKo_t), 2, 0);
    ASSERT_NE(Banks, nullptr);
    // gSeen is global and outlives a test, so counts from an earlier one must be cleared here.
    gSeen = SyncSeen{};
    Cell(30, 0, FakeSync);
  }
  // Runs the gate on element `element` of `box` whose first word is `first`.
  void Gate(u32 first, u32 box = HRA6_SUKO_BOX, u32 element = 1) {
    // The kind is what stands above the word's low four bits: 0xA7 gives kind 0xA, 0x21F gives
    // 0x21.
    if (box == HRA6_SUKO_BOX) memcpy(Banks->JxKz_KuTi.Data + element * sizeof(Hra6_Ku__SuKo_t), &first, 4);
    const ToVy r{element, box, {HRA6_SUKO_JY, 4}};
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, 4, &r, nullptr);
    ASSERT_NE(n, 0);
    // The operation is given only the brain and finds its input through the frame's current slot,
    // so this must be set before the call. The log is cleared last, so that the lines counted are
    // the gate's own.
    B->TopicFrame->CurrentSlot = n;
    ClearLog();
    JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Yy(B);
    EXPECT_EQ(B->GateSlots[YXTO_D3], nullptr) << "the gate is closed again";
  }
  // Keeps the order of the lines but drops other codes, such as a hook's 45, so that index 0 is
  // the gate's head line and index 1 the outcome.
  std::vector<std::string> Lines179() {
    std::vector<std::string> out;
    for (const auto& [code, text] : LogLines())
      if (code == 179) out.push_back(text);
    return out;
  }
};

TEST_F(MediaGate, KindsChooseTheirLine) {
  struct Case {
    u32 First;
    const char* Line;
  } const kCases[] = {
      {0x90, "Synchronizing Calendars"},          {0xA7, "Synchronizing Connections"},
      {0x100, "Synchronizing Storage Drives"},    {0x21F, "Synchronizing Music and Playlists"},
      {0x0, "UNEXPECTED: Synchronizing Media Provider was not Available"},
  };
  for (const Case& c : kCases) {
    Gate(c.First);
    const auto lines = Lines179();
    ASSERT_EQ(lines.size(), 2u) << c.First << "\n" << All();
    char head[128];
    // For 0x21F the head is "MEDIAGATE_x21 [HriKx_2] JiSx_Jz_". It must open the line, while the
    // reference's text is only searched for, leaving what lies between them free.
    snprintf(head, sizeof head, "MEDIAGATE_x%X [HriKx_2] JiSx_Jz_", c.First >> 4);
    EXPECT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("JxKo_x400021 = x100009B JxKz_x1 Jy_x254 Fo_2 Hi_2 "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], c.Line);
  }
  Gate(0x50);
  const auto lines = Lines179();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("!!!_FAIL__MEDIAGATE: Unknown Idea Jy_x5 JiSx_Jz_", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" JxKo_x400021"), std::string::npos);
  // Covers all six gates above, since gSeen was last reset in SetUp.
  EXPECT_EQ(gSeen.Calls, 0);
}

TEST_F(MediaGate, TaskListsCallTheirHook) {
  // Reads the unfiltered log, because the hook's line has code 45 and must come straight after the
  // announcement.
  Gate(0xB0);
  const auto lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::make_pair(179u, std::string("Synchronizing Task Lists")));
  EXPECT_EQ(lines[2], std::make_pair(45u, std::string("Fn STUB_ONLY = Hra7_Ta__Goal__Sync_Yz_wq")));
}

// Kind 0 above ends in the same text, but there the element is found and a head line comes first.
// Here the lookup itself fails, so the text stands alone.
TEST_F(MediaGate, MissingBoxOrElementLogsOnlyNotAvailable) {
  for (auto [box, element] : {std::pair<u32, u32>{(3u << 22) | 0x21, 0}, {HRA6_SUKO_BOX, 9}}) {
    Gate(0x20, box, element);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << All();
    EXPECT_EQ(lines[0], std::make_pair(179u, std::string("UNEXPECTED: Synchronizing Media Provider was not Available")));
  }
}

TEST_F(MediaGate, UserSynchronisationLeavesItsNoteForTheCell) {
  // Both words are kind 2 and differ only in the low four bits, which must not change the outcome.
  for (u32 first : {0x20u, 0x21u}) {
    // Without this reset the second round would count two calls.
    gSeen = SyncSeen{};
    Gate(first);
    EXPECT_EQ(Lines179().at(1), "Synchronizing *You* as the User");
    ASSERT_EQ(gSeen.Calls, 1) << All();
    EXPECT_EQ(gSeen.Types[0], 13u);
    EXPECT_EQ(gSeen.Types[1], 557u);
    EXPECT_EQ(gSeen.Types[2], 319u);
    EXPECT_EQ(gSeen.User.TxVx, 0x40000Bu);
    EXPECT_EQ(gSeen.User.Ti, 0u);
    EXPECT_EQ(gSeen.User.Brz_NoVy.KiTo_q, 7u);
    EXPECT_EQ(B->Status, 0);
  }
}

TEST_F(MediaGate, HooksLogTheirOwnNames) {
  char Path[4096] = "/p";
  struct Case {
    const char* Name;
    // Hooks without a result are wrapped to return 0, so for them the log line is the only real
    // check.
    std::function<int()> Call;
  } const kCases[] = {
      {"Webpg__KuRi__JxKz", [this] { return Webpg__KuRi__JxKz(B, 0); }},
      {"Webpg__MoBe__Ge", [this] { Webpg__MoBe__Ge(B, 0, 1, 2); return 0; }},
      {"Webpg__MoBe__Hover", [this] { Webpg__MoBe__Hover(B, 0, nullptr); return 0; }},
      {"Webpg__MoBe__HreGy", [this] { Webpg__MoBe__HreGy(B, 0, 3); return 0; }},
      {"Webpg__MoBe__DruKz__Chy", [this] { Webpg__MoBe__DruKz__Chy(B); return 0; }},
      {"Webpg__MoBe__NeSmx__JeCha", [this] { Webpg__MoBe__NeSmx__JeCha(B, 0, 10, nullptr, 1, 2); return 0; }},
      {"Webpg__Server_Reload", [this] { Webpg__Server_Reload(B, 0, -1); return 0; }},
      {"Webpg__Si__KuRi_My", [this] { Webpg__Si__KuRi_My(B, 0, 4); return 0; }},
      {"Hra6_Ku_KeHrzBu__Dsym__Port_Sync", [this] { Hra6_Ku_KeHrzBu__Dsym__Port_Sync(B, nullptr, 0, 12); return 0; }},
      {"Hra6_Ku_KeHrzBu__Dfmt__Port_Sync", [this] { Hra6_Ku_KeHrzBu__Dfmt__Port_Sync(B, nullptr, 0, 13); return 0; }},
      {"Hra6_Ku_KeHrzBu__Dmini__Port_Sync", [this] { Hra6_Ku_KeHrzBu__Dmini__Port_Sync(B, nullptr, 0, 14); return 0; }},
      {"Hra6_Ku__Hra6_Ku__JxDryTa__Code__Port_Sync__wJiWx",
       [this] { Hra6_Ku__Hra6_Ku__JxDryTa__Code__Port_Sync__wJiWx(B, nullptr, 0, 0); return 0; }},
      {"Hra6_Ku__KuTu_DuCho", [this, &Path] { return Hra6_Ku__KuTu_DuCho(B, Path, nullptr, nullptr); }},
      {"Hra6_Ku__KuTu_TxCho", [this, &Path] { return Hra6_Ku__KuTu_TxCho(B, Path, nullptr, nullptr); }},
      {"Hra6_Ku__Mx__Su", [this] { Hra6_Ku__Mx__Su(B, 39, 5); return 0; }},
      {"Hra6_Ku__ToKz__SoTru__My_Yz_wq", [this] { return Hra6_Ku__ToKz__SoTru__My_Yz_wq(B, "/", "n", nullptr); }},
      {"Hra7_Ta__Goal__Sync_Yz_wq", [this] { return Hra7_Ta__Goal__Sync_Yz_wq(B, 0); }},
      {"Hra7_Ta__KeKri__Clear_Yz_wq", [this] { return Hra7_Ta__KeKri__Clear_Yz_wq(B, 0, 0); }},
      {"Lex_Fnt__HreKu__Ja_Ya_Yz", [this] { return Lex_Fnt__HreKu__Ja_Ya_Yz(B, nullptr, 0, nullptr); }},
      {"Lex_Fnt__TxCho_Ya_Yz", [this] { return Lex_Fnt__TxCho_Ya_Yz(B, nullptr, 0, nullptr, nullptr, 0, "", 0); }},
      {"Lex_Fnt__TxCho_Yi", [this] { Lex_Fnt__TxCho_Yi(B, nullptr, 0); return 0; }},
      {"Lex_Fnt__TxCho__Glf_Smp_Yz", [this] { return Lex_Fnt__TxCho__Glf_Smp_Yz(B, nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {"Lex_Fnt__TxCho__TaWaGry_Yz", [this] { return Lex_Fnt__TxCho__TaWaGry_Yz(B, nullptr, nullptr, nullptr, nullptr); }},
      {"Lex_Fnt__TxCho__Trim_Clean", [this] { Lex_Fnt__TxCho__Trim_Clean(B, nullptr, nullptr, nullptr); return 0; }},
      {"Lex_Fnt__TxCho__Trim_Frz__FoKrx_wuk", [this] { return (int)Lex_Fnt__TxCho__Trim_Frz__FoKrx_wuk(B, nullptr, nullptr, 0); }},
  };
  for (const Case& c : kCases) {
    ClearLog();
    EXPECT_EQ(c.Call(), 0) << c.Name;
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u) << c.Name;
    EXPECT_EQ(lines[0], std::make_pair(45u, std::string("Fn STUB_ONLY = ") + c.Name));
  }
}

// Open in desktop with a fake opener on PATH that writes its arguments, one
// per line, to a file.
class DesktopOpen : public MediaGate {
 protected:
  TempDir Bin, Files;
  std::string Seen, Inside;
  static constexpr u32 kTexts = 20;
  void SetUp() override {
    MediaGate::SetUp();
    Seen = Bin / "seen";
    const std::string opener = Bin / "xdg-open";
    // Quoting "$@" keeps argument boundaries, so an address split in two would show as two lines.
    // The redirection is on the whole loop: a run without arguments still creates the file,
    // leaving it empty rather than absent.
    WriteFile(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + Seen + "'\n");
    // A PATH search passes over a file that can't be executed, and would go on to a real opener.
    chmod(opener.c_str(), 0755);
    SetEnv("PATH", Bin.Path + ":" + getenv("PATH"));
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    // A subfolder, so that the tests can place files beside it that are outside the system's
    // folder yet reachable from it by "..".
    Inside = Files.Path + "/sys/";
    mkdir(Inside.c_str(), 0700);
    SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = strdup(Inside.c_str());
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_DOCUMENTS]);
    // Cleared before the base teardown, which then can't meet a freed pointer.
    SyKi_l.Paths[SYKI_PATH_DOCUMENTS] = nullptr;
    MediaGate::TearDown();
  }
  // Opens text through the operation; answers the brain's status.
  i32 Open(const std::string& text, u32 type = 13) {
    u64 reference = DruVy_Make(TxVx_Make(5, kTexts), 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(B, &reference, text.c_str(), 4000), 0u);
    const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(B, type, &reference);
    EXPECT_NE(n, 0);
    B->TopicFrame->CurrentSlot = n;
    // A refusal leaves its code in the status, and the opener appends to its file, so both are
    // cleared for the answer to speak of this call alone.
    B->Status = 0;
    unlink(Seen.c_str());
    // Got is read right after this returns, so the tests rely on the opener having finished by
    // then.
    JiWx__SyTz2__Hra__Hra6_Ku__SuKz__Tra(B);
    return B->Status;
  }
  std::string Got() { return FileExists(Seen) ? ReadFile(Seen) : std::string("(not run)"); }
};

TEST_F(DesktopOpen, OnlyAddressesAndSystemFilesReachTheOpener) {
  // Had a shell read this address, "&", ";" and "$(" would have cut it up or run part of it.
  EXPECT_EQ(Open("https://example.org/a?b=1&c=$(rm${IFS}-rf${IFS}~);x"), 0);
  EXPECT_EQ(Got(), "https://example.org/a?b=1&c=$(rm${IFS}-rf${IFS}~);x\n") << "one argument";
  WriteFile(Inside + "notes.txt", "n");
  EXPECT_EQ(Open(Inside + "notes.txt"), 0);
  EXPECT_EQ(Got(), Inside + "notes.txt\n");

  WriteFile(Files.Path + "/evil.desktop", "[Desktop Entry]\nExec=touch /tmp/owned\n");
  // The link's own path lies inside the folder and only its target lies outside. Like the ".."
  // path below, it would pass a comparison of leading text, so the refusal has to rest on where
  // the path leads.
  symlink((Files.Path + "/evil.desktop").c_str(), (Inside + "nice.desktop").c_str());
  for (const std::string& bad : {std::string("file:///etc/passwd"), Files.Path + "/evil.desktop",
                                 Inside + "nice.desktop", Inside + "../evil.desktop", std::string("-h"),
                                 std::string("javascript:alert(1)"), std::string("https://a b")}) {
    ClearLog();
    EXPECT_EQ(Open(bad), ORV_TRANSFER_FAILED) << bad;
    EXPECT_EQ(Got(), "(not run)") << bad;
    EXPECT_FALSE(Find("Open refused").empty()) << bad;
  }
  ClearLog();
  // The same kind of address is accepted from a slot of type 13, so only the slot's type can cause
  // this error.
  EXPECT_EQ(Open("https://example.org/", 557), ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Got(), "(not run)");
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0u) << "the error convention";
}
