// A renderer running on lavapipe under a private Xvfb with the start-up
// package the build wrote, for the tests of presenters, pipelines and frames.
#pragma once

#include "../Hrz4_Bu/HostSupport.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <array>

#include "Hrx2_Tz.h"
#include "Hrz1_Ha.h"

namespace frame_test {

using namespace host_test;

using orvanta_test::CaptureOutput;

// The pushes and dispatches of recorded frames, forwarded to the driver.
struct Recording {
  std::vector<std::array<u8, KIVK_PUSH_BYTES>> Pushes;
  std::vector<std::array<u32, 3>> Dispatches;
  PFN_vkCmdPushConstants Push = nullptr;
  PFN_vkCmdDispatch Dispatch = nullptr;
};
inline Recording& Recorded() {
  static Recording r;
  return r;
}
inline void VKAPI_CALL RecordPush(VkCommandBuffer cb, VkPipelineLayout layout, VkShaderStageFlags stages, u32 offset,
                                  u32 size, const void* values) {
  std::array<u8, KIVK_PUSH_BYTES> bytes{};
  memcpy(bytes.data(), values, size < KIVK_PUSH_BYTES ? size : KIVK_PUSH_BYTES);
  Recorded().Pushes.push_back(bytes);
  Recorded().Push(cb, layout, stages, offset, size, values);
}
inline void VKAPI_CALL RecordDispatch(VkCommandBuffer cb, u32 x, u32 y, u32 z) {
  Recorded().Dispatches.push_back({x, y, z});
  Recorded().Dispatch(cb, x, y, z);
}

inline KiVK* Vk() { return (KiVK*)SyKi_l.KiVK_v; }

// The start-up package (kept in *package) with its compiler from sdk, the
// host window and the renderer, on the display the environment names; true
// once presenter 0 is ready, else the failure is reported.
inline bool StartRenderer(std::string* package, std::string* sdk) {
  *package = orvanta_test::ReadFile(ORVANTA_ENTRY_PACKAGE);
  EXPECT_TRUE(Hrx2_Tz__EntryPackageValid(package->data(), package->size()));
  Hrx2_Tz__EntryPackage* p = (Hrx2_Tz__EntryPackage*)package->data();
  for (Hrx2_Tz__EntryRecord& e : p->Entries) e.Offset = (u64)(uintptr_t)(package->data() + e.Offset);
  SyKi_l.EntryTable = package->data() + 32;
  SyKi_l.Paths[SYKI_PATH_SDK] = sdk->data();
  EXPECT_EQ(Hrx2_Tz__ShaderModuleLoad(nullptr), 1);
  Smz_KiSDL__Smz_BriYa(nullptr);
  EXPECT_NE(Host(), nullptr);
  const char* error = Sy_KiVK__Smz_BriYa__Trx_vkutf8(nullptr);
  EXPECT_EQ(error, nullptr) << error << AllRecords();
  return error == nullptr && Vk() && Vk()->Presenters[0].State == KIVK_READY;
}

// The renderer and the package's compiler, before the host ends.
inline void EndRenderer() {
  KiVK__RendererEnd(nullptr);
  Hrx2_Tz__ShaderModuleUnload(nullptr);
  SyKi_l.EntryTable = nullptr;
}

class FrameEnv : public HostEnv {
 protected:
  std::string Package;
  std::string Sdk = ORVANTA_SDK_DIR;
  Hrz4_Bu__ViewState* View = &SyKi_l.ViewState;

  // Window 0 as a cols x rows grid running programs, in the given mode.
  void Layout(u32 cols, u32 rows, const std::vector<u16>& programs, u32 mode) {
    u16* hri = View->Hri;
    hri[VIEW_HRI_WINDOW] = 0;
    hri[VIEW_HRI_WINDOW_COUNT] = 1;
    hri[VIEW_HRI_HILITE] = 8;
    hri[VIEW_HRI_REMOTE] = 1;
    hri[VIEW_HRI_MODE] = (u16)mode;
    hri[VIEW_HRI_VERSION_LO] = 1;
    u16* win = View->BuKu[0];
    win[VIEW_WIN_COLUMNS] = (u16)(cols - 1);
    win[VIEW_WIN_ROWS] = (u16)(rows - 1);
    win[VIEW_WIN_CHIP] = 65535;
    win[VIEW_WIN_COLUMN] = 0;
    win[VIEW_WIN_ROW] = 0;
    for (u32 j = 0; j < cols * rows; ++j) {
      u16* pane = View->BuKuMz[0][j];
      pane[VIEW_PANE_PROGRAM] = programs[j % programs.size()];
      pane[VIEW_PANE_WORKLOAD] = 3;
      pane[VIEW_PANE_GOALPLAN] = 0;
      pane[VIEW_PANE_TECHNIQUE] = 0;
    }
  }

  // The start-up package in memory with its compiler, the host window and
  // the renderer. False where the test returns at once: it ran in a process
  // of its own (see UseDisplay), or Xvfb or the renderer failed, which fails it.
  bool Start() {
    if (!UseDisplay()) return false;
    const bool ready = StartRenderer(&Package, &Sdk);
    EXPECT_TRUE(ready) << "the renderer did not start on Xvfb";
    return ready;
  }

  void TearDown() override {
    EndRenderer();
    HostEnv::TearDown();
  }

  // Host frames and render frames, as the run loop runs them.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Hrz4_Bu__HostFrame(nullptr);
      KiVK__RenderFrame(nullptr);
    }
  }

  void Intercept() {
    KiVK__KaBx& g = Vk()->Gpus[Vk()->Presenters[0].Gpu];
    Recorded() = Recording{};
    Recorded().Push = g.Fn.CmdPushConstants;
    Recorded().Dispatch = g.Fn.CmdDispatch;
    g.Fn.CmdPushConstants = RecordPush;
    g.Fn.CmdDispatch = RecordDispatch;
  }
  void Release() {
    KiVK__KaBx& g = Vk()->Gpus[Vk()->Presenters[0].Gpu];
    g.Fn.CmdPushConstants = Recorded().Push;
    g.Fn.CmdDispatch = Recorded().Dispatch;
  }

  // The X screen as RGB bytes (1920 x 1080, the harness's Xvfb).
  std::string Screenshot() {
    std::string path = Home / "screen.rgb";
    orvanta_test::RunResult r = orvanta_test::Run({"import", "-window", "root", "-depth", "8", "rgb:" + path},
                                                  {"DISPLAY=" + Xvfb->Display}, 30);
    EXPECT_EQ(r.Status, 0) << r.Out;
    return orvanta_test::ReadFile(path);
  }
};

struct Rgb {
  int R, G, B;
};
inline Rgb PixelAt(const std::string& screen, int x, int y) {
  size_t at = ((size_t)y * 1920 + (size_t)x) * 3;
  if (at + 2 >= screen.size()) return {-1, -1, -1};
  return {(u8)screen[at], (u8)screen[at + 1], (u8)screen[at + 2]};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return abs(a.R - b.R) <= tolerance && abs(a.G - b.G) <= tolerance && abs(a.B - b.B) <= tolerance;
}

}  // namespace frame_test
