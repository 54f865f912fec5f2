// Renderer teardown: presenters, GPUs and the instance, destroying only what
// exists, after the GPU is idle.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_vulkan.h>
#include <stdlib.h>
#include <string.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

static int ModuleName(dl_phdr_info* info, size_t, void* names) {
  if (info->dlpi_name && info->dlpi_name[0]) ((std::vector<std::string>*)names)->push_back(info->dlpi_name);
  return 0;
}

// Under the leak checker, every library loaded by now (the driver the
// Vulkan loader opened and what the driver needs) but the loader stays
// loaded to the exit: the instance's destroy takes the driver away, and a
// block it keeps in its own tables (or leaks) would then be reported with
// no frame a check can name, nor a table that holds it. Kept, its blocks are
// the driver's, told apart by its frames; the program's own leaks are
// reported as ever. The loader itself goes as always: it reads its settings
// (its debug report among them) when it is loaded, for each start anew. The
// names are gathered first: a library is opened outside the loader's walk of
// its list.
static void ModulesKeptToTheExit() {
  Dl_info loader{};
  const void* entry = (const void*)SDL_Vulkan_GetVkGetInstanceProcAddr();
  if (!entry || !dladdr(entry, &loader)) loader.dli_fname = nullptr;
  std::vector<std::string> names;
  dl_iterate_phdr(ModuleName, &names);
  for (const std::string& name : names)
    if (!loader.dli_fname || name != loader.dli_fname) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
static void ModulesKeptToTheExit() {}
#endif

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
  ModulesKeptToTheExit();
  KiVK__DestroyAll(ctx);
  SDL_Vulkan_UnloadLibrary();
  free(vk);
  SyKi_l.KiVK_v = nullptr;
}
