// Something in the way of a temporary through which the program keeps or
// installs a file (a link or a folder left there by another program): the
// write is refused, and what the user reads names that temporary, the one
// thing to move, with the system's reason. The file's own name would not tell
// what to remove.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// Whether text is the whole of a line of out, or of a log line's text between
// its colours.
bool SaidOnALine(const std::string& out, const std::string& text) {
  const std::string all = "\n" + out + "\n";
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
    const bool starts = all[at - 1] == '\n' || all[at - 1] == 'm';
    const size_t end = at + text.size();
    if (starts && (all[end] == '\n' || all.compare(end, 4, "\033[0m") == 0)) return true;
  }
  return false;
}

TEST(InTheWayLaunch, TheStartAndTheMakeNameTheTemporaryInTheWay) {
  TempDir home;
  const std::vector<std::string> env = {"ORVANTA_ALERT_BOX=0"};
  // A first start makes the layout file and the user's stores.
  const RunResult first = RunOrvanta(home.Path, {"-t", "report", "x"}, {"ORVANTA_RUNTIME_TASK_SECONDS=1", env[0]});
  ASSERT_EQ(first.Status, 0) << Tail(first.Out);
  const std::string layout = OneFile(home.Path, "DxKo.", ".000.dm");
  const std::string study = OneFile(home.Path, "SELF__", ".dm");
  ASSERT_FALSE(layout.empty() || study.empty()) << Tail(first.Out);
  const std::string layout_temp = layout.substr(0, layout.size() - 1) + "~", study_part = study + ".part";
  const std::string elsewhere = home.Path + "/elsewhere";
  WriteFile(elsewhere, "not the program's");

  const std::string security = home.Path + "/.config/Orvanta/";
  const std::string entry = home.Path + "/.local/share/applications/Orvanta.desktop";
  const std::string program = home.Path + "/.local/bin/Orvanta__LNX_X64.w.elf";
  const std::string version = home.Path + "/.local/share/Orvanta/Dromelith_Branded/MoDz.000.dm";
  const std::string mime = security + "application-x-dromelith.xml";
  const std::vector<std::string> report = {"-t", "report", "x"};
  const auto folder = [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); };
  const auto changed = [](const std::string& path) { WriteFile(path, "changed by hand"); };

  struct Case {
    const char* What;
    std::vector<std::string> Args;
    std::function<void()> Lay;  // puts something in the way
    std::string InTheWay;
    int Status;
    std::string Said;  // the text of one line of the output (a log line's without its colours); "" none
  };
  const Case cases[] = {
      {"a start without a layout file, a link at its temporary",
       {"-t", "report", "x"},
       [&] {
         std::filesystem::remove(layout);
         ASSERT_EQ(symlink(elsewhere.c_str(), layout_temp.c_str()), 0);
       },
       layout_temp, 255,
       "Auto-Create Failed for NODE Dromelith @ " + layout_temp + ": Too many levels of symbolic links"},
      // The stores' temporaries have no name of the user's: a folder at
      // "<store>.part" is in nobody's way, and stays.
      {"a make, a folder at the study store's name with \".part\"",
       {"-t", "make", "Calculator"},
       [&] { ASSERT_EQ(mkdir(study_part.c_str(), 0700), 0); },
       study_part, 0, ""},
      {"a start, a folder at the version file's temporary",
       report,
       [&] { folder(version + ".part"); },
       version + ".part", 0, "WRITE_FAILED: " + version + ".part: File exists"},
      {"a start, a folder at the desktop file's temporary",
       report,
       [&] {
         changed(entry);
         folder(entry + ".part");
       },
       entry + ".part", 0,
       "Install_4.0: " + entry + " file could not be written: " + entry + ".part: File exists"},
      {"a start, a folder at the MIME description's temporary",
       report,
       [&] {
         changed(mime);
         folder(mime + ".part");
       },
       mime + ".part", 0, "WRITE_FAILED: " + mime + ".part: File exists"},
      {"a start, a link at the program's temporary",
       report,
       [&] {
         changed(program);
         ASSERT_EQ(symlink(elsewhere.c_str(), (program + ".part").c_str()), 0);
       },
       program + ".part", 0,
       "Install_1.1: EXE FAILED to RELOCATE into " + program + " from " +
           std::filesystem::canonical(ORVANTA_EXE).string() + ": " + program +
           ".part: Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Lay();
    const RunResult r = RunOrvanta(home.Path, c.Args, env);
    EXPECT_EQ(r.Status, c.Status) << Tail(r.Out);
    if (!c.Said.empty()) EXPECT_TRUE(SaidOnALine(r.Out, c.Said)) << c.Said << "\n" << Tail(r.Out);
    struct stat st {};
    EXPECT_EQ(lstat(c.InTheWay.c_str(), &st), 0) << "what is in the way stays";
    std::filesystem::remove(c.InTheWay);
  }
  EXPECT_EQ(ReadFile(elsewhere), "not the program's");
}

}  // namespace
