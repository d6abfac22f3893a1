#!/usr/bin/env python3
"""The browser build in headless Chromium: the page served from build-web/web on 127.0.0.1 and
driven over the DevTools protocol the way a phone player drives it (touch taps and drags, keys),
reading the game through the page's run report (Module.quellarReport(), the object --report
writes). The steps build on each other, as one player's session does: boot, settings, a level,
its input, a hidden page, a reload, a second tab, then the page opened where it cannot run.

  /usr/bin/python3 tests/web/run_tests.py [--page build-web/web] [--pictures DIR]
"""
import argparse
import json
import os
import re
import sys
import tempfile
import time
import traceback
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402
from picture import Picture  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 540, 960
GEAR = (486, 52)
MUSIC_TOGGLE = (410, 300)
SETTINGS_CLOSE = (453, 192)
CAMPAIGN = (270, 605)
# Log lines the game writes at error level on purpose (as natively): the test banner stands in for
# an ad, and the tutorial reports each lesson it finishes.
EXPECTED_ERRORS = ("Showing Banner", "Done with Tutorial")


class Session:
    def __init__(self, page, pictures):
        self.page = page
        self.server = PageServer(page)
        self.browser = Browser(WIDTH, HEIGHT)
        self.pictures = pictures
        self.dates_before_reload = set()

    def close(self):
        self.browser.close()
        self.server.close()

    def report(self):
        return self.browser.evaluate("window.Module && Module.quellarReport ? Module.quellarReport() : null")

    def wait_report(self, test, seconds, what):
        holder = {}

        def check():
            holder["report"] = self.report()
            return holder["report"] is not None and test(holder["report"])
        self.browser.wait_for(check, seconds, what)
        return holder["report"]

    def shot(self, name):
        path = os.path.join(self.pictures or tempfile.gettempdir(), name)
        self.browser.screenshot(path)
        return Picture.load(path)

    def problems(self):
        lines = []
        for level, text in self.browser.console:
            bad = level == "error" or "[error]" in text or "[critical]" in text
            if bad and not any(expected in text for expected in EXPECTED_ERRORS):
                lines.append(text)
        return lines + ["exception: " + e for e in self.browser.exceptions]

    def audio_state(self):
        return self.browser.evaluate(
            "window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")

    def store_dates(self):
        # The timestamps the saved record holds (the rate-me tracker's first day, the reminders).
        text = self.browser.evaluate(
            "(function(){ let s = ''; for (const name of FS.readdir('/data')) {"
            " if (!name.startsWith('prefs')) continue;"
            " const bytes = FS.readFile('/data/' + name); for (const b of bytes) s += String.fromCharCode(b); }"
            " return s; })()")
        return set(re.findall(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d", text or ""))


def green(pixel):
    r, g, b = pixel
    return g > r + 60 and g > b + 30


def test_boots_to_the_main_hub(s):
    b = s.browser
    b.navigate(s.server.url)
    b.wait_for(lambda: b.console_has("Startup: main hub interactive") or b.exceptions, 90, "the main hub line")
    assert not b.exceptions, b.exceptions
    report = s.wait_report(lambda r: r["bootState"] == "BootstrapStateMainHub", 10, "the main hub state")
    b.pump(1.5)
    picture = s.shot("web-mainhub.png")
    assert picture.distinct_colours() > 50, "the main hub picture is nearly blank"
    assert not s.problems(), s.problems()
    assert report["frames"] > 0
    # The browser keeps sound off until the player's first touch.
    assert s.audio_state() == "suspended", s.audio_state()


def test_a_setting_changed_by_touch(s):
    b = s.browser
    b.tap(*GEAR)
    b.pump(1.0)
    assert s.audio_state() == "running", "sound after the first touch, found %s" % s.audio_state()
    before = s.shot("web-settings.png").pixel(MUSIC_TOGGLE[0] - 15, MUSIC_TOGGLE[1])
    assert green(before), "music starts on (green toggle), found %s" % (before,)
    b.tap(*MUSIC_TOGGLE)
    b.pump(0.8)
    after = s.shot("web-settings-music-off.png").pixel(MUSIC_TOGGLE[0] - 15, MUSIC_TOGGLE[1])
    assert not green(after), "the music toggle went off, found %s" % (after,)
    b.tap(*SETTINGS_CLOSE)
    b.pump(1.0)


def test_campaign_tap_starts_a_level(s):
    # Starting a level is where a miscompiled tail call once corrupted a frame (bad function
    # index or a failed dynamic_cast): it must run clean.
    s.browser.tap(*CAMPAIGN)
    report = s.wait_report(lambda r: r["gamePlayState"] == "Playing" and r["level"] is not None, 60,
                           "a level playing after the Campaign tap")
    assert report["level"] in ("0", "1"), "the tutorial (level 0) or level 1, found %s" % report["level"]
    assert not s.problems(), s.problems()


def test_a_touch_drag_lifts_the_bubble(s):
    b = s.browser
    report = s.report()
    panel = report["layout"]["inputPanel"]
    buttons = report["layout"]["elementButtons"]
    on_left = buttons and buttons[0]["x"] < panel["x"] + panel["width"] / 2
    start = (panel["x"] + panel["width"] * (0.7 if on_left else 0.3), panel["y"] + panel["height"] * 0.45)
    highest = report["highestY"]
    b.drag(start, (start[0], start[1] - 90))
    report = s.wait_report(lambda r: r["highestY"] > highest + 0.5, 10, "the bubble higher after an upward drag")
    s.shot("web-gameplay-drag.png")


def test_keys_switch_the_element(s):
    b = s.browser
    # 1 to 4: Water, Fire, Earth, Air (the level starts on Fire).
    for key, element in (("1", "Water"), ("3", "Earth"), ("4", "Air"), ("2", "Fire")):
        b.key(key, "Digit" + key, 48 + int(key))
        s.wait_report(lambda r, e=element: r["element"] == e, 5, "key %s picks %s" % (key, element))


def test_a_hidden_page_pauses_the_game(s):
    b = s.browser
    b.evaluate("Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});"
               "Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
               "document.dispatchEvent(new Event('visibilitychange'))")
    b.wait_for(lambda: b.console_has("Paused: the window is in the background"), 5, "the pause line")
    dark = s.report()["darkY"]
    b.pump(1.5)
    assert s.report()["darkY"] == dark, "the darkness rose while the page was hidden"
    b.evaluate("Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});"
               "Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});"
               "document.dispatchEvent(new Event('visibilitychange'))")
    b.wait_for(lambda: b.console_has("Resumed: the window is back"), 5, "the resume line")
    s.dates_before_reload = s.store_dates()
    assert s.dates_before_reload, "the data folder holds a saved record"


def test_a_reload_keeps_the_record_and_the_settings(s):
    b = s.browser
    b.console.clear()
    b.reload()
    b.wait_for(lambda: b.console_has("Startup: main hub interactive"), 90, "the main hub after the reload")
    b.pump(1.0)
    kept = s.store_dates()
    assert s.dates_before_reload <= kept, "dates lost: %s" % sorted(s.dates_before_reload - kept)
    b.tap(*GEAR)
    b.pump(1.0)
    pixel = s.shot("web-settings-after-reload.png").pixel(MUSIC_TOGGLE[0] - 15, MUSIC_TOGGLE[1])
    assert not green(pixel), "music is still off after the reload, found %s" % (pixel,)
    b.tap(*SETTINGS_CLOSE)
    b.pump(0.5)


def test_a_second_tab_is_refused(s):
    b = s.browser
    target = b.call("Target.createTarget", url=s.server.url)["targetId"]
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d/json" % b.port, timeout=5) as answer:
            page = next(t for t in json.load(answer) if t.get("id") == target)
        import websocket
        ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        try:
            deadline = time.time() + 20
            text = ""
            while time.time() < deadline and "already open" not in text:
                ws.send(json.dumps({"id": 1, "method": "Runtime.evaluate", "params": {
                    "expression": "document.getElementById('status') ? "
                                  "document.getElementById('status').textContent : ''", "returnByValue": True}}))
                while True:
                    message = json.loads(ws.recv())
                    if message.get("id") == 1:
                        text = message.get("result", {}).get("result", {}).get("value") or ""
                        break
                time.sleep(0.2)
            assert "already open" in text, "the second tab says: %r" % text
        finally:
            ws.close()
    finally:
        b.call("Target.closeTarget", targetId=target)


def page_status(browser):
    return browser.evaluate("document.getElementById('status') ? document.getElementById('status').textContent : ''")


def test_the_page_says_why_it_cannot_start(s):
    # Opened from a file, and in a browser without WebGL 2: a message instead of a dead canvas.
    b = s.browser
    b.navigate("file://" + os.path.join(s.page, "index.html"))
    b.wait_for(lambda: "cannot start from a file" in (page_status(b) or ""), 10, "the file:// message")
    without_gl = Browser(WIDTH, HEIGHT, extra_args=("--disable-3d-apis",))
    try:
        without_gl.navigate(s.server.url)
        without_gl.wait_for(lambda: "needs WebGL 2" in (page_status(without_gl) or ""), 20, "the WebGL 2 message")
        assert not without_gl.console_has("Startup:"), "the game started without WebGL 2"
    finally:
        without_gl.close()


TESTS = [test_boots_to_the_main_hub, test_a_setting_changed_by_touch, test_campaign_tap_starts_a_level,
         test_a_touch_drag_lifts_the_bubble, test_keys_switch_the_element, test_a_hidden_page_pauses_the_game,
         test_a_reload_keeps_the_record_and_the_settings, test_a_second_tab_is_refused,
         test_the_page_says_why_it_cannot_start]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build-web", "web"))
    parser.add_argument("--pictures", help="keep the screenshots in this folder")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "quellar3d.wasm")):
        print("web: no browser build in %s (make web)" % args.page)
        return 2
    if args.pictures:
        os.makedirs(args.pictures, exist_ok=True)
    session = Session(args.page, args.pictures)
    passed = failed = 0
    try:
        for test in TESTS:
            start = time.time()
            try:
                test(session)
                passed += 1
                print("PASS %s (%.1f s)" % (test.__name__, time.time() - start), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s (%.1f s)" % (test.__name__, time.time() - start), flush=True)
                traceback.print_exc()
                for level, text in session.browser.console[-25:]:
                    print("  console %s: %s" % (level, text))
                if test is test_boots_to_the_main_hub:
                    break  # nothing after it can run
    finally:
        session.close()
    skipped = len(TESTS) - passed - failed
    print("web: %d passed, %d failed" % (passed, failed) + (", %d skipped" % skipped if skipped else ""))
    return 0 if failed == 0 and skipped == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
