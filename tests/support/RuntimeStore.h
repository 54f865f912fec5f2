// The runtime's system tables in the test store: package 1 grown to hold the
// brains, profiles, minds, situations, topics, examples and thoughts tables
// with the shapes the host launch gives them, and the queue cells faked by a
// model queue (a std::deque per FIFO queue, a std::multimap by start time for
// the scheduled one) through the operation table's setter.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "StoreFixture.h"

namespace orvanta_test {

// The queues the fake cells keep; slot 7, 8, 9 of every mind name them.
struct FakeQueues {
  std::deque<Hrz5_Ki__WzSz_t> Priority, Idle;
  std::multimap<f64, Hrz5_Ki__WzSz_t> Scheduled;
  // Appended, not yet committed: per brain and queue (a deque keeps the
  // address the pushed slot holds).
  std::map<std::pair<HriKx_v*, int>, std::deque<Hrz5_Ki__WzSz_t>> Pending;
  std::mutex Lock;  // the fake cells run on every worker brain
  u32 Appends = 0, Commits = 0, Takes = 0, Clears[3] = {};
  bool FailAppend = false;     // (2,15) pushes an empty value instead of a plan
  static FakeQueues* Current;  // the fake cells' queues
};

class RuntimeStore : public StoreFixture {
 protected:
  static constexpr u32 kBrainRows = 5;
  void SetUp() override;
  void TearDown() override;
  HriKx_v* BrainRow(u32 n);
  // Makes row n brain n with a mind and its ten initial slots.
  HriKx_v* MindBrain(u32 n);
  // Sets a cell for this test; the old handler is put back at tear-down.
  void Cell(u32 row, u32 column, JiWx__Handler handler);
  // Fakes (2,3), (2,4), (2,15), (2,16), (2,20) with Queues.
  void FakeQueueCells();
  // Makes package 1's priority, scheduled and idle tables as the host launch
  // does (catalogue layout, item size and room), for the real queue cells.
  void StoreQueueTables();
  FakeQueues Queues;
  std::vector<std::pair<u64, JiWx__Handler>> SavedCells;
};

// The queue (0 priority, 1 scheduled, 2 idle) a fake cursor names.
u32 FakeCursorQueue(const void* cursor_value);

}  // namespace orvanta_test
