// The host window's title: the edit position and the frame statistics.
#include "Hrz4_Bu.h"
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

u32 Hrz4_Bu__TitleFormat(HriKx_v* ctx, KiSDL* host, char* out, u32 size) {
  Hrz4_Bu__ViewEdit edit;
  Hrz4_Bu__ViewEditFind(&SyKi_l.ViewState, &edit);
  // A mode outside 0..4 (only a hand-edited layout can hold one) has no label
  // or names; the title says so and shows no detail.
  const char* label = edit.Label ? edit.Label : "Mode";
  const char* name = "Unknown";
  switch (edit.Mode) {
    case 0: name = "Visualizer"; break;
    case 1: name = KiVK__PresenterGpuName(ctx, edit.Window); break;
    case 2: name = EXO__ToKz__Va_vvkutf8[edit.PaneWords[VIEW_PANE_PROGRAM] % VIEW_PROGRAMS]; break;
    case 3: name = "Workbench"; break;
    case 4: name = "Observer"; break;
  }
  u32 field = edit.Field ? *edit.Field : 0;
  const char* field_name = edit.Word && edit.Names[field] ? edit.Names[field] : "-";
  u32 value = edit.Word ? (u32)*edit.Word + 1 : 0;

  f64 display16 = edit.WindowWords[VIEW_WIN_DISPLAY16], visual16 = edit.WindowWords[VIEW_WIN_VISUAL16];
  int pw = 0, ph = 0;
  SDL_Window* window = edit.Window < KISDL_WINDOWS ? host->Windows[edit.Window] : nullptr;
  if (window) SDL_GetWindowSizeInPixels(window, &pw, &ph);
  u32 pixels = (u32)pw * (u32)ph;
  f64 fps = display16 != 0 ? 16000.0 / display16 : 0.0;
  return Utf8_ChyBry__Fo_wu(out, size,
                            "Orvanta v4.18_r1___{ %s: %s }___[ Detail_%u/%u %s = %u ]___( W_%1.1fms, G_%1.1fms "
                            "%_$$uPix %_$$1.1fPix/sec Fps_%1.0f )",
                            label, name ? name : "None", field + 1, edit.Reachable, field_name, value,
                            display16 / 16.0, visual16 / 16.0, pixels, (f64)pixels * fps, fps);
}
