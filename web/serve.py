#!/usr/bin/env python3
"""Serves the browser build of the game: only the page's own files, with their types, precompressed
(brotli or gzip, as the browser accepts) where the build made them. Listens on 127.0.0.1 unless
told otherwise, so the game is not offered to the whole network by accident.

    web/serve.py [--host ADDRESS] [--port N] [BUILD_DIR]     (default build/web, port 8000; 0 picks one)
"""
import argparse
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import unquote, urlsplit

# Every file the page uses, and its type. Nothing else in the folder is sent (build files, caches).
TYPES = {
    "bubblewall.html": "text/html; charset=utf-8",
    "bubblewall.js": "text/javascript",
    "bubblewall.wasm": "application/wasm",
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

    def do_GET(self):
        self.send_file(with_body=True)

    def do_HEAD(self):
        self.send_file(with_body=False)

    def send_file(self, with_body):
        name = unquote(urlsplit(self.path).path).lstrip("/") or "bubblewall.html"
        if name not in TYPES or not (self.root / name).is_file():
            self.send_error(HTTPStatus.NOT_FOUND)
            return
        path, encoding = self.root / name, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for suffix, coding in ENCODINGS:
            packed = self.root / (name + suffix)
            if coding in accepted and packed.is_file():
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


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of the game.")
    parser.add_argument("build", nargs="?", default=str(Path(__file__).resolve().parent.parent / "build" / "web"))
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="port (default 8000; 0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    root = Path(args.build)
    if not (root / "bubblewall.html").is_file():
        sys.exit(f"no {root / 'bubblewall.html'}: build it first with cmake --preset web && cmake --build --preset web")
    GameFiles.root = root
    server = ThreadingHTTPServer((args.host, args.port), GameFiles)
    server.quiet = args.quiet
    host, port = server.server_address[:2]
    print(f"serving the game on http://{host}:{port}/bubblewall.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
