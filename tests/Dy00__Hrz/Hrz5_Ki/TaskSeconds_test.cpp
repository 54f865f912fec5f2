// The setting runtime_task_seconds, read once for both the launch's question
// (build the system store?) and the task run's length: above 0 or nothing,
// at most an hour.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "Hrz5_Ki.h"

namespace {

TEST(TaskSeconds, OneReadingOneCap) {
  struct Case {
    const char* Text;  // nullptr: not set
    f64 Seconds;
  };
  const Case cases[] = {{nullptr, 0},  {"", 0},          {"0", 0},         {"-5", 0},      {"nan", 0},
                        {"soon", 0},   {"5", 5},         {"0.25", 0.25},   {"3600", 3600}, {"3600.5", 3600},
                        {"7200", 3600}, {"inf", 3600},   {"1e999", 3600}};
  const char* saved = getenv("ORVANTA_RUNTIME_TASK_SECONDS");
  const std::string keep = saved ? saved : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text ? c.Text : "(not set)");
    if (c.Text)
      setenv("ORVANTA_RUNTIME_TASK_SECONDS", c.Text, 1);
    else
      unsetenv("ORVANTA_RUNTIME_TASK_SECONDS");
    EXPECT_EQ(Hrz5_Ki__RuntimeTaskSeconds(), c.Seconds);
  }
  if (saved)
    setenv("ORVANTA_RUNTIME_TASK_SECONDS", keep.c_str(), 1);
  else
    unsetenv("ORVANTA_RUNTIME_TASK_SECONDS");
}

}  // namespace
