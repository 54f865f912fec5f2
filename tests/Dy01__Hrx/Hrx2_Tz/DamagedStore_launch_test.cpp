// Damaged user stores through the real program: stores a make saved, one of
// them damaged where the open loads collection 1's records (the header's
// descriptor of them, or their bytes at the end of the file). The next make
// sets that store aside byte for byte, makes a new one, names the kept copy
// in its line and ends without a signal; the make after it opens what the
// first one saved.
#include <gtest/gtest.h>

#include <string.h>

#include <filesystem>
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
