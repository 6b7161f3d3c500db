#!/usr/bin/env python3
"""Makes the desktop icon of Orvantex from the program's own icon (resources/icons/program.png, the
32 x 32 sixteen-colour picture the About box and the minimized window show): an RGBA PNG enlarged
by a whole factor with nearest-neighbour scaling, so the pixel drawing stays crisp. The palette's
transparent entry (tRNS) becomes alpha 0.

Usage: make-desktop-icon.py SOURCE.png OUTPUT.png --size PIXELS   (a multiple of the source's size)
"""

import argparse
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("make-desktop-icon: not a PNG file")
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, stride, height):
    """Undoes PNG's per-row filters (bytes per pixel 1, which every palette depth uses)."""
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - 1] if i else 0
            up, corner = prev[i], prev[i - 1] if i else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, corner)) & 255
        rows.append(row)
        prev = row
    return rows


def read_palette_png(path):
    with open(path, "rb") as f:
        data = f.read()
    idat, palette, alpha = b"", [], []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour_type != 3 or interlace or depth not in (1, 2, 4, 8):
                sys.exit("make-desktop-icon: expected a palette PNG without interlacing")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = list(body)
        elif kind == b"IDAT":
            idat += body
    alpha += [255] * (len(palette) - len(alpha))
    stride = (width * depth + 7) // 8
    rows = unfilter(zlib.decompress(idat), stride, height)
    per_byte, mask = 8 // depth, (1 << depth) - 1
    pixels = []
    for row in rows:
        line = []
        for x in range(width):
            shift = 8 - depth * (x % per_byte + 1)
            index = (row[x // per_byte] >> shift) & mask
            line.append(palette[index] + (alpha[index],))
        pixels.append(line)
    return width, height, pixels


def write_rgba_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--size", type=int, required=True)
    args = parser.parse_args()
    width, height, pixels = read_palette_png(args.source)
    if width != height or args.size % width:
        sys.exit("make-desktop-icon: %d is no whole multiple of the %dx%d source" % (args.size, width, height))
    factor = args.size // width
    scaled = [[p for p in row for _ in range(factor)] for row in pixels for _ in range(factor)]
    write_rgba_png(args.output, scaled)


if __name__ == "__main__":
    main()
