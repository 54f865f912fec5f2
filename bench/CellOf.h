// The operation-table cell a handler sits in, for benchmarks that run a
// handler through the dispatch.
#pragma once

#include "Hrx5_Ji.h"

inline bool CellOf(JiWx__Handler handler, u32* row, u32* column) {
  for (u32 r = 1; r < kVerbRows; ++r)
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
      if (Hrx5_Ji__VerbTable__Cell(r, c) == handler) {
        *row = r, *column = c;
        return true;
      }
  return false;
}
