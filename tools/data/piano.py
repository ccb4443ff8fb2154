"""The piano samples Samples/Piano/<n>.wav, n = 24 to 95, each the sample of
MIDI pitch n + 12.

All 72 keys are rendered in one fluidsynth run from Debian's General MIDI
soundfont (program 0, acoustic grand piano), one key every SPACING seconds,
into raw float audio; the notes are then cut apart, mixed to mono, cleared
of anything below their fundamental, faded out, evened out in loudness
across the keyboard and written as 16-bit 44.1 kHz WAV files.
"""
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
FIRST_FILE, LAST_FILE = 24, 95
PITCH_OFFSET = 12            # file n holds MIDI pitch n + 12
SPACING = 4.0                # seconds between the keys in the rendering
HOLD = 2.2                   # seconds each key is held down
LENGTH = 2.0                 # seconds kept per sample
FADE = 0.25                  # seconds of fade-out at the end
VELOCITY = 100
# The loudest sample peaks here (about -15 dBFS): 32 voices sounding together
# stay clear of clipping in all but the rarest alignments of their peaks.
PEAK = 0.18


SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"


def soundfont_path():
    if not os.path.isfile(SOUNDFONT):
        raise SystemExit("make-data: %s not found; install the Debian package "
                         "musescore-general-soundfont-small" % SOUNDFONT)
    return SOUNDFONT


def _var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def key_midi_file(pitches, spacing, hold, division=480, tempo_us=500000):
    """A format-0 Standard MIDI File playing each pitch in turn on channel 1,
    program 0: one key every `spacing` seconds, held `hold` seconds."""
    ticks_per_second = division * 1_000_000 / tempo_us
    events = [(0, bytes([0xFF, 0x51, 0x03]) + tempo_us.to_bytes(3, "big")), (0, bytes([0xC0, 0]))]
    for i, p in enumerate(pitches):
        on = round(i * spacing * ticks_per_second)
        off = round((i * spacing + hold) * ticks_per_second)
        events.append((on, bytes([0x90, p, VELOCITY])))
        events.append((off, bytes([0x80, p, 0])))
    events.sort(key=lambda e: e[0])
    track, now = bytearray(), 0
    for tick, data in events:
        track += _var_len(tick - now) + data
        now = tick
    track += _var_len(0) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, division)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def render_keys(pitches, work_dir):
    """Renders the keys with fluidsynth; returns stereo float frames."""
    midi = os.path.join(work_dir, "keys.mid")
    raw = os.path.join(work_dir, "keys.raw")
    with open(midi, "wb") as f:
        f.write(key_midi_file(pitches, SPACING, HOLD))
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-R", "0", "-C", "0", "-g", "0.5",
                    "-r", str(RATE), "-O", "float", "-T", "raw", "-E", "little",
                    "-F", raw, soundfont_path(), midi],
                   check=True, stdout=subprocess.DEVNULL)
    return np.fromfile(raw, dtype="<f4").reshape(-1, 2)


def write_wav(path, samples):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def below_fundamental_removed(note, pitch):
    """Zero-phase high-pass just under the note's fundamental. Some of the
    soundfont's treble keys carry a ghost tone an octave below the note;
    nothing a piano string sounds lies down there."""
    f0 = 440.0 * 2.0 ** ((pitch - 69) / 12.0)
    n = 2 * len(note)                      # padded: no wrap-around
    spectrum = np.fft.rfft(note, n)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    ramp = np.clip((f - 0.5 * f0) / (0.25 * f0), 0.0, 1.0)
    spectrum *= np.sin(ramp * np.pi / 2) ** 2
    return np.fft.irfft(spectrum, n)[:len(note)]


def level_db(note):
    """Loudness of a note: RMS of its first half second, in dB."""
    head = note[:RATE // 2]
    return 10.0 * np.log10(np.mean(head ** 2) + 1e-20)


def evened(notes, limit=8.0):
    """Evens out the jumps in loudness between the soundfont's key zones:
    each note is brought to a smooth curve of level over the keyboard (a
    quadratic fitted to all the levels), by at most `limit` dB. The gentle
    fall of loudness towards the treble stays; steps between zones go."""
    levels = np.array([level_db(n) for n in notes])
    keys = np.arange(len(notes))
    curve = np.polyval(np.polyfit(keys, levels, 2), keys)
    change = np.clip(curve - levels, -limit, limit)
    return [note * 10.0 ** (c / 20.0) for note, c in zip(notes, change)]


def make_piano(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    files = list(range(FIRST_FILE, LAST_FILE + 1))
    with tempfile.TemporaryDirectory() as work:
        frames = render_keys([n + PITCH_OFFSET for n in files], work)
    length = int(LENGTH * RATE)
    fade = int(FADE * RATE)
    envelope = np.ones(length)
    envelope[-fade:] = np.cos(np.linspace(0.0, np.pi / 2, fade)) ** 2
    notes = []
    for i in range(len(files)):
        start = int(round(i * SPACING * RATE))
        cut = frames[start:start + length].mean(axis=1)
        if len(cut) < length:
            cut = np.pad(cut, (0, length - len(cut)))
        notes.append(below_fundamental_removed(cut, files[i] + PITCH_OFFSET) * envelope)
    notes = evened(notes)
    gain = PEAK / max(np.abs(n).max() for n in notes)
    for n, note in zip(files, notes):
        write_wav(os.path.join(out_dir, "%d.wav" % n), note * gain)
