// The start-up objects of a ready GPU, made once after its presenters.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

static void LimitsRead(KiVK* vk, KiVK__KaBx* g) {
  VkPhysicalDeviceProperties2 properties{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
  vk->Fn.GetPhysicalDeviceProperties2(g->Physical, &properties);
  const VkPhysicalDeviceLimits& l = properties.properties.limits;
  for (u32 k = 0; k < 3; ++k) {
    g->Limits.GroupCount[k] = l.maxComputeWorkGroupCount[k];
    g->Limits.GroupSize[k] = l.maxComputeWorkGroupSize[k];
  }
  g->Limits.Invocations = l.maxComputeWorkGroupInvocations;
}

// Every query starts out reset, so a read of one that no frame has written
// yet is "not ready" rather than undefined.
static void QueriesReset(KiVK__KaBx* g) {
  if (!g->QueryPool || g->TimestampCount == 0) return;
  const KiVK__DeviceFunctions& f = g->Fn;
  VkCommandBuffer cb = g->Roles[KIVK_GRAPHICS].CommandBuffers[0];
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  if (f.BeginCommandBuffer(cb, &begin) != VK_SUCCESS) return;
  f.CmdResetQueryPool(cb, g->QueryPool, 0, g->TimestampCount);
  if (f.EndCommandBuffer(cb) != VK_SUCCESS) return;
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &cb;
  VkQueue queue = g->Roles[KIVK_GRAPHICS].Queue;
  if (f.QueueSubmit(queue, 1, &submit, VK_NULL_HANDLE) == VK_SUCCESS) f.QueueWaitIdle(queue);
}

u32 KiVK__StartupTasks(HriKx_v* ctx, KiVK__KaBx* g) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || g->State != KIVK_READY) return 0;
  u32 gi = (u32)(g - vk->Gpus);
  LimitsRead(vk, g);

  // Each presenter owns a range of descriptor sets and command buffers, one
  // per image; a range that would pass the GPU's 32 sets is cut short.
  KiVK__QueueRole& graphics = g->Roles[KIVK_GRAPHICS];
  u32 count = KIVK_FIRST_PRESENTER_INDEX;
  for (u32 p = 0; p < vk->PresenterCount; ++p) {
    KiVK__KaGwa* pr = &vk->Presenters[p];
    if (pr->State != KIVK_READY || pr->Gpu != gi) continue;
    pr->FirstIndex = count;
    u32 room = count < KIVK_OBJECT_SLOTS ? KIVK_OBJECT_SLOTS - count : 0;
    pr->SlotRange = pr->ImageCount < room ? pr->ImageCount : room;
    if (pr->SlotRange < pr->ImageCount)
      ORV_LOG(ctx, 45, "KaGwa_%u: JaPoFo_%u but only %u Sets left on KaBx_%u", p, pr->ImageCount, pr->SlotRange, gi);
    count += pr->SlotRange;
  }
  graphics.CommandBufferCount = count;

  if (!KiVK__CreateCommandPool(ctx, g, KIVK_GRAPHICS)) return 0;
  if (!KiVK__AllocateCommandBuffers(ctx, g, KIVK_GRAPHICS)) return 0;
  if (!KiVK__CreateSampler(ctx, g, 0)) return 0;
  if (!KiVK__CreateSetLayout(ctx, g, 0)) return 0;
  if (!KiVK__CreateDescriptorPool(ctx, g, 0)) return 0;
  if (!KiVK__CreatePipelineLayout(ctx, g, 0, 0)) return 0;

  for (u32 p = 0; p < vk->PresenterCount; ++p) {
    KiVK__KaGwa* pr = &vk->Presenters[p];
    if (pr->State != KIVK_READY || pr->Gpu != gi) continue;
    for (u32 i = 0; i < pr->SlotRange; ++i) {
      u32 set = pr->FirstIndex + i;
      if (!KiVK__AllocateDescriptorSet(ctx, g, 0, 0, set)) return 0;
      KiVK__WriteDescriptorSet(ctx, g, set, 0, pr->Views[i], 0);
    }
  }
  QueriesReset(g);
  return 1;
}
