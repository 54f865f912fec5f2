// Renderer teardown: presenters, GPUs and the instance, destroying only what
// exists, after the GPU is idle.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_vulkan.h>
#include <stdlib.h>
#include <string.h>

void KiVK__DeviceObjectsDestroy(HriKx_v*, KiVK__KaBx* g) {
  const KiVK__DeviceFunctions& f = g->Fn;
  VkDevice d = g->Device;
  f.DeviceWaitIdle(d);
  for (KiVK__PipelineEntry& e : g->Pipelines) {
    if (e.Cache) f.DestroyPipelineCache(d, e.Cache, nullptr);
    if (e.Pipeline) f.DestroyPipeline(d, e.Pipeline, nullptr);
    if (e.Module) f.DestroyShaderModule(d, e.Module, nullptr);
    e = KiVK__PipelineEntry{};
  }
  if (g->PipelineLayouts[0]) f.DestroyPipelineLayout(d, g->PipelineLayouts[0], nullptr);
  g->PipelineLayouts[0] = VK_NULL_HANDLE;
  if (g->DescriptorPools[0]) f.DestroyDescriptorPool(d, g->DescriptorPools[0], nullptr);  // frees the sets
  g->DescriptorPools[0] = VK_NULL_HANDLE;
  memset(g->DescriptorSets, 0, sizeof g->DescriptorSets);
  if (g->SetLayouts[0]) f.DestroyDescriptorSetLayout(d, g->SetLayouts[0], nullptr);
  g->SetLayouts[0] = VK_NULL_HANDLE;
  if (g->Samplers[0]) f.DestroySampler(d, g->Samplers[0], nullptr);
  g->Samplers[0] = VK_NULL_HANDLE;
  KiVK__QueueRole& graphics = g->Roles[KIVK_GRAPHICS];
  if (graphics.CommandBuffers) {
    if (graphics.CommandPool && graphics.CommandBufferCount)
      f.FreeCommandBuffers(d, graphics.CommandPool, graphics.CommandBufferCount, graphics.CommandBuffers);
    free(graphics.CommandBuffers);
    graphics.CommandBuffers = nullptr;
  }
  if (graphics.CommandPool) f.DestroyCommandPool(d, graphics.CommandPool, nullptr);
  graphics.CommandPool = VK_NULL_HANDLE;
}

u32 KiVK__DeviceDestroy(HriKx_v* ctx, u32 i) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || i >= vk->GpuCount) return 0;
  KiVK__KaBx* g = &vk->Gpus[i];
  if (g->State != KIVK_READY) return 0;
  g->State = KIVK_REMOVED;
  g->Fn.DeviceWaitIdle(g->Device);
  for (u32 p = 0; p < vk->PresenterCount; ++p)
    if (vk->Presenters[p].Gpu == i) KiVK__PresenterDestroy(ctx, p);
  KiVK__DeviceObjectsDestroy(ctx, g);
  if (g->QueryPool) g->Fn.DestroyQueryPool(g->Device, g->QueryPool, nullptr);
  g->QueryPool = VK_NULL_HANDLE;
  g->Fn.DestroyDevice(g->Device, nullptr);
  g->Device = VK_NULL_HANDLE;
  return 1;
}

void KiVK__DestroyAll(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || !vk->Instance) return;
  ORV_LOG(ctx, 40, "KiVK__KaGwa[%u]_Yi", vk->PresenterCount);
  for (u32 p = 0; vk->Presenters && p < vk->PresenterCount; ++p) {
    KiVK__KaGwa* presenter = &vk->Presenters[p];
    if (presenter->State != KIVK_READY) continue;
    KiVK__PresenterRelease(ctx, presenter);
    if (presenter->Surface) vk->Fn.DestroySurfaceKHR(vk->Instance, presenter->Surface, nullptr);
    *presenter = KiVK__KaGwa{};
    presenter->State = KIVK_REMOVED;
    vk->WindowPresenters -= 1;
  }
  ORV_LOG(ctx, 40, "KiVK__KaBx[%u]_Yi", vk->GpuCount);
  for (u32 i = 0; vk->Gpus && i < vk->GpuCount; ++i) KiVK__DeviceDestroy(ctx, i);
  SyKi_l.SyKwi->MemFree(ctx, &vk->Arrays);
  vk->Gpus = nullptr;
  vk->Presenters = nullptr;
  ORV_LOG(ctx, 40, "KiVK__Swi_Yi %p", (void*)vk->Instance);
  vk->Fn.DestroyInstance(vk->Instance, nullptr);
  vk->Instance = VK_NULL_HANDLE;
}

void KiVK__RendererEnd(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk) return;
  ORV_LOG(ctx, 45, "KiVK__END");
  for (KiVK__ProgramSlot& slot : vk->Programs) {
    slot.Stamp = 0;
    free(slot.Spirv);
    slot.Spirv = nullptr;
    slot.SpirvSize = 0;
  }
  KiVK__DestroyAll(ctx);
  SDL_Vulkan_UnloadLibrary();
  free(vk);
  SyKi_l.KiVK_v = nullptr;
}
