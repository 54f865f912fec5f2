// The media stream unit through the operation table: steps and the position
// rule, the timed update's periods, progress and motion words, the provider
// tick and its mirror, the viewer's item shift and the web-page switch.
#include <fcntl.h>
#include <math.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "HandlerStore.h"
#include "Hra6_Ku.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"

using namespace orvanta_test;

namespace {

constexpr u32 kRow = 61;
// These are columns of row 61, passed on unchanged, so their order has to match the cells of that
// row.
enum : u32 { kTick, kStep, kTimed, kStop, kChanged, kWebPage };

class MediaUnit : public HandlerStore {
 protected:
  Hra6_Ku__SuKo_t* Unit = nullptr;
  u8* Pictures = nullptr;
  u8* Profile = nullptr;
  // Names the same signal that Record(5, 2, 3) returns. A test fills that record and then puts
  // this id into the unit to connect the two.
  const u32 SignalId = TxVx_Make(5, 3);

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Recorder<26, 0>();
    Recorder<26, 1>();
    Recorder<26, 2>();
    Recorder<27, 3>();
    Recorder<4, 1>();
    // The bank has 31 rows of which row 0 is the unit under test; the others serve as targets for
    // MirrorIndex, so Unit[1] and Unit[2] are valid in the mirror tests.
    Unit = (Hra6_Ku__SuKo_t*)Rows(JIWX_MEDIA_BANKS, sizeof(Hra6_Ku__SuKo_t), 31, JIWX_CONTINUATION_ENTRY);
    Pictures = Rows(JIWX_PICTURE_BOX, 232, 100, 868);
    Profile = Rows(JIWX_PROFILES, 128);
    ASSERT_TRUE(Unit && Pictures && Profile);
    auto* s = (JaKo__Ti_t*)StoreFixture::Record(5, 2, 3);
    // Clears the signal record from byte 104 to its end and leaves the front as the store built
    // it, so sizes and words set by a test are not mixed with old content.
    memset((u8*)s + 104, 0, sizeof(JaKo__Ti_t) - 104);
  }
  u8* Picture(u32 n) { return Pictures + 232 * n; }
  // At and Put copy bytes instead of casting the pointer, so a field can be read at any offset
  // whatever its alignment.
  template <typename T>
  T At(const u8* row, u32 at) {
    T v;
    memcpy(&v, row + at, sizeof v);
    return v;
  }
  template <typename T>
  void Put(u8* row, u32 at, T v) {
    memcpy(row + at, &v, sizeof v);
  }
  // The profile keeps seconds; a tenth of a microsecond more keeps the
  // truncation to whole milliseconds from landing one below.
  void Now(u32 ms) { Put(Profile, 64, ms / 1000.0 + 1e-7); }
  // As a side check every run must leave all gate slots empty, including the runs that find no
  // signal or no unit.
  void Run(u32 column) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, kRow, column);
    for (auto* g : B->GateSlots) EXPECT_EQ(g, nullptr);
  }
  using Chain = std::vector<std::pair<u32, u32>>;
};

TEST_F(MediaUnit, PositionRule) {
  // A position inside the bank stays. One equal to the size wraps to 0, and one beyond it goes to
  // the last entry: 6 in a bank of 5 gives 4. Stepping back from 0 gives 0xFFFFFFFF, which lands
  // on 4 by the same rule. An empty bank gives 0 for everything.
  const struct {
    u32 Position, Bank, Expected;
  } cases[] = {{5, 5, 0}, {6, 5, 4}, {0xFFFFFFFF, 5, 4}, {0xFFFFFFFF, 0, 0}, {1, 0, 0}, {3, 5, 3}, {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(JiWx__PositionRule(c.Position, c.Bank), c.Expected) << c.Position << " in " << c.Bank;
}

TEST_F(MediaUnit, StepMovesByTheSignOfInputXAndResetsTheItem) {
  // Only the sign of X counts, not its size: 0.25 moves a whole step forward, and 0.0 counts as
  // forward too, so position 4 of 5 goes to 5 and wraps to 0. At position 0, -0.5 goes back to the
  // last entry, 4.
  const struct {
    u32 Position, Bank;
    f32 X;
    u32 Expected;
  } cases[] = {{0, 5, -0.5f, 4}, {4, 5, 0.0f, 0},  {0, 0, 1.0f, 0},
               {0, 0, -1.0f, 0}, {2, 5, 0.25f, 3}, {3, 5, -1.0f, 2}};
  for (const auto& c : cases) {
    Seen.clear();
    Unit->Position = c.Position;
    Unit->BankSize = c.Bank;
    // All bits are set beforehand so that the mask shows: the step clears the low six bits and
    // keeps the rest, leaving 0xFFC0.
    Unit->Flags0 = Unit->Flags1 = 0xFFFF;
    Unit->Item = 0x1234ull << 32;
    Unit->State[31] = 9;
    Unit->StateWord = 7;
    B->Mind->NeWx[0] = c.X;
    Put<u16>(Picture(98), JIWX_PICTURE_OFFSET_AT, 5);
    Run(kStep);
    EXPECT_EQ(Unit->Position, c.Expected) << c.Position << " " << c.X;
    EXPECT_EQ(Unit->Flags0, 0xFFC0);
    EXPECT_EQ(Unit->Flags1, 0xFFC0);
    EXPECT_EQ(Unit->Item, 0u);
    EXPECT_EQ(Unit->State[31], 0);
    EXPECT_EQ(Unit->StateWord, 0u);
    // The word holds two 16-bit halves, each 0x7FFF, the middle of the range.
    EXPECT_EQ(At<u32>(Picture(98), JIWX_PICTURE_MOTION2_AT), 0x7FFF7FFFu);
    EXPECT_EQ(At<u16>(Picture(98), JIWX_PICTURE_OFFSET_AT), 0);
    EXPECT_EQ(Chained(), (Chain{{26, 1}}));
  }
}

TEST_F(MediaUnit, TimedUpdateCountsPeriodsAndWritesProgress) {
  // The period is 1000. At 2500 two boundaries have passed, but the count rises by one only, while
  // the start moves to 2000 and Remaining is 0. At 1200 the start is 1000 and 800 remain. At 700
  // nothing ends, 300 remain, and the progress is 0.7 * 65535 = 45874.5, cut to 45874.
  const struct {
    u32 Now;
    u32 Start, Done, Remaining;
    u16 Progress;
    bool Ended;
  } cases[] = {
      {2500, 2000, 1, 0, 0, true},      // one more period, start on its boundary
      {700, 0, 0, 300, 45874, false},   // 70 % of the period
      {1200, 1000, 1, 800, 0, true},    // just past one period
  };
  auto* s = (JaKo__Ti_t*)StoreFixture::Record(5, 2, 3);
  s->Width = 640;
  s->Height = 480;
  for (const auto& c : cases) {
    Seen.clear();
    // Every field the update changes is set again for each case, since the start and the count
    // carry over from one run to the next.
    Unit->UpdateFlags = 1;
    Unit->Period = 1000;
    Unit->PeriodStart = 0;
    Unit->PeriodsDone = 0;
    Unit->Remaining = 0;
    Unit->SignalId = SignalId;
    Unit->KindWord = 12;
    memset(Unit->State, 0, sizeof Unit->State);
    // Starts at 1 so that the expected 0 of the ended periods proves a write.
    Put<u16>(Picture(98), JIWX_PICTURE_PROGRESS_AT, 1);
    Now(c.Now);
    Run(kTimed);
    EXPECT_EQ(Unit->PeriodsDone, c.Done) << c.Now;
    EXPECT_EQ(Unit->PeriodStart, c.Start) << c.Now;
    EXPECT_EQ(Unit->Remaining, c.Remaining) << c.Now;
    EXPECT_EQ(At<u16>(Picture(98), JIWX_PICTURE_PROGRESS_AT), c.Progress) << c.Now;
    // The first eight bytes of State take the signal's size, width in the low half and height in
    // the high half.
    EXPECT_EQ(At<u64>(Unit->State, 0), 480ull << 32 | 640) << c.Now;
    EXPECT_EQ(Chained(), (c.Ended ? Chain{{26, 2}} : Chain{})) << c.Now;
  }
}

TEST_F(MediaUnit, TimedUpdateWithoutSignalOrUnitStillChains) {
  Unit->KindWord = 5;  // not shown: the picture is left alone
  Put<u16>(Picture(98), JIWX_PICTURE_PROGRESS_AT, 77);
  Run(kTimed);
  EXPECT_EQ(Chained(), (Chain{{26, 2}}));
  EXPECT_EQ(At<u16>(Picture(98), JIWX_PICTURE_PROGRESS_AT), 77);
  // Sets the bank's count to 0 so that the unit itself cannot be found. The second {26, 2} shows
  // that the chain does not depend on it.
  Collection(TxVx_Package(JIWX_MEDIA_BANKS), TxVx_Index(JIWX_MEDIA_BANKS))->JxKz_KuTi.Most = 0;
  Run(kTimed);
  EXPECT_EQ(Chained(), (Chain{{26, 2}, {26, 2}}));
}

TEST_F(MediaUnit, MotionWordsFollowTheirFormulasInDoubles) {
  Unit->KindWord = 17;
  Unit->UpdateFlags = 2;
  Unit->SignalId = SignalId;
  for (u32 now : {0u, 1u, 700u, 2500u, 13001u, 777777u, 86400000u, 4000000000u}) {
    Now(now);
    Run(kTimed);
    // The time passes through f32 before it is widened. All the values listed here fit into its 24
    // significant bits, so the cast changes none of them, but a longer odd number would be
    // rounded.
    const f64 t = (f32)now;
    // m stays between 0 and 0.5. At time 0 it is 0.25, so w1 is 0.75 * 65535 = 49151.25, w2 is
    // 0.5625 * 65535 = 36863.4 and w3 is 32767.5. The last two swing at most 0.125 of the range
    // around the middle, so no result leaves 16 bits.
    const f64 m = (sin(t * 0.00012083049) + 1) * 0.25;
    const f64 w1 = (1 - m) * 65535;
    const f64 w2 = (cos(t * 0.00014285714 * 1.5707964) * (m * 0.25) + 0.5) * 65535;
    const f64 w3 = (m * 0.25 * sin(t * 0.00014285714 * 0.5811946570873261) + 0.5) * 65535;
    // A tolerance of 1 allows for the fraction lost when the result becomes a 16-bit integer.
    EXPECT_NEAR(At<u16>(Picture(98), JIWX_PICTURE_MOTION1_AT), w1, 1.0) << now;
    EXPECT_NEAR(At<u16>(Picture(98), JIWX_PICTURE_MOTION2_AT), w2, 1.0) << now;
    EXPECT_NEAR(At<u16>(Picture(98), JIWX_PICTURE_MOTION2_AT + 2), w3, 1.0) << now;
  }
}

TEST_F(MediaUnit, StopCentresTheViewer) {
  Run(kStop);
  EXPECT_EQ(At<u16>(Picture(98), JIWX_PICTURE_MOTION1_AT), 0xFFFF);
  EXPECT_EQ(At<u32>(Picture(98), JIWX_PICTURE_MOTION2_AT), 0x7FFF7FFFu);
  EXPECT_EQ(Chained(), (Chain{{26, 1}}));
}

TEST_F(MediaUnit, UnknownProviderIsLoggedAndTheUnitStillMirrored) {
  // The provider is the high half of the format, here 7, which is the number the log line reports.
  Unit->Format = 7u << 16 | 0x0806;
  Unit->MirrorIndex = 1;
  // Position 5 in a bank of 5 is just out of range. The tick corrects it to 0 before it copies the
  // unit, so the mirror must hold 0 as well.
  Unit->Position = 5;
  Unit->BankSize = 5;
  Unit->PeriodsDone = 3;
  Unit->Flags0 = 0x11;
  Unit->Flags1 = 0x22;
  Unit->Item = 9ull << 32;
  Unit->KindWord = 4;
  Run(kTick);
  EXPECT_TRUE(Logged(180, "SuHrx__HraSuKo: Unit_TxCho has Unknown Provider 7"));
  const Hra6_Ku__SuKo_t& mirror = Unit[1];
  EXPECT_EQ(Unit->Position, 0u);
  EXPECT_EQ(Unit->Item, 0u);  // no signal: no item
  EXPECT_EQ(Unit->Source, JIWX_NO_SIGNAL);
  EXPECT_EQ(mirror.Source, JIWX_NO_SIGNAL);
  EXPECT_EQ(mirror.Flags0, 0x11);
  EXPECT_EQ(mirror.Flags1, 0x22);
  EXPECT_EQ(mirror.PeriodsDone, 3u);
  EXPECT_EQ(mirror.Position, 0u);
  EXPECT_EQ(mirror.BankSize, 5u);
  ASSERT_EQ(Chained(), (Chain{{26, 0}}));
  // The chained cell is handed a reference to the media bank, typed as a continuation entry, so it
  // can find the unit by itself.
  EXPECT_EQ(Seen[0].Reference.TxVx, JIWX_MEDIA_BANKS);
  EXPECT_EQ(ToVy_Type(Seen[0].Reference), JIWX_CONTINUATION_ENTRY);
}

TEST_F(MediaUnit, TickTakesTheSignalsSecondWordAndNotifiesOnlyShownKinds) {
  auto* s = (u8*)StoreFixture::Record(5, 2, 3);
  Put<u64>(s, 8, 0xABCD0000EF01ull);
  Unit->Format = 3u << 16;
  Unit->SignalId = SignalId;
  // The high bit is set in both runs and only the low part changes, 5 and then 17. The kind test
  // therefore has to mask the word; comparing it whole would match neither.
  Unit->KindWord = 0x80000000u | 5;
  Unit->MirrorIndex = 2;
  Run(kTick);
  EXPECT_EQ(Unit->Source, 0xABCD0000EF01ull);
  EXPECT_EQ(Unit[2].Source, 0xABCD0000EF01ull);
  EXPECT_TRUE(Chained().empty());
  Unit->KindWord = 0x80000000u | 17;
  Run(kTick);
  EXPECT_EQ(Chained(), (Chain{{26, 0}}));
}

TEST_F(MediaUnit, ItemChangeShiftsTheViewerReferences) {
  const u64 old = 5ull << 32, item = 8ull << 32;
  // An id sits in the high half of a reference, so 0x7FFFFFFF and 0x1234 have none. Without a new
  // id both references become JIWX_NO_ITEM. With bit 7 set, or with no current id, both take the
  // new item. Otherwise the current one moves to previous and the new one takes its place.
  const struct {
    u64 Item, Current;
    u32 Flags;
    u64 Previous, NewCurrent;
  } cases[] = {
      {0x7FFFFFFF, old, 0, JIWX_NO_ITEM, JIWX_NO_ITEM},  // no id
      {item, old, 0x80, item, item},                     // bit 7: both
      {item, 0x1234, 0, item, item},                     // no current id
      {item, old, 0, old, item},                         // shift
  };
  for (const auto& c : cases) {
    Unit->Item = c.Item;
    Unit->UpdateFlags = c.Flags;
    Unit->KindWord = 17;
    Put<u64>(Picture(98), JIWX_PICTURE_CURRENT_AT, c.Current);
    // The counter goes from 0xFFFF to 1, not to 0.
    Put<u16>(Picture(98), JIWX_PICTURE_COUNTER_AT, 0xFFFF);
    Put<u16>(Picture(98), JIWX_PICTURE_OFFSET_AT, 0x4321);
    Put<u32>(Picture(98), JIWX_PICTURE_MOTION2_AT, 0x11112222);
    Run(kChanged);
    EXPECT_EQ(At<u64>(Picture(98), JIWX_PICTURE_PREVIOUS_AT), c.Previous) << c.Item;
    EXPECT_EQ(At<u64>(Picture(98), JIWX_PICTURE_CURRENT_AT), c.NewCurrent) << c.Item;
    EXPECT_EQ(At<u16>(Picture(98), JIWX_PICTURE_COUNTER_AT), 1);
    // Picture 99 must repeat what picture 98 now holds; the comparison covers the first four bytes
    // of each field.
    for (u32 at : {JIWX_PICTURE_MOTION1_AT, JIWX_PICTURE_PREVIOUS_AT, JIWX_PICTURE_CURRENT_AT,
                   JIWX_PICTURE_MOTION2_AT})
      EXPECT_EQ(At<u32>(Picture(99), at), At<u32>(Picture(98), at)) << at;
    EXPECT_EQ(At<u16>(Picture(99), JIWX_PICTURE_OFFSET_AT), 0x4321);
    EXPECT_EQ(At<u64>(Picture(7), JIWX_PICTURE_PREVIOUS_AT), c.Previous);
  }
  // Kind 5 is not shown: nothing moves.
  Unit->KindWord = 5;
  // Plants a value that no shift would produce, so an unwanted write to the picture is noticed.
  Put<u64>(Picture(98), JIWX_PICTURE_PREVIOUS_AT, 1);
  Run(kChanged);
  EXPECT_EQ(At<u64>(Picture(98), JIWX_PICTURE_PREVIOUS_AT), 1u);
}

TEST_F(MediaUnit, WebPageSourceSwitchesToTheMediaFolder) {
  Unit->Format = JIWX_WEB_PAGE_FORMAT;
  Unit->KindWord = 0x86000000u | 3;
  Unit->Position = 4;
  Unit->Item = 3ull << 32;
  Unit->Flags0 = 0xFF;
  Unit->Flags1 = 0xFF;
  Run(kWebPage);
  EXPECT_EQ(Chained(), (Chain{{27, 3}}));
  EXPECT_EQ(Unit->Format, JIWX_MEDIA_FOLDER_FORMAT);
  EXPECT_EQ(Unit->MirrorIndex, 1u);
  // Only the kind in the low part changes, from 3 to 12; the high byte 0x86 is kept.
  EXPECT_EQ(Unit->KindWord, 0x86000000u | 12);
  EXPECT_EQ(Unit->Position, 0u);
  EXPECT_EQ(Unit->Item, 0u);
  // Flags0 loses its low six bits while Flags1 stays whole, unlike the step, which clears them in
  // both.
  EXPECT_EQ(Unit->Flags0, 0xC0);
  EXPECT_EQ(Unit->Flags1, 0xFF);
  // Another format keeps its kind and mirror.
  Unit->Format = 0x0A0001;
  Run(kWebPage);
  EXPECT_EQ(Unit->Format, 0x0A0001u);
  EXPECT_EQ(Unit->KindWord, 0x86000000u | 12);
}

// A Pictures folder of 300 entries, some of them hostile: a FIFO, a folder
// named like a picture, a symbolic link to itself, an empty JPEG, a cut PNG
// and a PNG that claims 100000 x 100000 pixels. The media folder's ticks
// count and name only the regular files and open none of them (a FIFO opened
// for reading would wait for a writer for ever); steps touch no file.
TEST_F(MediaUnit, FolderTicksOverAHostilePicturesFolderOpenNoFile) {
  const std::string folder = Home / "Pictures";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  auto file = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  };
  const std::string signature = "\x89PNG\r\n\x1a\n";
  // A sound header chunk for 100000 x 100000 8-bit RGBA; no pixel data follows.
  const std::string header("IHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 17);
  // In a PNG chunk the checksum covers type and data but not the length, and is stored with the
  // high byte first. The length field written below, 0x0d, counts the 13 data bytes only.
  const u32 crc = Hrx3_Gu__VaTu__HroDe_wu(header.data(), (u32)header.size());
  const char trailer[4] = {(char)(crc >> 24), (char)(crc >> 16), (char)(crc >> 8), (char)crc};
  const std::string huge = signature + std::string("\0\0\0\x0d", 4) + header + std::string(trailer, 4);
  // 294 plain files and the three made after the loop give 297 regular files. The FIFO, the folder
  // and the link bring the entries to 300 but must not be counted.
  for (u32 i = 0; i < 294; ++i) {
    char name[32];
    snprintf(name, sizeof name, "p%03u.png", i);
    file(name, signature);
  }
  file("empty.jpg", "");
  file("cut.png", signature.substr(0, 5));
  file("huge.png", huge);
  ASSERT_EQ(mkfifo((folder + "/fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder + "/d.png").c_str(), 0700), 0);
  ASSERT_EQ(symlink("loop.jpg", (folder + "/loop.jpg").c_str()), 0);
  Host(nullptr)->Folders[HOST_FOLDER_PICTURES] = Text((folder + "/").c_str());

  // The watch starts after the files are made, so that writing them does not count as opening. It
  // does not block, so reading it with no event waiting fails at once instead of hanging the test.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_ACCESS), 0);
  Unit->Format = 16u << 16 | 0x0806;
  Unit->KindWord = 12;
  // 296 is the last valid index; 297 and 299 lie past the regular files though still within the
  // 300 entries. The count must come out as 297 whichever one is wanted.
  for (u32 wanted : {0u, 1u, 150u, 293u, 296u, 297u, 299u}) {
    Unit->Wanted = wanted;
    Run(kTick);
    EXPECT_EQ(Unit->Found, 297u) << wanted;
    // Odd values step back and even ones forward, so both directions run between the scans.
    B->Mind->NeWx[0] = wanted % 2 ? -1.0f : 1.0f;
    Run(kStep);
  }
  // Only the folder itself was opened (its events carry no name).
  alignas(inotify_event) char events[64 * 1024];
  const ssize_t n = read(watch, events, sizeof events);
  u32 folderOpens = 0;
  // A failed read gives a negative n and skips the loop. The count of folder opens then stays 0
  // and the check after the loop reports it.
  for (ssize_t at = 0; n > 0 && at < n;) {
    const auto* e = (const inotify_event*)(events + at);
    // An event for an entry inside the folder carries the entry's name, so an empty name means the
    // folder itself; a file that was opened shows up by name in the failure.
    EXPECT_EQ(e->len ? std::string(e->name) : "", "") << std::hex << e->mask;
    folderOpens += !e->len && (e->mask & IN_OPEN);
    // Events vary in length: each one is the fixed header plus len bytes of name, padding
    // included.
    at += (ssize_t)(sizeof(inotify_event) + e->len);
  }
  EXPECT_GE(folderOpens, 1u);  // the watch sees the scans (identical events may merge)
  close(watch);
}

}  // namespace
