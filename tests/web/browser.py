"""Headless Chromium over its DevTools protocol, and the static server of the built page.

The browser renders WebGL 2 in software (SwiftShader through ANGLE), takes synthetic touch, mouse
and key input, and reports the page's console; everything runs on 127.0.0.1 and ends with the
test (the browser and the server by their own process ids).
"""
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load fetches the files afresh: a test's reload must not see yesterday's build.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class PageServer:
    """Serves `folder` on 127.0.0.1 from a thread of this process."""

    def __init__(self, folder):
        self.port = free_port()
        handler = functools.partial(_QuietHandler, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        self.url = "http://127.0.0.1:%d/" % self.port

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class Browser:
    """One headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, width=540, height=960, scale=1.0, profile=None, extra_args=()):
        self.port = free_port()
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="quellar-web-")
        chromium = shutil.which("chromium") or "/usr/bin/chromium"
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
             "--remote-allow-origins=*",
             "--remote-debugging-port=%d" % self.port, "--user-data-dir=" + self.profile,
             "--window-size=%d,%d" % (width, height), *extra_args, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._ws = None
        self._next_id = 0
        self.console = []  # (level, text), in arrival order
        self.exceptions = []
        try:
            target = self._page_target()
            self._ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=120)
            for method in ("Page.enable", "Runtime.enable", "Log.enable"):
                self.call(method)
            self.call("Emulation.setDeviceMetricsOverride",
                      width=width, height=height, deviceScaleFactor=scale, mobile=True)
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        except Exception:
            self.close()
            raise

    def _page_target(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json" % self.port, timeout=2) as answer:
                    for target in json.load(answer):
                        if target.get("type") == "page":
                            return target
            except OSError:
                pass
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended at start (exit code %s)" % self.process.returncode)
            time.sleep(0.1)
        raise RuntimeError("chromium offered no page to drive within 30 s")

    def _record(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.console.append((params.get("type", "log"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.exceptions.append(details.get("exception", {}).get("description") or details.get("text", "?"))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append((entry.get("level", "info"), entry.get("text", "")))

    def call(self, method, **params):
        self._next_id += 1
        wanted = self._next_id
        self._ws.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self._ws.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._record(message)

    def pump(self, seconds):
        """Lets the page run for `seconds`, collecting its console."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.evaluate("0")
            time.sleep(0.05)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: %s" % result["exceptionDetails"].get("text"))
        return result.get("result", {}).get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def wait_for(self, predicate, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if predicate():
                return
            self.pump(0.1)
        raise AssertionError("within %d s: %s" % (seconds, what))

    def console_has(self, text):
        return any(text in line for _, line in self.console)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as picture:
            picture.write(base64.b64decode(data))

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.pump(0.1)
        self.touch("touchEnd", x, y)

    def drag(self, start, end, steps=12, seconds=0.4):
        self.touch("touchStart", *start)
        for i in range(1, steps + 1):
            t = i / steps
            self.pump(seconds / steps)
            self.touch("touchMove", start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
        self.pump(0.05)
        self.touch("touchEnd", *end)

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code,
                      nativeVirtualKeyCode=key_code, text=key if kind == "keyDown" else "")

    def close(self):
        if self._ws is not None:
            try:
                self._ws.close()
            except OSError:
                pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
