// Trust in a downloaded start-up package: its SHA-256 must be one the user
// configured or the one of the package this build wrote. The package carries
// a shared object that the program runs, so nothing fetched is used unchecked.
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <openssl/evp.h>
#include <string.h>
#include <strings.h>

// The build's own digest replaces this in the program (a generated source).
__attribute__((weak)) const char* Hrx2_Tz__BuiltPackageDigest = "";

void Hrx2_Tz__Sha256Hex(const void* data, u64 size, char out[65]) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  out[0] = 0;
  if (!EVP_Digest(data, (size_t)size, digest, &length, EVP_sha256(), nullptr) || length != 32) return;
  static constexpr char kHex[] = "0123456789abcdef";
  for (u32 i = 0; i < 32; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  out[64] = 0;
}

static bool SameDigest(const char* hex, const char* candidate, u32 length) {
  return length == 64 && strncasecmp(hex, candidate, 64) == 0;
}

int Hrx2_Tz__DownloadTrusted(HriKx_v* ctx, const void* data, u64 size) {
  char hex[65];
  Hrx2_Tz__Sha256Hex(data, size, hex);
  if (!hex[0]) return 0;
  const char* built = Hrx2_Tz__BuiltPackageDigest;
  if (built && SameDigest(hex, built, (u32)strlen(built))) return 1;
  char list[4096];
  Hrz4_Bu__Setting("entry_package_sha256", "", list, sizeof list);
  for (const char* p = list; *p;) {
    while (*p == ' ' || *p == ',' || *p == '\t') p++;
    const char* start = p;
    while (*p && *p != ' ' && *p != ',' && *p != '\t') p++;
    if (SameDigest(hex, start, (u32)(p - start))) return 1;
  }
  ORV_LOG(ctx, 87, "Untrusted %s Dromelith: SHA-256 %s is not a configured digest", "ENTRY", hex);
  return 0;
}
