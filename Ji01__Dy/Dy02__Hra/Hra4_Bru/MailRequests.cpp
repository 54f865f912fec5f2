// Mail and calendar requests: an e-mail over SMTP, an IMAP request, and the
// CalDAV and CardDAV reads. Servers, accounts and passwords are settings;
// passwords never reach the log, and replies are logged by size only.
#include "Hra4_Bru.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <string.h>
#include <unistd.h>

// The fixed test message, the SMTP request's upload source (libcurl sends the
// MIME structure in its place).
static constexpr char kTestMessage[] =
    "Date: Mon, 15 May 2024 08:15:00 -0400\r\n"
    "From: Orvanta Reports <reports@orvanta.invalid>\r\n"
    "To: Orvanta Support <support@orvanta.invalid>\r\n"
    "Message-ID: <dcd7cb36-11db-487a-9f3a-e652a9458efd@orvanta.invalid>\r\n"
    "Subject: Session_Results\r\n"
    "Content-Type: multipart/alternative; boundary=\"boundary-string\"\r\n"
    "\r\n"
    "--boundary-string\r\n"
    "Content-Type: text/plain; charset=\"utf-8\"\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "Content-Disposition: inline\r\n"
    "\r\n"
    "Orvanta test run results.\r\n"
    "See the table of axes and angles.\r\n"
    "Session information goes last.\r\n"
    "\r\n"
    "--boundary-string\r\n"
    "Content-Type: text/html; charset=\"utf-8\"\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "Content-Disposition: inline\r\n"
    "\r\n"
    "<!doctype html>\r\n"
    "<html>\r\n"
    "  <head>\r\n"
    "    <meta http-equiv=3D\"Content-Type\" content=3D\"text/html; charset=3DUTF-8\">\r\n"
    "  </head>\r\n"
    "  <body style=3D\"font-family: sans-serif;\">\r\n"
    "    <div style=3D\"display: none;\">Orvanta Test Result Automated Message.</div>\r\n"
    "    <h1>Orvanta Test Run Results are below:</h1>\r\n"
    "    <table border=3D\"1\">\r\n"
    "      <caption>System Information Table</caption>\r\n"
    "      <tr><th>AXIS</th><th>MIN ANGLE</th><th>MAX ANGLE</th></tr>\r\n"
    "      <tr><td>X</td><td>-PI</td><td>PI</td></tr>\r\n"
    "      <tr><td>Y</td><td>-PI/2</td><td>PI/2</td></tr>\r\n"
    "      <tr><td>Z</td><td>-PI</td><td>PI</td></tr>\r\n"
    "    </table>\r\n"
    "    <p>Session Information goes last.</p>\r\n"
    "  </body>\r\n"
    "</html>\r\n"
    "\r\n"
    "--boundary-string--\r\n"
    ".\r\n";

// libcurl compares the returned count with what it handed over, and any other number would end the
// transfer with a write error. A piece of 1536 bytes is logged as 1.500KiB, an empty one not at
// all.
size_t SwiCURL__ChySmaFrz(char*, size_t size, size_t count, void* ctx) {
  size_t n = size * count;
  if (n) ORV_LOG((HriKx_v*)ctx, 161, "NETSERV_Cho: %0.3fKiB", n / 1024.0);
  return n;
}

// The certificate authorities to trust besides the system's (setting
// "tls_ca_file"), for servers with a private certificate. Settings that cannot
// be read leave the system's alone: the stricter trust, a private server
// refused.
static void Hra4_Bru__TrustSetting(CURL* h) {
  // libcurl copies string options, so this buffer need not outlive the function.
  char file[4096];
  u32 written = 0;
  if (Hrz4_Bu__Setting("tls_ca_file", "", file, sizeof file, &written) == HRZ4_SETTING_FOUND && written > 1)
    Hra4_Bru__Ki_l.EasySetopt(h, CURLOPT_CAINFO, file);
}

// A request whose settings could not be read is not made with its fallbacks:
// the account, the server or the password the user set may be other ones.
static int Hra4_Bru__SettingsUnread(HriKx_v* ctx, const char* what) {
  ORV_LOG(ctx, 165, "NETSERV %s refused: the settings cannot be read", what);
  // Callers reach this before a handle is made, so they return the code directly and skip the
  // finish call.
  return ORV_TRANSFER_FAILED;
}

int Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(HriKx_v* ctx, const char*, const char* url, const char*, const char*,
                                           const char* recipient, const char*, const char*, const char* label,
                                           const char* plain, const char* html, const char* const* attachments,
                                           u32 count) {
  char server[2048], sender[512], mailbox[512], user[256], password[256];
  // Every setting is read even after one has failed, because |= does not short-circuit; the one
  // test below then covers all five.
  bool unread = Hrz4_Bu__Setting("smtp_url", url ? url : "", server, sizeof server, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("smtp_sender", "", sender, sizeof sender, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("smtp_recipient", recipient ? recipient : "", mailbox, sizeof mailbox, nullptr) ==
            HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("smtp_user", "api", user, sizeof user, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("smtp_password", "", password, sizeof password, nullptr) == HRZ4_SETTING_FAILED;
  if (unread) {
    // The password may have been read although another setting failed, so it is wiped on this way
    // out too.
    explicit_bzero(password, sizeof password);
    return Hra4_Bru__SettingsUnread(ctx, "EMAIL_SMTP");
  }
  SwiCURL__Request request{};
  request.Url = server;
  // MimeInit is filled by the network start, not by the loading of the library, so it can be null
  // while the easy functions are present. An empty password is reported first when both are
  // missing.
  if (!password[0] || !Hra4_Bru__Ki_l.MimeInit) {
    ORV_LOG(ctx, 165, "NETSERV EMAIL_SMTP refused: %s",
            password[0] ? "libcurl MIME functions are missing" : "no relay password set (setting smtp_password)");
    return ORV_TRANSFER_FAILED;
  }
  if (SwiCURL__ToDry_Ya(ctx, &request) != ORV_OK) {
    explicit_bzero(password, sizeof password);
    // The finish call also runs after a failed start, and its answer is what the caller gets.
    return SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  }
  ORV_LOG(ctx, 166, "NETSERV Begin EMAIL_SMTP @ %s", label ? label : "");
  CURL* h = request.Handle;
  auto& curl = Hra4_Bru__Ki_l;
  auto set = curl.EasySetopt;
  // sender holds at most 511 characters; with the two brackets and the NUL that makes 514 bytes,
  // so 520 are enough. The setting must hold the bare address, since the brackets are added here.
  char from[520];
  snprintf(from, sizeof from, "<%s>", sender);
  set(h, CURLOPT_UPLOAD, 1L);
  set(h, CURLOPT_USE_SSL, (long)CURLUSESSL_ALL);
  Hra4_Bru__TrustSetting(h);
  set(h, (CURLoption)290, 1L);  // CURLOPT_MAIL_RCPT_ALLOWFAILS
  set(h, CURLOPT_MAIL_FROM, from);
  set(h, CURLOPT_USERNAME, user);
  set(h, CURLOPT_PASSWORD, password);
  // libcurl keeps the pointer to this list and does not copy it, so the list may be freed only
  // after EasyPerform. The mailbox setting goes in as a single entry.
  curl_slist* recipients = curl.SlistAppend(nullptr, mailbox);
  set(h, CURLOPT_MAIL_RCPT, recipients);

  // The structure has two levels: message is the outer multipart, its first part holds alternative
  // with the HTML and plain forms of the text, and the attachments follow as further parts of
  // message.
  curl_mime* message = curl.MimeInit(h);
  curl_mime* alternative = curl.MimeInit(h);
  if (html) {
    curl_mimepart* part = curl.MimeAddpart(alternative);
    // CURL_ZERO_TERMINATED lets libcurl measure the text, so html must end in a NUL. The bytes are
    // copied into the part.
    curl.MimeData(part, html, CURL_ZERO_TERMINATED);
    curl.MimeType(part, "text/html");
  }
  if (plain) curl.MimeData(curl.MimeAddpart(alternative), plain, CURL_ZERO_TERMINATED);
  curl_mimepart* body = curl.MimeAddpart(message);
  // From here alternative belongs to body and must not be freed on its own.
  curl.MimeSubparts(body, alternative);
  curl.MimeType(body, "multipart/alternative");
  // The final 1 hands the header list to the part, so unlike recipients it has no SlistFreeAll
  // here.
  curl.MimeHeaders(body, curl.SlistAppend(nullptr, "Content-Disposition: inline"), 1);
  // A null array adds nothing, whatever count says, and null entries are passed over. A file part
  // stores the name and reads the contents during the transfer, so the files must stay in place
  // until EasyPerform returns.
  for (u32 i = 0; attachments && i < count; i++)
    if (attachments[i]) curl.MimeFiledata(curl.MimeAddpart(message), attachments[i]);
  set(h, CURLOPT_MIMEPOST, message);

  // libcurl holds only a pointer to source, which therefore has to stay in scope until EasyPerform
  // returns. Its size counts the literal's closing NUL, and the announced upload size uses the
  // same figure.
  SwiCURL__MemoryText source{(char*)kTestMessage, 0, sizeof kTestMessage};
  set(h, CURLOPT_READFUNCTION, SwiCURL__ChyTaFrz);
  set(h, CURLOPT_READDATA, &source);
  set(h, CURLOPT_INFILESIZE_LARGE, (curl_off_t)sizeof kTestMessage);

  request.Result = curl.EasyPerform(h);
  // The statistics come before the finish call, while the request still has its handle.
  SwiCURL__HaSmx(ctx, &request);
  curl.SlistFreeAll(recipients);
  int result = SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  // Setting CURLOPT_MIMEPOST does not give the structure away, so it is freed here. This one call
  // also releases alternative and the inline header list.
  curl.MimeFree(message);
  explicit_bzero(password, sizeof password);
  // The result is printed in hexadecimal here, so a failure of 21 reads Yz_x15, while the IMAP and
  // calendar lines print it in decimal as Yz_21.
  ORV_LOG(ctx, 166, "NETSERV End EMAIL_SMTP: Yz_x%X @ %1.1fs", (u32)result, request.Time);
  return result;
}

int Hra4_Bru__NETSERV__DruKzMi__IMAP__Yz_q(HriKx_v* ctx, const char*, const char* url, const char* label) {
  char server[2048];
  if (Hrz4_Bu__Setting("imap_url", url ? url : "", server, sizeof server, nullptr) == HRZ4_SETTING_FAILED) {
    explicit_bzero(server, sizeof server);
    return Hra4_Bru__SettingsUnread(ctx, "SYNC_EMAIL");
  }
  SwiCURL__Request request{};
  request.Url = server;
  int result;
  if (SwiCURL__ToDry_Ya(ctx, &request) != ORV_OK) {
    result = SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  } else {
    ORV_LOG(ctx, 166, "NETSERV Begin SYNC_EMAIL @ %s", label ? label : "");
    Hra4_Bru__TrustSetting(request.Handle);
    const char* staging = SyKi_l.Paths[SYKI_PATH_STAGING];
    // chdir acts on the whole process and is not undone here, so relative paths resolve against
    // the staging folder afterwards. If it fails, that is logged and the request still goes out.
    if (staging && chdir(staging) != 0) ORV_LOG(ctx, 164, "NETSERV Staging folder unavailable: %s", staging);
    request.Result = Hra4_Bru__Ki_l.EasyPerform(request.Handle);
    result = SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  }
  explicit_bzero(server, sizeof server);  // the URL may carry the account's login
  ORV_LOG(ctx, 166, "NETSERV End SYNC_EMAIL: Yz_%d @ %1.1fs", result, request.Time);
  return result;
}

// The CalDAV and CardDAV reads differ in the resource and the Depth header.
static int Hra4_Bru__DavRead(HriKx_v* ctx, SwiCURL__Request* request, const char* url_key, bool depth) {
  char url[2048], user[512], password[256];
  // request->Url comes in as the caller's fallback and may be null, which is read as an empty
  // text.
  bool unread =
      Hrz4_Bu__Setting(url_key, request->Url ? request->Url : "", url, sizeof url, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("dav_user", "", user, sizeof user, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("dav_password", "", password, sizeof password, nullptr) == HRZ4_SETTING_FAILED;
  if (unread) {
    explicit_bzero(password, sizeof password);
    return Hra4_Bru__SettingsUnread(ctx, url_key);
  }
  // The handle is made while request->Url still holds the caller's address. The address read from
  // the settings replaces it on the handle through CURLOPT_URL below, so the record may show
  // another URL than the one asked for.
  if (SwiCURL__ToDry_Ya(ctx, request) != ORV_OK) {
    explicit_bzero(password, sizeof password);
    return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
  }
  CURL* h = request->Handle;
  auto& curl = Hra4_Bru__Ki_l;
  auto set = curl.EasySetopt;
  curl_slist* headers = curl.SlistAppend(nullptr, "Content-Type: text/xml");
  set(h, CURLOPT_USERNAME, user);
  set(h, CURLOPT_PASSWORD, password);
  set(h, CURLOPT_URL, url);
  // The account's password must not follow a redirect to whatever host it names.
  set(h, CURLOPT_FOLLOWLOCATION, 0L);
  Hra4_Bru__TrustSetting(h);
  set(h, CURLOPT_CUSTOMREQUEST, "GET");
  // SlistAppend returns the head of the list, so the result is assigned back. In WebDAV, Depth 1
  // covers a collection and its direct members; only the calendar read sends it.
  if (depth) headers = curl.SlistAppend(headers, "Depth: 1");
  set(h, CURLOPT_WRITEFUNCTION, SwiCURL__ChySmaFrz);
  set(h, CURLOPT_WRITEDATA, (void*)ctx);
  set(h, CURLOPT_HTTPHEADER, headers);
  set(h, CURLOPT_HTTP_VERSION, (long)CURL_HTTP_VERSION_2TLS);
  set(h, (CURLoption)137, 1L);  // CURLOPT_FTP_SKIP_PASV_IP
  set(h, CURLOPT_TCP_KEEPALIVE, 1L);
  request->Result = curl.EasyPerform(h);
  SwiCURL__HaSmx(ctx, request);
  // The handle refers to this list during the transfer, so it is released only once EasyPerform is
  // done.
  curl.SlistFreeAll(headers);
  // libcurl took its own copy of the password when the option was set; this wipes the local one.
  explicit_bzero(password, sizeof password);
  return SwiCURL__ToDry_Yi__Yz_wq(ctx, request);
}

int Hra4_Bru__TaJe__Sy01_CalDAV__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  return Hra4_Bru__DavRead(ctx, request, "caldav_url", true);
}

int Hra4_Bru__DzKry__Sy01_CardDAV__Yz_q(HriKx_v* ctx, SwiCURL__Request* request) {
  return Hra4_Bru__DavRead(ctx, request, "carddav_url", false);
}

int Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(HriKx_v* ctx, const char*, const char* url, const char* label) {
  ORV_LOG(ctx, 166, "NETSERV Begin Calendar @ %s", label ? label : "");
  SwiCURL__Request request{};
  request.Url = url;
  int result = Hra4_Bru__TaJe__Sy01_CalDAV__Yz_q(ctx, &request);
  // The record starts zeroed, so a request refused for unreadable settings is logged with 0.0s.
  ORV_LOG(ctx, 166, "NETSERV End Calendar: Yz_%d @ %1.1fs", result, request.Time);
  return result;
}

int Hra4_Bru__NETSERV__DzKry__CARDDAV__Yz_q(HriKx_v* ctx, const char*, const char* url, const char*,
                                            const char* label) {
  ORV_LOG(ctx, 166, "NETSERV Begin Contacts @ %s", label ? label : "");
  SwiCURL__Request request{};
  request.Url = url;
  // The record lives on this stack frame and is filled in place, which is how the duration reaches
  // the closing log line.
  int result = Hra4_Bru__DzKry__Sy01_CardDAV__Yz_q(ctx, &request);
  ORV_LOG(ctx, 166, "NETSERV End Contacts: Yz_%d @ %1.1fs", result, request.Time);
  return result;
}
