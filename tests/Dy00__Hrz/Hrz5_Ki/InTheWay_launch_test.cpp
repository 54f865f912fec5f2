// Something at the name a kept or installed file's temporary had before (a
// link or a folder another program left at "<name>.part", or at the layout
// file's name with "~" for its last character): the temporaries are the file
// layer's own, so it is in nobody's way. The start and the make write their
// files beside it and leave it as it is. What does stop a write, a folder
// under the file's own name, is said with that name and the system's reason.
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

TEST(InTheWayLaunch, WhatSitsAtAnOldTemporaryNameIsInNobodysWay) {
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
    std::function<void()> Lay;  // puts something at the name
    std::string Laid;
    std::string Written;  // the file written beside it ("" none checked)
    std::string Said;     // the text of one line of the output (a log line's without its colours); "" none
  };
  const Case cases[] = {
      {"a start without a layout file, a link at its old temporary name",
       report,
       [&] {
         std::filesystem::remove(layout);
         ASSERT_EQ(symlink(elsewhere.c_str(), layout_temp.c_str()), 0);
       },
       layout_temp, layout, ""},
      {"a make, a folder at the study store's name with \".part\"",
       {"-t", "make", "Calculator"},
       [&] { ASSERT_EQ(mkdir(study_part.c_str(), 0700), 0); },
       study_part, "", ""},
      {"a start, a folder at the version file's old temporary name", report, [&] { folder(version + ".part"); },
       version + ".part", version, ""},
      {"a start, a folder at the desktop file's old temporary name",
       report,
       [&] {
         changed(entry);
         folder(entry + ".part");
       },
       entry + ".part", entry, ""},
      {"a start, a folder at the MIME description's old temporary name",
       report,
       [&] {
         changed(mime);
         folder(mime + ".part");
       },
       mime + ".part", mime, ""},
      {"a start, a link at the program's old temporary name",
       report,
       [&] {
         changed(program);
         ASSERT_EQ(symlink(elsewhere.c_str(), (program + ".part").c_str()), 0);
       },
       program + ".part", program, ""},
      {"a start, a folder under the version file's own name",
       report,
       [&] {
         std::filesystem::remove(version);
         folder(version);
       },
       version, "", "WRITE_FAILED: " + version + ": Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Lay();
    const RunResult r = RunOrvanta(home.Path, c.Args, env);
    EXPECT_EQ(r.Status, 0) << Tail(r.Out);
    if (!c.Said.empty()) EXPECT_TRUE(SaidOnALine(r.Out, c.Said)) << c.Said << "\n" << Tail(r.Out);
    if (c.Said.empty()) EXPECT_EQ(r.Out.find(c.Laid), std::string::npos) << "nothing is said of it\n" << Tail(r.Out);
    if (!c.Written.empty()) EXPECT_NE(ReadFile(c.Written), "changed by hand");
    if (!c.Written.empty()) EXPECT_FALSE(ReadFile(c.Written).empty()) << c.Written;
    struct stat st {};
    EXPECT_EQ(lstat(c.Laid.c_str(), &st), 0) << "what was laid stays";
    std::filesystem::remove(c.Laid);
  }
  EXPECT_EQ(ReadFile(elsewhere), "not the program's");
}

}  // namespace
