#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "Hra4_Bru.h"
#include "PackageSupport.h"

using namespace orvanta_test;
using namespace package_test;

namespace {

std::string Entry(u32 index) {
  const Hrx2_Tz__EntryRecord* table = (const Hrx2_Tz__EntryRecord*)SyKi_l.EntryTable;
  return std::string((const char*)(uintptr_t)table[index].Offset, (u32)table[index].Size);
}

// The source the renderer gives the compiler: header, both preludes, program.
std::string ProgramSource(u32 program) {
  return "#version 450\nlayout( local_size_x = 8, local_size_y = 8, local_size_z = 1) in;\n\n" + Entry(56) +
         Entry(57) + Entry(program);
}

int Compile(const std::string& source, u32* size, u32** words) {
  auto compile = (Hrx2_Tz__CompileFn)SyKi_l.ShaderModule.Entry;
  return compile(nullptr, "P020_JiJa06__MANDELBROT_0048", 20, (u32)source.size() + 1, source.c_str(), size, words);
}

class PackageLoad : public PackageEnv {
 protected:
  char Name[HRX2_NAME_BUFFER] = {};
  const char* LocalFolders[1] = {};
  const char* Remote[4] = {"http://127.0.0.1:1/a/", "http://127.0.0.1:1/b/", "http://127.0.0.1:1/c/",
                           "http://127.0.0.1:1/d/"};
  // The request the start-up makes.
  Hrx2_Tz__PackageRequest Request() {
    LocalFolders[0] = Local.c_str();
    Hrx2_Tz__PackageRequest r{};
    r.Flags = 0x18;
    r.LocalFolders = LocalFolders;
    r.LocalCount = 1;
    r.RemoteLocations = Remote;
    r.RemoteCount = 4;
    r.Name = Name;
    return r;
  }
};

TEST_F(PackageLoad, BuiltPackageLoadsRelocatesAndCompiles) {
  const std::string package = BuiltPackage();
  ASSERT_GT(package.size(), 1040u);
  WriteFile(Branded + "SyKwi.000.dm", package);
  Hrx2_Tz__PackageRequest request = Request();
  ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_OK) << All();
  EXPECT_EQ(Find("FILEGET[ 1/6 ]_FOUND: SyKwi.000.dm", 177).size(), 1u) << All();
  EXPECT_EQ(Find("DM_INIT__FOUND: SyKwi.000.dm @ " + Branded, 81).size(), 1u) << All();

  ASSERT_NE(SyKi_l.EntryTable, nullptr);
  EXPECT_EQ((u8*)SyKi_l.EntryTable - 32, (u8*)request.Data);
  EXPECT_EQ(Entry(20).rfind("// JiJa06__MANDELBROT", 0), 0u);
  EXPECT_EQ(Entry(59).substr(1, 3), "PNG");
  ASSERT_NE(SyKi_l.ShaderModule.Entry, nullptr);
  EXPECT_GE(SyKi_l.ShaderModule.Descriptor, 0);
  // The package's module is named by the package's digest: programs compiled
  // by it and kept on disk belong to this package alone.
  char digest[65];
  Hrx2_Tz__Sha256Hex(package.data(), package.size(), digest);
  EXPECT_EQ(std::string(Hrx2_Tz__CompilerIdentity()), std::string("package ") + digest);

  for (u32 program : {4u, 15u, 20u, 50u}) {
    u32 size = 0;
    u32* words = nullptr;
    ASSERT_NE(Compile(ProgramSource(program), &size, &words), 0) << EXO__ToKz__Va_vvkutf8[program] << All();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words[0], 0x07230203u);
    EXPECT_EQ(size % 4, 0u);
    EXPECT_GT(size, 20u);
    free(words);
  }
  u32 size = 7;
  u32* words = nullptr;
  EXPECT_EQ(Compile(ProgramSource(20) + "\nthis is not GLSL\n", &size, &words), 0);
  EXPECT_EQ(words, nullptr);
  EXPECT_EQ(size, 0u);

  EXPECT_EQ(Hrx2_Tz__EntryPackageUnload(nullptr, 1), 0);
  EXPECT_EQ(SyKi_l.EntryTable, nullptr);
  EXPECT_EQ(SyKi_l.ShaderModule.Handle, nullptr);
  EXPECT_EQ(SyKi_l.ShaderModule.Entry, nullptr);
  EXPECT_STREQ(Hrx2_Tz__CompilerIdentity(), "") << "nothing kept or taken without a module";
}

// Each corrupt package at the primary path is logged, removed, freed, and the
// search finds the good one in the launch folder.
TEST_F(PackageLoad, CorruptPackagesAreRemovedAndTheSearchGoesOn) {
  const std::string good = BuiltPackage();
  auto patch = [&](u64 at, u64 value) {
    std::string s = good;
    memcpy(s.data() + at, &value, 8);
    return s;
  };
  struct Case {
    const char* What;
    std::string Bytes;
  };
  const Case cases[] = {
      {"wrong magic", patch(0, 0x82003)},
      {"short file", good.substr(0, 1039)},
      {"header only", good.substr(0, 1040)},
      {"entry count 62", patch(8, 62)},
      {"offset inside the table", patch(32 + 16 * 5, 1000)},
      {"entry past the end", patch(32 + 16 * 62 + 8, good.size())},
      {"offset past the end", patch(32 + 16 * 30, 1ull << 62)},
      {"offset wraps round", patch(32 + 16 * 58, ~0ull - 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearLog();
    WriteFile(Branded + "SyKwi.000.dm", c.Bytes);
    WriteFile(Local + "SyKwi.000.dm", good);
    Hrx2_Tz__PackageRequest request = Request();
    ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_OK) << All();
    EXPECT_EQ(Find("Corrupt ENTRY Dromelith. Please reinstall to recover.", 87).size(), 1u) << All();
    EXPECT_EQ(Find("ERS " + Branded + "SyKwi.000.dm", 81).size(), 1u) << All();
    EXPECT_EQ(Find("CONTENT RELOCATED: " + Branded + "SyKwi.000.dm from " + Local + "SyKwi.000.dm", 178).size(), 1u);
    EXPECT_EQ(Find("FILEGET[ 2/6 ]_FOUND", 177).size(), 1u) << All();
    EXPECT_EQ(ReadFile(Branded + "SyKwi.000.dm"), good);
    EXPECT_FALSE(FileExists(Local + "SyKwi.000.dm"));
    EXPECT_NE(SyKi_l.ShaderModule.Entry, nullptr);
    Hrx2_Tz__EntryPackageUnload(nullptr, 1);
  }
}

// A package in a folder is checked like a download: one flipped bit in a
// prelude passes every structural test but not the digest, so the copy is
// logged, removed, and the search goes on to a good one.
TEST_F(PackageLoad, DamagedLocalPackageIsRemovedAndTheSearchGoesOn) {
  const std::string good = BuiltPackage();
  std::string damaged = good;
  u64 prelude = 0;
  memcpy(&prelude, good.data() + 32 + 16 * 56, 8);
  damaged[prelude + 10] ^= 0x04;
  ASSERT_EQ(Hrx2_Tz__EntryPackageValid(damaged.data(), damaged.size()), 1);
  WriteFile(Branded + "SyKwi.000.dm", damaged);
  WriteFile(Local + "SyKwi.000.dm", good);
  Hrx2_Tz__PackageRequest request = Request();
  ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_OK) << All();
  EXPECT_EQ(Find("Untrusted ENTRY Dromelith: SHA-256 ", 87).size(), 1u) << All();
  EXPECT_EQ(Find("ERS " + Branded + "SyKwi.000.dm", 81).size(), 1u) << All();
  EXPECT_EQ(Find("FILEGET[ 2/6 ]_FOUND", 177).size(), 1u) << All();
  EXPECT_EQ(ReadFile(Branded + "SyKwi.000.dm"), good);
  EXPECT_EQ(Entry(56), good.substr(prelude, Entry(56).size()));
}

// A package trusted through the setting loads although the build does not know it.
TEST_F(PackageLoad, ConfiguredDigestIsTrusted) {
  std::string edited = BuiltPackage();
  u64 program = 0;
  memcpy(&program, edited.data() + 32 + 16 * 20, 8);
  edited[program + 3] = '#';  // inside the leading comment
  WriteFile(Branded + "SyKwi.000.dm", edited);
  char digest[65];
  Hrx2_Tz__Sha256Hex(edited.data(), edited.size(), digest);
  SetEnv("ORVANTA_ENTRY_PACKAGE_SHA256", digest);
  Hrx2_Tz__PackageRequest request = Request();
  ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_OK) << All();
  EXPECT_EQ(Find("Untrusted", 87).size(), 0u) << All();
  EXPECT_EQ(Entry(20)[3], '#');
}

// A package trusted only through the settings file, with that file unreadable
// for one load: a failure of the system, not damage of the package. The load
// ends with the package byte for byte as it was and a line that says why;
// nothing is removed or downloaded. Once the file reads again, the next load
// takes the package. A digest list longer than a settings line (63 digests,
// written by hand) is no empty list either.
TEST_F(PackageLoad, SettingsThatCannotBeReadKeepAPackageTheyTrust) {
  std::string edited = BuiltPackage();
  u64 program = 0;
  memcpy(&program, edited.data() + 32 + 16 * 20, 8);
  edited[program + 3] = '#';  // inside the leading comment: trusted only by the setting
  char digest[65];
  Hrx2_Tz__Sha256Hex(edited.data(), edited.size(), digest);
  std::string others;
  for (int i = 0; i < 62; ++i) others += std::string(64, "0123456789abcdef"[i % 16]) + " ";
  const std::string security = Home.Path + "/security/", settings = security + "Orvanta.settings.ini";
  SyKi_l.Paths[SYKI_PATH_SECURITY] = (char*)security.c_str();
  const std::string readable = "entry_package_sha256: " + others.substr(0, 61 * 65) + digest + "\n";
  const struct {
    const char* What;
    std::function<void()> Lay;
    const char* Reason;
  } cases[] = {
      {"a folder at the settings' name", [&] { ASSERT_EQ(mkdir(settings.c_str(), 0700), 0); }, "Is a directory"},
      {"a FIFO at the settings' name", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }, "Invalid argument"},
      {"63 digests on the line, its own the last",
       [&] { WriteFile(settings, "entry_package_sha256: " + others + digest + "\n"); },
       "the line of entry_package_sha256 is longer than 4095 bytes"},
  };
  ASSERT_GT(("entry_package_sha256: " + others + digest).size(), 4095u);
  ASSERT_LT(readable.size(), 4096u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ClearLog();
    std::filesystem::remove_all(security);
    std::filesystem::create_directories(security);
    WriteFile(Branded + "SyKwi.000.dm", edited);
    c.Lay();
    Hrx2_Tz__PackageRequest request = Request();
    EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), HRX2_PACKAGE_KEPT) << All();
    EXPECT_TRUE(ReadFile(Branded + "SyKwi.000.dm") == edited) << "the package was changed";
    EXPECT_EQ(Find("READ_FAILED: " + settings + ": " + c.Reason).size(), 1u) << All();
    EXPECT_EQ(Find("Unchecked ENTRY Dromelith: the settings that list its trusted digests cannot be read", 87).size(),
              1u)
        << All();
    EXPECT_EQ(Find("KEPT " + Branded + "SyKwi.000.dm: the system failed to take it, not its bytes", 87).size(), 1u)
        << All();
    EXPECT_EQ(Find("Untrusted").size(), 0u) << All();
    EXPECT_EQ(Find("ERS ").size(), 0u) << All();
    EXPECT_EQ(Find("NETSERV Start Download").size(), 0u) << All();
    EXPECT_EQ(request.Data, nullptr);

    std::filesystem::remove_all(settings);
    WriteFile(settings, readable);
    Hrx2_Tz__PackageRequest again = Request();
    ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &again), ORV_OK) << All();
    EXPECT_EQ(Entry(20)[3], '#');
    Hrx2_Tz__EntryPackageUnload(nullptr, 1);
  }
}

// Adding a digest to a list that cannot be read stores nothing: the list the
// user wrote is not replaced by the one digest.
TEST_F(PackageLoad, ATrustedDigestIsNotAddedOverSettingsThatCannotBeRead) {
  const std::string security = Home.Path + "/security/", settings = security + "Orvanta.settings.ini";
  SyKi_l.Paths[SYKI_PATH_SECURITY] = (char*)security.c_str();
  std::filesystem::create_directories(security);
  std::string list;
  for (int i = 0; i < 63; ++i) list += std::string(64, "0123456789abcdef"[i % 16]) + " ";
  const std::string text = "entry_package_sha256: " + list + "\nother: 1\n";
  WriteFile(settings, text);
  EXPECT_EQ(Hrx2_Tz__TrustedDigestAdd(nullptr, BuiltDigest()), 0);
  EXPECT_TRUE(ReadFile(settings) == text) << "the settings were changed";
}

// The steps of the take that a failure of the system can stop, each made to
// fail in turn: the read of the file (LAUNCH slot +256, for the one path
// given), the module's load from memory (+120) and its entry (+136).
int gFailure = 0;
std::string gUnreadable;
void* ReadFailing(HriKx_v* ctx, const char* path, u64* size) {
  if (gUnreadable != path) return MoDz__Table.FileRead(ctx, path, size);
  *size = 0;
  errno = gFailure;
  return nullptr;
}
void* LoadFailing(HriKx_v*, const void*, u32, int* descriptor) {
  *descriptor = -1;
  errno = gFailure;
  return nullptr;
}
void* EntryMissing(HriKx_v*, void*, const char*) { return nullptr; }

// A package is removed only for its own bytes. A failure of the system (no
// memory, an I/O error, no descriptor, a module the system cannot load) ends
// the load with the file as it was: nothing removed, nothing downloaded over
// it, nothing held. Once the system works again the next load takes it.
TEST_F(PackageLoad, AFailureOfTheSystemKeepsThePackageAndEndsTheLoad) {
  const std::string good = BuiltPackage();
  enum Step { READ, LOAD, ENTRY };
  const struct {
    const char* What;
    Step At;
    int Error;
    bool InLaunchFolder;  // the package waits in the launch folder, not in place
    const char* Line;     // the line that says why, before the path's end
  } cases[] = {
      {"no memory to read it", READ, ENOMEM, false, "cannot be read: Cannot allocate memory; the file is kept"},
      {"an I/O error reading it", READ, EIO, false, "cannot be read: Input/output error; the file is kept"},
      {"no descriptor to read it", READ, EMFILE, false, "cannot be read: Too many open files; the file is kept"},
      {"an I/O error reading the launch folder's copy", READ, EIO, true,
       "cannot be read: Input/output error; the file is kept"},
      {"a module the system cannot load", LOAD, ENOMEM, false, ": the system failed to take it, not its bytes"},
      {"no descriptor for the module", LOAD, EMFILE, false, ": the system failed to take it, not its bytes"},
      {"a module without its entry", ENTRY, 0, false, ": the system failed to take it, not its bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ClearLog();
    std::filesystem::remove(Branded + "SyKwi.000.dm");
    std::filesystem::remove(Local + "SyKwi.000.dm");
    const std::string file = (c.InLaunchFolder ? Local : Branded) + "SyKwi.000.dm";
    WriteFile(file, good);
    gFailure = c.Error;
    gUnreadable = c.At == READ ? file : "";
    if (c.At == READ) Launch.FileRead = ReadFailing;
    if (c.At == LOAD) Launch.DsoLoadMemory = LoadFailing;
    if (c.At == ENTRY) Launch.DsoSymbol = EntryMissing;
    Hrx2_Tz__PackageRequest request = Request();
    EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), HRX2_PACKAGE_KEPT) << All();
    Launch.FileRead = MoDz__Table.FileRead;
    Launch.DsoLoadMemory = MoDz__Table.DsoLoadMemory;
    Launch.DsoSymbol = MoDz__Table.DsoSymbol;
    const std::string said = c.At == READ ? "FILEGET STOPPED: " + file + " " + c.Line : "KEPT " + file + c.Line;
    EXPECT_EQ(Find(said, c.At == READ ? 183 : 87).size(), 1u) << All();
    EXPECT_EQ(ReadFile(file), good);
    EXPECT_EQ(Find("ERS ").size(), 0u) << All();
    EXPECT_EQ(Find("NETSERV Start Download").size(), 0u) << All();
    EXPECT_EQ(Find("DM_INIT__FOUND").size(), 0u) << All();
    EXPECT_EQ(request.Data, nullptr);
    EXPECT_EQ(SyKi_l.EntryTable, nullptr);
    EXPECT_EQ(SyKi_l.ShaderModule.Handle, nullptr);
    EXPECT_STREQ(Hrx2_Tz__CompilerIdentity(), "");

    Hrx2_Tz__PackageRequest again = Request();
    ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &again), ORV_OK) << All();
    EXPECT_EQ(ReadFile(Branded + "SyKwi.000.dm"), good);
    EXPECT_NE(SyKi_l.ShaderModule.Entry, nullptr);
    Hrx2_Tz__EntryPackageUnload(nullptr, 1);
  }
}

TEST_F(PackageLoad, NothingAnywhereFailsEveryLocation) {
  Hrx2_Tz__PackageRequest request = Request();
  EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_ALL_FAILED);
  EXPECT_EQ(Find("_MISS: SyKwi.000.dm", 177).size(), 6u) << All();
  EXPECT_EQ(Find("FILEGET ALL_FAILED ( No More Locations to Try ): Fo=[ ToKa_1 Kry_0 Gwo_4 ] Va=SyKwi.000.dm", 183)
                .size(),
            1u)
      << All();
  EXPECT_EQ(SyKi_l.EntryTable, nullptr);
  EXPECT_EQ(request.Data, nullptr);
}

TEST_F(PackageLoad, NodePackageIsFoundOrReportedMissing) {
  char host[] = "box", user[] = "ann";
  SyKi_l.Strings.HostName = host;
  SyKi_l.Strings.UniqueUserName = user;
  Hrx2_Tz__PackageRequest request{};
  request.Flags = 0x18;
  request.Name = Name;
  EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 5, 0, &request), ORV_ALL_FAILED);
  EXPECT_STREQ(Name, "DxKo.box.ann.000.dm");
  EXPECT_STREQ(request.Folder, Custom.c_str());

  WriteFile(Custom + "DxKo.box.ann.000.dm", "[Hri]\nVersion: 1\n");
  Hrx2_Tz__PackageRequest again{};
  again.Flags = 0x18;
  again.Name = Name;
  ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 5, 0, &again), ORV_OK);
  EXPECT_EQ(std::string((const char*)again.Data, again.LoadedSize), "[Hri]\nVersion: 1\n");
  EXPECT_EQ(SyKi_l.EntryTable, nullptr) << "only the start-up package is relocated";
  free(again.Data);
}

class RemotePackage : public PackageLoad {
 protected:
  TempDir Served;
  void SetUp() override {
    PackageLoad::SetUp();
    Hra4_Bru__NETSERV__YaFz();
    ASSERT_NE(Hra4_Bru__Ki_l.Library, nullptr) << "libcurl did not load";
    SetEnv("ORVANTA_PACKAGE_LOCATION_LOOPBACK_HTTP", "1");
  }
  // libcurl stays loaded for the rest of the process, as it does for a run
  // of the program until its shut-down: unloaded here, the thread-local
  // data its libraries (GnuTLS) gave the test's thread leaves a dynamic-TLS
  // entry that points nowhere, which the leak checker's scan at the
  // process's exit trips over.
  void Serve(const std::string& folder, const std::string& bytes) {
    std::filesystem::create_directories(Served.Path + "/" + folder);
    WriteFile(Served.Path + "/" + folder + "/SyKwi.000.dm", bytes);
  }
  Hrx2_Tz__PackageRequest FromSettings() {
    EXPECT_EQ(Hrx2_Tz__RemoteLocationsRead(nullptr), 0u);
    Hrx2_Tz__PackageRequest r = Request();
    r.RemoteLocations = TxKuKro__KuGwu__Va_vpkutf8;
    return r;
  }
};

TEST_F(RemotePackage, CorruptDownloadIsRemovedAndTheNextLocationLoads) {
  const std::string good = BuiltPackage();
  Serve("bad", good.substr(0, 5000));
  Serve("good", good);
  LoopbackServer server(Served.Path);
  ASSERT_GT(server.Pid, 0);
  SetEnv("ORVANTA_PACKAGE_LOCATION_1", server.Url("bad/"));
  SetEnv("ORVANTA_PACKAGE_LOCATION_2", server.Url("good/"));
  char digest[65];
  Hrx2_Tz__Sha256Hex(good.data(), good.size(), digest);
  SetEnv("ORVANTA_ENTRY_PACKAGE_SHA256", std::string("0123, ") + digest);
  Hrx2_Tz__PackageRequest request = FromSettings();

  ASSERT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_OK) << All();
  EXPECT_EQ(Find("Corrupt ENTRY Dromelith", 87).size(), 1u) << All();
  EXPECT_EQ(Find("ERS " + Branded + "SyKwi.000.dm", 81).size(), 1u) << All();
  EXPECT_EQ(Find("FILEGET[ 3/6 ]_FOUND: SyKwi.000.dm", 177).size(), 1u) << All();
  // The log of a find that reordered the locations names the one first before.
  EXPECT_EQ(Find("FILEGET[ 4/6 ]_FOUND: SyKwi.000.dm", 177).at(0).Text.find("@ " + server.Url("bad/")) !=
                std::string::npos,
            true)
      << All();
  EXPECT_EQ(std::string(TxKuKro__KuGwu__Va_vpkutf8[0]), server.Url("good/")) << "a working location goes first";
  EXPECT_EQ(std::string(TxKuKro__KuGwu__Va_vpkutf8[1]), server.Url("bad/"));
  EXPECT_EQ(ReadFile(Branded + "SyKwi.000.dm"), good);
  EXPECT_NE(SyKi_l.ShaderModule.Entry, nullptr);
}

TEST_F(RemotePackage, DownloadWithoutATrustedDigestIsNeverLoaded) {
  std::string other = BuiltPackage();  // a sound package, but not this build's
  other[other.size() - 1] ^= 1;
  Serve("one", other);
  LoopbackServer server(Served.Path);
  ASSERT_GT(server.Pid, 0);
  SetEnv("ORVANTA_PACKAGE_LOCATION_1", server.Url("one/"));
  SetEnv("ORVANTA_ENTRY_PACKAGE_SHA256", std::string(64, 'a'));
  Hrx2_Tz__PackageRequest request = FromSettings();
  EXPECT_EQ(Hrx2_Tz__PackageLoad(nullptr, 1, 0, &request), ORV_ALL_FAILED) << All();
  EXPECT_EQ(Find("Untrusted ENTRY Dromelith: SHA-256 ", 87).size(), 1u) << All();
  EXPECT_FALSE(FileExists(Branded + "SyKwi.000.dm")) << "an untrusted download is not kept for the next start";
  EXPECT_EQ(SyKi_l.ShaderModule.Handle, nullptr);
  EXPECT_EQ(SyKi_l.EntryTable, nullptr);
}

TEST_F(PackageLoad, DownloadLocationsAreHttpsSettings) {
  struct Case {
    const char* Value;
    const char* Loopback;
    const char* Used;
  };
  const Case cases[] = {
      {nullptr, "0", "https://dl1.orvanta.invalid/"},
      {"https://mirror.example.org/pkg/", "0", "https://mirror.example.org/pkg/"},
      {"https://mirror.example.org/pkg", "0", "https://mirror.example.org/pkg/"},
      {"http://mirror.example.org/", "0", "https://dl1.orvanta.invalid/"},
      {"http://127.0.0.1:8080/", "0", "https://dl1.orvanta.invalid/"},
      {"http://127.0.0.1:8080/", "1", "http://127.0.0.1:8080/"},
      {"http://mirror.example.org/", "1", "https://dl1.orvanta.invalid/"},
      {"ftp://127.0.0.1/", "1", "https://dl1.orvanta.invalid/"},
      {"file:///etc/", "1", "https://dl1.orvanta.invalid/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value ? c.Value : "(unset)");
    if (c.Value)
      SetEnv("ORVANTA_PACKAGE_LOCATION_1", c.Value);
    else
      UnsetEnv("ORVANTA_PACKAGE_LOCATION_1");
    SetEnv("ORVANTA_PACKAGE_LOCATION_LOOPBACK_HTTP", c.Loopback);
    u32 refused = Hrx2_Tz__RemoteLocationsRead(nullptr);
    EXPECT_STREQ(TxKuKro__KuGwu__Va_vpkutf8[0], c.Used);
    EXPECT_EQ(refused, strncmp(c.Used, "https://dl1", 11) == 0 && c.Value ? 1u : 0u);
    EXPECT_STREQ(TxKuKro__KuGwu__Va_vpkutf8[3], "https://dl4.orvanta.invalid/");
  }
  UnsetEnv("ORVANTA_PACKAGE_LOCATION_1");
  Hrx2_Tz__RemoteLocationsRead(nullptr);
}

}  // namespace
