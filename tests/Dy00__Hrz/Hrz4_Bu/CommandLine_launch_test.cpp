// -h and -v end the process before anything else is touched; a refused option
// ends the start-up with a failure status. The console output ends with a line
// feed after the last text, so that the shell's prompt starts a line.
#include <gtest/gtest.h>

#include "Hrz5_Ki.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// The help text in the order it is printed. Each piece opens with its own line feed and none
// closes with one, so pieces can be joined without separators. The test compares byte for byte, so
// a change of wording or spacing in the program's help has to be made here as well.
const char* const kHelp[] = {
    "\n===========",
    "\nOrvanta__LNX_X64.w.elf HELP:",
    "\nUsage Orvanta__LNX_X64.w.elf [OPTION] [KEY] [VALUE]",
    "\n<*Use SPACES inbetween>",
    "\n----",
    "\n[OPTIONS] include:",
    "\n-h, --help: Display this help and exit.",
    "\n-v, --version: Display all version data and exit.",
    "\n-q, --quiet: Mute all sounds.",
    "\n-n, --new: New reinstalls a component where [KEY]s include:\n\t'Core' reinstalls core dromeliths as new "
    "downloads.\n\t'HomeMenu' reinstalls an application shortcut to the home menu.\n\t'HomeScreen' reinstalls an "
    "application shortcut to the home screen.\n\t'Autorun' reinstalls the automatic run at bootup.\n\t'User' "
    "reinstalls this user as a new person.\n\t'All' reinstalls everything as a new Install except Autorun.",
    "\n-e, --erase: erases components where [KEY]s include:\n\t'HomeMenu' for erasing any home menu "
    "shortcuts.\n\t'HomeScreen' for erasing any home screen shortcuts.\n\t'Autorun' for erasing the automatic run at "
    "bootup.\n\t'User' for erasing *this* user's information.\n\t'All' for erasing everything as Uninstall.",
    "\n-u, --user: Exists as a different or potentially new user via the name in [KEY]. Note -u KIOSK is reserved "
    "for frequent new users but no persistent changes and -u GHOST is reserved for anonymous use.",
    "\n-p, --path: change the default paths for [KEY] to a custom path [VALUE]. [KEY]s include:\n\tP01 or "
    "'Data_Cold' for read-focused storage\n\tP02 or 'Data_Hot' for write-focused storage\n\tP03 or "
    "'Dromelith_Branded' for shared experiences\n\tP04 or 'Dromelith_Custom' for personal experiences\n\tP05 or "
    "'Cache' for fastest access of recently used data\n\tP06 or 'Backup' for storing archive copies\n\tP07 or "
    "'Staging' for queing offline work\n\tP08 or 'QLDK' for quillent SDK files if using Velkoro\n\tP09 or 'Program' "
    "for where the application should be moved\n\tP10 or 'Metadata' for shortcuts, icons, and permissions\n\tP11 or "
    "'Log' for event review\n\tP12 or 'Security' for security permissions",
    "\n-t, --task: launch a task using given or default mind-context, idea-values and authorization:replies.\n\tUse "
    "'TaskName' 'WaitTaskName' Task matches a name you' as [KEY] [VALUE]ve used in your experience and WaitTaskName "
    "indicates whether this task runs immediately or only after another has completed\n\t'*Note* that there can be "
    "several Idea:Value and Authorization:Reply pairs for any given task and tasks can be chained or run in parallel ",
    "\n-m, --mind: chooses a known mind and context for a task. Details are shown in the task's Action\n\tUse "
    "'Mind':'Context' as [KEY] [VALUE] names of known Minds and Contexts as defined in your experience",
    "\n-i, --idea: expresses a value as some 'idea' for a task. Details are shown in the task's Action\n\tUse "
    "'Idea':'Value' as [KEY] [VALUE] to provide this information to override any default in your task ",
    "\n-a, --auth: authorizes a reply for a task such as a passcode or special phrase. Details are shown in the task's "
    "Action\n\tUse 'Authorization':'Reply' to specify methods such as question:answer or 'phrase:passcode' or "
    "'login:password' or '2factor':'devicecode' as [KEY] [VALUE] to verify a part of this task as defined in your "
    "task's rules",
    "\n===========",
};

// Adds nothing between the pieces: each has to bring its own line feeds, and an empty list gives
// an empty text.
std::string Joined(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += l;
  return s;
}

// Ends without a line feed after the last rule; the caller appends the one the console output must
// end with.
std::string HelpBlock() {
  std::string s;
  for (const char* l : kHelp) s += l;
  return s;
}

// Options after the help option must have no effect: "-t make x" follows it, yet the output stops
// after the block. The upper-case "--HELP" shows that long options match in any case.
TEST(CommandLineLaunch, HelpPrintsItsBlockAndExits) {
  for (const char* option : {"-h", "--HELP"}) {
    TempDir home;
    RunResult r = RunOrvanta(home.Path, {option, "-t", "make", "x"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    // The count leaves out the program's own name: option, "-t", "make" and "x" give #4.
    std::string block = "\nRun[0] EXE_ARG: #4" + HelpBlock() + "\n";
    // Guards the subtraction below: with a shorter output the unsigned difference would wrap and
    // substr would throw instead of reporting a failure.
    ASSERT_GE(r.Out.size(), block.size()) << r.Out;
    EXPECT_EQ(r.Out.substr(r.Out.size() - block.size()), block) << "the process ends right after the block";
    // The log's opening line must be absent, which shows that the process ended before logging
    // began.
    EXPECT_EQ(r.Out.find("Orvanta Log Begins"), std::string::npos);
  }
}

TEST(CommandLineLaunch, VersionPrintsItsBlockAndExits) {
  TempDir home;
  RunResult r = RunOrvanta(home.Path, {"--version"});
  EXPECT_EQ(r.Status, 0) << r.Out;
  // Covers the block up to the line feed that ends the version line. The rights line after it is
  // not compared, so its wording may change without breaking the test.
  std::string head = Joined({"\nRun[0] EXE_ARG: #1", "\n===========", "\nOrvanta__LNX_X64.w.elf VERSION:", "\n----",
                             "\nVersion: v4.18_r1 2025 Mar 12 01:23:46AM EDT Tressimor", "\n"});
  // Begins with the line feed that ends the rights line, and closes with the one after the last
  // rule.
  std::string tail = Joined({"\nPurpose: Create software from your wants.^HxHo",
                             "\nTagline: Creating at the Speed of Thought.",
                             "\nKeywords: Productivity; Software Maker; Share Behaviors.",
                             "\nBuild_Focus: Our Focus is Empowering Trusted, Secure & Complex Self-Made Software.",
                             "\nBuild_Notes: 87/96 Required Features done with Linux Edition, many still issues apply.",
                             "\nBuild_OS: Linux Kernel 6.5", "\n===========", "\n"});
  size_t at = r.Out.find(head);
  ASSERT_NE(at, std::string::npos) << r.Out;
  // The search starts at the first character of the rights line, so it finds that line's end. From
  // there the output must equal the tail exactly; a second rights line or text after the block
  // would make the comparison fail.
  size_t rights_end = r.Out.find('\n', at + head.size());
  ASSERT_NE(rights_end, std::string::npos);
  EXPECT_EQ(r.Out.substr(rights_end), tail) << "one rights line, then the rest of the block, then the end";
}

TEST(CommandLineLaunch, RefusedOptionEndsTheStartWithAFailure) {
  // In the first row "-q" has already printed its line when "Core" is refused: it is a key of -n
  // but not of -e, and the message names the key, not the option. In the second row the refused
  // option itself is named, right after the count of one argument.
  const struct {
    std::vector<std::string> Args;
    const char* Ending;
  } cases[] = {
      {{"-q", "-e", "Core"}, "\nMute all sounds.\nOption Unknown: Core\n"},
      {{"--bogus"}, "\nRun[0] EXE_ARG: #1\nOption Unknown: --bogus\n"},
  };
  for (const auto& c : cases) {
    TempDir home;
    RunResult r = RunOrvanta(home.Path, c.Args);
    EXPECT_EQ(r.Status, HRZ5_EXIT_ARGUMENTS) << r.Out;
    // The parser's message comes first and the start-up's own message last, closed by a single
    // line feed.
    const std::string ending = std::string(c.Ending) + "Cannot input Program Arguments or Environment variables.\n";
    ASSERT_GE(r.Out.size(), ending.size()) << r.Out;
    EXPECT_EQ(r.Out.substr(r.Out.size() - ending.size()), ending) << r.Out;
    EXPECT_EQ(r.Out.find("Orvanta Log Begins"), std::string::npos);
  }
}

}  // namespace
