#!/usr/bin/env python3
"""web/serve.py against clients that misbehave: silent and slow connections, too many of them, and
links that lead out of the build folder. Runs the server on a fake build folder, with short timeouts.

    python3 web/test_serve.py
"""
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

SERVE = Path(__file__).resolve().parent / "serve.py"
TIMEOUT = 1.0  # the server's --timeout here
MAX_CONNECTIONS = 8


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        top = Path(cls.folder.name)
        build = top / "build"
        (build / "icons").mkdir(parents=True)
        (build / "bubblewall.html").write_text("<p>the game</p>")
        (build / "bubblewall.wasm").write_bytes(b"\0asm")
        (top / "secret.txt").write_text("not for the network")
        # Links inside the build folder: one that stays in it, two that lead out.
        (build / "sw.js").symlink_to(top / "secret.txt")
        (build / "icons" / "icon-192.png").symlink_to("../../secret.txt")
        (build / "bubblewall.js").symlink_to("bubblewall.html")
        cls.server = subprocess.Popen(
            [sys.executable, str(SERVE), "--port", "0", "--quiet", "--timeout", str(TIMEOUT),
             "--max-connections", str(MAX_CONNECTIONS), str(build)],
            stdout=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()  # "serving the game on http://HOST:PORT/bubblewall.html"
        cls.port = int(line.rsplit(":", 1)[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.server.stdout.close()
        cls.folder.cleanup()

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=10)

    def get(self, path):
        """(status, body) of a GET on a connection of its own, and the seconds it took."""
        start = time.monotonic()
        with self.connect() as s:
            s.sendall(f"GET {path} HTTP/1.0\r\nHost: x\r\n\r\n".encode())
            reply = b""
            while chunk := s.recv(65536):
                reply += chunk
        head, _, body = reply.partition(b"\r\n\r\n")
        return int(head.split()[1]), body, time.monotonic() - start

    def closed_within(self, s, seconds):
        """True when the server closes `s` (having sent whatever it sends) within `seconds`."""
        s.settimeout(seconds)
        try:
            while s.recv(4096):
                pass
            return True
        except (TimeoutError, socket.timeout):
            return False
        except ConnectionResetError:
            return True

    def test_only_files_inside_the_build_folder_are_sent(self):
        cases = [("/", 200, b"<p>the game</p>"), ("/bubblewall.js", 200, b"<p>the game</p>"),
                 ("/sw.js", 404, None), ("/icons/icon-192.png", 404, None),
                 ("/../secret.txt", 404, None), ("/%2e%2e/secret.txt", 404, None), ("/nothing", 404, None)]
        for path, status, body in cases:
            with self.subTest(path=path):
                got, got_body, _ = self.get(path)
                self.assertEqual(got, status)
                if body is not None:
                    self.assertEqual(got_body, body)
                self.assertNotIn(b"not for the network", got_body)

    def test_silent_and_slow_connections_are_closed(self):
        silent = self.connect()
        slow = self.connect()
        slow.sendall(b"GET / HTTP/1.0\r\n")
        deadline = time.monotonic() + 3 * TIMEOUT
        # A byte of header well inside the idle timeout, again and again: only the head's own limit ends it.
        while time.monotonic() < deadline:
            try:
                slow.sendall(b"X")
            except OSError:
                break
            time.sleep(TIMEOUT / 4)
        self.assertTrue(self.closed_within(slow, TIMEOUT))
        self.assertTrue(self.closed_within(silent, TIMEOUT))
        silent.close()
        slow.close()

    def test_a_full_server_refuses_at_once_and_serves_again_when_freed(self):
        held = [self.connect() for _ in range(MAX_CONNECTIONS)]
        time.sleep(0.2)  # every one accepted and holding a slot
        with self.connect() as extra:
            extra.settimeout(TIMEOUT / 2)
            self.assertTrue(extra.recv(4096).startswith(b"HTTP/1.1 503"))
        for s in held:
            s.close()
        time.sleep(0.2)
        status, _, seconds = self.get("/")
        self.assertEqual(status, 200)
        self.assertLess(seconds, TIMEOUT)


if __name__ == "__main__":
    unittest.main()
