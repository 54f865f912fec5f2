// Which benchmark is measured against which peer, and the most its ratio may
// be: the table behind the ratio lines of `make bench` and behind the check
// that every benchmark with a peer printed one.
#pragma once

#include "Orvanta.h"

// ---- One row ------------------------------------------------------------------
// Name and Peer are benchmark keys: the function's name, or one instance of it
// with its arguments ("BM_LogLineToFile/1"). A row pairs every instance of
// Name with the instance of Peer that has the same arguments, and the ratio
// is Name's time per iteration over Peer's, each by the clock it is measured
// by (CPU time unless it uses real or manual time). A row with a Counter reads
// the ratio from that counter instead: measured within the benchmark against
// the peer Peer describes. A row without a Peer names a benchmark measured on
// its own (a floor, a bound in absolute time): it has no ratio line.
// Target: the most the ratio may be; 0 when none is stated.
struct BenchPeer {
  const char* Name;
  const char* Peer;
  const char* Counter;
  f64 Target;
};

extern const BenchPeer kBenchPeers[];
extern const u32 kBenchPeerCount;
