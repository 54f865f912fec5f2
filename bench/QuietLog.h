// The real log slot with its console going to /dev/null and its records to
// a file (/dev/null unless given) while a benchmark runs; afterwards the log
// file that was open before is open again.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "Hrz5_Ki.h"

struct QuietLog {
  int saved = -1, null = -1;
  FILE* before = nullptr;
  explicit QuietLog(const char* log_file = "/dev/null") {
    SyKi_l.MoDz = &MoDz__Table;
    SyKi_l.StdCapture = SyKi__StdCapture{-1, -1, -1, -1, -1, -1, 0, 0};
    fflush(stdout);
    saved = dup(1);
    null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    before = SyKi_l.LogFile;
    SyKi_l.LogFile = fopen(log_file, "wb");
  }
  ~QuietLog() {
    if (SyKi_l.LogFile) fclose(SyKi_l.LogFile);
    SyKi_l.LogFile = before;
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
  }
};
