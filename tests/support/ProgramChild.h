// A forked test process that becomes the program: its own single-instance
// lock, its output in a file, the environment of a run from the build with
// its window on a private Xvfb, then the program's main. The test replaces
// cells before calling the main, so that its handlers run on the brains.
#pragma once

#include <string>
#include <vector>

#include "OrvantaTest.h"

namespace orvanta_test {

// The single-instance lock is per user and machine-wide: the child gets a
// /dev/shm of its own where it may (as root), else waits its turn. False when
// the lock stayed taken.
bool OwnInstanceLock();

// Sends this process's standard output and error to `output`, and sets the
// environment of the program as it runs from the build on xvfb's display:
// HOME, the SDK folder, no XDG folders, the start-up package trusted by its
// digest, the runtime window, the Vulkan validation layer, plus `extra`.
// Answers the environment entries, for the main's argument vector.
std::vector<std::string> BecomeWindowProgram(const XvfbDisplay& xvfb, const std::string& home,
                                             const std::string& output, const std::vector<std::string>& extra = {});

// The program's main, without arguments, with `environment` after its argument
// vector as the C start-up lays it out. Answers its exit status.
int ProgramMain(const std::vector<std::string>& environment);

// Asks the running program to quit as closing its window does: a quit event
// on its event queue, safe from any thread.
void AskProgramToQuit();

// The child's findings come back as a report file of "key value" lines: the
// value of the first line with that key, "" when there is none.
std::string ReportValue(const std::string& report, const std::string& key);

// How often `what` occurs in `text` (a log line counted in the program's output).
size_t Occurrences(const std::string& text, const std::string& what);

// How often a log line holding `what` was logged, in console output or a log
// file: the lines written, plus the repeats of them that the log counted
// instead of writing ("last message repeated N times", "#S xN"). A summary
// names lines written since the numbering last started (at line 1).
size_t LoggedCount(const std::string& text, const std::string& what);

}  // namespace orvanta_test
