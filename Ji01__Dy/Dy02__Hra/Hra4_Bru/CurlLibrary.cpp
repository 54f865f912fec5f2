// Loading libcurl by name at start-up and releasing it at shut-down. Without
// the library the table stays empty and every transfer fails cleanly.
#include "Hra4_Bru.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL.h>
#include <string.h>

Hra4_Bru__CurlTable Hra4_Bru__Ki_l;

static constexpr u32 kNetWarning = 164;

void Hra4_Bru__NETSERV__YaFz(void) {
  if (Hra4_Bru__Ki_l.Library) return;
  char name[256];
  // Settings that cannot be read may name another library than the default:
  // none is loaded rather than one the user did not choose (a later call tries
  // again).
  if (Hrz4_Bu__Setting("curl_library", "libcurl.so.4", name, sizeof name, nullptr) == HRZ4_SETTING_FAILED) {
    if (SyKi_l.MoDz) ORV_LOG(nullptr, kNetWarning, "NETSERV libcurl not loaded: the settings cannot be read");
    return;
  }
  SDL_SharedObject* library = SDL_LoadObject(name);
  if (!library) {
    if (SyKi_l.MoDz) ORV_LOG(nullptr, kNetWarning, "NETSERV libcurl missing (%s): no network transfers", name);
    return;
  }
  static constexpr const char* kNames[11] = {
      "curl_global_init", "curl_global_cleanup", "curl_slist_append", "curl_slist_free_all",
      "curl_easy_init",   "curl_easy_setopt",    "curl_easy_perform", "curl_easy_getinfo",
      "curl_easy_reset",  "curl_easy_strerror",  "curl_easy_cleanup"};
  Hra4_Bru__CurlTable table{};
  void** slots = (void**)&table.GlobalInit;
  for (u32 i = 0; i < 11; i++) {
    slots[i] = (void*)SDL_LoadFunction(library, kNames[i]);
    if (!slots[i]) {
      if (SyKi_l.MoDz) ORV_LOG(nullptr, kNetWarning, "NETSERV libcurl %s lacks %s: no network transfers", name, kNames[i]);
      SDL_UnloadObject(library);
      return;
    }
  }
  table.Library = library;
  Hra4_Bru__Ki_l = table;
  Hra4_Bru__Ki_l.GlobalInit(CURL_GLOBAL_ALL);
}

void Hra4_Bru__NETSERV__YiFz(HriKx_v*) {
  if (!Hra4_Bru__Ki_l.Library) return;
  Hra4_Bru__Ki_l.GlobalCleanup();
  SDL_UnloadObject((SDL_SharedObject*)Hra4_Bru__Ki_l.Library);
  Hra4_Bru__Ki_l = Hra4_Bru__CurlTable{};
}

void Hra4_Bru__NETSERV__Yi(void) { Hra4_Bru__NETSERV__YiFz(nullptr); }
