#!/usr/bin/python3
"""Draws Ordelin's icon: a sheet of practice paper in a dark frame holding the
kanji 十 written with a brush. The first stroke (horizontal) is in black ink,
the second (vertical) is green, as the program shows a stroke the learner has
just clicked in the right order, and a small red dot sits in the free corner.

Writes into assets/icons (or the folder given as the only argument):
  ordelin.svg      the design, scalable
  ordelin-32.png   window icon: 32 x 32, 4-bit indexed (14 colours)
  ordelin-48.png, -64, -128, -256   antialiased RGBA for desktop menus
  ordelin-192.png, -512             the same for the web page's manifest
                                    (shelf, home screen, splash screen)

Only the Python standard library is used (zlib for PNG), and nothing depends
on time or chance, so every run writes the same bytes.
"""

import math
import os
import re
import struct
import sys
import zlib

VIEW = 256  # the design is drawn on a 256 x 256 grid

FRAME = (0x2B, 0x34, 0x40)
PAPER = (0xFB, 0xF7, 0xEC)
GUIDE = (0xE8, 0xD5, 0xC2)
INK = (0x1F, 0x1F, 0x1F)
GREEN = (0x2F, 0x9E, 0x44)
RED = (0xD9, 0x3A, 0x2E)

# Brush strokes as SVG path data (M, L, C and Z only).
HORIZONTAL = ("M 42 126 C 40 112 52 104 68 110 L 190 100 "
              "C 206 94 222 104 220 116 C 218 128 206 132 194 128 "
              "L 72 136 C 56 140 44 138 42 126 Z")
VERTICAL = ("M 110 48 C 108 36 122 28 136 32 C 148 35 152 46 147 58 "
            "L 142 168 C 140 190 136 208 130 228 "
            "C 126 208 120 190 117 168 L 114 62 C 113 56 111 52 110 48 Z")
DOT = (194, 190, 19)  # centre x, centre y, radius


def hexcol(c):
    return "#%02x%02x%02x" % c


def svg_text():
    guides = "".join(
        '<line x1="%d" y1="%d" x2="%d" y2="%d"/>' % g for g in guide_lines())
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        'viewBox="0 0 256 256">\n'
        '  <rect x="8" y="8" width="240" height="240" rx="36" fill="%s"/>\n'
        '  <rect x="24" y="24" width="208" height="208" rx="18" fill="%s"/>\n'
        '  <g stroke="%s" stroke-width="4" stroke-dasharray="12 8" fill="none">'
        '%s</g>\n'
        '  <path d="%s" fill="%s"/>\n'
        '  <path d="%s" fill="%s"/>\n'
        '  <circle cx="%d" cy="%d" r="%d" fill="%s"/>\n'
        '</svg>\n'
    ) % (hexcol(FRAME), hexcol(PAPER), hexcol(GUIDE), guides,
         HORIZONTAL, hexcol(INK), VERTICAL, hexcol(GREEN),
         DOT[0], DOT[1], DOT[2], hexcol(RED))


def guide_lines():
    """The dashed guides of practice paper: a cross and both diagonals."""
    a, b = 36, 220
    return [(a, 128, b, 128), (128, a, 128, b), (a, a, b, b), (a, b, b, a)]


# ---- geometry to polygons -------------------------------------------------

def path_polygon(d, steps=24):
    tokens = re.findall(r"[MLCZ]|-?\d+(?:\.\d+)?", d)
    pts, i, cur = [], 0, None
    while i < len(tokens):
        t = tokens[i]
        i += 1
        if t in "ML":
            cur = (float(tokens[i]), float(tokens[i + 1]))
            i += 2
            pts.append(cur)
        elif t == "C":
            c = [float(v) for v in tokens[i:i + 6]]
            i += 6
            p0, p1, p2, p3 = cur, c[0:2], c[2:4], c[4:6]
            for s in range(1, steps + 1):
                u = s / steps
                v = 1 - u
                pts.append(tuple(
                    v * v * v * p0[k] + 3 * v * v * u * p1[k]
                    + 3 * v * u * u * p2[k] + u * u * u * p3[k]
                    for k in range(2)))
            cur = pts[-1]
        # Z closes the polygon, which the filler does anyway
    return pts


def rounded_rect(x, y, w, h, r, steps=16):
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
               (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, start in corners:
        for s in range(steps + 1):
            a = math.radians(start + 90 * s / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle(cx, cy, r, steps=96):
    return [(cx + r * math.cos(2 * math.pi * s / steps),
             cy + r * math.sin(2 * math.pi * s / steps)) for s in range(steps)]


def dashed_line(x1, y1, x2, y2, width, dash, gap):
    """Dashes of a line as thin quadrilaterals."""
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    nx, ny = -uy * width / 2, ux * width / 2
    quads, t = [], 0.0
    while t < length:
        e = min(t + dash, length)
        ax, ay, bx, by = x1 + ux * t, y1 + uy * t, x1 + ux * e, y1 + uy * e
        quads.append([(ax + nx, ay + ny), (bx + nx, by + ny),
                      (bx - nx, by - ny), (ax - nx, ay - ny)])
        t += dash + gap
    return quads


def layers(with_guides):
    """(colour, list of polygons) from the back to the front."""
    out = [(FRAME, [rounded_rect(8, 8, 240, 240, 36)]),
           (PAPER, [rounded_rect(24, 24, 208, 208, 18)])]
    if with_guides:
        quads = []
        for g in guide_lines():
            quads += dashed_line(*g, width=4, dash=12, gap=8)
        out.append((GUIDE, quads))
    out += [(INK, [path_polygon(HORIZONTAL)]),
            (GREEN, [path_polygon(VERTICAL)]),
            (RED, [circle(*DOT)])]
    return out


# ---- rasteriser -----------------------------------------------------------

def coverage(polys, size, sub=16):
    """Fraction of each pixel inside the polygons (even-odd per polygon,
    polygons unioned by clamping): sub sample rows per pixel, exact in x."""
    scale = size / VIEW
    cov = [[0.0] * size for _ in range(size)]
    edges = []
    for poly in polys:
        pe = []
        n = len(poly)
        for k in range(n):
            (x0, y0), (x1, y1) = poly[k], poly[(k + 1) % n]
            if y0 != y1:
                pe.append((x0 * scale, y0 * scale, x1 * scale, y1 * scale))
        edges.append(pe)
    for py in range(size):
        row = cov[py]
        for s in range(sub):
            y = py + (s + 0.5) / sub
            for pe in edges:
                xs = []
                for x0, y0, x1, y1 in pe:
                    if (y0 <= y < y1) or (y1 <= y < y0):
                        xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
                xs.sort()
                for a, b in zip(xs[0::2], xs[1::2]):
                    add_span(row, a, b, 1.0 / sub, size)
        for px in range(size):
            if row[px] > 1.0:
                row[px] = 1.0
    return cov


def add_span(row, a, b, w, size):
    a, b = max(a, 0.0), min(b, float(size))
    if b <= a:
        return
    ia, ib = int(a), int(b)
    if ia == ib:
        row[ia] += (b - a) * w
        return
    row[ia] += (ia + 1 - a) * w
    for x in range(ia + 1, min(ib, size)):
        row[x] += w
    if ib < size:
        row[ib] += (b - ib) * w


def render(size, with_guides):
    """Premultiplied RGBA floats, 0..1."""
    img = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]
    for colour, polys in layers(with_guides):
        cov = coverage(polys, size)
        c = [v / 255 for v in colour]
        for y in range(size):
            for x in range(size):
                a = cov[y][x]
                if a:
                    p = img[y][x]
                    for k in range(3):
                        p[k] = c[k] * a + p[k] * (1 - a)
                    p[3] = a + p[3] * (1 - a)
    return img


# ---- PNG ------------------------------------------------------------------

def chunk(kind, data):
    body = kind + data
    return (struct.pack(">I", len(data)) + body
            + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))


def png(size, colour_type, rows, extra=b"", depth=8):
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, depth,
                                         colour_type, 0, 0, 0))
            + extra
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def rgba_png(img):
    rows = []
    for line in img:
        r = bytearray()
        for p in line:
            a = p[3]
            if a <= 0:
                r += b"\0\0\0\0"
            else:
                r += bytes(min(255, round(p[k] / a * 255)) for k in range(3))
                r.append(round(a * 255))
        rows.append(bytes(r))
    return png(len(img), 6, rows)


def mix(c1, c2, t):
    return tuple(round(c1[k] * (1 - t) + c2[k] * t) for k in range(3))


# The small icon's palette: index 0 is transparent, then the design colours
# and the in-between shades that smooth the edges of each shape.
SMALL_PALETTE = [
    (0, 0, 0),
    FRAME, PAPER, INK, GREEN, RED,
    mix(PAPER, INK, 0.25), mix(PAPER, INK, 0.5), mix(PAPER, INK, 0.75),
    mix(PAPER, GREEN, 0.33), mix(PAPER, GREEN, 0.67),
    mix(PAPER, RED, 0.5), mix(PAPER, FRAME, 0.5),
    mix(INK, GREEN, 0.5),
]


def indexed_png(img):
    assert len(SMALL_PALETTE) <= 16 and len(img) % 2 == 0
    rows = []
    for line in img:
        r = bytearray()
        for p in line:
            a = p[3]
            if a < 0.5:
                r.append(0)
                continue
            c = [p[k] / a * 255 for k in range(3)]
            best = min(range(1, len(SMALL_PALETTE)), key=lambda i: sum(
                (c[k] - SMALL_PALETTE[i][k]) ** 2 for k in range(3)))
            r.append(best)
        # four bits per pixel, two pixels to a byte
        rows.append(bytes(r[i] << 4 | r[i + 1] for i in range(0, len(r), 2)))
    plte = b"".join(bytes(c) for c in SMALL_PALETTE)
    trns = b"\0"  # only the first entry is transparent
    return png(len(img), 3, rows, chunk(b"PLTE", plte) + chunk(b"tRNS", trns),
               depth=4)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__))))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "assets", "icons")
    os.makedirs(outdir, exist_ok=True)

    def write(name, data, mode="wb"):
        with open(os.path.join(outdir, name), mode) as f:
            f.write(data)

    write("ordelin.svg", svg_text(), "w")
    # The guides are too fine to read at 32 pixels; the small icon leaves them out.
    write("ordelin-32.png", indexed_png(render(32, with_guides=False)))
    for size in (48, 64, 128, 192, 256, 512):
        write("ordelin-%d.png" % size, rgba_png(render(size, with_guides=True)))
    print("wrote icons to", outdir)


if __name__ == "__main__":
    main()
