// The per-GPU objects every dispatch binds: one storage-image set layout, a
// pipeline layout with 128 bytes of push constants, a descriptor pool with a
// set per swapchain image, a sampler, and the graphics role's command pool
// with its command buffers.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>

// Creates, fills and destroys the Vulkan objects kept in one GPU's record, addressed by slot or
// queue role. A failed creation reports the error, leaves a null in the record and returns 0, and
// the destroyers skip nulls and clear what they destroy, so teardown can follow a partial setup or
// run twice. The set layout must exist before the pipeline layout and the descriptor set, which
// also needs its pool, and the command pool must exist before its buffers. Reports about queue
// roles carry the GPU's position in the Gpus array, or 0 when there is no global Vulkan state.
static u32 GpuIndex(const KiVK__KaBx* g) {
  const KiVK* vk = (const KiVK*)SyKi_l.KiVK_v;
  return vk ? (u32)(g - vk->Gpus) : 0;
}

u32 KiVK__CreateSetLayout(HriKx_v* ctx, KiVK__KaBx* g, u32 slot) {
  // Binding 0 holds a single storage image visible to compute shaders only.
  // KiVK__WriteDescriptorSet writes this same descriptor type, so a change here has to be made
  // there too.
  VkDescriptorSetLayoutBinding binding{0, VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr};
  VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  info.bindingCount = 1;
  info.pBindings = &binding;
  VkResult r = g->Fn.CreateDescriptorSetLayout(g->Device, &info, nullptr, &g->SetLayouts[slot]);
  if (r != VK_SUCCESS) {
    g->SetLayouts[slot] = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Create DescriptorSetLayout", r, 1, slot);
    return 0;
  }
  return 1;
}

u32 KiVK__CreatePipelineLayout(HriKx_v* ctx, KiVK__KaBx* g, u32 slot, u32 set_layout) {
  // The range starts at offset 0 and belongs to the compute stage alone, so pushes made with this
  // layout must name that stage.
  VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, KIVK_PUSH_BYTES};
  VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  info.setLayoutCount = 1;
  info.pSetLayouts = &g->SetLayouts[set_layout];
  info.pushConstantRangeCount = 1;
  info.pPushConstantRanges = &push;
  VkResult r = g->Fn.CreatePipelineLayout(g->Device, &info, nullptr, &g->PipelineLayouts[slot]);
  if (r != VK_SUCCESS) {
    g->PipelineLayouts[slot] = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Add Pipeline Layout", r, 7, slot);
    return 0;
  }
  return 1;
}

u32 KiVK__CreateDescriptorPool(HriKx_v* ctx, KiVK__KaBx* g, u32 slot) {
  // These counts are totals for the whole pool, not per set. With one storage image in each set,
  // 256 sets use up exactly the 256 storage-image descriptors.
  static constexpr VkDescriptorPoolSize kSizes[5] = {{VK_DESCRIPTOR_TYPE_SAMPLER, 16},
                                                     {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 256},
                                                     {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, 256},
                                                     {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, 256},
                                                     {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 256}};
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  // No flag allows freeing single sets, so a set's place comes back only when the whole pool is
  // reset or destroyed.
  info.maxSets = 256;
  info.poolSizeCount = 5;
  info.pPoolSizes = kSizes;
  VkResult r = g->Fn.CreateDescriptorPool(g->Device, &info, nullptr, &g->DescriptorPools[slot]);
  if (r != VK_SUCCESS) {
    g->DescriptorPools[slot] = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Create Descriptor Pool", r, 7, slot);
    return 0;
  }
  return 1;
}

u32 KiVK__AllocateDescriptorSet(HriKx_v* ctx, KiVK__KaBx* g, u32 set_layout, u32 pool, u32 set) {
  VkDescriptorSetAllocateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  info.descriptorPool = g->DescriptorPools[pool];
  info.descriptorSetCount = 1;
  info.pSetLayouts = &g->SetLayouts[set_layout];
  VkResult r = g->Fn.AllocateDescriptorSets(g->Device, &info, &g->DescriptorSets[set]);
  if (r != VK_SUCCESS) {
    g->DescriptorSets[set] = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Add Descriptor Set ", r, 7, set);
    return 0;
  }
  return 1;
}

u32 KiVK__CreateSampler(HriKx_v* ctx, KiVK__KaBx* g, u32 slot) {
  VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  info.magFilter = VK_FILTER_LINEAR;
  info.minFilter = VK_FILTER_LINEAR;
  info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
  info.addressModeU = info.addressModeV = info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  // Anisotropy and comparison stay disabled by the zeroed fields, so this value and the compare
  // operation have no effect.
  info.maxAnisotropy = 1.0f;
  info.compareOp = VK_COMPARE_OP_NEVER;
  info.minLod = 0.0f;
  // A limit of 64 is above any real mip chain, so the view's own level count decides the smallest
  // level sampled.
  info.maxLod = 64.0f;
  info.borderColor = (VkBorderColor)0;
  VkResult r = g->Fn.CreateSampler(g->Device, &info, nullptr, &g->Samplers[slot]);
  if (r != VK_SUCCESS) {
    g->Samplers[slot] = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Add Sampler Set ", r, 7, slot);
    return 0;
  }
  return 1;
}

u32 KiVK__CreateCommandPool(HriKx_v* ctx, KiVK__KaBx* g, u32 role) {
  VkCommandPoolCreateInfo info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
  // The reset flag is what permits KiVK__CommandBufferBegin to reset one buffer by itself; without
  // it only the whole pool could be reset.
  info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT | VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  // Buffers from this pool may be submitted only to queues of this family, so the role's family
  // must be chosen beforehand.
  info.queueFamilyIndex = g->Roles[role].Family;
  VkResult r = g->Fn.CreateCommandPool(g->Device, &info, nullptr, &g->Roles[role].CommandPool);
  if (r != VK_SUCCESS) {
    g->Roles[role].CommandPool = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "TaBry Chz", r, 1, GpuIndex(g));
    return 0;
  }
  return 1;
}

// The role's CommandBufferCount must be set beforehand; a count of 0 returns 0 without a report.
// The array pointer is overwritten, so an earlier array has to go through KiVK__FreeCommandBuffers
// first.
u32 KiVK__AllocateCommandBuffers(HriKx_v* ctx, KiVK__KaBx* g, u32 role) {
  KiVK__QueueRole& q = g->Roles[role];
  if (q.CommandBufferCount == 0) return 0;
  q.CommandBuffers = (VkCommandBuffer*)calloc(q.CommandBufferCount, sizeof(VkCommandBuffer));
  if (!q.CommandBuffers) {
    // No Vulkan call has failed here, so KIVK_MISSING stands in the place of a result code.
    KiVK__ReportError(ctx, "Heap Alloc CmdBuf", KIVK_MISSING, 5, GpuIndex(g));
    return 0;
  }
  VkCommandBufferAllocateInfo info{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  info.commandPool = q.CommandPool;
  info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  info.commandBufferCount = q.CommandBufferCount;
  VkResult r = g->Fn.AllocateCommandBuffers(g->Device, &info, q.CommandBuffers);
  if (r != VK_SUCCESS) {
    // Dropping the array as well keeps a non-null CommandBuffers meaning that the buffers were
    // allocated, which is what KiVK__CommandBufferBegin tests.
    free(q.CommandBuffers);
    q.CommandBuffers = nullptr;
    KiVK__ReportError(ctx, "KuBry Chz", r, 5, GpuIndex(g));
    return 0;
  }
  return 1;
}

void KiVK__DestroySetLayout(HriKx_v*, KiVK__KaBx* g, u32 slot) {
  if (g->SetLayouts[slot]) g->Fn.DestroyDescriptorSetLayout(g->Device, g->SetLayouts[slot], nullptr);
  g->SetLayouts[slot] = VK_NULL_HANDLE;
}

void KiVK__DestroyPipelineLayout(HriKx_v*, KiVK__KaBx* g, u32 slot) {
  if (g->PipelineLayouts[slot]) g->Fn.DestroyPipelineLayout(g->Device, g->PipelineLayouts[slot], nullptr);
  g->PipelineLayouts[slot] = VK_NULL_HANDLE;
}

void KiVK__DestroyDescriptorPool(HriKx_v*, KiVK__KaBx* g, u32 slot) {
  if (g->DescriptorPools[slot]) g->Fn.DestroyDescriptorPool(g->Device, g->DescriptorPools[slot], nullptr);
  g->DescriptorPools[slot] = VK_NULL_HANDLE;
}

void KiVK__DestroySampler(HriKx_v*, KiVK__KaBx* g, u32 slot) {
  if (g->Samplers[slot]) g->Fn.DestroySampler(g->Device, g->Samplers[slot], nullptr);
  g->Samplers[slot] = VK_NULL_HANDLE;
}

// Must run before KiVK__DestroyCommandPool, since destroying the pool frees its buffers and would
// leave the array holding dead handles. The count is kept, so the same number can be allocated
// again.
void KiVK__FreeCommandBuffers(HriKx_v*, KiVK__KaBx* g, u32 role) {
  KiVK__QueueRole& q = g->Roles[role];
  if (!q.CommandBuffers) return;
  // Without a pool there is nothing to return to Vulkan, and only the host array is released.
  if (q.CommandPool && q.CommandBufferCount)
    g->Fn.FreeCommandBuffers(g->Device, q.CommandPool, q.CommandBufferCount, q.CommandBuffers);
  free(q.CommandBuffers);
  q.CommandBuffers = nullptr;
}

void KiVK__DestroyCommandPool(HriKx_v*, KiVK__KaBx* g, u32 role) {
  KiVK__QueueRole& q = g->Roles[role];
  if (q.CommandPool) g->Fn.DestroyCommandPool(g->Device, q.CommandPool, nullptr);
  q.CommandPool = VK_NULL_HANDLE;
}

// The set must not be in use by a pending command buffer, because the update takes effect at once
// rather than in submission order. A set index out of range or a set that was never allocated is
// ignored silently.
void KiVK__WriteDescriptorSet(HriKx_v*, KiVK__KaBx* g, u32 set, u32 binding, VkImageView view, u32 sampler) {
  if (set >= KIVK_OBJECT_SLOTS || !g->DescriptorSets[set]) return;
  // Vulkan ignores the sampler for a storage image. The image must be in the general layout when
  // the dispatch runs, which a barrier such as KiVK__BarrierImage can bring about.
  VkDescriptorImageInfo image{g->Samplers[sampler], view, VK_IMAGE_LAYOUT_GENERAL};
  VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
  write.dstSet = g->DescriptorSets[set];
  write.dstBinding = binding;
  write.dstArrayElement = 0;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_IMAGE;
  write.pImageInfo = &image;
  g->Fn.UpdateDescriptorSets(g->Device, 1, &write, 0, nullptr);
}
