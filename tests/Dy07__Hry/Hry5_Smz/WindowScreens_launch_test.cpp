// Screens for windows on the real program: its window on lavapipe under a
// private Xvfb with the validation layer, the runtime beside it.
//
// In process (a forked child runs the program's main): the per-command
// output is a recorder, (2,21) records every append, and (8,2) appends the
// chains of three elements (a group holding one, and one beside it) through
// the emitters before each real frame update. Every emission is compared with
// what its queue collected since it was last emptied.
//
// Out of process: the program as shipped, with ORVANTA_RUNTIME_WINDOW=1.
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "DurationText.h"
#include "HandlerFrame.h"
#include "Hrx2_Tz.h"
#include "Hri1_Sz.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "OrvantaTest.h"
#include "ProgramChild.h"

using namespace orvanta_test;

namespace {

constexpr u32 kFrames = 200;
constexpr u32 kColourChangeAt = 100;  // emitted frame from which the single element draws kColourB
constexpr u32 kElementsEndAt = 130;   // emitted frame from which no element is appended
constexpr u32 kResizeAt = 150;
constexpr u32 kColourA = 0xC0FFEE01, kColourB = 0xC0FFEE02, kInnerColour = 0x0BADF00D;
constexpr u32 kWidth = 960, kHeight = 540, kNewWidth = 800, kNewHeight = 600;
constexpr u64 kMarker = 0x5A5A5A5A5A5A5A5Aull;

struct Emission {
  u32 Queue;
  u64 Reference;
  std::vector<HryVisualCommand> Commands;
};

// Shared by the brains (appends, emissions) and the driving thread.
struct Recording {
  std::mutex Lock;
  std::condition_variable Changed;
  // Per queue since its last emission, in the queue's order: each append
  // goes after the command its link names, after the last one without.
  std::map<u32, std::vector<std::pair<u32, HryVisualCommand>>> Collected;
  std::vector<Emission> Emitted;
  std::vector<std::string> Faults;  // the first few differences, in words
  u32 Mismatches = 0;
  bool MarkerSet = false, Quit = false;
  u32 ClearedAt = 0;  // the emission before which the marker was found cleared
  JiWx__Handler Update = nullptr, Append = nullptr;
};
Recording* R = nullptr;
thread_local std::vector<HryVisualCommand> tOut;

bool Same(const HryVisualCommand& a, const HryVisualCommand& b) { return memcmp(&a, &b, sizeof a) == 0; }

void Record(HriKx_v*, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t*, const HryVisualCommand* c) { tOut.push_back(*c); }

u64 RecordAppend(HriKx_v* ctx) {
  const JzSpy__Ti_t* q = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot);
  const auto* cursor = (const Hrx0_Ta__Cursor*)q->Data;
  const u32 queue = cursor->Container.TxVx;
  const u32 link = cursor->Current;
  const JzSpy__Ti_t* block = Hri1_Sz__JzSpy_At(ctx, cursor->ElementSlot);
  HryVisualCommand c{};
  if (block->Data) memcpy(&c, block->Data, sizeof c);
  const u64 r = R->Append(ctx);
  const JzSpy__Ti_t* added = Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->NextFree - 1u);
  if (ctx->Status == 0 && Hri1_Sz__JzSpy__Jy_wu(added) == HRY_VISUAL_COMMAND_TYPE) {
    std::lock_guard<std::mutex> hold(R->Lock);
    auto& q = R->Collected[queue];
    auto at = q.end();
    for (auto i = q.begin(); link != HRY_LINK_NONE && i != q.end(); ++i)
      if (i->first == link) at = i + 1;
    q.insert(at, {added->Reference.Ti, c});
  }
  return r;
}

void Op(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

// A group holding one element, and one element beside it, appended to the
// write queue through the emitters; the draw word stands for the colour.
void AppendElements(HriKx_v* ctx, Hra5_Ka__MxPo_t* s, u32 colour) {
  static thread_local HryMoYx L;
  L = HryMoYx{};
  Hry5_Smz__LayoutBlock block{};
  block.GroupBudget = 8;
  Hry0_Bri__MoYx__SuTe__Yy(ctx, &block, s, &L);
  Op(ctx, 4, 4);
  const ToVy command{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
  L.CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &command, &L.Command);
  ToVy queue{0, s->KaDru.WriteQueue, {442, 0x504}};
  ctx->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &queue);
  Op(ctx, 2, 3);
  L.QueueSlot = (u16)(ctx->TopicFrame->NextFree - 1);
  const HryMoYx__TileEntry tile{};
  Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Ya(ctx, &block, &L, &tile);
  L.DrawWord = kInnerColour;
  Hry_MoYx__Ha__MzKy00__Stz(ctx, 0, &L);
  Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Yi(ctx, &block, &L, &tile);
  L.DrawWord = colour;
  Hry_MoYx__Ha__MzKy00__Stz(ctx, 0, &L);
  Op(ctx, 4, 6);
}

// The container view's references: a marker the next refresh clears.
u64* Marker(HriKx_v* ctx) {
  u8* state = JiWx__Row(ctx, YXTO_C3, 1, TXKU_ATTIC_BASE | 0x10, 3, 0, sizeof(ContainerState), 1);
  return state ? (u64*)(state + offsetof(ContainerState, More) + 4 * 8) : nullptr;
}

u64 TestUpdate(HriKx_v* ctx) {
  auto* s = (Hra5_Ka__MxPo_t*)Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data;
  u32 emitted, cleared;
  bool marker_set;
  {
    std::lock_guard<std::mutex> hold(R->Lock);
    emitted = (u32)R->Emitted.size();
    marker_set = R->MarkerSet;
    cleared = R->ClearedAt;
  }
  if (Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, 1, JIWX_SCREENS, 0)) {
    if (s->KaDru.ScreenIndex == 0 && emitted < kElementsEndAt && emitted > 0)
      AppendElements(ctx, s, emitted < kColourChangeAt ? kColourA : kColourB);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  }
  if (emitted >= kResizeAt - 5 && !marker_set && s->KaDru.ScreenIndex == 0) {
    if (u64* m = Marker(ctx)) {
      *m = kMarker;
      JiWx__Close(ctx, YXTO_C3, 1);
      std::lock_guard<std::mutex> hold(R->Lock);
      R->MarkerSet = true;
    }
  } else if (marker_set && !cleared) {
    if (u64* m = Marker(ctx)) {
      const bool cleared = *m != kMarker;
      JiWx__Close(ctx, YXTO_C3, 1);
      std::lock_guard<std::mutex> hold(R->Lock);
      if (cleared) R->ClearedAt = emitted;
    }
  }
  const u32 before = s->KaDru.FrameCounter;
  tOut.clear();
  const u64 r = R->Update(ctx);
  if (s->KaDru.FrameCounter == before) return r;
  // The queue emitted is the first of the block after the flip.
  Emission e{s->KaDru.WriteQueue, 0, std::move(tOut)};
  e.Reference = (u64)JIWX_SCREENS << 32 | (u32)(s->KaDru.ScreenIndex * 2u + (before & 1));
  std::lock_guard<std::mutex> hold(R->Lock);
  auto& expected = R->Collected[e.Queue];
  bool same = expected.size() == e.Commands.size();
  for (size_t i = 0; same && i < expected.size(); ++i) same = Same(expected[i].second, e.Commands[i]);
  if (!same && R->Faults.size() < 4) {
    std::ostringstream o;
    o << "emission " << R->Emitted.size() << " of queue " << e.Queue << ": " << e.Commands.size()
      << " commands, " << expected.size() << " appended";
    R->Faults.push_back(o.str());
  }
  R->Mismatches += !same;
  expected.clear();
  R->Emitted.push_back(std::move(e));
  R->Changed.notify_all();
  return r;
}

bool WaitEmitted(u32 n) {
  std::unique_lock<std::mutex> hold(R->Lock);
  // Generous: a sanitizer build under load is slow; the run ends here only
  // when something is broken.
  return R->Changed.wait_for(hold, std::chrono::seconds(600), [&] { return R->Emitted.size() >= n || R->Quit; });
}

u32 Codes(const Emission& e, size_t i) { return e.Commands[i].Mode & 0x3F; }

// The driving thread: waits for the frames, resizes the window, checks the
// marker and asks the program to quit.
void Drive(const std::vector<std::string>& env, std::ostringstream* report) {
  const bool started = WaitEmitted(kResizeAt);
  auto* host = (KiSDL*)SyKi_l.KiSDL_v;
  if (started && host && host->Windows[0]) {
    const i64 id = SDL_GetNumberProperty(SDL_GetWindowProperties(host->Windows[0]),
                                         SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
    Xdo({"windowsize", std::to_string(id), std::to_string(kNewWidth), std::to_string(kNewHeight)}, env);
  }
  WaitEmitted(kFrames + 10);
  AskProgramToQuit();
  *report << "started " << started << "\n";
}

// The child: the program's main with the recorders in place; the findings
// go to a report file, the program's output to another.
[[noreturn]] void Child(const XvfbDisplay& xvfb, const std::string& home) {
  if (!OwnInstanceLock()) _exit(77);
  const std::vector<std::string> environment = BecomeWindowProgram(xvfb, home, home + "/output.txt");

  // Never destroyed: a program that ends through its fatal report exits
  // while the driving thread still waits on it.
  R = new Recording;
  Hry5_Smz__Output.Command = Record;
  R->Update = Hrx5_Ji__VerbTable__Set(8, 2, TestUpdate);
  R->Append = Hrx5_Ji__VerbTable__Set(2, 21, RecordAppend);
  std::ostringstream report;
  std::thread driver(Drive, environment, &report);

  const int status = ProgramMain(environment);
  {
    std::lock_guard<std::mutex> hold(R->Lock);
    R->Quit = true;
    R->Changed.notify_all();
  }
  driver.join();

  std::lock_guard<std::mutex> hold(R->Lock);
  report << "status " << status << "\nemitted " << R->Emitted.size() << "\nmismatches " << R->Mismatches << "\n";
  for (const std::string& f : R->Faults) report << "fault " << f << "\n";
  // Queue ids and parities alternate from one emission to the next.
  u32 alternating = 1;
  for (size_t i = 1; i < R->Emitted.size(); ++i)
    alternating &= R->Emitted[i].Queue != R->Emitted[i - 1].Queue &&
                    (R->Emitted[i].Reference & 1) != (R->Emitted[i - 1].Reference & 1);
  report << "alternating " << alternating << "\n";
  // The channel's own elements, each composed as its work state's error
  // overlay (no replica tool is bound): counted in the third emission, after
  // its op 7.
  const std::vector<u32> kOverlay{4, 36, 20, 21, 37, 31}, kScreenChain{4, 6, 4, 15, 7};
  auto codes_of = [](const Emission& e) {
    std::vector<u32> codes;
    for (size_t k = 0; k < e.Commands.size(); ++k) codes.push_back(Codes(e, k));
    return codes;
  };
  // The number of whole overlay chains from `at` to the end, or -1.
  auto overlays = [&](const std::vector<u32>& c, size_t at) {
    long n = 0;
    for (; at + kOverlay.size() <= c.size(); at += kOverlay.size(), ++n)
      if (!std::equal(kOverlay.begin(), kOverlay.end(), c.begin() + (long)at)) return -1L;
    return at == c.size() ? n : -1L;
  };
  long own = -1;
  if (R->Emitted.size() > 2) {
    const std::vector<u32> c = codes_of(R->Emitted[2]);
    const auto seven = std::find(c.begin(), c.end(), 7u);
    report << "chain";
    for (auto k = c.begin(); k != c.end() && k <= seven; ++k) report << " " << *k;
    report << "\n";
    if (seven != c.end()) own = overlays(c, (size_t)(seven - c.begin()) + 1);
    report << "own " << own << "\n";
  }
  // The first emission that carries the new colour, and the first with no
  // added element left: only the screen chain, op 7 and the channel's own
  // elements.
  for (size_t i = 0; i < R->Emitted.size(); ++i) {
    const Emission& e = R->Emitted[i];
    bool has = false;
    for (size_t k = 0; k < e.Commands.size(); ++k) has |= Codes(e, k) == 15 && e.Commands[k].Words[0] == kColourB;
    if (has) {
      report << "colour " << i << "\n";
      break;
    }
  }
  for (size_t i = kElementsEndAt; i < R->Emitted.size(); ++i) {
    const std::vector<u32> c = codes_of(R->Emitted[i]);
    if (c.size() >= kScreenChain.size() && std::equal(kScreenChain.begin(), kScreenChain.end(), c.begin()) &&
        overlays(c, kScreenChain.size()) == own) {
      report << "bare " << i << "\n";
      break;
    }
  }
  // The size op 6 carries: the window's before the resize and after it.
  u32 first_size = 0, resized = 0;
  for (size_t i = 0; i < R->Emitted.size(); ++i)
    for (const HryVisualCommand& c : R->Emitted[i].Commands) {
      if ((c.Mode & 0x3F) != 6) continue;
      if (!first_size) first_size = c.Words[0] << 16 | c.Words[1];
      if (c.Words[0] == kNewWidth && c.Words[1] == kNewHeight && !resized) resized = (u32)i;
    }
  report << "size " << (first_size >> 16) << "x" << (first_size & 0xFFFF) << "\nresized " << resized << "\n";
  report << "marker_set " << R->MarkerSet << "\ncleared " << R->ClearedAt << "\n";
  WriteFile(home + "/report.txt", report.str());
  fflush(nullptr);
  _exit(0);
}

TEST(WindowScreens, EachFrameEmitsWhatThePreviousOneAppended) {
  // The window is drawn in a child of this process.
  if (!WithoutQuarantine()) return;
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  EntryPackageSeed(home.Path);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(Child(xvfb, home.Path), ::testing::ExitedWithCode(0), "");
  const std::string report = ReadFile(home / "report.txt");
  const std::string out = ReadFile(home / "output.txt");
  ASSERT_FALSE(report.empty()) << Tail(out);
  EXPECT_EQ(ReportValue(report, "status"), "0") << Tail(out);
  EXPECT_EQ(ReportValue(report, "started"), "1") << report << Tail(out);
  EXPECT_GE(std::stoul("0" + ReportValue(report, "emitted")), kFrames) << report;
  EXPECT_EQ(ReportValue(report, "mismatches"), "0") << report;
  EXPECT_EQ(ReportValue(report, "alternating"), "1") << report;
  // Three elements: group open, the inner single draw, the group's close,
  // the element beside it, the close's op 9 (on the group chain, which
  // starts after the last command), then the screen chain and op 7, then the
  // channel's own elements (the typing channel's boxes): no replica tool is
  // bound, so each is composed as its work state's error overlay, whole.
  EXPECT_EQ(ReportValue(report, "chain"), "8 4 15 8 4 15 9 4 6 4 15 7") << report;
  EXPECT_GE(std::stol("0" + ReportValue(report, "own")), 1) << report;
  const std::string colour = ReportValue(report, "colour");
  ASSERT_FALSE(colour.empty()) << report;
  EXPECT_GE(std::stoul(colour), kColourChangeAt + 1) << report;
  EXPECT_LE(std::stoul(colour), kColourChangeAt + 2) << report;
  EXPECT_EQ(ReportValue(report, "bare"), std::to_string(kElementsEndAt + 1)) << report;
  EXPECT_EQ(ReportValue(report, "size"), std::to_string(kWidth) + "x" + std::to_string(kHeight)) << report;
  EXPECT_NE(ReportValue(report, "resized"), "0") << report << Tail(out);
  // The refresh of the resize clears the container view's references.
  EXPECT_EQ(ReportValue(report, "marker_set"), "1") << report;
  EXPECT_GE(std::stoul("0" + ReportValue(report, "cleared")), kResizeAt) << report;
  EXPECT_NE(out.find("Added New Screen #0 on Channel 0 Ni_ID"), std::string::npos) << Tail(out);
  EXPECT_EQ(out.find("Validation Error"), std::string::npos) << out;
  EXPECT_EQ(out.find("!-CODE TODO-!"), std::string::npos) << Tail(out);
}

// ---- The program as shipped ------------------------------------------------------------

// A frame update lays the screen's elements out through the dispatch, which
// logs each element it culls: on a fresh home every frame has such lines.
constexpr const char* kFrameLine = "ByBz_CULLED";
// Log seconds of frame updates after the first frame that show they go on.
constexpr double kUpdatesFor = 2.0;

struct Watch {
  bool Screen = false;
  double FirstFrameAt = -1, LastUpdateAt = -1;  // log times (seconds since start)
};

// The log time of the record that holds `at` (its third field, "25.1s").
double RecordTime(const std::string& log, size_t at) {
  const size_t begin = log.rfind('\n', at);
  size_t field = begin == std::string::npos ? 0 : begin + 1;
  for (int k = 0; k < 2 && field != std::string::npos; ++k) {
    field = log.find(", ", field);
    if (field != std::string::npos) field += 2;
  }
  if (field == std::string::npos || field > at) return -1;
  return DurationSeconds(log.substr(field, log.find(',', field) - field));
}

// The log time of the last frame update after `after`: a culled-element line,
// or the count the log writes each repeat period for the lines a frame repeats (a
// line the log wrote lately is counted, not written again); -1 without one.
double LastFrameUpdate(const std::string& text, size_t after) {
  const size_t culled = text.rfind(kFrameLine);
  const size_t counted = text.rfind("last messages repeated ");
  size_t last = std::string::npos;
  if (culled != std::string::npos && culled > after) last = culled;
  if (counted != std::string::npos && counted > after && (last == std::string::npos || counted > last)) last = counted;
  return last == std::string::npos ? -1 : RecordTime(text, last);
}

// Waits for the screen, its first frame and frame updates for kUpdatesFor
// log seconds after it (or the no-study-store line), then quits through the
// keyboard. Only events are waited for: a slow machine takes longer.
void WatchAndQuit(const std::vector<std::string>& env, const std::string& home, Watch* w) {
  const std::string log = home + "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt";
  for (int i = 0; i < 4800; ++i) {
    const std::string text = ReadFile(log);
    if (text.find("No study store") != std::string::npos) break;
    w->Screen = text.find("Screen #0 on Channel") != std::string::npos;
    const size_t first = text.find("FIRST_FRAME @");
    if (first != std::string::npos) {
      w->FirstFrameAt = RecordTime(text, first);
      w->LastUpdateAt = LastFrameUpdate(text, first);
      if (w->FirstFrameAt >= 0 && w->LastUpdateAt >= w->FirstFrameAt + kUpdatesFor) break;
    }
    usleep(250000);
  }
  const std::string id = WindowId(env);
  if (id.empty()) return;
  Xdo({"windowfocus", "--sync", id}, env);
  Xdo({"key", "ctrl+alt+q"}, env);
}

// The program as shipped on `home` with its window, the runtime beside it,
// in a /dev/shm of its own where it may (as root): the instance lock is the
// user's. `watch` runs beside it and ends it.
RunResult RunWindow(const XvfbDisplay& xvfb, const std::string& home, const std::function<void()>& watch) {
  std::vector<std::string> env = xvfb.Env();
  env.push_back("ORVANTA_RUNTIME_WINDOW=1");
  std::vector<std::string> command{ORVANTA_EXE};
  if (orvanta_test::Run({"unshare", "-m", "true"}).Status == 0)
    command = {"unshare", "-m", "--propagation", "private", "sh", "-c",
               "mount -t tmpfs -o mode=1777 none /dev/shm && exec \"$@\"", "sh", ORVANTA_EXE};
  RunResult r;
  for (int attempt = 0; attempt < 60; ++attempt) {
    std::thread t(watch);
    r = RunOrvantaAs(command, home, {}, env, 600);
    t.join();
    if (r.Out.find("Can only run one Program at a time") == std::string::npos) break;
    sleep(5);
  }
  return r;
}

// What holds at any speed: the screen comes, its first frame is dumped,
// frame updates go on after it, and once a frame was built the presenter is
// ready for every update. How many updates follow each other closer than
// half a period depends on the frame rate (the scheduler's unit test holds
// the pacing rule).
TEST(WindowScreens, TheProgramGivesItsWindowAScreenAndKeepsItUpdated) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir home;
  Watch w;
  const RunResult r = RunWindow(xvfb, home.Path, [&] { WatchAndQuit(xvfb.Env(), home.Path, &w); });
  EXPECT_EQ(r.Status, 0) << Tail(r.Out);
  const std::string log = ReadFile(home / ".local/state/Orvanta/Log/Orvanta_LOG.w.txt");
  ASSERT_TRUE(w.Screen) << Tail(r.Out, 120);
  const size_t first = log.find("FIRST_FRAME @");
  ASSERT_NE(first, std::string::npos) << Tail(log);
  EXPECT_GE(w.LastUpdateAt, w.FirstFrameAt + kUpdatesFor)
      << "frame updates after the first frame at " << w.FirstFrameAt << " s\n" << Tail(log);
  EXPECT_EQ(log.find("API_NOT_READY", first), std::string::npos) << "after the first frame\n" << Tail(log);
  EXPECT_NE(log.find("SPATIAL__REPLICAS"), std::string::npos) << Tail(log);
  EXPECT_EQ(log.find("!-CODE TODO-!"), std::string::npos) << Tail(log);
  EXPECT_EQ(log.find("JiWx_x8_x3"), std::string::npos) << "no stand-in in (8,3)";
  EXPECT_EQ(log.find("JiWx_x8_x4"), std::string::npos) << "no stand-in in (8,4)";
}

// ---- A made app through the program as shipped --------------------------------------

const char* const kLogFile = "/.local/state/Orvanta/Log/Orvanta_LOG.w.txt";

// The number of commands of the first non-empty queue a screen emitted, as
// the "FIRST_FRAME" timeline says it ("= [ Ti_N ]"); -1 without one.
int FirstFrameCommands(const std::string& log) {
  const size_t at = log.find("FIRST_FRAME @");
  const size_t count = at == std::string::npos ? at : log.find("= [ Ti_", at);
  return count == std::string::npos ? -1 : atoi(log.c_str() + count + 7);
}

// A window start on `home` that quits once the first frame is dumped (or
// the start gave up); answers the start's log.
std::string FirstFrameStart(const XvfbDisplay& xvfb, const std::string& home, RunResult* r) {
  const std::string log = home + kLogFile;
  unlink(log.c_str());
  *r = RunWindow(xvfb, home, [&] {
    for (int i = 0; i < 2400; ++i) {
      const std::string text = ReadFile(log);
      if (text.find("FIRST_FRAME @") != std::string::npos || text.find("No study store") != std::string::npos) break;
      usleep(250000);
    }
    const std::vector<std::string> env = xvfb.Env();
    const std::string id = WindowId(env);
    if (id.empty()) return;
    Xdo({"windowfocus", "--sync", id}, env);
    Xdo({"key", "ctrl+alt+q"}, env);
  });
  return ReadFile(log);
}

// What no run of a made app may log: a stand-in of the chronicle tick, of
// the app runtime or of the dispatch, an unfinished path, a fatal report.
void NoStandIns(const std::string& log, const char* run) {
  for (const char* never : {"JiWx_x4_x26", "JiWx_x4_x27", "JiWx_x8_x2", "!-CODE TODO-!", "UNEXPECTED ERROR"})
    EXPECT_EQ(log.find(never), std::string::npos) << run << ": " << never << "\n" << Tail(log);
}

// A made app's stores on a window start: the runtime runs beside the window
// (the scene's events are walked: the attic's HILITE BOX names an operation
// that is not in the table, once, although the walk runs every 1/30 s), the
// window's screen shows the typing channel, where the app's printed lines
// are laid out beside what a fresh home shows, and a start with the same
// stores composes the same first frame.
TEST(WindowScreens, AMadeAppRunsBesideTheWindowTheSameAtEveryStart) {
  XvfbDisplay xvfb;
  ASSERT_FALSE(xvfb.Display.empty()) << "Xvfb did not start";
  TempDir fresh, made;
  RunResult r;
  const int bare = FirstFrameCommands(FirstFrameStart(xvfb, fresh.Path, &r));
  ASSERT_GT(bare, 0) << Tail(r.Out);

  r = RunOrvanta(made.Path, {"-t", "make", "Guessing Game"});
  ASSERT_EQ(r.Status, 0) << Tail(r.Out);
  EXPECT_NE(r.Out.find("KAL__PARSE_END CLAUSE_Fo_8 "), std::string::npos) << Tail(r.Out);
  NoStandIns(r.Out, "make");
  // The make stops once the app is made and saved: its first tick may or
  // may not have come before the stop.
  EXPECT_LE(Occurrences(r.Out, "JiWx_x1F_x9 not in the table"), 1u) << Tail(r.Out);

  std::vector<int> counts;
  for (const char* run : {"first start", "second start"}) {
    const std::string log = FirstFrameStart(xvfb, made.Path, &r);
    EXPECT_EQ(r.Status, 0) << run << "\n" << Tail(r.Out);
    counts.push_back(FirstFrameCommands(log));
    EXPECT_GT(counts.back(), bare) << run << "\n" << Tail(log);
    NoStandIns(log, run);
    EXPECT_EQ(Occurrences(log, "JiWx_x1F_x9 not in the table"), 1u) << run << "\n" << Tail(log);
  }
  EXPECT_EQ(counts[0], counts[1]);
}

}  // namespace
