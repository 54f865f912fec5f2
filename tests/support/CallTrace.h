// What one call leaves behind besides its answer, for comparing a fast path
// with the full steps it stands for on the same store: the stamps of every
// block a fixture walks, the log, the fatal reports and the brain's status.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Hri1_Sz.h"
#include "LogRecorder.h"
#include "RecordStore.h"

namespace orvanta_test {

// LastUse and LastTouch of every block with memory, by its data address.
using BlockStamps = std::map<const u8*, std::pair<u32, u32>>;

struct CallTrace {
  BlockStamps S;
  std::vector<std::pair<u32, std::string>> Log;
  std::vector<std::string> Fatal;
  i32 Status;
};

// `each(f)` calls f on every block the comparison covers. Before the call:
// the stamps zeroed, the tick set, log, fatal reports and status cleared.
template <class Each>
void BeginCall(Each each, u32 tick, HriKx_v* brain) {
  each([](KuTi* b) {
    if (b->Data) KuTi_Header(b)->LastUse = KuTi_Header(b)->LastTouch = 0;
  });
  SyKi_l.Tick = tick;
  ClearLog();
  FatalRecords().clear();
  brain->Status = 0;
}

template <class Each>
CallTrace EndCall(Each each, const HriKx_v* brain) {
  CallTrace t{};
  each([&](KuTi* b) {
    if (b->Data) t.S[b->Data] = {KuTi_Header(b)->LastUse, KuTi_Header(b)->LastTouch};
  });
  t.Log = LogLines();
  for (const FatalRecord& f : FatalRecords()) t.Fatal.push_back(f.Text);
  t.Status = brain->Status;
  return t;
}

inline void ExpectSameTrace(const CallTrace& a, const CallTrace& b, const std::string& what) {
  EXPECT_EQ(a.S, b.S) << what;
  EXPECT_EQ(a.Log, b.Log) << what;
  EXPECT_EQ(a.Fatal, b.Fatal) << what;
  EXPECT_EQ(a.Status, b.Status) << what;
}

}  // namespace orvanta_test
