// Real network peers on 127.0.0.1 for the network tests: small Python servers
// started and stopped by the test, each on a free port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "OrvantaTest.h"

extern char** environ;

namespace peers {

// What every peer runs first: it ends with the test that started it, however
// that one ends (a hang killed by a time-out, a crash), never left serving.
inline const char* kPeerPrelude = R"PY(
import ctypes, os, signal
ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
if os.getppid() != int(os.environ.get('ORVANTA_PEER_PARENT', '0')):
    os._exit(0)  # the test ended before the line above
)PY";

// Runs `python3 script args...`; the script writes its port number into the
// file given as its first argument once it listens.
struct PythonPeer {
  orvanta_test::TempDir Dir;
  pid_t Pid = -1;
  int Port = 0;
  PythonPeer(const std::string& script, const std::vector<std::string>& args) {
    orvanta_test::WriteFile(Dir / "peer.py", std::string(kPeerPrelude) + script);
    std::vector<std::string> argv = {"/usr/bin/python3", Dir / "peer.py", Dir / "port"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    std::string parent = "ORVANTA_PEER_PARENT=" + std::to_string(getpid());
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(parent.data());
    env.push_back(nullptr);
    if (posix_spawn(&Pid, "/usr/bin/python3", nullptr, nullptr, raw.data(), env.data()) != 0) Pid = -1;
    for (int i = 0; i < 200 && Pid > 0 && Port == 0; i++) {
      if (orvanta_test::FileExists(Dir / "port")) Port = atoi(orvanta_test::ReadFile(Dir / "port").c_str());
      if (Port == 0) usleep(25000);
    }
  }
  ~PythonPeer() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      int status;
      waitpid(Pid, &status, 0);
    }
  }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(Port) + path; }
};

// An HTTP server over a folder; a POST is answered with {"ok":true} and
// recorded (method, path and headers as one JSON line, then the body) in the
// file given as second argument. GET /big/<n> answers n bytes of text.
inline const char* kHttpServer = R"PY(
import http.server, json, os, sys
port_file, root, record = sys.argv[1:4]
class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def do_GET(self):
        if self.path.startswith('/big/'):
            n = int(self.path[5:])
            body = (b'0123456789abcdef' * (n // 16 + 1))[:n]
            self.send_response(200)
            self.send_header('Content-Type', 'text/plain')
            self.send_header('Content-Length', str(n))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path.startswith('/elsewhere'):
            self.send_response(302)
            self.send_header('Location', 'http://localhost:1/stolen')
            self.end_headers()
            return
        if self.path.startswith('/dav/'):
            with open(record, 'w') as f:
                f.write(json.dumps({'method': self.command, 'headers': dict(self.headers.items())}))
            body = b'BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n'
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()
    def record(self):
        n = int(self.headers.get('Content-Length', '0'))
        body = self.rfile.read(n)
        if self.path.startswith('/elsewhere'):
            self.send_response(302)
            self.send_header('Location', 'http://localhost:1/stolen')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        with open(record, 'wb') as f:
            f.write(json.dumps({'method': self.command, 'path': self.path,
                                'headers': dict(self.headers.items())}).encode() + b'\n' + body)
        reply = b'{"ok":true}'
        self.send_response(200)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    do_POST = record
    do_PUT = record
    def log_message(self, *a):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
)PY";

// A free TCP port on 127.0.0.1 (for servers that cannot pick their own).
inline int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (bind(s, (sockaddr*)&a, sizeof a) == 0 && getsockname(s, (sockaddr*)&a, &n) == 0) port = ntohs(a.sin_port);
  close(s);
  return port;
}

// Waits until something accepts connections on 127.0.0.1:port.
inline bool WaitForPort(int port, double seconds = 10) {
  for (int i = 0; i < (int)(seconds * 40); i++) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((u16)port);
    bool ok = connect(s, (sockaddr*)&a, sizeof a) == 0;
    close(s);
    if (ok) return true;
    usleep(25000);
  }
  return false;
}

// A program started in the background, ended with SIGTERM.
struct Background {
  pid_t Pid = -1;
  explicit Background(const std::vector<std::string>& argv) {
    std::vector<std::string> copy = argv;
    std::vector<char*> raw;
    for (auto& a : copy) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&Pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) Pid = -1;
  }
  ~Background() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      int status;
      waitpid(Pid, &status, 0);
    }
  }
};

// A self-signed certificate for 127.0.0.1: cert.pem and key.pem in folder.
inline bool MakeCertificate(const std::string& folder) {
  auto r = orvanta_test::Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem", "-days", "2",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                             {}, 30);
  return r.Status == 0;
}

// SMTP with required STARTTLS and AUTH: args cert, key, message file, password.
// The message is written to the file, the envelope to file + ".env".
inline const char* kSmtpServer = R"PY(
import asyncio, os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
port_file, cert, key, out, password = sys.argv[1:6]
class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(out, 'wb') as f:
            f.write(envelope.original_content or envelope.content)
        with open(out + '.env', 'w') as f:
            f.write(envelope.mail_from + '\n' + ' '.join(envelope.rcpt_tos))
        return '250 OK'
def check(server, session, envelope, mechanism, data):
    ok = isinstance(data, LoginPassword) and data.login == b'api' and data.password == password.encode()
    return AuthResult(success=ok, handled=False)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
s = socket.socket(); s.bind(('127.0.0.1', 0)); port = s.getsockname()[1]; s.close()
controller = Controller(Handler(), hostname='127.0.0.1', port=port, tls_context=context, require_starttls=True,
                        authenticator=check, auth_require_tls=True)
controller.start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(port))
os.rename(port_file + '.tmp', port_file)
while True:
    time.sleep(3600)
)PY";

}  // namespace peers
