// GPU description, score and choice.
#include "Hrz1_Ha.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

// The device type sets a base and local memory adds to it. The bases lie 22000 apart, so memory
// decides only between GPUs of one type: a discrete GPU with 8 GiB of local memory gets 88108 and
// an integrated one with 64 GiB gets 66164. An accepted GPU scores at least 100, which keeps 0
// free to mean that it cannot serve.
u32 KiVK__GpuScore(const VkPhysicalDeviceProperties* properties, const VkPhysicalDeviceMemoryProperties* memory) {
  u32 api = properties->apiVersion;
  // Vulkan packs the major version from bit 22 and the minor into the ten bits from bit 12.
  // Version 1.3 is 0x403000, which gives 1 and 3 and passes; 1.2 stops here with score 0. Describe
  // makes the same test, so the two must change together.
  if ((api >> 22) == 0 || ((api >> 12) & 0x3FF) <= 2) return 0;
  u32 score;
  switch (properties->deviceType) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: score = 88100; break;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: score = 66100; break;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: score = 44100; break;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: score = 22100; break;
    default: score = 100; break;
  }
  for (u32 h = 0; h < memory->memoryHeapCount; ++h) {
    // Each heap is cut to whole GiB before it is added: a heap of 7.9 GiB adds 7, and two of 0.5
    // GiB add nothing.
    f32 gib = (f32)((f64)memory->memoryHeaps[h].size / (f64)(1ull << 30));
    if (memory->memoryHeaps[h].flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT) score += (u32)gib;
  }
  return score;
}

// The strict comparison keeps the earliest of equal scores: 66104, 88108, 88108 gives 1. Index 0
// is also the answer when the list is empty or every score is 0, so the result alone does not
// prove that the GPU can serve.
u32 KiVK__GpuBest(const u32* scores, u32 count) {
  u32 chosen = 0, best = 0;
  for (u32 i = 0; i < count; ++i)
    if (scores[i] > best) {
      chosen = i;
      best = scores[i];
    }
  return chosen;
}

// Later families overwrite earlier ones, and the two transfer roles take the last two transfer
// families. With 0 = graphics, compute and transfer, 1 = transfer, 2 = compute and transfer, the
// result is compute 2, graphics 0, KIVK_TRANSFER 2 and KIVK_TRANSFER2 1.
void KiVK__QueueRolesPick(const VkQueueFamilyProperties* families, u32 count, u32 roles[4]) {
  // The count is one past the last valid index and so marks a role without a family; Describe
  // tests for this value.
  for (u32 r = 0; r < 4; ++r) roles[r] = count;
  for (u32 i = 0; i < count; ++i) {
    if (families[i].queueCount == 0) continue;
    VkQueueFlags flags = families[i].queueFlags;
    if (flags & VK_QUEUE_COMPUTE_BIT) roles[KIVK_COMPUTE] = i;
    if (flags & VK_QUEUE_GRAPHICS_BIT) roles[KIVK_GRAPHICS] = i;
    if (flags & VK_QUEUE_TRANSFER_BIT) {
      // The earlier family must move down before it is overwritten, or both roles would name the
      // same family.
      roles[KIVK_TRANSFER2] = roles[KIVK_TRANSFER];
      roles[KIVK_TRANSFER] = i;
    }
  }
  // With fewer than two transfer families both roles fall back to graphics, even if one was found.
  // Vulkan lets graphics queues do transfers whether or not the family reports the flag. If
  // graphics is missing too, both roles hold the count.
  if (roles[KIVK_TRANSFER2] == count) roles[KIVK_TRANSFER] = roles[KIVK_TRANSFER2] = roles[KIVK_GRAPHICS];
}

// Vulkan wants each queue family named once when a device is created, while several roles may
// share one. Families come out in order of first use: roles 2, 0, 0, 0 give 2, 0 and return 2.
// Entries past the returned count are left unwritten, and the array needs room for four.
u32 KiVK__QueueFamiliesDistinct(const u32 roles[4], u32 families[4]) {
  u32 n = 0;
  for (u32 r = 0; r < 4; ++r) {
    bool listed = false;
    for (u32 k = 0; k < n; ++k) listed = listed || families[k] == roles[r];
    if (!listed) families[n++] = roles[r];
  }
  return n;
}

// Returns the first absent name in the order of the required table, or null when all four are
// offered. The pointer leads into that table and not into the offered list, so it outlives the
// list.
const char* KiVK__ExtensionMissing(const VkExtensionProperties* offered, u32 count) {
  bool found[4] = {};
  u32 found_count = 0;
  // The scan may stop once four are found because a name already found is not counted again; a
  // duplicate entry would otherwise end it early and leave a later name looking absent.
  for (u32 e = 0; e < count && found_count < 4; ++e)
    for (u32 k = 0; k < 4; ++k)
      if (!found[k] && strcmp(offered[e].extensionName, KiVK__KaBx__EXT_Tra__vpkutf8[k]) == 0) {
        found[k] = true;
        ++found_count;
      }
  for (u32 k = 0; k < 4; ++k)
    if (!found[k]) return KiVK__KaBx__EXT_Tra__vpkutf8[k];
  return nullptr;
}

// Fills out with the SDL names first, then with those optional names that the loader offers. SDL
// names go in even when the loader does not list them. Only pointers are stored, so the strings
// must outlive the use of out, and the offered list is changed on the way.
u32 KiVK__InstanceExtensionsSelect(const char* const* sdl_names, u32 sdl_count, VkExtensionProperties* offered,
                                   u32 offered_count, const char** out, u32 out_capacity, u32* optional_count) {
  u32 n = 0, optional = 0;
  // Every SDL name is requested; a matched loader entry is blanked so it cannot match twice.
  for (u32 i = 0; i < sdl_count && n < out_capacity; ++i) {
    out[n++] = sdl_names[i];
    i32 at = Utf8__TableIndexOf(sdl_names[i], (u32)strlen(sdl_names[i]) + 1, offered, sizeof(VkExtensionProperties),
                                (i32)offered_count);
    if (at >= 0) offered[at].extensionName[0] = 0;
  }
  for (const char* name : KiVK__InstanceExtensionsOptional) {
    i32 at = Utf8__TableIndexOf(name, (u32)strlen(name) + 1, offered, sizeof(VkExtensionProperties),
                                (i32)offered_count);
    // An optional name that SDL already asked for finds its entry blanked and is passed over here,
    // so it is neither requested twice nor counted as optional.
    if (at < 0 || n >= out_capacity) continue;
    offered[at].extensionName[0] = 0;
    out[n++] = name;
    ++optional;
  }
  if (optional_count) *optional_count = optional;
  return n;
}

namespace {

enum Verdict : u32 { kQualified = 0, kApiTooOld = 1, kUnfit = 2 };

// A GPU that is only being ranked and cannot serve gets score 0 and a log
// line; only the chosen GPU's failure goes to the reporter.
u32 Unfit(HriKx_v* ctx, KiVK__KaBx* g, u32 i, bool report, const char* what, i32 result) {
  // Describe stores the score before it checks queues and extensions, so it has to be taken back
  // here. Otherwise an unfit discrete GPU would still outrank an integrated one that can serve.
  g->Score = 0;
  if (report) {
    KiVK__ReportError(ctx, what, result, 1, i);
    return kUnfit;
  }
  ORV_LOG(ctx, 45, "KaBx[ %u ] Wi_0: %s (%s)", i, what, KiVK__EnumName(0, result));
  return kUnfit;
}

void LogMemory(HriKx_v* ctx, const VkPhysicalDeviceMemoryProperties& memory) {
  ORV_LOG(ctx, 40, "HrxKu: Ge_%d Tra_%d", (int)memory.memoryHeapCount, (int)memory.memoryTypeCount);
  for (u32 h = 0; h < memory.memoryHeapCount; ++h) {
    const VkMemoryHeap& heap = memory.memoryHeaps[h];
    f32 gib = (f32)((f64)heap.size / (f64)(1ull << 30));
    bool local = heap.flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT;
    ORV_LOG(ctx, 41, "HrxKuGe[%u]: %1.2f GiB Ge_x%X=%s%s", h, (f64)gib, (u32)heap.flags,
            KiVK__EnumName(6, local ? 1 : 2),
            (heap.flags & VK_MEMORY_HEAP_MULTI_INSTANCE_BIT) ? " MultiDev" : " SingleDev");
    for (u32 t = 0; t < memory.memoryTypeCount; ++t) {
      const VkMemoryType& type = memory.memoryTypes[t];
      if (type.heapIndex != h) continue;
      bool device = type.propertyFlags & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
      bool host = type.propertyFlags & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
      // Types that are neither device local nor host visible are left out, so the last choice in
      // the log line below can only mean host visible alone.
      if (!device && !host) continue;
      ORV_LOG(ctx, 40, "---- Tra_%u: Yz_x%X=%s + %s + %s", t, (u32)type.propertyFlags,
              KiVK__EnumName(7, (type.propertyFlags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT) ? 2 : 3),
              KiVK__EnumName(7, (type.propertyFlags & VK_MEMORY_PROPERTY_HOST_CACHED_BIT) ? 0 : 1),
              KiVK__EnumName(6, device && host ? 0 : device ? 1 : 2));
    }
  }
}

void LogLimits(HriKx_v* ctx, const VkPhysicalDeviceLimits& l) {
  ORV_LOG(ctx, 40, "REF: Sets_%u Smp_%u Ubo_%u Sso_%u Img(Smp_%u Stor_%u) Input_%u Res_%u", l.maxBoundDescriptorSets,
          l.maxPerStageDescriptorSamplers, l.maxPerStageDescriptorUniformBuffers,
          l.maxPerStageDescriptorStorageBuffers, l.maxPerStageDescriptorSampledImages,
          l.maxPerStageDescriptorStorageImages, l.maxPerStageDescriptorInputAttachments, l.maxPerStageResources);
  ORV_LOG(ctx, 40, "DEV: GiGy_%1.3f Gri_%d SyTru_Smu_%d", (f64)l.timestampPeriod, (int)l.timestampComputeAndGraphics,
          (int)l.discreteQueuePriorities);
  // These limits are 64-bit or pointer-sized in Vulkan; the casts make them match the 32-bit %u.
  ORV_LOG(ctx, 40, "MEM: Copy( Ofs_%u Row_%u ) Align( Map_%u Ubo_%u Sso_%u Tbo_%u )",
          (u32)l.optimalBufferCopyOffsetAlignment, (u32)l.optimalBufferCopyRowPitchAlignment,
          (u32)l.minMemoryMapAlignment, (u32)l.minUniformBufferOffsetAlignment,
          (u32)l.minStorageBufferOffsetAlignment, (u32)l.minTexelBufferOffsetAlignment);
  ORV_LOG(ctx, 40, "BUF: Push_%d 2D_%d[ %d ] 3D_%d UBO_%u SSO_%u", (int)l.maxPushConstantsSize,
          (int)l.maxImageDimension2D, (int)l.maxImageArrayLayers, (int)l.maxImageDimension3D, l.maxUniformBufferRange,
          l.maxStorageBufferRange);
  ORV_LOG(ctx, 40, "CALC: HrxKuDu_%u WzTa_%u, %u, %u TraFo_%u Gy_%u, %u, %u", l.maxComputeSharedMemorySize,
          l.maxComputeWorkGroupCount[0], l.maxComputeWorkGroupCount[1], l.maxComputeWorkGroupCount[2],
          l.maxComputeWorkGroupInvocations, l.maxComputeWorkGroupSize[0], l.maxComputeWorkGroupSize[1],
          l.maxComputeWorkGroupSize[2]);
}

// Stores the picked family of each role in the GPU's record and returns the family count, which
// the caller needs to recognise a role that found none.
u32 QueueFamilies(HriKx_v* ctx, KiVK* vk, KiVK__KaBx* g) {
  u32 count = 0;
  vk->Fn.GetPhysicalDeviceQueueFamilyProperties(g->Physical, &count, nullptr);
  // At least one element is requested because calloc of zero may return null, which would look
  // like a failed allocation.
  VkQueueFamilyProperties* families = (VkQueueFamilyProperties*)calloc(count ? count : 1, sizeof *families);
  if (!families) return 0;
  vk->Fn.GetPhysicalDeviceQueueFamilyProperties(g->Physical, &count, families);
  ORV_LOG(ctx, 41, "QUE_FAM: #%d", (int)count);
  for (u32 i = 0; i < count; ++i) {
    const VkQueueFamilyProperties& f = families[i];
    VkQueueFlags q = f.queueFlags;
    ORV_LOG(ctx, 40, "Tru[%d] Fo_%2d Gi_%ubts VeHu( %u %u %u ) %s%s%s%s%s", (int)i, (int)f.queueCount,
            f.timestampValidBits, f.minImageTransferGranularity.width, f.minImageTransferGranularity.height,
            f.minImageTransferGranularity.depth, (q & VK_QUEUE_COMPUTE_BIT) ? "Hro_" : "____",
            (q & VK_QUEUE_GRAPHICS_BIT) ? "Hry_" : "____", (q & VK_QUEUE_TRANSFER_BIT) ? "Cho_" : "____",
            (q & VK_QUEUE_SPARSE_BINDING_BIT) ? "Fy_" : "___", (q & 0x40) ? "PePoChy_" : "________");
  }
  u32 roles[4];
  KiVK__QueueRolesPick(families, count, roles);
  free(families);
  for (u32 r = 0; r < 4; ++r) g->Roles[r].Family = roles[r];
  ORV_LOG(ctx, 41, "Tru: Hro_%u Hry_%u KiCho_%u TxCho_%u", roles[0], roles[1], roles[2], roles[3]);
  return count;
}

// Fills the GPU's record from its Physical handle, which must be set before. The version is
// checked first, then the score, the roles and the extensions follow. The report flag changes only
// where a failure is sent, so a second call with it set repeats the same checks aloud.
u32 Describe(HriKx_v* ctx, u32 i, bool report) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  KiVK__KaBx* g = &vk->Gpus[i];
  VkPhysicalDeviceSubgroupSizeControlProperties size_control{};
  size_control.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SUBGROUP_SIZE_CONTROL_PROPERTIES;
  VkPhysicalDeviceSubgroupProperties subgroup{};
  subgroup.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_SUBGROUP_PROPERTIES;
  // The structures are linked from the tail, giving properties, id, subgroup, size_control. Each
  // needs its sType, by which the driver recognises it, and must live until the query returns.
  subgroup.pNext = &size_control;
  VkPhysicalDeviceIDProperties id{};
  id.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ID_PROPERTIES;
  id.pNext = &subgroup;
  VkPhysicalDeviceProperties2 properties{};
  properties.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
  properties.pNext = &id;
  vk->Fn.GetPhysicalDeviceProperties2(g->Physical, &properties);
  KiVK__FeatureChain features;
  KiVK__FeatureChainInit(&features);
  vk->Fn.GetPhysicalDeviceFeatures2(g->Physical, &features.Features);

  const VkPhysicalDeviceProperties& p = properties.properties;
  u32 api = p.apiVersion;
  if ((api >> 22) == 0 || ((api >> 12) & 0x3FF) <= 2) return kApiTooOld;
  memcpy(g->Name, p.deviceName, sizeof g->Name);
  // The copy takes as many bytes as the record's field holds, so a longer device name is cut and
  // needs this terminator.
  g->Name[sizeof g->Name - 1] = 0;
  memcpy(g->PipelineCacheId, p.pipelineCacheUUID, sizeof g->PipelineCacheId);
  u32 driver = p.driverVersion;
  // Vulkan leaves the layout of driverVersion to the vendor, so this split serves the log only.
  ORV_LOG(ctx, 41, "CHIP_KaBxVy_x%X VEND_KyVy_x%X DRV_JiVy_%u.%u.%u, API_KoVy_%u.%u", p.deviceID, p.vendorID,
          driver >> 22, (driver >> 14) & 0xFF, (driver >> 6) & 0xFF, (api >> 22) & 0x7F, (api >> 12) & 0x3FF);

  VkPhysicalDeviceMemoryProperties memory{};
  vk->Fn.GetPhysicalDeviceMemoryProperties(g->Physical, &memory);
  g->Score = KiVK__GpuScore(&p, &memory);
  LogMemory(ctx, memory);
  LogLimits(ctx, p.limits);
  // A count of 0 makes KiVK__QueryRange refuse, and frames on this GPU are then recorded without
  // timestamps.
  g->TimestampCount = (p.limits.timestampPeriod != 0 && p.limits.timestampComputeAndGraphics) ? KIVK_TIMESTAMPS : 0;
  // Nanoseconds per tick; KiVK__RecordCells multiplies by it and by 1e-6 to get milliseconds.
  g->TimestampPeriod = p.limits.timestampPeriod;

  u32 families = QueueFamilies(ctx, vk, g);
  if (g->Roles[KIVK_COMPUTE].Family == families)
    return Unfit(ctx, g, i, report, "No Compute Queue Found", KIVK_MISSING);
  // The transfer roles need no test of their own, since they have their own families or fall back
  // to this one.
  if (g->Roles[KIVK_GRAPHICS].Family == families)
    return Unfit(ctx, g, i, report, "No Rasterize Queue Found", KIVK_MISSING);

  u32 count = 0;
  VkResult r = vk->Fn.EnumerateDeviceExtensionProperties(g->Physical, nullptr, &count, nullptr);
  if (r != VK_SUCCESS) return Unfit(ctx, g, i, report, "Chip Extension Count Unavailable", r);
  if (count == 0) return Unfit(ctx, g, i, report, "Chip Extension Count Zero", KIVK_MISSING);
  ORV_LOG(ctx, 41, "KaEXT: %d", (int)count);
  VkExtensionProperties* offered = (VkExtensionProperties*)calloc(count, sizeof *offered);
  if (!offered) return Unfit(ctx, g, i, report, "Chip Extension List Unavailable", KIVK_MISSING);
  r = vk->Fn.EnumerateDeviceExtensionProperties(g->Physical, nullptr, &count, offered);
  const char* missing = r == VK_SUCCESS ? KiVK__ExtensionMissing(offered, count) : nullptr;
  free(offered);
  // A list that grew between the two calls comes back as VK_INCOMPLETE and also counts as a
  // failure here.
  if (r != VK_SUCCESS) return Unfit(ctx, g, i, report, "Chip Extension List Unavailable", r);
  if (missing) return Unfit(ctx, g, i, report, missing, KIVK_MISSING);

  ORV_LOG(ctx, 41, " ");
  ORV_LOG(ctx, 41, "----|----|----|----|-|-|----|----|----|----");
  return kQualified;
}

}  // namespace

u32 KiVK__GpuDescribe(HriKx_v* ctx, u32 gpu) { return Describe(ctx, gpu, false) == kQualified ? 1u : 0u; }

// Describes each GPU quietly, opens the one with the best score and returns GpusInUse as it stands
// after KiVK__GpuOpen.
u32 KiVK__GpuChoose(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  vk->GpusInUse = 0;
  u32 count = vk->GpuCount;
  VkPhysicalDevice* list = (VkPhysicalDevice*)calloc(count ? count : 1, sizeof *list);
  u32* verdicts = (u32*)calloc(count ? count : 1, sizeof *verdicts);
  u32* scores = (u32*)calloc(count ? count : 1, sizeof *scores);
  if (!list || !verdicts || !scores) {
    free(list);
    free(verdicts);
    free(scores);
    KiVK__ReportError(ctx, "Enum Chips", KIVK_MISSING, 0, 0);
    return 0;
  }
  // The count goes in as the capacity of the list and comes back as the number of handles written,
  // which bounds the loops below.
  VkResult r = vk->Fn.EnumeratePhysicalDevices(vk->Instance, &count, list);
  if (r != VK_SUCCESS) {
    free(list);
    free(verdicts);
    free(scores);
    KiVK__ReportError(ctx, "Enum Chips", r, 0, 0);
    return 0;
  }
  for (u32 i = 0; i < count; ++i) {
    vk->Gpus[i].Physical = list[i];
    verdicts[i] = Describe(ctx, i, false);
  }
  free(list);
  for (u32 i = 0; i < count; ++i) {
    scores[i] = vk->Gpus[i].Score;
    ORV_LOG(ctx, 41, "KaBx[ %u ]: Wi_%u @ %s", i, scores[i], vk->Gpus[i].Name);
  }
  // A qualified GPU scores at least 100 and an unfit one 0, so an unfit GPU is chosen only when no
  // score is above 0.
  u32 chosen = KiVK__GpuBest(scores, count);
  u32 verdict = count ? verdicts[chosen] : (u32)kQualified;
  free(scores);
  free(verdicts);
  ORV_LOG(ctx, 46, "VK_CHIP CHOSEN: #%u/%u HaVu_%u", chosen, vk->GpuCount, vk->Gpus[chosen].Score);
  // The chosen GPU cannot serve: now its failure is reported.
  if (verdict == kUnfit && Describe(ctx, chosen, true) != kQualified) return 0;
  // Also reached when the second, reporting Describe finds the chosen GPU qualified after all.
  KiVK__GpuOpen(ctx, chosen);
  ORV_LOG(ctx, 43, "Chips[ Using_%u / Avail_%u ]", vk->GpusInUse, vk->GpuCount);
  return vk->GpusInUse;
}
