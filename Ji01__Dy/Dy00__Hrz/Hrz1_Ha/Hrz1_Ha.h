// Renderer: Vulkan compute renderer record, set-up and teardown, the error
// reporter and the diagnostic names.
#pragma once

#include "Orvanta.h"
#include "Hrx6_Ku.h"

#include <vulkan/vulkan_core.h>

constexpr u32 KIVK_PROGRAMS = 56;
constexpr u32 KIVK_VARIANTS = 128;
constexpr u32 KIVK_OBJECT_SLOTS = 32;
constexpr u32 KIVK_ERROR_CLASSES = 10;
constexpr u32 KIVK_TIMESTAMPS = 520;
constexpr i32 KIVK_MISSING = -14;  // a needed value is missing (null function, zero count, failed allocation)

// Record states.
enum KiVK__State : u32 { KIVK_NEVER_MADE = 0, KIVK_READY = 5, KIVK_CREATING = 12, KIVK_REMOVED = 15 };

// Queue roles of a GPU.
enum KiVK__Role : u32 { KIVK_COMPUTE = 0, KIVK_GRAPHICS = 1, KIVK_TRANSFER = 2, KIVK_TRANSFER2 = 3 };

struct KiVK__ProgramSlot {
  u64 Stamp;       // 0 not compiled, 1 compiled or attempted
  u32 SpirvSize;   // bytes
  u32* Spirv;      // malloc'd by the shader-compiler module
};
static_assert(sizeof(KiVK__ProgramSlot) == 24);
static_assert(offsetof(KiVK__ProgramSlot, SpirvSize) == 8);
static_assert(offsetof(KiVK__ProgramSlot, Spirv) == 16);

struct KiVK__PipelineEntry {
  u64 Stamp;  // the program slot's stamp when built; 0 never built
  VkShaderModule Module;
  VkPipeline Pipeline;
  VkPipelineCache Cache;
};
static_assert(sizeof(KiVK__PipelineEntry) == 32);

struct KiVK__QueueRole {
  u32 Family;              // = family count while none was found
  u32 CommandBufferCount;
  VkQueue Queue;
  VkCommandPool CommandPool;          // graphics role only
  VkCommandBuffer* CommandBuffers;    // graphics role only
};
static_assert(sizeof(KiVK__QueueRole) == 32);
static_assert(offsetof(KiVK__QueueRole, Queue) == 8);
static_assert(offsetof(KiVK__QueueRole, CommandBuffers) == 24);

// Instance functions, in table order: 16 required, then two that may be null.
struct KiVK__InstanceFunctions {
  PFN_vkDestroyInstance DestroyInstance;
  PFN_vkEnumeratePhysicalDevices EnumeratePhysicalDevices;
  PFN_vkEnumerateDeviceExtensionProperties EnumerateDeviceExtensionProperties;
  PFN_vkCreateDevice CreateDevice;
  PFN_vkGetDeviceProcAddr GetDeviceProcAddr;
  PFN_vkGetPhysicalDeviceFeatures2 GetPhysicalDeviceFeatures2;
  PFN_vkGetPhysicalDeviceProperties2 GetPhysicalDeviceProperties2;
  PFN_vkGetPhysicalDeviceQueueFamilyProperties GetPhysicalDeviceQueueFamilyProperties;
  PFN_vkGetPhysicalDeviceMemoryProperties GetPhysicalDeviceMemoryProperties;
  PFN_vkGetPhysicalDeviceFormatProperties GetPhysicalDeviceFormatProperties;
  PFN_vkGetPhysicalDeviceImageFormatProperties GetPhysicalDeviceImageFormatProperties;
  PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR GetPhysicalDeviceSurfaceCapabilitiesKHR;
  PFN_vkGetPhysicalDeviceSurfaceFormatsKHR GetPhysicalDeviceSurfaceFormatsKHR;
  PFN_vkGetPhysicalDeviceSurfacePresentModesKHR GetPhysicalDeviceSurfacePresentModesKHR;
  PFN_vkGetPhysicalDeviceSurfaceSupportKHR GetPhysicalDeviceSurfaceSupportKHR;
  PFN_vkDestroySurfaceKHR DestroySurfaceKHR;
  PFN_vkGetPhysicalDeviceDisplayPropertiesKHR GetPhysicalDeviceDisplayPropertiesKHR;
  PFN_vkGetDisplayModePropertiesKHR GetDisplayModePropertiesKHR;
};
constexpr u32 KIVK_INSTANCE_FUNCTIONS = 18;
constexpr u32 KIVK_INSTANCE_REQUIRED = 16;
static_assert(sizeof(KiVK__InstanceFunctions) == KIVK_INSTANCE_FUNCTIONS * sizeof(void*));
ORV_API const char* const KiVK__InstanceFunctionNames[KIVK_INSTANCE_FUNCTIONS];

// Device functions, in table order; all required.
struct KiVK__DeviceFunctions {
  PFN_vkDestroyDevice DestroyDevice;
  PFN_vkDeviceWaitIdle DeviceWaitIdle;
  PFN_vkGetDeviceQueue GetDeviceQueue;
  PFN_vkQueuePresentKHR QueuePresentKHR;
  PFN_vkQueueSubmit QueueSubmit;
  PFN_vkQueueWaitIdle QueueWaitIdle;
  PFN_vkMapMemory MapMemory;
  PFN_vkUnmapMemory UnmapMemory;
  PFN_vkCreateFence CreateFence;
  PFN_vkResetFences ResetFences;
  PFN_vkWaitForFences WaitForFences;
  PFN_vkGetFenceStatus GetFenceStatus;
  PFN_vkDestroyFence DestroyFence;
  PFN_vkCreateSemaphore CreateSemaphore;
  PFN_vkDestroySemaphore DestroySemaphore;
  PFN_vkCreateCommandPool CreateCommandPool;
  PFN_vkDestroyCommandPool DestroyCommandPool;
  PFN_vkAllocateCommandBuffers AllocateCommandBuffers;
  PFN_vkFreeCommandBuffers FreeCommandBuffers;
  PFN_vkBeginCommandBuffer BeginCommandBuffer;
  PFN_vkEndCommandBuffer EndCommandBuffer;
  PFN_vkResetCommandBuffer ResetCommandBuffer;
  PFN_vkCmdBindDescriptorSets CmdBindDescriptorSets;
  PFN_vkCmdBindPipeline CmdBindPipeline;
  PFN_vkCmdPushConstants CmdPushConstants;
  PFN_vkCmdDispatch CmdDispatch;
  PFN_vkCmdDispatchIndirect CmdDispatchIndirect;
  PFN_vkCmdBeginQuery CmdBeginQuery;
  PFN_vkCmdEndQuery CmdEndQuery;
  PFN_vkCmdResetQueryPool CmdResetQueryPool;
  PFN_vkCmdWriteTimestamp CmdWriteTimestamp;
  PFN_vkCmdCopyQueryPoolResults CmdCopyQueryPoolResults;
  PFN_vkCmdPipelineBarrier CmdPipelineBarrier;
  PFN_vkCmdFillBuffer CmdFillBuffer;
  PFN_vkCmdCopyBuffer CmdCopyBuffer;
  PFN_vkCmdCopyImageToBuffer CmdCopyImageToBuffer;
  PFN_vkCmdUpdateBuffer CmdUpdateBuffer;
  PFN_vkCmdCopyImage CmdCopyImage;
  PFN_vkCmdBlitImage CmdBlitImage;
  PFN_vkCmdCopyBufferToImage CmdCopyBufferToImage;
  PFN_vkCmdClearColorImage CmdClearColorImage;
  PFN_vkCreateDescriptorSetLayout CreateDescriptorSetLayout;
  PFN_vkDestroyDescriptorSetLayout DestroyDescriptorSetLayout;
  PFN_vkCreateDescriptorPool CreateDescriptorPool;
  PFN_vkDestroyDescriptorPool DestroyDescriptorPool;
  PFN_vkAllocateDescriptorSets AllocateDescriptorSets;
  PFN_vkUpdateDescriptorSets UpdateDescriptorSets;
  PFN_vkFreeDescriptorSets FreeDescriptorSets;
  PFN_vkCreatePipelineLayout CreatePipelineLayout;
  PFN_vkDestroyPipelineLayout DestroyPipelineLayout;
  PFN_vkCreatePipelineCache CreatePipelineCache;
  PFN_vkDestroyPipelineCache DestroyPipelineCache;
  PFN_vkGetPipelineCacheData GetPipelineCacheData;
  PFN_vkCreateComputePipelines CreateComputePipelines;
  PFN_vkDestroyPipeline DestroyPipeline;
  PFN_vkCreateQueryPool CreateQueryPool;
  PFN_vkDestroyQueryPool DestroyQueryPool;
  PFN_vkGetQueryPoolResults GetQueryPoolResults;
  PFN_vkCreateShaderModule CreateShaderModule;
  PFN_vkDestroyShaderModule DestroyShaderModule;
  PFN_vkCreateBuffer CreateBuffer;
  PFN_vkDestroyBuffer DestroyBuffer;
  PFN_vkCreateSampler CreateSampler;
  PFN_vkDestroySampler DestroySampler;
  PFN_vkCreateImage CreateImage;
  PFN_vkDestroyImage DestroyImage;
  PFN_vkCreateImageView CreateImageView;
  PFN_vkDestroyImageView DestroyImageView;
  PFN_vkGetImageSubresourceLayout GetImageSubresourceLayout;
  PFN_vkCreateSwapchainKHR CreateSwapchainKHR;
  PFN_vkGetSwapchainImagesKHR GetSwapchainImagesKHR;
  PFN_vkAcquireNextImageKHR AcquireNextImageKHR;
  PFN_vkDestroySwapchainKHR DestroySwapchainKHR;
};
constexpr u32 KIVK_DEVICE_FUNCTIONS = 73;
static_assert(sizeof(KiVK__DeviceFunctions) == KIVK_DEVICE_FUNCTIONS * sizeof(void*));
ORV_API const char* const KiVK__DeviceFunctionNames[KIVK_DEVICE_FUNCTIONS];

// The device limits the frame and the pipelines respect.
struct KiVK__ComputeLimits {
  u32 GroupCount[3];               // maxComputeWorkGroupCount
  u32 GroupSize[3];                // maxComputeWorkGroupSize
  u32 Invocations;                 // maxComputeWorkGroupInvocations
  u32 Reserved;
};
static_assert(sizeof(KiVK__ComputeLimits) == 32);

// One GPU ("chip").
struct KiVK__KaBx {
  VkPhysicalDevice Physical;
  VkDevice Device;                 // null until opened and after removal
  u32 State;                       // 0 not opened, 5 ready, 15 removed
  u32 Score;
  char Name[VK_MAX_PHYSICAL_DEVICE_NAME_SIZE];
  u8 PipelineCacheId[VK_UUID_SIZE];
  VkSampler Samplers[KIVK_OBJECT_SLOTS];
  VkDescriptorSetLayout SetLayouts[KIVK_OBJECT_SLOTS];
  VkPipelineLayout PipelineLayouts[KIVK_OBJECT_SLOTS];
  VkDescriptorPool DescriptorPools[KIVK_OBJECT_SLOTS];
  VkDescriptorSet DescriptorSets[KIVK_OBJECT_SLOTS];
  KiVK__PipelineEntry Pipelines[KIVK_PROGRAMS * KIVK_VARIANTS];  // program x 128 + variant
  u32 DisplayCount;
  KiVK__QueueRole Roles[4];        // compute, graphics, transfer, second transfer
  u32 TimestampCount;              // 520 when the GPU can time compute work, else 0
  f32 TimestampPeriod;             // nanoseconds per tick
  VkQueryPool QueryPool;
  KiVK__DeviceFunctions Fn;
  KiVK__ComputeLimits Limits;      // read by the start-up objects; bound local sizes and dispatches
};
static_assert(offsetof(KiVK__KaBx, Device) == 8);
static_assert(offsetof(KiVK__KaBx, State) == 16);
static_assert(offsetof(KiVK__KaBx, Score) == 20);
static_assert(offsetof(KiVK__KaBx, Name) == 24);
static_assert(offsetof(KiVK__KaBx, PipelineCacheId) == 280);
static_assert(offsetof(KiVK__KaBx, Samplers) == 296);
static_assert(offsetof(KiVK__KaBx, DescriptorSets) == 296 + 4 * 256);
static_assert(offsetof(KiVK__KaBx, Pipelines) == 296 + 5 * 256);
static_assert(offsetof(KiVK__KaBx, DisplayCount) == 1576 + 229376);
static_assert(offsetof(KiVK__KaBx, Roles) == 230960);
static_assert(offsetof(KiVK__KaBx, TimestampCount) == 231088);
static_assert(offsetof(KiVK__KaBx, QueryPool) == 231096);
static_assert(offsetof(KiVK__KaBx, Fn) == 231104);
static_assert(offsetof(KiVK__KaBx, Limits) == 231104 + 73 * 8);
static_assert(sizeof(KiVK__KaBx) == 231104 + 73 * 8 + 32);

// One presenter: a window (or display) joined to a GPU.
struct KiVK__KaGwa {
  Hrx6_Ku__MemoryRecord Arrays;    // 5 x image count handles: fences, ready, refreshed, views, images
  u32 State;                       // 0 never made, 12 being created, 5 ready, 15 destroyed
  u32 Gpu;
  i32 Window;                      // -1 for a display presenter
  i32 Display;                     // -1 for a window presenter
  VkSurfaceKHR Surface;
  VkFormat Format;
  VkColorSpaceKHR ColorSpace;
  VkSwapchainKHR Swapchain;
  u32 Width, Height;
  u32 Transparent;
  u32 ImageCount;
  u32 FirstIndex;
  VkImage* Images;
  VkImageView* Views;
  VkSemaphore* ImageReady;
  VkSemaphore* DisplayRefreshed;
  VkFence* Fences;
  f64 LastFrameTime;
  f64 AnimationClock;
  u32 FrameSlot;
  u32 FramesPresented;
  u32 SwapchainBuilds;
  u32 SlotRange;                   // frame slots with their own descriptor sets and command buffers
};
static_assert(offsetof(KiVK__KaGwa, State) == 32);
static_assert(offsetof(KiVK__KaGwa, Surface) == 48);
static_assert(offsetof(KiVK__KaGwa, Format) == 56);
static_assert(offsetof(KiVK__KaGwa, Swapchain) == 64);
static_assert(offsetof(KiVK__KaGwa, Width) == 72);
static_assert(offsetof(KiVK__KaGwa, Images) == 96);
static_assert(offsetof(KiVK__KaGwa, Fences) == 128);
static_assert(offsetof(KiVK__KaGwa, LastFrameTime) == 136);
static_assert(offsetof(KiVK__KaGwa, FrameSlot) == 152);
static_assert(offsetof(KiVK__KaGwa, SlotRange) == 164);
static_assert(sizeof(KiVK__KaGwa) == 168);

// The renderer record, pointed to by SyKi_l.KiVK_v while the renderer runs.
struct KiVK {
  Hrx6_Ku__MemoryRecord Arrays;    // the GPU array followed by the presenter array
  u32 ErrorCounts[KIVK_ERROR_CLASSES];
  KiVK__KaBx* Gpus;
  KiVK__KaGwa* Presenters;
  VkInstance Instance;
  VkAllocationCallbacks Allocation; // filled at instance creation; Vulkan calls pass a null allocator
  u32 GpuCount;
  u32 PresenterCount;              // SDL windows + SDL displays
  KiVK__ProgramSlot Programs[KIVK_PROGRAMS];
  u32 GpusInUse;
  u32 PresentersMade;              // the next presenter's index
  u32 WindowPresenters;
  u32 DisplayPresenters;
  u32 Reserved;
  KiVK__InstanceFunctions Fn;
};
static_assert(offsetof(KiVK, ErrorCounts) == 32);
static_assert(offsetof(KiVK, Gpus) == 72);
static_assert(offsetof(KiVK, Presenters) == 80);
static_assert(offsetof(KiVK, Instance) == 88);
static_assert(offsetof(KiVK, Allocation) == 96);
static_assert(offsetof(KiVK, GpuCount) == 144);
static_assert(offsetof(KiVK, PresenterCount) == 148);
static_assert(offsetof(KiVK, Programs) == 152);
static_assert(offsetof(KiVK, GpusInUse) == 152 + 56 * 24);
static_assert(offsetof(KiVK, Reserved) == 1496 + 16);
static_assert(offsetof(KiVK, Fn) == 1520);
static_assert(sizeof(KiVK) == 1520 + 18 * 8);

// The four required device extensions, in order.
ORV_API const char* const KiVK__KaBx__EXT_Tra__vpkutf8[4];
// Optional instance extensions, requested in this order when offered.
ORV_API const char* const KiVK__InstanceExtensionsOptional[4];

// Start and end.
ORV_API const char* Sy_KiVK__Smz_BriYa__Trx_vkutf8(HriKx_v* ctx);
ORV_API void KiVK__RendererEnd(HriKx_v* ctx);
ORV_API u32 KiVK__InstanceCreate(HriKx_v* ctx);
ORV_API u32 KiVK__GpuChoose(HriKx_v* ctx);
ORV_API u32 KiVK__GpuDescribe(HriKx_v* ctx, u32 gpu);
ORV_API u32 KiVK__GpuOpen(HriKx_v* ctx, u32 gpu);
ORV_API u32 KiVK__DeviceCreate(HriKx_v* ctx, u32 gpu);
ORV_API u32 KiVK__DeviceFunctionsLoad(HriKx_v* ctx, KiVK__KaBx* gpu);
ORV_API u32 KiVK__DeviceQueuesGet(HriKx_v* ctx, KiVK__KaBx* gpu);
ORV_API u32 KiVK__DeviceDestroy(HriKx_v* ctx, u32 gpu);
ORV_API void KiVK__DeviceObjectsDestroy(HriKx_v* ctx, KiVK__KaBx* gpu);
ORV_API void KiVK__DestroyAll(HriKx_v* ctx);

// The feature selection of the device creation: features 2 -> Vulkan 1.1 -> 1.2.
struct KiVK__FeatureChain {
  VkPhysicalDeviceFeatures2 Features;
  VkPhysicalDeviceVulkan11Features Vulkan11;
  VkPhysicalDeviceVulkan12Features Vulkan12;
};
ORV_API void KiVK__FeatureChainInit(KiVK__FeatureChain* chain);
ORV_API void KiVK__FeatureChainCopy(KiVK__FeatureChain* destination, const KiVK__FeatureChain* source);

// Pure pieces of the GPU choice.
// Score by device type plus whole GiB of device-local heaps; 0 below Vulkan 1.3.
ORV_API u32 KiVK__GpuScore(const VkPhysicalDeviceProperties* properties,
                           const VkPhysicalDeviceMemoryProperties* memory);
// Index of the highest score; ties keep the lower index; 0 when none scores.
ORV_API u32 KiVK__GpuBest(const u32* scores, u32 count);
// Queue roles from the families: each role names the last qualifying family;
// the second transfer the one before the last transfer family, else both
// transfer roles fall back to the graphics family.
ORV_API void KiVK__QueueRolesPick(const VkQueueFamilyProperties* families, u32 count, u32 roles[4]);
// Distinct families of the roles in role order; returns their count (1..4).
ORV_API u32 KiVK__QueueFamiliesDistinct(const u32 roles[4], u32 families[4]);
// The first required device extension not offered (whole names), or null.
ORV_API const char* KiVK__ExtensionMissing(const VkExtensionProperties* offered, u32 count);
// SDL's names, then the optional ones the loader offers (each matched entry of
// offered is blanked). Returns the total; optional_count gets the optional part.
ORV_API u32 KiVK__InstanceExtensionsSelect(const char* const* sdl_names, u32 sdl_count, VkExtensionProperties* offered,
                                           u32 offered_count, const char** out, u32 out_capacity,
                                           u32* optional_count);

// Error reporter and names.
ORV_API void KiVK__ReportError(HriKx_v* ctx, const char* what, i32 result, u32 error_class, u32 index);
ORV_API const char* KiVK__EnumName(u32 category, i64 value);

// Presenters, programs and start-up objects (built on this record).
ORV_API u32 KiVK__PresentersCreate(HriKx_v* ctx);
ORV_API u32 KiVK__StartupTasks(HriKx_v* ctx, KiVK__KaBx* gpu);
ORV_API void KiVK__PresenterRelease(HriKx_v* ctx, KiVK__KaGwa* presenter);
ORV_API void KiVK__PresenterDestroy(HriKx_v* ctx, u32 presenter);
ORV_API const char* KiVK__PresenterGpuName(HriKx_v* ctx, u32 presenter);
ORV_API int KiVK__RenderFrame(HriKx_v* ctx);

// ===========================================================================
// Presenters and swapchains, compute programs and pipelines, the render frame.

constexpr u32 KIVK_PUSH_BYTES = 128;
constexpr u32 KIVK_FIXED_VARIANT = 48;  // exponent 3: local size 8 x 8
constexpr u32 KIVK_PLACEHOLDER_PROGRAM = 4;
constexpr u32 KIVK_LABEL_PROGRAM = 15;
constexpr u32 KIVK_MARK_PROGRAM = 50;
constexpr u32 KIVK_FIRST_PRESENTER_INDEX = 3;  // descriptor sets and command buffers 0..2 belong to no presenter
constexpr u32 KIVK_GRID_MAX = 8;               // columns and rows of a window's grid
constexpr u32 KIVK_TIMING_PERIOD = 16;         // frames between two reads of a presenter's timestamps
constexpr u32 KIVK_SWAPCHAIN_USAGE = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_STORAGE_BIT;  // 0xA

// The 128 bytes pushed before every dispatch; the programs read these offsets.
struct KiVK__PushBlock {
  u8 Colours[16];   // red, green, blue, white as RGBA8
  u8 Zero0[24];
  u16 Rect[4];      // x, y, width, height in pixels of the swapchain image
  u8 Zero1[14];
  u16 Label;        // label number (label modes)
  u8 Zero2[12];
  f32 Clock;        // the presenter's animation clock at the frame's start
  f32 GpuMs;        // the cell's GPU time in milliseconds (label modes)
  u8 Zero3[44];
};
static_assert(sizeof(KiVK__PushBlock) == KIVK_PUSH_BYTES);
static_assert(offsetof(KiVK__PushBlock, Zero0) == 16);
static_assert(offsetof(KiVK__PushBlock, Rect) == 40);
static_assert(offsetof(KiVK__PushBlock, Zero1) == 48);
static_assert(offsetof(KiVK__PushBlock, Label) == 62);
static_assert(offsetof(KiVK__PushBlock, Zero2) == 64);
static_assert(offsetof(KiVK__PushBlock, Clock) == 76);
static_assert(offsetof(KiVK__PushBlock, GpuMs) == 80);
static_assert(offsetof(KiVK__PushBlock, Zero3) == 84);

// A rectangle in pixels; signed so that a window too small for its grid
// yields empty or negative extents instead of wrapped ones.
struct KiVK__Rect {
  i32 X, Y, W, H;
};

// The cell layout of a W x H image cut into cols x rows cells.
struct KiVK__Grid {
  i32 CellW, CellH;    // cell size
  i32 PitchX, PitchY;  // distance between cell origins
  i32 X0, Y0;          // origin of cell (0, 0)
  u32 Cols, Rows;
};

// Choosers of the swapchain build.
ORV_API u32 KiVK__ImageCountChoose(u32 min_count, u32 max_count);
// 1 when the surface offers a single undefined format (B8G8R8A8_UNORM is used).
ORV_API u32 KiVK__SurfaceFormatChoose(const VkSurfaceFormatKHR* formats, u32 count, VkSurfaceFormatKHR* out);
ORV_API VkCompositeAlphaFlagBitsKHR KiVK__CompositeAlphaChoose(u32 transparent, VkCompositeAlphaFlagsKHR supported);
ORV_API void KiVK__ExtentClamp(const VkSurfaceCapabilitiesKHR* caps, u32* width, u32* height);

// Presenters.
ORV_API u32 KiVK__PresenterCreate(HriKx_v* ctx, u32 window, u32 requested_gpu);
ORV_API u32 KiVK__DisplayPresenterCreate(HriKx_v* ctx, u32 display);
ORV_API u32 KiVK__SwapchainCreate(HriKx_v* ctx, KiVK__KaGwa* presenter);

// Starts loading the Vulkan loader and the installed drivers on a side thread,
// for a start that will open a window; the renderer's load then finds them.
ORV_API void KiVK__LibrariesPreload(void);

// Programs, pipelines and binding objects.
ORV_API u32 KiVK__ProgramBuild(HriKx_v* ctx, u32 program, u32 variant);
// The source of (program, variant): header, the two preludes, the program,
// a terminating zero. Returns the length including the zero, 0 when an entry
// is missing or out is too small (out may be null to ask for the length).
ORV_API u32 KiVK__ProgramSource(u32 program, u32 variant, char* out, u32 size);
ORV_API u32 KiVK__PipelineGet(HriKx_v* ctx, KiVK__KaBx* gpu, u32 layout_slot, u32 program, u32 variant);
ORV_API void KiVK__ProgramsRebuild(HriKx_v* ctx);
ORV_API void KiVK__ProgramSlotFree(u32 program);
ORV_API void KiVK__DestroyProgramPipeline(HriKx_v* ctx, KiVK__KaBx* gpu, u32 entry);
ORV_API u32 KiVK__SpirvWalk(HriKx_v* ctx, const void* ignored, const u32* words, u32 word_count);
// Compiled programs kept in the cache folder's KIVK_SPIRV_CACHE_FOLDER, named by
// the loaded compiler and the source (length counts the terminating zero).
// Load -> 1 with malloc'd words whose file is whole and its own; 0 otherwise
// (a damaged file is logged and left for Store to replace). Store -> 1 when
// written; it also removes the private files that writers which are gone
// left in the folder. Both do nothing while the compiler has no identity.
#define KIVK_SPIRV_CACHE_FOLDER "Hrz1_Ha__SPV"
ORV_API u32 KiVK__SpirvCacheLoad(HriKx_v* ctx, const char* source, u32 length, u32* out_size, u32** out_words);
ORV_API u32 KiVK__SpirvCacheStore(HriKx_v* ctx, const char* source, u32 length, u32 size, const u32* words);
// 1 when the device can run a local size of 2^e x 2^e.
ORV_API u32 KiVK__LocalSizeFits(const KiVK__ComputeLimits* limits, u32 exponent);
ORV_API u32 KiVK__CreateSetLayout(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API u32 KiVK__CreatePipelineLayout(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot, u32 set_layout_slot);
ORV_API u32 KiVK__CreateDescriptorPool(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API u32 KiVK__AllocateDescriptorSet(HriKx_v* ctx, KiVK__KaBx* gpu, u32 set_layout_slot, u32 pool_slot,
                                        u32 set_slot);
ORV_API u32 KiVK__CreateSampler(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API u32 KiVK__CreateCommandPool(HriKx_v* ctx, KiVK__KaBx* gpu, u32 role);
ORV_API u32 KiVK__AllocateCommandBuffers(HriKx_v* ctx, KiVK__KaBx* gpu, u32 role);
ORV_API void KiVK__DestroySetLayout(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API void KiVK__DestroyPipelineLayout(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API void KiVK__DestroyDescriptorPool(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API void KiVK__DestroySampler(HriKx_v* ctx, KiVK__KaBx* gpu, u32 slot);
ORV_API void KiVK__FreeCommandBuffers(HriKx_v* ctx, KiVK__KaBx* gpu, u32 role);
ORV_API void KiVK__DestroyCommandPool(HriKx_v* ctx, KiVK__KaBx* gpu, u32 role);
ORV_API void KiVK__WriteDescriptorSet(HriKx_v* ctx, KiVK__KaBx* gpu, u32 set_slot, u32 binding, VkImageView view,
                                      u32 sampler_slot);

// The render frame.
ORV_API u32 KiVK__PresentOne(HriKx_v* ctx, KiVK__KaGwa* presenter);
ORV_API u32 KiVK__RecordCells(HriKx_v* ctx, KiVK__KaGwa* presenter, u32 slot, u32 image);
ORV_API u32 KiVK__CommandBufferBegin(HriKx_v* ctx, KiVK__KaBx* gpu, u32 index);
ORV_API u32 KiVK__BarrierExecution(HriKx_v* ctx, KiVK__KaBx* gpu, VkCommandBuffer cb, VkPipelineStageFlags stages);
ORV_API u32 KiVK__BarrierMemory(HriKx_v* ctx, KiVK__KaBx* gpu, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                                VkAccessFlags src_access, VkPipelineStageFlags dst_stages, VkAccessFlags dst_access);
ORV_API u32 KiVK__BarrierBuffer(HriKx_v* ctx, KiVK__KaBx* gpu, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                                VkAccessFlags src_access, VkPipelineStageFlags dst_stages, VkAccessFlags dst_access,
                                VkBuffer buffer, VkDeviceSize offset, VkDeviceSize size);
ORV_API u32 KiVK__BarrierImage(HriKx_v* ctx, KiVK__KaBx* gpu, VkCommandBuffer cb, VkPipelineStageFlags src_stages,
                               VkAccessFlags src_access, VkImageLayout old_layout, VkPipelineStageFlags dst_stages,
                               VkAccessFlags dst_access, VkImageLayout new_layout, VkImage image);

// Pure pieces of the frame.
ORV_API void KiVK__GridLayout(i32 width, i32 height, u32 cols, u32 rows, KiVK__Grid* out);
// Cell (row, col); 1 when it lies wholly inside the image with a positive size.
ORV_API u32 KiVK__CellRect(const KiVK__Grid* grid, i32 width, i32 height, u32 row, u32 col, KiVK__Rect* out);
// Work groups covering extent at local size 2^exponent, at most limit; 0 for an empty extent.
ORV_API u32 KiVK__Groups(i32 extent, u32 exponent, u32 limit);
// The part of r inside the image; 1 when something is left.
ORV_API u32 KiVK__RectClip(KiVK__Rect* r, i32 width, i32 height);
// The four strips of the selection frame around a cell: left, right, top, bottom.
ORV_API void KiVK__SelectionStrips(const KiVK__Rect* cell, KiVK__Rect out[4]);
// The mouse mark's rectangle; 1 when it has a positive size.
ORV_API u32 KiVK__MouseMark(f32 mouse_x, f32 mouse_y, i32 width, i32 height, KiVK__Rect* out);
ORV_API void KiVK__ClearColour(u32 mode, f32 out[4]);
ORV_API void KiVK__PushBlockReset(KiVK__PushBlock* block, f32 clock);
ORV_API void KiVK__PushRect(KiVK__PushBlock* block, const KiVK__Rect* r);
// A time in 1/16 ms smoothed toward ms; prev is the previous value in ms.
ORV_API u16 KiVK__Smooth16(f64 prev_ms, f64 ms);
// A window's presented frame rate, counted between presented frames: the
// span begins at a presented frame and, once half a second or more has
// passed, its frames over its length give the frame time in 1/16 ms.
struct KiVK__RateSpan {
  f64 Start;   // seconds since start of the presented frame the span began with
  u32 Frames;  // frames presented after it
  u32 Reserved;
};
static_assert(offsetof(KiVK__RateSpan, Frames) == 8);
static_assert(sizeof(KiVK__RateSpan) == 16);
// One presented frame at now (the presenter's presented count after it):
// returns the window's new frame time in 1/16 ms (at least 1), or frame16
// unchanged while the span runs. The first frame after a swapchain build
// measured the build and begins nothing; the second begins the span.
ORV_API u16 KiVK__RateStep(KiVK__RateSpan* span, u32 presented, f64 now, u16 frame16);
// The label number of a cell: j in mode 1, the variant digits + 111 in mode 2.
ORV_API u16 KiVK__LabelNumber(u32 mode, u32 cell, const u16* pane_words);
// Where the timestamps of (presenter, slot) lie in the GPU's pool: 1 when the
// grid's 2 x cells queries fit the presenter's share.
ORV_API u32 KiVK__QueryRange(const KiVK* vk, const KiVK__KaGwa* presenter, u32 slot, u32 cells, u32* first);

// Operations kept for the renderer's table, without effect.
ORV_API void KiVK__Nop00(HriKx_v* ctx);
ORV_API void KiVK__Nop01(HriKx_v* ctx);
ORV_API void KiVK__Nop02(HriKx_v* ctx);
ORV_API void KiVK__Nop03(HriKx_v* ctx);
ORV_API void KiVK__Nop04(HriKx_v* ctx);
ORV_API void KiVK__Nop05(HriKx_v* ctx);
ORV_API void KiVK__Nop06(HriKx_v* ctx);
ORV_API void KiVK__Nop07(HriKx_v* ctx);
ORV_API void KiVK__Nop08(HriKx_v* ctx);
ORV_API void KiVK__Nop09(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes00(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes01(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes02(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes03(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes04(HriKx_v* ctx);
ORV_API u32 KiVK__NopYes05(HriKx_v* ctx);

// ---- Sample periodic work --------------------------------------------------------
// Each re-adds itself to the scheduled queue one period after its own start
// (or one period from now when it fell behind): A (1,9) every 5 s, B (1,10)
// 10 s, C (1,11) 4 s, D (1,12) 10 s, X (1,14), Y (1,15), Z (1,16) 10 s; W
// does nothing. A and C also format the host's Documents folder text.
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_A(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_B(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_C(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_D(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_W(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_X(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Y(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Z(HriKx_v* ctx);
// The host record's Documents folder text (KeGry style, 4,096 bytes at most)
// read under a shared hold of the Host Boxes table in gate slot D.1; "" when
// there is no host record. Answers the length plus one, 0 for none.
ORV_API u32 Hrz1_Ha__DocumentsText(HriKx_v* ctx, char* out, u32 size);
