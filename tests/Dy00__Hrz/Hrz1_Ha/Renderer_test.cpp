#include "../Hrz4_Bu/HostSupport.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "Hrz1_Ha.h"

using namespace host_test;

namespace {

using orvanta_test::CaptureOutput;

class Renderer : public HostEnv {};

}  // namespace

// Start and end on lavapipe under the validation layer, three times, then an
// extra end: the restart path of F6 and F7.
TEST_F(Renderer, StartsAndEndsCleanlyUnderValidation) {
  if (!UseDisplay()) return;
  SetEnv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation");
  SetEnv("VK_LOADER_DEBUG", "layer");
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  ASSERT_NE(Host()->Windows[0], nullptr);

  CaptureOutput capture(Home / "vulkan-output.txt");
  u32 score = 0;
  for (int cycle = 0; cycle < 3; ++cycle) {
    const char* error = Sy_KiVK__Smz_BriYa__Trx_vkutf8(nullptr);
    KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
    ASSERT_EQ(error, nullptr) << error << "\n" << capture.Stop() << AllRecords();
    ASSERT_NE(vk, nullptr);
    EXPECT_NE(vk->Instance, nullptr);
    ASSERT_GE(vk->GpuCount, 1u);
    EXPECT_EQ(vk->PresenterCount, 2u) << "one window and one display";
    EXPECT_EQ(vk->GpusInUse, 1u);
    const KiVK__KaBx& g = vk->Gpus[0];
    EXPECT_EQ(g.State, (u32)KIVK_READY);
    EXPECT_NE(g.Device, nullptr);
    EXPECT_NE(std::string(g.Name).find("llvmpipe"), std::string::npos) << g.Name;
    // A CPU device: 22100 plus the whole GiB of its device-local heap.
    EXPECT_GE(g.Score, 22100u);
    EXPECT_LT(g.Score, 22100u + 1024u);
    score = g.Score;
    EXPECT_EQ(g.TimestampCount, 520u);
    EXPECT_NE(g.QueryPool, nullptr);
    for (const KiVK__QueueRole& role : g.Roles) {
      EXPECT_EQ(role.Family, 0u);
      EXPECT_EQ(role.Queue, g.Roles[0].Queue) << "one family, one shared queue";
    }
    EXPECT_NE(g.Fn.QueuePresentKHR, nullptr);
    EXPECT_NE(g.Fn.DestroySwapchainKHR, nullptr);
    EXPECT_NE(vk->Fn.DestroySurfaceKHR, nullptr);
    EXPECT_EQ((void*)vk->Gpus, (void*)vk->Arrays.Block);
    EXPECT_EQ((u8*)vk->Presenters, vk->Arrays.Block + vk->GpuCount * sizeof(KiVK__KaBx));
    EXPECT_EQ(vk->Allocation.pfnAllocation, &Hrx6_Ku__ChzFrz_KiVK_p);
    for (u32 c = 0; c < KIVK_ERROR_CLASSES; ++c) EXPECT_EQ(vk->ErrorCounts[c], 0u);

    KiVK__RendererEnd(nullptr);
    EXPECT_EQ(SyKi_l.KiVK_v, nullptr) << "cycle " << cycle;
  }
  KiVK__RendererEnd(nullptr);
  EXPECT_EQ(SyKi_l.KiVK_v, nullptr);
  std::string output = capture.Stop();
  EXPECT_NE(output.find("Insert instance layer \"VK_LAYER_KHRONOS_validation\""), std::string::npos)
      << "the layer was loaded:\n" << output;
  EXPECT_EQ(output.find("Validation Error"), std::string::npos) << output;
  EXPECT_EQ(output.find("VUID-"), std::string::npos) << output;

  EXPECT_EQ(CodeOf("VK_CHIP CHOSEN: #0/1 HaVu_" + std::to_string(score)), 46) << AllRecords();
  EXPECT_EQ(CodeOf("Chips[ Using_1 / Avail_1 ]"), 43);
  EXPECT_EQ(CodeOf("KaBx[ 0 ]: Wi_" + std::to_string(score) + " @ llvmpipe"), 41);
  EXPECT_EQ(CodeOf("Tru: Hro_0 Hry_0 KiCho_0 TxCho_0"), 41);
  EXPECT_EQ(CodeOf("TEST_IF_BOGUS_ENTRIES_SKIPPED"), -1) << "absent names are left out";
  EXPECT_EQ(CodeOf("VKSwi: EXT_Tra[ 000 ] VK_KHR_surface"), 41);
  EXPECT_EQ(CodeOf("KiVK__END"), 45);
}

TEST_F(Renderer, WithoutWindowOrDisplayStartReturnsItsText) {
  // No SDL host: the loader cannot be opened through SDL's video subsystem.
  const char* error = Sy_KiVK__Smz_BriYa__Trx_vkutf8(nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, "Failed to find required GPU Driver(s) from Linux Kernel 6.5. Is Vulkan Installed?");
  ASSERT_NE(SyKi_l.KiVK_v, nullptr) << "a failed start leaves the record for the end";
  KiVK__RendererEnd(nullptr);
  EXPECT_EQ(SyKi_l.KiVK_v, nullptr);
}

// A renderer's end under AddressSanitizer's leak check keeps the driver the
// Vulkan loader opened loaded to the exit, so that what it keeps or leaks is
// told apart by frames that still name it; an ordinary build lets the driver
// go with the instance.
static bool Loaded(const char* name) {
  void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // the look takes no hold of its own
  return handle != nullptr;
}

TEST_F(Renderer, EndKeepsTheDriverLoadedOnlyUnderTheLeakCheck) {
  if (!UseDisplay()) return;
  Smz_KiSDL__Smz_BriYa(nullptr);
  ASSERT_NE(Host(), nullptr);
  ASSERT_EQ(Sy_KiVK__Smz_BriYa__Trx_vkutf8(nullptr), nullptr) << AllRecords();
  ASSERT_TRUE(Loaded("libvulkan_lvp.so")) << "the driver runs the renderer";
  KiVK__RendererEnd(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  const bool kept = true;
#else
  const bool kept = false;
#endif
  EXPECT_EQ(Loaded("libvulkan_lvp.so"), kept);
}
