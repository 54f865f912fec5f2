// The start-up package's compute programs: each compiles through the
// package's shader compiler at every local size the view state allows, and
// each draws a picture inside its rectangle and nothing outside it.
#include "FrameSupport.h"
#include "Hrx2_Tz.h"

#include <math.h>

#include <SDL3/SDL.h>
#include <set>

using namespace frame_test;

namespace {

// Adds to the frame fixture a way to get the package's shader compiler running without a renderer.
// The compile tests go through LoadPackage, while the drawing tests bring up the whole renderer
// with Start.
class Programs : public FrameEnv {
 protected:
  // The package and its compiler without a window.
  bool LoadPackage() {
    // Package owns the bytes for the rest of the test. The entry records and the table pointer set
    // below hold addresses inside it, so the string must not be resized or reassigned while the
    // compiler is in use.
    Package = orvanta_test::ReadFile(ORVANTA_ENTRY_PACKAGE);
    // The check has to see the bytes as they were read, because the loop below overwrites the
    // offsets in place.
    if (!Hrx2_Tz__EntryPackageValid(Package.data(), Package.size())) return false;
    Hrx2_Tz__EntryPackage* p = (Hrx2_Tz__EntryPackage*)Package.data();
    // Turns each record's offset from the start of the package into an absolute address: with the
    // data at 0x10000, an offset of 0x40 becomes 0x10040. This may be done only once per read,
    // since a second pass would add the base again.
    for (Hrx2_Tz__EntryRecord& e : p->Entries) e.Offset = (u64)(uintptr_t)(Package.data() + e.Offset);
    SyKi_l.EntryTable = Package.data() + 32;
    SyKi_l.Paths[SYKI_PATH_SDK] = Sdk.data();
    return Hrx2_Tz__ShaderModuleLoad(nullptr) == 1;
  }
};

TEST_F(Programs, EveryProgramCompilesAtEveryLocalSizeAndValidates) {
  ASSERT_TRUE(LoadPackage());
  // The module keeps its entry point as an untyped pointer, so the cast must match the signature
  // that RefusingCompile below also follows.
  auto compile = (Hrx2_Tz__CompileFn)SyKi_l.ShaderModule.Entry;
  ASSERT_NE(compile, nullptr);
  // The first three entries are the command and its options; module paths are appended after them,
  // which is why the validation loop starts at index 3.
  std::vector<std::string> args = {"spirv-val", "--target-env", "vulkan1.3"};
  for (u32 n = 0; n < KIVK_PROGRAMS; ++n) {
    for (u32 e = 0; e <= 5; ++e) {
      // The local size exponent sits from bit 4 upwards, so exponents 0 to 5 give variants 0, 16,
      // 32, 48, 64 and 80. The variant 48 used in the next test is exponent 3.
      u32 variant = e << 4;
      // Called with no buffer, the function only reports the length; the second call fills a
      // string of exactly that size and must report the same length again.
      u32 length = KiVK__ProgramSource(n, variant, nullptr, 0);
      ASSERT_GT(length, 0u);
      std::string source(length, '\0');
      ASSERT_EQ(KiVK__ProgramSource(n, variant, source.data(), length), length);
      u32 size = 0;
      u32* words = nullptr;
      int ok = compile(nullptr, EXO__ToKz__Va_vvkutf8[n], n, length, source.c_str(), &size, &words);
      ASSERT_TRUE(ok) << EXO__ToKz__Va_vvkutf8[n] << " exponent " << e << "\n" << AllRecords();
      // A SPIR-V module opens with a header of five 32-bit words, so anything below 20 bytes
      // cannot be a module. The size counts bytes, not words.
      ASSERT_GE(size, 20u);
      std::string path = Home / (std::string(EXO__ToKz__Va_vvkutf8[n]) + "_" + std::to_string(e) + ".spv");
      orvanta_test::WriteFile(path, std::string((const char*)words, size));
      // The compiler hands over a heap block that the caller must free, here after its bytes have
      // gone to the file.
      free(words);
      args.push_back(path);
    }
  }
  // spirv-val takes one module per run; run them in a few batches of shell-free calls.
  for (size_t i = 3; i < args.size(); ++i) {
    orvanta_test::RunResult r = orvanta_test::Run({"spirv-val", "--target-env", "vulkan1.3", args[i]}, {}, 30);
    // An expectation rather than an assertion, so one rejected module does not hide the results of
    // those after it.
    EXPECT_EQ(r.Status, 0) << args[i] << "\n" << r.Out;
  }
}

// Reports failure and leaves both outputs untouched. With this in place of the real compiler, a
// build that still succeeds must have found its program elsewhere.
int RefusingCompile(void*, const char*, u32, u32, const char*, u32*, u32**) { return 0; }

// A program kept in the cache folder is the compiler's own output, byte for
// byte, and a later build takes it without running the compiler.
TEST_F(Programs, KeptProgramIsTheCompilersOutput) {
  ASSERT_TRUE(LoadPackage());
  ASSERT_STRNE(Hrx2_Tz__CompilerIdentity(), "") << "the SDK module has a name";
  auto compile = (Hrx2_Tz__CompileFn)SyKi_l.ShaderModule.Entry;
  u32 length = KiVK__ProgramSource(20, 48, nullptr, 0);
  std::string source(length, '\0');
  ASSERT_EQ(KiVK__ProgramSource(20, 48, source.data(), length), length);
  u32 size = 0;
  u32* words = nullptr;
  ASSERT_TRUE(compile(nullptr, "P020", 20, length, source.c_str(), &size, &words));
  // Copies the words before they are freed; this is the reference that both later builds are
  // compared with.
  const std::string direct((const char*)words, size);
  free(words);

  std::string cache = Home / "cache/";
  void* saved_vk = SyKi_l.KiVK_v;
  // A zeroed record with no instance or device is enough here, since the test uses only its
  // program slots. The fixture's own pointer is kept aside and put back at the end.
  KiVK* vk = (KiVK*)calloc(1, sizeof(KiVK));
  SyKi_l.KiVK_v = vk;
  // The path table stores a bare pointer into the local string, so it is set back to null before
  // the string goes out of scope.
  SyKi_l.Paths[SYKI_PATH_CACHE] = cache.data();
  // Reads the slot at the moment of the call, so the same lambda shows the result of whichever
  // build ran last.
  auto slot = [&] { return std::string((const char*)vk->Programs[20].Spirv, vk->Programs[20].SpirvSize); };
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u);
  EXPECT_EQ(slot(), direct) << "compiled";
  // Releasing the slot between the builds makes the second comparison look at newly loaded words
  // and not at those left by the first build.
  KiVK__ProgramSlotFree(20);
  SyKi_l.ShaderModule.Entry = (void*)&RefusingCompile;
  EXPECT_EQ(KiVK__ProgramBuild(nullptr, 20, 48), 1u) << AllRecords();
  EXPECT_EQ(slot(), direct) << "taken from the cache folder";
  SyKi_l.ShaderModule.Entry = (void*)compile;
  KiVK__ProgramSlotFree(20);
  SyKi_l.Paths[SYKI_PATH_CACHE] = nullptr;
  SyKi_l.KiVK_v = saved_vk;
  free(vk);
}

// Vulkan functions the renderer's table does not carry.
struct Extra {
  PFN_vkAllocateMemory AllocateMemory;
  PFN_vkFreeMemory FreeMemory;
  PFN_vkBindImageMemory BindImageMemory;
  PFN_vkBindBufferMemory BindBufferMemory;
  PFN_vkGetImageMemoryRequirements ImageRequirements;
  PFN_vkGetBufferMemoryRequirements BufferRequirements;
};

TEST_F(Programs, EachDrawsInsideItsRectangleOnly) {
  Layout(1, 1, {4}, 0);
  if (!Start()) return;
  KiVK* vk = Vk();
  KiVK__KaBx& g = vk->Gpus[0];
  const KiVK__DeviceFunctions& f = g.Fn;
  VkDevice d = g.Device;
  Extra x;
  // These pointers are fetched for this one device and may be called only with it or with objects
  // made from it.
  x.AllocateMemory = (PFN_vkAllocateMemory)vk->Fn.GetDeviceProcAddr(d, "vkAllocateMemory");
  x.FreeMemory = (PFN_vkFreeMemory)vk->Fn.GetDeviceProcAddr(d, "vkFreeMemory");
  x.BindImageMemory = (PFN_vkBindImageMemory)vk->Fn.GetDeviceProcAddr(d, "vkBindImageMemory");
  x.BindBufferMemory = (PFN_vkBindBufferMemory)vk->Fn.GetDeviceProcAddr(d, "vkBindBufferMemory");
  x.ImageRequirements = (PFN_vkGetImageMemoryRequirements)vk->Fn.GetDeviceProcAddr(d, "vkGetImageMemoryRequirements");
  x.BufferRequirements =
      (PFN_vkGetBufferMemoryRequirements)vk->Fn.GetDeviceProcAddr(d, "vkGetBufferMemoryRequirements");
  VkPhysicalDeviceMemoryProperties memory;
  vk->Fn.GetPhysicalDeviceMemoryProperties(g.Physical, &memory);
  // Returns the first memory type that the resource allows and that has all the wanted flags. With
  // bits 0b0110 and the flags present only on type 2, type 1 is passed over and 2 is returned.
  // Wanting 0 accepts the first allowed type, and index 0 is also the result when nothing matches.
  auto type_of = [&](u32 bits, VkMemoryPropertyFlags want) {
    for (u32 i = 0; i < memory.memoryTypeCount; ++i)
      if ((bits & (1u << i)) && (memory.memoryTypes[i].propertyFlags & want) == want) return i;
    return 0u;
  };

  // A 384 x 384 image like a swapchain image, and a buffer to read it back.
  const u32 side = 384, x0 = 64, y0 = 64, rect = 256;
  VkImageCreateInfo ii{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
  ii.imageType = VK_IMAGE_TYPE_2D;
  ii.format = VK_FORMAT_B8G8R8A8_UNORM;
  ii.extent = {side, side, 1};
  ii.mipLevels = ii.arrayLayers = 1;
  ii.samples = VK_SAMPLE_COUNT_1_BIT;
  // Storage is for the shader's writes, transfer destination for the clear and transfer source for
  // the copy to the buffer.
  ii.usage = VK_IMAGE_USAGE_STORAGE_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  VkImage image;
  ASSERT_EQ(f.CreateImage(d, &ii, nullptr, &image), VK_SUCCESS);
  VkMemoryRequirements req;
  x.ImageRequirements(d, image, &req);
  VkMemoryAllocateInfo ai{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO, nullptr, req.size, type_of(req.memoryTypeBits, 0)};
  VkDeviceMemory image_memory;
  ASSERT_EQ(x.AllocateMemory(d, &ai, nullptr, &image_memory), VK_SUCCESS);
  x.BindImageMemory(d, image, image_memory, 0);
  VkImageViewCreateInfo vi{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
  vi.image = image;
  vi.viewType = VK_IMAGE_VIEW_TYPE_2D;
  vi.format = ii.format;
  vi.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  VkImageView view;
  ASSERT_EQ(f.CreateImageView(d, &vi, nullptr, &view), VK_SUCCESS);
  VkBufferCreateInfo bi{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  bi.size = side * side * 4;
  bi.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
  VkBuffer buffer;
  ASSERT_EQ(f.CreateBuffer(d, &bi, nullptr, &buffer), VK_SUCCESS);
  x.BufferRequirements(d, buffer, &req);
  ai.allocationSize = req.size;
  // Host-visible memory can be mapped, and host-coherent memory lets the mapped bytes be read
  // without invalidating the range after each copy.
  ai.memoryTypeIndex =
      type_of(req.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
  VkDeviceMemory buffer_memory;
  ASSERT_EQ(x.AllocateMemory(d, &ai, nullptr, &buffer_memory), VK_SUCCESS);
  x.BindBufferMemory(d, buffer, buffer_memory, 0);
  void* mapped = nullptr;
  // Mapped once for the whole test: each program's copy overwrites the previous picture at the
  // same address.
  ASSERT_EQ(f.MapMemory(d, buffer_memory, 0, bi.size, 0, &mapped), VK_SUCCESS);

  // A set of its own from the renderer's pool, and a command buffer.
  const u32 set_slot = KIVK_OBJECT_SLOTS - 1;
  ASSERT_EQ(KiVK__AllocateDescriptorSet(nullptr, &g, 0, 0, set_slot), 1u);
  KiVK__WriteDescriptorSet(nullptr, &g, set_slot, 0, view, 0);
  // Borrowed from the renderer and recorded anew for each program. It may be reset only when the
  // queue no longer runs it, which the idle wait at the end of each pass ensures.
  VkCommandBuffer cb = g.Roles[KIVK_GRAPHICS].CommandBuffers[0];
  VkQueue queue = g.Roles[KIVK_GRAPHICS].Queue;

  const u8 clear_bytes[4] = {51, 102, 153, 255};  // B, G, R, A of the clear (0.6, 0.4, 0.2)
  for (u32 n = 0; n < KIVK_PROGRAMS; ++n) {
    SCOPED_TRACE(EXO__ToKz__Va_vvkutf8[n]);
    ASSERT_EQ(KiVK__PipelineGet(nullptr, &g, 0, n, KIVK_FIXED_VARIANT), 1u) << AllRecords();
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    ASSERT_EQ(f.ResetCommandBuffer(cb, 0), VK_SUCCESS);
    ASSERT_EQ(f.BeginCommandBuffer(cb, &begin), VK_SUCCESS);
    // Starting from the undefined layout lets the driver drop the previous program's pixels, which
    // is fine because the clear then covers the whole image.
    KiVK__BarrierImage(nullptr, &g, cb, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_IMAGE_LAYOUT_UNDEFINED,
                       VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                       VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, image);
    // The channels times 255 are exactly 153, 102 and 51, so the comparison with clear_bytes needs
    // no tolerance for rounding.
    VkClearColorValue clear{{0.6f, 0.4f, 0.2f, 1.0f}};
    VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    f.CmdClearColorImage(cb, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &clear, 1, &range);
    // The shader must not start before the clear has finished, and a storage image has to be in
    // the general layout to be written.
    KiVK__BarrierImage(nullptr, &g, cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                       VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                       VK_ACCESS_SHADER_WRITE_BIT, VK_IMAGE_LAYOUT_GENERAL, image);
    // Pipelines lie in blocks of 128 variants per program: program 20 starts at index 2560. The
    // index is valid only after PipelineGet has succeeded for the same program and variant.
    f.CmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_COMPUTE, g.Pipelines[n * 128 + KIVK_FIXED_VARIANT].Pipeline);
    f.CmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_COMPUTE, g.PipelineLayouts[0], 0, 1,
                            &g.DescriptorSets[set_slot], 0, nullptr);
    KiVK__PushBlock block;
    KiVK__PushBlockReset(&block, 1.7f);
    KiVK__Rect r{(i32)x0, (i32)y0, (i32)rect, (i32)rect};
    KiVK__PushRect(&block, &r);
    block.Label = 412;
    block.GpuMs = 3.25f;
    f.CmdPushConstants(cb, g.PipelineLayouts[0], VK_SHADER_STAGE_COMPUTE_BIT, 0, KIVK_PUSH_BYTES, &block);
    // More groups than the rectangle needs: the extra invocations must write nothing.
    f.CmdDispatch(cb, 40, 40, 1);
    // Makes the shader's writes visible to the copy and moves the image to the layout the copy
    // names.
    KiVK__BarrierImage(nullptr, &g, cb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_ACCESS_SHADER_WRITE_BIT,
                       VK_IMAGE_LAYOUT_GENERAL, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                       VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, image);
    // The zeroed row length and image height mean tightly packed rows, which the pixel arithmetic
    // below relies on.
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {side, side, 1};
    f.CmdCopyImageToBuffer(cb, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &copy);
    ASSERT_EQ(f.EndCommandBuffer(cb), VK_SUCCESS);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &cb;
    ASSERT_EQ(f.QueueSubmit(queue, 1, &submit, VK_NULL_HANDLE), VK_SUCCESS);
    // The mapped bytes are read only after the queue is idle.
    ASSERT_EQ(f.QueueWaitIdle(queue), VK_SUCCESS);

    const u8* px = (const u8*)mapped;
    u32 outside_changed = 0;
    std::set<u32> inside;
    for (u32 y = 0; y < side; ++y)
      for (u32 xx = 0; xx < side; ++xx) {
        // Four bytes per pixel, row after row: pixel (64, 64) is at (64 * 384 + 64) * 4 = 98560.
        const u8* p = px + (y * side + xx) * 4;
        bool in = xx >= x0 && xx < x0 + rect && y >= y0 && y < y0 + rect;
        if (in) {
          u32 value;
          // Packs the four channel bytes into one integer, so the set counts distinct colours.
          memcpy(&value, p, 4);
          inside.insert(value);
        } else if (memcmp(p, clear_bytes, 4) != 0) {
          outside_changed += 1;
        }
      }
    EXPECT_EQ(outside_changed, 0u);
    EXPECT_GE(inside.size(), 2u) << "a picture, not one flat colour";
  }
  // The view goes before the image it refers to, and memory is freed once the objects bound to it
  // are gone. Freeing the buffer's memory also ends its mapping.
  f.DestroyImageView(d, view, nullptr);
  f.DestroyImage(d, image, nullptr);
  f.DestroyBuffer(d, buffer, nullptr);
  x.FreeMemory(d, image_memory, nullptr);
  x.FreeMemory(d, buffer_memory, nullptr);
}

}  // namespace

namespace {

// Four 4 x 4 grids that show every program once: each cell differs from the
// others, and the frame rate on the software driver stays usable.
TEST_F(Programs, FourByFourGridsShowSixteenDistinctPictures) {
  Layout(4, 4, {0}, 0);
  if (!Start()) return;
  SDL_Window* window = Host()->Windows[0];
  // The mouse mark would cover part of a cell: move the pointer off the window.
  SDL_WarpMouseGlobal(1910, 1070);
  // When set, names an existing folder that receives each grid's raw screenshot.
  const char* keep = getenv("ORVANTA_KEEP_SCREENSHOTS");
  for (u32 grid = 0; grid < 4; ++grid) {
    // Grid 2, cell 5 shows program 37, taken modulo the number of programs so that the last grid
    // wraps round to the first ones.
    for (u32 j = 0; j < 16; ++j) View->BuKuMz[0][j][VIEW_PANE_PROGRAM] = (u16)((grid * 16 + j) % KIVK_PROGRAMS);
    Frames(4);  // builds the pipelines
    f64 start = SyKi_l.MoDz->SinceStart();
    Frames(20);
    f64 fps = 20.0 / (SyKi_l.MoDz->SinceStart() - start);
    // The rate is only reported, cut to a whole number; no expectation depends on it.
    RecordProperty("fps_grid_" + std::to_string(grid), (int)fps);
    printf("grid %u: %.1f frames per second\n", grid, fps);
    int wx = 0, wy = 0;
    // The screenshot is addressed in screen coordinates, so the window's position is added to each
    // cell position below.
    SDL_GetWindowPosition(window, &wx, &wy);
    std::string screen = Screenshot();
    if (keep) {
      orvanta_test::WriteFile(std::string(keep) + "/grid" + std::to_string(grid) + ".rgb", screen);
    }
    // A signature per cell: the mean colour of 4 x 4 blocks.
    KiVK__Grid layout;
    KiVK__GridLayout(960, 540, 4, 4, &layout);
    std::vector<std::vector<f64>> signature(16);
    for (u32 j = 0; j < 16; ++j) {
      KiVK__Rect cell;
      // Cell 6 gives 1 and 2, following the same order in which the panes were filled.
      ASSERT_TRUE(KiVK__CellRect(&layout, 960, 540, j / 4, j % 4, &cell));
      for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx) {
          f64 sum[3] = {0, 0, 0};
          int count = 0;
          // Multiplying before dividing makes the blocks cover the cell without gaps: a height of
          // 135 gives edges at 0, 33, 67, 101 and 135. Steps of 3 sample about one pixel in nine.
          // A cell needs at least 4 pixels each way, or a block would be empty and the mean would
          // divide by zero.
          for (int y = by * cell.H / 4; y < (by + 1) * cell.H / 4; y += 3)
            for (int x = bx * cell.W / 4; x < (bx + 1) * cell.W / 4; x += 3) {
              Rgb c = PixelAt(screen, wx + cell.X + x, wy + cell.Y + y);
              sum[0] += c.R;
              sum[1] += c.G;
              sum[2] += c.B;
              count += 1;
            }
          // Three means per block and 16 blocks give 48 numbers per cell, in the same order for
          // all cells so that they can be compared one by one.
          for (f64 s : sum) signature[j].push_back(s / count);
        }
    }
    for (u32 a = 0; a < 16; ++a)
      for (u32 b = a + 1; b < 16; ++b) {
        // Cells showing the same program are not compared. Within one grid that can happen only
        // with fewer than 16 programs.
        if ((grid * 16 + a) % KIVK_PROGRAMS == (grid * 16 + b) % KIVK_PROGRAMS) continue;
        f64 difference = 0;
        for (size_t k = 0; k < signature[a].size(); ++k) difference += fabs(signature[a][k] - signature[b][k]);
        // The limit is on the mean absolute difference, so the 48 differences must add up to more
        // than 48.
        EXPECT_GT(difference / signature[a].size(), 1.0)
            << EXO__ToKz__Va_vvkutf8[(grid * 16 + a) % KIVK_PROGRAMS] << " looks like "
            << EXO__ToKz__Va_vvkutf8[(grid * 16 + b) % KIVK_PROGRAMS];
      }
  }
}

}  // namespace
