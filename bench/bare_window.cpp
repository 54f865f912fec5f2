// The bare SDL3 + Vulkan program the start-up benchmark measures Orvanta
// against: a 960 x 540 window with a storage-image swapchain, one clear per
// frame, presented in FIFO mode, Vulkan loaded through SDL as Orvanta loads
// it. Prints "Bare first frame presented" once the first present returned,
// then presents until it is ended (or after --frames N frames).
#define VK_NO_PROTOTYPES
#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>
#include <vulkan/vulkan.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// Both stay null until main fills them: the first comes from SDL after the window exists, the
// second is looked up through the instance once that is created.
PFN_vkGetInstanceProcAddr GetInstanceProc;
PFN_vkGetDeviceProcAddr GetDeviceProc;

// Each use declares a local function pointer with the Vulkan function's own name, which is free
// because VK_NO_PROTOTYPES leaves out the header's prototypes. The macros read a variable called
// instance or device from the scope they are used in, so that handle must already hold its value.
#define INSTANCE_FN(name) auto name = (PFN_##name)GetInstanceProc(instance, #name)
#define DEVICE_FN(name) auto name = (PFN_##name)GetDeviceProc(device, #name)

// Returns 1 so that main can report the failed step and leave with that exit code in a single
// statement.
int Fail(const char* what) {
  fprintf(stderr, "bare window: %s failed (%s)\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  long frames_max = -1;
  // Stopping one short of argc keeps argv[i + 1] inside the arguments, so a trailing --frames
  // without a number is ignored. The last pair given wins; atol turns text that is no number into
  // 0, which presents no frame, and a negative count runs without end.
  for (int i = 1; i + 1 < argc; ++i)
    if (strcmp(argv[i], "--frames") == 0) frames_max = atol(argv[i + 1]);
  if (!SDL_Init(SDL_INIT_VIDEO)) return Fail("SDL_Init");
  SDL_Window* window = SDL_CreateWindow("Bare", 960, 540, SDL_WINDOW_VULKAN);
  if (!window) return Fail("SDL_CreateWindow");
  // This has to follow the window's creation: SDL loads the Vulkan library when it makes a window
  // with SDL_WINDOW_VULKAN.
  GetInstanceProc = (PFN_vkGetInstanceProcAddr)SDL_Vulkan_GetVkGetInstanceProcAddr();
  if (!GetInstanceProc) return Fail("SDL_Vulkan_GetVkGetInstanceProcAddr");
  VkInstance instance = VK_NULL_HANDLE;
  // The instance is still null here, which Vulkan allows for vkCreateInstance; the other instance
  // functions are looked up below, once the handle is real.
  INSTANCE_FN(vkCreateInstance);
  Uint32 extension_count = 0;
  const char* const* extensions = SDL_Vulkan_GetInstanceExtensions(&extension_count);
  VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
  app.apiVersion = VK_API_VERSION_1_2;
  VkInstanceCreateInfo instance_info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
  instance_info.pApplicationInfo = &app;
  instance_info.enabledExtensionCount = extension_count;
  instance_info.ppEnabledExtensionNames = extensions;
  if (vkCreateInstance(&instance_info, nullptr, &instance) != VK_SUCCESS) return Fail("vkCreateInstance");
  INSTANCE_FN(vkEnumeratePhysicalDevices);
  INSTANCE_FN(vkGetPhysicalDeviceQueueFamilyProperties);
  INSTANCE_FN(vkGetPhysicalDeviceSurfaceSupportKHR);
  INSTANCE_FN(vkGetPhysicalDeviceSurfaceCapabilitiesKHR);
  INSTANCE_FN(vkCreateDevice);
  GetDeviceProc = (PFN_vkGetDeviceProcAddr)GetInstanceProc(instance, "vkGetDeviceProcAddr");

  VkSurfaceKHR surface = VK_NULL_HANDLE;
  if (!SDL_Vulkan_CreateSurface(window, instance, nullptr, &surface)) return Fail("SDL_Vulkan_CreateSurface");
  // Room for one device only, so the first one listed is taken. With more devices the call answers
  // VK_INCOMPLETE, a success code, hence the test on the handle instead of the result.
  uint32_t gpu_count = 1;
  VkPhysicalDevice gpu = VK_NULL_HANDLE;
  vkEnumeratePhysicalDevices(instance, &gpu_count, &gpu);
  if (!gpu) return Fail("vkEnumeratePhysicalDevices");
  VkQueueFamilyProperties families[16];
  uint32_t family_count = 16;
  vkGetPhysicalDeviceQueueFamilyProperties(gpu, &family_count, families);
  uint32_t family = ~0u;
  // Takes the first family that can both present to this surface and run compute work. Compute
  // support is also enough for vkCmdClearColorImage, so one queue serves the clear and the
  // present.
  for (uint32_t i = 0; i < family_count && family == ~0u; ++i) {
    VkBool32 present = VK_FALSE;
    vkGetPhysicalDeviceSurfaceSupportKHR(gpu, i, surface, &present);
    if (present && (families[i].queueFlags & VK_QUEUE_COMPUTE_BIT)) family = i;
  }
  if (family == ~0u) return Fail("queue family");
  float priority = 1.0f;
  VkDeviceQueueCreateInfo queue_info{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
  queue_info.queueFamilyIndex = family;
  queue_info.queueCount = 1;
  queue_info.pQueuePriorities = &priority;
  const char* device_extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
  VkDeviceCreateInfo device_info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
  device_info.queueCreateInfoCount = 1;
  device_info.pQueueCreateInfos = &queue_info;
  device_info.enabledExtensionCount = 1;
  device_info.ppEnabledExtensionNames = device_extensions;
  VkDevice device = VK_NULL_HANDLE;
  if (vkCreateDevice(gpu, &device_info, nullptr, &device) != VK_SUCCESS) return Fail("vkCreateDevice");
  DEVICE_FN(vkGetDeviceQueue);
  DEVICE_FN(vkCreateSwapchainKHR);
  DEVICE_FN(vkGetSwapchainImagesKHR);
  DEVICE_FN(vkCreateCommandPool);
  DEVICE_FN(vkAllocateCommandBuffers);
  DEVICE_FN(vkCreateSemaphore);
  DEVICE_FN(vkCreateFence);
  DEVICE_FN(vkWaitForFences);
  DEVICE_FN(vkResetFences);
  DEVICE_FN(vkAcquireNextImageKHR);
  DEVICE_FN(vkResetCommandBuffer);
  DEVICE_FN(vkBeginCommandBuffer);
  DEVICE_FN(vkCmdPipelineBarrier);
  DEVICE_FN(vkCmdClearColorImage);
  DEVICE_FN(vkEndCommandBuffer);
  DEVICE_FN(vkQueueSubmit);
  DEVICE_FN(vkQueuePresentKHR);
  VkQueue queue = VK_NULL_HANDLE;
  vkGetDeviceQueue(device, family, 0, &queue);

  VkSurfaceCapabilitiesKHR caps{};
  vkGetPhysicalDeviceSurfaceCapabilitiesKHR(gpu, surface, &caps);
  VkSwapchainCreateInfoKHR swapchain_info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
  swapchain_info.surface = surface;
  // One image more than the minimum where the surface permits it; a maximum of 0 means no limit.
  // Minimum 2 with maximum 0 or 3 asks for 3, while minimum 3 with maximum 3 stays at 3.
  swapchain_info.minImageCount = caps.minImageCount + 1 <= caps.maxImageCount || caps.maxImageCount == 0
                                     ? caps.minImageCount + 1
                                     : caps.minImageCount;
  swapchain_info.imageFormat = VK_FORMAT_B8G8R8A8_UNORM;
  swapchain_info.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
  // A width of ~0u means the surface takes its size from the swapchain, so the window's own 960 x
  // 540 is used.
  swapchain_info.imageExtent = caps.currentExtent.width != ~0u ? caps.currentExtent : VkExtent2D{960, 540};
  swapchain_info.imageArrayLayers = 1;
  // The clear needs the transfer usage; the storage usage is only requested, as no shader writes
  // the images here.
  swapchain_info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_STORAGE_BIT;
  swapchain_info.preTransform = caps.currentTransform;
  swapchain_info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  swapchain_info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  swapchain_info.clipped = VK_TRUE;
  VkSwapchainKHR swapchain = VK_NULL_HANDLE;
  if (vkCreateSwapchainKHR(device, &swapchain_info, nullptr, &swapchain) != VK_SUCCESS)
    return Fail("vkCreateSwapchainKHR");
  VkImage images[8];
  // Goes in as the capacity of images and comes back as the number written, which then sets how
  // many command buffers, semaphores and fences are made.
  uint32_t image_count = 8;
  vkGetSwapchainImagesKHR(device, swapchain, &image_count, images);

  VkCommandPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
  // Without this flag the single command buffers could not be reset each frame in the loop.
  pool_info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  pool_info.queueFamilyIndex = family;
  VkCommandPool pool = VK_NULL_HANDLE;
  vkCreateCommandPool(device, &pool_info, nullptr, &pool);
  VkCommandBuffer cbs[8];
  VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
  alloc.commandPool = pool;
  alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc.commandBufferCount = image_count;
  vkAllocateCommandBuffers(device, &alloc, cbs);
  VkSemaphore ready[8], done[8];
  VkFence fences[8];
  VkSemaphoreCreateInfo semaphore_info{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  // Created signalled, because the loop waits on a slot's fence before that slot was ever
  // submitted; an unsignalled one would block the first frame forever.
  VkFenceCreateInfo fence_info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO, nullptr, VK_FENCE_CREATE_SIGNALED_BIT};
  for (uint32_t i = 0; i < image_count; ++i) {
    vkCreateSemaphore(device, &semaphore_info, nullptr, &ready[i]);
    vkCreateSemaphore(device, &semaphore_info, nullptr, &done[i]);
    vkCreateFence(device, &fence_info, nullptr, &fences[i]);
  }

  uint32_t slot = 0;
  for (long frame = 0; frames_max < 0 || frame < frames_max; ++frame) {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) quit |= event.type == SDL_EVENT_QUIT;
    if (quit) break;
    // Holds until the slot's previous submission has finished, so its command buffer may be
    // recorded again.
    vkWaitForFences(device, 1, &fences[slot], VK_TRUE, ~0ull);
    uint32_t k = 0;
    // Only errors are negative; a suboptimal swapchain gives a positive code and the loop goes on.
    // The image index k comes from the swapchain and need not equal slot.
    if (vkAcquireNextImageKHR(device, swapchain, ~0ull, ready[slot], VK_NULL_HANDLE, &k) < 0) break;
    vkResetFences(device, 1, &fences[slot]);
    VkCommandBuffer cb = cbs[slot];
    vkResetCommandBuffer(cb, 0);
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    vkBeginCommandBuffer(cb, &begin);
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = images[k];
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    // The old contents may be dropped, since the clear overwrites the whole image; this also suits
    // an image's first use.
    barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0,
                         nullptr, 1, &barrier);
    // Blue climbs from 0 to 59/60 over 60 frames and starts again; frame 30 gives 0.5.
    VkClearColorValue colour{{0.2f, 0.4f, (float)(frame % 60) / 60.0f, 1.0f}};
    VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdClearColorImage(cb, images[k], VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &colour, 1, &range);
    barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT;
    vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0,
                         nullptr, 1, &barrier);
    vkEndCommandBuffer(cb);
    // The wait covers the transfer stage, so the first barrier's layout change cannot start before
    // the acquired image is ready.
    VkPipelineStageFlags stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &ready[slot];
    submit.pWaitDstStageMask = &stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cb;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &done[slot];
    vkQueueSubmit(queue, 1, &submit, fences[slot]);
    VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &done[slot];
    present.swapchainCount = 1;
    present.pSwapchains = &swapchain;
    present.pImageIndices = &k;
    if (vkQueuePresentKHR(queue, &present) < 0) break;
    if (frame == 0) {
      printf("Bare first frame presented @ %.3fs\n", (double)SDL_GetTicksNS() * 1e-9);
      // Output to a pipe is buffered, and _exit does not flush it, so a reader would otherwise
      // miss the line.
      fflush(stdout);
    }
    slot = (slot + 1) % image_count;
  }
  // The process ends without tearing down: the benchmark ends it anyway.
  _exit(0);
}
