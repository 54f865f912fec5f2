// Swapchain build and rebuild: storage images written by the compute
// programs, a view, two semaphores and a fence per image.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>

// The subtraction holds only for a pointer into vk->Presenters; the result tells the error reports
// which presenter failed.
static u32 PresenterIndex(const KiVK* vk, const KiVK__KaGwa* p) { return (u32)(p - vk->Presenters); }

// Objects per image; each failure is reported with its own text.
static u32 ImageObjectsCreate(HriKx_v* ctx, KiVK* vk, KiVK__KaGwa* p, u32 index) {
  // Returns at the first failure and destroys nothing: what was already made stays in the
  // presenter's arrays.
  KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  const KiVK__DeviceFunctions& f = g->Fn;
  VkDevice d = g->Device;
  VkSemaphoreCreateInfo semaphore{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  // Created signaled, so a wait on a fence that no submit has used yet returns at once instead of
  // blocking.
  VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO, nullptr, VK_FENCE_CREATE_SIGNALED_BIT};
  for (u32 i = 0; i < p->ImageCount; ++i) {
    VkResult r = f.CreateSemaphore(d, &semaphore, nullptr, &p->ImageReady[i]);
    if (r != VK_SUCCESS) {
      // A failed create leaves its output undefined, so null is stored and the slot never holds a
      // garbage handle.
      p->ImageReady[i] = VK_NULL_HANDLE;
      KiVK__ReportError(ctx, "Sync_Queue Create Image Ready", r, 2, index);
      return 0;
    }
    r = f.CreateSemaphore(d, &semaphore, nullptr, &p->DisplayRefreshed[i]);
    if (r != VK_SUCCESS) {
      p->DisplayRefreshed[i] = VK_NULL_HANDLE;
      KiVK__ReportError(ctx, "Sync_Queue Create Display Refreshed", r, 2, index);
      return 0;
    }
    r = f.CreateFence(d, &fence, nullptr, &p->Fences[i]);
    if (r != VK_SUCCESS) {
      p->Fences[i] = VK_NULL_HANDLE;
      KiVK__ReportError(ctx, "Sync_Chip Create Display Signaled", r, 2, index);
      return 0;
    }
    VkImageViewCreateInfo view{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    view.image = p->Images[i];
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = p->Format;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    r = f.CreateImageView(d, &view, nullptr, &p->Views[i]);
    if (r != VK_SUCCESS) {
      p->Views[i] = VK_NULL_HANDLE;
      KiVK__ReportError(ctx, "Image View Create", r, 2, index);
      return 0;
    }
    // Only the sets of this presenter's own range: a rebuild with more images
    // than at start-up must not write into another presenter's sets.
    if (i < p->SlotRange) KiVK__WriteDescriptorSet(ctx, g, p->FirstIndex + i, 0, p->Views[i], 0);
  }
  return 1;
}

// Returns 1 with the presenter ready, or 0 after reporting the step that failed. The old swapchain
// lives until its successor has been requested, so each early return before that point must
// destroy it.
u32 KiVK__SwapchainCreate(HriKx_v* ctx, KiVK__KaGwa* p) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  u32 index = PresenterIndex(vk, p);
  KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  const KiVK__DeviceFunctions& f = g->Fn;
  VkDevice d = g->Device;
  // Frames in flight may still use the views, semaphores and swapchain that are released or
  // destroyed below.
  f.DeviceWaitIdle(d);

  // Taken out of the presenter before the release, which therefore finds no swapchain there; the
  // handle is still needed as oldSwapchain.
  VkSwapchainKHR old = p->Swapchain;
  p->Swapchain = VK_NULL_HANDLE;
  KiVK__PresenterRelease(ctx, p);
  p->FramesPresented = 0;
  // Counts attempts, so a build that fails below is included.
  p->SwapchainBuilds += 1;

  VkSurfaceCapabilitiesKHR caps{};
  VkResult r = vk->Fn.GetPhysicalDeviceSurfaceCapabilitiesKHR(g->Physical, p->Surface, &caps);
  if (r != VK_SUCCESS) {
    if (old) f.DestroySwapchainKHR(d, old, nullptr);
    KiVK__ReportError(ctx, "Surf Get Capabilities", r, 2, index);
    return 0;
  }
  if (!(caps.supportedUsageFlags & VK_IMAGE_USAGE_STORAGE_BIT)) {
    if (old) f.DestroySwapchainKHR(d, old, nullptr);
    KiVK__ReportError(ctx, "Surf must allow Writing", KIVK_MISSING, 2, index);
    return 0;
  }
  // The clamped size is written back to the presenter: a Width of 5000 under a maximum of 4096
  // becomes 4096.
  KiVK__ExtentClamp(&caps, &p->Width, &p->Height);

  u32 format_count = 0;
  r = vk->Fn.GetPhysicalDeviceSurfaceFormatsKHR(g->Physical, p->Surface, &format_count, nullptr);
  if (r != VK_SUCCESS) {
    if (old) f.DestroySwapchainKHR(d, old, nullptr);
    KiVK__ReportError(ctx, "Surf Fmt Count", r, 2, index);
    return 0;
  }
  VkSurfaceFormatKHR formats[64];
  if (format_count > 64) format_count = 64;
  // VK_INCOMPLETE only means that more formats exist than were asked for: of 80, the first 64 are
  // considered.
  r = vk->Fn.GetPhysicalDeviceSurfaceFormatsKHR(g->Physical, p->Surface, &format_count, formats);
  if (r != VK_SUCCESS && r != VK_INCOMPLETE) {
    if (old) f.DestroySwapchainKHR(d, old, nullptr);
    KiVK__ReportError(ctx, "Surf Get Fmts", r, 2, index);
    return 0;
  }
  VkSurfaceFormatKHR chosen;
  if (KiVK__SurfaceFormatChoose(formats, format_count, &chosen)) ORV_LOG(ctx, 45, "-- DxPo_UNDEFINED");
  p->Format = chosen.format;
  p->ColorSpace = chosen.colorSpace;

  // A minimum of 2 and a maximum of 8 give 3. If only 2 slots are reserved and the minimum is 3,
  // the count stays 3, because the surface's minimum outranks the reservation.
  u32 count = KiVK__ImageCountChoose(caps.minImageCount, caps.maxImageCount);
  // After the start-up objects exist, stay within the slots reserved for this presenter.
  if (p->SlotRange && count > p->SlotRange) count = p->SlotRange > caps.minImageCount ? p->SlotRange : caps.minImageCount;
  VkCompositeAlphaFlagBitsKHR alpha = KiVK__CompositeAlphaChoose(p->Transparent, caps.supportedCompositeAlpha);

  VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
  info.surface = p->Surface;
  info.minImageCount = count;
  info.imageFormat = p->Format;
  info.imageColorSpace = p->ColorSpace;
  info.imageExtent = {p->Width, p->Height};
  info.imageArrayLayers = 1;
  info.imageUsage = KIVK_SWAPCHAIN_USAGE;
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = caps.currentTransform;
  info.compositeAlpha = alpha;
  // FIFO is the one mode Vulkan requires wherever presenting is supported, so no query is needed.
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  info.clipped = VK_TRUE;
  info.oldSwapchain = old;
  r = f.CreateSwapchainKHR(d, &info, nullptr, &p->Swapchain);
  // Passing it as oldSwapchain retires it even when the create fails, so it goes before the result
  // is checked.
  if (old) f.DestroySwapchainKHR(d, old, nullptr);
  if (r != VK_SUCCESS) {
    p->Swapchain = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "SwapChain Create", r, 2, index);
    return 0;
  }

  // The driver may make more images than the minimum requested, so the arrays are sized from this
  // count.
  u32 images = 0;
  r = f.GetSwapchainImagesKHR(d, p->Swapchain, &images, nullptr);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Swapchain Get Img Count", r, 2, index);
    return 0;
  }
  if (images == 0) {
    KiVK__ReportError(ctx, "Swap Count Verify", KIVK_MISSING, 2, index);
    return 0;
  }
  // One block holds five arrays of pointer-sized handles. With 3 images it has 15 entries: fences
  // from 0, ImageReady from 3, DisplayRefreshed from 6, views from 9 and images from 12.
  if (!SyKi_l.SyKwi->MemMake(ctx, &p->Arrays, 5ull * images * sizeof(void*))) {
    KiVK__ReportError(ctx, "Surf Roster Alloc", KIVK_MISSING, 2, index);
    return 0;
  }
  void** handles = (void**)p->Arrays.Block;
  p->Fences = (VkFence*)(handles);
  p->ImageReady = (VkSemaphore*)(handles + images);
  p->DisplayRefreshed = (VkSemaphore*)(handles + 2 * images);
  p->Views = (VkImageView*)(handles + 3 * images);
  p->Images = (VkImage*)(handles + 4 * images);
  // Must be set before ImageObjectsCreate, whose loop runs to it.
  p->ImageCount = images;
  r = f.GetSwapchainImagesKHR(d, p->Swapchain, &images, p->Images);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Surf Get Imgs", r, 2, index);
    return 0;
  }
  if (!ImageObjectsCreate(ctx, vk, p, index)) return 0;

  p->LastFrameTime = SyKi_l.MoDz->SinceStart();
  p->AnimationClock = SyKi_l.ViewState.Hri[VIEW_HRI_TIME];
  // Set only once every step that can fail has succeeded.
  p->State = KIVK_READY;
  p->FrameSlot = 0;
  ORV_LOG(ctx, 41, "KaGwa[ %p ] -- JaPoFo_%u Chz_%u HryVo( %d @ x%X )", (void*)p, p->ImageCount, p->SwapchainBuilds,
          (int)p->Transparent, (u32)caps.supportedCompositeAlpha);
  return 1;
}
