/*
 * Drives the download, mail and libcurl callback functions against a local Python HTTP peer, with
 * the real library loaded. The fixture first makes the Out folder one that downloads may go into,
 * then clears the settings and loads libcurl into the global table Hra4_Bru__Ki_l, which every
 * transfer here goes through. Files to be served are put in Served; results land in Out, where the
 * peer also keeps its record of requests. Outcomes are read from the returned code (0, or 21 for a
 * refused or failed library transfer), from those files, and from the log lines that the recording
 * base class collects.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "../../Dy00__Hrz/Hrz4_Bu/LogRecorder.h"
#include "Hra4_Bru.h"
#include "Hrx2_Tz.h"
#include "Peers.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

// The base class must be set up first, since the later steps use the settings and log it prepares.
// The two folders are members, so they outlive every path that a test builds from them.
class CurlTest : public RecordingEnv {
 protected:
  TempDir Served;
  TempDir Out;
  std::string OutFolder;
  void SetUp() override {
    RecordingEnv::SetUp();
    // Downloads go into the system's folders, as the packages' do.
    OutFolder = Out.Path + "/";
    // The path table keeps a raw pointer into OutFolder, which is why the string is a member;
    // changing it after this line could leave the pointer dangling.
    SyKi_l.Paths[SYKI_PATH_BRANDED] = OutFolder.data();
    UnsetEnv("ORVANTA_CURL_LIBRARY");
    // Mail settings of the machine running the tests must not reach them: ReportMailGuards counts
    // on there being no token until it sets one.
    for (const char* key : {"ORVANTA_MAIL_API_URL", "ORVANTA_MAIL_API_TOKEN", "ORVANTA_MAIL_SENDER",
                            "ORVANTA_MAIL_RECIPIENT", "ORVANTA_MAIL_RECIPIENT_NAME", "ORVANTA_MAIL_DOMAIN"})
      UnsetEnv(key);
    SyKi_l.Paths[SYKI_PATH_SECURITY] = nullptr;
    Hra4_Bru__NETSERV__YaFz();
    // An ASSERT that fails in SetUp keeps the test body from running, so no test calls through
    // null entries of the table.
    ASSERT_NE(Hra4_Bru__Ki_l.Library, nullptr) << "libcurl.so.4 is installed on this machine";
  }
  // The fixed seed gives the same bytes on every run. They take all values, zero and line ends
  // among them, so code that treated the body as text would change it or cut it short.
  std::string Random(size_t n) {
    std::mt19937 g(7);
    std::string s(n, '\0');
    for (auto& c : s) c = (char)g();
    return s;
  }
};

TEST_F(CurlTest, DownloadIsByteIdentical) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  std::string data = Random(1 << 20);
  WriteFile(Served / "DxKo.001.dm", data);
  std::string target = Out.Path + "/";
  // Base and name are joined with nothing between them, as are folder and name, so both prefixes
  // must end in a slash. The log line below shows both joined forms.
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), target.c_str(), "DxKo.001.dm"), 0);
  EXPECT_EQ(ReadFile(Out / "DxKo.001.dm"), data);
  EXPECT_EQ(Find("ReplyCode: 200", 160).size(), 1u) << All();
  EXPECT_EQ(Find("NETSERV Start Download: " + server.Url() + "DxKo.001.dm --> " + target + "DxKo.001.dm", 166).size(),
            1u);
  EXPECT_EQ(Find("NETSERV End Download: Yz_0 ", 166).size(), 1u) << All();
}

TEST_F(CurlTest, FailedDownloadsLeaveNoFile) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  std::string target = Out.Path + "/";
  // A 404 still comes with a reply, so the status has to be turned into a failure; otherwise the
  // error page would be saved as missing.dm.
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), target.c_str(), "missing.dm"), 21);
  EXPECT_FALSE(FileExists(Out / "missing.dm"));
  EXPECT_EQ(Find("ReplyCode: 404", 160).size(), 1u) << All();
  EXPECT_EQ(Find("NETSERV SwiCURL Fail = ", 165).size(), 1u) << All();
  EXPECT_EQ(Find("ERS File: " + target + "missing.dm", 165).size(), 1u) << All();
  // Nobody listening, and a file that cannot be created.
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, "http://127.0.0.1:1/", target.c_str(), "x.dm"), 21);
  EXPECT_FALSE(FileExists(Out / "x.dm"));
  // The server does have this file, so the 21 can come only from the local side, where the folder
  // no/such/ does not exist.
  WriteFile(Served / "y.dm", "y");
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), (Out / "no/such/").c_str(), "y.dm"), 21);
}

// A download into a system folder exchanged with a link out, of a file the
// server has and of one it answers 404 for: refused, and the outside's
// files of those names are as they were (not emptied, not removed as a
// failed download's); a folder outside every system folder is refused too.
// Back in its place, the folder takes the download.
TEST_F(CurlTest, ADownloadActsNothingOutsideThroughAFolderSwappedForALink) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  WriteFile(Served / "DxKo.001.dm", "served");
  TempDir outside;
  for (const char* name : {"DxKo.001.dm", "missing.dm"}) WriteFile(outside / name, "the outside's");
  const std::string folder = Out / "dl", link = Out / "lnk";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink(outside.Path.c_str(), link.c_str()), 0);
  const std::string target = folder + "/";
  for (const char* name : {"DxKo.001.dm", "missing.dm"}) {
    // The exchange swaps the two names in one step: dl now leads to the outside folder and lnk is
    // the real one. The text of target stays the same and only what it resolves to changes. The
    // second exchange undoes this before the next name, and before the last download, which needs
    // dl to be a real folder.
    ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), target.c_str(), name), 21) << name;
    ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_EQ(ReadFile(outside / name), "the outside's") << name;
  }
  // Here no link is involved: the folder is named directly and is refused because it lies under
  // none of the system's folders.
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), (outside.Path + "/").c_str(),
                                            "DxKo.001.dm"),
            21);
  EXPECT_EQ(ReadFile(outside / "DxKo.001.dm"), "the outside's");
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, server.Url().c_str(), target.c_str(), "DxKo.001.dm"), 0);
  EXPECT_EQ(ReadFile(folder + "/DxKo.001.dm"), "served");
}

TEST_F(CurlTest, ShellDownloads) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  WriteFile(Served / "a b.bin", "payload");
  struct Case {
    const char* Name;
    // Both programs share one signature, so the same checks run over each: a success, a failure
    // over an existing file and a failure at a new name.
    int (*Method)(HriKx_v*, SwiCURL__Request*);
  } cases[] = {{"curl", Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q}, {"wget", Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q}};
  for (const Case& c : cases) {
    std::string url = server.Url("/a%20b.bin");
    // The name holds a space and a command substitution. Were it passed through a shell, the space
    // would split it and the substitution would create a file named pwned in the working folder,
    // which is looked for after the loop.
    std::string path = Out / (std::string(c.Name) + " $(touch pwned).bin");
    SwiCURL__Request request{};
    request.Url = url.c_str();
    request.OutputPath = path.c_str();
    EXPECT_EQ(c.Method(nullptr, &request), 0) << c.Name;
    EXPECT_EQ(ReadFile(path), "payload") << c.Name;
    std::string missing = server.Url("/none");
    request.Url = missing.c_str();
    // A failed one leaves the file the earlier one made as it was.
    EXPECT_NE(c.Method(nullptr, &request), 0) << c.Name;
    EXPECT_EQ(ReadFile(path), "payload") << c.Name;
    std::string fresh = path + ".new";
    request.OutputPath = fresh.c_str();
    EXPECT_NE(c.Method(nullptr, &request), 0) << c.Name;
    EXPECT_FALSE(FileExists(fresh)) << c.Name;
  }
  EXPECT_FALSE(FileExists("pwned"));
  // A zeroed request has neither URL nor output path, and these two methods still answer 0 for it.
  SwiCURL__Request request{};
  EXPECT_EQ(Hra4_Bru__ToKzMi__Sy03_SHELL_WINHTTP__Yz_q(nullptr, &request), 0);
  EXPECT_EQ(Hra4_Bru__ToKzMi__Sy04_SHELL_WINET__Yz_q(nullptr, &request), 0);
}

TEST_F(CurlTest, LoggingWriterTakesLongReplies) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  std::string url = server.Url("/big/204800");
  SwiCURL__Request request{};
  request.Url = url.c_str();
  ASSERT_EQ(SwiCURL__ToDry_Ya(nullptr, &request), 0);
  // The writer is replaced only after SwiCURL__ToDry_Ya, because the handle does not exist before
  // it, and a later option overrides an earlier one. The transfer is then run by hand, so its code
  // has to be stored in request.Result for the closing calls to find.
  Hra4_Bru__Ki_l.EasySetopt(request.Handle, CURLOPT_WRITEFUNCTION, SwiCURL__ChySmaDx);
  Hra4_Bru__Ki_l.EasySetopt(request.Handle, CURLOPT_WRITEDATA, (void*)nullptr);
  request.Result = Hra4_Bru__Ki_l.EasyPerform(request.Handle);
  SwiCURL__HaSmx(nullptr, &request);
  EXPECT_EQ(SwiCURL__ToDry_Yi__Yz_wq(nullptr, &request), 0);
  EXPECT_EQ(request.Result, 0);
  // The closing call also clears the handle, so a finished request holds no pointer to a released
  // one.
  EXPECT_EQ(request.Handle, nullptr);
  EXPECT_FALSE(Find("NETSERV_Cho: ", 161).empty());
}

TEST_F(CurlTest, ReportMailPost) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  const std::string token = "0123456789abcdef0123456789abcdef";
  SetEnv("ORVANTA_MAIL_API_TOKEN", token);
  SetEnv("ORVANTA_MAIL_RECIPIENT", "support@example.invalid");
  std::string url = server.Url("/v1/send");
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(nullptr, "/tmp/log.txt", url.c_str(), "maker.invalid",
                                                           nullptr, "Orvanta_User", "report@maker.invalid",
                                                           "Orvanta_Archive", nullptr, "Node Report", "*LOG*", nullptr),
            0);
  // The peer's record is one line describing the request, then the raw body. Only the first line
  // end separates them, as the body may hold line ends of its own.
  std::string record = ReadFile(Out / "record");
  size_t split = record.find('\n');
  ASSERT_NE(split, std::string::npos) << record;
  std::string meta = record.substr(0, split), body = record.substr(split + 1);
  EXPECT_NE(meta.find("\"method\": \"POST\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("\"Content-Type\": \"application/json\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("\"Accept\": \"application/json\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("\"Api-Token\": \"" + token + "\""), std::string::npos) << meta;
  // A zero byte here would mean that a text's terminator was sent along with the body.
  EXPECT_EQ(body.find('\0'), std::string::npos);
  // The body parses as JSON and holds the report's fields.
  WriteFile(Out / "body.json", body);
  // The parsing is left to Python, so the body is judged by an independent JSON reader; a failed
  // assert gives a nonzero status and its message. The recipient must come from the setting, the
  // sender's address from the argument, and reply_to must equal the sender although no such value
  // was passed.
  RunResult check = orvanta_test::Run({"python3", "-c",
                         "import json,sys,base64; d=json.load(open(sys.argv[1])); "
                         "assert d['to'][0]['email']=='support@example.invalid'; "
                         "assert d['from']=={'email':'report@maker.invalid','name':'Quillent Report'}; "
                         "assert d['reply_to']==d['from']; assert d['headers']=={'X-Message-Source':'maker.invalid'}; "
                         "assert d['subject']=='Node Report' and d['category']=='Runtime Feedback'; "
                         "a=d['attachments'][0]; assert a['filename']=='testo.html' and a['type']=='text/html'; "
                         "p=base64.b64decode(a['content']).decode(); assert p.count(chr(10))==15 and '<title>Document</title>' in p",
                         Out / "body.json"});
  EXPECT_EQ(check.Status, 0) << check.Out << body;
  EXPECT_EQ(Find("NETSERV Begin EMAIL_JSON @ Node Report", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV End EMAIL_JSON: Yz_x0 @ ", 166).size(), 1u) << All();
  // The token has just been found in the request's header, so its absence here shows that it was
  // sent but not logged.
  EXPECT_EQ(All().find(token), std::string::npos);
}

// F8 end to end: the key's operation posts once through the LAUNCH mail
// slot, with the token from the settings in its header and nowhere in the log.
TEST_F(CurlTest, TheMailKeyPostsOneNodeReport) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  const std::string token = "fedcba9876543210fedcba9876543210";
  // Unlike in ReportMailPost, the URL is not an argument here: the operation behind the key has to
  // take it from the settings.
  SetEnv("ORVANTA_MAIL_API_URL", server.Url("/v1/send"));
  SetEnv("ORVANTA_MAIL_API_TOKEN", token);
  SetEnv("ORVANTA_MAIL_RECIPIENT_ADDRESS", "support@example.invalid");
  // The slot must be filled before the key's operation runs, since the mail goes out through it.
  Launch.MailJson = Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi;
  JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(nullptr);
  const std::string record = ReadFile(Out / "record");
  // Each search starts one character past the last hit, so the loop moves on and ends. Both no
  // post at all and a repeated one fail the check for exactly 1.
  size_t posts = 0;
  for (size_t at = record.find("\"method\": \"POST\""); at != std::string::npos;
       at = record.find("\"method\": \"POST\"", at + 1))
    posts++;
  EXPECT_EQ(posts, 1u) << record;
  EXPECT_NE(record.find("\"Api-Token\": \"" + token + "\""), std::string::npos) << record;
  EXPECT_NE(record.find("Node Report"), std::string::npos);
  EXPECT_EQ(All().find(token), std::string::npos);
}

TEST_F(CurlTest, ReportMailGuards) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  std::string url = server.Url("/v1/send");
  // No token: refused before any transfer.
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(nullptr, nullptr, url.c_str(), nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, nullptr, "s", nullptr, nullptr),
            21);
  EXPECT_EQ(Find("NETSERV EMAIL_JSON refused: no API token set", 165).size(), 1u) << All();
  // With no request received the peer has written no record, which shows that the refusal came
  // before any connection.
  EXPECT_FALSE(FileExists(Out / "record"));
  // The token never follows a redirect.
  SetEnv("ORVANTA_MAIL_API_TOKEN", "feedfacefeedfacefeedfacefeedface");
  std::string elsewhere = server.Url("/elsewhere");
  // The redirect reply counts as a finished transfer, hence 0. Its target is only logged, and the
  // request is not sent on to it.
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi(nullptr, nullptr, elsewhere.c_str(), nullptr, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr, "s", nullptr, nullptr),
            0);
  EXPECT_TRUE(Find("Redirected: http://localhost:1/stolen", 161).size() == 1u) << All();
  // The token is this eight-letter piece repeated four times, so the search also catches a token
  // logged only in part.
  EXPECT_EQ(All().find("feedface"), std::string::npos);
}

TEST_F(CurlTest, MissingLibraryLeavesTableEmpty) {
  // The loaded table is set aside and then emptied, so that the null checks speak of the failed
  // load and not of old entries. Only EXPECT checks follow, which go on after a failure, so the
  // last line puts the table back in either case.
  Hra4_Bru__CurlTable loaded = Hra4_Bru__Ki_l;
  Hra4_Bru__Ki_l = Hra4_Bru__CurlTable{};
  SetEnv("ORVANTA_CURL_LIBRARY", "libcurl-orvanta-missing.so.4");
  Hra4_Bru__NETSERV__YaFz();
  EXPECT_EQ(Hra4_Bru__Ki_l.Library, nullptr);
  EXPECT_EQ(Hra4_Bru__Ki_l.EasyInit, nullptr);
  EXPECT_EQ(Find("NETSERV libcurl missing", 164).size(), 1u) << All();
  std::string target = Out.Path + "/";
  EXPECT_EQ(Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, "http://127.0.0.1:1/", target.c_str(), "x.dm"), 21);
  EXPECT_FALSE(FileExists(Out / "x.dm"));
  Hra4_Bru__NETSERV__YiFz(nullptr);  // nothing to release
  Hra4_Bru__Ki_l = loaded;
}

TEST_F(CurlTest, ProgressLinesAreSpaced) {
  SwiCURL__Request request{};
  // A start one second in the past gives an elapsed time of at least 1.0 without waiting.
  request.Start = SyKi_l.MoDz->Monotonic() - 1.0;
  EXPECT_EQ(Hra4_Bru__ToDry__ToMiYy_wi(&request, 100, 0, 0, 0), CURL_PROGRESSFUNC_CONTINUE);
  EXPECT_TRUE(Find("XFER").empty());  // nothing has arrived yet
  // The first two numbers are the download's total and what has arrived: 2 MiB and 1 MiB, printed
  // as 1.0/2.0MiB. The next call reports 1.5 MiB (3 << 19) but comes too soon, so it prints
  // nothing and BytesNow stays at 1 MiB.
  Hra4_Bru__ToDry__ToMiYy_wi(&request, 2 << 20, 1 << 20, 0, 0);
  Hra4_Bru__ToDry__ToMiYy_wi(&request, 2 << 20, 3 << 19, 0, 0);  // within 0.2 s of the last line
  ASSERT_EQ(Find("XFER[+").size(), 1u) << All();
  EXPECT_NE(Find("ToMi: 1.0/2.0MiB", 160).size(), 0u) << All();
  EXPECT_EQ(request.BytesNow, 1u << 20);
  EXPECT_GE(request.Time, 1.0);
  // Moving the last line's time back half a second passes the 0.2 s spacing without a sleep. The
  // upload callback then reads the last two numbers, giving 1.0/4.0MiB.
  request.Time -= 0.5;
  Hra4_Bru__ToDry__ToMeYy_wi(&request, 0, 0, 4 << 20, 1 << 20);
  EXPECT_EQ(Find("ToMe: 1.0/4.0MiB", 160).size(), 1u) << All();
}

TEST_F(CurlTest, MemoryCallbacks) {
  std::string text(1962, 'x');
  // The middle field is the position read so far. Through a buffer of 1000, the 1962 bytes come as
  // 1000, then 962, then 0, which tells libcurl that the upload has ended; asking again still
  // gives 0.
  SwiCURL__MemoryText source{text.data(), 0, text.size()};
  char chunk[1000];
  size_t total = 0, n;
  while ((n = SwiCURL__ChyTaFrz(chunk, 1, sizeof chunk, &source)) > 0) total += n;
  EXPECT_EQ(total, 1962u);
  EXPECT_EQ(SwiCURL__ChyTaFrz(chunk, 1, sizeof chunk, &source), 0u);

  char store[10];
  // The sink has room for 10 bytes: the first 8 fit, then 2 of the next 8, then none. Libcurl
  // takes a count smaller than offered as a write error, so a reply too long for the store ends
  // the transfer instead of overrunning it. The store gets no terminator, so the text is compared
  // by length.
  SwiCURL__MemoryText sink{store, 0, sizeof store};
  char data[] = "abcdefgh";
  EXPECT_EQ(SwiCURL__MyTaFrz(data, 1, 8, &sink), 8u);
  EXPECT_EQ(SwiCURL__MyTaFrz(data, 1, 8, &sink), 2u);
  EXPECT_EQ(SwiCURL__MyTaFrz(data, 1, 8, &sink), 0u);
  EXPECT_EQ(std::string(store, 10), "abcdefghab");
}

TEST_F(CurlTest, DebugLogRedactsCredentials) {
  struct Case {
    const char* In;
    // Names match in either case and the line's own ending is kept. Everything after the matched
    // word goes, the mechanism and user name included. AUTHOR shows that AUTH must match as a
    // whole word, and the lines around a redacted one pass unchanged.
    const char* Out;
  } cases[] = {
      {"POST /v1 HTTP/1.1\r\nApi-Token: 0123abcd\r\nAccept: */*\r\n",
       "POST /v1 HTTP/1.1\r\nApi-Token: [redacted]\r\nAccept: */*\r\n"},
      {"authorization: Basic dXNlcjpwYXNz\n", "authorization: [redacted]\n"},
      {"AUTH PLAIN AHVzZXIAcGFzcw==\r\n", "AUTH [redacted]\r\n"},
      {"A001 LOGIN user secret\r\n", "A001 LOGIN [redacted]\r\n"},
      {"A002 AUTHENTICATE PLAIN xyz\r\n", "A002 AUTHENTICATE [redacted]\r\n"},
      {"EHLO host\r\nAUTHOR: me\r\n", "EHLO host\r\nAUTHOR: me\r\n"},
  };
  for (const Case& c : cases) {
    char out[256];
    SwiCURL__RedactCredentials(out, sizeof out, c.In, strlen(c.In));
    EXPECT_STREQ(out, c.Out);
  }
  char header[] = "Api-Token: topsecret\r\n";
  // The logged size is that of the header as sent, 11 + 9 + 2 = 22 bytes, not that of the redacted
  // text.
  EXPECT_EQ(SwiCURL__SmaDruKz_wi(nullptr, CURLINFO_HEADER_OUT, header, strlen(header), nullptr), 0);
  EXPECT_EQ(Find("SwiCURL__DruKz: => Send header [Frz_22]\nApi-Token: [redacted]", 160).size(), 1u) << All();
  EXPECT_EQ(All().find("topsecret"), std::string::npos);
  // A null pointer with size 0 must not be read; the log shows a dash in place of the data.
  SwiCURL__SmaDruKz_wi(nullptr, CURLINFO_SSL_DATA_OUT, nullptr, 0, nullptr);
  EXPECT_EQ(Find("SwiCURL__DruKz: => Send SSL data [Frz_0]\n-", 160).size(), 1u) << All();
}

}  // namespace
