// Network layer: libcurl loaded at run time, transfers, downloads, mail and
// calendar requests, interface scan and name look-ups.
#pragma once

#include "Orvanta.h"

// Types and constants only: the library itself is loaded by name at run time.
#include <curl/curl.h>

// ---------------------------------------------------------------------------
// The libcurl function table. The library counts as loaded while Library is
// non-null; the MIME entries are filled by the network start.

struct Hra4_Bru__CurlTable {
  void* Library;
  CURLcode (*GlobalInit)(long flags);
  void (*GlobalCleanup)(void);
  curl_slist* (*SlistAppend)(curl_slist* list, const char* text);
  void (*SlistFreeAll)(curl_slist* list);
  CURL* (*EasyInit)(void);
  CURLcode (*EasySetopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*EasyPerform)(CURL* handle);
  CURLcode (*EasyGetinfo)(CURL* handle, CURLINFO info, ...);
  void (*EasyReset)(CURL* handle);
  const char* (*EasyStrerror)(CURLcode code);
  void (*EasyCleanup)(CURL* handle);
  curl_mime* (*MimeInit)(CURL* handle);
  void (*MimeFree)(curl_mime* mime);
  curl_mimepart* (*MimeAddpart)(curl_mime* mime);
  CURLcode (*MimeSubparts)(curl_mimepart* part, curl_mime* subparts);
  CURLcode (*MimeData)(curl_mimepart* part, const char* data, size_t size);
  CURLcode (*MimeFiledata)(curl_mimepart* part, const char* filename);
  CURLcode (*MimeType)(curl_mimepart* part, const char* mimetype);
  CURLcode (*MimeHeaders)(curl_mimepart* part, curl_slist* headers, int take_ownership);
};
static_assert(sizeof(Hra4_Bru__CurlTable) == 160);
static_assert(offsetof(Hra4_Bru__CurlTable, GlobalInit) == 8);
static_assert(offsetof(Hra4_Bru__CurlTable, EasyCleanup) == 88);
static_assert(offsetof(Hra4_Bru__CurlTable, MimeInit) == 96);
static_assert(offsetof(Hra4_Bru__CurlTable, MimeHeaders) == 152);

ORV_API Hra4_Bru__CurlTable Hra4_Bru__Ki_l;

// The record of one transfer (zeroed by its creator).
struct SwiCURL__Request {
  HriKx_v* Ctx;
  CURL* Handle;
  f64 Start;             // monotonic seconds when the handle was made
  f64 Time;              // elapsed at the last progress line; at the end the duration
  const char* Url;
  const char* OutputPath;
  u64 BytesNow;
  u64 BytesTotal;
  i32 Result;            // libcurl result of the transfer
  i32 ReplyCode;         // HTTP response code
  char CommandOutput[512];
};
static_assert(sizeof(SwiCURL__Request) == 584);
static_assert(offsetof(SwiCURL__Request, Start) == 16);
static_assert(offsetof(SwiCURL__Request, Url) == 32);
static_assert(offsetof(SwiCURL__Request, BytesNow) == 48);
static_assert(offsetof(SwiCURL__Request, Result) == 64);
static_assert(offsetof(SwiCURL__Request, ReplyCode) == 68);
static_assert(offsetof(SwiCURL__Request, CommandOutput) == 72);

// A memory text read or written by the transfer callbacks.
struct SwiCURL__MemoryText {
  char* Bytes;
  u64 Offset;
  u64 Size;
};
static_assert(sizeof(SwiCURL__MemoryText) == 24);

// Load and unload. The library file name is the setting "curl_library"
// (default "libcurl.so.4").
ORV_API void Hra4_Bru__NETSERV__YaFz(void);
ORV_API void Hra4_Bru__NETSERV__YiFz(HriKx_v* ctx);
ORV_API void Hra4_Bru__NETSERV__Yi(void);

// One transfer: make the handle with the common options (0, or 21 when
// libcurl is missing), log the statistics, finish (0 or 21).
ORV_API int SwiCURL__ToDry_Ya(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API void SwiCURL__HaSmx(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int SwiCURL__ToDry_Yi__Yz_wq(HriKx_v* ctx, SwiCURL__Request* request);

// Every transfer ends: one whose peer takes no connection within
// HRA4_CONNECT_SECONDS fails, and so does one that brings less than a byte a
// second for HRA4_TRANSFER_STALL_SECONDS (a mail server may take long over
// a message it was given), or for HRA4_DOWNLOAD_STALL_SECONDS in a download
// (a peer that accepts and never answers, or sends part of a body and
// waits); a stop signal (Hrz5_Ki__StopSignal) ends any at once.
constexpr long HRA4_CONNECT_SECONDS = 30;
constexpr long HRA4_TRANSFER_STALL_SECONDS = 60;
constexpr long HRA4_DOWNLOAD_STALL_SECONDS = 10;
// A peer that keeps just above the stall bound (a byte or two a second)
// would hold a transfer for hours, a start's package download for days: every
// transfer also keeps a pace. Past a grace in which nothing need come, it
// must have moved HRA4_PACE_BYTES a second on average over the time since
// the grace, or it fails. A download's grace is its connection bound (a peer
// may take that long to answer at all); a mail or calendar request's is its
// stall bound (a server may think that long over a message). A kilobyte a
// second is slower than any real link (a modem brings five): the start's
// package (some 8 MiB) may take some two and a half hours, and a body at
// the download's bound (HRA4_DOWNLOAD_MOST) some 73 hours, which bounds any
// download's whole time; a source of a few bytes a second fails a second or
// two past the grace. The library's and the download programs' transfers
// keep the one rule (Hra4_Bru__PaceKept).
constexpr u64 HRA4_PACE_BYTES = 1024;
// Whether bytes moved in seconds since the transfer's start keep the pace
// past grace seconds.
ORV_API bool Hra4_Bru__PaceKept(f64 seconds, u64 bytes, f64 grace);
// The most bytes a download takes. The one file a download becomes is the
// start-up package (FILEGET's remote and attached locations), which every
// start reads whole into memory: the one this build makes holds some 8 MiB,
// and a source that brings 32 times that is no package of this program's.
// A body past it (announced, or counted as it comes where none is
// announced) and a file source longer than it fail, the file at the name as
// it was: no download takes more disk or memory than the file it may become.
constexpr u64 HRA4_DOWNLOAD_MOST = 256ull << 20;

// Downloads of request->Url into request->OutputPath. A file:// source is
// read by the download itself, never by the library nor through a redirect:
// only a plain file, opened without waiting (a FIFO no one writes, a
// device such as /dev/zero behind a link, a socket fail at once), read to
// the length it had at its open and no further.
ORV_API int Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__ToKzMi__Sy03_SHELL_WINHTTP__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__ToKzMi__Sy04_SHELL_WINET__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
// Logged download of base + name into folder + name: 0 or 21.
ORV_API int Hra4_Bru__NETSERV__ToKzMi__Yz_q(HriKx_v* ctx, const char* base, const char* folder, const char* name);

// A file:// URL (any form the library reads as one).
ORV_API bool Hra4_Bru__FileUrlIs(const char* url);
// The file a file:// URL names, read whole into out (its bytes counted in
// *taken): CURLE_OK, or the library's code of what failed
// (CURLE_URL_MALFORMAT, CURLE_FILE_COULDNT_READ_FILE for what is no plain
// file or cannot be opened, CURLE_FILESIZE_EXCEEDED past
// HRA4_DOWNLOAD_MOST, CURLE_READ_ERROR, CURLE_PARTIAL_FILE for a file that
// changed its length meanwhile, CURLE_WRITE_ERROR, CURLE_OUT_OF_MEMORY,
// CURLE_ABORTED_BY_CALLBACK at a stop signal).
ORV_API int Hra4_Bru__FileSourceRead(const char* url, FILE* out, u64* taken);

// Callbacks. The progress callbacks answer non-zero (the transfer ends)
// once a stop signal came.
ORV_API int Hra4_Bru__ToDry__ToMiYy_wi(void* request, curl_off_t download_total, curl_off_t download_now,
                                       curl_off_t upload_total, curl_off_t upload_now);
ORV_API int Hra4_Bru__ToDry__ToMeYy_wi(void* request, curl_off_t download_total, curl_off_t download_now,
                                       curl_off_t upload_total, curl_off_t upload_now);
ORV_API size_t SwiCURL__ChyToKzVy(char* data, size_t size, size_t count, void* file);
ORV_API size_t SwiCURL__ChySmaDx(char* data, size_t size, size_t count, void* ctx);
ORV_API size_t SwiCURL__ChyTaFrz(char* buffer, size_t size, size_t count, void* memory);
ORV_API size_t SwiCURL__MyTaFrz(char* data, size_t size, size_t count, void* memory);
ORV_API int SwiCURL__SmaDruKz_wi(CURL* handle, curl_infotype type, char* data, size_t size, void* ctx);
// Copies a protocol text for the log with the values of credential lines
// (Authorization, Api-Token, Cookie, SMTP AUTH, IMAP LOGIN ...) replaced by
// "[redacted]"; returns the length written.
ORV_API u32 SwiCURL__RedactCredentials(char* out, u32 size, const char* data, u64 n);

// The report e-mail as a JSON POST (LAUNCH +280). The URL, token, sender,
// recipient and site domain are settings ("mail_api_url", "mail_api_token",
// "mail_sender", "mail_recipient", "mail_recipient_name", "mail_domain"); the
// caller's arguments are their fallbacks.
ORV_API int Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(HriKx_v* ctx, const char* attachment, const char* url,
                                                         const char* domain, const char* token,
                                                         const char* sender_name, const char* sender_address,
                                                         const char* recipient_name, const char* recipient_address,
                                                         const char* subject, const char* text, const char* spare);
// The JSON body of the report e-mail; returns its length (without the NUL).
ORV_API u32 Hra4_Bru__ReportJson(char* out, u32 size, const char* recipient, const char* recipient_name,
                                 const char* sender, const char* domain);

// ---------------------------------------------------------------------------
// Network start, interface scan and name look-ups.

#include <netinet/in.h>

ORV_API void Hra4_Bru__NETSERV__YaZx(HriKx_v* ctx);  // fills the MIME entries when libcurl is loaded
ORV_API void Hra4_Bru__NETSERV__Ye(void);
ORV_API int Hra4_Bru__NETSERV__KeDruMi__Yz_q(void);
ORV_API int Hra4_Bru__NETSERV__WiHa__Yz_q(void);
ORV_API int Hra4_Bru__NETSERV__KeDruChyNu__Yz_q(void);
ORV_API void Hra4_Bru__SaKoMz__ChaKa__NET_RADIOZ__SCAN(HriKx_v* ctx);
// Forward look-up: fills address with the first IPv4 address and returns it
// dotted in a new 1,025-byte text (caller frees), or null.
ORV_API char* dns_lookup(const char* name, sockaddr_in* address);
// Reverse look-up of a dotted IPv4 address: a new copy of the host name, or null.
ORV_API char* reverse_dns_lookup(const char* dotted);
ORV_API int Hra4_Bru__TaKry_FuChaKo__LAN_NODEZ__SCAN(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Mail and calendar requests: 0 or 21. Settings: "smtp_url", "smtp_sender",
// "smtp_recipient", "smtp_user" (default "api"), "smtp_password", "imap_url",
// "caldav_url", "carddav_url", "dav_user", "dav_password", and "tls_ca_file"
// (extra certificate authorities to trust). The callers' URLs and recipient
// are the fallbacks of the matching settings.

ORV_API int Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(HriKx_v* ctx, const char* unused1, const char* url,
                                                   const char* unused3, const char* unused4, const char* recipient,
                                                   const char* unused6, const char* unused7, const char* label,
                                                   const char* plain, const char* html,
                                                   const char* const* attachments, u32 count);
ORV_API int Hra4_Bru__NETSERV__DruKzMi__IMAP__Yz_q(HriKx_v* ctx, const char* unused, const char* url,
                                                   const char* label);
ORV_API int Hra4_Bru__TaJe__Sy01_CalDAV__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(HriKx_v* ctx, const char* unused, const char* url,
                                                  const char* label);
ORV_API int Hra4_Bru__DzKry__Sy01_CardDAV__Yz_q(HriKx_v* ctx, SwiCURL__Request* request);
ORV_API int Hra4_Bru__NETSERV__DzKry__CARDDAV__Yz_q(HriKx_v* ctx, const char* unused, const char* url,
                                                    const char* unused3, const char* label);
// Write callback that logs only the size of each piece of a reply and takes it all.
ORV_API size_t SwiCURL__ChySmaFrz(char* data, size_t size, size_t count, void* ctx);
