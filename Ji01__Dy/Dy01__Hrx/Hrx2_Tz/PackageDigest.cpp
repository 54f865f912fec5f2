// Trust in a start-up package, downloaded or found in a folder: its SHA-256
// must be one the user configured or the one of the package this build wrote.
// The package carries a shared object that the program runs, so nothing is
// used unchecked, and a damaged copy is told from a good one.
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <openssl/evp.h>
#include <string.h>
#include <strings.h>

// The build's own digest replaces this in the program (a generated source).
__attribute__((weak)) const char* Hrx2_Tz__BuiltPackageDigest = "";

bool Hrx2_Tz__Sha256Parts(const void* const* parts, const u64* sizes, u32 n, u8 out[32]) {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  unsigned int length = 0;
  bool ok = md && EVP_DigestInit_ex(md, EVP_sha256(), nullptr);
  for (u32 i = 0; ok && i < n; ++i) ok = sizes[i] == 0 || EVP_DigestUpdate(md, parts[i], (size_t)sizes[i]);
  ok = ok && EVP_DigestFinal_ex(md, out, &length) && length == 32;
  EVP_MD_CTX_free(md);
  return ok;
}

void Hrx2_Tz__DigestHex(const u8 digest[32], char out[65]) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (u32 i = 0; i < 32; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  out[64] = 0;
}

void Hrx2_Tz__Sha256Hex(const void* data, u64 size, char out[65]) {
  u8 digest[32];
  out[0] = 0;
  if (Hrx2_Tz__Sha256Parts(&data, &size, 1, digest)) Hrx2_Tz__DigestHex(digest, out);
}

static bool SameDigest(const char* hex, const char* candidate, u32 length) {
  return length == 64 && strncasecmp(hex, candidate, 64) == 0;
}

// The settings line holds at most this many digests (well inside the 4,096
// bytes a settings line may have; a longer one written by hand is a failure to
// read the settings, never an empty list); a new one goes first, the oldest
// falls off.
static constexpr u32 kDigestsKept = 32;

// Calls each digest-sized word of a setting's list.
template <typename F>
static void EachListed(const char* list, F&& f) {
  for (const char* p = list; *p;) {
    while (*p == ' ' || *p == ',' || *p == '\t') p++;
    const char* start = p;
    while (*p && *p != ' ' && *p != ',' && *p != '\t') p++;
    if (p > start) f(start, (u32)(p - start));
  }
}

int Hrx2_Tz__TrustedDigestAdd(HriKx_v* ctx, const char* hex) {
  if (!hex || strlen(hex) != 64) return 0;
  char list[4096];
  // A list that could not be read is not written over with this one digest:
  // the user's others would be lost.
  if (Hrz4_Bu__Setting("entry_package_sha256", "", list, sizeof list, nullptr) == HRZ4_SETTING_FAILED) return 0;
  char stored[kDigestsKept * 65 + 1];
  memcpy(stored, hex, 64);
  u32 used = 64, kept = 1;
  bool listed = false;
  EachListed(list, [&](const char* word, u32 length) {
    if (SameDigest(hex, word, length)) {
      listed = true;
      return;
    }
    if (length != 64 || kept >= kDigestsKept) return;
    stored[used++] = ' ';
    memcpy(stored + used, word, 64);
    used += 64;
    kept++;
  });
  stored[used] = 0;
  if (listed) return 1;
  if (!Hrz4_Bu__SettingStore("entry_package_sha256", stored)) return 0;
  ORV_LOG(ctx, 81, "Trusted %s Dromelith: SHA-256 %s", "ENTRY", hex);
  return 1;
}

// Names the package's shader-compiler module for the compiled programs kept on
// disk: the whole package, module included, is covered by this digest.
static char g_trusted[65];

const char* Hrx2_Tz__TrustedPackageDigest() { return g_trusted; }

int Hrx2_Tz__EntryPackageTrusted(HriKx_v* ctx, const void* data, u64 size) {
  char hex[65];
  g_trusted[0] = 0;
  Hrx2_Tz__Sha256Hex(data, size, hex);
  if (!hex[0]) {
    ORV_LOG(ctx, 87, "Unchecked %s Dromelith: its SHA-256 cannot be computed", "ENTRY");
    return HRX2_TRUST_UNKNOWN;
  }
  const char* built = Hrx2_Tz__BuiltPackageDigest;
  bool listed = built && SameDigest(hex, built, (u32)strlen(built));
  if (!listed) {
    char list[4096];
    // Settings that cannot be read say nothing about the package: it may be
    // the one they list.
    if (Hrz4_Bu__Setting("entry_package_sha256", "", list, sizeof list, nullptr) == HRZ4_SETTING_FAILED) {
      ORV_LOG(ctx, 87, "Unchecked %s Dromelith: the settings that list its trusted digests cannot be read", "ENTRY");
      return HRX2_TRUST_UNKNOWN;
    }
    EachListed(list, [&](const char* word, u32 length) { listed = listed || SameDigest(hex, word, length); });
  }
  if (listed) {
    memcpy(g_trusted, hex, sizeof g_trusted);
    return HRX2_TRUST_LISTED;
  }
  ORV_LOG(ctx, 87, "Untrusted %s Dromelith: SHA-256 %s is not a configured digest", "ENTRY", hex);
  return HRX2_TRUST_NONE;
}
