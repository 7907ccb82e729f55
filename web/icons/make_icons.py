#!/usr/bin/env python3
"""Draws the page's icons: three bubbles on the game's night blue. The PNGs are kept in the
repository; run this again only to change the look (python3 alone, no imaging library)."""
import math
import struct
import zlib
from pathlib import Path

NIGHT = (10, 12, 30)
# centre (x, y) and radius in hundredths of the bubbles' box from its centre, colour
BUBBLES = [(-22, -18, 24, (232, 65, 60)), (24, -18, 24, (47, 123, 240)), (1, 22, 24, (244, 194, 31))]


def pixel(size, box, corner, x, y):
    """Colour and alpha of pixel (x, y): a bubble is its colour, lighter towards a highlight."""
    u = size * box / 10000.0  # one hundredth of the bubbles' box
    px, py = x + 0.5 - size / 2.0, y + 0.5 - size / 2.0
    rgb, alpha = NIGHT, 1.0
    if corner > 0:  # rounded corners: outside them the icon is transparent
        r = size * corner
        dx, dy = max(abs(px) - (size / 2 - r), 0.0), max(abs(py) - (size / 2 - r), 0.0)
        alpha = min(1.0, max(0.0, r - math.hypot(dx, dy) + 0.5))
    for bx, by, br, colour in BUBBLES:
        d = math.hypot(px - bx * u, py - by * u)
        cover = min(1.0, max(0.0, br * u - d + 0.5))
        if cover <= 0:
            continue
        light = math.hypot(px - (bx - br * 0.35) * u, py - (by - br * 0.35) * u) / (br * u)
        shine = max(0.0, 1.0 - light * 1.6) ** 1.5
        shade = 0.75 + 0.25 * (1.0 - d / (br * u))
        c = tuple(min(255.0, v * shade + (255 - v * shade) * shine) for v in colour)
        rgb = tuple(a * (1 - cover) + b * cover for a, b in zip(rgb, c))
    return [round(v) for v in rgb] + [round(alpha * 255)]


def write_png(path, size, box, corner):
    rows = b"".join(b"\0" + bytes(sum((pixel(size, box, corner, x, y) for x in range(size)), []))
                    for y in range(size))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


here = Path(__file__).parent
write_png(here / "icon-192.png", 192, 100, 0.18)
write_png(here / "icon-512.png", 512, 100, 0.18)
# A maskable icon is cut to a circle or squircle by the system: full bleed, bubbles inside its safe zone.
write_png(here / "icon-maskable-512.png", 512, 72, 0)
