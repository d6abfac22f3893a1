#!/usr/bin/env python3
"""Figures of the browser build (a benchmark: it prints, it asserts nothing about speed):
  - the size of quellar3d.wasm, .js and .data, raw and gzip -9;
  - the time from navigation to the main hub in headless Chromium (a fresh profile each load, so
    the program is fetched and compiled every time), beside the native headless boot measured
    in the same run;
  - the frame time in Chromium's software renderer at 540x960 (main hub and a level): the time
    the program's frame takes inside each animation frame, and the animation frames' period;
  - how long making a sound held a frame (the sound worker's own log lines).

  /usr/bin/python3 tests/web/bench_web.py [--page build-web/web] [--native build/bin/quellar3d] [--loads 3]
"""
import argparse
import gzip
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CAMPAIGN = (270, 605)
# Times each animation-frame callback (the program's frame) and the period between frames.
FRAME_TIMER = """
(function () {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = { work: [], starts: [], on: false };
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      const start = performance.now();
      callback(t);
      if (window.__frames.on) {
        window.__frames.work.push(performance.now() - start);
        window.__frames.starts.push(start);
      }
    });
  };
})();
"""


def sizes(page):
    rows = []
    for name in ("quellar3d.wasm", "quellar3d.js", "quellar3d.data"):
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def native_boot(native):
    folder = tempfile.mkdtemp(prefix="quellar-native-boot-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    output = subprocess.run([native, "--headless", "--frames", "240", "--data-dir", folder], env=env,
                            capture_output=True, text=True, timeout=120)
    found = re.search(r"Startup: main hub interactive after ([0-9.]+) ms", output.stdout + output.stderr)
    return float(found.group(1)) if found else None


def page_boot(server):
    browser = Browser(540, 960)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_TIMER)
        start = time.time()
        browser.navigate(server.url)
        browser.wait_for(lambda: browser.console_has("Startup: main hub interactive"), 120, "the main hub")
        # performance.now() counts from the navigation's start.
        navigation = browser.evaluate("performance.now()")
        wall = (time.time() - start) * 1000
        inside = re.search(r"main hub interactive after ([0-9.]+) ms",
                           next(t for _, t in browser.console if "main hub interactive" in t))
        return browser, min(navigation, wall), float(inside.group(1)) if inside else None
    except Exception:
        browser.close()
        raise


def frames(browser, seconds):
    browser.evaluate("window.__frames.work = []; window.__frames.starts = []; window.__frames.on = true")
    browser.pump(seconds)
    data = browser.evaluate("window.__frames.on = false; window.__frames")
    work = data["work"]
    starts = data["starts"]
    periods = [b - a for a, b in zip(starts, starts[1:])]
    if not work or not periods:
        return None
    work_sorted = sorted(work)
    return {"frames": len(work), "work_mean": statistics.mean(work), "work_p95": work_sorted[int(0.95 * (len(work) - 1))],
            "work_max": work_sorted[-1], "period_mean": statistics.mean(periods)}


def sound_blocks(browser):
    """(total ms, frames, longest ms a frame was held) of each sound the worker made."""
    pattern = re.compile(r"quellar-sounds: a job took ([0-9.]+) ms over ([0-9]+) frames, holding one for at most ([0-9.]+) ms")
    return [(float(m.group(1)), int(m.group(2)), float(m.group(3)))
            for _, t in browser.console for m in [pattern.search(t)] if m]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web", "web"))
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "bin", "quellar3d"))
    parser.add_argument("--loads", type=int, default=3)
    args = parser.parse_args()

    print("Browser build figures")
    for name, raw, packed in sizes(args.page):
        print("  %-16s %9.2f MB raw  %8.2f MB gzip" % (name, raw / 1e6, packed / 1e6))

    native = native_boot(args.native) if os.path.exists(args.native) else None
    server = PageServer(args.page)
    loads, insides = [], []
    browser = None
    try:
        for i in range(args.loads):
            if browser is not None:
                browser.close()
            browser, navigation, inside = page_boot(server)
            loads.append(navigation)
            if inside is not None:
                insides.append(inside)
        print("  navigation to main hub (Chromium, fresh profile, %d loads): median %.0f ms (min %.0f, max %.0f);"
              " of it, program start to main hub: median %.0f ms"
              % (len(loads), statistics.median(loads), min(loads), max(loads),
                 statistics.median(insides) if insides else float("nan")))
        print("  native headless boot to main hub, same run: %s" % ("%.0f ms" % native if native else "not measured"))
        browser.pump(2.0)  # the hub's music is made in the first frames
        hub = frames(browser, 4.0)
        browser.tap(*CAMPAIGN)
        browser.wait_for(lambda: browser.evaluate("Module.quellarReport().gamePlayState") == "Playing", 60,
                         "a level playing")
        browser.pump(1.5)
        level = frames(browser, 4.0)
        for name, figures in (("main hub", hub), ("level", level)):
            if figures is None:
                print("  frame time, %s: no frames measured" % name)
                continue
            print("  frame time at 540x960, %-8s: program %.1f ms mean, %.1f ms p95, %.1f ms max over %d frames;"
                  " frame period %.1f ms (%.0f fps)"
                  % (name, figures["work_mean"], figures["work_p95"], figures["work_max"], figures["frames"],
                     figures["period_mean"], 1000.0 / figures["period_mean"]))
        blocks = sound_blocks(browser)
        if blocks:
            longest = max(blocks, key=lambda b: b[0])
            print("  sound making on the main thread: %d sounds; the longest to make took %.1f ms over %d frames;"
                  " no frame held longer than %.1f ms by it (budget %.0f ms a frame)"
                  % (len(blocks), longest[0], longest[1], max(b[2] for b in blocks), 4.0))
    finally:
        if browser is not None:
            browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
