/*
 * Checks that text is spoken through an external speech program and that the interactive console
 * drives it. The fixture builds a fake speech program and a fake player as shell scripts whose
 * output files show what reached them. Two tests call the speaking function directly; the others
 * run the console in a forked child, feed it lines through one pipe and read its output from
 * another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Hru6_Kry.h"
#include "Hrz4_Bu.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

// A fake SDK speech folder whose program copies its standard input and its
// model argument into files, and a fake aplay that swallows the samples.
class SpeechTest : public OrvantaEnv {
 protected:
  std::string Sdk, Spoken, Models, OldPath;
  void SetUp() override {
    OrvantaEnv::SetUp();
    Sdk = Home.Path + "/sdk";
    std::string speech = Sdk + "/Kri00__Ha_EVAL/Ha04__KeDruKz__SPEECHSYNTH/MoKeDru";
    ASSERT_TRUE(std::filesystem::create_directories(speech));
    Spoken = Home.Path + "/spoken.txt";
    Models = Home.Path + "/models.txt";
    // Both files are appended to, so several spoken lines in one test add up in order. The printed
    // "RAW" stands for the samples that the player must receive.
    WriteFile(speech + "/KeDru.elf", "#!/bin/sh\ncat >> '" + Spoken + "'\necho \"$2\" >> '" + Models +
                                         "'\nprintf 'RAW'\n");
    chmod((speech + "/KeDru.elf").c_str(), 0755);
    std::string bin = Home.Path + "/bin";
    ASSERT_TRUE(std::filesystem::create_directories(bin));
    WriteFile(bin + "/aplay", "#!/bin/sh\ncat > '" + Home.Path + "/played.raw'\n");
    chmod((bin + "/aplay").c_str(), 0755);
    // The fake player's folder goes first so that it is found before a real one; the old PATH
    // stays behind it because the scripts need cat.
    SetEnv("PATH", bin + ":" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
    SetEnv("Ku5_KoKri", Sdk);
    SyKi_l.SyKwi = &SyKwi__Table;
  }
};

TEST_F(SpeechTest, TextReachesTheProgramLiterally) {
  // Quotes, substitutions and a semicolon would change or run if a shell ever read the text.
  const char* text = "say \"$(id)\" `whoami` $HOME; rm -rf x";
  int status = Hru6_Kry__KeDru_Chz__KoRi(nullptr, 2, text);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(Spoken), std::string(text) + "\n");
  EXPECT_EQ(ReadFile(Models), std::string("../TaKeDru/") + TaKeVa_vkutf8[2] + "\n");
  EXPECT_EQ(ReadFile(Home.Path + "/played.raw"), "RAW");
}

TEST_F(SpeechTest, MissingProgramIsLoggedNotFatal) {
  SetEnv("Ku5_KoKri", Home.Path + "/no-sdk");
  EXPECT_EQ(Hru6_Kry__KeDru_Chz__KoRi(nullptr, 0, "hello"), 127);
}

// Runs the console on a pipe in a child process and returns what it printed.
static std::string Console(const std::string& input, const std::string& sdk) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The child must drop its own copy of the writing end, or its input would never reach an end.
    close(in[1]);
    close(out[0]);
    setenv("Ku5_KoKri", sdk.c_str(), 1);
    Hrz4_Bu__CLI__MoSmx__KoRi(nullptr);
    // Skips the exit handlers and buffered test output inherited from the parent, so nothing is
    // printed twice.
    _exit(0);
  }
  close(in[0]);
  // While the parent held this end open, its read loop below would never see the end of the
  // output.
  close(out[1]);
  ssize_t w = write(in[1], input.data(), input.size());
  (void)w;
  close(in[1]);
  std::string printed;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, (size_t)n);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return printed;
}

TEST_F(SpeechTest, ConsoleCommands) {
  // From voice 0, "n" goes to 1, the first "p" back to 0 and the second wraps to 7. "Q" is spoken
  // because single letters match by case, while "QUIT" ends the console before the last line is
  // read.
  std::string printed = Console("n\np\np\nQ\nnext voice\nQUIT\nnot spoken\n", Sdk);
  EXPECT_NE(printed.find(std::string("\n> Voice[1] = ") + TaKeVa_vkutf8[1]), std::string::npos) << printed;
  EXPECT_NE(printed.find(std::string("\n> Voice[7] = ") + TaKeVa_vkutf8[7]), std::string::npos) << printed;
  EXPECT_NE(printed.find("!!!>Quitting..."), std::string::npos);
  EXPECT_EQ(ReadFile(Spoken), "Q\nnext voice\n") << "single letters are exact, words are whole lines";
}

// The end of input ends the console like a quit, but without the farewell.
TEST_F(SpeechTest, ConsoleReturnsAtEndOfInput) {
  std::string printed = Console("h\n", Sdk);
  EXPECT_NE(printed.find("\n> '(q)uit' = exit application"), std::string::npos);
  EXPECT_EQ(printed.find("Quitting"), std::string::npos);
}

