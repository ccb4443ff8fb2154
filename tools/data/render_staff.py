#!/usr/bin/python3
"""Renders a proof sheet of the staff pictures: every note from MIDI pitch 36
to 107 and every rest, placed with the staff view's fixed coordinates.

    /usr/bin/python3 tools/data/render_staff.py <datadir> <out.png>

Each band of the sheet is the 724 x 200 score area of the window (window
y 568 to 768) with both staves, clefs and the 2/4 time signature. The
compositing happens at five times the window's resolution, where each
picture is drawn at its own pixel size, and is box-filtered down: the same
as drawing every picture into a rectangle a fifth of its size.

Two placements here differ from the bare coordinates, because one picture
cannot serve both cases (the staff view should do the same):
  - a whole note at a pitch whose stem points down is drawn WHOLE_DROP window
    pixels lower (its pitch height is meant for a picture hung from its top);
  - the sharp of a stem-up note is drawn SHARP_LIFT pixels higher (the sharp
    picture is laid out for the stem-down heights).
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from notation import figure_files  # noqa: E402

R = 5                       # compositing resolution: picture pixels per window pixel
WIDTH, TOP, BOTTOM = 724, 568, 768
WHOLE_DROP = 11
SHARP_LIFT = 11
BACKGROUND = (236, 250, 244)
INK = (30, 30, 30)
FIGURES = (0, 0, 0)

PITCH_HEIGHTS = [15, 15, 20, 20, 25, 30, 30, 35, 35, 40, 40, 45, 50, 50, 66, 66,
                 71, 76, 76, 81, 81, 86, 86, 91, 105, 105, 110, 110, 115, 120, 120, 125,
                 125, 130, 130, 146, 151, 151, 156, 156, 161, 166, 166, 171, 171, 176, 176, 181]
REST_HEIGHTS = [145, 145, 140, 140, 125, 125, 125, 125, 120, 120, 115, 125, 110]
SHARP_PITCHES = {37, 39, 42, 44, 46, 49, 51, 54, 56, 58, 61, 63, 66, 68, 70, 73, 75, 78, 80, 82,
                 85, 87, 90, 92, 94, 97, 99, 102, 104, 106}
STEM_DOWN_PICTURES = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}


def stem_up(pitch):
    return 36 <= pitch <= 49 or 60 <= pitch <= 70


def note_picture(pitch, code):
    if code <= 1:
        return code
    return 2 * code - (1 if stem_up(pitch) else 2)


def ledger_lines(pitch):
    if pitch in (36, 37):
        return [738, 748]
    if pitch in (38, 39, 40):
        return [738]
    if pitch in (60, 61):
        return [658]
    if pitch in (81, 82, 83, 93, 94, 95, 105, 106, 107):
        return [598]
    return []


class Band:
    """One score area at R times the window's resolution."""

    def __init__(self, pictures):
        self.pictures = pictures
        self.image = Image.new("RGB", (WIDTH * R, (BOTTOM - TOP) * R), BACKGROUND)
        self.draw = ImageDraw.Draw(self.image)

    def line(self, x0, x1, y):
        self.draw.rectangle((x0 * R, (y - TOP) * R, x1 * R - 1, (y - TOP + 1) * R - 1), fill=INK)

    def picture(self, name, x, y, bottom_anchor=False, colour=FIGURES):
        pic = self.pictures[name]
        top = y * R - (pic.height if bottom_anchor else 0)
        tint = Image.new("RGB", pic.size, colour)
        self.image.paste(tint, (int(round(x * R)), int(round(top - TOP * R))), pic.getchannel("A"))

    def staff(self):
        for y in (608, 618, 628, 638, 648, 688, 698, 708, 718, 728):
            self.line(20, 704, y)
        self.picture("ClaveSol.png", 20, 598, colour=INK)
        self.picture("ClaveFa.png", 20, 688, colour=INK)
        self.picture("24.png", 55, 603, colour=INK)
        self.picture("24.png", 55, 683, colour=INK)

    def note(self, pitch, code, x):
        shift = 0 if pitch <= 83 else 12 if pitch <= 95 else 24
        y = 768 - PITCH_HEIGHTS[pitch - shift - 36]
        index = note_picture(pitch, code)
        if pitch in SHARP_PITCHES:
            self.picture("sharp.png", x - 10, y - 10 - (SHARP_LIFT if stem_up(pitch - shift) else 0))
        for ly in ledger_lines(pitch):
            self.line(x - 5, x + 20, ly)
        if index <= 1 and not stem_up(pitch - shift):
            y += WHOLE_DROP
        self.picture(figure_files()[index], x, y, bottom_anchor=index not in STEM_DOWN_PICTURES)

    def rest(self, code, x):
        self.picture(figure_files()[24 + code], x, 768 - REST_HEIGHTS[code], bottom_anchor=True)

    def finished(self):
        return self.image.reduce(R)


def render(data_dir):
    notes_dir = os.path.join(data_dir, "GUI", "Notes")
    names = set(figure_files()) | {"ClaveSol.png", "ClaveFa.png", "24.png", "sharp.png"}
    pictures = {n: Image.open(os.path.join(notes_dir, n)).convert("RGBA") for n in names}
    bands = []
    per_band = 18
    pitches = list(range(36, 108))
    for start in range(0, len(pitches), per_band):
        band = Band(pictures)
        band.staff()
        for i, pitch in enumerate(pitches[start:start + per_band]):
            band.note(pitch, (pitch - 36) % 13, 100 + 32 * i)
        bands.append(band.finished())
    band = Band(pictures)
    band.staff()
    for code in range(13):
        band.rest(code, 100 + 44 * code)
    bands.append(band.finished())
    sheet = Image.new("RGB", (WIDTH, (BOTTOM - TOP) * len(bands)), BACKGROUND)
    for i, b in enumerate(bands):
        sheet.paste(b, (0, i * (BOTTOM - TOP)))
    return sheet


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: render_staff.py <datadir> <out.png>")
    render(sys.argv[1]).save(sys.argv[2])
