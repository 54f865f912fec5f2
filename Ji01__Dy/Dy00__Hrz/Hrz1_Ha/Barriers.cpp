// Pipeline barriers of the frame and the empty command-buffer begin.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

// Records pipeline barriers through the GPU's function table and turns a graphics command buffer
// into an empty one. Each barrier function issues one dependency into a command buffer that must
// already be recording, and returns 1 because the Vulkan command gives no result to check.
// KiVK__CommandBufferBegin closes the buffer again before it returns, so a barrier cannot be
// recorded into it without another begin.
u32 KiVK__BarrierExecution(HriKx_v*, KiVK__KaBx* g, VkCommandBuffer cb, VkPipelineStageFlags stages) {
  g->Fn.CmdPipelineBarrier(cb, stages, stages, 0, 0, nullptr, 0, nullptr, 0, nullptr);
  return 1;
}

u32 KiVK__BarrierMemory(HriKx_v*, KiVK__KaBx* g, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                        VkAccessFlags src_access, VkPipelineStageFlags dst_stages, VkAccessFlags dst_access) {
  VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER, nullptr, src_access, dst_access};
  g->Fn.CmdPipelineBarrier(cb, src_stages, dst_stages, 0, 1, &barrier, 0, nullptr, 0, nullptr);
  return 1;
}

u32 KiVK__BarrierBuffer(HriKx_v*, KiVK__KaBx* g, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                        VkAccessFlags src_access, VkPipelineStageFlags dst_stages, VkAccessFlags dst_access,
                        VkBuffer buffer, VkDeviceSize offset, VkDeviceSize size) {
  VkBufferMemoryBarrier barrier{VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
  barrier.srcAccessMask = src_access;
  barrier.dstAccessMask = dst_access;
  // Equal, ignored families mean no queue ownership transfer: the barrier only orders accesses and
  // makes writes visible.
  barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.buffer = buffer;
  barrier.offset = offset;
  barrier.size = size;
  g->Fn.CmdPipelineBarrier(cb, src_stages, dst_stages, 0, 0, nullptr, 1, &barrier, 0, nullptr);
  return 1;
}

u32 KiVK__BarrierImage(HriKx_v*, KiVK__KaBx* g, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                       VkAccessFlags src_access, VkImageLayout old_layout, VkPipelineStageFlags dst_stages,
                       VkAccessFlags dst_access, VkImageLayout new_layout, VkImage image) {
  VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
  barrier.srcAccessMask = src_access;
  barrier.dstAccessMask = dst_access;
  // An old layout of VK_IMAGE_LAYOUT_UNDEFINED lets the driver discard the image's contents, so
  // pass the real layout when the pixels must survive.
  barrier.oldLayout = old_layout;
  barrier.newLayout = new_layout;
  barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = image;
  // Only mip level 0 of array layer 0 changes layout; further levels or layers would keep their
  // old one.
  barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  g->Fn.CmdPipelineBarrier(cb, src_stages, dst_stages, 0, 0, nullptr, 0, nullptr, 1, &barrier);
  return 1;
}

u32 KiVK__CommandBufferBegin(HriKx_v* ctx, KiVK__KaBx* g, u32 index) {
  const KiVK__QueueRole& q = g->Roles[KIVK_GRAPHICS];
  // A missing array or an index past the count returns 0 without a report, unlike the Vulkan
  // failures below.
  if (!q.CommandBuffers || index >= q.CommandBufferCount) return 0;
  VkCommandBuffer cb = q.CommandBuffers[index];
  VkResult r = g->Fn.ResetCommandBuffer(cb, 0);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Reset Cmd Buf", r, 7, index);
    return 0;
  }
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  // Simultaneous use lets the buffer be submitted again while an earlier submission of it is still
  // pending.
  begin.flags = VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
  r = g->Fn.BeginCommandBuffer(cb, &begin);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Begin Cmd Buf", r, 7, index);
    return 0;
  }
  r = g->Fn.EndCommandBuffer(cb);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "End Cmd Buf", r, 7, index);
    return 0;
  }
  return 1;
}
