// Forward and reverse host-name look-ups and the scan of one private network
// for named hosts.
#include "Hra4_Bru.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <stdlib.h>
#include <string.h>

char* dns_lookup(const char* name, sockaddr_in* address) {
  if (!name) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return nullptr;
  // The address is copied out first, because ai_addr lies inside the list that freeaddrinfo
  // releases.
  sockaddr_in first = *(const sockaddr_in*)found->ai_addr;
  freeaddrinfo(found);
  char* text = (char*)calloc(1025, 1);
  if (!text) return nullptr;
  if (address) {
    memset(address, 0, sizeof *address);
    address->sin_family = AF_INET;
    address->sin_port = 0;
    address->sin_addr = first.sin_addr;
  }
  inet_ntop(AF_INET, &first.sin_addr, text, 1025);
  return text;
}

char* reverse_dns_lookup(const char* dotted) {
  if (!dotted) return nullptr;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  if (inet_pton(AF_INET, dotted, &address.sin_addr) != 1) return nullptr;
  char host[NI_MAXHOST];
  // NI_NAMEREQD makes an address without a name fail; otherwise its digits would come back as the
  // name.
  if (getnameinfo((const sockaddr*)&address, sizeof address, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
    return nullptr;
  return strdup(host);
}

int Hra4_Bru__TaKry_FuChaKo__LAN_NODEZ__SCAN(HriKx_v* ctx) {
  for (int i = 1; i <= 254; i++) {
    char text[32];
    Utf8_ChyBry__Fo_wu(text, sizeof text, "10.10.10.%d", i);
    sockaddr_in address;
    char* dotted = dns_lookup(text, &address);
    if (!dotted) continue;
    char* name = reverse_dns_lookup(dotted);
    if (name) ORV_LOG(ctx, 160, "Reverse Lookup domain: %s = %s", name, text);
    free(name);
    free(dotted);
  }
  return 0;
}
