// The process ends (exit or main's return) while workers may still run: a
// worker giving memory back, a save, a file step. An object of the program's
// own that a destructor frees at the exit would be freed under them, so the
// program registers no destructor to run at the exit: what it keeps for the
// whole run is never destroyed. Every such object the compiler registers
// calls __cxa_atexit from the program's code; the program's own exit
// handlers (atexit) free nothing and are not this.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

// The functions of the program's code that call __cxa_atexit (the call
// through the linkage table, or a jump to it at a function's end), but the
// C library's atexit that the program's own exit handlers go through.
std::vector<std::string> DestructorRegistrars(const std::string& disassembly) {
  std::vector<std::string> found;
  std::string function;
  size_t at = 0;
  while (at < disassembly.size()) {
    size_t end = disassembly.find('\n', at);
    if (end == std::string::npos) end = disassembly.size();
    const std::string line = disassembly.substr(at, end - at);
    at = end + 1;
    const size_t open = line.find(" <");
    if (open != std::string::npos && line.ends_with(">:")) {
      function = line.substr(open + 2, line.size() - open - 4);
      continue;
    }
    const bool transfer = line.find("\tcall ") != std::string::npos || line.find("\tjmp ") != std::string::npos;
    const bool registers = transfer && line.find("<__cxa_atexit@plt>") != std::string::npos;
    const bool own = function != "__cxa_atexit@plt" && function != "atexit";
    if (registers && own && (found.empty() || found.back() != function)) found.push_back(function);
  }
  return found;
}

TEST(ExitHandlers, TheProgramRegistersNoDestructorToRunAtItsExit) {
  // The functions' first lines and the lines naming the call, of a text of
  // hundreds of megabytes in a sanitizer's build.
  const std::string lines = "objdump -d --no-show-raw-insn -C \"$0\" | grep -E '>:$|<__cxa_atexit@plt>$'";
  const RunResult r = orvanta_test::Run({"/bin/sh", "-c", lines, ORVANTA_EXE}, {}, 300);
  ASSERT_NE(r.Out.find("\n0"), std::string::npos) << "objdump (binutils) is installed with the compiler\n"
                                                  << Tail(r.Out, 5);
  ASSERT_NE(r.Out.find(" <main>:\n"), std::string::npos) << "the program's code was read\n" << Tail(r.Out, 5);
  // The finder itself finds a registration, as the compiler writes one.
  const std::string sample =
      "0000000000001000 <_GLOBAL__sub_I_Sample.cpp>:\n"
      "    1000:\tlea    0x10(%rip),%rdi\n"
      "    1007:\tjmp    1500 <__cxa_atexit@plt>\n";
  ASSERT_EQ(DestructorRegistrars(sample), std::vector<std::string>{"_GLOBAL__sub_I_Sample.cpp"});
  EXPECT_EQ(DestructorRegistrars(r.Out), std::vector<std::string>{});
}

}  // namespace
