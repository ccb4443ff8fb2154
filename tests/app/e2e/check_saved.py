"""Reads a file the application saved and checks it is what the composition
should give: format 1, two tracks, 120 ticks per quarter, an empty first
track, and in the second a note-on and a note-off with velocity 64 on the
first channel for every note.

    check_saved.py <file> <pitches> <ticks>

<pitches> and <ticks> are comma-separated lists of each note's pitch and
length in ticks, or '*' for "any, but at least one note". Run it with
Debian's python (/usr/bin/python3), which has python3-mido.
"""
import sys

import mido


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    path, pitches, ticks = sys.argv[1:4]
    midi = mido.MidiFile(path)
    if midi.type != 1 or len(midi.tracks) != 2 or midi.ticks_per_beat != 120:
        fail(f"{path}: type {midi.type}, {len(midi.tracks)} tracks, {midi.ticks_per_beat} ticks per quarter")
    if [m.type for m in midi.tracks[0]] != ["end_of_track"]:
        fail(f"{path}: the first track holds {[m.type for m in midi.tracks[0]]}")
    notes, sounding, now = [], None, 0
    for message in midi.tracks[1]:
        now += message.time
        if message.type not in ("note_on", "note_off"):
            continue
        if message.velocity != 64 or message.channel != 0:
            fail(f"{path}: {message} is not velocity 64 on the first channel")
        if message.type == "note_on":
            sounding = (message.note, now)
        else:
            if sounding is None or sounding[0] != message.note:
                fail(f"{path}: a note-off without its note-on: {message}")
            notes.append((message.note, now - sounding[1]))
            sounding = None
    if not notes:
        fail(f"{path}: no notes")
    if pitches != "*" and [p for p, _ in notes] != [int(p) for p in pitches.split(",")]:
        fail(f"{path}: pitches {[p for p, _ in notes]}, expected {pitches}")
    if ticks != "*" and [t for _, t in notes] != [int(t) for t in ticks.split(",")]:
        fail(f"{path}: lengths {[t for _, t in notes]}, expected {ticks}")
    print(f"{path}: {len(notes)} notes as expected")


main()
