#!/usr/bin/env python3
"""The log page in a browser: a page of log lines written by the program's own
page writers (build/orvanta_log_page_writer) is loaded in headless Chromium
beside a bare page holding the same rows as a plain table, in the same run,
interleaved. Timing is taken inside the page with performance.now():

  load    time origin -> the end of the body with style and layout done
          (a read of document.body.offsetHeight forces them), page / bare
  click   one ID# header click (TBL_NMBSORT on column 0), against a plain
          reversal of the same rows (one fragment, appended once)
  filter  one keystroke in the search box (its keyup handler, a text no row
          holds), against a plain loop hiding the same rows

each with the layout it causes. Targets: load <= 2.5x, click <= 3x,
filter <= 3x (medians over the runs). The browser runs without a network
(unshare -n) where a network namespace can be made.

The full page, 100,000 lines and 5 runs, is measured with ORVANTA_LONG_BENCH
set; by default 5,000 lines and 3 runs keep the step within a minute or two
on two cores (each load prints a progress line).

Usage: python3 bench/logpage_chromium.py [--build build] [--lines N] [--runs N] [--warmup 1]
(`make bench` runs it after the Google Benchmark binary, bench/run_bench.py.)
Exit status: 0 when every target is met, 1 when one is missed, 2 when
nothing could be measured (the reason on stderr), 77 when Chromium is not
installed.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from bench_report import ratio_line

TARGETS = {"load": 2.5, "click": 3.0, "filter": 3.0}
# The ratio lines' names and peers, in the order printed.
RATIOS = [("logpage_load", "bare_table_load", "load"), ("logpage_click", "plain_reversal", "click"),
          ("logpage_filter", "plain_hiding_loop", "filter")]
LONG = os.environ.get("ORVANTA_LONG_BENCH") is not None

# Runs after everything above it is parsed; writes its figures into
# <pre id="RESULT">.
LOAD_PROBE = """
<pre id="RESULT"></pre>
<script>
(function () {
  var h = document.body.offsetHeight;
  var load = performance.now();
  document.getElementById("RESULT").textContent = "LOAD " + load + " H " + h;
})();
</script>
"""

# The same load probe, then the click and the keystroke against their plain
# counterparts, alternated three times each; every step ends with a layout.
PAGE_PROBE = """
<pre id="RESULT"></pre>
<script>
(function () {
  var out = [];
  var h = document.body.offsetHeight;
  out.push("LOAD " + performance.now() + " H " + h);
  try {
    var table = document.getElementById("TBL_0");
    var input = document.getElementById("WEBPG__INPUT");
    var beepWas = window.beep; window.beep = function () {};  // no sound in a benchmark
    function layout() { return document.body.offsetHeight; }
    function timed(f) { var t0 = performance.now(); f(); layout(); return performance.now() - t0; }
    function reverse() {
      var rows = Array.prototype.slice.call(table.rows, 1), parent = rows[0].parentNode;
      var fragment = document.createDocumentFragment();
      for (var i = rows.length - 1; i >= 0; i--) fragment.appendChild(rows[i]);
      parent.appendChild(fragment);
    }
    function keystroke() {
      input.value = "no row holds this text";
      input.dispatchEvent(new KeyboardEvent("keyup", { key: "s" }));
    }
    function hideAll() { var rows = table.rows; for (var i = 0; i < rows.length; i++) rows[i].style.display = "none"; }
    function showAll() { var rows = table.rows; for (var i = 0; i < rows.length; i++) rows[i].style.display = ""; }
    var shown = function () { var n = 0; for (var i = 0; i < table.rows.length; i++) if (table.rows[i].style.display != "none") n++; return n; };
    for (var k = 0; k < 3; k++) {
      out.push("CLICK " + timed(function () { TBL_NMBSORT("TBL_0", 0); }));
      out.push("REVERSE " + timed(reverse));
    }
    out.push("ROWS " + table.rows.length);
    for (var k = 0; k < 3; k++) {
      out.push("FILTER " + timed(keystroke));
      out.push("SHOWN " + shown());
      input.value = ""; TBL_TXTFLT("TBL_0", 4); layout();
      out.push("HIDE " + timed(hideAll));
      showAll(); layout();
    }
    window.beep = beepWas;
  } catch (e) { out.push("ERROR " + e + " " + (e.stack || "")); }
  document.getElementById("RESULT").textContent = out.join("\\n");
})();
</script>
"""


def chromium_binary():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def no_network_prefix():
    try:
        if subprocess.run(["unshare", "-n", "true"], capture_output=True).returncode == 0:
            return ["unshare", "-n"]
    except FileNotFoundError:
        pass
    return []


def run_page(browser, prefix, path, profile):
    cmd = prefix + [browser, "--headless", "--no-sandbox", "--disable-gpu", "--mute-audio",
                    "--user-data-dir=" + profile, "--dump-dom", "file://" + path]
    try:
        r = subprocess.run(cmd, capture_output=True, timeout=600)
    except subprocess.TimeoutExpired:
        fail("chromium gave no result for %s within 10 minutes" % path)
    dom = r.stdout.decode("utf-8", "replace")
    m = re.search(r'<pre id="RESULT">(.*?)</pre>', dom, re.S)
    if r.returncode != 0 or not m:
        fail("chromium gave no result for %s (status %d): %s" % (path, r.returncode, r.stderr[-2000:]))
    figures = {}
    for line in m.group(1).splitlines():
        parts = line.split()
        if parts and parts[0] == "ERROR":
            fail("page script error: " + line)
        if len(parts) >= 2:
            figures.setdefault(parts[0], []).append(float(parts[1]))
    return figures


def say(text):
    print(text, flush=True)


def fail(reason):
    print("logpage_chromium: " + reason, file=sys.stderr, flush=True)
    sys.exit(2)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(here, "..", "build"))
    ap.add_argument("--lines", type=int, default=100000 if LONG else 5000)
    ap.add_argument("--runs", type=int, default=5 if LONG else 3)
    ap.add_argument("--warmup", type=int, default=1, help="unmeasured loads of each page first")
    args = ap.parse_args()

    browser = chromium_binary()
    if not browser:
        say("log page: chromium is not installed; nothing measured")
        return 77
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "orvanta_log_page_writer"], check=True,
                   stdout=subprocess.DEVNULL)
    writer = os.path.join(build, "orvanta_log_page_writer")
    prefix = no_network_prefix()
    say("log page in %s, %d lines, %d runs after %d warm-up, %s%s" %
        (os.path.basename(browser), args.lines, args.runs, args.warmup,
         "no network" if prefix else "network namespace unavailable",
         "" if LONG else " (ORVANTA_LONG_BENCH=1: 100,000 lines, 5 runs)"))

    with tempfile.TemporaryDirectory(prefix="orvanta-logpage-") as tmp:
        made = subprocess.run([writer, tmp, str(args.lines)], capture_output=True, text=True, check=True)
        page_path = made.stdout.strip()
        with open(page_path, encoding="utf-8") as f:
            page = f.read()
        # The bare table: the page's header and rows (sections included), nothing else.
        start = page.index('<table id="TBL_0">')
        end = page.find('<h1 align = "center">-the end-', start)
        table = page[start:end if end >= 0 else len(page)]
        rows = re.findall(r"<tr>.*?</tr>", table, re.S)
        header, rows = rows[0], rows[1:]
        data_rows = sum(1 for r in rows if r.startswith("<tr><td>"))
        if data_rows != args.lines:
            fail("the page holds %d rows, not %d" % (data_rows, args.lines))
        bare = ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"UTF-8\">\n<title>bare</title>\n"
                "</head>\n<body>\n<table id=\"TBL_0\">" + header + "\n" + "\n".join(rows) + "\n</table>\n"
                + LOAD_PROBE + "</body>\n</html>\n")
        page_file = os.path.join(tmp, "page.html")
        bare_file = os.path.join(tmp, "bare.html")
        with open(page_file, "w", encoding="utf-8") as f:
            f.write(page + PAGE_PROBE)
        with open(bare_file, "w", encoding="utf-8") as f:
            f.write(bare)

        # The warm-ups, then the runs, page and bare alternating; a line for each.
        got = {"LOAD_PAGE": [], "LOAD_BARE": [], "CLICK": [], "REVERSE": [], "FILTER": [], "HIDE": []}
        shown, rows_seen = set(), set()
        for n in range(args.warmup + args.runs):
            b = run_page(browser, prefix, bare_file, os.path.join(tmp, "profile"))
            p = run_page(browser, prefix, page_file, os.path.join(tmp, "profile"))
            what = "warm-up %d of %d" % (n + 1, args.warmup) if n < args.warmup else \
                "run %d of %d" % (n + 1 - args.warmup, args.runs)
            say("  %-16s load: bare table %8.1f ms, page %8.1f ms" % (what, b["LOAD"][0], p["LOAD"][0]))
            if n < args.warmup:
                continue
            got["LOAD_BARE"] += b["LOAD"]
            got["LOAD_PAGE"] += p["LOAD"]
            for k in ("CLICK", "REVERSE", "FILTER", "HIDE"):
                got[k] += p.get(k, [])
            shown.update(p.get("SHOWN", []))
            rows_seen.update(p.get("ROWS", []))

    med = {k: statistics.median(v) for k, v in got.items()}
    ratios = {"load": med["LOAD_PAGE"] / med["LOAD_BARE"], "click": med["CLICK"] / med["REVERSE"],
              "filter": med["FILTER"] / med["HIDE"]}
    try:
        load_average = os.getloadavg()[0]
    except OSError:
        load_average = float("nan")
    say("  rows in the table %s; rows shown after the keystroke %s; load average %.1f" %
        (sorted(int(x) for x in rows_seen), sorted(int(x) for x in shown), load_average))
    say("  load    page %8.1f ms  bare table %8.1f ms" % (med["LOAD_PAGE"], med["LOAD_BARE"]))
    say("  click   sort %8.1f ms  reversal   %8.1f ms" % (med["CLICK"], med["REVERSE"]))
    say("  filter  key  %8.1f ms  hide loop  %8.1f ms" % (med["FILTER"], med["HIDE"]))
    for name, peer, k in RATIOS:
        say(ratio_line(name, peer, ratios[k], TARGETS[k]))
    missed = [k for k in TARGETS if ratios[k] > TARGETS[k]]
    if shown != {0.0}:
        say("  the keystroke left rows shown")
        missed.append("filter result")
    say("  " + ("all targets met" if not missed else "missed: " + ", ".join(missed)))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
