#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "../../Dy00__Hrz/Hrz4_Bu/LogRecorder.h"
#include "CallFaults.h"
#include "Hra4_Bru.h"
#include "Peers.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

class MailTest : public RecordingEnv {
 protected:
  TempDir Dir;
  void SetUp() override {
    RecordingEnv::SetUp();
    for (const char* key : {"ORVANTA_CURL_LIBRARY", "ORVANTA_SMTP_URL", "ORVANTA_SMTP_SENDER", "ORVANTA_SMTP_RECIPIENT",
                            "ORVANTA_SMTP_USER", "ORVANTA_SMTP_PASSWORD", "ORVANTA_IMAP_URL", "ORVANTA_CALDAV_URL",
                            "ORVANTA_CARDDAV_URL", "ORVANTA_DAV_USER", "ORVANTA_DAV_PASSWORD", "ORVANTA_TLS_CA_FILE"})
      UnsetEnv(key);
    SyKi_l.Paths[SYKI_PATH_SECURITY] = nullptr;
    Hra4_Bru__NETSERV__YaFz();
    Hra4_Bru__NETSERV__YaZx(nullptr);
    ASSERT_NE(Hra4_Bru__Ki_l.MimeInit, nullptr);
  }
  int Python(const std::string& code, const std::string& arg) {
    RunResult r = orvanta_test::Run({"/usr/bin/python3", "-c", code, arg});
    if (r.Status != 0) ADD_FAILURE() << r.Out;
    return r.Status;
  }
};

TEST_F(MailTest, NetworkStartFillsMimeEntries) {
  Hra4_Bru__CurlTable saved = Hra4_Bru__Ki_l;
  Hra4_Bru__Ki_l.MimeInit = nullptr;
  Hra4_Bru__Ki_l.MimeHeaders = nullptr;
  Hra4_Bru__NETSERV__YaZx(nullptr);
  EXPECT_EQ(Hra4_Bru__Ki_l.MimeInit, saved.MimeInit);
  EXPECT_EQ(Hra4_Bru__Ki_l.MimeHeaders, saved.MimeHeaders);
  Hra4_Bru__CurlTable empty{};
  Hra4_Bru__Ki_l = empty;
  Hra4_Bru__NETSERV__YaZx(nullptr);  // without libcurl nothing happens
  EXPECT_EQ(Hra4_Bru__Ki_l.MimeInit, nullptr);
  Hra4_Bru__Ki_l = saved;
}

TEST_F(MailTest, SmtpWithAttachmentsOverStartTls) {
  ASSERT_TRUE(peers::MakeCertificate(Dir.Path));
  const std::string password = "5e1f0c9a7d2b4e8f9a0b1c2d3e4f5a6b";
  peers::PythonPeer server(peers::kSmtpServer, {Dir / "cert.pem", Dir / "key.pem", Dir / "message", password});
  ASSERT_GT(server.Port, 0);
  SetEnv("ORVANTA_SMTP_PASSWORD", password);
  SetEnv("ORVANTA_SMTP_SENDER", "reports@orvanta.invalid");
  SetEnv("ORVANTA_TLS_CA_FILE", Dir / "cert.pem");
  std::string files[3] = {Dir / "a.txt", Dir / "b.csv", Dir / "c.bin"};
  for (int i = 0; i < 3; i++) WriteFile(files[i], "attachment " + std::to_string(i));
  const char* paths[3] = {files[0].c_str(), files[1].c_str(), files[2].c_str()};
  std::string url = "smtp://127.0.0.1:" + std::to_string(server.Port);
  int r = Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, url.c_str(), nullptr, nullptr,
                                                 "support@orvanta.invalid", nullptr, nullptr, "Session",
                                                 "plain words", "<p>html words</p>", paths, 3);
  ASSERT_EQ(r, 0) << All();
  EXPECT_EQ(ReadFile(Dir / "message.env"), "reports@orvanta.invalid\nsupport@orvanta.invalid");
  EXPECT_EQ(Python("import email,sys; m=email.message_from_binary_file(open(sys.argv[1],'rb')); "
                   "p=m.get_payload(); assert m.is_multipart() and len(p)==4, len(p); "
                   "alt=p[0]; assert alt.get_content_type()=='multipart/alternative'; "
                   "assert alt['Content-Disposition']=='inline'; "
                   "t=[x.get_content_type() for x in alt.get_payload()]; assert t==['text/html','text/plain'], t; "
                   "names=[x.get_filename() for x in p[1:]]; assert names==['a.txt','b.csv','c.bin'], names; "
                   "assert p[3].get_payload(decode=True)==b'attachment 2'",
                   Dir / "message"),
            0);
  EXPECT_EQ(Find("NETSERV Begin EMAIL_SMTP @ Session", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV End EMAIL_SMTP: Yz_x0 @ ", 166).size(), 1u) << All();
  EXPECT_EQ(All().find(password), std::string::npos);

  // Plain text only: one alternative part holding the text.
  unlink((Dir / "message").c_str());
  ASSERT_EQ(Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, url.c_str(), nullptr, nullptr,
                                                   "support@orvanta.invalid", nullptr, nullptr, "Plain", "only text",
                                                   nullptr, nullptr, 0),
            0);
  EXPECT_EQ(Python("import email,sys; m=email.message_from_binary_file(open(sys.argv[1],'rb')); p=m.get_payload(); "
                   "assert len(p)==1; a=p[0].get_payload(); assert len(a)==1 and a[0].get_payload()=='only text'",
                   Dir / "message"),
            0);
}

TEST_F(MailTest, SmtpFailures) {
  ASSERT_TRUE(peers::MakeCertificate(Dir.Path));
  peers::PythonPeer server(peers::kSmtpServer, {Dir / "cert.pem", Dir / "key.pem", Dir / "message", "right"});
  ASSERT_GT(server.Port, 0);
  std::string url = "smtp://127.0.0.1:" + std::to_string(server.Port);
  // No password configured: refused.
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, url.c_str(), nullptr, nullptr, "a@b.invalid",
                                                   nullptr, nullptr, "x", "t", nullptr, nullptr, 0),
            21);
  EXPECT_EQ(Find("no relay password set", 165).size(), 1u) << All();
  SetEnv("ORVANTA_SMTP_PASSWORD", "wrong-password-value");
  // An untrusted certificate is not silently accepted.
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, url.c_str(), nullptr, nullptr, "a@b.invalid",
                                                   nullptr, nullptr, "x", "t", nullptr, nullptr, 0),
            21);
  SetEnv("ORVANTA_TLS_CA_FILE", Dir / "cert.pem");
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, url.c_str(), nullptr, nullptr, "a@b.invalid",
                                                   nullptr, nullptr, "x", "t", nullptr, nullptr, 0),
            21);  // wrong password
  EXPECT_FALSE(FileExists(Dir / "message"));
  // Nobody listening.
  EXPECT_EQ(Hra4_Bru__NETSERV__KeDruMe__SMTP__Yz_q(nullptr, nullptr, "smtp://127.0.0.1:1", nullptr, nullptr,
                                                   "a@b.invalid", nullptr, nullptr, "x", "t", nullptr, nullptr, 0),
            21);
  EXPECT_EQ(Find("NETSERV SwiCURL Fail = Couldn't connect to server", 165).size(), 1u) << All();
  EXPECT_EQ(Find("NETSERV End EMAIL_SMTP: Yz_x15 @ ", 166).size(), 3u) << All();
  EXPECT_EQ(All().find("wrong-password-value"), std::string::npos);
  // The executable carries no password of its own.
  RunResult strings = orvanta_test::Run({"strings", ORVANTA_EXE});
  EXPECT_EQ(strings.Out.find("wrong-password-value"), std::string::npos);
}

TEST_F(MailTest, DavHeaders) {
  TempDir served;
  peers::PythonPeer server(peers::kHttpServer, {served.Path, Dir / "record"});
  ASSERT_GT(server.Port, 0);
  SetEnv("ORVANTA_DAV_USER", "someone@orvanta.invalid");
  SetEnv("ORVANTA_DAV_PASSWORD", "abcd-efgh-ijkl-mnop");
  std::string url = server.Url("/dav/calendar.ics");
  EXPECT_EQ(Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(nullptr, nullptr, url.c_str(), "Cal"), 0) << All();
  std::string calendar = ReadFile(Dir / "record");
  EXPECT_NE(calendar.find("\"Depth\": \"1\""), std::string::npos) << calendar;
  EXPECT_NE(calendar.find("\"Content-Type\": \"text/xml\""), std::string::npos) << calendar;
  EXPECT_NE(calendar.find("\"Authorization\": \"Basic "), std::string::npos) << calendar;
  EXPECT_EQ(Hra4_Bru__NETSERV__DzKry__CARDDAV__Yz_q(nullptr, nullptr, url.c_str(), nullptr, "Card"), 0) << All();
  std::string contacts = ReadFile(Dir / "record");
  EXPECT_EQ(contacts.find("Depth"), std::string::npos) << contacts;
  EXPECT_NE(contacts.find("\"Content-Type\": \"text/xml\""), std::string::npos) << contacts;
  EXPECT_EQ(Find("NETSERV Begin Calendar @ Cal", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV End Calendar: Yz_0 @ ", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV End Contacts: Yz_0 @ ", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV_Cho: 0.031KiB", 161).size(), 2u) << All();  // sizes, not bodies
  EXPECT_EQ(All().find("VCALENDAR"), std::string::npos);
  EXPECT_EQ(Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(nullptr, nullptr, "http://127.0.0.1:1/x", "Down"), 21);
  EXPECT_EQ(Find("NETSERV End Calendar: Yz_21 @ ", 166).size(), 1u);
}

// Radicale with a calendar holding one event and an address book holding one card.
TEST_F(MailTest, RadicaleCalendarAndContacts) {
  int port = peers::FreePort();
  WriteFile(Dir / "users", "someone:abcd-efgh-ijkl-mnop\n");
  WriteFile(Dir / "config", "[server]\nhosts = 127.0.0.1:" + std::to_string(port) +
                                "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " + Dir / "users" +
                                "\nhtpasswd_encryption = plain\n[storage]\nfilesystem_folder = " + Dir / "store" +
                                "\n[rights]\ntype = owner_only\n[logging]\nlevel = warning\n");
  peers::Background radicale({"/usr/bin/python3", "-m", "radicale", "--config", Dir / "config"});
  ASSERT_TRUE(peers::WaitForPort(port));
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/someone/";
  auto curl = [&](std::vector<std::string> args) {
    std::vector<std::string> argv = {"curl", "-sS", "--fail", "-u", "someone:abcd-efgh-ijkl-mnop"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r = orvanta_test::Run(argv, {}, 30);
    EXPECT_EQ(r.Status, 0) << r.Out;
  };
  curl({"-X", "MKCALENDAR", base + "cal/"});
  WriteFile(Dir / "event.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:ev-1@test\r\n"
            "DTSTAMP:20240515T081500Z\r\nDTSTART:20240516T090000Z\r\nSUMMARY:Review meeting\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n");
  curl({"-H", "Content-Type: text/calendar", "-T", Dir / "event.ics", base + "cal/event.ics"});
  WriteFile(Dir / "mkcol.xml",
            "<?xml version=\"1.0\"?><mkcol xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><set><prop>"
            "<resourcetype><collection/><C:addressbook/></resourcetype></prop></set></mkcol>");
  curl({"-X", "MKCOL", "-H", "Content-Type: text/xml", "--data-binary", "@" + Dir / "mkcol.xml", base + "book/"});
  WriteFile(Dir / "card.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:card-1@test\r\nFN:Ada Example\r\nN:Example;Ada;;;\r\n"
                              "EMAIL:ada@example.invalid\r\nEND:VCARD\r\n");
  curl({"-H", "Content-Type: text/vcard", "-T", Dir / "card.vcf", base + "book/card.vcf"});

  SetEnv("ORVANTA_DAV_USER", "someone");
  SetEnv("ORVANTA_DAV_PASSWORD", "abcd-efgh-ijkl-mnop");
  SetEnv("ORVANTA_CALDAV_URL", base + "cal/event.ics");
  SetEnv("ORVANTA_CARDDAV_URL", base + "book/card.vcf");
  EXPECT_EQ(Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(nullptr, nullptr, nullptr, "Cal"), 0) << All();
  EXPECT_EQ(Hra4_Bru__NETSERV__DzKry__CARDDAV__Yz_q(nullptr, nullptr, nullptr, nullptr, "Card"), 0) << All();
  EXPECT_EQ(Find("ReplyCode: 200", 160).size(), 2u) << All();
  EXPECT_EQ(Find("Content_Type: text/calendar", 161).size(), 1u) << All();
  EXPECT_EQ(Find("Content_Type: text/vcard", 161).size(), 1u) << All();
  EXPECT_EQ(Find("NETSERV_Cho: ", 161).size(), 2u) << All();
  EXPECT_EQ(All().find("abcd-efgh-ijkl-mnop"), std::string::npos);
  SetEnv("ORVANTA_DAV_PASSWORD", "wxyz-wxyz-wxyz-wxyz");
  EXPECT_EQ(Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(nullptr, nullptr, nullptr, "Cal"), 21);
  EXPECT_EQ(Find("ReplyCode: 401", 160).size(), 1u) << All();
}

}  // namespace

namespace {

// A private dovecot IMAP server (STARTTLS required) over a two-message Maildir.
TEST_F(MailTest, ImapListsMailbox) {
  ASSERT_TRUE(peers::MakeCertificate(Dir.Path));
  chmod(Dir.Path.c_str(), 0755);
  int port = peers::FreePort();
  std::string maildir = Dir / "mail/someone/Maildir";
  for (const char* sub : {"/cur", "/new", "/tmp"}) ASSERT_EQ(orvanta_test::Run({"mkdir", "-p", maildir + sub}).Status, 0);
  WriteFile(maildir + "/new/1.host", "From: a@b.invalid\r\nSubject: first\r\n\r\nhello\r\n");
  WriteFile(maildir + "/new/2.host", "From: a@b.invalid\r\nSubject: second\r\n\r\nhi\r\n");
  WriteFile(Dir / "users", "someone:{PLAIN}imap-secret-42::::::\n");
  std::string owner = getuid() == 0 ? "uid=nobody gid=nogroup" : "uid=" + std::to_string(getuid()) +
                                                                     " gid=" + std::to_string(getgid());
  if (getuid() == 0) ASSERT_EQ(orvanta_test::Run({"chown", "-R", "nobody:nogroup", Dir / "mail"}).Status, 0);
  std::string extra;
  if (getuid() != 0) {
    const char* user = getenv("USER");
    std::string name = user ? user : "nobody";
    extra = "default_login_user = " + name + "\ndefault_internal_user = " + name + "\n";
  }
  WriteFile(Dir / "dovecot.conf",
            "protocols = imap\nlisten = 127.0.0.1\nbase_dir = " + Dir / "run" + "\nstate_dir = " + Dir / "run" +
                "\nlog_path = " + Dir / "dovecot.log" + "\ninstance_name = orvanta-test-" + std::to_string(port) +
                "\nssl = required\nssl_cert = <" + Dir / "cert.pem" + "\nssl_key = <" + Dir / "key.pem" +
                "\nauth_mechanisms = plain login\n" + extra +
                "passdb {\n  driver = passwd-file\n  args = " + Dir / "users" +
                "\n}\nuserdb {\n  driver = static\n  args = " + owner + " home=" + Dir / "mail/%u" +
                "\n}\nmail_location = maildir:~/Maildir\nservice imap-login {\n  inet_listener imap {\n    port = " +
                std::to_string(port) + "\n  }\n  inet_listener imaps {\n    port = 0\n  }\n}\n");
  peers::Background dovecot({"/usr/sbin/dovecot", "-F", "-c", Dir / "dovecot.conf"});
  ASSERT_TRUE(peers::WaitForPort(port)) << ReadFile(Dir / "dovecot.log");
  TempDir staging;
  std::string staging_path = staging.Path + "/";
  SyKi_l.Paths[SYKI_PATH_STAGING] = staging_path.data();
  SetEnv("ORVANTA_TLS_CA_FILE", Dir / "cert.pem");
  SetEnv("ORVANTA_IMAP_URL", "imap://someone:imap-secret-42@127.0.0.1:" + std::to_string(port) + "/INBOX?ALL");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  testing::internal::CaptureStdout();
  int r = Hra4_Bru__NETSERV__DruKzMi__IMAP__Yz_q(nullptr, nullptr, nullptr, "Inbox");
  fflush(stdout);
  std::string listing = testing::internal::GetCapturedStdout();
  char now[4096];
  EXPECT_STREQ(getcwd(now, sizeof now), staging.Path.c_str());
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(r, 0) << All() << ReadFile(Dir / "dovecot.log");
  EXPECT_NE(listing.find("* SEARCH 1 2"), std::string::npos) << listing;
  EXPECT_EQ(Find("NETSERV Begin SYNC_EMAIL @ Inbox", 166).size(), 1u);
  EXPECT_EQ(Find("NETSERV End SYNC_EMAIL: Yz_0 @ ", 166).size(), 1u) << All();
  EXPECT_EQ(All().find("imap-secret-42"), std::string::npos);
  SetEnv("ORVANTA_IMAP_URL", "imap://someone:wrong@127.0.0.1:" + std::to_string(port) + "/INBOX?ALL");
  EXPECT_EQ(Hra4_Bru__NETSERV__DruKzMi__IMAP__Yz_q(nullptr, nullptr, nullptr, "Inbox"), 21);
  EXPECT_EQ(Find("NETSERV End SYNC_EMAIL: Yz_21 @ ", 166).size(), 1u) << All();
  ASSERT_EQ(chdir(cwd), 0);
}

// A peer that answers every request with a body of no announced length
// whose chunks of one byte come every half second, without end: above the
// stall bound, far below the pace.
const char* kDrippingServer = R"PY(
import http.server, os, sys, time
port_file = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def do_GET(self):
        self.send_response(200)
        self.send_header('Transfer-Encoding', 'chunked')
        self.end_headers()
        try:
            while True:
                self.wfile.write(b'1\r\nd\r\n')
                self.wfile.flush()
                time.sleep(0.5)
        except (BrokenPipeError, ConnectionResetError):
            pass
    def log_message(self, *a):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
)PY";

// A calendar and a contacts read from a peer that drips (two bytes a
// second, never silent long enough for the stall bound) each fail once
// their grace (the stall bound of such requests) has passed, within some
// seconds more, and say why. Both at once, each in a process of its own
// that an alarm would end.
TEST_F(MailTest, ADavReadFromAPeerBelowThePaceFailsPastItsGrace) {
  peers::PythonPeer server(kDrippingServer, {});
  ASSERT_GT(server.Port, 0);
  const std::string url = server.Url("/dav/calendar.ics");
  const struct {
    const char* What;
    const char* Said;
    int (*Read)(const std::string&);
  } rows[] = {
      {"calendar", "NETSERV End Calendar: Yz_21 @ ",
       [](const std::string& u) { return Hra4_Bru__NETSERV__TaJe__CALDAV__Yz_q(nullptr, nullptr, u.c_str(), "Cal"); }},
      {"contacts", "NETSERV End Contacts: Yz_21 @ ",
       [](const std::string& u) {
         return Hra4_Bru__NETSERV__DzKry__CARDDAV__Yz_q(nullptr, nullptr, u.c_str(), nullptr, "Card");
       }},
  };
  CallFault runs[2];
  double seconds[2] = {0, 0};
  std::vector<std::thread> threads;
  for (size_t i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      const auto start = std::chrono::steady_clock::now();
      runs[i] = FailCall(
          [&] {
            const int answer = rows[i].Read(url);
            const bool told = !FindLog("the transfer is slower than any real link", 165).empty() &&
                              !FindLog(rows[i].Said, 166).empty();
            return answer + (told ? 1000 : 0);
          },
          0, 0, false, [] { alarm(180); });
      seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(rows[i].What);
    EXPECT_EQ(runs[i].Signal, 0) << "the read never ended";
    EXPECT_EQ(runs[i].Answer, 1021) << "a failure, and why";
    EXPECT_GE(seconds[i], (double)HRA4_TRANSFER_STALL_SECONDS) << "no failure before the grace";
    EXPECT_LT(seconds[i], HRA4_TRANSFER_STALL_SECONDS + 30.0);
  }
}

}  // namespace
