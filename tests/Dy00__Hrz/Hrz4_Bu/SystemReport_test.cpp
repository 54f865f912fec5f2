// The system report over fixture host tables: every line in order with its
// code, the access-level names, nothing without the host table, and both
// gates free afterwards.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "HostBox.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "RuntimeStore.h"
#include "TextValues.h"

using namespace orvanta_test;

namespace {

// The id packs two numbers: the 5 sits from bit 22 up and the 20 below it, giving 20971540. They
// are the same two numbers that SetUp passes to MakeCollection for the texts, so a change to one
// place needs the other.
constexpr u32 kTexts = 20, kTextId = (5u << 22) | kTexts;

// SetUp lays the texts, the processor row and the start-up times. The host table is left to
// MakeHost, so that a test can also run the report without one.
class SystemReport : public RuntimeStore {
 protected:
  // Points into the item data of the collection that MakeHost makes, so it owns nothing; it stays
  // null in a test that does not call MakeHost.
  Hrz4_Bu__Yz_t* Host = nullptr;

  void SetUp() override {
    RuntimeStore::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is asked for here
    // before the store is used.
    if (HasFatalFailure()) return;
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    // Both counters go back to zero before Text makes the first item.
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    JxKo__Ti_t* device = MakeCollection(1, 0x24, 400, 304, 1, 0);
    ASSERT_NE(device, nullptr);
    u8* row = device->JxKz_KuTi.Data;
    // The row starts as zeros, so only the four values copied in below are set in its 304 bytes.
    memset(row, 0, 304);
    const i32 cpus = 12;
    const f32 clock = 3.5f;
    // Chosen to print as round numbers when divided by 2^30: 34359738368 gives "32.00GiB" and
    // 2147483648 gives "2.00GHz".
    const u64 memory = 34359738368ull, bus = 2147483648ull;
    memcpy(row + HRZ5_PROCESSORS_COUNT_AT, &cpus, 4);
    memcpy(row + HRZ5_PROCESSORS_CLOCK_AT, &clock, 4);
    memcpy(row + HRZ5_PROCESSORS_MEMORY_AT, &memory, 8);
    // The bus speed lies directly behind the 8 bytes of the memory size.
    memcpy(row + HRZ5_PROCESSORS_MEMORY_AT + 8, &bus, 8);
    // None is 0, which would count as unmarked. The steps all differ: 1 for the first time itself,
    // then 3 - 1 = 2, 6 - 3 = 3 and 10 - 6 = 4.
    SyKi_l.StartupTimes[0] = 1, SyKi_l.StartupTimes[1] = 3, SyKi_l.StartupTimes[2] = 6, SyKi_l.StartupTimes[3] = 10;
  }

  // Gives the field a fresh reference into the text collection, then stores the text through it.
  // The collection made in SetUp must exist by then.
  void Text(u64* reference, const char* text) {
    *reference = DruVy_Make(kTextId, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, reference, text, 4095), 0u);
  }

  // Fills the one row of collection 1, 0x13 with values that the expected lines repeat; a value
  // changed here must change there too.
  void MakeHost() {
    JxKo__Ti_t* boxes = MakeCollection(1, 0x13, 427, sizeof(Hrz4_Bu__Yz_t), 1, 0);
    ASSERT_NE(boxes, nullptr);
    Host = (Hrz4_Bu__Yz_t*)boxes->JxKz_KuTi.Data;
    memset(Host, 0, sizeof *Host);
    // Printed as one version, "v6.5__r13".
    Host->OsMajor = 6, Host->OsMinor = 5, Host->OsPatch = 13;
    Text(&Host->OsVersionText, "Linux");
    Text(&Host->OsVersionText2, "#1 SMP");
    // One reference holds three texts, which the report writes as the Moniker, Label and
    // Definition lines.
    ASSERT_EQ(Hre7_Me__ToBrz__JxCha_utf8(&Brain, &Host->ProductText, kTextId, "Orvanta", "The Orvanta Platform",
                                         "Create software from your wants."),
              0u);
    Text(&Host->BuildFocus, "focus");
    Text(&Host->BuildNotes, "notes");
    Text(&Host->HostName, "box");
    Text(&Host->ComputerModel, "model");
    Host->ComputerBirth = 1.5e9;
    // 3600 seconds, so that the uptime line holds "1h".
    Host->Uptime = 3600;
    // The bytes run from 0x12 to 0x31, each different, so a swapped or skipped byte shows in the
    // UUID line. Byte 1 becomes 0xAB to bring in two letters: it prints as "BA", as 0x12 prints as
    // "21".
    for (u32 i = 0; i < 32; ++i) Host->HostId[i] = (u8)(0x12 + i);
    Host->HostId[1] = 0xAB;
    Text(&Host->UserName, "ada");
    Text(&Host->UserDisplayName, "Ada Lovelace");
    // Each path ends in its own index, so a folder printed under another's label fails the
    // comparison.
    for (u32 i = 0; i < 8; ++i) Text(&Host->AppFolders[i], ("/app/" + std::to_string(i)).c_str());
    for (u32 i = 0; i < 4; ++i) Text(&Host->MediaFolders[i], ("/media/" + std::to_string(i)).c_str());
    for (u32 i = 0; i < 8; ++i) Text(&Host->Drives[i], ("/drive/" + std::to_string(i)).c_str());
  }

  // The report's own records (codes 32-34), in order.
  std::vector<std::pair<u32, std::string>> Lines() {
    std::vector<std::pair<u32, std::string>> out;
    for (auto& l : LogLines())
      if (l.first >= 32 && l.first <= 34) out.push_back(l);
    return out;
  }
};

// The start-up durations are the differences of the marked times; a time the
// start-up never marked (0) gives no duration on either side of it.
TEST_F(SystemReport, StartupDurationsOnlyFromMarkedTimes) {
  MakeHost();
  const struct {
    f32 Times[4];
    std::vector<std::string> Durations;
  } cases[] = {
      {{0.5f, 1.0f, 3.0f, 7.0f},
       {"Operating System Launch Duration:", "Memory Allocation Duration:", "Host Dromelith Generation Duration:",
        "Brain Creation Duration:"}},
      {{0.5f, 1.0f, 0.0f, 7.0f}, {"Operating System Launch Duration:", "Memory Allocation Duration:"}},
  };
  for (const auto& c : cases) {
    memcpy(SyKi_l.StartupTimes, c.Times, sizeof c.Times);
    // The log gathers records over the runs; without this the second case would still see the
    // durations of the first.
    ClearLog();
    Hrz4_Bu__Sma_Yz_wq(&Brain);
    std::vector<std::string> durations;
    std::string brain;
    // The code matters here: "All Application Services Startup Duration:" also holds the word, but
    // is written with code 34 and belongs to no single step.
    for (auto& l : Lines())
      if (l.first == 33 && l.second.find("Duration:") != std::string::npos) {
        // Keeps the label up to its colon, so the list compares which durations are there and not
        // their values.
        durations.push_back(l.second.substr(0, l.second.find(':') + 1));
        if (l.second.rfind("Brain Creation Duration:", 0) == 0) brain = l.second;
      }
    EXPECT_EQ(durations, c.Durations) << c.Times[2] << "\n" << All();
    if (c.Times[2] != 0) {
      // 7 - 3 seconds, not the time since start.
      EXPECT_NE(brain.find("4"), std::string::npos) << brain;
      EXPECT_EQ(brain.find("7"), std::string::npos) << brain;
    }
  }
}

TEST_F(SystemReport, EveryLineInOrder) {
  MakeHost();
  // 4 gives the "Encrypted" line, and 24, which is 8 and 16 together, gives "Trusted_Admin".
  SyKi_l.Flags = 4 | 24;
  ClearLog();
  EXPECT_EQ(Hrz4_Bu__Sma_Yz_wq(&Brain), 0u);
  char pool[64];
  // Worked out from the live pool, since its usable size is the fixture's and no fixed text.
  snprintf(pool, sizeof pool, "Chip Launch Memory Pool: %2.2fGiB", Pool->Usable / 1073741824.0);
  // A line ending in '*' is matched on what comes before it (times, durations).
  const std::vector<std::pair<u32, std::string>> expected = {
      {33, " "},
      {33, "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@"},
      {34, "App Startup *"},
      {33, "Operating System Launch Duration: *"},
      {33, "Memory Allocation Duration: *"},
      {33, "Host Dromelith Generation Duration: *"},
      {33, "Brain Creation Duration: *"},
      {34, "All Application Services Startup Duration: *"},
      {33, " "},
      {33, "....|....|....|....|.|.|....|....|....|...."},
      {33, "OS: Linux"},
      {33, "OS Kernel_Build: v6.5__r13  #1 SMP"},
      {33, "OS Executable Encrypted"},
      {33, "OS Process Access is Trusted_Admin"},
      {33, " "},
      {33, "....|....|....|....|.|.|....|....|....|...."},
      {33, "Product Moniker: Orvanta"},
      {33, "Product Label: The Orvanta Platform"},
      {33, "Product Definition: Create software from your wants."},
      {33, " "},
      {33, "Build Config: wqz-JiDruSpx-llvm"},
      {33, "Build Capsule Focus: focus"},
      {33, "Build Capsule Notes: notes"},
      {33, " "},
      {33, " "},
      {33, "....|....|....|....|.|.|....|....|....|...."},
      {34, "Computer Name: box"},
      {33, "Computer Model: model"},
      {33, "Computer Birth: *"},
      {33, "Computer Age: *"},
      {33, "Computer Retired: *"},
      {33, "Computer Last Power Cycled: *"},
      {33, "Computer Last Slept: *"},
      {33, "Computer Woke up: *"},
      {33, "Computer Uptime: *"},
      {32, "Computer UUID:: '21BA415161718191A1B1C1D1E1F102122232425262728292A2B2C2D2E2F20313'"},  // low nibble first
      {33, " "},
      {33, "Chip 12 CPUs @ 3.50GHz"},
      {33, "Chip Shared Mem: 32.00GiB Ram @ 2.00GHz Bus"},
      {33, pool},
      {33, " "},
      {33, "....|....|....|....|.|.|....|....|....|...."},
      {34, "User: ada [ Fullname = Ada Lovelace ]"},
      {33, "App00 Launch Path: /app/0"},    {33, "App01 Program Exe: /app/1"}, {33, "App02 Local Data: /app/2"},
      {33, "App03 Cache: /app/3"},          {33, "App04 Temp: /app/4"},        {33, "App05 Recycle: /app/5"},
      {33, "App06 Required: /app/6"},       {33, "App07 Tools: /app/7"},       {33, " "},
      {33, "Media00 Permanent: /media/0"},  {33, "Media01 Public: /media/1"},  {33, "Media02 Custom: /media/2"},
      {33, "Media03 Private: /media/3"},    {33, " "},
      {33, "Drive00: Operating System: /drive/0"}, {33, "Drive01: Applications : /drive/1"},
      {33, "Drive02: Content (Local): /drive/2"},  {33, "Drive03: Archive: /drive/3"},
      {33, "Drive04: Cache: /drive/4"},            {33, "Drive05: Quillent: /drive/5"},
      {33, "Drive06: Work: /drive/6"},             {33, "Drive07: Content (Shared): /drive/7"},
      {33, " "},
      {33, "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@"},
      {33, " "},
  };
  const auto got = Lines();
  // Fatal, because the loop and the fixed indexes 3 and 34 below rely on both lists having the
  // same length.
  ASSERT_EQ(got.size(), expected.size()) << All();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first) << "line " << i << ": " << got[i].second;
    const std::string& want = expected[i].second;
    // For "App Startup *" the first 12 characters are compared, the space included. A shorter line
    // fails the comparison, as substr just returns what is there.
    if (!want.empty() && want.back() == '*')
      EXPECT_EQ(got[i].second.substr(0, want.size() - 1), want.substr(0, want.size() - 1)) << "line " << i;
    else
      EXPECT_EQ(got[i].second, want) << "line " << i;
  }
  EXPECT_NE(got[3].second.find("1s"), std::string::npos) << got[3].second;  // start-up time 0
  EXPECT_NE(got[34].second.find("1h"), std::string::npos) << got[34].second;
  // Both gates are free: exclusive opens of the table and of the pool succeed.
  EXPECT_EQ(Brain.GateSlots[YXTO_A0], nullptr);
  EXPECT_EQ(Brain.GateSlots[YXTO_B1], nullptr);
  // The table is opened and closed again before the pool's gate is tried, so the two checks do not
  // overlap.
  ASSERT_NE(Hrz_YxTo__Ya__TxKo__Chy_p(&Brain, YXTO_C1, 1, HRZ5_HOST_BOXES, 3), nullptr);
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_C1);
  Hrz_YxTo__Ya__Gro_Chy(&Brain, YXTO_A2, &Pool->Gate);
  // The slot shows whether the pool's gate was obtained; the call's own result is not looked at.
  EXPECT_NE(Brain.GateSlots[YXTO_A2], nullptr);
  Hrz_YxTo__Yi__Chy(&Brain, YXTO_A2);
}

// Bits 8 and 16 together choose among four access names, and bit 4 alone decides the encryption
// line. The last case adds 0x200 to show that another bit changes neither.
TEST_F(SystemReport, AccessLevelAndEncryptionFollowTheFlags) {
  MakeHost();
  const struct {
    u32 Flags;
    const char* Access;
    const char* Executable;
  } kCases[] = {{0, "Sandboxed_User", "Unecrypted"},     {8, "Restricted_Guest", "Unecrypted"},
                {16, "ReadOnly_Kiosk", "Unecrypted"},    {24 | 4, "Trusted_Admin", "Encrypted"},
                {16 | 4 | 0x200, "ReadOnly_Kiosk", "Encrypted"}};
  for (const auto& c : kCases) {
    // The host table is made once; only the flags change between runs, and each run of the report
    // reads them anew.
    SyKi_l.Flags = c.Flags;
    ClearLog();
    Hrz4_Bu__Sma_Yz_wq(&Brain);
    EXPECT_TRUE(Logged(33, std::string("OS Process Access is ") + c.Access)) << c.Flags;
    // Exactly one access line, so a second name written beside the right one would fail.
    EXPECT_EQ(FindLog("OS Process Access").size(), 1u);
    EXPECT_TRUE(Logged(33, std::string("OS Executable ") + (c.Flags & 4 ? "Encrypted" : "Unecrypted"))) << c.Flags;
  }
}

// The report answers 0 here just as it does after a full report, so the empty list of lines is
// what tells the two apart.
TEST_F(SystemReport, WithoutTheHostTableNothingIsWritten) {
  ClearLog();
  EXPECT_EQ(Hrz4_Bu__Sma_Yz_wq(&Brain), 0u);
  EXPECT_TRUE(Lines().empty()) << All();
  EXPECT_EQ(Brain.GateSlots[YXTO_A0], nullptr);
  // A table whose item block was never made: opened, nothing written, closed.
  JxKo__Ti_t* boxes = Collection(1, 0x13);
  // The collection is there but has no item type, unlike the first half, where the test leaves it
  // as the fixture set it up.
  boxes->ItemType = 0;
  ClearLog();
  EXPECT_EQ(Hrz4_Bu__Sma_Yz_wq(&Brain), 0u);
  EXPECT_TRUE(Lines().empty()) << All();
  // An empty slot shows that this early way out gives the table's gate back too.
  EXPECT_EQ(Brain.GateSlots[YXTO_A0], nullptr);
}

}  // namespace
