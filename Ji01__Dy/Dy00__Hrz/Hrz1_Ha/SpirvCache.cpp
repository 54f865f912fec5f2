// Compiled programs kept in the user's cache folder, one file per (compiler,
// GLSL text): a start finds the SPIR-V of the last start instead of running
// the shader compiler again. The name is the SHA-256 of the compiler's
// identity and the text; the file repeats that key and carries the SHA-256 of
// its words, so a damaged, truncated or misplaced file is never taken: it is
// ignored, and the compile that follows writes it anew. Files are written
// under a temporary name and renamed into place, so a reader sees a whole
// file or none.
//
// The writer holds its temporary locked (flock) from its making to its
// rename, as the file layer holds its temporaries: one found unlocked was
// left by a writer that is gone, whatever id its name carries. Process ids
// repeat (every start in a pid namespace may get the same one), and a name's
// id may be a thread of a process that runs, so the name says nothing about
// whether its writer lives; only the lock does.
#include "Hrz1_Ha.h"
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static constexpr char kMagic[8] = {'O', 'r', 'v', 'S', 'P', 'V', '0', '1'};
static constexpr u32 kWordsMax = 64u << 20;  // far above any program; bounds a damaged size

struct SpirvFileHeader {
  char Magic[8];
  u32 Size;       // bytes of SPIR-V after the header
  u32 Reserved;   // 0
  u8 Key[32];     // SHA-256 of the compiler identity, a zero byte and the source
  u8 Digest[32];  // SHA-256 of the SPIR-V bytes
};
static_assert(sizeof(SpirvFileHeader) == 80);
static_assert(offsetof(SpirvFileHeader, Key) == 16);
static_assert(offsetof(SpirvFileHeader, Digest) == 48);

static bool Sha256(const void* a, u64 a_size, const void* b, u64 b_size, u8 out[32]) {
  const void* parts[2] = {a, b};
  const u64 sizes[2] = {a_size, b_size};
  return Hrx2_Tz__Sha256Parts(parts, sizes, 2, out);
}

// The key of a source under the loaded compiler, and the file that holds it.
// 0 when nothing may be kept: no cache folder, a compiler without a name, or
// a cache folder too deep for the file's path (said, with the whole path, by
// a store: a load of a file that cannot be named finds nothing to say).
static u32 KeyAndPath(HriKx_v* ctx, u32 code, const char* source, u32 length, u8 key[32], char* path, u32 path_size,
                      char* folder, u32 folder_size) {
  const char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  const char* compiler = Hrx2_Tz__CompilerIdentity();
  if (!cache || !*cache || !compiler || !*compiler || !source) return 0;
  if (!Sha256(compiler, strlen(compiler) + 1, source, length, key)) return 0;
  char hex[65];
  Hrx2_Tz__DigestHex(key, hex);
  const char* slash = cache[strlen(cache) - 1] == '/' ? "" : "/";
  return Hra6_Ku__PathFormat(ctx, code, folder, folder_size, "%s%s%s/", cache, slash, KIVK_SPIRV_CACHE_FOLDER) &&
         Hra6_Ku__PathFormat(ctx, code, path, path_size, "%s%s.spv", folder, hex);
}

// The whole of size bytes read, through short counts and signals.
static bool ReadAll(int fd, void* data, u64 size) {
  u8* at = (u8*)data;
  while (size) {
    ssize_t n = read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= (u64)n;
  }
  return true;
}

u32 KiVK__SpirvCacheLoad(HriKx_v* ctx, const char* source, u32 length, u32* out_size, u32** out_words) {
  *out_size = 0;
  *out_words = nullptr;
  u8 key[32];
  char path[4096], folder[4096];
  if (!KeyAndPath(ctx, 0, source, length, key, path, sizeof path, folder, sizeof folder)) return 0;
  // Only a regular file is read: a FIFO at the name would hold the start
  // in its open, past any stop signal.
  int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, false);
  if (fd < 0 && (errno == EINVAL || errno == EISDIR))
    ORV_LOG(ctx, 40, "Compiled program ignored (not a regular file): %s", path);
  if (fd < 0) return 0;  // not compiled before: the usual miss
  struct stat st;
  SpirvFileHeader h;
  u32* words = nullptr;
  const char* wrong = nullptr;
  if (fstat(fd, &st) != 0 || (u64)st.st_size < sizeof h || !ReadAll(fd, &h, sizeof h))
    wrong = "shorter than its header";
  else if (memcmp(h.Magic, kMagic, sizeof kMagic) != 0 || h.Reserved != 0)
    wrong = "not a program file";
  else if (memcmp(h.Key, key, sizeof key) != 0)
    wrong = "another program's file";
  else if (h.Size < 20 || h.Size % 4 != 0 || h.Size > kWordsMax || (u64)st.st_size != sizeof h + h.Size)
    wrong = "size does not match";
  else if (!(words = (u32*)malloc(h.Size)) || !ReadAll(fd, words, h.Size))
    wrong = "unreadable";
  else {
    u8 digest[32];
    if (!Sha256(words, h.Size, nullptr, 0, digest) || memcmp(digest, h.Digest, sizeof digest) != 0)
      wrong = "content does not match its digest";
  }
  close(fd);
  if (wrong) {
    free(words);
    ORV_LOG(ctx, 40, "Compiled program ignored (%s): %s", wrong, path);
    return 0;
  }
  *out_size = h.Size;
  *out_words = words;
  return 1;
}

// Whether name is a temporary exactly as a store writes it,
// "<64 hex digits>.spv.<id>.part" with the id in decimal, no sign and no
// leading zero. A name that only looks like one (a user's
// "....spv.0999996.part") is not the cache's to remove.
static bool IsTemporary(const char* name) {
  constexpr size_t kHex = 64, kSpv = sizeof ".spv." - 1;
  if (strspn(name, "0123456789abcdef") != kHex || memcmp(name + kHex, ".spv.", kSpv) != 0) return false;
  const char* digits = name + kHex + kSpv;
  const size_t n = strspn(digits, "0123456789");
  return n > 0 && n <= 9 && digits[0] != '0' && strcmp(digits + n, HRA6_PART_SUFFIX) == 0;
}

// A start killed while it wrote a program leaves its temporary, which nothing
// else would ever remove. Those no writer holds go; a held one is being
// written. What is not a plain file stays (the file layer refuses it).
static void LeftTemporariesDrop(int folder) {
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!d) {
    if (listed >= 0) close(listed);
    return;
  }
  while (const dirent* e = readdir(d))
    if (IsTemporary(e->d_name)) Hra6_Ku__LeftoverDropAt(folder, e->d_name);
  closedir(d);
}

// The path that stood in the way of keeping a program and the system's reason.
static void NotKept(HriKx_v* ctx, const char* path, int error) {
  char reason[256];
  ORV_LOG(ctx, 40, "Compiled program not kept: %s: %s", path, Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
}

u32 KiVK__SpirvCacheStore(HriKx_v* ctx, const char* source, u32 length, u32 size, const u32* words) {
  u8 key[32];
  char path[4096], folder[4096], temp[4200];
  if (!words || size < 20 || size % 4 != 0 || size > kWordsMax) return 0;
  if (!KeyAndPath(ctx, 40, source, length, key, path, sizeof path, folder, sizeof folder)) return 0;
  SpirvFileHeader h{};
  memcpy(h.Magic, kMagic, sizeof kMagic);
  h.Size = size;
  memcpy(h.Key, key, sizeof key);
  if (!Sha256(words, size, nullptr, 0, h.Digest)) return 0;
  Hra6_Ku__FolderMake(SyKi_l.Paths[SYKI_PATH_CACHE], 0700);
  Hra6_Ku__FolderMake(folder, 0700);
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    NotKept(ctx, folder, errno);
    return 0;
  }
  LeftTemporariesDrop(dir);
  const char* name = path + strlen(folder);
  Utf8_ChyBry__Fo_wu(temp, sizeof temp, "%s.%d%s", name, (int)getpid(), HRA6_PART_SUFFIX);
  // Made afresh and locked: a plain file left at the name by a writer that
  // is gone went with the sweep above; a link, a folder or a temporary held
  // by its writer is neither written through nor removed. The program runs
  // on compiled, and a later store keeps it.
  const int fd = Hra6_Ku__ReplaceCreate(dir, temp, 0600);
  if (fd < 0) {
    const int error = errno;
    char shown[sizeof temp + 4096];
    Utf8_ChyBry__Fo_wu(shown, sizeof shown, "%s%s", folder, temp);
    NotKept(ctx, shown, error);
    close(dir);
    return 0;
  }
  bool ok = Hra6_Ku__WriteAll(fd, &h, sizeof h) && Hra6_Ku__WriteAll(fd, words, size);
  int error = ok ? 0 : errno;
  // Renamed while still locked: once let go, another start's sweep may take
  // it for a leftover. A cache needs no sync: a file a power cut damages is
  // found out by its digest and compiled again.
  if (ok && renameat(dir, temp, dir, name) != 0) ok = false, error = errno;
  if (!ok) unlinkat(dir, temp, 0);
  if (close(fd) != 0 && ok) ok = false, error = errno;
  close(dir);
  if (!ok) {
    NotKept(ctx, path, error);
    return 0;
  }
  return 1;
}
