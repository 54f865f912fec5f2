// A brain context with its own topic frames, working stack and data area, for
// tests of anything that runs on a brain.
#pragma once

#include <vector>

#include "Hri1_Sz.h"

namespace orvanta_test {

struct TestBrain {
  HriKx_v Ctx;
  std::vector<JzNz__Ti_t> Frames;   // Frames[0] lies before the current topic
  std::vector<JzSpy__Ti_t> Slots;   // 65,535 slots
  std::vector<u8> DataArea;
  // Without a store, a package registry with an empty package 0 (loaded, no
  // collections), so that references to the brain's own slots validate and
  // resolve as they do in the running system.
  JxKo__Ti_t Registry{};
  std::vector<u8> RegistryRows, NoCollections;
  bool OwnsRegistry = false;
  // The current topic is Frames[1], its next free index `next_free`; the
  // frame before it has next free `base` (the base of relative indices).
  explicit TestBrain(u32 brain_number = 1, u16 next_free = 10, u16 base = 0);
  ~TestBrain();
  TestBrain(const TestBrain&) = delete;
  TestBrain& operator=(const TestBrain&) = delete;
  JzNz__Ti_t& Frame() { return *Ctx.TopicFrame; }
  JzSpy__Ti_t& Slot(u32 absolute) { return Slots[absolute]; }
};

}  // namespace orvanta_test
