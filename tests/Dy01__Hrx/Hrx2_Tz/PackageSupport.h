// Shared by the package and FILEGET tests: the package folders of a test home
// with a recording log, and a loopback HTTP server.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

extern char** environ;

namespace package_test {

// The SHA-256 of the start-up package the build wrote, as the program knows it.
inline const char* BuiltDigest() {
  static std::string digest = [] {
    std::string package = orvanta_test::ReadFile(ORVANTA_ENTRY_PACKAGE);
    char hex[65];
    Hrx2_Tz__Sha256Hex(package.data(), package.size(), hex);
    return std::string(hex);
  }();
  return digest.c_str();
}

// A test home with the branded and custom package folders, a recording log
// and the shader-compiler module state cleared afterwards. Like the program,
// it trusts the package the build wrote.
class PackageEnv : public orvanta_test::RecordingEnv {
 protected:
  std::string Branded, Custom, Local;
  const char* SavedDigest = nullptr;
  void SetUp() override {
    RecordingEnv::SetUp();
    SavedDigest = Hrx2_Tz__BuiltPackageDigest;
    Hrx2_Tz__BuiltPackageDigest = BuiltDigest();
    UnsetEnv("ORVANTA_ENTRY_PACKAGE_SHA256");
    Branded = Home.Path + "/branded/";
    Custom = Home.Path + "/custom/";
    Local = Home.Path + "/launch/";
    for (const std::string* f : {&Branded, &Custom, &Local}) std::filesystem::create_directories(*f);
    SyKi_l.Paths[SYKI_PATH_BRANDED] = Branded.data();
    SyKi_l.Paths[SYKI_PATH_CUSTOM] = Custom.data();
    SyKi_l.Paths[SYKI_PATH_SDK] = nullptr;
    SyKi_l.Paths[SYKI_PATH_SECURITY] = nullptr;
    SyKi_l.EntryTable = nullptr;
    SyKi_l.ShaderModule = SyKi__ShaderModule{nullptr, -1, nullptr};
  }
  void TearDown() override {
    Hrx2_Tz__EntryPackageUnload(nullptr, 1);
    Hrx2_Tz__BuiltPackageDigest = SavedDigest;
    RecordingEnv::TearDown();
  }
};

// python3's http.server on 127.0.0.1, serving one folder.
struct LoopbackServer {
  int Port = 0;
  pid_t Pid = -1;
  explicit LoopbackServer(const std::string& folder) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (bind(s, (sockaddr*)&a, sizeof a) != 0 || getsockname(s, (sockaddr*)&a, &length) != 0) {
      close(s);
      return;
    }
    Port = ntohs(a.sin_port);
    close(s);
    std::string port = std::to_string(Port);
    const char* argv[] = {"python3", "-m", "http.server", port.c_str(), "--bind", "127.0.0.1",
                          "--directory", folder.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&Pid, "python3", &actions, nullptr, (char* const*)argv, environ) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; Pid > 0 && i < 1200; ++i) {  // up to 30 s: python starts slowly on a loaded machine
      int c = socket(AF_INET, SOCK_STREAM, 0);
      bool up = connect(c, (sockaddr*)&a, sizeof a) == 0;
      close(c);
      if (up) return;
      usleep(25000);
    }
  }
  ~LoopbackServer() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port) + "/" + path; }
};

// The start-up package the build wrote.
inline std::string BuiltPackage() { return orvanta_test::ReadFile(ORVANTA_ENTRY_PACKAGE); }

}  // namespace package_test
