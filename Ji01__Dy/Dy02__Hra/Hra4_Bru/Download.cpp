// Downloads of a URL into a file: through libcurl, or through the curl and
// wget programs (started with argument vectors, never through a shell).
#include "Hra4_Bru.h"
#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre5_Kwy.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Where a download is written: never into the file at its name. It is the
// file layer's one save (Hra6_Ku__ReplaceOpen), as every writer's whole file
// is: its bytes go to a temporary of the layer's own form in the folder of
// the name, walked to (a folder swapped for a link out takes nothing), and
// take the name only once the download is whole (the file synced, then its
// folder). A file already at the name keeps its owner, group, attributes,
// mode and links (its bytes written over it from a spool at the commit where
// a replace could not keep those). So a failed download removes only its
// temporary, and the file at the name, the start's package too, stays as it
// was. A FIFO or anything not a plain file at the name is refused at once;
// so is a link, which may hold the name for a package kept elsewhere.
struct DownloadTarget {
  Hra6_Ku__Replace Save;
  FILE* Stream;  // on the temporary (or the spool of a save in place)
};

static bool TargetOpen(HriKx_v* ctx, const char* path, DownloadTarget* t) {
  t->Stream = nullptr;
  // The owner's only, where the download makes the file.
  const int fd = path ? Hra6_Ku__ReplaceOpen(ctx, &t->Save, path, 0600 | HRA6_MODE_LINK_KEPT) : -1;
  if (fd < 0) return false;
  t->Stream = fdopen(fd, "wb");
  if (t->Stream) return true;
  const int e = errno;
  Hra6_Ku__ReplaceClose(&t->Save, nullptr, fd, false, nullptr);
  errno = e;
  return false;
}

// The download whole (keep) takes the name, or else only its temporary
// goes. False when the commit failed, the name as it was.
static bool TargetClose(DownloadTarget* t, bool keep) {
  int error = 0;
  const u32 step = Hra6_Ku__ReplaceClose(&t->Save, t->Stream, -1, keep, &error);
  errno = error;
  return keep && step == HRA6_STEP_NONE;
}

// What the file's stream took of the transfer: every byte the library
// handed over and the stream accepted is counted, so that the whole check
// compares what reached the file, not only what the library read. A body
// of no announced length (chunked) is counted against the download's bound
// as it comes: the bytes past it are refused (Over), which ends the
// transfer.
struct DownloadSink {
  FILE* Stream;
  u64 Taken;
  bool Over;
};

static size_t SinkWrite(char* data, size_t size, size_t count, void* sink) {
  DownloadSink* s = (DownloadSink*)sink;
  if ((u64)size * count > HRA4_DOWNLOAD_MOST - s->Taken) {
    s->Over = true;
    return 0;
  }
  const size_t n = SwiCURL__ChyToKzVy(data, size, count, s->Stream);
  s->Taken += n;
  return n;
}

// Whether a transfer the library answered success for brought its whole
// source: the bytes the stream took must be the bytes received, and those
// the length the source announced, where it announced one (an HTTP body's
// length). A file:// source never comes here (FileSource.cpp).
static bool TransferWhole(CURL* h, const DownloadSink* sink) {
  auto info = Hra4_Bru__Ki_l.EasyGetinfo;
  curl_off_t received = -1, length = -1;
  if (info(h, CURLINFO_SIZE_DOWNLOAD_T, &received) != CURLE_OK || received < 0) return false;
  if (info(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return false;
  if ((u64)received != sink->Taken) return false;
  return length < 0 || received == length;  // a body of no announced length ends as it ends
}

// The library's transfer of a network source into sink, bounded
// (Hra4_Bru.h): its result.
static int NetworkRead(HriKx_v* ctx, SwiCURL__Request* request, DownloadSink* sink) {
  CURL* h = request->Handle;
  auto set = Hra4_Bru__Ki_l.EasySetopt;
  set(h, CURLOPT_LOW_SPEED_TIME, HRA4_DOWNLOAD_STALL_SECONDS);
  set(h, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)HRA4_DOWNLOAD_MOST);
  // The library never reads a file itself, nor follows a redirect to one.
  set(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
  set(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
  set(h, CURLOPT_WRITEFUNCTION, SinkWrite);
  set(h, CURLOPT_WRITEDATA, sink);
  int result = Hra4_Bru__Ki_l.EasyPerform(h);
  // The progress callback ends a transfer at a stop signal, or else for a
  // source below the pace (said there): a timing out, as a stall's.
  if (result == CURLE_ABORTED_BY_CALLBACK && !Hrz5_Ki__StopSignal()) result = CURLE_OPERATION_TIMEDOUT;
  if (sink->Over) {
    result = CURLE_FILESIZE_EXCEEDED;
    ORV_LOG(ctx, 165, "NETSERV SwiCURL Fail = %s (past %llu bytes)", "the source is longer than a download may be",
            (unsigned long long)HRA4_DOWNLOAD_MOST);
  }
  curl_off_t received = 0;
  if (Hra4_Bru__Ki_l.EasyGetinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received > 0)
    request->BytesNow = (u64)received;
  if (result == 0 && !TransferWhole(h, sink)) {
    result = CURLE_PARTIAL_FILE;
    ORV_LOG(ctx, 165, "NETSERV SwiCURL Fail = %s (%llu bytes taken)", "the source came short",
            (unsigned long long)sink->Taken);
  }
  return result;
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
    DownloadSink sink{target.Stream, 0, false};
    if (Hra4_Bru__FileUrlIs(request->Url)) {
      request->Result = Hra4_Bru__FileSourceRead(request->Url, target.Stream, &sink.Taken);
      request->BytesNow = sink.Taken;
    } else {
      request->Result = NetworkRead(ctx, request, &sink);
    }
    SwiCURL__HaSmx(ctx, request);
    // A file that cannot be completed on disk is a failed download too.
    if (!TargetClose(&target, request->Result == 0) && request->Result == 0) request->Result = CURLE_WRITE_ERROR;
  }
  if (request->Result != 0) ORV_LOG(ctx, 165, "ERS File: %s", request->OutputPath);
  return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
}

// What a download program has written, watched while it runs: the bytes
// at its output against the download's bound and the pace (Hra4_Bru.h), as
// the library's transfer is held to them. The programs' own limits cannot
// hold them: curl 7.88 bounds only a length the source announces, wget has
// no bound of size nor of the whole time.
struct ProgramWatch {
  HriKx_v* Ctx;
  int Output;
  f64 Start;
  u64 Bytes;
  bool Over, Slow, Unseen;
};

// The program's output within the download's bound (false: past it, or not
// to be looked at; said).
static bool ProgramSizeKept(ProgramWatch* w) {
  struct stat st;
  if (fstat(w->Output, &st) != 0) {
    // What cannot be looked at is not let grow unbounded.
    w->Unseen = true;
    char reason[256];
    ORV_LOG(w->Ctx, 165, "NETSERV Fail = the download's size cannot be looked at: %s",
            Hre5_Kwy__ErrorReason(errno, reason, sizeof reason));
    return false;
  }
  w->Bytes = (u64)st.st_size;
  if (w->Bytes <= HRA4_DOWNLOAD_MOST) return true;
  w->Over = true;
  ORV_LOG(w->Ctx, 165, "NETSERV Fail = %s (past %llu bytes)", "the source is longer than a download may be",
          (unsigned long long)HRA4_DOWNLOAD_MOST);
  return false;
}

static bool ProgramKeeps(void* data) {
  ProgramWatch* w = (ProgramWatch*)data;
  if (!ProgramSizeKept(w)) return false;
  const f64 seconds = SyKi_l.MoDz->Monotonic() - w->Start;
  if (Hra4_Bru__PaceKept(seconds, w->Bytes, (f64)HRA4_CONNECT_SECONDS)) return true;
  w->Slow = true;
  ORV_LOG(w->Ctx, 165, "NETSERV Fail = %s (%llu bytes in %.0f s)", "the source is slower than any real link",
          (unsigned long long)w->Bytes, seconds);
  return false;
}

// Runs a download program into a temporary of its own, which the program
// gets as its descriptor 3 and writes through /proc/self/fd/3: it never opens
// the name, nor what another put there meanwhile, and what a failed one
// leaves (an error page, an empty or partial file) goes with the temporary.
// While it runs, what it wrote is held to the download's bound and pace
// (ProgramWatch): past either it is ended, and what it left goes. Between
// two looks (a tenth of a second) it may write past the bound; never is
// more than the bound taken. argv[out] is the program's output argument.
static int Hra4_Bru__ProgramDownload(HriKx_v* ctx, SwiCURL__Request* request, const char** argv, u32 out) {
  DownloadTarget target;
  if (!TargetOpen(ctx, request->OutputPath, &target)) return 1;
  ProgramWatch watch{ctx, fileno(target.Stream), SyKi_l.MoDz->Monotonic(), 0, false, false, false};
  Hrz4_Bu__ChildSetting setting{};
  setting.Passed[0] = watch.Output;
  setting.PassedCount = 1;
  setting.Seconds = HRZ4_CHILD_UNBOUNDED;  // the watch bounds it, and a stop signal
  setting.Keeps = ProgramKeeps;
  setting.KeepsData = &watch;
  argv[out] = "/proc/self/fd/3";
  int status =
      Hrz4_Bu__ChildRun(ctx, 1, argv, &setting, request->CommandOutput, sizeof request->CommandOutput, nullptr);
  if (status == HRZ4_NOT_STARTED) status = 1;
  // A program that wrote past the bound and ended before the watch looked
  // again, or that ended as the watch refused it.
  if (status == 0 && (watch.Over || watch.Slow || watch.Unseen || !ProgramSizeKept(&watch))) status = 1;
  request->BytesNow = watch.Bytes;
  if (!TargetClose(&target, status == 0) && status == 0) status = 1;
  return status;
}

int Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  // --fail: an HTTP error is a failed download, not a saved error page.
  // The library's bounds (Hra4_Bru.h) where the program has them: its
  // connection, its stall and a length announced past the bound; and no
  // file source or redirect to one: a FIFO or a device there would hold it
  // or fill the disk. A body of no announced length and the pace are the
  // download's watch.
  static_assert(HRA4_CONNECT_SECONDS == 30 && HRA4_DOWNLOAD_STALL_SECONDS == 10 && HRA4_DOWNLOAD_MOST == 268435456,
                "the arguments below say the same");
  const char* argv[] = {"curl", "--fail", "--connect-timeout", "30", "--speed-limit", "1",
                        "--speed-time", "10", "--max-filesize", "268435456", "--proto", "=http,https,ftp,ftps",
                        "--proto-redir", "=http,https,ftp,ftps", "-L", "-o", nullptr, "--url", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv, 16);
}

// wget's own bounds: its connection (and name look-up), and a read that
// waits past the stall bound; the bound of size and the pace are the
// download's watch.
int Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  if (!request->Url || !request->OutputPath) return 1;
  static_assert(HRA4_CONNECT_SECONDS == 30 && HRA4_DOWNLOAD_STALL_SECONDS == 10, "the arguments below say the same");
  const char* argv[] = {"wget", "--tries=3", "--dns-timeout=30", "--connect-timeout=30", "--read-timeout=10",
                        "-O", nullptr, "--", request->Url, nullptr};
  return Hra4_Bru__ProgramDownload(ctx, request, argv, 6);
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
