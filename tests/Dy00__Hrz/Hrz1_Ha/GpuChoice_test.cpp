// Hardware cases this machine cannot show, through the pure pieces of the GPU
// choice: score, best index, queue roles and extensions.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Hrz1_Ha.h"

namespace {

// Value-initialised, so every property a case does not name is zero. The default of 1.3 lets a
// case that is about type or memory pass the version check.
VkPhysicalDeviceProperties Device(VkPhysicalDeviceType type, u32 api = VK_API_VERSION_1_3) {
  VkPhysicalDeviceProperties p{};
  p.deviceType = type;
  p.apiVersion = api;
  return p;
}

// Each pair is a size in GiB and whether the heap is device-local. memoryHeapCount starts at zero
// and serves as both write index and final count, so a case may list at most VK_MAX_MEMORY_HEAPS
// pairs.
VkPhysicalDeviceMemoryProperties Heaps(std::vector<std::pair<double, bool>> heaps) {
  VkPhysicalDeviceMemoryProperties m{};
  for (auto& [gib, local] : heaps) {
    // Multiplied as a double before the cast, so a fractional size such as 15.6 GiB keeps its
    // fraction in bytes.
    m.memoryHeaps[m.memoryHeapCount].size = (VkDeviceSize)(gib * (double)(1ull << 30));
    m.memoryHeaps[m.memoryHeapCount].flags = local ? VK_MEMORY_HEAP_DEVICE_LOCAL_BIT : 0;
    ++m.memoryHeapCount;
  }
  return m;
}

// The zeroed struct and the bound of one less than the array keep the name terminated even when
// strncpy cuts it.
VkExtensionProperties Ext(const char* name) {
  VkExtensionProperties e{};
  strncpy(e.extensionName, name, sizeof e.extensionName - 1);
  return e;
}

}  // namespace

// The expected scores read as a base per type, plus 100, plus whole GiB of device-local memory.
// Two local heaps of 2.0 and 1.5 GiB give 44000 + 100 + 3 = 44103, and the CPU's 31 GiB heap adds
// nothing because it is not local. An unlisted type still gets 100, which keeps it above a device
// scored 0 for an API version below 1.3.
TEST(GpuChoice, ScoreByTypeAndDeviceLocalMemory) {
  struct {
    VkPhysicalDeviceProperties device;
    VkPhysicalDeviceMemoryProperties memory;
    u32 score;
  } const cases[] = {
      {Device(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU), Heaps({{8.0, true}, {16.0, false}}), 88108},
      {Device(VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU), Heaps({{15.6, true}}), 66115},
      {Device(VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU), Heaps({{2.0, true}, {1.5, true}}), 44103},
      {Device(VK_PHYSICAL_DEVICE_TYPE_CPU), Heaps({{31.0, false}}), 22100},
      {Device(VK_PHYSICAL_DEVICE_TYPE_OTHER), Heaps({}), 100},
      {Device(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, VK_API_VERSION_1_2), Heaps({{8.0, true}}), 0},
      {Device(VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, VK_MAKE_API_VERSION(0, 0, 9, 0)), Heaps({{8.0, true}}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KiVK__GpuScore(&c.device, &c.memory), c.score) << c.score;
}

TEST(GpuChoice, BestScoreWinsTiesKeepTheLowerIndex) {
  struct {
    std::vector<u32> scores;
    u32 chosen;
  } const cases[] = {
      {{66115, 88108}, 1},
      {{88108, 88108}, 0},
      {{0, 22100, 22100}, 1},
      {{0, 0}, 0},  // nothing scored: GPU 0 is opened anyway
      {{5}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KiVK__GpuBest(c.scores.data(), (u32)c.scores.size()), c.chosen);
}

// Compute goes to a family without graphics where one exists, and transfer to one with neither
// graphics nor compute. With families GCT, CT and T the roles are 1, 0, 2, 1: the second transfer
// role falls to the CT family, which compute already uses, so three distinct families remain.
TEST(GpuChoice, QueueRoles) {
  constexpr VkQueueFlags G = VK_QUEUE_GRAPHICS_BIT, C = VK_QUEUE_COMPUTE_BIT, T = VK_QUEUE_TRANSFER_BIT;
  struct {
    const char* what;
    std::vector<std::pair<VkQueueFlags, u32>> families;  // flags, queue count
    u32 roles[4];                                        // compute, graphics, transfer, second transfer
    // In the case without a compute family, role 0 is 1 although only family 0 exists. That index
    // equals the family count, so it names no real family, yet it is still counted as distinct.
    u32 distinct;
  } const cases[] = {
      {"one family for everything", {{G | C | T, 1}}, {0, 0, 0, 0}, 1},
      {"separate compute, shared transfer", {{G | T, 1}, {C, 2}}, {1, 0, 0, 0}, 2},
      {"two transfer families", {{G | C | T, 16}, {C | T, 2}, {T, 2}}, {1, 0, 2, 1}, 3},
      {"dedicated transfer after graphics", {{G | C | T, 1}, {T, 1}}, {0, 0, 1, 0}, 2},
      {"an empty family is skipped", {{G | C | T, 1}, {C | T, 0}}, {0, 0, 0, 0}, 1},
      {"no compute family", {{G | T, 1}}, {1, 0, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    std::vector<VkQueueFamilyProperties> f;
    for (auto& [flags, count] : c.families) {
      VkQueueFamilyProperties p{};
      p.queueFlags = flags;
      p.queueCount = count;
      f.push_back(p);
    }
    u32 roles[4];
    KiVK__QueueRolesPick(f.data(), (u32)f.size(), roles);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(roles[r], c.roles[r]) << c.what << " role " << r;
    // Four roles can name at most four different families, so this size is enough.
    u32 families[4];
    EXPECT_EQ(KiVK__QueueFamiliesDistinct(roles, families), c.distinct) << c.what;
  }
}

TEST(GpuChoice, RequiredDeviceExtensionsMatchWholeNames) {
  std::vector<VkExtensionProperties> all = {Ext("VK_KHR_maintenance1"), Ext("VK_EXT_host_query_reset"),
                                            Ext("VK_KHR_16bit_storage"), Ext("VK_KHR_8bit_storage"),
                                            Ext("VK_KHR_swapchain")};
  EXPECT_EQ(KiVK__ExtensionMissing(all.data(), (u32)all.size()), nullptr);
  // The longer name begins with the required one, so a prefix comparison would wrongly report
  // nothing missing.
  std::vector<VkExtensionProperties> prefix = {Ext("VK_KHR_swapchain_mutable_format"), Ext("VK_KHR_8bit_storage"),
                                               Ext("VK_KHR_16bit_storage"), Ext("VK_EXT_host_query_reset")};
  EXPECT_STREQ(KiVK__ExtensionMissing(prefix.data(), (u32)prefix.size()), "VK_KHR_swapchain");
  // Both the 8-bit storage and host query reset extensions are absent here; only one name is
  // returned.
  std::vector<VkExtensionProperties> two = {Ext("VK_KHR_swapchain"), Ext("VK_KHR_16bit_storage")};
  EXPECT_STREQ(KiVK__ExtensionMissing(two.data(), (u32)two.size()), "VK_KHR_8bit_storage") << "first in table order";
}

TEST(GpuChoice, InstanceExtensionsFollowSdlsNames) {
  const char* sdl[] = {"VK_KHR_surface", "VK_KHR_xlib_surface"};
  std::vector<VkExtensionProperties> offered = {Ext("VK_KHR_xlib_surface"), Ext("VK_KHR_display"),
                                                Ext("VK_KHR_surface"), Ext("VK_EXT_swapchain_colorspace"),
                                                Ext("VK_KHR_display_x")};
  const char* out[6];
  // Preset to a value the call should not produce, so a count left unwritten fails the check.
  u32 optional = 99;
  u32 total = KiVK__InstanceExtensionsSelect(sdl, 2, offered.data(), (u32)offered.size(), out, 6, &optional);
  ASSERT_EQ(total, 4u);
  EXPECT_EQ(optional, 2u) << "no debug utils offered, no bogus name";
  EXPECT_STREQ(out[0], "VK_KHR_surface");
  EXPECT_STREQ(out[1], "VK_KHR_xlib_surface");
  EXPECT_STREQ(out[2], "VK_KHR_display") << "follows SDL's names directly";
  EXPECT_STREQ(out[3], "VK_EXT_swapchain_colorspace");
  // The selection alters the offered array, so a caller cannot search it again for the same names.
  // The selected names still read correctly afterwards, so out[1] does not point into the blanked
  // entry.
  EXPECT_EQ(offered[0].extensionName[0], 0) << "matched entries are blanked";
  EXPECT_STREQ(offered[4].extensionName, "VK_KHR_display_x");
}

TEST(GpuChoice, FeatureChainCopiesOnlyTheSelection) {
  KiVK__FeatureChain all, chain;
  KiVK__FeatureChainInit(&all);
  // VkPhysicalDeviceFeatures consists solely of VkBool32 members with robustBufferAccess first, so
  // it can be filled as an array. With every feature on, one copied outside the selection shows up
  // below.
  VkBool32* features = &all.Features.features.robustBufferAccess;
  for (u32 k = 0; k < sizeof(VkPhysicalDeviceFeatures) / sizeof(VkBool32); ++k) features[k] = VK_TRUE;
  all.Vulkan11.storagePushConstant16 = VK_TRUE;
  all.Vulkan11.multiview = VK_TRUE;
  all.Vulkan12.hostQueryReset = VK_TRUE;
  all.Vulkan12.bufferDeviceAddress = VK_TRUE;
  // The chain is an uninitialised local, and its pNext links must point at its own members, not at
  // those of the source chain.
  KiVK__FeatureChainInit(&chain);
  EXPECT_EQ(chain.Features.pNext, &chain.Vulkan11);
  EXPECT_EQ(chain.Vulkan11.pNext, &chain.Vulkan12);
  EXPECT_EQ(chain.Vulkan12.pNext, nullptr);
  KiVK__FeatureChainCopy(&chain, &all);
  EXPECT_TRUE(chain.Features.features.shaderInt64);
  EXPECT_TRUE(chain.Features.features.shaderFloat64);
  EXPECT_FALSE(chain.Features.features.robustBufferAccess);
  EXPECT_TRUE(chain.Vulkan11.storagePushConstant16);
  EXPECT_FALSE(chain.Vulkan11.multiview);
  EXPECT_TRUE(chain.Vulkan12.hostQueryReset);
  EXPECT_FALSE(chain.Vulkan12.bufferDeviceAddress);
}
