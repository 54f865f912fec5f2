// The capture of standard output and error around the runtime, with the
// console a file.
#include <gtest/gtest.h>

#include <stdio.h>

#include "Hra6_Ku.h"
#include "OrvantaTest.h"

using namespace orvanta_test;

namespace {

class Capture : public OrvantaEnv {};

// What the program prints while capturing goes to the pipe; the colour reset
// of the close reaches the console, last.
TEST_F(Capture, TheCloseResetsTheConsoleColour) {
  CaptureOutput console(Home / "console.txt");
  fputs("before ", stdout);
  Hra6_Ku__HrzBuKeDru__MiGry__Ya();
  fputs("\033[1;31mcaptured", stdout);
  Hra6_Ku__HrzBuKeDru__MiGry__Yi();
  const std::string seen = console.Stop();
  EXPECT_EQ(seen, "before \033[0m\n");
  EXPECT_EQ(SyKi_l.StdCapture.OutRead, -1);
}

}  // namespace
