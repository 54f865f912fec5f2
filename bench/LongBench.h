// The full sizes of the long benchmarks run with ORVANTA_LONG_BENCH set, as
// the long tests run with ORVANTA_LONG_TESTS; the default sizes keep `make
// bench` within minutes on two cores and still show the ratios.
#pragma once

#include <stdlib.h>

inline bool LongBench() { return getenv("ORVANTA_LONG_BENCH") != nullptr; }
