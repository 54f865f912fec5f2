// The network start (MIME entries of libcurl) and the NETSERV requests that
// have nothing to do yet.
#include "Hra4_Bru.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL.h>

void Hra4_Bru__NETSERV__YaZx(HriKx_v*) {
  if (!Hra4_Bru__Ki_l.Library) return;
  static constexpr const char* kNames[8] = {"curl_mime_init",     "curl_mime_free", "curl_mime_addpart",
                                            "curl_mime_subparts", "curl_mime_data", "curl_mime_filedata",
                                            "curl_mime_type",     "curl_mime_headers"};
  void** slots = (void**)&Hra4_Bru__Ki_l.MimeInit;
  for (u32 i = 0; i < 8; i++)
    slots[i] = (void*)SDL_LoadFunction((SDL_SharedObject*)Hra4_Bru__Ki_l.Library, kNames[i]);
}

void Hra4_Bru__NETSERV__Ye(void) {}
int Hra4_Bru__NETSERV__KeDruMi__Yz_q(void) { return 0; }
int Hra4_Bru__NETSERV__WiHa__Yz_q(void) { return 0; }
int Hra4_Bru__NETSERV__KeDruChyNu__Yz_q(void) { return 0; }
