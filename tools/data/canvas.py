"""Antialiased white-on-transparent pictures, drawn supersampled.

Everything is laid out in picture pixels on a Canvas; shapes and glyphs are
drawn at SUPERSAMPLE times that resolution and box-filtered down when the
picture is saved, which gives clean antialiased edges to stems, bars and
outlines alike. Pictures are white with the coverage in alpha, so whoever
draws them can tint them by colour modulation.
"""
import glob
import math

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 4


def emmentaler_path():
    """The Emmentaler music font of Debian's lilypond-fonts (20 pt design)."""
    found = sorted(glob.glob("/usr/share/lilypond/*/fonts/otf/emmentaler-20.otf"))
    if not found:
        raise SystemExit("make-data: Emmentaler not found; install the Debian package lilypond-fonts")
    return found[-1]


class MusicFont:
    """Emmentaler glyphs by name, with their outline bounds in staff spaces.

    One staff space is 250 font units. Bounds are (xmin, ymin, xmax, ymax)
    with y pointing UP from the glyph origin, as in the font.
    """

    UNITS_PER_SPACE = 250.0

    def __init__(self, path=None):
        from fontTools.pens.boundsPen import BoundsPen
        self.path = path or emmentaler_path()
        font = TTFont(self.path)
        cmap = font.getBestCmap()
        self._code = {name: code for code, name in cmap.items()}
        glyphs = font.getGlyphSet()
        self._bounds = {}
        for name in self._code:
            pen = BoundsPen(glyphs)
            glyphs[name].draw(pen)
            if pen.bounds:
                self._bounds[name] = tuple(v / self.UNITS_PER_SPACE for v in pen.bounds)
        self._advance = {name: font["hmtx"][name][0] / self.UNITS_PER_SPACE for name in self._code}
        self._faces = {}

    def advance(self, name):
        """Advance width in staff spaces."""
        return self._advance[name]

    def bounds(self, name):
        return self._bounds[name]

    def char(self, name):
        return chr(self._code[name])

    def face(self, pixels_per_em):
        face = self._faces.get(pixels_per_em)
        if face is None:
            face = ImageFont.truetype(self.path, pixels_per_em)
            self._faces[pixels_per_em] = face
        return face


class Canvas:
    """A coverage mask of width x height picture pixels."""

    def __init__(self, width, height, supersample=SUPERSAMPLE):
        self.width = int(math.ceil(width))
        self.height = int(math.ceil(height))
        self.supersample = supersample
        self.mask = Image.new("L", (self.width * supersample, self.height * supersample), 0)
        self.draw = ImageDraw.Draw(self.mask)

    def _s(self, v):
        return int(round(v * self.supersample))

    def rect(self, x0, y0, x1, y1):
        """Fills the rectangle [x0, x1) x [y0, y1) (picture pixels, y down)."""
        s = self._s
        if s(x1) > s(x0) and s(y1) > s(y0):
            self.draw.rectangle((s(x0), s(y0), s(x1) - 1, s(y1) - 1), fill=255)

    def clear_rect(self, x0, y0, x1, y1):
        s = self._s
        if s(x1) > s(x0) and s(y1) > s(y0):
            self.draw.rectangle((s(x0), s(y0), s(x1) - 1, s(y1) - 1), fill=0)

    def polygon(self, points, fill=255):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill=255):
        s = self._s
        self.draw.ellipse((s(x0), s(y0), s(x1) - 1, s(y1) - 1), fill=fill)

    def line(self, points, width, fill=255):
        """A polyline of the given width with round joins and ends."""
        s = self._s
        pts = [(s(x), s(y)) for x, y in points]
        w = max(1, s(width))
        self.draw.line(pts, fill=fill, width=w, joint="curve")
        r = w / 2.0
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def glyph(self, font, name, x, y, space):
        """Draws glyph `name` with its origin at (x, y); `space` is the
        staff space in picture pixels."""
        face = font.face(self._s(space * 4))  # 4 staff spaces to the em
        self.draw.text((self._s(x), self._s(y)), font.char(name), fill=255, font=face, anchor="ls")

    def image(self):
        """The finished picture: white, coverage in alpha."""
        alpha = self.mask.reduce(self.supersample)
        white = Image.new("L", alpha.size, 255)
        return Image.merge("RGBA", (white, white, white, alpha))

    def save(self, path):
        # No timestamps or text chunks: the same drawing gives the same bytes.
        self.image().save(path, optimize=True)
