#!/usr/bin/python3
"""serve_folder.py FOLDER [PORT] [--test-hooks]: serves a folder of static files on
127.0.0.1, as any static host serves Kavlo's page. Prints "port N" once it listens (PORT 0, the
default, takes a free one), then "request PATH STATUS" for each request.

With --test-hooks, for the browser tests alone: a page asked for with
?kavlo-test-script=BASE64URL gets that script ahead of its own policy and scripts, for drivers
that cannot run a script before the page's own; and a POST to /kavlo-test-faults with a JSON
object of paths makes the server misbehave as real ones do with those files, until the next
such POST. Each path ("/index.html"; "/" is its folder's index.html) takes one fault:
  {"cut": F}            the first fraction F of the body, with a Content-Length that matches it
                        (a proxy that cut it, or a file caught in the middle of its copy);
  {"drop": F}           the whole body's Content-Length, then the connection closed after F;
  {"stall": F}          the first fraction F, then nothing until a POST to /kavlo-test-go-on
                        (or the next faults), then the rest: a stall as long as the test needs
                        to look at the page while it waits, however slow the machine;
  {"redirect": "./"}    asked for by its own name, a 301 to that address (a host that serves
                        clean addresses); asked for as its folder, the file;
  {"policy": P}         the file with a Content-Security-Policy header P of the host's own;
  {"reformat": true}    the file with a newline put at the start of each inline script, as
                        a host's minifier or script-deferring optimiser changes them;
  {"cache": S}          the file, which browsers may keep in their HTTP cache for S seconds."""
import base64
import functools
import http.server
import json
import os
import sys
import threading
import urllib.parse

printing = threading.Lock()
# The faults that the tests asked for, by path.
faults = {}
# Set when the stalled answers may go on; a new one for each stall.
going_on = threading.Event()


def say(line):
    with printing:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    test_hooks = False

    def log_request(self, code="-", size="-"):
        say(f"request {self.path} {getattr(code, 'value', code)}")

    def log_message(self, format, *args):
        pass

    def send_head(self):
        # Always the whole file: the file times here count whole seconds, too coarse to tell a
        # build from one made a moment later.
        del self.headers["If-Modified-Since"]
        return super().send_head()

    def end_headers(self):
        # Under test, a visit always asks again, so that no earlier visit's copy in the browser's
        # HTTP cache hides a fault that a test asked for.
        if self.test_hooks:
            kept_for = getattr(self, "kept_for", None)
            self.send_header("Cache-Control", f"max-age={kept_for}" if kept_for else "no-cache")
        super().end_headers()

    def do_POST(self):
        global going_on
        if not (self.test_hooks and self.path in ("/kavlo-test-faults", "/kavlo-test-go-on")):
            return self.send_error(405)
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        going_on.set()
        if self.path == "/kavlo-test-faults":
            faults.clear()
            faults.update(json.loads(body))
            going_on = threading.Event()
        self.send_response(204)
        self.end_headers()

    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        path = address.path + ("index.html" if address.path.endswith("/") else "")
        scripts = urllib.parse.parse_qs(address.query).get("kavlo-test-script", [])
        fault = faults.get(path, {})
        if self.test_hooks and "cache" in fault:
            self.kept_for = fault["cache"]
            fault = {}
        if not (self.test_hooks and (scripts or fault)):
            return super().do_GET()
        with open(os.path.join(self.directory, path.lstrip("/")), "rb") as file:
            body = file.read()
        if scripts:
            script = base64.urlsafe_b64decode(scripts[0] + "=" * (-len(scripts[0]) % 4)).decode("utf-8")
            charset = b'<meta charset="utf-8">'
            body = body.replace(charset, charset + f"\n<script>{script}</script>".encode("utf-8"), 1)
        kind = next(iter(fault), None)
        if kind == "reformat":
            body = body.replace(b"<script>", b"<script>\n")
            kind = None
        if kind == "redirect":
            if not address.path.endswith("/"):
                self.send_response(301)
                self.send_header("Location", fault[kind])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            kind = None
        first = round(len(body) * fault[kind]) if kind and kind != "policy" else len(body)
        self.send_response(200)
        if kind == "policy":
            self.send_header("Content-Security-Policy", fault[kind])
            kind = None
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(first if kind == "cut" else len(body)))
        self.end_headers()
        self.wfile.write(body[:first])
        self.wfile.flush()
        if kind in ("cut", "drop"):
            self.close_connection = True
            return
        if kind == "stall":
            going_on.wait()
        self.wfile.write(body[first:])


def main():
    arguments = [argument for argument in sys.argv[1:] if argument != "--test-hooks"]
    folder = arguments[0]
    port = int(arguments[1]) if len(arguments) > 1 else 0
    handler = functools.partial(Handler, directory=folder)
    Handler.test_hooks = "--test-hooks" in sys.argv[1:]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    say(f"port {server.server_address[1]}")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
