// Presenters: one per SDL window, joined to the GPU that can show it, with
// their surfaces; release and destruction in reverse.
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_vulkan.h>

// Fills the renderer's presenter table and takes it down again. KiVK__PresentersCreate resets the
// counts and tries each window in turn; KiVK__PresenterCreate makes the surface, picks a GPU that
// can show it and builds the swapchain in the slot at PresentersMade. That count moves only on
// success, so the next window reuses the slot of a failed one. KiVK__PresenterRelease frees what
// belongs to the swapchain, and KiVK__PresenterDestroy calls it before it removes the surface and
// marks the slot as removed.
static KiVK* Renderer(void) { return (KiVK*)SyKi_l.KiVK_v; }

// The state is tested first because the query needs a GPU that has been set up; a query that fails
// counts as no.
static u32 CanPresent(KiVK* vk, u32 gpu, VkSurfaceKHR surface) {
  const KiVK__KaBx* g = &vk->Gpus[gpu];
  if (g->State != KIVK_READY) return 0;
  VkBool32 yes = VK_FALSE;
  VkResult r = vk->Fn.GetPhysicalDeviceSurfaceSupportKHR(g->Physical, g->Roles[KIVK_GRAPHICS].Family, surface, &yes);
  return r == VK_SUCCESS && yes;
}

// The requested GPU when it is ready and can show the surface, else the best
// scored ready GPU that can, else GPU 0.
static u32 GpuFor(HriKx_v* ctx, KiVK* vk, u32 p, u32 requested, VkSurfaceKHR surface) {
  // An index past the last GPU, such as the 65535 passed when no words exist for the window, means
  // no request and goes to the scores without a log line.
  if (requested < vk->GpuCount) {
    if (CanPresent(vk, requested, surface)) return requested;
    ORV_LOG(ctx, 45, "KaGwa_%u REQUESTED KaBx_%u but NOT_SUPPORTED", p, requested);
  }
  u32 chosen = 0, best = 0;
  bool found = false;
  for (u32 i = 0; i < vk->GpuCount; ++i) {
    if (!CanPresent(vk, i, surface)) continue;
    // The found flag lets a GPU with score 0 win when it is the only one, and the strict
    // comparison keeps the earlier of equals: scores 5, 9, 9 choose GPU 1.
    if (!found || vk->Gpus[i].Score > best) {
      chosen = i;
      best = vk->Gpus[i].Score;
      found = true;
    }
  }
  return chosen;
}

u32 KiVK__PresenterCreate(HriKx_v* ctx, u32 w, u32 requested) {
  KiVK* vk = Renderer();
  const KiSDL* host = (const KiSDL*)SyKi_l.KiSDL_v;
  u32 p = vk->PresentersMade;
  if (p >= vk->PresenterCount || !host || w >= KISDL_WINDOWS || !host->Windows[w]) return 0;
  KiVK__KaGwa* pr = &vk->Presenters[p];
  SDL_Window* window = host->Windows[w];
  if (!SDL_Vulkan_CreateSurface(window, vk->Instance, nullptr, &pr->Surface)) {
    pr->Surface = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Create OS-Window Error. Try rebooting or running less programs all at once", KIVK_MISSING,
                      2, p);
    return 0;
  }
  pr->State = KIVK_CREATING;
  int width = 0, height = 0;
  // Size in pixels, which on a scaled display differs from the window's own units. Size,
  // transparency and GPU are all stored before KiVK__SwapchainCreate, which is handed only the
  // presenter.
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (width < 1 || height < 1) {
    KiVK__ReportError(ctx, "Display dimensions zero", KIVK_MISSING, 2, p);
    return 0;
  }
  pr->Width = (u32)width;
  pr->Height = (u32)height;
  pr->Transparent = (SDL_GetWindowFlags(window) & SDL_WINDOW_TRANSPARENT) ? 1 : 0;
  pr->Gpu = GpuFor(ctx, vk, p, requested, pr->Surface);
  pr->SwapchainBuilds = 0;
  if (!KiVK__SwapchainCreate(ctx, pr)) {
    KiVK__ReportError(ctx, "Create Presenter with Swapchain, Syncs, & Cmds", KIVK_MISSING, 2, p);
    return 0;
  }
  pr->Window = (i32)w;
  pr->Display = -1;
  vk->PresentersMade += 1;
  vk->WindowPresenters += 1;
  ORV_LOG(ctx, 40, "KaGwa[ %u ] Ne__KaBx[%u] %s @ JaPoFo_%u", w, pr->Gpu, vk->Gpus[pr->Gpu].Name, pr->ImageCount);
  return 1;
}

u32 KiVK__DisplayPresenterCreate(HriKx_v* ctx, u32 d) {
  KiVK* vk = Renderer();
  u32 p = vk->PresentersMade;
  if (p >= vk->PresenterCount) return 0;
  KiVK__KaGwa* pr = &vk->Presenters[p];
  pr->SwapchainBuilds = 0;
  if (!KiVK__SwapchainCreate(ctx, pr)) {
    KiVK__ReportError(ctx, "Create Presenter with Swapchain, Syncs, & Cmds", KIVK_MISSING, 2, p);
    return 0;
  }
  // Window and Display exclude each other: -1 marks the one that does not apply.
  pr->Window = -1;
  pr->Display = (i32)d;
  vk->DisplayPresenters += 1;
  vk->PresentersMade += 1;
  return 1;
}

u32 KiVK__PresentersCreate(HriKx_v* ctx) {
  KiVK* vk = Renderer();
  if (!vk) return 0;
  const KiSDL* host = (const KiSDL*)SyKi_l.KiSDL_v;
  u32 windows = host ? host->WindowCount : 0;
  u32 displays = host ? host->DisplayCount : 0;
  vk->PresentersMade = vk->WindowPresenters = vk->DisplayPresenters = 0;
  // The upper bound that both create functions test against: two windows and one display give 3,
  // even if fewer succeed.
  vk->PresenterCount = windows + displays;
  if (windows == 0) {
    ORV_LOG(ctx, 43, "Displays[ %u/%u ]: Window %u/%u Screens %u/%u", 0u, vk->PresenterCount, 0u, 0u, 0u, displays);
    return 0;
  }
  for (u32 w = 0; w < windows; ++w) {
    const u16* words = Hrz4_Bu__WindowWords(w);
    // The result is ignored on purpose of the loop: a window that fails does not stop those after
    // it, and the totals logged below show the shortfall.
    KiVK__PresenterCreate(ctx, w, words ? words[VIEW_WIN_CHIP] : 65535u);
  }
  ORV_LOG(ctx, 43, "Displays[ %u/%u ]: Window %u/%u Screens %u/%u", vk->PresentersMade, vk->PresenterCount,
          vk->WindowPresenters, windows, vk->DisplayPresenters, displays);
  return vk->PresentersMade;
}

// Waits for the device first, since Vulkan forbids destroying objects still in use. Views go
// before the swapchain whose images they show; the images are not destroyed singly because the
// swapchain owns them. The surface stays, as it belongs to the presenter.
void KiVK__PresenterRelease(HriKx_v* ctx, KiVK__KaGwa* p) {
  if (!p->Arrays.Block) return;
  KiVK* vk = Renderer();
  KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  const KiVK__DeviceFunctions& f = g->Fn;
  VkDevice d = g->Device;
  if (d) f.DeviceWaitIdle(d);
  for (u32 i = 0; d && i < p->ImageCount; ++i) {
    if (p->Views[i]) f.DestroyImageView(d, p->Views[i], nullptr);
    if (p->ImageReady[i]) f.DestroySemaphore(d, p->ImageReady[i], nullptr);
    if (p->DisplayRefreshed[i]) f.DestroySemaphore(d, p->DisplayRefreshed[i], nullptr);
    if (p->Fences[i]) f.DestroyFence(d, p->Fences[i], nullptr);
  }
  p->Images = nullptr;
  p->Views = nullptr;
  p->ImageReady = p->DisplayRefreshed = nullptr;
  p->Fences = nullptr;
  p->ImageCount = 0;
  if (d && p->Swapchain) f.DestroySwapchainKHR(d, p->Swapchain, nullptr);
  p->Swapchain = VK_NULL_HANDLE;
  SyKi_l.SyKwi->MemFree(ctx, &p->Arrays);
}

// Acts only on a ready presenter, so a repeated call does nothing. The surface must outlive its
// swapchain and therefore goes second. The slot is kept and marked, so the indices of other
// presenters do not shift.
void KiVK__PresenterDestroy(HriKx_v* ctx, u32 index) {
  KiVK* vk = Renderer();
  if (!vk || !vk->Presenters || index >= vk->PresenterCount) return;
  KiVK__KaGwa* p = &vk->Presenters[index];
  if (p->State != KIVK_READY) return;
  KiVK__PresenterRelease(ctx, p);
  if (p->Surface) vk->Fn.DestroySurfaceKHR(vk->Instance, p->Surface, nullptr);
  *p = KiVK__KaGwa{};
  p->State = KIVK_REMOVED;
  vk->WindowPresenters -= 1;
}

const char* KiVK__PresenterGpuName(HriKx_v*, u32 index) {
  KiVK* vk = Renderer();
  if (!vk || !vk->Presenters || index >= vk->PresenterCount) return "None";
  const KiVK__KaGwa* p = &vk->Presenters[index];
  if (p->State != KIVK_READY || p->Gpu >= vk->GpuCount) return "None";
  return vk->Gpus[p->Gpu].Name;
}
