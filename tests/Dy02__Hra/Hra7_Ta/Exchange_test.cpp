// The import and export operations: the capture clone and names, the
// screenshot's picture writer, and the font import's exits.
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "../Hra6_Ku/FolderSwap.h"
#include "ReplaceRecorder.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hri1_Sz.h"
#include "LogRecorder.h"
#include "RecordStore.h"
#include "RuntimeStore.h"
#include "TestBrain.h"

namespace orvanta_test {
namespace {

TEST(Capture, CloneKeepsBitsFourToSixAndSetsMode5) {
  const struct {
    u32 old, want;
  } cases[] = {{0xFF, 0x75}, {0x00, 0x05}, {0x8F, 0x05}, {0x110, 0x115}, {0x20, 0x25}};
  for (const auto& c : cases) EXPECT_EQ(Hra7_Ta__CaptureCloneFlags(c.old), c.want) << c.old;

  std::vector<u8> row(HRA7_CAPTURE_ROW_BYTES, 0xEE);
  u32 flags = 0xFF;
  memcpy(&row[HRA7_CAPTURE_FLAGS_AT], &flags, 4);
  const u32 size[2] = {1000, 600};
  Hra7_Ta__CaptureClone(row.data(), 2, size, 1.0f);
  memcpy(&flags, &row[HRA7_CAPTURE_FLAGS_AT], 4);
  EXPECT_EQ(flags, 0x75u);
  u16 screen;
  memcpy(&screen, &row[HRA7_CAPTURE_SCREEN_AT], 2);
  EXPECT_EQ(screen, 2);
  u32 pair[4];
  memcpy(pair, &row[HRA7_CAPTURE_SIZE_AT], 16);
  EXPECT_EQ(pair[0], pair[2]);
  EXPECT_EQ(pair[1], pair[3]);
  // Bit 5 asked for a fit: the size fits the screen in steps of 8, at least 16.
  EXPECT_LE(pair[0], 1000u);
  EXPECT_LE(pair[1], 600u);
  EXPECT_GE(pair[0], 16u);
  EXPECT_EQ(pair[0] % 8, 0u);
  for (u32 at : {32u, 40u, 64u, 72u}) EXPECT_EQ(row[at], 0) << at;
  EXPECT_EQ(row[HRA7_CAPTURE_PICTURES_AT], 0xEE) << "the counters stay";
}

TEST(Capture, ScreenshotNames) {
  char name[255];
  Hra7_Ta__ScreenshotName(name, sizeof name, false, 7, "2026__Dec12__Sat__10hPM_15m");
  EXPECT_STREQ(name, "Orvanta__2026__Dec12__Sat__10hPM_15m__7");
  Hra7_Ta__ScreenshotName(name, sizeof name, true, 7, "ignored");
  EXPECT_STREQ(name, "Slide__Orvanta__7");
  EXPECT_TRUE(Hra7_Ta__SlideMode(0x400));
  EXPECT_FALSE(Hra7_Ta__SlideMode(0x3FF));
}

// The capture request in the study store: a row too short to hold the
// second operation (+216..+223) is not touched; a full row is.
class CaptureRows : public RuntimeStore {};

TEST_F(CaptureRows, ARowWithoutRoomForBothOperationsIsRefused) {
  const struct {
    u32 Bytes;
    bool Used;
  } cases[] = {{208, false}, {216, false}, {224, true}, {240, true}};
  HriKx_v* ctx = MindBrain(2);
  for (const auto& c : cases) {
    JxKo__Ti_t* box = MakeCollection(TXKU_STUDY, 178, 900, c.Bytes, 1, 0);
    ASSERT_NE(box, nullptr);
    memset(box->JxKz_KuTi.Data, 0, c.Bytes);
    JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Ya(ctx);
    u64 source;
    memcpy(&source, box->JxKz_KuTi.Data + HRA7_CAPTURE_SOURCE_AT, 8);
    EXPECT_EQ(source, c.Used ? (u64)0x400001 << 32 : 0u) << c.Bytes << "-byte rows";
    EXPECT_EQ(ctx->GateSlots[YXTO_C3], nullptr);
  }
}

// The pictures go to a folder of the system's: the home, noted as the start
// notes its folders.
class PictureWriter : public RecordingEnv {
 protected:
  void SetUp() override {
    RecordingEnv::SetUp();
    SyKi_l.Paths[SYKI_PATH_PICTURES] = strdup((Home.Path + "/").c_str());
    ASSERT_TRUE(Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_PICTURES]));
  }
  void TearDown() override {
    free(SyKi_l.Paths[SYKI_PATH_PICTURES]);
    SyKi_l.Paths[SYKI_PATH_PICTURES] = nullptr;
    RecordingEnv::TearDown();
  }
  // A 2 by 2 picture's record over pixels.
  static JaKo__Ti_t Picture(std::vector<u8>& pixels) {
    JaKo__Ti_t record{};
    record.Jx.JxRe_KuTi.Data = pixels.data();
    record.Jx.JxRe_KuTi.Most = (u32)pixels.size();
    record.Jx.JxRe_KuTi.ElementSize = 1;
    record.PixelBytes = (u32)pixels.size();
    record.Width = record.Height = 2;
    return record;
  }
};

TEST_F(PictureWriter, A2By2CaptureDecodesBackToItsPixels) {
  std::vector<u8> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
  JaKo__Ti_t record = Picture(pixels);
  char name[64] = "shot";
  ASSERT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, Home.Path.c_str(), name, sizeof name), 0);
  EXPECT_STREQ(name, "shot");
  EXPECT_FALSE(FileExists(Home / "shot.png.part"));
  const std::string script = Home / "decode.py";
  WriteFile(script,
            "import sys, struct, zlib\n"
            "d = open(sys.argv[1], 'rb').read()\n"
            "assert d[:8] == b'\\x89PNG\\r\\n\\x1a\\n'\n"
            "i, idat, w = 8, b'', 0\n"
            "while i < len(d):\n"
            "  n, t = struct.unpack('>I4s', d[i:i+8]); body = d[i+8:i+8+n]; i += 12 + n\n"
            "  if t == b'IHDR': w, h, bits, color = struct.unpack('>IIBB', body[:10]); assert (bits, color) == (8, 6)\n"
            "  if t == b'IDAT': idat += body\n"
            "raw = zlib.decompress(idat); stride = 4 * w; out = []; prev = bytearray(stride)\n"
            "for y in range(h):\n"
            "  f = raw[y*(stride+1)]; line = bytearray(raw[y*(stride+1)+1:(y+1)*(stride+1)])\n"
            "  for x in range(stride):\n"
            "    a = line[x-4] if x >= 4 else 0; b = prev[x]; c = prev[x-4] if x >= 4 else 0\n"
            "    p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)\n"
            "    pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)\n"
            "    line[x] = (line[x] + [0, a, b, (a+b)//2, pr][f]) & 255\n"
            "  out += list(line); prev = line\n"
            "print(w, h, ' '.join(map(str, out)))\n");
  RunResult r = orvanta_test::Run({"python3", script, Home / "shot.png"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(r.Out, "2 2 255 0 0 255 0 255 0 128 0 0 255 255 10 20 30 0\n");

  // Sizes beyond the pixel block, or a name that is a path: nothing written.
  record.Height = 3;
  snprintf(name, sizeof name, "tall");
  EXPECT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, Home.Path.c_str(), name, sizeof name), ORV_NOT_FOUND);
  EXPECT_FALSE(FileExists(Home / "tall.png"));
  record.Height = 2;
  snprintf(name, sizeof name, "../up");
  EXPECT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, Home.Path.c_str(), name, sizeof name), ORV_INVALID);
  snprintf(name, sizeof name, "x");
  EXPECT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, "relative", name, sizeof name), ORV_INVALID);
}

// A picture never replaces a file of the user's: the numbers restart after a
// slideshow reset or in a new study, so a taken name gives way to the next
// free number, and the name used is handed back.
TEST_F(PictureWriter, ATakenNameTakesTheNextFreeNumber) {
  std::vector<u8> pixels(16, 7);
  const JaKo__Ti_t record = Picture(pixels);
  const struct {
    const char* Name;
    std::vector<std::string> Taken;
    const char* Used;
  } kCases[] = {
      {"Slide__Orvanta__0", {}, "Slide__Orvanta__0"},
      {"Slide__Orvanta__0", {"Slide__Orvanta__0"}, "Slide__Orvanta__1"},
      {"Slide__Orvanta__0", {"Slide__Orvanta__0", "Slide__Orvanta__1", "Slide__Orvanta__2"}, "Slide__Orvanta__3"},
      {"Orvanta__2024-01-02 03-04__9", {"Orvanta__2024-01-02 03-04__9"}, "Orvanta__2024-01-02 03-04__10"},
      {"shot", {"shot"}, "shot__1"},
  };
  for (const auto& c : kCases) {
    // A folder of its own in the home, where a file of the user's has the
    // name a part file of the picture would have had.
    const std::string folder = Home / std::to_string(&c - kCases);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    for (const std::string& t : c.Taken) WriteFile(folder + "/" + t + ".png", "the user's " + t);
    WriteFile(folder + "/" + c.Name + ".png.part", "the user's part");
    char name[64];
    snprintf(name, sizeof name, "%s", c.Name);
    ASSERT_EQ(Hra7_Ta__SignalPngWrite(nullptr, &record, folder.c_str(), name, sizeof name), 0) << c.Name;
    EXPECT_STREQ(name, c.Used);
    for (const std::string& t : c.Taken) EXPECT_EQ(ReadFile(folder + "/" + t + ".png"), "the user's " + t);
    EXPECT_EQ(ReadFile(folder + "/" + c.Name + ".png.part"), "the user's part");
    EXPECT_EQ(ReadFile(folder + "/" + c.Used + ".png").compare(0, 4, "\x89PNG"), 0) << c.Used;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, c.Taken.size() + 2) << "no temporary left: " << c.Name;
  }
}

// The pictures' folder (a system folder, noted) exchanged with a link to a
// folder outside that holds a "shot.png.part" and a "shot.png": the writer
// refuses, and nothing outside is made or changed; back in its place, the
// folder takes the picture. As root and as a plain user, with unnamed
// temporaries and without.
TEST_F(PictureWriter, APictureIntoAFolderSwappedForALinkOutWritesNothingOutside) {
  std::vector<u8> pixels(16, 9);
  const JaKo__Ti_t record = Picture(pixels);
  const std::string mine = Home / "mine", pictures = mine + "/pictures", out = mine + "/out", link = mine + "/lnk";
  for (const std::string& f : {mine, pictures, out}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  ASSERT_EQ(symlink(out.c_str(), link.c_str()), 0);
  WriteFile(out + "/shot.png.part", "the outside's part");
  WriteFile(out + "/other.png", "the outside's picture");
  ASSERT_EQ(chmod(Home.Path.c_str(), 0755), 0);
  const int away = open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(away, 0);
  const auto outside_before = Contents(away);
  free(SyKi_l.Paths[SYKI_PATH_PICTURES]);
  SyKi_l.Paths[SYKI_PATH_PICTURES] = strdup((pictures + "/").c_str());
  const auto run = [&]() -> u32 {
    u32 faults = 0;
    for (const bool unnamed : {true, false}) {
      Hra6_Ku__ReplaceCalls kept = Hra6_Ku__ReplaceSys;
      if (!unnamed) Hra6_Ku__ReplaceSys.OpenUnnamed = [](int, int, unsigned) { errno = EOPNOTSUPP; return -1; };
      Hra6_Ku__SystemFoldersForget();
      if (!Hra6_Ku__SystemFolderNote(SyKi_l.Paths[SYKI_PATH_PICTURES])) return 1000;
      const std::string run_name = std::string(unnamed ? "u" : "n") + std::to_string(geteuid());
      for (const char* first : {"shot", "other"}) {
        char name[64];
        snprintf(name, sizeof name, "%s", first);
        if (renameat2(AT_FDCWD, pictures.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) != 0) return 1001;
        faults += Hra7_Ta__SignalPngWrite(nullptr, &record, SyKi_l.Paths[SYKI_PATH_PICTURES], name, sizeof name) ==
                  ORV_OK;
        if (renameat2(AT_FDCWD, pictures.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) != 0) return 1002;
      }
      char name[64];
      snprintf(name, sizeof name, "in%s", run_name.c_str());
      faults += Hra7_Ta__SignalPngWrite(nullptr, &record, SyKi_l.Paths[SYKI_PATH_PICTURES], name, sizeof name) !=
                ORV_OK;
      faults += ReadFile(pictures + "/" + name + ".png").compare(0, 4, "\x89PNG") != 0;
      Hra6_Ku__ReplaceSys = kept;
    }
    return faults;
  };
  orvanta_test::AsRootAndPlainUser({mine}, run);
  EXPECT_EQ(Contents(away), outside_before) << "the outside folder changed";
  close(away);
}

// Each call that makes, syncs or names the picture failing in turn (EIO,
// ENOSPC, EMFILE, ENOMEM), with unnamed temporaries and without: the writer
// answers a failure, no picture and no temporary is left, and the user's
// files in the folder are as they were.
TEST_F(PictureWriter, AFailingCallLeavesNoPictureAndTheFolderAsItWas) {
  std::vector<u8> pixels(16, 3);
  const JaKo__Ti_t record = Picture(pixels);
  WriteFile(Home / "shot.png.part", "the user's part");
  WriteFile(Home / "kept.png", "the user's picture");
  for (const bool unnamed : {true, false}) {
    for (const int error : {EIO, ENOSPC, EMFILE, ENOMEM}) {
      for (const char* call : {"open", "sync", "name"}) {
        SCOPED_TRACE(std::string(call) + " " + strerror(error) + (unnamed ? "" : " (named temporaries)"));
        // The unnamed file's open, or the named one's no-replace rename: the
        // calls of the other kind are the kernel's own.
        if (!strcmp(call, unnamed ? "name" : "open")) continue;
        ReplaceRecorder recorder;
        static int gOpenError;  // without unnamed files, as a file system without them answers
        gOpenError = unnamed ? error : EOPNOTSUPP;
        if (!unnamed || !strcmp(call, "open"))
          Hra6_Ku__ReplaceSys.OpenUnnamed = [](int, int, unsigned) {
            errno = gOpenError;
            return -1;
          };
        if (!strcmp(call, "sync")) recorder.FailSync = error;
        if (!strcmp(call, "name")) recorder.FailRename = error;
        char name[64] = "shot";
        EXPECT_NE(Hra7_Ta__SignalPngWrite(nullptr, &record, Home.Path.c_str(), name, sizeof name), ORV_OK);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Home.Path))
          if (e.is_regular_file()) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"kept.png", "shot.png.part"}));
        EXPECT_EQ(ReadFile(Home / "shot.png.part"), "the user's part");
        EXPECT_EQ(ReadFile(Home / "kept.png"), "the user's picture");
      }
    }
  }
}

class FontImport : public RecordingEnv {
 protected:
  void SetUp() override {
    RecordingEnv::SetUp();
    for (auto& e : Hra7_Ta__FontTable) e.State = 0, e.Item = 0;
  }
  void TearDown() override {
    for (auto& e : Hra7_Ta__FontTable) e.State = 0, e.Item = 0;
    RecordingEnv::TearDown();
  }
  // Runs the import of font n from a slot holding {n, ...}; answers whether
  // the stack's current slot and next free index are as before.
  bool Import(TestBrain& b, u32 n) {
    static JzKo__Ti_t mind{};
    mind.Depth = 1, mind.MaxDepth = 128, mind.MaxSlots = 65535, mind.MaxData = 524280;
    b.Ctx.Mind = &mind;
    JzSpy__Ti_t& slot = b.Slot(9);
    slot.Reference.Ti = n;
    b.Frame().CurrentSlot = 9;
    const u16 next = b.Frame().NextFree, current = b.Frame().CurrentSlot;
    const JzNz__Ti_t* frame = b.Ctx.TopicFrame;
    JiWx__SyTz2__Hra__Hra7_Ta__SuJy10__WaDru__TxCho(&b.Ctx);
    return mind.Depth == 1 && b.Ctx.TopicFrame == frame && b.Frame().NextFree == next &&
           b.Frame().CurrentSlot == current;
  }
};

TEST_F(FontImport, TableAndDescription) {
  char text[192];
  Hra7_Ta__FontDescription(text, sizeof text, 0);
  EXPECT_STREQ(text, "WaDru00__FUTURA-BOLD 64 pts otf Use_#0");
  Hra7_Ta__FontDescription(text, sizeof text, 8);
  EXPECT_STREQ(text, "WaDru08__LCD 32 pts ttf Use_#8");
  EXPECT_EQ(Hra7_Ta__FontDescription(text, sizeof text, 9), 0u);
  EXPECT_STREQ(Hra7_Ta__FontFileTypes[13], "dfnt");
}

TEST_F(FontImport, AMissingFileLeaves25AndALaterImportDoesNothing) {
  TestBrain b(1, 10);
  EXPECT_TRUE(Import(b, 0));
  EXPECT_EQ(Hra7_Ta__FontTable[0].State, 25);
  EXPECT_EQ(Find("couldn't Open file").size(), 1u) << All();
  EXPECT_NE(All().find("WaDru00__FUTURA-BOLD.otf"), std::string::npos) << All();
  ClearLog();
  EXPECT_TRUE(Import(b, 0));
  EXPECT_EQ(Hra7_Ta__FontTable[0].State, 25);
  EXPECT_TRUE(Find("FONT_LOAD").empty()) << All();
}

TEST_F(FontImport, ALoadedFontIsOnlyMadeCurrentAndANumberAbove8IsRefused) {
  TestBrain b(1, 10);
  Hra7_Ta__FontTable[3].Item = 77;
  EXPECT_TRUE(Import(b, 3));
  EXPECT_EQ(Hra7_Ta__FontTable[3].State, 0);
  EXPECT_EQ(Hra7_Ta__FontTable[3].Item, 77u);
  EXPECT_TRUE(Find("FONT_LOAD").empty()) << All();
  EXPECT_FALSE(Find("Lex_Fnt__HreKu__Ja_Ya_Yz").empty()) << All();

  Import(b, 9);
  EXPECT_EQ(b.Ctx.Status, ORV_OUT_OF_RANGE);
}

}  // namespace
}  // namespace orvanta_test
