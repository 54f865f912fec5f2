// A folder tree listed to the log through SDL's directory enumeration. Kinds
// come from lstat: a link is shown as "OTHER" and never entered, so a link
// to a parent cannot loop. A stat or enumeration failure (a folder that
// cannot be read) is logged with its reason and the listing goes on; only
// running out of memory stops it.
#include <SDL3/SDL.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kListed = 178, kFailed = 183;

SDL_EnumerationResult Step(void* user, const char* folder, const char* name) {
  return Hra6_Ku__ToKz_Fu_wi((HriKx_v*)user, folder, name) < 0 ? SDL_ENUM_FAILURE : SDL_ENUM_CONTINUE;
}

char* Join(HriKx_v* ctx, const char* a, const char* b) {
  const size_t n = strlen(a) + strlen(b) + 2;
  char* p = (char*)malloc(n);
  if (!p) {
    ORV_FATAL(ctx, kFailed, 10, "Out of memory!");
    return nullptr;
  }
  memcpy(p, a, strlen(a));
  memcpy(p + strlen(a), b, strlen(b) + 1);
  return p;
}

}  // namespace

int Hra6_Ku__ToKz_Fu_wi(HriKx_v* ctx, const char* folder, const char* name) {
  char* path = Join(ctx, folder, name);
  if (!path) return -1;
  struct stat st;
  if (lstat(path, &st) != 0) {
    ORV_LOG(ctx, kFailed, "Couldn't stat '%s': %s", path, strerror(errno));
    free(path);
    return 1;
  }
  const char* kind = S_ISREG(st.st_mode) ? "FILE" : S_ISDIR(st.st_mode) ? "DIRECTORY" : "OTHER";
  ORV_LOG(ctx, kListed, "[%s] %s @ %s ( %s )", kind, name, folder, path);
  int result = 1;
  if (S_ISDIR(st.st_mode)) {
    char* inner = Join(ctx, path, "/");
    if (!inner) {
      result = -1;
    } else {
      if (!Hra6_Ku__ToKz_List(ctx, inner)) result = -1;
      free(inner);
    }
  }
  free(path);
  return result;
}

// False only when the listing was stopped (out of memory) below folder.
bool Hra6_Ku__ToKz_List(HriKx_v* ctx, const char* folder) {
  struct Stopped {
    HriKx_v* Ctx;
    bool Stop;
  } state{ctx, false};
  auto step = [](void* user, const char* dir, const char* name) -> SDL_EnumerationResult {
    Stopped* s = (Stopped*)user;
    if (Step(s->Ctx, dir, name) == SDL_ENUM_FAILURE) {
      s->Stop = true;
      return SDL_ENUM_FAILURE;
    }
    return SDL_ENUM_CONTINUE;
  };
  if (!SDL_EnumerateDirectory(folder, step, &state) && !state.Stop)
    ORV_LOG(ctx, kFailed, "Enumeration failed! '%s': %s", folder, SDL_GetError());
  return !state.Stop;
}
