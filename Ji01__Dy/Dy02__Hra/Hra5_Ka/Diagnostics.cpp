/*
 * Independent diagnostics that report through the log: a camera grab, an atomic exchange check and
 * a text length. The grab collects the frame in memory and closes the device before it opens the
 * output file.
 */
#include "Hra5_Ka.h"
#include "Hre7_Me.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static constexpr u32 kCode = 168;
static constexpr u64 kFrameBytes = 307200u * 4u;  // 640 x 480 pixels of 4 bytes
static constexpr int kFrameWaitMs = 2000;

// The device is read raw; a missing or silent camera is logged and skipped.
// The frame goes to an absolute path in the Cache folder, never through a link.
int MzPo_Snapshot(void) {
  const char* cache = SyKi_l.Paths[SYKI_PATH_CACHE];
  if (!cache) {
    ORV_LOG(nullptr, kCode, "Camera grab: no Cache folder");
    return 0;
  }
  int in = open("/dev/video0", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) {
    ORV_LOG(nullptr, kCode, "Camera grab: /dev/video0 %s", Hrz4_Bu__TrxVa__Text(errno));
    return 0;
  }
  u8* frame = (u8*)malloc(kFrameBytes);
  u64 got = 0;
  // A timeout, an error or an end of data leaves the loop with what has arrived, and a short frame
  // is still written. The wait is per read, so a slow device can take longer than 2000 ms in all.
  // Without memory the loop is skipped and got stays 0.
  while (frame && got < kFrameBytes) {
    pollfd p{in, POLLIN, 0};
    if (poll(&p, 1, kFrameWaitMs) <= 0) break;
    ssize_t n = read(in, frame + got, kFrameBytes - got);
    if (n <= 0) break;
    got += (u64)n;
  }
  close(in);
  char path[32768];
  // Nothing is put between folder and name, so the Cache path must end in "/".
  Utf8_ChyBry__Fo_wu(path, sizeof path, "%sgrab.raw", cache);
  // With no bytes read the file is not opened, so an earlier grab.raw keeps its content.
  int out = got ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600) : -1;
  if (out >= 0) {
    u64 done = 0;
    while (done < got) {
      ssize_t n = write(out, frame + done, got - done);
      if (n <= 0) break;
      done += (u64)n;
    }
    close(out);
  }
  ORV_LOG(nullptr, kCode, "Camera grab: %lu of %lu bytes @ %s", (unsigned long)got, (unsigned long)kFrameBytes,
          out >= 0 ? path : "nowhere");
  free(frame);
  return 0;
}

void ATOMIC_TEST(void) {
  u32 word = 1;
  u32 expected = 3;
  const u32 desired = 7;
  // word holds 1, not the expected 3, so the exchange fails: word stays 1, expected becomes 1, and
  // the last line logged reads "S0_".
  bool exchanged = __atomic_compare_exchange_n(&word, &expected, desired, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  char line[8];
  line[0] = 'X', line[1] = '3', line[2] = '_', line[3] = '_', line[4] = '\n', line[5] = 0;
  ORV_LOG(nullptr, 40, "%s", line);
  line[0] = 'Y', line[1] = '7';
  ORV_LOG(nullptr, 40, "%s", line);
  line[0] = 'S', line[1] = exchanged ? '1' : '0', line[2] = '_', line[3] = '\n', line[4] = 0;
  ORV_LOG(nullptr, 40, "%s", line);
}

u32 De__Utf8__BraHo_Fx_wu(const char* text) { return text ? (u32)strlen(text) : 0; }
