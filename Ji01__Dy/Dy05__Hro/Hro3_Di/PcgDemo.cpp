/*
 * Logs three samples drawn from one local generator. The fixed seed repeats the same draws on
 * every call, and adding or removing a draw shifts all later ones.
 */
#include "Hro3_Di.h"
#include "Hrz5_Ki.h"

static constexpr const char* kRanks[13] = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                           "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
static constexpr const char* kSuits[4] = {"Hearts", "Clubs", "Diamonds", "Spades"};
static constexpr const char* kSeparator = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";

i32 Hro3_Di_PCG__HaGri_Distrib(HriKx_v* ctx) {
  u64 rng[2];
  Hro3_Di_PCG__YzChyYa_Cfg(rng, 42, 54);

  ORV_LOG(ctx, 331, "Heads_Tails");
  for (int i = 0; i < 32; ++i) ORV_LOG(ctx, 329, "%s", (Hro3_Di_PCG__ChyFa_wu(rng) & 1) ? "Heads" : "Tails");

  ORV_LOG(ctx, 331, "Dice");
  for (int i = 0; i < 32; ++i) ORV_LOG(ctx, 329, "%d", (int)Hro3_Di_PCG__ChyFa__Rng_wu(rng, 6) + 1);

  ORV_LOG(ctx, 329, "%s", kSeparator);
  ORV_LOG(ctx, 329, " Cards:");
  u8 deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = (u8)i;
  // Shuffles from the back: slot n - 1 receives a random card from the first n and is not touched
  // again.
  for (u32 n = 52; n >= 2; --n) {
    u32 k = Hro3_Di_PCG__ChyFa__Rng_wu(rng, n);
    u8 t = deck[k];
    deck[k] = deck[n - 1];
    deck[n - 1] = t;
  }
  for (int i = 0; i < 52; ++i) {
    // Card 51 has rank 51 / 4 = 12, King, and suit 51 & 3 = 3, Spades.
    ORV_LOG(ctx, 329, "%d) %s of %s", i % 13 + 1, kRanks[deck[i] / 4], kSuits[deck[i] & 3]);
    if (i % 13 == 12) ORV_LOG(ctx, 329, "%s", kSeparator);
  }
  return 0;  // the log call returns nothing
}
