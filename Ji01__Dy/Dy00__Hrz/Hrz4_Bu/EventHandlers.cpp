// Event handlers of the host window: window moves and resizes go into the
// view state and are saved at once; drops are logged.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

// Returns null for an index outside the view state's windows, which callers must test before
// writing.
u16* Hrz4_Bu__WindowWords(u32 window) {
  return window < VIEW_WINDOWS ? SyKi_l.ViewState.BuKu[window] : nullptr;
}

// The window is looked up in the view state; the event's own windowID plays no part in which entry
// gets changed.
static u32 CurrentWindow(void) {
  Hrz4_Bu__ViewEdit edit;
  Hrz4_Bu__ViewEditFind(&SyKi_l.ViewState, &edit);
  return edit.Window;
}

// Does nothing while the table or its entry is unset; the changed words then stay in memory only.
static void LayoutSave(HriKx_v* ctx) {
  if (SyKi_l.SyKwi && SyKi_l.SyKwi->LayoutSave) SyKi_l.SyKwi->LayoutSave(ctx, 5, 0);
}

void Hrz4_Bu__OnWindowEvent(HriKx_v* ctx, const SDL_Event* event) {
  switch (event->type) {
    case SDL_EVENT_WINDOW_SHOWN:
      ORV_LOG(ctx, 32, "BuKu_%d shown", (int)event->window.windowID);
      return;
    case SDL_EVENT_WINDOW_HIDDEN:
      ORV_LOG(ctx, 32, "BuKu_%d hidden", (int)event->window.windowID);
      return;
    case SDL_EVENT_WINDOW_MOVED: {
      u16* words = Hrz4_Bu__WindowWords(CurrentWindow());
      if (!words) return;
      // The offset lets negative positions, as on a monitor left of the main one, fit an unsigned
      // word: -100 is stored as 32667, 0 as 32767. Whoever reads the words must subtract 32767
      // again.
      words[4] = (u16)(event->window.data1 + 32767);
      words[5] = (u16)(event->window.data2 + 32767);
      LayoutSave(ctx);
      return;
    }
    case SDL_EVENT_WINDOW_RESIZED:
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED: {
      u16* words = Hrz4_Bu__WindowWords(CurrentWindow());
      if (!words) return;
      // Sizes are never negative, so they are stored without the offset.
      words[6] = (u16)event->window.data1;
      words[7] = (u16)event->window.data2;
      LayoutSave(ctx);
      return;
    }
    default:
      return;
  }
}

void Hrz4_Bu__OnDropEvent(HriKx_v* ctx, const SDL_Event* event) {
  if (event->type == SDL_EVENT_DROP_FILE)
    ORV_LOG(ctx, 32, "Drop: %s", event->drop.data ? event->drop.data : "");
  else if (event->type == SDL_EVENT_DROP_POSITION)
    ORV_LOG(ctx, 32, "BuJe: Drag and drop moving Win_%u: %g,%g", (u32)event->drop.windowID, (f64)event->drop.x,
            (f64)event->drop.y);
}

// Fills the unused slots, so the dispatch can call any entry without a null test.
void Hrz4_Bu__OnEventIgnored(HriKx_v*, const SDL_Event*) {}

// Indexed by bits 8 to 11 of the event type. Event groups that differ only in higher bits share a
// slot, so a handler must check the exact type and ignore the rest.
const Hrz4_Bu__EventHandler Hrz4_Bu__EventHandlers[16] = {
    Hrz4_Bu__OnEventIgnored,  // 0 render, private and user events
    Hrz4_Bu__OnEventIgnored,  // 1 application, display; audio devices
    Hrz4_Bu__OnWindowEvent,   // 2 window; sensors
    Hrz4_Bu__OnKeyEvent,      // 3 keyboard; pens
    Hrz4_Bu__OnEventIgnored,  // 4 mouse; cameras
    Hrz4_Bu__OnEventIgnored,  // 5
    Hrz4_Bu__OnEventIgnored,  // 6 joystick, gamepad
    Hrz4_Bu__OnEventIgnored,  // 7 touch
    Hrz4_Bu__OnEventIgnored,  // 8
    Hrz4_Bu__OnEventIgnored,  // 9 clipboard
    Hrz4_Bu__OnDropEvent,     // 10 drop
    Hrz4_Bu__OnEventIgnored,  // 11
    Hrz4_Bu__OnEventIgnored,  // 12
    Hrz4_Bu__OnEventIgnored,  // 13
    Hrz4_Bu__OnEventIgnored,  // 14
    Hrz4_Bu__OnEventIgnored,  // 15
};

void Hrz4_Bu__JeDruMi(HriKx_v* ctx, const SDL_Event* event) {
  u32 type = event->type;
  // Drop events start at 0x1000, whose bits 8 to 11 are 0, so they are sent to slot 10 explicitly.
  // Others use the bits directly: 0x0300 gives 3, and 0x1200 gives 2, the window slot. The mask
  // keeps the index below 16.
  u32 slot = (type >= 0x1000 && type <= 0x10FF) ? 10 : (type >> 8) & 15;
  Hrz4_Bu__EventHandlers[slot](ctx, event);
}
