// Downloads of a URL into a file: through libcurl, or through the curl and
// wget programs (started with argument vectors, never through a shell).
#include "Hra4_Bru.h"
#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// What a failed download wrote goes: the file it made, at the folder it
// made it in, never another that took its name meanwhile.
static void PartialDrop(int folder, const char* name, const struct stat& made) {
  struct stat now;
  if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == made.st_dev &&
      now.st_ino == made.st_ino)
    unlinkat(folder, name, 0);
}

int Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (SwiCURL__ToDry_Ya(ctx, request) != ORV_OK) return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
  CURL* h = request->Handle;
  auto set = Hra4_Bru__Ki_l.EasySetopt;
  set(h, CURLOPT_NOPROGRESS, 0L);
  set(h, CURLOPT_XFERINFOFUNCTION, Hra4_Bru__ToDry__ToMiYy_wi);
  set(h, CURLOPT_XFERINFODATA, request);
  // The file is where the start's package goes, one of the system's
  // folders, reached as the file requests reach theirs: a folder swapped
  // for a link out takes nothing. A FIFO or a link at the name is refused
  // at once, never waited for.
  char name[HRA6_NAME_MAX + 1];
  const int folder = request->OutputPath ? Hra6_Ku__PathFolderWalked(ctx, request->OutputPath, nullptr, name) : -1;
  const int fd = folder >= 0 ? Hra6_Ku__GrowingCreateAt(folder, name) : -1;
  struct stat made {};
  FILE* file = fd >= 0 && fstat(fd, &made) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!file && fd >= 0) close(fd);
  if (!file) {
    request->Result = CURLE_WRITE_ERROR;
    ORV_LOG(ctx, 165, "ERS File: %s", request->OutputPath);
  } else {
    set(h, CURLOPT_WRITEFUNCTION, SwiCURL__ChyToKzVy);
    set(h, CURLOPT_WRITEDATA, file);
    request->Result = Hra4_Bru__Ki_l.EasyPerform(h);
    curl_off_t received = 0;
    if (Hra4_Bru__Ki_l.EasyGetinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received > 0)
      request->BytesNow = (u64)received;
    SwiCURL__HaSmx(ctx, request);
    // A file that cannot be completed on disk is a failed download too.
    if (fclose(file) != 0 && request->Result == 0) request->Result = CURLE_WRITE_ERROR;
    if (request->Result != 0) {
      ORV_LOG(ctx, 165, "ERS File: %s", request->OutputPath);
      PartialDrop(folder, name, made);
    }
  }
  if (folder >= 0) close(folder);
  return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
}

// Runs a download program; what a failed one leaves behind (an error page, an
// empty or partial file) is removed.
static int Hra4_Bru__ProgramDownload(HriKx_v* ctx, SwiCURL__Request* request, const char* const* argv) {
  int status = Hrz4_Bu__RunArgv(ctx, 1, argv, request->CommandOutput, sizeof request->CommandOutput, nullptr);
  if (status != 0 && request->OutputPath) unlink(request->OutputPath);
  return status;
}

int Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  // --fail: an HTTP error is a failed download, not a saved error page.
  const char* argv[] = {"curl", "--fail", "-m", "120", "-L", "-o", request->OutputPath, "--url", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv);
}

int Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  const char* argv[] = {"wget", "--tries=3", "--timeout=120", "-O", request->OutputPath, "--", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv);
}

// The Windows download methods have nothing to do on this platform.
int Hra4_Bru__ToKzMi__Sy03_SHELL_WINHTTP__Yz_q(HriKx_v*, SwiCURL__Request*) { return 0; }
int Hra4_Bru__ToKzMi__Sy04_SHELL_WINET__Yz_q(HriKx_v*, SwiCURL__Request*) { return 0; }

int Hra4_Bru__NETSERV__ToKzMi__Yz_q(HriKx_v* ctx, const char* base, const char* folder, const char* name) {
  char url[8192];
  char path[8192];
  Utf8_ChyBry__Fo_wu(url, sizeof url, "%s%s", base ? base : "", name ? name : "");
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder ? folder : "", name ? name : "");
  ORV_LOG(ctx, 166, "NETSERV Start Download: %s --> %s", url, path);
  SwiCURL__Request request{};
  request.Url = url;
  request.OutputPath = path;
  int result = Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(ctx, &request);
  ORV_LOG(ctx, 166, "NETSERV End Download: Yz_%u %_$$luB @ %1.1fs", (u32)result, (unsigned long)request.BytesNow,
          request.Time);
  ORV_LOG(ctx, 161, "----|----|----|----|-|-|----|----|----|----");
  ORV_LOG(ctx, 161, " ");
  return result;
}
