#!/usr/bin/env python3
"""Reads a screenshot of ordelin.exe's window (binary PPM, as ImageMagick's
`import` writes it) for the Wine tests: where the surface starts (below the
menu bar), the surface pixels at a scale, the cells' colours.

  window_pixels.py edges PPM MENU RATIO       device pixels at the edges of 十's strokes
  window_pixels.py bar PPM MENU RATIO         points along 十's horizontal stroke
  window_pixels.py trail PPM MENU RATIO       the pixels of a written stroke's trail
  window_pixels.py surface PPM MENU RATIO     checks the surface is drawn unsmoothed
  window_pixels.py borders PPM MENU RATIO     the group grid's border columns and caption height
  window_pixels.py contrast PPM MENU L,T,R,B...  each cell's background, caption and border contrast
  window_pixels.py captions PPM MENU L,T,R,B...  each cell's caption colour: Black, Green, Red or Orange

Device pixels of the surface are counted from its top-left corner; surface
pixel p starts at device pixel ceil(p * RATIO - 0.5), as the program draws it.
"""
import math
import sys


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b'P6' and fields[3] == b'255', 'not an 8-bit binary PPM'
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


class Screen:
    def __init__(self, path, menu):
        self.width, self.height, self.bytes = read_ppm(path)
        self.menu = menu

    def pixel(self, x, y):
        """The colour at device pixel (x, y) of the surface, as (r, g, b)."""
        i = 3 * ((y + self.menu) * self.width + x)
        return tuple(self.bytes[i:i + 3])


def edge(p, ratio):
    return math.ceil(p * ratio - 0.5)


BLACK, WHITE, GREEN = (0, 0, 0), (255, 255, 255), (0, 255, 0)


def edges(screen, ratio):
    """Edges of 十 of the practice data set: the top and bottom edge of the
    horizontal stroke in the last device column of surface column 100, and the
    left edge of the vertical stroke in the first device row of surface row 60.
    Prints column, top, bottom (the first white row below), row, left."""
    column = edge(101, ratio) - 1
    y = edge(150, ratio)
    while screen.pixel(column, y) != BLACK:
        y += 1
    top = y
    while screen.pixel(column, y) == BLACK:
        y += 1
    row = edge(60, ratio)
    x = edge(150, ratio)
    while screen.pixel(x, row) != BLACK:
        x += 1
    print(column, top, y, row, x)


def bar(screen, ratio):
    """The horizontal stroke of 十, which rises a little to the right: the
    centre of its Black in 13 device columns from its first to its last, as
    x,y (where it crosses the vertical stroke, the row of the column before)."""
    side = edge(400, ratio)
    rows = range(edge(150, ratio), edge(220, ratio))
    black = lambda x: [y for y in rows if screen.pixel(x, y) == BLACK]
    columns = [x for x in range(side) if black(x)]
    first, last = columns[0], columns[-1]
    points, y = [], None
    for k in range(13):
        x = first + (last - first) * k // 12
        ink = black(x)
        if ink and (ink[-1] - ink[0] < 30 * ratio or y is None):
            y = (ink[0] + ink[-1]) // 2
        points.append(f'{x},{y}')
    print(' '.join(points))


TRAIL = (170, 0, 200)


def trail(screen, ratio):
    """How many device pixels of the surface show a stroke's trail."""
    side = edge(400, ratio)
    print(sum(screen.pixel(x, y) == TRAIL for y in range(side) for x in range(side)))


def surface(screen, ratio):
    """Only the glyph's own colours, and at a whole ratio each surface pixel
    a uniform square of device pixels."""
    side = edge(400, ratio)
    colours = {screen.pixel(x, y) for y in range(side) for x in range(side)}
    stray = colours - {BLACK, WHITE, GREEN}
    if stray:
        sys.exit(f'colours that the surface does not hold: {sorted(stray)[:5]}')
    if ratio == int(ratio):
        n = int(ratio)
        for y in range(side):
            for x in range(side):
                if screen.pixel(x, y) != screen.pixel(x - x % n, y - y % n):
                    sys.exit(f'device pixel ({x}, {y}) differs from the others of its surface pixel')
    print(f'{len(colours)} colours on {side} x {side} device pixels')


def borders(screen, ratio):
    """The group grid: the device columns of the border pixels along a row
    3 surface pixels down (joined by commas), and the height in device pixels
    of the caption's ink in cell 1 (rows holding a pixel other than the
    background, inside the border)."""
    row = edge(3, ratio)
    side = edge(400, ratio)
    background = screen.pixel(edge(2, ratio), row)
    columns = [x for x in range(side) if screen.pixel(x, row) != background]
    right, bottom = edge(200, ratio) - 1, edge(100, ratio) - 1
    rows = [y for y in range(1, bottom) if any(screen.pixel(x, y) != background for x in range(1, right))]
    print(','.join(map(str, columns)), (rows[-1] - rows[0] + 1) if rows else 0)


def luminance(c):
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2])


def ratio_of(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def contrast(screen, cells):
    """For each cell (left, top, right, bottom in device pixels, right and
    bottom excluded): its background (just inside the border), the highest
    contrast of a caption pixel against it, and the border's contrast."""
    worst = None
    for cell in cells:
        left, top, right, bottom = map(int, cell.split(','))
        background = screen.pixel(left + 2, top + 2)
        border = screen.pixel(left, (top + bottom) // 2)
        caption = max((ratio_of(screen.pixel(x, y), background)
                       for y in range(top + 1, bottom - 1) for x in range(left + 1, right - 1)), default=1.0)
        print(f'cell {cell}: background {background}, caption {caption:.2f}:1, border {border} '
              f'{ratio_of(border, background):.2f}:1')
        if caption < 4.5 or ratio_of(border, background) < 3.0:
            worst = cell
    if worst:
        sys.exit(f'cell {worst} does not read')


# The captions' colours, a result each (select/GridLayout.h).
CAPTION_COLOURS = {(0, 0, 0): 'Black', (0, 255, 0): 'Green', (255, 0, 0): 'Red', (255, 153, 0): 'Orange'}


def captions(screen, cells):
    """Prints, for each cell, the caption colour that most of its pixels
    inside the border have (the caption's strokes are drawn in it)."""
    for cell in cells:
        left, top, right, bottom = map(int, cell.split(','))
        counts = {}
        for y in range(top + 2, bottom - 2):
            for x in range(left + 2, right - 2):
                name = CAPTION_COLOURS.get(screen.pixel(x, y))
                if name:
                    counts[name] = counts.get(name, 0) + 1
        print(max(counts, key=counts.get) if counts else 'none')


def main():
    command, path, menu = sys.argv[1], sys.argv[2], int(sys.argv[3])
    screen = Screen(path, menu)
    if command in ('contrast', 'captions'):
        {'contrast': contrast, 'captions': captions}[command](screen, sys.argv[4:])
        return
    ratio = float(sys.argv[4])
    {'edges': edges, 'bar': bar, 'trail': trail, 'surface': surface, 'borders': borders}[command](screen, ratio)


if __name__ == '__main__':
    main()
