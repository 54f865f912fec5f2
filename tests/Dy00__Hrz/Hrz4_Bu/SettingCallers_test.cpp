// One reader of settings and INI files, and every caller acts on its
// answer: settings or an INI file that cannot be read are no "not set" (a
// start-up package's trust, an account's password, a server's address, a
// layout decided on a fallback would be the wrong ones). The test reads the
// program's code: every call of the reader and of the INI look-ups, file by
// file, and each settings call's statement looks at the answer. A new
// caller fails it until it is listed here with what it does when the file
// cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// The calls of name (a function's name and its "(") in text, each with its
// statement (up to the ";" that ends it); its declaration, its definition (a
// line that begins with its type) and comments are no calls.
std::vector<std::string> Calls(const std::string& text, const std::string& name = "Hrz4_Bu__Setting(") {
  std::vector<std::string> calls;
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t line = text.rfind('\n', at) + 1;
    const std::string head = text.substr(line, at - line);
    const bool definition = head.size() > 1 && head.find_first_of(" \t") == head.size() - 1;
    if (definition || head.find("//") != std::string::npos || head.find("ORV_API") != std::string::npos) continue;
    const size_t end = text.find(';', at);
    calls.push_back(text.substr(at, end - at));
  }
  return calls;
}

// Every source and header of the program, by its path under Ji01__Dy/.
std::map<std::string, std::string> ProgramSources() {
  const std::string root = std::string(ORVANTA_SOURCE_DIR) + "/Ji01__Dy/";
  std::map<std::string, std::string> sources;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    sources[e.path().string().substr(root.size())] = ReadFile(e.path().string());
  }
  return sources;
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
  const std::map<std::string, std::string> sources = ProgramSources();
  std::map<std::string, std::pair<size_t, const char*>> found;
  for (const auto& [file, text] : sources) {
    const std::vector<std::string> calls = Calls(text);
    if (calls.empty()) continue;
    const auto want = expected.find(file);
    found[file] = {calls.size(), want == expected.end() ? "(not listed)" : want->second.second};
    for (const std::string& call : calls)
      EXPECT_NE(call.find("HRZ4_SETTING_"), std::string::npos) << file << ": the answer is not looked at: " << call;
  }
  ASSERT_GT(sources.size(), 100u) << "the program's code was read";
  EXPECT_EQ(found, expected);
  // The finder finds a call with its statement, and passes over comments.
  EXPECT_EQ(Calls("x;\n  // Hrz4_Bu__Setting(a);\n  n = Hrz4_Bu__Setting(\"k\", \"\", o, 4, nullptr) == HRZ4_SETTING_FAILED;"),
            std::vector<std::string>{"Hrz4_Bu__Setting(\"k\", \"\", o, 4, nullptr) == HRZ4_SETTING_FAILED"});
  // Only the reader itself names the settings file.
  for (const auto& [file, text] : sources) {
    if (file.size() < 4 || file.substr(file.size() - 4) != ".cpp" || file == "Dy00__Hrz/Hrz4_Bu/Settings.cpp") continue;
    EXPECT_EQ(text.find("Orvanta.settings.ini"), std::string::npos) << file;
  }
}

// Every look-up of an INI file goes through the one reader as well, and its
// callers are listed with what each does when the file cannot be read (the
// getters' default then comes with errno set; the browse answers 0 with
// errno, ENOENT only for no file). The INI module's own definitions and the
// bridge table's entry (the scripts' door) are no calls.
TEST(SettingCallers, EveryCallerOfAnIniLookUpIsListedWithWhatItDoesOnAFailureToRead) {
  const std::map<std::pair<std::string, std::string>, std::pair<size_t, const char*>> expected = {
      {{"HraTa__ToJy_INI__FindKey(", "Dy02__Hra/Hra7_Ta/IniPut.cpp"}, {1, "the put answers 0, the file as it was"}},
      {{"Hra7_Ta__ToJy_INI__FuTi_y__KoRi(", "Dy02__Hra/Hra7_Ta/LayoutState.cpp"},
       {1, "the load answers 0 with errno; a start keeps the file and ends (Launch.cpp)"}},
      {{"Hra7_Ta__ToJy_INI__FuTi_y__KoRi(", "Dy00__Hrz/Hrz6_Tro/ShaderModuleBuild.cpp"},
       {1, "each key only logged: nothing is decided on what it reads"}},
      {{"->IniBrowse(", "Dy00__Hrz/Hrz6_Tro/ShaderModuleBuild.cpp"},
       {1, "each key only logged: nothing is decided on what it reads"}},
      {{"Hra6_Ku__LookUp(", "Dy00__Hrz/Hrz4_Bu/Settings.cpp"}, {1, "the settings reader: FAILED, logged"}},
      {{"Hra6_Ku__LookUp(", "Dy02__Hra/Hra7_Ta/Ini.cpp"}, {2, "the browse and the getters: 0 or the default, errno"}},
      {{"Hra6_Ku__LinesFind(", "Dy02__Hra/Hra7_Ta/Ini.cpp"}, {1, "FindKey: 0 with errno, ferror on the stream"}},
      {{"Hra6_Ku__LinesFind(", "Dy02__Hra/Hra6_Ku/LineRead.cpp"}, {1, "the reader's own look-up of a path"}},
      // The getters have no caller in the program: the scripts reach them.
  };
  const char* const names[] = {"HraTa__ToJy_INI__My_vutf8(",       "HraTa__ToJy_INI__My_wi(",
                               "HraTa__ToJy_INI__My_HyHo_y(",      "HraTa__ToJy_INI__My__JxRe_vutf8(",
                               "HraTa__ToJy_INI__My__JyNo_vutf8(", "HraTa__ToJy_INI__FindKey(",
                               "Hra7_Ta__ToJy_INI__FuTi_y__KoRi(", "->IniBrowse(",
                               "Hra6_Ku__LookUp(",                 "Hra6_Ku__LinesFind("};
  const std::map<std::string, std::string> sources = ProgramSources();
  std::map<std::pair<std::string, std::string>, std::pair<size_t, const char*>> found;
  for (const char* name : names) {
    for (const auto& [file, text] : sources) {
      const size_t calls = Calls(text, name).size();
      if (calls == 0) continue;
      const auto want = expected.find({name, file});
      found[{name, file}] = {calls, want == expected.end() ? "(not listed)" : want->second.second};
    }
  }
  EXPECT_EQ(found, expected);
  // A definition that begins with its type is no call; a call inside a
  // statement is one.
  EXPECT_EQ(Calls("long HraTa__ToJy_INI__My_wi(const char* s) {\n  x = HraTa__ToJy_INI__My_wi(\"s\");",
                  "HraTa__ToJy_INI__My_wi("),
            std::vector<std::string>{"HraTa__ToJy_INI__My_wi(\"s\")"});
}

}  // namespace
