#!/usr/bin/env python3
"""The output of `make bench`: the ratio line every benchmark with a peer
prints (name, peer, ratio, target; bench/BenchMain.cpp prints the same for the
Google Benchmark binary), and the check that the output holds nothing but
benchmark rows, step lines and ratio lines, with a ratio line for every pair
of the peer table (`orvanta_bench --orvanta_peers`) that was measured.

  python3 bench/bench_report.py --self-test   the check against known outputs
"""
import math
import re
import sys

RATIO = re.compile(r"^ratio (\S+) +peer (\S+) +(n/a|[0-9.e+-]+x) +target (none|<= [0-9.e+-]+x(?: met| MISSED)?)$")
# Google Benchmark's console rows (no colour): name, real time, CPU time,
# iterations, counters as name=value; a benchmark that failed says so.
TIME = r"-?[0-9.e+-]+ (?:ns|us|ms|s|%)"
ROW = re.compile(r"^(\S+) +" + TIME + r" +" + TIME + r" +\d+((?: +\S+=\S+)*)$")
ERROR_ROW = re.compile(r"^(\S+) +ERROR OCCURRED: '.*'$")
# What Google Benchmark prints before its table.
CONTEXT = re.compile(r"^(\d{4}-\d\d-\d\dT\S+$|Running |Run on |CPU Caches:$|  L\d |Load Average: |\*\*\*WARNING\*\*\* |"
                     r"-+$|Benchmark +Time +CPU +Iterations)")
STEP = re.compile(r"^bench: ")
# Timing options are not part of a benchmark's key; its threads are.
TIMING_PART = re.compile(r"^(real_time|manual_time|process_time|iterations:\d+|repeats:\d+|min_time:\S+|"
                         r"min_warmup_time:\S+)$")
AGGREGATE = re.compile(r"_(mean|median|stddev|cv)$")


def ratio_line(name, peer, ratio, target):
    """One ratio line; ratio None when it was not measured, target 0 when none is stated."""
    if ratio is None or math.isnan(ratio):
        value, verdict = "n/a", ""
    else:
        value = ("%.0fx" if ratio >= 100 else "%.3gx") % ratio
        verdict = " met" if ratio <= target else " MISSED"
    bound = "none" if target <= 0 else "<= %gx%s" % (target, verdict)
    return "ratio %-44s peer %-40s %9s  target %s" % (name, peer, value, bound)


def benchmark_key(printed):
    """The key of a printed benchmark name: function, arguments, threads."""
    if "repeats:" in printed:
        printed = AGGREGATE.sub("", printed)
    return "/".join(p for p in printed.split("/") if not TIMING_PART.match(p))


def parse_peers(text):
    """Rows of `orvanta_bench --orvanta_peers`: (name, peer or None, counter or None, target)."""
    rows = []
    for line in text.splitlines():
        parts = line.split()
        if parts[:1] == ["peer"] and len(parts) == 5:
            rows.append((parts[1], parts[2], None if parts[3] == "-" else parts[3], float(parts[4])))
        elif parts[:1] == ["alone"] and len(parts) == 2:
            rows.append((parts[1], None, None, 0.0))
        elif parts:
            raise ValueError("not a peer table line: %r" % line)
    return rows


def instance_of(name, key):
    """The part of key after name ("/64"), or None when key is not an instance of name."""
    if key == name:
        return ""
    if key.startswith(name + "/"):
        return key[len(name):]
    return None


def check_benchmarks(lines, peers):
    """Faults of the Google Benchmark binary's output, each a text; none when it is sound."""
    faults, keys, ratios = [], [], {}
    for n, line in enumerate(lines, 1):
        row = ROW.match(line) or ERROR_ROW.match(line)
        ratio = RATIO.match(line)
        if row:
            keys.append(benchmark_key(row.group(1)))
        elif ratio:
            pair = (ratio.group(1), ratio.group(2))
            ratios[pair] = ratios.get(pair, 0) + 1
        elif not (CONTEXT.match(line) or STEP.match(line)) and line.strip():
            faults.append("line %d is no benchmark output: %r" % (n, line[:200]))
    seen = set(keys)
    expected = set()
    for key in dict.fromkeys(keys):
        covered = False
        for name, peer, counter, _ in peers:
            suffix = instance_of(name, key)
            if suffix is not None:
                covered = True
                if counter:
                    expected.add((key if counter == "ratio" else key + "/" + counter, peer))
                elif peer and peer + suffix in seen:
                    expected.add((key, peer + suffix))
            elif peer and not counter and instance_of(peer, key) is not None:
                covered = True
        if not covered:
            faults.append("%s is in no row of the peer table (bench/Peers.cpp)" % key)
    for pair in sorted(expected):
        if ratios.get(pair, 0) != 1:
            faults.append("%s against %s: %d ratio lines, not 1" % (pair[0], pair[1], ratios.get(pair, 0)))
    return faults


def check_page(lines, names):
    """Faults of the browser step's output: its own lines only, one ratio line per name."""
    faults, found = [], {}
    for n, line in enumerate(lines, 1):
        ratio = RATIO.match(line)
        if ratio:
            found[ratio.group(1)] = found.get(ratio.group(1), 0) + 1
        elif not (line.startswith("log page") or line.startswith("  ") or STEP.match(line)) and line.strip():
            faults.append("line %d is no log page output: %r" % (n, line[:200]))
    for name in names:
        if found.get(name, 0) != 1:
            faults.append("%s: %d ratio lines, not 1" % (name, found.get(name, 0)))
    return faults


def self_test():
    peers = parse_peers("peer BM_A BM_B - 5\npeer BM_F bare ratio 0\npeer BM_L/1 BM_L/0 - 1.1\nalone BM_Z\n")
    head = ["2026-12-13T09:00:00+00:00", "Running build/orvanta_bench", "Run on (2 X 2400 MHz CPU s)",
            "CPU Caches:", "  L1 Data 48 KiB (x1)", "Load Average: 1.00, 2.00, 3.00", "-" * 20,
            "Benchmark        Time             CPU   Iterations UserCounters...", "-" * 20]
    body = ["BM_A/64          12.0 ns         12.0 ns     58000000 bytes_per_second=4.9Gi/s",
            "BM_B/64          10.0 ns         10.0 ns     70000000",
            ratio_line("BM_A/64", "BM_B/64", 1.2, 5),
            "BM_F/iterations:10/repeats:3/manual_time_median   3.1 ms   1.1 ms   3 ratio=1.4",
            ratio_line("BM_F", "bare", 1.4, 0),
            "BM_L/0  20 ns  20 ns  1000", "BM_L/1  21 ns  21 ns  1000", ratio_line("BM_L/1", "BM_L/0", 1.05, 1.1),
            "BM_Z  ERROR OCCURRED: 'no display'"]
    cases = [
        ("sound", head + body, []),
        ("a log line", head + body[:2] + ["", "#003_[ Wz:Nz_0:0 @ Kx1:Smu2 ] LOG *when* CLOSED!"] + body[2:],
         ["no benchmark output"]),
        ("a log line glued to a row", head + [body[0] + "LOG *when* CLOSED!"] + body[1:], ["no benchmark output"]),
        ("a ratio line missing", head + body[:2] + body[3:], ["BM_A/64 against BM_B/64: 0"]),
        ("a counter ratio missing", head + body[:4] + body[5:], ["BM_F against bare: 0"]),
        ("a ratio line twice", head + body + [body[2]], ["BM_A/64 against BM_B/64: 2"]),
        ("a benchmark in no row", head + body + ["BM_New  1 ns  1 ns  10"], ["BM_New is in no row"]),
    ]
    failed = 0
    for title, lines, wanted in cases:
        faults = check_benchmarks(lines, peers)
        ok = len(faults) == len(wanted) and all(w in f for w, f in zip(wanted, faults))
        if not ok:
            failed += 1
            print("self-test %s: faults %s, wanted %s" % (title, faults, wanted))
    page = ["log page in chromium, 2000 lines", ratio_line("logpage_load", "bare_table_load", 1.5, 2.5)]
    for title, lines, names, count in [("page sound", page, ["logpage_load"], 0),
                                       ("page ratio missing", page[:1], ["logpage_load"], 1),
                                       ("page log line", page + ["LOG *when* CLOSED!"], ["logpage_load"], 1)]:
        if len(check_page(lines, names)) != count:
            failed += 1
            print("self-test %s: faults %s" % (title, check_page(lines, names)))
    print("%d passed, %d failed" % (len(cases) + 3 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(__doc__)
