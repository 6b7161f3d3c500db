#!/usr/bin/env python3
"""Builds the program's tile bitmap (a 16-colour PNG) from its text source.

The source holds a palette legend and the tiles, each drawn as 16 lines of 16 characters:

    color .  FFFFFF  white (transparent)
    tile 0 0  page with lines
    ................
    ...

`tile X Y` names the tile by the pixel position of its top left corner. Tiles not drawn stay
white. Lines starting with '#' are comments. The PNG keeps 4 bits per pixel and the palette in
the order of the legend, so the resource compiler stores a 16-colour bitmap.

Usage:
    make_tiles.py SOURCE OUTPUT.png            write the bitmap
    make_tiles.py SOURCE OUTPUT.png --scale 4  an enlarged RGB copy with a tile grid, to look at
"""

import argparse
import struct
import sys
import zlib

WIDTH = 64
HEIGHT = 256
TILE = 16


class SourceError(Exception):
    pass


def parse(path):
    legend = {}   # character -> (palette index, (r, g, b))
    tiles = {}    # (x, y) -> list of 16 strings
    with open(path, encoding="ascii") as f:
        lines = [line.rstrip("\n") for line in f]
    i = 0
    while i < len(lines):
        line = lines[i]
        where = f"{path}:{i + 1}"
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "color":
            if len(words) < 3 or len(words[1]) != 1:
                raise SourceError(f"{where}: expected 'color CHAR RRGGBB name'")
            if words[1] in legend:
                raise SourceError(f"{where}: colour character '{words[1]}' given twice")
            rgb = int(words[2], 16)
            legend[words[1]] = (len(legend), ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255))
            if len(legend) > 16:
                raise SourceError(f"{where}: more than 16 colours")
        elif words[0] == "tile":
            x, y = int(words[1]), int(words[2])
            if x % TILE or y % TILE or not (0 <= x < WIDTH and 0 <= y < HEIGHT):
                raise SourceError(f"{where}: tile position must be a multiple of 16 inside 64 x 256")
            if (x, y) in tiles:
                raise SourceError(f"{where}: tile ({x}, {y}) drawn twice")
            rows = lines[i:i + TILE]
            for n, row in enumerate(rows):
                if len(row) != TILE:
                    raise SourceError(f"{path}:{i + n + 1}: a tile line has 16 characters, this has {len(row)}")
                for c in row:
                    if c not in legend:
                        raise SourceError(f"{path}:{i + n + 1}: colour '{c}' is not in the legend")
            if len(rows) != TILE:
                raise SourceError(f"{where}: tile ends early")
            tiles[(x, y)] = rows
            i += TILE
        else:
            raise SourceError(f"{where}: unknown line '{words[0]}'")
    if "." not in legend:
        raise SourceError(f"{path}: the legend needs '.' for white, the ground of untouched tiles")
    return legend, tiles


def pixels(legend, tiles):
    white = legend["."][0]
    image = [[white] * WIDTH for _ in range(HEIGHT)]
    for (tx, ty), rows in tiles.items():
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                image[ty + dy][tx + dx] = legend[c][0]
    return image


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, colour_type, bit_depth, rows, palette=None):
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        raw.extend(row)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def write_indexed(path, legend, image):
    palette = [rgb for _, rgb in sorted(legend.values())]
    while len(palette) < 16:
        palette.append((0, 0, 0))
    rows = []
    for line in image:
        packed = bytearray()
        for x in range(0, WIDTH, 2):
            packed.append((line[x] << 4) | line[x + 1])
        rows.append(packed)
    write_png(path, WIDTH, HEIGHT, 3, 4, rows, palette)


def write_enlarged(path, legend, image, scale):
    colours = {index: rgb for index, rgb in legend.values()}
    grid = (255, 0, 255)
    rows = []
    for y in range(HEIGHT * scale):
        row = bytearray()
        for x in range(WIDTH * scale):
            on_grid = (x % (TILE * scale) == 0 or y % (TILE * scale) == 0)
            row.extend(grid if on_grid else colours[image[y // scale][x // scale]])
        rows.append(row)
    write_png(path, WIDTH * scale, HEIGHT * scale, 2, 8, rows)


def main():
    parser = argparse.ArgumentParser(description="Build the tile bitmap from its text source.")
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--scale", type=int, default=0, help="write an enlarged RGB copy with a grid")
    args = parser.parse_args()
    try:
        legend, tiles = parse(args.source)
    except (SourceError, ValueError) as e:
        print(f"make_tiles: {e}", file=sys.stderr)
        return 1
    image = pixels(legend, tiles)
    if args.scale > 0:
        write_enlarged(args.output, legend, image, args.scale)
    else:
        write_indexed(args.output, legend, image)
    return 0


if __name__ == "__main__":
    sys.exit(main())
