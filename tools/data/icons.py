"""The button pictures under GUI/: the six transport icons (shown 40 by 40)
and the twelve rhythm icons iconN1 to iconN12 (shown 30 by 30), drawn at
exactly the size they are shown so that they stay crisp whatever filter
scales them. White on transparency: the widget kit tints them."""
import math
import os

from canvas import Canvas, MusicFont
from notation import note_shapes, draw_shapes, STEM

ICON = 40
RHYTHM_ICON = 30
SS = 8          # supersampling of these small pictures


def play():
    c = Canvas(ICON, ICON, SS)
    c.polygon([(13, 8), (13, 32), (33, 20)])
    return c


def pause():
    c = Canvas(ICON, ICON, SS)
    c.rect(11, 9, 17, 31)
    c.rect(23, 9, 29, 31)
    return c


def stop():
    c = Canvas(ICON, ICON, SS)
    c.rect(10, 10, 30, 30)
    return c


def save():
    """A floppy disk: body with a bevelled corner, the shutter and the label
    cut out of it."""
    c = Canvas(ICON, ICON, SS)
    c.polygon([(8, 8), (28, 8), (32, 12), (32, 32), (8, 32)])
    c.clear_rect(13, 8, 26, 16)          # shutter opening
    c.rect(21.5, 10, 24, 14.5)           # the slot in the shutter
    c.clear_rect(12, 20.5, 28, 29.5)     # label
    c.rect(14, 23, 26, 24)               # lines on the label
    c.rect(14, 26, 24, 27)
    return c


def infinite():
    """A lemniscate, stroked."""
    c = Canvas(ICON, ICON, SS)
    a, cx, cy = 15.5, 20.0, 20.0
    points = []
    for i in range(241):
        t = 2 * math.pi * i / 240
        d = 1 + math.sin(t) ** 2
        points.append((cx + a * math.cos(t) / d, cy + a * math.sin(t) * math.cos(t) / d * 1.15))
    c.line(points, 3.4)
    return c


def compose(font):
    """Two beamed eighth notes."""
    c = Canvas(ICON, ICON, SS)
    space = 7.0
    head = font.bounds("noteheads.s2")
    heads = [(6.0, 31.0), (22.5, 27.0)]          # notehead origins (x, y down)
    tops = [9.0, 5.0]                             # stem tops
    stem = STEM * space * 1.6
    for (x, y), top in zip(heads, tops):
        c.glyph(font, "noteheads.s2", x, y, space)
        right = x + head[2] * space
        c.rect(right - stem, top, right, y - 1)
    r0 = heads[0][0] + head[2] * space
    r1 = heads[1][0] + head[2] * space
    beam = 0.5 * space
    c.polygon([(r0 - stem, tops[0]), (r1, tops[1]), (r1, tops[1] + beam), (r0 - stem, tops[0] + beam)])
    return c


# Stems a little shorter than on the staff, so that the thirty-second note
# fits the icon at the same size as the others.
ICON_STEMS = {3: 3.25, 4: 3.7, 5: 4.3, 6: 5.3}


def rhythm(font, code):
    """Figure code 0 (dotted whole) to 11 (thirty-second) as a stem-up note,
    every icon at the same scale, centred."""
    space = 6.0
    shapes, (left, bottom, right, top) = note_shapes(font, code, True, ICON_STEMS, stem=0.2)
    width, height = (right - left) * space, (top - bottom) * space
    c = Canvas(RHYTHM_ICON, RHYTHM_ICON, SS)
    ox = (RHYTHM_ICON - width) / 2 / space
    oy = (RHYTHM_ICON - height) / 2 / space
    draw_shapes(c, font, shapes, space, left - ox, top + oy)
    return c


def make_icons(out_dir, font=None):
    font = font or MusicFont()
    os.makedirs(out_dir, exist_ok=True)
    for name, icon in (("play", play()), ("pause", pause()), ("stop", stop()), ("save", save()),
                       ("infinite", infinite()), ("compose", compose(font))):
        icon.save(os.path.join(out_dir, name + ".png"))
    for code in range(12):
        rhythm(font, code).save(os.path.join(out_dir, "iconN%d.png" % (code + 1)))
