/*
 * Runs a text prompt on the console and offers two terminal helpers, a colour chart and a size
 * report. The prompt reads standard input line by line, compares the whole line with its commands
 * and passes whatever matches none to the speech call. The chosen voice lives in the loop, so each
 * session starts at voice 0.
 */
#include "Hrz4_Bu.h"
#include "Hre5_Kwy.h"
#include "Hru6_Kry.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

static constexpr u32 kLineSize = 520;

// Reads one line without its line feed. NUL bytes are skipped; a line longer
// than the buffer keeps its first bytes and the rest is dropped. Returns 0 at
// the end of input.
static u32 ReadLine(char* line) {
  u32 n = 0;
  for (;;) {
    char c;
    ssize_t r = read(0, &c, 1);
    if (r < 0 && errno == EINTR) continue;
    // A last line without a line feed still counts: it is returned now, and the next call reports
    // the end.
    if (r <= 0) {
      line[n] = 0;
      return n > 0 ? 1 : 0;
    }
    if (c == '\n') break;
    if (c == 0) continue;
    if (n < kLineSize - 1) line[n++] = c;
  }
  line[n] = 0;
  return 1;
}

// The letter must match in case, the word need not: "Q" is spoken as text, "QUIT" quits.
static bool Is(const char* line, const char* letter, const char* word) {
  return strcmp(line, letter) == 0 || strcasecmp(line, word) == 0;
}

void Hrz4_Bu__CLI__MoSmx__KoRi(HriKx_v* ctx) {
  u32 voice = 0;
  char line[kLineSize];
  for (;;) {
    ORV_PRINT("\n?> What do you want? [ Type 'q' to quit ]\n> ");
    if (!ReadLine(line)) return;  // end of input: nobody is left to type "q"
    if (line[0] == 0) continue;
    if (Is(line, "q", "quit")) {
      ORV_PRINT("!!!>Quitting...");
      return;
    }
    if (Is(line, "h", "help")) {
      ORV_PRINT("\n> '(h)elp' = this menu");
      ORV_PRINT("\n> '(n)ext voice' = change voice forward");
      ORV_PRINT("\n> '(p)rev voice' = change voice backward");
      ORV_PRINT("\n> '(q)uit' = exit application");
      continue;
    }
    if (Is(line, "n", "next") || Is(line, "p", "prev")) {
      // Adding 7 steps back modulo 8 without unsigned underflow: 0 becomes 7, 3 becomes 2.
      voice = line[0] == 'n' || line[0] == 'N' ? (voice + 1) % 8 : (voice + 7) % 8;
      ORV_PRINT("\n> Voice[%d] = %s", (int)voice, Hru6_Kry__VoiceName(voice));
      continue;
    }
    SyKi_l.SyKwi->Speak(ctx, voice, line);
  }
}

void Hrz4_Bu__CLI__Wa_BOX(HriKx_v* ctx) {
  for (int column = 0; column < 32; ++column)
    for (int row = 0; row < 8; ++row)
      ORV_LOG(ctx, 33, "\33[%d;%dH\33[48;2;%d;%d;%dm@", row, column, 4 * column, 4 * column, 16 * row);
  ORV_LOG(ctx, 33, "\33[48;2;0;0;0m");
}

void Hrz4_Bu__CLI__Wa_DIM(void) {
  winsize size{};
  // A failed query, as when input is not a terminal, prints 0, 0.
  if (ioctl(0, TIOCGWINSZ, &size) != 0) size = winsize{};
  char line[64];
  snprintf(line, sizeof line, "TERM_DIM %d, %d\n", (int)size.ws_row, (int)size.ws_col);
  Hre5_Kwy__ConsolePuts(line);
}
