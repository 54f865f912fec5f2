// The view state: the layout of the host window as the workbench sees it.
// Kept apart from Hrz4_Bu.h so that the global record's header can hold it
// without pulling in SDL; Hrz4_Bu.h includes this file.
#pragma once

#include "Orvanta.h"

constexpr u32 VIEW_HRI_WORDS = 22;
constexpr u32 VIEW_WINDOWS = 4;
constexpr u32 VIEW_WINDOW_WORDS = 12;
constexpr u32 VIEW_PANES = 256;        // pane records per window
constexpr u32 VIEW_SAVED_PANES = 64;   // panes defaulted and saved per window
constexpr u32 VIEW_PANE_WORDS = 13;
constexpr u32 VIEW_SCENES = 12;
constexpr u32 VIEW_SCENE_WORDS = 6;
constexpr u32 VIEW_THINGS = 64;        // things per scene
constexpr u32 VIEW_THING_WORDS = 8;
constexpr u32 VIEW_PROGRAMS = 56;      // compute programs a pane can run
constexpr u32 VIEW_MODES = 5;

// Hri words with a fixed use.
enum Hrz4_Bu__HriWord : u32 {
  VIEW_HRI_WINDOW = 0,        // "Pick Window"
  VIEW_HRI_WINDOW_COUNT = 1,  // "Window Clone or Remove"
  VIEW_HRI_HILITE = 8,        // "Pick Hilite Program"
  VIEW_HRI_REMOTE = 12,       // "Universal Remote"
  VIEW_HRI_TIME = 13,         // "Universal Time"
  VIEW_HRI_MODE = 14,         // "Mode"
  VIEW_HRI_FIELD = 15,        // "Which LAYOUT": the selected field of mode m is word 15 + m
  VIEW_HRI_VERSION_LO = 20,
  VIEW_HRI_VERSION_HI = 21,
};

// BuKu window words with a fixed use.
enum Hrz4_Bu__WindowWord : u32 {
  VIEW_WIN_COLUMNS = 0,    // "Grid Column Width": columns - 1
  VIEW_WIN_ROWS = 1,       // "Grid Row Height": rows - 1
  VIEW_WIN_CHIP = 3,       // "Pick Chip"; 65535 = no request
  VIEW_WIN_LEFT = 4,       // "Coord Left": x + 32767
  VIEW_WIN_BOTTOM = 5,     // "Coord Bottom": y + 32767
  VIEW_WIN_WIDTH = 6,
  VIEW_WIN_HEIGHT = 7,
  VIEW_WIN_COLUMN = 8,     // "Select Grid Column"
  VIEW_WIN_ROW = 9,        // "Select Grid Row"
  VIEW_WIN_DISPLAY16 = 10,
  VIEW_WIN_VISUAL16 = 11,
};

// BuKuMz pane words with a fixed use.
enum Hrz4_Bu__PaneWord : u32 {
  VIEW_PANE_PROGRAM = 0,
  VIEW_PANE_WORKLOAD = 1,
  VIEW_PANE_GOALPLAN = 2,
  VIEW_PANE_TECHNIQUE = 3,
  VIEW_PANE_PALETTE = 4,
  VIEW_PANE_SCENE = 8,
  VIEW_PANE_REFRESH16 = 12,
};

// JoDi scene words with a fixed use.
enum Hrz4_Bu__SceneWord : u32 {
  VIEW_SCENE_SUBJECT = 0,
  VIEW_SCENE_THINGS = 4,
  VIEW_SCENE_ZONES = 5,
};

// SyKi_l.ViewState: five consecutive arrays of 16-bit words, each named by the
// layout-file section that stores it.
struct Hrz4_Bu__ViewState {
  u16 Hri[VIEW_HRI_WORDS];
  u16 BuKu[VIEW_WINDOWS][VIEW_WINDOW_WORDS];
  u16 BuKuMz[VIEW_WINDOWS][VIEW_PANES][VIEW_PANE_WORDS];
  u16 JoDi[VIEW_SCENES][VIEW_SCENE_WORDS];
  u16 JoDiDz[VIEW_SCENES][VIEW_THINGS][VIEW_THING_WORDS];
};
static_assert(offsetof(Hrz4_Bu__ViewState, Hri) == 0);
static_assert(offsetof(Hrz4_Bu__ViewState, BuKu) == 44);
static_assert(offsetof(Hrz4_Bu__ViewState, BuKuMz) == 140);
static_assert(offsetof(Hrz4_Bu__ViewState, JoDi) == 26764);
static_assert(offsetof(Hrz4_Bu__ViewState, JoDiDz) == 26908);
static_assert(sizeof(Hrz4_Bu__ViewState) == 39196);
