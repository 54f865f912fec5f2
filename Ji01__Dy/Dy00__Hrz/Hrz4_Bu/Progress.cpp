// The progress window (LAUNCH +64): zenity reads percentages on its input and
// closes itself at 100.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <stdio.h>
#include <time.h>
#include <unistd.h>

static constexpr u32 kProgressLog = Orvanta__LogCode(0, 4, 0);  // 32

int Hrz4_Bu__PBAR_VoYe__Cha__KoRi(HriKx_v* ctx) {
  const char* argv[] = {"zenity", "--progress", "--title=Progress Example", "--text=Starting.....",
                        "--percentage=0", "--auto-close", nullptr};
  fflush(nullptr);
  int input = -1;
  pid_t pid = -1;
  if (Hrz4_Bu__ChildStart(argv, &input, nullptr, &pid) != ORV_OK) {
    ORV_LOG(ctx, kProgressLog, "Error opening zenity");
    return 1;
  }
  for (int percent = 0; percent <= 100; percent += 10) {
    char line[8];
    int n = snprintf(line, sizeof line, "%d\n", percent);
    if (!Hrz4_Bu__ChildWrite(input, line, (u32)n)) break;  // the window was closed
    if (Hrz5_Ki__StopWait(1.0)) break;                       // a stop ends the window too
  }
  close(input);
  return Hrz4_Bu__ChildWait(pid);
}

void Hrz4_Bu__PBAR_VoYe__Chz__KoRi(HriKx_v*) {}
void Hrz4_Bu__PBAR_VoYe__Chx__KoRi(HriKx_v*) {}
