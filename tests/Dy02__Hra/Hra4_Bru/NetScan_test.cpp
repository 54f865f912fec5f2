/*
 * Checks an interface scan through the log records it leaves, and name lookups through their
 * return values. The first test runs the scan, then walks getifaddrs itself and compares each
 * entry it keeps with the records logged for that family and interface. A record with code 163
 * heads such a group, which runs up to the next 163. The second test reads no records.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <stdlib.h>

#include <string>

#include "../../Dy00__Hrz/Hrz4_Bu/LogRecorder.h"
#include "Hra4_Bru.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

class NetScanTest : public RecordingEnv {
 protected:
  // The records from the family line "<family>: <name>" up to the next family line.
  std::vector<log_recorder::Record> Block(const std::string& head) {
    // The block is copied under the recorder's mutex, so the caller can examine it after the lock
    // is released.
    std::lock_guard<std::mutex> lock(log_recorder::Mutex());
    std::vector<log_recorder::Record> block;
    bool in = false;
    for (const auto& r : log_recorder::Records()) {
      if (r.Code == 163) {
        if (in) break;
        in = r.Text == head;
      }
      // The heading record goes in too, so an empty block means that no heading matched.
      if (in) block.push_back(r);
    }
    return block;
  }
  static bool Has(const std::vector<log_recorder::Record>& block, const std::string& prefix) {
    for (const auto& r : block)
      if (r.Text.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

TEST_F(NetScanTest, LogsEveryInterfaceButLoopback) {
  Hra4_Bru__SaKoMz__ChaKa__NET_RADIOZ__SCAN(nullptr);
  EXPECT_TRUE(Find(": lo", 163).empty()) << All();
  ifaddrs* list = nullptr;
  ASSERT_EQ(getifaddrs(&list), 0);
  int checked = 0;
  for (ifaddrs* e = list; e; e = e->ifa_next) {
    // An entry may carry no address, so this is ruled out before sa_family is read.
    if (!e->ifa_addr || !strcmp(e->ifa_name, "lo") || !strncmp(e->ifa_name, "docker", 6)) continue;
    std::string name = e->ifa_name;
    int family = e->ifa_addr->sa_family;
    if (family == AF_PACKET) {
      auto block = Block("PKT: " + name);
      ASSERT_FALSE(block.empty()) << name << All();
      EXPECT_TRUE(Has(block, "- XFER_STATS: MeKz: ")) << name;
      EXPECT_FALSE(Has(block, "ADR: ")) << name;
    } else if (family == AF_INET) {
      char dotted[64];
      inet_ntop(AF_INET, &((sockaddr_in*)e->ifa_addr)->sin_addr, dotted, sizeof dotted);
      auto block = Block("IPv4: " + name);
      ASSERT_FALSE(block.empty()) << name << All();
      EXPECT_TRUE(Has(block, std::string("ADR: ") + dotted)) << name << All();
      for (const char* line : {"- IDX: ", "- FLAGS: ", "- MTU: ", "- *MASK: ", "- *BCAST: "})
        EXPECT_TRUE(Has(block, line)) << name << " " << line << All();
      // IPv4 entries alone are counted: a host with just packet or IPv6 entries runs their checks
      // and still ends as skipped.
      checked++;
    } else if (family == AF_INET6) {
      auto block = Block("IPv6: " + name);
      ASSERT_FALSE(block.empty()) << name << All();
      EXPECT_TRUE(Has(block, "ADR: ")) << name;
      EXPECT_TRUE(Has(block, "- IDX: ")) << name;
      EXPECT_FALSE(Has(block, "- *MASK: ")) << name;
    }
  }
  freeifaddrs(list);
  if (checked == 0) GTEST_SKIP() << "no IPv4 interface besides loopback here";
}

TEST_F(NetScanTest, NameLookups) {
  sockaddr_in address{};
  char* dotted = dns_lookup("localhost", &address);
  ASSERT_NE(dotted, nullptr);
  EXPECT_STREQ(dotted, "127.0.0.1");
  EXPECT_EQ(address.sin_family, AF_INET);
  EXPECT_EQ(address.sin_port, 0);
  EXPECT_EQ(ntohl(address.sin_addr.s_addr), 0x7F000001u);
  // The text belongs to the caller, who releases it with free.
  free(dotted);
  EXPECT_EQ(dns_lookup("no-such-host.invalid", &address), nullptr);
  char* name = reverse_dns_lookup("127.0.0.1");
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "localhost");
  free(name);
  EXPECT_EQ(reverse_dns_lookup("not an address"), nullptr);
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMi__Yz_q(), 0);
  EXPECT_EQ(Hra4_Bru__NETSERV__WiHa__Yz_q(), 0);
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruChyNu__Yz_q(), 0);
}

}  // namespace
