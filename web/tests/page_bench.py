#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page measured in headless Chromium, each figure beside its yardstick in the same
run (medians of alternating rounds; the machine is shared, so read the ratios):

  recalculation  the recalculation alone in Chromium (web/recalc_loop.cpp: the calculation
                 as the window module has it, -Oz, and as the whole module has it), the
                 opening texts and 256 varied lines, beside the native x87 build's
                 BM_Recalc_Default_MomenteRechnen and BM_Recalc_Varied_MomenteRechnen
  change         the page's module in Chromium through its wrapper (kelvamor-api.js), the
                 opening texts as one change in a loop: the eight texts as JSON in, one
                 recalculation, the window view as JSON out; beside the native x87 build's
                 bare recalculation, BM_Recalc_Default_MomenteRechnen
  keystroke      a key pressed in a field until the frame with both labels and the servo
                 panel updated is produced, and a key pressed in the panel's rated torque
                 until the panel is, each beside a key pressed into a bare page with one
                 input nothing listens to
  load           navigation start to the window taking input (the window module in), and to
                 the whole page in place (the whole module and the panels), each beside a
                 blank page's load, that of the page without its scripts (index.html and its
                 style sheet: what no script can make faster) and that of the module alone
                 (the same head, the window module instantiated and its view asked for and
                 one label written: the least a page that answers from the module does);
                 the page and these two from the service worker's cache, as a visit after
                 the first has them, the blank page from the server
  weight         every file the page loads, bytes raw and gzipped: what comes before the
                 window takes input, what comes after it, and their sums

  /usr/bin/python3 web/tests/page_bench.py --site build/web --bench build/release/bench/kelvamor_bench
      [--loops build/web-cmake/bench]   (where scripts/web --bench builds kelvamor-recalc-loop*.js, the recalculation alone)
  /usr/bin/python3 web/tests/page_bench.py --site build/web --bench - --weight   (the weight alone)
  /usr/bin/python3 web/tests/page_bench.py --site build/web --bench - --load     (the load and the weight)
      [--against OTHER_SITE]   (an earlier build's load in the same rounds)
"""

from __future__ import annotations

import argparse
import gzip
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402  the same site server and browser
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

BARE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>bare</title></head>
<body><input id="bare" type="text" value="40"></body></html>"""

BLANK = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head>
<body></body></html>"""

# The module alone: the window module instantiated from what boot.js compiled, its view
# asked for and one label written.
MODULE_ONLY = """"use strict";
self.KELVAMOR_COMPILED["kelvamor-window"].then((module) => createKelvamorWindow({
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
    return {};
  },
})).then((instance) => {
  document.body.append(KelvamorApi(instance).view().results.Lab_MR.caption);
  performance.mark("kelvamor-window-ready");
});
"""

# A mark's time once it is there.
MARKED = """
const [name, done] = arguments;
const f = () => { const m = performance.getEntriesByName(name)[0]; m ? done(m.startTime) : setTimeout(f, 5); };
f();"""

LOOP = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>loop</title>
<script src="kelvamor.js"></script><script src="kelvamor-api.js"></script></head>
<body></body></html>"""

# From the key's event to the end of the next frame after the input event was handled; the
# time lands in window.keystrokeMs.
KEYSTROKE = """
const field = document.getElementById(arguments[0]);
field.focus();
field.setSelectionRange(field.value.length, field.value.length);
window.keystrokeMs = null;
let down = 0;
document.addEventListener('keydown', (e) => { down = e.timeStamp; }, {capture: true, once: true});
document.addEventListener('input', () => {
  requestAnimationFrame(() => setTimeout(() => { window.keystrokeMs = performance.now() - down; }, 0));
}, {once: true});
"""

RECALC_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>recalc</title>
<script src="kelvamor-recalc-loop%s.js"></script></head><body></body></html>"""

# The recalculation alone: `count` on the opening texts (0) or the varied lines (1), in ns each.
RECALC = """
const [which, count, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
createKelvamorRecalcLoop().then((m) => {
  m._kelvamor_recalc_prepare();
  m._kelvamor_recalc_loop(which, count / 5);  // warm up
  const began = performance.now();
  const sum = m._kelvamor_recalc_loop(which, count);
  done([(performance.now() - began) * 1e6 / count, sum]);
});
"""

CHANGES = """
const [count, done] = [arguments[0], arguments[arguments.length - 1]];
createKelvamor().then((m) => {
  const kelvamor = KelvamorApi(m);
  const texts = {TVm: '30', TTF: '170', TTK: '40', TBK: '450', Teta: '9', TCa: '0.9', TSH: '7.5', TRH: '16'};
  let faults = 0;
  for (let i = 0; i < 1000; ++i) faults += kelvamor.fieldsChanged(texts).fault ? 1 : 0;  // warm up
  const began = performance.now();
  for (let i = 0; i < count; ++i) faults += kelvamor.fieldsChanged(texts).fault ? 1 : 0;
  const ns = (performance.now() - began) * 1e6 / count;
  done([ns, kelvamor.fieldsChanged(texts).results.Lab_MR.caption, faults]);
});
"""


def key(driver, char):
    for kind in ("keyDown", "keyUp"):
        params = {"type": kind, "key": char, "code": "Digit" + char,
                  "windowsVirtualKeyCode": ord(char)}
        if kind == "keyDown":
            params["text"] = char
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", params)


def keystrokes(driver, field, rounds):
    times = []
    for i in range(rounds):
        if i % 20 == 19:  # keep the text short: "40" grows by one digit per key
            driver.execute_script("document.getElementById(arguments[0]).value = '40'", field)
        driver.execute_script(KEYSTROKE, field)
        key(driver, "1")
        for _ in range(1000):
            ms = driver.execute_script("return window.keystrokeMs")
            if ms is not None:
                break
        times.append(float(ms))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--bench", required=True, help="the native build's kelvamor_bench")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--loops", help="the folder of kelvamor-recalc-loop*.js (default: "
                        "web-cmake/bench beside the site)")
    parser.add_argument("--weight", action="store_true", help="only the page's weight")
    parser.add_argument("--load", action="store_true", help="only the page's load and weight")
    parser.add_argument("--against", help="another build of the site (an earlier one), its load "
                        "measured beside the page's in the same rounds")
    args = parser.parse_args()
    if args.weight:
        weight(args.site)
        return

    root = tempfile.mkdtemp(prefix="kelvamor-page-bench-")
    try:
        shutil.copytree(args.site, os.path.join(root, "site"))
        for name, text in (("bare.html", BARE), ("blank.html", BLANK), ("loop.html", LOOP),
                           ("recalc.html", RECALC_PAGE % ""), ("recalc-speed.html", RECALC_PAGE % "-speed")):
            with open(os.path.join(root, "site", name), "w") as f:
                f.write(text)
        with open(os.path.join(args.site, "index.html"), encoding="utf-8") as f:
            page = f.read()
        with open(os.path.join(root, "site", "static.html"), "w", encoding="utf-8") as f:
            f.write(re.sub(r"<script\b[^>]*>\s*</script>", "", page))
        # The module alone: the same head (boot.js compiles the window module), then one
        # script, joined as the page's start.js is, of the module's script, its wrapper and
        # MODULE_ONLY.
        alone, n = re.subn(r'<script src="[^"]+" defer[^>]*></script>\s*', '', page)
        assert n >= 1, "index.html runs no deferred script"
        alone = alone.replace("</head>", '<script src="module-only.js" defer></script>\n</head>', 1)
        with open(os.path.join(root, "site", "module.html"), "w", encoding="utf-8") as f:
            f.write(alone)
        with open(os.path.join(root, "site", "module-only-part.js"), "w") as f:
            f.write(MODULE_ONLY)
        subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bundle.cjs")] +
                       [os.path.join(root, "site", name) for name in
                        ("module-only.js", "kelvamor-window.js", "kelvamor-api.js", "module-only-part.js")],
                       check=True)
        # Both from the service worker's cache, as the page is.
        worker = os.path.join(root, "site", "sw.js")
        with open(worker) as f:
            text = f.read()
        with open(worker, "w") as f:
            f.write(text.replace('const FILES = [', 'const FILES = [\n  "static.html", "module.html", "module-only.js",', 1))
        loops = args.loops or os.path.join(args.site, "..", "web-cmake", "bench")
        if not args.load and not os.path.exists(os.path.join(loops, "kelvamor-recalc-loop.js")):
            sys.exit("page_bench.py: no kelvamor-recalc-loop.js in %s (scripts/web --bench builds it, "
                     "or name the folder with --loops)" % loops)
        for name in os.listdir(loops) if os.path.isdir(loops) else []:
            if name.startswith("kelvamor-recalc-loop"):
                shutil.copy(os.path.join(loops, name), os.path.join(root, "site", name))
        if args.against:  # under a path of its own, with a service worker of its own
            shutil.copytree(args.against, os.path.join(root, "site", "against"))
        site = bt.Site(os.path.join(root, "site"))
        driver = bt.browser(1024, 768)
        try:
            run(args, site, driver)
        finally:
            bt.close(driver)
            site.stop()
    finally:
        shutil.rmtree(root, ignore_errors=True)


def native_ns(bench, name):
    out = subprocess.run([bench, "--benchmark_filter=%s$" % name, "--benchmark_format=csv"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True, text=True).stdout
    row = [l for l in out.splitlines() if l.startswith('"%s"' % name)][0]
    return float(row.split(",")[3])


def run(args, site, driver):
    if not args.load:
        run_calls(args, site, driver)
    run_load(args, site, driver)
    weight(args.site)


def run_calls(args, site, driver):
    # The recalculation alone: WebAssembly in Chromium, both builds, and the native x87 build,
    # alternating.
    for which, native_name in ((0, "BM_Recalc_Default_MomenteRechnen"), (1, "BM_Recalc_Varied_MomenteRechnen")):
        page, speed, native = [], [], []
        for _ in range(args.rounds):
            for page_name, into in (("recalc.html", page), ("recalc-speed.html", speed)):
                driver.get(site.url + page_name)
                driver.set_script_timeout(120)
                ns, _ = driver.execute_async_script(RECALC, which, 500000)
                into.append(ns)
            native.append(native_ns(args.bench, native_name))
        p, q, n = statistics.median(page), statistics.median(speed), statistics.median(native)
        print("recalculation, %s: Chromium wasm as the window module's %.0f ns (%.1fx), as the "
              "whole module's %.0f ns (%.1fx); native x87 %.0f ns" % (
                  "opening texts" if which == 0 else "varied lines", p, p / n, q, q / n, n))

    # Changes through the module in Chromium, then the native build's recalculation, alternating.
    wasm, native = [], []
    for _ in range(args.rounds):
        driver.get(site.url + "loop.html")
        driver.set_script_timeout(120)
        ns, hinge, _ = driver.execute_async_script(CHANGES, 20000)
        assert hinge == "  4.2 Ncm", hinge
        wasm.append(ns)
        out = subprocess.run([args.bench, "--benchmark_filter=BM_Recalc_Default_MomenteRechnen$",
                              "--benchmark_format=csv"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, check=True, text=True).stdout
        row = [l for l in out.splitlines() if l.startswith('"BM_Recalc_Default_MomenteRechnen"')][0]
        native.append(float(row.split(",")[3]))
    w, n = statistics.median(wasm), statistics.median(native)
    print("one change, opening texts: Chromium wasm through the wrapper %.0f ns; native x87 bare "
          "recalculation %.0f ns (%.1fx)" % (w, n, w / n))

    # Keystroke to the painted labels (a recalculation and the servo check), and to the
    # painted panel (the check alone), against a bare input.
    page, panel, bare = [], [], []
    for _ in range(args.rounds):
        driver.get(site.url + "index.html")
        bt.wait_ready(driver)
        page += keystrokes(driver, "TTK", 40)
        panel += keystrokes(driver, "torque", 40)
        driver.get(site.url + "bare.html")
        bare += keystrokes(driver, "bare", 40)
    p, c, b = statistics.median(page), statistics.median(panel), statistics.median(bare)
    print("keystroke to painted frame: page %.2f ms, bare input %.2f ms, %.2fx" % (p, b, p / b))
    print("keystroke in the servo panel: %.2f ms, %.2fx a bare input" % (c, c / b))


def run_load(args, site, driver):
    # Load to interactive, against a blank page's load, the page's own without scripts and
    # the module alone (and --against's page), in an order shuffled each round.
    windows, loads, blanks, statics, alones, others, other_loads = [], [], [], [], [], [], []
    loaded = """
        const done = arguments[0];
        const f = () => { const n = performance.getEntriesByType('navigation')[0];
                          n.loadEventEnd ? done(n.loadEventEnd) : setTimeout(f, 5); };
        f();"""
    pages = ["index.html", "blank.html", "static.html", "module.html"]
    if args.against:
        pages.append("against/index.html")
    for name in pages[:1] + pages[4:] + pages[:1]:  # each worker in, its cache filled
        driver.get(site.url + name)
        bt.wait_ready(driver)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
    driver.set_script_timeout(10)
    for _ in range(args.rounds * 4):
        for name in random.sample(pages, len(pages)):
            driver.get(site.url + name)
            if name.endswith("index.html"):
                bt.wait_ready(driver)
                (windows if name == "index.html" else others).append(driver.execute_script(
                    "return performance.getEntriesByName('kelvamor-window-ready')[0].startTime"))
                (loads if name == "index.html" else other_loads).append(driver.execute_script(
                    "return performance.getEntriesByName('kelvamor-ready')[0].startTime"))
            elif name == "module.html":
                alones.append(driver.execute_async_script(MARKED, "kelvamor-window-ready"))
            else:
                (blanks if name == "blank.html" else statics).append(driver.execute_async_script(loaded))
    w, l, k, t, a = (statistics.median(x) for x in (windows, loads, blanks, statics, alones))
    print("load to the window taking input: page %.1f ms, blank page %.1f ms, %.1fx" % (w, k, w / k))
    print("load to the whole page in place: %.1f ms, %.1fx a blank page" % (l, l / k))
    print("load of the page without its scripts (index.html, style): %.1f ms, %.2fx a "
          "blank page" % (t, t / k))
    print("load of the module alone to its first view: %.1f ms, %.2fx a blank page; the page "
          "to the window taking input %.2fx that" % (a, a / k, w / a))
    if args.against:
        o, ol = statistics.median(others), statistics.median(other_loads)
        print("--against: the window taking input %.1f ms, %.2fx a blank page (the page %.2fx that); "
              "the whole page %.1f ms, %.1fx" % (o, o / k, w / o, ol, ol / k))
    print("(load average %s)" % open("/proc/loadavg").read().split()[0])


def weight(site):
    """The page's weight, each file gzipped (-9) as a server sends it. Before the window takes
    input: index.html, every file it names, the drawing window.js shows and the window
    module's .wasm. After: the scripts page.js loads then (index.html's data-later), the whole
    module's .wasm, the manifest's icon and the service worker. Not the Node batch tool, nor
    the *-wasm.js scripts, which only a page opened from disk loads."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    named = re.findall(r'(?:src|href)="([^"]+)"', html)
    later = " ".join(re.findall(r'data-later="([^"]+)"', html)).split()
    first = ["index.html"] + list(dict.fromkeys(named)) + ["diagram.svg", "kelvamor-window.wasm"]
    rest = later + ["kelvamor.wasm", "kelvamor.png", "sw.js"]
    total_raw = total_zipped = 0
    for part, files in (("before the window takes input", first), ("after it", rest)):
        raw = zipped = 0
        for name in files:
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            raw += len(data)
            zipped += len(gzip.compress(data, 9))
            print("  %-22s %8d bytes, %7d gzipped" % (name, len(data), len(gzip.compress(data, 9))))
        print("%s: %d bytes, %d gzipped (%.1f KiB)" % (part, raw, zipped, zipped / 1024))
        total_raw += raw
        total_zipped += zipped
    print("page weight: %d bytes, %d gzipped (%.1f KiB)" % (total_raw, total_zipped, total_zipped / 1024))


if __name__ == "__main__":
    main()
