// The report e-mail: a JSON POST to a transactional e-mail HTTP API. The
// account's token and addresses are settings; the token never reaches the log.
#include "Hra4_Bru.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <string.h>

// The attachment: an empty HTML5 page.
static constexpr char kReportPage[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "\n"
    "<head>\n"
    "  <meta charset=\"UTF-8\">\n"
    "  <meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n"
    "  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
    "  <title>Document</title>\n"
    "</head>\n"
    "\n"
    "<body>\n"
    "\n"
    "</body>\n"
    "\n"
    "</html>\n";

// Appends text as the inside of a JSON string.
static void Hra4_Bru__JsonText(char* out, u32 size, u32* used, const char* text) {
  // A null text counts as empty. Reading the bytes as unsigned matters for the test against 0x20:
  // as signed values, UTF-8 bytes from 0x80 up would be negative and be escaped, whereas here they
  // pass unchanged.
  for (const u8* p = (const u8*)(text ? text : ""); *p; p++) {
    char piece[8];
    u32 n;
    if (*p == '"' || *p == '\\') {
      piece[0] = '\\', piece[1] = (char)*p, n = 2;
    } else if (*p < 0x20) {
      n = (u32)snprintf(piece, sizeof piece, "\\u%04x", *p);
    } else {
      piece[0] = (char)*p, n = 1;
    }
    // A piece goes in whole or not at all, so no escape is cut in half, and the first one that
    // does not fit ends the text. One byte is kept for the NUL: with size 4096 and used 4094, a
    // plain character still fits but a two-character escape does not.
    if (*used + n >= size) return;
    memcpy(out + *used, piece, n);
    *used += n;
  }
  out[*used] = 0;
}

u32 Hra4_Bru__ReportJson(char* out, u32 size, const char* recipient, const char* recipient_name, const char* sender,
                         const char* domain) {
  if (!out || !size) return 0;
  char page64[1024];
  // The length leaves out the literal's NUL, so only the page itself is encoded. Its 255 bytes
  // become 340 characters, well within page64.
  SyKi_l.MoDz->Base64(page64, sizeof page64, kReportPage, (u32)(sizeof kReportPage - 1));
  u32 used = 0;
  out[0] = 0;
  auto raw = [&](const char* text) {
    u32 n = (u32)strlen(text);
    // Text that does not fit is cut to the room left, keeping used at size - 1 or below. With size
    // 4096 and used 4090, five more bytes go in and the NUL takes the last place.
    if (used + n >= size) n = size - 1 - used;
    memcpy(out + used, text, n);
    used += n;
    out[used] = 0;
  };
  // Values go through json and fixed syntax through raw: a quote in a recipient's name would
  // otherwise close its string early and break the document.
  auto json = [&](const char* text) { Hra4_Bru__JsonText(out, size, &used, text); };
  raw("{\n  \"to\": [\n    {\n      \"email\": \"");
  json(recipient);
  raw("\",\n      \"name\": \"");
  json(recipient_name);
  raw("\"\n    }\n  ],\n  \"from\": {\n    \"email\": \"");
  json(sender);
  raw("\",\n    \"name\": \"Quillent Report\"\n  },\n  \"reply_to\": {\n    \"email\": \"");
  json(sender);
  raw("\",\n    \"name\": \"Quillent Report\"\n  },\n  \"headers\": {\n    \"X-Message-Source\": \"");
  json(domain);
  raw("\"\n  },\n  \"subject\": \"Node Report\",\n  \"text\": \"Report on MachineID=1234\",\n"
      "  \"category\": \"Runtime Feedback\",\n  \"attachments\": [\n    {\n      \"content\": \"");
  // The Base64 alphabet has no character that needs escaping, so the page passes through
  // unchanged.
  json(page64);
  raw("\",\n      \"filename\": \"testo.html\",\n      \"type\": \"text/html\",\n"
      "      \"disposition\": \"attachment\"\n    }\n  ]\n}");
  return used;
}

// The named arguments serve as fallbacks for the settings, except subject, which appears only in
// the log: the message's own subject is fixed in the JSON body.
int Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(HriKx_v* ctx, const char*, const char* url, const char* domain,
                                                 const char* token, const char*, const char* sender_address,
                                                 const char* recipient_name, const char* recipient_address,
                                                 const char* subject, const char*, const char*) {
  char api_url[2048], api_token[256], sender[512], recipient[512], name[512], site[512];
  // Settings that cannot be read send nothing: the token, the address or the
  // recipient the user set may be other ones than the fallbacks.
  bool unread = Hrz4_Bu__Setting("mail_api_url", url ? url : "", api_url, sizeof api_url, nullptr) ==
                HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("mail_api_token", token ? token : "", api_token, sizeof api_token, nullptr) ==
            HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("mail_sender", sender_address ? sender_address : "", sender, sizeof sender, nullptr) ==
            HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("mail_recipient", recipient_address ? recipient_address : "", recipient,
                             sizeof recipient, nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("mail_recipient_name", recipient_name ? recipient_name : "", name, sizeof name,
                             nullptr) == HRZ4_SETTING_FAILED;
  unread |= Hrz4_Bu__Setting("mail_domain", domain ? domain : "", site, sizeof site, nullptr) == HRZ4_SETTING_FAILED;
  if (unread) {
    explicit_bzero(api_token, sizeof api_token);
    ORV_LOG(ctx, 165, "NETSERV EMAIL_JSON refused: the settings cannot be read");
    return ORV_TRANSFER_FAILED;
  }

  SwiCURL__Request request{};
  request.Url = api_url;
  // The token is tested first, so when both values are empty the log names the token's setting.
  if (!api_token[0] || !api_url[0]) {
    ORV_LOG(ctx, 165, "NETSERV EMAIL_JSON refused: no %s set (setting %s)", api_token[0] ? "API URL" : "API token",
            api_token[0] ? "mail_api_url" : "mail_api_token");
    return ORV_TRANSFER_FAILED;
  }
  // The prefix takes 11 characters and the token at most 255, so with the NUL 267 of the 300 bytes
  // are used at most.
  char header[300];
  Utf8_ChyBry__Fo_wu(header, sizeof header, "Api-Token: %s", api_token);
  explicit_bzero(api_token, sizeof api_token);
  // CURLOPT_POSTFIELDS stores the pointer without copying, so body must stay alive and unchanged
  // until EasyPerform returns.
  char body[4096];
  u32 length = Hra4_Bru__ReportJson(body, sizeof body, recipient, name, sender, site);

  int result;
  if (SwiCURL__ToDry_Ya(ctx, &request) != ORV_OK) {
    result = SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  } else {
    ORV_LOG(ctx, 166, "NETSERV Begin EMAIL_JSON @ %s", subject ? subject : "");
    CURL* h = request.Handle;
    auto set = Hra4_Bru__Ki_l.EasySetopt;
    // The token must not follow a redirect to whatever host it names.
    set(h, CURLOPT_FOLLOWLOCATION, 0L);
    set(h, CURLOPT_UPLOAD, 1L);
    set(h, CURLOPT_CUSTOMREQUEST, "POST");
    curl_slist* headers = nullptr;
    headers = Hra4_Bru__Ki_l.SlistAppend(headers, "Content-Type: application/json");
    headers = Hra4_Bru__Ki_l.SlistAppend(headers, "Accept: application/json");
    // The list gets its own copy of the header text, and the handle refers to the list until the
    // transfer is over.
    headers = Hra4_Bru__Ki_l.SlistAppend(headers, header);
    set(h, CURLOPT_HTTPHEADER, headers);
    set(h, CURLOPT_POSTFIELDSIZE, (long)length);
    set(h, CURLOPT_POSTFIELDS, body);
    // The API's answer goes to the log, not onto the console.
    set(h, CURLOPT_WRITEFUNCTION, SwiCURL__ChySmaDx);
    set(h, CURLOPT_WRITEDATA, (void*)ctx);
    request.Result = Hra4_Bru__Ki_l.EasyPerform(h);
    // The statistics are logged while the handle is still there, ahead of the finish call that
    // settles the result.
    SwiCURL__HaSmx(ctx, &request);
    Hra4_Bru__Ki_l.SlistFreeAll(headers);
    result = SwiCURL__ToDry_Yi__Yz_wq(ctx, &request);
  }
  // header still holds the token in clear text, and both branches above come through here to have
  // it wiped.
  explicit_bzero(header, sizeof header);
  ORV_LOG(ctx, 166, "NETSERV End EMAIL_JSON: Yz_x%X @ %1.1fs", (u32)result, request.Time);
  return result;
}
