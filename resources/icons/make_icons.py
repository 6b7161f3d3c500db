#!/usr/bin/env python3
"""Draws the program's icons and cursors (32 x 32, the sixteen colours of the display) as 4-bit
PNG files.

Each picture is a short list of drawing steps on a transparent ground, so a change is a change of
a few numbers here. Palette index 0 is transparent (tRNS); the others are the display's colours.
Cursors are black and white only, and each gets its hot spot in a NAME.png.hotspot file beside it
("x,y"), which the resource compiler reads.

Usage:
    make_icons.py OUTPUT_FOLDER            write program.png, ..., cursor-drag-one.png, ... into the folder
    make_icons.py OUTPUT_FOLDER --scale 8  enlarged RGB copies (name-x8.png), to look at
"""

import argparse
import os
import struct
import zlib

SIZE = 32

# index: (name, rgb)
PALETTE = [
    ("transparent", (255, 0, 255)),
    ("black", (0, 0, 0)),
    ("dark red", (128, 0, 0)),
    ("dark green", (0, 128, 0)),
    ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)),
    ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)),
    ("light grey", (192, 192, 192)),
    ("dark grey", (128, 128, 128)),
    ("red", (255, 0, 0)),
    ("green", (0, 255, 0)),
    ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)),
    ("cyan", (0, 255, 255)),
    ("white", (255, 255, 255)),
]
C = {name: i for i, (name, _) in enumerate(PALETTE)}
K, W, LG, DG = C["black"], C["white"], C["light grey"], C["dark grey"]


class Icon:
    def __init__(self):
        self.px = [[0] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.dot(x, y, c)

    def bevel(self, x0, y0, x1, y1, face=LG, light=W, dark=DG, outline=K):
        """A raised grey box with a black outline, as the controls of the time were drawn."""
        self.fill(x0, y0, x1, y1, face)
        self.frame(x0, y0, x1, y1, outline)
        self.hline(x0 + 1, x1 - 1, y0 + 1, light)
        self.vline(x0 + 1, y0 + 1, y1 - 1, light)
        self.hline(x0 + 1, x1 - 1, y1 - 1, dark)
        self.vline(x1 - 1, y0 + 1, y1 - 1, dark)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c, width=1.0):
        for y in range(SIZE):
            for x in range(SIZE):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - width < d <= r + 0.35:
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def shadow(self, x0, y0, x1, y1):
        """A one-pixel dark shadow to the right and below a box."""
        self.vline(x1 + 1, y0 + 1, y1 + 1, K)
        self.hline(x0 + 1, x1 + 1, y1 + 1, K)


def page(i, x0, y0, x1, y1, lines=True, fold=4):
    """A sheet of paper with a folded corner and lines of text."""
    i.fill(x0, y0, x1, y1, W)
    i.frame(x0, y0, x1, y1, K)
    for k in range(fold):
        i.hline(x1 - fold + 1 + k, x1, y0 + k, 0)
    i.line(x1 - fold, y0, x1, y0 + fold, K)
    i.vline(x1 - fold, y0, y0 + fold, K)
    i.hline(x1 - fold, x1, y0 + fold, K)
    if lines:
        for y in range(y0 + fold + 3, y1 - 2, 3):
            i.hline(x0 + 3, x1 - 3 - (y * 7 % 5), y, DG)


def magnifier(i, cx, cy, r):
    i.disc(cx, cy, r, C["cyan"])
    i.disc(cx - r // 3, cy - r // 3, max(1, r // 3), W)
    i.ring(cx, cy, r + 1, K, 2.0)
    for k in range(6):
        i.fill(cx + r + k, cy + r + k, cx + r + k + 2, cy + r + k + 2, C["olive"] if k > 1 else K)
    i.line(cx + r + 1, cy + r + 4, cx + r + 7, cy + r + 10, K)
    i.line(cx + r + 4, cy + r + 1, cx + r + 10, cy + r + 7, K)


def program():
    """A grey file cabinet with three drawers, the top one open with a folder in it."""
    i = Icon()
    i.bevel(5, 5, 25, 30)
    i.shadow(5, 5, 25, 30)
    for top in (12, 19, 25):
        i.bevel(8, top - 1, 22, top + 4)
        i.fill(13, top + 1, 17, top + 2, K)
        i.hline(14, 16, top + 1, LG)
    # the open drawer with a yellow folder and a sheet standing in it
    i.fill(6, 6, 24, 9, DG)
    i.fill(9, 1, 19, 8, C["yellow"])
    i.frame(9, 1, 19, 8, K)
    i.hline(9, 13, 0, K)
    i.fill(12, 3, 22, 8, W)
    i.frame(12, 3, 22, 8, K)
    i.hline(14, 20, 5, DG)
    i.bevel(4, 8, 26, 11)
    i.fill(13, 9, 17, 10, K)
    return i


def detail():
    """A small window holding a list with columns: name, size and date."""
    i = Icon()
    i.fill(2, 4, 29, 27, W)
    i.frame(2, 4, 29, 27, K)
    i.fill(3, 5, 28, 9, C["navy"])
    i.fill(4, 6, 6, 8, LG)
    i.frame(4, 6, 6, 8, K)
    i.hline(9, 22, 7, W)
    i.hline(3, 28, 10, K)
    i.shadow(2, 4, 29, 27)
    colours = [C["blue"], K, C["red"], K, C["dark green"], K]
    for row, y in enumerate(range(12, 26, 3)):
        c = colours[row % len(colours)]
        if row == 1:
            i.fill(3, y - 1, 28, y + 1, C["navy"])
            c = W
        i.fill(5, y, 6, y, C["olive"] if row % 2 else DG)
        i.hline(8, 14, y, c)
        i.hline(17, 20, y, c)
        i.hline(23, 27, y, c)
    i.vline(16, 11, 26, LG)
    i.vline(22, 11, 26, LG)
    return i


def view():
    """A page of text under a magnifying glass that shows its lines larger."""
    i = Icon()
    page(i, 3, 1, 22, 27)
    i.vline(23, 6, 28, K)
    i.hline(4, 23, 28, K)
    magnifier(i, 17, 16, 6)
    for y in (13, 14, 17, 18):
        for x in range(10, 25):
            if i.px[y][x] == C["cyan"]:
                i.dot(x, y, C["navy"])
    return i


def floppy3():
    """A 3.5-inch diskette: navy case, sliding metal shutter and a white label."""
    i = Icon()
    i.fill(4, 3, 27, 28, C["navy"])
    i.frame(4, 3, 27, 28, K)
    for k in range(3):
        i.hline(27 - 2 + k, 27, 3 + k, 0)
    i.line(25, 3, 27, 5, K)
    i.shadow(4, 3, 27, 28)
    i.fill(9, 3, 22, 11, LG)
    i.frame(9, 3, 22, 11, K)
    i.fill(17, 5, 20, 10, C["navy"])
    i.hline(10, 21, 4, W)
    i.fill(7, 15, 24, 28, W)
    i.frame(7, 15, 24, 28, K)
    for y in (18, 21, 24):
        i.hline(9, 22, y, C["blue"])
    i.fill(5, 25, 5, 26, K)
    return i


def floppy5():
    """A 5.25-inch diskette: black jacket, hub hole, head slot, label and write notch."""
    i = Icon()
    i.fill(2, 2, 29, 29, K)
    i.frame(2, 2, 29, 29, DG)
    i.shadow(2, 2, 29, 29)
    i.disc(15.5, 13.5, 5, LG)
    i.disc(15.5, 13.5, 2.5, K)
    i.ring(15.5, 13.5, 5, DG)
    i.fill(14, 20, 17, 28, C["dark grey"])
    i.frame(14, 20, 17, 28, LG)
    i.fill(4, 4, 12, 8, W)
    i.hline(5, 11, 6, C["red"])
    i.fill(29, 8, 29, 11, 0)
    i.dot(22, 9, LG)
    i.dot(23, 9, LG)
    return i


def search():
    """A large magnifying glass over a folder: finding files."""
    i = Icon()
    i.fill(2, 13, 23, 28, C["yellow"])
    i.frame(2, 13, 23, 28, K)
    i.fill(2, 10, 10, 13, C["yellow"])
    i.frame(2, 10, 10, 13, K)
    i.hline(3, 22, 14, W)
    i.shadow(2, 13, 23, 28)
    magnifier(i, 16, 11, 7)
    return i


def hard():
    """A hard disk unit seen from above and to the left: a grey box with a slot and a green light."""
    i = Icon()
    depth = 5
    # the top face, a parallelogram leaning back to the right
    for k in range(depth):
        y = 9 + k
        i.hline(1 + depth - k, 24 + depth - k, y, LG)
        i.dot(1 + depth - k, y, K)
    i.hline(1 + depth, 24 + depth, 9, K)
    i.hline(2 + depth, 23 + depth, 10, W)
    # the right side face, in shadow
    for k in range(1, depth + 1):
        x = 24 + k
        i.vline(x, 14 - k, 25 - k, DG)
        i.dot(x, 25 - k, K)
    i.vline(24 + depth, 9, 25 - depth, K)
    # the front panel
    i.bevel(1, 14, 24, 25)
    i.fill(4, 18, 15, 19, K)
    i.hline(5, 14, 18, DG)
    i.frame(18, 17, 22, 20, K)
    i.fill(19, 18, 21, 19, C["green"])
    i.hline(4, 21, 22, DG)
    i.shadow(1, 14, 24, 25)
    return i


ICONS = {
    "program": program,
    "detail": detail,
    "view": view,
    "floppy3": floppy3,
    "floppy5": floppy5,
    "search": search,
    "hard": hard,
}


def arrow(i, x0=0, y0=0):
    """The arrow pointer: white with a black outline, its tip at (x0, y0)."""
    for row in range(17):
        width = min(row, 11) if row < 12 else 0
        if row < 12:
            i.hline(x0 + 1, x0 + width - 1, y0 + row, W)
            i.dot(x0, y0 + row, K)
            i.dot(x0 + width, y0 + row, K)
    i.hline(x0, x0 + 11, y0 + 12, K)  # the base of the head, then the tail
    i.fill(x0 + 1, y0 + 12, x0 + 5, y0 + 12, W)
    for row in range(13, 19):
        shift = (row - 12) // 2
        i.hline(x0 + 4 + shift, x0 + 5 + shift, y0 + row, W)
        i.dot(x0 + 3 + shift, y0 + row, K)
        i.dot(x0 + 6 + shift, y0 + row, K)
    i.hline(x0 + 6, x0 + 9, y0 + 19, K)
    i.dot(x0 + 1, y0 + 13, K)
    i.dot(x0 + 2, y0 + 14, K)
    i.line(x0 + 1, y0 + 12, x0 + 3, y0 + 14, K)
    return i


def cursor_page(i, x0, y0):
    """A small sheet of paper (9 x 11) for the drag cursors."""
    i.fill(x0, y0, x0 + 8, y0 + 10, W)
    i.frame(x0, y0, x0 + 8, y0 + 10, K)
    i.line(x0 + 6, y0, x0 + 8, y0 + 2, K)
    i.dot(x0 + 7, y0, 0)
    i.dot(x0 + 8, y0, 0)
    i.dot(x0 + 8, y0 + 1, 0)
    for y in (y0 + 4, y0 + 6, y0 + 8):
        i.hline(x0 + 2, x0 + 6, y, K)


def cursor_drag_one():
    """Dragging one file over a place that takes it: the arrow with one page."""
    i = arrow(Icon())
    cursor_page(i, 16, 17)
    return i


def cursor_drag_many():
    """Dragging several files over a place that takes them: the arrow with a stack of pages."""
    i = arrow(Icon())
    for k in (2, 1, 0):
        cursor_page(i, 14 + 3 * k, 15 + 3 * k)
    return i


def cursor_drag_elsewhere():
    """Dragging over a place that takes nothing: the arrow with a barred circle."""
    i = arrow(Icon())
    i.ring(23, 23, 7, K, 2.0)
    i.disc(23, 23, 5, W)
    for d in range(-5, 6):
        i.dot(23 + d, 23 - d, K)
        i.dot(24 + d, 23 - d, K)
    return i


def cursor_view():
    """Over the file list while the view window is open: a magnifying glass; its hot spot is the
    middle of the lens."""
    i = Icon()
    i.disc(12, 12, 8, W)
    i.ring(12, 12, 9, K, 2.0)
    i.hline(8, 16, 12, K)  # a line of text under the lens
    i.hline(8, 13, 9, K)
    i.hline(8, 15, 15, K)
    for k in range(8):
        i.fill(18 + k, 18 + k, 20 + k, 20 + k, K)
    return i


# name: (drawing, hot spot)
CURSORS = {
    "cursor-drag-many": (cursor_drag_many, (0, 0)),
    "cursor-drag-elsewhere": (cursor_drag_elsewhere, (0, 0)),
    "cursor-drag-one": (cursor_drag_one, (0, 0)),
    "cursor-view": (cursor_view, (12, 12)),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(path, width, height, colour_type, depth, rows, palette=None, transparent=None):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette))
    if transparent is not None:
        out += chunk(b"tRNS", bytes(transparent))
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    out += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def write_icon(path, icon):
    rows = []
    for line in icon.px:
        rows.append(bytes((line[x] << 4) | line[x + 1] for x in range(0, SIZE, 2)))
    png(path, SIZE, SIZE, 3, 4, rows, [rgb for _, rgb in PALETTE], [0])


def write_enlarged(path, icon, scale):
    rows = []
    for line in icon.px:
        row = bytearray()
        for x, c in enumerate(line):
            rgb = (0, 128, 128) if c == 0 else PALETTE[c][1]  # desktop teal behind the icon
            row.extend(bytes(rgb) * scale)
        rows.extend([row] * scale)
    png(path, SIZE * scale, SIZE * scale, 2, 8, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--scale", type=int, default=0)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    pictures = [(name, draw, None) for name, draw in ICONS.items()]
    pictures += [(name, draw, hot) for name, (draw, hot) in CURSORS.items()]
    for name, draw, hot in pictures:
        icon = draw()
        if args.scale:
            write_enlarged(os.path.join(args.folder, f"{name}-x{args.scale}.png"), icon, args.scale)
            continue
        write_icon(os.path.join(args.folder, f"{name}.png"), icon)
        if hot is not None:
            with open(os.path.join(args.folder, f"{name}.png.hotspot"), "w") as f:
                f.write(f"{hot[0]},{hot[1]}\n")


if __name__ == "__main__":
    main()
