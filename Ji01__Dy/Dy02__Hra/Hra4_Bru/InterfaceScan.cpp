// The interface scan: every network interface with its addresses, link
// counters and settings, for the log.
#include "Hra4_Bru.h"
#include "Hrz5_Ki.h"

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// Walks the list that getifaddrs returns and logs one block per entry. An interface comes up once
// for each address it has, so its packet entry gives the traffic counters, while its IPv4 and IPv6
// entries give the numeric address and then the settings asked for through ioctl. The log is the
// only output, and the scan releases the list at its end.
static void Hra4_Bru__LogIPv4(HriKx_v* ctx, const char* format, const sockaddr* address) {
  const u8* a = (const u8*)&((const sockaddr_in*)address)->sin_addr;
  ORV_LOG(ctx, 160, format, a[0], a[1], a[2], a[3]);
}

// The interface's index, hardware address, flags and MTU (and, for IPv4,
// netmask and broadcast address); failed queries are passed over.
static void Hra4_Bru__InterfaceDetails(HriKx_v* ctx, const char* name, int family) {
  int s = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return;
  ifreq request{};
  // The record starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
  // terminated. The queries below share one union for their answers, so each answer must be logged
  // before the next ioctl overwrites it.
  strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  if (ioctl(s, SIOCGIFINDEX, &request) == 0) ORV_LOG(ctx, 160, "- IDX: %u", (u32)request.ifr_ifindex);
  if (ioctl(s, SIOCGIFHWADDR, &request) == 0) {
    const u8* m = (const u8*)request.ifr_hwaddr.sa_data;
    ORV_LOG(ctx, 160, "- MAC: %.2X:%.2X:%.2X:%.2X:%.2X:%.2X", m[0], m[1], m[2], m[3], m[4], m[5]);
  }
  // ifr_flags is a signed short. Going through u16 stops a set top bit from spreading: 0x9043
  // stays 0x9043 and does not become 0xFFFF9043.
  if (ioctl(s, SIOCGIFFLAGS, &request) == 0) ORV_LOG(ctx, 160, "- FLAGS: %b", (u32)(u16)request.ifr_flags);
  if (ioctl(s, SIOCGIFMTU, &request) == 0) ORV_LOG(ctx, 160, "- MTU: %_$$uB", (u32)request.ifr_mtu);
  if (family == AF_INET) {
    if (ioctl(s, SIOCGIFNETMASK, &request) == 0) Hra4_Bru__LogIPv4(ctx, "- *MASK: %u.%u.%u.%u", &request.ifr_netmask);
    if (ioctl(s, SIOCGIFBRDADDR, &request) == 0)
      Hra4_Bru__LogIPv4(ctx, "- *BCAST: %u.%u.%u.%u ", &request.ifr_broadaddr);
  }
  close(s);
}

void Hra4_Bru__SaKoMz__ChaKa__NET_RADIOZ__SCAN(HriKx_v* ctx) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    ORV_LOG(ctx, 167, "getifaddrs call failed");
    return;
  }
  for (ifaddrs* e = list; e; e = e->ifa_next) {
    if (!e->ifa_name || !strcmp(e->ifa_name, "lo") || !strncmp(e->ifa_name, "docker", 6)) continue;
    int family = e->ifa_addr ? e->ifa_addr->sa_family : 0;
    if (family == AF_PACKET) {
      ORV_LOG(ctx, 163, "%s: %s", "PKT", e->ifa_name);
      if (e->ifa_data) {
        const rtnl_link_stats* stats = (const rtnl_link_stats*)e->ifa_data;
        ORV_LOG(ctx, 160, "- XFER_STATS: MeKz: %_$$uKz MiKz: %_$$uKz MeFrz: %_$$uB MiFrz: %_$$uB", stats->tx_packets,
                stats->rx_packets, stats->tx_bytes, stats->rx_bytes);
      }
      continue;
    }
    if (family != AF_INET && family != AF_INET6) {
      ORV_LOG(ctx, 163, "%s: %s", "???", e->ifa_name);
      continue;
    }
    ORV_LOG(ctx, 163, "%s: %s", family == AF_INET ? "IPv4" : "IPv6", e->ifa_name);
    char host[128];
    socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (getnameinfo(e->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
      ORV_LOG(ctx, 161, "ADR: %s", host);
    Hra4_Bru__InterfaceDetails(ctx, e->ifa_name, family);
  }
  freeifaddrs(list);
}
