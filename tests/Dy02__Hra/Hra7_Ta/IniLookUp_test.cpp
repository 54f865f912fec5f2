// The INI getters and the browse on a file that cannot be read: each answers
// its default (or 0), as for a key or a file that is not there, and errno
// tells the two apart, so that no caller takes a default for the file's
// answer. Real files, real nodes at the name, the real calls failed
// (tests/support/CallFaults.h) and each allocation failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "AllocationFaults.h"
#include "CallFaults.h"
#include "Hra7_Ta.h"
#include "OddNodes.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// A file that several reads of the stream's buffer take, its section [s]
// (section 1) and its keys last.
std::string Lines() {
  std::string text = "[first]\n";
  for (int i = 0; i < 400; ++i) text += "pad" + std::to_string(i) + " = " + std::string(40, 'p') + "\n";
  return text + "[s]\ntext = hello ; a note\nnum = 0x1F\nflag = yes\n";
}

int CountKeys(HriKx_v*, const char*, const char*, const char*, void* user) {
  ++*(int*)user;
  return 1;
}

// What one getter answered, and errno after it.
struct Got {
  const char* Getter;
  bool Found;  // the file's answer (else the default, or an empty text)
  bool Right;  // the answer is the one due for Found
  int Error;
};

// Every getter and the browse on path, once. A getter's answer is the
// file's or its default; nothing else is right. Nothing here allocates but
// the look-ups themselves.
using Answers = std::array<Got, 6>;
Answers AllGetters(const std::string& path) {
  Answers got;
  size_t at = 0;
  char out[64];
  u32 n = HraTa__ToJy_INI__My_vutf8("s", "text", "dflt", out, sizeof out, path.c_str());
  const bool text = strcmp(out, "hello") == 0 && n == 5;
  got[at++] = Got{"text", text, text || (strcmp(out, "dflt") == 0 && n == 4), errno};
  const long number = HraTa__ToJy_INI__My_wi("s", "num", -7, path.c_str());
  got[at++] = Got{"number", number == 31, number == 31 || number == -7, errno};
  const int flag = HraTa__ToJy_INI__My_HyHo_y("s", "flag", -1, path.c_str());
  got[at++] = Got{"yes/no", flag == 1, flag == 1 || flag == -1, errno};
  n = HraTa__ToJy_INI__My__JxRe_vutf8(1, out, sizeof out, path.c_str());
  const bool section = strcmp(out, "s") == 0 && n == 1;
  got[at++] = Got{"section name", section, section || (out[0] == 0 && n == 0), errno};
  n = HraTa__ToJy_INI__My__JyNo_vutf8("s", 2, out, sizeof out, path.c_str());
  const bool key = strcmp(out, "flag") == 0 && n == 4;
  got[at++] = Got{"key name", key, key || (out[0] == 0 && n == 0), errno};
  int keys = 0;
  const int browsed = Hra7_Ta__ToJy_INI__FuTi_y__KoRi(nullptr, CountKeys, path.c_str(), &keys);
  // The browse answers 0 or 1; it is right when 1 comes with every key.
  got[at++] = Got{"browse", browsed == 1 && keys == 403, true, browsed == 1 ? 0 : errno};
  return got;
}

// The getters' answers told in one number for a child's report: the errno
// every getter answered with (each right, all alike), 1000 + i for the
// first wrong answer, 2000 + i for the first errno unlike the first's, 3000
// when found differs from what the file holds.
int Told(const Answers& got, bool found, int browse_error) {
  for (size_t i = 0; i < got.size(); ++i) {
    if (!got[i].Right) return 1000 + (int)i;
    if (got[i].Found != found) return 3000 + (int)i;
    const int due = i + 1 == got.size() ? browse_error : got[0].Error;
    if (got[i].Error != due) return 2000 + (int)i;
  }
  return got[0].Error;
}

// A missing key and a missing file give the default with errno 0; a file
// that is there but cannot be read (no right to it, as a plain user; a
// FIFO, socket, device, folder or a link to /dev/zero at the name) the
// default with the reason, at once.
TEST(IniLookUp, AFileThatCannotBeReadIsToldApartFromAMissingKey) {
  TempDir dir;
  const std::string path = dir / "c.ini";
  struct Case {
    const char* What;
    std::function<int()> Lay;  // OddNode's: a descriptor kept, -1, -2 skip, -3 failed
    bool Found;
    int Getters, Browse;  // errno after the getters, after the browse
    mode_t Type;
  };
  std::vector<Case> cases = {
      {"no file", [] { return -1; }, false, 0, ENOENT, 0},
      {"the file without the keys", [&] { return WriteFile(path, "[first]\na=1\n"), -1; }, false, 0, 0, S_IFREG},
      {"the file with the keys", [&] { return WriteFile(path, Lines()), -1; }, true, 0, 0, S_IFREG},
      {"mode 000, read by a plain user", [&] { return WriteFile(path, Lines()), chmod(path.c_str(), 0), -1; }, false,
       EACCES, EACCES, S_IFREG},
      {"a link to /dev/zero", [&] { return symlink("/dev/zero", path.c_str()) == 0 ? -1 : -3; }, false, EINVAL,
       EINVAL, S_IFLNK},
  };
  for (const OddNode& node : OddNodes()) {
    const int error = node.Type == S_IFDIR ? EISDIR : node.Type == S_IFSOCK ? ENXIO : EINVAL;
    cases.push_back({node.What, [&] { return node.Lay(path); }, false, error, error, node.Type});
  }
  ASSERT_EQ(chmod(dir.Path.c_str(), 0711), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove_all(path);
    const int held = c.Lay();
    if (held == -2) continue;
    ASSERT_NE(held, -3) << strerror(errno);
    if (geteuid() == 0 && c.Type) ASSERT_EQ(lchown(path.c_str(), kPlainUid, kPlainUid), 0);
    const CallFault run = FailCall(
        [&] {
          alarm(60);  // none waits on what is at the name
          return Told(AllGetters(path), c.Found, c.Browse);
        },
        0, 0, true);
    EXPECT_EQ(run.Signal, 0) << "a getter did not come back";
    EXPECT_EQ(run.Answer, c.Getters) << (run.Answer < 1000 ? strerror(run.Answer) : "");
    struct stat st {};
    if (c.Type) {
      ASSERT_EQ(lstat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, c.Type);
    }
    if (held >= 0) close(held);
  }
}

// Each file call of the getters and the browse failed in turn, at every
// count (the file takes several reads of the stream, its keys at the end):
// each answers the file's answer with errno 0, or its default with the
// failed call's errno; never the default with errno 0, which would tell the
// caller the key is not set. The errnos take turns; each at every call with
// ORVANTA_SAVE_CALLS=all.
TEST(IniLookUp, EachFileCallFailedInTurnGivesTheAnswerOrTheFailure) {
  TempDir dir;
  const std::string path = dir / "f.ini";
  WriteFile(path, Lines());
  const char* every_text = getenv("ORVANTA_SAVE_CALLS");
  const bool every = every_text && std::string(every_text) == "all";
  for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
    int calls = 0, failed_answers = 0;
    for (int n = 1;; ++n) {
      const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE("call " + std::to_string(n) + " failed with " + strerror(error));
      const CallFault run = FailCall(
          [&] {
            // One answer failed at most (the failed call is one getter's),
            // with the failed call's errno: the getter's index + 1, or 0.
            const Answers got = AllGetters(path);
            int failed = 0;
            for (size_t i = 0; i < got.size(); ++i) {
              if (!got[i].Right) return 1000 + (int)i;
              if (got[i].Found ? got[i].Error != 0 : got[i].Error != error || failed) return 2000 + (int)i;
              if (!got[i].Found) failed = (int)i + 1;
            }
            return failed;
          },
          n, error);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      EXPECT_LT(run.Answer, 1000) << "system call " << run.Failed << " failed";
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 0);
        calls = run.Calls;
        break;
      }
      if (run.Answer > 0) ++failed_answers;
      if (HasFailure()) return;
    }
    // Six look-ups, each an open, its checks and several reads.
    EXPECT_GT(calls, 30) << "the look-ups' calls were watched";
    EXPECT_GT(failed_answers, 24) << "the failed opens and reads were answered as failures";
  }
}

// FindKey's position is where the key's line begins, after a line longer
// than the line buffer (read in pieces), after a line of exactly 511 bytes
// and for a last line without a line feed; a key in a later section of the
// same name is not looked at.
TEST(IniLookUp, FindKeyTellsWhereTheKeyLineBegins) {
  TempDir dir;
  const std::string path = dir / "p.ini";
  const std::string head = "a=1\n[s]\nlong=" + std::string(700, 'x') + "\nfull=" + std::string(506, 'y') + "\n";
  const std::string text = head + "k = v\nlast=z\n[s]\nlater=1";
  WriteFile(path, text);
  ASSERT_EQ(text.find("full="), head.size() - 512);  // a line of 511 bytes and its line feed
  const struct {
    const char* Key;
    int Found;
    long Position;
    const char* Value;
  } cases[] = {
      {"long", 1, 8, nullptr},
      {"full", 1, (long)text.find("full="), nullptr},
      {"k", 1, (long)head.size(), "v"},
      {"last", 1, (long)text.find("last="), "z"},
      {"later", 0, -2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    FILE* file = fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char out[INI_LINE_BUFFER] = "";
    i64 position = -2;
    EXPECT_EQ(HraTa__ToJy_INI__FindKey(file, "s", -1, c.Key, -1, INI_FIND_VALUE, out, sizeof out, &position), c.Found);
    EXPECT_EQ(position, c.Position);
    if (c.Value) EXPECT_STREQ(out, c.Value);
    EXPECT_FALSE(ferror(file));
    fclose(file);
  }
  // The file's last line, without its line feed.
  WriteFile(path, "[s]\nend=9");
  FILE* file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char out[16] = "";
  i64 position = -2;
  EXPECT_EQ(HraTa__ToJy_INI__FindKey(file, "s", -1, "end", -1, INI_FIND_VALUE, out, sizeof out, &position), 1);
  EXPECT_EQ(position, 4);
  EXPECT_STREQ(out, "9");
  fclose(file);
}

#if defined(ORVANTA_ALLOCATIONS_FAILED)
// Each allocation of the getters and the browse failed in turn: the file's
// answer, or the default with ENOMEM.
TEST(IniLookUp, EachAllocationFailedInTurnGivesTheAnswerOrTheFailure) {
  TempDir dir;
  const std::string path = dir / "m.ini";
  WriteFile(path, Lines());
  int failures = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failed");
    AllocationFaultsArm(n);
    const Answers got = AllGetters(path);
    const bool reached = AllocationFaultsDisarm();
    int failed = 0;
    for (const Got& g : got) {
      EXPECT_TRUE(g.Right) << g.Getter;
      EXPECT_EQ(g.Error, g.Found ? 0 : ENOMEM) << g.Getter;
      failed += g.Found ? 0 : 1;
    }
    if (!reached) {
      EXPECT_EQ(failed, 0);
      break;
    }
    EXPECT_LE(failed, 1);  // a stream short of its buffer reads unbuffered
    failures += failed;
    if (HasFailure()) return;
  }
  EXPECT_GE(failures, 6) << "each look-up's stream was allocated";
}
#endif

}  // namespace
