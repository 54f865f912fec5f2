// The workbench hot keys: each key edits a word of the view state and most
// then save the whole layout, so the file always matches what is on screen.
#include "Hrz4_Bu.h"
#include "Hrz1_Ha.h"

#include <string.h>
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>

static constexpr u32 kKeyLog = 176;  // SDL's own messages: text input

enum KeyAction : u8 {
  KEY_NONE,
  KEY_GRID_ALL,      // Backspace: the grid of every program
  KEY_PROGRAM_DOWN,  // Tab
  KEY_PROGRAM_UP,    // backquote
  KEY_REMOTE,        // Space
  KEY_FIELD_PICK,    // 1..9, 0
  KEY_FIELD_DOWN,
  KEY_FIELD_UP,
  KEY_WORD_DOWN,
  KEY_WORD_UP,
  KEY_MODE_WINDOW,   // F2
  KEY_MODE_PANE,     // F3
  KEY_MODE_UP,
  KEY_MODE_DOWN,
  KEY_ROW_UP,
  KEY_ROW_DOWN,
  KEY_COLUMN_LEFT,
  KEY_COLUMN_RIGHT,
  KEY_SIZE_720,      // F4
  KEY_SIZE_1080,     // F5
  KEY_CHIP,          // F6
  KEY_WINDOW_COUNT,  // F7
  KEY_MAIL_LOG,      // F8
  KEY_ENTRY_EXPORT,  // F9
  KEY_PUBLISH,       // F10
  KEY_UNINSTALL,     // F11
  KEY_INSTALL,       // F12
};

struct KeyBinding {
  SDL_Keycode Key;
  KeyAction Action;
};

static constexpr KeyBinding kKeys[] = {
    {SDLK_BACKSPACE, KEY_GRID_ALL},      {SDLK_TAB, KEY_PROGRAM_DOWN},     {SDLK_GRAVE, KEY_PROGRAM_UP},
    {SDLK_SPACE, KEY_REMOTE},            {SDLK_1, KEY_FIELD_PICK},         {SDLK_2, KEY_FIELD_PICK},
    {SDLK_3, KEY_FIELD_PICK},            {SDLK_4, KEY_FIELD_PICK},         {SDLK_5, KEY_FIELD_PICK},
    {SDLK_6, KEY_FIELD_PICK},            {SDLK_7, KEY_FIELD_PICK},         {SDLK_8, KEY_FIELD_PICK},
    {SDLK_9, KEY_FIELD_PICK},            {SDLK_0, KEY_FIELD_PICK},         {SDLK_LEFTBRACKET, KEY_FIELD_DOWN},
    {SDLK_PAGEDOWN, KEY_FIELD_DOWN},     {SDLK_KP_3, KEY_FIELD_DOWN},      {SDLK_RIGHTBRACKET, KEY_FIELD_UP},
    {SDLK_PAGEUP, KEY_FIELD_UP},         {SDLK_KP_9, KEY_FIELD_UP},        {SDLK_MINUS, KEY_WORD_DOWN},
    {SDLK_KP_MINUS, KEY_WORD_DOWN},      {SDLK_EQUALS, KEY_WORD_UP},       {SDLK_KP_PLUS, KEY_WORD_UP},
    {SDLK_F2, KEY_MODE_WINDOW},          {SDLK_F3, KEY_MODE_PANE},         {SDLK_HOME, KEY_MODE_UP},
    {SDLK_KP_7, KEY_MODE_UP},            {SDLK_END, KEY_MODE_DOWN},        {SDLK_KP_1, KEY_MODE_DOWN},
    {SDLK_UP, KEY_ROW_UP},               {SDLK_KP_8, KEY_ROW_UP},          {SDLK_DOWN, KEY_ROW_DOWN},
    {SDLK_KP_2, KEY_ROW_DOWN},           {SDLK_LEFT, KEY_COLUMN_LEFT},     {SDLK_KP_4, KEY_COLUMN_LEFT},
    {SDLK_RIGHT, KEY_COLUMN_RIGHT},      {SDLK_KP_6, KEY_COLUMN_RIGHT},    {SDLK_F4, KEY_SIZE_720},
    {SDLK_F5, KEY_SIZE_1080},            {SDLK_F6, KEY_CHIP},              {SDLK_F7, KEY_WINDOW_COUNT},
    {SDLK_F8, KEY_MAIL_LOG},             {SDLK_F9, KEY_ENTRY_EXPORT},      {SDLK_F10, KEY_PUBLISH},
    {SDLK_F11, KEY_UNINSTALL},           {SDLK_F12, KEY_INSTALL},
};

// Keys after which the layout is not saved: window sizes save through the
// resize event, the developer keys change nothing in the view state.
static constexpr KeyAction kNoSave[] = {KEY_NONE,     KEY_GRID_ALL,     KEY_SIZE_720, KEY_SIZE_1080,
                                        KEY_MAIL_LOG, KEY_ENTRY_EXPORT, KEY_PUBLISH,  KEY_UNINSTALL,
                                        KEY_INSTALL};

static KeyAction ActionOf(SDL_Keycode key) {
  for (const KeyBinding& b : kKeys)
    if (b.Key == key) return b.Action;
  return KEY_NONE;
}

static bool Saves(KeyAction action) {
  for (KeyAction a : kNoSave)
    if (a == action) return false;
  return true;
}

static void LayoutSave(HriKx_v* ctx) {
  if (SyKi_l.SyKwi && SyKi_l.SyKwi->LayoutSave) SyKi_l.SyKwi->LayoutSave(ctx, 5, 0);
}

// Panes of the window's grid that exist as records.
static u32 GridPanes(const u16* window) {
  u32 panes = ((u32)window[VIEW_WIN_COLUMNS] + 1) * ((u32)window[VIEW_WIN_ROWS] + 1);
  return panes < VIEW_PANES ? panes : VIEW_PANES;
}

static void GridProgramsSet(Hrz4_Bu__ViewEdit* e, u32 program) {
  u32 panes = GridPanes(e->WindowWords);
  for (u32 p = 0; p < panes; ++p) SyKi_l.ViewState.BuKuMz[e->Window][p][VIEW_PANE_PROGRAM] = (u16)program;
}

// Backspace: every program in one 8 x 7 grid; with Shift a 3 x 1 grid of the
// first three. The selection stays where it was.
static void GridAll(Hrz4_Bu__ViewEdit* e, bool shift) {
  u32 count = shift ? 3 : VIEW_PROGRAMS;
  e->WindowWords[VIEW_WIN_COLUMNS] = shift ? 2 : 7;
  e->WindowWords[VIEW_WIN_ROWS] = shift ? 0 : 6;
  for (u32 p = 0; p < count; ++p) SyKi_l.ViewState.BuKuMz[e->Window][p][VIEW_PANE_PROGRAM] = (u16)p;
}

static void WindowResize(const Hrz4_Bu__ViewEdit* e, int width, int height) {
  KiSDL* host = (KiSDL*)SyKi_l.KiSDL_v;
  if (host && e->Window < KISDL_WINDOWS && host->Windows[e->Window])
    Hrz4_Bu__WindowResize(host->Windows[e->Window], width, height);
}

// A renderer runs only beside the host window, so without one there is
// nothing to restart.
static void RendererRestart(HriKx_v* ctx) {
  if (!SyKi_l.KiSDL_v) return;
  KiVK__RendererEnd(ctx);
  Sy_KiVK__Smz_BriYa__Trx_vkutf8(ctx);
}

static bool SdkFolderSet(void) { return SyKi_l.Paths[SYKI_PATH_SDK] && SyKi_l.Paths[SYKI_PATH_SDK][0]; }

// F9: the start-up package written from the SDK tree, named and located as
// the start-up fetch does it.
static void EntryExport(HriKx_v* ctx) {
  char* name = (char*)malloc(HRX2_NAME_BUFFER);
  if (!name) return;
  const char* local[1] = {SyKi_l.Strings.LaunchPath ? SyKi_l.Strings.LaunchPath : ""};
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.LocalCount = 1;
  request.LocalFolders = local;
  request.RemoteCount = 4;
  request.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
  request.Name = name;
  name[0] = 0;
  if (Hrx2_Tz__EntryPackageExport(ctx, 1, 0, &request) == 0)
    ORV_FATAL(ctx, 183, 12, "Auto-Create Failed for %s Dromelith", "ENTRY");
  ORV_LOG(ctx, 177, "SyKwi_MADE: %s%s", request.Folder ? request.Folder : "", name);
  free(name);
}

static void Act(HriKx_v* ctx, KeyAction action, SDL_Keycode key, bool shift, Hrz4_Bu__ViewEdit* e) {
  Hrz4_Bu__ViewState& view = SyKi_l.ViewState;
  u16* window = e->WindowWords;
  switch (action) {
    case KEY_NONE:
      return;
    case KEY_GRID_ALL:
      GridAll(e, shift);
      return;
    case KEY_PROGRAM_DOWN:
      GridProgramsSet(e, ((u32)e->PaneWords[VIEW_PANE_PROGRAM] + VIEW_PROGRAMS - 1) % VIEW_PROGRAMS);
      return;
    case KEY_PROGRAM_UP:
      GridProgramsSet(e, ((u32)e->PaneWords[VIEW_PANE_PROGRAM] + 1) % VIEW_PROGRAMS);
      return;
    case KEY_REMOTE:
      view.Hri[VIEW_HRI_REMOTE] = view.Hri[VIEW_HRI_REMOTE] ? 0 : 1;
      return;
    case KEY_FIELD_PICK: {
      u32 field = key == SDLK_0 ? 9 : (u32)(key - SDLK_1);
      if (e->Field && field < e->Reachable) *e->Field = (u16)field;
      return;
    }
    case KEY_FIELD_DOWN:
      if (e->Field && *e->Field > 0) *e->Field -= 1;
      return;
    case KEY_FIELD_UP:
      if (e->Field && e->Reachable) {
        u32 next = (u32)*e->Field + 1;
        *e->Field = (u16)(next < e->Reachable ? next : e->Reachable - 1);
      }
      return;
    case KEY_WORD_DOWN:
      if (e->Word && *e->Word > 0) *e->Word -= 1;
      return;
    case KEY_WORD_UP:
      if (e->Word) *e->Word = (u16)(*e->Word + 1);
      return;
    case KEY_MODE_WINDOW:
      view.Hri[VIEW_HRI_MODE] = 1;
      return;
    case KEY_MODE_PANE:
      view.Hri[VIEW_HRI_MODE] = 2;
      return;
    case KEY_MODE_UP: {
      u32 next = (u32)view.Hri[VIEW_HRI_MODE] + 1;
      view.Hri[VIEW_HRI_MODE] = (u16)(next < VIEW_MODES ? next : VIEW_MODES - 1);
      return;
    }
    case KEY_MODE_DOWN:
      if (view.Hri[VIEW_HRI_MODE] > 0) view.Hri[VIEW_HRI_MODE] -= 1;
      return;
    case KEY_ROW_UP:
      if (window[VIEW_WIN_ROW] > 0) window[VIEW_WIN_ROW] -= 1;
      return;
    case KEY_ROW_DOWN: {
      u32 last = (u32)window[VIEW_WIN_ROWS], next = (u32)window[VIEW_WIN_ROW] + 1;
      window[VIEW_WIN_ROW] = (u16)(next < last ? next : last);
      return;
    }
    case KEY_COLUMN_LEFT:
      if (window[VIEW_WIN_COLUMN] > 0) window[VIEW_WIN_COLUMN] -= 1;
      return;
    case KEY_COLUMN_RIGHT: {
      u32 last = (u32)window[VIEW_WIN_COLUMNS], next = (u32)window[VIEW_WIN_COLUMN] + 1;
      window[VIEW_WIN_COLUMN] = (u16)(next < last ? next : last);
      return;
    }
    case KEY_SIZE_720:
      WindowResize(e, shift ? 720 : 1280, shift ? 1280 : 720);
      return;
    case KEY_SIZE_1080:
      WindowResize(e, shift ? 1080 : 1920, shift ? 1920 : 1080);
      return;
    case KEY_CHIP:
      window[VIEW_WIN_CHIP] = (u16)(((u32)window[VIEW_WIN_CHIP] + 1) % 4);
      return;
    case KEY_WINDOW_COUNT:
      view.Hri[VIEW_HRI_WINDOW_COUNT] = (u16)(((u32)view.Hri[VIEW_HRI_WINDOW_COUNT] + 1) % 8);
      return;
    case KEY_MAIL_LOG:
      if (SdkFolderSet()) JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(ctx);
      return;
    case KEY_ENTRY_EXPORT:
      if (SdkFolderSet()) EntryExport(ctx);
      return;
    case KEY_PUBLISH:
      if (SdkFolderSet()) JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(ctx);
      return;
    case KEY_UNINSTALL:
      if (SyKi_l.SyKwi && SyKi_l.SyKwi->Uninstall) SyKi_l.SyKwi->Uninstall(ctx, 3);
      return;
    case KEY_INSTALL:
      if (SyKi_l.SyKwi && SyKi_l.SyKwi->Install) SyKi_l.SyKwi->Install(ctx, 2);
      return;
  }
}

static void OnKeyDown(HriKx_v* ctx, const SDL_KeyboardEvent* key) {
  Hrz4_Bu__ViewEdit edit;
  Hrz4_Bu__ViewEditFind(&SyKi_l.ViewState, &edit);
  u16* pane = edit.PaneWords;  // normalised below even if the key moves the selection
  KeyAction action = ActionOf(key->key);
  // The event's own modifiers: the global state is that of the last pump and
  // may already show Shift released when press and release came together.
  bool shift = (key->mod & SDL_KMOD_SHIFT) != 0;
  Act(ctx, action, key->key, shift, &edit);
  if (Saves(action)) {
    LayoutSave(ctx);
    if (action == KEY_CHIP || action == KEY_WINDOW_COUNT) RendererRestart(ctx);
  }
  pane[VIEW_PANE_WORKLOAD] = (u16)(pane[VIEW_PANE_WORKLOAD] % 6);
  pane[VIEW_PANE_GOALPLAN] &= 3;
  pane[VIEW_PANE_TECHNIQUE] &= 3;
}

void Hrz4_Bu__OnKeyEvent(HriKx_v* ctx, const SDL_Event* event) {
  switch (event->type) {
    // What the user types may be a password: the log keeps only its length.
    case SDL_EVENT_TEXT_EDITING:
      ORV_LOG(ctx, kKeyLog, "BuJe: TYPE %u bytes Win_%u Ya_%d Gy_%d",
              (u32)(event->edit.text ? strlen(event->edit.text) : 0), (u32)event->edit.windowID,
              (int)event->edit.start, (int)event->edit.length);
      return;
    case SDL_EVENT_TEXT_INPUT:
      ORV_LOG(ctx, kKeyLog, "BuJe: TXT: %u bytes Win_%u", (u32)(event->text.text ? strlen(event->text.text) : 0),
              (u32)event->text.windowID);
      return;
    case SDL_EVENT_KEY_DOWN:
      OnKeyDown(ctx, &event->key);
      return;
    default:
      return;
  }
}
