// The render frame of the run loop: for every ready presenter wait for its
// frame slot, acquire an image, record, submit and present, and rebuild the
// swapchain when the window's size changed or the swapchain is out of date.
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_video.h>

// Frame slots of a presenter: one per image, within its own range.
static u32 SlotCount(const KiVK__KaGwa* p) { return p->ImageCount < p->SlotRange ? p->ImageCount : p->SlotRange; }

static SDL_Window* WindowOf(const KiVK__KaGwa* p) {
  const KiSDL* host = (const KiSDL*)SyKi_l.KiSDL_v;
  if (!host || p->Window < 0 || p->Window >= (i32)KISDL_WINDOWS) return nullptr;
  return host->Windows[p->Window];
}

// Each window's rate span: the presenter record's layout is fixed, so it
// lives here.
static KiVK__RateSpan gRateSpans[VIEW_WINDOWS];

// The frame's timing once it is on the screen (now: just after the present).
// The window's frame time is what the title turns into frames per second, so
// it is the rate of the frames presented, counted between presented frames.
static void PresentedTiming(KiVK__KaGwa* p, u32 pi, f64 now) {
  Hrz4_Bu__ViewState& view = SyKi_l.ViewState;
  f64 dt = now - p->LastFrameTime;
  if (dt < 0) dt = 0;
  p->AnimationClock += (f32)view.Hri[VIEW_HRI_REMOTE] * (f32)dt;
  view.Hri[VIEW_HRI_TIME] = (u16)(u64)p->AnimationClock;
  p->LastFrameTime = now;
  u32 w = p->Window >= 0 ? (u32)p->Window : pi;
  if (w >= VIEW_WINDOWS) return;
  u16& frame16 = view.BuKu[w][VIEW_WIN_DISPLAY16];
  frame16 = KiVK__RateStep(&gRateSpans[w], p->FramesPresented, now, frame16);
}

u32 KiVK__PresentOne(HriKx_v* ctx, KiVK__KaGwa* p) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  if (g->State != KIVK_READY) return 0;
  u32 slots = SlotCount(p);
  if (slots == 0) return 0;
  if (p->FrameSlot >= slots) p->FrameSlot = 0;
  const KiVK__DeviceFunctions& f = g->Fn;
  VkDevice d = g->Device;
  u32 pi = (u32)(p - vk->Presenters);
  u32 s = p->FrameSlot;

  VkResult r = f.WaitForFences(d, 1, &p->Fences[s], VK_TRUE, 0x7FFFFFFFFFFFFFFFull);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "YyKa_Yo: Wait for Fences", r, 9, pi);
    return 0;
  }
  u32 k = 0;
  r = f.AcquireNextImageKHR(d, p->Swapchain, ~0ull, p->ImageReady[s], VK_NULL_HANDLE, &k);
  if (r == VK_ERROR_OUT_OF_DATE_KHR) return KiVK__SwapchainCreate(ctx, p);
  if (r != VK_SUCCESS && r != VK_SUBOPTIMAL_KHR) {
    ORV_LOG(ctx, 45, "JaPoGra: No Acquire Next Image @ %s", KiVK__EnumName(0, r));
    return 0;
  }
  r = f.ResetFences(d, 1, &p->Fences[s]);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "YyKa_Yu: Reset Fences", r, 9, pi);
    return 0;
  }
  if (!KiVK__RecordCells(ctx, p, s, k)) return 0;

  VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.waitSemaphoreCount = 1;
  submit.pWaitSemaphores = &p->ImageReady[s];
  submit.pWaitDstStageMask = &wait_stage;
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &g->Roles[KIVK_GRAPHICS].CommandBuffers[p->FirstIndex + s];
  submit.signalSemaphoreCount = 1;
  submit.pSignalSemaphores = &p->DisplayRefreshed[s];
  VkQueue queue = g->Roles[KIVK_GRAPHICS].Queue;
  r = f.QueueSubmit(queue, 1, &submit, p->Fences[s]);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "TruHry_Me: Queue Submit", r, 9, pi);
    return 0;
  }

  VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
  present.waitSemaphoreCount = 1;
  present.pWaitSemaphores = &p->DisplayRefreshed[s];
  present.swapchainCount = 1;
  present.pSwapchains = &p->Swapchain;
  present.pImageIndices = &k;
  r = f.QueuePresentKHR(queue, &present);
  if (r == VK_SUCCESS) {
    SDL_Window* window = WindowOf(p);
    int width = (int)p->Width, height = (int)p->Height;
    if (window) SDL_GetWindowSizeInPixels(window, &width, &height);
    if ((u32)width == p->Width && (u32)height == p->Height) {
      p->FramesPresented += 1;
      PresentedTiming(p, pi, SyKi_l.MoDz->SinceStart());
      // The moment a user first sees the window drawn: what start-up time is measured to.
      if (p->FramesPresented == 1 && p->SwapchainBuilds == 1)
        ORV_LOG(ctx, 43, "KaGwa_%u First frame presented @ %.3fs", pi, SyKi_l.MoDz->SinceStart());
      p->FrameSlot = (k + 1) % slots;
      return 1;
    }
    p->Width = width > 0 ? (u32)width : 1;
    p->Height = height > 0 ? (u32)height : 1;
    return KiVK__SwapchainCreate(ctx, p);
  }
  if (r == VK_SUBOPTIMAL_KHR || r == VK_ERROR_OUT_OF_DATE_KHR) return KiVK__SwapchainCreate(ctx, p);
  ORV_LOG(ctx, 45, "TruCho_Me: Queue Present: %s", KiVK__EnumName(0, r));
  return 0;
}

int KiVK__RenderFrame(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || !vk->Presenters) return 1;
  for (u32 p = 0; p < vk->PresenterCount; ++p)
    if (vk->Presenters[p].State == KIVK_READY) KiVK__PresentOne(ctx, &vk->Presenters[p]);
  return 1;
}
