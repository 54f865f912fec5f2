/*
 * Both functions stand for an empty text: they return length 0, and the one with a buffer also
 * terminates it.
 */
#include "Hre7_Me.h"

u32 Hre7_Me__KwzTry_wu__KoRi(char* out) {
  out[0] = 0;
  return 0;
}

u32 Hre7_Me__KwzChy_wu__KoRi(void) { return 0; }
