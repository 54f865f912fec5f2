// Something in the way of a temporary through which the program keeps a file
// (a link or a folder left there by another program): the write is refused,
// and what the user reads names that temporary, the one thing to move, with
// the system's reason. The file's own name would not tell what to remove.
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

  struct Case {
    const char* What;
    std::vector<std::string> Args;
    std::function<void()> Lay;  // puts something in the way
    std::string InTheWay;
    int Status;
    std::string Said;  // a whole line of the output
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
      {"a make, a folder at the study store's part file",
       {"-t", "make", "Calculator"},
       [&] { ASSERT_EQ(mkdir(study_part.c_str(), 0700), 0); },
       study_part, 1,
       "MAKE FAILED: the study store " + study + " was not saved: " + study_part + ": create: File exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    c.Lay();
    const RunResult r = RunOrvanta(home.Path, c.Args, env);
    EXPECT_EQ(r.Status, c.Status) << Tail(r.Out);
    EXPECT_NE(("\n" + r.Out + "\n").find("\n" + c.Said + "\n"), std::string::npos) << Tail(r.Out);
    struct stat st {};
    EXPECT_EQ(lstat(c.InTheWay.c_str(), &st), 0) << "what is in the way stays";
    std::filesystem::remove(c.InTheWay);
  }
  EXPECT_EQ(ReadFile(elsewhere), "not the program's");
}

}  // namespace
