// tools/install-deps.sh stops and disables only the services of packages that
// its own run installed, remembers them, and --check judges only those. The
// package manager, the init tools, sudo and pkg-config are stand-ins on a PATH
// of their own (no real systemctl on it) that record their calls and keep the
// machine's packages and services as files in the test's folder, which also
// stands for / (ORVANTA_DEPS_ROOT: the rc folders, systemd's run folder, apt's
// start policy).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// Packages answer installed unless named in state/absent. Installing
// dovecot-imapd brings dovecot-core; the two packages with services enable
// their units and rc links as their maintainer scripts do, and start them
// unless apt's start policy answers 101. A file state/fail makes the install
// fail after unpacking. The state files hold one name a line; the stand-ins
// keep to shell builtins, so that a run stays quick on a loaded machine.
constexpr const char* kStubPrelude = R"(has() { local l; while read -r l; do [ "$l" = "$2" ] && return 0; done <"$S/$1"; return 1; }
drop() { local l out=; while read -r l; do [ "$l" = "$2" ] || out+="$l"$'\n'; done <"$S/$1"; printf %s "$out" >"$S/$1"; }
)";
constexpr const char* kStubs[][2] = {
    {"dpkg-query", R"(status=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  if has absent "$a"; then status=1; else echo "$a install ok installed"; fi
done
exit $status)"},
    {"apt-get", R"(echo "apt-get $*" >>"$S/calls"
[ "$1" = install ] || exit 0
policy=none
[ -x "$R/usr/sbin/policy-rc.d" ] && { "$R/usr/sbin/policy-rc.d"; policy=$?; }
echo "policy $policy" >>"$S/calls"
for a in "$@"; do
  [ "$a" = dovecot-imapd ] && set -- "$@" dovecot-core
done
for a in "$@"; do
  case "$a" in install|-*) continue ;; esac
  has absent "$a" || continue
  drop absent "$a"
  case "$a" in
    dovecot-core) name=dovecot; units="dovecot.service dovecot.socket" ;;
    radicale) name=radicale; units=radicale.service ;;
    *) continue ;;
  esac
  for u in $units; do echo "$u" >>"$S/enabled"; [ "$policy" = 101 ] || echo "$u" >>"$S/active"; done
  for n in 2 3 4 5; do ln -sf "../init.d/$name" "$R/etc/rc$n.d/S01$name"; done
done
[ ! -e "$S/fail" ])"},
    {"systemctl", R"(echo "systemctl $*" >>"$S/calls"
[ "${2:-}" = --quiet ] && set -- "$1" "$3"
case "$1" in
  is-enabled) has enabled "$2" && { echo enabled; exit 0; }; echo disabled; exit 1 ;;
  is-active) has active "$2" ;;
  disable) drop enabled "$2"; case "$2" in *.service) update-rc.d "${2%.*}" disable ;; esac ;;
  stop) drop active "$2" ;;
esac)"},
    {"update-rc.d", R"(echo "update-rc.d $*" >>"$S/calls"
[ "$2" = disable ] || exit 0
for l in "$R"/etc/rc[2-5].d/S??"$1"; do [ -L "$l" ] && mv "$l" "${l%/*}/K01$1"; done
exit 0)"},
    {"service", R"(echo "service $*" >>"$S/calls"
case "$2" in
  status) has active "$1.service" || exit 3 ;;
  stop) drop active "$1.service" ;;
esac)"},
    {"sudo", R"(exec "$@")"},
    {"pkg-config", R"(echo "pkg-config $*" >>"$S/calls"
[ "$1" = --modversion ] && echo 3.2.10
exit 0)"},
};

// What the script and the stand-ins run besides the stand-ins, found once:
// the machine's paths, one a line.
const std::string& ToolPaths() {
  static const std::string paths =
      Run({"bash", "-c", "for t in bash id awk grep tee chmod rm mkdir cat sort mv dirname ln mktemp nproc; do "
                         "command -v $t || echo \"missing: $t\"; done"})
          .Out;
  return paths;
}

enum class Init { Systemd, SystemctlOnly, NoSystemctl };

struct Machine {
  TempDir Root;
  std::string Bin, State, Units;
  explicit Machine(Init kind) {
    Bin = Root / "bin";
    State = Root / "state";
    Units = Root / "build/.deps-units";
    std::filesystem::create_directories(Bin);
    std::filesystem::create_directories(State);
    std::filesystem::create_directories(Root / "usr/sbin");
    for (int n = 2; n <= 5; ++n) std::filesystem::create_directories(Root / ("etc/rc" + std::to_string(n) + ".d"));
    if (kind == Init::Systemd) std::filesystem::create_directories(Root / "run/systemd/system");
    for (const char* f : {"absent", "enabled", "active", "calls"}) WriteFile(State + "/" + f, "");
    for (const auto& stub : kStubs) {
      if (kind == Init::NoSystemctl && std::string(stub[0]) == "systemctl") continue;
      const std::string path = Bin + "/" + stub[0];
      WriteFile(path, "#!/bin/bash\nS='" + State + "' R='" + Root.Path + "'\n" + kStubPrelude + stub[1] + "\n");
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(ToolPaths().find("missing"), std::string::npos) << ToolPaths();
    std::istringstream tools(ToolPaths());
    for (std::string path; std::getline(tools, path);)
      std::filesystem::create_symlink(path, Bin + "/" + std::filesystem::path(path).filename().string());
  }
  void Add(const char* file, const std::string& line) const {
    WriteFile(State + "/" + file, ReadFile(State + "/" + file) + line + "\n");
  }
  // The machine's own service, enabled at boot (unit and rc links) and running.
  void OwnService(const std::string& unit) const {
    Add("enabled", unit);
    Add("active", unit);
    const std::string name = unit.substr(0, unit.find('.'));
    for (int n = 2; n <= 5; ++n)
      std::filesystem::create_symlink("../init.d/" + name, Root / ("etc/rc" + std::to_string(n) + ".d/S01" + name));
  }
  RunResult Script(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"bash", ORVANTA_SOURCE_DIR "/tools/install-deps.sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--units", Units});
    return Run(argv, {"PATH=" + Bin, "ORVANTA_DEPS_ROOT=" + Root.Path}, 60);
  }
  bool Listed(const char* file, const std::string& unit) const {
    std::istringstream in(ReadFile(State + "/" + file));
    for (std::string line; std::getline(in, line);)
      if (line == unit) return true;
    return false;
  }
  bool BootLink(const std::string& unit) const {
    const std::string name = unit.substr(0, unit.find('.'));
    for (int n = 2; n <= 5; ++n)
      if (std::filesystem::is_symlink(Root / ("etc/rc" + std::to_string(n) + ".d/S01" + name))) return true;
    return false;
  }
};

constexpr struct {
  Init Kind;
  const char* Name;
} kInits[] = {
    {Init::Systemd, "systemd"},
    {Init::SystemctlOnly, "systemctl without systemd"},
    {Init::NoSystemctl, "no systemctl"},
};

TEST(InstallDeps, TouchesOnlyTheServicesItsRunInstalled) {
  struct Case {
    const char* What;
    const char* Mode;                  // "" or "--test"
    std::vector<std::string> Absent;   // packages the machine lacks before the run
    std::vector<std::string> Own;      // the machine's own services, enabled and running
    bool OwnPolicyStarts;              // the machine's apt policy lets installed services start
    bool InstallFails;                 // and with it the run
    std::set<std::string> Remembered;  // the units file afterwards
  };
  const std::vector<std::string> servers = {"dovecot-imapd", "dovecot-core", "radicale"};
  const std::set<std::string> server_units = {"dovecot.service", "dovecot.socket", "radicale.service"};
  const Case cases[] = {
      {"everything there, the machine serves mail and calendars", "--test", {},
       {"dovecot.service", "dovecot.socket", "radicale.service"}, false, false, {}},
      {"the machine's dovecot, the IMAP part and radicale installed", "--test", {"dovecot-imapd", "radicale"},
       {"dovecot.service", "dovecot.socket"}, false, false, {"radicale.service"}},
      {"both servers installed, the machine's policy starts them", "--test", servers, {}, true, false, server_units},
      {"an install that fails after unpacking", "--test", servers, {}, true, true, server_units},
      {"the program's packages only: the servers stay uninstalled", "",
       {"xvfb", "dovecot-imapd", "dovecot-core", "radicale"}, {}, false, false, {}},
  };
  for (const auto& init : kInits) {
    for (const Case& c : cases) {
      const std::string what = std::string(init.Name) + ": " + c.What;
      Machine m(init.Kind);
      for (const std::string& p : c.Absent) m.Add("absent", p);
      for (const std::string& u : c.Own) {
        if (u.ends_with(".service")) {
          m.OwnService(u);
        } else {
          m.Add("enabled", u);
          m.Add("active", u);
        }
      }
      const std::string policy = m.Root / "usr/sbin/policy-rc.d";
      if (c.OwnPolicyStarts) {
        WriteFile(policy, "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(policy, std::filesystem::perms::owner_all);
      }
      if (c.InstallFails) WriteFile(m.State + "/fail", "");

      const RunResult r = m.Script(c.Mode[0] ? std::vector<std::string>{c.Mode} : std::vector<std::string>{});
      EXPECT_EQ(r.Status != 0, c.InstallFails) << what << "\n" << r.Out;
      const std::string calls = ReadFile(m.State + "/calls");

      for (const std::string& u : c.Own) {
        EXPECT_TRUE(m.Listed("enabled", u)) << what << ": " << u << "\n" << calls;
        EXPECT_TRUE(m.Listed("active", u)) << what << ": " << u << "\n" << calls;
        if (u.ends_with(".service")) {
          EXPECT_TRUE(m.BootLink(u)) << what << ": " << u << "\n" << calls;
        }
      }
      std::set<std::string> remembered;
      std::istringstream in(FileExists(m.Units) ? ReadFile(m.Units) : "");
      for (std::string line; std::getline(in, line);) remembered.insert(line);
      EXPECT_EQ(remembered, c.Remembered) << what << "\n" << r.Out;
      for (const std::string& u : c.Remembered) {
        // Without systemd nothing stops a socket, and without systemctl
        // nothing disables one: the rc links are the boot's whole say.
        const bool service = u.ends_with(".service");
        EXPECT_FALSE(m.BootLink(u)) << what << ": " << u << "\n" << calls;
        if (init.Kind != Init::NoSystemctl) {
          EXPECT_FALSE(m.Listed("enabled", u)) << what << ": " << u << "\n" << calls;
        }
        if (service || init.Kind == Init::Systemd) {
          EXPECT_FALSE(m.Listed("active", u)) << what << ": " << u << "\n" << calls;
        }
      }
      // apt starts nothing: the run's own policy answers 101, and goes after.
      if (!c.Absent.empty() && !c.OwnPolicyStarts) {
        EXPECT_NE(calls.find("policy 101"), std::string::npos) << what << "\n" << calls;
        EXPECT_FALSE(FileExists(policy)) << what;
      }
      // SDL3 is there: its source build never starts.
      if (!c.InstallFails) {
        EXPECT_NE(calls.find("pkg-config --exists sdl3"), std::string::npos) << what << "\n" << calls;
      }
      EXPECT_EQ(calls.find("apt-get source"), std::string::npos) << what << "\n" << calls;

      // The check judges the remembered units only: the machine's own may be
      // enabled and running beside them.
      const RunResult check = m.Script({"--check"});
      EXPECT_EQ(check.Status, 0) << what << "\n" << check.Out;
      if (c.Remembered.count("radicale.service")) {
        m.OwnService("radicale.service");
        const RunResult again = m.Script({"--check"});
        EXPECT_NE(again.Status, 0) << what;
        EXPECT_NE(again.Out.find("install-deps: radicale.service is enabled at boot"), std::string::npos)
            << what << "\n" << again.Out;
        EXPECT_NE(again.Out.find("install-deps: radicale.service is running"), std::string::npos)
            << what << "\n" << again.Out;
      }
    }
  }
}

// A later run that installs more peers adds their units to the remembered
// ones and drops none.
TEST(InstallDeps, ALaterRunAddsToTheRememberedUnits) {
  Machine m(Init::NoSystemctl);
  m.Add("absent", "radicale");
  RunResult r = m.Script({"--test"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  ASSERT_EQ(ReadFile(m.Units), "radicale.service\n");
  for (const char* p : {"dovecot-imapd", "dovecot-core"}) m.Add("absent", p);
  r = m.Script({"--test"});
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_EQ(ReadFile(m.Units), "dovecot.service\ndovecot.socket\nradicale.service\n");
}

}  // namespace
