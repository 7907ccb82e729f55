#!/usr/bin/env python3
"""Puts PNG screenshots side by side in one PNG strip, each cropped and scaled down the same way.

    scripts/screen_strip.py OUT.png [--crop X,Y,W,H] [--scale N] [--gap PX] IN.png...

--crop takes the same box (pixels, origin top left) out of every picture; --scale N keeps every
Nth pixel of each side (a plain decimation, so the strip stays small); pictures of different
heights are aligned at the top. Only the standard library is used: it reads the 8-bit RGB and
RGBA PNGs the game's `screenshot` command writes.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"screen_strip: {path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                sys.exit(f"screen_strip: {path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = prev[i], prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line) if channels == 3 else bytes(
            v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description="Screenshots side by side in one PNG strip.")
    parser.add_argument("out")
    parser.add_argument("inputs", nargs="+")
    parser.add_argument("--crop", help="X,Y,W,H in pixels")
    parser.add_argument("--scale", type=int, default=1, help="keep every Nth pixel")
    parser.add_argument("--gap", type=int, default=6, help="pixels between pictures")
    args = parser.parse_args()
    tiles = []
    for path in args.inputs:
        width, height, rows = read_png(path)
        x, y, w, h = map(int, args.crop.split(",")) if args.crop else (0, 0, width, height)
        x, y = max(0, x), max(0, y)
        w, h = min(w, width - x), min(h, height - y)
        tile = [rows[r][x * 3:(x + w) * 3] for r in range(y, y + h, args.scale)]
        if args.scale > 1:
            tile = [bytes(b for i in range(0, len(r), 3 * args.scale) for b in r[i:i + 3]) for r in tile]
        tiles.append(tile)
    height = max(len(t) for t in tiles)
    width = sum(len(t[0]) // 3 for t in tiles) + args.gap * (len(tiles) - 1)
    gap = b"\x20\x20\x20" * args.gap
    out = []
    for r in range(height):
        parts = [t[r] if r < len(t) else b"\x20\x20\x20" * (len(t[0]) // 3) for t in tiles]
        out.append(gap.join(parts))
    write_png(args.out, width, height, out)


if __name__ == "__main__":
    main()
