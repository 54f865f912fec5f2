// One frame of a 4 x 4 grid of the placeholder program (mode 0), Orvanta's
// beside the same grid drawn directly against Vulkan with the same pipeline
// from the start-up package, both on lavapipe under a private Xvfb, both
// presenting into the same swapchain in the same run:
// - BM_FrameRecordSubmit4x4: CPU time of the recording and the submit only;
// - BM_FrameWhole4x4: wall time and CPU time per presented frame of the whole
//   loop (host frame, fence wait, acquire, record, submit, present), which is
//   what a user sees as frames per second.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <memory>
#include <string>

#include "Hrx2_Tz.h"
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "LongBench.h"
#include "OrvantaTest.h"

namespace {

void QuietLog(HriKx_v*, u32, const char*, ...) {}

f64 ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

f64 WallSeconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

f64 ProcessSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

struct Bench {
  // Ended with the process: no Xvfb outlives the benchmark.
  std::unique_ptr<orvanta_test::XvfbDisplay> Xvfb;
  MoDz__BridgeTable Launch{};
  std::string Package, Sdk = ORVANTA_SDK_DIR;
  // The layout file a window event saves lands here, not in the working folder.
  orvanta_test::TempDir Scratch;
  std::string Custom = Scratch.Path + "/";
  bool Ready = false;
  VkCommandBuffer BareCb = VK_NULL_HANDLE;
  VkCommandBuffer BareCbs[8] = {};  // one per frame slot for the whole-frame loop
  VkCommandPool BarePool = VK_NULL_HANDLE;

  Bench() {
    Xvfb = std::make_unique<orvanta_test::XvfbDisplay>();
    if (Xvfb->Display.empty()) return;
    for (const std::string& e : Xvfb->Env()) putenv(strdup(e.c_str()));
    setenv("SDL_VIDEO_DRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    Launch = MoDz__Table;
    Launch.Log = QuietLog;
    SyKi_l.MoDz = &Launch;
    SyKi_l.SyKwi = &SyKwi__Table;
    SyKi_l.StartClock = Launch.Monotonic();
    Package = orvanta_test::ReadFile(ORVANTA_ENTRY_PACKAGE);
    if (!Hrx2_Tz__EntryPackageValid(Package.data(), Package.size())) return;
    Hrx2_Tz__EntryPackage* p = (Hrx2_Tz__EntryPackage*)Package.data();
    for (Hrx2_Tz__EntryRecord& e : p->Entries) e.Offset = (u64)(uintptr_t)(Package.data() + e.Offset);
    SyKi_l.EntryTable = Package.data() + 32;
    SyKi_l.Paths[SYKI_PATH_SDK] = Sdk.data();
    SyKi_l.Paths[SYKI_PATH_CUSTOM] = Custom.data();
    if (!Hrx2_Tz__ShaderModuleLoad(nullptr)) return;

    // Mode 0 (no labels), a 4 x 4 grid of the placeholder program at local size 8.
    Hrz4_Bu__ViewState& v = SyKi_l.ViewState;
    v.Hri[VIEW_HRI_REMOTE] = 1;
    v.Hri[VIEW_HRI_HILITE] = 4;
    v.Hri[VIEW_HRI_MODE] = 0;
    v.BuKu[0][VIEW_WIN_COLUMNS] = 3;
    v.BuKu[0][VIEW_WIN_ROWS] = 3;
    v.BuKu[0][VIEW_WIN_CHIP] = 65535;
    for (u32 j = 0; j < 16; ++j) {
      v.BuKuMz[0][j][VIEW_PANE_PROGRAM] = 4;
      v.BuKuMz[0][j][VIEW_PANE_WORKLOAD] = 3;
    }
    Smz_KiSDL__Smz_BriYa(nullptr);
    if (!SyKi_l.KiSDL_v || Sy_KiVK__Smz_BriYa__Trx_vkutf8(nullptr)) return;
    for (int i = 0; i < 5; ++i) {
      Hrz4_Bu__HostFrame(nullptr);
      KiVK__RenderFrame(nullptr);
    }
    KiVK__KaBx* g = Gpu();
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = g->Roles[KIVK_GRAPHICS].Family;
    g->Fn.CreateCommandPool(g->Device, &pool, nullptr, &BarePool);
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = BarePool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    g->Fn.AllocateCommandBuffers(g->Device, &alloc, &BareCb);
    alloc.commandBufferCount = 8;
    g->Fn.AllocateCommandBuffers(g->Device, &alloc, BareCbs);
    Ready = g->Pipelines[4 * 128 + 48].Pipeline != VK_NULL_HANDLE;
  }

  KiVK* Vk() { return (KiVK*)SyKi_l.KiVK_v; }
  KiVK__KaGwa* Presenter() { return &Vk()->Presenters[0]; }
  KiVK__KaBx* Gpu() { return &Vk()->Gpus[Presenter()->Gpu]; }

  // The same grid recorded directly: clear, then one bind, push and dispatch per cell.
  void RecordBare(VkImage image, VkDescriptorSet set) { RecordBareInto(BareCb, image, set); }

  void RecordBareInto(VkCommandBuffer BareCb, VkImage image, VkDescriptorSet set) {
    KiVK__KaBx* g = Gpu();
    const KiVK__DeviceFunctions& f = g->Fn;
    KiVK__KaGwa* p = Presenter();
    VkPipelineLayout layout = g->PipelineLayouts[0];
    VkPipeline pipeline = g->Pipelines[4 * 128 + 48].Pipeline;
    f.ResetCommandBuffer(BareCb, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    f.BeginCommandBuffer(BareCb, &begin);
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    f.CmdPipelineBarrier(BareCb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0,
                         nullptr, 1, &barrier);
    VkClearColorValue white{{1, 1, 1, 1}};
    VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    f.CmdClearColorImage(BareCb, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &white, 1, &range);
    barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.newLayout = VK_IMAGE_LAYOUT_GENERAL;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
    f.CmdPipelineBarrier(BareCb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, 0, 0, nullptr,
                         0, nullptr, 1, &barrier);
    f.CmdBindDescriptorSets(BareCb, VK_PIPELINE_BIND_POINT_COMPUTE, layout, 0, 1, &set, 0, nullptr);
    f.CmdBindPipeline(BareCb, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
    u8 push[128] = {};
    u32 cw = (p->Width - 8 * 3 - 16) / 4, ch = (p->Height - 8 * 3 - 16) / 4;
    for (u32 r = 0; r < 4; ++r)
      for (u32 c = 0; c < 4; ++c) {
        u16 rect[4] = {(u16)(8 + c * (cw + 8)), (u16)(8 + r * (ch + 8)), (u16)cw, (u16)ch};
        memcpy(push + 40, rect, 8);
        f.CmdPushConstants(BareCb, layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, 128, push);
        f.CmdDispatch(BareCb, (cw + 7) >> 3, (ch + 7) >> 3, 1);
      }
    barrier.oldLayout = VK_IMAGE_LAYOUT_GENERAL;
    barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT;
    f.CmdPipelineBarrier(BareCb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0,
                         nullptr, 0, nullptr, 1, &barrier);
    f.EndCommandBuffer(BareCb);
  }

  // Waits for the presenter's next slot and acquires an image into it.
  u32 Acquire(u32* slot) {
    KiVK__KaGwa* p = Presenter();
    KiVK__KaBx* g = Gpu();
    const KiVK__DeviceFunctions& f = g->Fn;
    u32 slots = p->ImageCount < p->SlotRange ? p->ImageCount : p->SlotRange;
    *slot = p->FrameSlot % slots;
    f.WaitForFences(g->Device, 1, &p->Fences[*slot], VK_TRUE, ~0ull);
    u32 k = 0;
    f.AcquireNextImageKHR(g->Device, p->Swapchain, ~0ull, p->ImageReady[*slot], VK_NULL_HANDLE, &k);
    f.ResetFences(g->Device, 1, &p->Fences[*slot]);
    return k;
  }

  void Submit(VkCommandBuffer cb, u32 s) {
    KiVK__KaGwa* p = Presenter();
    KiVK__KaBx* g = Gpu();
    VkPipelineStageFlags stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &p->ImageReady[s];
    submit.pWaitDstStageMask = &stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cb;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &p->DisplayRefreshed[s];
    g->Fn.QueueSubmit(g->Roles[KIVK_GRAPHICS].Queue, 1, &submit, p->Fences[s]);
  }

  void Present(u32 s, u32 k) {
    KiVK__KaGwa* p = Presenter();
    KiVK__KaBx* g = Gpu();
    u32 slots = p->ImageCount < p->SlotRange ? p->ImageCount : p->SlotRange;
    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &p->DisplayRefreshed[s];
    present.swapchainCount = 1;
    present.pSwapchains = &p->Swapchain;
    present.pImageIndices = &k;
    g->Fn.QueuePresentKHR(g->Roles[KIVK_GRAPHICS].Queue, &present);
    p->FramesPresented += 1;
    p->FrameSlot = (k + 1) % slots;
  }

  // One frame through the presenter's slot; returns the seconds of main-thread
  // CPU time spent recording and submitting.
  f64 Frame(bool bare) {
    KiVK__KaGwa* p = Presenter();
    KiVK__KaBx* g = Gpu();
    u32 s;
    u32 k = Acquire(&s);
    f64 start = ThreadSeconds();
    VkCommandBuffer cb;
    if (bare) {
      RecordBare(p->Images[k], g->DescriptorSets[p->FirstIndex + k]);
      cb = BareCb;
    } else {
      KiVK__RecordCells(nullptr, p, s, k);
      cb = g->Roles[KIVK_GRAPHICS].CommandBuffers[p->FirstIndex + s];
    }
    Submit(cb, s);
    f64 spent = ThreadSeconds() - start;
    Present(s, k);
    if (bare) g->Fn.WaitForFences(g->Device, 1, &p->Fences[s], VK_TRUE, ~0ull);  // the bare cb is reused next time
    return spent;
  }

  // One whole frame of the bare loop: the same steps as the run loop's render
  // frame, with nothing but the grid recorded.
  void BareWholeFrame() {
    KiVK__KaGwa* p = Presenter();
    KiVK__KaBx* g = Gpu();
    u32 s;
    u32 k = Acquire(&s);
    RecordBareInto(BareCbs[s], p->Images[k], g->DescriptorSets[p->FirstIndex + k]);
    Submit(BareCbs[s], s);
    Present(s, k);
  }

  // Orvanta's whole frame as the run loop runs it.
  void OrvantaWholeFrame() {
    Hrz4_Bu__HostFrame(nullptr);
    KiVK__RenderFrame(nullptr);
  }

  // Waits until every frame slot is idle, so that one loop's frames in flight
  // are not charged to the other.
  void Idle() {
    KiVK__KaBx* g = Gpu();
    g->Fn.DeviceWaitIdle(g->Device);
  }
};

Bench& Shared() {
  static Bench b;
  return b;
}

void BM_FrameRecordSubmit4x4(benchmark::State& state) {
  Bench& b = Shared();
  if (!b.Ready) {
    state.SkipWithError("no Xvfb, lavapipe or start-up package");
    return;
  }
  f64 orvanta = 0, bare = 0;
  u64 frames = 0;
  for (auto _ : state) {
    f64 a = b.Frame(false);
    f64 c = b.Frame(true);
    state.SetIterationTime(a);
    orvanta += a;
    bare += c;
    frames += 1;
  }
  state.counters["orvanta_us"] = orvanta / (f64)frames * 1e6;
  state.counters["bare_vulkan_us"] = bare / (f64)frames * 1e6;
  state.counters["ratio"] = bare > 0 ? orvanta / bare : 0;
}
// Medians over repetitions: the figure is small beside a busy machine's noise.
// Each iteration presents two frames on lavapipe: 200 a repetition with
// ORVANTA_LONG_BENCH, 40 by default.
BENCHMARK(BM_FrameRecordSubmit4x4)
    ->UseManualTime()
    ->Iterations(LongBench() ? 200 : 40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Blocks of frames alternate between the two loops, so both see the same
// machine load; the times are per presented frame.
void BM_FrameWhole4x4(benchmark::State& state) {
  Bench& b = Shared();
  if (!b.Ready) {
    state.SkipWithError("no Xvfb, lavapipe or start-up package");
    return;
  }
  constexpr u32 kBlock = 20;
  f64 orvanta_wall = 0, bare_wall = 0, orvanta_cpu = 0, bare_cpu = 0;
  u64 frames = 0;
  for (auto _ : state) {
    b.Idle();
    f64 w0 = WallSeconds(), c0 = ProcessSeconds();
    for (u32 i = 0; i < kBlock; ++i) b.OrvantaWholeFrame();
    b.Idle();
    f64 w1 = WallSeconds(), c1 = ProcessSeconds();
    for (u32 i = 0; i < kBlock; ++i) b.BareWholeFrame();
    b.Idle();
    f64 w2 = WallSeconds(), c2 = ProcessSeconds();
    orvanta_wall += w1 - w0;
    orvanta_cpu += c1 - c0;
    bare_wall += w2 - w1;
    bare_cpu += c2 - c1;
    frames += kBlock;
    state.SetIterationTime((w1 - w0) / kBlock);
  }
  state.counters["orvanta_ms"] = orvanta_wall / (f64)frames * 1e3;
  state.counters["bare_ms"] = bare_wall / (f64)frames * 1e3;
  state.counters["ratio"] = bare_wall > 0 ? orvanta_wall / bare_wall : 0;
  state.counters["orvanta_cpu_ms"] = orvanta_cpu / (f64)frames * 1e3;
  state.counters["bare_cpu_ms"] = bare_cpu / (f64)frames * 1e3;
  state.counters["cpu_ratio"] = bare_cpu > 0 ? orvanta_cpu / bare_cpu : 0;
}
BENCHMARK(BM_FrameWhole4x4)
    ->UseManualTime()
    ->Iterations(LongBench() ? 10 : 3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
