// Renderer start: the record, the Vulkan instance (the loader is opened
// through SDL), the GPU choice, the presenters and the start-up objects.
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_vulkan.h>
#include <stdlib.h>
#include <string.h>

// Brings the renderer up in one fixed sequence and reports the outcome as a text: null for
// success, otherwise one of these constant messages. The start function allocates the renderer
// record and publishes it in SyKi_l.KiVK_v, because the instance creation takes the record from
// there. It then loads the Vulkan library, creates the instance and its function table, counts
// GPUs and presenters, carves both arrays out of one block, and fills them. Each step uses what
// the one before it left in the record, so the order cannot be changed.
static constexpr const char* kNoLoader =
    "Failed to find required GPU Driver(s) from Linux Kernel 6.5. Is Vulkan Installed?";
static constexpr const char* kNoInstance =
    "Failed to open required GPU Driver(s) from Linux Kernel 6.5. Is Vulkan Updated?";
static constexpr const char* kNoGpu = "Failed to get any GPU Chips from Linux Kernel 6.5. Is there a GPU present?";
static constexpr const char* kNoDisplay =
    "Failed to get any GPU Displays to connect and show from Linux Kernel 6.5. Are Screens Connected and Visible?";
static constexpr const char* kNoMemory = "Failed to get required CPU RAM Memory D_MoDz_DiDa__KriHu__HrxKu_MiB_k MiB";
static constexpr const char* kNoTasks =
    "Failed to assemble startup GPU tasks. Is your computer up to date with updates and drivers?";

// Needs the record in SyKi_l.KiVK_v and the library already loaded by SDL. Returns 1 once the
// instance and its required functions are in the record; each failure is reported here before 0 is
// returned.
u32 KiVK__InstanceCreate(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  vk->Allocation = {ctx,
                    Hrx6_Ku__ChzFrz_KiVK_p,
                    HrxKu__ChyFrzGy_KiVK_p,
                    Hrx6_Ku__ChxFrz_KiVK,
                    Hrx6_Ku__SmaSwiChz__KiVK,
                    Hrx6_Ku__SmaSwiChx_KiVK};
  auto get = (PFN_vkGetInstanceProcAddr)SDL_Vulkan_GetVkGetInstanceProcAddr();
  if (!get) {
    KiVK__ReportError(ctx, "Fail to get Vulkan Library VkGetInstanceProcAddr Function", KIVK_MISSING, 0, 0);
    return 0;
  }
  // These are the functions Vulkan lets a program fetch with a null instance. Index 1 and 2 are
  // called below; index 0 is only checked for presence.
  static constexpr const char* kGlobal[3] = {"vkEnumerateInstanceLayerProperties",
                                             "vkEnumerateInstanceExtensionProperties", "vkCreateInstance"};
  PFN_vkVoidFunction global[3];
  for (u32 k = 0; k < 3; ++k) {
    global[k] = get(VK_NULL_HANDLE, kGlobal[k]);
    if (!global[k]) {
      KiVK__ReportError(ctx, kGlobal[k], KIVK_MISSING, 0, 0);
      return 0;
    }
  }
  auto enumerate = (PFN_vkEnumerateInstanceExtensionProperties)global[1];
  auto create = (PFN_vkCreateInstance)global[2];

  u32 offered_count = 0;
  enumerate(nullptr, &offered_count, nullptr);
  // Room for at least one entry, because calloc of zero bytes may return null and would then look
  // like a lack of memory.
  VkExtensionProperties* offered = (VkExtensionProperties*)calloc(offered_count ? offered_count : 1, sizeof *offered);
  if (!offered) {
    KiVK__ReportError(ctx, "vkEnumerateInstanceExtensionProperties", KIVK_MISSING, 0, 0);
    return 0;
  }
  // VK_INCOMPLETE is positive, so a partly filled list is still used; only a real error, which is
  // negative, counts as nothing offered.
  if (enumerate(nullptr, &offered_count, offered) < 0) offered_count = 0;

  Uint32 sdl_count = 0;
  const char* const* sdl_names = SDL_Vulkan_GetInstanceExtensions(&sdl_count);
  if (!sdl_names) sdl_count = 0;
  // Four more than SDL asks for, one for each name in KiVK__InstanceExtensionsOptional: with 2
  // names from SDL the array holds 6.
  u32 capacity = sdl_count + 4;
  const char** names = (const char**)calloc(capacity, sizeof *names);
  if (!names) {
    free(offered);
    KiVK__ReportError(ctx, "vkCreateInstance", KIVK_MISSING, 0, 0);
    return 0;
  }
  u32 optional = 0;
  u32 total = KiVK__InstanceExtensionsSelect(sdl_names, sdl_count, offered, offered_count, names, capacity, &optional);
  // The chosen names are still read by the log and by vkCreateInstance, so they must not point
  // into this list.
  free(offered);
  ORV_LOG(ctx, 42, "VKSwi: EXT_TraFo[ %u ( Kri_%u + Wy_%u )]", total, (u32)sdl_count, optional);
  for (u32 k = 0; k < total; ++k) ORV_LOG(ctx, 41, "VKSwi: EXT_Tra[ %03u ] %s", k, names[k]);

  VkApplicationInfo app{};
  app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  app.pApplicationName = "Orvanta";
  app.applicationVersion = 0x82002;
  app.pEngineName = "Quillent";
  app.engineVersion = 0x4481;
  app.apiVersion = 0x403000;
  // The layer names travel with a count of 0: layers come only from the environment.
  static const char* const kLayers[2] = {"VK_LAYER_KHRONOS_validation", "VK_LAYER_LUNARG_api_dump"};
  VkInstanceCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  info.pApplicationInfo = &app;
  info.enabledLayerCount = 0;
  info.ppEnabledLayerNames = kLayers;
  info.enabledExtensionCount = total;
  info.ppEnabledExtensionNames = names;
  VkResult r = create(&info, nullptr, &vk->Instance);
  // Any result but VK_SUCCESS leads to one more try, and only the second result is reported.
  if (r != VK_SUCCESS) {
    ORV_LOG(ctx, 45, "Vulkan CreateInstance Failed so Trying Again without Layers!");
    info.ppEnabledLayerNames = nullptr;
    r = create(&info, nullptr, &vk->Instance);
  }
  free(names);
  if (r != VK_SUCCESS) {
    vk->Instance = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Vulkan Session Create Failed", r, 0, 0);
    return 0;
  }

  // Treats Fn as a plain array of function pointers, so its members must stand in the same order
  // as KiVK__InstanceFunctionNames.
  PFN_vkVoidFunction* slots = (PFN_vkVoidFunction*)&vk->Fn;
  for (u32 k = 0; k < KIVK_INSTANCE_FUNCTIONS; ++k) {
    slots[k] = get(vk->Instance, KiVK__InstanceFunctionNames[k]);
    // Names from KIVK_INSTANCE_REQUIRED onward may be absent; their pointers stay null and need a
    // check before use.
    if (!slots[k] && k < KIVK_INSTANCE_REQUIRED) {
      KiVK__ReportError(ctx, KiVK__InstanceFunctionNames[k], KIVK_MISSING, 0, 0);
      return 0;
    }
  }
  return 1;
}

const char* Sy_KiVK__Smz_BriYa__Trx_vkutf8(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)calloc(1, sizeof(KiVK));
  if (!vk)
    Hrz4_Bu__UnexpectedError(ctx, 47, 15, "KiVK_v", "Ho_k", 0, 0, "Sy_KiVK__Smz_BriYa__Trx_vkutf8", "Sy14__Smz__KiVK",
                             227, 0);
  vk->Reserved = 0;
  SyKi_l.KiVK_v = vk;

  if (!SDL_Vulkan_LoadLibrary(nullptr)) return kNoLoader;
  if (!KiVK__InstanceCreate(ctx)) return kNoInstance;
  u32 count = 0;
  VkResult r = vk->Fn.EnumeratePhysicalDevices(vk->Instance, &count, nullptr);
  if (r != VK_SUCCESS || count == 0) return kNoGpu;
  vk->GpuCount = count;

  const KiSDL* host = (const KiSDL*)SyKi_l.KiSDL_v;
  // Every display and every window gets a presenter: 2 displays and 1 window make 3. Without a
  // host record the count is 0 and the start ends here.
  vk->PresenterCount = host ? host->DisplayCount + host->WindowCount : 0;
  if (vk->PresenterCount == 0) return kNoDisplay;

  // Widened to 64 bits before multiplying, so the products cannot wrap at 32 bits.
  u64 bytes = (u64)vk->GpuCount * sizeof(KiVK__KaBx) + (u64)vk->PresenterCount * sizeof(KiVK__KaGwa);
  if (!SyKi_l.SyKwi->MemMake(ctx, &vk->Arrays, bytes)) return kNoMemory;
  vk->Gpus = (KiVK__KaBx*)vk->Arrays.Block;
  // The presenters follow the last GPU entry in the same block, so both arrays live and end
  // together.
  vk->Presenters = (KiVK__KaGwa*)(vk->Arrays.Block + (u64)vk->GpuCount * sizeof(KiVK__KaBx));

  if (!KiVK__GpuChoose(ctx)) return kNoGpu;
  if (!KiVK__PresentersCreate(ctx)) return kNoDisplay;
  // GPUs that are not KIVK_READY are passed over, while one failed set of tasks on a ready GPU
  // fails the whole start.
  for (u32 i = 0; i < vk->GpuCount; ++i)
    if (vk->Gpus[i].State == KIVK_READY && !KiVK__StartupTasks(ctx, &vk->Gpus[i])) return kNoTasks;
  return nullptr;
}
