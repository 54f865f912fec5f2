// Another brain that grows a package's collection records as an add to them
// does: record 1 opened exclusively, the growth under its gate, the gate let
// go. It starts once the code under test, held at a step by a test hook,
// calls AtStep; AtStep returns when the records have grown, or when the
// grower waits for record 1 (counted among its waiting writers) because the
// step holds it.
#pragma once

#include <atomic>
#include <thread>

#include "Hri1_Sz.h"

namespace orvanta_test {

class RecordsGrower {
 public:
  // `growths` growths one after another, each opening record 1 anew.
  RecordsGrower(u32 package, u32 growths);
  ~RecordsGrower();
  RecordsGrower(const RecordsGrower&) = delete;
  RecordsGrower& operator=(const RecordsGrower&) = delete;
  void AtStep();
  // Waits for the grower, letting it go first if the step never came (its
  // growths then run after the code under test); then Result is the last
  // growth's result and Grown the records' memory after it.
  void Join();
  u32 Result = 0xFFFFFFFF;
  u8* Grown = nullptr;

 private:
  void Run(u32 growths);
  u32 Package;
  HriKx_v Brain;
  std::atomic<bool> Reached{false};
  std::atomic<bool> Done{false};
  std::thread Thread;
};

}  // namespace orvanta_test
