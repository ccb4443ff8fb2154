"""The staff pictures under GUI/Notes/: clefs, sharp, time signatures and
the note and rest pictures, from the Emmentaler music font.

The staff view draws every picture at a fifth of its pixel size, with one
staff space of 10 window pixels, so a staff space here is SPACE = 50 picture
pixels. Where each kind of picture puts its reference point:

  stem-up note (drawn from its bottom-left corner): the bottom of the
      notehead on the bottom edge, stem on the notehead's right;
  stem-down note (drawn from its top-left corner): the notehead centre
      NOTEHEAD_TOP_CENTRE pixels below the top edge (the notehead's top
      lies just under the edge), stem on the notehead's left;
  whole notes (bottom-left corner, whatever the stem): as stem-up, so at
      the pitches whose stem points down, whose heights are meant for a
      picture hung from its top, the staff view draws them 11 pixels lower;
  rests (bottom-left corner): each rest glyph sits where it belongs on the
      staff when the bottom edge lands on the rest's drawing height;
  treble clef: the G line CLEF_G_LINE pixels below the top edge;
  bass clef: the F line CLEF_F_LINE pixels below the top edge;
  time signature: the top staff line TIME_TOP_LINE pixels below the top edge,
      each number filling two staff spaces;
  sharp: the sign centred SHARP_CENTRE pixels below the top edge, its right
      side just left of the right edge: centred on a stem-down note's head
      when drawn at the note's point less 10 pixels each way; for a stem-up
      note the staff view draws it 11 pixels higher.
"""
import os

from canvas import Canvas, MusicFont

SPACE = 50.0                 # picture pixels per staff space
SCREEN = 5.0                 # picture pixels per window pixel
STEM = 0.13                  # stem thickness, staff spaces
NOTEHEAD_TOP_CENTRE = 30.0   # stem-down: notehead centre below the top edge
CLEF_G_LINE = 200.0
CLEF_F_LINE = 50.0
TIME_TOP_LINE = 25.0
SHARP_CENTRE = 80.0
DOT_GAP = 0.25               # between a notehead or rest and its dot
DOT_RAISE = 0.25             # dot above the notehead centre: clear of a line either way

# Figure codes 0 to 12: DWhole ... SixtyFourth.
BASE_NAMES = ["whole", "whole", "half", "half", "quarter", "quarter", "eighth", "eighth",
              "sixteenth", "sixteenth", "thirtysecond", "thirtysecond", "sixtyfourth"]
DOTTED = {0, 2, 4, 6, 8, 10}
FLAGS = {6: 3, 7: 3, 8: 4, 9: 4, 10: 5, 11: 5, 12: 6}
STEM_LENGTH = {3: 3.5, 4: 4.0, 5: 4.75, 6: 5.75}   # by flag, from the notehead centre
REST_GLYPH = ["rests.0", "rests.0", "rests.1", "rests.1", "rests.2", "rests.2", "rests.3",
              "rests.3", "rests.4", "rests.4", "rests.5", "rests.5", "rests.6"]
# Window y of the bottom of each rest picture: 768 minus the staff view's rest heights.
REST_BOTTOM = [768 - h for h in (145, 145, 140, 140, 125, 125, 125, 125, 120, 120, 115, 125, 110)]
MIDDLE_LINE = 628            # window y of the treble staff's middle line
FOURTH_LINE = 618            # the line a whole rest hangs from
TIME_SIGNATURES = ["21", "31", "41", "22", "32", "42", "24", "34", "44",
                   "28", "38", "48", "216", "316", "416"]
DIGIT_NAMES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def note_file(code, stem_up):
    dot = "d" if code in DOTTED else ""
    if code <= 1:
        return dot + BASE_NAMES[code] + ".png"
    return ("u" if stem_up else "d") + dot + BASE_NAMES[code] + ".png"


def rest_file(code):
    return "s" + ("d" if code in DOTTED else "") + BASE_NAMES[code] + ".png"


def figure_files():
    """The 37 note and rest pictures in the staff view's list order."""
    files = [note_file(0, True), note_file(1, True)]
    for code in range(2, 13):
        files += [note_file(code, False), note_file(code, True)]
    return files + [rest_file(code) for code in range(13)]


def notehead_glyph(code):
    return "noteheads.s0" if code <= 1 else "noteheads.s1" if code <= 3 else "noteheads.s2"


def note_shapes(font, code, stem_up, stem_length=STEM_LENGTH, stem=STEM):
    """The parts of a note in staff spaces around the notehead centre, y up:
    a list of ("rect", (x0, y0, x1, y1)) and ("glyph", (name, x, y)), and
    the extent (left, bottom, right, top) of the drawing."""
    head = notehead_glyph(code)
    hx0, hy0, hx1, hy1 = font.bounds(head)
    shapes = []
    right, top, bottom = hx1, hy1, hy0
    if code >= 2:
        flag = FLAGS.get(code)
        length = stem_length[flag] if flag else stem_length[3]
        if stem_up:
            sx0 = hx1 - stem
            shapes.append(("rect", (sx0, 0.0, hx1, length)))
            top = length
            tip, flag_name = length, "flags.u%d" % (flag or 0)
        else:
            sx0 = 0.0
            shapes.append(("rect", (sx0, -length, stem, 0.0)))
            bottom = -length
            tip, flag_name = -length, "flags.d%d" % (flag or 0)
        if flag:
            # Flags are drawn from the middle of the stem's tip.
            fx = sx0 + stem / 2
            shapes.append(("glyph", (flag_name, fx, tip)))
            right = max(right, fx + font.bounds(flag_name)[2])
    if code in DOTTED:
        dx = hx1 + DOT_GAP
        shapes.append(("glyph", ("dots.dot", dx, DOT_RAISE)))
        right = max(right, dx + font.bounds("dots.dot")[2])
        top = max(top, DOT_RAISE + font.bounds("dots.dot")[3])
    shapes.append(("glyph", (head, 0.0, 0.0)))
    return shapes, (0.0, bottom, right, top)


def draw_shapes(canvas, font, shapes, space, left, top):
    """Draws note parts with the staff-space point (left, top) at the
    canvas origin, `space` canvas pixels to the staff space."""
    to_x = lambda x: (x - left) * space
    to_y = lambda y: (top - y) * space
    for kind, args in shapes:
        if kind == "rect":
            x0, y0, x1, y1 = args
            canvas.rect(to_x(x0), to_y(y1), to_x(x1), to_y(y0))
        else:
            name, x, y = args
            canvas.glyph(font, name, to_x(x), to_y(y), space)


def draw_note(font, code, stem_up):
    """A note picture for the staff: see the placement rules at the top."""
    shapes, (left, bottom, right, top) = note_shapes(font, code, stem_up)
    if code >= 2 and not stem_up:
        top = NOTEHEAD_TOP_CENTRE / SPACE          # just above the notehead
    else:
        bottom = font.bounds(notehead_glyph(code))[1]   # notehead bottom on the edge
    canvas = Canvas(right * SPACE + 1, (top - bottom) * SPACE)
    draw_shapes(canvas, font, shapes, SPACE, 0.0, top)
    return canvas


def draw_rest(font, code):
    """A rest picture. Layout in window pixels (y down) on the treble staff,
    then cropped so that the bottom edge is the rest's drawing height."""
    name = REST_GLYPH[code]
    gx0, gy0, gx1, gy1 = font.bounds(name)
    unit = SPACE / SCREEN          # window pixels per staff space (10)
    origin = FOURTH_LINE if name == "rests.0" else MIDDLE_LINE
    dot_y = origin - unit / 2      # the dot sits in the space above that line
    bottom = REST_BOTTOM[code]
    overflow = origin - gy0 * unit - bottom
    if overflow > 0:
        # A hair too low: lift it that much. Further: lift by whole spaces,
        # which keeps the hooks of the short rests in the spaces.
        origin -= overflow if overflow <= 2.5 else unit * -(-overflow // unit)
    top = origin - gy1 * unit
    right = gx1
    if code in DOTTED:
        dot = font.bounds("dots.dot")
        right = gx1 + DOT_GAP + dot[2]
        top = min(top, dot_y - dot[3] * unit)
    canvas = Canvas((right - gx0) * SPACE + 1, (bottom - top) * SCREEN)
    to_x = lambda x: (x - gx0) * SPACE
    to_y = lambda y: (y - top) * SCREEN
    canvas.glyph(font, name, to_x(0.0), to_y(origin), SPACE)
    if code in DOTTED:
        canvas.glyph(font, "dots.dot", to_x(gx1 + DOT_GAP), to_y(dot_y), SPACE)
    return canvas


def draw_clef(font, name, line_below_top, scale):
    """A clef whose reference line lies line_below_top pixels under the top
    edge, scaled down where it would reach above the edge."""
    x0, y0, x1, y1 = font.bounds(name)
    space = SPACE * scale
    margin = 0.4 * SPACE
    canvas = Canvas(margin + (x1 - x0) * space + 1, line_below_top - y0 * space + 1)
    canvas.glyph(font, name, margin - x0 * space, line_below_top, space)
    return canvas


def number_width(font, digits):
    return sum(font.advance(DIGIT_NAMES[int(d)]) for d in digits)


def draw_time_signature(font, beats, unit):
    width = max(number_width(font, beats), number_width(font, unit)) + 0.2
    canvas = Canvas(width * SPACE, TIME_TOP_LINE * 2 + 4 * SPACE)
    for digits, baseline in ((beats, TIME_TOP_LINE + 2 * SPACE), (unit, TIME_TOP_LINE + 4 * SPACE)):
        x = (width - number_width(font, digits)) / 2
        for d in digits:
            canvas.glyph(font, DIGIT_NAMES[int(d)], x * SPACE, baseline, SPACE)
            x += font.advance(DIGIT_NAMES[int(d)])
    return canvas


def draw_sharp(font):
    """Drawn 10 window pixels left of the note: the picture is that wide and
    the sign stops a little short of its right edge, clear of the notehead."""
    scale = 0.8
    x0, y0, x1, y1 = font.bounds("accidentals.sharp")
    space = SPACE * scale
    width = 10 * SCREEN
    gap = 0.08 * SPACE
    canvas = Canvas(width, SHARP_CENTRE - y0 * space + 1)
    canvas.glyph(font, "accidentals.sharp", width - gap - x1 * space, SHARP_CENTRE, space)
    return canvas


def make_notation(out_dir, font=None):
    font = font or MusicFont()
    os.makedirs(out_dir, exist_ok=True)
    gx0, gy0, gx1, gy1 = font.bounds("clefs.G")
    fx0, fy0, fx1, fy1 = font.bounds("clefs.F")
    draw_clef(font, "clefs.G", CLEF_G_LINE, min(1.0, CLEF_G_LINE / SPACE / gy1)).save(
        os.path.join(out_dir, "ClaveSol.png"))
    draw_clef(font, "clefs.F", CLEF_F_LINE, min(1.0, CLEF_F_LINE / SPACE / fy1)).save(
        os.path.join(out_dir, "ClaveFa.png"))
    draw_sharp(font).save(os.path.join(out_dir, "sharp.png"))
    for sig in TIME_SIGNATURES:
        draw_time_signature(font, sig[0], sig[1:]).save(os.path.join(out_dir, sig + ".png"))
    done = set()
    for code in range(13):
        for stem_up in (True, False):
            name = note_file(code, stem_up)
            if name not in done:
                draw_note(font, code, stem_up).save(os.path.join(out_dir, name))
                done.add(name)
        draw_rest(font, code).save(os.path.join(out_dir, rest_file(code)))
