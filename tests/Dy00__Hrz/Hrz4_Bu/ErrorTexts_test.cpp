/*
 * Checks the text made for an error number by its start and end, covering zero, known errors and
 * numbers that fall back to a fixed unknown text.
 */
#include <gtest/gtest.h>

#include <errno.h>

#include "Hrz4_Bu.h"

TEST(ErrorTexts, LabelsAndFallbacks) {
  struct {
    int number;
    const char* starts;
    const char* ends;
  } const cases[] = {
      {0, "No Error (0)", "No Error (0)"},
      {ENOENT, "NO_EXIST: ", "(ENOENT: 2)"},
      {ENAMETOOLONG, "NAME_TOO_LONG: ", "(ENAMETOOLONG: 36)"},
      {ESRCH, "-(ESRCH: 3)", "-(ESRCH: 3)"},
      {EDQUOT, "QUOTA_LIMIT: ", "(EDQUOT: 122)"},
      {133, "Memory Corrupted", "(EHWPOISON: 133)"},
      {134, "Error Unknown (?)", "Error Unknown (?)"},
      {200, "Error Unknown (?)", "Error Unknown (?)"},
  };
  for (const auto& c : cases) {
    std::string text = Hrz4_Bu__TrxVa__Text(c.number);
    // With position 0, rfind can match only at index 0, making this a prefix test.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.number << ": " << text;
    EXPECT_EQ(text.substr(text.size() - strlen(c.ends)), c.ends) << c.number;
  }
}
