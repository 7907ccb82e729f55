#!/usr/bin/env python3
"""Serves the browser build of the game: only the page's own files, with their types, precompressed
(brotli or gzip, as the browser accepts) where the build made them. Listens on 127.0.0.1 unless
told otherwise, so the game is not offered to the whole network by accident.

    web/serve.py [--host ADDRESS] [--port N] [BUILD_DIR]     (default build/web, port 8000; 0 picks one)

No client can hold it up: a connection that sends nothing for --timeout seconds, or has not sent a
whole request head within them, is closed; at most --max-connections are served at once, and one
more is answered 503 and closed at once. A file is sent only if it lies in the build folder once
every symbolic link is followed.
"""
import argparse
import socket
import sys
import threading
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import unquote, urlsplit

# Every file the page uses, and its type. Nothing else in the folder is sent (build files, caches).
TYPES = {
    "bubblewall.html": "text/html; charset=utf-8",
    "bubblewall.js": "text/javascript",
    "bubblewall.wasm": "application/wasm",
    "bubblewall.levels": "application/octet-stream",
    "sw.js": "text/javascript",
    "manifest.webmanifest": "application/manifest+json",
    "icons/icon-192.png": "image/png",
    "icons/icon-512.png": "image/png",
    "icons/icon-maskable-512.png": "image/png",
}
# Suffix of a precompressed copy and its Content-Encoding, best first.
ENCODINGS = [(".br", "br"), (".gz", "gzip")]


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows ("br;q=0" excludes one)."""
    accepted = set()
    for part in header.split(","):
        name, _, params = part.partition(";")
        quality = 1.0
        if params.strip().startswith("q="):
            try:
                quality = float(params.strip()[2:])
            except ValueError:
                quality = 0.0
        if name.strip() and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


class GameFiles(BaseHTTPRequestHandler):
    root = Path(".")
    server_version = "bubblewall"
    sys_version = ""
    timeout = 10  # seconds a connection may stay silent (the socket's timeout); --timeout sets it

    def handle_one_request(self):
        # A client that sends its head a byte at a time never trips the idle timeout: the whole head
        # must come within the same time, or the connection is shut.
        timer = threading.Timer(self.timeout, self.shut)
        timer.daemon = True
        self.head_timer = timer
        timer.start()
        try:
            super().handle_one_request()
        except (TimeoutError, ConnectionError, OSError):
            self.close_connection = True
        finally:
            timer.cancel()

    def parse_request(self):
        self.head_timer.cancel()
        return super().parse_request()

    def shut(self):
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def inside_root(self, path):
        """The file at `path` if it is a regular file in the build folder once links are followed."""
        try:
            real = path.resolve(strict=True)
        except (OSError, RuntimeError):
            return None
        if not real.is_relative_to(self.root.resolve()) or not real.is_file():
            return None
        return real

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def send_file(self, with_body):
        name = unquote(urlsplit(self.path).path).lstrip("/") or "bubblewall.html"
        path = self.inside_root(self.root / name) if name in TYPES else None
        if path is None:
            self.send_error(HTTPStatus.NOT_FOUND)
            return
        encoding = None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for suffix, coding in ENCODINGS:
            packed = self.inside_root(self.root / (name + suffix)) if coding in accepted else None
            if packed is not None:
                path, encoding = packed, coding
                break
        # The service worker's install asks for files the page has just loaded: a tag lets the
        # browser's cache answer, so the first visit sends each file once.
        stat = path.stat()
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(HTTPStatus.NOT_MODIFIED)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        body = path.read_bytes()
        self.send_response(HTTPStatus.OK)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", TYPES[name])
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # The service worker keeps the game for offline play; the browser asks again each time, so a
        # new build is seen at once.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not getattr(self.server, "quiet", False):
            super().log_message(format, *args)


class GameServer(ThreadingHTTPServer):
    """A thread per connection, up to a bound; past it a connection is refused at once."""

    daemon_threads = True
    request_queue_size = 128  # the listen backlog: a burst of connections is taken in, not dropped

    def __init__(self, address, handler, max_connections):
        super().__init__(address, handler)
        self.slots = threading.BoundedSemaphore(max_connections)

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            try:
                request.settimeout(1)
                request.sendall(b"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n"
                                b"Connection: close\r\nRetry-After: 1\r\n\r\n")
            except OSError:
                pass
            self.shutdown_request(request)
            return
        super().process_request(request, client_address)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of the game.")
    parser.add_argument("build", nargs="?", default=str(Path(__file__).resolve().parent.parent / "build" / "web"))
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="port (default 8000; 0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--timeout", type=float, default=10,
                        help="seconds a connection may stay silent or take over a request's head (default 10)")
    parser.add_argument("--max-connections", type=int, default=64,
                        help="connections served at once; more are answered 503 (default 64)")
    args = parser.parse_args()
    if args.timeout <= 0 or args.max_connections < 1:
        parser.error("--timeout needs a positive number of seconds, --max-connections 1 or more")
    root = Path(args.build)
    if not (root / "bubblewall.html").is_file():
        sys.exit(f"no {root / 'bubblewall.html'}: build it first with cmake --preset web && cmake --build --preset web")
    GameFiles.root = root
    GameFiles.timeout = args.timeout
    server = GameServer((args.host, args.port), GameFiles, args.max_connections)
    server.quiet = args.quiet
    host, port = server.server_address[:2]
    print(f"serving the game on http://{host}:{port}/bubblewall.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
