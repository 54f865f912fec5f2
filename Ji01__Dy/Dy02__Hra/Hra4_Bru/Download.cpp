// Downloads of a URL into a file: through libcurl, or through the curl and
// wget programs (started with argument vectors, never through a shell).
#include "Hra4_Bru.h"
#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

// Where a download is written: never into the file at its name. Its bytes go
// to a temporary of the file layer's own form in the folder of the name,
// reached as the file requests reach theirs (a folder swapped for a link out
// takes nothing), and the temporary takes the name only once the download is
// whole, through the layer's commit (the file synced, then its folder). A
// file already at the name is saved over as the layer saves over any file:
// the temporary gets its owner, group, attributes and mode, and where a
// replace could not keep those (a second link) the bytes wait in memory and
// go over it at the commit. So a failed download removes only its temporary,
// and the file at the name, the start's package too, stays as it was. A FIFO,
// a link or anything not a plain file at the name is refused at once.
struct DownloadTarget {
  int Folder;    // the name's folder, walked to
  FILE* Stream;  // on the temporary (or the memory of a save in place)
  u32 Tag;       // Hra6_Ku__TempCreate's tag, or HRA6_TAG_IN_PLACE
  char Name[HRA6_NAME_MAX + 1];
};

static bool TargetOpen(HriKx_v* ctx, const char* path, DownloadTarget* t) {
  t->Stream = nullptr;
  t->Tag = 0;
  t->Folder = path ? Hra6_Ku__PathFolderWalked(ctx, path, nullptr, t->Name) : -1;
  if (t->Folder < 0) return false;
  struct stat st;
  int fd = -1;
  const int old = Hra6_Ku__SaveOpen(t->Folder, t->Name, &st);
  if (old >= 0) fd = Hra6_Ku__SaveOver(t->Folder, t->Name, old, &st, &t->Tag, true);
  else if (errno == ENOENT) fd = Hra6_Ku__TempCreate(t->Folder, t->Name, 0600, &t->Tag);  // the owner's only
  t->Stream = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (t->Stream) return true;
  const int e = errno;
  if (fd >= 0) {
    if (t->Tag == HRA6_TAG_IN_PLACE) Hra6_Ku__InPlaceForget(fd);
    else Hra6_Ku__TempDrop(t->Folder, t->Name, t->Tag, fd);
    close(fd);
  }
  close(t->Folder);
  errno = e;
  return false;
}

// The download whole: it takes the name. False when the commit failed, the
// name as it was; everything closed either way.
static bool TargetCommit(DownloadTarget* t) {
  int error = 0;
  char temp[HRA6_TEMP_ROOM];
  const bool in_place = t->Tag == HRA6_TAG_IN_PLACE;
  const char* named = t->Tag && !in_place ? Hra6_Ku__TempName(t->Name, t->Tag, temp) : nullptr;
  const u32 step = in_place ? Hra6_Ku__InPlaceCommit(t->Stream, -1, &error)
                            : Hra6_Ku__ReplaceCommit(t->Folder, named, t->Name, t->Stream, -1, &error);
  close(t->Folder);
  errno = error;
  return step == HRA6_STEP_NONE;
}

// A failed download: only its temporary goes.
static void TargetDrop(DownloadTarget* t) {
  const int fd = fileno(t->Stream);
  if (t->Tag == HRA6_TAG_IN_PLACE) Hra6_Ku__InPlaceForget(fd);
  else Hra6_Ku__TempDrop(t->Folder, t->Name, t->Tag, fd);
  fclose(t->Stream);
  close(t->Folder);
}

int Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (SwiCURL__ToDry_Ya(ctx, request) != ORV_OK) return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
  CURL* h = request->Handle;
  auto set = Hra4_Bru__Ki_l.EasySetopt;
  set(h, CURLOPT_NOPROGRESS, 0L);
  set(h, CURLOPT_XFERINFOFUNCTION, Hra4_Bru__ToDry__ToMiYy_wi);
  set(h, CURLOPT_XFERINFODATA, request);
  DownloadTarget target;
  if (!TargetOpen(ctx, request->OutputPath, &target)) {
    request->Result = CURLE_WRITE_ERROR;
  } else {
    set(h, CURLOPT_WRITEFUNCTION, SwiCURL__ChyToKzVy);
    set(h, CURLOPT_WRITEDATA, target.Stream);
    request->Result = Hra4_Bru__Ki_l.EasyPerform(h);
    curl_off_t received = 0;
    if (Hra4_Bru__Ki_l.EasyGetinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received > 0)
      request->BytesNow = (u64)received;
    SwiCURL__HaSmx(ctx, request);
    // A file that cannot be completed on disk is a failed download too.
    if (request->Result != 0) TargetDrop(&target);
    else if (!TargetCommit(&target)) request->Result = CURLE_WRITE_ERROR;
  }
  if (request->Result != 0) ORV_LOG(ctx, 165, "ERS File: %s", request->OutputPath);
  return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
}

// Runs a download program into a temporary of its own, which the program
// gets as its descriptor 3 and writes through /proc/self/fd/3: it never opens
// the name, nor what another put there meanwhile, and what a failed one
// leaves (an error page, an empty or partial file) goes with the temporary.
// argv[out] is the program's output argument.
static int Hra4_Bru__ProgramDownload(HriKx_v* ctx, SwiCURL__Request* request, const char** argv, u32 out) {
  DownloadTarget target;
  if (!TargetOpen(ctx, request->OutputPath, &target)) return 1;
  Hrz4_Bu__ChildSetting setting{};
  setting.Passed[0] = fileno(target.Stream);
  setting.PassedCount = 1;
  setting.Seconds = HRZ4_CHILD_UNBOUNDED;  // the programs are given limits of their own
  argv[out] = "/proc/self/fd/3";
  int status =
      Hrz4_Bu__ChildRun(ctx, 1, argv, &setting, request->CommandOutput, sizeof request->CommandOutput, nullptr);
  if (status == HRZ4_NOT_STARTED) status = 1;
  if (status != 0) TargetDrop(&target);
  else if (!TargetCommit(&target)) status = 1;
  return status;
}

int Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  // --fail: an HTTP error is a failed download, not a saved error page.
  const char* argv[] = {"curl", "--fail", "-m", "120", "-L", "-o", nullptr, "--url", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv, 6);
}

int Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  const char* argv[] = {"wget", "--tries=3", "--timeout=120", "-O", nullptr, "--", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv, 4);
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
