// A start's edges, met as a user meets them: a make whose save at the
// runtime's stop fails, a file-size limit below what a start writes, a make
// short of memory, a long host name, the host name resolving elsewhere or
// nowhere, a start as root in a user's home, a -p folder's fall-back. Each
// make runs in a mount namespace of its own with its own
// /dev/shm (the tests run as root in CI; without root they skip).
#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

const std::vector<std::string> kMake = {"-t", "make", "Guessing Game"};

// `-t make "Guessing Game"` (or args) on home, in a mount namespace of its
// own with a /dev/shm of its own; `before` runs in its shell first (a limit,
// a mount), `wrap` goes before the program (strace).
RunResult Make(const std::string& home, const std::string& before = "", const std::string& wrap = "",
               const std::vector<std::string>& env = {}, const std::vector<std::string>& args = kMake) {
  std::vector<std::string> all{"DISPLAY=", "ORVANTA_ALERT_BOX=0"};
  all.insert(all.end(), env.begin(), env.end());
  return RunOrvantaAs({"unshare", "-m", "-u", "--propagation", "private", "sh", "-c",
                       "mount -t tmpfs -o mode=1777 none /dev/shm && " + before + " exec " + wrap + " \"$0\" \"$@\"",
                       ORVANTA_EXE},
                      home, args, all, 300);
}

std::string Custom(const std::string& home) { return home + "/.local/state/Orvanta/Dromelith_Custom/"; }

// The user's stores and their companions below home, by name, with their bytes.
std::map<std::string, std::string> Stores(const std::string& home) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Custom(home), ec)) {
    const std::string name = e.path().filename();
    if (name.rfind("SELF__", 0) == 0 || name.rfind("HISTORY__", 0) == 0) out[name] = ReadFile(e.path());
  }
  return out;
}

// The make's one line ("MADE: ..." or "MAKE FAILED: ..."), "" when there is
// none or more than one.
std::string MakeLine(const std::string& out) {
  std::string line;
  size_t count = 0;
  for (const char* start : {"\nMADE: ", "\nMAKE FAILED: "})
    for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1), ++count)
      line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  return count == 1 ? line : "";
}

bool Made(const RunResult& r) { return r.Status == 0 && MakeLine(r.Out).rfind("MADE: ", 0) == 0; }

// A make saves each store, and the runtime's stop saves both again (the
// attic, then the study). A rename of the stop's round failing: the make
// failed, and its line names the store and the reason, never "MADE ...
// saved in"; the next make is made. The renames are found by tracing a make
// first, so that the row fails the one the row names.
TEST(StartEdges, AMakeWhoseSaveAtTheStopFailsIsNotMade) {
  if (geteuid() != 0) GTEST_SKIP() << "strace in a namespace of its own needs root";
  TempDir home, trace;
  ASSERT_TRUE(Made(Make(home.Path)));
  const std::string log = trace / "renames.txt";
  const RunResult traced = Make(home.Path, "", "strace -f -qq -o '" + log + "' -e trace=renameat2 --");
  ASSERT_TRUE(Made(traced)) << Tail(traced.Out);
  // Each renameat2 in order, by the name it gives.
  std::vector<std::string> names;
  const std::string all = ReadFile(log);
  for (size_t at = all.find("renameat2("); at != std::string::npos; at = all.find("renameat2(", at + 1)) {
    const size_t end = all.find('\n', at);
    const std::string call = all.substr(at, end - at);
    const size_t quote = call.rfind("\", ");
    const size_t open = call.rfind('"', quote - 1);
    names.push_back(call.substr(open + 1, quote - open - 1));
  }
  const auto nth = [&](const std::string& prefix, const std::string& suffix, int which) {
    int seen = 0;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i].rfind(prefix, 0) == 0 && names[i].ends_with(suffix) && ++seen == which) return (int)i + 1;
    return 0;
  };
  const struct {
    const char* Prefix;
    const char* Suffix;
    const char* Store;
  } rows[] = {
      {"HISTORY__", ".dm", "attic"},
      {"HISTORY__", ".dmc", "attic"},
      {"SELF__", ".dm", "study"},
      {"SELF__", ".dmc", "study"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Prefix) + "*" + row.Suffix);
    const int when = nth(row.Prefix, row.Suffix, 2);
    ASSERT_GT(when, 0) << "the stop's rename of the file was not traced:\n" << all;
    const RunResult r = Make(home.Path, "", "strace -f -qq -o /dev/null -e trace=renameat2 -e inject=renameat2:error=EIO:when=" +
                                                std::to_string(when) + " --");
    const std::string line = MakeLine(r.Out);
    EXPECT_EQ(r.Status, 1) << Tail(r.Out);
    const std::string failed = std::string("MAKE FAILED: the ") + row.Store + " store " + Custom(home.Path) + row.Prefix;
    EXPECT_EQ(line.rfind(failed, 0), 0u) << line;
    EXPECT_TRUE(line.ends_with(std::string(row.Suffix) + " was not saved when the runtime stopped: rename: "
                                                           "Input/output error"))
        << line;
    const RunResult next = Make(home.Path);
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
  }
}

// A file-size limit below the sizes a start writes (the start-up package's
// reads, the shader module's memory file, the study of 3.2 MB): the writes
// past it fail with EFBIG and the make says so on its line, never ends by
// SIGXFSZ; the stores are kept byte for byte, and the next make is made.
TEST(StartEdges, AFileSizeLimitGivesTheMakesLineNotASignal) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  TempDir home;
  ASSERT_TRUE(Made(Make(home.Path)));
  for (const size_t bytes : {4096, 1000000, 3000000}) {
    SCOPED_TRACE(bytes);
    const auto before = Stores(home.Path);
    ASSERT_EQ(before.size(), 4u);
    // The shell's limit counts blocks of 512 bytes.
    const RunResult r = Make(home.Path, "ulimit -f " + std::to_string(bytes / 512) + " &&");
    EXPECT_NE(r.Status, 128 + SIGXFSZ) << Tail(r.Out);
    EXPECT_GE(r.Status, 1) << Tail(r.Out);
    EXPECT_LE(r.Status, 255) << Tail(r.Out);
    EXPECT_EQ(MakeLine(r.Out).rfind("MAKE FAILED: ", 0), 0u) << Tail(r.Out);
    EXPECT_NE(r.Out.find("File too large"), std::string::npos) << "the reason is said:\n" << Tail(r.Out);
    EXPECT_TRUE(Stores(home.Path) == before) << "the stores are kept";
    const RunResult next = Make(home.Path);
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
  }
}

// A make short of memory (an address-space limit of about 0.6 GB, below what
// a make takes) fails where the allocation's failure reaches, often far from
// it: its line says that memory ran short; the stores are kept and the next
// make is made.
TEST(StartEdges, AMakeShortOfMemorySaysSo) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#endif
  TempDir home;
  ASSERT_TRUE(Made(Make(home.Path)));
  const auto before = Stores(home.Path);
  const RunResult r = Make(home.Path, "ulimit -v 600000 &&");
  const std::string line = MakeLine(r.Out);
  EXPECT_GE(r.Status, 1) << Tail(r.Out);
  EXPECT_LE(r.Status, 255) << Tail(r.Out);
  EXPECT_EQ(line.rfind("MAKE FAILED: ", 0), 0u) << Tail(r.Out);
  EXPECT_NE(line.find("ran short of memory: Cannot allocate memory"), std::string::npos) << line;
  EXPECT_TRUE(Stores(home.Path) == before) << "the stores are kept";
  EXPECT_TRUE(Made(Make(home.Path)));
}

// A host name of 44 to 64 bytes (the most the system allows): the log page
// is made under the whole name, the one the run records, with the host name
// and the host id the stores are named with.
TEST(StartEdges, ALongHostNameGivesTheLogPageItsWholeName) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS namespace of its own needs root";
  for (const size_t length : {43, 44, 50, 64}) {
    SCOPED_TRACE(length);
    TempDir home;
    const std::string host(length, 'h');
    const RunResult r = Make(home.Path, "hostname " + host + " &&");
    ASSERT_TRUE(Made(r)) << Tail(r.Out);
    std::string study;
    for (const auto& [name, bytes] : Stores(home.Path))
      if (name.rfind("SELF__", 0) == 0 && name.ends_with(".dm")) study = name;
    // SELF__<version>__<host>____<id>.dm
    const size_t at = study.find("__" + host + "____");
    ASSERT_NE(at, std::string::npos) << study;
    const std::string version = study.substr(6, at - 6);
    const std::string id = study.substr(at + 2 + host.size() + 4, 64);
    ASSERT_EQ(id.size(), 64u) << study;
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(home / ".local/state/Orvanta/Log"))
      if (e.path().extension() == ".html") pages.push_back(e.path().filename());
    EXPECT_EQ(pages, std::vector<std::string>{"Orvanta_LOG__" + version + "_" + host + "__" + id + ".html"});
  }
}

// Every entry below folder whose owner is not uid, one a line.
std::string NotOwnedBy(const std::string& folder, uid_t uid) {
  std::string out;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    struct stat st;
    if (lstat(e.path().c_str(), &st) != 0 || st.st_uid != uid) out += e.path().string() + "\n";
  }
  return out;
}

// Every entry below folder, one a line.
std::string Entries(const std::string& folder) {
  std::string out;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) out += e.path().string() + "\n";
  return out;
}

// A start as root for a user (sudo with the user's HOME kept, pkexec) makes
// its entries as root's: below the user's home they would keep the user out
// (a state folder and a lock of root's) or be left where the user cannot
// remove them. It makes nothing there: it is refused with its line, and the
// user's own start then runs. A home the user had started in first is the
// same.
TEST(StartEdges, AStartAsRootInAUsersHomeMakesNothingThere) {
  if (geteuid() != 0) GTEST_SKIP() << "starting as root and as a plain user needs root";
  constexpr uid_t kUser = 65534;
  // A copy of the program and its SDK folder the plain user may run.
  TempDir kit;
  const std::string exe = kit / "Orvanta__LNX_X64.w.elf";
  std::filesystem::copy_file(ORVANTA_EXE, exe);
  std::filesystem::copy(std::string(ORVANTA_BINARY_DIR) + "/sdk", kit / "sdk", std::filesystem::copy_options::recursive);
  ASSERT_EQ(system(("chmod -R u=rwX,go=rX '" + kit.Path + "' && chmod 0755 '" + exe + "'").c_str()), 0);
  const struct {
    const char* What;
    std::vector<std::string> Env;
    bool StartedBefore;  // the user started in the home first
  } rows[] = {
      {"sudo, a fresh home", {"SUDO_UID=65534", "SUDO_GID=65534", "SUDO_USER=nobody"}, false},
      {"pkexec, a fresh home", {"PKEXEC_UID=65534"}, false},
      {"sudo, a home the user started in", {"SUDO_UID=65534", "SUDO_GID=65534", "SUDO_USER=nobody"}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    TempDir home;
    EntryPackageSeed(home.Path);
    ASSERT_EQ(system(("chown -R " + std::to_string(kUser) + ":" + std::to_string(kUser) + " '" + home.Path + "'").c_str()), 0);
    std::vector<std::string> env{"Ku5_KoKri=" + kit / "sdk/", "XDG_RUNTIME_DIR=", "SUDO_UID=", "SUDO_GID=",
                                 "SUDO_USER=", "PKEXEC_UID="};
    const auto as_user = [&] {
      return RunOrvantaAs({"unshare", "-m", "--propagation", "private", "sh", "-c",
                           "mount -t tmpfs -o mode=1777 none /dev/shm && exec setpriv --reuid=65534 --regid=65534 "
                           "--clear-groups \"$0\" \"$@\"",
                           exe},
                          home.Path, kMake, env, 300);
    };
    if (row.StartedBefore) ASSERT_TRUE(Made(as_user())) << "the user's first start";
    const std::string before = Entries(home.Path);
    std::vector<std::string> root_env = env;
    root_env.insert(root_env.end(), row.Env.begin(), row.Env.end());
    const RunResult root = RunOrvantaAs({"unshare", "-m", "--propagation", "private", "sh", "-c",
                                         "mount -t tmpfs -o mode=1777 none /dev/shm && exec \"$0\" \"$@\"", exe},
                                        home.Path, kMake, root_env, 300);
    EXPECT_EQ(root.Status, 255) << Tail(root.Out);
    EXPECT_NE(root.Out.find("a start as root makes nothing in another user's folders"), std::string::npos)
        << Tail(root.Out);
    EXPECT_EQ(NotOwnedBy(home.Path, kUser), "") << "made below the user's home as root's";
    EXPECT_EQ(Entries(home.Path), before) << "nothing is made";
    const RunResult next = as_user();
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
    EXPECT_EQ(NotOwnedBy(home.Path, kUser), "");
  }
}

// A -p folder the start may not be able to make beside an XDG folder too
// long for the program's files: the start may fall back to that XDG folder,
// so it is checked with the ones given, and the start is refused before
// anything is made, with that folder's own reason.
TEST(StartEdges, APresetsFallBackIsCheckedBeforeAnythingIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  TempDir outside;
  WriteFile(outside / "file", "a file, not a folder");
  const std::string unmakeable = outside / "file/below";  // no folder can be made below a file
  const struct {
    const char* Preset;
    const char* Variable;
    const char* Label;
  } rows[] = {
      {"P02", "XDG_STATE_HOME", "04 - Dromelith_Custom"},  // the store folder below it
      {"P01", "XDG_DATA_HOME", "03 - Dromelith_Branded"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Preset);
    TempDir home;
    EntryPackageSeed(home.Path);
    const std::string before = Entries(home.Path);
    const std::string xdg = LongPath(outside.Path, 2060);
    const RunResult r = Make(home.Path, "", "", {std::string(row.Variable) + "=" + xdg},
                             {"-p", row.Preset, unmakeable, "-t", "make", "Guessing Game"});
    EXPECT_EQ(r.Status, 255) << Tail(r.Out);
    EXPECT_NE(r.Out.find(std::string("PATH[ ") + row.Label + " ] REFUSED( " + row.Variable + " ): " + xdg),
              std::string::npos)
        << Tail(r.Out);
    EXPECT_EQ(r.Out.find("Cannot Access (Permissions)"), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(Entries(home.Path), before) << "nothing is made";
  }
}

// The host name resolves as a shell line lays it out: a copy of /etc mounted
// over it, with an /etc/hosts of its own (host "orvantahost" at the address
// given, or nowhere), only that file asked, and /etc/hostid as given (none
// when "").
std::string HostLayout(const TempDir& etc, const std::string& address, const std::string& hostid = "") {
  const std::string copy = etc / "etc";
  if (!std::filesystem::exists(copy)) EXPECT_EQ(system(("cp -a /etc '" + copy + "'").c_str()), 0);
  WriteFile(copy + "/hosts", "127.0.0.1 localhost\n" + (address.empty() ? "" : address + " orvantahost\n"));
  WriteFile(copy + "/nsswitch.conf", "hosts: files\n");
  std::filesystem::remove(copy + "/hostid");
  if (!hostid.empty()) WriteFile(copy + "/hostid", hostid);
  return "hostname orvantahost && mount --bind '" + copy + "' /etc &&";
}

// The store files' names, sorted.
std::vector<std::string> StoreNames(const std::string& home) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : Stores(home)) out.push_back(name);
  return out;
}

// The same user on the same host name finds the same stores whatever the
// name resolves to: another address, none. The host id in their names is
// /etc/hostid's where there is one (as the C library's gethostid reads it:
// bytes 12 34 56 78 give the digits 21436587), else derived from the name.
TEST(StartEdges, TheStoresKeepTheirNamesWhateverTheHostNameResolvesTo) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS and mount namespace of its own needs root";
  TempDir home, etc;
  const RunResult first = Make(home.Path, HostLayout(etc, "127.0.1.1"));
  ASSERT_TRUE(Made(first)) << Tail(first.Out);
  const std::vector<std::string> names = StoreNames(home.Path);
  ASSERT_EQ(names.size(), 4u);
  for (const char* address : {"10.9.8.7", "", "127.0.1.1"}) {
    SCOPED_TRACE(*address ? address : "resolving nowhere");
    const RunResult r = Make(home.Path, HostLayout(etc, address));
    EXPECT_TRUE(Made(r)) << Tail(r.Out);
    EXPECT_EQ(r.Out.find("Making New"), std::string::npos) << "no new store";
    EXPECT_EQ(StoreNames(home.Path), names);
  }

  TempDir with_id;
  const RunResult r = Make(with_id.Path, HostLayout(etc, "10.9.8.7", "\x12\x34\x56\x78"));
  ASSERT_TRUE(Made(r)) << Tail(r.Out);
  for (const std::string& name : StoreNames(with_id.Path))
    EXPECT_NE(name.find("____0303030300000000000000000000000021436587"), std::string::npos) << name;
}

// Stores made under an earlier host id (until now the id followed the
// address the name resolved to): with none of this id, the user's stores of
// one other id are found and kept under their names, no new store is made.
// Stores of two other ids cannot be told apart: the start says so and makes
// no new empty store.
TEST(StartEdges, StoresOfAnEarlierHostIdAreFoundAndTwoAreNotGuessed) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS and mount namespace of its own needs root";
  TempDir home, etc;
  ASSERT_TRUE(Made(Make(home.Path, HostLayout(etc, "127.0.1.1"))));
  // The id's digits in the names: after the 32 of the version text.
  const auto renamed = [&](const std::string& digits, bool copy) {
    for (const std::string& name : StoreNames(home.Path)) {
      const size_t at = name.find("____") + 4 + 32;
      std::string other = name;
      other.replace(at, 8, digits);
      if (copy) std::filesystem::copy_file(Custom(home.Path) + name, Custom(home.Path) + other);
      else std::filesystem::rename(Custom(home.Path) + name, Custom(home.Path) + other);
    }
  };
  renamed("1007F000", false);
  const std::vector<std::string> earlier = StoreNames(home.Path);
  ASSERT_EQ(earlier.size(), 4u);
  const RunResult found = Make(home.Path, HostLayout(etc, "10.9.8.7"));
  EXPECT_TRUE(Made(found)) << Tail(found.Out);
  EXPECT_NE(MakeLine(found.Out).find("____030303030000000000000000000000001007F000"), std::string::npos)
      << MakeLine(found.Out);
  EXPECT_EQ(StoreNames(home.Path), earlier) << "no new store";

  renamed("A9080A00", true);
  const std::vector<std::string> two = StoreNames(home.Path);
  ASSERT_EQ(two.size(), 8u);
  const RunResult refused = Make(home.Path, HostLayout(etc, "10.9.8.7"));
  EXPECT_EQ(refused.Status, 255) << Tail(refused.Out);
  EXPECT_NE(MakeLine(refused.Out).find("The user's stores cannot be told apart: " + Custom(home.Path)),
            std::string::npos)
      << Tail(refused.Out);
  EXPECT_EQ(StoreNames(home.Path), two) << "no new store";
}

// What tells which stores are the user's cannot be read: the folder they are
// looked for in (each read of its entries failing in turn), or /etc/hostid
// (its open failing otherwise than "absent"): the start cannot tell which
// stores are the user's, says so and ends; no store is made or changed, and
// the next make is made.
TEST(StartEdges, WhatNamesTheStoresCannotBeReadAndNoNewStoreIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "strace in a namespace of its own needs root";
  TempDir home;
  ASSERT_TRUE(Made(Make(home.Path)));
  const std::string folder = "The user's stores in " + Custom(home.Path) + " cannot be told: the folder cannot be read: ";
  const std::string id = "The host id that names the user's stores cannot be read from /etc/hostid: ";
  // The stores' folder's own reads (the start reads other folders too).
  const std::string stores = Custom(home.Path).substr(0, Custom(home.Path).size() - 1);
  const struct {
    const char* Call;
    const char* Path;  // strace's -P, "" for none
    int When;
    const char* Error;
    std::string Said;
  } rows[] = {
      {"getdents64", stores.c_str(), 1, "EIO", folder + "Input/output error"},
      {"getdents64", stores.c_str(), 1, "ENOMEM", folder + "Cannot allocate memory"},
      {"getdents64", stores.c_str(), 2, "EIO", folder + "Input/output error"},
      {"getdents64", stores.c_str(), 2, "EMFILE", folder + "Too many open files"},
      {"openat,openat2", "/etc/hostid", 1, "EIO", id + "Input/output error"},
      {"openat,openat2", "/etc/hostid", 1, "EMFILE", id + "Too many open files"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Call) + " " + std::to_string(row.When) + " " + row.Error);
    const auto before = Stores(home.Path);
    const std::string only = *row.Path ? std::string(" -P ") + row.Path : "";
    const RunResult r = Make(home.Path, "", std::string("strace -f -qq -o /dev/null") + only + " -e trace=" + row.Call +
                                                " -e inject=" + row.Call + ":error=" + row.Error +
                                                ":when=" + std::to_string(row.When) + " --");
    EXPECT_EQ(r.Status, 255) << Tail(r.Out);
    EXPECT_NE(MakeLine(r.Out).find(row.Said), std::string::npos) << Tail(r.Out);
    EXPECT_TRUE(Stores(home.Path) == before) << "no store made or changed";
    EXPECT_TRUE(Made(Make(home.Path)));
  }
}

// Every name in the store folder, sorted: the stores, their companions and
// the layout state.
std::vector<std::string> CustomNames(const std::string& home) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Custom(home), ec)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// A host may take any bytes as its name but NUL: with "/" and dots in it the
// stores and the layout state are made under its safe form, in the store
// folder itself, and the next start finds them.
TEST(StartEdges, AHostNameOfAnyBytesMakesAndFindsItsStores) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS namespace of its own needs root";
  const struct {
    const char* Host;
    const char* Part;
  } rows[] = {{"a/b", "a_b"}, {"x/../y", "x_.._y"}, {"..", "_."}, {"/", "_"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Host);
    TempDir home;
    const std::string named = std::string("printf '%s' '") + row.Host + "' > /proc/sys/kernel/hostname &&";
    const RunResult first = Make(home.Path, named);
    ASSERT_TRUE(Made(first)) << Tail(first.Out);
    const std::vector<std::string> names = CustomNames(home.Path);
    size_t stores = 0, layouts = 0;
    for (const std::string& name : names) {
      stores += name.find(std::string("__") + row.Part + "____") != std::string::npos;
      layouts += name.rfind(std::string("DxKo.") + row.Part + ".", 0) == 0;
    }
    EXPECT_EQ(stores, 4u) << ::testing::PrintToString(names);
    EXPECT_EQ(layouts, 1u) << ::testing::PrintToString(names);
    const RunResult next = Make(home.Path, named);
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
    EXPECT_EQ(next.Out.find("Making New"), std::string::npos) << "no new store";
    EXPECT_EQ(next.Out.find("DxKo__MADE"), std::string::npos) << "no new layout";
    EXPECT_EQ(CustomNames(home.Path), names);
  }
}

// The host name is read once a run; that read failing (as a sandbox's
// filter answers) ends the start with its line and makes nothing: no empty
// host name under which new stores or a default layout are made. Every
// uname the program makes is failed in turn: one that is not the host
// name's read lets the make run with the user's own stores.
TEST(StartEdges, AFailedReadOfTheHostNameMakesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "strace in a namespace of its own needs root";
  TempDir home, trace;
  ASSERT_TRUE(Made(Make(home.Path)));
  const std::string log = trace / "uname.txt";
  ASSERT_TRUE(Made(Make(home.Path, "", "strace -f -qq -o '" + log + "' -e trace=uname --")));
  const std::string all = ReadFile(log);
  int calls = 0;
  for (size_t at = all.find("uname("); at != std::string::npos; at = all.find("uname(", at + 1)) ++calls;
  ASSERT_GE(calls, 1) << "the host name's read was not traced";
  size_t refused = 0;
  for (int when = 1; when <= calls; ++when)
    for (const char* error : {"EPERM", "EFAULT"}) {
      SCOPED_TRACE(std::string("uname ") + std::to_string(when) + " " + error);
      const std::vector<std::string> before = CustomNames(home.Path);
      const auto stores = Stores(home.Path);
      const RunResult r = Make(home.Path, "", std::string("strace -f -qq -o /dev/null -e trace=uname -e inject=uname:error=") +
                                                  error + ":when=" + std::to_string(when) + " --");
      if (r.Status == 255) {
        ++refused;
        const std::string why = std::string(error) == "EPERM" ? "Operation not permitted" : "Bad address";
        EXPECT_NE(MakeLine(r.Out).find("The host name that names the user's stores cannot be read: uname: " + why),
                  std::string::npos)
            << Tail(r.Out);
      } else {
        EXPECT_TRUE(Made(r)) << Tail(r.Out);
      }
      EXPECT_EQ(r.Out.find("Making New"), std::string::npos) << "no new store";
      EXPECT_EQ(r.Out.find("DxKo__MADE"), std::string::npos) << "no new layout";
      EXPECT_EQ(CustomNames(home.Path), before) << "nothing made in the store folder";
      if (r.Status == 255) EXPECT_TRUE(Stores(home.Path) == stores) << "the stores are kept";
      const RunResult next = Make(home.Path);
      EXPECT_TRUE(Made(next)) << Tail(next.Out);
    }
  EXPECT_EQ(refused, 2u) << "the host name's one read, with each error";
}

// /etc/hostid that is no regular file (a FIFO without a writer held the
// start in its open for ever): each kind ends the start at once with the
// host id's line, nothing is made, and the next start runs.
TEST(StartEdges, AnEtcHostidThatIsNoFileEndsTheStartAtOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS and mount namespace of its own needs root";
  TempDir home, etc;
  ASSERT_TRUE(Made(Make(home.Path, HostLayout(etc, "127.0.1.1"))));
  const std::string hostid = etc / "etc/hostid";
  const std::string id = "The host id that names the user's stores cannot be read from /etc/hostid: ";
  // The stores' folder's own reads (the start reads other folders too).
  const std::string stores = Custom(home.Path).substr(0, Custom(home.Path).size() - 1);
  const struct {
    const char* Kind;
    std::function<void()> Make;
    std::string Said;
  } rows[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(hostid.c_str(), 0644), 0); }, id + "it is not a regular file."},
      {"a socket",
       [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un at{};
         at.sun_family = AF_UNIX;
         ASSERT_LT(hostid.size(), sizeof at.sun_path);
         memcpy(at.sun_path, hostid.c_str(), hostid.size() + 1);
         ASSERT_EQ(bind(fd, (sockaddr*)&at, sizeof at), 0);
         close(fd);
       },
       id + "No such device or address."},
      {"a folder", [&] { ASSERT_EQ(mkdir(hostid.c_str(), 0755), 0); }, id + "Is a directory."},
      {"a device", [&] { ASSERT_EQ(mknod(hostid.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); }, id},
      {"a link to a FIFO",
       [&] {
         ASSERT_EQ(mkfifo((etc / "etc/hostid.fifo").c_str(), 0644), 0);
         ASSERT_EQ(symlink("hostid.fifo", hostid.c_str()), 0);
       },
       id + "it is not a regular file."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Kind);
    const std::string layout = HostLayout(etc, "127.0.1.1");
    std::filesystem::remove(etc / "etc/hostid.fifo");
    row.Make();
    const std::vector<std::string> before = CustomNames(home.Path);
    const auto stores = Stores(home.Path);
    const RunResult r = Make(home.Path, layout);
    EXPECT_EQ(r.Status, 255) << Tail(r.Out);
    EXPECT_NE(MakeLine(r.Out).find(row.Said), std::string::npos) << Tail(r.Out);
    EXPECT_EQ(CustomNames(home.Path), before) << "nothing made";
    EXPECT_TRUE(Stores(home.Path) == stores) << "the stores are kept";
    std::filesystem::remove_all(hostid);
    const RunResult next = Make(home.Path, HostLayout(etc, "127.0.1.1"));
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
  }
}

// A stack-size limit the start cannot run under ends it with a line, never
// a segmentation fault; a low soft limit under a higher hard one is raised
// and the make is made, as it is at the limit the start needs.
TEST(StartEdges, ASmallStackLimitEndsTheStartWithALine) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  const std::string need = std::to_string(HRZ5_START_STACK_KIB);
  TempDir home;
  ASSERT_TRUE(Made(Make(home.Path)));
  const auto stores = Stores(home.Path);
  for (const unsigned long kib :
       {16ul, 32ul, 64ul, 128ul, 256ul, 384ul, HRZ5_START_STACK_KIB - 1}) {
    SCOPED_TRACE(kib);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own frames (its formatting interceptors, the loader's
    // lazy binding of them) overflow 16 KiB before the program's check can
    // write its line: a stack the program alone holds.
    if (kib < 32) {
      printf("a stack of %lu KiB: skipped under the address sanitizer\n", kib);
      continue;
    }
#endif
    const RunResult r = Make(home.Path, "ulimit -s " + std::to_string(kib) + " &&");
    EXPECT_EQ(r.Status, 255) << Tail(r.Out);
    EXPECT_NE(r.Out.find("The stack-size limit (ulimit -s) is " +
                         std::to_string(kib) + " KiB; the program needs " +
                         need + " KiB to start; the start ends."),
              std::string::npos)
        << Tail(r.Out);
    EXPECT_TRUE(Stores(home.Path) == stores) << "the stores are kept";
  }
  for (const std::string& limit :
       {"ulimit -s " + need + " &&",
        std::string("ulimit -H -s 8192 && ulimit -S -s 64 &&")}) {
    SCOPED_TRACE(limit);
    const RunResult r = Make(home.Path, limit);
    EXPECT_TRUE(Made(r)) << Tail(r.Out);
  }
}

// A soft stack limit the start raises reaches every thread: the C library
// fixed the threads' default stack from the limit at exec, so the start
// raises that default too, before any thread is made (the library preload's,
// the signal thread, the brains', any library's). Each thread the make
// starts is traced: its stack (the block less the thread-local storage, as
// clone3 is given it) holds at least what the start needs, and the raise
// comes before the first thread. Limits at the need and above are kept.
TEST(StartEdges, AStackLimitTheStartRaisesReachesEveryThread) {
  if (geteuid() != 0) GTEST_SKIP() << "strace in a namespace of its own needs root";
  TempDir home, trace;
  ASSERT_TRUE(Made(Make(home.Path)));
  const unsigned long need = HRZ5_START_STACK_KIB * 1024;
  for (const unsigned long kib : {16ul, 64ul, 256ul, HRZ5_START_STACK_KIB, 8192ul}) {
    SCOPED_TRACE(kib);
    const std::string log = trace / ("threads" + std::to_string(kib) + ".txt");
    const RunResult r = Make(home.Path, "ulimit -H -s unlimited && ulimit -S -s " + std::to_string(kib) + " &&",
                             "strace -f -qq -o '" + log + "' -e trace=prlimit64,clone,clone3 --");
    ASSERT_TRUE(Made(r)) << Tail(r.Out);
    const std::string all = ReadFile(log);
    size_t threads = 0;
    for (size_t at = all.find("CLONE_THREAD"); at != std::string::npos; at = all.find("CLONE_THREAD", at + 1)) {
      const size_t line = all.rfind('\n', at) + 1;
      const std::string call = all.substr(line, all.find('\n', at) - line);
      const size_t size = call.find("stack_size=");
      ASSERT_NE(size, std::string::npos) << call;
      EXPECT_GE(strtoul(call.c_str() + size + 11, nullptr, 0), need) << call;
      ++threads;
    }
    EXPECT_GE(threads, 2u) << "the make's threads were not traced:\n" << all;
    const size_t raise = all.find("prlimit64(0, RLIMIT_STACK, {rlim_cur=" + std::to_string(HRZ5_START_STACK_KIB) + "*1024");
    if (kib < HRZ5_START_STACK_KIB) {
      ASSERT_NE(raise, std::string::npos) << all;
      EXPECT_LT(raise, all.find("CLONE_THREAD")) << "a thread was made before the raise:\n" << all;
    } else {
      EXPECT_EQ(raise, std::string::npos) << "a limit that holds is kept:\n" << all;
    }
  }
}

// A sandbox's filter that refuses every change of the stack limit
// (setrlimit, and prlimit64 with a new limit, which glibc's setrlimit makes)
// with EPERM; every other call runs.
void StackLimitChangesRefuse() {
  constexpr u32 kArgs = offsetof(seccomp_data, args);
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 11),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_setrlimit, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, RLIMIT_STACK, 8, 7),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_prlimit64, 0, 6),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 8),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, RLIMIT_STACK, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 16),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 20),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
  };
  sock_fprog program{(unsigned short)(sizeof code / sizeof code[0]), code};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
    _exit(120);
}

// A make in a child whose soft stack limit is below the need (the hard one
// unlimited) and whose every change of the limit is refused: the start ends
// with the limit as it is and the reason of the refusal, nothing is made,
// and the next make is made.
TEST(StartEdges, ARefusedRaiseOfTheStackLimitSaysTheLimitAndWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  TempDir home, out;
  ASSERT_TRUE(Made(Make(home.Path)));
  const auto stores = Stores(home.Path);
  const std::vector<std::string> before = CustomNames(home.Path);
  for (const unsigned long kib : {16ul, 64ul, HRZ5_START_STACK_KIB - 1}) {
    SCOPED_TRACE(kib);
    const std::string status = out / "status", text = out / "text";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit small{kib * 1024, RLIM_INFINITY};
      if (setrlimit(RLIMIT_STACK, &small) != 0) _exit(121);
      StackLimitChangesRefuse();
      // The filter holds: the shell could not change the limit either.
      if (setrlimit(RLIMIT_STACK, &small) == 0 || errno != EPERM) _exit(122);
      // The program alone: the tools of a namespace of its own do not run
      // at 16 KiB, and the start ends at this check before its lock.
      const RunResult r = RunOrvantaAs({ORVANTA_EXE}, home.Path, kMake, {"DISPLAY=", "ORVANTA_ALERT_BOX=0"}, 300);
      WriteFile(status, std::to_string(r.Status));
      WriteFile(text, r.Out);
      _exit(0);
    }
    int ended = 0;
    ASSERT_EQ(waitpid(child, &ended, 0), child);
    ASSERT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << ended;
    const std::string said = ReadFile(text);
    EXPECT_EQ(ReadFile(status), "255") << Tail(said);
    EXPECT_NE(said.find("The stack-size limit (ulimit -s) is " + std::to_string(kib) + " KiB; the program needs " +
                        std::to_string(HRZ5_START_STACK_KIB) +
                        " KiB to start, and raising it failed: Operation not permitted; the start ends."),
              std::string::npos)
        << Tail(said);
    EXPECT_EQ(CustomNames(home.Path), before) << "nothing made";
    EXPECT_TRUE(Stores(home.Path) == stores) << "the stores are kept";
  }
  EXPECT_TRUE(Made(Make(home.Path)));
}

// A host name of 64 bytes (the most the system takes) mostly or wholly not
// UTF-8, each such byte three in the names' form: the host's part is
// bounded, so every name made from it fits a file name (255 bytes), the make
// is made, and the next make finds what the first made. Two such names that
// differ only in bytes that are not UTF-8 name different stores.
TEST(StartEdges, AHostNameOfBytesThatAreNotUtf8FitsEveryName) {
  if (geteuid() != 0) GTEST_SKIP() << "a UTS namespace of its own needs root";
  std::string smiles;
  for (int i = 0; i < 16; ++i) smiles += "\xf0\x9f\x98\x80";  // 16 characters of 4 bytes
  const struct {
    const char* What;
    std::string Host;
  } rows[] = {
      {"64 bytes of 0xFF", std::string(64, '\xff')},
      {"63 of 0xFF then 0xFE", std::string(63, '\xff') + "\xfe"},
      {"52 bad bytes", std::string(12, 'h') + std::string(52, '\xfe')},
      {"51 bad bytes, the first past the page's name", std::string(13, 'h') + std::string(51, '\xfe')},
      {"mixed, cut inside a character", "abc" + std::string(30, '\x80') + "\xc3\xa9" + std::string(29, '\xc0')},
      {"the longest UTF-8 of 4-byte characters", smiles},
  };
  std::set<std::string> studies;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    ASSERT_EQ(row.Host.size(), 64u);
    TempDir home;
    const std::string named = "printf '%s' '" + row.Host + "' > /proc/sys/kernel/hostname &&";
    const RunResult first = Make(home.Path, named);
    ASSERT_TRUE(Made(first)) << Tail(first.Out);
    std::vector<std::string> names = CustomNames(home.Path);
    for (const auto& e : std::filesystem::directory_iterator(home / ".local/state/Orvanta/Log"))
      names.push_back(e.path().filename());
    size_t made = 0;
    for (const std::string& name : names) {
      EXPECT_LE(name.size(), 255u) << name;
      made += name.rfind("SELF__", 0) == 0 || name.rfind("HISTORY__", 0) == 0 || name.rfind("DxKo.", 0) == 0 ||
              name.ends_with(".html");
      if (name.rfind("SELF__", 0) == 0 && name.ends_with(".dm")) studies.insert(name);
    }
    EXPECT_EQ(made, 6u) << ::testing::PrintToString(names);
    const RunResult next = Make(home.Path, named);
    EXPECT_TRUE(Made(next)) << Tail(next.Out);
    EXPECT_EQ(next.Out.find("Making New"), std::string::npos) << "no new store";
    EXPECT_EQ(next.Out.find("DxKo__MADE"), std::string::npos) << "no new layout";
  }
  EXPECT_EQ(studies.size(), std::size(rows)) << "each host its own stores";
}

}  // namespace
