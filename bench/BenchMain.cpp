// The benchmark binary's own main. What the benchmarks print (the log's
// console lines, the programs and servers they start) goes to a file in the
// build folder and the log's records to another, open for the whole run so
// that no line finds the log closed; the report on stdout holds the rows of
// Google Benchmark and, as soon as a benchmark and its peer are both measured,
// one ratio line: name, peer, ratio, target (kBenchPeers).
//   orvanta_bench [--benchmark_* flags]
//   orvanta_bench --orvanta_peers   prints the peer table for the output check
#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "Hrz5_Ki.h"
#include "Peers.h"

namespace {

constexpr const char* kConsoleFile = ORVANTA_BINARY_DIR "/bench-console.txt";
constexpr const char* kLogFile = ORVANTA_BINARY_DIR "/bench-log.txt";

// A benchmark and its peer are paired by function, arguments and threads,
// whatever their timing options.
std::string Key(const benchmark::BenchmarkName& n) {
  std::string key = n.function_name;
  if (!n.args.empty()) key += "/" + n.args;
  if (!n.threads.empty()) key += "/" + n.threads;
  return key;
}

// The part of key after a row's name ("/64" of "BM_Crc32/64" for "BM_Crc32"),
// or false when the key is not one of its instances.
bool InstanceOf(const char* name, const std::string& key, std::string* suffix) {
  const size_t n = strlen(name);
  if (key.compare(0, n, name) != 0 || (key.size() > n && key[n] != '/')) return false;
  *suffix = key.substr(n);
  return true;
}

struct Measured {
  bool Error = false;
  f64 Seconds = 0;  // per iteration
  std::map<std::string, f64> Counters;
};

void RatioLine(std::ostream& out, const std::string& name, const std::string& peer, f64 ratio, f64 target) {
  char value[32], bound[48], line[640];
  if (isnan(ratio)) snprintf(value, sizeof value, "n/a");
  else snprintf(value, sizeof value, ratio >= 100 ? "%.0fx" : "%.3gx", ratio);
  if (target <= 0) snprintf(bound, sizeof bound, "none");
  else snprintf(bound, sizeof bound, "<= %gx%s", target, isnan(ratio) ? "" : ratio <= target ? " met" : " MISSED");
  snprintf(line, sizeof line, "ratio %-44s peer %-40s %9s  target %s\n", name.c_str(), peer.c_str(), value, bound);
  out << line << std::flush;
}

// Google Benchmark's console rows, each followed by the ratio lines it
// completes. Repeated benchmarks are compared by their medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const bool single = r.run_type == Run::RT_Iteration && (r.repetitions <= 1 || r.error_occurred);
      if (!median && !single) continue;
      const std::string key = Key(r.run_name);
      Measured& m = Seen[key];
      m.Error = r.error_occurred;
      // The clock the benchmark is measured by: real (or manual) time when
      // it asks for it, CPU time otherwise.
      const std::string& clock = r.run_name.time_type;
      const bool wall = clock.find("real_time") != std::string::npos || clock.find("manual_time") != std::string::npos;
      const f64 spent = wall ? r.real_accumulated_time : r.cpu_accumulated_time;
      m.Seconds = r.iterations > 0 ? spent / (f64)r.iterations : NAN;
      for (const auto& [name, counter] : r.counters) m.Counters[name] = counter.value;
      Ratios(key);
    }
    GetOutputStream() << std::flush;
  }

 private:
  std::map<std::string, Measured> Seen;
  std::set<std::string> Printed;

  void Ratios(const std::string& key) {
    for (u32 i = 0; i < kBenchPeerCount; ++i) {
      const BenchPeer& p = kBenchPeers[i];
      std::string suffix;
      if (!p.Peer) continue;
      if (p.Counter) {
        if (!InstanceOf(p.Name, key, &suffix)) continue;
        const Measured& m = Seen[key];
        const auto c = m.Counters.find(p.Counter);
        const f64 ratio = m.Error || c == m.Counters.end() ? NAN : c->second;
        const std::string shown = strcmp(p.Counter, "ratio") ? key + "/" + p.Counter : key;
        Once(shown, p.Peer, ratio, p.Target);
        continue;
      }
      if (!InstanceOf(p.Name, key, &suffix) && !InstanceOf(p.Peer, key, &suffix)) continue;
      const auto a = Seen.find(p.Name + suffix), b = Seen.find(p.Peer + suffix);
      if (a == Seen.end() || b == Seen.end()) continue;
      const bool measured = !a->second.Error && !b->second.Error && b->second.Seconds > 0;
      Once(a->first, b->first, measured ? a->second.Seconds / b->second.Seconds : NAN, p.Target);
    }
  }

  void Once(const std::string& name, const std::string& peer, f64 ratio, f64 target) {
    if (Printed.insert(name + " " + peer).second) RatioLine(GetOutputStream(), name, peer, ratio, target);
  }
};

// One line a row: "peer NAME PEER COUNTER TARGET" ("-" for an absent counter)
// or "alone NAME".
void PrintPeers() {
  for (u32 i = 0; i < kBenchPeerCount; ++i) {
    const BenchPeer& p = kBenchPeers[i];
    if (p.Peer) printf("peer %s %s %s %g\n", p.Name, p.Peer, p.Counter ? p.Counter : "-", p.Target);
    else printf("alone %s\n", p.Name);
  }
}

// stdout and stderr to the console file, the log's records to the log file.
bool QuietProcess() {
  const int console = open(kConsoleFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (console < 0) return false;
  fflush(stdout);
  fflush(stderr);
  dup2(console, 1);
  dup2(console, 2);
  close(console);
  SyKi_l.MoDz = &MoDz__Table;
  SyKi_l.LogFile = fopen(kLogFile, "wb");
  return SyKi_l.LogFile != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "--orvanta_peers") == 0) {
    PrintPeers();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const bool colour = isatty(1);
  __gnu_cxx::stdio_filebuf<char> report_buffer(dup(1), std::ios::out), error_buffer(dup(2), std::ios::out);
  std::ostream report(&report_buffer), errors(&error_buffer);
  if (!QuietProcess()) {
    errors << "orvanta_bench: cannot write " << kConsoleFile << " or " << kLogFile << ": " << strerror(errno)
           << std::endl;
    return 1;
  }
  report << "bench: the benchmarks' log in " << kLogFile << ", what they print in " << kConsoleFile << std::endl;
  RatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
  reporter.SetOutputStream(&report);
  reporter.SetErrorStream(&errors);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
