// Fixed name tables of the renderer: the functions it loads and the
// extensions it asks for.
#include "Hrz1_Ha.h"

// Holds the Vulkan names the renderer looks up or requests, as constant arrays whose positions
// carry meaning. KiVK__InstanceCreate stores the function for name k in the k-th pointer of
// vk->Fn, so index 1 here is what the start later calls as Fn.EnumeratePhysicalDevices. A name
// must be added, moved or removed together with its member, and names the renderer cannot do
// without belong in the first KIVK_INSTANCE_REQUIRED places.
const char* const KiVK__InstanceFunctionNames[KIVK_INSTANCE_FUNCTIONS] = {
    "vkDestroyInstance",
    "vkEnumeratePhysicalDevices",
    "vkEnumerateDeviceExtensionProperties",
    "vkCreateDevice",
    "vkGetDeviceProcAddr",
    "vkGetPhysicalDeviceFeatures2",
    "vkGetPhysicalDeviceProperties2",
    "vkGetPhysicalDeviceQueueFamilyProperties",
    "vkGetPhysicalDeviceMemoryProperties",
    "vkGetPhysicalDeviceFormatProperties",
    "vkGetPhysicalDeviceImageFormatProperties",
    "vkGetPhysicalDeviceSurfaceCapabilitiesKHR",
    "vkGetPhysicalDeviceSurfaceFormatsKHR",
    "vkGetPhysicalDeviceSurfacePresentModesKHR",
    "vkGetPhysicalDeviceSurfaceSupportKHR",
    "vkDestroySurfaceKHR",
    "vkGetPhysicalDeviceDisplayPropertiesKHR",
    "vkGetDisplayModePropertiesKHR",
};

// Covers compute work, copies, queries and presenting; there are no draw or render pass commands.
// The KHR entries, vkQueuePresentKHR and the swapchain group at the end, exist only on a device
// created with VK_KHR_swapchain. The array has a fixed size, so a surplus name fails to compile,
// but a missing one leaves a null pointer at the end.
const char* const KiVK__DeviceFunctionNames[KIVK_DEVICE_FUNCTIONS] = {
    "vkDestroyDevice", "vkDeviceWaitIdle", "vkGetDeviceQueue", "vkQueuePresentKHR", "vkQueueSubmit",
    "vkQueueWaitIdle", "vkMapMemory", "vkUnmapMemory", "vkCreateFence", "vkResetFences", "vkWaitForFences",
    "vkGetFenceStatus", "vkDestroyFence", "vkCreateSemaphore", "vkDestroySemaphore", "vkCreateCommandPool",
    "vkDestroyCommandPool", "vkAllocateCommandBuffers", "vkFreeCommandBuffers", "vkBeginCommandBuffer",
    "vkEndCommandBuffer", "vkResetCommandBuffer", "vkCmdBindDescriptorSets", "vkCmdBindPipeline",
    "vkCmdPushConstants", "vkCmdDispatch", "vkCmdDispatchIndirect", "vkCmdBeginQuery", "vkCmdEndQuery",
    "vkCmdResetQueryPool", "vkCmdWriteTimestamp", "vkCmdCopyQueryPoolResults", "vkCmdPipelineBarrier",
    "vkCmdFillBuffer", "vkCmdCopyBuffer", "vkCmdCopyImageToBuffer", "vkCmdUpdateBuffer", "vkCmdCopyImage",
    "vkCmdBlitImage", "vkCmdCopyBufferToImage", "vkCmdClearColorImage", "vkCreateDescriptorSetLayout",
    "vkDestroyDescriptorSetLayout", "vkCreateDescriptorPool", "vkDestroyDescriptorPool", "vkAllocateDescriptorSets",
    "vkUpdateDescriptorSets", "vkFreeDescriptorSets", "vkCreatePipelineLayout", "vkDestroyPipelineLayout",
    "vkCreatePipelineCache", "vkDestroyPipelineCache", "vkGetPipelineCacheData", "vkCreateComputePipelines",
    "vkDestroyPipeline", "vkCreateQueryPool", "vkDestroyQueryPool", "vkGetQueryPoolResults", "vkCreateShaderModule",
    "vkDestroyShaderModule", "vkCreateBuffer", "vkDestroyBuffer", "vkCreateSampler", "vkDestroySampler",
    "vkCreateImage", "vkDestroyImage", "vkCreateImageView", "vkDestroyImageView", "vkGetImageSubresourceLayout",
    "vkCreateSwapchainKHR", "vkGetSwapchainImagesKHR", "vkAcquireNextImageKHR", "vkDestroySwapchainKHR",
};

// The order agrees with category 10 of KiVK__EnumName, where values 0 to 3 describe these same
// four extensions, so keep the two in step.
const char* const KiVK__KaBx__EXT_Tra__vpkutf8[4] = {
    "VK_KHR_swapchain",
    "VK_KHR_8bit_storage",
    "VK_KHR_16bit_storage",
    "VK_EXT_host_query_reset",
};

// The last name is one no loader offers: it shows that absent names are left out.
const char* const KiVK__InstanceExtensionsOptional[4] = {
    "VK_EXT_debug_utils",
    "VK_KHR_display",
    "VK_EXT_swapchain_colorspace",
    "TEST_IF_BOGUS_ENTRIES_SKIPPED",
};
