/*
 * Runs the locale report on locales compiled into private folders and reads the outcome back from
 * the recorded log. The suite builds or reuses the folders once; a test then points LOCPATH at one
 * of them, sets the process locale and the configured language, runs the report and checks the
 * logged lines. Several tests also check which locale the process is left in, because the report
 * walks through other locales on its way.
 */
#include <gtest/gtest.h>

#include "Hre1_Dru.h"
#include "LogRecorder.h"
#include "OrvantaTest.h"

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace orvanta_test;

namespace {

// Locales compiled by localedef into private folders: the report must list
// what LOCPATH holds, never the machine's own locales. They are compiled once
// into the build tree (each test runs in its own process) and moved into
// place whole, so a parallel run never sees half a locale.
struct PrivateLocales {
  std::string Root = std::string(ORVANTA_BINARY_DIR) + "/tests/private-locales";
  std::string EnglishOnly = Root + "/english";  // en_US.utf8
  std::string WithGerman = Root + "/german";    // en_US.utf8 and de_DE.utf8
  std::string Error;

  // LC_CTYPE stands for the whole locale: folders are renamed into place complete, so one file
  // that exists means the rest does too.
  static bool Has(const std::string& locale) {
    struct stat st;
    return stat((locale + "/LC_CTYPE").c_str(), &st) == 0;
  }

  void Compile(const std::string& folder, const char* source, const char* name) {
    std::string target = folder + "/" + name;
    if (Has(target)) return;
    TempDir scratch;
    RunResult r = Run({"localedef", "-i", source, "-f", "UTF-8", scratch / name}, {}, 120);
    // The file decides, not the exit status: localedef can end with a non-zero status for mere
    // warnings and still write the locale.
    if (!Has(scratch / name)) {
      Error += std::string("localedef ") + source + ": " + r.Out;
      return;
    }
    // The staging copy lies beside its target, so the rename stays within one file system, and the
    // process id keeps parallel runs from sharing a copy.
    std::string staged = target + ".new." + std::to_string(getpid());
    Run({"cp", "-R", scratch / name, staged});
    // A directory cannot be renamed onto one that has contents, so a locale already in place stays
    // and only the staged copy is removed.
    if (rename(staged.c_str(), target.c_str()) != 0) Run({"rm", "-rf", staged});  // another run was first
    if (!Has(target)) Error += "cannot place " + target;
  }

  PrivateLocales() {
    // Root comes first because the other two folders lie inside it; a folder left by an earlier
    // run just makes mkdir fail.
    for (const std::string& folder : {Root, EnglishOnly, WithGerman}) mkdir(folder.c_str(), 0700);
    Compile(EnglishOnly, "en_US", "en_US.utf8");
    Compile(WithGerman, "de_DE", "de_DE.utf8");
    // The link lets the German folder offer both locales without compiling English twice.
    symlink((EnglishOnly + "/en_US.utf8").c_str(), (WithGerman + "/en_US.utf8").c_str());
  }
};

class LocaleReport : public RecordingEnv {
 protected:
  static std::unique_ptr<PrivateLocales> Locales;
  static void SetUpTestSuite() { Locales = std::make_unique<PrivateLocales>(); }
  static void TearDownTestSuite() { Locales.reset(); }

  void SetUp() override {
    RecordingEnv::SetUp();
    ASSERT_TRUE(Locales->Error.empty()) << Locales->Error;
    SetEnv("TZ", "GMT0");
    tzset();
  }
  void TearDown() override {
    setlocale(LC_ALL, "C");
    RecordingEnv::TearDown();
    // The C library keeps its zone until tzset reads TZ again, so this has to follow the base
    // class's teardown.
    tzset();
  }
  // Configured language and the process locale as the start-up leaves them.
  void Configure(const std::string& locpath, const char* language) {
    // LOCPATH has to be set before setlocale, which looks the language up there.
    SetEnv("LOCPATH", locpath);
    Language = language;
    // The global holds a pointer into the fixture's string, so the string must outlive the report,
    // and a new value needs the pointer set again.
    SyKi_l.Strings.Language = Language.data();
    ASSERT_NE(setlocale(LC_ALL, language), nullptr) << language;
  }
  std::string Language;

  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    // For "< en_US.utf8 >" the " >" is found at 12, and 12 - 2 = 10 characters from position 2
    // give the bare name.
    for (const auto& [code, text] : LogLines())
      if (code == 266 && text.rfind("< ", 0) == 0) names.push_back(text.substr(2, text.find(" >") - 2));
    return names;
  }
  std::string Line(const std::string& start) {
    for (const auto& [code, text] : LogLines())
      if (text.rfind(start, 0) == 0) return text;
    return "";
  }
};

std::unique_ptr<PrivateLocales> LocaleReport::Locales;

const char kSeparator[] = "====-====-====-====-----====-====-====-====";

TEST_F(LocaleReport, ListsExactlyTheInstalledLocales) {
  Configure(Locales->EnglishOnly, "en_US.utf8");
  Hre1_Dru__Query(nullptr);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C", "en_US.utf8"})) << All();
  auto lines = LogLines();
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines.front(), std::make_pair(265u, std::string(kSeparator)));
  EXPECT_EQ(lines[1], std::make_pair(266u, std::string("Languages Supported:")));
  EXPECT_EQ(lines.back(), std::make_pair(265u, std::string(kSeparator)));
  // Opening separator and heading, two locales, nine lines on the language in use (the eight below
  // and "Lang: ") and the closing separator: 14.
  EXPECT_EQ(lines.size(), 2 + 2 + 9 + 1u) << All();
  // The C locale has an empty currency symbol, hence the two spaces in a row before the bracket.
  EXPECT_EQ(Line("< C >").rfind("< C >      [ $ =  ] 20", 0), 0u) << All();
  EXPECT_EQ(Line("< en_US.utf8 >").substr(0, 30), "< en_US.utf8 >      [ $ = $ ] ");
  const char* expected[] = {"CURR: USD  | $", "LANG: en_US.utf8", "MONEY: en_US.utf8", "ID: en_US.utf8",
                            "Codeset: UTF-8", "Radix: .",        "Currency: -$",      "Country: United States"};
  for (const char* line : expected) EXPECT_TRUE(Logged(265, line)) << line << "\n" << All();
  EXPECT_NE(Line("Lang: "), "");
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "en_US.utf8");
}

// The date in each line is in the listed locale's own language.
TEST_F(LocaleReport, GermanLineShowsEuroAndGermanMonth) {
  Configure(Locales->WithGerman, "en_US.utf8");
  Hre1_Dru__Query(nullptr);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C", "en_US.utf8", "de_DE.utf8"})) << All();
  // The date program, given the same folder and zone, supplies the month name, so the test holds
  // in whatever month it runs.
  RunResult month = orvanta_test::Run({"date", "+%B"}, {"LOCPATH=" + Locales->WithGerman, "LC_ALL=de_DE.utf8", "TZ=GMT0"});
  ASSERT_EQ(month.Status, 0) << month.Out;
  std::string name = month.Out.substr(0, month.Out.find('\n'));
  ASSERT_FALSE(name.empty());
  std::string line = Line("< de_DE.utf8 >");
  EXPECT_EQ(line.rfind("< de_DE.utf8 >      [ $ = \xE2\x82\xAC ] ", 0), 0u) << line;
  EXPECT_NE(line.find(" " + name + " "), std::string::npos) << line << " lacks " << name;
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "en_US.utf8") << "the report ends in the configured language";
  EXPECT_TRUE(Logged(265, "MONEY: en_US.utf8"));
}

// A configured language the machine lacks leaves the process where it was,
// a mixed locale included, not in the last locale of the list.
TEST_F(LocaleReport, MissingLanguageKeepsThePreviousLocale) {
  Configure(Locales->WithGerman, "en_US.utf8");
  // Changing a single category turns the LC_ALL name into a list of category=locale pairs joined
  // by semicolons, the form that is hardest to put back.
  ASSERT_NE(setlocale(LC_MONETARY, "de_DE.utf8"), nullptr);
  std::string before = setlocale(LC_ALL, nullptr);
  ASSERT_NE(before.find(';'), std::string::npos) << "a composite locale: " << before;
  Language = "xx_XX.UTF-8";
  SyKi_l.Strings.Language = Language.data();
  Hre1_Dru__Query(nullptr);
  EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), before);
  // German money beside an English LANG shows that the report describes the locale really in
  // force, not the missing language.
  EXPECT_TRUE(Logged(265, "MONEY: de_DE.utf8")) << All();
  EXPECT_TRUE(Logged(265, "LANG: en_US.utf8")) << All();
  EXPECT_EQ(uselocale((locale_t)0), LC_GLOBAL_LOCALE) << "the thread's own locale is given back";
}

TEST_F(LocaleReport, NoConfiguredLanguageMeansEnglish) {
  // Starting from "C" matters: its codeset is not UTF-8, so the lines below can only come from the
  // fallback to English.
  Configure(Locales->EnglishOnly, "C");
  SyKi_l.Strings.Language = nullptr;
  Hre1_Dru__Query(nullptr);
  EXPECT_TRUE(Logged(265, "Codeset: UTF-8")) << All();
  EXPECT_TRUE(Logged(265, "Country: United States")) << All();
}

}  // namespace
