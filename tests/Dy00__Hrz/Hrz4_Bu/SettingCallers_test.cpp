// One reader of settings, and every caller acts on its answer: settings that
// cannot be read are no "not set" (a start-up package's trust, an account's
// password, a server's address decided on a fallback would be the wrong
// ones). The test reads the program's code: every call of the reader, file
// by file, and each call's statement looks at the answer. A new caller fails
// it until it is listed here with what it does when the file cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// The calls of the reader in text, each with its statement (up to the ";"
// that ends it); its declaration, its definition and comments are no calls.
std::vector<std::string> Calls(const std::string& text) {
  std::vector<std::string> calls;
  const std::string name = "Hrz4_Bu__Setting(";
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t line = text.rfind('\n', at) + 1;
    const std::string head = text.substr(line, at - line);
    const bool definition = head == "int ";
    if (definition || head.find("//") != std::string::npos || head.find("ORV_API") != std::string::npos) continue;
    const size_t end = text.find(';', at);
    calls.push_back(text.substr(at, end - at));
  }
  return calls;
}

TEST(SettingCallers, EveryCallerOfTheSettingsReaderActsOnAFailureToRead) {
  // What each caller does when the settings file cannot be read.
  const std::map<std::string, std::pair<size_t, const char*>> expected = {
      {"Dy01__Hrx/Hrx2_Tz/PackageDigest.cpp", {2, "the package's trust unknown: kept, the start ends; no digest added"}},
      {"Dy01__Hrx/Hrx2_Tz/RemoteLocations.cpp", {2, "the built-in locations, plain http refused"}},
      {"Dy01__Hrx/Hrx2_Tz/DeviceOperations/DeveloperOperations.cpp", {1, "the log is not mailed"}},
      {"Dy01__Hrx/Hrx2_Tz/PageEmulator/PageEmulator.cpp", {1, "no search is sent"}},
      {"Dy01__Hrx/Hrx2_Tz/Media/MediaFiles.cpp", {1, "no maker page opened"}},
      {"Dy02__Hra/Hra4_Bru/CurlLibrary.cpp", {1, "no library loaded"}},
      {"Dy02__Hra/Hra4_Bru/ReportMail.cpp", {6, "the mail refused"}},
      {"Dy02__Hra/Hra4_Bru/MailRequests.cpp", {10, "the request refused; no private authority trusted"}},
      {"Dy00__Hrz/Hrz5_Ki/RuntimeTask.cpp", {2, "no runtime, the default"}},
      {"Dy00__Hrz/Hrz4_Bu/AlertBox.cpp", {1, "the box shown, the default"}},
      {"Dy04__Hre/Hre5_Kwy/LogPage.cpp", {1, "the fallback address shown"}},
  };
  const std::string root = std::string(ORVANTA_SOURCE_DIR) + "/Ji01__Dy/";
  std::map<std::string, std::pair<size_t, const char*>> found;
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    ++files;
    const std::string file = e.path().string().substr(root.size());
    const std::vector<std::string> calls = Calls(ReadFile(e.path().string()));
    if (calls.empty()) continue;
    const auto want = expected.find(file);
    found[file] = {calls.size(), want == expected.end() ? "(not listed)" : want->second.second};
    for (const std::string& call : calls)
      EXPECT_NE(call.find("HRZ4_SETTING_"), std::string::npos) << file << ": the answer is not looked at: " << call;
  }
  ASSERT_GT(files, 100u) << "the program's code was read";
  EXPECT_EQ(found, expected);
  // The finder finds a call with its statement, and passes over comments.
  EXPECT_EQ(Calls("x;\n  // Hrz4_Bu__Setting(a);\n  n = Hrz4_Bu__Setting(\"k\", \"\", o, 4, nullptr) == HRZ4_SETTING_FAILED;"),
            std::vector<std::string>{"Hrz4_Bu__Setting(\"k\", \"\", o, 4, nullptr) == HRZ4_SETTING_FAILED"});
  // Only the reader itself names the settings file.
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    if (e.path().filename() == "Settings.cpp") continue;
    EXPECT_EQ(ReadFile(e.path().string()).find("Orvanta.settings.ini"), std::string::npos) << e.path();
  }
}

}  // namespace
