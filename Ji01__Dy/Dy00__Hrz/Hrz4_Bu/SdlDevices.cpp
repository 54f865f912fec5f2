// Device listings of the host start: displays, audio devices, keyboards, mice,
// touch devices, haptics and joysticks.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

// Queries SDL for the attached devices, logs a line for most of them and records in the KiSDL host
// what later code needs. Display, audio, touch, haptic and joystick lists stay in the host until
// Hrz4_Bu__HostEnd frees them, while keyboard and mouse lists are freed as soon as they are
// logged. The display listing needs video already running; the audio and controller listings start
// their own subsystems first. The controller pass also opens joysticks, keeping one handle and,
// where it supports rumble, its haptic device.
void Hrz4_Bu__ListDisplays(HriKx_v* ctx, KiSDL* host) {
  int count = 0;
  host->Displays = SDL_GetDisplays(&count);
  // The count is used only when SDL returned a list, so a failed query leaves zero displays and
  // the loop is skipped.
  host->DisplayCount = host->Displays ? (u32)count : 0;
  SDL_DisplayID primary = SDL_GetPrimaryDisplay();
  for (u32 i = 0; i < host->DisplayCount; ++i) {
    SDL_DisplayID id = host->Displays[i];
    const char* name = SDL_GetDisplayName(id);
    SDL_Rect bounds{}, usable{};
    SDL_GetDisplayBounds(id, &bounds);
    SDL_GetDisplayUsableBounds(id, &usable);
    // The log covers the whole list, but DisplayUsable has room for KISDL_DISPLAYS entries;
    // WindowCreate clamps its count the same way.
    if (i < KISDL_DISPLAYS) host->DisplayUsable[i] = {usable.x, usable.y, usable.w, usable.h};
    // Either mode may be null, in which case the log shows 0.0 Hz.
    const SDL_DisplayMode* current = SDL_GetCurrentDisplayMode(id);
    const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(id);
    SDL_DisplayOrientation natural = SDL_GetNaturalDisplayOrientation(id);
    SDL_DisplayOrientation now = SDL_GetCurrentDisplayOrientation(id);
    f32 scale = SDL_GetDisplayContentScale(id);
    bool hdr = SDL_GetBooleanProperty(SDL_GetDisplayProperties(id), SDL_PROP_DISPLAY_HDR_ENABLED_BOOLEAN, false);
    ORV_LOG(ctx, 25,
            "MxPo[ %lu ]%c= %s  %cDR  @ %1.1fHz/%1.1fHz (%d,%d + %dx%d)/(%d,%d + %dx%d ) DPI_%1.0f Go: %s / %s",
            (unsigned long)i, id == primary ? '*' : ' ', name ? name : "Unknown", hdr ? 'H' : 'S',
            current ? (f64)current->refresh_rate : 0.0, desktop ? (f64)desktop->refresh_rate : 0.0, usable.x,
            usable.y, usable.w, usable.h, bounds.x, bounds.y, bounds.w, bounds.h, (f64)scale * 96.0,
            Hrz4_Bu__SdlEnumName(18, now), Hrz4_Bu__SdlEnumName(18, natural));
  }
}

void Hrz4_Bu__ListAudioDevices(HriKx_v* ctx, KiSDL* host) {
  if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) ORV_FATAL(ctx, 31, 10, "SDL_Init AUDIO failed (%s)", SDL_GetError());
  int count = 0;
  // The playback list stays owned by the host; a null list ends the loop at once, whatever the
  // count says.
  host->AudioOutputDevices = SDL_GetAudioPlaybackDevices(&count);
  for (int i = 0; host->AudioOutputDevices && i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(host->AudioOutputDevices[i]);
    ORV_LOG(ctx, 24, "MxPe[ %u ]: %s", (u32)i, name ? name : "Unknown");
  }
  count = 0;
  host->AudioCaptureDevices = SDL_GetAudioRecordingDevices(&count);
  for (int i = 0; host->AudioCaptureDevices && i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(host->AudioCaptureDevices[i]);
    ORV_LOG(ctx, 24, "MzPe[ %u ]: %s", (u32)i, name ? name : "Unknown");
  }
}

void Hrz4_Bu__ListKeyboards(HriKx_v* ctx) {
  int count = 0;
  SDL_KeyboardID* keyboards = SDL_GetKeyboards(&count);
  for (int i = 0; keyboards && i < count; ++i) {
    const char* name = SDL_GetKeyboardNameForID(keyboards[i]);
    ORV_LOG(ctx, 177, "KYBRD[ %d ] = %s", i, name ? name : "???");
  }
  // SDL_free accepts null, so a failed query needs no separate path.
  SDL_free(keyboards);
}

void Hrz4_Bu__ListMice(HriKx_v* ctx) {
  int count = 0;
  SDL_MouseID* mice = SDL_GetMice(&count);
  for (int i = 0; mice && i < count; ++i) {
    const char* name = SDL_GetMouseNameForID(mice[i]);
    ORV_LOG(ctx, 177, "MAUS[ %d ] = %s", i, name ? name : "???");
  }
  SDL_free(mice);
}

// Needs an open joystick in the host. On return MxBe__Ka_v is either null or a handle on which
// rumble was initialised.
static void JoystickHapticOpen(HriKx_v* ctx, KiSDL* host) {
  if (!SDL_IsJoystickHaptic(host->OpenedJoystick)) {
    ORV_LOG(ctx, 27, "No KiSDL_v->MxBe__Ka_v found\n");
    return;
  }
  host->MxBe__Ka_v = SDL_OpenHapticFromJoystick(host->OpenedJoystick);
  if (!host->MxBe__Ka_v) {
    ORV_LOG(ctx, 27, "Joy KiSDL_v->MxBe__Ka_v open FAILED!: %s\n", SDL_GetError());
    return;
  }
  ORV_LOG(ctx, 27, "Joy Haptic Opened\n");
  if (!SDL_InitHapticRumble(host->MxBe__Ka_v)) {
    ORV_LOG(ctx, 27, "Could not init Rumble!: %s\n", SDL_GetError());
    // A device that cannot rumble is closed again and the field cleared, so Hrz4_Bu__HostEnd does
    // not close it a second time.
    SDL_CloseHaptic(host->MxBe__Ka_v);
    host->MxBe__Ka_v = nullptr;
  }
}

void Hrz4_Bu__ListControllers(HriKx_v* ctx, KiSDL* host, SDL_Window* window) {
  if (!SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMEPAD | SDL_INIT_SENSOR))
    ORV_FATAL(ctx, 31, 10, "SDL_Init CONTROLLER failed (%s)", SDL_GetError());

  SDL_ResetKeyboard();
  SDL_StopTextInput(window);
  SDL_SetHint("SDL_IME_SHOW_UI", "1");
  ORV_LOG(ctx, 24, "OnScreen_Keyboard %u", (u32)SDL_HasScreenKeyboardSupport());
  Hrz4_Bu__ListKeyboards(ctx);
  Hrz4_Bu__ListMice(ctx);
  SDL_SetHint("SDL_TOUCH_MOUSE_EVENTS", "1");
  SDL_SetHint("SDL_TRACKPAD_IS_TOUCH_ONLY", "1");
  int count = 0;
  // Touch devices are counted in the log but not named; the list itself is kept for the host.
  host->TouchDevices = SDL_GetTouchDevices(&count);
  ORV_LOG(ctx, 24, "TouchDev %d", host->TouchDevices ? count : 0);

  count = 0;
  host->Haptics = SDL_GetHaptics(&count);
  for (int i = 0; host->Haptics && i < count; ++i) {
    const char* name = SDL_GetHapticNameForID(host->Haptics[i]);
    ORV_LOG(ctx, 24, "Haptic %u: %s", (u32)host->Haptics[i], name ? name : "Unknown");
  }

  count = 0;
  host->Joysticks = SDL_GetJoysticks(&count);
  for (int i = 0; host->Joysticks && i < count; ++i) {
    SDL_JoystickID id = host->Joysticks[i];
    const char* name = SDL_GetJoystickNameForID(id);
    const char* path = SDL_GetJoystickPathForID(id);
    ORV_LOG(ctx, 24, "Joystick %u: %s%s VID 0x%.4x, PID 0x%.4x Playr_%d Type_%d Gpad_%d", (u32)id,
            name ? name : "Unknown", path ? path : "-", (u32)SDL_GetJoystickVendorForID(id),
            (u32)SDL_GetJoystickProductForID(id), SDL_GetJoystickPlayerIndexForID(id),
            (int)SDL_GetJoystickTypeForID(id), (int)SDL_IsGamepad(id));
    // Only the last joystick is kept; an earlier one is closed rather than leaked.
    if (host->OpenedJoystick) {
      // The haptic handle was opened from this joystick, so it has to be closed before the
      // joystick is.
      if (host->MxBe__Ka_v) SDL_CloseHaptic(host->MxBe__Ka_v);
      host->MxBe__Ka_v = nullptr;
      SDL_CloseJoystick(host->OpenedJoystick);
    }
    // With three joysticks, the first two are opened and closed in turn and the third stays open.
    // If the last one fails to open, the field is null and no joystick is kept.
    host->OpenedJoystick = SDL_OpenJoystick(id);
    if (host->OpenedJoystick) JoystickHapticOpen(ctx, host);
  }
}
