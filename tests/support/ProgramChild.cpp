/*
 * Turns the calling process into the window program under test and reads what that program wrote.
 * OwnInstanceLock and BecomeWindowProgram change the process itself (mounts, output, environment),
 * so they come before ProgramMain, which takes the environment BecomeWindowProgram returns.
 * ReportValue and Occurrences search plain text, while LoggedCount also adds up the log's
 * summaries of repeated lines.
 */
#include "ProgramChild.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <sstream>

#include <SDL3/SDL.h>

#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

namespace orvanta_test {

bool OwnInstanceLock() {
  // A mount namespace with an empty /dev/shm of its own hides the names other processes hold
  // there. The mounts are made private first, or the new tmpfs could spread to the namespace
  // outside.
  if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      mount("none", "/dev/shm", "tmpfs", 0, "mode=1777") == 0)
    return true;
  char name[64];
  Hrz5_Ki__SingleInstanceName(name, sizeof name);
  const std::string path = std::string("/dev/shm") + name;
  // Otherwise waits for the name to leave the shared /dev/shm: 1200 rounds of 250 ms, about 300
  // seconds at most.
  for (int i = 0; i < 1200 && access(path.c_str(), F_OK) == 0; ++i) usleep(250000);
  return access(path.c_str(), F_OK) != 0;
}

std::vector<std::string> BecomeWindowProgram(const XvfbDisplay& xvfb, const std::string& home,
                                             const std::string& output, const std::vector<std::string>& extra) {
  const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Both come from one open file and share its offset, so output and errors do not overwrite each
  // other.
  dup2(fd, 1);
  dup2(fd, 2);
  // Only the program carries the build's digest of the start-up package.
  const std::string package = ReadFile(ORVANTA_ENTRY_PACKAGE);
  char digest[65];
  Hrx2_Tz__Sha256Hex(package.data(), package.size(), digest);
  std::vector<std::string> env = xvfb.Env();
  env.push_back(std::string("ORVANTA_ENTRY_PACKAGE_SHA256=") + digest);
  for (const std::string& e :
       {"HOME=" + home, std::string("Ku5_KoKri=") + ORVANTA_BINARY_DIR + "/sdk/",
        std::string("VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation"), std::string("ORVANTA_RUNTIME_WINDOW=1"),
        std::string("SDL_VIDEO_DRIVER=x11"), std::string("SDL_AUDIO_DRIVER=dummy")})
    env.push_back(e);
  for (const char* v : {"WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_BIN_HOME",
                        "XDG_DATA_CACHE", "XDG_INSTALL", "XDG_TRASH", "XDG_AUTORUN", "SUDO_UID", "PKEXEC_UID"})
    env.push_back(std::string(v) + "=");
  env.insert(env.end(), extra.begin(), extra.end());
  const std::vector<std::string> environment = ChildEnvironment(env, {});
  clearenv();
  // putenv keeps the pointer it is given, so each copy must stay allocated.
  for (const std::string& e : environment) putenv(strdup(e.c_str()));
  return environment;
}

int ProgramMain(const std::vector<std::string>& environment) {
  // Laid out as Linux starts a process: the arguments, a null, the environment, a null. The
  // environment thus begins at index 2, right after argv's null.
  std::vector<char*> args{(char*)"Orvanta__LNX_X64.w.elf", nullptr};
  for (const std::string& e : environment) args.push_back(strdup(e.c_str()));
  args.push_back(nullptr);
  return Hrz5_Ki__Main(1, args.data());
}

void AskProgramToQuit() {
  // The event enters the SDL queue of the calling process, so this works only from within the
  // program's own process.
  SDL_Event quit{};
  quit.type = SDL_EVENT_QUIT;
  SDL_PushEvent(&quit);
}

// The first line with the key and a blank in front wins: "size" finds "size 3x2" and gives "3x2",
// but passes over "sizes 4".
std::string ReportValue(const std::string& report, const std::string& key) {
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Moves on by one character, so overlapping matches count: "aa" is in "aaa" twice.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

size_t LoggedCount(const std::string& text, const std::string& what) {
  // A record begins "#S_[ " on the console, "LLLLLL, #S, " in the file.
  static const std::regex record("^(?:#([0-9]+)_\\[ |[0-9A-F]{6}, #([0-9]+), )");
  static const std::regex listed("#([0-9]+) x([0-9]+)");
  std::set<unsigned long> holding;  // sequences of written lines that hold what
  bool last_holds = false;           // the line written last holds what
  size_t n = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, record)) {
      if (line.find(what) != std::string::npos) ++n;  // a later line of a text with line feeds
      continue;
    }
    const size_t short_form = line.find("last message repeated "), long_form = line.find("last messages repeated ");
    if (short_form != std::string::npos) {
      // Speaks of the line written just before: "last message repeated 3 times" adds 3 if that
      // line held the text. last_holds is left as it is, so a second summary counts for the same
      // line.
      if (last_holds) n += std::stoul(line.substr(short_form + strlen("last message repeated ")));
      continue;
    }
    if (long_form != std::string::npos) {
      // Names lines by sequence: with 4 in holding and 5 not, "#4 x2, #5 x7" adds 2.
      for (std::sregex_iterator e(line.begin() + (long)long_form, line.end(), listed), end; e != end; ++e)
        if (holding.count(std::stoul((*e)[1]))) n += std::stoul((*e)[2]);
      continue;
    }
    // Line 1 begins the numbering again: summaries after it name only the
    // lines written since.
    const unsigned long sequence = std::stoul(m[1].matched ? m[1].str() : m[2].str());
    if (sequence == 1) holding.clear();
    last_holds = line.find(what) != std::string::npos;
    if (last_holds) {
      ++n;
      holding.insert(sequence);
    }
  }
  return n;
}

}  // namespace orvanta_test
