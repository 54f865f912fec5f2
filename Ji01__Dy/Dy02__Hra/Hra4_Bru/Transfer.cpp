// One transfer: the easy handle with the system's common options, the
// statistics of a performed transfer, and its end.
#include "Hra4_Bru.h"
#include "Hrz5_Ki.h"

// Within the grace any count passes. After it, the average must reach HRA4_PACE_BYTES for each
// second past the grace: with a grace of 60 s, a transfer at 70 s needs 10 * HRA4_PACE_BYTES in
// total. As the whole count is compared, an early burst makes up for a later lull.
bool Hra4_Bru__PaceKept(f64 seconds, u64 bytes, f64 grace) {
  return seconds <= grace || (f64)bytes >= (seconds - grace) * (f64)HRA4_PACE_BYTES;
}

// The progress callback of a transfer that logs none: it ends the transfer
// at a stop signal, or when the bytes sent and received fall below the pace
// (Hra4_Bru.h).
static int StopAsked(void* data, curl_off_t, curl_off_t download_now, curl_off_t, curl_off_t upload_now) {
  // A nonzero return makes libcurl abort the transfer, so a stop and a lost pace end it the same
  // way.
  if (Hrz5_Ki__StopSignal()) return 1;
  SwiCURL__Request* request = (SwiCURL__Request*)data;
  const f64 seconds = SyKi_l.MoDz->Monotonic() - request->Start;
  // A negative count is taken as 0 before the cast: as a u64 it would become a huge number and
  // keep any pace.
  const u64 bytes = (u64)(download_now > 0 ? download_now : 0) + (u64)(upload_now > 0 ? upload_now : 0);
  if (Hra4_Bru__PaceKept(seconds, bytes, (f64)HRA4_TRANSFER_STALL_SECONDS)) return 0;
  ORV_LOG(request->Ctx, 165, "NETSERV SwiCURL Fail = %s (%llu bytes in %.0f s)",
          "the transfer is slower than any real link", (unsigned long long)bytes, seconds);
  return 1;
}

// The URL must be in the request beforehand. Result is written here only on failure, so after
// ORV_OK the caller's transfer has to fill it before the statistics and the end read it. The
// request is also the progress callback's data, so it must stay at its address while the handle
// lives.
int SwiCURL__ToDry_Ya(HriKx_v* ctx, SwiCURL__Request* request) {
  request->Ctx = ctx;
  request->Start = SyKi_l.MoDz->Monotonic();
  request->Time = 0;
  // Cleared ahead of the early returns, so that after a failed set-up the statistics return at
  // once and the end has nothing to clean up.
  request->Handle = nullptr;
  if (!Hra4_Bru__Ki_l.Library) {
    request->Result = CURLE_FAILED_INIT;
    ORV_LOG(ctx, 165, "NETSERV SwiCURL Fail = %s", "libcurl is not loaded");
    return ORV_TRANSFER_FAILED;
  }
  CURL* h = Hra4_Bru__Ki_l.EasyInit();
  if (!h) {
    request->Result = CURLE_FAILED_INIT;
    ORV_LOG(ctx, 165, "NETSERV SwiCURL Fail = %s", Hra4_Bru__Ki_l.EasyStrerror(CURLE_FAILED_INIT));
    return ORV_TRANSFER_FAILED;
  }
  request->Handle = h;
  auto set = Hra4_Bru__Ki_l.EasySetopt;
  set(h, CURLOPT_URL, request->Url);
  set(h, CURLOPT_FOLLOWLOCATION, 1L);
  set(h, CURLOPT_MAXREDIRS, 64L);
  set(h, CURLOPT_AUTOREFERER, 1L);
  set(h, CURLOPT_NOPROGRESS, 0L);
  set(h, CURLOPT_FAILONERROR, 1L);
  set(h, CURLOPT_NOSIGNAL, 1L);
  set(h, CURLOPT_VERBOSE, 0L);
  set(h, CURLOPT_BUFFERSIZE, 131072L);
  set(h, CURLOPT_USERAGENT, "Orvanta v4.18_r1 Linux Intel/AMD's 64bit x8086_64 CPU");
  set(h, CURLOPT_USE_SSL, (long)CURLUSESSL_TRY);
  // Every wait on the peer ends (Hra4_Bru.h): its connection, its silence,
  // and a stop signal through the progress callback, which the library
  // calls once a second while it waits.
  set(h, CURLOPT_CONNECTTIMEOUT, HRA4_CONNECT_SECONDS);
  set(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(h, CURLOPT_LOW_SPEED_TIME, HRA4_TRANSFER_STALL_SECONDS);
  set(h, CURLOPT_XFERINFOFUNCTION, StopAsked);
  set(h, CURLOPT_XFERINFODATA, request);
  return ORV_OK;
}

void SwiCURL__HaSmx(HriKx_v* ctx, SwiCURL__Request* request) {
  CURL* h = request->Handle;
  if (!h) return;
  auto info = Hra4_Bru__Ki_l.EasyGetinfo;
  long reply = 0;
  CURLcode query = info(h, CURLINFO_RESPONSE_CODE, &reply);
  // Stored before the failure check: with CURLOPT_FAILONERROR a 404 fails the transfer, yet its
  // code still reaches the caller. It is 0 when no reply came.
  request->ReplyCode = (i32)reply;
  ORV_LOG(ctx, 160, "ReplyCode: %d", (int)reply);
  if (request->Result != 0 || query != CURLE_OK) {
    ORV_LOG(ctx, 165, "NETSERV SwiCURL Fail = %s", Hra4_Bru__Ki_l.EasyStrerror((CURLcode)request->Result));
    return;
  }
  // libcurl can answer CURLE_OK with a null text when there is no such value, hence both tests.
  // The texts belong to the handle, so they are logged before it is cleaned up.
  const char* text = nullptr;
  if (info(h, CURLINFO_REDIRECT_URL, &text) == CURLE_OK && text) ORV_LOG(ctx, 161, "Redirected: %s", text);
  text = nullptr;
  if (info(h, CURLINFO_REFERER, &text) == CURLE_OK && text) ORV_LOG(ctx, 161, "Referer: %s", text);
  text = nullptr;
  if (info(h, CURLINFO_CONTENT_TYPE, &text) == CURLE_OK && text) ORV_LOG(ctx, 161, "Content_Type: %s", text);
  curl_off_t n = 0;
  const f64 kMiB = 1.0 / 1048576.0;
  if (info(h, CURLINFO_SIZE_UPLOAD_T, &n) == CURLE_OK && n > 0) ORV_LOG(ctx, 160, "Sent Data: %0.1f MiB/s", n * kMiB);
  if (info(h, CURLINFO_SIZE_DOWNLOAD_T, &n) == CURLE_OK && n > 0) ORV_LOG(ctx, 160, "Recv Data: %0.1f MiB/s", n * kMiB);
  if (info(h, CURLINFO_SPEED_DOWNLOAD_T, &n) == CURLE_OK && n > 0)
    ORV_LOG(ctx, 160, "Average Speed: %01.f MiB/s", n * kMiB);
  // The times come in microseconds, so 1500000 prints as 1.5s. Each counts from the start of the
  // transfer, so the connect time includes the name lookup.
  if (info(h, CURLINFO_NAMELOOKUP_TIME_T, &n) == CURLE_OK && n > 0) ORV_LOG(ctx, 160, "Name_Find: %0.1fs", n * 1e-6);
  if (info(h, CURLINFO_CONNECT_TIME_T, &n) == CURLE_OK && n > 0) ORV_LOG(ctx, 160, "Connect: %0.1fs", n * 1e-6);
  if (info(h, CURLINFO_TOTAL_TIME_T, &n) == CURLE_OK && n > 0) ORV_LOG(ctx, 160, "Xfer_Total: %0.1fs", n * 1e-6);
}

// Runs after the statistics, which need the live handle. Clearing the handle keeps a second call
// from cleaning it up twice.
int SwiCURL__ToDry_Yi__Yz_wq(HriKx_v*, SwiCURL__Request* request) {
  request->Time = SyKi_l.MoDz->Monotonic() - request->Start;
  if (request->Handle) {
    Hra4_Bru__Ki_l.EasyReset(request->Handle);
    Hra4_Bru__Ki_l.EasyCleanup(request->Handle);
    request->Handle = nullptr;
  }
  return request->Result != 0 ? ORV_TRANSFER_FAILED : ORV_OK;
}
