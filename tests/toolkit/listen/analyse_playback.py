"""Checks what the program played, as recorded by SDL's disk audio driver
(raw 16-bit little-endian stereo at 44.1 kHz): Serialism's default piece at
120 quarters a minute.

    analyse_playback.py <recording>

Checks that the recording holds sound without clipping; that it has one
onset per note, spaced as the notes' lengths at the tempo say (up to one
scale for the whole piece, as the disk driver's clock runs a few per cent
off real time); and that each note long enough to measure sounds at its
pitch. Prints what it measured. Run it with Debian's python (/usr/bin/python3),
which has numpy.
"""
import sys

import numpy as np

RATE = 44100
TEMPO = 120  # quarters a minute, the program's default
PITCHES = list(range(60, 72))
QUARTERS = [6, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.375, 0.25, 0.1875, 0.125]
HOP = 64  # frames per step of the loudness curve (1.5 ms)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def loudness(mono):
    steps = len(mono) // HOP
    rms = np.sqrt(np.mean(mono[: steps * HOP].reshape(steps, HOP) ** 2, axis=1))
    return 20 * np.log10(rms + 1e-7)


def onsets(db):
    """Steps where a note starts: sound coming in loud after silence (a sample
    may end just before the next note), or the notch a new sample makes where
    it cuts the sounding one (a step far quieter than any of the 20 ms before
    it, the sound coming straight back after)."""
    found, quiet = [], 0
    for i, level in enumerate(db):
        if level < -70:
            quiet += 1
            continue
        start = quiet >= 3 and db[i : i + 20].max() > -45
        quiet = 0
        if not start and 14 <= i < len(db) - 10:
            before = db[i - 14 : i - 1].min()
            start = level < before - 9 and db[i + 2 : i + 10].max() > level + 9 and before > -60
        if start and (not found or (i - found[-1]) * HOP > 0.02 * RATE):
            found.append(i)
    return np.array(found) * HOP / RATE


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


def main():
    raw = np.fromfile(sys.argv[1], dtype="<i2")
    if raw.size < RATE * 2:
        fail(f"only {raw.size / 2 / RATE:.2f} s recorded")
    stereo = raw.reshape(-1, 2).astype(float) / 32768
    mono = stereo.mean(axis=1)
    peak = float(np.max(np.abs(stereo)))
    full_scale = int(np.sum(np.abs(raw.astype(int)) >= 32767))
    db = loudness(mono)
    loud = db[db > -70]
    print(f"recorded {len(mono) / RATE:.2f} s; peak {20 * np.log10(peak + 1e-12):.1f} dBFS; "
          f"{len(loud) * HOP / RATE:.2f} s above -70 dBFS")
    if len(loud) * HOP < RATE:
        fail("less than a second of sound")
    if peak >= 0.99 or full_scale:
        fail(f"the output clips: peak {peak:.3f}, {full_scale} samples at full scale")

    heard = onsets(db)
    if len(heard) != len(QUARTERS):
        fail(f"{len(heard)} onsets at {np.round(heard, 3).tolist()} s; the piece has {len(QUARTERS)} notes")
    expected = np.array(QUARTERS[:-1]) * 60 / TEMPO
    measured = np.diff(heard)
    # One scale for the whole recording: the disk driver's clock is not the wall clock.
    scale = float(np.sum(measured * expected) / np.sum(expected * expected))
    print(f"onsets at {np.round(heard - heard[0], 3).tolist()} s from the first")
    print(f"recording clock / tempo clock: {scale:.4f}")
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
        length = QUARTERS[i] * 60 / TEMPO * scale
        if length < 0.24:
            continue  # too short to tell a semitone apart reliably
        begin = int((start + 0.02) * RATE)
        end = begin + int(min(length - 0.03, 0.37) * RATE)
        frequency = fundamental(mono, begin, end)
        reference = 440 * 2 ** ((pitch - 69) / 12)
        cents = 1200 * np.log2(frequency / reference)
        print(f"  note {i + 1}: {frequency:6.1f} Hz, pitch {pitch} is {reference:6.1f} Hz ({cents:+.0f} cents)")
        if abs(cents) > 40:
            fail(f"note {i + 1} sounds at {frequency:.1f} Hz, not at pitch {pitch} ({reference:.1f} Hz)")
    print("the piece sounds as composed")


main()
