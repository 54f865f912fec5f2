// A download is written into a temporary of the file layer's own form and
// takes its name only when whole. A failed one, the library's or a
// program's, leaves the file that was at the name as it was (bytes, mode,
// links) or no file where there was none, and no temporary; a whole one over
// a file keeps that file's mode and links. Each file call of the library's
// download failed in turn holds the same. Both with unnamed temporaries and
// as on a file system without them, as root and as a plain user.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../../Dy00__Hrz/Hrz4_Bu/LogRecorder.h"
#include "AllocationFaults.h"
#include "CallFaults.h"
#include "Hra4_Bru.h"
#include "Hrz5_Ki.h"
#include "Peers.h"

using namespace orvanta_test;
using log_recorder::RecordingEnv;

namespace {

constexpr char kOld[] = "the user's own bytes", kServed[] = "the served package";

// What a user sees of the file at a name: "(none)" for no file.
struct Looks {
  std::string Bytes = "(none)";
  unsigned Mode = 0;
  nlink_t Links = 0;
  uid_t Owner = 0;
  bool operator==(const Looks&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Looks& l) {
  return out << "\"" << l.Bytes << "\" mode " << std::oct << l.Mode << std::dec << " links " << l.Links << " owner "
             << l.Owner;
}

Looks LooksOf(const std::string& path) {
  Looks l;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return l;
  l.Bytes = ReadFile(path);
  l.Mode = st.st_mode & 07777;
  l.Links = st.st_nlink;
  l.Owner = st.st_uid;
  return l;
}

// The names in folder.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int NoUnnamed(int, int, unsigned) {
  errno = EOPNOTSUPP;
  return -1;
}

struct TempMode {
  const char* What;
  bool Named;
};
constexpr TempMode kTempModes[] = {{"unnamed temporaries", false}, {"named temporaries", true}};

// The file at the name before a download.
enum Before { kNone, kOneLink, kTwoLinks };

class Download : public RecordingEnv {
 protected:
  TempDir Served;
  TempDir Out;
  std::string OutFolder, StateText;
  void SetUp() override {
    RecordingEnv::SetUp();
    OutFolder = Out.Path + "/";
    SyKi_l.Paths[SYKI_PATH_BRANDED] = OutFolder.data();
    // A file of two names is written in place, its journal in the state
    // folder: one both users of the rows make theirs in.
    StateText = Out.Path + "/state/";
    ASSERT_EQ(mkdir(StateText.c_str(), 01777), 0);
    ASSERT_EQ(chmod(StateText.c_str(), 01777), 0);
    SyKi_l.Paths[SYKI_PATH_DATA_HOT] = StateText.data();
    SyKi_l.Paths[SYKI_PATH_SECURITY] = nullptr;
    UnsetEnv("ORVANTA_CURL_LIBRARY");
    Hra4_Bru__NETSERV__YaFz();
    ASSERT_NE(Hra4_Bru__Ki_l.Library, nullptr) << "libcurl.so.4 is installed on this machine";
    // The plain user reaches the download's folder.
    chmod(Out.Path.c_str(), 0755);
    chmod(Served.Path.c_str(), 0755);
    WriteFile(Served / "p.dm", kServed);
  }
  void TearDown() override {
    Hra6_Ku__ReplaceSys.OpenUnnamed = Saved;
    RecordingEnv::TearDown();
  }
  decltype(Hra6_Ku__ReplaceSys.OpenUnnamed) Saved = Hra6_Ku__ReplaceSys.OpenUnnamed;

  // The folder dl/ laid afresh with the file p.dm as before says, owned by
  // who (0 or the plain user): its path, "/" at its end.
  std::string Lay(Before before, uid_t who, const std::string& name = "dl") {
    const std::string folder = Out / name + "/";
    std::filesystem::remove_all(folder);
    EXPECT_EQ(mkdir(folder.c_str(), 0755), 0);
    if (before != kNone) {
      WriteFile(folder + "p.dm", kOld);
      EXPECT_EQ(chmod((folder + "p.dm").c_str(), 0640), 0);
      if (before == kTwoLinks) EXPECT_EQ(link((folder + "p.dm").c_str(), (folder + "other").c_str()), 0);
      EXPECT_EQ(chown((folder + "p.dm").c_str(), who, who), 0);
    }
    EXPECT_EQ(chown(folder.c_str(), who, who), 0);
    return folder;
  }
  // step's answer, run by who: root here, another user in a child process.
  static int As(uid_t who, const std::function<int()>& step) {
    if (who == 0) return step();
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(who, who, who) != 0 || setresuid(who, who, who) != 0) _exit(120);
      _exit(step());
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// How a download is made: the library's (base + name into folder + name) or
// a program's (url into path).
struct Method {
  const char* What;
  int (*Program)(HriKx_v*, SwiCURL__Request*);  // null: the library's
  bool Installed;                               // false: PATH finds no program
};
const Method kMethods[] = {
    {"the library", nullptr, true},
    {"curl", Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q, true},
    {"wget", Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q, true},
    {"curl not installed", Hra4_Bru__ToKzMi__Sy01_SHELL_CURL__Yz_q, false},
    {"wget not installed", Hra4_Bru__ToKzMi__Sy02_SHELL_WGET__Yz_q, false},
};

// 0 for a download that succeeded.
int Fetch(const Method& m, const std::string& base, const std::string& folder, const std::string& name) {
  if (!m.Program) return Hra4_Bru__NETSERV__ToKzMi__Yz_q(nullptr, base.c_str(), folder.c_str(), name.c_str());
  const std::string url = base + name, path = folder + name;
  SwiCURL__Request request{};
  request.Url = url.c_str();
  request.OutputPath = path.c_str();
  return m.Program(nullptr, &request) == 0 ? 0 : 1;
}

// Every download method, from a location without the file and from one
// nobody listens at, over a file with one link and with two and over none:
// a failure, and the file as it was with no other name left in its folder.
TEST_F(Download, AFailedDownloadLeavesTheFileAtItsNameAsItWas) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  TempDir empty;  // a PATH where no program is found
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  const std::string bases[] = {server.Url("/missing/"), "http://127.0.0.1:1/"};
  for (const uid_t who : {0u, kPlainUid}) {
    if (who != 0 && geteuid() != 0) continue;
    for (const TempMode& mode : kTempModes) {
      if (who != 0 && mode.Named) continue;  // the user's rights matter in one mode
      Hra6_Ku__ReplaceSys.OpenUnnamed = mode.Named ? NoUnnamed : Saved;
      for (const Method& m : kMethods) {
        if (!m.Installed) SetEnv("PATH", empty.Path);
        for (const std::string& base : bases) {
          if (!m.Installed && base != bases[0]) continue;  // where from matters to no program
          for (const Before before : {kNone, kOneLink, kTwoLinks}) {
            SCOPED_TRACE(std::string(m.What) + ", " + mode.What + ", " + base + ", user " + std::to_string(who) +
                         ", before " + std::to_string(before));
            const std::string folder = Lay(before, who);
            const Looks was = LooksOf(folder + "p.dm");
            const std::vector<std::string> names = Names(folder);
            EXPECT_NE(As(who, [&] { return Fetch(m, base, folder, "p.dm"); }), 0);
            EXPECT_EQ(LooksOf(folder + "p.dm"), was);
            EXPECT_EQ(Names(folder), names);
          }
        }
        if (!m.Installed) SetEnv("PATH", path);
      }
    }
  }
}

// A whole download over a file keeps its mode, its links (the second link
// sees the new bytes too) and, run by root over another user's file, its
// owner; a new one is its owner's only.
TEST_F(Download, AWholeDownloadKeepsTheModeAndLinksOfTheFileItReplaces) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  for (const TempMode& mode : kTempModes) {
    Hra6_Ku__ReplaceSys.OpenUnnamed = mode.Named ? NoUnnamed : Saved;
    for (const Method& m : kMethods) {
      if (!m.Installed) continue;
      const uid_t other = geteuid() == 0 ? kPlainUid : geteuid();
      const struct {
        Before Was;
        Looks Now;
      } rows[] = {{kNone, {kServed, 0600, 1, geteuid()}},
                  {kOneLink, {kServed, 0640, 1, other}},
                  {kTwoLinks, {kServed, 0640, 2, other}}};
      for (const auto& row : rows) {
        SCOPED_TRACE(std::string(m.What) + ", " + mode.What + ", before " + std::to_string(row.Was));
        const std::string folder = Lay(row.Was, other);
        const mode_t mask = umask(022);
        EXPECT_EQ(Fetch(m, server.Url("/"), folder, "p.dm"), 0);
        umask(mask);
        EXPECT_EQ(LooksOf(folder + "p.dm"), row.Now);
        if (row.Was == kTwoLinks) {
          EXPECT_EQ(ReadFile(folder + "other"), kServed);
          EXPECT_EQ(Names(folder), (std::vector<std::string>{"other", "p.dm"}));
        } else {
          EXPECT_EQ(Names(folder), std::vector<std::string>{"p.dm"});
        }
      }
    }
  }
}

// The library's download with each of its file calls failed in turn, over a
// file and with none at the name, from a location that has the file. It
// makes some 380 file calls (its log lines' writes among them): by default
// each of the six rows fails every 24th call from its own first one, the
// errnos taking turns, so that the rows together fail every fourth call;
// with ORVANTA_LONG_TESTS each row fails every call with every errno. The
// download answers success only with the new file whole at the name, with
// the old one's mode and links; a failure leaves the old file as it was (or
// none). Nothing else stays but the layer's own leftovers, which the next
// download of the name removes.
TEST_F(Download, EachFileCallOfADownloadFailedInTurnLeavesTheFileWholeOrAsItWas) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  const std::string base = server.Url("/");
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  constexpr int kRows = 6, kStride = 24;
  int row = 0;
  for (const TempMode& mode : kTempModes) {
    Hra6_Ku__ReplaceSys.OpenUnnamed = mode.Named ? NoUnnamed : Saved;
    for (const Before before : {kNone, kOneLink, kTwoLinks}) {
      const int first = every ? 1 : 1 + row * (kStride / kRows), stride = every ? 1 : kStride;
      ++row;
      for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
        int calls = 0;
        for (int n = first;; n += stride) {
          const int error = CallErrors()[every ? pass : (size_t)(n / kStride + row) % CallErrors().size()];
          SCOPED_TRACE(std::string(mode.What) + ", before " + std::to_string(before) + ", call " +
                       std::to_string(n) + " failed with " + strerror(error));
          const std::string folder = Lay(before, 0);
          const Looks was = LooksOf(folder + "p.dm");
          const CallFault run = FailCall([&] { return Fetch(kMethods[0], base, folder, "p.dm"); }, n, error);
          ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
          const Looks whole{kServed, before == kNone ? 0600u : 0640u, before == kTwoLinks ? 2u : 1u, geteuid()};
          EXPECT_EQ(LooksOf(folder + "p.dm"), run.Answer == 0 ? whole : was)
              << "answer " << run.Answer << ", call " << run.Failed << " failed";
          for (const std::string& name : Names(folder))
            EXPECT_TRUE(name == "p.dm" || name == "other" || Hra6_Ku__TempNameIs(name.c_str())) << name;
          if (!run.Reached) {
            EXPECT_EQ(run.Answer, 0);
            calls = run.Calls;
            break;
          }
          EXPECT_EQ(Fetch(kMethods[0], base, folder, "p.dm"), 0);
          EXPECT_EQ(LooksOf(folder + "p.dm"), whole);
          const std::vector<std::string> left =
              before == kTwoLinks ? std::vector<std::string>{"other", "p.dm"} : std::vector<std::string>{"p.dm"};
          EXPECT_EQ(Names(folder), left);
          if (HasFailure()) return;
        }
        EXPECT_GT(calls, 8) << "the download's calls were watched";
      }
    }
  }
}

// The programs' downloads (curl, wget) with each file call failed in turn,
// the download's own (its temporary, the watch's looks at what the program
// wrote, the commit) and the program's (the filter is inherited), over no
// file and over a file: by default every 16th call from a first that
// differs between the rows, the errnos taking turns; with
// ORVANTA_LONG_TESTS every call. The download answers success only with
// the whole file at the name, the old one's mode kept; a failure leaves the
// old file as it was (or none), and nothing else but the layer's own
// leftovers.
TEST_F(Download, EachFileCallOfAProgramsDownloadFailedInTurnLeavesTheFileWholeOrAsItWas) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  const std::string base = server.Url("/");
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  constexpr int kStride = 16;
  int row = 0;
  for (const Method* m : {&kMethods[1], &kMethods[2]})
    for (const Before before : {kNone, kOneLink}) {
      const int first = every ? 1 : 1 + (row * 5) % kStride, stride = every ? 1 : kStride;
      ++row;
      int calls = 0, failures = 0;
      for (int n = first;; n += stride) {
        const int error = CallErrors()[(size_t)(n / stride + row) % CallErrors().size()];
        SCOPED_TRACE(std::string(m->What) + ", before " + std::to_string(before) + ", call " + std::to_string(n) +
                     " failed with " + strerror(error));
        const std::string folder = Lay(before, 0);
        const Looks was = LooksOf(folder + "p.dm");
        const CallFault run = FailCall([&] { return Fetch(*m, base, folder, "p.dm"); }, n, error);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        const Looks whole{kServed, before == kNone ? 0600u : 0640u, 1, geteuid()};
        EXPECT_EQ(LooksOf(folder + "p.dm"), run.Answer == 0 ? whole : was)
            << "answer " << run.Answer << ", call " << run.Failed << " failed";
        for (const std::string& name : Names(folder))
          EXPECT_TRUE(name == "p.dm" || Hra6_Ku__TempNameIs(name.c_str())) << name;
        if (!run.Reached) {
          EXPECT_EQ(run.Answer, 0);
          calls = run.Calls;
          break;
        }
        failures += run.Answer != 0;
        if (HasFailure()) return;
      }
      EXPECT_GT(calls, 32) << "the download's calls and the program's were watched";
      EXPECT_GT(failures, 0) << "a failed call failed the download";
    }
}

// A source of several of the library's reads (its buffer is 128 KiB), so
// that a read failed part-way leaves some bytes taken.
std::string LongSource() {
  std::string bytes;
  for (u32 i = 0; bytes.size() < 300000; ++i) bytes += "line " + std::to_string(i) + " of the package\n";
  return bytes;
}

// The library's download of a file:// source (as an attached location is
// read) with its system calls failed in turn. The library ends its reading
// of a file at a read error as at the file's end, so only a check of what
// came against the source's length tells a cut source from a whole one.
// Over no file, a file with one link and one with two, from an empty source
// and a long one, as root and (one link) as a plain user: the download
// answers success only with the whole source at the name, the old file's
// mode and links kept; else a failure with the old file unchanged (its
// bytes and links). Two sweeps: every file call, by default every 16th
// from a first that differs between the rows, from the long source; and
// only the reads, each failed in turn, so that every read of the source
// fails in every run of the tests. The errnos take turns; with
// ORVANTA_LONG_TESTS each sweep fails every call with each errno, from both
// sources.
TEST_F(Download, EachCallOfADownloadFromAFileFailedInTurnAnswersSuccessOnlyForTheWholeSource) {
  const std::string base = "file://" + Served.Path + "/";
  const std::string long_source = LongSource();
  WriteFile(Served / "long.dm", long_source);
  WriteFile(Served / "empty.dm", "");
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  const struct {
    const char* What;
    std::vector<int> Only;  // empty: every file call
    int Stride;             // by default
    bool Empty;             // the empty source too by default
  } sweeps[] = {{"every call", {}, 16, false}, {"the reads", {SYS_read, SYS_pread64, SYS_readv}, 1, true}};
  const struct {
    const char* Source;
    const std::string& Bytes;
  } sources[] = {{"long.dm", long_source}, {"empty.dm", std::string()}};
  const struct {
    Before Was;
    bool Plain;
  } rows[] = {{kNone, false}, {kOneLink, false}, {kTwoLinks, false}, {kOneLink, true}};
  int row = 0;
  for (const auto& sweep : sweeps)
    for (const auto& source : sources)
      for (const auto& r : rows) {
        if ((r.Plain && geteuid() != 0) || (source.Bytes.empty() && !sweep.Empty && !every)) continue;
        const uid_t who = r.Plain ? kPlainUid : geteuid();
        const int stride = every ? 1 : sweep.Stride, first = 1 + (row++ * 3) % stride;
        for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
          int calls = 0, failures = 0;
          for (int n = first;; n += stride) {
            const int error = CallErrors()[every ? pass : (size_t)(n / stride + row) % CallErrors().size()];
            SCOPED_TRACE(std::string(sweep.What) + ", " + source.Source + ", before " + std::to_string(r.Was) +
                         (r.Plain ? ", a plain user" : "") + ", call " + std::to_string(n) + " failed with " +
                         strerror(error));
            const std::string folder = Lay(r.Was, r.Plain ? kPlainUid : 0);
            const Looks was = LooksOf(folder + "p.dm");
            const std::string url = base + source.Source, path = folder + "p.dm";
            const CallFault run = FailCall(
                [&] {
                  SwiCURL__Request request{};
                  request.Url = url.c_str();
                  request.OutputPath = path.c_str();
                  return Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(nullptr, &request) == 0 ? 0 : 1;
                },
                n, error, r.Plain, [&] { call_faults::TheWatch().Only = sweep.Only; });
            ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
            const Looks whole{source.Bytes, r.Was == kNone ? 0600u : 0640u, r.Was == kTwoLinks ? 2u : 1u, who};
            EXPECT_EQ(LooksOf(path), run.Answer == 0 ? whole : was)
                << "answer " << run.Answer << ", call " << run.Failed << " failed";
            if (r.Was == kTwoLinks) EXPECT_EQ(ReadFile(folder + "other"), run.Answer == 0 ? source.Bytes : kOld);
            for (const std::string& name : Names(folder))
              EXPECT_TRUE(name == "p.dm" || name == "other" || Hra6_Ku__TempNameIs(name.c_str())) << name;
            if (!run.Reached) {
              EXPECT_EQ(run.Answer, 0);
              calls = run.Calls;
              break;
            }
            failures += run.Answer != 0;
            if (HasFailure()) return;
          }
          // An empty source is read once, to its end; the long one in pieces.
          EXPECT_GT(calls, sweep.Only.empty() ? 8 : source.Bytes.empty() ? 0 : 2) << "the download's calls were watched";
          EXPECT_GT(failures, 0) << "a failed call failed the download: " << sweep.What << ", " << source.Source
                                 << ", before " << r.Was << ", calls " << calls;
        }
      }
}

// A peer on 127.0.0.1 that answers each path as the name says, then holds
// the connection open saying nothing more: /silent never answers; /part
// sends its headers and 100 of the 1,000 bytes it announces; /chunk sends
// one chunk of a body of no announced length; /announced announces one byte
// more than a download may take; /endless sends chunks without end. Paced
// paths: /trickle announces 100,000 bytes and sends one every half second;
// /drip sends a chunk of one byte every half second, without end; /steady
// sends 2 KiB every half second for 34 s (announced), over the grace at
// four times the pace. Bounded bodies: /close/<n> sends n bytes of no
// announced length and ends them by closing; /chunked/<n> sends them chunked.
const char* kStallingServer = R"PY(
import http.server, os, sys, time
port_file, most = sys.argv[1], int(sys.argv[2])
def pattern(n):
    piece = bytes(range(256)) * 4096
    while n > 0:
        yield piece[:min(n, len(piece))]
        n -= len(piece)
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def do_GET(self):
        try:
            self.paced()
        except (BrokenPipeError, ConnectionResetError):
            pass
    def paced(self):
        if self.path == '/silent':
            time.sleep(3600)
        if self.path.startswith('/close/'):
            self.protocol_version = 'HTTP/1.0'
            self.send_response(200)
            self.end_headers()
            for piece in pattern(int(self.path[7:])):
                self.wfile.write(piece)
            self.close_connection = True
            return
        self.send_response(200)
        if self.path.startswith('/chunked/'):
            self.send_header('Transfer-Encoding', 'chunked')
            self.end_headers()
            for piece in pattern(int(self.path[9:])):
                self.wfile.write(b'%x\r\n' % len(piece) + piece + b'\r\n')
            self.wfile.write(b'0\r\n\r\n')
            return
        if self.path == '/trickle':
            self.send_header('Content-Length', '100000')
            self.end_headers()
            for i in range(100000):
                self.wfile.write(b't')
                self.wfile.flush()
                time.sleep(0.5)
        if self.path == '/drip':
            self.send_header('Transfer-Encoding', 'chunked')
            self.end_headers()
            while True:
                self.wfile.write(b'1\r\nd\r\n')
                self.wfile.flush()
                time.sleep(0.5)
        if self.path == '/steady':
            self.send_header('Content-Length', str(68 * 2048))
            self.end_headers()
            for i in range(68):
                self.wfile.write(b's' * 2048)
                self.wfile.flush()
                time.sleep(0.5)
            return
        if self.path == '/part':
            self.send_header('Content-Length', '1000')
            self.end_headers()
            self.wfile.write(b'p' * 100)
            self.wfile.flush()
            time.sleep(3600)
        if self.path == '/announced':
            self.send_header('Content-Length', str(most + 1))
            self.end_headers()
            self.wfile.flush()
            time.sleep(3600)
        self.send_header('Transfer-Encoding', 'chunked')
        self.end_headers()
        piece = b'z' * (1 << 20)
        chunk = b'%x\r\n' % len(piece) + piece + b'\r\n'
        self.wfile.write(chunk)
        self.wfile.flush()
        if self.path == '/chunk':
            time.sleep(3600)
        while True:
            self.wfile.write(chunk)
    def log_message(self, *a):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
with open(port_file + '.tmp', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + '.tmp', port_file)
server.serve_forever()
)PY";

// Every download ends. From each source that never ends or never answers,
// over a file with two links (its new bytes would go over it in place) and
// over none: the download fails with the reason of the bound that ended it,
// within that bound, and the file at the name is as it was (its bytes, its
// links) with nothing else left in its folder. A test that hung would be
// ended by its alarm.
TEST_F(Download, ASourceThatNeverEndsOrAnswersFailsWithinItsBound) {
  peers::PythonPeer server(kStallingServer, {std::to_string(HRA4_DOWNLOAD_MOST)});
  ASSERT_GT(server.Port, 0);
  const std::string fifo = Served / "fifo.dm", zero = Served / "zero.dm", sock = Served / "socket.dm",
                    big = Served / "big.dm";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(sock.size(), sizeof address.sun_path);
  memcpy(address.sun_path, sock.c_str(), sock.size());
  ASSERT_EQ(bind(listener, (sockaddr*)&address, sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  // A plain file one byte past the bound (sparse: it takes no disk).
  const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_EQ(ftruncate(fd, (off_t)HRA4_DOWNLOAD_MOST + 1), 0);
  close(fd);
  const long stall = HRA4_DOWNLOAD_STALL_SECONDS;
  const struct {
    const char* What;
    std::string Url;
    int Reason;    // the library's code of the failure
    long Seconds;  // the bound it ends within
  } rows[] = {
      {"a peer that accepts and never answers", server.Url("/silent"), CURLE_OPERATION_TIMEDOUT, stall},
      {"a peer that sends part of its body and waits", server.Url("/part"), CURLE_OPERATION_TIMEDOUT, stall},
      {"a peer that sends a chunk and waits", server.Url("/chunk"), CURLE_OPERATION_TIMEDOUT, stall},
      {"a body announced past the bound", server.Url("/announced"), CURLE_FILESIZE_EXCEEDED, 0},
      {"a body of no announced length past the bound", server.Url("/endless"), CURLE_FILESIZE_EXCEEDED, stall},
      {"a FIFO no one writes", "file://" + fifo, CURLE_FILE_COULDNT_READ_FILE, 0},
      {"/dev/zero behind a link", "file://" + zero, CURLE_FILE_COULDNT_READ_FILE, 0},
      {"a socket", "file://" + sock, CURLE_FILE_COULDNT_READ_FILE, 0},
      {"a file past the bound", "file://" + big, CURLE_FILESIZE_EXCEEDED, 0},
      {"a file of the kernel's that shows no length", "file:///proc/self/status", CURLE_PARTIAL_FILE, 0},
  };
  // Each row over each file at once, each in a folder of its own: the
  // bounds' waits overlap.
  struct Outcome {
    CallFault Run;
    double Seconds = 0;
    std::string Folder;
    Looks Was;
  };
  const Before befores[] = {kNone, kTwoLinks};
  std::vector<Outcome> outcomes(std::size(rows) * std::size(befores));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    outcomes[i].Folder = Lay(befores[i % 2], 0, "dl" + std::to_string(i));
    outcomes[i].Was = LooksOf(outcomes[i].Folder + "p.dm");
  }
  std::vector<std::thread> runs;
  for (size_t i = 0; i < outcomes.size(); ++i)
    runs.emplace_back([&, i] {
      const std::string url = rows[i / 2].Url, path = outcomes[i].Folder + "p.dm";
      const auto start = std::chrono::steady_clock::now();
      outcomes[i].Run = FailCall(
          [&] {
            SwiCURL__Request request{};
            request.Url = url.c_str();
            request.OutputPath = path.c_str();
            const int answer = Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(nullptr, &request);
            return answer == 0 ? 0 : request.Result;
          },
          0, 0, false, [] { alarm(120); });
      outcomes[i].Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  for (std::thread& t : runs) t.join();
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const auto& row = rows[i / 2];
    const Before before = befores[i % 2];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(std::string(row.What) + ", before " + std::to_string(before));
    EXPECT_EQ(o.Run.Signal, 0) << "the download never ended";
    EXPECT_EQ(o.Run.Answer, row.Reason);
    // A bound of seconds ends within it and a few more; one of none, at
    // once (what a loaded machine allows: well before any stall bound).
    EXPECT_LT(o.Seconds, row.Seconds ? row.Seconds + 15.0 : stall * 0.5);
    EXPECT_EQ(LooksOf(o.Folder + "p.dm"), o.Was);
    if (before == kTwoLinks) EXPECT_EQ(ReadFile(o.Folder + "other"), kOld);
    const std::vector<std::string> left =
        before == kTwoLinks ? std::vector<std::string>{"other", "p.dm"} : std::vector<std::string>{};
    EXPECT_EQ(Names(o.Folder), left);
  }
  close(listener);
}

// Whether the file at path holds exactly the n bytes /close/<n> and
// /chunked/<n> send (read a piece at a time: no body held whole).
bool HoldsPattern(const std::string& path, u64 n) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> piece(1 << 20);
  u64 at = 0;
  bool same = true;
  for (;;) {
    const ssize_t got = read(fd, piece.data(), piece.size());
    if (got <= 0) {
      same = same && got == 0;
      break;
    }
    for (ssize_t i = 0; i < got && same; ++i) same = (u8)piece[(size_t)i] == (u8)((at + (u64)i) & 0xFF);
    at += (u64)got;
  }
  close(fd);
  return same && at == n;
}

// A download by m of url into path in a child process (a hang is ended by
// its alarm): its answer (the library's code of the failure, 1 for a
// program's, 0 for success), plus 1000 when the log told the reason
// (told, "" for none).
CallFault PacedFetch(const Method& m, const std::string& url, const std::string& path, const std::string& told) {
  return FailCall(
      [&] {
        SwiCURL__Request request{};
        request.Url = url.c_str();
        request.OutputPath = path.c_str();
        const int answer = !m.Program ? (Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(nullptr, &request) == 0 ? 0 : request.Result)
                                      : (m.Program(nullptr, &request) == 0 ? 0 : 1);
        return answer + (!told.empty() && !FindLog(told).empty() ? 1000 : 0);
      },
      0, 0, false, [] { alarm(180); });
}

// Every download keeps the pace. From a peer that announces 100,000 bytes
// and sends two a second (above the stall bound), and one that sends a
// chunk of one byte every half second with no length, each method (the
// library, curl, wget) fails once the grace has passed and within some
// seconds more, says why, and leaves the file at the name as it was; from
// one at four times the pace, past the grace, each takes the whole body.
// All at once: the test takes the grace and a few seconds.
TEST_F(Download, ASourceBelowThePaceFailsPastTheGraceAndOneAboveItIsTakenWhole) {
  peers::PythonPeer server(kStallingServer, {std::to_string(HRA4_DOWNLOAD_MOST)});
  ASSERT_GT(server.Port, 0);
  const struct {
    const char* What;
    const char* Path;
    bool Whole;
  } rows[] = {{"an announced body at two bytes a second", "/trickle", false},
              {"chunks of one byte every half second", "/drip", false},
              {"a body at four times the pace", "/steady", true}};
  const Method* methods[] = {&kMethods[0], &kMethods[1], &kMethods[2]};
  struct Outcome {
    CallFault Run;
    double Seconds = 0;
    std::string Folder;
    Looks Was;
  };
  std::vector<Outcome> outcomes(std::size(rows) * std::size(methods));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    outcomes[i].Folder = Lay(kOneLink, 0, "paced" + std::to_string(i));
    outcomes[i].Was = LooksOf(outcomes[i].Folder + "p.dm");
  }
  std::vector<std::thread> runs;
  for (size_t i = 0; i < outcomes.size(); ++i)
    runs.emplace_back([&, i] {
      const auto start = std::chrono::steady_clock::now();
      outcomes[i].Run = PacedFetch(*methods[i % std::size(methods)], server.Url(rows[i / std::size(methods)].Path),
                                   outcomes[i].Folder + "p.dm", "slower than any real link");
      outcomes[i].Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  for (std::thread& t : runs) t.join();
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const auto& row = rows[i / std::size(methods)];
    const Method& m = *methods[i % std::size(methods)];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(std::string(row.What) + ", " + m.What);
    EXPECT_EQ(o.Run.Signal, 0) << "the download never ended";
    if (row.Whole) {
      EXPECT_EQ(o.Run.Answer, 0);
      EXPECT_EQ(LooksOf(o.Folder + "p.dm"), (Looks{std::string(68 * 2048, 's'), 0640, 1, 0}));
      EXPECT_GT(o.Seconds, (double)HRA4_CONNECT_SECONDS) << "it ran past the grace";
    } else {
      EXPECT_EQ(o.Run.Answer, 1000 + (m.Program ? 1 : CURLE_OPERATION_TIMEDOUT)) << "a failure, and why";
      EXPECT_GE(o.Seconds, (double)HRA4_CONNECT_SECONDS) << "no failure before the grace";
      EXPECT_LT(o.Seconds, HRA4_CONNECT_SECONDS + 30.0);
      EXPECT_EQ(LooksOf(o.Folder + "p.dm"), o.Was);
    }
    EXPECT_EQ(Names(o.Folder), std::vector<std::string>{"p.dm"});
  }
}

// Every download keeps its bound of size whether the source announces a
// length or not: a body of no announced length one byte past the bound,
// ended by the peer's close or chunked, is refused by each method (the
// library, curl, wget), which says why, the file at the name as it was; one
// of exactly the bound is taken whole. (curl bounds by itself only a length
// announced; wget has no bound.)
TEST_F(Download, ABodyOfNoAnnouncedLengthPastTheBoundIsRefusedByEveryMethod) {
  peers::PythonPeer server(kStallingServer, {std::to_string(HRA4_DOWNLOAD_MOST)});
  ASSERT_GT(server.Port, 0);
  const std::string most = std::to_string(HRA4_DOWNLOAD_MOST), past = std::to_string(HRA4_DOWNLOAD_MOST + 1);
  const struct {
    const char* What;
    std::string Path;
    bool Whole;
  } rows[] = {{"ended by a close, a byte past the bound", "/close/" + past, false},
              {"chunked, a byte past the bound", "/chunked/" + past, false},
              {"ended by a close, at the bound", "/close/" + most, true}};
  // Each method in a thread of its own, its rows one after another.
  const Method* methods[] = {&kMethods[0], &kMethods[1], &kMethods[2]};
  struct Outcome {
    CallFault Run;
    std::string Folder;
    Looks Was, Now;  // Now: but its bytes when it holds the whole body
    bool Whole = false;
    std::vector<std::string> Left;
  };
  std::vector<Outcome> outcomes(std::size(rows) * std::size(methods));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    outcomes[i].Folder = Lay(kOneLink, 0, "big" + std::to_string(i));
    outcomes[i].Was = LooksOf(outcomes[i].Folder + "p.dm");
  }
  std::vector<std::thread> runs;
  for (size_t k = 0; k < std::size(methods); ++k)
    runs.emplace_back([&, k] {
      for (size_t r = 0; r < std::size(rows); ++r) {
        Outcome& o = outcomes[r * std::size(methods) + k];
        const std::string path = o.Folder + "p.dm";
        o.Run = PacedFetch(*methods[k], server.Url(rows[r].Path), path, "longer than a download may be");
        o.Whole = HoldsPattern(path, HRA4_DOWNLOAD_MOST);
        struct stat st {};
        if (!o.Whole) o.Now = LooksOf(path);
        else if (lstat(path.c_str(), &st) == 0) o.Now = Looks{"(the body)", st.st_mode & 07777, st.st_nlink, st.st_uid};
        o.Left = Names(o.Folder);
        unlink(path.c_str());  // the disk's room for the next row
      }
    });
  for (std::thread& t : runs) t.join();
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const auto& row = rows[i / std::size(methods)];
    const Method& m = *methods[i % std::size(methods)];
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(std::string(row.What) + ", " + m.What);
    EXPECT_EQ(o.Run.Signal, 0) << "the download never ended";
    if (row.Whole) {
      EXPECT_EQ(o.Run.Answer, 0);
      EXPECT_TRUE(o.Whole) << "the whole body at the name";
      EXPECT_EQ(o.Now, (Looks{"(the body)", 0640, 1, 0})) << "the old file's mode kept";
    } else {
      EXPECT_EQ(o.Run.Answer, 1000 + (m.Program ? 1 : CURLE_FILESIZE_EXCEEDED)) << "a failure, and why";
      EXPECT_EQ(o.Now, o.Was);
    }
    EXPECT_EQ(o.Left, std::vector<std::string>{"p.dm"});
  }
}

// A stop signal ends a download that waits on a silent peer at once, long
// before its stall bound, the file at the name as it was.
TEST_F(Download, AStopSignalEndsADownloadThatWaits) {
  peers::PythonPeer server(kStallingServer, {std::to_string(HRA4_DOWNLOAD_MOST)});
  ASSERT_GT(server.Port, 0);
  const std::string folder = Lay(kOneLink, 0), path = folder + "p.dm", url = server.Url("/silent");
  const auto start = std::chrono::steady_clock::now();
  const CallFault run = FailCall(
      [&] {
        std::thread stop([] {
          usleep(300000);
          Hrz5_Ki__StopSignalNote(SIGTERM);
        });
        SwiCURL__Request request{};
        request.Url = url.c_str();
        request.OutputPath = path.c_str();
        const int answer = Hra4_Bru__ToKzMi__Sy00_SwiCURL__Yz_q(nullptr, &request);
        stop.join();
        return answer == 0 ? 0 : request.Result;
      },
      0, 0, false, [] { alarm(120); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.Signal, 0) << "the download never ended";
  EXPECT_EQ(run.Answer, CURLE_ABORTED_BY_CALLBACK);
  EXPECT_LT(seconds, HRA4_DOWNLOAD_STALL_SECONDS * 0.8);
  EXPECT_EQ(LooksOf(path), (Looks{kOld, 0640, 1, 0}));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"p.dm"});
}

// The live processes of session sid.
std::vector<pid_t> SessionMembers(pid_t sid) {
  std::vector<pid_t> members;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const pid_t pid = (pid_t)atoi(e.path().filename().c_str());
    if (pid <= 0) continue;
    const std::string stat = ReadFile(e.path() / "stat");
    const size_t end = stat.rfind(')');
    char state = 0;
    int ppid = 0, group = 0, session = 0;
    if (end != std::string::npos && sscanf(stat.c_str() + end + 1, " %c %d %d %d", &state, &ppid, &group, &session) == 4 &&
        session == sid && state != 'Z' && state != 'X')
      members.push_back(pid);
  }
  return members;
}

// A step that starts a program (as the download's fall-back programs are
// started, in a process group of its own, its standard input on /dev/null),
// which outlives it: killed at each call, its own and the program's (before
// its exec, in its file actions, and after), the run ends, and with it every
// process the step started; run whole, the same. Before, a kill in the
// program's file actions left it waiting on the watcher it inherited, and a
// program that outlived the step held the report's pipe: the run never
// ended.
TEST(StepChildren, AStepKilledAtAnyCallEndsWithTheProgramsItStarted) {
  // The step waits until the program said it started (or ended), so that
  // the program's own calls are among the step's.
  const auto step = [] {
    const char* argv[] = {"/bin/sh", "-c", "echo started; exec sleep 1000 >/dev/null", nullptr};
    int said[2];
    if (pipe2(said, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, said[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, argv[0], &actions, &attributes, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(said[1]);
    char line[8];
    while (r == 0 && read(said[0], line, sizeof line) < 0 && errno == EINTR) {
    }
    close(said[0]);
    return r == 0 ? 1 : 0;
  };
  for (const bool killing : {true, false}) {
    int n = 1;
    for (;; ++n) {
      SCOPED_TRACE(std::string(killing ? "killed" : "failed with EIO") + " at call " + std::to_string(n));
      const CallFault run = FailCall(step, n, EIO, false, {}, {}, killing);
      ASSERT_GT(run.Child, 0);
      EXPECT_EQ(SessionMembers(run.Child), std::vector<pid_t>{}) << "a process the step started lives on";
      if (HasFailure()) return;
      if (run.Signal == 0 && !run.Reached) {
        EXPECT_EQ(run.Answer, 1);
        break;
      }
      if (killing) EXPECT_EQ(run.Signal, SIGKILL);
    }
    EXPECT_GT(n, 4) << "the program's calls were watched";
  }
}

#if defined(ORVANTA_ALLOCATIONS_FAILED)
void Quiet(HriKx_v*, u32, const char*, ...) {}

// The library's download with each of its allocations failed in turn (by
// default every eighth, from a first that differs between the rows; with
// ORVANTA_LONG_TESTS every one), over a file and over none: the same rule as
// for the file calls, and nothing thrown out of it (the folder's walk and the
// system folders' notes once let std::bad_alloc out of their texts).
// libcurl's own allocations go through the program's memory callbacks and
// are not among them. A file with two links (its bytes go over it through
// the in-place buffer) runs through the same rule in the writers' table
// (OneSave_test.cpp), as every writer of a whole file does.
TEST_F(Download, EachAllocationOfADownloadFailedInTurnLeavesTheFileWholeOrAsItWas) {
  peers::PythonPeer server(peers::kHttpServer, {Served.Path, Out / "record"});
  ASSERT_GT(server.Port, 0);
  const std::string base = server.Url("/");
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  constexpr int kStride = 8;
  int row = 0;
  // The programs' downloads too: what the download allocates around the
  // program (its temporary, the program's start, the watch, the commit).
  for (const Method* m : {&kMethods[0], &kMethods[1], &kMethods[2]})
    for (const Before before : {kNone, kOneLink}) {
      const Looks whole{kServed, before == kNone ? 0600u : 0640u, 1, geteuid()};
      int n = every ? 1 : 1 + (row++ * 3) % kStride;
      for (;; n += every ? 1 : kStride) {
        SCOPED_TRACE(std::string(m->What) + ", before " + std::to_string(before) + ", allocation " +
                     std::to_string(n) + " failed");
        const std::string folder = Lay(before, 0);
        const Looks was = LooksOf(folder + "p.dm");
        const CallFault run = FailCall(
            [&] {
              Launch.Log = Quiet;  // the test's recorder of lines allocates
              // The program's request made before: the test's texts allocate.
              const std::string url = base + "p.dm", path = folder + "p.dm";
              SwiCURL__Request request{};
              request.Url = url.c_str();
              request.OutputPath = path.c_str();
              AllocationFaultsArm(n);
              const int answer = m->Program ? (m->Program(nullptr, &request) == 0 ? 0 : 1)
                                            : Fetch(*m, base, folder, "p.dm");
              const bool failed = AllocationFaultsDisarm();
              return answer == 0 ? (failed ? 2 : 3) : (failed ? 0 : 1);
            },
            0, 0);
        ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
        EXPECT_NE(run.Answer, 1) << "a failure with no allocation failed";
        EXPECT_EQ(LooksOf(folder + "p.dm"), run.Answer >= 2 ? whole : was) << "answer " << run.Answer;
        for (const std::string& name : Names(folder))
          EXPECT_TRUE(name == "p.dm" || name == "other" || Hra6_Ku__TempNameIs(name.c_str())) << name;
        if (HasFailure()) return;
        if (run.Answer == 3) break;  // past its last allocation
      }
      EXPECT_GT(n, m->Program ? 2 : 16) << "the download's allocations were counted";
    }
}
#endif

}  // namespace
