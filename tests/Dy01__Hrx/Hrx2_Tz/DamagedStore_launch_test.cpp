// Damaged user stores through the real program: stores a make saved, one of
// them damaged where the open loads collection 1's records (the header's
// descriptor of them, or their bytes at the end of the file). The next make
// sets that store aside byte for byte, makes a new one, names the kept copy
// in its line and ends without a signal; the make after it opens what the
// first one saved.
#include <gtest/gtest.h>

#include <string.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

constexpr u64 kCollectionsAt = 216;  // the header's descriptor of collection 1's records
constexpr u64 kStoredSizeAt = kCollectionsAt + 112, kLocationAt = kCollectionsAt + 128;

RunResult Make(const std::string& home, const std::string& name) {
  return RunOrvanta(home, {"-t", "make", name}, {"ORVANTA_ALERT_BOX=0"});
}

std::string MadeLine(const std::string& out) {
  for (const char* head : {"\nMADE: ", "\nMAKE FAILED: "}) {
    const size_t at = out.find(head);
    if (at != std::string::npos) return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }
  return "";
}

// The one file of the folder whose name starts with prefix and ends with end.
std::string Only(const std::string& folder, const std::string& prefix, const std::string& end) {
  std::string found;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() >= end.size() &&
        name.compare(name.size() - end.size(), end.size(), end) == 0) {
      EXPECT_TRUE(found.empty()) << "two: " << found << " and " << name;
      found = e.path().string();
    }
  }
  return found;
}

void Write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  fclose(f);
}

u64 Word(const std::string& f, u64 at, u32 width) {
  u64 v = 0;
  memcpy(&v, f.data() + at, width);
  return v;
}

enum Damage { kFlipInRecords, kLocationPastEnd, kLocationOnOtherBytes };

// The damage leaves the header's own CRC (bytes 0-7) right: only the load of
// collection 1's records can find it.
std::string Damaged(std::string f, Damage d) {
  const u64 stored = Word(f, kStoredSizeAt, 4), at = Word(f, kLocationAt, 8);
  EXPECT_EQ(at + stored, f.size()) << "collection 1's records are saved last";
  switch (d) {
    case kFlipInRecords: f[at + stored / 2] ^= 0x5A; break;
    case kLocationPastEnd: {
      const u64 past = f.size() + 4096;
      memcpy(&f[kLocationAt], &past, 8);
      break;
    }
    case kLocationOnOtherBytes: {
      const u64 first = 1920;  // the first block's bytes: not the records, so their CRC fails
      memcpy(&f[kLocationAt], &first, 8);
      break;
    }
  }
  return f;
}

}  // namespace

TEST(DamagedStore, ARefusedCollectionLoadSetsTheStoreAsideAndTheNextStartWorks) {
  const struct {
    const char* Store;  // file name prefix
    const char* Name;   // as the make's line says it
    Damage What;
  } cases[] = {
      {"SELF__", "study", kFlipInRecords},
      {"HISTORY__", "attic", kFlipInRecords},
      {"SELF__", "study", kLocationPastEnd},
      {"SELF__", "study", kLocationOnOtherBytes},
  };
  TempDir made;
  ASSERT_EQ(Make(made.Path, "Calculator").Status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " damage " + std::to_string(c.What));
    TempDir home;
    std::filesystem::copy(made.Path, home.Path, std::filesystem::copy_options::recursive |
                                                    std::filesystem::copy_options::overwrite_existing);
    const std::string folder = home.Path + "/.local/state/Orvanta/Dromelith_Custom";
    const std::string store = Only(folder, c.Store, ".dm");
    ASSERT_FALSE(store.empty());
    const std::string bad = Damaged(ReadFile(store), c.What);
    Write(store, bad);

    const RunResult first = Make(home.Path, "x");
    ASSERT_TRUE(first.Status == 0 || first.Status == 1) << first.Status << "\n" << Tail(first.Out);
    EXPECT_EQ(first.Out.find("Received SIG"), std::string::npos) << Tail(first.Out);
    const std::string aside = Only(folder, std::filesystem::path(store).filename().string() + ".refused-", "");
    ASSERT_FALSE(aside.empty()) << Tail(first.Out);
    EXPECT_EQ(ReadFile(aside), bad) << "kept byte for byte";
    EXPECT_NE(MadeLine(first.Out).find("; the " + std::string(c.Name) + " store could not be opened and was set aside as " + aside),
              std::string::npos)
        << MadeLine(first.Out);
    EXPECT_TRUE(std::filesystem::exists(store)) << "a new store in its place";

    const RunResult second = Make(home.Path, "x");
    EXPECT_TRUE(second.Status == 0 || second.Status == 1) << second.Status << "\n" << Tail(second.Out);
    EXPECT_EQ(second.Out.find("Refused File Kept"), std::string::npos) << Tail(second.Out);
    EXPECT_EQ(second.Out.find("Fails Check"), std::string::npos) << Tail(second.Out);
  }
}

namespace {

// The program in namespaces of its own (mounts, host name): the host name
// set to any bytes (the system takes any but NUL, up to 64), and with a
// password file given, run as the plain user 65534 under the name that file
// gives it, as a user renamed in the password database.
constexpr char kNamespaces[] = R"(
import os, socket, subprocess, sys
socket.sethostname(bytes.fromhex(sys.argv[1]))
subprocess.check_call(["mount", "-t", "tmpfs", "-o", "mode=1777", "none", "/dev/shm"])
if sys.argv[2]:
    subprocess.check_call(["mount", "--bind", sys.argv[2], "/etc/passwd"])
    os.setgroups([]); os.setgid(65534); os.setuid(65534)
os.execv(sys.argv[3], sys.argv[3:])
)";
constexpr uid_t kPlainUser = 65534;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

// A copy of the program and its SDK folder the plain user may run too.
struct Kit {
  TempDir Folder;
  std::string Exe = Folder / "Orvanta__LNX_X64.w.elf";
  Kit() {
    std::filesystem::copy_file(ORVANTA_EXE, Exe);
    std::filesystem::copy(std::string(ORVANTA_BINARY_DIR) + "/sdk", Folder / "sdk",
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(system(("chmod -R u=rwX,go=rX '" + Folder.Path + "' && chmod 0755 '" + Exe + "'").c_str()), 0);
  }
};

RunResult MakeUnder(const Kit& kit, const std::string& home, const std::string& host, const std::string& passwd,
                    const std::string& name) {
  return RunOrvantaAs({"unshare", "-m", "--propagation", "private", "--uts", "python3", "-c", kNamespaces, Hex(host),
                       passwd, kit.Exe},
                      home, {"-t", "make", name},
                      {"ORVANTA_ALERT_BOX=0", "Ku5_KoKri=" + kit.Folder / "sdk/", "XDG_RUNTIME_DIR=", "USER=",
                       "LOGNAME="},
                      300);
}

bool Made(const RunResult& r) { return r.Status == 0 && MadeLine(r.Out).rfind("MADE: ", 0) == 0; }

// Every name of the folder with its bytes.
std::map<std::string, std::string> Named(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = ReadFile(e.path().string());
  return out;
}

}  // namespace

// A damaged store under every host name the system takes is set aside with
// its companion and the make is MADE: under host parts whose kept names do
// not fit a file name whole (64 bytes that are not UTF-8 make the bounded
// part of 165 bytes), and under those where the store's kept name fits and
// its companion's does not (147 bytes for the study, 144 for the attic), as
// under 64 letters. The next make opens the new store and leaves the kept
// pair as it is: the kept store keeps its companion.
TEST(DamagedStore, UnderEveryHostNameAStoreIsSetAsideWithItsCompanion) {
  if (geteuid() != 0) GTEST_SKIP() << "a host name of its own needs root";
  const struct {
    std::string Host;
    const char* Store;
    const char* Name;
  } rows[] = {
      {std::string(64, 'h'), "SELF__", "study"},
      {std::string(21, 'h') + std::string(42, '\xff'), "SELF__", "study"},       // a part of 147 bytes
      {std::string(24, 'h') + std::string(40, '\xff'), "HISTORY__", "attic"},    // 144
      {std::string(64, '\xff'), "SELF__", "study"},                               // the bounded 165
      {std::string(64, '\xff'), "HISTORY__", "attic"},
  };
  Kit kit;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Name) + " under a host of " + Hex(row.Host));
    TempDir home;
    const RunResult first = MakeUnder(kit, home.Path, row.Host, "", "Calculator");
    ASSERT_TRUE(Made(first)) << Tail(first.Out);
    const std::string folder = home.Path + "/.local/state/Orvanta/Dromelith_Custom";
    const std::string store = Only(folder, row.Store, ".dm");
    ASSERT_FALSE(store.empty());
    const std::string bad = Damaged(ReadFile(store), kFlipInRecords), companion = ReadFile(store + "c");
    Write(store, bad);
    const auto before = Named(folder);

    const RunResult second = MakeUnder(kit, home.Path, row.Host, "", "Calculator");
    EXPECT_TRUE(Made(second)) << Tail(second.Out);
    EXPECT_EQ(second.Out.find("Cannot Be Kept"), std::string::npos) << Tail(second.Out);
    // The kept pair: the only names the folder did not have, one with the
    // damaged bytes, one with the companion's, names of one form.
    std::map<std::string, std::string> kept = Named(folder);
    for (const auto& [name, bytes] : before) kept.erase(name);
    ASSERT_EQ(kept.size(), 2u) << Tail(second.Out);
    std::string kept_store, kept_companion;
    for (const auto& [name, bytes] : kept) (bytes == bad ? kept_store : kept_companion) = name;
    ASSERT_FALSE(kept_store.empty());
    EXPECT_EQ(kept[kept_companion], companion);
    const size_t at = kept_store.find(".dm.refused-");
    ASSERT_NE(at, std::string::npos) << kept_store;
    EXPECT_EQ(kept_companion, kept_store.substr(0, at) + ".dmc" + kept_store.substr(at + 3));
    EXPECT_NE(MadeLine(second.Out).find(" store could not be opened and was set aside as " + folder + "/" + kept_store),
              std::string::npos)
        << MadeLine(second.Out);
    EXPECT_TRUE(std::filesystem::exists(store)) << "a new store in its place";

    const RunResult third = MakeUnder(kit, home.Path, row.Host, "", "Calculator");
    EXPECT_TRUE(Made(third)) << Tail(third.Out);
    EXPECT_EQ(third.Out.find("Refused File"), std::string::npos) << Tail(third.Out);
    for (const auto& [name, bytes] : kept) EXPECT_EQ(ReadFile(folder + "/" + name), bytes) << name;
  }
}

// A user renamed in the password database to a name of any length beside a
// long host name, or to a name holding "/": two makes MADE, the second
// finding the layout state and the stores the first made, one layout state
// in the user's store folder.
TEST(UserNames, AnyUserNameBesideAnyHostNameStartsAndFindsItsStores) {
  if (geteuid() != 0) GTEST_SKIP() << "a password file and a host name of their own need root";
  const struct {
    std::string Host, User;
  } rows[] = {
      {std::string(64, 'h'), std::string(180, 'u')},  // 257 bytes in the layout state's name as it was
      {std::string(64, '\xff'), std::string(79, 'u')},
      {std::string(64, '\xff'), std::string(1000, 'w')},
      {std::string(64, 'h'), "a/b"},
      {"box", "../x"},
      // A host name holding a byte FILEGET refuses in a name: its layout
      // state and log page take a part it reads back.
      {"box:1", "ann"},
  };
  Kit kit;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.User.substr(0, 20) + " of " + std::to_string(row.User.size()) + " bytes under a host of " +
                 Hex(row.Host));
    TempDir home, etc;
    std::string passwd;
    for (const std::string& line : {std::string("root:x:0:0:root:/root:/bin/sh"),
                                    row.User + ":x:65534:65534:Renamed:/nonexistent:/usr/sbin/nologin"})
      passwd += line + "\n";
    WriteFile(etc / "passwd", passwd);
    ASSERT_EQ(chmod((etc / "passwd").c_str(), 0644), 0);
    EntryPackageSeed(home.Path);
    ASSERT_EQ(system(("chown -R 65534:65534 '" + home.Path + "'").c_str()), 0);
    const RunResult first = MakeUnder(kit, home.Path, row.Host, etc / "passwd", "Calculator");
    ASSERT_TRUE(Made(first)) << Tail(first.Out);
    EXPECT_NE(first.Out.find("DxKo__MADE: "), std::string::npos) << Tail(first.Out);
    const RunResult second = MakeUnder(kit, home.Path, row.Host, etc / "passwd", "Calculator");
    EXPECT_TRUE(Made(second)) << Tail(second.Out);
    EXPECT_NE(second.Out.find("DxKo_FOUND: Good to Use"), std::string::npos) << Tail(second.Out);
    EXPECT_EQ(second.Out.find("TxKu Making New"), std::string::npos) << "the first make's stores" << Tail(second.Out);
    const std::string folder = home.Path + "/.local/state/Orvanta/Dromelith_Custom";
    size_t layouts = 0;
    for (const auto& [name, bytes] : Named(folder))
      if (name.rfind("DxKo.", 0) == 0) {
        ++layouts;
        EXPECT_LE(name.size(), 255u);
      }
    EXPECT_EQ(layouts, 1u);
    struct stat st;
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.Path))
      EXPECT_TRUE(lstat(e.path().c_str(), &st) == 0 && st.st_uid == kPlainUser) << e.path();
  }
}
