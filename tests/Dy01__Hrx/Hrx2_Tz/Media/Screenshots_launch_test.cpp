// Screenshots, slides and timed recording on the real program: its window on
// lavapipe under a private Xvfb, the runtime beside it.
//
// A forked child runs the program's main with the frame update (8,2)
// wrapped: before each update the wrapper runs the presentation handlers of
// row 63 on the brain that updates the screen, one step at a time, each step
// once the capture request shows the previous one's result. The pictures,
// the log page and the log are read after the program ended.
#include <math.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hra7_Ta.h"
#include "Hre4_Dx.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hry5_Smz.h"
#include "LaunchSteps.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"
#include "PictureDecode.h"
#include "ProgramChild.h"

using namespace orvanta_test;

namespace {

constexpr u32 kRow = 63, kShot = 0, kSlideshow = 4, kTimed = 16;
constexpr u32 kWarmFrames = 10;    // updates before the first request
constexpr u32 kSlides = 3;
constexpr u32 kStuckUpdates = 60;  // updates a finished request may show no export before that is a fault
constexpr u32 kRecordedCaptures = 10;  // captures the timed recording runs for

enum Stage { kWarm, kScreenshot, kSlideShots, kRecord, kDone };

struct Request {
  bool Read = false;
  u32 Kind = 0, Flags = 0, Pictures = 0, Slides = 0, Movie = 0;
  u64 Taken = 0;
};

// Shared by the brains (the wrapped update) and the driving thread.
struct Script {
  std::mutex Lock;
  std::condition_variable Changed;
  JiWx__Handler Update = nullptr;
  Stage At = kWarm;
  u32 Updates = 0, Waited = 0, SlidesAsked = 0;
  u32 Pictures = 0, Slides = 0;  // the counters before the first screenshot and the first slide
  u32 Width = 0, Height = 0;     // the screen's
  std::string PicturesFolder, SlidesFolder;  // the host's folders the export writes to
  Request Recorded, Ended;       // before and after the movie's end
  u32 RecordingKind = 0, RecordingFlags = 0;
  f64 From = 0, To = 0;  // wall-clock seconds around the run
  std::vector<std::string> Faults;
  bool Quit = false;
};
Script* S = nullptr;

Request Read(HriKx_v* ctx) {
  Request q;
  const u8* r = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 0);
  if (!r) return q;
  q.Read = true;
  memcpy(&q.Kind, r + HRA7_CAPTURE_KIND_AT, 4);
  memcpy(&q.Flags, r + HRA7_CAPTURE_FLAGS_AT, 4);
  memcpy(&q.Pictures, r + HRA7_CAPTURE_PICTURES_AT, 4);
  memcpy(&q.Slides, r + HRA7_CAPTURE_SLIDES_AT, 4);
  memcpy(&q.Movie, r + JIWX_CAPTURE_MOVIE_AT, 4);
  memcpy(&q.Taken, r + HRA7_CAPTURE_TAKEN_AT, 8);
  JiWx__Close(ctx, YXTO_C3, 1);
  return q;
}

// A handler of row 63 on this brain; the frame update's slots and status are
// as they were afterwards (the movie's continuation pair stays off its stack).
void Handler(HriKx_v* ctx, u32 column) {
  const u16 current = ctx->TopicFrame->CurrentSlot, next = ctx->TopicFrame->NextFree;
  const u32 used = ctx->TopicFrame->DataUsed;
  const i32 status = ctx->Status;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, kRow, column);
  if (ctx->Status != status) S->Faults.push_back("(63," + std::to_string(column) + ") left status " +
                                                 std::to_string(ctx->Status));
  for (YxToGate* g : ctx->GateSlots)
    if (g) S->Faults.push_back("(63," + std::to_string(column) + ") left a gate open");
  ctx->TopicFrame->CurrentSlot = current;
  ctx->TopicFrame->NextFree = next;
  ctx->TopicFrame->DataUsed = used;
  ctx->Status = status;
}

// A finished request (done, kind cleared) whose export never came.
bool Stuck(const Request& q) {
  if ((q.Flags & 0xF) != HRA7_CAPTURE_DONE) return false;
  return ++S->Waited > kStuckUpdates;
}

// The request's words, for a fault's text.
std::string Words(const Request& q) {
  return " (kind " + std::to_string(q.Kind) + ", flags " + std::to_string(q.Flags) + ", taken " +
         std::to_string(q.Taken) + ", pictures " + std::to_string(q.Pictures) + ", slides " +
         std::to_string(q.Slides) + ")";
}

void Finish(const std::string& fault) {
  if (!fault.empty()) S->Faults.push_back(fault);
  S->At = kDone;
  S->Changed.notify_all();
}

void Step(HriKx_v* ctx) {
  std::lock_guard<std::mutex> hold(S->Lock);
  if (S->At == kDone) return;
  const Request q = Read(ctx);
  if (!q.Read) {
    std::string why = "the capture request cannot be read";
    if (JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3)) {
      why += ": item type " + std::to_string(r->ItemType) + ", element type " +
             std::to_string(r->JxKz_KuTi.Ta.ElementType) + ", element size " +
             std::to_string(r->JxKz_KuTi.ElementSize) + ", elements " + std::to_string(r->JxKz_KuTi.Most);
      Hrz_YxTo__Yi__My(ctx, YXTO_C3);
    }
    return Finish(why);
  }
  switch (S->At) {
    case kWarm: {
      if (++S->Updates < kWarmFrames) return;
      const auto* screen = (const Hra5_Ka__MxPo_t*)Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data;
      S->Width = screen->Display.Width;
      S->Height = screen->Display.Height;
      S->Pictures = q.Pictures;
      char folder[4096];
      S->PicturesFolder = Hrx2_Tz__HostOutFolder(ctx, HOST_FOLDER_PICTURES, folder, sizeof folder);
      S->SlidesFolder = Hrx2_Tz__HostOutFolder(ctx, HOST_FOLDER_SLIDESHOWS, folder, sizeof folder);
      S->From = SyKi_l.MoDz->Now();
      Handler(ctx, kShot);
      S->At = kScreenshot;
      return;
    }
    case kScreenshot:
      if (q.Pictures == S->Pictures) {
        if (Stuck(q)) Finish("the screenshot was not exported" + Words(q));
        return;
      }
      S->Waited = 0;
      Handler(ctx, kSlideshow);
      S->Slides = Read(ctx).Slides;
      Handler(ctx, kShot);
      S->SlidesAsked = 1;
      S->At = kSlideShots;
      return;
    case kSlideShots:
      if (q.Slides != S->Slides + S->SlidesAsked) {
        if (Stuck(q)) Finish("a slide was not exported" + Words(q));
        return;
      }
      S->Waited = 0;
      if (S->SlidesAsked < kSlides) {
        Handler(ctx, kShot);
        S->SlidesAsked++;
        return;
      }
      Handler(ctx, kSlideshow);
      Handler(ctx, kTimed);
      {
        const Request r = Read(ctx);
        S->RecordingKind = r.Kind;
        S->RecordingFlags = r.Flags;
      }
      S->At = kRecord;
      return;
    case kRecord:
      // The recording runs until it took its captures: how long that takes
      // is the machine's pace (one capture an update at most).
      if (q.Taken < kRecordedCaptures) return;
      S->Recorded = q;
      Handler(ctx, kTimed);
      S->Ended = Read(ctx);
      S->To = SyKi_l.MoDz->Now();
      return Finish("");
    case kDone:
      return;
  }
}

u64 ScriptedUpdate(HriKx_v* ctx) {
  Step(ctx);
  return S->Update(ctx);
}

// The driving thread: waits for the script's end, then asks the program to quit.
void Drive() {
  {
    std::unique_lock<std::mutex> hold(S->Lock);
    // Generous: a sanitizer build under load is slow; the run ends here only
    // when something is broken.
    if (!S->Changed.wait_for(hold, std::chrono::seconds(900), [] { return S->At == kDone || S->Quit; }))
      S->Faults.push_back("the script did not end; it stopped at stage " + std::to_string(S->At));
  }
  AskProgramToQuit();
}

[[noreturn]] void Child(const XvfbDisplay& xvfb, const std::string& home) {
  if (!OwnInstanceLock()) _exit(77);
  const std::vector<std::string> environment = BecomeWindowProgram(xvfb, home, home + "/output.txt");
  // Never destroyed: a program that ends through its fatal report exits
  // while the driving thread still waits on it.
  S = new Script;
  S->Update = Hrx5_Ji__VerbTable__Set(8, 2, ScriptedUpdate);
  std::thread driver(Drive);
  const int status = ProgramMain(environment);
  {
    std::lock_guard<std::mutex> hold(S->Lock);
    S->Quit = true;
    S->Changed.notify_all();
  }
  driver.join();
  std::lock_guard<std::mutex> hold(S->Lock);
  std::ostringstream report;
  report << "status " << status << "\nstage " << S->At << "\nscreen " << S->Width << "x" << S->Height
         << "\npictures " << S->Pictures << "\nslides " << S->Slides << "\nrecording_kind " << S->RecordingKind
         << "\nrecording_timed " << ((S->RecordingFlags & HRA7_CAPTURE_TIMED) ? 1 : 0) << "\ntaken "
         << S->Recorded.Taken << "\nmovie " << S->Ended.Movie << "\nended_kind " << S->Ended.Kind
         << "\nended_timed " << ((S->Ended.Flags & HRA7_CAPTURE_TIMED) ? 1 : 0) << "\nfrom " << (i64)S->From
         << "\nto " << (i64)S->To << "\npictures_folder " << S->PicturesFolder << "\nslides_folder "
         << S->SlidesFolder << "\n";
  for (const std::string& f : S->Faults) report << "fault " << f << "\n";
  WriteFile(home + "/report.txt", report.str());
  fflush(nullptr);
  _exit(0);
}

i64 Number(const std::string& report, const std::string& key) {
  const std::string v = ReportValue(report, key);
  return v.empty() ? -1 : std::stoll(v);
}

// Every file below home whose name matches `pattern`.
std::vector<std::filesystem::path> Files(const std::string& home, const std::regex& pattern) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(home, ec))
    if (std::regex_match(e.path().filename().string(), pattern)) found.push_back(e.path());
  return found;
}

// A folder as the program names it, without the "/" it may end in.
std::string Bare(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// No window pixels reach a capture: every byte 0, alpha too.
bool AllZero(const DecodedPicture& d) {
  return !d.Rgba.empty() && d.Rgba.find_first_not_of('\0') == std::string::npos;
}

// The dates a picture name may carry: the program's date style 12 for each
// half minute from `from` to `to`.
std::set<std::string> Dates(i64 from, i64 to) {
  std::set<std::string> dates;
  for (i64 t = from - 60; t <= to + 60; t += 30) {
    char date[128];
    Utf8__Timedate__Local__Fo_wu(date, sizeof date, 12, (f64)t);
    dates.insert(date);
  }
  return dates;
}

TEST(Screenshots, ScreenshotsSlidesAndARecordingOnTheRealProgram) {
  // The window is drawn in a child of this process.
  if (!WithoutQuarantine()) return;
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  ASSERT_TRUE(ImageMagickAtHand()) << "ImageMagick (identify) is not installed";
  TempDir home;
  EntryPackageSeed(home.Path);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(Child(xvfb, home.Path), ::testing::ExitedWithCode(0), "");
  const std::string report = ReadFile(home / "report.txt");
  const std::string out = ReadFile(home / "output.txt");
  const std::string log = ReadFile(home / ".local/state/Orvanta/Log/Orvanta_LOG.w.txt");
  ASSERT_FALSE(report.empty()) << Tail(out);
  EXPECT_EQ(ReportValue(report, "status"), "0") << Tail(out);
  EXPECT_EQ(ReportValue(report, "fault"), "") << report << Tail(out);
  ASSERT_EQ(Number(report, "stage"), kDone) << report << Tail(out);
  const std::string screen = ReportValue(report, "screen");
  ASSERT_NE(screen, "0x0") << report;

  // The screenshot: named by date and number in the Pictures folder, the
  // screen's size, no window pixels (nothing reads them back), and its
  // entry on the log page.
  const i64 n = Number(report, "pictures");
  const std::vector<std::filesystem::path> shots = Files(home.Path, std::regex("Orvanta__(.+)__[0-9]+\\.png"));
  ASSERT_EQ(shots.size(), 1u) << Tail(log);
  const std::string name = shots[0].filename().string();
  EXPECT_EQ(shots[0].parent_path().string(), Bare(ReportValue(report, "pictures_folder"))) << report;
  EXPECT_EQ(ReportValue(report, "pictures_folder").rfind(home.Path + "/", 0), 0u) << report;
  const std::string suffix = "__" + std::to_string(n) + ".png";
  ASSERT_GT(name.size(), 9 + suffix.size());
  EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix) << name;
  const std::set<std::string> dates = Dates(Number(report, "from"), Number(report, "to"));
  EXPECT_EQ(dates.count(name.substr(9, name.size() - 9 - suffix.size())), 1u) << name;
  const DecodedPicture picture = DecodePicture(shots[0]);
  EXPECT_EQ(picture.Error, "");
  EXPECT_EQ(picture.Size, screen);
  EXPECT_TRUE(AllZero(picture)) << name;
  const std::vector<std::filesystem::path> pages = Files(home.Path, std::regex(".*_LOG__.*\\.html"));
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = ReadFile(pages[0]);
  EXPECT_NE(page.find("Snapshot #" + std::to_string(n) + "<"), std::string::npos) << Tail(page, 20);
  EXPECT_EQ(Occurrences(log, "Fn STUB_ONLY = MoJiDru_Op11"), 1u) << Tail(log);

  // Three slides numbered on from the slide counter, in the Slideshows folder.
  const i64 first = Number(report, "slides");
  for (i64 k = 0; k < kSlides; ++k) {
    const std::string slide = "Slide__Orvanta__" + std::to_string(first + k) + ".png";
    const std::vector<std::filesystem::path> found = Files(home.Path, std::regex(slide));
    ASSERT_EQ(found.size(), 1u) << slide;
    EXPECT_EQ(found[0].parent_path().string(), Bare(ReportValue(report, "slides_folder"))) << report;
    const DecodedPicture d = DecodePicture(found[0]);
    EXPECT_EQ(d.Size, screen) << slide << " " << d.Error;
    EXPECT_TRUE(AllZero(d)) << slide;
  }
  EXPECT_EQ(Files(home.Path, std::regex("Slide__Orvanta__.*")).size(), (size_t)kSlides);

  // A timed recording of ten captures: a movie request with its timed bit,
  // captures counted, the end's page entry, and no movie file.
  EXPECT_EQ(ReportValue(report, "recording_kind"), "17") << report;
  EXPECT_EQ(ReportValue(report, "recording_timed"), "1") << report;
  EXPECT_GE(Number(report, "taken"), kRecordedCaptures) << report;
  EXPECT_EQ(ReportValue(report, "ended_kind"), "0") << report;
  EXPECT_EQ(ReportValue(report, "ended_timed"), "0") << report;
  const std::string movie = ReportValue(report, "movie");
  EXPECT_NE(log.find("Movie #" + movie + " Ended Recording"), std::string::npos) << Tail(log);
  EXPECT_NE(page.find("<strong>Movie #" + movie + " <a href="), std::string::npos) << Tail(page, 20);
  EXPECT_TRUE(Files(home.Path, std::regex(".*\\.mov")).empty());

  for (const char* never : {"ALERT[ *Orvanta ERROR", "!-CODE TODO-!", "Validation Error"})
    EXPECT_EQ(out.find(never), std::string::npos) << never << "\n" << Tail(out);
}

}  // namespace
