#!/usr/bin/env python3
"""Draws the view window's notice for a file longer than the view holds (bitmap 21, 128 x 72):
an information sign and the words "Warning - Viewing First 32K Bytes Only, Use Another Viewer If
More Required", in black on light grey with a dark frame, as a PNG.

Usage: make_view_notice.py OUTPUT.png
"""

import struct
import sys
import zlib

WIDTH, HEIGHT = 128, 72
GREY, BLACK, WHITE, BLUE, DARK = (192, 192, 192), (0, 0, 0), (255, 255, 255), (0, 0, 128), (128, 128, 128)

# A 5 x 7 font of the characters the notice needs: rows top to bottom, "#" for ink.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#...", "####.", ".#...", ".#...", ".#...", ".#..."],
    "g": [".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "q": [".....", ".####", "#...#", "#...#", ".####", "....#", "....#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "y": [".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    ",": [".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."],
    " ": ["....."] * 7,
}

LINES = ["Viewing First 32K", "Bytes Only, Use", "Another Viewer", "If More Required"]


def main():
    px = [[GREY] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            px[y][x] = c

    def text(x, y, s, bold=False):
        for ch in s:
            for r, row in enumerate(GLYPHS[ch]):
                for c, cell in enumerate(row):
                    if cell == "#":
                        put(x + c, y + r, BLACK)
                        if bold:
                            put(x + c + 1, y + r, BLACK)
            x += 7 if bold else 6

    # Frame: dark outer line, white inner edge at the top and left.
    for x in range(WIDTH):
        put(x, 0, DARK), put(x, HEIGHT - 1, DARK), put(x, 1, WHITE)
    for y in range(HEIGHT):
        put(0, y, DARK), put(WIDTH - 1, y, DARK), put(1, y, WHITE)
    # Information sign: a blue disc with a white "i".
    cx, cy, radius = 14, 13, 9
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                put(x, y, BLUE)
    for y in (cy - 6, cy - 5):
        put(cx, y, WHITE), put(cx + 1, y, WHITE)
    for y in range(cy - 2, cy + 6):
        put(cx, y, WHITE), put(cx + 1, y, WHITE)
    text(30, 10, "Warning", bold=True)
    for i, line in enumerate(LINES):
        text(6, 27 + i * 11, line)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
