"""Checks what the program played, as recorded by SDL's disk audio driver
(raw 16-bit little-endian stereo at 44.1 kHz).

    analyse_playback.py [--clock <clock file>] <recording>   Serialism's default piece
    analyse_playback.py --rests <recording>                  pieces with rests

Both check that the recording holds sound without clipping, and that no
sound goes into silence with a cut: the last millisecond before a silence
must be far quieter than the 20 ms before it (a stopped note fades out; a
note that dies away on its own gets there anyway). For Serialism's default
piece at 120 quarters a minute it also checks one onset per note, spaced as
the notes' lengths at the tempo say (up to one scale for the whole piece, as
the disk driver's clock runs a few per cent off real time), and that each
note long enough to measure sounds at its pitch. For pieces with rests it
checks that there were silences after sound to judge. Prints what it
measured. Run it with Debian's python (/usr/bin/python3), which has numpy.

The disk driver writes at the pace of its sleeps, a few per cent off real
time and slower on a busy machine, so the count of samples between two notes
is not their distance in time. With --clock (lines "<seconds> <bytes>": when
the recording reached each length, see watch_recording.py) each note is timed
by when the driver wrote the buffer it starts in, which it mixes just before.
"""
import sys

import numpy as np

RATE = 44100
TEMPO = 120  # quarters a minute, the program's default
PITCHES = list(range(60, 72))
QUARTERS = [6, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.375, 0.25, 0.1875, 0.125]
HOP = 64  # frames per step of the loudness and novelty curves (1.5 ms)
WINDOW = 2048  # frames of each spectrum of the novelty curve (46 ms)
SILENCE = int(0.005 * RATE)  # frames of exact zeros that make a silence
LAST = int(0.001 * RATE)  # the stretch before a silence that must be quiet...
BEFORE = int(0.02 * RATE)  # ...against the stretch before it
# A silence is entered with a cut when its last millisecond keeps at least
# this share of the peak of the 20 ms before and is louder than AUDIBLE.
CUT_SHARE = 0.5
AUDIBLE = 64  # of 32768: about -54 dBFS


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def loudness(mono):
    steps = len(mono) // HOP
    rms = np.sqrt(np.mean(mono[: steps * HOP].reshape(steps, HOP) ** 2, axis=1))
    return 20 * np.log10(rms + 1e-7)


def novelty(mono):
    """How much new sound each step brings: the rise of the log spectrum from
    the step before, summed over the frequencies. A new note brings partials
    of its own; the partials of a note fading out fall and count nothing."""
    steps = max(0, (len(mono) - WINDOW) // HOP)
    window = np.hanning(WINDOW)
    curve = np.zeros(steps)
    # A block of spectra at a time keeps the memory small; each block starts
    # with the last spectrum of the block before (the first step rises from nothing).
    spectra = np.zeros((1, WINDOW // 2 + 1))
    for first in range(0, steps, 512):
        index = HOP * np.arange(first, min(steps, first + 512))[:, None] + np.arange(WINDOW)[None, :]
        spectra = np.vstack((spectra[-1:], np.log1p(1000 * np.abs(np.fft.rfft(mono[index] * window, axis=1)))))
        curve[first : first + len(spectra) - 1] = np.maximum(np.diff(spectra, axis=0), 0).sum(axis=1)
    return curve


def onsets(mono):
    """Times where a note starts: the steps of the novelty curve that stand out
    from the whole piece's loudest and top their neighbours of 20 ms around.
    The rise is steepest when a note's start lies about three quarters into
    the window, so each is placed there."""
    curve = novelty(mono)
    threshold = 0.25 * curve.max()
    reach = int(0.02 * RATE / HOP)
    found = [i for i in range(len(curve))
             if curve[i] > threshold and curve[i] == curve[max(0, i - reach) : i + reach + 1].max()]
    return (np.array(found) * HOP + WINDOW * 3 // 4) / RATE


def fundamental(mono, start, end):
    """The frequency whose first three harmonics together are loudest (a
    piano's strongest partial is often not its fundamental)."""
    n = 1 << 15
    segment = mono[start:end] * np.hanning(end - start)
    spectrum = np.abs(np.fft.rfft(segment, n))
    third = len(spectrum) // 3
    product = spectrum[:third] * spectrum[::2][:third] * spectrum[::3][:third]
    low, high = int(40 * n / RATE), int(2000 * n / RATE)
    return (low + int(np.argmax(product[low:high]))) * RATE / n


def silences(level):
    """Frames where a silence of at least SILENCE frames starts after at
    least BEFORE + LAST frames of anything (the recording's start is passed over)."""
    silent = np.concatenate(([False], level == 0, [False]))
    edges = np.flatnonzero(np.diff(silent.astype(int)))
    starts, ends = edges[::2], edges[1::2]
    return [int(a) for a, b in zip(starts, ends) if b - a >= SILENCE and a >= BEFORE + LAST]


def cuts(level):
    """Checks every entry into silence; returns the number judged and the cuts
    among them as (seconds, peak of the last ms, peak of the 20 ms before)."""
    judged, found = 0, []
    for start in silences(level):
        before = int(level[start - LAST - BEFORE : start - LAST].max())
        last = int(level[start - LAST : start].max())
        if before == 0 and last == 0:
            continue  # silence after silence too short to count
        judged += 1
        if last > AUDIBLE and last >= CUT_SHARE * before:
            found.append((start / RATE, last, before))
    return judged, found


def report_drops(level):
    """Prints the one-sample drops from above 1000 to nothing: the clicks of a
    halted sample (to two silent frames, so that a wave crossing 0 is not one)."""
    steps = level[:-2][(level[1:-1] == 0) & (level[2:] == 0)]
    largest = int(steps.max()) if steps.size else 0
    print(f"{int(np.sum(steps > 1000))} one-sample drops from above 1000 to 0; the largest drop to 0 {largest}")


def check_sound(raw, least_seconds):
    """At least `least_seconds` of sound, without clipping; returns the per-frame
    level (the louder channel's magnitude, in 16-bit units) and the mono signal."""
    if raw.size < RATE * 2:
        fail(f"only {raw.size / 2 / RATE:.2f} s recorded")
    frames = raw[: raw.size // 2 * 2].reshape(-1, 2).astype(int)
    level = np.abs(frames).max(axis=1)
    mono = frames.mean(axis=1) / 32768
    peak = float(level.max()) / 32768
    full_scale = int(np.sum(np.abs(frames) >= 32767))
    db = loudness(mono)
    loud = db[db > -70]
    print(f"recorded {len(mono) / RATE:.2f} s; peak {20 * np.log10(peak + 1e-12):.1f} dBFS; "
          f"{len(loud) * HOP / RATE:.2f} s above -70 dBFS")
    if len(loud) * HOP < least_seconds * RATE:
        fail(f"less than {least_seconds} s of sound")
    if peak >= 0.99 or full_scale:
        fail(f"the output clips: peak {peak:.3f}, {full_scale} samples at full scale")
    return level, mono


def check_no_cuts(level, least):
    """No silence entered with a cut, among at least `least` entries judged."""
    report_drops(level)
    judged, found = cuts(level)
    print(f"{judged} entries into silence judged; {len(found)} with a cut")
    for when, last, before in found[:10]:
        print(f"  at {when:.3f} s: last ms peak {last}, 20 ms before peak {before}")
    if found:
        fail(f"{len(found)} of {judged} sounds went into silence with a cut")
    if judged < least:
        fail(f"only {judged} entries into silence to judge; at least {least} expected")


def check_rests(path):
    # Pieces drawn by chance may be mostly rests: how much sounds is theirs to
    # choose; enough entries into silence to judge is what counts.
    level, _ = check_sound(np.fromfile(path, dtype="<i2"), 0.1)
    check_no_cuts(level, 3)
    print("every sound goes into silence without a cut")


def written_at(clock_path, seconds):
    """The times at which the driver wrote the buffers holding the recording's
    moments `seconds`, from the clock file."""
    clock = np.loadtxt(clock_path, ndmin=2)
    times, lengths = clock[:, 0], clock[:, 1]
    index = np.searchsorted(lengths, np.round(seconds * RATE) * 4, side="right")
    if np.any(index >= len(lengths)):
        fail(f"the clock file {clock_path} ends before the recording")
    return times[index]


def main():
    args = sys.argv[1:]
    if args[0] == "--rests":
        check_rests(args[1])
        return
    clock = None
    if args[0] == "--clock":
        clock, args = args[1], args[2:]
    level, mono = check_sound(np.fromfile(args[0], dtype="<i2"), 1)
    heard = onsets(mono)
    if len(heard) != len(QUARTERS):
        fail(f"{len(heard)} onsets at {np.round(heard, 3).tolist()} s; the piece has {len(QUARTERS)} notes")
    timed = heard if clock is None else written_at(clock, heard)
    expected = np.array(QUARTERS[:-1]) * 60 / TEMPO
    measured = np.diff(timed)
    # One scale for the whole recording: the disk driver's clock (or the
    # written buffers' timing) is not the wall clock.
    scale = float(np.sum(measured * expected) / np.sum(expected * expected))
    print(f"onsets at {np.round(heard - heard[0], 3).tolist()} s of recording from the first")
    if clock is not None:
        print(f"  written at {np.round(timed - timed[0], 3).tolist()} s from the first")
    print(f"{'written' if clock else 'recording'} clock / tempo clock: {scale:.4f}")
    if not 0.9 < scale < 1.1:
        fail(f"the notes are {scale:.3f} times their lengths at {TEMPO} a minute")
    for i, (m, e) in enumerate(zip(measured, expected)):
        off = m / scale - e
        print(f"  note {i + 1} ({QUARTERS[i]} quarters): {1000 * m / scale:7.1f} ms, "
              f"expected {1000 * e:7.1f} ms ({1000 * off:+.1f})")
        # The player counts whole frames (60 a second), the mixer starts samples
        # on its 512-frame buffers (11.6 ms), and the disk driver's thread, paced
        # by sleeps, writes less when the machine keeps it waiting. Neighbouring
        # lengths differ by a third or more, so a wrong length still shows.
        if abs(off) > 0.03 + 0.1 * e:
            fail(f"note {i + 1} lasted {1000 * m / scale:.1f} ms, not {1000 * e:.1f} ms")

    for i, (start, pitch) in enumerate(zip(heard, PITCHES)):
        if QUARTERS[i] * 60 / TEMPO < 0.24:
            continue  # too short to tell a semitone apart reliably
        # Up to the next onset in the recording, whatever the pace it was written at.
        length = (heard[i + 1] if i + 1 < len(heard) else start + 0.4) - start
        begin = int((start + 0.02) * RATE)
        end = begin + int(min(length - 0.03, 0.37) * RATE)
        frequency = fundamental(mono, begin, end)
        reference = 440 * 2 ** ((pitch - 69) / 12)
        cents = 1200 * np.log2(frequency / reference)
        print(f"  note {i + 1}: {frequency:6.1f} Hz, pitch {pitch} is {reference:6.1f} Hz ({cents:+.0f} cents)")
        if abs(cents) > 40:
            fail(f"note {i + 1} sounds at {frequency:.1f} Hz, not at pitch {pitch} ({reference:.1f} Hz)")
    # The last note is stopped when the piece ends.
    check_no_cuts(level, 1)
    print("the piece sounds as composed")


main()
