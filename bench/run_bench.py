#!/usr/bin/env python3
"""`make bench`: builds the benchmarks, runs the Google Benchmark binary and
the log page in Chromium, then checks what they printed (bench_report.py).
Every step prints its name when it starts and a result line when it ends.
The default sizes finish within minutes on two cores; ORVANTA_LONG_BENCH=1
runs the full ones. Arguments after -- go to orvanta_bench (e.g.
--benchmark_filter=Parse).

Usage: python3 bench/run_bench.py [--build build] [--jobs N] [-- orvanta_bench flags]
Exit status: 0 when everything ran and the output is sound (a missed target
is reported, not failed), 1 otherwise.
"""
import argparse
import os
import subprocess
import sys
import time

import bench_report
import logpage_chromium

HERE = os.path.dirname(os.path.abspath(__file__))


def say(text):
    print(text, flush=True)


def run_streamed(command):
    """Runs command with its output passed through line by line; answers (status, lines)."""
    lines = []
    with subprocess.Popen(command, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True,
                          errors="replace", bufsize=1) as p:
        for line in p.stdout:
            sys.stdout.write(line)
            sys.stdout.flush()
            lines.append(line.rstrip("\n"))
    return p.returncode, lines


class Steps:
    def __init__(self):
        self.start = time.monotonic()
        self.failed = []

    def run(self, name, body):
        say("bench: %s ..." % name)
        began = time.monotonic()
        ok, result = body()
        say("bench: %s: %s (%.0f s)" % (name, result, time.monotonic() - began))
        if not ok:
            self.failed.append(name)
        return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("bench_args", nargs="*", help="flags for orvanta_bench, after --")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    binary = os.path.join(build, "orvanta_bench")
    steps = Steps()
    out = {"bench": [], "page": [], "page_status": None}

    def build_step():
        # Not as a sub-make of `make bench`: no "Entering directory" lines.
        env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        status = subprocess.run(["cmake", "--build", build, "-j%d" % args.jobs, "--target", "orvanta_bench",
                                 "orvanta_log_page_writer"], env=env).returncode
        return status == 0, "built" if status == 0 else "failed with status %d" % status

    def bench_step():
        status, out["bench"] = run_streamed([binary] + args.bench_args)
        rows = sum(1 for l in out["bench"] if bench_report.ROW.match(l) or bench_report.ERROR_ROW.match(l))
        ratios = [l for l in out["bench"] if bench_report.RATIO.match(l)]
        missed = sum(1 for l in ratios if l.endswith(" MISSED"))
        if status != 0:
            return False, "orvanta_bench ended with status %d after %d rows; its output: %s/bench-console.txt" % (
                status, rows, build)
        return True, "%d rows, %d ratio lines, %d targets missed" % (rows, len(ratios), missed)

    def page_step():
        status, out["page"] = run_streamed([sys.executable, os.path.join(HERE, "logpage_chromium.py"),
                                            "--build", build])
        out["page_status"] = status
        if status == 77:
            return True, "skipped, chromium is not installed"
        if status not in (0, 1):
            return False, "failed with status %d" % status
        return True, "all targets met" if status == 0 else "a target missed"

    def check_step():
        peers = subprocess.run([binary, "--orvanta_peers"], capture_output=True, text=True, check=True).stdout
        faults = bench_report.check_benchmarks(out["bench"], bench_report.parse_peers(peers))
        if out["page_status"] in (0, 1):
            faults += bench_report.check_page(out["page"], [name for name, _, _ in logpage_chromium.RATIOS])
        for f in faults:
            say("  " + f)
        return not faults, "sound: no log line, a ratio line for every measured peer" if not faults else \
            "%d faults" % len(faults)

    if steps.run("build", build_step):
        if steps.run("benchmarks (orvanta_bench)", bench_step):
            steps.run("log page in Chromium", page_step)
        steps.run("check of the output", check_step)
    minutes, seconds = divmod(time.monotonic() - steps.start, 60)
    say("bench: %s in %dm%02ds" % ("failed: " + ", ".join(steps.failed) if steps.failed else "done",
                                   minutes, seconds))
    return 1 if steps.failed else 0


if __name__ == "__main__":
    sys.exit(main())
