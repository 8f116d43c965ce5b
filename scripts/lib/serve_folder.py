#!/usr/bin/python3
"""serve_folder.py FOLDER [PORT]: serves a folder of static files on 127.0.0.1, as any static
host serves Kavlo's page. Prints "port N" once it listens (PORT 0, the default, takes a free
one), then "request PATH" for each request."""
import functools
import http.server
import sys
import threading

printing = threading.Lock()


def say(line):
    with printing:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, format, *args):
        say("request " + self.path)


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    say(f"port {server.server_address[1]}")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
