#!/usr/bin/python3
"""serve_folder.py FOLDER [PORT] [--test-scripts]: serves a folder of static files on
127.0.0.1, as any static host serves Kavlo's page. Prints "port N" once it listens (PORT 0, the
default, takes a free one), then "request PATH STATUS" for each request.

With --test-hooks, for the browser tests alone: a page asked for with
?kavlo-test-script=BASE64URL gets that script ahead of its own policy and scripts, for drivers
that cannot run a script before the page's own; with ?kavlo-test-pause=MS it arrives as over a
slow network, its first part, then after MS milliseconds the rest."""
import base64
import functools
import http.server
import os
import sys
import threading
import time
import urllib.parse

printing = threading.Lock()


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

    def do_GET(self):
        address = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(address.query)
        scripts = query.get("kavlo-test-script", [])
        pause = int(query.get("kavlo-test-pause", ["0"])[0])
        if not (self.test_hooks and (scripts or pause)):
            return super().do_GET()
        path = address.path + ("index.html" if address.path.endswith("/") else "")
        file = os.path.join(self.directory, path.lstrip("/"))
        with open(file, encoding="utf-8") as page:
            html = page.read()
        if scripts:
            script = base64.urlsafe_b64decode(scripts[0] + "=" * (-len(scripts[0]) % 4)).decode("utf-8")
            charset = '<meta charset="utf-8">'
            html = html.replace(charset, f"{charset}\n<script>{script}</script>", 1)
        body = html.encode("utf-8")
        first = len(body) if not pause else body.index(b'<div id="frmKavloG"')
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body[:first])
        self.wfile.flush()
        time.sleep(pause / 1000)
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
