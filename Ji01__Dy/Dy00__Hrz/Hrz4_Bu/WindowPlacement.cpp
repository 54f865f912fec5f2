// Where the host window opens and where a size key leaves it. A layout file
// can hold any position and size (a first run stores a size but never a
// position, a display may have gone since, a hand edit may say 65535 x 1), so
// the saved words are only a wish: the window always opens where it can be
// seen and used.
#include "Hrz4_Bu.h"

static constexpr i32 kMinimumSide = 256;  // the host's minimum window size
static constexpr i32 kDefaultWidth = 960, kDefaultHeight = 540;
static constexpr u32 kCoordOffset = 32767;

static bool Contains(const Hrz4_Bu__Rect& r, i32 x, i32 y) {
  return x >= r.X && y >= r.Y && (i64)x < (i64)r.X + r.W && (i64)y < (i64)r.Y + r.H;
}

// One side into [minimum, room], the room winning when it is smaller.
static i32 Side(i32 wanted, i32 room) {
  i32 low = room < kMinimumSide ? room : kMinimumSide;
  if (low < 1) low = 1;
  if (wanted < low) return low;
  return room >= low && wanted > room ? room : wanted;
}

// One axis: the window's start moved so that it ends inside the area; a
// window longer than the area starts at the area's start.
static i32 Along(i32 start, i32 length, i32 area_start, i32 area_length) {
  i64 end = (i64)area_start + area_length;
  if ((i64)start + length > end) start = (i32)(end - length);
  return start < area_start ? area_start : start;
}

void Hrz4_Bu__RectFit(Hrz4_Bu__Rect* rect, const Hrz4_Bu__Rect* area) {
  rect->W = Side(rect->W, area->W);
  rect->H = Side(rect->H, area->H);
  rect->X = Along(rect->X, rect->W, area->X, area->W);
  rect->Y = Along(rect->Y, rect->H, area->Y, area->H);
}

u32 Hrz4_Bu__WindowPlace(const u16* saved, const Hrz4_Bu__Rect* bounds, const Hrz4_Bu__Rect* usable, u32 count,
                         u32 primary, Hrz4_Bu__Rect* out) {
  i32 w = kDefaultWidth, h = kDefaultHeight;
  bool size_stored = saved && saved[6] != 0 && saved[7] != 0;
  if (size_stored) w = saved[6], h = saved[7];
  // The display under the saved top-left corner; "Coord Left" 0 was never stored.
  u32 on = count;
  if (size_stored && saved[4] != 0) {
    i32 x = (i32)saved[4] - (i32)kCoordOffset, y = (i32)saved[5] - (i32)kCoordOffset;
    for (u32 d = 0; d < count && on == count; ++d)
      if (Contains(bounds[d], x, y)) on = d;
    if (on < count) *out = {x, y, 0, 0};
  }
  bool centred = on == count;
  u32 d = centred ? primary : on;
  if (d >= count) {  // no display known: the saved size as it stands, centred by SDL
    *out = {0, 0, w, h};
    return 1;
  }
  out->W = Side(w, usable[d].W);
  out->H = Side(h, usable[d].H);
  if (centred) {
    out->X = bounds[d].X + (bounds[d].W - out->W) / 2;
    out->Y = bounds[d].Y + (bounds[d].H - out->H) / 2;
    return 1;
  }
  Hrz4_Bu__RectFit(out, &usable[d]);
  return 0;
}

// A size key asks for a size; as where the window opens, it keeps it only
// within its display's usable area (and never below the minimum), and moves,
// when it would run past the area, to where all of it shows.
void Hrz4_Bu__WindowResize(SDL_Window* window, int width, int height) {
  if (!window) return;
  SDL_Rect area{};
  Hrz4_Bu__Rect rect{0, 0, width, height};
  if (!SDL_GetDisplayUsableBounds(SDL_GetDisplayForWindow(window), &area) ||
      !SDL_GetWindowPosition(window, &rect.X, &rect.Y)) {
    SDL_SetWindowSize(window, width, height);
    return;
  }
  const Hrz4_Bu__Rect usable{area.x, area.y, area.w, area.h};
  i32 x = rect.X, y = rect.Y;
  Hrz4_Bu__RectFit(&rect, &usable);
  SDL_SetWindowSize(window, rect.W, rect.H);
  if (rect.X != x || rect.Y != y) SDL_SetWindowPosition(window, rect.X, rect.Y);
}
