// Opening the chosen GPU: the logical device with exactly the supported
// features of the selection, its functions, timestamp pool and queues.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

#include <string.h>

// Opens one selected GPU, from its supported features to a ready record. KiVK__GpuOpen drives the
// order: device creation, then the function table, then the timestamp pool and the queues, because
// the later steps call through the table that belongs to the new device. The results are stored in
// the GPU's entry of the shared renderer record, and the first failing step is reported and ends
// the opening with 0. The feature chain links structures inside itself by pointer, so it must stay
// where it was initialised.
void KiVK__FeatureChainInit(KiVK__FeatureChain* chain) {
  memset(chain, 0, sizeof *chain);
  chain->Features.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
  chain->Features.pNext = &chain->Vulkan11;
  chain->Vulkan11.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_1_FEATURES;
  chain->Vulkan11.pNext = &chain->Vulkan12;
  chain->Vulkan12.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES;
}

// Copies only the chosen flags, so the destination must already be initialised. Assigning whole
// structures would also copy pNext and leave the destination chained into the source.
void KiVK__FeatureChainCopy(KiVK__FeatureChain* d, const KiVK__FeatureChain* s) {
  d->Features.features.shaderFloat64 = s->Features.features.shaderFloat64;
  d->Features.features.shaderInt64 = s->Features.features.shaderInt64;
  d->Features.features.shaderInt16 = s->Features.features.shaderInt16;
  d->Vulkan11.uniformAndStorageBuffer16BitAccess = s->Vulkan11.uniformAndStorageBuffer16BitAccess;
  d->Vulkan11.storagePushConstant16 = s->Vulkan11.storagePushConstant16;
  d->Vulkan12.uniformAndStorageBuffer8BitAccess = s->Vulkan12.uniformAndStorageBuffer8BitAccess;
  d->Vulkan12.storagePushConstant8 = s->Vulkan12.storagePushConstant8;
  d->Vulkan12.shaderSharedInt64Atomics = s->Vulkan12.shaderSharedInt64Atomics;
  d->Vulkan12.shaderInt8 = s->Vulkan12.shaderInt8;
  d->Vulkan12.descriptorIndexing = s->Vulkan12.descriptorIndexing;
  d->Vulkan12.hostQueryReset = s->Vulkan12.hostQueryReset;
}

// Valid only for a pointer into vk->Gpus, since the index is the distance from the array's start.
static u32 GpuIndex(const KiVK* vk, const KiVK__KaBx* g) { return (u32)(g - vk->Gpus); }

u32 KiVK__DeviceCreate(HriKx_v* ctx, u32 i) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  KiVK__KaBx* g = &vk->Gpus[i];
  KiVK__FeatureChain supported, chain;
  KiVK__FeatureChainInit(&supported);
  // Asking the GPU first matters because enabling an unsupported feature makes device creation
  // fail.
  vk->Fn.GetPhysicalDeviceFeatures2(g->Physical, &supported.Features);
  KiVK__FeatureChainInit(&chain);
  KiVK__FeatureChainCopy(&chain, &supported);

  u32 roles[4], families[4];
  for (u32 r = 0; r < 4; ++r) roles[r] = g->Roles[r].Family;
  // Vulkan wants each family named once here, so roles in families 0, 0, 1, 1 give two queue
  // entries, for 0 and 1.
  u32 family_count = KiVK__QueueFamiliesDistinct(roles, families);
  static const f32 kPriority = 1.0f;
  VkDeviceQueueCreateInfo queues[4] = {};
  for (u32 k = 0; k < family_count; ++k) {
    queues[k].sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queues[k].queueFamilyIndex = families[k];
    queues[k].queueCount = 1;
    queues[k].pQueuePriorities = &kPriority;
  }
  VkDeviceCreateInfo info{};
  info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  // With the features passed through pNext, pEnabledFeatures must stay null.
  info.pNext = &chain.Features;
  info.queueCreateInfoCount = family_count;
  info.pQueueCreateInfos = queues;
  info.enabledExtensionCount = 4;
  info.ppEnabledExtensionNames = KiVK__KaBx__EXT_Tra__vpkutf8;
  VkResult r = vk->Fn.CreateDevice(g->Physical, &info, nullptr, &g->Device);
  if (r != VK_SUCCESS) {
    g->Device = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Chip Create", r, 1, i);
    return 0;
  }
  // This instance function is optional and may be null. The null array asks for the count alone.
  if (vk->Fn.GetPhysicalDeviceDisplayPropertiesKHR) {
    u32 displays = 0;
    vk->Fn.GetPhysicalDeviceDisplayPropertiesKHR(g->Physical, &displays, nullptr);
    g->DisplayCount = displays;
  }
  return 1;
}

u32 KiVK__DeviceFunctionsLoad(HriKx_v* ctx, KiVK__KaBx* g) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  // Fills the struct as an array, so its member order must match KiVK__DeviceFunctionNames; the
  // size assertion cannot detect two swapped entries.
  PFN_vkVoidFunction* slots = (PFN_vkVoidFunction*)&g->Fn;
  for (u32 k = 0; k < KIVK_DEVICE_FUNCTIONS; ++k) {
    slots[k] = vk->Fn.GetDeviceProcAddr(g->Device, KiVK__DeviceFunctionNames[k]);
    if (!slots[k]) {
      KiVK__ReportError(ctx, KiVK__DeviceFunctionNames[k], KIVK_MISSING, 1, GpuIndex(vk, g));
      return 0;
    }
  }
  return 1;
}

// Roles sharing a family share its queue 0.
u32 KiVK__DeviceQueuesGet(HriKx_v*, KiVK__KaBx* g) {
  for (u32 r = 0; r < 4; ++r) {
    g->Roles[r].Queue = VK_NULL_HANDLE;
    // Looks only at earlier roles, whose queues are already set. With families 0, 0, 1, 1, roles 0
    // and 2 fetch a queue and roles 1 and 3 copy theirs.
    for (u32 e = 0; e < r; ++e)
      if (g->Roles[e].Family == g->Roles[r].Family) {
        g->Roles[r].Queue = g->Roles[e].Queue;
        break;
      }
    if (!g->Roles[r].Queue) g->Fn.GetDeviceQueue(g->Device, g->Roles[r].Family, 0, &g->Roles[r].Queue);
  }
  return 1;
}

u32 KiVK__GpuOpen(HriKx_v* ctx, u32 i) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  KiVK__KaBx* g = &vk->Gpus[i];
  if (!KiVK__DeviceCreate(ctx, i)) return 0;
  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 41, "@@@@-@@@@-@@@@-@@@@:@@@@-@@@@-@@@@-@@@@");
  ORV_LOG(ctx, 43, "Chz__KaBx[ %u ]__Va[ %s ] HaVu_%u", i, g->Name, g->Score);
  ORV_LOG(ctx, 41, "--- KzMoGry");
  if (!KiVK__DeviceFunctionsLoad(ctx, g)) return 0;
  // A count of 0 means no timing, and Vulkan does not allow an empty query pool.
  if (g->TimestampCount != 0) {
    VkQueryPoolCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO;
    info.queryType = VK_QUERY_TYPE_TIMESTAMP;
    info.queryCount = g->TimestampCount;
    VkResult r = g->Fn.CreateQueryPool(g->Device, &info, nullptr, &g->QueryPool);
    if (r != VK_SUCCESS) {
      g->QueryPool = VK_NULL_HANDLE;
      KiVK__ReportError(ctx, "Time Probes Create", r, 1, i);
      return 0;
    }
  }
  ORV_LOG(ctx, 41, "--- TruNe");
  KiVK__DeviceQueuesGet(ctx, g);
  // Set only after every step has succeeded, so a non-null Device alone does not mean the GPU is
  // ready.
  g->State = KIVK_READY;
  vk->GpusInUse += 1;
  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 41, "....|....|....|....|.|.|....|....|....|....");
  return 1;
}
