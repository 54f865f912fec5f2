// libcurl callbacks: progress lines, file, log and memory writers, the memory
// reader and the debug log.
#include "Hra4_Bru.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

// A download's pace counts from its grace of HRA4_CONNECT_SECONDS, an
// upload's from that of any transfer (Hra4_Bru.h).
static int Hra4_Bru__Progress(SwiCURL__Request* request, u64 now, u64 total, const char* format, f64 grace) {
  // The library calls it at least once a second, a silent peer or not.
  if (Hrz5_Ki__StopSignal()) return 1;
  // Both ends of the interval come from the monotonic clock the start was taken from.
  f64 elapsed = SyKi_l.MoDz->Monotonic() - request->Start;
  // This test runs on each call, ahead of the log throttle below. The nonzero return makes libcurl
  // end the transfer as aborted by callback, which NetworkRead turns into a timeout when no stop
  // signal is up.
  if (!Hra4_Bru__PaceKept(elapsed, now, grace)) {
    ORV_LOG(request->Ctx, 165, "NETSERV SwiCURL Fail = %s (%llu bytes in %.0f s)",
            "the source is slower than any real link", (unsigned long long)now, elapsed);
    request->BytesNow = now;
    return 1;
  }
  // Time holds the elapsed seconds of the last progress line: after a line at 1.0 s, a call at
  // 1.15 s logs nothing and one at 1.25 s does.
  f64 since = elapsed - request->Time;
  if (now != 0 && (f32)since >= 0.2f) {
    request->Time = elapsed;
    // Both callers' formats must take these four floating-point values in this order.
    ORV_LOG(request->Ctx, 160, format, since, elapsed, now / 1048576.0, total / 1048576.0);
    request->BytesNow = now;
    request->BytesTotal = total;
  }
  return CURL_PROGRESSFUNC_CONTINUE;
}

int Hra4_Bru__ToDry__ToMiYy_wi(void* request, curl_off_t download_total, curl_off_t download_now, curl_off_t,
                               curl_off_t) {
  return Hra4_Bru__Progress((SwiCURL__Request*)request, (u64)download_now, (u64)download_total,
                            "XFER[+%0.02fs] @ %0.02fs MiB ToMi: %0.1f/%0.1fMiB", (f64)HRA4_CONNECT_SECONDS);
}

int Hra4_Bru__ToDry__ToMeYy_wi(void* request, curl_off_t, curl_off_t, curl_off_t upload_total,
                               curl_off_t upload_now) {
  return Hra4_Bru__Progress((SwiCURL__Request*)request, (u64)upload_now, (u64)upload_total,
                            "XFER[+%0.02fs] @ %0.02fs ToMe: %0.1f/%0.1fMiB", (f64)HRA4_TRANSFER_STALL_SECONDS);
}

// Fewer bytes returned than handed over make libcurl fail the transfer. The element size of 1
// makes fwrite count bytes, which SinkWrite adds to its total.
size_t SwiCURL__ChyToKzVy(char* data, size_t size, size_t count, void* file) {
  size_t n = size * count;
  if (n == 0) return 0;
  return fwrite(data, 1, n, (FILE*)file);
}

// Logs at most 65,534 bytes of each piece but takes every byte, so a long reply
// completes.
size_t SwiCURL__ChySmaDx(char* data, size_t size, size_t count, void* ctx) {
  size_t n = size * count;
  if (n == 0) return 0;
  size_t shown = n < 65534 ? n : 65534;
  // The piece has no terminating NUL, so the precision bounds the read.
  ORV_LOG((HriKx_v*)ctx, 161, "NETSERV_Cho: %0.3fKiB\n%.*s", shown / 1024.0, (int)shown, data);
  return n;
}

size_t SwiCURL__MyTaFrz(char* data, size_t size, size_t count, void* memory) {
  SwiCURL__MemoryText* m = (SwiCURL__MemoryText*)memory;
  if (!m || !m->Bytes || m->Offset >= m->Size) return 0;
  size_t n = size * count;
  size_t room = (size_t)(m->Size - m->Offset);
  // With Size 100 and Offset 90, a piece of 30 bytes stores 10 and returns 10; the short count
  // ends the transfer, with the start of the piece kept.
  if (n > room) n = room;
  memcpy(m->Bytes + m->Offset, data, n);
  m->Offset += n;
  return n;
}

// Returning 0 tells libcurl the upload is complete: 100 bytes through a 64-byte buffer go as 64,
// 36, then 0. Offset is the read position here but the write position in SwiCURL__MyTaFrz.
size_t SwiCURL__ChyTaFrz(char* buffer, size_t size, size_t count, void* memory) {
  SwiCURL__MemoryText* m = (SwiCURL__MemoryText*)memory;
  if (!m || !m->Bytes || m->Offset >= m->Size) return 0;
  size_t n = size * count;
  size_t left = (size_t)(m->Size - m->Offset);
  if (n > left) n = left;
  memcpy(buffer, m->Bytes + m->Offset, n);
  m->Offset += n;
  return n;
}

// True when a protocol line carries a credential after its first word(s).
static bool Hra4_Bru__CredentialLine(const char* line, u64 n, u64* keep) {
  // The colon is part of the match, so a longer header name sharing the prefix does not count.
  static constexpr const char* kHeaders[] = {"authorization:", "proxy-authorization:", "api-token:", "cookie:",
                                             "set-cookie:", "x-api-key:"};
  for (const char* h : kHeaders) {
    u64 k = strlen(h);
    if (n >= k && strncasecmp(line, h, k) == 0) {
      *keep = k;
      return true;
    }
  }
  // SMTP "AUTH ..." and IMAP "<tag> LOGIN ..." / "<tag> AUTHENTICATE ...".
  u64 word = 0;
  while (word < n && line[word] != ' ') word++;
  if (word >= 4 && word < n && strncasecmp(line, "AUTH", 4) == 0 && word == 4) {
    *keep = word;
    return true;
  }
  // For "a1 LOGIN bob pw", word is 2, second is 3 and keep becomes 8, leaving "a1 LOGIN" readable.
  u64 second = word + 1;
  if (second < n) {
    if ((n - second >= 6 && strncasecmp(line + second, "LOGIN ", 6) == 0) ||
        (n - second >= 13 && strncasecmp(line + second, "AUTHENTICATE ", 13) == 0)) {
      *keep = second + (line[second] == 'L' || line[second] == 'l' ? 5 : 12);
      return true;
    }
  }
  return false;
}

// Works line by line, as one piece may hold several headers. "Cookie: a=1" becomes "Cookie:
// [redacted]", so output can outgrow input; what does not fit is dropped.
u32 SwiCURL__RedactCredentials(char* out, u32 size, const char* data, u64 n) {
  if (!out || !size) return 0;
  u32 used = 0;
  // The last byte of out stays free for the terminating NUL.
  auto put = [&](const char* p, u64 k) {
    while (k-- && used + 1 < size) out[used++] = *p++;
  };
  u64 at = 0;
  while (at < n) {
    u64 end = at;
    while (end < n && data[end] != '\n') end++;
    u64 keep = 0;
    if (Hra4_Bru__CredentialLine(data + at, end - at, &keep)) {
      put(data + at, keep);
      put(" [redacted]", 11);
      if (end > at && data[end - 1] == '\r') put("\r", 1);
    } else {
      put(data + at, end - at);
    }
    if (end < n) put("\n", 1);
    at = end + 1;
  }
  out[used] = 0;
  return used;
}

int SwiCURL__SmaDruKz_wi(CURL*, curl_infotype type, char* data, size_t size, void* ctx) {
  static constexpr const char* kLabels[] = {nullptr, "<= Recv header", "=> Send header", "<= Recv data",
                                            "=> Send data"};
  char* shown = (char*)malloc(size + 1);
  if (shown) SwiCURL__RedactCredentials(shown, (u32)(size + 1), data ? data : "", data ? size : 0);
  // If the copy could not be allocated, a dash is logged, never the unredacted data.
  const char* text = (data && size && shown) ? shown : "-";
  // CURLINFO_TEXT is 0 and serves as its own label, so the null entry of kLabels is not read.
  const char* label = type == CURLINFO_TEXT ? text : (type >= 1 && type <= 4 ? kLabels[type] : "=> Send SSL data");
  ORV_LOG((HriKx_v*)ctx, 160, "SwiCURL__DruKz: %s [Frz_%u]\n%s", label, (u32)size, text);
  free(shown);
  return 0;
}
